#include "store/MasterLogReader.h"

#include "platform/DebugLog.h"
#include "platform/Files.h"
#include "platform/LineFeed.h"
#include "platform/MappedFile.h"
#include "platform/Numbers.h"
#include "platform/Parallel.h"
#include "platform/Text.h"
#include "store/MasterLogFormat.h"
#include "store/MasterLogRow.h"
#include "store/MasterLogWriter.h"
#include "store/StoreRule.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <future>
#include <iterator>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace lanewise::masterlog {

namespace {

constexpr std::size_t kSetsReserved = 16;

std::optional<Layout> headerLayout(QByteArrayView text) {
    if (text == QByteArrayView(kHeader)) {
        return Layout::Current;
    }
    if (text == QByteArrayView(kOlderHeader)) {
        return Layout::Older;
    }
    return std::nullopt;
}

// What a row's refusal reads of it, so that what it checked is what the row is read with.
struct RowKey {
    QDate date;
    std::int32_t setNumber = 0;
};

// Why a row cannot be read, whatever row stands before it; nullptr for none, and its date
// and set number then in key. Column 23 is in every row, and in the current layout a row
// with a set also has column 25 (its notes).
const char* refusal(MasterLogRow& row, Layout layout, RowKey& key) {
    const int count = row.count();
    if (count <= col::Status) {
        return count <= 1 ? "blank or without fields" : "too few fields";
    }
    const std::optional<QDate> date = row.date();
    if (!date) {
        return "no date the store can hold";
    }
    const std::int32_t number = row.setNumber();
    if (number < 0 || number > kHighestSetNumber) {
        return "set number out of range";
    }
    if (layout == Layout::Current && number > 0 && count < kRowFields) {
        return "too few fields for a set";
    }
    key.date = *date;
    key.setNumber = number;
    return nullptr;
}

// A row that starts a log also needs column 24.
bool canStartLog(const MasterLogRow& row) {
    return row.count() > col::OriginalDuration;
}

// What the debug log is to say of a line, once the lines before it are counted.
struct LineNote {
    enum Kind { Skipped, Differs, TailDropped };
    qsizetype line;  // within the rows read
    Kind kind;
    const char* why;  // for a skipped line
};

void writeNote(const LineNote& note, qsizetype linesBefore) {
    const qsizetype line = linesBefore + note.line;
    switch (note.kind) {
        case LineNote::Skipped:
            qCDebug(lcLanewise) << "master log line" << line << "skipped:" << note.why;
            break;
        case LineNote::Differs:
            qCDebug(lcLanewise) << "master log line" << line
                                << "differs from the first row of its log";
            break;
        case LineNote::TailDropped:
            qCDebug(lcLanewise) << "master log line" << line
                                << "kept without its tail: it does not fit the row";
            break;
    }
}

// Reads rows after the header into a result whose layout is set: the whole file's rows, or
// one piece of them that begins with a row starting a log. What the debug log is to say of
// its lines goes into notes (when the log is on), numbered from the first line it reads.
class Reader {
public:
    Reader(LoadResult& result, const RandomDraw& draw, std::vector<LineNote>& notes)
        : result_(result), draw_(draw), notes_(notes), noting_(lcLanewise().isDebugEnabled()) {}

    qsizetype lines() const { return lineNumber_; }

    void line(QByteArrayView text, bool tooLong) {
        ++lineNumber_;
        if (tooLong) {
            skip("longer than a row can be");
        } else {
            row(text);
        }
    }

    // Once every line is in.
    void finish() { closeCurrentLog(); }

    // Whether a row starts a log wherever it stands: one the reader takes whole, whose set
    // number says no log goes on through it. The file is cut into pieces at such rows.
    static bool startsLog(MasterLogRow& row, QByteArrayView text, Layout layout) {
        row.split(text);
        RowKey key;
        return !refusal(row, layout, key) && key.setNumber < 2 && canStartLog(row);
    }

private:
    void note(LineNote::Kind kind, const char* why = nullptr) { noteAt(lineNumber_, kind, why); }
    void noteAt(qsizetype line, LineNote::Kind kind, const char* why = nullptr) {
        if (noting_) {
            notes_.push_back({line, kind, why});
        }
    }

    void skip(const char* why) {
        ++result_.skippedRows;
        note(LineNote::Skipped, why);
    }

