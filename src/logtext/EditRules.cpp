/*
 * Turns what is typed into the tables' cells into tidy times, dates and figures, and keeps set and
 * lap rows consistent after an edit. A set row goes through recomputeSetRow, which checks its
 * cells and tidies the duration before writeSetFigures fills in the derived ones. Lap edits work
 * on LapRow texts in place: cells are read as numbers, the rows are changed, then numbers and
 * distances are written again. Nothing is kept between calls, so the result depends on the
 * arguments and, for dates, on the display locale.
 */
#include "logtext/EditRules.h"

#include "logtext/SetRows.h"
#include "model/LogKinds.h"
#include "platform/Dates.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace lanewise::edit {

namespace {

// The parts as typed, not yet carried: s or m may be 75 here until time or timeOfDay moves the
// excess up.
struct Hms {
    std::int32_t h = 0;
    std::int32_t m = 0;
    std::int32_t s = 0;
};

// "/" has to be accepted because the duration mask of columnMask puts slashes between the parts.
// It wins over ":" when a text holds both.
Hms readParts(const QString& text) {
    const QString separator = text.contains(QLatin1Char('/'))   ? QStringLiteral("/")
                              : text.contains(QLatin1Char(':')) ? QStringLiteral(":")
                                                                : QString();
    const QStringList parts = separator.isEmpty() ? QStringList{text} : Split(text, separator);
    Hms t;
    t.h = toInt32(Val(parts.value(0)));
    t.m = toInt32(Val(parts.value(1)));
    // Only exactly three parts give seconds: "5:30" is 5 hours 30 minutes, and a fourth part makes
    // the seconds 0 as well.
    t.s = parts.size() == 3 ? toInt32(Val(parts.value(2))) : 0;
    return t;
}

QString joined(const Hms& t) {
    return twoPlaces(t.h) + QLatin1Char(':') + twoPlaces(t.m) + QLatin1Char(':') + twoPlaces(t.s);
}

// The whole number of a Double; NaN and infinity give 0.
std::int32_t whole(double value) {
    return toInt32(std::isfinite(value) ? value : 0.0);
}

// A column beyond the row reads as empty text, so short rows need no check by the callers.
QString cellOf(const QStringList& row, int column) {
    return row.value(column);
}

void put(QStringList& row, int column, const QString& text) {
    while (row.size() <= column) {
        row.append(QString());
    }
    row[column] = text;
}

constexpr int kLapColumns = 8;

// The figures of a lap whose time and strokes are known, as the split shows them.
void writeLapFigures(QStringList& cells, double t, std::int32_t s, double pool) {
    // Speed and efficiency divide by the pool without its fraction, stroke length by the full
    // pool. With 30 s, 25 strokes and a pool of 25 the cells are speed 120, efficiency 55, rate 50
    // and length 1.
    const double pw = std::trunc(pool);
    put(cells, 2, displayText(t));
    put(cells, 3, Str(s));
    put(cells, 4, Str(whole(safeDiv(t, pw) * 100)));
    put(cells, 5, Str(whole(safeDiv(t, pw) * 25 + safeDiv(s, pw) * 25)));
    put(cells, 6, Str(whole(safeDiv(s, t) * 60)));
    put(cells, 7, Str(whole(safeDiv(pool, s))));
}

// The number counts on from first, but the distance comes from the row's position: the third row
// of a 25 pool shows 75 whatever its number.
void renumberLaps(std::vector<LapRow>& rows, size_t from, std::int32_t first, double pool) {
    std::int32_t n = first;
    for (size_t m = from; m < rows.size(); ++m, ++n) {
        put(rows[m].cells, 0, Str(n));
        put(rows[m].cells, 1, Str(whole(static_cast<double>(m + 1) * pool)));
    }
}

bool validRow(const std::vector<LapRow>& rows, int row) {
    return row >= 0 && static_cast<size_t>(row) < rows.size();
}

}  // namespace

