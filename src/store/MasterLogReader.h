#pragma once
// Reads the master log into a fresh log store.
//
// Both header layouts are accepted (the current one, and the older one without ",Notes"
// whose rows carry no tail). A row that cannot be read is skipped and counted, never
// stopping the rest of the file; a set whose tail does not fit its row is kept without the
// tail and counted, and so is a row whose log columns differ from those of its log's first
// row (the store keeps them once), and so are the rows of a log the writer would write in rows
// longer than kLongestLine, which the next read would lose: the store's rule as it holds what
// the reader reads (storerule::Way::Read), which keeps a log past a watch's bounds whole.
// Only regular files are opened, and no line is held beyond kLongestLine bytes. The load
// itself never writes the file: what follows is the caller's, by the status it gets back.
// Large files are read on several threads at once.

#include "model/Store.h"
#include "platform/Files.h"
#include "store/HeartRateRepair.h"

#include <QByteArray>
#include <QString>
#include <future>
#include <optional>

namespace lanewise::masterlog {

enum class LoadStatus {
    Loaded,         // every row was read
    Missing,        // no file yet (or an empty one): the store is empty
    RowsSkipped,    // the file was read to its end, but some rows could not be
    HeaderRefused,  // the first line is neither header: nothing read, the file is untouched
    CannotOpen,     // the file is there but cannot be read: the store is empty
    BadMemberName,  // the club member's name cannot name a file: nothing read
};

enum class Layout { Current, Older };

struct LoadResult {
    LoadStatus status = LoadStatus::Loaded;
    Store store;
    QString path;
    Layout layout = Layout::Current;
    int rowsRead = 0;       // rows that reached the store
    int skippedRows = 0;    // rows left out whole (too short, bad date, bad set number...)
    int droppedTails = 0;   // sets kept without a tail that did not fit their row
    int differingRows = 0;  // rows of a log whose log columns differ from its first row's
    // The file's stamp when it was opened; and, when the plan asked, the unit for which the
    // file was found to hold exactly what the writer makes of the store (a save in that
    // unit may leave the file as it is while it keeps that stamp).
    std::optional<FileStamp> stamp;
    std::optional<bool> writersFormIn;

    // Rows the user must be told about.
    int unreadRows() const { return skippedRows + droppedTails + differingRows; }
    // Whether the store holds everything the file on disk holds.
    bool readWhole() const { return status == LoadStatus::Loaded || status == LoadStatus::Missing; }
};

// The longest row the reader reads, and the CSV import, which reads the export's rows; a longer
// line is one unreadable row, which neither holds. The writer makes no longer row of a log the
// program takes in: every way into the store refuses a log whose rows would be longer (the store's
// rule, store/StoreRule.h), since what a row read or typed becomes as written is not bounded by its
// own size (a byte that is not UTF-8 becomes a character of three bytes, and a log's columns are
// written on every row of its sets). A watch log fills at most the watch's 1,024 pages of 256
// bytes, each byte at most one heart-rate sample of three digits: four bytes of its row, well
// within the line.
inline constexpr qsizetype kLongestLine = 4 * 1024 * 1024;
// A watch log's row whose every byte is a sample, with room for its other fields.
inline constexpr qsizetype kLongestWatchRow = 4 * 1024 * 256 + 64 * 1024;
static_assert(kLongestWatchRow <= kLongestLine);

// How a load spreads its work. The file is cut into pieces of about pieceBytes, each
// beginning a log, read on up to threads threads at once (the calling thread among them).
struct ReadPlan {
    int threads = 1;  // 0: readerThreads()
    qsizetype pieceBytes = 256 * 1024;
    // Also tell whether the file is in the writer's form for this unit (metric or not).
    std::optional<bool> writersFormIn;
    // Take the bytes a block at a time, as from a file that cannot be mapped, rather than
    // all at once.
    bool streamed = false;
};

// The threads a load spreads over unless told otherwise: the processors the process may run
// on but two (one for the window the start builds meanwhile, one for the rest of the system),
// at least two where there are two, up to 16. They are the reader's own and run only while a
// file is read, as many as a mapped file's pieces keep busy: the start's read was quicker
// so than on the eight the shared pool takes, and, on a loaded machine, than on all.
int readerThreads();

// Loads the master log of a club member (empty: no club mode) from the data folder, on the
// reader's threads with the system's generator for the heart-rate repair.
LoadResult load(const QString& member);
// The same with a draw of the caller's: it is called in file order on one thread, unless the
// plan asks for more (the draw must then be safe to call from several threads).
LoadResult load(const QString& member, const RandomDraw& draw, const ReadPlan& plan = {});

// A load on a thread of its own, for a caller with other work to do meanwhile: the club
// member it reads for, and its result to come (not valid when no thread could be had).
struct PendingLoad {
    QString member;
    std::future<LoadResult> result;
    bool isFor(const QString& name) const { return result.valid() && member == name; }
};
PendingLoad loadLater(const QString& member, std::optional<bool> writersFormIn = std::nullopt);

// Loads a master log from a path. The file is mapped and read where it lies; one that cannot
// be mapped is read a block at a time. A file that changes while it is read (its size or last
// change after the read are not those before it, or its mapping was cut short), or that the
// path no longer names after the read (another file renamed over it), is read again, three
// reads in all, and then gives nothing of what was read, as one that cannot be opened.
LoadResult loadFile(const QString& path);
LoadResult loadFile(const QString& path, const RandomDraw& draw, const ReadPlan& plan = {});

// Reads a master log held in memory (the path is left empty).
LoadResult parse(const QByteArray& bytes);
LoadResult parse(const QByteArray& bytes, const RandomDraw& draw, const ReadPlan& plan = {});

}  // namespace lanewise::masterlog
