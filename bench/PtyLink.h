#pragma once
// The simulator served on a pseudo-terminal, with the program's serial transport and device link
// on it: the set-up of the benchmarks that time the real port.

#include "device/DeviceLink.h"
#include "device/DeviceLinkState.h"
#include "device/PodCommands.h"
#include "platform/Waits.h"
#include "platform/serial/SerialTransport.h"
#include "podsim/PodSimulator.h"
#include "podsim/PtyServer.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <optional>
#include <thread>

namespace lanewise::bench {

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

}  // namespace lanewise::bench
