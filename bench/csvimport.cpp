// The CSV import of the ten-year store's CSV export into an empty store, against the master
// log's reader loading the same file. Run both in one process and compare their times.

#include "import/CsvImport.h"
#include "TenYearStore.h"
#include "store/MasterLogReader.h"
#include "store/MasterLogWriter.h"

#include <benchmark/benchmark.h>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace lanewise;

namespace {

struct Fixture {
    QTemporaryDir dir;
    QString exportFile;
    qint64 fileBytes = 0;
    int logs = 0;

    Fixture() {
        exportFile = dir.filePath(QStringLiteral("LanewiseProExport.csv"));
        const Store store = bench::tenYearStore();
        logs = store.logCount();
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
        if (result.ImportedCount != f.logs) {
            state.SkipWithError("the import did not make every log");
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
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(state.iterations() * f.fileBytes);
}
BENCHMARK(BM_ReaderLoadsTheSameFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
