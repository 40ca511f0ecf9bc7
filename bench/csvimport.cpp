// The CSV import of the ten-year store's CSV export into an empty store, against the master
// log's reader loading the same file, both in one run. The aim is an import within twice the
// reader's time (kImportAim: no step that grows with the store it imports into). The import
// runs on one thread, so the aim is held against the reader on one thread; the ratio to the
// reader on the threads the program gives it is printed beside. The import leaves the deleted
// logs out; the reader keeps them.

#include "import/CsvImport.h"
#include "Aims.h"
#include "Measured.h"
#include "MedianReport.h"
#include "TenYearStore.h"
#include "store/MasterLogReader.h"
#include "store/MasterLogWriter.h"

#include <benchmark/benchmark.h>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

using namespace lanewise;

namespace {

// The import's time over the reader's, at most.
constexpr double kImportAim = 2.0;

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

void readTheSameFile(benchmark::State& state, int threads) {
    Fixture& f = fixture();
    masterlog::ReadPlan plan;
    plan.threads = threads;
    const masterlog::RandomDraw draw = masterlog::systemRandom();
    for (auto _ : state) {
        const masterlog::LoadResult result = masterlog::loadFile(f.exportFile, draw, plan);
        if (result.store.logCount() != f.logs) {
            state.SkipWithError("the reader did not load every log");
            break;
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(state.iterations() * f.fileBytes);
}

// On the threads the program's start reads with.
void BM_ReaderLoadsTheSameFile(benchmark::State& state) {
    readTheSameFile(state, masterlog::readerThreads());
}
BENCHMARK(BM_ReaderLoadsTheSameFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReaderLoadsTheSameFileOneThread(benchmark::State& state) {
    readTheSameFile(state, 1);
}
BENCHMARK(BM_ReaderLoadsTheSameFileOneThread)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    bench::MedianReporter reporter;
    // One that ended with an error is counted there; a filter may leave some out.
    bench::runMeasured(argc, argv, &reporter);
    const Fixture& f = fixture();
    const double importSeconds = reporter.seconds("BM_ImportExportIntoEmptyStore");
    const double oneThread = reporter.seconds("BM_ReaderLoadsTheSameFileOneThread");
    const double threads = reporter.seconds("BM_ReaderLoadsTheSameFile");
    if (importSeconds > 0) {
        std::printf("\nimport of %d logs (%d made, %lld bytes): %.1f ms\n", f.logs, f.imported,
                    static_cast<long long>(f.fileBytes), importSeconds * 1e3);
    }
    if (importSeconds > 0 && oneThread > 0) {
        const double ofAim = importSeconds / oneThread / kImportAim;
        std::printf("import / reader on one thread (%.1f ms): %.2f, %.2f x the aim of %.1f, %s\n",
                    oneThread * 1e3, importSeconds / oneThread, ofAim, kImportAim,
                    bench::aimWords(bench::meetsAim(ofAim)));
    }
    if (importSeconds > 0 && threads > 0) {
        std::printf("import / reader on %d threads (%.1f ms): %.2f\n", masterlog::readerThreads(),
                    threads * 1e3, importSeconds / threads);
    }
    if (importSeconds > 0 && oneThread > 0) {
        const double ofAim = importSeconds / oneThread / kImportAim;
        std::printf("the import %s: %.2f x the aim of %.1f x the reader\n",
                    bench::aimWords(bench::meetsAim(ofAim)), ofAim, kImportAim);
    }
    return bench::exitStatus();
}
