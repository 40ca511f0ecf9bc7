#pragma once
// What a file in the master log's layout carries, field by field, against the store it was
// written from: every column of every row and every field of a set's tail, the computed
// columns as the store's figures read in the unit the file was written in.

#include "support/FieldMismatches.h"

#include "model/Store.h"
#include "store/MasterLogFormat.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace lanewise::testing {

// A set's notes as a row gives them back: a line end in them is written as a blank (a row
// holds no line end), and the pieces between their commas are read without the blanks at
// their ends.
inline QString notesAsRead(const QString& notes) {
    QStringList pieces = QString(notes).replace(QLatin1Char('\n'), QLatin1Char(' ')).split(',');
    for (QString& piece : pieces) {
        piece = piece.trimmed();
    }
    return pieces.join(QLatin1Char(','));
}

namespace rowscheck {

// One row's fields, compared with what the store holds.
class Row {
public:
    Row(FieldMismatches& out, const QString& where, const QByteArray& line)
        : out_(out), where_(where), fields_(QString::fromUtf8(line).split(QLatin1Char(','))) {}

    qsizetype count() const { return fields_.size(); }
    QString field(qsizetype i) const { return fields_.value(i); }

    void text(qsizetype i, const QString& name, const QString& expected) {
        if (field(i) != expected) {
            out_.note(where_, columnName(i, name), shown(expected), shown(field(i)));
        }
    }
    void number(qsizetype i, const QString& name, double expected) {
        bool ok = false;
        const double found = field(i).toDouble(&ok);
        if (!ok || found != expected) {
            out_.note(where_, columnName(i, name), shown(expected), shown(field(i)));
        }
    }
    void empty(qsizetype from, qsizetype to) {
        for (qsizetype i = from; i <= to; ++i) {
            text(i, "(empty)", QString());
        }
    }
    void fieldCount(qsizetype expected) {
        if (count() != expected) {
            out_.note(where_, QStringLiteral("field count"), QString::number(expected),
                      QString::number(count()));
        }
    }

    // The first field from `from` on that is the tail marker itself; -1 for none. A piece
    // of the notes that is the marker's word is written with a blank before it.
    qsizetype marker(qsizetype from) const {
        for (qsizetype i = from; i < count(); ++i) {
            if (field(i) == QLatin1String(masterlog::kTailMarker)) {
                return i;
            }
        }
        return -1;
    }

private:
    static QString columnName(qsizetype i, const QString& name) {
        return QStringLiteral("field %1 (%2)").arg(i).arg(name);
    }

