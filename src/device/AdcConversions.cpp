#include "device/AdcConversions.h"

#include <cmath>

namespace lanewise {

std::optional<float> adcCelsius(qint32 channel, qint32 count) {
    if (count <= 0 || (channel != 0 && channel != 2)) {
        return std::nullopt;
    }
    if (channel == 0 && count > kAdcFullScale) {
        return std::nullopt;
    }
    // Products in 64 bits: a count far above full scale must not wrap.
    if (channel == 2) {
        // 1.66 mV per kelvin on the 3 V scale.
        const float v =
            static_cast<float>(static_cast<double>(static_cast<qint64>(count) * 3) / 4095.0);
        return static_cast<float>(static_cast<double>(v) / 0.00166 - 273.15);
    }
    // The thermistor (10 kilo-ohms at 25 degrees, B = 3380 K) in a divider with 10 kilo-ohms;
    // at full scale the resistance is infinite and the result absolute zero.
    const float r = static_cast<float>(static_cast<double>(static_cast<qint64>(count) * 10000) /
                                       static_cast<double>(kAdcFullScale - count));
    const double l = std::log(static_cast<double>(r) / 10000.0);
    const float x = static_cast<float>(l / 3380.0 + 1.0 / 298.15);
    return static_cast<float>(1.0 / static_cast<double>(x) - 273.15);
}

float adcVolts(qint32 channel, qint32 count) {
    if (count <= 0) {
        return static_cast<float>(count);
    }
    const qint64 scale = channel == 4 ? 6 : 3;
    return static_cast<float>(static_cast<double>(static_cast<qint64>(count) * scale) / 4095.0);
}

}  // namespace lanewise
