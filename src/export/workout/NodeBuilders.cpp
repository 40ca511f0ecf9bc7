/*
 * Writes the sets of one stored log as span nodes, in one of two ways. The pool builder divides a
 * set evenly into its laps; the heart-rate builder writes a length per lap record and turns a set
 * with time but no distance into a pause. The function writeSetAndLapDetails chooses between them
 * by the first set. Both share writeInterval and writeRest and pass a fresh BuilderState from set
 * to set, in which lengths and rests, but not intervals, move the time on.
 */
#include "export/workout/NodeBuilders.h"

#include "export/workout/WorkoutXml.h"
#include "model/LogKinds.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

namespace lanewise::workout {

namespace {

// What one call of a builder carries from set to set.
struct BuilderState {
    // Both counters are raised before use, so numbering starts at 0, and length ids run on across
    // sets. The rootId stays 0 as the parent of intervals and rests.
    std::int32_t intervalId = -1;
    std::int32_t lengthId = -1;
    std::int32_t rootId = 0;
    // Kept with its fraction, unlike a whole-second offset: four lengths of 22.5 seconds end at
    // exactly 90.
    double timeOffset = 0.0;
    NodeStroke stroke;
};

// A SwimHR log takes the time from its lap records, so records of 30.5 and 31.25 seconds give
// 61.75; without records the sum is 0. Other logs use the set's own duration.
QString intervalDuration(const Log& log, const Set& set) {
    if (!hasKind(log, LogKind::SwimHR)) {
        return Str(set.DurationSecs());
    }
    double total = 0.0;
    for (const LapTimes& lap : set.LapDur) {
        total += lap.LapSecs;
    }
    return Str(floorHundredths(total));
}

void writeSetHeartRate(QXmlStreamWriter& xml, const Set& set) {
    // The hr element is written in either case, but without attributes when the set has no
    // samples.
    if (set.HeartRate.empty()) {
        writeElement(xml, QStringLiteral("hr"), {});
        return;
    }
    writeEmpty(xml, QStringLiteral("hr"),
               {{QStringLiteral("min"), Str(set.minHR)},
                {QStringLiteral("max"), Str(set.maxHR)},
                {QStringLiteral("average"), Str(set.avgHR)}});
}

// A measure of the interval node: its "actual" attribute only when the value is above 0.
void writeMeasure(QXmlStreamWriter& xml, const QString& name, bool shown, const QString& value) {
    if (shown) {
        writeEmpty(xml, name, {{QStringLiteral("actual"), value}});
    } else {
        writeEmpty(xml, name, {});
    }
}

void writeActual(QXmlStreamWriter& xml, const QString& name, const QString& value) {
    writeEmpty(xml, name, {{QStringLiteral("actual"), value}});
}

// The set as a whole. The heart-rate builder writes distance 0 for a set without a swolf.
void writeInterval(QXmlStreamWriter& xml, const Log& log, const Set& set, const NodeUnits& units,
                   bool heartRateBuilder, BuilderState& state) {
    // Leaves timeOffset alone, so an interval and its first length bear the same start time.
    xml.writeStartElement(QStringLiteral("span"));
    state.intervalId += 1;
    writeNodeHead(xml, intervalDuration(log, set), state.intervalId, state.rootId,
                  QStringLiteral("Interval"), state.timeOffset);
    xml.writeStartElement(QStringLiteral("data"));
    writeSetHeartRate(xml, set);
    // Two separate unit flags are at work: metric governs swolf and stroke rate, distancesInMetres
    // governs speed and distance.
    const std::int32_t efficiency = set.Efficiency(units.metric);
    const std::int32_t speed = set.Speed(units.distancesInMetres);
    writeMeasure(xml, QStringLiteral("swolf"), efficiency > 0, Str(efficiency));
    writeMeasure(xml, QStringLiteral("strokeCount"), set.Strokes > 0, Str(set.Strokes));
    const std::int32_t strokeRate = set.StrokeRate(units.metric);
    writeMeasure(xml, QStringLiteral("strokeRate"), strokeRate > 0, Str(strokeRate));
    // The test is made on the pace, before it is converted. The text is worked out even when it is
    // not shown, so paceToSpeed is also called with a pace of 0.
    writeMeasure(xml, QStringLiteral("speed"), speed > 0, Str(paceToSpeed(speed)));
    // Must come before writeStroke below. The lengths that follow take the same stroke from the
    // state.
    state.stroke.choose(set.StrokeType);
    const double distance = set.Distance(units.distancesInMetres);
    // A set without distance has nothing to say here: 0, never a negative or empty text.
    QString distanceText = distance > 0.0 ? Str(distance) : QStringLiteral("0");
    // Applies after the distance text is chosen, so a set with a real distance but no swolf still
    // shows 0 in the heart-rate builder.
    if (heartRateBuilder && efficiency <= 0) {
        distanceText = QStringLiteral("0");
    }
    writeStroke(xml, state.stroke);
    writeElement(xml, QStringLiteral("distance"), distanceText);
    xml.writeEndElement();  // data
    xml.writeEndElement();  // span
}

void writeLength(QXmlStreamWriter& xml, double duration, const QString& swolf,
                 const QString& strokes, const QString& strokeRate,
                 const std::optional<QString>& speed, std::int32_t distance, BuilderState& state) {
    state.lengthId += 1;
    xml.writeStartElement(QStringLiteral("span"));
    writeNodeHead(xml, Str(duration), state.lengthId, state.intervalId, QStringLiteral("Length"),
                  state.timeOffset);
    xml.writeStartElement(QStringLiteral("data"));
    writeActual(xml, QStringLiteral("swolf"), swolf);
    writeActual(xml, QStringLiteral("strokeCount"), strokes);
    writeActual(xml, QStringLiteral("strokeRate"), strokeRate);
    if (speed) {
        writeActual(xml, QStringLiteral("speed"), *speed);
    } else {
        writeEmpty(xml, QStringLiteral("speed"), {});
    }
    writeStroke(xml, state.stroke);
    writeElement(xml, QStringLiteral("distance"), Str(distance));
    xml.writeEndElement();  // data
    xml.writeEndElement();  // span
    // Added only after the node is written, so that the node bears its start and the next one
    // begins at its end.
    state.timeOffset += duration;
}

// The pool builder's lengths: the set divided evenly, its own measures repeated.
void writePoolLengths(QXmlStreamWriter& xml, const Set& set, const NodeUnits& units,
                      BuilderState& state) {
    // Guards the divisions below against zero laps; such a set has an interval node only.
    if (set.Laps <= 0) {
        return;
    }
    // Held as a double so that the division keeps fractions: 90 seconds over 4 laps are 22.5 each,
    // not 22.
    const double laps = set.Laps;
    const double duration = set.DurationSecs() / laps;
    // The share of one length, not a running total: 100 over 4 laps writes 25 on every length.
    const std::int32_t distance = toInt32(set.Distance(units.distancesInMetres) / laps);
    const std::int32_t speed = set.Speed(units.distancesInMetres);
    // Without a pace the speed element is written with no attribute, while the lengths from lap
    // records write 0 in that case.
    const std::optional<QString> speedText =
        speed >= 1 ? std::optional<QString>(Str(paceToSpeed(speed))) : std::nullopt;
    for (std::int32_t n = 0; n < set.Laps; ++n) {
        writeLength(xml, duration, Str(set.Efficiency(units.metric)), Str(set.Strokes),
                    Str(set.StrokeRate(units.metric)), speedText, distance, state);
    }
}

// The heart-rate builder's lengths: one per lap record, and only from two records on.
void writeLapLengths(QXmlStreamWriter& xml, const Set& set, const NodeUnits& units,
                     BuilderState& state) {
    if (set.LapDur.size() < 2) {
        return;
    }
    // Each distance is the record's own mPoolLength, neither a running total nor a share of the
    // set's distance.
    for (const LapTimes& lap : set.LapDur) {
        // A lap without a pace has no speed: written as 0 rather than an infinite value.
        writeLength(xml, floorHundredths(lap.LapSecs), Str(lap.Efficiency(units.metric)),
                    Str(lap.Strokes), Str(lap.StrokeRate(units.metric)),
                    Str(paceToSpeed(lap.Speed(units.distancesInMetres))), lap.mPoolLength, state);
    }
}

// The starting values lie at the far ends, so that an ordinary reading replaces both the minimum
// and the maximum at once.
struct RestHeartRate {
    std::int32_t minimum = 500;
    std::int32_t maximum = 0;
    std::int32_t average = 0;
};

// The samples of the pause after a set: one every two seconds from the set's start, so the
// pause begins at sample DurationSecs / 2 and spans one sample fewer than half its seconds.
RestHeartRate restHeartRate(const Set& set) {
    // For a set of 60 seconds with a pause of 20, first is 30 and last is 30 + 10 - 2 = 38, which
    // makes nine samples.
    const std::int64_t first = toInt32(std::floor(set.DurationSecs() / 2.0));
    const std::int64_t last = first + toInt32(std::floor(set.RestSecs() / 2.0)) - 2;
    // The computed range can reach past the recorded samples, so it is cut to the list. In the
    // same example with only 35 samples, the loop ends at index 34; a range that lies wholly
    // outside leaves it without a pass.
    const std::int64_t from = std::max<std::int64_t>(first, 0);
    const std::int64_t to = std::min<std::int64_t>(last, std::ssize(set.HeartRate) - 1);
    RestHeartRate hr;
    std::int64_t sum = 0;
    std::int64_t count = 0;
    for (std::int64_t i = from; i <= to; ++i) {
        const std::int32_t reading = set.HeartRate[static_cast<std::size_t>(i)].HR;
        if (hr.maximum < reading) {
            hr.maximum = reading;
        }
        if (reading < hr.minimum) {
            hr.minimum = reading;
        }
        sum += reading;
        ++count;
    }
    // A pause without samples has no average: 0, not a division by zero.
    hr.average = toInt32(safeDiv(static_cast<double>(sum), static_cast<double>(count)));
    return hr;
}

// The length of the pause is passed in because it is not always the set's RestSecs: the heart-rate
// builder also writes a set's own duration as a pause.
void writeRest(QXmlStreamWriter& xml, const Set& set, std::int32_t seconds, BuilderState& state) {
    xml.writeStartElement(QStringLiteral("span"));
    if (set.HeartRate.empty()) {
        writeElement(xml, QStringLiteral("hr"), {});
    } else {
        const RestHeartRate hr = restHeartRate(set);
        writeEmpty(xml, QStringLiteral("hr"),
                   {{QStringLiteral("min"), Str(hr.minimum)},
                    {QStringLiteral("max"), Str(hr.maximum)},
                    {QStringLiteral("average"), Str(hr.average)}});
    }
    // A rest has no number of its own: rootId serves as both id and parent, and neither counter
    // moves.
    writeNodeHead(xml, Str(seconds), state.rootId, state.rootId, QStringLiteral("Rest"),
                  state.timeOffset);
    writeElement(xml, QStringLiteral("data"), {});
    xml.writeEndElement();  // span
    state.timeOffset += seconds;
}

bool isLastSet(const Log& log, int index) {
    return index == log.setUpperBound();
}

}  // namespace

void writeSetAndLapDetailsiwimLWP(QXmlStreamWriter& xml, const Store& store, const LogPlace& place,
                                  const NodeUnits& units) {
    const Log* log = store.log(place);
    if (!log) {
        return;
    }
    BuilderState state;
    for (auto [i, set] : log->storedSets()) {
        writeInterval(xml, *log, *set, units, false, state);
        writePoolLengths(xml, *set, units, state);
        // A rest stands only between two sets, so none follows the last one.
        if (!isLastSet(*log, i)) {
            writeRest(xml, *set, set->RestSecs(), state);
        }
    }
}

void writeSetAndLapDetailsiwimHR(QXmlStreamWriter& xml, const Store& store, const LogPlace& place,
                                 const NodeUnits& units) {
    const Log* log = store.log(place);
    if (!log) {
        return;
    }
    BuilderState state;
    for (auto [i, set] : log->storedSets()) {
        // A set needs both distance and time to count as swum; one without time gets no node of
        // its own. If the second of three sets has time but no distance, the interval nodes are
        // numbered 0 and 2.
        const bool swum = set->Distance(units.distancesInMetres) > 0.0 && set->DurationSecs() > 0;
        if (swum) {
            writeInterval(xml, *log, *set, units, true, state);
            writeLapLengths(xml, *set, units, state);
        } else if (set->DurationSecs() > 0) {
            // The set's own time counts as a pause; it still uses up an interval number.
            state.intervalId += 1;
            writeRest(xml, *set, set->DurationSecs(), state);
        }
        // Comes after every kind of set, so a set written as a pause can be followed directly by a
        // second pause node.
        if (!isLastSet(*log, i)) {
            writeRest(xml, *set, set->RestSecs(), state);
        }
    }
}

namespace {

// Runs a builder on a writer of its own that appends straight to text. No document start or root
// element is added here, so the result is a fragment to be placed inside a document.
template <typename Write>
QString nodesText(Write write) {
    QString text;
    QXmlStreamWriter xml(&text);
    write(xml);
    return text;
}

}  // namespace

QString SetAndLapDetailsiwimLWP(const Store& store, const LogPlace& place, bool metric) {
    return nodesText([&](QXmlStreamWriter& xml) {
        writeSetAndLapDetailsiwimLWP(xml, store, place, NodeUnits::shown(metric));
    });
}

QString SetAndLapDetailsiwimHR(const Store& store, const LogPlace& place, bool metric) {
    return nodesText([&](QXmlStreamWriter& xml) {
        writeSetAndLapDetailsiwimHR(xml, store, place, NodeUnits::shown(metric));
    });
}

void writeSetAndLapDetails(QXmlStreamWriter& xml, const Store& store, const LogPlace& place,
                           const NodeUnits& units) {
    const Log* log = store.log(place);
    // Null when there is no log or no such set; the pool builder then runs and, without a log,
    // writes nothing. The first set decides for the whole log: if it has no lap records, records
    // in later sets are not used.
    const Set* first = log ? log->set(1) : nullptr;
    if (first && !first->LapDur.empty()) {
        writeSetAndLapDetailsiwimHR(xml, store, place, units);
    } else {
        writeSetAndLapDetailsiwimLWP(xml, store, place, units);
    }
}

}  // namespace lanewise::workout
