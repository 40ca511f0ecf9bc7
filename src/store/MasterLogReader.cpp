#include "store/MasterLogReader.h"

#include "platform/DebugLog.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "store/MasterLogFormat.h"

#include <QAnyStringView>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <vector>

namespace lanewise::masterlog {

namespace {

// The file is read in blocks, so a load never holds the whole file beside the store.
constexpr qint64 kBlockSize = 256 * 1024;

// The last text read from one column, kept so that rows repeating it ("Free", "New", a
// rest time) share one string instead of each holding a copy.
class TextColumn {
public:
    const QString& read(QByteArrayView field) {
        const QByteArrayView bytes = trimmed(field);
        if (!valid_ || !QAnyStringView::equal(text_, QUtf8StringView(bytes))) {
            text_ = QString::fromUtf8(bytes).trimmed();
            valid_ = true;
        }
        return text_;
    }

private:
    QString text_;
    bool valid_ = false;
};

// Cuts a stream of blocks into lines: a byte-order mark before the first line and a CR
// before each LF are dropped, and a last line end gives no extra empty line. A line longer
// than kLongestLine is passed on as too long, without its bytes, which are never held.
class LineFeed {
public:
    template <typename OnLine>
    void feed(QByteArrayView block, OnLine&& onLine) {
        qsizetype start = 0;
        while (start < block.size()) {
            const qsizetype end = block.indexOf('\n', start);
            const QByteArrayView piece =
                block.sliced(start, (end < 0 ? block.size() : end) - start);
            if (!tooLong_ && pending_.size() + piece.size() > kHeldBytes) {
                tooLong_ = true;
                pending_ = QByteArray();
            }
            if (end < 0) {
                if (!tooLong_) {
                    pending_.append(piece);
                }
                return;
            }
            if (tooLong_) {
                deliverTooLong(onLine);
            } else if (pending_.isEmpty()) {
                deliver(piece, onLine);
            } else {
                pending_.append(piece);
                deliver(pending_, onLine);
                pending_.clear();
            }
            start = end + 1;
        }
    }

    template <typename OnLine>
    void finish(OnLine&& onLine) {
        if (tooLong_) {
            deliverTooLong(onLine);
        } else if (!pending_.isEmpty()) {
            deliver(pending_, onLine);
            pending_.clear();
        }
    }

private:
    // Room for the byte-order mark and the CR that are not part of the line.
    static constexpr qsizetype kHeldBytes = kLongestLine + 4;

    template <typename OnLine>
    void deliver(QByteArrayView line, OnLine& onLine) {
        if (first_) {
            first_ = false;
            if (line.startsWith("\xEF\xBB\xBF")) {
                line = line.sliced(3);
            }
        }
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        if (line.size() > kLongestLine) {
            onLine(QByteArrayView(), true);
            return;
        }
        onLine(line, false);
    }

    template <typename OnLine>
    void deliverTooLong(OnLine& onLine) {
        first_ = false;
        tooLong_ = false;
        onLine(QByteArrayView(), true);
    }

    QByteArray pending_;
    bool first_ = true;
    bool tooLong_ = false;
};

class Reader {
public:
    Reader(LoadResult& result, const RandomDraw& draw) : result_(result), draw_(draw) {}

    // False once the reader wants no more lines (a refused header).
    bool wantsLines() const { return !refused_; }
    bool sawAnyLine() const { return lineNumber_ > 0; }

    void line(QByteArrayView text, bool tooLong) {
        ++lineNumber_;
        if (lineNumber_ == 1) {
            header(tooLong ? QByteArrayView() : text);
        } else if (refused_) {
            return;
        } else if (tooLong) {
            skip("longer than a row can be");
        } else {
            row(text);
        }
    }

    // Once every line is in. A source without a single line (an empty file) holds no
    // session: it is treated as a missing one.
    void finish() {
        if (!sawAnyLine()) {
            result_.status = LoadStatus::Missing;
            return;
        }
        closeCurrentLog();
        if (result_.status == LoadStatus::Loaded && result_.unreadRows() > 0) {
            result_.status = LoadStatus::RowsSkipped;
        }
    }

private:
    void header(QByteArrayView text) {
        if (text == QByteArrayView(kHeader)) {
            result_.layout = Layout::Current;
        } else if (text == QByteArrayView(kOlderHeader)) {
            result_.layout = Layout::Older;
        } else {
            refused_ = true;
            result_.status = LoadStatus::HeaderRefused;
        }
    }

