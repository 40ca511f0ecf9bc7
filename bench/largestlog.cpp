// The largest log the store takes (LargestLogs.h: one set of 65,535 lengths, 43,688 lap
// records, 262,124 samples) among ten years of swims (TenYearStore.h), as a user waits on it:
// the press on its day in the calendar, the click on its set row that fills the lap table,
// a click on a lap row, End (to the row's last column, as a table takes it) and Ctrl+End (to
// the last lap) in the lap table, the laps sorted back by a click on their heading and by
// each other heading, the laps chart's tab just after the day press, the laps chart's
// Smoothing turned On and Off, and the pointer come to rest on the laps chart (its hover tip a
// second later). Each from the input, sent through
// XTEST, to the window's last new pixels at the X server (DAMAGE), with the window's thread's
// time on a processor and waiting for one (/proc/<pid>/task/<pid>/schedstat) over the same
// span and every thread's of the program on a processor until it rests, at the window's default
// size and at 1500 x 950. The smoothing's presses again in the machine's conditions a user
// meets (Processors.h): four busy loops free to run on any processor (Load4), the program pinned
// to four processors (Pinned4) and a busy loop on each of them (Pinned4Busy), a busy loop on
// every processor (AllBusy); their rows go by <condition>:<action>.
//
// The program is run as a process of its own on an X server of its own (ProgramWindow.h):
// this build's, beside the benchmark (--program=<path> for another), and with --old=<path>
// an older build too, each action timed on one and then on the other, so both are measured
// under much the same load. Every row times every build, or says it cannot: a build whose
// window is laid out at another size than this one's (the places would not be its), or one
// still busy a minute after an input (an older build's sort took minutes), is not timed there,
// and the next row starts it afresh. The aims: every press, set click and End within 100 ms of
// the wall, the first after the program's start included, and every click within 8 ms of the
// window thread's time (half a frame); the table at the end gives each action's medians and
// largest figures, the largest against the aims, the machine's load before and after, and each
// program's peak resident size over the run, and the last lines say in words which build's
// actions missed an aim.
//
// --rounds=<n> (default 5) times each action is timed for each build, size and condition.

#include "Aims.h"
#include "DrivenBuild.h"
#include "LargestLogs.h"
#include "Measured.h"
#include "MedianReport.h"
#include "Processors.h"
#include "ProgramRun.h"
#include "ProgramWindow.h"
#include "TenYearStore.h"
#include "calendar/CalendarGrid.h"
#include "mainwindow/Window1.h"
#include "platform/Files.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ListBoxPopup.h"
#include "platform/widgets/TabPanel.h"
#include "store/MasterLogWriter.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace lanewise;

