// The connection step and the watch clock setting.
#include "device/PodCommands.h"
#include "device/PodController.h"
#include "device/PodDebug.h"

namespace lanewise {

namespace {
constexpr qint64 kSettleMicros = 2000000;
// A connection step put off while the link was busy tries again after this long.
constexpr int kRetryMillis = 250;

bool startsWith(const QString& name, const char* prefix) {
    return name.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}
bool contains(const QString& name, const char* word) {
    return name.contains(QLatin1String(word), Qt::CaseInsensitive);
}
}  // namespace

bool isPodPortPrefix(const QString& name) {
    return startsWith(name, "VEZEZ3410") || startsWith(name, "TessalinePod");
}

bool isPodPortName(const QString& name) {
    return isPodPortPrefix(name) || contains(name, "Lane-Wise");
}

bool isPodDeviceName(const QString& name) {
    return contains(name, "Tessaline") || contains(name, "VEZEZ3410") ||
           contains(name, "Lane-Wise");
}

quint32 dateWord(const QDate& date) {
    return (static_cast<quint32>(date.year() % 100) << 16) |
           (static_cast<quint32>(date.month()) << 8) | static_cast<quint32>(date.day());
}

quint32 timeWord(const QTime& time) {
    return (static_cast<quint32>(time.hour()) << 16) | (static_cast<quint32>(time.minute()) << 8) |
           static_cast<quint32>(time.second());
}

PodController::PodController(DeviceLink& link, PodWindow& window, QObject* parent)
    : QObject(parent), link_(link), window_(window) {
    link_.setChargeLoopSwitch([this](bool on) { window_.chargeLoopTimer(on); });
    retry_.setSingleShot(true);
    retry_.setInterval(kRetryMillis);
    connect(&retry_, &QTimer::timeout, this, [this] { HrConnectMethod(); });
}

void PodController::status(PodStatus text) {
    window_.setStatus(text);
}

QList<PortInfo> PodController::ports() const {
    return window_.ports();
}

bool PodController::portLost() {
    // Pulled out inside one of our waits: what the exchanges gave since is no reading. The
    // USB removal may have said so already; without it (no notifier, or the pod's port still
    // listed when it came) the port's loss is the removal.
    if (link_.transport() != nullptr && link_.transport()->isOpen()) {
        return false;
    }
    if (podOpen_) {
        podDebug(QStringLiteral("pod port lost"));
        podRemoved();
    }
    return true;
}

void PodController::HrConnectMethod() {
    podDebug(QStringLiteral("looping hrconnect method"));
    // One user of the port at a time: a step asked for inside another exchange's wait (an
    // arrival during a download or a charge-loop tick) would pulse and reopen the port under
    // it, so it waits until the link is free.
    const auto hold = link_.claim();
    if (!hold) {
        podDebug(QStringLiteral("hrconnect put off: the link is busy"));
        retry_.start();
        return;
    }
    retry_.stop();
    DeviceLinkState& s = link_.state();

    const QList<PortInfo> list = ports();
    const PortInfo* pod = nullptr;
    for (const PortInfo& port : list) {
        if (isPodPortName(port.name)) {
            pod = &port;
            break;
        }
    }
    Transport* port = link_.transport();
    if (pod == nullptr || port == nullptr) {
        podDebug(QStringLiteral("Plug Pod HrConnect"));
        status(PodStatus::HrConnectNoPod);
        s.PODCONNECT = false;
        return;
    }

    // The DTR pulse at the memory-image speed wakes an older pod; a port that does not open
    // here is tried at the working speed all the same. Until it opens at that speed, the port
    // is not the pod's.
    podOpen_ = false;
    port->setPortName(pod->location);
    port->configure(kImageLine);
    if (port->open() == TransportStatus::Ok) {
        port->setDtr(true);
        port->setDtr(false);
        port->close();
    }

    port->configure(kCommandLine);
    const TransportStatus opened = port->open();
    if (opened != TransportStatus::Ok) {
        podDebug(QStringLiteral("pod port not opened: %1").arg(pod->location));
        status(opened == TransportStatus::NoAccess ? PodStatus::HrConnectNoAccess
                                                   : PodStatus::HrConnectPortNotOpened);
        return;
    }
    podOpen_ = true;
    port->setRts(true);
    pause(kSettleMicros);
    if (portLost()) {
        return;
    }

    const LinkResult check = link_.check_pod();
    if (portLost()) {
        return;
    }
    if (!check.ok()) {
        podDebug(QStringLiteral("Old pod"));
        status(PodStatus::HrConnectOlderPod);
        s.PODCONNECT = true;
        podOpen_ = false;
        port->close();
        s.Connected = false;
        return;
    }

    podDebug(QStringLiteral("New pod"));
    window_.chargeLoopTimer(true);
    s.PODCONNECT = true;

    const std::optional<bool> watch = watchSeen();
    if (!watch) {
        return;
    }
    if (!*watch) {
        link_.ChargeOn();
        status(PodStatus::HrConnectNoWatch);
        s.Connected = false;
        s.PODCONNECT = false;
        return;
    }

    status(PodStatus::HrConnectWatchFound);
    s.Connected = true;
    SetDateTime();

    const auto t = temperature();
    if (!t) {
        return;
    }
    const std::optional<charge::Decision> decision = heatAndVolts(*t, std::nullopt);
    if (!decision) {
        return;
    }
    switch (*decision) {
        case charge::Decision::TooHot:
            s.Hot = true;
            status(PodStatus::HrConnectTooHot);
            break;
        case charge::Decision::Full:
            status(PodStatus::HrConnectCharged);
            break;
        case charge::Decision::Charge:
        case charge::Decision::NoVolts:
            // Without a reading of the battery, charging is tried.
            link_.ChargeOn();
            status(PodStatus::HrConnectCharging);
            break;
    }
}

void PodController::SetDateTime() {
    const auto hold = link_.claim();
    if (!hold) {
        podDebug(QStringLiteral("SetDate/Time skipped: the link is busy"));
        return;
    }
    const QDateTime now = window_.now();
    link_.EnableComms();
    link_.initialise_command();
    link_.add_command_byte(podcmd::SetDateTime);
    link_.add_word(dateWord(now.date()));
    link_.add_word(timeWord(now.time()));
    link_.add_CRC();
    link_.send_command();
    podDebug(QStringLiteral("SetDate/Time"));
    link_.DisableComms();
}

}  // namespace lanewise
