#pragma once
// Whether a benchmark measured what it is there to measure. One that could not (a run that
// ended with an error, no benchmark run at all, a figure it could not take) ends its program
// with a non-zero status, so that a script or a person running it sees the failure and no
// figure stands in for one that was not taken.

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

namespace lanewise::bench {

inline int& unmeasured() {
    static int count = 0;
    return count;
}

// A figure that could not be taken, said on the error stream.
inline void cannotMeasure(const std::string& why) {
    std::fprintf(stderr, "cannot measure: %s\n", why.c_str());
    ++unmeasured();
}

// The program's exit status: 0 when everything was measured.
inline int exitStatus() {
    return unmeasured() == 0 ? 0 : 1;
}

// Shows the runs through another reporter and counts those that ended with an error.
class MeasuredReporter : public benchmark::BenchmarkReporter {
public:
    explicit MeasuredReporter(benchmark::BenchmarkReporter& shown) : shown_(shown) {}

    bool ReportContext(const Context& context) override { return shown_.ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                cannotMeasure(run.benchmark_name() + ": " + run.error_message);
            }
        }
        shown_.ReportRuns(runs);
    }
    void Finalize() override { shown_.Finalize(); }

private:
    benchmark::BenchmarkReporter& shown_;
};

// Runs the benchmarks the command line named to benchmark::Initialize, shown by `shown` (the
// console's when null); false when one of them did not measure or none ran.
inline bool runMeasuredBenchmarks(benchmark::BenchmarkReporter* shown = nullptr) {
    benchmark::ConsoleReporter console;
    MeasuredReporter reporter(shown ? *shown : console);
    const int before = unmeasured();
    if (benchmark::RunSpecifiedBenchmarks(&reporter) == 0) {
        cannotMeasure("no benchmark matched");
    }
    benchmark::Shutdown();
    return unmeasured() == before;
}

// The same, the command line read first.
inline bool runMeasured(int& argc, char** argv, benchmark::BenchmarkReporter* shown = nullptr) {
    benchmark::Initialize(&argc, argv);
    return runMeasuredBenchmarks(shown);
}

}  // namespace lanewise::bench
