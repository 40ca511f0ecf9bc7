// The charge loop and the two start-up timers' actions.
#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "device/PodCommands.h"
#include "device/PodController.h"
#include "device/PodDebug.h"

namespace lanewise {

namespace {
constexpr quint32 kWordTries = 4;
// 24 ticks of five seconds are two minutes, 2880 are four hours.
constexpr quint32 kNoWatchChargeTicks = 24;
constexpr quint32 kChargeTimeLimitTicks = 2880;
constexpr int kClockSettings = 4;
constexpr float kNoReading = -300.0f;
constexpr float kHotCelsius = 45.0f;
constexpr float kCoolCelsius = 35.0f;
constexpr float kChargeBelowVolts = 4.1f;
constexpr float kFullVolts = 4.15f;

QString number(float value) {
    return QString::number(static_cast<double>(value));
}
}  // namespace

void PodController::ChargeLoopTimer_Action() {
    DeviceLinkState& s = link_.state();
    // A tick that came inside another exchange's wait would have its readings refused, and a
    // refused reading looks like a watch taken out: leave this tick to the next one.
    const auto hold = link_.claim();
    if (!hold) {
        podDebug(QStringLiteral("charge loop tick skipped: the link is busy"));
        return;
    }
    podDebug(
        QStringLiteral("Charge timer %1").arg(static_cast<double>(s.ChargeCounter) * 5.0 / 3600.0));
    podDebug(QStringLiteral("connected charging    %1    %2")
                 .arg(boolText(s.Connected), boolText(s.Charging)));

    Transport* port = link_.transport();
    if (port != nullptr && port->open() == TransportStatus::Ok) {
        if (s.Charging) {
            ++s.ChargeCounter;
        }
        const quint32 read = link_.ReadWord(watchmap::BootLoaderVersion, kWordTries);
        if (portLost()) {
            return;
        }
        s.LWLive = read == 0 && QString::number(s.word_read).contains(QLatin1String("30"));
        if (!chargeCases()) {
            return;
        }
    }
    statusStep();
    clockStep();
}

bool PodController::chargeDecision(const char* caseName) {
    const float t = link_.ReadTemperature(0);
    if (portLost()) {
        return false;
    }
    return chargeByVolts(t, caseName);
}

bool PodController::chargeByVolts(float t, const char* caseName) {
    DeviceLinkState& s = link_.state();
    if (t < kHotCelsius) {
        const float v4 = link_.ReadVolts(4);
        if (portLost()) {
            return false;
        }
        podDebug(QLatin1String(caseName) + number(v4));
        if (v4 > 0) {
            if (v4 < kChargeBelowVolts) {
                link_.ChargeOn();
            } else {
                link_.ChargeOff();
            }
        }
    } else {
        s.Hot = true;
        link_.ChargeOff();
    }
    return true;
}

bool PodController::chargeCases() {
    DeviceLinkState& s = link_.state();

    // Case 1: charging, no watch seen yet.
    if (s.Charging && !s.Connected) {
        if (s.ChargeCounter > kNoWatchChargeTicks) {
            link_.ChargeOff();
        }
        const qint32 watch = link_.ReadADC(0);
        if (portLost()) {
            return false;
        }
        if (watch > 0) {
            s.PODCONNECT = true;
            s.Connected = true;
            if (!chargeDecision("case1 ")) {
                return false;
            }
        }
    }

    // Case 2: idle, no watch seen yet.
    if (!s.Charging && !s.Connected) {
        const qint32 watch = link_.ReadADC(0);
        if (portLost()) {
            return false;
        }
        if (watch > 0) {
            status(languageText(texts::ChargeWatchConnected));
            s.PODCONNECT = true;
            s.Connected = true;
            if (!chargeDecision("case2 ")) {
                return false;
            }
        }
    }

    // Case 3: the watch charging.
    if (s.Charging && s.Connected) {
        const float t = link_.ReadTemperature(0);
        if (portLost()) {
            return false;
        }
        podDebug(QStringLiteral("Battery Temperature") + number(t));
        if (t == kNoReading) {
            // Taken out: charging stays on, so the loop sees a watch seated again.
            s.PODCONNECT = false;
            s.Connected = false;
        } else {
            if (!(t < kHotCelsius)) {
                link_.ChargeOff();
                s.Hot = true;
                podDebug(QStringLiteral("hot "));
            }
            if (s.ChargeCounter > kChargeTimeLimitTicks) {
                link_.ChargeOff();
                status(kChargeOffText);
            }
            const float v3 = link_.ReadVolts(3);
            if (portLost()) {
                return false;
            }
            const float v4 = link_.ReadVolts(4);
            if (portLost()) {
                return false;
            }
            podDebug(QStringLiteral("case3 %1 %2").arg(number(v4), number(v3)));
            if (!(v4 < kFullVolts) && v3 < 0.3f && v3 > 0) {
                link_.ChargeOff();
                podDebug(QStringLiteral("fully charged"));
            }
            if (v3 > 1.5f && t < kCoolCelsius) {
                link_.ChargeOff();
                podDebug(QStringLiteral("charge complete"));
            }
        }
    }

    // Case 4: the watch seated, not charging.
    if (!s.Charging && s.Connected) {
        const float t = link_.ReadTemperature(0);
        if (portLost()) {
            return false;
        }
        podDebug(QStringLiteral("Bat temp ") + number(t));
        if (t == kNoReading) {
            s.PODCONNECT = false;
            s.Connected = false;
            s.datesetcounter = 0;
            link_.ChargeOn();
        } else if (!chargeByVolts(t, "case4 ")) {
            return false;
        }
    }

    // Case 5: stopped for heat; charge again once the battery has cooled.
    if (!s.Charging && s.Hot) {
        const float v4 = link_.ReadVolts(4);
        if (portLost()) {
            return false;
        }
        podDebug(QStringLiteral("case5 ") + number(v4));
        if (v4 < kChargeBelowVolts && s.ChargeCounter < kChargeTimeLimitTicks) {
            const float t = link_.ReadTemperature(0);
            if (portLost()) {
                return false;
            }
            if (t < kCoolCelsius) {
                s.Hot = false;
                link_.ChargeOn();
            }
        }
    }
    return true;
}

void PodController::statusStep() {
    const DeviceLinkState& s = link_.state();
    TextId text = texts::ChargeNoWatch;
    if (s.Connected) {
        if (s.Hot) {
            text = texts::ChargeTooHot;
        } else if (s.Charging) {
            text = texts::ChargeCharging;
        } else {
            text = s.LWLive ? texts::ChargeWatchConnected : texts::ChargeNotCharging;
        }
    } else if (s.LWLive) {
        text = texts::ChargeWatchConnected;
    }
    status(languageText(text));
}

void PodController::clockStep() {
    DeviceLinkState& s = link_.state();
    if (s.Charging && s.Connected) {
        ++s.datesetcounter;
        if (s.datesetcounter <= kClockSettings) {
            SetDateTime();
        }
    }
}

void PodController::initialplugin_Action() {
    podDebug(QStringLiteral("initialplugin started"));
    if (!link_.state().PODCONNECT) {
        window_.hrConnectTimer(false);
        status(languageText(texts::InitialPluginPlugPod));
        podDebug(QStringLiteral("Plug Pod initialplugin"));
    }
}

void PodController::HrConnect_Action() {
    status(languageText(texts::HrConnectSearching));
    window_.hrConnectTimer(false);
}

}  // namespace lanewise
