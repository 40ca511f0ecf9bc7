#pragma once
// The count of the process's processors that stand idle, as a test says it, in place of the
// machine's: what is painted in strips, or plainly, then follows the test and not the load.

#include "platform/IdleProcessors.h"

#include <atomic>

namespace lanewise::testing {

// `count` processors stand idle while it lives; the machine's own count after.
class ProcessorsStandingIdle {
public:
    // Enough for every thread a call may spread over.
    static constexpr int kAll = 1 << 10;

    explicit ProcessorsStandingIdle(int count) {
        set(count);
        setIdleProcessorsProbe([] { return counted().load(std::memory_order_relaxed); });
    }
    ~ProcessorsStandingIdle() { setIdleProcessorsProbe(nullptr); }
    ProcessorsStandingIdle(const ProcessorsStandingIdle&) = delete;
    ProcessorsStandingIdle& operator=(const ProcessorsStandingIdle&) = delete;

    void set(int count) { counted().store(count, std::memory_order_relaxed); }

private:
    static std::atomic<int>& counted() {
        static std::atomic<int> count{0};
        return count;
    }
};

}  // namespace lanewise::testing
