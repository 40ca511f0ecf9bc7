#include "import/ImportRun.h"

#include "import/ImportFields.h"
#include "platform/Files.h"
#include "platform/MappedFile.h"
#include "platform/Text.h"
#include "store/MasterLogFormat.h"
#include "store/MasterLogReader.h"
#include "store/StoreRule.h"

#include <QFile>
#include <cstdint>
#include <cstring>
#include <optional>

namespace lanewise::csvimport {

namespace {

constexpr char kLegacyHeader[] =
    "Date,Name,Dist(M),Dist(Yards),Laps,Time,Calories,Av stroke, Av Speed,Efficiency, Swim "
    "Rating, Set Number, Set Date, Time,Laps,Distance(M), Distance(Y),Strokes,Speed,"
    "Efficiency,Strokerate";

}  // namespace

// --- staging -------------------------------------------------------------------------

int ImportStaging::storedCount(int year, int dayOfYear) const {
    const Day* day = store_.day(year, dayOfYear);
    return day ? static_cast<int>(day->logentry.size()) : 0;
}

bool ImportStaging::hasDay(int year, int dayOfYear) const {
    return store_.day(year, dayOfYear) != nullptr || days_.count(key(year, dayOfYear)) > 0;
}

int ImportStaging::logCount(int year, int dayOfYear) const {
    const auto staged = days_.find(key(year, dayOfYear));
    return storedCount(year, dayOfYear) +
           (staged == days_.end() ? 0 : static_cast<int>(staged->second.size()));
}

const Log* ImportStaging::log(int year, int dayOfYear, int index) const {
    const int stored = storedCount(year, dayOfYear);
    if (index < 0) {
        return nullptr;
    }
    if (index < stored) {
        return &store_.day(year, dayOfYear)->logentry[index];
    }
    const auto staged = days_.find(key(year, dayOfYear));
    if (staged == days_.end() || index - stored >= static_cast<int>(staged->second.size())) {
        return nullptr;
    }
    return &staged->second[index - stored];
}

Log* ImportStaging::stagedLog(int year, int dayOfYear, int index) {
    const int stored = storedCount(year, dayOfYear);
    const auto staged = days_.find(key(year, dayOfYear));
    if (index < stored || staged == days_.end() ||
        index - stored >= static_cast<int>(staged->second.size())) {
        return nullptr;
    }
    return &staged->second[index - stored];
}

int ImportStaging::add(int year, int dayOfYear, Log log) {
    std::vector<Log>& staged = days_[key(year, dayOfYear)];
    staged.push_back(std::move(log));
    return storedCount(year, dayOfYear) + static_cast<int>(staged.size()) - 1;
}

void ImportStaging::mergeInto(Store& store) {
    for (auto& [dayKey, logs] : days_) {
        Day* day = store.ensureDay(dayKey / 400, dayKey % 400);
        for (Log& log : logs) {
            // Each length's strokes as the sets give them, as a download or a read sets them.
            log.settleLapAvgStrokes();
            day->logentry.push_back(std::move(log));
        }
    }
    days_.clear();
}

// --- the run -------------------------------------------------------------------------

ImportLine ImportRun::readLine() {
    if (atEnd()) {
        return {};
    }
    state_.lineNumber = ++linesRead_;
    const qsizetype end = text_.indexOf('\n', next_);
    QByteArrayView line = text_.sliced(next_, (end < 0 ? text_.size() : end) - next_);
    next_ = end < 0 ? text_.size() : end + 1;
    if (linesRead_ == 1 && line.startsWith("\xEF\xBB\xBF")) {
        line = line.sliced(3);
    }
    if (line.endsWith('\r')) {
        line.chop(1);
    }
    // The export writes a watch log's samples in one row, as the master log does: a row is
    // as long as the reader's, and what it becomes as written is the store's rule's to bound.
    if (line.size() > masterlog::kLongestLine) {
        return {QByteArrayView(), true};
    }
    return {line, false};
}

QString ImportRun::readText() {
    const ImportLine line = readLine();
    state_.CurrentLine = QString::fromUtf8(line.text);
    return state_.CurrentLine;
}

void ImportRun::refuse(Refusal refusal, int line) {
    result_.refusal = refusal;
    result_.refusedLine = line;
}

ImportResult ImportRun::run() {
    const QString first = readText();
    if (textEquals(first, QLatin1String(kLegacyHeader))) {
        result_.layout = Layout::Legacy;
        legacy();
    } else if (NthField(first, QStringLiteral(","), 2).isEmpty() &&
               !NthField(first, QStringLiteral(","), 1).isEmpty()) {
        result_.layout = Layout::OneField;
        oneField();
    } else if (textEquals(first, QLatin1String(masterlog::kHeader))) {
        result_.layout = Layout::MasterLog;
        masterLog(false);
        // A backup or one's own export imported again would otherwise hold every swim twice,
        // and count it twice in every total.
        result_.duplicateLogs = staging_.dropStoredCopies(sameSwim);
        state_.ImportedCount -= result_.duplicateLogs;
    } else if (textEquals(first, QLatin1String(masterlog::kOlderHeader)) ||
               textEquals(first, QLatin1String(masterlog::kOlderHeader) + QLatin1Char(','))) {
        result_.layout = Layout::OlderMasterLog;
        masterLog(true);
    } else {
        refuse(Refusal::UnknownLayout);
    }
    result_.ImportedCount = state_.ImportedCount;
    return result_;
}

bool ImportRun::nextRowLine() {
    while (!atEnd() && !result_.refused()) {
        const ImportLine line = readLine();
        if (!line.tooLong) {
            state_.CurrentLine = QString::fromUtf8(line.text);
            return true;
        }
        skipRow();
    }
    return false;
}

bool ImportRun::readRowDate(const QString& dateText, bool& skipped) {
    skipped = false;
    state_.DateText = dateText;
    state_.DateSeparator = dateSeparator(dateText);
    if (state_.DateSeparator == QLatin1String("q")) {
        refuse(Refusal::NoDateSeparator, state_.lineNumber);
        return false;
    }
    // Without an order no row's date can be read: the file is refused rather than every row
    // filed on the day of the import.
    if (!knownDateOrder(context_.dateOrder)) {
        refuse(Refusal::UnknownDateOrder, state_.lineNumber);
        return false;
    }
    const std::optional<QDate> date = rowDate(dateText, state_.DateSeparator, context_.dateOrder);
    if (!date) {
        skipped = true;
        skipRow();
        return false;
    }
    state_.RowDate = *date;
    state_.RowYear = date->year();
    state_.RowDayOfYear = date->dayOfYear();
    return true;
}

ImportRun::RowLog ImportRun::findRowLog(double user, const QString& firstDuration, bool startsLog) {
    const int year = state_.RowYear;
    const int day = state_.RowDayOfYear;
    state_.KeyFound = false;
    state_.FoundIndex = -1;
    const int logs = staging_.logCount(year, day);
    for (int i = 0; i < logs; ++i) {
        const Log* log = staging_.log(year, day, i);
        if (static_cast<double>(log->User) == user &&
            textEquals(log->OriginalDuration, firstDuration)) {
            if (log->isDeleted()) {
                return RowLog::Deleted;
            }
            state_.KeyFound = true;
            state_.FoundIndex = i;
            break;
        }
    }
    if (!textEquals(state_.RowKey, state_.PreviousKey) || startsLog) {
        state_.LogIndex = -1;
    }
    return state_.KeyFound ? RowLog::Found : RowLog::Missing;
}

bool ImportRun::stageRowLog(Log log) {
    if (!storerule::keeps(log, storerule::Way::Imported)) {
        skipRow();
        return false;
    }
    state_.setCurrentLog(staging_.add(state_.RowYear, state_.RowDayOfYear, std::move(log)));
    state_.PreviousKey = QStringLiteral("start");
    ++state_.ImportedCount;
    return true;
}

bool ImportRun::roomForSet(const Log& log, const Set& set) {
    return storerule::keepsJoining(log, set, storerule::Way::Imported);
}

bool ImportRun::setKept(const Set& set) {
    return storerule::keepsSet(set, storerule::Way::Imported);
}

bool ImportRun::rowInGroup() const {
    const bool sameGroup = textEquals(state_.RowKey, state_.PreviousKey) ||
                           textEquals(state_.PreviousKey, QStringLiteral("start"));
    return sameGroup && state_.currentLogOnRowDate();
}

namespace {

bool isTextByte(unsigned char byte) {
    return byte >= 0x20 || byte == '\t' || byte == '\n' || byte == '\r' || byte == '\f';
}

// Text as the layouts hold it: no control character but tab, line ends and form feed. Random
// or binary bytes hold one within a few hundred bytes.
bool isText(QByteArrayView bytes) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    // Thirty-two bytes at a time: controls() is not zero for a word that holds a byte below
    // 0x20, so only such a block is looked at byte by byte (once a line, for its line end).
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    const auto controls = [](std::uint64_t word) { return (word - 0x20 * kOnes) & ~word & kHighs; };
    for (; end - p >= 32; p += 32) {
        std::uint64_t words[4];
        std::memcpy(words, p, sizeof words);
        if ((controls(words[0]) | controls(words[1]) | controls(words[2]) | controls(words[3])) ==
            0) {
            continue;
        }
        for (int i = 0; i < 32; ++i) {
            if (!isTextByte(static_cast<unsigned char>(p[i]))) {
                return false;
            }
        }
    }
    for (; p < end; ++p) {
        if (!isTextByte(static_cast<unsigned char>(*p))) {
            return false;
        }
    }
    return true;
}

// Imports the text; whole() says, once the text has been read, whether it is still what the
// file held, and nullopt when it is not: nothing of it reaches the store then.
template <typename Whole>
std::optional<ImportResult> importText(QByteArrayView text, Store& store,
                                       const ImportContext& context, Whole whole) {
    if (!isText(text)) {
        if (!whole()) {
            return std::nullopt;
        }
        ImportResult result;
        result.refusal = Refusal::UnknownLayout;
        return result;
    }
    ImportRun run(store, context, text);
    ImportResult result = run.run();
    if (!whole()) {
        return std::nullopt;
    }
    // All or nothing: a file refused at a later row leaves none of its earlier logs in the
    // store, where the next save would write them without the user having been told.
    if (!result.refused()) {
        run.staging().mergeInto(store);
    } else {
        result.ImportedCount = 0;
    }
    return result;
}

}  // namespace

ImportResult importBytes(const QByteArray& bytes, Store& store, const ImportContext& context) {
    return *importText(bytes, store, context, [] { return true; });
}

ImportResult importFile(const QString& path, Store& store, const ImportContext& context) {
    // The file's bytes where the system keeps them, rather than a copy: a large file's copy
    // costs as much as a good part of its import.
    QFile file(path);
    if (openRegularFile(file)) {
        const MappedFile mapped(file, file.size());
        if (mapped.valid()) {
            if (std::optional<ImportResult> result = importText(
                    mapped.bytes(), store, context, [&mapped] { return !mapped.cutShort(); })) {
                return *result;
            }
        }
    }
    // A file that cannot be mapped (an empty one among them), or that was cut shorter while
    // it was read, is read as a copy.
    const std::optional<QByteArray> bytes = readFileBytes(path);
    if (!bytes) {
        ImportResult result;
        result.refusal = Refusal::CannotOpen;
        return result;
    }
    return importBytes(*bytes, store, context);
}

}  // namespace lanewise::csvimport
