/*
 * Installs one do-nothing handler for SIGXFSZ or SIGPIPE, process-wide, so the write that raised
 * it returns an error.
 */
#include "platform/ProcessSignals.h"

#include <csignal>

namespace lanewise {

namespace {

void onFailedWrite(int) {}

void catchWithoutEnding(int signal) {
    struct sigaction action {};
    action.sa_handler = &onFailedWrite;
    sigemptyset(&action.sa_mask);
    // Other system calls the signal interrupts restart where they can.
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

}  // namespace

void letWritesPastTheSizeLimitFail() {
    catchWithoutEnding(SIGXFSZ);
}

void letWritesToAClosedPipeFail() {
    catchWithoutEnding(SIGPIPE);
}

}  // namespace lanewise