    void row(QByteArrayView text) {
        row_.split(text);
        RowKey key;
        if (const char* why = refusal(row_, result_.layout, key)) {
            skip(why);
            return;
        }
        const int count = row_.count();
        const QDate& date = key.date;
        const std::int32_t number = key.setNumber;
        const QString& status = row_.status();
        const QString& time = row_.time();
        const std::int32_t user = row_.user();

        // A row continues the log before it only when nothing says a new log starts: the
        // same date, status, time and user, and a set number after the first of a log that
        // has sets. A set number 1 again, or the row of a log without sets, is a new log: the
        // writer numbers each log's sets from 1, so two logs of one day with the same time and
        // status (or of two users) stay two.
        const bool continues = current_ && date == previousDate_ &&
                               sameText(status, previousStatus_) && sameText(time, previousTime_) &&
                               user == current_->User && current_->setUpperBound() >= 1 &&
                               number >= 2;
        if (!continues) {
            if (!canStartLog(row_)) {
                skip("too few fields to start a log");
                return;
            }
            startLog(date, time, status);
        } else if (differsFromItsLog(count, time, status)) {
            // The store keeps a log's values once, from its first row: what this row says
            // otherwise is not kept, so the file must not be replaced unseen.
            ++result_.differingRows;
            ++open_.differing;
            note(LineNote::Differs);
        }
        if (number > 0) {
            readSet(number);
        }
        ++result_.rowsRead;
        ++open_.rows;
        previousDate_ = date;
        // Most rows repeat the row before: its texts are the same strings already.
        if (!previousStatus_.isSharedWith(status)) {
            previousStatus_ = status;
        }
        if (!previousTime_.isSharedWith(time)) {
            previousTime_ = time;
        }
    }

    // textEquals, at once for the one string a row repeating the row before gives back.
    static bool sameText(const QString& text, const QString& previous) {
        return text.isSharedWith(previous) || textEquals(text, previous);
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
            plainIntOf(row_.field(col::Calories)) != log.Calories ||
            plainIntOf(row_.field(col::TotalLaps)) != log.TotalLengths ||
            plainIntOf(row_.field(col::Version)) != log.Version) {
            return true;
        }
        return count > col::OriginalDuration && row_.originalDuration() != log.OriginalDuration;
    }

    // The log read is put into its day once its last row is in, unless the store would not
    // keep it as read (storerule::Way::Read: none of a watch's bounds, so that a file's logs
    // stay whole, but rows the reader takes back). A log the writer would write in rows longer
    // than the reader reads (texts not UTF-8 grow threefold, a log's columns go on every row)
    // would be lost at the read after the next save, so its rows count as unread and the file
    // is kept aside before it is written.
    void closeCurrentLog() {
        if (!current_) {
            return;
        }
        // The next log is given room for as many sets as this one, which it mostly
        // holds: its room then needs no fitting.
        if (current_->setno.size() > 1) {
            setsReserved_ = current_->setno.size();
        }
        if (current_->setno.capacity() > current_->setno.size()) {
            current_->setno.shrink_to_fit();
        }
        // The laps' stroke rate and efficiency are worked out from it, as for a log just
        // downloaded: the file does not hold it, and 0 would show them otherwise after a start.
        current_->settleLapAvgStrokes();
        if (storerule::keeps(*current_, storerule::Way::Read)) {
            // Rows of a date that come in more than one run add to the day already there.
            result_.store.ensureDay(open_.year, open_.dayOfYear)
                ->logentry.push_back(std::move(*current_));
        } else {
            result_.rowsRead -= open_.rows;
            result_.skippedRows += open_.rows;
            result_.differingRows -= open_.differing;
            result_.droppedTails -= open_.tailsDropped;
            noteAt(open_.line, LineNote::Skipped,
                   "its log would be written in rows longer than a row can be");
        }
        current_ = nullptr;
    }

    void startLog(const QDate& date, const QString& time, const QString& status) {
        closeCurrentLog();
        open_ = OpenLog();
        open_.year = date.year();
        open_.dayOfYear = date.dayOfYear();
        open_.line = lineNumber_;
        Log& log = log_;
        log = Log();
        // Room for the sets, so they are not moved at every few more; the close fits the
        // room to them.
        log.setno.reserve(setsReserved_);
        row_.fillLog(log, time, status, true);
        current_ = &log;
        calk_ = log.CalK();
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

        // A set's calorie factor is its tail's, as the writer wrote it: a set's own calories (a
        // heart-rate watch's, an entered set's) would otherwise become an even share of its
        // log's at every start. A set without a tail has its log's.
        set.Calk = calk_;
        if (result_.layout == Layout::Current) {
            const int marker = row_.findMarker();
            set.Notes = row_.joinNotes(marker < 0 ? row_.count() : marker);
            if (marker >= 0) {
                if (row_.tailFits(marker, false)) {
                    readTail(set, marker);
                } else {
                    ++result_.droppedTails;
                    ++open_.tailsDropped;
                    note(LineNote::TailDropped);
                }
            }
        } else {
            set.Notes = row_.olderNotes();
        }
        set.Strokes = plainIntOf(row_.field(col::Strokes));
        set.Laps = plainIntOf(row_.field(col::Laps));
        // The log's pool length, as the writer repeats it in every row.
        set.mPoolLength = log.mPool;
    }

