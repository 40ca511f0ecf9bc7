#pragma once
// Stores and rows shared by the master log tests.

#include "model/Store.h"
#include "support/LogBuilder.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace lanewise::testing {

// A store holding every kind of log the file must carry, in the form the reader gives it
// back (trimmed texts, notes without blanks at their commas, plausible heart rates, every
// set's calorie factor equal to its log's, every lap's average strokes its set's), so that its file
// reads and rewrites to the same bytes.
Store everyKindStore();

// A log of the fixtures with the fields named and, where they are left empty or at 0, the half
// hour (now and as first recorded), the 250 calories and the version 7 that the rows of
// rowText() carry.
Log fixtureLog(LogFigures spec);
// Gives every set the log's pool length and calorie factor, and every length the log's pool
// and no strokes average, as the reader would.
void finishLog(Log& log);

// Fields of one master-log row, with the defaults of a plain set row.
struct RowTexts {
    QString user = "1";
    QString date = "5/3/2011";
    QString time = "09:00:00";
    QString type = "Swim";
    QString pool = "25";
    QString setNumber = "1";
    QString setDuration = "00:05:00";
    QString strokes = "16";
    QString laps = "20";
    QString stroke = "Free";
    QString status = "New";
    QString notes;
    QString tail;  // everything after the notes, with its leading "," (empty: no tail)
};
// The row's text with 26 fields (more when notes or tail hold commas).
QString rowText(const RowTexts& spec);
// A master log: the header (current or older), then the rows, each with a line end.
QByteArray fileOf(const QStringList& rows, bool olderHeader = false);

// A golden file of tests/data/store.
QByteArray golden(const QString& name);
// Compares bytes with a golden file; on a mismatch the actual bytes are left beside the
// build for people to look at.
::testing::AssertionResult matchesGolden(const QByteArray& actual, const QString& name);

// Writes the bytes as the whole file; fails the test when it cannot.
void writeFile(const QString& path, const QByteArray& bytes);
// Replaces the file as sync tools and editors do: the bytes are written to a new file beside
// it, which is renamed over it. A reader's open handle keeps the file it had.
void renameOver(const QString& path, const QByteArray& bytes);

// A test on an emptied data folder; a replace fault the test sets goes with it.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// A deterministic draw for the heart-rate repair: always the given value.
inline auto fixedDraw(int value) {
    return [value](int, int) { return value; };
}

}  // namespace lanewise::testing
