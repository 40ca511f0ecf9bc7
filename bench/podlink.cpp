// Reading all 1024 log pages from the simulated watch, with the wire paced at 250000 baud 8N2
// (11 bits, 44 us a byte). The lower limit is the time the bytes of every page need on the
// wire: the 20-byte request, its echo, the status byte and the 260-byte reply, 301 bytes.
// "ratio" is the measured time over that limit.
//
// podlink/in_process: on the simulator's clock (the time reported is simulated time).
// podlink/pseudo_terminal: the real serial transport against the simulator on a
// pseudo-terminal, in real time.
#include "device/DeviceLink.h"
#include "device/PodCommands.h"
#include "platform/Waits.h"
#include "platform/serial/SimTransport.h"
#include "podsim/PodSimulator.h"

#include "PtyLink.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>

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
    SimulatedClock clock;
    podsim::PodSimulator pod;
    pod.watch().fillPattern();
    SimTransport transport(clock, pod);
    transport.configure(kCommandLine);
    transport.open();
    DeviceLinkState linkState;
    DeviceLink link(linkState, &transport);
    setWaitClock(&clock);
    for (auto _ : state) {
        const qint64 start = clock.nowMicros();
        if (!readAllPages(link)) {
            state.SkipWithError("a page could not be read");
            break;
        }
        const double seconds = static_cast<double>(clock.nowMicros() - start) / 1e6;
        state.SetIterationTime(seconds);
        report(state, seconds);
    }
    setWaitClock(nullptr);
}

void pseudoTerminal(benchmark::State& state) {
    podsim::PodSimulator pod;
    pod.watch().fillPattern();
    bench::PtyLink pty(pod, state);
    if (!pty.ok()) {
        return;
    }
    DeviceLink& link = pty.link();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (!readAllPages(link)) {
            state.SkipWithError("a page could not be read");
            break;
        }
        report(state, static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
}

}  // namespace

BENCHMARK(inProcess)
    ->Name("podlink/in_process")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kSecond);
BENCHMARK(pseudoTerminal)
    ->Name("podlink/pseudo_terminal")
    ->UseRealTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The hex trace of every exchange would dominate the run.
    QLoggingCategory::setFilterRules(QStringLiteral("lanewise.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
