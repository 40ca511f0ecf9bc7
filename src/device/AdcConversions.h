#pragma once
// What a count of the pod's 12-bit converter means: degrees Celsius on the two channels that
// carry a temperature sensor, volts on every channel. The device link's readings and the
// upload window's use the same conversions.

#include <QtGlobal>
#include <optional>

namespace lanewise {

inline constexpr qint32 kAdcFullScale = 4095;

// Channel 0 is the battery thermistor, channel 2 the chip's own sensor. Empty for a count of
// 0 or less (no reading), for another channel, and for a thermistor count above full scale,
// where the divider gives no resistance.
std::optional<float> adcCelsius(qint32 channel, qint32 count);

// Channel 4 (the battery) reads on a 6 V scale, the others on 3 V. A count of 0 or less is no
// reading and stands as it is.
float adcVolts(qint32 channel, qint32 count);

}  // namespace lanewise
