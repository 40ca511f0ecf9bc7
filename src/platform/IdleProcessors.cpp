#include "platform/IdleProcessors.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <time.h>
#include <unistd.h>

namespace lanewise {

namespace {

std::atomic<IdleProcessorsProbe> idleProbe{nullptr};

// The processors' idle times, sampled from /proc/stat when asked, and how busy each processor
// was between the last sample and the one before it far enough apart. The system counts a
// processor's idle time up to the moment it is read, even one that idles on without its tick,
// in hundredths of a second: over 50 ms an idle processor's grows by five, a busy one's not at
// all. What the process's own threads took of them, done by the time a caller asks again (a
// caller waits for the work it spreads), leaves them as free as idle ones.
class IdleWatch {
public:
    int idleAmong(const cpu_set_t& processors) {
        const std::int64_t now = nowNanos();
        if (now - sampledAt_.load(std::memory_order_relaxed) >= kEveryNanos) {
            // A thread that finds another sampling returns the last sample's answer rather than
            // wait for a thread that may be waiting for a processor itself.
            const std::unique_lock lock(lock_, std::try_to_lock);
            if (lock.owns_lock() &&
                now - sampledAt_.load(std::memory_order_relaxed) >= kEveryNanos) {
                sample(now);
                sampledAt_.store(now, std::memory_order_relaxed);
            }
        }
        if (!judged_.load(std::memory_order_acquire)) {
            return CPU_COUNT(&processors);
        }
        // In thousandths of the time between the samples: the processors' busy time, less
        // the process's own; a processor counts as busy for every whole one of the rest, or
        // more than half of one.
        int counted = 0;
        std::int64_t busy = 0;
        const int told = told_.load(std::memory_order_relaxed);
        for (int cpu = 0; cpu < told; ++cpu) {
            if (CPU_ISSET(cpu, &processors)) {
                ++counted;
                busy += busy_[std::size_t(cpu)].load(std::memory_order_relaxed);
            }
        }
        busy = std::max<std::int64_t>(0, busy - own_.load(std::memory_order_relaxed));
        return std::max(0, counted - int((busy + 499) / 1000));
    }

    // Counts from `counts` from now on, or the system's for nullptr, from no sample on.
    void countFrom(const ProcessorCounts* counts) {
        const std::lock_guard held(lock_);
        counts_.store(counts, std::memory_order_release);
        samples_ = {};
        newest_ = -1;
        sampledAt_.store(nowNanos() - kEveryNanos, std::memory_order_relaxed);
        judged_.store(false, std::memory_order_release);
        told_.store(0, std::memory_order_relaxed);
    }

private:
    static constexpr std::int64_t kEveryNanos = 20'000'000;
    static constexpr std::int64_t kApartNanos = 50'000'000;
    // Samples at least 20 ms apart: the last eight span 140 ms, and one of them is always far
    // enough from the newest.
    static constexpr int kSamples = 8;
    static constexpr int kMost = CPU_SETSIZE;

    struct Sample {
        std::int64_t at = -1;
        std::int64_t own = 0;            // the process's processor time, in nanoseconds
        std::vector<std::int64_t> idle;  // by processor, in the system's ticks; -1: not told
    };