    void readTail(Set& set, int marker) {
        row_.readTail(set, marker, toInt32(current_->mPool));
        if (set.avgHR == 15) {
            // The watch's mark for a set without heart rate.
            set.avgHR = set.maxHR = set.minHR = 0;
        }
        if (samplesPassAsRead(set)) {
            return;
        }
        samples_.resize(set.HeartRate.size());
        for (std::size_t m = 0; m < samples_.size(); ++m) {
            samples_[m] = set.HeartRate[m].HR;
        }
        repairHeartRate(samples_, set, draw_);
    }

    LoadResult& result_;
    const RandomDraw& draw_;
    std::vector<LineNote>& notes_;
    const bool noting_;
    qsizetype lineNumber_ = 0;

    MasterLogRow row_;
    std::vector<std::int32_t> samples_;
    std::size_t setsReserved_ = kSetsReserved;
    double calk_ = 0.0;  // the current log's calorie rate, for its sets without a tail
    // The log being read, its place and its first line, and what its rows counted.
    struct OpenLog {
        int year = 0;
        int dayOfYear = 0;
        qsizetype line = 0;
        int rows = 0;
        int differing = 0;
        int tailsDropped = 0;
    };
    Log log_;
    OpenLog open_;
    Log* current_ = nullptr;  // log_ while a log is read
    QDate previousDate_;
    QString previousStatus_;
    QString previousTime_;
};

// The file's rows after the header in pieces that each begin a log, read on several threads
// at once while the next ones are cut. The cutting thread only looks for where a piece may
// end: each piece's reader cuts its own bytes into lines. Bytes held all at once (a mapped
// file) are cut where they lie; bytes that come a block at a time are gathered into the
// piece being cut, the bytes of a line too long to be held left out. Each piece reads into a result
// of its own; the pieces' logs then go into one store in file order, so the store is the one a
// reading line by line would give. The draw must be safe to call from several threads when
// more than one reads.
class PieceReader {
public:
    PieceReader(LoadResult& result, const RandomDraw& draw, const ReadPlan& plan,
                const MappedFile* mapped = nullptr)
        : result_(result),
          mapped_(mapped),
          draw_(draw),
          formMetric_(plan.writersFormIn),
          threads_(plan.threads > 0 ? plan.threads : readerThreads()),
          pieceBytes_(std::max<qsizetype>(1, plan.pieceBytes)) {}

    // Pieces not read by now are not wanted (a read failed half way).
    ~PieceReader() {
        {
            const std::lock_guard lock(lock_);
            waiting_.clear();
        }
        stopWorkers();
    }

    // False once the reader wants no more bytes (a refused header).
    bool wantsBytes() const { return !refused_; }

    // The whole source at once, its bytes staying where they are until finish.
    void feedWhole(QByteArrayView all) {
        if (all.isEmpty()) {
            return;
        }
        sawBytes_ = true;
        headerDone_ = true;
        const qsizetype end = all.indexOf('\n');
        header(all.first(end < 0 ? all.size() : end), end < 0);
        if (refused_) {
            return;
        }
        qsizetype from = end < 0 ? all.size() : end + 1;
        while (from < all.size()) {
            const qsizetype to = cutFrom(all, from);
            handIn(QByteArray::fromRawData(all.data() + from, to - from), {});
            from = to;
        }
    }

    // The source's next bytes.
    void feed(QByteArrayView bytes) {
        reserveOpen();
        while (!bytes.isEmpty() && wantsBytes()) {
            const QByteArrayView chunk = bytes.first(std::min(bytes.size(), kChunk));
            const qsizetype from = open_.size();
            open_.append(chunk);
            took(from);
            bytes = bytes.sliced(chunk.size());
        }
    }

    // The file's next bytes, read straight into the piece being cut: what read() gave.
    qint64 readFrom(QFile& file) {
        reserveOpen();
        const qsizetype from = open_.size();
        open_.resize(from + kChunk);
        const qint64 got = file.read(open_.data() + from, kChunk);
        open_.resize(from + std::max<qint64>(got, 0));
        if (got > 0) {
            took(from);
        }
        return got;
    }