    FieldMismatches& out_;
    QString where_;
    QStringList fields_;
};

inline QString dateText(const LogPlace& place) {
    const QDate date = QDate(place.year, 1, 1).addDays(place.dayOfYear - 1);
    return QStringLiteral("%1/%2/%3").arg(date.day()).arg(date.month()).arg(date.year());
}

// Columns 0 to 9 and 22 to 24, which every row of a log repeats.
inline void logColumns(Row& row, const LogPlace& place, const Log& log, bool metric) {
    row.number(0, "User Number", log.User);
    row.text(1, "Date", dateText(place));
    row.text(2, "Time", log.LogTime);
    row.text(3, "Type", log.LogType);
    row.number(4, "Pool Length", log.mPool);
    row.empty(5, 5);
    row.text(6, "Duration", log.TotalDuration);
    row.number(7, "Calories", log.Calories);
    row.number(8, "Total Laps", log.TotalLengths);
    row.number(9, "Total Distance", log.TotalDistance(metric));
    row.number(22, "Watch Version", log.Version);
    row.text(23, "Status", log.Edited);
    row.text(24, "original duration", log.OriginalDuration);
}

// Whether a set holds anything only its row's tail carries; without a tail its calorie factor
// reads back as its log's.
inline bool needsTail(const Log& log, const Set& set) {
    return !set.LapDur.empty() || !set.HeartRate.empty() || set.avgHR != 0 || set.maxHR != 0 ||
           set.minHR != 0 || !set.RestTime.isEmpty() || !set.settype.isEmpty() ||
           set.Calk != log.CalK();
}

inline void tail(Row& row, qsizetype m, const Set& set) {
    row.number(m + 1, "avgHR", set.avgHR);
    row.number(m + 2, "maxHR", set.maxHR);
    row.number(m + 3, "minHR", set.minHR);
    row.number(m + 4, "Calk", set.Calk);
    row.text(m + 5, "rest", set.RestTime);
    row.text(m + 6, "set type", set.settype);
    row.number(m + 7, "last lap", double(set.LapDur.size()) - 1);
    row.number(m + 8, "last sample", double(set.HeartRate.size()) - 1);
    const qsizetype laps = qsizetype(set.LapDur.size());
    const qsizetype samples = qsizetype(set.HeartRate.size());
    row.fieldCount(m + 9 + 2 * laps + samples);
    for (qsizetype l = 0; l < laps; ++l) {
        const LapTimes& lap = set.LapDur[std::size_t(l)];
        row.number(m + 9 + 2 * l, QStringLiteral("lap %1 seconds").arg(l + 1), lap.LapSecs);
        row.number(m + 10 + 2 * l, QStringLiteral("lap %1 strokes").arg(l + 1), lap.Strokes);
    }
    for (qsizetype h = 0; h < samples; ++h) {
        row.number(m + 9 + 2 * laps + h, QStringLiteral("sample %1").arg(h + 1),
                   set.HeartRate[std::size_t(h)].HR);
    }
}

inline void setRow(Row& row, int number, const Log& log, const Set& set, bool metric,
                   FieldMismatches& out, const QString& where) {
    row.number(10, "Set Number", number);
    row.text(11, "Set Duration", set.Duration);
    row.number(12, "Average Strokes", set.Strokes);
    row.number(13, "Distance", set.Laps);
    row.number(14, "Speed", set.Speed(metric));
    row.number(15, "Efficiency", set.Efficiency(metric));
    row.number(16, "Stroke Rate", set.StrokeRate(metric));
    row.text(17, "stroke", set.StrokeType);
    row.empty(18, 21);
    const qsizetype m = row.marker(masterlog::kRowFields);
    QStringList notes;
    for (qsizetype i = masterlog::col::Notes; i < (m < 0 ? row.count() : m); ++i) {
        notes << row.field(i).trimmed();
    }
    if (notes.join(QLatin1Char(',')) != notesAsRead(set.Notes)) {
        out.note(where, QStringLiteral("notes"), shown(notesAsRead(set.Notes)),
                 shown(notes.join(QLatin1Char(','))));
    }
    if ((m >= 0) != needsTail(log, set)) {
        out.note(where, QStringLiteral("tail"), needsTail(log, set) ? "a tail" : "none",
                 m >= 0 ? "a tail" : "none");
    } else if (m >= 0) {
        tail(row, m, set);
    }
}

}  // namespace rowscheck

// The mismatches between a file in the master log's layout, written in metres or in yards,
// and the store it was written from: a line for each field, and for each row too many or
// too few.
inline FieldMismatches rowsAgainstStore(const QByteArray& file, const Store& store, bool metric) {
    FieldMismatches out;
    QList<QByteArray> lines = file.split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty()) {
        lines.removeLast();
    }
    out.compare(QStringLiteral("line 1"), "header", QString(masterlog::kHeader),
                QString::fromUtf8(lines.value(0)));
    qsizetype next = 1;
    const auto nextLine = [&]() { return next < lines.size() ? lines[next++] : QByteArray(); };
    store.forEachLog([&](const LogPlace& place, const Log& log) {
        const QString where = placeText(place) + QLatin1Char(' ') + log.LogType;
        if (!log.hasSets()) {
            rowscheck::Row row(out, where, nextLine());
            rowscheck::logColumns(row, place, log, metric);
            row.empty(10, 21);
            row.empty(25, 25);
            row.fieldCount(masterlog::kRowFields);
            return;
        }
        int number = 0;
        forEachSet(log, [&](const Set& set) {
            const QString at = where + QStringLiteral(" set %1").arg(++number);
            rowscheck::Row row(out, at, nextLine());
            rowscheck::logColumns(row, place, log, metric);
            rowscheck::setRow(row, number, log, set, metric, out, at);
        });
    });
    if (next != lines.size()) {
        out.note(QStringLiteral("file"), QStringLiteral("lines"), QString::number(next),
                 QString::number(lines.size()));
    }
    return out;
}

}  // namespace lanewise::testing
