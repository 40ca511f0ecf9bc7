// The CSV import over any bytes: a refused file leaves the store as it was, every log it stores
// is one the store's rule keeps (figures a watch can record, durations and rests a clock
// writes, in rows the master log reads back), and an export of what it took reads back as the
// same bytes.
#include "FuzzSupport.h"

#include "import/CsvImport.h"
#include "store/MasterLogWriter.h"
#include "store/StoreRule.h"

namespace {

using namespace lanewise;

csvimport::ImportContext context() {
    csvimport::ImportContext c;
    c.UserNumber = 1;
    c.User1 = QStringLiteral("Ann");
    c.User2 = QStringLiteral("Ben");
    c.User3 = QStringLiteral("Cat");
    return c;
}

Store storedBefore() {
    Store store;
    Log log;
    log.User = 1;
    log.LogType = QStringLiteral("Swim");
    log.LogTime = QStringLiteral("10:00:00");
    log.TotalDuration = log.OriginalDuration = QStringLiteral("0:45:10");
    log.Edited = QStringLiteral("New");
    log.mPool = 25;
    Set set;
    set.Duration = QStringLiteral("0:45:10");
    set.Laps = 40;
    set.Strokes = 18;
    set.mPoolLength = 25;
    log.addSet(set);
    store.addLog(2010, 132, log);
    return store;
}

QByteArray exported(const Store& store) {
    return masterlog::render(store, true, masterlog::StrokeColumn::AsStored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const Store before = storedBefore();
    Store store = before;
    const csvimport::ImportResult result = csvimport::importBytes(bytes, store, context());
    if (result.refused()) {
        if (!(store == before) || result.ImportedCount != 0) {
            fuzz::fail("a refused file changed the store", bytes);
        }
        return 0;
    }
    store.forEachLog([&](const LogPlace&, const Log& log) {
        const storerule::Bounds past =
            storerule::past(log, storerule::boundsOf(storerule::Way::Imported));
        if (past.has(storerule::Bound::ClockTexts)) {
            fuzz::fail(
                "the import stored a duration or rest whose text or seconds the store's "
                "rule refuses",
                bytes);
        }
        if (!past.empty()) {
            fuzz::fail("the import stored a log past a bound of the store's rule", bytes);
        }
    });
    if (result.layout == csvimport::Layout::MasterLog) {
        // Once exported, a store reads back as itself: the export writes each log's pool
        // length on every row, so the first export may settle what a hand-made file left
        // apart (a set's own pool length), and from then on nothing changes.
        Store imported;
        csvimport::importBytes(bytes, imported, context());
        Store settled;
        csvimport::importBytes(exported(imported), settled, context());
        const QByteArray text = exported(settled);
        Store again;
        const csvimport::ImportResult second = csvimport::importBytes(text, again, context());
        if (second.refused() || exported(again) != text) {
            fuzz::fail("export, import and export again differ",
                       text + "\n----\n" + exported(again));
        }
    }
    return 0;
}