namespace {

// X key symbols.
constexpr std::uint32_t kEndKey = 0xff57;
constexpr std::uint32_t kControlKey = 0xffe3;

constexpr double kWallAim = 0.100;
constexpr double kThreadAim = 0.008;
// The hover tip comes a second after the pointer's last move.
constexpr double kHoverRest = 1.4;

int rounds = 5;

// Days of the month the calendar opens on: the largest log's, and an ordinary heart-rate
// swim's pressed before it.
QDate largestDay() {
    const QDate today = QDate::currentDate();
    return {today.year(), today.month(), 8};
}
QDate otherDay() {
    return largestDay().addDays(1);
}

QByteArray masterLogBytes() {
    Store store = bench::tenYearStore();
    const Log ordinary = store.day(QDate(bench::kFirstYear, 1, 1))->logentry.front();
    store.addLog(largestDay(), *bench::largestStore().log(bench::kHeartRatePlace));
    store.addLog(otherDay(), ordinary);
    return masterlog::render(store, true);
}

enum class Size { Default, Large };
const char* sizeName(Size size) {
    return size == Size::Large ? "1500x950" : "default";
}

// Where the actions go in the window, as this build lays it out.
struct Places {
    QSize size;
    QPoint largestDay, otherDay, setsTab, lapsTab, setRow, lapRow, lapRow2, lapHeading,
        lapsChartTab, lapsChart, smoothingOn, smoothingOff, away;
    std::vector<QPoint> lapHeadings;  // each column's heading, at its middle
};

using bench::tabCentre;

QPoint rowCentre(const ListBox& table, int row, const QWidget& window) {
    const int height = table.verticalHeader()->defaultSectionSize();
    return table.viewport()->mapTo(&window, QPoint(12, height * row + height / 2));
}

QByteArray& masterLog();

// A point of the laps chart's hot spots, the one nearest the chart's middle: where the pointer
// rests for its tip. Found on the largest log's laps chart, as the window at its size shows
// it; the middle itself when there is none.
QPoint lapsChartTipPlace(Window1& w) {
    const Window1Controls& c = w.controls();
    const QPoint middle = c.LapGraph()->rect().center();
    QPoint best = middle;
    if (const auto& handler = w.state().mImageMapHandlerLap) {
        qint64 nearest = -1;
        for (const chartkit::HotSpot& spot : handler->hotSpots()) {
            const QPoint at = spot.area.center();
            const qint64 d = qint64(at.x() - middle.x()) * (at.x() - middle.x()) +
                             qint64(at.y() - middle.y()) * (at.y() - middle.y());
            if (nearest < 0 || d < nearest) {
                nearest = d;
                best = at;
            }
        }
    }
    return c.LapGraph()->mapTo(&w, best);
}

// A click of the left button, as the pointer gives it, and what it leaves done.
void clickIn(QWidget& widget, QPoint at) {
    for (const auto& [type, held] : {std::pair{QEvent::MouseButtonPress, Qt::LeftButton},
                                     std::pair{QEvent::MouseButtonRelease, Qt::NoButton}}) {
        QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }
    bench::settle();
}

// The places at both sizes, from a window of this build opened in the benchmark's own process
// on the same master log.
std::map<Size, Places> placesOfBothSizes() {
    std::map<Size, Places> places;
    Window1* w = bench::openMainWindowOn(masterLog());
    if (!w) {
        return places;
    }
    for (const Size size : {Size::Default, Size::Large}) {
        if (size == Size::Large) {
            w->resize(1500, 950);
            bench::settle();
        }
        const Window1Controls& c = w->controls();
        Places p;
        p.size = w->size();
        calendar::GridInput in;
        in.year = w->state().Year;
        in.month = c.CalenderScrollBar()->value();
        in.canvasWidth = c.Calender()->width();
        in.canvasHeight = c.Calender()->height();
        in.pictureHeight = w->pictures().buffer.height();
        for (const calendar::GridCell& cell : calendar::buildMonthGrid(in).cells) {
            const QPoint at = c.Calender()->mapTo(w, cell.rect.center());
            if (cell.date == largestDay()) {
                p.largestDay = at;
            } else if (cell.date == otherDay()) {
                p.otherDay = at;
            }
        }
        p.setsTab = tabCentre(*c.LogPanel(), 2, *w);
        p.lapsTab = tabCentre(*c.LogPanel(), 3, *w);
        p.setRow = rowCentre(*c.SetDetails(), 0, *w);
        p.lapRow = rowCentre(*c.LapDetails(), 0, *w);
        p.lapRow2 = rowCentre(*c.LapDetails(), 1, *w);
        // The lap number's heading, near its left end: the columns are fitted to the laps.
        const QHeaderView& heading = *c.LapDetails()->horizontalHeader();
        p.lapHeading = heading.mapTo(w, QPoint(8, heading.height() / 2));
        p.lapsChartTab = tabCentre(*c.Graphs(), 4, *w);
        if (p.largestDay.isNull()) {
            return {};
        }
        // The largest day pressed and its laps chart shown, as the actions find them.
        clickIn(*c.Calender(), c.Calender()->mapFrom(w, p.largestDay));
        // Its laps listed, for the columns are fitted to them: every heading's middle.
        c.LogPanel()->setValue(2);
        bench::settle();
        clickIn(*c.SetDetails()->viewport(), c.SetDetails()->viewport()->mapFrom(w, p.setRow));
        c.LogPanel()->setValue(3);
        bench::settle();
        // The table scrolls by no bar: a heading beyond its width is not there to click.
        for (int column = 0; column < heading.count(); ++column) {
            const int middle =
                heading.sectionViewportPosition(column) + heading.sectionSize(column) / 2;
            if (middle >= heading.width()) {
                break;
            }
            p.lapHeadings.push_back(heading.mapTo(w, QPoint(middle, heading.height() / 2)));
        }
        c.LogPanel()->setValue(0);
        bench::settle();
        c.Graphs()->setValue(4);
        bench::settle();
        p.lapsChart = lapsChartTipPlace(*w);
        p.smoothingOn = c.RadioButton1()->mapTo(w, c.RadioButton1()->rect().center());
        p.smoothingOff = c.RadioButton2()->mapTo(w, c.RadioButton2()->rect().center());
        c.Graphs()->setValue(0);
        bench::settle();
        p.away = QPoint(p.size.width() - 3, 3);
        places[size] = p;
    }
    bench::closeWindows();
    return places;
}

std::map<Size, Places>& places() {
    static std::map<Size, Places> all;
    return all;
}

// One build of the program, started on the first action that needs it and kept for the run,
// started afresh on other processors; the peak resident size of all its programs.
struct Build : bench::DrivenBuild {
    Size size = Size::Default;
    long peakKb = 0;

