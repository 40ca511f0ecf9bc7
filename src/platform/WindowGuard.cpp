/*
 * Counts the scopes that hold the window in busy_ and puts off its deletion until that count falls
 * to zero.
 */
#include "platform/WindowGuard.h"

namespace lanewise {

WindowGuard::Busy::Busy(WindowGuard& guard) : guard_(guard) {
    ++guard_.busy_;
}

WindowGuard::Busy::~Busy() {
    // The QPointer reads null once the window has been destroyed by other means, so deleteLater is
    // then skipped.
    if (--guard_.busy_ == 0 && guard_.deleteWhenIdle_ && guard_.window_) {
        guard_.window_->deleteLater();
    }
}

void WindowGuard::held(const std::function<void()>& handler) {
    if (closing_) {
        return;
    }
    Busy busy(*this);
    handler();
}

bool WindowGuard::beginClose() {
    if (closing_) {
        return false;
    }
    closing_ = true;
    return true;
}

void WindowGuard::deleteWhenIdle() {
    if (busy_ > 0) {
        deleteWhenIdle_ = true;
    } else if (window_) {
        window_->deleteLater();
    }
}

}  // namespace lanewise
