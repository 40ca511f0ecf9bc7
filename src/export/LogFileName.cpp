#include "export/LogFileName.h"

#include "platform/Dates.h"

namespace lanewise::exportnames {

namespace {

// Takes out the first occurrence of c, when there is one.
void removeFirst(QString& text, QChar c) {
    const qsizetype at = text.indexOf(c);
    if (at >= 0) {
        text.remove(at, 1);
    }
}

bool onlyDots(const QString& name) {
    if (name.isEmpty()) {
        return false;
    }
    for (const QChar c : name) {
        if (c != QLatin1Char('.')) {
            return false;
        }
    }
    return true;
}

}  // namespace

QString logFileStem(const QDate& date, const QString& logTime) {
    QString text = shortDate(date) + logTime;
    removeFirst(text, QLatin1Char('/'));
    removeFirst(text, QLatin1Char('/'));
    removeFirst(text, QLatin1Char(':'));
    removeFirst(text, QLatin1Char(':'));
    return oneComponent(text);
}

QString uploadMarkerStem(const QDate& day, const QString& logTime) {
    QString text = QString::number(day.day()) + QString::number(day.month()) +
                   QString::number(day.year()) + logTime;
    for (const QChar c : {QLatin1Char('/'), QLatin1Char(':'), QLatin1Char('.')}) {
        removeFirst(text, c);
        removeFirst(text, c);
    }
    return oneComponent(text);
}

QString oneComponent(const QString& name) {
    if (onlyDots(name)) {
        return QString(name.size(), QLatin1Char('_'));
    }
    QString clean = name;
    for (QChar& c : clean) {
        const char16_t u = c.unicode();
        if (u == u'/' || u == u'\\' || u < 0x20 || u == 0x7F) {
            c = QLatin1Char('_');
        }
    }
    return clean;
}

}  // namespace lanewise::exportnames
