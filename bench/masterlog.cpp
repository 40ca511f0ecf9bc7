// Master log speed and memory on ten years of a family's swims (TenYearStore.h).
//
// Writing (render and atomic replace) and reading are measured against a plain copy of the
// same bytes (read whole, written through the same atomic replace). Memory: the peak
// resident size of a fresh process that loads the file, over one that does not, and what it
// still holds once the load is over (the store kept, the file let go); the
// binary runs itself with --memory-child=load|idle <file> for that. The same is measured
// for a master log whose one row is a 30 MB line, which the reader must not hold.

#include "Aims.h"
#include "Measured.h"
#include "MedianReport.h"
#include "ProcessMemory.h"
#include "TenYearStore.h"
#include "model/Store.h"
#include "platform/Files.h"
#include "platform/Parallel.h"
#include "store/MasterLogFormat.h"
#include "store/MasterLogReader.h"
#include "store/MasterLogWriter.h"

#include <benchmark/benchmark.h>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace lanewise;

namespace {

constexpr qint64 kLongLineBytes = 30 * 1000 * 1000;
// What a load may take over the file's size: at its peak, and kept once it is over (the store).
constexpr double kPeakAim = 3.0;
constexpr double kRetainedAim = 2.5;

struct Fixture {
    QTemporaryDir dir;
    QString masterLog;
    QString longLine;
    QString copyTarget;
    QString writeTarget;
    Store store;
    qint64 fileBytes = 0;

    Fixture() {
        masterLog = dir.filePath(QStringLiteral("MasterLog.csv"));
        copyTarget = dir.filePath(QStringLiteral("Copy.csv"));
        writeTarget = dir.filePath(QStringLiteral("Written.csv"));
        store = bench::tenYearStore();
        masterlog::writeTo(masterLog, store, true);
        fileBytes = QFileInfo(masterLog).size();

        // The header, then one row of 30 MB: a row's fields with notes that never end.
        longLine = dir.filePath(QStringLiteral("LongLine.csv"));
        QFile file(longLine);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(masterlog::kHeader);
            file.write(
                "\n1,5/3/2011,09:00:00,Swim,25,,00:30:00,250,40,1000,1,00:05:00,16,20,"
                "75,40,30,Free,,,,,7,New,00:30:00,");
            const QByteArray chunk(1 << 20, 'n');
            while (file.size() < kLongLineBytes) {
                file.write(
                    chunk.left(std::min<qint64>(chunk.size(), kLongLineBytes - file.size())));
            }
        }
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_PlainCopy(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        const auto bytes = readFileBytes(f.masterLog);
        benchmark::DoNotOptimize(replaceFile(f.copyTarget, *bytes).ok());
    }
    state.SetBytesProcessed(state.iterations() * f.fileBytes);
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);

void BM_WriteMasterLog(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        benchmark::DoNotOptimize(masterlog::writeTo(f.writeTarget, f.store, true).ok());
    }
    state.SetBytesProcessed(state.iterations() * f.fileBytes);
}
BENCHMARK(BM_WriteMasterLog)->Unit(benchmark::kMillisecond)->UseRealTime();

