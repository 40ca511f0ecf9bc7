// Reading all 1024 log pages from the simulated watch, with the wire paced at 250000 baud 8N2
// (11 bits, 44 us a byte). The lower limit is the time the bytes of every page need on the
// wire: the 20-byte request, its echo, the status byte and the 260-byte reply, 301 bytes.
// "ratio" is the measured time over that limit.
//
// podlink/in_process: on the simulator's clock (the time reported is simulated time).
// podlink/pseudo_terminal: the real serial transport against the simulator on a
// pseudo-terminal, in real time.
#include "LinkBench.h"

#include <benchmark/benchmark.h>

using namespace lanewise;

namespace {

constexpr int kBytesPerPage = 20 + 20 + 1 + 260;

double wireLimitSeconds() {
    return static_cast<double>(watchmap::LogPages) * kBytesPerPage *
           static_cast<double>(kCommandLine.byteDoneMicros(0)) / 1e6;
}

// Reads every page once; false at the first page that failed all its tries.
bool readAllPages(DeviceLink& link) {
    for (int slot = 0; slot < watchmap::LogPages; ++slot) {
        if (!link.read_flash_page(static_cast<quint32>(slot) * watchmap::LogPageSize, 6).ok()) {
            return false;
        }
    }
    return true;
}

void report(benchmark::State& state, double seconds) {
    state.counters["wire_limit_s"] = wireLimitSeconds();
    state.counters["measured_s"] = seconds;
    state.counters["ratio"] = seconds / wireLimitSeconds();
}

void inProcess(benchmark::State& state) {
    podsim::PodSimulator pod;
    pod.watch().fillPattern();
    bench::SimulatedLink sim(pod);
    for (auto _ : state) {
        const qint64 start = sim.clock().nowMicros();
        if (!readAllPages(sim.link())) {
            state.SkipWithError("a page could not be read");
            break;
        }
        const double seconds = static_cast<double>(sim.clock().nowMicros() - start) / 1e6;
        state.SetIterationTime(seconds);
        report(state, seconds);
    }
}

void pseudoTerminal(benchmark::State& state) {
    podsim::PodSimulator pod;
    pod.watch().fillPattern();
    bench::timeOnPseudoTerminal(
        pod, state,
        [&](DeviceLink& link) {
            if (!readAllPages(link)) {
                state.SkipWithError("a page could not be read");
                return false;
            }
            return true;
        },
        [&](double seconds) { report(state, seconds); });
}

}  // namespace

BENCHMARK(inProcess)->Name("podlink/in_process")->Apply(bench::onSimulatedClock);
BENCHMARK(pseudoTerminal)->Name("podlink/pseudo_terminal")->Apply(bench::onPseudoTerminal);

int main(int argc, char** argv) {
    return bench::runLinkBenchmarks(argc, argv);
}
