// The self-test's watch stages: analog readings and the log bitmap, write protection with the
// power-on test and clock offset, the versions and settings words, the user records.
#include "diagnostics/WatchStages.h"

#include "device/PodCommands.h"

#include <array>

namespace lanewise::diagnostics {

namespace {
constexpr quint32 kWordTries = 4;
constexpr quint32 kBitmapTries = 4;

// A word and the text before its value. The address is complete in kSettingsWords, but in
// kUserWords it is an offset that userRecords() adds to the start of a user's record.
struct Labelled {
    quint32 address;
    const char* label;
};

constexpr std::array<Labelled, 8> kSettingsWords{{
    {watchmap::BootLoaderVersion, "Bootloader version "},
    {watchmap::ApplicationVersion, "Application version "},
    {watchmap::ClockFormat, "AMPM "},
    {watchmap::Alarm, "Alarm "},
    {watchmap::AlarmHours, "Alarm hours "},
    {watchmap::AlarmMinutes, "Alarm minutes "},
    {watchmap::LCD, "LCD Contrast "},
    {watchmap::UserNo, "Current User "},
}};

// The offsets of a user record's words, in the order of the report; the age is not shown.
constexpr std::array<Labelled, 12> kUserWords{{
    {watchmap::user::Gender, " gender "},
    {watchmap::user::Units, " units "},
    {watchmap::user::Weightkg, " weight kg "},
    {watchmap::user::Weightlbs, " weight lb "},
    {watchmap::user::Arm, " arm "},
    {watchmap::user::PoolLength, " pool "},
    {watchmap::user::HR, " HR on "},
    {watchmap::user::Vibrate, " Vibrate "},
    {watchmap::user::VibrateLaps, " Vibrate laps "},
    {watchmap::user::VibrateSeconds, " Vibrate seconds "},
    {watchmap::user::VibrateMinutes, " Vibrate minutes "},
    {watchmap::user::VibrateHours, " Vibrate hours "},
}};

constexpr int kUsers = 3;
}  // namespace

// Looks for a closing window between stages; the longer stages also look on their own, through
// word() or directly. Nothing follows the last stage, so it needs no check here.
void WatchStages::run() {
    readings();
    if (stopped()) {
        return;
    }
    bitmap();
    if (stopped()) {
        return;
    }
    protectionAndSelfTest();
    if (stopped()) {
        return;
    }
    settingsWords();
    if (stopped()) {
        return;
    }
    userRecords();
}

// A failed reading still fills its place in the line: it shows as "-300".
QString WatchStages::temperature(qint32 channel) {
    return singleText(link_.ReadTemperature(channel).value_or(kNoTemperature));
}

// A failed reading shows as "-2", the ADC's failure count turned into a float, so it stands where
// a voltage would.
QString WatchStages::volts(qint32 channel) {
    return singleText(link_.ReadVolts(channel).value_or(static_cast<float>(kAdcFailed)));
}

// Empty both when the read failed and when the window is closing, so callers write no line in
// either case. Once closing has begun, the loops over words run out without sending anything more.
// The value is copied from the link's state straight after its own read.
std::optional<quint32> WatchStages::word(quint32 address) {
    if (stopped() || !link_.ReadWord(address, kWordTries).ok()) {
        return std::nullopt;
    }
    return link_.state().word_read;
}

void WatchStages::readings() {
    report_.reportLine(QStringLiteral("Watch comms ok "));
    // Each reading is taken where its place in the line comes.
    QString line = QStringLiteral("Battery T ") + temperature(0);
    // Kept as a statement of its own because C++ does not fix the order in which the operands of
    // one + chain are evaluated; joined together, the readings could be taken in another order
    // than the line shows.
    line += QStringLiteral(" Chip T ") + temperature(2);
    report_.reportLine(line);
    line = QStringLiteral("Thermistor ") + volts(0);
    line += QStringLiteral(" Chip ") + volts(2);
    report_.reportLine(line);
    line = QStringLiteral("VREF ") + volts(1);
    line += QStringLiteral(" CHG ") + volts(3);
    line += QStringLiteral(" Vbat ") + volts(4);
    report_.reportLine(line);
}

void WatchStages::bitmap() {
    if (stopped()) {
        return;
    }
    if (link_.GetLogHeader(kBitmapTries).ok()) {
        QString fields;
        // Values are written without leading zeros, so 10 appears as "A" and 0 as "0"; the space
        // after each is what keeps them apart.
        for (int i = 0; i < watchmap::LogBitmapBytes; ++i) {
            fields +=
                hexText(link_.state().LogHeaders[static_cast<std::size_t>(i)]) + QLatin1Char(' ');
        }
        report_.addText(fields);
    } else {
        report_.addText(QStringLiteral("Failed after retries"));
    }
    report_.reportLine(QStringLiteral(" "));
}

void WatchStages::protectionAndSelfTest() {
    // Command 10's reply is told by its CRC: a reply that failed it is a finding of its own,
    // apart from no reply at all.
    const std::optional<quint32> wrp = link_.readWriteProtection();
    // The link's last status belongs to this command only until the next one is sent, so it has to
    // be examined before word() reads below. A failure other than a bad format gives no line.
    if (wrp) {
        // Shown signed: a word with all 32 bits set appears as "-1".
        report_.reportLine(QStringLiteral("WRP ") + signedText(static_cast<qint32>(*wrp)) +
                           QLatin1Char(' '));
    } else if (link_.lastStatus() == LinkStatus::DataFormat) {
        report_.reportLine(QStringLiteral("CRC fail "));
    }
    // Three outcomes: the passed value gives PASS, another value is printed after the question,
    // and an unread word leaves no line at all.
    if (const auto post = word(watchmap::SelfTest)) {
        report_.reportLine(*post == watchmap::SelfTestPassed
                               ? QStringLiteral("POST PASS ")
                               : QStringLiteral("POST NOT RUN? ") + unsignedText(*post));
    }
    if (const auto offset = word(watchmap::ClockOffset)) {
        report_.reportLine(QStringLiteral("RTC offset ") + unsignedText(*offset));
    }
    // After closing has begun word() already writes nothing, so this check only holds back the
    // separator line.
    if (stopped()) {
        return;
    }
    report_.reportLine(QStringLiteral(" "));
}

void WatchStages::settingsWords() {
    for (const Labelled& w : kSettingsWords) {
        // A word that fails costs only its own line; the loop goes on with the next, so the report
        // may hold fewer lines than the table has entries.
        if (const auto value = word(w.address)) {
            report_.reportLine(QLatin1String(w.label) + unsignedText(*value));
        }
    }
    if (stopped()) {
        return;
    }
    report_.reportLine(QStringLiteral(" "));
}

void WatchStages::userRecords() {
    // Users count from 1, as userRecord() is given them. Three users with 12 words each make 36
    // reads, and each may take four attempts, so this stage can be long on a poor link.
    for (int user = 1; user <= kUsers; ++user) {
        for (const Labelled& w : kUserWords) {
            if (const auto value = word(watchmap::userRecord(user) + w.address)) {
                // The label brings its own spaces: a pool word of 25 for the second user reads
                // "User2 pool 25".
                report_.reportLine(QStringLiteral("User%1").arg(user) + QLatin1String(w.label) +
                                   unsignedText(*value));
            }
        }
        // When the window closes in the middle of a record, word() skips the rest of it and the
        // run ends here, before the separator and the next user.
        if (stopped()) {
            return;
        }
        report_.reportLine(QStringLiteral(" "));
    }
}

}  // namespace lanewise::diagnostics
