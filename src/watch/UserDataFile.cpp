/*
 * Writes the three watch users and the one alarm record to a comma-separated file and reads them
 * back. Saving builds the whole text in memory before the file is replaced. Loading splits the
 * lines, parses each user row into a temporary record and copies it to the program's state only if
 * all its number cells read. The header, the writer and the parser must keep the same order of
 * columns.
 */
#include "watch/UserDataFile.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "platform/DebugLog.h"
#include "platform/Files.h"
#include "platform/Text.h"

#include <QFileInfo>
#include <optional>

namespace lanewise::watch {

// The twenty column names, in the order the rows are written. The first one is not "0", "1" or
// "2", which is how the reader passes over this line.
const QString kUserFileHeader = QStringLiteral(
    "User Number, Gender, Units, Weightkg, Weightlbs, Arm, PoolLength, HR, Vibrate, VibrateLaps, "
    "VibrateSeconds, VibrateMinutes, VibrateHours, Age, Distancem, Alarm, LCD, AlarmMinutes, "
    "AlarmHours, UserNo.");

namespace {

// The user's number, fourteen user fields and five alarm fields. A change here goes together with
// the header, userFileText and parseRow.
constexpr int kRowFields = 20;

// A Boolean as the users file holds it: "true" or "false".
QString fileBool(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// A cell as the writer writes an Int32: an optional "-" and decimal digits, within range.
std::optional<int> wholeNumber(const QString& cell) {
    const int start = cell.startsWith(QLatin1Char('-')) ? 1 : 0;
    // Catches both an empty cell and a lone "-", neither of which has a digit.
    if (cell.size() == start) {
        return std::nullopt;
    }
    // Checked by hand because toInt is more lenient: it would also take "+5" or a number with
    // spaces around it.
    for (int i = start; i < cell.size(); ++i) {
        if (cell[i] < QLatin1Char('0') || cell[i] > QLatin1Char('9')) {
            return std::nullopt;
        }
    }
    bool ok = false;
    const int value = cell.toInt(&ok);
    // Digits alone can still be too large: "2147483648" fails here.
    if (!ok) {
        return std::nullopt;
    }
    return value;
}

bool isUserRow(const QString& firstField) {
    return firstField == QLatin1String("0") || firstField == QLatin1String("1") ||
           firstField == QLatin1String("2");
}

// A whole row, or nothing when a cell does not read: the records are filled only from rows
// that read whole.
struct Row {
    AppState::User user;
    AppState::AlarmLCD alarm;
};

std::optional<Row> parseRow(const QStringList& f) {
    // Ensures that each column read below exists. Further cells after the twentieth are ignored.
    if (f.size() < kRowFields) {
        return std::nullopt;
    }
    bool good = true;
    // Columns count from 1, as in the header. A bad cell gives 0 for the moment and clears good
    // for the rest of the row, so that 0 never leaves this function.
    const auto number = [&](int column) {
        const auto v = wholeNumber(f[column - 1]);
        good = good && v.has_value();
        return v.value_or(0);
    };
    // A flag cannot fail a row: any cell that is not "true" reads as false.
    const auto flag = [&](int column) { return strtoBool(f[column - 1]); };
    Row r;
    r.user.Gender = flag(2);
    r.user.Units = flag(3);
    r.user.Weightkg = number(4);
    r.user.Weightlbs = number(5);
    r.user.Arm = flag(6);
    r.user.PoolLength = number(7);
    r.user.HR = flag(8);
    r.user.Vibrate = number(9);
    r.user.VibrateLaps = number(10);
    r.user.VibrateSeconds = number(11);
    r.user.VibrateMinutes = number(12);
    r.user.VibrateHours = number(13);
    r.user.Age = number(14);
    r.user.Distancem = number(15);
    r.alarm.Alarm = flag(16);
    r.alarm.LCD = number(17);
    r.alarm.AlarmMinutes = number(18);
    r.alarm.AlarmHours = number(19);
    r.alarm.UserNo = number(20);
    if (!good) {
        return std::nullopt;
    }
    return r;
}

}  // namespace

QString userFilePath() {
    return dataFile(kUserFileName);
}

bool userFileExists() {
    return QFileInfo::exists(userFilePath());
}

QByteArray userFileText(const AppState& app) {
    const QString lineEnd = QString::fromLatin1(kLineEnd);
    QString out = kUserFileHeader + lineEnd;
    // There is one alarm record for all users, so the same five values are repeated at the end of
    // each row.
    const auto& a = app.alarmLCD;
    for (int i = 0; i < 3; ++i) {
        const auto& u = app.Users[static_cast<std::size_t>(i)];
        const QStringList row{Str(i),
                              fileBool(u.Gender),
                              fileBool(u.Units),
                              Str(u.Weightkg),
                              Str(u.Weightlbs),
                              fileBool(u.Arm),
                              Str(u.PoolLength),
                              fileBool(u.HR),
                              Str(u.Vibrate),
                              Str(u.VibrateLaps),
                              Str(u.VibrateSeconds),
                              Str(u.VibrateMinutes),
                              Str(u.VibrateHours),
                              Str(u.Age),
                              Str(u.Distancem),
                              fileBool(a.Alarm),
                              Str(a.LCD),
                              Str(a.AlarmMinutes),
                              Str(a.AlarmHours),
                              Str(a.UserNo)};
        out += row.join(QLatin1Char(',')) + lineEnd;
    }
    // The header and the cells are plain ASCII, so Latin-1 loses nothing.
    return out.toLatin1();
}

QString replaceQuestion() {
    return languageText(texts::WatchReplaceFile) + QString::fromLatin1(kLineEnd) +
           languageText(texts::WatchReplaceFileAsk);
}

SaveOutcome saveUserFile(const AppState& app) {
    // The text is complete before the file is touched; the cause of a failure goes only to the
    // debug log, while the caller gets the bare outcome.
    const WriteResult written = replaceFile(userFilePath(), userFileText(app));
    if (!written.ok()) {
        qCDebug(lcLanewise).noquote() << "watch users file not written:" << written.error;
        return SaveOutcome::Failed;
    }
    return SaveOutcome::Saved;
}

QString saveMessage(SaveOutcome outcome) {
    return outcome == SaveOutcome::Failed ? languageText(texts::WatchSaveFailed) : QString();
}

bool strtoBool(const QString& text) {
    return textEquals(text, QStringLiteral("true"));
}

int takeUserRows(AppState& app, const QStringList& lines) {
    int taken = 0;
    // Four lines are the header and three rows. A file without a header can bring a fourth user
    // row, which the test on taken stops.
    for (int n = 0; n < std::min<qsizetype>(4, lines.size()); ++n) {
        const QStringList fields = Split(lines[n], QStringLiteral(","));
        // value(0) gives "" when there is no such field, so a blank line is passed over as no user
        // row.
        if (!isUserRow(fields.value(0))) {
            continue;
        }
        if (taken >= static_cast<int>(app.Users.size())) {
            qCDebug(lcLanewise) << "watch users file: a fourth user row skipped";
            continue;
        }
        const auto row = parseRow(fields);
        if (!row) {
            qCDebug(lcLanewise) << "watch users file: line" << n + 1 << "skipped";
            continue;
        }
        // The slot is the count of rows taken so far, not the number in the row: if the first good
        // row starts with "2", it fills user 0. Users without a row keep their values.
        app.Users[static_cast<std::size_t>(taken)] = row->user;
        // Each taken row overwrites the alarm record, so the last one taken decides it.
        app.alarmLCD = row->alarm;
        ++taken;
    }
    return taken;
}

LoadOutcome readUserFile(AppState& app) {
    const auto lines = readLines(userFilePath());
    if (!lines) {
        return LoadOutcome::NoFile;
    }
    // The count is not looked at: Loaded says that the file was read, not that it held a usable
    // row.
    takeUserRows(app, *lines);
    return LoadOutcome::Loaded;
}

QString loadMessage(LoadOutcome outcome) {
    return outcome == LoadOutcome::NoFile ? languageText(texts::WatchNoUserFile) : QString();
}

}  // namespace lanewise::watch
