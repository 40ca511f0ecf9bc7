/*
 * Builds file name stems from a log's day and LogTime in three spellings. Each puts the day first
 * and the time after it, drops separators in its own way and ends in oneComponent, so no text in
 * LogTime can bring a path separator into the result. Nothing is kept between calls.
 */
#include "export/LogFileName.h"

#include "platform/Dates.h"

#include <QStringList>
#include <array>
#include <optional>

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
    // An empty name doesn't count as dots, so oneComponent returns it empty.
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

// The hours, minutes and seconds of a clock text, each of one to three digits.
std::optional<std::array<int, 3>> clockParts(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3) {
        return std::nullopt;
    }
    // Seconds stay 0 when only two parts are given, so "10:23" and "10:23:00" give the same stem.
    std::array<int, 3> values{0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part.isEmpty() || part.size() > 3) {
            return std::nullopt;
        }
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                return std::nullopt;
            }
        }
        values[static_cast<std::size_t>(i)] = part.toInt();
    }
    return values;
}

}  // namespace

QString logStem(const QDate& day, const QString& logTime) {
    QString text = digits(day.day(), 2) + digits(day.month(), 2) + digits(day.year(), 4);
    if (const auto clock = clockParts(logTime)) {
        for (const int part : *clock) {
            text += digits(part, 2);
        }
    } else {
        // "10:00:00.5" lands here, since its last part has four characters, and adds "1000005".
        QString rest = logTime;
        rest.remove(QLatin1Char(':'));
        rest.remove(QLatin1Char('.'));
        text += rest;
    }
    return oneComponent(text);
}

QString logFileStem(const QDate& date, const QString& logTime) {
    QString text = shortDate(date) + logTime;
    removeFirst(text, QLatin1Char('/'));
    removeFirst(text, QLatin1Char('/'));
    removeFirst(text, QLatin1Char(':'));
    removeFirst(text, QLatin1Char(':'));
    return oneComponent(text);
}

QString uploadMarkerStem(const QDate& day, const QString& logTime) {
    // Without padding, 1 November and 11 January 2013 both begin "1112013", so this name alone
    // doesn't identify a log; uploadMarkerOf also compares the start inside the document.
    QString text = QString::number(day.day()) + QString::number(day.month()) +
                   QString::number(day.year()) + logTime;
    for (const QChar c : {QLatin1Char('/'), QLatin1Char(':'), QLatin1Char('.')}) {
        removeFirst(text, c);
        removeFirst(text, c);
    }
    return oneComponent(text);
}

QString oneComponent(const QString& name) {
    // "." and ".." would name folders; ".." becomes "__".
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