    // Once every byte is in: reads what is left, then puts the pieces together. A source
    // without a single line (an empty file) holds no session: it is treated as a missing one.
    void finish() {
        if (!sawBytes_) {
            result_.status = LoadStatus::Missing;
            return;
        }
        if (!headerDone_) {
            header(open_, true);  // the file's only line, without an end
            open_ = QByteArray();
        }
        if (!refused_ && (!open_.isEmpty() || !tooLongAt_.empty())) {
            cutOpen(open_.size());
        }
        // What waits is read here too; the pieces read are put together as they come.
        for (;;) {
            if (Piece* piece = take(false)) {
                read(*piece);
                continue;
            }
            std::unique_lock lock(lock_);
            done_.wait(lock, [this] {
                return failure_ || merged_ == pieces_.size() || pieces_[merged_].read;
            });
            if (failure_ || merged_ == pieces_.size()) {
                break;
            }
            lock.unlock();
            mergeRead();
        }
        stopWorkers();
        if (failure_) {
            std::rethrow_exception(failure_);
        }
        if (result_.status == LoadStatus::Loaded && result_.unreadRows() > 0) {
            result_.status = LoadStatus::RowsSkipped;
        }
        // The file is in the writer's form when every piece renders to its own lines and
        // the pieces' days follow one another as the writer puts them.
        if (formMetric_ && inForm_ && result_.layout == Layout::Current &&
            result_.status == LoadStatus::Loaded) {
            result_.writersFormIn = formMetric_;
        }
    }

private:
    // The bytes taken at a time, fewer than a line may have: a line is only ever too long
    // across the end of a chunk.
    static constexpr qsizetype kChunk = 64 * 1024;
    static_assert(kChunk < kLongestLine);
    static constexpr qsizetype kHeld = LineFeed::heldFor(kLongestLine);
    // Room for either header with a byte-order mark and a CR.
    static constexpr qsizetype kHeaderRoom =
        qsizetype(std::max(sizeof kHeader, sizeof kOlderHeader)) + 4;

    // A piece's reader takes its bytes a part at a time; the memory pages of a part read
    // from a mapped file are let go once it is read when the piece is large (only lines too
    // long for a row or a log of many rows make one so), so that no more than a few parts'
    // pages stay in memory however long a line is.
    static constexpr qsizetype kReadPart = 1024 * 1024;
    static constexpr qsizetype kLetGoAbove = 4 * kReadPart;
    // The bytes of a mapped file copied at a time: a few pages, which stay in the cache
    // while they are read, and a room per thread that costs next to nothing.
    static constexpr qsizetype kCopyPart = 64 * 1024;

    static qsizetype roomFor(qsizetype pieceBytes) {
        return std::min<qsizetype>(pieceBytes, 4 * 1024 * 1024) + 2 * kChunk;
    }

    void reserveOpen() {
        if (open_.capacity() == 0) {
            open_.reserve(roomFor(pieceBytes_));
        }
    }

    struct Piece {
        QByteArray bytes;  // whole lines as in the file; the last piece's may have no end
        // Where a line too long to be a row stands, its bytes left out (before the line
        // that begins there).
        std::vector<qsizetype> tooLongAt;
        LoadResult result;
        qsizetype lines = 0;
        std::vector<LineNote> notes;
        bool read = false;  // under the lock
        // Whether its lines are the rows the writer gives its store, and the first and the
        // last day the store holds (year, day of year).
        bool inForm = false;
        std::pair<int, int> firstDay{0, 0};
        std::pair<int, int> lastDay{0, 0};
    };

    qsizetype lastLineEndFrom(qsizetype from) const {
        const char* at = static_cast<const char*>(
            memrchr(open_.constData() + from, '\n', std::size_t(open_.size() - from)));
        return at ? at - open_.constData() : -1;
    }

