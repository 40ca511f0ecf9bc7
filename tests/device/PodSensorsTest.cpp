// Pod sensors, charging by DTR and the communication bracket.
#include "support/SimLink.h"

#include "device/PodCommands.h"

#include <cmath>

using namespace lanewise;
using namespace lanewise::podsim;
using lanewise::testing::fault;
using lanewise::testing::SimLinkTest;

namespace {

// Reads the simulated pod's ADC channels through the link and checks the conversions, the retries
// and the charge signal that DTR carries.
class PodSensors : public SimLinkTest {};

TEST_F(PodSensors, ReadADCReplyForms) {
    pod.setAdc(1, 1234);
    EXPECT_EQ(link.ReadADC(1), 1234);
    EXPECT_EQ(pod.framesWithCode(podcmd::ReadADC), 1);

    // Nine bytes: the leading one is dropped, the first try succeeds.
    pod.clearFrames();
    pod.addFault(fault(FaultKind::ExtraLead));
    EXPECT_EQ(link.ReadADC(1), 1234);
    EXPECT_EQ(pod.framesWithCode(podcmd::ReadADC), 1);

    pod.clearFrames();
    // Two replies arrive with a bad checksum and the third is good, hence three frames for one
    // value.
    pod.addFault(fault(FaultKind::BadCrc, 1, 2));
    EXPECT_EQ(link.ReadADC(1), 1234);
    EXPECT_EQ(pod.framesWithCode(podcmd::ReadADC), 3);
}

// Three frames are the limit for one read. The fault has no end, so the temperature and the
// voltage, which are read through the same command, come back empty too and not as zero.
TEST_F(PodSensors, ReadADCGivesUpAfterThreeTries) {
    pod.addFault(fault(FaultKind::NoEcho, 1, -1));
    EXPECT_EQ(link.ReadADC(0), std::nullopt);
    EXPECT_EQ(pod.framesWithCode(podcmd::ReadADC), 3);
    EXPECT_EQ(link.ReadTemperature(0), std::nullopt);
    EXPECT_EQ(link.ReadVolts(4), std::nullopt);
}

// The script gives one value a read, and the last one stays in force when it runs out.
TEST_F(PodSensors, ScriptedValuesComeInTurn) {
    pod.scriptAdc(4, {100, 200, 300});
    EXPECT_EQ(link.ReadADC(4), 100);
    EXPECT_EQ(link.ReadADC(4), 200);
    EXPECT_EQ(link.ReadADC(4), 300);
    EXPECT_EQ(link.ReadADC(4), 300);
}

// A channel, the raw count the pod reports, and the value the link must make of it. The volts
// field picks the conversion, as one channel can be asked for either.
struct Conversion {
    const char* name;
    int channel;
    qint32 raw;
    bool volts;
    std::optional<float> expected;  // empty: no temperature
    // Zero asks for the exact value. Rows that expect no value never use it.
    float tolerance;
};

TEST_F(PodSensors, TemperaturesAndVolts) {
    link.ChargeOn();  // the charge signal on channel 3 reads only while charging
    const Conversion cases[] = {
        {"no watch", 0, 0, false, std::nullopt, 0},
        {"thermistor at full scale", 0, 4095, false, -273.15f, 0.001f},
        {"thermistor above full scale", 0, 4096, false, std::nullopt, 0},
        {"thermistor far above full scale", 0, 70000, false, std::nullopt, 0},
        {"thermistor at half scale", 0, 2048, false, 24.99f, 0.01f},
        {"hot", 0, 1347, false, 45.01f, 0.01f},
        {"just cool enough", 0, 1348, false, 44.98f, 0.01f},
        {"chip sensor at one count", 2, 1, false, -272.71f, 0.01f},
        {"reference has no temperature", 1, 2000, false, std::nullopt, 0},
        {"charge signal has no temperature", 3, 2000, false, std::nullopt, 0},
        {"battery has no temperature", 4, 2000, false, std::nullopt, 0},
        {"battery at full scale", 4, 4095, true, 6.0f, 0},
        {"charge signal at full scale", 3, 4095, true, 3.0f, 0},
        {"battery below 4.1 V", 4, 2798, true, 4.0996f, 0.0001f},
        {"battery at 4.1 V", 4, 2799, true, 4.1011f, 0.0001f},
        {"battery at zero", 4, 0, true, 0.0f, 0},
        {"a negative count is its own value", 1, -5, true, -5.0f, 0},
    };
    for (const Conversion& c : cases) {
        pod.setAdc(c.channel, c.raw);
        const std::optional<float> got =
            c.volts ? link.ReadVolts(c.channel) : link.ReadTemperature(c.channel);
        // Whether there is a value is settled first; a mismatch ends the test, so the expected
        // value is only read below when it is there.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.name;
        if (got) {
            EXPECT_NEAR(*got, *c.expected, c.tolerance) << c.name;
        }
    }
    // A higher count means a cooler battery, so 1347 is the last count at or above 45 degrees. An
    // empty optional compares less than any number; the less-than checks here rely on the table
    // above having shown that these counts do give a value.
    pod.setAdc(0, 1347);
    EXPECT_GE(link.ReadTemperature(0), 45.0f);
    pod.setAdc(0, 1348);
    EXPECT_LT(link.ReadTemperature(0), 45.0f);
    pod.setAdc(4, 2798);
    EXPECT_LT(link.ReadVolts(4), 4.1f);
    pod.setAdc(4, 2799);
    EXPECT_GE(link.ReadVolts(4), 4.1f);
}

// A zero count means different things to the two conversions: there is no temperature, but zero
// volts is a proper value.
TEST_F(PodSensors, NoWatchReadsZeroOnTheBattery) {
    pod.setSeated(false);
    EXPECT_EQ(link.ReadADC(0), 0);
    EXPECT_EQ(link.ReadTemperature(0), std::nullopt);
    EXPECT_EQ(link.ReadVolts(0), 0.0f);
}

// ChargeNormal says which DTR level means charging: raised when it is true, lowered when it is
// false. The simulated pod is switched to the same polarity, since the flag and the pod must agree
// for the signal to be understood.
TEST_F(PodSensors, ChargingFollowsDtrByPolarity) {
    link.ChargeOn();
    EXPECT_TRUE(state.Charging);
    EXPECT_TRUE(transport.dtr());
    EXPECT_TRUE(pod.charging());
    link.ChargeOff();
    EXPECT_FALSE(state.Charging);
    EXPECT_FALSE(pod.charging());

    state.ChargeNormal = false;
    pod.setChargeActiveHigh(false);
    link.ChargeOn();
    EXPECT_FALSE(transport.dtr());
    EXPECT_TRUE(pod.charging());
    link.ChargeOff();
    EXPECT_TRUE(transport.dtr());
    EXPECT_FALSE(pod.charging());
}

// The charge switch must work without an open port: the flag changes at once and the pod sees the
// signal as soon as the port opens.
TEST_F(PodSensors, ChargingSwitchWithThePortClosed) {
    transport.close();
    link.ChargeOn();
    EXPECT_TRUE(state.Charging);
    ASSERT_EQ(transport.open(), TransportStatus::Ok);
    EXPECT_TRUE(pod.charging());  // the level was kept for the opening
}

class CommsBracket : public SimLinkTest {
protected:
    CommsBracket() {
        // Records each call of the charge loop's switch: false when the bracket pauses the loop,
        // true when it lets it run again.
        link.setChargeLoopSwitch([this](bool on) { switches.push_back(on); });
    }
    std::vector<bool> switches;
};

// Run first without charging and then with it. The loop is paused and resumed both times, but
// charging that was on is dropped by EnableComms and not restored by DisableComms.
TEST_F(CommsBracket, PausesTheChargeLoopAndCharging) {
    link.EnableComms();
    link.DisableComms();
    EXPECT_EQ(switches, (std::vector<bool>{false, true}));
    EXPECT_FALSE(state.Charging);

    switches.clear();
    link.ChargeOn();
    link.EnableComms();
    EXPECT_FALSE(state.Charging);
    EXPECT_FALSE(pod.charging());
    link.DisableComms();
    EXPECT_FALSE(state.Charging);  // the charge loop switches it on again when it should
    EXPECT_EQ(switches, (std::vector<bool>{false, true}));
}

// Only the outermost pair works the switch. DisableWRP opens and closes a bracket of its own
// inside the first, and the explicit pair does the same, so the record stays at one false until
// the last DisableComms brings the nesting to 0.
TEST_F(CommsBracket, NestedBracketsResumeOnlyAtTheEnd) {
    link.EnableComms();
    EXPECT_EQ(link.DisableWRP().text, kSuccessResponse0);  // brackets itself
    EXPECT_EQ(switches, (std::vector<bool>{false}));
    link.EnableComms();
    link.DisableComms();
    EXPECT_EQ(switches, (std::vector<bool>{false}));
    link.DisableComms();
    EXPECT_EQ(switches, (std::vector<bool>{false, true}));
    EXPECT_EQ(state.commsNesting, 0);
}

TEST_F(CommsBracket, AnExtraDisableResumesAndDoesNotUnderflow) {
    link.ChargeOn();
    link.DisableComms();  // no bracket open: resumes, and charging is driven on again
    EXPECT_EQ(switches, (std::vector<bool>{true}));
    EXPECT_TRUE(pod.charging());
    EXPECT_EQ(state.commsNesting, 0);
    // The nesting stayed at 0, so this counts as an outermost bracket and pauses the loop. Had the
    // extra call taken it to -1, this one would only have brought it back to 0.
    link.EnableComms();
    EXPECT_EQ(switches, (std::vector<bool>{true, false}));
}

}  // namespace
