/*
 * Turns one log into a TCX document in memory. The write function runs its refusals first, so a
 * refused log gives a status and no text; it then sends head, laps, creator and author through one
 * Xml, in that order. Xml has two routes into one buffer, the stream writer and a plain string,
 * and text held on the plain route must be flushed before the stream writer goes on. Every stamp
 * comes from one Clock, which keeps the start in UTC and takes offsets in seconds.
 */
#include "export/tcx/TcxWriter.h"

#include "export/tcx/TcxParts.h"
#include "model/LogKinds.h"
#include "model/Units.h"
#include "platform/Dates.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "store/StoreRule.h"

#include <QTime>
#include <QTimeZone>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>

namespace lanewise::tcx {

namespace detail {

// The buffer has to be open before the stream writer puts anything into it. All output gathers in
// bytes_, which finish returns. Auto formatting would add line breaks and indents, so it stays
// off.
Xml::Xml() : buffer_(&bytes_) {
    buffer_.open(QIODevice::WriteOnly);
    writer_.setDevice(&buffer_);
    writer_.setAutoFormatting(false);
}

void Xml::element(const char* name, int value) {
    element(name, Str(value));
}

void Xml::element(const char* name, double value) {
    element(name, Str(value));
}

QByteArray Xml::finish() {
    // Text still held in plain_ must reach the buffer before it closes, or it would be missing
    // from the result.
    flushPlain();
    // No end-of-document call: it would add a line end, and the document is one line.
    buffer_.close();
    return bytes_;
}

// Switches to the plain route; a repeated call changes nothing. Without the empty text, what goes
// straight to the buffer could land inside a start tag that still lacks its '>'.
void Xml::plain() {
    if (!inPlain_) {
        // Closes the start tag the stream writer may hold open, as any content would.
        writer_.writeCharacters(QString());
        inPlain_ = true;
    }
}

// Leaves the plain route. Both routes end in buffer_, so the held text must go down before the
// stream writer writes again; otherwise it would come after markup that it should precede.
void Xml::flushPlain() {
    if (inPlain_) {
        buffer_.write(plain_.data(), static_cast<qint64>(plain_.size()));
        plain_.clear();
        inPlain_ = false;
    }
}

void Xml::plainStart(const char* name) {
    plain();
    plain_ += '<';
    plain_ += name;
    plain_ += '>';
}

// Nothing is escaped on this route, unlike in the stream writer: the name and the value must hold
// no quote, '&' or '<'.
void Xml::plainStart(const char* name, const char* attribute, const char* value) {
    plain();
    plain_ += '<';
    plain_ += name;
    plain_ += ' ';
    plain_ += attribute;
    plain_ += "=\"";
    plain_ += value;
    plain_ += "\">";
}

// Does not enter the plain route itself, so it has to follow a plainStart. The stream writer knows
// nothing of these tags, so its own end call cannot close them.
void Xml::plainEnd(const char* name) {
    plain_ += "</";
    plain_ += name;
    plain_ += '>';
    // Put down a piece at a time, so that a long track is not held twice.
    constexpr std::size_t kPiece = 64 * 1024;
    // Only the text moves on here; inPlain_ stays set and the next element is appended to the
    // emptied string.
    if (plain_.size() >= kPiece) {
        buffer_.write(plain_.data(), static_cast<qint64>(plain_.size()));
        plain_.clear();
    }
}

void Xml::plainElement(const char* name, int value) {
    plainStart(name);
    char digits[16];
    // The longest 32-bit value, -2147483648, takes 11 characters, so 16 are enough and the error
    // code needs no test.
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    plain_.append(digits, written.ptr);
    plainEnd(name);
}

void Xml::plainElement(const char* name, double value) {
    plainStart(name);
    char digits[kNumberChars];
    plain_.append(digits, writeNumber(digits, value));
    plainEnd(name);
}

void Xml::plainTime(const char* name, const Clock& clock, double offset) {
    plainStart(name);
    clock.putStamp(plain_, offset);
    plainEnd(name);
}

namespace {

// The first and the last second a TCX time can name.
const QDateTime& firstTime() {
    static const QDateTime first(QDate(1, 1, 1), QTime(0, 0), QTimeZone::utc());
    return first;
}

const QDateTime& lastTime() {
    static const QDateTime last(QDate(9999, 12, 31), QTime(23, 59, 59), QTimeZone::utc());
    return last;
}

// Rounds down where C++ division rounds towards zero, so that times before 1970 fall on the right
// day: floorDiv(-1, 86400) is 0 - 1 = -1, the last day of 1969. Holds for a positive b only.
qint64 floorDiv(qint64 a, qint64 b) {
    return a / b - (a % b < 0 ? 1 : 0);
}

// Fills from the right and pads with zeros: 7 with a count of 2 gives 07. Digits beyond count are
// dropped, and a negative value would not give digits, so callers keep to the range.
void putDigits(char* at, int value, int count) {
    for (int k = count - 1; k >= 0; --k) {
        at[k] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

}  // namespace

Clock::Clock(const QDateTime& utcStart) {
    // Stored values can put a clock far off: a stamp stays within the years a TCX time can
    // name, and a start that names no time counts from 1970.
    const QDateTime start =
        utcStart.isValid() ? utcStart : QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc());
    startMs_ = start.toMSecsSinceEpoch();
    // The limits are offsets from the start, not absolute times. For a start outside the years 1
    // to 9999 both lie on the same side of zero, and the clamp in putStamp still brings the stamp
    // back into that span.
    earliest_ = static_cast<double>(start.secsTo(firstTime()));
    latest_ = static_cast<double>(start.secsTo(lastTime()));
}

QString Clock::stamp(double offset) const {
    std::string text;
    putStamp(text, offset);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

void Clock::putStamp(std::string& out, double offset) const {
    // Fractions round down, so 59.9 stays in second 59. NaN and infinity count as 0, because
    // converting them to an integer is undefined.
    double whole = std::isfinite(offset) ? std::floor(offset) : 0.0;
    // The clamp has to come before the conversion to qint64: it keeps a huge offset convertible
    // and the year at four digits.
    whole = std::clamp(whole, earliest_, latest_);
    const qint64 seconds = floorDiv(startMs_ + static_cast<qint64>(whole) * 1000, 1000);
    const qint64 days = floorDiv(seconds, 86400);
    // With days rounded down this is 0 to 86399 even before 1970. For example, 90061 seconds are
    // day 1 and 3661 seconds, written as 1970-01-02T01:01:01Z.
    const auto ofDay = static_cast<int>(seconds - days * 86400);
    const std::chrono::year_month_day date{
        std::chrono::sys_days{std::chrono::days{static_cast<int>(days)}}};
    // yyyy-MM-ddTHH:mm:ssZ
    char text[20];
    putDigits(text, static_cast<int>(date.year()), 4);
    text[4] = '-';
    putDigits(text + 5, static_cast<int>(static_cast<unsigned>(date.month())), 2);
    text[7] = '-';
    putDigits(text + 8, static_cast<int>(static_cast<unsigned>(date.day())), 2);
    text[10] = 'T';
    putDigits(text + 11, ofDay / 3600, 2);
    text[13] = ':';
    putDigits(text + 14, ofDay / 60 % 60, 2);
    text[16] = ':';
    putDigits(text + 17, ofDay % 60, 2);
    text[19] = 'Z';
    // Appended by size, since the array is exactly filled and has no closing null.
    out.append(text, sizeof text);
}

// A rate that the schema cannot hold is dropped, not clamped: 0 and 256 both give nullopt.
std::optional<int> heartRate(int bpm) {
    return bpm >= 1 && bpm <= 255 ? std::optional<int>(bpm) : std::nullopt;
}

// Here 0 is a valid figure, unlike in heartRate, and 255 is already out of range.
std::optional<int> cadence(int strokesPerMinute) {
    return strokesPerMinute >= 0 && strokesPerMinute <= 254 ? std::optional<int>(strokesPerMinute)
                                                            : std::nullopt;
}

// Clamped, so there is always a figure: -5 becomes 0 and 70000 becomes 65535.
int calories(int value) {
    return std::clamp(value, 0, 65535);
}

}  // namespace detail

namespace {

using detail::Xml;

enum class Branch { SwimHR, Swim, Stopwatch, None };

// Both stopwatch types share a branch. Any type not named here gives None, which write reports as
// UnknownType.
Branch branchOf(const QString& type) {
    if (isWord(type, LogKind::SwimHR)) {
        return Branch::SwimHR;
    }
    if (isWord(type, LogKind::Swim)) {
        return Branch::Swim;
    }
    if (isWord(type, LogKind::HRChrono) || isWord(type, LogKind::Chrono)) {
        return Branch::Stopwatch;
    }
    return Branch::None;
}

// Leaves TrainingCenterDatabase, Activities and Activity open; write closes them, so the number of
// end calls there must match the elements opened here.
void head(Xml& xml, const QString& id) {
    const QString tcx = QLatin1String(kTcxNamespace);
    xml.declaration();
    xml.start("TrainingCenterDatabase");
    // The xsi prefix is used here ahead of its declaration further down, which XML allows: the
    // order of attributes within one tag has no meaning.
    xml.attribute(
        "xsi:schemaLocation",
        tcx + QStringLiteral(" http://www.garmin.com/xmlschemas/TrainingCenterDatabasev2.xsd"));
    xml.attribute("xmlns:ns5", QStringLiteral("http://www.garmin.com/xmlschemas/ActivityGoals/v1"));
    xml.attribute("xmlns:ns3", QLatin1String(kActivityExtensionNamespace));
    xml.attribute("xmlns:ns2", QStringLiteral("http://www.garmin.com/xmlschemas/UserProfile/v2"));
    xml.attribute("xmlns", tcx);
    xml.attribute("xmlns:xsi", QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    xml.attribute("xmlns:ns4",
                  QStringLiteral("http://www.garmin.com/xmlschemas/ProfileExtension/v1"));
    xml.start("Activities");
    xml.start("Activity");
    xml.attribute("Sport", QStringLiteral("Other"));
    xml.element("Id", id);
}

struct Device {
    const char* name;
    const char* unitId;
    const char* productId;
    int major;
    int minor;
    bool builds;  // BuildMajor and BuildMinor, both 0
};

// The watch that recorded the log, as the readers of the file know it.
Device deviceOf(Branch branch, Style style, bool firstSetHasSamples) {
    switch (branch) {
        case Branch::SwimHR:
            return {firstSetHasSamples ? "Lanewise HR" : "Lanewise Live",
                    "3853435289",
                    "1328",
                    2,
                    60,
                    true};
        case Branch::Swim:
            // The schema gives every device a Version: the plain swim's, which names none of
            // its own, is 0.0.
            return {"Lanewise Pro", "123456789", "1234", 0, 0, false};
        // None does not arrive here from write, which has returned by then. Of the three written
        // branches, only the stopwatch one depends on the style.
        case Branch::Stopwatch:
        case Branch::None:
            break;
    }
    if (style == Style::SelectedLog) {
        return {"LanewiseHR", "0473918265", "0297", 2, 60, true};
    }
    return {"LanewiseHR", "3853435289", "1328", 2, 60, true};
}

// The schema fixes the order of these child elements, so they cannot be rearranged freely.
void creator(Xml& xml, const Device& device) {
    xml.start("Creator");
    xml.attribute("xsi:type", QStringLiteral("Device_t"));
    xml.element("Name", QLatin1String(device.name));
    xml.element("UnitId", QLatin1String(device.unitId));
    xml.element("ProductID", QLatin1String(device.productId));
    xml.start("Version");
    xml.element("VersionMajor", device.major);
    xml.element("VersionMinor", device.minor);
    if (device.builds) {
        xml.element("BuildMajor", 0);
        xml.element("BuildMinor", 0);
    }
    xml.end();  // Version
    xml.end();  // Creator
}

void author(Xml& xml, const ProgramVersion& version, const char* partNumber) {
    xml.start("Author");
    xml.attribute("xsi:type", QStringLiteral("Application_t"));
    xml.element("Name", QStringLiteral("LanewiseProV2"));
    xml.start("Build");
    xml.start("Version");
    // Only these two figures come from the request; the build figures are fixed. Version 2.7 is
    // written as 2, 7, 0, 3.
    xml.element("VersionMajor", version.major);
    xml.element("VersionMinor", version.minor);
    xml.element("BuildMajor", 0);
    xml.element("BuildMinor", 3);
    xml.end();  // Version
    xml.end();  // Build
    xml.element("LangID", QStringLiteral("en"));
    xml.element("PartNumber", QLatin1String(partNumber));
    xml.end();  // Author
}

// The start position counts from 1: in 08:15:30 the positions 1, 4 and 7 give 8, 15 and 30.
int timeField(const QString& logTime, int start) {
    return toInt32(Val(Mid(logTime, start, 2)));
}

}  // namespace

ProgramVersion programVersion() {
    const QStringList parts = QStringLiteral(LANEWISE_VERSION).split(QLatin1Char('.'));
    ProgramVersion version;
    // A missing or non-numeric part becomes 0, and parts after the second are ignored.
    version.major = parts.value(0).toInt();
    version.minor = parts.value(1).toInt();
    return version;
}

QDate placeDate(int year, int dayOfYear) {
    return dateFromDaySlot(year, dayOfYear);
}

QDateTime logStart(const QDate& date, const QString& logTime) {
    // Summed in 64 bits, so that large fields cannot overflow. An hour of 25 with minute 10 makes
    // 90600 seconds: one day on, at 01:10.
    const qint64 total = qint64(timeField(logTime, 1)) * 3600 + qint64(timeField(logTime, 4)) * 60 +
                         timeField(logTime, 7);
    qint64 days = total / 86400;
    qint64 seconds = total % 86400;
    // A remainder keeps the sign of the total in C++. A total of -60 becomes second 86340 of the
    // day before.
    if (seconds < 0) {
        seconds += 86400;
        --days;
    }
    const QDate day = date.addDays(days);
    QDateTime local(day, QTime::fromMSecsSinceStartOfDay(static_cast<int>(seconds * 1000)));
    // Where clocks jump from 02:00 to 03:00, a start of 02:30 does not exist: midnight plus 5400
    // seconds is 01:30, and the last 3600 seconds lead to 03:30.
    if (!local.isValid()) {
        // A wall time that the clocks skip when they go forward: counted on from the hour
        // before it, as a clock that had run on would show it.
        local = QDateTime(day, QTime(0, 0)).addSecs(seconds - 3600).addSecs(3600);
    }
    return local.toUTC();
}

bool refusesOpenWater(Style style, const Log& log) {
    return style == Style::SelectedLog && units::isOpenWater(log.mPool);
}

Document write(const Request& request) {
    // The log pointer defaults to null and is followed at once, so the caller has to set it.
    const Log& log = *request.log;
    // The order of the tests decides the status when several apply: an open-water log of unknown
    // type reports OpenWater in the selected-log style.
    if (refusesOpenWater(request.style, log)) {
        return {Status::OpenWater, {}};
    }
    const Branch branch = branchOf(log.LogType);
    if (branch == Branch::None) {
        return {Status::UnknownType, {}};
    }
    if (!log.hasSets()) {
        return {Status::NoSets, {}};
    }
    // A point for every lap record and sample: a log past a watch's bounds has no document.
    if (!storerule::withinWatch(log)) {
        return {Status::BeyondWatch, {}};
    }

    detail::LogState state{detail::Clock(logStart(request.date, log.LogTime))};
    Xml xml;
    head(xml, state.clock.stamp(0.0));
    switch (branch) {
        case Branch::SwimHR:
            // Samples go into the state before the laps are written from that same state.
            detail::collectSamples(log, state, false);
            detail::swimHrLaps(xml, log, request, state);
            break;
        case Branch::Swim:
            detail::swimLaps(xml, log, state);
            break;
        case Branch::Stopwatch:
            detail::collectSamples(log, state, true);
            detail::stopwatchLaps(xml, log, state);
            break;
        case Branch::None:
            break;
    }
    // The creator belongs inside Activity, after the laps, while the author is a child of the root
    // and has to wait until Activities is closed.
    creator(xml, deviceOf(branch, request.style, log.firstSetHasHeartRate()));
    xml.end();  // Activity
    xml.end();  // Activities
    const bool selectedStopwatch =
        branch == Branch::Stopwatch && request.style == Style::SelectedLog;
    author(xml, request.version, selectedStopwatch ? "009-P2449-00" : "006-D2449-00");
    xml.end();  // TrainingCenterDatabase
    // Must follow the last end call, because finish closes the buffer.
    return {Status::Written, xml.finish()};
}

}  // namespace lanewise::tcx
