#pragma once
// The guard of a window whose handlers wait on the pod or a server. Such a handler turns the
// event loop inside its waits, so the window's own close can run in the middle of it; the
// guard holds the window while a handler runs, runs nothing of it once its close has begun,
// and deletes it only when the last of its handlers has returned.
//
// A window with a guard offers it as windowGuard(); SingleInstance then leaves its deletion
// to the guard.

#include <QObject>
#include <QPointer>
#include <functional>

namespace lanewise {

class WindowGuard {
public:
    // Not owned; the guard lives inside the window it guards.
    explicit WindowGuard(QObject* window) : window_(window) {}
    WindowGuard(const WindowGuard&) = delete;
    WindowGuard& operator=(const WindowGuard&) = delete;

    // Holds the window for a scope: a close inside it waits to delete the window until the
    // scope ends. Holds nest.
    class Busy {
    public:
        explicit Busy(WindowGuard& guard);
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        WindowGuard& guard_;
    };

    // Runs a handler of a control, a timer or a device unless the window's close has begun,
    // holding the window meanwhile.
    void held(const std::function<void()>& handler);

    bool isClosing() const { return closing_; }
    bool isBusy() const { return busy_ > 0; }

    // The window's close begins: from now on held() runs nothing. False when it had begun
    // already.
    bool beginClose();
    // The close went through: the window is deleted once none of its handlers is running, at
    // once (on the next turn of the event loop) when none is.
    void deleteWhenIdle();

private:
    QPointer<QObject> window_;
    int busy_ = 0;
    bool closing_ = false;
    bool deleteWhenIdle_ = false;
};

}  // namespace lanewise
