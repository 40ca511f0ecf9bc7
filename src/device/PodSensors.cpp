// The pod's analogue inputs, charging by the DTR line and the communication bracket.
#include "device/AdcConversions.h"
#include "device/DeviceLink.h"
#include "device/DeviceLinkOperation.h"
#include "device/PodCommands.h"

namespace lanewise {

namespace {
constexpr qint64 kAdcReplyMicros = 100000;
}  // namespace

// Asks for one channel and builds the signed value from four reply bytes, lowest first: 34 0C 00
// 00 (hex) gives 0x0C34, or 3124. The result is set only when a try ends in Done, so it stays
// empty when every try fails.
std::optional<qint32> DeviceLink::ReadADC(qint32 channel) {
    std::optional<qint32> raw;
    retried(
        options_.adcTries, kNoPause,
        [&] { buildFrame(podcmd::ReadADC, {static_cast<quint32>(channel)}); },
        [&](LinkResult& r) {
            const Try t = replied(r, 4, kAdcReplyMicros, Lead::Optional, true);
            if (t == Try::Done) {
                const auto& c = state_.command;
                raw = static_cast<qint32>(
                    static_cast<quint32>(c[0]) | (static_cast<quint32>(c[1]) << 8) |
                    (static_cast<quint32>(c[2]) << 16) | (static_cast<quint32>(c[3]) << 24));
            }
            return t;
        });
    return raw;
}

std::optional<float> DeviceLink::ReadTemperature(qint32 channel) {
    const std::optional<qint32> read = ReadADC(channel);
    return read ? adcCelsius(channel, *read) : std::nullopt;
}

std::optional<float> DeviceLink::ReadVolts(qint32 channel) {
    const std::optional<qint32> read = ReadADC(channel);
    if (!read) {
        return std::nullopt;
    }
    return adcVolts(channel, *read);
}

void DeviceLink::setDtrLevel(bool on) {
    // The line level is kept while the port is closed; a port without modem lines ignores it.
    if (transport_ != nullptr) {
        transport_->setDtr(on);
    }
}

// Off is the opposite DTR level to ChargeNormal: with ChargeNormal true, off sets DTR false, and
// with it false, off sets DTR true.
void DeviceLink::ChargeOff() {
    setDtrLevel(!state_.ChargeNormal);
    state_.Charging = false;
}

void DeviceLink::ChargeOn() {
    setDtrLevel(state_.ChargeNormal);
    state_.Charging = true;
}

// Calls nest, and only the one that takes commsNesting from 0 to 1 stops the charge loop. Each
// call needs its own DisableComms.
void DeviceLink::EnableComms() {
    ++state_.commsNesting;
    if (state_.commsNesting == 1 && chargeLoopSwitch_) {
        chargeLoopSwitch_(false);
    }
    if (state_.Charging) {
        ChargeOff();
    }
}

// The count never goes below 0. After two EnableComms, the first call here goes from 2 to 1 and
// returns; the second reaches 0 and switches the charge loop on.
void DeviceLink::DisableComms() {
    if (state_.commsNesting > 0) {
        --state_.commsNesting;
    }
    if (state_.commsNesting > 0) {
        return;  // an outer operation is still talking to the watch
    }
    if (chargeLoopSwitch_) {
        chargeLoopSwitch_(true);
    }
    if (state_.Charging) {
        ChargeOn();
    }
}

}  // namespace lanewise
