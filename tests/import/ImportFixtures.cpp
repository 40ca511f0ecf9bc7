/*
 * Builds small CSV files for each layout and runs them through the import. The row builders fill a
 * fixed template, so a test names just the fields it cares about; the file builders put header
 * lines before such rows, and importInto feeds the bytes to importBytes. The owner lines written
 * here name Ann or user 1, matching annContext, so a file is not refused for its owner unless a
 * test changes one of the two.
 */
#include "ImportFixtures.h"

namespace lanewise::testing {

csvimport::ImportContext annContext() {
    csvimport::ImportContext context;
    context.UserNumber = 1;
    context.User1 = QStringLiteral("Ann");
    context.User2 = QStringLiteral("Ben");
    context.User3 = QStringLiteral("Cat");
    context.defaultStroke = QStringLiteral("Free");
    context.dateOrder = QStringLiteral("d/m/y");
    return context;
}

QByteArray csv(std::initializer_list<const char*> lines) {
    QByteArray text;
    for (const char* line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

QByteArray legacyRow(const char* date, const char* time, const char* set, const char* setTime,
                     int laps, int strokes) {
    // The call with four texts fills %1 to %4 at once; each later arg takes the lowest number
    // left, so laps must come before strokes.
    return QStringLiteral("%1,Ann,1000,1094,40,%2,300,,,,,%3,,%4,%5,,,%6,,,")
        .arg(QLatin1String(date), QLatin1String(time), QLatin1String(set), QLatin1String(setTime))
        .arg(laps)
        .arg(strokes)
        .toUtf8();
}

namespace {

QByteArray rowsAfter(QByteArray text, std::initializer_list<QByteArray> rows) {
    for (const QByteArray& row : rows) {
        text += row + "\n";
    }
    return text;
}

}  // namespace

QByteArray legacy(std::initializer_list<QByteArray> rows) {
    return rowsAfter(csv({kLegacyHeader, "x,Ann"}), rows);
}

QByteArray oneField(std::initializer_list<QByteArray> rows) {
    return rowsAfter(csv({"Export", "x,1"}), rows);
}

QByteArray master(const QByteArray& header, std::initializer_list<QByteArray> rows) {
    return rowsAfter(header + "\n", rows);
}

QByteArray legacyAt(const char* date, const char* time) {
    return legacyRow(date, time, "Set 1", "0.20.00", 20, 18);
}

// The parameters are date, key, pool, but the template needs the pool before the key, hence the
// changed order in arg.
QByteArray oneFieldAt(const char* date, const char* key, const char* pool) {
    return QStringLiteral("a,b,%1,d,07:30:00,Swim,%2,m,%3,200,40,,,0:15:00,12,500")
        .arg(QLatin1String(date), QLatin1String(pool), QLatin1String(key))
        .toUtf8();
}

QByteArray masterAt(const char* date, const char* set, const char* tail) {
    return QStringLiteral(
               "1,%1,10:00:00,SwimHR,25,,0:10:00,100,4,100,%2,0:05:00,12,2,0,0,0,"
               "Free,,,,,12,New,0:10:00,%3")
        .arg(QLatin1String(date), QLatin1String(set), QLatin1String(tail))
        .toUtf8();
}

QByteArray olderAt(const char* date, const char* set) {
    return QStringLiteral(
               "1,%1,09:00:00,Swim,25,,0:40:00,300,40,1000,%2,0:20:00,16,20,0,0,0,"
               "Free,,,,,3,New")
        .arg(QLatin1String(date), QLatin1String(set))
        .toUtf8();
}

// store is the callee's own copy. importBytes changes it in place, so it is moved out after the
// import.
Imported importInto(const QByteArray& text, Store store, const csvimport::ImportContext& context) {
    Imported imported;
    imported.result = csvimport::importBytes(text, store, context);
    imported.store = std::move(store);
    return imported;
}

// The reference points into store, which must outlive it. When there is no log the check fails
// without stopping, and the static empty log keeps the reference valid.
const Log& logAt(const Store& store, int year, int dayOfYear, int index) {
    static const Log none;
    const Log* log = store.log({year, dayOfYear, index});
    EXPECT_NE(log, nullptr) << "no log " << index << " on day " << dayOfYear << " of " << year;
    return log ? *log : none;
}

}  // namespace lanewise::testing
