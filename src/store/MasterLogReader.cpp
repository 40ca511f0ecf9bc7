#include "store/MasterLogReader.h"

#include "platform/DebugLog.h"
#include "platform/Files.h"
#include "platform/LineFeed.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "store/MasterLogFormat.h"
#include "store/MasterLogRow.h"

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
constexpr std::size_t kSetsReserved = 16;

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

    void row(QByteArrayView text) {
        row_.split(text);
        const int count = row_.count();
        const bool current = result_.layout == Layout::Current;
        // Column 23 in every row; a row that starts a log also needs column 24, and in the
        // current layout a row with a set also column 25 (its notes).
        if (count <= col::Status) {
            skip(count <= 1 ? "blank or without fields" : "too few fields");
            return;
        }
        const std::optional<QDate> date = row_.date();
        if (!date) {
            skip("no date the store can hold");
            return;
        }
        const std::int32_t number = row_.setNumber();
        if (number < 0 || number > kHighestSetNumber) {
            skip("set number out of range");
            return;
        }
        if (current && number > 0 && count < kRowFields) {
            skip("too few fields for a set");
            return;
        }
        const QString& status = row_.status();
        const QString& time = row_.time();
        const std::int32_t user = row_.user();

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
            startLog(*date, time, status);
        } else if (differsFromItsLog(count, time, status)) {
            // The store keeps a log's values once, from its first row: what this row says
            // otherwise is not kept, so the file must not be replaced unseen.
            ++result_.differingRows;
            qCDebug(lcLanewise) << "master log line" << lineNumber_
                                << "differs from the first row of its log";
        }
        if (number > 0) {
            readSet(number);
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
        if (row_.type() != log.LogType || row_.pool() != log.mPool ||
            row_.duration() != log.TotalDuration ||
            intOf(row_.field(col::Calories)) != log.Calories ||
            intOf(row_.field(col::TotalLaps)) != log.TotalLengths ||
            intOf(row_.field(col::Version)) != log.Version) {
            return true;
        }
        return count > col::OriginalDuration && row_.originalDuration() != log.OriginalDuration;
    }

    void closeCurrentLog() {
        if (current_) {
            current_->setno.shrink_to_fit();
            current_->settleLapAvgStrokes();
        }
    }

    void startLog(const QDate& date, const QString& time, const QString& status) {
        closeCurrentLog();
        // Rows of a date that come in more than one run add to the day already there.
        Day* day = result_.store.ensureDay(date.year(), date.dayOfYear());
        Log& log = day->logentry.emplace_back();
        // Room for the sets most sessions hold, so they are not moved at every few more; the
        // close fits the room to them.
        log.setno.reserve(kSetsReserved);
        row_.fillLog(log, time, status, true);
        current_ = &log;
    }

    void readSet(int number) {
        Log& log = *current_;
        // A lower number replaces its set and drops the ones after it.
        const int slot = MasterLogRow::setSlot(log, number);
        log.setno.resize(slot + 1);
        Set& set = log.setno[slot].emplace();
        row_.fillSetColumns(set);
        if (set.StrokeType.isEmpty()) {
            // The writer writes an empty stroke type as "Free": read it so at once, or the
            // set would change from one start to the next.
            set.StrokeType = QStringLiteral("Free");
        }

        if (result_.layout == Layout::Current) {
            const int marker = row_.findMarker();
            set.Notes = row_.joinNotes(marker < 0 ? row_.count() : marker);
            if (marker >= 0) {
                if (row_.tailFits(marker, false)) {
                    readTail(set, marker);
                } else {
                    ++result_.droppedTails;
                    qCDebug(lcLanewise) << "master log line" << lineNumber_
                                        << "kept without its tail: it does not fit the row";
                }
            }
        } else {
            set.Notes = row_.olderNotes();
        }
        set.Strokes = intOf(row_.field(col::Strokes));
        set.Laps = intOf(row_.field(col::Laps));
        // The log's pool length, as the writer repeats it in every row.
        set.mPoolLength = log.mPool;
        set.Calk = log.CalK();
    }

    void readTail(Set& set, int marker) {
        row_.readTail(set, marker, toInt32(current_->mPool));
        if (set.avgHR == 15) {
            // The watch's mark for a set without heart rate.
            set.avgHR = set.maxHR = set.minHR = 0;
        }
        samples_.resize(set.HeartRate.size());
        for (std::size_t m = 0; m < samples_.size(); ++m) {
            samples_[m] = set.HeartRate[m].HR;
        }
        repairHeartRate(samples_, set, draw_);
    }

    LoadResult& result_;
    const RandomDraw& draw_;
    qsizetype lineNumber_ = 0;
    bool refused_ = false;

    MasterLogRow row_;
    std::vector<std::int32_t> samples_;
    Log* current_ = nullptr;  // stays valid: its day only grows in startLog, which moves it
    QDate previousDate_;
    QString previousStatus_;
    QString previousTime_;
};

}  // namespace

LoadResult parse(const QByteArray& bytes, const RandomDraw& draw) {
    LoadResult result;
    Reader reader(result, draw);
    LineFeed feed(kLongestLine);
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
    LineFeed feed(kLongestLine);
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
