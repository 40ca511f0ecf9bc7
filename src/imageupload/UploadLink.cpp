/*
 * Runs the window's pod requests through one DeviceLink, link_, whose port is switched between the
 * main window's and the window's own. Requests on the main port pass through onMainPort, which
 * takes both claims first; check_pod uses the own port. Results of main-port requests start as the
 * failure value and are replaced only if the exchange ran, so a busy link needs no branch of its
 * own.
 */
#include "imageupload/UploadLink.h"

#include "device/AdcConversions.h"

namespace lanewise::imageupload {

// link_ is built on state_, so state_ must stay declared before it.
UploadLink::UploadLink(DeviceLink& mainLink, Transport& ownPort)
    : main_(mainLink),
      ownPort_(ownPort),
      link_(state_, mainLink.transport(), {.adcTries = 1, .commandStartLine = true}) {}

DeviceLink* UploadLink::on(Transport* port) {
    // A port that is already set is accepted even during an exchange; the claim in onMainPort then
    // turns the caller away.
    if (link_.transport() != port) {
        // Swapping the port under an exchange that waits would hand it the other port's bytes.
        if (link_.busy()) {
            return nullptr;
        }
        link_.setTransport(port);
    }
    return &link_;
}

bool UploadLink::onMainPort(const std::function<void(DeviceLink& link)>& requests) {
    // Both claims live in locals until the function returns, so one call can cover many exchanges,
    // as HeartRateDownload does with a whole flash reading.
    const auto hold = main_.claim();
    if (!hold) {
        return false;
    }
    DeviceLink* link = on(main_.transport());
    if (link == nullptr) {
        return false;
    }
    const auto own = link->claim();
    if (!own) {
        return false;
    }
    requests(*link);
    return true;
}

QString UploadLink::send_command() {
    QString text = QStringLiteral("Link busy");
    onMainPort([&](DeviceLink& link) { text = link.send_command().text; });
    return text;
}

void UploadLink::read_cmd_bytes(quint16 n) {
    onMainPort([&](DeviceLink& link) { link.read_cmd_bytes(n); });
}

quint32 UploadLink::GetLogHeader(quint32 tries) {
    bool read = false;
    onMainPort([&](DeviceLink& link) { read = link.GetLogHeader(tries).ok(); });
    return read ? kRequestDone : kRequestFailed;
}

quint32 UploadLink::read_flash_page(quint32 address, quint32 tries) {
    bool read = false;
    onMainPort([&](DeviceLink& link) { read = link.read_flash_page(address, tries).ok(); });
    return read ? kRequestDone : kRequestFailed;
}

qint32 UploadLink::ReadADC(qint32 channel) {
    // A busy link or any failure but DataFormat leaves -2; DataFormat gives -1.
    qint32 count = kAdcNoReply;
    onMainPort([&](DeviceLink& link) {
        if (const std::optional<qint32> read = link.ReadADC(channel)) {
            count = *read;
        } else if (link.lastStatus() == LinkStatus::DataFormat) {
            count = kAdcBadCrc;
        }
    });
    return count;
}

QString UploadLink::check_pod() {
    DeviceLink* link = on(&ownPort_);
    if (link == nullptr) {
        return QStringLiteral("Link busy");
    }
    return link->check_pod().text;
}

void UploadLink::ChargeOn() {
    // With ChargeNormal true, charging means DTR on; with false, DTR off. ChargeOff sets the
    // opposite level.
    ownPort_.setDtr(main_.state().ChargeNormal);
    // The port's reset: the pod sees the level just set.
    ownPort_.flush();
    Charging = true;
}

void UploadLink::ChargeOff() {
    ownPort_.setDtr(!main_.state().ChargeNormal);
    ownPort_.flush();
    Charging = false;
}

float UploadLink::ReadTemperature(qint32 channel) {
    // -300 lies below absolute zero, so no real temperature in Celsius can equal it.
    return adcCelsius(channel, ReadADC(channel)).value_or(kNoTemperature);
}

float UploadLink::ReadVolts(qint32 channel) {
    return adcVolts(channel, ReadADC(channel));
}

}  // namespace lanewise::imageupload
