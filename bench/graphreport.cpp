// The graph report as a user waits for it: from the Reports > Graph Report command to the
// preview window painted, with ten years of swims (TenYearStore.h) on the main window, once
// with the progress chart of the ten years shown and once with the laps chart of a day of
// three hours with the heart rate taken every two seconds. Each iteration opens the preview
// anew, as the first report after it was closed does. Then the page is printed to a PDF file
// once for each chart, and the file's size is taken.
//
// At the end a table gives each chart's median time against the aim of 100 ms and the PDF's
// size against the aim of 1 MB, both measured in this run.

#include "Aims.h"
#include "MedianReport.h"
#include "ProgramRun.h"
#include "TenYearStore.h"
#include "ThreeHourLog.h"
#include "mainwindow/Window1.h"
#include "platform/Files.h"
#include "platform/reportengine/Printing.h"
#include "platform/widgets/TabPanel.h"
#include "reports/PrintPreviewWin.h"
#include "shell/App.h"
#include "store/MasterLogWriter.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using namespace lanewise;

namespace {

constexpr int kLastYear = bench::kFirstYear + bench::kYears - 1;
const QDate kToday(kLastYear, 6, 14);
// A heart-rate day of the last year, whose log becomes one of three hours.
const QDate kLongDay(kLastYear, 6, 10);
constexpr double kAimSeconds = 0.100;
constexpr double kAimBytes = 1 << 20;

QByteArray masterLogBytes() {
    Store store = bench::tenYearStore();
    if (Day* day = store.day(kLongDay); day && !day->logentry.empty()) {
        day->logentry.front() = bench::threeHourHeartRateLog();
    }
    return masterlog::render(store, true);
}

// Counts the paints of the preview's page.
class PagePaints : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint &&
            qobject_cast<reports::PrintPreviewCanvas*>(watched) != nullptr) {
            ++paints;
        }
        return false;
    }
};

struct Chart {
    const char* name;
    int tab;
    bool longDay;  // the three-hour day selected
};

const Chart kCharts[] = {{"progress10y", 0, false}, {"laps3h", 4, true}};

// The main window opened once on the ten years, for every benchmark.
Window1*& window() {
    static Window1* w = nullptr;
    return w;
}

void show(const Chart& chart) {
    Window1& w = *window();
    if (chart.longDay) {
        w.state().drawlogdate = QDateTime(kLongDay, QTime(0, 0));
        w.SelectLog();
        w.DrawLogs();
        bench::settle();
    }
    if (TabPanel* graphs = w.controls().Graphs(); graphs->value() != chart.tab) {
        graphs->setValue(chart.tab);
    }
    bench::settle();
}

void closePreview() {
    reports::PrintPreviewWin::instance().close();
    bench::settle();
}

std::map<std::string, std::vector<double>>& times() {
    static std::map<std::string, std::vector<double>> all;
    return all;
}

void GraphReport(benchmark::State& state, const Chart& chart) {
    Window1* w = window();
    if (!w) {
        state.SkipWithError("no main window opened");
        return;
    }
    show(chart);
    PagePaints paints;
    qApp->installEventFilter(&paints);
    for (auto _ : state) {
        closePreview();
        paints.paints = 0;
        QElapsedTimer clock;
        clock.start();
        w->runCommand(QStringLiteral("GraphReport"));
        bench::settle();
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        if (paints.paints == 0 || w->pictures().ChartPrintPic.isNull()) {
            state.SkipWithError("the preview did not paint a chart");
            break;
        }
        times()[chart.name].push_back(seconds);
        state.SetIterationTime(seconds);
    }
    qApp->removeEventFilter(&paints);
    closePreview();
}

// The page of the chart's report printed in landscape, at its own size, to a PDF file: its
// bytes, or -1 when nothing was printed.
qint64 printedBytes(const Chart& chart, const QString& pdf) {
    show(chart);
    window()->runCommand(QStringLiteral("GraphReport"));
    bench::settle();
    reports::PrintPreviewWin* preview = reports::PrintPreviewWin::instance().find();
    if (!preview) {
        return -1;
    }
    const reportengine::PrintSeam previous =
        reportengine::setPrintSeam({[](QPrinter& printer) {
                                        printer.setPageOrientation(QPageLayout::Landscape);
                                        return true;
                                    },
                                    [&pdf](QPrinter& printer) {
                                        printer.setOutputFormat(QPrinter::PdfFormat);
                                        printer.setOutputFileName(pdf);
                                        return true;
                                    }});
    preview->PrintButton_Action();
    reportengine::setPrintSeam(previous);
    closePreview();
    const QFileInfo file(pdf);
    return file.exists() ? file.size() : -1;
}

}  // namespace

int main(int argc, char** argv) {
    const bench::ProgramRun program(argc, argv, QDateTime(kToday, QTime(12, 0)));
    if (!program.ready()) {
        return 1;
    }
    window() = bench::openMainWindowOn(masterLogBytes());
    if (!window()) {
        std::fprintf(stderr, "no main window opened\n");
        return 1;
    }
    for (const Chart& chart : kCharts) {
        benchmark::RegisterBenchmark((std::string("GraphReport/") + chart.name).c_str(),
                                     [&chart](benchmark::State& s) { GraphReport(s, chart); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20);
    }
    bench::runBenchmarks(argc, argv);

    const QTemporaryDir dir;
    std::printf("\n%-14s %12s %10s %12s %10s  %s\n", "chart", "preview ms", "/ 100 ms", "PDF bytes",
                "/ 1 MB", "aims");
    for (const Chart& chart : kCharts) {
        if (times()[chart.name].empty()) {
            continue;  // not among the benchmarks asked for
        }
        const double seconds = bench::medianOf(times()[chart.name]);
        const qint64 bytes =
            printedBytes(chart, dir.filePath(QStringLiteral("%1.pdf").arg(chart.name)));
        if (bytes <= 0) {
            bench::cannotMeasure(std::string("no PDF printed of ") + chart.name);
        }
        const double ofTime = seconds / kAimSeconds;
        const double ofSize = bytes / kAimBytes;
        std::printf("%-14s %12.1f %10.2f %12lld %10.2f  %s\n", chart.name, seconds * 1e3, ofTime,
                    static_cast<long long>(bytes), ofSize,
                    bench::aimWords(bench::meetsAim(ofTime) && bench::meetsAim(ofSize)));
    }
    bench::closeWindows();
    return bench::exitStatus();
}
