// Converter counts as degrees and volts, as the link and the upload window read them.
#include "device/AdcConversions.h"

#include <gtest/gtest.h>

#include <limits>

using namespace lanewise;

namespace {

// Pins which inputs give a temperature at all, as well as the values. On channel 0 the count must
// lie in 1 to 4095: 0, -2 and 4096 give an empty result, while 4095 still converts, to absolute
// zero. The scale runs backwards there, so 2047 reads slightly warmer than 2048.
TEST(AdcConversions, Temperatures) {
    struct Case {
        const char* what;
        qint32 channel;
        qint32 count;
        std::optional<float> celsius;  // empty: no temperature
    };
    const Case cases[] = {
        {"thermistor at half scale", 0, 2048, 24.987165f},
        {"thermistor one below half scale", 0, 2047, 25.012852f},
        {"thermistor at full scale: infinite resistance", 0, 4095, -273.15f},
        {"thermistor at one count, no range limit", 0, 1, 846.3156f},
        {"thermistor above full scale", 0, 4096, std::nullopt},
        {"thermistor at the largest count", 0, std::numeric_limits<qint32>::max(), std::nullopt},
        {"chip sensor near room temperature", 2, 676, 25.186203f},
        {"chip sensor at one count", 2, 1, -272.7087f},
        {"no reading on the thermistor", 0, 0, std::nullopt},
        {"no reading on the chip sensor", 2, 0, std::nullopt},
        {"a failed reading", 0, -2, std::nullopt},
        {"channel 1 has no sensor", 1, 2000, std::nullopt},
        {"channel 3 has no sensor", 3, 2000, std::nullopt},
        {"the battery has no sensor", 4, 2000, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<float> got = adcCelsius(c.channel, c.count);
        // Ends the test at the first row where one side is empty and the other is not, so the two
        // dereferences below are reached only when both optionals hold a value.
        ASSERT_EQ(got.has_value(), c.celsius.has_value());
        if (got) {
            EXPECT_FLOAT_EQ(*got, *c.celsius);
        }
    }
}

// Full scale is count 4095, worth 6 V on channel 4 and 3 V on channels 0 and 3: 2800 * 6 / 4095 =
// 4.1026. The negative counts come back unscaled, so -1 and -2 can still be told apart after
// conversion.
TEST(AdcConversions, Volts) {
    struct Case {
        const char* what;
        qint32 channel;
        qint32 count;
        float volts;
    };
    const Case cases[] = {
        {"battery on the 6 V scale", 4, 2800, 4.1025643f},
        {"battery at full scale", 4, 4095, 6.0f},
        {"another channel on the 3 V scale", 3, 100, 0.0732601f},
        {"thermistor channel at full scale", 0, 4095, 3.0f},
        {"a count far past full scale does not wrap", 4, std::numeric_limits<qint32>::max(),
         static_cast<float>(6.0 * std::numeric_limits<qint32>::max() / 4095.0)},
        {"no answer stands as it is", 4, -2, -2.0f},
        {"a bad CRC stands as it is", 0, -1, -1.0f},
        {"zero", 4, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(adcVolts(c.channel, c.count), c.volts);
    }
}

}  // namespace
