// The program's start, from the application object's open event to the main window's
// open event done, with ten years of a family's swims in the master log (TenYearStore.h) and with
// none, in one run. The start reads the master log, writes it back (a file holding the same
// bytes is left as it is), lays out the window and draws the charts of the tabs it shows. The
// aim is a ten-year start within 1.3 times an empty one (kStartAim); both ratios are printed
// against it. Each start's window is closed outside the time.
//
// Then a press on a day of the ten years, as the calendar takes it: the day's logs, the
// session chart, and both chart tabs brought to the front with their pauses. The aim is one
// 16 ms frame. The clock stands in the last year of the store, so its days hold logs.

#include "Aims.h"
#include "FrameReport.h"
#include "ProgramRun.h"
#include "TenYearStore.h"
#include "calendar/CalendarGrid.h"
#include "mainwindow/Window1.h"
#include "platform/Files.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/TabPanel.h"
#include "shell/App.h"
#include "store/MasterLogWriter.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace lanewise;

namespace {

constexpr double kStartAim = 1.3;

QByteArray& tenYearBytes() {
    static QByteArray bytes = masterlog::render(bench::tenYearStore(), true);
    return bytes;
}

using bench::closeWindows;
using bench::settle;

// Puts the master log in place for a start; false when it cannot be written.
bool prepare(bool tenYears) {
    const QString masterLog = dataFile(QStringLiteral("MasterLog.csv"));
    QFile::remove(masterLog);
    return !tenYears || replaceFile(masterLog, tenYearBytes()).ok();
}

// One start, timed; the window is closed after the time. Negative when no window opened.
double timedStart() {
    App& app = *App::instance();
    QElapsedTimer clock;
    clock.start();
    app.Event_Open();
    settle();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    const bool opened = app.mainWindow() != nullptr;
    closeWindows();
    return opened ? seconds : -1.0;
}

void Start(benchmark::State& state, bool tenYears) {
    for (auto _ : state) {
        if (!prepare(tenYears)) {
            state.SkipWithError("the ten-year master log could not be written");
            break;
        }
        const double seconds = timedStart();
        if (seconds < 0) {
            state.SkipWithError("no main window opened");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK_CAPTURE(Start, TenYears, true)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(Start, Empty, false)->Unit(benchmark::kMillisecond)->UseManualTime();

// Ten years against empty start by start: each iteration starts with both, in turn first,
// so a machine whose speed drifts between the two benchmarks above does not decide their
// ratio. The ratio of each pair is kept; the median is printed at the end.
std::vector<double>& pairRatios() {
    static std::vector<double> ratios;
    return ratios;
}

void StartPairs(benchmark::State& state) {
    bool tenYearsFirst = false;
    for (auto _ : state) {
        double seconds[2] = {0, 0};  // empty, ten years
        for (const bool tenYears : {tenYearsFirst, !tenYearsFirst}) {
            if (!prepare(tenYears)) {
                state.SkipWithError("the ten-year master log could not be written");
                return;
            }
            seconds[tenYears] = timedStart();
            if (seconds[tenYears] < 0) {
                state.SkipWithError("no main window opened");
                return;
            }
        }
        tenYearsFirst = !tenYearsFirst;
        pairRatios().push_back(seconds[1] / seconds[0]);
        state.SetIterationTime(seconds[0] + seconds[1]);
    }
}
BENCHMARK(StartPairs)->Name("Start/Pairs")->Unit(benchmark::kMillisecond)->UseManualTime();

void DayPress(benchmark::State& state) {
    if (!replaceFile(dataFile(QStringLiteral("MasterLog.csv")), tenYearBytes()).ok()) {
        state.SkipWithError("the ten-year master log could not be written");
        return;
    }
    Window1* w = bench::openMainWindow(state);
    if (!w) {
        return;
    }
    Canvas* calendar = w->controls().Calender();
    // A day of the shown month with a heart-rate swim on it.
    calendar::GridInput grid;
    grid.year = w->state().Year;
    grid.month = w->controls().CalenderScrollBar()->value();
    grid.canvasWidth = calendar->width();
    grid.canvasHeight = calendar->height();
    grid.pictureHeight = w->pictures().buffer.height();
    QPointF at(-1, -1);
    for (const calendar::GridCell& cell : calendar::buildMonthGrid(grid).cells) {
        const Day* day = w->state().yeararray.day(cell.date);
        if (day && std::any_of(day->logentry.begin(), day->logentry.end(), [](const Log& log) {
                return log.LogType == QLatin1String("SwimHR");
            })) {
            at = QPointF(cell.rect.center());
            break;
        }
    }
    if (at.x() < 0) {
        state.SkipWithError("the shown month has no heart-rate swim");
        return;
    }
    const QPointF global = calendar->mapToGlobal(at);
    for (auto _ : state) {
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(calendar, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(calendar, &release);
        settle();
    }
    // The sets chart, drawn when its tab shows.
    w->controls().Graphs()->setValue(3);
    settle();
    if (w->pictures().LogPic.isNull()) {
        state.SkipWithError("the pressed day showed no session chart");
    }
    closeWindows();
}
BENCHMARK(DayPress)->Name("DayPress/TenYears")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const bench::ProgramRun program(
        argc, argv, QDateTime(QDate(bench::kFirstYear + bench::kYears - 1, 6, 14), QTime(12, 0)));
    if (!program.ready()) {
        return 1;
    }
    tenYearBytes();
    bench::FrameReporter reporter;
    bench::runBenchmarks(argc, argv, &reporter);
    const double tenYears = reporter.seconds("Start/TenYears");
    const double empty = reporter.seconds("Start/Empty");
    if (empty > 0) {
        std::printf(
            "\nstart, ten years: %.1f ms; empty: %.1f ms; ten years / empty: %.2f, "
            "%.2f x the aim of %.1f, %s\n",
            tenYears * 1e3, empty * 1e3, tenYears / empty, tenYears / empty / kStartAim, kStartAim,
            bench::aimWords(bench::meetsAim(tenYears / empty / kStartAim)));
    }
    if (const std::vector<double>& ratios = pairRatios(); !ratios.empty()) {
        const auto [least, most] = std::minmax_element(ratios.begin(), ratios.end());
        const double median = bench::medianOf(ratios);
        std::printf(
            "start by start, ten years / empty: median %.2f of %zu pairs (%.2f to %.2f), "
            "%.2f x the aim of %.1f, %s\n",
            median, ratios.size(), *least, *most, median / kStartAim, kStartAim,
            bench::aimWords(bench::meetsAim(median / kStartAim)));
    }
    if (const double press = reporter.seconds("DayPress/TenYears"); press > 0) {
        std::printf("day press, ten years: %.1f ms, %.2f frames of 16 ms, %s\n", press * 1e3,
                    press / bench::kFrameSeconds,
                    bench::aimWords(bench::meetsAim(press / bench::kFrameSeconds)));
    }
    return bench::exitStatus();
}
