#include "store/MasterLogWriter.h"

#include "model/Store.h"
#include "platform/DebugLog.h"
#include "store/MasterLogFormat.h"
#include "store/MasterLogGuard.h"

#include <QFile>
#include <algorithm>
#include <cstring>

namespace lanewise::masterlog {

namespace {

// Rough bytes per row and per tail entry, so the output grows in few steps.
constexpr qsizetype kRowEstimate = 128;
constexpr qsizetype kTailEntryEstimate = 8;

qsizetype estimateSize(const Store& store) {
    qsizetype size = sizeof kHeader;
    store.forEachLog([&size](const LogPlace&, const Log& log) {
        size += kRowEstimate;
        for (const auto& slot : log.setno) {
            if (slot) {
                size += kRowEstimate +
                        kTailEntryEstimate * static_cast<qsizetype>(slot->LapDur.size() * 2 +
                                                                    slot->HeartRate.size());
            }
        }
    });
    return size;
}

// One field and the "," that ends it.
void intField(std::string& out, std::int64_t value) {
    appendInt(out, value);
    out += ',';
}

void doubleField(std::string& out, double value) {
    appendDouble(out, value);
    out += ',';
}

void textField(std::string& out, const QString& text) {
    appendText(out, text);
    out += ',';
}

// Columns 0 to 9 of a log's rows, each followed by ",".
std::string logHead(const Log& log, const std::string& date, bool metric) {
    std::string head;
    intField(head, log.User);
    head += date;
    head += ',';
    textField(head, log.LogTime);
    textField(head, log.LogType);
    doubleField(head, log.mPool);
    head += ',';  // column 5 is empty
    textField(head, log.TotalDuration);
    intField(head, log.Calories);
    intField(head, log.TotalLengths);
    doubleField(head, log.TotalDistance(metric));
    return head;
}

// Columns 22 to 24, each followed by ",", so column 25 comes next.
std::string logTail(const Log& log) {
    std::string tail;
    intField(tail, log.Version);
    textField(tail, log.Edited);
    textField(tail, log.OriginalDuration);
    return tail;
}

// A piece of the notes after their first comma that is the tail marker's word would be
// taken for the marker on the next read. A blank before it keeps it a word: the reader
// trims the blanks at the commas of notes, so the notes read back as they are.
void appendNotes(std::string& out, const QString& notes) {
    if (!notes.contains(QLatin1Char(','))) {
        appendText(out, notes);
        return;
    }
    const QList<QStringView> pieces = QStringView(notes).split(QLatin1Char(','));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            out += ',';
            if (pieces[i] == QLatin1String(kTailMarker)) {
                out += ' ';
            }
        }
        appendText(out, pieces[i].toString());
    }
}

// A set carries a tail when it has laps or samples, or any of the values only the tail
// holds (the calorie factor is the log's, and read from there).
bool hasTail(const Set& set) {
    return !set.LapDur.empty() || !set.HeartRate.empty() || set.avgHR != 0 || set.maxHR != 0 ||
           set.minHR != 0 || !set.RestTime.isEmpty() || !set.settype.isEmpty();
}

void appendSetRow(std::string& out, const std::string& head, const std::string& tail, int number,
                  const Set& set, bool metric, StrokeColumn strokeColumn) {
    out += head;
    intField(out, number);
    textField(out, set.Duration);
    intField(out, set.Strokes);
    intField(out, set.Laps);
    intField(out, set.Speed(metric));
    intField(out, set.Efficiency(metric));
    intField(out, set.StrokeRate(metric));
    if (set.StrokeType.isEmpty() && strokeColumn == StrokeColumn::FreeWhenEmpty) {
        out += "Free";
    } else {
        appendText(out, set.StrokeType);
    }
    out += ",,,,,";  // column 17 ends, 18 to 21 are empty
    out += tail;
    appendNotes(out, set.Notes);
    if (hasTail(set)) {
        out += ',';
        out += kTailMarker;
        out += ',';
        intField(out, set.avgHR);
        intField(out, set.maxHR);
        intField(out, set.minHR);
        doubleField(out, set.Calk);
        textField(out, set.RestTime);
        textField(out, set.settype);
        intField(out, static_cast<std::int64_t>(set.LapDur.size()) - 1);
        appendInt(out, static_cast<std::int64_t>(set.HeartRate.size()) - 1);
        for (const LapTimes& lap : set.LapDur) {
            out += ',';
            appendDouble(out, lap.LapSecs);
            out += ',';
            appendInt(out, lap.Strokes);
        }
        for (const HeartRate& sample : set.HeartRate) {
            out += ',';
            appendInt(out, sample.HR);
        }
    }
    out += kLineEnd;
}

