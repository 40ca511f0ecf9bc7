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
