#pragma once
// The median of each benchmark's runs, for the ratios a benchmark prints at the end: over
// its repetitions (--benchmark_repetitions), so one slow run does not decide, and with
// --benchmark_report_aggregates_only the median aggregate. Names are the benchmark's own
// without their run settings (min_time:..., repeats:..., real_time).

#include <benchmark/benchmark.h>
#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace lanewise::bench {

// The median of some times; 0 for none.
inline double medianOf(std::vector<double> times) {
    if (times.empty()) {
        return 0.0;
    }
    std::sort(times.begin(), times.end());
    const std::size_t mid = times.size() / 2;
    return times.size() % 2 ? times[mid] : (times[mid - 1] + times[mid]) / 2.0;
}

// The chance that the first build's runs come out as far above the second's as they did with no
// difference between the builds at all, only the machine's noise: how often the same runs,
// dealt out between the two at random (as many to each as each ran), give the first's as high
// a sum of ranks among all of them (a permutation test of the rank sum, which holds whatever
// the runs' spread, as a busy machine's few milliseconds' waits for a processor make it, and
// weighs every run where the medians weigh one or two). Near 0, the first is slower indeed;
// 1 for no runs. The deal is the same in every run of a benchmark.
inline double chanceOfAsSlow(const std::vector<double>& first, const std::vector<double>& second,
                             int deals = 20000) {
    if (first.empty() || second.empty()) {
        return 1.0;
    }
    // Each run's rank among all, runs of the same time sharing their ranks' mean.
    std::vector<double> all(first);
    all.insert(all.end(), second.begin(), second.end());
    std::vector<std::size_t> order(all.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return all[a] < all[b]; });
    std::vector<double> rank(all.size());
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i;
        while (j + 1 < order.size() && all[order[j + 1]] == all[order[i]]) {
            ++j;
        }
        for (std::size_t k = i; k <= j; ++k) {
            rank[order[k]] = double(i + j) / 2.0;
        }
        i = j + 1;
    }
    const auto split = std::ptrdiff_t(first.size());
    const auto sumOfFirst = [&] {
        double sum = 0;
        for (auto it = rank.begin(); it != rank.begin() + split; ++it) {
            sum += *it;
        }
        return sum;
    };
    const double seen = sumOfFirst();
    std::mt19937 random(20270103u);
    int asHigh = 0;
    for (int i = 0; i < deals; ++i) {
        std::shuffle(rank.begin(), rank.end(), random);
        // Half ranks add up exactly in doubles; the margin only keeps a tie a tie.
        if (sumOfFirst() >= seen - 1e-6) {
            ++asHigh;
        }
    }
    return (asHigh + 1.0) / (deals + 1.0);
}

// How many ways the runs of two builds, `first` and `second` of them, can be dealt out between
// them: the fewest chances a permutation test can give is one of these. At most `cap`.
inline double waysToDeal(std::size_t first, std::size_t second, double cap = 1e9) {
    double ways = 1;
    for (std::size_t k = 1; k <= first && ways < cap; ++k) {
        ways = ways * double(second + k) / double(k);
    }
    return std::min(ways, cap);
}

class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const double cpu =
                run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) {
                name += "/" + run.run_name.args;
            }
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") {
                    medians_[name] = seconds;
                    cpuMedians_[name] = cpu;
                }
            } else {
                times_[name].push_back(seconds);
                cpuTimes_[name].push_back(cpu);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The median of a benchmark's runs in seconds; 0 when it did not run.
    double seconds(const std::string& name) const {
        if (const auto it = medians_.find(name); it != medians_.end()) {
            return it->second;
        }
        const auto it = times_.find(name);
        return it == times_.end() ? 0.0 : medianOf(it->second);
    }

    // The same of the CPU time of the benchmark's thread.
    double cpuSeconds(const std::string& name) const {
        if (const auto it = cpuMedians_.find(name); it != cpuMedians_.end()) {
            return it->second;
        }
        const auto it = cpuTimes_.find(name);
        return it == cpuTimes_.end() ? 0.0 : medianOf(it->second);
    }

protected:
    // Every benchmark that ran, by name.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& [name, _] : times_) {
            out.push_back(name);
        }
        for (const auto& [name, _] : medians_) {
            if (!times_.count(name)) {
                out.push_back(name);
            }
        }
        return out;
    }

private:
    std::map<std::string, std::vector<double>> times_;
    std::map<std::string, double> medians_;
    std::map<std::string, std::vector<double>> cpuTimes_;
    std::map<std::string, double> cpuMedians_;
};

}  // namespace lanewise::bench