// The write's rendering alone, without the file: on the machine's threads (as the program
// does), and on one for comparison.
void renderMasterLog(benchmark::State& state, int threads) {
    Fixture& f = fixture();
    masterlog::RenderPlan plan;
    plan.threads = threads;
    for (auto _ : state) {
        const QByteArray bytes = masterlog::render(f.store, true, {}, plan);
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.SetBytesProcessed(state.iterations() * f.fileBytes);
}

void BM_RenderMasterLog(benchmark::State& state) {
    renderMasterLog(state, parallelThreads());
}
BENCHMARK(BM_RenderMasterLog)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderMasterLogOneThread(benchmark::State& state) {
    renderMasterLog(state, 1);
}
BENCHMARK(BM_RenderMasterLogOneThread)->Unit(benchmark::kMillisecond);

// The check that lets a start leave a file that holds its bytes already as it is: the
// whole file read and compared, on the machine's threads and on one.
void unchangedFileCheck(benchmark::State& state, int threads) {
    Fixture& f = fixture();
    const QByteArray bytes = masterlog::render(f.store, true);
    for (auto _ : state) {
        if (!fileHoldsExactly(f.masterLog, bytes, threads)) {
            state.SkipWithError("the file does not hold its own bytes");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * f.fileBytes);
}

void BM_UnchangedFileCheck(benchmark::State& state) {
    unchangedFileCheck(state, parallelThreads());
}
BENCHMARK(BM_UnchangedFileCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UnchangedFileCheckOneThread(benchmark::State& state) {
    unchangedFileCheck(state, 1);
}
BENCHMARK(BM_UnchangedFileCheckOneThread)->Unit(benchmark::kMillisecond);

// Reading on the machine's threads (as the program does), and on one for comparison. The
// start's read also tells whether the file is in the writer's form (it is).
void readMasterLog(benchmark::State& state, int threads, bool askForm = false) {
    Fixture& f = fixture();
    masterlog::ReadPlan plan;
    plan.threads = threads;
    if (askForm) {
        plan.writersFormIn = true;
    }
    const masterlog::RandomDraw draw = masterlog::systemRandom();
    for (auto _ : state) {
        auto result =
            std::make_unique<masterlog::LoadResult>(masterlog::loadFile(f.masterLog, draw, plan));
        if (result->status != masterlog::LoadStatus::Loaded) {
            state.SkipWithError("the master log did not load whole");
            break;
        }
        if (askForm && result->writersFormIn != true) {
            state.SkipWithError("the master log was not found in the writer's form");
            break;
        }
        benchmark::DoNotOptimize(result->rowsRead);
        // Taking the store down again is no part of reading it.
        state.PauseTiming();
        result.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * f.fileBytes);
}

void BM_ReadMasterLog(benchmark::State& state) {
    readMasterLog(state, masterlog::readerThreads());
}
BENCHMARK(BM_ReadMasterLog)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadMasterLogOneThread(benchmark::State& state) {
    readMasterLog(state, 1);
}
BENCHMARK(BM_ReadMasterLogOneThread)->Unit(benchmark::kMillisecond);

void BM_ReadMasterLogAtStart(benchmark::State& state) {
    readMasterLog(state, masterlog::readerThreads(), true);
}
BENCHMARK(BM_ReadMasterLogAtStart)->Unit(benchmark::kMillisecond)->UseRealTime();

using bench::statusKb;

int memoryChild(const char* mode, const char* path) {
    std::unique_ptr<masterlog::LoadResult> kept;
    if (std::strcmp(mode, "load") == 0) {
        kept = std::make_unique<masterlog::LoadResult>(
            masterlog::loadFile(QString::fromLocal8Bit(path)));
        // The long line is one unreadable row; anything else means the file was not read.
        if (kept->status != masterlog::LoadStatus::Loaded &&
            kept->status != masterlog::LoadStatus::RowsSkipped) {
            return 3;
        }
    }
    // The peak, then what the loaded store keeps once the load is over.
    std::printf("%ld %ld\n", statusKb("VmHWM:"), statusKb("VmRSS:"));
    return 0;
}

struct ChildKb {
    long peak = -1;
    long retained = -1;
};

// Runs this binary as a memory child and returns its peak and final resident sizes in kB.
ChildKb childKb(const char* mode, const QString& path) {
    // Through the shell, /proc/self/exe would be the shell: name this binary itself.
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    const std::string command =
        self.toStdString() + " --memory-child=" + mode + " '" + path.toStdString() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return {};
    }
    ChildKb kb;
    if (std::fscanf(pipe, "%ld %ld", &kb.peak, &kb.retained) != 2) {
        kb = {};
    }
    return pclose(pipe) == 0 ? kb : ChildKb{};
}

}  // namespace

int main(int argc, char** argv) {
    const char* prefix = "--memory-child=";
    if (argc == 3 && std::strncmp(argv[1], prefix, std::strlen(prefix)) == 0) {
        return memoryChild(argv[1] + std::strlen(prefix), argv[2]);
    }
    benchmark::Initialize(&argc, argv);
    Fixture& f = fixture();
    const ChildKb idle = childKb("idle", f.masterLog);
    const ChildKb load = childKb("load", f.masterLog);
    const long idleKb = idle.peak;
    const long loadKb = load.peak;
    const long longLineKb = childKb("load", f.longLine).peak;

    bench::MedianReporter reporter;
    bench::runMeasuredBenchmarks(&reporter);

    const double copy = reporter.seconds("BM_PlainCopy");
    const double fileMb = f.fileBytes / (1024.0 * 1024.0);
    std::printf("\nmaster log of %d logs: %lld bytes (%.1f MiB)\n", f.store.logCount(),
                static_cast<long long>(f.fileBytes), fileMb);
    if (copy > 0) {
        std::printf("write / plain copy: %.2f\n", reporter.seconds("BM_WriteMasterLog") / copy);
        std::printf("render / plain copy: %.2f (%d threads; on one thread %.2f)\n",
                    reporter.seconds("BM_RenderMasterLog") / copy, parallelThreads(),
                    reporter.seconds("BM_RenderMasterLogOneThread") / copy);
        std::printf("read / plain copy:  %.2f (%d threads; on one thread %.2f)\n",
                    reporter.seconds("BM_ReadMasterLog") / copy, masterlog::readerThreads(),
                    reporter.seconds("BM_ReadMasterLogOneThread") / copy);
        std::printf("read at start, the writer's form told too / plain copy: %.2f\n",
                    reporter.seconds("BM_ReadMasterLogAtStart") / copy);
    }
    if (idleKb > 0 && loadKb > 0) {
        const double extraMb = (loadKb - idleKb) / 1024.0;
        std::printf(
            "peak resident: %ld kB loading, %ld kB not loading: %.1f MiB for the load, "
            "%.2f x the file size, aim %.1f, %s\n",
            loadKb, idleKb, extraMb, extraMb / fileMb, kPeakAim,
            bench::aimWords(bench::meetsAim(extraMb / fileMb / kPeakAim)));
        const double keptMb = (load.retained - idle.retained) / 1024.0;
        std::printf("retained after the load: %.1f MiB, %.2f x the file size, aim %.1f, %s\n",
                    keptMb, keptMb / fileMb, kRetainedAim,
                    bench::aimWords(bench::meetsAim(keptMb / fileMb / kRetainedAim)));
    } else {
        bench::cannotMeasure("the peak resident size");
    }
    if (idleKb > 0 && longLineKb > 0) {
        const double longMb = QFileInfo(f.longLine).size() / (1024.0 * 1024.0);
        std::printf(
            "peak resident, a master log of one %.1f MiB row: %ld kB loading: %.1f MiB for the "
            "load\n",
            longMb, longLineKb, (longLineKb - idleKb) / 1024.0);
    } else {
        bench::cannotMeasure("the peak resident size of the long row's load");
    }
    return bench::exitStatus();
}
