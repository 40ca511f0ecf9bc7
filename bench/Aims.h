#pragma once
// Whether a figure meets its aim, said in words beside its ratio to the aim, so that whoever
// reads a run sees a miss without knowing each benchmark's aims. A miss is told, not failed:
// a benchmark's exit status says only whether it measured (Measured.h).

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

}  // namespace lanewise::bench