    void skip(const char* why) {
        ++result_.skippedRows;
        qCDebug(lcLanewise) << "master log line" << lineNumber_ << "skipped:" << why;
    }

    // The row's date from "day/month/year"; nullopt for too few parts, an impossible date
    // or a year the store cannot hold.
    std::optional<QDate> rowDate(QByteArrayView field) {
        if (dateValid_ && field == QByteArrayView(dateRaw_)) {
            return date_;
        }
        const qsizetype first = field.indexOf('/');
        const qsizetype second = first < 0 ? -1 : field.indexOf('/', first + 1);
        if (second < 0) {
            return std::nullopt;
        }
        const qsizetype third = field.indexOf('/', second + 1);
        const QByteArrayView yearPart =
            third < 0 ? field.sliced(second + 1) : field.sliced(second + 1, third - second - 1);
        const int day = toInt32(numberOf(field.first(first)));
        const int month = toInt32(numberOf(field.sliced(first + 1, second - first - 1)));
        const int year = toInt32(numberOf(yearPart));
        const QDate date(year, month, day);
        if (year < kFirstYear || year > kLastYear || !date.isValid()) {
            return std::nullopt;
        }
        dateRaw_ = field.toByteArray();
        date_ = date;
        dateValid_ = true;
        return date;
    }

    void row(QByteArrayView text) {
        splitFields(text, fields_);
        const int count = static_cast<int>(fields_.size());
        const bool current = result_.layout == Layout::Current;
        // Column 23 in every row; a row that starts a log also needs column 24, and in the
        // current layout a row with a set also column 25 (its notes).
        if (count <= col::Status) {
            skip(count <= 1 ? "blank or without fields" : "too few fields");
            return;
        }
        const std::optional<QDate> date = rowDate(fields_[col::Date]);
        if (!date) {
            skip("no date the store can hold");
            return;
        }
        const std::int32_t number = intOf(fields_[col::SetNumber]);
        if (number < 0 || number > kHighestSetNumber) {
            skip("set number out of range");
            return;
        }
        if (current && number > 0 && count < kRowFields) {
            skip("too few fields for a set");
            return;
        }
        const QString& status = statusColumn_.read(fields_[col::Status]);
        const QString& time = timeColumn_.read(fields_[col::Time]);
        const std::int32_t user = intOf(fields_[col::User]);

        // A row continues the log before it only when nothing says a new log starts: the
        // same date, status, time and user, and a set number after the first of a log that
        // has sets. A set number 1 again, or the row of a log without sets, is a new log.
        const bool continues = current_ && *date == previousDate_ &&
                               textEquals(status, previousStatus_) &&
                               textEquals(time, previousTime_) && user == current_->User &&
                               current_->setUpperBound() >= 1 && number >= 2;
        if (!continues) {
            if (count <= col::OriginalDuration) {
                skip("too few fields to start a log");
                return;
            }
            startLog(*date, user, time, status);
        } else if (differsFromItsLog(count, time, status)) {
            // The store keeps a log's values once, from its first row: what this row says
            // otherwise is not kept, so the file must not be replaced unseen.
            ++result_.differingRows;
            qCDebug(lcLanewise) << "master log line" << lineNumber_
                                << "differs from the first row of its log";
        }
        if (number > 0) {
            readSet(number, count);
        }
        ++result_.rowsRead;
        previousDate_ = *date;
        previousStatus_ = status;
        previousTime_ = time;
    }

    // Whether a row that continues the current log holds other log values than the row
    // that started it (compared as read, so "25" and "25.0" agree).
    bool differsFromItsLog(int count, const QString& time, const QString& status) {
        const Log& log = *current_;
        if (time != log.LogTime || status != log.Edited) {
            return true;  // equal but for letter case
        }
        if (typeColumn_.read(fields_[col::Type]) != log.LogType ||
            numberOf(trimmed(fields_[col::Pool])) != log.mPool ||
            durationColumn_.read(fields_[col::Duration]) != log.TotalDuration ||
            intOf(fields_[col::Calories]) != log.Calories ||
            intOf(fields_[col::TotalLaps]) != log.TotalLengths ||
            intOf(fields_[col::Version]) != log.Version) {
            return true;
        }
        return count > col::OriginalDuration &&
               originalColumn_.read(fields_[col::OriginalDuration]) != log.OriginalDuration;
    }

