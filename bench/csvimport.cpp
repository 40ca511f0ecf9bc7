// The CSV import of the ten-year store's CSV export into an empty store, against the master
// log's reader loading the same file. Run both in one process and compare their times. The
// import leaves the deleted logs out; the reader keeps them.

#include "import/CsvImport.h"
#include "Measured.h"
#include "TenYearStore.h"
#include "store/MasterLogReader.h"
#include "store/MasterLogWriter.h"

#include <benchmark/benchmark.h>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace lanewise;

namespace {

int deletedLogs(const Store& store) {
    int deleted = 0;
    for (int y = 0; y <= Store::kUpperBound; ++y) {
        const Year* year = store.year(y);
        for (int d = 0; year && d <= Year::kUpperBound; ++d) {
            if (const Day* day = year->day(d)) {
                for (const Log& log : day->logentry) {
                    deleted += log.isDeleted();
                }
            }
        }
    }
    return deleted;
}

struct Fixture {
    QTemporaryDir dir;
    QString exportFile;
    qint64 fileBytes = 0;
    int logs = 0;
    int imported = 0;  // the logs the import makes: all but the deleted

    Fixture() {
        exportFile = dir.filePath(QStringLiteral("LanewiseProExport.csv"));
        const Store store = bench::tenYearStore();
        logs = store.logCount();
        imported = logs - deletedLogs(store);
        masterlog::writeTo(exportFile, store, true, masterlog::StrokeColumn::AsStored);
        fileBytes = QFileInfo(exportFile).size();
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_ImportExportIntoEmptyStore(benchmark::State& state) {
    Fixture& f = fixture();
    csvimport::ImportContext context;
    for (auto _ : state) {
        Store store;
        const csvimport::ImportResult result = csvimport::importFile(f.exportFile, store, context);
        if (result.ImportedCount != f.imported) {
            state.SkipWithError("the import did not make every log but the deleted");
            break;
        }
        benchmark::DoNotOptimize(store);
    }
    state.SetBytesProcessed(state.iterations() * f.fileBytes);
}
BENCHMARK(BM_ImportExportIntoEmptyStore)->Unit(benchmark::kMillisecond);

void BM_ReaderLoadsTheSameFile(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        const masterlog::LoadResult result = masterlog::loadFile(f.exportFile);
        if (result.store.logCount() != f.logs) {
            state.SkipWithError("the reader did not load every log");
            break;
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(state.iterations() * f.fileBytes);
}
BENCHMARK(BM_ReaderLoadsTheSameFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    lanewise::bench::runMeasured(argc, argv);
    return lanewise::bench::exitStatus();
}
