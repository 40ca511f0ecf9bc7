// The charge loop, the reads it shares with the connection step, and the two start-up timers'
// actions.
#include "device/PodCommands.h"
#include "device/PodController.h"
#include "device/PodDebug.h"

namespace lanewise {

namespace {
constexpr quint32 kWordTries = 4;
constexpr int kClockSettings = 4;

// Keeps a missing reading apart from 0 in the debug lines.
QString number(std::optional<float> value) {
    return value ? QString::number(static_cast<double>(*value)) : QStringLiteral("none");
}
}  // namespace

// The argument is read before the port is checked, so a reading spoiled by the port going away is
// dropped. For temperature and volts this gives two layers: an empty outer value means the port is
// lost, an empty inner one means there was no reading.
template <typename T>
std::optional<T> PodController::unlessPortGone(T reading) {
    if (portLost()) {
        return std::nullopt;
    }
    return reading;
}

// A thermistor count above 0 stands for a seated watch; a missing count is taken as 0 and so as no
// watch.
std::optional<bool> PodController::watchSeen() {
    const std::optional<qint32> count = link_.ReadADC(0);
    return unlessPortGone(count.value_or(0) > 0);
}

std::optional<PodController::Reading> PodController::temperature() {
    return unlessPortGone(link_.ReadTemperature(0));
}

std::optional<PodController::Reading> PodController::volts(qint32 channel) {
    return unlessPortGone(link_.ReadVolts(channel));
}

// Heat is judged first: at 46 degrees the answer is TooHot without channel 4 being read, while 30
// degrees and 4.0 V give Charge. An empty result means the port was lost. The case passed in
// affects nothing but the debug line.
std::optional<charge::Decision> PodController::heatAndVolts(Reading celsius,
                                                            std::optional<charge::Case> from) {
    if (charge::tooHot(celsius)) {
        return charge::Decision::TooHot;
    }
    const auto v4 = volts(4);
    if (!v4) {
        return std::nullopt;
    }
    if (from) {
        podDebug(charge::debugTag(*from) + number(*v4));
    }
    return charge::byVolts(*v4);
}

// One tick: count the charging time, probe the watch, run the charge cases, then show the status
// and set the clock. The claim is held to the end of the tick, and a port lost on the way ends it
// before the status and clock steps.
void PodController::ChargeLoopTimer_Action() {
    DeviceLinkState& s = link_.state();
    // A tick that came inside another exchange's wait would have its readings refused, and a
    // refused reading looks like a watch taken out: leave this tick to the next one.
    const auto hold = link_.claim();
    if (!hold) {
        podDebug(QStringLiteral("charge loop tick skipped: the link is busy"));
        return;
    }
    // Five-second ticks shown as hours: a counter of 720 gives 1.
    podDebug(
        QStringLiteral("Charge timer %1").arg(static_cast<double>(s.ChargeCounter) * 5.0 / 3600.0));
    podDebug(QStringLiteral("connected charging    %1    %2")
                 .arg(debugBool(s.Connected), debugBool(s.Charging)));

    Transport* port = link_.transport();
    if (port == nullptr || port->open() != TransportStatus::Ok) {
        // The pod's port is gone: what the flags last said of the watch no longer holds.
        podDebug(QStringLiteral("charge loop: the pod's port does not open"));
        if (port != nullptr) {
            portLost();
        }
        return;
    }
    // Counted before the cases compare it with their limits; ticks that start without charging add
    // nothing.
    if (s.Charging) {
        ++s.ChargeCounter;
    }
    const LinkResult read = link_.ReadWord(watchmap::BootLoaderVersion, kWordTries);
    if (portLost()) {
        return;
    }
    // The test is made on the decimal text: 1305 contains "30" and counts as live, but 0x30 is 48
    // and does not.
    s.LWLive = read.ok() && QString::number(s.word_read).contains(QLatin1String("30"));
    if (!chargeCases()) {
        return;
    }
    statusStep();
    clockStep();
}

// False means that the port was lost, not that charging was declined; the caller then gives up the
// tick.
bool PodController::chargeDecision(charge::Case from) {
    const auto t = temperature();
    if (!t) {
        return false;
    }
    return chargeByVolts(*t, from);
}

bool PodController::chargeByVolts(Reading celsius, charge::Case from) {
    const std::optional<charge::Decision> decision = heatAndVolts(celsius, from);
    if (!decision) {
        return false;
    }
    switch (*decision) {
        case charge::Decision::TooHot:
            link_.state().Hot = true;
            link_.ChargeOff();
            break;
        case charge::Decision::Charge:
            link_.ChargeOn();
            break;
        case charge::Decision::Full:
            link_.ChargeOff();
            break;
        // Without a usable battery reading the charger stays as it is, and the step still counts
        // as done.
        case charge::Decision::NoVolts:
            break;
    }
    return true;
}

// The cases are separate ifs that read the flags afresh, so one tick can pass through several: a
// watch found by the first case sets Connected and can go on to the watch-charging case at once.
// Their order therefore matters. False means that the port was lost.
bool PodController::chargeCases() {
    DeviceLinkState& s = link_.state();

    using charge::Case;
    // Charging, no watch seen yet.
    if (s.Charging && !s.Connected) {
        // The comparison is strict: 24 ticks still pass, and a counter of 25 is the first to stop
        // the charge. The watch is looked for either way.
        if (s.ChargeCounter > charge::kNoWatchChargeTicks) {
            link_.ChargeOff();
        }
        const std::optional<bool> watch = watchSeen();
        if (!watch) {
            return false;
        }
        if (*watch) {
            s.PODCONNECT = true;
            s.Connected = true;
            if (!chargeDecision(Case::ChargingNoWatch)) {
                return false;
            }
        }
    }

    // Idle, no watch seen yet.
    if (!s.Charging && !s.Connected) {
        const std::optional<bool> watch = watchSeen();
        if (!watch) {
            return false;
        }
        if (*watch) {
            status(PodStatus::ChargeWatchConnected);
            s.PODCONNECT = true;
            s.Connected = true;
            if (!chargeDecision(Case::IdleNoWatch)) {
                return false;
            }
        }
    }

    // The watch charging.
    if (s.Charging && s.Connected) {
        const auto t = temperature();
        if (!t) {
            return false;
        }
        podDebug(QStringLiteral("Battery Temperature") + number(*t));
        if (!*t) {
            // Taken out: charging stays on, so the loop sees a watch seated again.
            s.PODCONNECT = false;
            s.Connected = false;
        } else {
            const float celsius = **t;
            if (charge::tooHot(celsius)) {
                link_.ChargeOff();
                s.Hot = true;
                podDebug(QStringLiteral("hot "));
            }
            if (s.ChargeCounter > charge::kChargeTimeLimitTicks) {
                link_.ChargeOff();
                status(PodStatus::ChargeOff);
            }
            const auto v3 = volts(3);
            if (!v3) {
                return false;
            }
            const auto v4 = volts(4);
            if (!v4) {
                return false;
            }
            podDebug(charge::debugTag(Case::WatchCharging) +
                     QStringLiteral("%1 %2").arg(number(*v4), number(*v3)));
            // A signal of exactly 0 V is not a trickle. With the battery at 4.16 V, a signal of
            // 0.2 V ends the charge, while 0 V or a missing reading does not.
            const bool trickle = *v3 && (**v3 < charge::kTrickleBelowVolts) && (**v3 > 0);
            if (*v4 && !(**v4 < charge::kFullVolts) && trickle) {
                link_.ChargeOff();
                podDebug(QStringLiteral("fully charged"));
            }
            // The done signal counts only below 35 degrees; at 36 it does not stop the charge
            // here.
            if (*v3 && **v3 > charge::kChargeDoneAboveVolts && celsius < charge::kCoolCelsius) {
                link_.ChargeOff();
                podDebug(QStringLiteral("charge complete"));
            }
        }
    }

    // The watch seated, not charging.
    if (!s.Charging && s.Connected) {
        const auto t = temperature();
        if (!t) {
            return false;
        }
        podDebug(QStringLiteral("Bat temp ") + number(*t));
        if (!*t) {
            s.PODCONNECT = false;
            s.Connected = false;
            // Starting again from 0 lets clockStep set the clock for the next watch seated.
            s.datesetcounter = 0;
            link_.ChargeOn();
        } else if (!chargeByVolts(*t, Case::WatchNotCharging)) {
            return false;
        }
    }

    // Stopped for heat: charge again once the battery has cooled.
    if (!s.Charging && s.Hot) {
        const auto v4 = volts(4);
        if (!v4) {
            return false;
        }
        podDebug(charge::debugTag(Case::CoolingDown) + number(*v4));
        // No battery reading counts as not full, so it does not block the restart; a full battery
        // or a counter that has reached 2880 does.
        if (charge::byVolts(*v4) != charge::Decision::Full &&
            s.ChargeCounter < charge::kChargeTimeLimitTicks) {
            const auto t = temperature();
            if (!t) {
                return false;
            }
            if (charge::coolAgain(*t)) {
                s.Hot = false;
                link_.ChargeOn();
            }
        }
    }
    return true;
}

// For a connected watch heat outranks charging. Without one, a live answer to the word read is
// still enough to show the watch as connected.
void PodController::statusStep() {
    const DeviceLinkState& s = link_.state();
    PodStatus text = PodStatus::ChargeNoWatch;
    if (s.Connected) {
        if (s.Hot) {
            text = PodStatus::ChargeTooHot;
        } else if (s.Charging) {
            text = PodStatus::ChargeCharging;
        } else {
            text = s.LWLive ? PodStatus::ChargeWatchConnected : PodStatus::ChargeNotCharging;
        }
    } else if (s.LWLive) {
        text = PodStatus::ChargeWatchConnected;
    }
    status(text);
}

// Only ticks with a connected watch on charge are counted. The clock is set on counts 1 to 4;
// later ticks just raise the counter.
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
    // A pod that is already connected needs no prompt, and its search timer is left running.
    if (!link_.state().PODCONNECT) {
        window_.hrConnectTimer(false);
        status(PodStatus::InitialPluginPlugPod);
        podDebug(QStringLiteral("Plug Pod initialplugin"));
    }
}

// The timer is switched off by its own action, so the action runs once for each start.
void PodController::HrConnect_Action() {
    status(PodStatus::HrConnectSearching);
    window_.hrConnectTimer(false);
}

}  // namespace lanewise
