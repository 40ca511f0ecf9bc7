/*
 * Writes a log's sets as a flat run of span elements: each set's interval, then its lengths, then
 * the rest before the next set. The nodes are not nested; ids and parent ids link them. One
 * EarlierState runs through the whole log and supplies the ids, the stroke and the running start
 * time, so the nodes must be written in swimming order.
 */
#include "export/workout/EarlierNodes.h"

#include "export/workout/WorkoutXml.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace lanewise::workout {

namespace {

// Both counters are raised before use, so the first interval and the first length are each 0.
// Length ids run on across sets: two sets of four lengths give 0 to 7. The parentId stays 0
// throughout.
struct EarlierState {
    std::int32_t intervalId = -1;
    std::int32_t lengthId = -1;
    std::int32_t parentId = 0;
    std::int32_t timeOffset = 0;  // whole seconds
    NodeStroke stroke;
};

void writeFigures(QXmlStreamWriter& xml, std::int32_t swolf, std::int32_t strokes,
                  std::int32_t strokeRate, std::int32_t speed, const EarlierState& state,
                  const QString& distance) {
    const QString actual = QStringLiteral("actual");
    writeEmpty(xml, QStringLiteral("swolf"), {{actual, Str(swolf)}});
    writeEmpty(xml, QStringLiteral("strokeCount"), {{actual, Str(strokes)}});
    writeEmpty(xml, QStringLiteral("strokeRate"), {{actual, Str(strokeRate)}});
    writeEmpty(xml, QStringLiteral("speed"), {{actual, Str(speed)}});
    writeStroke(xml, state.stroke);
    writeElement(xml, QStringLiteral("distance"), distance);
}

}  // namespace

void writeEarlierNodes(QXmlStreamWriter& xml, const Log& log, bool metric) {
    EarlierState state;
    for (auto [i, set] : log.storedSets()) {
        xml.writeStartElement(QStringLiteral("span"));
        state.intervalId += 1;
        writeNodeHead(xml, Str(set->DurationSecs()), state.intervalId, state.parentId,
                      QStringLiteral("Interval"), state.timeOffset);
        xml.writeStartElement(QStringLiteral("data"));
        // Must come before writeFigures, which takes the stroke from the state; the set's lengths
        // then repeat it.
        state.stroke.choose(set->StrokeType);
        writeFigures(xml, set->Efficiency(metric), set->Strokes, set->StrokeRate(metric),
                     set->Speed(metric), state, Str(set->Distance(metric)));
        xml.writeEndElement();  // data
        xml.writeEndElement();  // span
        // A set's time is counted once: by its lengths when it has lap records, else here.
        if (set->LapDur.empty()) {
            // Added in 64 bits and then clamped, so that a very long log cannot overflow the
            // offset.
            state.timeOffset =
                clampInt32(static_cast<std::int64_t>(state.timeOffset) + set->DurationSecs());
        }

        for (std::size_t j = 0; j < set->LapDur.size(); ++j) {
            const LapTimes& lap = set->LapDur[j];
            state.lengthId += 1;
            xml.writeStartElement(QStringLiteral("span"));
            writeNodeHead(xml, Str(lap.LapSecs), state.lengthId, state.intervalId,
                          QStringLiteral("Length"), state.timeOffset);
            xml.writeStartElement(QStringLiteral("data"));
            // Counts from the start of the set: with a pool length of 25, the third length (j = 2)
            // shows 75. The metric flag plays no part in it.
            const std::int32_t distance = toInt32(log.mPool * static_cast<double>(j + 1));
            writeFigures(xml, lap.Efficiency(metric), lap.Strokes, lap.StrokeRate(metric),
                         lap.Speed(metric), state, Str(distance));
            xml.writeEndElement();  // data
            xml.writeEndElement();  // span
            // Moved on after the node is written, so that each length carries its own start. The
            // offset is whole again after each lap, and no fraction is carried into the next.
            state.timeOffset = toInt32(static_cast<double>(state.timeOffset) + lap.LapSecs);
        }

        if (i != log.setUpperBound()) {
            const std::int32_t rest = set->RestSecs();
            xml.writeStartElement(QStringLiteral("span"));
            // A rest takes the parent id 0 as its own id too, and moves neither counter.
            writeNodeHead(xml, Str(rest), state.parentId, state.parentId, QStringLiteral("Rest"),
                          state.timeOffset);
            writeElement(xml, QStringLiteral("data"), {});
            xml.writeEndElement();  // span
            state.timeOffset = clampInt32(static_cast<std::int64_t>(state.timeOffset) + rest);
        }
    }
}

}  // namespace lanewise::workout
