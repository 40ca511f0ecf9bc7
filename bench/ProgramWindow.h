#pragma once
// A build of the program run as a process of its own, on an X server of its own (XvfbServer.h),
// driven as a user drives it: pointer and keys through XTEST, the window's new pixels seen
// through DAMAGE on a connection and a thread of the benchmark's, the window's thread's time
// and every thread's on a processor read from /proc, and the process's peak resident size; and
// its window closed as a window manager closes it, its end waited for. The
// program may be pinned to some of the machine's processors, and driven at a user's pace (the
// next input once it has come to rest after the last) or at a quick user's (the next input
// just after the last one's new pixels). Any build can be
// measured so, an older one built elsewhere among them, side by side with this one.

#include "AtRest.h"
#include "ProcessMemory.h"
#include "Processors.h"
#include "XvfbServer.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QPoint>
#include <QRect>
#include <QSize>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace lanewise::bench {

// The machine's load averages over 1, 5 and 15 minutes, as /proc/loadavg gives them.
inline std::string loadAverages() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

class ProgramWindow {
public:
    // Starts `program` on a server of its own with `environment` added to the benchmark's;
    // see ok() and why(). The window is the program's largest mapped top-level one, waited
    // for up to `startSeconds`. The program runs on `processors`, every one when empty.
    ProgramWindow(const std::string& program, const std::vector<std::string>& environment,
                  double startSeconds = 120, const std::vector<int>& processors = {}) {
        if (!server_.ok()) {
            why_ = "Xvfb did not start";
            return;
        }
        c_ = xcb_connect(server_.display().c_str(), nullptr);
        if (xcb_connection_has_error(c_)) {
            why_ = "no connection to the program's display";
            return;
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c_, &xcb_damage_id);
        const xcb_query_extension_reply_t* test = xcb_get_extension_data(c_, &xcb_test_id);
        if (!damage || !damage->present || !test || !test->present) {
            why_ = "the X server lacks DAMAGE or XTEST";
            return;
        }
        damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        std::free(xcb_damage_query_version_reply(
            c_, xcb_damage_query_version(c_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
            nullptr));
        wake_ = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, wake_, root_, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_flush(c_);
        reader_ = std::thread([this] { read(); });
        if (!spawn(program, environment, processors)) {
            return;
        }
        const std::int64_t limit = steadyNow() + std::int64_t(startSeconds * 1e9);
        while (!findWindow()) {
            if (exited() || steadyNow() > limit) {
                why_ = exited() ? "the program ended before its window opened"
                                : "no window of the program opened";
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        damage_ = xcb_generate_id(c_);
        xcb_damage_create(c_, damage_, window_, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, window_, XCB_CURRENT_TIME);
        xcb_flush(c_);
        waitIdle();
        ok_ = true;
    }

    ~ProgramWindow() {
        if (pid_ > 0 && !exited()) {
            // A program still busy may not take its end from its event loop.
            kill(pid_, restless_ ? SIGKILL : SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (reader_.joinable()) {
            sendToSelf(kEnd);
            reader_.join();
        }
        if (c_) {
            xcb_disconnect(c_);
        }
    }
    ProgramWindow(const ProgramWindow&) = delete;
    ProgramWindow& operator=(const ProgramWindow&) = delete;

    // Whether the program runs and came to rest after every input so far: one that did not is
    // still busy with an earlier input, and what is timed after it would not be the input's.
    bool ok() const { return ok_ && !restless_ && !exited(); }
    bool ended() const { return exited(); }
    const std::string& why() const { return why_; }

    // The window's thread, the process's first.
    ThreadTimes windowThread() const {
        return threadTimes("/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_) +
                           "/schedstat");
    }
    // Every thread of the program together: a window's thread that waits for others, the
    // pool's helpers or a painting thread, runs nothing meanwhile, yet is not at rest.
    ThreadTimes allThreads() const { return processTimes(std::to_string(pid_)); }
    long peakKb() const { return statusKb("VmHWM:", std::to_string(pid_)); }
    long residentKb() const { return statusKb("VmRSS:", std::to_string(pid_)); }

    // How many of the program's threads run under the scheduling policy (SCHED_IDLE...), as
    // /proc/<pid>/task/<tid>/sched gives it.
    int threadsOfPolicy(int policy) const {
        const std::string tasks = "/proc/" + std::to_string(pid_) + "/task";
        int count = 0;
        DIR* dir = ::opendir(tasks.c_str());
        if (!dir) {
            return 0;
        }
        while (const dirent* entry = ::readdir(dir)) {
            if (entry->d_name[0] == '.') {
                continue;
            }
            std::ifstream sched(tasks + "/" + entry->d_name + "/sched");
            for (std::string line; std::getline(sched, line);) {
                if (line.rfind("policy", 0) == 0) {
                    const std::size_t colon = line.find(':');
                    count +=
                        colon != std::string::npos && std::atoi(line.c_str() + colon + 1) == policy;
                    break;
                }
            }
        }
        ::closedir(dir);
        return count;
    }

    // The window closed as a window manager closes it when the user asks: WM_DELETE_WINDOW
    // sent to the program. Returns the moment it was sent (steadyNow()).
    std::int64_t closeAsUser() {
        const xcb_atom_t protocols = atom("WM_PROTOCOLS");
        const xcb_atom_t deleteWindow = atom("WM_DELETE_WINDOW");
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window_;
        event.type = protocols;
        event.data.data32[0] = deleteWindow;
        event.data.data32[1] = XCB_CURRENT_TIME;
        const std::int64_t sent = steadyNow();
        xcb_send_event(c_, false, window_, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(c_);
        return sent;
    }

    // Waits up to `limitSeconds` for the program to end, every thread of it, as its parent
    // learns of it; whether it did.
    bool waitEnd(double limitSeconds) {
        if (exited()) {
            return true;
        }
        const std::int64_t limit = steadyNow() + std::int64_t(limitSeconds * 1e9);
        // A pidfd is readable once the process has ended, so the end is seen as it comes; where
        // the system has none, a look every millisecond.
        const int fd = int(::syscall(SYS_pidfd_open, pid_, 0));
        while (!exited()) {
            const std::int64_t left = limit - steadyNow();
            if (left <= 0) {
                break;
            }
            if (fd >= 0) {
                pollfd ended{fd, POLLIN, 0};
                ::poll(&ended, 1, int(std::min<std::int64_t>(left / 1000000 + 1, 1000)));
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        if (fd >= 0) {
            ::close(fd);
        }
        return exited();
    }

    // The window's place on the screen and its size.
    QRect geometry() {
        xcb_get_geometry_reply_t* g =
            xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window_), nullptr);
        xcb_translate_coordinates_reply_t* t = xcb_translate_coordinates_reply(
            c_, xcb_translate_coordinates(c_, window_, root_, 0, 0), nullptr);
        QRect r;
        if (g && t) {
            r = QRect(t->dst_x, t->dst_y, g->width, g->height);
        }
        std::free(g);
        std::free(t);
        return r;
    }

    // Asks for a new size, as a window manager would give it, and waits for the program to
    // have laid out and painted the window at it.
    void resize(QSize size) {
        const std::uint32_t values[] = {std::uint32_t(size.width()), std::uint32_t(size.height())};
        xcb_configure_window(c_, window_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                             values);
        xcb_flush(c_);
        waitIdle();
    }

    // The charts' places in the window, where the pointer's coming starts a tip's wait.
    void setTipAreas(std::vector<QRect> areas) { inputs_.setTipAreas(std::move(areas)); }

    // Input at a place of the window, as a device gives it.
    void move(QPoint at) { fake(XCB_MOTION_NOTIFY, 0, at); }
    void click(QPoint at) {
        move(at);
        fake(XCB_BUTTON_PRESS, 1, at);
        fake(XCB_BUTTON_RELEASE, 1, at);
    }
    // The left button pressed or let go where the pointer is brought.
    void press(QPoint at) {
        move(at);
        fake(XCB_BUTTON_PRESS, 1, at);
    }
    void release(QPoint at) {
        move(at);
        fake(XCB_BUTTON_RELEASE, 1, at);
    }
    // A key by its X key symbol, pressed and let go.
    void key(std::uint32_t keysym, std::uint32_t modifier = 0) {
        const std::uint8_t code = keycodeOf(keysym);
        const std::uint8_t held = modifier ? keycodeOf(modifier) : 0;
        if (held) {
            fake(XCB_KEY_PRESS, held, {});
        }
        fake(XCB_KEY_PRESS, code, {});
        fake(XCB_KEY_RELEASE, code, {});
        if (held) {
            fake(XCB_KEY_RELEASE, held, {});
        }
    }

    // What one input made: the time to the window's last new pixels, the window thread's time
    // on a processor and waiting for one, and every thread's on a processor, up to the
    // program's being idle again.
    struct Outcome {
        double wall = 0;  // seconds; 0 when nothing was painted
        double cpu = 0;
        double waited = 0;
        double allCpu = 0;
        std::size_t damages = 0;
    };

    // How soon each input follows the one before: at a user's pace, a user's pause after it
    // with the program idle; at a quick user's, kQuickPause after its last new pixels.
    enum class Pace { User, Quick };
    void setPace(Pace pace) { pace_ = pace; }
    Pace pace() const { return pace_; }

    // Waits until the next input may come, at the pace set. False, and ok() false from then
    // on, when the program does not come to it within `limitSeconds`.
    bool waitForNext(double limitSeconds = 60) {
        return pace_ == Pace::Quick ? waitFrame(limitSeconds) : waitIdle(limitSeconds);
    }

    // Runs `input`, at the pace set after the input before it, and waits until the program is
    // idle again, at least `atLeastSeconds` (for what a timer does later). See ok() for
    // whether it came to rest.
    template <typename Input>
    Outcome timed(Input input, double atLeastSeconds = 0) {
        if (pace_ == Pace::Quick) {
            // A chart's tip a move started within the second comes before the input, and its
            // frame with it, as the tip is waited for at a user's pace.
            waitOutChartTip(inputs_);
            waitFrame();
        } else {
            waitForUserPause(inputs_);
            waitIdle();
        }
        take();
        const ThreadTimes before = windowThread();
        const ThreadTimes all = allThreads();
        const std::int64_t start = steadyNow();
        input();
        if (atLeastSeconds > 0) {
            std::this_thread::sleep_for(
                std::chrono::nanoseconds(std::int64_t(atLeastSeconds * 1e9)));
        }
        waitIdle();
        const ThreadTimes after = windowThread();
        const ThreadTimes allAfter = allThreads();
        Outcome o;
        const std::vector<std::int64_t> damages = take();
        o.damages = damages.size();
        if (!damages.empty()) {
            o.wall = double(*std::max_element(damages.begin(), damages.end()) - start) / 1e9;
        }
        o.cpu = double(after.ran - before.ran) / 1e9;
        o.waited = double(after.waited - before.waited) / 1e9;
        o.allCpu = double(allAfter.ran - all.ran) / 1e9;
        return o;
    }

    // The last input's frame on the screen and kQuickPause gone by without new pixels; where
    // the input paints nothing, kQuickPause gone by since it and the program's threads all but
    // idle in the last few milliseconds, so that a frame still being made is waited for. False,
    // and ok() false from then on, when that is not so within `limitSeconds`.
    bool waitFrame(double limitSeconds = 60) {
        constexpr auto kGlance = std::chrono::milliseconds(16);
        const std::int64_t input = inputs_.last();
        const std::int64_t pause = std::chrono::nanoseconds(kQuickPause).count();
        const std::int64_t glance = std::chrono::nanoseconds(kGlance).count();
        const std::int64_t limit = steadyNow() + std::int64_t(limitSeconds * 1e9);
        std::int64_t glanced = steadyNow();
        ThreadTimes atGlance = allThreads();
        while (!exited()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            const std::int64_t now = steadyNow();
            if (now > limit) {
                restless_ = true;
                return false;
            }
            const std::int64_t damaged = lastDamage_.load();
            if (damaged > input) {
                if (now - damaged >= pause) {
                    return true;
                }
                continue;
            }
            if (now - glanced >= glance) {
                const ThreadTimes t = allThreads();
                const bool idle = t.ran - atGlance.ran < kQuietNanoseconds;
                glanced = now;
                atGlance = t;
                if (idle && now - input >= pause) {
                    return true;
                }
            }
        }
        return false;
    }

    // The program idle: its threads together have run less than a millisecond in each of a
    // few stretches in a row, and the server has carried out what it sent. False, and ok()
    // false from then on, when it is not within `limitSeconds`.
    bool waitIdle(double limitSeconds = 60) {
        const Rest rest = waitForRest([this] { return allThreads(); }, [this] { roundTrip(); },
                                      [this] { return exited(); }, limitSeconds);
        if (rest == Rest::TooLong) {
            restless_ = true;
        }
        return rest == Rest::Reached;
    }

private:
    static constexpr std::uint32_t kEnd = 0;

    bool spawn(const std::string& program, const std::vector<std::string>& environment,
               const std::vector<int>& processors) {
        std::vector<std::string> env = environment;
        env.push_back("DISPLAY=" + server_.display());
        env.push_back("QT_QPA_PLATFORM=xcb");
        // The benchmark's own variables but those given here, which the first of a name decides.
        const auto given = [&](const std::string& entry) {
            const std::string name = entry.substr(0, entry.find('=') + 1);
            return std::any_of(env.begin(), env.end(),
                               [&](const std::string& e) { return e.rfind(name, 0) == 0; });
        };
        for (char** e = environ; *e; ++e) {
            if (!given(*e)) {
                env.push_back(*e);
            }
        }
        std::vector<char*> envp;
        for (std::string& e : env) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        std::string path = program;
        char* argv[] = {path.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        int spawned = 0;
        {
            // The program takes the processors of the thread that starts it.
            const PinnedWhile pinned(processors);
            spawned = posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, envp.data());
        }
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            pid_ = -1;
            why_ = "the program " + program + " could not be started";
            return false;
        }
        const cpu_set_t asked = processorSet(processors);
        cpu_set_t got;
        if (!processors.empty() &&
            (sched_getaffinity(pid_, sizeof got, &got) != 0 || !CPU_EQUAL(&asked, &got))) {
            why_ = "the program could not be pinned to processors " + processorsText(processors);
            return false;
        }
        return true;
    }

    // Whether the program has ended; once it has, it is waited for, and its number is no
    // longer its.
    bool exited() const {
        if (pid_ <= 0 || ended_) {
            return true;
        }
        int status = 0;
        ended_ = waitpid(pid_, &status, WNOHANG) == pid_;
        return ended_;
    }

    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
            c_, xcb_intern_atom(c_, 0, std::uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : XCB_NONE;
        std::free(r);
        return a;
    }

    // The program's largest viewable top-level window, when it has one.
    bool findWindow() {
        const xcb_atom_t pidAtom = atom("_NET_WM_PID");
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr);
        if (!tree) {
            return false;
        }
        const xcb_window_t* children = xcb_query_tree_children(tree);
        long best = 0;
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            const xcb_window_t w = children[i];
            xcb_get_window_attributes_reply_t* a =
                xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr);
            const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(a);
            if (!viewable) {
                continue;
            }
            xcb_get_property_reply_t* p = xcb_get_property_reply(
                c_, xcb_get_property(c_, 0, w, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
            const bool ours =
                p && xcb_get_property_value_length(p) == 4 &&
                *static_cast<std::uint32_t*>(xcb_get_property_value(p)) == std::uint32_t(pid_);
            std::free(p);
            xcb_get_geometry_reply_t* g =
                xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr);
            const long area = g ? long(g->width) * g->height : 0;
            std::free(g);
            if (ours && area > best) {
                best = area;
                window_ = w;
            }
        }
        std::free(tree);
        return best > 0;
    }

    std::uint8_t keycodeOf(std::uint32_t keysym) {
        const xcb_setup_t* setup = xcb_get_setup(c_);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
            c_, xcb_get_keyboard_mapping(c_, setup->min_keycode, std::uint8_t(count)), nullptr);
        std::uint8_t code = 0;
        if (map) {
            const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
            for (int k = 0; k < count && !code; ++k) {
                for (int s = 0; s < map->keysyms_per_keycode; ++s) {
                    if (syms[k * map->keysyms_per_keycode + s] == keysym) {
                        code = std::uint8_t(setup->min_keycode + k);
                        break;
                    }
                }
            }
        }
        std::free(map);
        return code;
    }

    // Input at a place of the window (none for keys).
    void fake(std::uint8_t type, std::uint8_t detail, QPoint at) {
        if (type == XCB_BUTTON_PRESS || type == XCB_BUTTON_RELEASE) {
            buttonHeld_ = type == XCB_BUTTON_PRESS;
        }
        inputs_.note(at, type == XCB_MOTION_NOTIFY && !buttonHeld_);
        const QPoint screen = at + origin();
        xcb_test_fake_input(c_, type, detail, XCB_CURRENT_TIME, root_, std::int16_t(screen.x()),
                            std::int16_t(screen.y()), XCB_NONE);
        xcb_flush(c_);
    }

    QPoint origin() {
        if (!originKnown_) {
            origin_ = geometry().topLeft();
            originKnown_ = true;
        }
        return origin_;
    }

    void roundTrip() { std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

    void sendToSelf(std::uint32_t message) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = wake_;
        event.data.data32[0] = message;
        xcb_send_event(c_, false, wake_, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(c_);
    }

    std::vector<std::int64_t> take() {
        std::lock_guard<std::mutex> lock(mutex_);
        return std::exchange(damages_, {});
    }

    void read() {
        while (xcb_generic_event_t* event = xcb_wait_for_event(c_)) {
            const std::int64_t at = steadyNow();
            const std::uint8_t type = event->response_type & 0x7f;
            bool end = false;
            if (type == damageEvent_) {
                std::lock_guard<std::mutex> lock(mutex_);
                damages_.push_back(at);
                lastDamage_ = at;
            } else if (type == XCB_CLIENT_MESSAGE) {
                end = reinterpret_cast<const xcb_client_message_event_t*>(event)->data.data32[0] ==
                      kEnd;
            }
            std::free(event);
            if (end) {
                return;
            }
        }
    }

    XvfbServer server_;
    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    xcb_window_t wake_ = XCB_NONE;
    xcb_window_t window_ = XCB_NONE;
    xcb_damage_damage_t damage_ = XCB_NONE;
    std::uint8_t damageEvent_ = 0;
    QPoint origin_;
    bool originKnown_ = false;
    InputTimes inputs_;  // when the last inputs were sent
    bool buttonHeld_ = false;
    pid_t pid_ = -1;
    mutable bool ended_ = false;
    bool ok_ = false;
    bool restless_ = false;
    std::string why_;
    std::mutex mutex_;
    std::vector<std::int64_t> damages_;
    std::atomic<std::int64_t> lastDamage_ = 0;
    Pace pace_ = Pace::User;
    std::thread reader_;
};

}  // namespace lanewise::bench
