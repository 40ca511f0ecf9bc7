#pragma once
// The few shapes every part of a workout document is written in, and its number rules.

#include <QString>
#include <QXmlStreamWriter>
#include <cstdint>
#include <utility>
#include <vector>

namespace lanewise::workout {

// Attributes in the order they are written.
using Attributes = std::vector<std::pair<QString, QString>>;

// "<name>text</name>", also when the text is empty: the service's format wants both tags.
void writeElement(QXmlStreamWriter& xml, const QString& name, const QString& text);
// "<name a="1" b="2"/>", or "<name/>" without attributes.
void writeEmpty(QXmlStreamWriter& xml, const QString& name, const Attributes& attributes);

// A value cut (not rounded) to hundredths.
double floorHundredths(double value);
// Seconds per 100 units as units per second, cut to hundredths. A pace of 0 gives an infinite
// value, which the number texts write as 0.
double paceToSpeed(double pace);

// The stroke code and name of the interval and length nodes for a set's stroke text. A text
// outside the service's strokes leaves both unchanged and gives false.
bool nodeStroke(const QString& strokeType, std::int32_t& code, QString& name);

// The stroke the nodes name, carried from set to set: a stroke text the service knows sets both
// the code and the name; any other keeps the previous set's, so a set typed by hand with an
// unknown stroke repeats its neighbour's.
struct NodeStroke {
    std::int32_t code = 0;
    QString name;
    void choose(const QString& strokeType) { nodeStroke(strokeType, code, name); }
};

// The head every span node starts with.
void writeNodeHead(QXmlStreamWriter& xml, const QString& duration, std::int32_t id,
                   std::int32_t parentId, const QString& name, double timeOffset);
// The stroke elements of a node's data.
void writeStroke(QXmlStreamWriter& xml, const NodeStroke& stroke);

}  // namespace lanewise::workout
