// The user actions driven from outside: a build of the program (this build's beside the
// benchmark, --program=<path> for another, and --old=<path> an older one besides, the builds
// taking turns at every round, after the benchmark's own runs of the same action to the screen)
// run as a process of its own on an X server of its own, on the same master log, its input sent
// through XTEST, timed to its window's last new pixels (DAMAGE) and its window's thread read
// from /proc/<pid>/task/<pid>/schedstat from the input until the program is idle again,
// whatever it does after its last paint. The same sequences as the actions timed inside the
// benchmark, each after the action that changes what it could reuse; a fresh program for each
// size, whose peak resident size is that size's. Then a user's sequence of every action in
// turn on one window (Driven/Sequence), inside and on each build step for step, each action
// timed after the one before it in the list, as a user goes from one thing to the next. And
// the same sequence at both sizes in the machine's conditions a user meets: at a quick user's
// pace, the next input 80 ms after the last one's new pixels, a row of one of the log panel's
// lists clicked before each chart action (Driven/Quick); four busy loops
// free to run on any processor, a load of four (Driven/Load4); the program pinned to four
// processors, as on a laptop (Driven/Pinned4), and with a busy loop on each of the four
// (Driven/Pinned4Busy); a busy loop on every processor (Driven/AllBusy). Every row gives the
// window's thread's time on a processor and every thread's of the program beside it, and its
// ratio to its aims; the rows that miss one are named at the end.

#include "useractions/DrivenActions.h"

#include "Aims.h"
#include "DrivenBuild.h"
#include "MedianReport.h"
#include "Processors.h"
#include "ProgramWindow.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace lanewise::bench::useractions {

namespace {

using Pace = bench::ProgramWindow::Pace;

// The aims of the rows driven: every action's time on a processor, summed over all the
// program's threads, at most 8 ms median at 1500 x 950 on a quiet machine; pinned to four
// processors, the wall at most 8 ms median and a display's frame in every run; with busy loops
// beside it, the wall at most a frame median and no slower than the older build's in the same
// row.
inline constexpr double kAllThreadsAim = 0.008;
inline constexpr double kPinnedWallAim = 0.008;
// Slower than the older build: runs above its own, as far as the machine's noise alone puts
// them less often than this (`chanceOfAsSlow`). On busy processors a run's wall either has the
// window's thread wait a scheduler's tick (some 4 ms) for a processor or not, so the median of
// a few runs of one and the same build lands on either side: a build against itself, in three
// rounds, drew a slower median in 13 of 22 rows, up to six times its own. One in a thousand,
// over a condition's 44 rows (22 actions at two sizes), calls one of them slower falsely once
// in some twenty runs of the condition; it takes seven runs of each build at least
// (--rounds=21 for the sequences) for any difference to come that seldom.
inline constexpr double kSlowerChance = 0.001;
using bench::laptopProcessors;
using Busy = bench::MachineLoad::Busy;

// The machine as a row finds it: the pace of the inputs, the processors the program is pinned
// to and the busy loops beside it, and the aims that hold there (0: none).
struct Condition {
    const char* name;  // the row's, and before each action's in its figures
    Pace pace = Pace::User;
    bench::MachineLoad load{};
    double wallMedianAim = 0;
    double wallMostAim = 0;
    bool noSlowerThanOld = false;
    bool threadsAim = true;  // kAllThreadsAim, at 1500 x 950
    // A row of one of the log panel's lists clicked before each chart action, the lists in
    // turn, as a user looks at a day's lists before going on to a chart: what a list does a
    // while after its click then falls in the chart action, as it does for the user.
    bool listsFirst = false;
};

// The rows of each action and the user's sequence, on the machine as it is.
const Condition kAsItIs{"Sequence"};
const std::vector<Condition>& machineConditions() {
    static const std::vector<Condition> all = {
        {"Quick", Pace::Quick, {}, 0, 0, false, true, true},
        {"Load4", Pace::User, {false, Busy::FourAnywhere}, 0, 0, false, false},
        {"Pinned4", Pace::User, {true}, kPinnedWallAim, kDisplayFrameSeconds},
        {"Pinned4Busy",
         Pace::User,
         {true, Busy::OnThePinned},
         kDisplayFrameSeconds,
         0,
         true,
         false},
        {"AllBusy", Pace::User, {false, Busy::Everywhere}, kDisplayFrameSeconds, 0, true, false},
    };
    return all;
}

// Twice round the six stroke filters: Smoothing On and the filter itself cost two or three
// times as much with all strokes or freestyle chosen as with the others, and a median over
// rounds that meet some filters more often than others lands on either side of that.
int drivenRounds = 12;

// A build driven, with what it was left at: the turns through days and filters, the
// smoothing chosen, and the peak resident size of each size's program.
struct Driven : bench::DrivenBuild {
    std::optional<Size> size;
    std::map<Kind, int> dayTurns;
    int strokeTurn = 0;  // the stroke filter chosen
    int bandTurn = 0;    // the zoom bands drawn
    bool smoothing = false;
    std::map<Size, long> peakKb;
};

std::vector<std::unique_ptr<Driven>>& drivenBuilds() {
    static std::vector<std::unique_ptr<Driven>> all;
    return all;
}

// The build's program at `size` on `processors` (every one when empty): a fresh one when the
// size is another than its last (so that each size has a peak of its own) or the processors
// others, at that size and laid out as the places were found.
bench::ProgramWindow* drivenWindow(Driven& b, Size size, const std::vector<int>& processors) {
    if (b.window && b.size == size && b.processors == processors && b.window->ok()) {
        return b.window.get();
    }
    b.processors = processors;
    if (b.window && b.size) {
        b.peakKb[*b.size] = std::max(b.peakKb[*b.size], b.window->peakKb());
    }
    if (!b.why.empty() || !bench::startBuild(b, masterLogBytes())) {
        return nullptr;
    }
    const DrivenPlaces& p = drivenPlaces()[size];
    b.window->setTipAreas(p.charts);
    if (size == Size::Large) {
        b.window->resize(p.size);
    }
    const QSize shown = b.window->geometry().size();
    if (shown != p.size) {
        b.why = "its window is " + std::to_string(shown.width()) + " x " +
                std::to_string(shown.height()) + ", not " + std::to_string(p.size.width()) + " x " +
                std::to_string(p.size.height()) + " as the places were found";
        b.window.reset();
        return nullptr;
    }
    b.size = size;
    b.strokeTurn = p.strokeAtStart;
    b.smoothing = p.smoothingAtStart;
    return b.window.get();
}

struct Drive {
    bench::ProgramWindow& w;
    Driven& b;
    const DrivenPlaces& p;

