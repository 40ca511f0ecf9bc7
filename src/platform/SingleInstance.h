#pragma once
// Windows that exist at most once: the open one is taken, or one is made; showing brings it
// to the front. Closing a window destroys it, and a window that is being closed or has been
// closed counts as gone at once, so the next request makes a new one even while the old one
// waits to be deleted. A window with a WindowGuard (windowGuard()) is deleted by its guard
// once its handlers have returned; any other is deleted on close.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace lanewise {

namespace detail {

// Watches one window for its close: a close that goes through (the window hides) marks it
// closed; a close that the window refuses leaves it open.
class CloseWatch : public QObject {
    Q_OBJECT
public:
    explicit CloseWatch(QWidget* window);
    bool closed() const { return closed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool closeRequested_ = false;
    bool closed_ = false;
};

}  // namespace detail

template <class W>
class SingleInstance {
public:
    using Factory = std::function<W*()>;

    explicit SingleInstance(Factory make = [] { return new W(); }) : make_(std::move(make)) {}

    // The open window, or nullptr.
    W* find() const {
        if (!window_ || !watch_ || watch_->closed()) {
            return nullptr;
        }
        if constexpr (kGuarded) {
            if (window_->windowGuard().isClosing()) {
                return nullptr;
            }
        }
        return window_;
    }

    // The open window, or a new one (not yet shown). created tells which.
    W* get(bool* created = nullptr) {
        W* w = find();
        if (created) {
            *created = (w == nullptr);
        }
        if (w) {
            return w;
        }
        w = make_();
        w->setAttribute(Qt::WA_DeleteOnClose, !kGuarded);
        window_ = w;
        watch_ = new detail::CloseWatch(w);
        return w;
    }

    // Takes or makes the window, shows it and brings it to the front.
    W* show(bool* created = nullptr) {
        W* w = get(created);
        w->show();
        w->raise();
        w->activateWindow();
        return w;
    }

    // Closes the open window, if there is one; creates none.
    void close() {
        if (W* w = find()) {
            w->close();
        }
    }

private:
    static constexpr bool kGuarded = requires(const W& w) { w.windowGuard(); };

    Factory make_;
    QPointer<W> window_;
    QPointer<detail::CloseWatch> watch_;
};

}  // namespace lanewise
