/*
 * Writes the small elements a workout document is built from to the caller's QXmlStreamWriter, and
 * turns paces and stroke texts into the values they hold. Each element opened here is also ended
 * here, so the caller's parent element stays the current one. writeNodeHead and writeStroke go
 * through writeElement, and the order of their calls is the order in the document.
 */
#include "export/workout/WorkoutXml.h"

#include "platform/Text.h"

#include <cmath>

namespace lanewise::workout {

void writeElement(QXmlStreamWriter& xml, const QString& name, const QString& text) {
    xml.writeStartElement(name);
    // Writing even an empty text closes the start tag, so the element keeps its end tag.
    xml.writeCharacters(text);
    xml.writeEndElement();
}

void writeEmpty(QXmlStreamWriter& xml, const QString& name, const Attributes& attributes) {
    // Qt leaves this tag open for attributes until the next write, so they have to follow at once.
    xml.writeEmptyElement(name);
    for (const auto& [attribute, value] : attributes) {
        xml.writeAttribute(attribute, value);
    }
}

double floorHundredths(double value) {
    return std::floor(value * 100.0) / 100.0;
}

// A pace of 83 gives 100 / 83 = 1.2048, then floor(120.48) / 100 = 1.2.
double paceToSpeed(double pace) {
    return std::floor((100.0 / pace) * 100.0) / 100.0;
}

bool nodeStroke(const QString& strokeType, std::int32_t& code, QString& name) {
    struct Row {
        const char* text;
        std::int32_t code;
        const char* name;
    };
    // An empty stroke text counts as free style.
    static const Row kRows[] = {
        {"Free", 0, "FREESTYLE"},      {"Fly", 1, "FLY"},     {"Back", 2, "BACKSTROKE"},
        {"Breast", 3, "BREASTSTROKE"}, {"Drill", 4, "DRILL"}, {"", 0, "FREESTYLE"},
    };
    // Code and name are assigned together on a match; NodeStroke::choose ignores the result and
    // relies on both staying untouched otherwise.
    for (const Row& row : kRows) {
        if (textEquals(strokeType, QLatin1String(row.text))) {
            code = row.code;
            name = QLatin1String(row.name);
            return true;
        }
    }
    return false;
}

void writeNodeHead(QXmlStreamWriter& xml, const QString& duration, std::int32_t id,
                   std::int32_t parentId, const QString& name, double timeOffset) {
    writeElement(xml, QStringLiteral("duration"), duration);
    writeElement(xml, QStringLiteral("id"), Str(id));
    writeElement(xml, QStringLiteral("parentId"), Str(parentId));
    writeElement(xml, QStringLiteral("name"), name);
    writeElement(xml, QStringLiteral("timeoffset"), Str(timeOffset));
}

void writeStroke(QXmlStreamWriter& xml, const NodeStroke& stroke) {
    writeElement(xml, QStringLiteral("strokeType"), Str(stroke.code));
    writeElement(xml, QStringLiteral("strokeTypeName"), stroke.name);
}

}  // namespace lanewise::workout
