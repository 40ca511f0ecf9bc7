#pragma once
// Whether a figure meets its aim, said in words beside its ratio to the aim, so that whoever
// reads a run sees a miss without knowing each benchmark's aims. A miss is told, not failed:
// a benchmark's exit status says only whether it measured (Measured.h).

#include <cstdio>

namespace lanewise::bench {

// A figure at most its aim meets it, one right at its aim too; one above, or a ratio that is
// no number (a figure over an aim of 0), misses it.
inline bool meetsAim(double ofAim) {
    return ofAim <= 1.0;
}

// The words beside a ratio to its aim.
inline const char* aimWords(bool meets) {
    return meets ? "meets its aim" : "misses its aim";
}

// The line of a document benchmark's wall and processor times against a limit of a second:
// "<what> time / 1 s limit: …".
inline void printSecondLimits(const char* what, double seconds, double cpu) {
    std::printf("%s time / 1 s limit: %.2f (%.3f s), %s; CPU time / 1 s limit: %.2f (%.3f s), %s\n",
                what, seconds, seconds, aimWords(meetsAim(seconds)), cpu, cpu,
                aimWords(meetsAim(cpu)));
}

}  // namespace lanewise::bench
