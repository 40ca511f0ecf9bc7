#include "store/MasterLogWriter.h"

#include "model/Store.h"
#include "platform/DebugLog.h"
#include "platform/FileGuard.h"
#include "platform/Parallel.h"
#include "store/MasterLogFormat.h"
#include "store/MasterLogReader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace lanewise::masterlog {

namespace {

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

// Whether a set's calorie factor reads back as its log's without a tail: the reader gives
// such a set its log's, so it must be that one as written.
bool calkIsItsLogs(double calk, double logCalk) {
    if (calk == logCalk) {
        return true;
    }
    char set[kNumberRoom];
    char log[kNumberRoom];
    const char* setEnd = writeDouble(set, calk);
    const char* logEnd = writeDouble(log, logCalk);
    return std::string_view(set, std::size_t(setEnd - set)) ==
           std::string_view(log, std::size_t(logEnd - log));
}

// A set carries a tail when it has laps or samples, or any of the values only the tail
// holds: the heart-rate summary, the rest time, the set type and a calorie factor of its own.
// Written without one, they would be lost at the next read.
bool hasTail(const Set& set, double logCalk) {
    return !set.LapDur.empty() || !set.HeartRate.empty() || set.avgHR != 0 || set.maxHR != 0 ||
           set.minHR != 0 || !set.RestTime.isEmpty() || !set.settype.isEmpty() ||
           !calkIsItsLogs(set.Calk, logCalk);
}

// The file's bytes, written through a pointer into room made ahead for each row: a row
// asks for as much as it can take, then puts its fields down without a check per field.
class Rows {
public:
    explicit Rows(qsizetype estimate) { bytes_.resize(std::max<qsizetype>(estimate, 64)); }

    // Where to write at least `size` more bytes.
    char* room(qsizetype size) {
        if (used_ + size > bytes_.size()) {
            bytes_.resize(std::max(bytes_.size() * 2, used_ + size));
        }
        return bytes_.data() + used_;
    }
    void wrote(const char* end) { used_ = end - bytes_.constData(); }

