#pragma once
// The device link over the in-process simulator, on the simulated wait clock: a test runs in
// no real time, and the clock tells how long the link took on the wire.

#include "support/LogCapture.h"

#include "device/DeviceLink.h"
#include "platform/Waits.h"
#include "platform/serial/SimTransport.h"
#include "podsim/PodSimulator.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>

#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace lanewise::testing {

// A fault for the simulator to play.
inline podsim::Fault fault(podsim::FaultKind kind, qint64 value = 1, int times = 1,
                           int command = -1) {
    podsim::Fault f;
    f.kind = kind;
    f.value = value;
    f.times = times;
    f.command = command;
    return f;
}

class SimLinkTest : public ::testing::Test {
protected:
    SimLinkTest();
    ~SimLinkTest() override;

    // Microseconds of simulated time since the test began.
    qint64 elapsed() { return clock.nowMicros() - start_; }
    void restartClock() { start_ = clock.nowMicros(); }
    // Builds a frame of the given code and words in the link's buffer.
    void buildFrame(quint8 code, std::initializer_list<quint32> words);
    QByteArray frameBytes() const;

    SimulatedClock clock;
    podsim::PodSimulator pod;
    SimTransport transport{clock, pod};
    DeviceLinkState state;
    DeviceLink link{state, &transport};

private:
    qint64 start_ = 0;
};

}  // namespace lanewise::testing