    void end() {
        if (window) {
            peakKb = std::max(peakKb, window->peakKb());
        }
        window.reset();
        size = Size::Default;
    }
};

// The machine as a row finds it, and the actions timed there besides the machine as it is.
struct Condition {
    std::string name;  // before the action's in the row's name; none for the machine as it is
    bench::MachineLoad load{};
};
using Busy = bench::MachineLoad::Busy;
const Condition kAsItIs{};
const std::vector<Condition>& machineConditions() {
    static const std::vector<Condition> all = {
        {"Load4", {false, Busy::FourAnywhere}},
        {"Pinned4", {true}},
        {"Pinned4Busy", {true, Busy::OnThePinned}},
        {"AllBusy", {false, Busy::Everywhere}},
    };
    return all;
}
const std::set<std::string> kInConditions = {"SmoothingOn", "SmoothingOff"};

std::vector<std::unique_ptr<Build>>& builds() {
    static std::vector<std::unique_ptr<Build>> all;
    return all;
}

QByteArray& masterLog() {
    static QByteArray bytes = masterLogBytes();
    return bytes;
}

// The build's window at `size` on `processors` (any when empty), started when it is not yet
// or is on others; null (and the reason in `why`) when it cannot be.
bench::ProgramWindow* windowOf(Build& b, Size size, const std::vector<int>& processors) {
    if (b.window && b.processors != processors) {
        b.end();
    }
    b.processors = processors;
    if (!b.window && b.why.empty() && !bench::startBuild(b, masterLog())) {
        return nullptr;
    }
    if (!b.window) {
        return nullptr;
    }
    if (size != b.size) {
        b.window->resize(places()[size].size);
        b.size = size;
    }
    // The places are this build's: a window of another size would take them elsewhere.
    const QSize shown = b.window->geometry().size();
    if (shown != places()[size].size) {
        b.why = "its window is " + std::to_string(shown.width()) + " x " +
                std::to_string(shown.height()) + ", not " +
                std::to_string(places()[size].size.width()) + " x " +
                std::to_string(places()[size].size.height()) + " as the places were found";
        b.end();
        return nullptr;
    }
    return b.window.get();
}

// An action: what it does before its input, untimed, and the input, timed.
using Step = std::function<void(bench::ProgramWindow&, const Places&)>;
struct Action {
    std::string name;
    Step prepare;
    Step input;
    double rest = 0;         // what the input leaves to a timer, waited for
    bool paints = true;      // whether the input always paints
    bool heldToWall = true;  // whether the wall aim holds it
    int heading = -1;        // the lap table's heading it clicks, when it is one
};

void settled(bench::ProgramWindow& w, QPoint at) {
    w.click(at);
    w.waitIdle();
}

// The largest log's laps listed and the lap table shown, at its top.
void lapsListed(bench::ProgramWindow& w, const Places& p) {
    settled(w, p.otherDay);
    settled(w, p.largestDay);
    settled(w, p.setsTab);
    settled(w, p.setRow);
    settled(w, p.lapsTab);
}

const std::vector<Action>& actions() {
    static const std::vector<Action> all = [] {
        std::vector<Action> list = {
            {"DayPress", [](bench::ProgramWindow& w, const Places& p) { settled(w, p.otherDay); },
             [](bench::ProgramWindow& w, const Places& p) { w.click(p.largestDay); }},
            {"SetClick",
             [](bench::ProgramWindow& w, const Places& p) {
                 settled(w, p.otherDay);
                 settled(w, p.largestDay);
                 settled(w, p.setsTab);
             },
             [](bench::ProgramWindow& w, const Places& p) { w.click(p.setRow); }},
            {"LapClick", lapsListed,
             [](bench::ProgramWindow& w, const Places& p) { w.click(p.lapRow2); }},
            {"End",
             [](bench::ProgramWindow& w, const Places& p) {
                 lapsListed(w, p);
                 settled(w, p.lapRow);
             },
             [](bench::ProgramWindow& w, const Places&) { w.key(kEndKey); }},
            {"CtrlEnd",
             [](bench::ProgramWindow& w, const Places& p) {
                 lapsListed(w, p);
                 settled(w, p.lapRow);
             },
             [](bench::ProgramWindow& w, const Places&) { w.key(kEndKey, kControlKey); }},
            // The laps sorted by their number, the other way round: the table's heading clicked
            // twice, the second time timed.
            {"LapsSortedBack",
             [](bench::ProgramWindow& w, const Places& p) {
                 lapsListed(w, p);
                 settled(w, p.lapHeading);
             },
             [](bench::ProgramWindow& w, const Places& p) { w.click(p.lapHeading); }},
            // The laps chart's tab after the day press, which paints that chart meanwhile.
            {"LapsTab",
             [](bench::ProgramWindow& w, const Places& p) {
                 settled(w, p.otherDay);
                 settled(w, p.largestDay);
             },
             [](bench::ProgramWindow& w, const Places& p) { w.click(p.lapsChartTab); }},
            // The laps chart shown, its lines smoothed, and back to the values as they are.
            {"SmoothingOn",
             [](bench::ProgramWindow& w, const Places& p) {
                 settled(w, p.largestDay);
                 settled(w, p.lapsChartTab);
                 settled(w, p.smoothingOff);
             },
             [](bench::ProgramWindow& w, const Places& p) { w.click(p.smoothingOn); }},
            {"SmoothingOff",
             [](bench::ProgramWindow& w, const Places& p) {
                 settled(w, p.largestDay);
                 settled(w, p.lapsChartTab);
                 settled(w, p.smoothingOn);
             },
             [](bench::ProgramWindow& w, const Places& p) { w.click(p.smoothingOff); }},
            {"LapsChartHover",
             [](bench::ProgramWindow& w, const Places& p) {
                 settled(w, p.largestDay);
                 settled(w, p.lapsChartTab);
                 w.move(p.away);
                 w.waitIdle();
             },
             [](bench::ProgramWindow& w, const Places& p) { w.move(p.lapsChart); }, kHoverRest,
             false, false},
        };
        // The laps sorted by each heading in turn, on a table in lap order: the first click on a
        // heading, timed (the number's is the one sorted back above).
        for (int column = 1; column < int(places()[Size::Large].lapHeadings.size()); ++column) {
            list.push_back({"LapsSortedBy" + std::to_string(column), lapsListed,
                            [column](bench::ProgramWindow& w, const Places& p) {
                                w.click(p.lapHeadings.at(std::size_t(column)));
                            },
                            0, true, true, column});
        }
        return list;
    }();
    return all;
}

struct Figures {
    std::vector<double> wall, cpu, waited, allCpu;
};
std::map<std::string, Figures>& figures() {
    static std::map<std::string, Figures> all;
    return all;
}

std::string keyOf(const Condition& c, const Action& a, Size size, const std::string& build) {
    return (c.name.empty() ? "" : c.name + ":") + a.name + "/" + sizeName(size) + "/" + build;
}

// The build's program after an input it did not come to rest from, or after it ended: the
// row says it could not time it, and the next row starts the program afresh, so that no row
// times what an earlier input left running.
void notMeasured(benchmark::State& state, Build& b, const std::string& when) {
    const bool ended = b.window && b.window->ended();
    state.SkipWithError(("the " + b.name + " program " +
                         (ended ? "ended " : "did not come to rest within a minute ") + when)
                            .c_str());
    b.end();
}

// The condition's busy loops run from the program's window ready to the row's end, the
// preparations of each run under them too.
void run(benchmark::State& state, const Condition& c, const Action& action, Size size, Build& b) {
    // Kept empty when the row cannot be timed, which the table then says.
    Figures& f = figures()[keyOf(c, action, size, b.name)];
    if (const std::string why = c.load.whyNot(); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    bench::ProgramWindow* w = windowOf(b, size, c.load.pinnedTo());
    if (!w) {
        state.SkipWithError(("the " + b.name + " program cannot be timed: " + b.why).c_str());
        return;
    }
    const std::unique_ptr<bench::BusyLoops> busy = c.load.busyLoops();
    if (busy && !busy->ok()) {
        state.SkipWithError("the busy loops could not be started");
        return;
    }
    const Places& p = places()[size];
    for (auto _ : state) {
        action.prepare(*w, p);
        if (!w->ok()) {
            notMeasured(state, b, "before the input");
            return;
        }
        const bench::ProgramWindow::Outcome o = w->timed([&] { action.input(*w, p); }, action.rest);
        if (!w->ok()) {
            notMeasured(state, b, "after the input");
            return;
        }
        if (action.paints && o.damages == 0) {
            state.SkipWithError("the input painted nothing");
            return;
        }
        f.wall.push_back(o.wall);
        f.cpu.push_back(o.cpu);
        f.waited.push_back(o.waited);
        f.allCpu.push_back(o.allCpu);
        state.SetIterationTime(std::max(o.wall, 1e-9));
        state.counters["thread_ms"] = o.cpu * 1e3;
    }
}

// The machine as it is and then each of its conditions, each at both sizes.
std::vector<const Condition*> allConditions() {
    std::vector<const Condition*> all = {&kAsItIs};
    for (const Condition& c : machineConditions()) {
        all.push_back(&c);
    }
    return all;
}

// Whether a row times the action at the size in the condition: a heading the table shows at
// that size only, the conditions' actions alone there.
bool timedIn(const Condition& c, const Action& action, Size size) {
    return action.heading < int(places()[size].lapHeadings.size()) &&
           (&c == &kAsItIs || kInConditions.count(action.name) > 0);
}

void registerActions() {
    for (const Condition* c : allConditions()) {
        for (const Size size : {Size::Default, Size::Large}) {
            for (const Action& action : actions()) {
                if (!timedIn(*c, action, size)) {
                    continue;
                }
                for (const std::unique_ptr<Build>& b : builds()) {
                    Build* build = b.get();
                    benchmark::RegisterBenchmark(keyOf(*c, action, size, build->name).c_str(),
                                                 [c, &action, size, build](benchmark::State& s) {
                                                     run(s, *c, action, size, *build);
                                                 })
                        ->UseManualTime()
                        ->Unit(benchmark::kMillisecond)
                        ->Iterations(rounds);
                }
            }
        }
    }
}

double largestOf(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

// Each build's row of an action at a size in a condition, the misses of its aims kept.
void printRows(const Condition& c, const Action& action, Size size,
               std::vector<std::string>& missed) {
    const auto figuresOf = [&](const std::string& build) -> const Figures* {
        const auto it = figures().find(keyOf(c, action, size, build));
        return it == figures().end() ? nullptr : &it->second;
    };
    const Figures* old = figuresOf(bench::kOldBuild);
    for (const std::unique_ptr<Build>& b : builds()) {
        const Figures* found = figuresOf(b->name);
        if (!found) {
            continue;
        }
        const std::string key = keyOf(c, action, size, b->name);
        if (found->wall.empty()) {
            std::printf("%-40s not measured\n", key.c_str());
            continue;
        }
        const Figures& f = *found;
        const double wall = bench::medianOf(f.wall);
        char wallRatio[16] = "-";
        if (action.heldToWall) {
            std::snprintf(wallRatio, sizeof wallRatio, "%.2f", largestOf(f.wall) / kWallAim);
        }
        char xOld[16] = "-";
        if (b->name != bench::kOldBuild && old && !old->wall.empty()) {
            std::snprintf(xOld, sizeof xOld, "%.2f", wall / bench::medianOf(old->wall));
        }
        const std::size_t missedBefore = missed.size();
        const auto miss = [&](const char* what, const std::vector<double>& v, double aim) {
            if (largestOf(v) <= aim) {
                return;
            }
            const long over =
                long(std::count_if(v.begin(), v.end(), [aim](double x) { return x > aim; }));
            char line[200];
            std::snprintf(line, sizeof line, "%s: %s up to %.1f ms, %ld of %zu runs over %.0f ms",
                          key.c_str(), what, largestOf(v) * 1e3, over, v.size(), aim * 1e3);
            missed.push_back(line);
        };
        if (action.heldToWall) {
            miss("wall", f.wall, kWallAim);
        }
        miss("the window's thread", f.cpu, kThreadAim);
        std::printf("%-40s %9.1f %9.1f %9.1f %9.1f %9.1f %9.1f %9.1f %9s %9.2f %6s %s\n",
                    key.c_str(), wall * 1e3, largestOf(f.wall) * 1e3, bench::medianOf(f.cpu) * 1e3,
                    largestOf(f.cpu) * 1e3, bench::medianOf(f.allCpu) * 1e3,
                    largestOf(f.allCpu) * 1e3, bench::medianOf(f.waited) * 1e3, wallRatio,
                    largestOf(f.cpu) / kThreadAim, xOld,
                    bench::aimWords(missed.size() == missedBefore));
    }
}

void printTable() {
    std::printf(
        "\nthe largest log as a user waits: wall from the input to the window's last new pixels, "
        "the window's thread's time on a processor (and waiting for one), every thread of the "
        "program on a processor until it rests (all); medians and largest of %d, in ms, the "
        "largest against the aims, which every run is held to: wall %.0f ms (day press, set "
        "click, End), thread %.0f ms; and this build's wall median to the old build's in the "
        "same condition (x old), and whether the row met its aims in every run; the conditions: "
        "Load4, four busy loops free to run on any "
        "processor; Pinned4, the program on processors %s; Pinned4Busy, the same with a busy "
        "loop on each of them; AllBusy, a busy loop on every processor (%s)\n",
        rounds, kWallAim * 1e3, kThreadAim * 1e3,
        bench::processorsText(bench::laptopProcessors()).c_str(),
        bench::processorsText(bench::allowedProcessors()).c_str());
    std::printf("%-40s %9s %9s %9s %9s %9s %9s %9s %9s %9s %6s %s\n", "action", "wall", "max wall",
                "thread", "max thread", "all", "max all", "waited", "wall/aim", "thread/aim",
                "x old", "aims");
    std::vector<std::string> missed;
    for (const Condition* c : allConditions()) {
        for (const Size size : {Size::Default, Size::Large}) {
            for (const Action& action : actions()) {
                printRows(*c, action, size, missed);
            }
        }
    }
    std::printf("\nthe peak resident size of each program over the run:\n");
    for (const std::unique_ptr<Build>& b : builds()) {
        if (b->window) {
            std::printf("%-8s %8ld kB (resident now %ld kB)  %s\n", b->name.c_str(),
                        std::max(b->peakKb, b->window->peakKb()), b->window->residentKb(),
                        b->program.c_str());
        } else if (b->peakKb > 0 && b->why.empty()) {
            std::printf("%-8s %8ld kB  %s\n", b->name.c_str(), b->peakKb, b->program.c_str());
        } else {
            std::printf("%-8s not measured: %s\n", b->name.c_str(), b->why.c_str());
        }
    }
    if (missed.empty()) {
        std::printf("\nevery action of every build timed met its aims in every run\n");
        return;
    }
    std::printf("\n%zu figures MISSED their aim in some run:\n", missed.size());
    for (const std::string& line : missed) {
        std::printf("  %s\n", line.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    bench::DrivenArguments driven;
    bench::takeArguments(argc, argv, [&](const char* arg) { return driven.take(arg); });
    if (driven.help) {
        std::printf(
            "usage: %s [options] [benchmark options]\n"
            "%s"
            "                    (%d unless given), for each build, size and condition\n"
            "benchmark options:\n",
            argv[0], bench::DrivenArguments::kHelp, rounds);
        benchmark::PrintDefaultHelp();
        return 0;
    }
    if (driven.rounds > 0) {
        rounds = driven.rounds;
    }
    // The benchmark's own window, which tells where the actions go, is on a server as the
    // programs' are, so that it is laid out as theirs.
    bench::XvfbServer own;
    if (!own.ok()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    const bench::ProgramRun programRun(argc, argv, QDateTime::currentDateTime());
    if (!programRun.ready()) {
        return 1;
    }
    places() = placesOfBothSizes();
    if (places().size() != 2) {
        std::fprintf(stderr, "no main window opened in the benchmark\n");
        return 1;
    }
    std::printf("load before: %s\n", bench::loadAverages().c_str());
    bench::addBuilds(builds(), driven.program, driven.oldProgram);
    registerActions();
    bench::runMeasured(argc, argv);
    std::printf("load after: %s\n", bench::loadAverages().c_str());
    printTable();
    builds().clear();
    return bench::exitStatus();
}
