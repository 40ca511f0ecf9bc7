#include "platform/ProcessSignals.h"

#include <csignal>

namespace lanewise {

namespace {

void onFileSizeLimit(int) {}

}  // namespace

void letWritesPastTheSizeLimitFail() {
    struct sigaction action {};
    action.sa_handler = &onFileSizeLimit;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGXFSZ, &action, nullptr);
}

}  // namespace lanewise