    // The bytes from `from` on are new.
    void took(qsizetype from) {
        sawBytes_ = true;
        if (!headerDone_) {
            const qsizetype end = lineEndIn(open_, 0);
            if (end < 0 && open_.size() <= kHeaderRoom) {
                return;  // the header may go on in the next bytes
            }
            const qsizetype lineEnd = end < 0 ? open_.size() : end;
            header(QByteArrayView(open_).first(lineEnd), end < 0);
            if (refused_) {
                open_ = QByteArray();
                return;
            }
            open_.remove(0, std::min(lineEnd + 1, open_.size()));
            from = 0;
        }
        if (skipping_) {
            // The rest of a line too long to be held.
            const qsizetype end = lineEndIn(open_, from);
            if (end < 0) {
                open_.resize(from);
                return;
            }
            open_.remove(from, end + 1 - from);
            skipping_ = false;
        }
        const qsizetype end = lineEndIn(open_, from);
        if (end < 0) {
            if (open_.size() - lineStart_ > kHeld) {
                open_.resize(lineStart_);
                tooLong();
                skipping_ = true;
            }
            return;
        }
        if (end - lineStart_ > kHeld) {
            open_.remove(lineStart_, end + 1 - lineStart_);
            tooLong();
            from = lineStart_;
        }
        const qsizetype last = lastLineEndFrom(from);
        if (last >= 0) {
            lineStart_ = last + 1;
            cut();
        }
    }

    // A line too long to be a row stands at the end of the whole lines taken.
    void tooLong() {
        tooLongAt_.push_back(lineStart_);
        inForm_ = false;
    }

    // The first line is the header (unended: the bytes' only line, without an end).
    void header(QByteArrayView text, bool unended) {
        headerDone_ = true;
        // A byte-order mark and a CR are not the writer's.
        const BareLine bare = bareLine(text, true);
        if (bare.hadMark || bare.hadCarriageReturn || unended) {
            inForm_ = false;
        }
        if (const auto layout = headerLayout(bare.text)) {
            result_.layout = *layout;
        } else {
            refused_ = true;
            result_.status = LoadStatus::HeaderRefused;
        }
    }

    // Whether a whole line, its end not counted, is a row a piece may begin with.
    bool mayBeginPiece(QByteArrayView line) {
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        return line.size() <= kLongestLine && Reader::startsLog(cutRow_, line, result_.layout);
    }

    // Where the piece of all that begins at `from` ends: at the first row, among the lines
    // with an end, that starts a log and begins at least pieceBytes into it; else at the end.
    qsizetype cutFrom(QByteArrayView all, qsizetype from) {
        if (all.size() - from <= pieceBytes_) {
            return all.size();
        }
        const qsizetype before = lineEndIn(all, from + pieceBytes_ - 1);
        for (qsizetype at = before + 1; before >= 0 && at < all.size();) {
            const qsizetype end = lineEndIn(all, at);
            if (end < 0) {
                break;
            }
            if (mayBeginPiece(all.sliced(at, end - at))) {
                return at;
            }
            at = end + 1;
        }
        return all.size();
    }

    // The first line end in all (the mapped file or the bytes gathered) at or after `at`; -1
    // for none. A mapped file's pages that hold no line end at all are let go behind the
    // search: they are a line too long to be a row, whose piece reads them once more.
    qsizetype lineEndIn(QByteArrayView all, qsizetype at) const {
        while (at < all.size()) {
            const QByteArrayView part = all.sliced(at, std::min(kReadPart, all.size() - at));
            if (const void* end = std::memchr(part.data(), '\n', std::size_t(part.size()))) {
                return static_cast<const char*>(end) - all.data();
            }
            if (mapped_) {
                mapped_->release(part);
            }
            at += part.size();
        }
        return -1;
    }

    // Ends the piece being cut at the first row, among the whole lines taken, that starts a
    // log at least pieceBytes into it.
    void cut() {
        for (;;) {
            if (scan_ < pieceBytes_) {
                if (pieceBytes_ - 1 >= lineStart_) {
                    return;  // not yet that many bytes of whole lines
                }
                scan_ = lineEndIn(open_, pieceBytes_ - 1) + 1;
            }
            for (; scan_ < lineStart_; scan_ = lineEndIn(open_, scan_) + 1) {
                if (mayBeginPiece(
                        QByteArrayView(open_).sliced(scan_, lineEndIn(open_, scan_) - scan_))) {
                    break;
                }
            }
            if (scan_ >= lineStart_) {
                return;
            }
            cutOpen(scan_);
        }
    }

    // The bytes gathered before `end` go to the readers as a piece; those after begin the
    // next one.
    void cutOpen(qsizetype end) {
        QByteArray bytes = std::exchange(open_, QByteArray());
        reserveOpen();
        open_.append(QByteArrayView(bytes).sliced(end));
        bytes.truncate(end);
        const auto later = std::upper_bound(tooLongAt_.begin(), tooLongAt_.end(), end);
        std::vector<qsizetype> tooLongAt(tooLongAt_.begin(), later);
        tooLongAt_.erase(tooLongAt_.begin(), later);
        for (qsizetype& at : tooLongAt_) {
            at -= end;
        }
        lineStart_ -= std::min(end, lineStart_);
        scan_ = 0;
        handIn(std::move(bytes), std::move(tooLongAt));
    }

