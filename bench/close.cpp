// How long the program's process outlives its main window on a busy machine: from the window
// manager's close (WM_DELETE_WINDOW, as a user's click on the window's close button sends it)
// to the process's end, every thread of it gone, as its parent learns of it. Until then the
// process keeps its files and the pod's port.
//
// Each build (this one's beside the benchmark, --program=<path> another, --old=<path> an older
// one besides, taking turns, the older first, in every round) is started on ten years of swims
// (TenYearStore.h) as a process of its own on an X server of its own (ProgramWindow.h), pinned
// to two processors with a busy loop on each of them, as on a laptop whose other programs want
// its processors. A user's first presses follow (days of the month in the calendar, a chart tab
// and back, the window made 1500 x 950 and back; where they go is learnt from a window of this
// build opened in the benchmark), until the charts, painted again at a size they had before,
// have started the picture buffers' maker, the thread that runs at idle priority (SCHED_IDLE in
// /proc/<pid>/task/<tid>/sched); the program rests a second, and its window is closed. Then the
// same with the program free to run on any processor, the two busy loops still running and the
// machine's other processors idle. --rounds=<n> (default 20) closes a build in each condition.
//
// Each build's median and largest time in each condition, and the largest against the aim: the
// process gone within a second of its last window.

#include "Aims.h"
#include "DrivenBuild.h"
#include "Measured.h"
#include "MedianReport.h"
#include "Processors.h"
#include "ProgramRun.h"
#include "ProgramWindow.h"
#include "TenYearStore.h"
#include "XvfbServer.h"
#include "calendar/CalendarGrid.h"
#include "mainwindow/Window1.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/TabPanel.h"
#include "shell/App.h"
#include "store/MasterLogWriter.h"

#include <sched.h>

#include <QDate>
#include <QDateTime>
#include <QPoint>
#include <QScrollBar>
#include <QSize>
#include <QTabBar>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace lanewise;