    void closeCurrentLog() {
        if (current_) {
            current_->setno.shrink_to_fit();
        }
    }

    void startLog(const QDate& date, std::int32_t user, const QString& time,
                  const QString& status) {
        closeCurrentLog();
        // Rows of a date that come in more than one run add to the day already there.
        Day* day = result_.store.ensureDay(date.year(), date.dayOfYear());
        Log& log = day->logentry.emplace_back();
        log.User = user;
        log.LogTime = time;
        log.LogType = typeColumn_.read(fields_[col::Type]);
        log.mPool = numberOf(trimmed(fields_[col::Pool]));
        log.TotalDuration = durationColumn_.read(fields_[col::Duration]);
        log.Calories = intOf(fields_[col::Calories]);
        log.TotalLengths = intOf(fields_[col::TotalLaps]);
        log.Version = intOf(fields_[col::Version]);
        log.Edited = status;
        log.OriginalDuration = originalColumn_.read(fields_[col::OriginalDuration]);
        current_ = &log;
    }

    void readSet(int number, int count) {
        Log& log = *current_;
        // No gaps among the sets: a number beyond the next free slot takes that slot. A
        // lower number replaces its set and drops the ones after it.
        const int next = std::max(0, log.setUpperBound()) + 1;
        const int slot = std::min(number, next);
        log.setno.resize(slot + 1);
        Set& set = log.setno[slot].emplace();
        set.Duration = setDurationColumn_.read(fields_[col::SetDuration]);
        set.StrokeType = strokeColumn_.read(fields_[col::StrokeType]);
        if (set.StrokeType.isEmpty()) {
            // The writer writes an empty stroke type as "Free": read it so at once, or the
            // set would change from one start to the next.
            set.StrokeType = QStringLiteral("Free");
        }

        if (result_.layout == Layout::Current) {
            const int marker = findMarker(count);
            set.Notes = joinNotes(marker < 0 ? count : marker);
            if (marker >= 0) {
                if (tailFits(marker, count, false)) {
                    readTail(set, marker);
                } else {
                    ++result_.droppedTails;
                    qCDebug(lcLanewise) << "master log line" << lineNumber_
                                        << "kept without its tail: it does not fit the row";
                }
            }
        } else {
            set.Notes = notesColumn_.read(fields_[col::OlderNotes]);
        }
        set.Strokes = intOf(fields_[col::Strokes]);
        set.Laps = intOf(fields_[col::Laps]);
        // The log's pool length, as the writer repeats it in every row.
        set.mPoolLength = log.mPool;
        set.Calk = log.CalK();
    }

    // Whether a marker at field i is followed by the fields its lap and sample counts need
    // (exactly them when exact is set, as the writer writes them).
    bool tailFits(int i, int count, bool exact) const {
        if (i + kTailFixedFields >= count) {
            return false;
        }
        const std::int64_t lastLap = intOf(fields_[i + 7]);
        const std::int64_t lastSample = intOf(fields_[i + 8]);
        if (lastLap < -1 || lastSample < -1) {
            return false;
        }
        const std::int64_t needed = i + 1 + kTailFixedFields + 2 * (lastLap + 1) + lastSample + 1;
        return exact ? needed == count : needed <= count;
    }

    // The tail marker is looked for from column 26 on. Notes may hold the marker's word
    // themselves; the writer's own marker is the one whose tail fills the row exactly, and
    // only when none does is the first one taken.
    int findMarker(int count) const {
        int first = -1;
        for (int i = col::Notes + 1; i < count; ++i) {
            if (fields_[i] == QByteArrayView(kTailMarker)) {
                if (tailFits(i, count, true)) {
                    return i;
                }
                if (first < 0) {
                    first = i;
                }
            }
        }
        return first;
    }

    // Notes are column 25 and every field after it up to the marker (or the row's end),
    // each trimmed, joined by ",".
    QString joinNotes(int end) {
        if (end <= col::Notes + 1) {
            return notesColumn_.read(fields_[col::Notes]);
        }
        QString notes = QString::fromUtf8(trimmed(fields_[col::Notes])).trimmed();
        for (int i = col::Notes + 1; i < end; ++i) {
            notes += QLatin1Char(',');
            notes += QString::fromUtf8(trimmed(fields_[i])).trimmed();
        }
        return notes;
    }