    // A piece for the readers. While more pieces wait than the threads keep busy, the
    // cutting thread reads one itself, so the bytes held stay few.
    void handIn(QByteArray bytes, std::vector<qsizetype> tooLongAt) {
        Piece& piece = pieces_.emplace_back();
        piece.bytes = std::move(bytes);
        piece.tooLongAt = std::move(tooLongAt);

        std::size_t waiting = 0;
        {
            const std::lock_guard lock(lock_);
            waiting_.push_back(&piece);
            waiting = waiting_.size();
        }
        if (threads_ > 1 && workers_.empty() && pieces_.size() > 1) {
            startWorkers();
        }
        wake_.notify_one();
        if (waiting > std::size_t(2 * threads_)) {
            if (Piece* next = take(false)) {
                read(*next);
            }
        }
        mergeRead();
    }

    // The pieces read so far that follow those put together, in file order: their debug
    // notes written, their logs put into the store, their form weighed. The cutting thread's.
    void mergeRead() {
        for (;;) {
            {
                const std::lock_guard lock(lock_);
                if (failure_ || merged_ == pieces_.size() || !pieces_[merged_].read) {
                    return;
                }
            }
            Piece& piece = pieces_[merged_];
            for (const LineNote& note : piece.notes) {
                writeNote(note, linesBefore_);
            }
            linesBefore_ += piece.lines;
            piece.notes = {};
            inForm_ = inForm_ && piece.inForm &&
                      (merged_ == 0 || !(piece.firstDay < pieces_[merged_ - 1].lastDay));
            merge(piece.result);
            ++merged_;
        }
    }

    void startWorkers() {
        for (int t = 1; t < threads_; ++t) {
            try {
                workers_.emplace_back([this] {
                    while (Piece* piece = take(true)) {
                        read(*piece);
                    }
                });
            } catch (const std::system_error&) {
                break;  // no more threads: those running and this one read the pieces
            }
        }
    }

    void stopWorkers() {
        {
            const std::lock_guard lock(lock_);
            closed_ = true;
        }
        wake_.notify_all();
        workers_.clear();  // joins them
    }

    // The next piece waiting; a worker waits for one until the cutting is done.
    Piece* take(bool wait) {
        std::unique_lock lock(lock_);
        if (wait) {
            wake_.wait(lock, [this] { return !waiting_.empty() || closed_; });
        }
        if (waiting_.empty() || failure_) {
            return nullptr;
        }
        Piece* piece = waiting_.front();
        waiting_.pop_front();
        return piece;
    }

    void read(Piece& piece) {
        try {
            piece.result.layout = result_.layout;
            Reader reader(piece.result, draw_, piece.notes);
            // Whether every line so far ended in a lone LF, as the writer ends every line.
            bool plainEnds = true;
            LineFeed feed(kLongestLine, true);
            auto onLine = [&](QByteArrayView text, bool tooLong) {
                plainEnds =
                    plainEnds && !tooLong && !feed.lineHadCarriageReturn() && !feed.lineHadNoEnd();
                reader.line(text, tooLong);
            };
            // A mapped file's bytes may change while they are read (another program writing
            // the file in place): they are read from copies of a few pages taken once, so that
            // what a row's checks see is what the row is read with.
            const QByteArrayView bytes(piece.bytes);
            const bool letGo = mapped_ && bytes.size() > kLetGoAbove;
            QByteArray& copy = copyRoom();
            auto feedParts = [&](QByteArrayView part) {
                while (!part.isEmpty()) {
                    const QByteArrayView some = part.first(std::min(part.size(), kReadPart));
                    if (mapped_) {
                        for (QByteArrayView rest = some; !rest.isEmpty();) {
                            const QByteArrayView few = rest.first(std::min(rest.size(), kCopyPart));
                            feed.feed(copyOf(few, copy), onLine);
                            rest = rest.sliced(few.size());
                        }
                    } else {
                        feed.feed(some, onLine);
                    }
                    if (letGo) {
                        mapped_->release(some);
                    }
                    part = part.sliced(some.size());
                }
            };
            qsizetype from = 0;
            for (const qsizetype at : piece.tooLongAt) {
                feedParts(bytes.sliced(from, at - from));
                reader.line({}, true);
                from = at;
            }
            // A large mapped piece's lines too long to be a row are found by their ends
            // alone and passed over, neither copied nor held.
            const std::vector<std::pair<qsizetype, qsizetype>> tooLong =
                letGo ? tooLongLines(bytes) : std::vector<std::pair<qsizetype, qsizetype>>{};
            for (const auto& [begin, end] : tooLong) {
                feedParts(bytes.sliced(from, begin - from));
                reader.line({}, true);
                from = end;
            }
            feedParts(bytes.sliced(from));
            feed.finish(onLine);  // the file's last line may have no end
            reader.finish();
            piece.lines = reader.lines();
            if (plainEnds && piece.tooLongAt.empty() && tooLong.empty()) {
                checkForm(piece);
            }
        } catch (...) {
            const std::lock_guard lock(lock_);
            if (!failure_) {
                failure_ = std::current_exception();
            }
        }
        piece.bytes = QByteArray();
        piece.tooLongAt = {};
        {
            const std::lock_guard lock(lock_);
            piece.read = true;
        }
        done_.notify_one();
    }

