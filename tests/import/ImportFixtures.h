#pragma once
// Small CSV texts and what the import makes of them.

#include "import/CsvImport.h"
#include "model/Store.h"
#include "store/MasterLogFormat.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <initializer_list>

namespace lanewise::testing {

inline constexpr char kLegacyHeader[] =
    "Date,Name,Dist(M),Dist(Yards),Laps,Time,Calories,Av stroke, Av Speed,Efficiency, Swim "
    "Rating, Set Number, Set Date, Time,Laps,Distance(M), Distance(Y),Strokes,Speed,"
    "Efficiency,Strokerate";

// The first lines of the master log's current and older layouts, as the writer writes them.
inline constexpr const char* kMasterHeader = masterlog::kHeader;
inline constexpr const char* kOlderHeader = masterlog::kOlderHeader;

// Users "Ann", "Ben" and "Cat", Ann current, dates read day first.
csvimport::ImportContext annContext();

// The lines joined with "\n" after each.
QByteArray csv(std::initializer_list<const char*> lines);

// A legacy row of Ann's: date, log time text, set name, set time, set lengths, strokes;
// 1000 m in 40 lengths and 300 kcal.
QByteArray legacyRow(const char* date, const char* time, const char* set, const char* setTime,
                     int laps, int strokes);

// The files of each layout: the header lines, then the rows.
QByteArray legacy(std::initializer_list<QByteArray> rows);
QByteArray oneField(std::initializer_list<QByteArray> rows);
QByteArray master(const QByteArray& header, std::initializer_list<QByteArray> rows);
// A legacy row of a set of 20 lengths and 18 strokes in 0.20.00, its log's time the time.
QByteArray legacyAt(const char* date, const char* time = "0.45.10");
// A one-field row of a swim in a pool of that length, its key (the log's duration) the key,
// and a set of 0:15:00.
QByteArray oneFieldAt(const char* date, const char* key = "0:30:00", const char* pool = "25");
// A row of the master log's current layout: set number set of a heart-rate swim of 0:10:00 at
// 10:00 (its set 0:05:00), the tail after the notes.
QByteArray masterAt(const char* date, const char* set = "1", const char* tail = "");
// A row of the older layout: set number set of a swim of 0:40:00 at 09:00 (its set 0:20:00).
QByteArray olderAt(const char* date, const char* set = "1");

struct Imported {
    csvimport::ImportResult result;
    Store store;
};

// Imports text into a copy of store.
Imported importInto(const QByteArray& text, Store store = {},
                    const csvimport::ImportContext& context = annContext());

// The log at a place; fails the test when there is none.
const Log& logAt(const Store& store, int year, int dayOfYear, int index);

}  // namespace lanewise::testing
