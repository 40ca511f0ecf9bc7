#pragma once
// The program's window as the X server has it, for the benchmarks that time an action to the
// moment its pixels are on the screen: a connection of the benchmark's own to the program's
// display, which sends input through XTEST, so it reaches the program as a user's does (the
// server, the toolkit's event thread, the event loop), and watches the window's pixels through
// DAMAGE. The server reports damage as it carries out a drawing request on the window, that is
// when the new pixels are in its frame buffer, where a display without a compositor scans them
// out; a thread of its own takes the time each report arrives, so the benchmark's thread being
// busy does not delay it. Only on the xcb platform, with both extensions.

#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include "AtRest.h"

#include <QGuiApplication>
#include <QRect>
#include <QString>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace lanewise::bench {

class ScreenWatch {
public:
    // The steady clock in nanoseconds, the clock every time of the watch is on.
    static std::int64_t now() { return steadyNow(); }

    // A damage report: when it arrived, the rectangle of the window it covers.
    struct Damage {
        std::int64_t at = 0;
        QRect rect;
    };

    // Opens the watch's connection to the program's display; see ok() and why().
    ScreenWatch() {
        auto* x11 =
            qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!x11 || !x11->connection()) {
            why_ = QStringLiteral(
                "the program is not on an X server (--xvfb, or QT_QPA_PLATFORM=xcb)");
            return;
        }
        program_ = x11->connection();
        int screenNumber = 0;
        c_ = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(c_)) {
            why_ = QStringLiteral("no second connection to the display");
            return;
        }
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c_));
        for (int i = 0; i < screenNumber && screens.rem; ++i) {
            xcb_screen_next(&screens);
        }
        root_ = screens.data->root;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c_, &xcb_damage_id);
        const xcb_query_extension_reply_t* test = xcb_get_extension_data(c_, &xcb_test_id);
        if (!damage || !damage->present || !test || !test->present) {
            why_ = QStringLiteral("the X server lacks DAMAGE or XTEST");
            return;
        }
        damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        std::free(xcb_damage_query_version_reply(
            c_, xcb_damage_query_version(c_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
            nullptr));
        std::free(xcb_test_get_version_reply(c_, xcb_test_get_version(c_, 2, 2), nullptr));
        // An unmapped window of the watch's own, to which it sends the event that ends its
        // thread.
        wake_ = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, wake_, root_, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_flush(c_);
        reader_ = std::thread([this] { read(); });
        ok_ = true;
    }

    ~ScreenWatch() {
        if (reader_.joinable()) {
            sendToSelf(kEnd);
            reader_.join();
        }
        if (c_) {
            xcb_disconnect(c_);
        }
    }
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    bool ok() const { return ok_; }
    // The watch's own thread, which reads the damage reports: the benchmark's, not the
    // program's, though it lives in the same process.
    long readerThread() const { return readerThread_; }
    // Why the watch cannot work, when it cannot.
    QString why() const { return why_; }

    // Damage on `window` (a top-level's native window) is reported from now on, every
    // rectangle as drawn, whether or not it was damaged already.
    void watch(std::uint32_t window) {
        if (damage_) {
            xcb_damage_destroy(c_, damage_);
        }
        damage_ = xcb_generate_id(c_);
        xcb_damage_create(c_, damage_, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        sync();
    }

    // Pointer input as a device gives it, at a place on the screen.
    void move(QPoint global) { fake(XCB_MOTION_NOTIFY, 0, global); }
    void press(QPoint global) { fake(XCB_BUTTON_PRESS, 1, global); }
    void release(QPoint global) { fake(XCB_BUTTON_RELEASE, 1, global); }

    // Every request the program has made so far carried out by the server, and every damage
    // report that caused in the watch's hands: the server sends the watch a mark after them,
    // and the watch's thread has come to it.
    void sync() {
        roundTrip(program_);
        mark();
    }

    // Every damage report the server has sent so far in the watch's hands, without a request
    // on the program's connection: for a thread other than the program's, while its window's
    // thread sleeps.
    void mark() {
        std::unique_lock<std::mutex> lock(mutex_);
        const std::uint32_t mark = ++marksSent_;
        lock.unlock();
        sendToSelf(mark);
        lock.lock();
        marked_.wait(lock, [&] { return marksSeen_ >= mark; });
    }

    // When the last inputs were sent; the charts' places on the screen are set on it.
    InputTimes& inputs() { return inputs_; }
    const InputTimes& inputs() const { return inputs_; }

    // How many damage reports arrived since the last take().
    std::size_t pending() {
        std::lock_guard<std::mutex> lock(mutex_);
        return damages_.size();
    }

    // The damage reports since the last call.
    std::vector<Damage> take() {
        std::lock_guard<std::mutex> lock(mutex_);
        return std::exchange(damages_, {});
    }

private:
    static constexpr std::uint32_t kEnd = 0;  // the message that ends the watch's thread

    static void roundTrip(xcb_connection_t* c) {
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }

    void sendToSelf(std::uint32_t message) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = wake_;
        event.data.data32[0] = message;
        // No event mask: the event goes to the window's maker, the watch.
        xcb_send_event(c_, false, wake_, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(c_);
    }

    void fake(std::uint8_t type, std::uint8_t detail, QPoint at) {
        inputs_.note(at);
        xcb_test_fake_input(c_, type, detail, XCB_CURRENT_TIME, root_, std::int16_t(at.x()),
                            std::int16_t(at.y()), XCB_NONE);
        xcb_flush(c_);
    }

    void read() {
        readerThread_ = long(gettid());
        while (xcb_generic_event_t* event = xcb_wait_for_event(c_)) {
            const std::int64_t at = now();
            const std::uint8_t type = event->response_type & 0x7f;
            bool end = false;
            if (type == damageEvent_) {
                const auto* d = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
                std::lock_guard<std::mutex> lock(mutex_);
                damages_.push_back(
                    {at, QRect(d->area.x, d->area.y, d->area.width, d->area.height)});
            } else if (type == XCB_CLIENT_MESSAGE) {
                const std::uint32_t message =
                    reinterpret_cast<const xcb_client_message_event_t*>(event)->data.data32[0];
                end = message == kEnd;
                std::lock_guard<std::mutex> lock(mutex_);
                marksSeen_ = std::max(marksSeen_, message);
                marked_.notify_all();
            }
            std::free(event);
            if (end) {
                return;
            }
        }
        // The connection broke: no mark will come.
        std::lock_guard<std::mutex> lock(mutex_);
        marksSeen_ = UINT32_MAX;
        marked_.notify_all();
    }

    xcb_connection_t* program_ = nullptr;
    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    xcb_window_t wake_ = XCB_NONE;
    xcb_damage_damage_t damage_ = XCB_NONE;
    std::uint8_t damageEvent_ = 0;
    InputTimes inputs_;
    bool ok_ = false;
    QString why_;
    std::mutex mutex_;
    std::condition_variable marked_;
    std::uint32_t marksSent_ = 0;
    std::uint32_t marksSeen_ = 0;
    std::vector<Damage> damages_;
    std::atomic<long> readerThread_ = 0;
    std::thread reader_;
};

}  // namespace lanewise::bench
