#pragma once
// Small stores for the workout document tests, and a reader that takes a document apart.

#include "app/userfile/UserFileFields.h"
#include "model/Store.h"
#include "support/LogBuilder.h"

#include <gtest/gtest.h>
#include <QMap>
#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>

// Readable failures for texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace lanewise::workoutfixtures {

using testing::LapFigures;
using testing::LogFigures;
using testing::makeLog;
using testing::makeSet;
using testing::SetFigures;

// A store holding the one log on a day; its place is returned.
LogPlace storeLog(Store& store, int year, int dayOfYear, const LogFigures& spec);

// A set of one 100-unit length whose pace in seconds per 100 m is its duration: the way to
// give a set an exact speed.
SetFigures paceSet(int seconds, int strokes = 20);

// "Ann", ann@example.com, pw1 as user 1.
UserFileFields annAccount();
// The "Swim" log of 4 March 2012 at 10:00: 25 m, 3:00, sets of 4 lengths in 1:40 (16 strokes,
// rest 0:30) and of 2 lengths in 0:50 (20 strokes).
LogFigures annSwim();
inline constexpr int kAnnYear = 2012;
inline constexpr int kAnnDay = 64;

// One "span" of the node text, or one element of the summary's data.
struct Node {
    QString name;                                   // "Interval", "Length" or "Rest"
    QMap<QString, QString> text;                    // child element texts: duration, id...
    QMap<QString, QMap<QString, QString>> figures;  // data children's attributes by element
    QMap<QString, QString> hr;                      // attributes of the hr element
};

// The spans of a node text; fails the test when the text is not well-formed.
std::vector<Node> parseNodes(const QString& nodes);
// Whether the text is one well-formed XML element, with the reader's error if not.
::testing::AssertionResult wellFormed(const QString& text);
// The text of the first element of that name, or a null text.
QString elementText(const QString& document, const QString& name);

// Compares with tests/data/export/<name>; the actual bytes are kept in the build tree.
::testing::AssertionResult matchesGolden(const QString& actual, const QString& name);

}  // namespace lanewise::workoutfixtures