    // Where the lines of all (a mapped piece) begin and end, their line ends included, that
    // are longer than any row can be whatever their ends.
    std::vector<std::pair<qsizetype, qsizetype>> tooLongLines(QByteArrayView all) const {
        std::vector<std::pair<qsizetype, qsizetype>> lines;
        for (qsizetype at = 0; at < all.size();) {
            const qsizetype end = lineEndIn(all, at);
            const qsizetype stop = end < 0 ? all.size() : end + 1;
            if ((end < 0 ? all.size() : end) - at > kHeld) {
                lines.emplace_back(at, stop);
            }
            at = stop;
        }
        return lines;
    }

    // The room a thread copies mapped bytes into, kept from one piece to the next.
    static QByteArray& copyRoom() {
        thread_local QByteArray room(kCopyPart, Qt::Uninitialized);
        return room;
    }
    static QByteArrayView copyOf(QByteArrayView bytes, QByteArray& room) {
        if (bytes.isEmpty()) {
            return {};
        }
        room.resize(bytes.size());
        std::memcpy(room.data(), bytes.data(), std::size_t(bytes.size()));
        return room;
    }

    // Whether the piece's lines, as read, are the writer's rows of what they gave the store.
    // A comparison only: should the file change meanwhile, the load reads it again anyway.
    void checkForm(Piece& piece) {
        if (!formMetric_ || piece.result.unreadRows() > 0) {
            return;
        }
        bool first = true;
        piece.result.store.forEachDay([&](int y, int d, const Day&) {
            if (first) {
                piece.firstDay = {y, d};
                first = false;
            }
            piece.lastDay = {y, d};
        });
        piece.inForm = !first && renderRows(piece.result.store, *formMetric_) == piece.bytes;
    }

    // A piece's logs after those already in, day by day.
    void merge(LoadResult& from) {
        result_.rowsRead += from.rowsRead;
        result_.skippedRows += from.skippedRows;
        result_.droppedTails += from.droppedTails;
        result_.differingRows += from.differingRows;
        from.store.forEachDay([this](int y, int d, Day& day) {
            std::vector<Log>& into = result_.store.ensureDay(y, d)->logentry;
            if (into.empty()) {
                into.swap(day.logentry);
            } else {
                std::move(day.logentry.begin(), day.logentry.end(), std::back_inserter(into));
            }
        });
        from.store.clear();
    }

    LoadResult& result_;
    const MappedFile* const mapped_;  // the bytes fed whole, when they are a mapped file's
    const RandomDraw& draw_;
    const std::optional<bool> formMetric_;
    const int threads_;
    const qsizetype pieceBytes_;

    // The cutting thread's own: whether nothing seen so far says the file is not in the
    // writer's form (its header, a byte-order mark, a line too long, a piece put together).
    bool inForm_ = true;
    bool sawBytes_ = false;
    bool headerDone_ = false;
    bool refused_ = false;
    bool skipping_ = false;  // the bytes of a line too long to be held
    // The piece being cut: its bytes, where the line not yet whole begins, the line from
    // which to look for a row starting a log, and where its too long lines stood.
    QByteArray open_;
    qsizetype lineStart_ = 0;
    qsizetype scan_ = 0;
    std::vector<qsizetype> tooLongAt_;
    MasterLogRow cutRow_;
    std::deque<Piece> pieces_;   // stable: pieces are only added at the end
    std::size_t merged_ = 0;     // the pieces put together
    qsizetype linesBefore_ = 1;  // the lines before the next piece to put together: the header

    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<Piece*> waiting_;
    std::condition_variable done_;  // a piece is read
    bool closed_ = false;
    std::exception_ptr failure_;
    std::vector<std::jthread> workers_;
};

