#include "platform/AppEnd.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <vector>

namespace lanewise {

namespace {

// The keepers armed for the application that runs: touched on its thread alone.
std::vector<ForgetAtAppEnd*>& armedKeepers() {
    static std::vector<ForgetAtAppEnd*> keepers;
    return keepers;
}

}  // namespace

ForgetAtAppEnd::~ForgetAtAppEnd() {
    if (armed_) {
        std::erase(armedKeepers(), this);
    }
}

void ForgetAtAppEnd::settle() {
    const QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        return;  // nothing to outlive yet
    }
    settled_ = true;
    if (QThread::currentThread() != app->thread()) {
        return;
    }
    armed_ = true;
    std::vector<ForgetAtAppEnd*>& keepers = armedKeepers();
    if (keepers.empty()) {
        qAddPostRoutine(forgetAll);
    }
    keepers.push_back(this);
}

void ForgetAtAppEnd::forgetAll() {
    // The list is emptied first, so that a keeper armed while others forget is in the next.
    std::vector<ForgetAtAppEnd*> keepers;
    keepers.swap(armedKeepers());
    for (ForgetAtAppEnd* keeper : keepers) {
        // Still settled while it forgets: a forgetting that reaches its cache through a getter
        // that arms does not arm again for the application that ends.
        keeper->forget_();
        keeper->armed_ = false;
        keeper->settled_ = false;
    }
}

}  // namespace lanewise
