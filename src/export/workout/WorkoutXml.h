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

}  // namespace lanewise::workout