    std::int64_t nowNanos() const {
        if (const ProcessorCounts* counts = counts_.load(std::memory_order_acquire)) {
            return counts->now();
        }
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    std::int64_t ownNanos() const {
        if (const ProcessorCounts* counts = counts_.load(std::memory_order_acquire)) {
            return counts->ownTime();
        }
        timespec own{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &own);
        return std::int64_t(own.tv_sec) * 1'000'000'000 + own.tv_nsec;
    }

    // Reads the newest sample in place of the oldest and judges the processors against the
    // newest sample at least 50 ms older; under the lock.
    void sample(std::int64_t now) {
        const int slot = (newest_ + 1) % kSamples;
        Sample& fresh = samples_[std::size_t(slot)];
        fresh.at = -1;
        if (!readIdle(fresh.idle)) {
            return;
        }
        fresh.at = now;
        fresh.own = ownNanos();
        newest_ = slot;
        const Sample* before = nullptr;
        for (const Sample& s : samples_) {
            if (s.at >= 0 && now - s.at >= kApartNanos && (!before || s.at > before->at)) {
                before = &s;
            }
        }
        if (!before) {
            return;
        }
        static const long ticksASecond = std::max(1L, sysconf(_SC_CLK_TCK));
        const double apart = double(now - before->at);
        const double ticks = apart * double(ticksASecond) / 1e9;
        const std::size_t told = std::min(fresh.idle.size(), before->idle.size());
        for (std::size_t cpu = 0; cpu < told; ++cpu) {
            // Not cut at none: the ticks are whole, and an idle processor's as often one more
            // than the time as one less.
            const bool seen = fresh.idle[cpu] >= 0 && before->idle[cpu] >= 0;
            const double idle = seen ? double(fresh.idle[cpu] - before->idle[cpu]) : 0;
            busy_[cpu].store(int(std::lround(1000 * (1 - idle / ticks))),
                             std::memory_order_relaxed);
        }
        own_.store(std::lround(1000 * double(fresh.own - before->own) / apart),
                   std::memory_order_relaxed);
        told_.store(int(told), std::memory_order_relaxed);
        judged_.store(true, std::memory_order_release);
    }

    // Each processor's idle and I/O-wait time from /proc/stat's lines "cpuN user nice system
    // idle iowait ...", which follow the line of their sum. Plain calls rather than a QFile:
    // the window's thread reads it. The file is opened once and read from its start each time,
    // which makes its text anew.
    bool readIdle(std::vector<std::int64_t>& idle) {
        if (const ProcessorCounts* counts = counts_.load(std::memory_order_acquire)) {
            const std::string text = counts->stat();
            return parseIdle(text.data(), text.data() + text.size(), idle);
        }
        if (fd_ < 0) {
            fd_ = ::open("/proc/stat", O_RDONLY | O_CLOEXEC);
            if (fd_ < 0) {
                return false;
            }
            text_.resize(4096 + 256 * std::size_t(std::max(1L, sysconf(_SC_NPROCESSORS_CONF))));
        }
        ssize_t n = 0;
        for (;;) {
            n = ::pread(fd_, text_.data(), text_.size(), 0);
            if (n <= 0) {
                return false;
            }
            // The processors' lines come first; a text that fills the buffer may have more.
            if (std::size_t(n) < text_.size() || text_.size() >= (std::size_t(1) << 22)) {
                break;
            }
            text_.resize(text_.size() * 2);
        }
        return parseIdle(text_.data(), text_.data() + n, idle);
    }

    static bool parseIdle(const char* p, const char* const end, std::vector<std::int64_t>& idle) {
        idle.assign(idle.size(), -1);
        const auto number = [&]() -> std::int64_t {
            while (p < end && *p == ' ') {
                ++p;
            }
            std::int64_t value = 0;
            const char* const from = p;
            while (p < end && *p >= '0' && *p <= '9') {
                value = value * 10 + (*p++ - '0');
            }
            return p > from ? value : -1;
        };
        while (end - p > 3 && std::equal(p, p + 3, "cpu")) {
            p += 3;
            const std::int64_t cpu = p < end && *p != ' ' ? number() : -1;
            if (cpu >= 0 && cpu < kMost) {
                std::int64_t fields[5];
                for (std::int64_t& field : fields) {
                    field = number();
                }
                if (fields[3] >= 0) {
                    if (idle.size() <= std::size_t(cpu)) {
                        idle.resize(std::size_t(cpu) + 1, -1);
                    }
                    idle[std::size_t(cpu)] = fields[3] + std::max<std::int64_t>(fields[4], 0);
                }
            }
            p = std::find(p, end, '\n');
            if (p < end) {
                ++p;
            }
        }
        return !idle.empty();
    }

private:
    std::mutex lock_;
    std::atomic<const ProcessorCounts*> counts_{nullptr};
    std::array<Sample, kSamples> samples_;
    int newest_ = -1;
    int fd_ = -1;
    std::vector<char> text_;
    std::atomic<std::int64_t> sampledAt_{-kEveryNanos};
    std::atomic<bool> judged_{false};
    std::atomic<int> told_{0};
    std::array<std::atomic<int>, kMost> busy_{};  // thousandths of the time between samples
    std::atomic<std::int64_t> own_{0};            // the process's own, in the same
};

// Never freed: a thread may ask while the process ends.
IdleWatch& watch() {
    static IdleWatch* const watch = new IdleWatch;
    return *watch;
}

}  // namespace

int idleProcessorsOfProcess() {
    if (const IdleProcessorsProbe probe = idleProbe.load(std::memory_order_relaxed)) {
        return probe();
    }
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) {
        return 1;
    }
    return watch().idleAmong(set);
}

void setIdleProcessorsProbe(IdleProcessorsProbe probe) {
    idleProbe.store(probe, std::memory_order_relaxed);
}

void setProcessorCounts(const ProcessorCounts* counts) {
    watch().countFrom(counts);
}

}  // namespace lanewise