// Exactly 60 is not carried, unlike in timeOfDay: "0:59:75" becomes 00:60:15.
QString time(const QString& text) {
    Hms t = readParts(text);
    // Seconds go first so that the minute they add counts in the next test: "0:60:61" gives
    // 01:01:01.
    if (t.s > 60) {
        t.m += 1;
        t.s -= 60;
    }
    if (t.m > 60) {
        t.h += 1;
        t.m -= 60;
    }
    return joined(t);
}

QString timeOfDay(const QString& text) {
    Hms t = readParts(text);
    if (t.s >= 60) {
        // Added in 64 bits and clamped, since a huge typed minute count plus the carry could
        // overflow 32 bits. The hours have no upper bound: "23:59:75" gives 24:00:15.
        t.m = clampInt32(static_cast<qint64>(t.m) + t.s / 60);
        t.s %= 60;
    }
    if (t.m >= 60) {
        t.h = clampInt32(static_cast<qint64>(t.h) + t.m / 60);
        t.m %= 60;
    }
    return joined(t);
}

QDate readShortDate(const QString& text) {
    const QLocale locale = displayLocale();
    QString format = locale.dateFormat(QLocale::ShortFormat);
    const QString trimmed = text.trimmed();
    // "yyyy" is ruled out first because it contains "yy" too.
    if (!format.contains(QStringLiteral("yyyy")) && format.contains(QStringLiteral("yy"))) {
        // Qt reads "yy" as 19yy; a two-digit year here is of this century.
        const QDate read = locale.toDate(trimmed, format);
        if (read.isValid() && read.year() < 2000) {
            return read.addYears(100);
        }
        if (read.isValid()) {
            return read;
        }
        // The text did not fit the two-digit form, so it is tried with a four-digit year, which is
        // then kept as typed.
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    }
    return locale.toDate(trimmed, format);
}

namespace {

// The display locale's short date of 21 February 1990 and its separator; empty when it has
// none of "/", "-" and ".".
QString shortDateSeparator(const QString& shown) {
    for (const char* candidate : {"/", "-", "."}) {
        if (shown.contains(QLatin1String(candidate))) {
            return QLatin1String(candidate);
        }
    }
    return {};
}

}  // namespace

QString SystemFormat() {
    // Room for a year of two digits or four, not one of 20xx only: the locale's own short date
    // (a two-digit year in many) must fit the mask it is edited in, and a swim of another
    // century can be dated too.
    const QString shown = shortDate(QDate(1990, 2, 21));
    const QString separator = shortDateSeparator(shown);
    if (separator.isEmpty()) {
        return {};
    }
    // In the sample date 21, 2 and 1990 cannot be mistaken for each other, so its first field
    // tells the order of the parts.
    const bool yearFirst = NthField(shown, separator, 1) == QStringLiteral("1990");
    return qtInputMask(yearFirst ? QStringLiteral("####/##/##") : QStringLiteral("##/##/####"));
}