    QByteArray take() {
        bytes_.truncate(used_);
        return std::move(bytes_);
    }

private:
    QByteArray bytes_;
    qsizetype used_ = 0;
};

char* put(char* at, const char* bytes, std::size_t size) {
    std::memcpy(at, bytes, size);
    return at + size;
}

char* put(char* at, const std::string& bytes) {
    return put(at, bytes.data(), bytes.size());
}

// A text as UTF-8, a line end in it as a blank (rowChar); at most three bytes for each of its
// characters.
char* putText(char* at, const QString& text) {
    const qsizetype size = text.size();
    const QChar* chars = text.constData();
    for (qsizetype i = 0; i < size; ++i) {
        if (chars[i].unicode() >= 0x80) {
            const QByteArray utf8 = text.toUtf8();
            char* const end = put(at, utf8.constData(), std::size_t(utf8.size()));
            std::replace(at, end, '\n', ' ');
            return end;
        }
    }
    // Plain ASCII, the common case: no converted copy.
    for (qsizetype i = 0; i < size; ++i) {
        at[i] = rowChar(static_cast<char>(chars[i].unicode()));
    }
    return at + size;
}

char* intField(char* at, std::int64_t value) {
    at = writeInt(at, value);
    *at = ',';
    return at + 1;
}

char* textField(char* at, const QString& text) {
    at = putText(at, text);
    *at = ',';
    return at + 1;
}

// A heart-rate sample after its comma. Most of a file's bytes are samples of three digits:
// those are put down from a table, the same digits as writeInt's.
char* putSample(char* at, std::int32_t value) {
    static constexpr auto kThreeDigits = [] {
        std::array<char, 4 * 900> table{};
        for (int v = 100; v < 1000; ++v) {
            char* const entry = table.data() + 4 * (v - 100);
            entry[0] = ',';
            entry[1] = static_cast<char>('0' + v / 100);
            entry[2] = static_cast<char>('0' + v / 10 % 10);
            entry[3] = static_cast<char>('0' + v % 10);
        }
        return table;
    }();
    if (static_cast<std::uint32_t>(value) - 100U < 900U) {
        std::memcpy(at, kThreeDigits.data() + 4 * (value - 100), 4);
        return at + 4;
    }
    *at++ = ',';
    return writeInt(at, value);
}

// The most bytes a character of a text takes in UTF-8.
constexpr qsizetype kUtf8 = 3;

// The most bytes a set's row can take beside its log's columns.
qsizetype setRoom(const Set& set) {
    const qsizetype texts =
        set.Duration.size() + set.StrokeType.size() + set.RestTime.size() + set.settype.size();
    return kUtf8 * texts + (kUtf8 + 1) * set.Notes.size() + 64 + 16 * kNumberRoom +
           qsizetype(set.LapDur.size()) * (2 * kNumberRoom + 2) +
           qsizetype(set.HeartRate.size()) * (kNumberRoom + 1);
}

qsizetype rowRoom(const std::string& head, const std::string& tail, const Set& set) {
    return qsizetype(head.size() + tail.size()) + setRoom(set);
}

void appendSetRow(Rows& rows, const std::string& head, const std::string& tail, double logCalk,
                  int number, const Set& set, bool metric, StrokeColumn strokeColumn) {
    char* at = rows.room(rowRoom(head, tail, set));
    at = put(at, head);
    at = intField(at, number);
    at = textField(at, set.Duration);
    at = intField(at, set.Strokes);
    at = intField(at, set.Laps);
    const Set::Rates rates = set.rates(metric);
    at = intField(at, rates.speed);
    at = intField(at, rates.efficiency);
    at = intField(at, rates.strokeRate);
    if (set.StrokeType.isEmpty() && strokeColumn == StrokeColumn::FreeWhenEmpty) {
        at = put(at, "Free", 4);
    } else {
        at = putText(at, set.StrokeType);
    }
    at = put(at, ",,,,,", 5);  // column 17 ends, 18 to 21 are empty
    at = put(at, tail);
    if (set.Notes.contains(QLatin1Char(','))) {
        std::string notes;
        appendNotes(notes, set.Notes);
        at = put(at, notes);
    } else {
        at = putText(at, set.Notes);
    }
    if (hasTail(set, logCalk)) {
        *at++ = ',';
        at = put(at, kTailMarker, sizeof kTailMarker - 1);
        *at++ = ',';
        at = intField(at, set.avgHR);
        at = intField(at, set.maxHR);
        at = intField(at, set.minHR);
        at = writeDouble(at, set.Calk);
        *at++ = ',';
        at = textField(at, set.RestTime);
        at = textField(at, set.settype);
        at = intField(at, static_cast<std::int64_t>(set.LapDur.size()) - 1);
        at = writeInt(at, static_cast<std::int64_t>(set.HeartRate.size()) - 1);
        for (const LapTimes& lap : set.LapDur) {
            *at++ = ',';
            at = writeDouble(at, lap.LapSecs);
            *at++ = ',';
            at = writeInt(at, lap.Strokes);
        }
        for (const HeartRate& sample : set.HeartRate) {
            at = putSample(at, sample.HR);
        }
    }
    at = put(at, kLineEnd, std::char_traits<char>::length(kLineEnd));
    rows.wrote(at);
}

// A day of the store with logs, where the file has it.
struct DayRef {
    int year = 0;
    int day = 0;
    const Day* logs = nullptr;
};

// The store's days with logs in file order: years, then days. Day slot 0 is never
// written: no date names it.
std::vector<DayRef> daysOf(const Store& store) {
    std::vector<DayRef> days;
    store.forEachDay([&days](int year, int day, const Day& logs) {
        if (day > 0) {
            days.push_back({year, day, &logs});
        }
    });
    return days;
}

// The work of rendering a day, by its logs and set slots: cut by it, the days make
// pieces of about equal work. The sets themselves are not visited, which would cost
// nearly as much as rendering them.
qsizetype dayWork(const Day& day) {
    qsizetype work = 0;
    for (const Log& log : day.logentry) {
        work += 1 + qsizetype(log.setno.size());
    }
    return work;
}

void putBytes(Rows& rows, const std::string& bytes) {
    rows.wrote(put(rows.room(qsizetype(bytes.size())), bytes));
}

void renderDay(Rows& rows, const DayRef& day, bool metric, StrokeColumn strokeColumn) {
    const std::string date = dateText(day.year, day.day);
    for (const Log& log : day.logs->logentry) {
        const std::string head = logHead(log, date, metric);
        const std::string tail = logTail(log);
        if (!log.hasSets()) {
            putBytes(rows, head + ",,,,,,,,,,,," + tail + kLineEnd);  // columns 10 to 21;
            continue;                                                 // column 25 stays empty
        }
        // An empty slot among the sets is passed over rather than stopping the file, and the
        // sets after it close up, as the reader would place them anyway.
        const double calk = log.CalK();
        int number = 0;
        for (std::size_t n = 1; n < log.setno.size(); ++n) {
            if (log.setno[n]) {
                appendSetRow(rows, head, tail, calk, ++number, *log.setno[n], metric, strokeColumn);
            }
        }
    }
}

// First guesses of the bytes of a log, and of a unit of a day's work, so that a buffer
// grows in few steps; a large buffer grows in place.
constexpr qsizetype kBytesPerLogGuess = 1024;
constexpr qsizetype kBytesPerWorkGuess = 512;
// Below this much work (logs and set slots) the threads would cost more than they bring:
// a few hundred logs.
constexpr qsizetype kWorkForThreads = 3000;
// Pieces for each thread, so that a thread that is held up by the machine leaves its share
// to the others.
constexpr int kPiecesPerThread = 4;

// Where each piece begins among the days (and, last, the end): pieces of about equal work.
std::vector<std::size_t> pieceStarts(const std::vector<qsizetype>& work, qsizetype total,
                                     int pieces) {
    std::vector<std::size_t> starts(std::size_t(pieces) + 1, work.size());
    starts[0] = 0;
    int next = 1;
    qsizetype before = 0;
    for (std::size_t i = 0; i < work.size() && next < pieces; ++i) {
        while (next < pieces && before * pieces >= total * next) {
            starts[std::size_t(next++)] = i;
        }
        before += work[i];
    }
    return starts;
}

// The days from first up to end, one after another.
void renderDays(Rows& rows, const std::vector<DayRef>& days, std::size_t first, std::size_t end,
                bool metric, StrokeColumn strokeColumn) {
    for (std::size_t i = first; i < end; ++i) {
        renderDay(rows, days[i], metric, strokeColumn);
    }
}

qsizetype logsOf(const std::vector<DayRef>& days) {
    qsizetype logs = 0;
    for (const DayRef& day : days) {
        logs += qsizetype(day.logs->logentry.size());
    }
    return logs;
}

// The file's bytes as rendered: the header, then the pieces in file order.
struct Rendered {
    std::string header;
    std::vector<QByteArray> pieces;
    int threads = 1;

