#pragma once
// What the benchmarks that time the pod link share: the simulator in process on its own clock,
// or served on a pseudo-terminal with the program's serial transport and device link on it;
// how such a run is registered; and their main.

#include "Measured.h"
#include "device/DeviceLink.h"
#include "device/DeviceLinkState.h"
#include "device/PodCommands.h"
#include "platform/Waits.h"
#include "platform/serial/SerialTransport.h"
#include "platform/serial/SimTransport.h"
#include "podsim/PodSimulator.h"
#include "podsim/PtyServer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>

#include <atomic>
#include <optional>
#include <thread>

namespace lanewise::bench {

// The simulator in process at the command line's speed; the waits follow its clock while this
// lives.
class SimulatedLink {
public:
    explicit SimulatedLink(podsim::PodSimulator& pod)
        : transport_(clock_, pod), link_(linkState_, &transport_) {
        transport_.configure(kCommandLine);
        transport_.open();
        setWaitClock(&clock_);
    }
    ~SimulatedLink() { setWaitClock(nullptr); }
    SimulatedLink(const SimulatedLink&) = delete;
    SimulatedLink& operator=(const SimulatedLink&) = delete;

    SimulatedClock& clock() { return clock_; }
    DeviceLink& link() { return link_; }

private:
    SimulatedClock clock_;
    SimTransport transport_;
    DeviceLinkState linkState_;
    DeviceLink link_;
};

class PtyLink {
public:
    // Opens the pseudo-terminal and the port at the command line's speed; when either fails the
    // benchmark is skipped with the reason and ok() is false.
    PtyLink(podsim::PodSimulator& pod, benchmark::State& state) : server_(pod) {
        QString error;
        if (!server_.open(&error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        serving_ = std::thread([this] { server_.run(stop_); });
        transport_.setPortName(server_.slavePath());
        transport_.configure(kCommandLine);
        if (transport_.open() != TransportStatus::Ok) {
            state.SkipWithError("cannot open the pseudo-terminal");
            return;
        }
        link_.emplace(linkState_, &transport_);
        pause(20000);  // the simulator notices the opening
    }
    ~PtyLink() {
        transport_.close();
        stop_ = true;
        if (serving_.joinable()) {
            serving_.join();
        }
    }
    PtyLink(const PtyLink&) = delete;
    PtyLink& operator=(const PtyLink&) = delete;

    bool ok() const { return link_.has_value(); }
    DeviceLink& link() { return *link_; }

private:
    podsim::PtyServer server_;
    std::atomic<bool> stop_{false};
    std::thread serving_;
    SerialTransport transport_;
    DeviceLinkState linkState_;
    std::optional<DeviceLink> link_;
};

// Runs the benchmark's iterations against pod on a pseudo-terminal, each timed in real time:
// once(link) does the work and answers whether it went as it should (having said why with
// SkipWithError when not, which ends the run); report(seconds) then sets the counters.
template <class Once, class Report>
void timeOnPseudoTerminal(podsim::PodSimulator& pod, benchmark::State& state, Once once,
                          Report report) {
    PtyLink pty(pod, state);
    if (!pty.ok()) {
        return;
    }
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (!once(pty.link())) {
            break;
        }
        report(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
}

// Registration settings (for Apply): a run on the simulator's clock reports the simulated time
// it sets; a run through the pseudo-terminal takes seconds of real time, so it runs once.
inline void onSimulatedClock(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);
}
inline void onPseudoTerminal(benchmark::internal::Benchmark* b) {
    b->UseRealTime()->Iterations(1)->Unit(benchmark::kSecond);
}

// The main of a link benchmark: the registered benchmarks under a core application.
inline int runLinkBenchmarks(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The hex trace of every exchange, and a download's record lines, would dominate the run.
    QLoggingCategory::setFilterRules(QStringLiteral("lanewise.debug=false"));
    runMeasured(argc, argv);
    return exitStatus();
}

}  // namespace lanewise::bench
