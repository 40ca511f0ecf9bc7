#pragma once
// The pod as the main window keeps it: the connection step that finds and opens the pod and
// tells a new pod from an older one, the watch clock setting, the five-second charge loop, the
// two start-up timers' actions and the handling of the pod arriving and leaving on USB.
//
// All of it works on the device-link state the main window holds; the few things of the
// window it needs (the status label, its timers, the port list, the time of day) it asks of
// the window through PodWindow, so the window only holds a PodController and calls it from
// its timers and its USB notifier. The status comes as a PodStatus; the window puts it into
// words.
//
// A port that goes away while a step uses it, or that no longer opens for the charge loop, is
// the pod's removal, whether or not the USB notifier saw the pod leave.

#include "device/ChargeRules.h"
#include "device/DeviceLink.h"
#include "device/PodStatus.h"
#include "platform/serial/PortList.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

namespace lanewise {

// The main window as the pod sees it.
class PodWindow {
public:
    // PodConnectLabel: each call replaces the whole text.
    virtual void setStatus(PodStatus status) = 0;
    // ChargeLoopTimer: on, repeating every 5000 ms, or off. EnableComms and DisableComms use
    // it as well.
    virtual void chargeLoopTimer(bool on) = 0;
    // HrConnect: on or off.
    virtual void hrConnectTimer(bool on) = 0;
    // The system's serial ports in its order (availablePorts() in the program).
    virtual QList<PortInfo> ports() = 0;
    // The computer's local date and time.
    virtual QDateTime now() = 0;

protected:
    ~PodWindow() = default;
};

// The pod port tests of the connection step: the first 9 characters "VEZEZ3410", the first
// 12 "TessalinePod", or "Lane-Wise" anywhere. Letter case is ignored.
bool isPodPortName(const QString& name);
// The removal's test: only the two prefixes count.
bool isPodPortPrefix(const QString& name);
// The arrival's test of a USB device name: "Tessaline", "VEZEZ3410" or "Lane-Wise" anywhere.
bool isPodDeviceName(const QString& name);

// The two words of the clock command: year mod 100, month, day; hour, minute, second.
quint32 dateWord(const QDate& date);
quint32 timeWord(const QTime& time);

class PodController : public QObject {
    Q_OBJECT
public:
    // Neither is owned; the link's charge-loop switch becomes window.chargeLoopTimer.
    PodController(DeviceLink& link, PodWindow& window, QObject* parent = nullptr);

    DeviceLink& link() { return link_; }
    DeviceLinkState& state() { return link_.state(); }

    // Finds the pod's port, opens it, checks the pod and, for a new pod with a watch, sets
    // the watch clock and decides charging. Leaves its verdict in PODCONNECT, Connected,
    // Charging, Hot and the status text.
    void HrConnectMethod();
    // Sends the computer's local date and time to the seated watch, inside the
    // communication bracket; the reply is not examined.
    void SetDateTime();

    // The timers' actions.
    void ChargeLoopTimer_Action();
    void initialplugin_Action();
    void HrConnect_Action();

    // The USB notifier's events.
    void DeviceAdded(const QString& deviceName);
    void DeviceRemoved();

    // A connection step asked for while the link was busy runs once the link is free.
    bool connectionPutOff() const { return retry_.isActive(); }

private:
    void status(PodStatus status);
    QList<PortInfo> ports() const;

    // A sensor's value as the link read it; empty: no temperature, or no volts.
    using Reading = std::optional<float>;
    // The reads of the steps. Each is empty when the pod's port went away inside it: that is
    // the pod's removal (see portLost), and the step ends without acting on what it read.
    std::optional<bool> watchSeen();
    std::optional<Reading> temperature();
    std::optional<Reading> volts(qint32 channel);
    template <typename T>
    std::optional<T> unlessPortGone(T reading);
    // The heat and volts decision; empty when the port went away while the volts were read.
    std::optional<charge::Decision> heatAndVolts(Reading celsius, std::optional<charge::Case> from);
    // The removal: charging off, the charge loop stopped, the flags cleared, the port closed.
    void podRemoved();
    // True when the pod's port has gone away. Unless the removal was already seen (a USB
    // event inside one of the step's waits), this is the removal.
    bool portLost();

    // Cases 1 to 5 of a tick; false when the pod's port went away inside one.
    bool chargeCases();
    bool chargeDecision(charge::Case from);
    // Below the heat limit, charges by the battery's volts; at or above it, stops for heat.
    bool chargeByVolts(Reading celsius, charge::Case from);
    void statusStep();
    void clockStep();

    DeviceLink& link_;
    PodWindow& window_;
    QTimer retry_;
    // The connection step opened the pod's port and no removal has ended that since.
    bool podOpen_ = false;
};

}  // namespace lanewise
