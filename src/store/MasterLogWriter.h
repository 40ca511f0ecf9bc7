#pragma once
// Writes the whole log store to the master log. The file is rewritten after every change
// of the store, always in the current layout, and always through an atomic replace: a
// write that fails leaves the old file whole.

#include "platform/Files.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace lanewise {

class Store;
class FileGuard;
struct Log;
struct Set;

namespace masterlog {

struct LoadResult;

// What column 17 holds: the master log writes "Free" for an empty stroke type, the CSV
// export writes the stroke type as stored.
enum class StrokeColumn { FreeWhenEmpty, AsStored };

// How a render spreads its work: the store's days are cut into pieces of about equal work,
// in file order, rendered on up to threads threads at once (the calling thread among them)
// and put together in order. The bytes do not depend on the plan.
struct RenderPlan {
    int threads = 0;  // 0: parallelThreads()
    int pieces = 0;   // 0: by the store's size, a small store in one piece on one thread
};

// The file's bytes for a store: the header, then every log of every user, "Deleted" ones
// included, in calendar order. Columns that depend on the display unit follow metric.
QByteArray render(const Store& store, bool metric,
                  StrokeColumn strokeColumn = StrokeColumn::FreeWhenEmpty,
                  const RenderPlan& plan = {});

enum class SaveStatus {
    Written,          // the file holds the store
    BadMemberName,    // the club member's name cannot name a file; nothing written
    KeepAsideFailed,  // a file the store does not hold could not be kept aside: not replaced
    WriteFailed,      // the replace failed; the old file is as it was
};

struct SaveResult {
    SaveStatus status = SaveStatus::Written;
    QString path;       // the master log (empty for a bad member name)
    QString keptAside;  // where the file there was kept before this write, if it was
    // The file kept was not the one last read or written: another program replaced or changed
    // it since.
    bool replacedSinceRead = false;
    QString error;  // the system's words for a failure, for the debug log
    bool ok() const { return status == SaveStatus::Written; }
};

// Takes note in the guard of how a load went: the file it read, as it read it, and whether
// it read it whole. Returns where the guard kept files that a save killed before its verdict
// had moved out of the master log's place, which are another program's: the caller tells the
// user, as a save tells of such a file (FileGuard::keptAtRead).
QStringList noteLoad(FileGuard& guard, const LoadResult& result);

// Rewrites the master log of member (empty: no club mode) from the store through the guard;
// a file that holds these very bytes already is left as it is. The file the rewrite replaces
// is kept aside when the last load did not read it whole, or when it is not the one the
// guard saw last read or written; when it cannot be, nothing is written. The store is never
// changed.
// A caller that has just read the file into the store and found it in the writer's form can
// give the file's stamp as it was read: while the file still has that stamp, it is left as
// it is without rendering the store.
SaveResult save(const Store& store, const QString& member, bool metric, FileGuard& guard,
                const std::optional<FileStamp>& readInWritersForm = std::nullopt);

// The rows of every day of the store in file order, without the header, on the calling
// thread: what the file holds after its header.
QByteArray renderRows(const Store& store, bool metric);

// Whether the reader takes back every row the writer makes of the log, in either unit: none
// is longer than kLongestLine (the rows' date counted at its widest). The store's rule
// (store/StoreRule.h) asks it for every way into the store: the texts the writer puts down as
// UTF-8, a byte that was not UTF-8 among them as a character of three, are bounded only by it.
bool rowsFit(const Log& log);
// The same for the row of a set about to join the log behind its sets.
bool rowFits(const Log& log, const Set& set);

// The same write to a given path, without a guard: for the export and for benchmarks.
WriteResult writeTo(const QString& path, const Store& store, bool metric,
                    StrokeColumn strokeColumn = StrokeColumn::FreeWhenEmpty);

}  // namespace masterlog
}  // namespace lanewise