    std::vector<QByteArrayView> parts() const {
        std::vector<QByteArrayView> parts{QByteArrayView(header.data(), qsizetype(header.size()))};
        parts.insert(parts.end(), pieces.begin(), pieces.end());
        return parts;
    }

    // The pieces put together, each copied at its offset on the threads once all sizes
    // are known; a single piece is handed out as it is.
    QByteArray join() && {
        if (pieces.size() == 1) {
            return std::move(pieces.front());
        }
        std::vector<qsizetype> offsets(pieces.size() + 1);
        offsets[0] = qsizetype(header.size());
        for (std::size_t p = 0; p < pieces.size(); ++p) {
            offsets[p + 1] = offsets[p] + pieces[p].size();
        }
        QByteArray bytes(offsets.back(), Qt::Uninitialized);
        std::memcpy(bytes.data(), header.data(), header.size());
        runInParallel(
            int(pieces.size()),
            [&](int p) {
                QByteArray& piece = pieces[std::size_t(p)];
                std::memcpy(bytes.data() + offsets[std::size_t(p)], piece.constData(),
                            std::size_t(piece.size()));
                piece = QByteArray();
            },
            threads);
        return bytes;
    }
};

// A small store is one piece that begins with the header; a large one is rendered in pieces
// of about equal work on the threads, each into its own buffer.
Rendered renderPieces(const Store& store, bool metric, StrokeColumn strokeColumn,
                      const RenderPlan& plan) {
    Rendered out;
    // Appended in place: the operator+ of a temporary string trips a false -Warray-bounds of
    // g++ 12 wherever its headers come precompiled.
    out.header.assign(kHeader).append(kLineEnd);
    const std::vector<DayRef> days = daysOf(store);
    std::vector<qsizetype> work(days.size());
    qsizetype total = 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
        work[i] = dayWork(*days[i].logs);
        total += work[i];
    }
    out.threads = plan.threads > 0 ? plan.threads : parallelThreads();
    int pieces = plan.pieces > 0                               ? plan.pieces
                 : out.threads > 1 && total >= kWorkForThreads ? out.threads * kPiecesPerThread
                                                               : 1;
    pieces = int(std::min<std::size_t>(std::size_t(pieces), days.size()));