    void readTail(Set& set, int i) {
        set.avgHR = intOf(fields_[i + 1]);
        set.maxHR = intOf(fields_[i + 2]);
        set.minHR = intOf(fields_[i + 3]);
        if (set.avgHR == 15) {
            // The watch's mark for a set without heart rate.
            set.avgHR = set.maxHR = set.minHR = 0;
        }
        set.RestTime = restColumn_.read(fields_[i + 5]);
        set.settype = setTypeColumn_.read(fields_[i + 6]);
        const int lastLap = intOf(fields_[i + 7]);
        const int lastSample = intOf(fields_[i + 8]);
        int cursor = i + 1 + kTailFixedFields;

        const std::int32_t poolMetres = toInt32(current_->mPool);
        set.LapDur.resize(static_cast<std::size_t>(lastLap + 1));
        for (LapTimes& lap : set.LapDur) {
            lap.LapSecs = numberOf(trimmed(fields_[cursor]));
            lap.Strokes = intOf(fields_[cursor + 1]);
            lap.mPoolLength = poolMetres;
            cursor += 2;
        }
        samples_.resize(static_cast<std::size_t>(lastSample + 1));
        set.HeartRate.resize(samples_.size());
        for (std::size_t m = 0; m < samples_.size(); ++m) {
            samples_[m] = intOf(fields_[cursor++]);
            set.HeartRate[m].HR = samples_[m];
        }
        repairHeartRate(samples_, set, draw_);
    }

    LoadResult& result_;
    const RandomDraw& draw_;
    qsizetype lineNumber_ = 0;
    bool refused_ = false;

    std::vector<QByteArrayView> fields_;
    std::vector<std::int32_t> samples_;
    Log* current_ = nullptr;  // stays valid: its day only grows in startLog, which moves it
    QDate previousDate_;
    QString previousStatus_;
    QString previousTime_;

    QByteArray dateRaw_;
    QDate date_;
    bool dateValid_ = false;

    TextColumn statusColumn_, timeColumn_, typeColumn_, durationColumn_, originalColumn_;
    TextColumn setDurationColumn_, strokeColumn_, notesColumn_, restColumn_, setTypeColumn_;
};

}  // namespace

LoadResult parse(const QByteArray& bytes, const RandomDraw& draw) {
    LoadResult result;
    Reader reader(result, draw);
    LineFeed feed;
    auto onLine = [&reader](QByteArrayView line, bool tooLong) { reader.line(line, tooLong); };
    feed.feed(bytes, onLine);
    feed.finish(onLine);
    reader.finish();
    return result;
}

LoadResult loadFile(const QString& path, const RandomDraw& draw) {
    LoadResult result;
    result.path = path;
    const QFileInfo info(path);
    if (!info.exists()) {
        result.status = LoadStatus::Missing;
        return result;
    }
    QFile file(path);
    if (!openRegularFile(file)) {
        qCWarning(lcLanewise) << "cannot open the master log:" << path << file.errorString();
        result.status = LoadStatus::CannotOpen;
        return result;
    }
    Reader reader(result, draw);
    LineFeed feed;
    auto onLine = [&reader](QByteArrayView line, bool tooLong) { reader.line(line, tooLong); };
    QByteArray block(kBlockSize, Qt::Uninitialized);
    qint64 got = 0;
    while (reader.wantsLines() && (got = file.read(block.data(), kBlockSize)) > 0) {
        feed.feed(QByteArrayView(block.constData(), got), onLine);
    }
    if (got < 0) {
        qCWarning(lcLanewise) << "cannot read the master log:" << path << file.errorString();
        result.store.clear();
        result.status = LoadStatus::CannotOpen;
        return result;
    }
    if (reader.wantsLines()) {
        feed.finish(onLine);
    }
    reader.finish();
    return result;
}

LoadResult load(const QString& member, const RandomDraw& draw) {
    const auto path = masterLogPath(member);
    if (!path) {
        LoadResult result;
        result.status = LoadStatus::BadMemberName;
        return result;
    }
    return loadFile(*path, draw);
}

}  // namespace lanewise::masterlog
