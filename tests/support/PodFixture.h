#pragma once
// The pod controller over the in-process simulator, with what it asks of the window recorded:
// every status in order, the timers' switches, a port list the test sets and a fixed time of
// day.

#include "support/SimLink.h"

#include "device/PodController.h"

#include <QDateTime>
#include <QList>
#include <algorithm>
#include <optional>
#include <vector>

namespace lanewise::testing {

// The statuses in order. Compared element by element: the list's own comparison hands
// memcmp the null data of an empty list, which the undefined-behaviour checks stop on.
struct Statuses : QList<PodStatus> {
    using QList<PodStatus>::QList;
    friend bool operator==(const Statuses& a, const Statuses& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
};

class PodFixture : public SimLinkTest {
protected:
    PodFixture();

    static PortInfo port(const QString& name, const QString& location = QStringLiteral("sim"));
    std::optional<PodStatus> lastStatus() const {
        return statuses.isEmpty() ? std::nullopt : std::optional(statuses.last());
    }
    // Runs the connection step with the simulator's pod on the one pod port, statuses and
    // frames recorded from here on.
    void connect();
    // One charge-loop tick, with the statuses of earlier ticks forgotten.
    void tick();

    QList<PortInfo> ports{port(QStringLiteral("VEZEZ3410 Lane-Wise Pod"))};
    QDateTime now{QDate(2014, 3, 5), QTime(10, 20, 30)};
    Statuses statuses;
    bool chargeLoopOn = false;
    std::vector<bool> chargeLoopSwitches;
    bool hrConnectOn = true;

    struct Window : PodWindow {
        explicit Window(PodFixture& f) : f(f) {}
        void setStatus(PodStatus status) override;
        void chargeLoopTimer(bool on) override;
        void hrConnectTimer(bool on) override;
        QList<PortInfo> ports() override;
        QDateTime now() override;
        PodFixture& f;
    };
    Window window;
    PodController controller;
};

}  // namespace lanewise::testing