QDate readDateCell(const QString& text) {
    const QString shown = shortDate(QDate(1990, 2, 21));
    const QString separator = shortDateSeparator(shown);
    QString unified = text.trimmed();
    // Any of the three separators may be typed, whichever the locale uses: "5-3-24" and "5.3.24"
    // read alike.
    unified.replace(QLatin1Char('-'), QLatin1Char('/')).replace(QLatin1Char('.'), QLatin1Char('/'));
    const QStringList parts = unified.split(QLatin1Char('/'));
    const auto digitsOnly = [](const QString& part) {
        return !part.isEmpty() && std::all_of(part.begin(), part.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
    };
    if (!separator.isEmpty() && parts.size() == 3 &&
        std::all_of(parts.begin(), parts.end(),
                    [&](const QString& part) { return digitsOnly(part.trimmed()); })) {
        const QString first = NthField(shown, separator, 1);
        const int yearAt = first == QLatin1String("1990") ? 0 : 2;
        const int monthAt = first == QLatin1String("21") || yearAt == 0 ? 1 : 0;
        // The positions 0, 1 and 2 add up to 3, so the day has the one left over. For a locale
        // showing 2/21/1990 the year is at 2, the month at 0 and the day at 1.
        const int dayAt = 3 - yearAt - monthAt;
        const QString year = parts[yearAt].trimmed();
        // A half-typed year such as "199" is refused here; QDate would accept it as the year 199.
        if (year.size() != 2 && year.size() != 4) {
            return {};
        }
        if (parts[monthAt].trimmed().size() > 2 || parts[dayAt].trimmed().size() > 2) {
            return {};
        }
        const int y = year.toInt() + (year.size() == 2 ? 2000 : 0);
        return QDate(y, parts[monthAt].toInt(), parts[dayAt].toInt());
    }
    // A short date of another form, as the locale shows it, left as it was.
    const QDate shownDate = readShortDate(text);
    // The date must print back as the very text given, or a loose reading could pass for another
    // day.
    return shownDate.isValid() && shortDate(shownDate) == text.trimmed() ? shownDate : QDate();
}

QString qtInputMask(const QString& mask) {
    static const QString special = QStringLiteral("AaNnXx90DdHhBb#><![]{}\\;");
    QString out;
    for (const QChar c : mask) {
        // A digit place may stay empty: a required place would refuse a shorter number ("30"
        // in a three-digit lengths cell) and the edit would be dropped when the cell closes.
        if (c == QLatin1Char('9') || c == QLatin1Char('#')) {
            out += QLatin1Char('0');
        } else {
            // A character with a meaning in Qt masks needs a backslash to stand for itself. "9"
            // and "#" are in the list but were handled above.
            if (special.contains(c)) {
                out += QLatin1Char('\\');
            }
            out += c;
        }
    }
    return out;
}

bool recomputeSetRow(QStringList& row, const RecomputeInputs& in) {
    // Tested before anything is written, which is what leaves the row unchanged on false.
    if (cellOf(row, 1).isEmpty() || cellOf(row, 2).isEmpty() || cellOf(row, 4).isEmpty()) {
        return false;
    }
    double seconds = 0;
    // Val takes the leading number, so "25m" counts as 25. Without a positive distance the
    // duration stays as typed and the seconds are 0.
    if (Val(cellOf(row, 2)) * Val(in.poolCell) > 0) {
        const QString T = time(cellOf(row, 1));
        put(row, 1, T);
        const QStringList parts = Split(T, QStringLiteral(":"));
        seconds =
            whole(Val(parts.value(0)) * 3600 + Val(parts.value(1)) * 60 + Val(parts.value(2)));
    }
    writeSetFigures(row, seconds, in);
    return true;
}

// Strokes are per length. Four lengths of a 25 m pool in 100 s with 20 strokes give distance 100,
// speed 100, efficiency 45, rate 48 and stroke length 1.25.
void writeSetFigures(QStringList& row, double seconds, const RecomputeInputs& in) {
    const double S = whole(Val(cellOf(row, 4)));
    const double L = Val(cellOf(row, 2));
    const double P = Val(in.poolCell);
    const double D = L * P;
    put(row, 3, displayText(D));

    const std::int32_t V = D > 0 ? whole(seconds / D * 100) : 0;
    put(row, 5, Str(V));

    // Seconds and strokes per 100 are added, here 100 + 80. When not metric, the speed is first
    // scaled by 35836 / 32768, about 1.0936.
    const double x = in.Metric
                         ? safeDiv(S * 100, P) + V
                         : static_cast<double>((toUInt64(V * 35836.0)) >> 15) + safeDiv(S * 100, P);
    // Adding 2 before the division by 4 rounds to the nearest: (180 + 2) >> 2 is 45.
    const auto E = static_cast<std::int32_t>(static_cast<std::uint32_t>(toUInt64(x + 2) >> 2));
    put(row, 6, Str(E));

    // V * P / 100 is the seconds one length takes, so both guards also keep the divisor from being
    // 0 through V.
    const std::int32_t R = (S > 0 && V > 0) ? whole(safeDiv(S * 60, V * P / 100)) : 0;
    put(row, 7, Str(R));

    const double SL = (D > 0 && S > 0 && L > 0) ? D / (S * L) : 0.0;
    put(row, 8, displayText(SL));

    double f = 0;
    if (in.calk) {
        f = *in.calk;
    } else {
        // A user number outside 1 to 3 keeps k at 0, the step of 46 kg, and never indexes the
        // weights.
        int k = 0;
        if (in.UserNumber >= 1 && in.UserNumber <= 3) {
            k = whole((in.weights[static_cast<size_t>(in.UserNumber - 1)] - 46) / 9);
        }
        // The limits keep 5 * k + 33 between 23 and 73, so an unset weight of 0 cannot make the
        // factor negative before the unsigned conversion.
        k = std::clamp(k, -2, 8);
        f = 328.0 * (5 * k + 33) * P / 100;
        if (!in.Metric) {
            f = static_cast<double>(toUInt64(f * 29963) >> 15);
        }
    }
    // The shift by 9 takes out the scale of 512. At 73 kg k is 3, f is 3936 for a 25 m pool, and
    // four lengths give 15744 >> 9 = 30.
    const double C = static_cast<double>(toUInt64(f * L) >> 9);
    put(row, 9, displayText(C));
}

bool columnOpens(const Log& log, bool selectedSetHasLaps, int column) {
    if (log.mPool <= 1.0) {
        return false;
    }
    // Decided before the switch, so that laps close columns 1, 2 and 4 whatever the log's kind.
    if (hasKind(log, LogKind::SwimHR) || selectedSetHasLaps) {
        return column == 11;
    }
    switch (column) {
        case 1:
        case 2:
        case 4:
            return true;
        case 11:
            return !log.firstSetHasHeartRate();
        default:
            return false;
    }
}

QString columnMask(int column) {
    switch (column) {
        case 1:
            return qtInputMask(QStringLiteral("99/99/99"));
        case 2:
            return qtInputMask(QStringLiteral("999"));
        case 4:
            return qtInputMask(QStringLiteral("99"));
        default:
            return {};
    }
}

bool listsLaps(const Log& log) {
    return hasKind(log, LogKind::SwimHR) && log.mPool > 1.0;
}

LapListing::LapListing(const Set& set, bool Metric) : laps_(set.LapDur), metric_(Metric) {
    // Each lap's distance adds the pool to the last, dropping the fraction each time.
    distances_.reserve(laps_.size());
    std::int32_t distance = 0;
    const double pool = set.PoolLength(Metric);
    for (size_t i = 0; i < laps_.size(); ++i) {
        // The fraction is lost at every lap, not once at the end: a pool of 22.86 gives 22, 44,
        // 66, where three full lengths would be 68.58. Keeping the sums lets cell answer for any
        // lap without walking the earlier ones.
        distance = whole(distance + pool);
        distances_.push_back(distance);
    }
}

QStringList LapListing::row(int k) const {
    if (k < 0 || k >= size()) {
        return {};
    }
    QStringList cells;
    cells.reserve(kLapColumns);
    for (int column = 0; column < kLapColumns; ++column) {
        cells.push_back(cell(k, column));
    }
    return cells;
}

QString LapListing::cell(int k, int column) const {
    if (k < 0 || k >= size()) {
        return {};
    }
    const LapTimes& lap = laps_[static_cast<size_t>(k)];
    switch (column) {
        case 0:
            return Str(k + 1);
        case 1:
            return Str(distances_[static_cast<size_t>(k)]);
        case 2:
            // Cut down to a tenth, not rounded: 31.27 shows as 31.2.
            return displayText(std::floor(lap.LapSecs * 10) / 10);
        case 3:
            return Str(lap.Strokes);
        case 4:
            return Str(lap.Speed(metric_));
        case 5:
            return Str(lap.Efficiency(metric_));
        case 6:
            return Str(lap.StrokeRate(metric_));
        case 7:
            return logview::strokeLengthCell(lap.StrokeLength(metric_));
        default:
            return {};
    }
}

std::vector<QStringList> lapRows(const Set& set, bool Metric) {
    const LapListing listing(set, Metric);
    std::vector<QStringList> rows;
    rows.reserve(static_cast<size_t>(listing.size()));
    for (int k = 0; k < listing.size(); ++k) {
        rows.push_back(listing.row(k));
    }
    return rows;
}

void splitLap(std::vector<LapRow>& rows, int selected, double pool) {
    if (!validRow(rows, selected)) {
        return;
    }
    const auto j = static_cast<size_t>(selected);
    const double number = Val(rows[j].cells.value(0));
    // The new row takes the number after the row above; a lap numbered 1, or the top row, passes
    // on its own number.
    const double first = (number == 1 || j == 0) ? number : Val(rows[j - 1].cells.value(0)) + 1;
    // Its lap stays -1, while the halved row keeps the index of its stored lap.
    LapRow added;
    added.cells = QStringList(kLapColumns, QString());
    added.cells[0] = displayText(first);
    rows.insert(rows.begin() + selected, added);
    std::int32_t n = whole(Val(rows[j].cells.value(0)));
    for (size_t m = j; m < rows.size(); ++m, ++n) {
        put(rows[m].cells, 0, Str(n));
    }
    // The new row stands before the lap it halves.
    const LapRow& halved = rows[j + 1];
    // Both halves are worked out before either is written, because halved refers to a row that is
    // overwritten below. Each is cut to a tenth: 31.5 gives 15.7 twice, so merging them again
    // gives 31.4.
    const double t = std::floor(Val(halved.cells.value(2)) / 2 * 10) / 10;
    const std::int32_t s = whole(whole(Val(halved.cells.value(3))) / 2.0);
    writeLapFigures(rows[j].cells, t, s, pool);
    writeLapFigures(rows[j + 1].cells, t, s, pool);
    const double pw = std::trunc(pool);
    // Distances are written for all rows, those above the split included, in steps of the pool
    // without its fraction.
    for (size_t k = 0; k < rows.size(); ++k) {
        put(rows[k].cells, 1, Str(whole(pw * static_cast<double>(k + 1))));
    }
}

void mergeLap(std::vector<LapRow>& rows, int selected, double pool) {
    if (!validRow(rows, selected) || !validRow(rows, selected + 1)) {
        return;
    }
    const auto k = static_cast<size_t>(selected);
    QStringList& cells = rows[k].cells;
    put(cells, 2, displayText(Val(cells.value(2)) + Val(rows[k + 1].cells.value(2))));
    put(cells, 3, displayText(Val(cells.value(3)) + Val(rows[k + 1].cells.value(3))));
    // Erasing the later row leaves the reference cells valid, so its number can still be read for
    // the renumbering.
    rows.erase(rows.begin() + selected + 1);
    renumberLaps(rows, k, whole(Val(cells.value(0))), pool);
}

void deleteLap(std::vector<LapRow>& rows, int selected, double pool) {
    if (!validRow(rows, selected)) {
        return;
    }
    // Read before the erase, since the lap that moves up takes over this number.
    const std::int32_t n = whole(Val(rows[static_cast<size_t>(selected)].cells.value(0)));
    rows.erase(rows.begin() + selected);
    renumberLaps(rows, static_cast<size_t>(selected), n, pool);
}

QStringList renumberedFrom(const QStringList& numbers, int from) {
    QStringList out = numbers;
    const int start = std::clamp(from, 0, static_cast<int>(out.size()));
    // Continues from the row above: "1", "3", "4" from index 1 becomes 1, 2, 3.
    std::int32_t n = start > 0 ? whole(Val(out[start - 1])) : 0;
    for (int j = start; j < out.size(); ++j) {
        out[j] = Str(++n);
    }
    return out;
}

std::optional<int> logBlockOf(int row, int rowCount) {
    // Only full blocks count: with 30 rows there are two, row 27 is in block 1, and rows 28 and 29
    // are in none.
    const int blocks = rowCount / kRowsPerLog;
    if (row < 0 || row >= blocks * kRowsPerLog) {
        return std::nullopt;
    }
    return row / kRowsPerLog;
}

// Compares values, not characters, so "9" comes before "10"; "25m" and "25yds" are equal.
int compareByNumber(const QString& a, const QString& b) {
    const double x = Val(a);
    const double y = Val(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace lanewise::edit
