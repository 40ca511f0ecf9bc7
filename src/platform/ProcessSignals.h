#pragma once

namespace lanewise {

// A write past the process's file-size limit (RLIMIT_FSIZE, as `ulimit -f` or a service's
// limits set it) fails with EFBIG, as a write to a full disk fails, instead of ending the
// program with SIGXFSZ: every write of the program already reports a failed write, and the
// file it was to replace stays whole. The signal is caught by a handler that does nothing
// rather than ignored, so that a program started from here begins with its usual default.
void letWritesPastTheSizeLimitFail();

// A write to a pipe or socket whose reader has gone (the program's output piped into a
// launcher or a log collector that ended) fails with EPIPE instead of ending the program with
// SIGPIPE, in the middle of a save's warning or before its message is shown. Caught the same
// way, so that a program started from here begins with the default.
void letWritesToAClosedPipeFail();

}  // namespace lanewise