ReadPlan everyThread() {
    ReadPlan plan;
    plan.threads = readerThreads();
    return plan;
}

}  // namespace

int readerThreads() {
    constexpr int kMost = 16;
    const int processors = processorsOfProcess();
    return std::clamp(processors - 2, std::min(processors, 2), kMost);
}

LoadResult parse(const QByteArray& bytes, const RandomDraw& draw, const ReadPlan& plan) {
    LoadResult result;
    PieceReader reader(result, draw, plan);
    if (plan.streamed) {
        reader.feed(bytes);
    } else {
        reader.feedWhole(bytes);
    }
    reader.finish();
    return result;
}

LoadResult parse(const QByteArray& bytes) {
    return parse(bytes, systemRandom(), everyThread());
}

namespace {

// How often a file that changes while it is read is read again before the load gives up.
constexpr int kReadTries = 3;

// One read of the file: nullopt when the file changed while it was read, or its mapping was
// cut short, so that what was read may not be any state the file was in.
std::optional<LoadResult> readOnce(const QString& path, const RandomDraw& draw,
                                   const ReadPlan& plan) {
    LoadResult result;
    result.path = path;
    QFile file(path);
    if (!openRegularFile(file)) {
        qCWarning(lcLanewise) << "cannot open the master log:" << path << file.errorString();
        result.status = LoadStatus::CannotOpen;
        return result;
    }
    result.stamp = fileStamp(file);
    const qint64 size = result.stamp ? result.stamp->size : file.size();
    bool whole = true;
    if (const MappedFile mapped(file, plan.streamed ? 0 : size); mapped.valid()) {
        {
            PieceReader reader(result, draw, plan, &mapped);
            reader.feedWhole(mapped.bytes());
            reader.finish();
        }  // the readers stop here
        whole = !mapped.cutShort();
    } else {
        PieceReader reader(result, draw, plan);
        qint64 got = 0;
        while (reader.wantsBytes() && (got = reader.readFrom(file)) > 0) {
        }
        if (got < 0) {
            qCWarning(lcLanewise) << "cannot read the master log:" << path << file.errorString();
            LoadResult failed;
            failed.path = path;
            failed.stamp = result.stamp;
            failed.status = LoadStatus::CannotOpen;
            return failed;
        }
        reader.finish();
    }
    // A file another program changes in place may show the reader a mix of its states, or
    // zeros past a new end within its last page: the file must be as it was when opened.
    // One that another program renamed over it meanwhile reads whole through the handle,
    // but is no longer the master log: the path must still name the file read.
    if (!whole || !result.stamp || fileStamp(file) != result.stamp ||
        fileStamp(path) != result.stamp) {
        qCWarning(lcLanewise) << "the master log changed while it was read:" << path;
        return std::nullopt;
    }
    return result;
}

}  // namespace

LoadResult loadFile(const QString& path, const RandomDraw& draw, const ReadPlan& plan) {
    const QFileInfo info(path);
    if (!info.exists()) {
        LoadResult result;
        result.path = path;
        result.status = LoadStatus::Missing;
        return result;
    }
    for (int attempt = 0; attempt < kReadTries; ++attempt) {
        if (std::optional<LoadResult> result = readOnce(path, draw, plan)) {
            return std::move(*result);
        }
    }
    // Nothing of a file read half way is kept, nor counted; nor has it a stamp of a file
    // read.
    LoadResult failed;
    failed.path = path;
    failed.status = LoadStatus::CannotOpen;
    return failed;
}

LoadResult loadFile(const QString& path) {
    return loadFile(path, systemRandom(), everyThread());
}

LoadResult load(const QString& member, const RandomDraw& draw, const ReadPlan& plan) {
    const auto path = masterLogPath(member);
    if (!path) {
        LoadResult result;
        result.status = LoadStatus::BadMemberName;
        return result;
    }
    return loadFile(*path, draw, plan);
}

LoadResult load(const QString& member) {
    return load(member, systemRandom(), everyThread());
}

PendingLoad loadLater(const QString& member, std::optional<bool> writersFormIn) {
    PendingLoad pending;
    pending.member = member;
    try {
        pending.result = std::async(std::launch::async, [member, writersFormIn] {
            ReadPlan plan = everyThread();
            plan.writersFormIn = writersFormIn;
            return load(member, systemRandom(), plan);
        });
    } catch (const std::system_error&) {
        // No thread to be had: the caller loads when it needs the store.
    }
    return pending;
}

}  // namespace lanewise::masterlog
