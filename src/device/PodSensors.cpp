// The pod's analogue inputs, charging by the DTR line and the communication bracket.
#include "device/DeviceLink.h"
#include "device/DeviceLinkOperation.h"
#include "device/PodCommands.h"

#include <cmath>

namespace lanewise {

namespace {
constexpr qint64 kAdcReplyMicros = 100000;
constexpr quint32 kAdcTries = 3;
constexpr qint32 kAdcFullScale = 4095;
}  // namespace

std::optional<qint32> DeviceLink::ReadADC(qint32 channel) {
    std::optional<qint32> raw;
    retried(
        kAdcTries, kNoPause, [&] { buildFrame(podcmd::ReadADC, {static_cast<quint32>(channel)}); },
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
    if (!read || *read <= 0 || (channel != 0 && channel != 2)) {
        return std::nullopt;
    }
    const qint32 raw = *read;
    if (channel == 0 && raw > kAdcFullScale) {
        // Above full scale the divider gives no resistance to take a logarithm of.
        return std::nullopt;
    }
    if (channel == 2) {
        // The chip's sensor: 1.66 mV per kelvin on the 3 V scale.
        const float v =
            static_cast<float>(static_cast<double>(static_cast<qint64>(raw) * 3) / 4095.0);
        return static_cast<float>(static_cast<double>(v) / 0.00166 - 273.15);
    }
    // The battery thermistor in a divider with 10 kilo-ohms: the beta equation, B = 3380 K.
    const float r = static_cast<float>(static_cast<double>(static_cast<qint64>(raw) * 10000) /
                                       static_cast<double>(4095 - static_cast<qint64>(raw)));
    const double l = std::log(static_cast<double>(r) / 10000.0);
    const float x = static_cast<float>(l / 3380.0 + 1.0 / 298.15);
    return static_cast<float>(1.0 / static_cast<double>(x) - 273.15);
}

std::optional<float> DeviceLink::ReadVolts(qint32 channel) {
    const std::optional<qint32> raw = ReadADC(channel);
    if (!raw) {
        return std::nullopt;
    }
    if (*raw <= 0) {
        return static_cast<float>(*raw);  // no reading to scale
    }
    // The battery reads on a 6 V scale, the other inputs on 3 V.
    const qint64 scale = channel == 4 ? 6 : 3;
    return static_cast<float>(static_cast<double>(static_cast<qint64>(*raw) * scale) / 4095.0);
}

void DeviceLink::setDtrLevel(bool on) {
    // The line level is kept while the port is closed; a port without modem lines ignores it.
    if (transport_ != nullptr) {
        transport_->setDtr(on);
    }
}

void DeviceLink::ChargeOff() {
    setDtrLevel(!state_.ChargeNormal);
    state_.Charging = false;
}

void DeviceLink::ChargeOn() {
    setDtrLevel(state_.ChargeNormal);
    state_.Charging = true;
}

void DeviceLink::EnableComms() {
    ++state_.commsNesting;
    if (state_.commsNesting == 1 && chargeLoopSwitch_) {
        chargeLoopSwitch_(false);
    }
    if (state_.Charging) {
        ChargeOff();
    }
}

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