namespace {

// The aim: the process ended within a moment of its last window.
constexpr double kAimSeconds = 1.0;
// A program not ended this long after its close is taken as one that will not end by itself.
constexpr double kEndLimitSeconds = 120;
// The days a user presses.
constexpr std::size_t kDays = 4;
const QSize kLarge(1500, 950);
constexpr auto kRest = std::chrono::seconds(1);

int rounds = 20;

QByteArray& masterLog() {
    static QByteArray bytes = [] {
        // Ending with this year, so that the calendar opens on a month of swims.
        const Store store = bench::tenYearStore(QDate::currentDate().year() - bench::kYears + 1);
        return masterlog::render(store, true);
    }();
    return bytes;
}

// The two processors the program is pinned to and the busy loops run on.
std::vector<int> twoProcessors() {
    std::vector<int> all = bench::allowedProcessors();
    all.resize(std::min<std::size_t>(all.size(), 2));
    return all;
}

struct Condition {
    const char* name;
    bool pinned;
};
const Condition kConditions[] = {{"pinned", true}, {"free", false}};

// Each build's times, in seconds, by condition.
std::map<std::string, std::map<std::string, std::vector<double>>> times;

// Where a user's presses go in the window at its first size, as this build lays it out: days
// of the month the calendar opens on and the chart tabs.
struct Places {
    QSize size;
    std::vector<QPoint> days;
    std::vector<QPoint> chartTabs;
};
Places places;

// Found on a window of this build opened in the benchmark's own process on the same master log,
// on an X server as the programs' are, so that it is laid out as theirs; false when none opened.
bool findPlaces() {
    Window1* w = bench::openMainWindowOn(masterLog());
    if (!w) {
        return false;
    }
    const Window1Controls& c = w->controls();
    places.size = w->size();
    calendar::GridInput in;
    in.year = w->state().Year;
    in.month = c.CalenderScrollBar()->value();
    in.canvasWidth = c.Calender()->width();
    in.canvasHeight = c.Calender()->height();
    in.pictureHeight = w->pictures().buffer.height();
    const QDate today = QDate::currentDate();
    for (const calendar::GridCell& cell : calendar::buildMonthGrid(in).cells) {
        if (cell.date.month() == today.month() && cell.date.day() >= 8 &&
            places.days.size() < kDays) {
            places.days.push_back(c.Calender()->mapTo(w, cell.rect.center()));
        }
    }
    for (int tab = 0; tab < c.Graphs()->tabBar()->count(); ++tab) {
        places.chartTabs.push_back(bench::tabCentre(*c.Graphs(), tab, *w));
    }
    bench::closeWindows();
    return places.days.size() == kDays && places.chartTabs.size() >= 2;
}

// What a user does in the first moments, step by step, until the charts, painted again at a size
// they had before, have started the maker: days pressed, a chart tab switched and back, the
// window made larger and back. Whether the maker runs.
bool makerStarted(bench::ProgramWindow& w) {
    const auto day = [&](std::size_t i) { return [&w, i] { w.click(places.days[i]); }; };
    const auto tab = [&](std::size_t i) { return [&w, i] { w.click(places.chartTabs[i]); }; };
    const auto size = [&](QSize s) { return [&w, s] { w.resize(s); }; };
    const std::vector<std::function<void()>> steps = {
        day(0), day(1), tab(1),       day(2),
        tab(0), day(3), size(kLarge), size(places.size),
        day(0), tab(1), size(kLarge), size(places.size),
        day(1), tab(0)};
    for (const std::function<void()>& step : steps) {
        if (w.threadsOfPolicy(SCHED_IDLE) > 0) {
            return true;
        }
        step();
        w.waitIdle();
    }
    return w.threadsOfPolicy(SCHED_IDLE) > 0;
}

// One close of the build in the condition, its time kept; a round that cannot be timed is told.
void closeOnce(bench::DrivenBuild& b, const Condition& c) {
    b.why.clear();
    b.processors = c.pinned ? twoProcessors() : std::vector<int>{};
    const std::string what = b.name + " " + c.name;
    // A round that cannot be timed: told, and its program let go of.
    const auto untimed = [&](const std::string& why) {
        bench::cannotMeasure(what + ": " + why);
        b.window.reset();
    };
    if (!bench::startProgram(b, masterLog())) {
        untimed(b.why);
        return;
    }
    bench::ProgramWindow& w = *b.window;
    // The places are this build's: a window of another size would take them elsewhere.
    if (const QSize shown = w.geometry().size(); shown != places.size) {
        untimed("its window is " + std::to_string(shown.width()) + " x " +
                std::to_string(shown.height()) + ", not " + std::to_string(places.size.width()) +
                " x " + std::to_string(places.size.height()) + " as the places were found");
        return;
    }
    if (!makerStarted(w)) {
        untimed(
            "no thread of the program at idle priority after a user's first presses and "
            "resizes");
        return;
    }
    w.waitIdle();
    std::this_thread::sleep_for(kRest);
    if (!w.ok()) {
        untimed("the program did not come to rest before its close");
        return;
    }
    const std::int64_t sent = w.closeAsUser();
    if (!w.waitEnd(kEndLimitSeconds)) {
        untimed("the program had not ended " + std::to_string(int(kEndLimitSeconds)) +
                " s after its close");
        return;
    }
    times[b.name][c.name].push_back(double(bench::steadyNow() - sent) / 1e9);
    b.window.reset();
}

void printTable(const std::vector<std::unique_ptr<bench::DrivenBuild>>& builds) {
    const std::string two = bench::processorsText(twoProcessors());
    std::printf(
        "\nfrom the main window's close (WM_DELETE_WINDOW) to the process's end, %d closes a "
        "build, a busy loop on each of processors %s; pinned: the program on those two, free: on "
        "any; median and largest in ms, the largest against the aim of %.0f s\n",
        rounds, two.c_str(), kAimSeconds);
    std::printf("%-8s %-7s %6s %10s %10s %10s  %s\n", "build", "program", "closes", "median",
                "largest", "max/aim", "aim");
    for (const Condition& c : kConditions) {
        for (const std::unique_ptr<bench::DrivenBuild>& b : builds) {
            const std::vector<double>& t = times[b->name][c.name];
            if (t.empty()) {
                std::printf("%-8s %-7s not measured\n", b->name.c_str(), c.name);
                continue;
            }
            const double largest = *std::max_element(t.begin(), t.end());
            const double ofAim = largest / kAimSeconds;
            std::printf("%-8s %-7s %6zu %10.1f %10.1f %10.2f  %s\n", b->name.c_str(), c.name,
                        t.size(), bench::medianOf(t) * 1e3, largest * 1e3, ofAim,
                        bench::aimWords(bench::meetsAim(ofAim)));
        }
    }
    for (const std::unique_ptr<bench::DrivenBuild>& b : builds) {
        std::printf("%-8s %s\n", b->name.c_str(), b->program.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    bench::DrivenArguments driven;
    bench::takeArguments(argc, argv, [&](const char* arg) { return driven.take(arg); });
    if (driven.help) {
        std::printf("usage: %s [options]\n%s                    (%d unless given)\n", argv[0],
                    bench::DrivenArguments::kHelp, rounds);
        return 0;
    }
    if (driven.rounds > 0) {
        rounds = driven.rounds;
    }
    if (twoProcessors().size() < 2) {
        bench::cannotMeasure("the benchmark may run on one processor only, not two");
        return bench::exitStatus();
    }
    const bench::XvfbServer own;
    if (!own.ok()) {
        bench::cannotMeasure("Xvfb did not start");
        return bench::exitStatus();
    }
    const bench::ProgramRun programRun(argc, argv, QDateTime::currentDateTime());
    if (!programRun.ready()) {
        bench::cannotMeasure("the benchmark's own home could not be written");
        return bench::exitStatus();
    }
    if (!findPlaces()) {
        bench::cannotMeasure("no main window with this month's days opened in the benchmark");
        return bench::exitStatus();
    }
    std::vector<std::unique_ptr<bench::DrivenBuild>> builds;
    bench::addBuilds(builds, driven.program, driven.oldProgram);
    // The loads wanting the program's two processors, for the whole run.
    const bench::BusyLoops busy(twoProcessors());
    if (!busy.ok()) {
        bench::cannotMeasure("the busy loops did not start");
        return bench::exitStatus();
    }
    std::printf("load before: %s\n", bench::loadAverages().c_str());
    for (const Condition& c : kConditions) {
        for (int round = 0; round < rounds; ++round) {
            for (const std::unique_ptr<bench::DrivenBuild>& b : builds) {
                closeOnce(*b, c);
            }
        }
    }
    std::printf("load after: %s\n", bench::loadAverages().c_str());
    printTable(builds);
    return bench::exitStatus();
}
