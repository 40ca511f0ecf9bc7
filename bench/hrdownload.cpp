// A whole heart-rate download from a watch with 60 logs filling all 1024 pages of its log
// flash: the bitmap, every page, the master log, and the 11 oldest logs erased so that 49
// remain. The wire is paced at 250000 baud 8N2 (11 bits, 44 us a byte). The lower limit is the
// time the bytes that must cross the wire need: for each command its request frame, the echo,
// the status byte and the reply (bitmap: 16 + 16 + 1 + 133; page: 20 + 20 + 1 + 260; erase:
// 276 + 276 + 1). "ratio" is the measured time over that limit.
//
// hrdownload/in_process: on the simulator's clock (the time reported is simulated time).
// hrdownload/pseudo_terminal: the real serial transport against the simulator on a
// pseudo-terminal, in real time.
#include "hrdownload/HrDownload.h"
#include "platform/FileGuard.h"
#include "platform/Files.h"
#include "podsim/HrLogs.h"
#include "store/MasterLogReader.h"
#include "store/MasterLogWriter.h"

#include "LinkBench.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdlib>

using namespace lanewise;

namespace {

constexpr int kLogs = 60;
constexpr int kBitmapBytes = 16 + 16 + 1 + 1 + 128 + 4;
constexpr int kPageBytes = 20 + 20 + 1 + 256 + 4;
constexpr int kEraseBytes = 276 + 276 + 1;

void fill(podsim::PodSimulator& pod) {
    podsim::hr::RingFill f;
    f.count = kLogs;
    f.firstSlot = 1000;  // the ring wraps past slot 1023
    f.totalPages = watchmap::LogPages;
    podsim::hr::fillWatch(pod.watch(), f);
}

double wireLimitSeconds(int erasedPages) {
    const double bytes = kBitmapBytes + static_cast<double>(watchmap::LogPages) * kPageBytes +
                         static_cast<double>(erasedPages) * kEraseBytes;
    return bytes * static_cast<double>(kCommandLine.byteDoneMicros(0)) / 1e6;
}

// The main window and the download window, doing what the download asks and nothing more.
class Host : public downloads::HrDownloadWindow,
             public downloads::HrUploadView,
             public Window1Steps {
public:
    bool writeMasterLog() override { return masterlog::save(store, QString(), true, guard).ok(); }
    Store readMasterLogBack() override { return masterlog::load(QString()).store; }
    void LoadCSV() override {}
    void FindMax() override {}
    void refreshCalender(bool) override {}
    void setGraphsTab(int) override {}
    exports::UploadResult ExportLapcloudMethod(int, int, int) override {
        return exports::UploadResult::notPosted();
    }
    void showLogCount(quint32) override {}
    void showProgress(int) override {}
    void showReadError() override {}
    bool closeRequested() override { return false; }
    void showUploadIncomplete() override {}
    void showExportProgress(int) override {}
    void closeExportProgress() override {}
    void SelectLog() override {}
    void DrawLogs() override {}
    void clearcanvas() override {}
    void Chart() override {}
    void Chart2() override {}
    void Chart1() override {}
    void MonthChart() override {}
    void ProgressChart() override {}
    void TechniqueChart() override {}
    void ProgressChart1() override {}
    void TechniqueChart1() override {}
    void redrawWholeProgressChart() override {}
    void redrawWholeTechniqueChart() override {}

    Store store;
    FileGuard guard;
    std::int32_t AutoExport = 0;
    int Exportcomp = 0;
    bool exitexportbool = false;
    bool rIvarEmailTrue = true;
};

// One download; the pages erased, or -1 when it did not go as it should.
int download(DeviceLink& link, const QString& folder) {
    Host host;
    downloads::HrDownload part{{host.store, link, host.AutoExport, host.Exportcomp,
                                host.exitexportbool, host.rIvarEmailTrue},
                               host,
                               host};
    const downloads::HrUploadResult r = downloads::HRUPLOAD(part, host, folder);
    if (!r.reading.ok() || r.reading.pageFailed || r.decoded.newLogs.size() != kLogs ||
        r.erase.passes.size() != kLogs - 49 || r.unconfirmedPages != 0) {
        return -1;
    }
    return static_cast<int>(r.erase.addresses().size());
}

void report(benchmark::State& state, double seconds, int erasedPages) {
    state.counters["erased_pages"] = erasedPages;
    state.counters["wire_limit_s"] = wireLimitSeconds(erasedPages);
    state.counters["measured_s"] = seconds;
    state.counters["ratio"] = seconds / wireLimitSeconds(erasedPages);
}

void inProcess(benchmark::State& state) {
    QTemporaryDir folder;
    for (auto _ : state) {
        podsim::PodSimulator pod;
        fill(pod);
        bench::SimulatedLink sim(pod);
        const qint64 start = sim.clock().nowMicros();
        const int erased = download(sim.link(), folder.path());
        const double seconds = static_cast<double>(sim.clock().nowMicros() - start) / 1e6;
        if (erased < 0) {
            state.SkipWithError("the download did not read, store and erase as it should");
            break;
        }
        state.SetIterationTime(seconds);
        report(state, seconds, erased);
    }
}

void pseudoTerminal(benchmark::State& state) {
    QTemporaryDir folder;
    podsim::PodSimulator pod;
    fill(pod);
    int erased = 0;
    bench::timeOnPseudoTerminal(
        pod, state,
        [&](DeviceLink& link) {
            erased = download(link, folder.path());
            if (erased < 0) {
                state.SkipWithError("the download did not read, store and erase as it should");
                return false;
            }
            return true;
        },
        [&](double seconds) { report(state, seconds, erased); });
}

}  // namespace

BENCHMARK(inProcess)->Name("hrdownload/in_process")->Apply(bench::onSimulatedClock);
// One run: the first download erases the oldest logs, so a second would find 49.
BENCHMARK(pseudoTerminal)->Name("hrdownload/pseudo_terminal")->Apply(bench::onPseudoTerminal);

int main(int argc, char** argv) {
    // The master log goes to a folder of the run's own.
    QTemporaryDir home;
    setenv("XDG_DATA_HOME", qPrintable(home.path()), 1);
    ensureDataFolder();
    return bench::runLinkBenchmarks(argc, argv);
}
