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
    return QStringLiteral("%1,Ann,1000,1094,40,%2,300,,,,,%3,,%4,%5,,,%6,,,")
        .arg(QLatin1String(date), QLatin1String(time), QLatin1String(set), QLatin1String(setTime))
        .arg(laps)
        .arg(strokes)
        .toUtf8();
}

Imported importInto(const QByteArray& text, Store store, const csvimport::ImportContext& context) {
    Imported imported;
    imported.result = csvimport::importBytes(text, store, context);
    imported.store = std::move(store);
    return imported;
}

const Log& logAt(const Store& store, int year, int dayOfYear, int index) {
    static const Log none;
    const Log* log = store.log({year, dayOfYear, index});
    EXPECT_NE(log, nullptr) << "no log " << index << " on day " << dayOfYear << " of " << year;
    return log ? *log : none;
}

}  // namespace lanewise::testing