    if (pieces <= 1) {
        Rows rows(qsizetype(out.header.size()) + kBytesPerLogGuess * logsOf(days));
        putBytes(rows, out.header);
        renderDays(rows, days, 0, days.size(), metric, strokeColumn);
        out.header.clear();
        out.pieces.push_back(rows.take());
        return out;
    }

    const std::vector<std::size_t> starts = pieceStarts(work, total, pieces);
    out.pieces.resize(static_cast<std::size_t>(pieces));
    runInParallel(
        pieces,
        [&](int p) {
            const std::size_t first = starts[std::size_t(p)];
            const std::size_t end = starts[std::size_t(p) + 1];
            qsizetype guess = 0;
            for (std::size_t i = first; i < end; ++i) {
                guess += work[i];
            }
            Rows rows(kBytesPerWorkGuess * guess);
            renderDays(rows, days, first, end, metric, strokeColumn);
            out.pieces[std::size_t(p)] = rows.take();
        },
        out.threads);
    return out;
}

// A row's date at its widest, "dd/mm/yyyy": rowsFit does not know where the log is stored.
constexpr char kWidestDate[] = "28/12/2100";

// The most bytes the log's own columns take in a row.
qsizetype logRoom(const Log& log) {
    const qsizetype texts = log.LogTime.size() + log.LogType.size() + log.TotalDuration.size() +
                            log.Edited.size() + log.OriginalDuration.size();
    return kUtf8 * texts + qsizetype(sizeof kWidestDate) + 32 + 8 * kNumberRoom;
}

// Whether the rows of a log's sets are no longer than the reader's longest line, in a unit.
class RowMeasure {
public:
    RowMeasure(const Log& log, bool metric) : log_(log), metric_(metric) {}

    // Whether the row of the set (nullptr: the row of a log without sets) is certainly no
    // longer than the reader's line, in either unit: most rows are far shorter than the most
    // they could take.
    static bool roomy(qsizetype logRoom, const Set* set) {
        return logRoom + (set ? setRoom(*set) : 16) <= kLongestLine;
    }

    // The row of the set written as set number; nullptr: the row of a log without sets.
    bool fits(const Set* set, int number) {
        // Only a row that could be longer than the reader's line is put down to be measured.
        if (roomy(logRoom(log_), set)) {
            return true;
        }
        if (head_.empty()) {
            head_ = logHead(log_, kWidestDate, metric_);
            tail_ = logTail(log_);
        }
        if (!set) {
            return qsizetype(head_.size()) + 12 + qsizetype(tail_.size()) <= kLongestLine;
        }
        Rows rows(rowRoom(head_, tail_, *set));
        appendSetRow(rows, head_, tail_, log_.CalK(), number, *set, metric_,
                     StrokeColumn::FreeWhenEmpty);
        const qsizetype end = qsizetype(std::char_traits<char>::length(kLineEnd));
        return rows.take().size() - end <= kLongestLine;
    }

private:
    const Log& log_;
    bool metric_;
    std::string head_;
    std::string tail_;
};

}  // namespace

