#pragma once
// Field-by-field comparisons that name what differs: where (a log, a set, a lap), which
// field, the value looked for and the value found, one line each.

#include "model/Durations.h"
#include "model/Store.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <string>

namespace lanewise::testing {

// A text as a failure shows it: quoted, its line ends and CRs made visible.
inline QString shown(const QString& text) {
    return QLatin1Char('"') +
           QString(text)
               .replace(QLatin1Char('\n'), QLatin1String("\\n"))
               .replace(QLatin1Char('\r'), QLatin1String("\\r")) +
           QLatin1Char('"');
}
template <std::int32_t (*Read)(const QString&)>
QString shown(const durations::Text<Read>& text) {
    return shown(text.text());
}
inline QString shown(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}
inline QString shown(std::int32_t value) {
    return QString::number(value);
}
inline QString shown(std::size_t value) {
    return QString::number(value);
}

// A log's place as a failure names it: its date and its index among the day's logs.
inline QString placeText(const LogPlace& place) {
    return QDate(place.year, 1, 1).addDays(place.dayOfYear - 1).toString(Qt::ISODate) +
           QStringLiteral(" #%1").arg(place.index);
}

class FieldMismatches {
public:
    void note(const QString& where, const QString& field, const QString& expected,
              const QString& found) {
        lines_ << QStringLiteral("%1 %2: %3 expected, %4 found").arg(where, field, expected, found);
    }
    template <typename T>
    bool compare(const QString& where, const char* field, const T& expected, const T& found) {
        if (expected == found) {
            return true;
        }
        note(where, QLatin1String(field), shown(expected), shown(found));
        return false;
    }

    bool empty() const { return lines_.isEmpty(); }
    // Every mismatch, one a line; empty when there is none.
    std::string text() const { return lines_.join(QLatin1Char('\n')).toStdString(); }

private:
    QStringList lines_;
};

}  // namespace lanewise::testing