    void settled(QPoint at) {
        w.click(at);
        w.waitForNext();
    }
    QPoint nextDay(Kind kind) {
        const std::vector<QPoint>& days = p.days.at(kind);
        return days[std::size_t(b.dayTurns[kind]++) % days.size()];
    }
    void smoothing(bool on) {
        settled(on ? p.smoothingOn : p.smoothingOff);
        b.smoothing = on;
    }
    // The stroke filter's list opened on the technique chart, and the place of `row` in it,
    // the filter then chosen.
    QPoint openStrokeList(int row) {
        settled(p.techniqueTab);
        settled(p.strokeFilter);
        const QPoint at = p.strokeRows[std::size_t(b.strokeTurn)][std::size_t(row)];
        b.strokeTurn = row;
        return at;
    }
    // The same, for the next row.
    QPoint openStrokeList() {
        return openStrokeList((b.strokeTurn + 1) % int(p.strokeRows.size()));
    }
    void chooseNextStroke() { settled(openStrokeList()); }
    // The first row of a list of the log panel clicked, its page brought forward first (and,
    // for the laps, the sets' page and its first set, whose laps the list shows), on whatever
    // day is shown.
    void clickList(Table table) {
        const RowClick& r = *std::find_if(
            rowClicks().begin(), rowClicks().end(),
            [&](const RowClick& click) { return click.ordinary && click.table == table; });
        const RowPlaces& at = p.rows.at(r.name);
        if (table == Table::Laps) {
            settled(at.setsTab);
            settled(at.firstSet);
        }
        settled(at.tab);
        settled(at.row);
    }
    // The program as the benchmark's own window is when it opens for a row: the smoothing,
    // the stroke filter and the chart's tab as at the start, the turns through days and zoom
    // bands from their first. A row's actions then meet, run for run, the same charts inside
    // and outside: the program driven from outside lives on from row to row, and an action
    // costs two or three times as much on some filters, and more with the smoothing on,
    // than on others.
    void fromTheStart() {
        if (b.smoothing != p.smoothingAtStart) {
            smoothing(p.smoothingAtStart);
        }
        if (b.strokeTurn != p.strokeAtStart) {
            settled(openStrokeList(p.strokeAtStart));
        }
        settled(p.chartTabAtStart);
        b.dayTurns.clear();
        b.bandTurn = 0;
    }
    // The chart on the tab zoomed out, and the zoom-in mode chosen.
    void zoomedOut(QPoint tab) {
        settled(tab);
        settled(p.zoomOut);
        settled(p.zoomIn);
    }
    // A zoom band drawn from `from` to `to`, a few pixels further on at each band, as inside.
    void band(QPoint from, QPoint to) {
        const QPoint shift = bandShiftOf(++b.bandTurn);
        drag(from + shift, to + shift, 4);
    }
    // The button pressed and held at `at`, the program at rest.
    QPoint held(QPoint at) {
        w.press(at);
        w.waitForNext();
        return at;
    }
    void drag(QPoint from, QPoint to, int steps) {
        w.press(from);
        for (int step = 1; step <= steps; ++step) {
            w.move(from + (to - from) * step / steps);
            w.waitForNext(5);
        }
        w.release(to);
        w.waitForNext();
    }
};

// A driven action: what it does before its input, untimed, and the input, timed: a click at
// the place the preparation gives, or its own input, and then what ends it, untimed. The
// input is the one timed inside: a button's release where its press comes before, a press
// where the release ends the action; the pointer is brought to its place first, as a hand
// brings it, but where it is held down on a chart.
struct DrivenAction {
    std::string name;
    std::function<QPoint(Drive&)> prepare;
    std::function<void(Drive&, QPoint)> input = {};
    std::function<void(Drive&, QPoint)> after = {};
    bool pointerFirst = true;
    // Rounds of the row, in times the others': the chart options that paint the technique
    // chart spread widely on the wall from run to run (4 to 21 ms at 1500 x 950, its 10,215
    // points painted on the pool while the window's thread waits), and a median of 12 of them
    // is known to some 15 %.
    int roundsTimes = 1;
};

// An action that paints the technique chart, driven for twice the rounds.
DrivenAction twiceTheRounds(DrivenAction action) {
    action.roundsTimes = 2;
    return action;
}

void pressInput(Drive& d, QPoint at) {
    d.w.press(at);
}
void releaseInput(Drive& d, QPoint at) {
    d.w.release(at);
}
void releaseAfter(Drive& d, QPoint at) {
    d.w.release(at);
    d.w.waitForNext();
}

const std::vector<DrivenAction>& drivenActions() {
    static const std::vector<DrivenAction> list = [] {
        std::vector<DrivenAction> all = {
            twiceTheRounds({"SmoothingOn",
                            [](Drive& d) {
                                d.smoothing(false);
                                d.chooseNextStroke();
                                return d.held(d.p.smoothingOn);
                            },
                            releaseInput}),
            twiceTheRounds({"SmoothingOff",
                            [](Drive& d) {
                                d.smoothing(true);
                                d.chooseNextStroke();
                                return d.held(d.p.smoothingOff);
                            },
                            releaseInput}),
            {"LayerBox",
             [](Drive& d) {
                 d.settled(d.p.progressTab);
                 d.smoothing(!d.b.smoothing);
                 return d.held(d.p.layerBox);
             },
             releaseInput},
            {"DayPress3h",
             [](Drive& d) {
                 for (const Kind kind : kKinds) {
                     for (int i = 0; i < 2; ++i) {
                         d.settled(d.nextDay(kind));
                     }
                 }
                 return d.p.longDay;
             },
             pressInput, releaseAfter},
            {"TechniqueZoomOut",
             [](Drive& d) {
                 d.zoomedOut(d.p.techniqueTab);
                 d.band(d.p.bandFrom, d.p.bandTo);
                 d.drag(d.p.techniqueMiddle, d.p.techniqueMiddle - QPoint(6 * kDragStep, 0), 6);
                 return d.held(d.p.zoomOut);
             },
             releaseInput},
            twiceTheRounds({"StrokeFilter",
                            [](Drive& d) {
                                d.smoothing(!d.b.smoothing);
                                return d.openStrokeList();
                            }}),
            {"TabSwitch",
             [](Drive& d) {
                 d.chooseNextStroke();
                 d.settled(d.p.progressTab);
                 return d.p.techniqueTab;
             },
             pressInput, releaseAfter},
            // As inside: after a volume layer box turned on Progress - Volume.
            {"MonthlyTab",
             [](Drive& d) {
                 d.settled(d.p.progressTab);
                 d.settled(d.p.layerBox);
                 return d.p.totalsTab;
             },
             pressInput, releaseAfter},
            // The progress chart's zoom band let go, after it was zoomed out.
            {"ZoomRelease",
             [](Drive& d) {
                 d.zoomedOut(d.p.progressTab);
                 const QPoint shift = bandShiftOf(++d.b.bandTurn);
                 d.w.press(d.p.progressFrom + shift);
                 d.w.move(d.p.progressTo + shift);
                 d.w.waitForNext();
                 return d.p.progressTo + shift;
             },
             releaseInput,
             {},
             false},
            // A step of a pan of the zoomed progress chart, held at its middle.
            {"PanStep",
             [](Drive& d) {
                 d.zoomedOut(d.p.progressTab);
                 d.band(d.p.progressFrom, d.p.progressTo);
                 d.w.press(d.p.progressMiddle);
                 d.w.waitForNext();
                 return d.p.progressMiddle + QPoint(12, 0);
             },
             [](Drive& d, QPoint at) { d.w.move(at); }, releaseAfter, false},
            // A step of a drag of the zoomed technique chart, a few steps on from its middle,
            // so that each step shows it further on.
            {"TechniquePanStep",
             [](Drive& d) {
                 d.zoomedOut(d.p.techniqueTab);
                 d.band(d.p.bandFrom, d.p.bandTo);
                 d.w.press(d.p.techniqueMiddle);
                 d.w.waitForNext();
                 for (int step = 1; step <= kTechniqueStepsBefore; ++step) {
                     d.w.move(d.p.techniqueMiddle - QPoint(kDragStep * step, 0));
                     d.w.waitForNext();
                 }
                 return d.p.techniqueMiddle - QPoint(kDragStep * (kTechniqueStepsBefore + 1), 0);
             },
             [](Drive& d, QPoint at) { d.w.move(at); }, releaseAfter, false},
        };
        for (const Kind kind : kKinds) {
            all.push_back({std::string("DayPress") + kindName(kind),
                           [kind](Drive& d) {
                               d.settled(d.nextDay(kindBefore(kind)));
                               return d.nextDay(kind);
                           },
                           pressInput, releaseAfter});
        }
        // As inside: a heart-rate day pressed with the technique chart in front, and with
        // Progress - Volume.
        struct FromTrend {
            const char* name;
            QPoint DrivenPlaces::*tab;
        };
        for (const FromTrend& from :
             {FromTrend{"DayPressFromTrend", &DrivenPlaces::techniqueTab},
              FromTrend{"DayPressFromProgress", &DrivenPlaces::progressTab}}) {
            all.push_back({from.name,
                           [tab = from.tab](Drive& d) {
                               d.settled(d.nextDay(kindBefore(Kind::HeartRate)));
                               d.settled(d.p.*tab);
                               return d.nextDay(Kind::HeartRate);
                           },
                           pressInput, releaseAfter});
        }
        // As the row clicks timed inside: the day pressed, the table's page brought forward (a
        // set chosen first for the laps), its second row clicked where it has one.
        for (const RowClick& r : rowClicks()) {
            all.push_back({r.name,
                           [r](Drive& d) {
                               const RowPlaces& at = d.p.rows.at(r.name);
                               d.settled(at.day);
                               if (r.table == Table::Laps) {
                                   d.settled(at.setsTab);
                                   d.settled(at.firstSet);
                               }
                               d.settled(at.tab);
                               if (at.otherRow) {
                                   d.settled(*at.otherRow);
                               }
                               return at.row;
                           },
                           pressInput, releaseAfter});
        }
        return all;
    }();
    return list;
}

struct DrivenFigures {
    std::vector<double> wall, cpu, allCpu, waited;
};
std::map<std::string, DrivenFigures>& drivenFigures() {
    static std::map<std::string, DrivenFigures> all;
    return all;
}
std::string drivenKey(const DrivenAction& a, Size size, const Driven& b) {
    return a.name + sizeName(size) + "/" + b.name;
}

// One driven run of the action on the build's program: prepared, timed, ended. False, with
// `why`, when the program ended or did not come to rest (the next row starts it afresh, so that
// none times what this one left running) or the input painted nothing.
bool drivenRun(const DrivenAction& action, Drive& d, DrivenFigures& f, std::string& why) {
    bench::ProgramWindow& w = d.w;
    const QPoint input = action.prepare(d);
    if (action.pointerFirst) {
        // The pointer there first, as a hand brings it before it clicks.
        w.move(input);
        w.waitForNext();
    }
    const bench::ProgramWindow::Outcome o = w.timed([&] {
        if (action.input) {
            action.input(d, input);
        } else {
            w.click(input);
        }
    });
    if (action.after && w.ok()) {
        action.after(d, input);
    }
    if (!w.ok()) {
        d.b.window.reset();
        why = "the " + d.b.name + " program ended or did not come to rest within a minute";
        return false;
    }
    if (o.damages == 0) {
        why = "the " + d.b.name + " program's input painted nothing";
        return false;
    }
    f.wall.push_back(o.wall);
    f.cpu.push_back(o.cpu);
    f.allCpu.push_back(o.allCpu);
    f.waited.push_back(o.waited);
    return true;
}

// The runs of `total` that fall to round `round` of `rounds`, spread evenly over them.
int shareOf(int total, int round, int rounds) {
    return (round + 1) * total / rounds - round * total / rounds;
}

// Each build's program at a size, taking turns in a row, as its state stands at the row's start.
struct Turn {
    Driven& b;
    std::optional<Drive> d;
};

// The faults of a row, joined as the row's error.
struct RowFaults {
    std::string errors;
    void operator()(const std::string& why) { errors += (errors.empty() ? "" : "; ") + why; }
};

// Every build's turn at a size in a condition, each driven back to its start at its pace; a
// build that cannot be driven has none and is named in the row's faults.
std::vector<Turn> turnsAt(Size size, const Condition& c, RowFaults& fault) {
    std::vector<Turn> turns;
    for (const std::unique_ptr<Driven>& b : drivenBuilds()) {
        Turn& t = turns.emplace_back(Turn{*b, std::nullopt});
        if (bench::ProgramWindow* w = drivenWindow(*b, size, c.load.pinnedTo())) {
            w->setPace(c.pace);
            t.d.emplace(Drive{*w, *b, drivenPlaces()[size]});
            t.d->fromTheStart();
        } else {
            fault("the " + b->name + " program cannot be driven: " + b->why);
        }
    }
    return turns;
}

// An action at a size, round after round: the inside turns' share of their runs, then one run
// on each build's program, in the order the builds take turns. The row's time is the inside
// runs', or without them the last build's.
void driven(benchmark::State& state, const DrivenAction& action, Size size,
            const InsideStart& inside) {
    std::unique_ptr<InsideTurns> in = inside ? inside(action.name, size) : nullptr;
    RowFaults fault;
    std::vector<Turn> turns = turnsAt(size, kAsItIs, fault);
    for (Turn& t : turns) {
        // Once untimed, as inside, so that what is kept from a first drawing is there; one
        // that paints nothing is not counted there either.
        DrivenFigures untimed;
        std::string why;
        if (t.d && !drivenRun(action, *t.d, untimed, why) && !t.b.window) {
            fault(why);
            t.d.reset();
        }
    }
    int round = 0;
    for (auto _ : state) {
        double seconds = 0;
        if (in) {
            const std::vector<double> shown =
                in->take(shareOf(in->runs(), round, int(state.max_iterations)));
            for (const double s : shown) {
                seconds += s / double(shown.size());
            }
        }
        for (Turn& t : turns) {
            if (!t.d) {
                continue;
            }
            DrivenFigures& f = drivenFigures()[drivenKey(action, size, t.b)];
            std::string why;
            if (!drivenRun(action, *t.d, f, why)) {
                fault(why);
                t.d.reset();
            } else if (!in) {
                seconds = f.wall.back();
            }
        }
        state.SetIterationTime(std::max(seconds, 1e-9));
        ++round;
    }
    if (in && !in->why().empty()) {
        fault("inside: " + in->why());
    }
    if (!fault.errors.empty()) {
        state.SkipWithError(fault.errors.c_str());
    }
}

// The actions on a chart or its options: all but the day presses and the table-row clicks.
bool onChart(const DrivenAction& action) {
    const auto isRowClick = [&](const RowClick& r) { return r.name == action.name; };
    return action.name.rfind("DayPress", 0) != 0 &&
           std::none_of(rowClicks().begin(), rowClicks().end(), isRowClick);
}

// Rounds of the sequence, each a run of every action: about as long in all as one action's row.
int sequenceRounds() {
    return std::max(2, drivenRounds / 3);
}

// The name an action's figures go by in a condition's sequence.
std::string inCondition(const Condition& c, const std::string& action) {
    return std::string(c.name) + ":" + action;
}

// The sequence at a size in a condition: a round untimed, then round after round, each action
// in the list's order inside (where there is an inside) and then on each build's program, every
// one after the one before. A step that painted nothing is not counted and the sequence goes
// on; a program that ended or did not come to rest is left out of the rest of the row. The
// condition's busy loops run from the programs' start of the row to its end.
void sequence(benchmark::State& state, Size size, const SequenceStart& inside, const Condition& c) {
    std::unique_ptr<InsideSequence> in = inside ? inside(size) : nullptr;
    RowFaults fault;
    if (const std::string why = c.load.whyNot(); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    std::vector<Turn> turns = turnsAt(size, c, fault);
    const std::unique_ptr<bench::BusyLoops> busy = c.load.busyLoops();
    if (busy && !busy->ok()) {
        fault("the busy loops could not be started");
    }
    // Where the lists are clicked first, each chart action meets each list in turn, a round on.
    constexpr Table kLists[] = {Table::Logs, Table::Sets, Table::Laps};
    int rounds = 0;
    const auto round = [&](bool timed) {
        double seconds = 0;
        int charts = 0;
        for (const DrivenAction& action : drivenActions()) {
            if (in) {
                in->run(action.name, timed);
            }
            const bool listFirst = c.listsFirst && onChart(action);
            const Table list = kLists[std::size_t(charts + rounds) % std::size(kLists)];
            charts += listFirst;
            for (Turn& t : turns) {
                if (!t.d) {
                    continue;
                }
                if (listFirst) {
                    t.d->clickList(list);
                }
                DrivenFigures untimed;
                DrivenFigures& f = timed ? drivenFigures()[inCondition(c, action.name) +
                                                           sizeName(size) + "/" + t.b.name]
                                         : untimed;
                const std::size_t before = f.wall.size();
                std::string why;
                if (!drivenRun(action, *t.d, f, why) && !t.b.window) {
                    fault(why);
                    t.d.reset();
                }
                if (f.wall.size() > before) {
                    seconds += f.wall.back();
                }
            }
        }
        ++rounds;
        return seconds;
    };
    round(false);
    for (auto _ : state) {
        state.SetIterationTime(std::max(round(true), 1e-9));
    }
    for (Turn& t : turns) {
        if (t.d) {
            t.d->w.setPace(Pace::User);
        }
    }
    if (in && !in->why().empty()) {
        fault("inside: " + in->why());
    }
    if (!fault.errors.empty()) {
        state.SkipWithError(fault.errors.c_str());
    }
}

}  // namespace

void registerSequence(const SequenceStart& inside) {
    const auto add = [](const Condition& c, Size size, const SequenceStart& in) {
        benchmark::RegisterBenchmark(
            ("Driven/" + std::string(c.name) + sizeName(size)).c_str(),
            [&c, size, in](benchmark::State& s) { sequence(s, size, in, c); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(sequenceRounds());
    };
    for (const Size size : {Size::Default, Size::Large}) {
        add(kAsItIs, size, inside);
    }
    // The machine's conditions at both sizes, the programs' alone.
    for (const Condition& c : machineConditions()) {
        for (const Size size : {Size::Default, Size::Large}) {
            add(c, size, nullptr);
        }
    }
}

std::map<Size, DrivenPlaces>& drivenPlaces() {
    static std::map<Size, DrivenPlaces> all;
    return all;
}

void setDrivenRounds(int rounds) {
    drivenRounds = rounds;
}

void addDrivenBuilds(const std::string& program, const std::string& oldProgram) {
    bench::addBuilds(drivenBuilds(), program, oldProgram);
}

std::set<std::string> registerDriven(const InsideStart& inside) {
    std::set<std::string> names;
    for (const Size size : {Size::Default, Size::Large}) {
        for (const DrivenAction& action : drivenActions()) {
            benchmark::RegisterBenchmark(
                ("Driven/" + action.name + sizeName(size)).c_str(),
                [&action, size, inside](benchmark::State& s) { driven(s, action, size, inside); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(drivenRounds * action.roundsTimes);
            names.insert(action.name);
        }
    }
    return names;
}

// The rows that missed an aim, said in words at the end.
std::vector<std::string>& drivenMisses() {
    static std::vector<std::string> all;
    return all;
}

// The driven figures beside those taken inside this process to the screen for the same action:
// the inside ones agree when within 20 % of those from outside, to the window's last pixels and
// of the window's thread on a processor. Those that do not are named at the end. Every row's
// ratios to its aims beside, and the rows of this build that miss one kept for the end.
void printDrivenTable() {
    if (drivenFigures().empty()) {
        return;
    }
    for (const std::unique_ptr<Driven>& b : drivenBuilds()) {
        if (b->window && b->size) {
            b->peakKb[*b->size] = std::max(b->peakKb[*b->size], b->window->peakKb());
        }
    }
    std::string longer;
    for (const DrivenAction& action : drivenActions()) {
        if (action.roundsTimes != 1) {
            longer +=
                ", " + std::to_string(drivenRounds * action.roundsTimes) + " for " + action.name;
        }
    }
    std::printf(
        "\nthe actions driven from outside: a program run by path, input through XTEST; wall "
        "to the window's last new pixels against a frame of %.1f ms, its window's thread on a "
        "processor (/proc) from the input to its rest, and every thread of the program summed "
        "(all); medians of %d runs%s (in the sequences, of %d rounds), and largest, in ms, and "
        "how many runs went over a frame (frames) and over %.0f ms (over 8), the window's thread's "
        "median time runnable but waiting for a processor, a busy machine's part of the wall "
        "(waited); the "
        "ratios to the aims: every thread's median against %.0f ms (x all; an aim at 1500x950 "
        "on a quiet machine), the wall against the row's aim where it has one (x wall), and "
        "this build's wall median to the old build's (x old) and the chance of runs as far "
        "above the old build's by the machine's noise alone (by noise: how often the same runs, "
        "dealt out between the builds at random, give this build's as high a sum of ranks; "
        "slower than the old build means under %.3f, which holds a condition's 44 rows to one "
        "false call in twenty of its runs; on the old build's row, where its median is the "
        "higher, the same chance of its runs as far above the other's), and whether the row "
        "meets its aims (aims, this build's rows only); beside this build's "
        "(%s), this "
        "process's own figures for the same action: the "
        "window's thread to its frame (median, largest, against the aim of %.0f ms), to the "
        "screen and on a processor, every thread of the process on a processor, and the ratios "
        "of the screen's and the window thread's to the outside ones (agreeing within "
        "%.2f-%.2f)\n",
        kDisplayFrameSeconds * 1e3, drivenRounds, longer.c_str(), sequenceRounds(),
        kAimSeconds * 1e3, kAllThreadsAim * 1e3, kSlowerChance, bench::kThisBuild,
        kAimSeconds * 1e3, 1 - kAgreeing, 1 + kAgreeing);
    const std::string four = bench::processorsText(laptopProcessors());
    const std::string every = bench::processorsText(bench::allowedProcessors());
    std::printf(
        "the rows by their names: an action alone, round after round at a user's pace (the "
        "next input %lld ms after the last and %lld ms after the pointer was over a chart, "
        "the program at rest); Sequence: every action in turn, at that pace; at both sizes, "
        "Quick: the sequence at a quick user's pace, the next input %lld ms after the last "
        "one's new pixels, at rest or not, a timed one as long after the pointer last came to a "
        "chart with no button held, a row of one of the log panel's lists clicked before each "
        "chart action, the lists in turn; Load4: at a user's pace, four busy loops free to "
        "run on any processor, the program too; Pinned4: the program on processors %s, the wall's "
        "aim %.0f ms median and %.1f ms largest; Pinned4Busy: the same with a busy loop on "
        "each of them, the wall's aim a frame median and no slower than the old build; "
        "AllBusy: a busy loop on every processor (%s), the program on any, the same aim\n",
        static_cast<long long>(bench::kUserPause.count()),
        static_cast<long long>(bench::kChartTipPause.count()),
        static_cast<long long>(bench::kQuickPause.count()), four.c_str(), kPinnedWallAim * 1e3,
        kDisplayFrameSeconds * 1e3, every.c_str());
    std::printf(
        "%-46s %6s %6s %6s %7s %6s %7s %6s %6s %6s %5s %6s %5s %7s %-14s %8s %8s %8s %7s %7s %7s "
        "%7s %s\n",
        "action", "wall", "max", "cpu", "max cpu", "all", "max all", "frames", "over 8", "waited",
        "x all", "x wall", "x old", "by noise", "aims", "in frame", "in max", "in wall", "in cpu",
        "in all", "wall x", "cpu x", "");
    std::vector<std::string> differing;
    drivenMisses().clear();
    int compared = 0;
    const auto figuresOf = [](const std::string& key) -> const DrivenFigures* {
        const auto it = drivenFigures().find(key);
        return it == drivenFigures().end() || it->second.wall.empty() ? nullptr : &it->second;
    };
    const auto most = [](const std::vector<double>& v) {
        return *std::max_element(v.begin(), v.end());
    };
    const auto printRow = [&](const Condition& c, const std::string& name, Size size,
                              const Driven& b) {
        const std::string row = name + sizeName(size);
        const std::string key = row + "/" + b.name;
        if (drivenFigures().find(key) == drivenFigures().end()) {
            return;
        }
        const DrivenFigures* found = figuresOf(key);
        if (!found) {
            std::printf("%-46s not measured\n", key.c_str());
            return;
        }
        const DrivenFigures& f = *found;
        const double wall = bench::medianOf(f.wall);
        const double cpu = bench::medianOf(f.cpu);
        const double all = bench::medianOf(f.allCpu);
        const double xAll = all / kAllThreadsAim;
        std::printf("%-46s %6.2f %6.2f %6.2f %7.2f %6.2f %7.2f %6ld %6ld %6.2f %5.2f", key.c_str(),
                    wall * 1e3, most(f.wall) * 1e3, cpu * 1e3, most(f.cpu) * 1e3, all * 1e3,
                    most(f.allCpu) * 1e3, countOver(f.wall, kDisplayFrameSeconds),
                    countOver(f.wall, kAimSeconds), bench::medianOf(f.waited) * 1e3, xAll);
        if (c.wallMedianAim > 0) {
            const double median = wall / c.wallMedianAim;
            const double largest = c.wallMostAim > 0 ? most(f.wall) / c.wallMostAim : 0;
            std::printf(" %6.2f", std::max(median, largest));
        } else {
            std::printf(" %6s", "-");
        }
        const bool measured = b.name != std::string(bench::kOldBuild);
        const DrivenFigures* old = figuresOf(row + "/" + bench::kOldBuild);
        const double xOld = measured && old ? wall / bench::medianOf(old->wall) : 0;
        const double chance = xOld > 0 ? bench::chanceOfAsSlow(f.wall, old->wall) : 1;
        // On the old build's row, the chance the other way: of the old build's runs as far
        // above the measured build's, where its median is the higher, by noise alone.
        const DrivenFigures* measuredBeside = nullptr;
        for (const std::unique_ptr<Driven>& other : drivenBuilds()) {
            if (!measured && !measuredBeside && other->name != std::string(bench::kOldBuild)) {
                measuredBeside = figuresOf(row + "/" + other->name);
            }
        }
        if (xOld > 0) {
            std::printf(" %5.2f %7.4f", xOld, chance);
        } else if (measuredBeside && wall > bench::medianOf(measuredBeside->wall)) {
            std::printf(" %5s %7.4f", "-", bench::chanceOfAsSlow(f.wall, measuredBeside->wall));
        } else {
            std::printf(" %5s %7s", "-", "-");
        }
        const std::size_t missesBefore = drivenMisses().size();
        if (measured) {
            char line[300];
            const auto miss = [&](const char* format, auto... figures) {
                std::snprintf(line, sizeof line, format, figures...);
                drivenMisses().push_back(key + ": " + line);
            };
            if (c.threadsAim && size == Size::Large && xAll > 1) {
                miss("every thread on a processor %.2f ms median, over the aim of %.0f ms",
                     all * 1e3, kAllThreadsAim * 1e3);
            }
            if (c.wallMedianAim > 0 && wall > c.wallMedianAim) {
                miss("wall %.2f ms median, over the aim of %.1f ms", wall * 1e3,
                     c.wallMedianAim * 1e3);
            }
            if (c.wallMostAim > 0 && most(f.wall) > c.wallMostAim) {
                miss("wall %.2f ms largest, over the aim of %.1f ms", most(f.wall) * 1e3,
                     c.wallMostAim * 1e3);
            }
            if (c.noSlowerThanOld && old &&
                bench::waysToDeal(f.wall.size(), old->wall.size()) * kSlowerChance < 1) {
                miss(
                    "%zu runs of this build and %zu of the old one cannot tell a slower median "
                    "from the machine's noise (wall %.2f x the old build's median): the "
                    "sequence needs more rounds (--rounds=)",
                    f.wall.size(), old->wall.size(), xOld);
            } else if (c.noSlowerThanOld && xOld > 1 && chance < kSlowerChance) {
                miss(
                    "wall %.2f x the old build's median, %.2f ms, its runs as far above by the "
                    "machine's noise alone in %.4f of the deals",
                    xOld, bench::medianOf(old->wall) * 1e3, chance);
            }
        }
        // Only the measured build is held to the aims; the old one is there to be compared with.
        std::printf(" %-14s",
                    measured ? bench::aimWords(drivenMisses().size() == missesBefore) : "-");
        const std::optional<InsideFigures> inside = insideFigures(name, size);
        if (b.name == bench::kThisBuild && inside) {
            ++compared;
            const bool agreeing = agrees(inside->shown, wall) && agrees(inside->cpu, cpu);
            std::printf(" %8.2f %8.2f %8.2f %7.2f %7.2f %7.2f %7.2f %s", inside->frame * 1e3,
                        inside->mostFrame * 1e3, inside->shown * 1e3, inside->cpu * 1e3,
                        inside->allCpu * 1e3, inside->shown / wall, inside->cpu / cpu,
                        agreeing ? "agrees" : "DIFFERS");
            if (!agreeing) {
                char line[200];
                std::snprintf(line, sizeof line,
                              "%s: to the screen %.2f x the outside's, on a processor %.2f x",
                              row.c_str(), inside->shown / wall, inside->cpu / cpu);
                differing.push_back(line);
            }
        }
        std::printf("\n");
    };
    // Each action in its own row of rounds, then in the sequence, then in each of the machine's
    // conditions.
    for (const Size size : {Size::Default, Size::Large}) {
        for (const DrivenAction& action : drivenActions()) {
            for (const std::unique_ptr<Driven>& b : drivenBuilds()) {
                printRow(kAsItIs, action.name, size, *b);
            }
        }
    }
    std::vector<const Condition*> sequences = {&kAsItIs};
    for (const Condition& c : machineConditions()) {
        sequences.push_back(&c);
    }
    for (const Condition* c : sequences) {
        for (const Size size : {Size::Default, Size::Large}) {
            for (const DrivenAction& action : drivenActions()) {
                for (const std::unique_ptr<Driven>& b : drivenBuilds()) {
                    printRow(*c, inCondition(*c, action.name), size, *b);
                }
            }
        }
    }
    std::printf("\nthe peak resident size of each program, by size:\n");
    for (const std::unique_ptr<Driven>& b : drivenBuilds()) {
        std::printf("%-8s", b->name.c_str());
        for (const Size size : {Size::Default, Size::Large}) {
            const auto it = b->peakKb.find(size);
            if (it != b->peakKb.end()) {
                std::printf("  %s %ld kB", sizeName(size).c_str() + 1, it->second);
            }
        }
        std::printf("  %s%s%s\n", b->program.c_str(), b->why.empty() ? "" : ": ", b->why.c_str());
    }
    if (compared == 0) {
        std::printf(
            "\nthe figures taken inside are not compared with those taken from outside: no "
            "program driven is this benchmark's own build\n");
    } else if (differing.empty()) {
        std::printf(
            "\nthe figures taken inside agree with those taken from outside within %.0f %% on "
            "every action driven (%d)\n",
            kAgreeing * 100, compared);
    } else {
        std::printf(
            "\nthe figures taken inside DIFFER from those taken from outside by more than %.0f %% "
            "on %zu actions, where the inside ones do not stand for what a user waits for:\n",
            kAgreeing * 100, differing.size());
        for (const std::string& line : differing) {
            std::printf("  %s\n", line.c_str());
        }
    }
}

void printDrivenMisses() {
    if (drivenFigures().empty()) {
        return;
    }
    if (drivenMisses().empty()) {
        std::printf("\nevery row driven from outside met its aims\n");
        return;
    }
    std::printf("\n%zu of the figures driven from outside MISSED their aims:\n",
                drivenMisses().size());
    for (const std::string& line : drivenMisses()) {
        std::printf("  %s\n", line.c_str());
    }
}

void endDriven() {
    drivenBuilds().clear();
}

}  // namespace lanewise::bench::useractions
