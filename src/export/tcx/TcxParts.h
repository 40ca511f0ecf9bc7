#pragma once
// The pieces the TCX writer builds its documents from: the XML stream, the clocks of one log
// and the lap and track point elements. Only the writer's own files include this.

#include "export/tcx/TcxWriter.h"

#include <QBuffer>
#include <QXmlStreamWriter>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace lanewise::tcx::detail {

class Clock;

// The document's one line, written through QXmlStreamWriter so that every text is escaped.
// The track points, a few hundred thousand in the document of a watch's whole log, hold only
// the writer's own names and numbers and times, which need no escaping: they are put down
// directly between the stream writer's elements, into the same buffer.
class Xml {
public:
    Xml();
    Xml(const Xml&) = delete;
    Xml& operator=(const Xml&) = delete;

    void start(const char* name) {
        flushPlain();
        writer_.writeStartElement(QLatin1String(name));
    }
    void attribute(const char* name, const QString& value) {
        flushPlain();
        writer_.writeAttribute(QLatin1String(name), value);
    }
    void end() {
        flushPlain();
        writer_.writeEndElement();
    }
    // <name>value</name>
    void element(const char* name, const QString& value) {
        flushPlain();
        writer_.writeTextElement(QLatin1String(name), value);
    }
    void element(const char* name, int value);
    void element(const char* name, double value);
    void declaration() { writer_.writeStartDocument(QStringLiteral("1.0")); }
    QByteArray finish();

    // Directly, inside the element the stream writer opened last: <name>, </name>, and
    // <name>text</name> of a text of digits, signs, points and a time's letters alone.
    void plainStart(const char* name);
    void plainStart(const char* name, const char* attribute, const char* value);
    void plainEnd(const char* name);
    void plainElement(const char* name, int value);
    void plainElement(const char* name, double value);
    // <name>stamp</name> of the clock's stamp of the offset.
    void plainTime(const char* name, const Clock& clock, double offset);

private:
    void plain();
    void flushPlain();

    QByteArray bytes_;
    QBuffer buffer_;
    QXmlStreamWriter writer_;
    std::string plain_;
    bool inPlain_ = false;
};

// The clocks of one log, as seconds from its start. Stamps show the whole second.
class Clock {
public:
    explicit Clock(const QDateTime& utcStart);
    QString stamp(double offset) const;
    // The same text, put at the end of out.
    void putStamp(std::string& out, double offset) const;

private:
    qint64 startMs_ = 0;   // the start in milliseconds since 1970 UTC
    double earliest_ = 0;  // the offsets whose stamps stay within the years 0001 to 9999
    double latest_ = 0;
};

// What the laps of one log move forward, set by set.
struct LogState {
    explicit LogState(Clock c) : clock(std::move(c)) {}

    Clock clock;
    double lapClock = 0.0;     // start of the next lap
    double distance = 0.0;     // metres from the start to the length last written
    double pointFloor = 0.0;   // no track point of the open lap is stamped before this
    std::vector<int> samples;  // the log's samples, one per two seconds from the start
    int sampleIndex = 0;       // next sample to write
    int placedSamples = 0;     // samples [0, placedSamples) get track points of their own

    bool hasSample() const { return sampleIndex < static_cast<int>(samples.size()); }
    int sample() const { return samples[static_cast<std::size_t>(sampleIndex)]; }
    // The sample clock: the next sample's stamp.
    double sampleClock() const { return 2.0 * sampleIndex; }
    // The next sample is written ahead of a point at the given time: its stamp shows an
    // earlier second. A point of the same second takes it itself where it can.
    bool sampleBefore(double time) const {
        return sampleIndex < placedSamples && sampleClock() < std::floor(time);
    }
};

// Values outside the schema's ranges are left out rather than written; a lap's Calories,
// which it must have, is held to the range.
std::optional<int> heartRate(int bpm);
std::optional<int> cadence(int strokesPerMinute);
int calories(int value);

struct LapHead {
    double start = 0.0;
    int totalSeconds = 0;
    double distance = 0.0;
    std::optional<double> maximumSpeed = std::nullopt;
    int calories = 0;
    std::optional<int> averageHeartRate = std::nullopt;
    std::optional<int> maximumHeartRate = std::nullopt;
    bool resting = false;
};

// Opens the Lap with its head and opens its Track.
void beginLap(Xml& xml, LogState& state, const LapHead& head);
// Closes the Track and the Lap, with the lap's mean speed in metres per second.
void endLap(Xml& xml, double averageSpeed);

struct Point {
    double time = 0.0;
    std::optional<double> distance;
    std::optional<int> heartRate;
    std::optional<int> cadence;
    std::optional<double> speed;
};

// A track point at its time, or at the lap's start or the lap's latest point when its time
// lies before them: the points of a lap are read in time order.
void trackpoint(Xml& xml, LogState& state, const Point& point);

// Heart-rate track points of the samples stamped before the given time. A sample the schema
// refuses is passed over; it still counts as written.
void samplesBefore(Xml& xml, LogState& state, double time);

// Fills the sample list from sets 1 to the last, when set 1 holds samples, and settles which
// of them are written: those whose two-second slot has ended by the time the log's lengths
// and rests reach (in a stopwatch log its sets' times and rests).
void collectSamples(const Log& log, LogState& state, bool stopwatch);

// The branches: every set's active lap and, after a set with rest, its rest lap.
void swimHrLaps(Xml& xml, const Log& log, const Request& request, LogState& state);
void swimLaps(Xml& xml, const Log& log, LogState& state);
void stopwatchLaps(Xml& xml, const Log& log, LogState& state);

}  // namespace lanewise::tcx::detail
