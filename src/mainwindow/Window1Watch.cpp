// The main window's watch set-up command: the one watch set-up window on the application's
// watch records and this window's device link, its hold on this window, and the pod's arrival
// and removal passed on to it.
#include "mainwindow/Window1.h"

#include "mainwindow/Window1Parts.h"

#include "device/MyMacUSBNotificationMBS.h"
#include "platform/SingleInstance.h"
#include "watch/WatchWindow.h"

namespace lanewise {

class Window1::WatchWindows : public QObject {
public:
    explicit WatchWindows(Window1& w)
        : QObject(&w), setUp([&w] { return new watch::WatchWindow(w.app_, w.link_, *w.parts_); }) {}
    ~WatchWindows() override { setUp.close(); }

    SingleInstance<watch::WatchWindow> setUp;
};

void Window1::Parts::held(const std::function<void()>& handler) {
    w_.held(handler);
}

Window1::WatchWindows& Window1::watchWindows() {
    if (!watchWindows_) {
        watchWindows_ = new WatchWindows(*this);
    }
    return *watchWindows_;
}

watch::WatchWindow* Window1::watchWindow() const {
    return watchWindows_ ? watchWindows_->setUp.find() : nullptr;
}

void Window1::closeWatchWindow() {
    if (watchWindows_) {
        watchWindows_->setUp.close();
    }
}

void Window1::watchPodChanged() {
    if (watch::WatchWindow* w = watchWindow()) {
        w->podChanged();
    }
}

void Window1::connectWatchWindow() {
    // After the pod's own handling of the same notice, so the window sees the pod's verdict.
    if (UsbNotifier* notifier = MacPodPlug ? MacPodPlug->notifier() : nullptr) {
        connect(notifier, &UsbNotifier::DeviceAdded, this, [this] { watchPodChanged(); });
        connect(notifier, &UsbNotifier::DeviceRemoved, this, [this] { watchPodChanged(); });
    }
}

bool Window1::WatchSetUp_Action() {
    watch::WatchWindow* w = watchWindows().setUp.get();
    w->watchSetUp();
    if (guard_.isClosing() || watchWindow() != w) {
        return true;
    }
    w->show();
    w->raise();
    w->activateWindow();
    return true;
}

}  // namespace lanewise