// Whether the file is a regular file whose bytes are these: a start after a start writes
// what it has just read, and the file can be left as it is.
bool holdsExactly(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!openRegularFile(file) || file.size() != bytes.size()) {
        return false;
    }
    constexpr qint64 kBlock = 256 * 1024;
    QByteArray block(kBlock, Qt::Uninitialized);
    qint64 at = 0;
    while (at < bytes.size()) {
        const qint64 got = file.read(block.data(), std::min(kBlock, bytes.size() - at));
        if (got <= 0 || std::memcmp(block.constData(), bytes.constData() + at, size_t(got)) != 0) {
            return false;
        }
        at += got;
    }
    // Nothing more than the size said, in case the file grew meanwhile.
    return file.read(block.data(), 1) == 0;
}

}  // namespace

QByteArray render(const Store& store, bool metric, StrokeColumn strokeColumn) {
    std::string out;
    out.reserve(estimateSize(store));
    out += kHeader;
    out += kLineEnd;
    for (int y = 0; y <= Store::kUpperBound; ++y) {
        const Year* year = store.year(y);
        if (!year) {
            continue;
        }
        // Day slot 0 is never written: no date names it.
        for (int d = 1; d <= Year::kUpperBound; ++d) {
            const Day* day = year->day(d);
            if (!day || day->logentry.empty()) {
                continue;
            }
            const std::string date = dateText(y, d);
            for (const Log& log : day->logentry) {
                const std::string head = logHead(log, date, metric);
                const std::string tail = logTail(log);
                if (!log.hasSets()) {
                    out += head;
                    out += ",,,,,,,,,,,,";  // columns 10 to 21
                    out += tail;            // column 25 stays empty
                    out += kLineEnd;
                    continue;
                }
                // An empty slot among the sets is passed over rather than stopping the file,
                // and the sets after it close up, as the reader would place them anyway.
                int number = 0;
                for (std::size_t n = 1; n < log.setno.size(); ++n) {
                    if (log.setno[n]) {
                        appendSetRow(out, head, tail, ++number, *log.setno[n], metric,
                                     strokeColumn);
                    }
                }
            }
        }
    }
    return QByteArray::fromStdString(out);
}

WriteResult writeTo(const QString& path, const Store& store, bool metric,
                    StrokeColumn strokeColumn) {
    return replaceFile(path, render(store, metric, strokeColumn));
}

SaveResult save(const Store& store, const QString& member, bool metric, MasterLogGuard& guard) {
    qCDebug(lcLanewise) << "createmasterlog";
    SaveResult result;
    const auto path = masterLogPath(member);
    if (!path) {
        result.status = SaveStatus::BadMemberName;
        return result;
    }
    result.path = *path;
    const KeepAside kept = guard.keepAsideBeforeWrite(*path);
    if (kept.status == KeepAside::Status::Failed) {
        result.status = SaveStatus::KeepAsideFailed;
        result.error = kept.error;
        return result;
    }
    result.keptAside = kept.keptPath;
    const QByteArray bytes = render(store, metric);
    if (holdsExactly(*path, bytes)) {
        return result;
    }
    const WriteResult written = replaceFile(*path, bytes);
    if (!written.ok()) {
        result.status = SaveStatus::WriteFailed;
        result.error = written.error;
    }
    return result;
}

}  // namespace lanewise::masterlog