bool rowsFit(const Log& log) {
    // The master log's reader asks it of every log it reads: the bound that holds in both
    // units is asked first, once a row.
    const qsizetype room = logRoom(log);
    bool roomy = log.hasSets() || RowMeasure::roomy(room, nullptr);
    forEachSet(log, [&](const Set& set) { roomy = roomy && RowMeasure::roomy(room, &set); });
    if (roomy) {
        return true;
    }
    for (const bool metric : {true, false}) {
        RowMeasure measure(log, metric);
        if (!log.hasSets() && !measure.fits(nullptr, 0)) {
            return false;
        }
        // Numbered as the writer numbers them, the empty slots closed up.
        int number = 0;
        for (auto [n, set] : log.storedSets()) {
            if (!measure.fits(set, ++number)) {
                return false;
            }
        }
    }
    return true;
}

bool rowFits(const Log& log, const Set& set) {
    int number = 1;
    forEachSet(log, [&number](const Set&) { ++number; });
    return RowMeasure(log, true).fits(&set, number) && RowMeasure(log, false).fits(&set, number);
}

QByteArray render(const Store& store, bool metric, StrokeColumn strokeColumn,
                  const RenderPlan& plan) {
    return renderPieces(store, metric, strokeColumn, plan).join();
}

QByteArray renderRows(const Store& store, bool metric) {
    const std::vector<DayRef> days = daysOf(store);
    Rows rows(kBytesPerLogGuess * (logsOf(days) + 1));
    renderDays(rows, days, 0, days.size(), metric, StrokeColumn::FreeWhenEmpty);
    return rows.take();
}

WriteResult writeTo(const QString& path, const Store& store, bool metric,
                    StrokeColumn strokeColumn) {
    return replaceFile(path, render(store, metric, strokeColumn));
}

QStringList noteLoad(FileGuard& guard, const LoadResult& result) {
    guard.noteRead(result.path, result.stamp, result.readWhole());
    return guard.keptAtRead();
}

SaveResult save(const Store& store, const QString& member, bool metric, FileGuard& guard,
                const std::optional<FileStamp>& readInWritersForm) {
    qCDebug(lcLanewise) << "createmasterlog";
    SaveResult result;
    const auto path = masterLogPath(member);
    if (!path) {
        result.status = SaveStatus::BadMemberName;
        return result;
    }
    result.path = *path;
    if (readInWritersForm && fileStamp(*path) == readInWritersForm) {
        return result;
    }
    Rendered rendered = renderPieces(store, metric, StrokeColumn::FreeWhenEmpty, {});
    // A start after a start writes what it has just read: the file is left as it is. The
    // pieces are compared as rendered; they are put together only to be written. A file that
    // holds the store loses nothing, whoever wrote it; the guard takes the file compared,
    // whatever the path names by now.
    if (std::optional<FileStamp> held;
        fileHoldsExactly(*path, rendered.parts(), rendered.threads, &held)) {
        guard.noteHeld(*path, held);
        return result;
    }
    const GuardedWrite written = guard.replace(*path, std::move(rendered).join());
    result.keptAside = written.keptAside;
    result.replacedSinceRead = written.replaced;
    switch (written.status) {
        case GuardedWrite::Status::Written:
            break;
        case GuardedWrite::Status::NotReplaced:
            result.status = SaveStatus::KeepAsideFailed;
            break;
        case GuardedWrite::Status::CannotOpen:
        case GuardedWrite::Status::WriteFailed:
            result.status = SaveStatus::WriteFailed;
            break;
    }
    result.error = written.error;
    return result;
}

}  // namespace lanewise::masterlog
