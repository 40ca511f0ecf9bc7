#pragma once
// Inside the self-test only: its watch stages, run in order once the watch has answered the
// gate. A stage never ends the run; a reading that fails gives its failure value, a word that
// cannot be read gives no line.

#include "device/DeviceLink.h"
#include "diagnostics/RunReport.h"

#include <optional>

namespace lanewise::diagnostics {

// What a reading that found no answer shows: the ADC's failure count, and no temperature.
inline constexpr qint32 kAdcFailed = -2;
inline constexpr float kNoTemperature = -300.0f;

class WatchStages {
public:
    WatchStages(DeviceLink& link, RunReport& report) : link_(link), report_(report) {}

    // Every stage in turn, unless the report's window begins to close.
    void run();

    // The analog readings and the log bitmap.
    void readings();
    void bitmap();
    // Write protection, the power-on test and the clock offset.
    void protectionAndSelfTest();
    // The versions and settings words.
    void settingsWords();
    // The three user records.
    void userRecords();

private:
    QString temperature(qint32 channel);
    QString volts(qint32 channel);
    // A word read with four attempts; empty when none succeeded.
    std::optional<quint32> word(quint32 address);
    bool stopped() const { return report_.closing(); }

    DeviceLink& link_;
    RunReport& report_;
};

}  // namespace lanewise::diagnostics
