// What a user waits for on the main window, one action at a time: from the input (a click, a
// press, a drag step, a choice in a list, as the pointer gives it) to the window painted,
// with ten years of swims (TenYearStore.h, the nine years before this one and this one) and,
// yesterday, one three-hour heart-rate swim (ThreeHourLog.h). Each action at the window's default
// size and at 1500 x 950, warm (the action again and again on one window, as a user goes from one
// thing to another: each time after another action that changes what it could take from its last
// run, such as a stroke filter before Smoothing On, a press on a day of another kind of log
// before a day press, a zoom in and a pan before the zoom out; days of every kind of log, a
// zoom band a little further on) and cold (the first such action after a
// start, with everything the start left). Each action's time is the window's thread's from
// the input until it is back in its event loop with the action's frame painted, its waits for
// the pictures' thread and the pool's counted: the aim is half a 16 ms frame of it in every
// run, so that an action lands within a frame while other programs want the processors too.
// Beside it stand the thread's time on a processor and every thread's of the process.
//
// The clock stands the day after the long swim, so the calendar shows its month. At the end a
// table gives each action's median and largest time, its thread's time, how many times it
// went over the aim, and how many times the chart canvases were painted; the last lines say
// in words which actions missed the aim.
//
// On an X server (--xvfb starts an Xvfb of the benchmark's own, as scripts/bench.sh does; or
// QT_QPA_PLATFORM=xcb on the display there is) every action runs on the xcb platform and is
// timed again as the user waits for it, to the screen: its input goes in through XTEST, and
// the window's thread is timed until it is back in its event loop with its last paint sent to
// the server, and the screen until the server has drawn the window's last new pixels, as DAMAGE
// reports them (ScreenWatch.h). Meanwhile the window's thread sleeps in its event loop, as the
// program's own does, and a thread of the benchmark's sends the input and reads the window
// thread's time from /proc until it rests, by the rule a program driven from outside is held to
// (AtRest.h): the benchmark's own waiting is not counted. Their table gives the median, the 90th
// percentile and the largest of the thread's time to the frame against the aim, of the time to
// the screen against the display's frame of 1/60 s, the thread's time on a processor and every
// thread's of the process (the benchmark's watching threads left out), and where
// the time went: to the input reaching the window, to the program's last paint sent to the
// server and from there to the pixels drawn, and how long the program's thread and the server's
// ran, waited for a processor or slept.

#include "useractions/UserActions.h"
#include "Aims.h"
#include "AtRest.h"
#include "DrivenBuild.h"
#include "FrameReport.h"
#include "Measured.h"
#include "MedianReport.h"
#include "ProgramRun.h"
#include "ScreenWatch.h"
#include "TenYearStore.h"
#include "ThreeHourLog.h"
#include "XvfbServer.h"
#include "calendar/CalendarGrid.h"
#include "charts/ChartTabs.h"
#include "mainwindow/Window1.h"
#include "platform/Files.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/ListBoxPopup.h"
#include "platform/widgets/TabPanel.h"
#include "shell/App.h"
#include "store/MasterLogWriter.h"
#include "useractions/DrivenActions.h"

#include <benchmark/benchmark.h>
#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace lanewise::bench::useractions {

// The clock stands at today, the ten years end with this one, and the three-hour swim is
// yesterday's (today's on a month's first day): the calendar opens on their month, in this
// benchmark and in a program it drives, whose clock is the system's.
const QDate kToday = QDate::currentDate();
const QDate kLongDay = kToday.day() > 1 ? kToday.addDays(-1) : kToday;

namespace {

const int kLastYear = kToday.year();
const int kFirstYear = kLastYear - bench::kYears + 1;

std::optional<Kind> kindOf(const Log& log) {
    if (log.LogType == QStringLiteral("SwimHR")) {
        return Kind::HeartRate;
    }
    if (log.LogType == QStringLiteral("Chrono")) {
        return Kind::Stopwatch;
    }
    if (log.LogType == QStringLiteral("Swim")) {
        return log.Version == 0 ? Kind::Entered : Kind::PoolWatch;
    }
    return std::nullopt;
}

}  // namespace

// The other days of the month shown, by the kind of their first log (not deleted), the days
// the presses go to in turn.
std::map<Kind, std::vector<QDate>>& daysOfKind() {
    static std::map<Kind, std::vector<QDate>> days;
    return days;
}

QByteArray& masterLogBytes() {
    static QByteArray bytes = [] {
        Store store = bench::tenYearStore(kFirstYear);
        if (Day* day = store.day(kLongDay); day && !day->logentry.empty()) {
            day->logentry.front() = bench::threeHourHeartRateLog();
        } else {
            store.addLog(kLongDay, bench::threeHourHeartRateLog());
        }
        for (QDate d(kToday.year(), kToday.month(), 1); d.month() == kToday.month();
             d = d.addDays(1)) {
            const Day* day = store.day(d);
            if (d == kLongDay || !day || day->logentry.empty() ||
                day->logentry.front().isDeleted()) {
                continue;
            }
            const Log& first = day->logentry.front();
            // The heart-rate days are the first user's, whose window opens.
            if (const std::optional<Kind> kind = kindOf(first);
                kind && (*kind != Kind::HeartRate || first.User == 1)) {
                daysOfKind()[*kind].push_back(d);
            }
        }
        return masterlog::render(store, true);
    }();
    return bytes;
}

namespace {

void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

using bench::closeWindows;

// Counts the paints of the chart canvases and of the tab panel that holds them.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

const Window1Controls& controlsOf(Window1& w) {
    return w.controls();
}

// The chart canvases, each of which shows a tip when the pointer rests over it.
std::vector<QWidget*> chartCanvases(const Window1Controls& c) {
    return {c.ProgressGraph(), c.TechniqueGraph(), c.TotalsGraph(), c.LogGraph(), c.LapGraph()};
}

// The chart area: the tab panel and its canvases.
std::vector<QWidget*> chartArea(Window1& w) {
    std::vector<QWidget*> area = chartCanvases(controlsOf(w));
    area.insert(area.begin(), controlsOf(w).Graphs());
    return area;
}

// One step of the pointer: a press or a release of the left button, or a move, at a place of
// a widget.
struct Gesture {
    enum class Kind { Press, Release, Move };
    Kind kind;
    QPointer<QWidget> widget;
    QPoint at;
};
using Gestures = std::vector<Gesture>;

Gestures pressAt(QWidget* widget, QPoint at) {
    return {{Gesture::Kind::Press, widget, at}};
}
Gestures releaseAt(QWidget* widget, QPoint at) {
    return {{Gesture::Kind::Release, widget, at}};
}
Gestures moveTo(QWidget* widget, QPoint at) {
    return {{Gesture::Kind::Move, widget, at}};
}
Gestures clickAt(QWidget* widget, QPoint at) {
    return {{Gesture::Kind::Press, widget, at}, {Gesture::Kind::Release, widget, at}};
}
QPoint middleOf(QWidget* widget) {
    return widget->rect().center();
}

// Plays gestures to the program, as the benchmark's platform takes them: straight to the
// widgets offscreen, through the X server on xcb. Each play ends with the program idle.
class Player {
public:
    virtual ~Player() = default;
    virtual void play(const Gestures& gestures) = 0;
};

// Offscreen: the events a pointer would give, sent to the widgets.
class EventPlayer : public Player {
public:
    void play(const Gestures& gestures) override {
        for (const Gesture& g : gestures) {
            if (!g.widget) {
                continue;
            }
            switch (g.kind) {
                case Gesture::Kind::Press:
                    QTest::mousePress(g.widget, Qt::LeftButton, {}, g.at);
                    held_ = Qt::LeftButton;
                    break;
                case Gesture::Kind::Release:
                    QTest::mouseRelease(g.widget, Qt::LeftButton, {}, g.at);
                    held_ = Qt::NoButton;
                    break;
                case Gesture::Kind::Move: {
                    QMouseEvent move(QEvent::MouseMove, QPointF(g.at),
                                     g.widget->mapToGlobal(QPointF(g.at)), Qt::NoButton, held_,
                                     Qt::NoModifier);
                    QApplication::sendEvent(g.widget, &move);
                    break;
                }
            }
        }
        settle();
    }

private:
    Qt::MouseButtons held_ = Qt::NoButton;
};

// The program idle and every pixel it sent drawn: its events handled and the server caught up,
// again while that brings new damage.
void drain(bench::ScreenWatch& watch) {
    std::size_t seen = watch.pending();
    for (int round = 0; round < 50; ++round) {
        settle();
        watch.sync();
        settle();
        const std::size_t now = watch.pending();
        if (now == seen) {
            return;
        }
        seen = now;
    }
}

// On an X server: the pointer's input through XTEST, at the widgets' places on the screen. A
// press or a release where the pointer is not is brought there first.
class ScreenPlayer : public Player {
public:
    explicit ScreenPlayer(bench::ScreenWatch& watch) : watch_(watch) {}

    void play(const Gestures& gestures) override {
        send(gestures);
        drain(watch_);
    }

    // The gestures' inputs at their places on the screen, as send() gives them, for a thread
    // of the benchmark's own to send (the widgets' places are the window thread's to read).
    struct Input {
        enum class Kind { Move, Press, Release };
        Kind kind;
        QPoint at;
    };
    std::vector<Input> inputsOf(const Gestures& gestures) {
        std::vector<Input> inputs;
        for (const Gesture& g : gestures) {
            if (!g.widget) {
                continue;
            }
            const QPoint at = g.widget->mapToGlobal(g.at);
            if (at != pointer_ || g.kind == Gesture::Kind::Move) {
                inputs.push_back({Input::Kind::Move, at});
                pointer_ = at;
            }
            if (g.kind == Gesture::Kind::Press) {
                inputs.push_back({Input::Kind::Press, at});
            } else if (g.kind == Gesture::Kind::Release) {
                inputs.push_back({Input::Kind::Release, at});
            }
        }
        return inputs;
    }
    void send(const std::vector<Input>& inputs) {
        for (const Input& i : inputs) {
            switch (i.kind) {
                case Input::Kind::Move:
                    watch_.move(i.at);
                    break;
                case Input::Kind::Press:
                    watch_.press(i.at);
                    break;
                case Input::Kind::Release:
                    watch_.release(i.at);
                    break;
            }
        }
    }

    // Sends the gestures and returns at once.
    void send(const Gestures& gestures) { send(inputsOf(gestures)); }

    // The pointer brought to where the first of the gestures acts, and what that moves
    // handled.
    void bringPointer(const Gestures& gestures) {
        if (!gestures.empty() && gestures.front().widget &&
            gestures.front().kind != Gesture::Kind::Move) {
            const QPoint at = gestures.front().widget->mapToGlobal(gestures.front().at);
            if (at != pointer_) {
                watch_.move(at);
                pointer_ = at;
                drain(watch_);
            }
        }
    }

private:
    bench::ScreenWatch& watch_;
    QPoint pointer_{-1, -1};
};

// A started main window with the ten years, at the size asked for, its chart area watched.
class Started {
public:
    explicit Started(Size size) {
        w_ = bench::openMainWindowOn(masterLogBytes());
        if (!w_) {
            return;
        }
        // The window's first look for the pod, which comes round 10 s after it opens and
        // writes what it found above the calendar, made now, untimed: a row that lasts that
        // long would count the check and its paint in one of its inputs.
        if (QTimer* check = c().initialplugin(); check && check->isActive()) {
            check->stop();
            QMetaObject::invokeMethod(check, "timeout");
            settle();
        }
        if (size == Size::Large) {
            w_->resize(1500, 950);
            settle();
        }
        for (QWidget* widget : chartArea(*w_)) {
            widget->installEventFilter(&counter_);
        }
        showTab(0);
    }
    ~Started() { closeWindows(); }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    Window1* window() const { return w_; }
    const Window1Controls& c() const { return controlsOf(*w_); }
    int paints() const { return counter_.paints; }
    void countPaintsAfresh() { counter_.paints = 0; }

    void showTab(int tab) {
        TabPanel* graphs = c().Graphs();
        if (graphs->value() != tab) {
            graphs->setValue(tab);
        }
        settle();
    }

    QPoint cellOf(const QDate& date) const {
        calendar::GridInput in;
        in.year = w_->state().Year;
        in.month = c().CalenderScrollBar()->value();
        in.canvasWidth = c().Calender()->width();
        in.canvasHeight = c().Calender()->height();
        in.pictureHeight = w_->pictures().buffer.height();
        for (const calendar::GridCell& cell : calendar::buildMonthGrid(in).cells) {
            if (cell.date == date) {
                return cell.rect.center();
            }
        }
        return {-1, -1};
    }

private:
    Window1* w_ = nullptr;
    PaintCounter counter_;
};

// An action: what it does before its input, untimed (code, and gestures played through the
// player), its input's gestures, timed, and the gestures that end it, untimed (the release
// of a press that acts on the press).
struct Action {
    std::string name;
    std::function<void(Started&, Player&)> prepare;
    std::function<Gestures(Started&)> input;
    std::function<Gestures(Started&)> after;
};

// The next of the other days of a kind, another at every press: a user goes from day to day.
std::map<Kind, int>& dayTurns() {
    static std::map<Kind, int> turns;
    return turns;
}
QDate nextDay(Kind kind = Kind::HeartRate) {
    const std::vector<QDate>& days = daysOfKind()[kind];
    return days.empty() ? kLongDay : days[std::size_t(dayTurns()[kind]++) % days.size()];
}

QDate& pressed() {
    static QDate day;
    return day;
}

Gestures dayPress(Started& s, const QDate& day) {
    return pressAt(s.c().Calender(), s.cellOf(day));
}
Gestures dayRelease(Started& s, const QDate& day) {
    return releaseAt(s.c().Calender(), s.cellOf(day));
}

// The rubber band of a zoom: from a third of the canvas to two thirds, a few pixels further
// on at each zoom, as a user's hand never draws the same band twice.
int& bandTurn() {
    static int turn = 0;
    return turn;
}
QPoint bandShift() {
    return bandShiftOf(bandTurn());
}
QPoint bandFrom(Canvas* canvas) {
    const QRect r = canvas->rect();
    return QPoint(r.left() + r.width() / 3, r.top() + r.height() / 4) + bandShift();
}
QPoint bandTo(Canvas* canvas) {
    const QRect r = canvas->rect();
    return QPoint(r.left() + 2 * r.width() / 3, r.bottom() - r.height() / 4) + bandShift();
}

// The chart zoomed out, the zoom-in mode on and the band drawn, not yet let go.
void startBand(Started& s, Player& player, Canvas* canvas) {
    ++bandTurn();
    player.play(clickAt(s.c().ZoomOutButton(), middleOf(s.c().ZoomOutButton())));
    s.c().ZoomInButton()->setChecked(true);
    player.play(pressAt(canvas, bandFrom(canvas)));
    player.play(moveTo(canvas, bandTo(canvas)));
}

void zoomIn(Started& s, Player& player, Canvas* canvas) {
    startBand(s, player, canvas);
    player.play(releaseAt(canvas, bandTo(canvas)));
}

// A pan as a user's hand begins one, and as the program driven from outside is panned: the chart
// zoomed out, a band drawn on it, the chart held at its middle and, for the technique chart, a
// few steps of a drag one way; the timed step is the next, each time on a chart zoomed a little
// further on, so that nothing the last step drew fits it. The button is let go after it.
struct Pan {
    QPoint at;
};
Pan& pan() {
    static Pan p;
    return p;
}

// The chart held at its middle and dragged `steps` steps one way; where the pointer is then.
QPoint holdAndDrag(Player& player, Canvas* canvas, int steps) {
    QPoint at = middleOf(canvas);
    player.play(pressAt(canvas, at));
    for (int step = 1; step <= steps; ++step) {
        at += QPoint(-kDragStep, 0);
        player.play(moveTo(canvas, at));
    }
    return at;
}

void startPan(Started& s, Player& player, Canvas* canvas, int stepsBefore) {
    zoomIn(s, player, canvas);
    pan() = {holdAndDrag(player, canvas, stepsBefore)};
}

Gestures progressPanStep(Started& s) {
    pan().at += QPoint(12, 0);
    return moveTo(s.c().ProgressGraph(), pan().at);
}

Gestures techniquePanStep(Started& s) {
    pan().at += QPoint(-kDragStep, 0);
    return moveTo(s.c().TechniqueGraph(), pan().at);
}

Gestures panRelease(Canvas* canvas) {
    return releaseAt(canvas, pan().at);
}

// A chart's tab brought forward as a user brings it, and as the program driven from outside is
// clicked: a click on the tab, the one in front too.
void clickTab(Started& s, Player& player, int tab) {
    QTabBar* bar = s.c().Graphs()->tabBar();
    player.play(clickAt(bar, bar->tabRect(tab).center()));
}

// The stroke filter's list open, and the row to choose: the filters in turn, so each choice
// draws the chart anew.
int& strokeChoice() {
    static int choice = 0;
    return choice;
}

// The row's middle within the list, whose rows may reach past its width.
QPoint strokeRow(Started& s) {
    QAbstractItemView* list = s.c().StrokeFilter2()->view();
    const QRect row = list->visualRect(list->model()->index(strokeChoice(), 0));
    return {std::min(row.center().x(), list->viewport()->width() / 2), row.center().y()};
}

// The list opened with a click and the pointer brought over the row to choose, as a user's
// hand goes there, taking longer than a double click (the list takes no release sooner).
void openStrokeList(Started& s, Player& player) {
    clickTab(s, player, charts::kTechniqueTab);
    QComboBox* filter = s.c().StrokeFilter2();
    player.play(clickAt(filter, middleOf(filter)));
    strokeChoice() = (filter->currentIndex() + 1) % std::max(1, filter->count());
    QWidget* rows = filter->view()->viewport();
    player.play(moveTo(rows, strokeRow(s) + QPoint(0, 4)));
    player.play(moveTo(rows, strokeRow(s)));
    QTest::qWait(QApplication::doubleClickInterval() + 50);
}

Gestures chooseStroke(Started& s) {
    return clickAt(s.c().StrokeFilter2()->view()->viewport(), strokeRow(s));
}

// A table's row, at its first column's middle, in its viewport, which takes the pointer.
Gestures rowPress(ListBox* table, int row) {
    return pressAt(table->viewport(), table->visualRect(table->model()->index(row, 0)).center());
}
Gestures rowRelease(ListBox* table, int row) {
    return releaseAt(table->viewport(), table->visualRect(table->model()->index(row, 0)).center());
}

// The table-row clicks' day, table and gestures.
QDate rowClickDay(const RowClick& r) {
    return r.ordinary ? daysOfKind()[*r.ordinary].front() : kLongDay;
}
ListBox* tableOf(Started& s, Table table) {
    switch (table) {
        case Table::Logs:
            return s.c().LogDetails();
        case Table::Sets:
            return s.c().SetDetails();
        case Table::Laps:
            return s.c().LapDetails();
    }
    return nullptr;
}
Gestures rowClick(ListBox* table, int row) {
    const QPoint at = table->visualRect(table->model()->index(row, 0)).center();
    return clickAt(table->viewport(), at);
}
QPoint logPageTab(Started& s, int page) {
    return s.c().LogPanel()->tabBar()->tabRect(page).center();
}

// The day pressed, the table's page brought forward with a click on its tab (a set chosen
// first for the laps), and the table's second row clicked where it has one: the timed click on
// its first row then changes what is shown.
void prepareRowClick(Started& s, Player& p, const RowClick& r) {
    p.play(clickAt(s.c().Calender(), s.cellOf(rowClickDay(r))));
    QTabBar* tabs = s.c().LogPanel()->tabBar();
    if (r.table == Table::Laps) {
        p.play(clickAt(tabs, logPageTab(s, kSetsPage)));
        p.play(rowClick(s.c().SetDetails(), 0));
    }
    p.play(clickAt(tabs, logPageTab(s, pageOf(r.table))));
    ListBox* table = tableOf(s, r.table);
    if (table->rowCount() > 1) {
        p.play(rowClick(table, 1));
    }
}

Action rowClickAction(const RowClick& r) {
    return {r.name, [r](Started& s, Player& p) { prepareRowClick(s, p, r); },
            [r](Started& s) { return rowPress(tableOf(s, r.table), 0); },
            [r](Started& s) { return rowRelease(tableOf(s, r.table), 0); }};
}

Gestures buttonPress(QWidget* button) {
    return pressAt(button, middleOf(button));
}
Gestures buttonRelease(QWidget* button) {
    return releaseAt(button, middleOf(button));
}

// A stroke filter chosen: the next one, its list opened and the row clicked.
void chooseNextStroke(Started& s, Player& p) {
    openStrokeList(s, p);
    p.play(chooseStroke(s));
}

// Smoothing turned the other way: a click on the radio button not chosen.
void toggleSmoothing(Started& s, Player& p) {
    QRadioButton* other =
        s.c().RadioButton1()->isChecked() ? s.c().RadioButton2() : s.c().RadioButton1();
    p.play(clickAt(other, middleOf(other)));
}

// A pan of the zoomed chart, a few steps one way, let go.
void panAFew(Player& p, Canvas* canvas) {
    p.play(releaseAt(canvas, holdAndDrag(p, canvas, 6)));
}

// A press on a day of the kind, after a press on a day of another kind, so that nothing of the
// last day's charts fits this one.
Action dayPressOf(Kind kind) {
    return {std::string("DayPress") + kindName(kind),
            [kind](Started& s, Player& p) {
                const QDate before = nextDay(kindBefore(kind));
                p.play(clickAt(s.c().Calender(), s.cellOf(before)));
                pressed() = nextDay(kind);
            },
            [](Started& s) { return dayPress(s, pressed()); },
            [](Started& s) { return dayRelease(s, pressed()); }};
}

// A heart-rate day pressed while a trend chart is in front (the technique chart, or Progress -
// Volume), as after a look at the trends, after a day of another kind: the press brings the
// laps chart forward from behind it.
Action dayPressFromTrend(const char* name, int tab) {
    return {name,
            [tab](Started& s, Player& p) {
                const QDate before = nextDay(kindBefore(Kind::HeartRate));
                p.play(clickAt(s.c().Calender(), s.cellOf(before)));
                clickTab(s, p, tab);
                pressed() = nextDay(Kind::HeartRate);
            },
            [](Started& s) { return dayPress(s, pressed()); },
            [](Started& s) { return dayRelease(s, pressed()); }};
}

// Each action comes after another that changes what it could take from the last time it ran,
// as a user goes from one thing to another: none is timed on a window left as it last left it.
const std::vector<Action>& actions() {
    static const std::vector<Action> list = [] {
        std::vector<Action> all = {
            // After a stroke filter, as the smoothing is mostly chosen: the progress chart, the
            // technique chart and the laps chart all drawn anew.
            {"SmoothingOn",
             [](Started& s, Player& p) {
                 p.play(clickAt(s.c().RadioButton2(), middleOf(s.c().RadioButton2())));
                 chooseNextStroke(s, p);
                 p.play(buttonPress(s.c().RadioButton1()));
             },
             [](Started& s) { return buttonRelease(s.c().RadioButton1()); }, nullptr},
            {"SmoothingOff",
             [](Started& s, Player& p) {
                 p.play(clickAt(s.c().RadioButton1(), middleOf(s.c().RadioButton1())));
                 chooseNextStroke(s, p);
                 p.play(buttonPress(s.c().RadioButton2()));
             },
             [](Started& s) { return buttonRelease(s.c().RadioButton2()); }, nullptr},
            // After the smoothing turned, so the progress chart's series are others each time.
            {"LayerBox",
             [](Started& s, Player& p) {
                 clickTab(s, p, charts::kProgressTab);
                 toggleSmoothing(s, p);
                 p.play(buttonPress(s.c().Distance3()));
             },
             [](Started& s) { return buttonRelease(s.c().Distance3()); }, nullptr},
            // The three hours pressed after days enough that nothing is kept of its chart.
            {"DayPress3h",
             [](Started& s, Player& p) {
                 for (const Kind kind : kKinds) {
                     for (int i = 0; i < 2; ++i) {
                         p.play(clickAt(s.c().Calender(), s.cellOf(nextDay(kind))));
                     }
                 }
             },
             [](Started& s) { return dayPress(s, kLongDay); },
             [](Started& s) { return dayRelease(s, kLongDay); }},
            {"ZoomRelease",
             [](Started& s, Player& p) {
                 clickTab(s, p, charts::kProgressTab);
                 startBand(s, p, s.c().ProgressGraph());
             },
             [](Started& s) {
                 return releaseAt(s.c().ProgressGraph(), bandTo(s.c().ProgressGraph()));
             },
             nullptr},
            {"PanStep",
             [](Started& s, Player& p) {
                 clickTab(s, p, charts::kProgressTab);
                 startPan(s, p, s.c().ProgressGraph(), 0);
             },
             progressPanStep, [](Started& s) { return panRelease(s.c().ProgressGraph()); }},
            // After a zoom in and a pan, so the zoomed out chart is not the one before them.
            {"TechniqueZoomOut",
             [](Started& s, Player& p) {
                 clickTab(s, p, charts::kTechniqueTab);
                 zoomIn(s, p, s.c().TechniqueGraph());
                 panAFew(p, s.c().TechniqueGraph());
                 p.play(buttonPress(s.c().ZoomOutButton()));
             },
             [](Started& s) { return buttonRelease(s.c().ZoomOutButton()); }, nullptr},
            {"TechniquePanStep",
             [](Started& s, Player& p) {
                 clickTab(s, p, charts::kTechniqueTab);
                 startPan(s, p, s.c().TechniqueGraph(), kTechniqueStepsBefore);
             },
             techniquePanStep, [](Started& s) { return panRelease(s.c().TechniqueGraph()); }},
            // After the smoothing turned, so no filter's chart is one drawn before.
            {"StrokeFilter",
             [](Started& s, Player& p) {
                 toggleSmoothing(s, p);
                 openStrokeList(s, p);
             },
             chooseStroke, nullptr},
            // After a stroke filter, so the technique chart comes forward drawn anew.
            {"TabSwitch",
             [](Started& s, Player& p) {
                 chooseNextStroke(s, p);
                 clickTab(s, p, charts::kProgressTab);
             },
             [](Started& s) {
                 QTabBar* bar = s.c().Graphs()->tabBar();
                 return pressAt(bar, bar->tabRect(1).center());
             },
             [](Started& s) {
                 QTabBar* bar = s.c().Graphs()->tabBar();
                 return releaseAt(bar, bar->tabRect(1).center());
             }},
            // After a volume layer box turned on Progress - Volume, so the monthly chart it
            // shows is another than the last time.
            {"MonthlyTab",
             [](Started& s, Player& p) {
                 clickTab(s, p, charts::kProgressTab);
                 p.play(clickAt(s.c().Distance3(), middleOf(s.c().Distance3())));
             },
             [](Started& s) {
                 QTabBar* bar = s.c().Graphs()->tabBar();
                 return pressAt(bar, bar->tabRect(charts::kTotalsTab).center());
             },
             [](Started& s) {
                 QTabBar* bar = s.c().Graphs()->tabBar();
                 return releaseAt(bar, bar->tabRect(charts::kTotalsTab).center());
             }},
        };
        for (const Kind kind : kKinds) {
            all.push_back(dayPressOf(kind));
        }
        all.push_back(dayPressFromTrend("DayPressFromTrend", charts::kTechniqueTab));
        all.push_back(dayPressFromTrend("DayPressFromProgress", charts::kProgressTab));
        for (const RowClick& r : rowClicks()) {
            all.push_back(rowClickAction(r));
        }
        return all;
    }();
    return list;
}

// How many times each action runs warm, and to the screen: the pans, the shortest actions,
// more often, so that their medians settle.
bool isPan(const Action& a) {
    return a.name.find("Pan") != std::string::npos;
}
int warmIterations(const Action& a) {
    return isPan(a) ? 150 : 30;
}
// Fewer than warm: each run waits for the window's thread to rest before its input and after.
int screenIterations(const Action& a) {
    return isPan(a) ? 60 : 30;
}

// An action's figures, each one a run: its time, its thread's time on a processor, every
// thread's of the process and the chart paints it made.
struct Samples {
    std::vector<double> seconds;
    std::vector<double> cpu;
    std::vector<double> allCpu;
    std::vector<int> paints;
};
std::map<std::string, Samples>& samples() {
    static std::map<std::string, Samples> all;
    return all;
}

std::string nameOf(const Action& a, Size size, bool cold) {
    return std::string(a.name) + sizeName(size) + (cold ? "/cold" : "/warm");
}

double secondsOf(std::int64_t nanoseconds) {
    return double(nanoseconds) / 1e9;
}

// The watch of the window to the screen, when there is one (below).
std::unique_ptr<bench::ScreenWatch>& screenWatch();

// Plays the action's input and handles the events it leaves, to the window painted, and
// keeps the figures; then plays what ends it.
void timeInput(benchmark::State& state, Started& s, EventPlayer& player, const Action& action,
               const std::string& name) {
    settle();
    const Gestures input = action.input(s);
    s.countPaintsAfresh();
    // The process's other threads read before this one's clock and after it, so that reading
    // them counts in neither; the screen watch's thread is the benchmark's.
    const std::vector<long> others = {long(gettid()),
                                      screenWatch() ? screenWatch()->readerThread() : 0};
    const bench::ThreadTimes othersBefore = bench::processTimes("self", others);
    const bench::ThreadTimes before = bench::ownThreadTimes();
    QElapsedTimer clock;
    clock.start();
    player.play(input);
    const double seconds = secondsOf(clock.nsecsElapsed());
    const bench::ThreadTimes after = bench::ownThreadTimes();
    const bench::ThreadTimes othersAfter = bench::processTimes("self", others);
    Samples& kept = samples()[name];
    kept.seconds.push_back(seconds);
    kept.cpu.push_back(secondsOf(after.ran - before.ran));
    kept.allCpu.push_back(secondsOf(after.ran - before.ran + othersAfter.ran - othersBefore.ran));
    kept.paints.push_back(s.paints());
    state.SetIterationTime(seconds);
    if (action.after) {
        player.play(action.after(s));
    }
}

void resetTurns() {
    pan() = {};
    dayTurns().clear();
    bandTurn() = 0;
}

void warm(benchmark::State& state, const Action& action, Size size) {
    Started s(size);
    if (!s.window()) {
        state.SkipWithError("no main window opened");
        return;
    }
    EventPlayer player;
    resetTurns();
    // Once untimed, so that what is kept from a first drawing is there.
    action.prepare(s, player);
    player.play(action.input(s));
    if (action.after) {
        player.play(action.after(s));
    }
    const std::string name = nameOf(action, size, false);
    for (auto _ : state) {
        action.prepare(s, player);
        timeInput(state, s, player, action, name);
    }
}

void cold(benchmark::State& state, const Action& action, Size size) {
    const std::string name = nameOf(action, size, true);
    for (auto _ : state) {
        state.PauseTiming();
        Started s(size);
        if (!s.window()) {
            state.SkipWithError("no main window opened");
            return;
        }
        EventPlayer player;
        resetTurns();
        action.prepare(s, player);
        settle();
        state.ResumeTiming();
        timeInput(state, s, player, action, name);
    }
}

// The actions to the screen.

std::unique_ptr<bench::XvfbServer>& xvfb() {
    static std::unique_ptr<bench::XvfbServer> server;
    return server;
}
std::unique_ptr<bench::ScreenWatch>& screenWatch() {
    static std::unique_ptr<bench::ScreenWatch> watch;
    return watch;
}
QString& screenWhy() {
    static QString why;
    return why;
}

// The times of the program's own steps in an action: when its input reached the window, and
// the end of every paint of the window (its widgets painted into the backing store and the
// backing store sent to the server), with the thread's times then. A paint is delivered here,
// inside the filter, so that its end can be taken.
// Only what comes after the input is taken: the thread that sends it arms the steps first.
class InputSteps : public QObject {
public:
    std::atomic<bool> armed = false;
    std::int64_t delivered = 0;
    std::vector<std::int64_t> paintEnds;
    // Each time the window's thread came back to its event loop to wait for more.
    std::vector<std::int64_t> blocks;
    bench::ThreadTimes afterPaint;

    void clear() {
        armed = false;
        delivered = 0;
        paintEnds.clear();
        blocks.clear();
    }

    void aboutToBlock() {
        if (armed.load(std::memory_order_relaxed)) {
            blocks.push_back(bench::ScreenWatch::now());
        }
    }

    // When the thread was back in its event loop with its last paint done: the first wait
    // after it, or the paint's end where the dispatcher says nothing.
    std::int64_t frameDone() const {
        if (paintEnds.empty()) {
            return 0;
        }
        const auto after = std::lower_bound(blocks.begin(), blocks.end(), paintEnds.back());
        return after != blocks.end() ? *after : paintEnds.back();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (!armed.load(std::memory_order_relaxed)) {
            return false;
        }
        if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
             type == QEvent::MouseMove) &&
            !delivered) {
            delivered = bench::ScreenWatch::now();
        } else if (type == QEvent::UpdateRequest && watched->isWidgetType()) {
            static_cast<QObject*>(watched)->event(event);
            paintEnds.push_back(bench::ScreenWatch::now());
            afterPaint = bench::ownThreadTimes();
            return true;
        }
        return false;
    }
};

// One action to the screen: times from the input in seconds, the window's paints, the damaged
// pixels, and the program's and the server's time on a processor and waiting for one.
struct ScreenRun {
    double frame = 0;      // the window's thread back in its event loop, its last paint sent
    double shown = 0;      // the window's last pixels drawn by the server
    double delivered = 0;  // the input at the window
    double painted = 0;    // the program's last paint sent
    int paints = 0;
    double pixels = 0;
    double ran = 0;        // the program's thread, from the input to its last paint sent
    double toRest = 0;     // the program's thread, from the input until it rests
    double allToRest = 0;  // every thread of the process but the watching one, the same
    double waited = 0;
    double blocked = 0;    // asleep: neither on a processor nor waiting for one
    double serverRan = 0;  // the X server, from the input to the action's end
    double serverWaited = 0;
};

std::map<std::string, std::vector<ScreenRun>>& screenRuns() {
    static std::map<std::string, std::vector<ScreenRun>> all;
    return all;
}

bench::ThreadTimes serverTimes() {
    return xvfb() ? xvfb()->times() : bench::ThreadTimes{};
}

class ScreenActions {
public:
    ScreenActions(Started& s, bench::ScreenWatch& watch) : s_(s), watch_(watch), player_(watch) {
        Window1& w = *s.window();
        exposed_ = QTest::qWaitForWindowExposed(&w);
        watch.watch(std::uint32_t(w.winId()));
        std::vector<QRect> charts;
        for (QWidget* canvas : chartCanvases(s.c())) {
            charts.emplace_back(canvas->mapToGlobal(QPoint()), canvas->size());
        }
        watch.inputs().setTipAreas(std::move(charts));
        // Every input and every paint passes the application's filters, whatever its widget.
        qApp->installEventFilter(&steps_);
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
            blocking_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                         &steps_, [this] { steps_.aboutToBlock(); });
        }
    }
    ~ScreenActions() {
        QObject::disconnect(blocking_);
        qApp->removeEventFilter(&steps_);
    }
    ScreenActions(const ScreenActions&) = delete;
    ScreenActions& operator=(const ScreenActions&) = delete;

    ScreenPlayer& player() { return player_; }

    // The action's input, timed, and what ends it. None when the input did not reach the
    // window or changed no pixel.
    std::optional<ScreenRun> run(const Action& action) {
        if (!exposed_) {
            return std::nullopt;
        }
        action.prepare(s_, player_);
        const Gestures input = action.input(s_);
        player_.bringPointer(input);
        drain(watch_);
        const std::vector<ScreenPlayer::Input> inputs = player_.inputsOf(input);
        steps_.clear();
        const Watched w = watched([&] {
            steps_.armed = true;
            player_.send(inputs);
        });
        steps_.armed = false;
        const std::vector<bench::ScreenWatch::Damage> damages = watch_.take();
        if (action.after) {
            player_.play(action.after(s_));
        }
        watch_.take();
        if (w.rest != bench::Rest::Reached) {
            return std::nullopt;
        }
        const bench::ThreadTimes& program = w.before;
        const bench::ThreadTimes& rested = w.after;
        const bench::ThreadTimes& server = w.serverBefore;
        const bench::ThreadTimes& serverAfter = w.serverAfter;
        const std::int64_t start = w.start;
        if (!steps_.delivered || steps_.paintEnds.empty() || damages.empty()) {
            return std::nullopt;
        }
        const auto since = [start](std::int64_t t) { return double(t - start) / 1e9; };
        ScreenRun r;
        r.frame = since(steps_.frameDone());
        r.delivered = since(steps_.delivered);
        r.paints = int(steps_.paintEnds.size());
        r.painted = since(steps_.paintEnds.back());
        r.ran = secondsOf(steps_.afterPaint.ran - program.ran);
        r.toRest = secondsOf(rested.ran - program.ran);
        r.allToRest = secondsOf(w.allAfter.ran - w.allBefore.ran);
        r.waited = secondsOf(steps_.afterPaint.waited - program.waited);
        r.blocked = std::max(0.0, r.painted - r.ran - r.waited);
        r.serverRan = secondsOf(serverAfter.ran - server.ran);
        r.serverWaited = secondsOf(serverAfter.waited - server.waited);
        for (const bench::ScreenWatch::Damage& d : damages) {
            r.pixels += double(d.rect.width()) * d.rect.height();
            r.shown = std::max(r.shown, since(d.at));
        }
        return r;
    }

private:
    // The window's thread from the input until it rests, as a program driven from outside is
    // watched: a thread of the benchmark's own waits a user's pause after the last input and
    // for the window's thread to rest, reads its times, sends the input and waits for rest
    // again, while the window's thread sleeps in its event loop as the program's own does, so
    // that only the program's work is counted.
    struct Watched {
        bench::Rest rest = bench::Rest::TooLong;
        bench::ThreadTimes before, after, serverBefore, serverAfter, allBefore, allAfter;
        std::int64_t start = 0;
    };
    template <class Send>
    Watched watched(Send send) {
        Watched w;
        QEventLoop loop;
        std::thread watcher([&] {
            const auto times = [this] { return bench::threadTimes(windowThread_); };
            const auto mark = [this] { watch_.mark(); };
            const auto gone = [] { return false; };
            // Every thread of the process but the benchmark's: this one, which only watches,
            // and the screen watch's, which reads the damage reports.
            const auto all = [except = std::vector<long>{long(gettid()), watch_.readerThread()}] {
                return bench::processTimes("self", except);
            };
            bench::waitForUserPause(watch_.inputs());
            w.rest = bench::waitForRest(times, mark, gone, 60);
            if (w.rest == bench::Rest::Reached) {
                watch_.take();
                w.before = times();
                w.allBefore = all();
                w.serverBefore = serverTimes();
                w.start = bench::ScreenWatch::now();
                send();
                w.rest = bench::waitForRest(times, mark, gone, 60);
                w.after = times();
                w.allAfter = all();
                w.serverAfter = serverTimes();
            }
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        loop.exec();
        watcher.join();
        return w;
    }

    Started& s_;
    bench::ScreenWatch& watch_;
    ScreenPlayer player_;
    bool exposed_ = false;
    InputSteps steps_;
    QMetaObject::Connection blocking_;
    // The window's thread's figures, which the watching thread reads.
    std::string windowThread_ = "/proc/self/task/" + std::to_string(gettid()) + "/schedstat";
};

std::string screenNameOf(const std::string& action, Size size) {
    return action + sizeName(size) + "/screen";
}
std::string screenNameOf(const Action& a, Size size) {
    return screenNameOf(a.name, size);
}

// An action timed to the screen on a window of its own, so many runs at a time: alone in a row
// of its own, or taking turns with the programs driven from outside (DrivenActions.h).
class ScreenTurns final : public InsideTurns {
public:
    ScreenTurns(const Action& action, Size size)
        : action_(action), name_(screenNameOf(action, size)), s_(size) {
        if (!s_.window()) {
            why_ = "no main window opened";
            return;
        }
        screen_.emplace(s_, *screenWatch());
        resetTurns();
        // Once untimed, so that what is kept from a first drawing is there.
        (void)screen_->run(action);
    }

    int runs() const override { return screenIterations(action_); }

    // A run that changed no pixel (a choice that draws the chart as it was) is not counted;
    // most must count.
    std::vector<double> take(int count) override {
        std::vector<double> shown;
        for (int i = 0; i < count && screen_; ++i) {
            ++taken_;
            if (const std::optional<ScreenRun> r = screen_->run(action_)) {
                screenRuns()[name_].push_back(*r);
                shown.push_back(r->shown);
            } else {
                ++missed_;
            }
        }
        return shown;
    }

    std::string why() const override {
        if (!why_.empty() || 2 * missed_ <= taken_) {
            return why_;
        }
        return "the input did not reach the window's pixels";
    }

private:
    const Action& action_;
    std::string name_;
    Started s_;
    std::optional<ScreenActions> screen_;
    std::string why_;
    int taken_ = 0;
    int missed_ = 0;
};

// The user's sequence inside: every action in turn on one window of its own (DrivenActions.h).
class SequenceTurns final : public InsideSequence {
public:
    explicit SequenceTurns(Size size) : size_(size), s_(size) {
        if (!s_.window()) {
            why_ = "no main window opened";
            return;
        }
        screen_.emplace(s_, *screenWatch());
        resetTurns();
    }

    bool run(const std::string& name, bool timed) override {
        const Action* action = nullptr;
        for (const Action& a : actions()) {
            if (a.name == name) {
                action = &a;
            }
        }
        if (!action || !screen_) {
            return false;
        }
        const std::optional<ScreenRun> r = screen_->run(*action);
        if (timed && r) {
            screenRuns()[screenNameOf(inSequence(name), size_)].push_back(*r);
        }
        return timed && r;
    }

    std::string why() const override { return why_; }

private:
    Size size_;
    Started s_;
    std::optional<ScreenActions> screen_;
    std::string why_;
};

void onScreen(benchmark::State& state, const Action& action, Size size) {
    ScreenTurns turns(action, size);
    if (!turns.why().empty()) {
        state.SkipWithError(turns.why().c_str());
        return;
    }
    for (auto _ : state) {
        const std::vector<double> shown = turns.take(1);
        state.SetIterationTime(shown.empty() ? 0 : shown.front());
    }
    if (!turns.why().empty()) {
        state.SkipWithError(turns.why().c_str());
    }
}

void registerScreenRow(const Action& action, Size size) {
    benchmark::RegisterBenchmark(
        screenNameOf(action, size).c_str(),
        [&action, size](benchmark::State& s) { onScreen(s, action, size); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(screenIterations(action));
}

// Each action warm and cold, and to the screen when there is one, but for those the rows
// driven from outside take in turn (registerDrivenWithScreenRows).
void registerActions(bool screenRows) {
    for (const Action& action : actions()) {
        for (const Size size : {Size::Default, Size::Large}) {
            benchmark::RegisterBenchmark(
                nameOf(action, size, false).c_str(),
                [&action, size](benchmark::State& s) { warm(s, action, size); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(warmIterations(action));
            benchmark::RegisterBenchmark(
                nameOf(action, size, true).c_str(),
                [&action, size](benchmark::State& s) { cold(s, action, size); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5);
        }
    }
    if (!screenRows) {
        return;
    }
    for (const Action& action : actions()) {
        for (const Size size : {Size::Default, Size::Large}) {
            registerScreenRow(action, size);
        }
    }
}

// The rows that drive an action from outside, the same action timed to the screen taking turns
// with them; those no driven row takes in rows of their own after them.
void registerDrivenWithScreenRows() {
    const std::set<std::string> driven =
        registerDriven([](const std::string& name, Size size) -> std::unique_ptr<InsideTurns> {
            for (const Action& action : actions()) {
                if (action.name == name) {
                    return std::make_unique<ScreenTurns>(action, size);
                }
            }
            return nullptr;
        });
    for (const Action& action : actions()) {
        if (driven.count(action.name) == 0) {
            for (const Size size : {Size::Default, Size::Large}) {
                registerScreenRow(action, size);
            }
        }
    }
    registerSequence([](Size size) { return std::make_unique<SequenceTurns>(size); });
}

// The value below which a share `q` of the values lie (nearest rank).
double percentile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    const std::size_t rank = std::size_t(std::ceil(q * double(values.size())));
    return values[std::min(values.size(), std::max<std::size_t>(rank, 1)) - 1];
}

// The actions that went over the aim in some run, with their largest time and how many runs
// went over: said in words at the end.
struct Missed {
    std::string name;
    double most = 0;
    long over = 0;
    std::size_t runs = 0;
};
std::vector<Missed>& missedAims() {
    static std::vector<Missed> all;
    return all;
}
void noteAim(const std::string& name, const std::vector<double>& times) {
    const long over = countOver(times, kAimSeconds);
    if (over > 0) {
        missedAims().push_back(
            {name, *std::max_element(times.begin(), times.end()), over, times.size()});
    }
}

void printTable(const QSize& defaultSize) {
    if (samples().empty()) {
        return;
    }
    std::printf("\nthe window's default size: %d x %d\n", defaultSize.width(),
                defaultSize.height());
    std::printf(
        "each action's time, from the input to the window's thread back in its event loop with "
        "the window painted (its waits for other threads counted), against the aim of %.0f ms in "
        "every run (cold: twice that) and a frame of %.0f ms; the thread's time on a processor "
        "beside it and every thread's of the process (all): median, 90th percentile, largest, "
        "how many runs went over, and whether every run met the aim\n",
        kAimSeconds * 1e3, bench::kFrameSeconds * 1e3);
    std::printf("%-30s %5s %8s %8s %6s %6s %6s %8s %8s %8s %8s %8s %7s %s\n", "action", "runs",
                "wall ms", "max ms", "x aim", "over", "frames", "cpu ms", "p90 cpu", "max cpu",
                "all ms", "max all", "paints", "aim");
    for (const auto& [name, s] : samples()) {
        const bool isCold = name.size() > 5 && name.compare(name.size() - 5, 5, "/cold") == 0;
        const double aim = kAimSeconds * (isCold ? 2 : 1);
        const double median = bench::medianOf(s.seconds);
        const double most = *std::max_element(s.seconds.begin(), s.seconds.end());
        const double cpu = bench::medianOf(s.cpu);
        std::vector<double> paints(s.paints.begin(), s.paints.end());
        std::printf(
            "%-30s %5zu %8.2f %8.2f %6.2f %6ld %6.2f %8.2f %8.2f %8.2f %8.2f %8.2f %7.1f %s\n",
            name.c_str(), s.seconds.size(), median * 1e3, most * 1e3, most / aim,
            countOver(s.seconds, aim), median / bench::kFrameSeconds, cpu * 1e3,
            percentile(s.cpu, 0.9) * 1e3, *std::max_element(s.cpu.begin(), s.cpu.end()) * 1e3,
            bench::medianOf(s.allCpu) * 1e3,
            *std::max_element(s.allCpu.begin(), s.allCpu.end()) * 1e3, bench::medianOf(paints),
            bench::aimWords(countOver(s.seconds, aim) == 0));
        if (!isCold) {
            noteAim(name, s.seconds);
        } else if (countOver(s.seconds, aim) > 0) {
            missedAims().push_back({name, most, countOver(s.seconds, aim), s.seconds.size()});
        }
    }
}

void printScreenTable() {
    if (!screenWatch()) {
        std::printf("\nthe actions to the screen: not timed, %s\n", qPrintable(screenWhy()));
        return;
    }
    if (screenRuns().empty()) {
        return;
    }
    std::printf(
        "\nthe actions to the screen: from the input to the window's thread back in its event "
        "loop with its last paint sent to the X server (its waits for other threads counted), "
        "against the aim of %.0f ms in every run; to the window's last pixels drawn by the "
        "server, against a frame of %.1f ms; the window's thread on a processor from the input "
        "until it rests (what the input left for later too), and every thread's of the process "
        "but the benchmark's watching ones (all); and whether every run met the aim\n",
        kAimSeconds * 1e3, kDisplayFrameSeconds * 1e3);
    std::printf("%-30s %5s %8s %8s %8s %6s %6s %9s %8s %6s %8s %8s %8s %8s %8s %s\n", "action",
                "runs", "frame ms", "p90 ms", "max ms", "x aim", "over", "screen ms", "max ms",
                "over", "cpu ms", "p90 cpu", "max cpu", "all ms", "max all", "aim");
    for (const auto& [name, runs] : screenRuns()) {
        std::vector<double> frame;
        std::vector<double> shown;
        std::vector<double> cpu;
        std::vector<double> all;
        for (const ScreenRun& r : runs) {
            frame.push_back(r.frame);
            shown.push_back(r.shown);
            cpu.push_back(r.toRest);
            all.push_back(r.allToRest);
        }
        const double most = *std::max_element(frame.begin(), frame.end());
        std::printf(
            "%-30s %5zu %8.2f %8.2f %8.2f %6.2f %6ld %9.2f %8.2f %6ld %8.2f %8.2f %8.2f "
            "%8.2f %8.2f %s\n",
            name.c_str(), runs.size(), bench::medianOf(frame) * 1e3, percentile(frame, 0.9) * 1e3,
            most * 1e3, most / kAimSeconds, countOver(frame, kAimSeconds),
            bench::medianOf(shown) * 1e3, *std::max_element(shown.begin(), shown.end()) * 1e3,
            countOver(shown, kDisplayFrameSeconds), bench::medianOf(cpu) * 1e3,
            percentile(cpu, 0.9) * 1e3, *std::max_element(cpu.begin(), cpu.end()) * 1e3,
            bench::medianOf(all) * 1e3, *std::max_element(all.begin(), all.end()) * 1e3,
            bench::aimWords(countOver(frame, kAimSeconds) == 0));
        noteAim(name, frame);
    }
    std::printf(
        "\nwhere the time went: from the input to the input at the window, to the program's "
        "last paint sent (its widgets painted and the backing store put to the server) and to "
        "the window's last pixels drawn; the window's paints; the program's thread on a "
        "processor, waiting for one and asleep (for a helper thread or the server) until that "
        "paint, and every thread of the process on a processor until it rests; the X server on a "
        "processor and waiting for one until the action's end (known "
        "for the benchmark's own Xvfb only); the damaged pixels of the window. Times in ms; "
        "each figure's median over all runs, over the slowest tenth, and the slowest run's "
        "own\n");
    std::printf("%-30s %-8s %8s %6s %6s %6s %6s %6s %6s %6s %6s %6s %9s\n", "action", "", "input",
                "sent", "drawn", "paints", "cpu", "wait", "asleep", "all", "X cpu", "X wait",
                "window px");
    for (const auto& [benchmarkName, runs] : screenRuns()) {
        const std::string& name = benchmarkName;
        const auto row = [&name](const char* which, const ScreenRun& r) {
            std::printf("%-30s %-8s %8.2f %6.2f %6.2f %6d %6.2f %6.2f %6.2f %6.2f", name.c_str(),
                        which, r.delivered * 1e3, r.painted * 1e3, r.shown * 1e3, r.paints,
                        r.ran * 1e3, r.waited * 1e3, r.blocked * 1e3, r.allToRest * 1e3);
            if (xvfb()) {
                std::printf(" %6.2f %6.2f", r.serverRan * 1e3, r.serverWaited * 1e3);
            } else {
                std::printf(" %6s %6s", "-", "-");
            }
            std::printf(" %9.0f\n", r.pixels);
        };
        std::vector<ScreenRun> byTime = runs;
        std::sort(byTime.begin(), byTime.end(),
                  [](const ScreenRun& a, const ScreenRun& b) { return a.shown < b.shown; });
        // Each figure's own median, so the row is a typical run of the set, not one run.
        const auto typical = [](std::vector<ScreenRun>::const_iterator from,
                                std::vector<ScreenRun>::const_iterator to) {
            const auto median = [&](double ScreenRun::*field) {
                std::vector<double> values;
                for (auto r = from; r != to; ++r) {
                    values.push_back((*r).*field);
                }
                return bench::medianOf(values);
            };
            ScreenRun t;
            for (double ScreenRun::*field :
                 {&ScreenRun::shown, &ScreenRun::delivered, &ScreenRun::painted, &ScreenRun::pixels,
                  &ScreenRun::ran, &ScreenRun::waited, &ScreenRun::blocked, &ScreenRun::allToRest,
                  &ScreenRun::serverRan, &ScreenRun::serverWaited}) {
                t.*field = median(field);
            }
            std::vector<double> paints;
            for (auto r = from; r != to; ++r) {
                paints.push_back(r->paints);
            }
            t.paints = int(bench::medianOf(paints));
            return t;
        };
        const std::size_t tenth = std::max<std::size_t>(1, byTime.size() / 10);
        row("median", typical(byTime.begin(), byTime.end()));
        row("slow 10%", typical(byTime.end() - std::ptrdiff_t(tenth), byTime.end()));
        row("slowest", byTime.back());
    }
}

}  // namespace

// The places at a size, from a window of this build opened in the benchmark's own process.
std::optional<DrivenPlaces> drivenPlacesOf(Size size) {
    Started s(size);
    Window1* w = s.window();
    if (!w) {
        return std::nullopt;
    }
    const auto at = [w](QWidget* widget, QPoint p) { return widget->mapTo(w, p); };
    const auto middle = [&](QWidget* widget) { return at(widget, middleOf(widget)); };
    DrivenPlaces p;
    p.size = w->size();
    p.smoothingOn = middle(s.c().RadioButton1());
    p.smoothingOff = middle(s.c().RadioButton2());
    p.smoothingAtStart = s.c().RadioButton1()->isChecked();
    p.layerBox = middle(s.c().Distance3());
    p.zoomIn = middle(s.c().ZoomInButton());
    p.zoomOut = middle(s.c().ZoomOutButton());
    QTabBar* bar = s.c().Graphs()->tabBar();
    p.progressTab = at(bar, bar->tabRect(0).center());
    p.techniqueTab = at(bar, bar->tabRect(1).center());
    p.totalsTab = at(bar, bar->tabRect(charts::kTotalsTab).center());
    p.chartTabAtStart = at(bar, bar->tabRect(bar->currentIndex()).center());
    for (QWidget* canvas : chartCanvases(s.c())) {
        p.charts.emplace_back(at(canvas, QPoint()), canvas->size());
    }
    Canvas* progress = s.c().ProgressGraph();
    p.progressFrom = at(progress, bandFrom(progress) - bandShift());
    p.progressTo = at(progress, bandTo(progress) - bandShift());
    p.progressMiddle = middle(progress);
    s.showTab(1);
    Canvas* technique = s.c().TechniqueGraph();
    p.bandFrom = at(technique, bandFrom(technique) - bandShift());
    p.bandTo = at(technique, bandTo(technique) - bandShift());
    p.techniqueMiddle = middle(technique);
    QComboBox* filter = s.c().StrokeFilter2();
    p.strokeFilter = middle(filter);
    // The list's rows where it opens: a window of its own, placed by the combo box so that the
    // row chosen lies over it, so for each row chosen.
    const int chosen = filter->currentIndex();
    QAbstractItemView* list = filter->view();
    for (int current = 0; current < filter->count(); ++current) {
        filter->setCurrentIndex(current);
        filter->showPopup();
        settle();
        std::vector<QPoint>& rows = p.strokeRows.emplace_back();
        for (int row = 0; row < filter->count(); ++row) {
            const QRect r = list->visualRect(list->model()->index(row, 0));
            const QPoint centre(std::min(r.center().x(), list->viewport()->width() / 2),
                                r.center().y());
            rows.push_back(list->viewport()->mapToGlobal(centre) - w->mapToGlobal(QPoint()));
        }
        filter->hidePopup();
        settle();
    }
    filter->setCurrentIndex(chosen);
    settle();
    p.strokeAtStart = std::max(0, chosen);
    for (const auto& [kind, days] : daysOfKind()) {
        for (const QDate& day : days) {
            p.days[kind].push_back(at(s.c().Calender(), s.cellOf(day)));
        }
    }
    p.longDay = at(s.c().Calender(), s.cellOf(kLongDay));
    // The row clicks' places, each table shown as its click's preparation shows it.
    EventPlayer player;
    QTabBar* tabs = s.c().LogPanel()->tabBar();
    for (const RowClick& r : rowClicks()) {
        prepareRowClick(s, player, r);
        ListBox* table = tableOf(s, r.table);
        const auto rowAt = [&](ListBox* t, int row) {
            return at(t->viewport(), t->visualRect(t->model()->index(row, 0)).center());
        };
        if (table->rowCount() == 0) {
            std::fprintf(stderr, "%s: the table has no row to click\n", r.name.c_str());
            return std::nullopt;
        }
        RowPlaces& places = p.rows[r.name];
        places.day = at(s.c().Calender(), s.cellOf(rowClickDay(r)));
        places.setsTab = at(tabs, logPageTab(s, kSetsPage));
        places.firstSet = rowAt(s.c().SetDetails(), 0);
        places.tab = at(tabs, logPageTab(s, pageOf(r.table)));
        places.row = rowAt(table, 0);
        if (table->rowCount() > 1) {
            places.otherRow = rowAt(table, 1);
        }
    }
    if (p.strokeRows.size() < 2 || p.longDay.x() < 0) {
        return std::nullopt;
    }
    return p;
}

std::optional<InsideFigures> insideFigures(const std::string& action, Size size) {
    const auto inside = screenRuns().find(screenNameOf(action, size));
    if (inside == screenRuns().end() || inside->second.empty()) {
        return std::nullopt;
    }
    std::vector<double> frame;
    std::vector<double> shown;
    std::vector<double> ran;
    std::vector<double> all;
    for (const ScreenRun& r : inside->second) {
        frame.push_back(r.frame);
        shown.push_back(r.shown);
        ran.push_back(r.toRest);
        all.push_back(r.allToRest);
    }
    return InsideFigures{bench::medianOf(frame), *std::max_element(frame.begin(), frame.end()),
                         bench::medianOf(shown), bench::medianOf(ran), bench::medianOf(all)};
}

void printMissedAims() {
    const std::vector<Missed>& missed = missedAims();
    if (missed.empty()) {
        std::printf(
            "\nevery action this benchmark timed of its own build met the aim of %.0f ms in every "
            "run\n",
            kAimSeconds * 1e3);
        return;
    }
    std::printf(
        "\n%zu of the actions this benchmark timed of its own build MISSED the aim of %.0f ms in "
        "some run:\n",
        missed.size(), kAimSeconds * 1e3);
    for (const Missed& m : missed) {
        std::printf("  %s: largest %.2f ms, %ld of %zu runs over\n", m.name.c_str(), m.most * 1e3,
                    m.over, m.runs);
    }
}

}  // namespace lanewise::bench::useractions

using namespace lanewise;
using namespace lanewise::bench::useractions;

int main(int argc, char** argv) {
    // --xvfb: the program's windows on an X server of the benchmark's own. --program=, --old=
    // and --rounds= for the actions driven from outside.
    bench::DrivenArguments driven;
    bool drive = true;
    bool xvfbFailed = false;
    bench::takeArguments(argc, argv, [&](const char* arg) {
        if (std::strcmp(arg, "--xvfb") == 0) {
            xvfb() = std::make_unique<bench::XvfbServer>();
            xvfbFailed = !xvfb()->ok();
        } else if (std::strcmp(arg, "--no-drive") == 0) {
            drive = false;
        } else {
            return driven.take(arg);
        }
        return true;
    });
    if (driven.help) {
        std::printf(
            "usage: %s [options] [benchmark options]\n"
            "  --xvfb            the program's windows on an Xvfb of the benchmark's own,\n"
            "                    and every action driven from outside as well\n"
            "  --no-drive        no actions driven from outside, only those inside\n"
            "%s"
            "the rows driven in the machine's conditions, at both sizes (/default and\n"
            "/1500x950), every action in turn:\n"
            "  Driven/Quick        the next input 80 ms after the last one's new pixels\n"
            "                      (a timed one after the tip a move over a chart started)\n"
            "  Driven/Load4        four busy loops free to run on any processor\n"
            "  Driven/Pinned4      the program pinned to four processors\n"
            "  Driven/Pinned4Busy  the same, a busy loop on each of the four\n"
            "  Driven/AllBusy      a busy loop on every processor\n"
            "  --benchmark_filter=<regex> chooses rows, these alone for instance with\n"
            "  --benchmark_filter='^Driven/(Quick|Load4|Pinned4|Pinned4Busy|AllBusy)/', and\n"
            "  all but these with\n"
            "  --benchmark_filter='-^Driven/(Quick|Load4|Pinned4|Pinned4Busy|AllBusy)/'\n"
            "  (some minutes each: a third of --rounds= rounds, at least two)\n"
            "benchmark options:\n",
            argv[0], bench::DrivenArguments::kHelp);
        benchmark::PrintDefaultHelp();
        return 0;
    }
    if (xvfbFailed) {
        std::fprintf(stderr, "--xvfb: Xvfb did not start\n");
        return 1;
    }
    if (driven.rounds > 0) {
        setDrivenRounds(driven.rounds);
    }
    const bench::ProgramRun run(argc, argv, QDateTime(kToday, QTime(12, 0)));
    if (!run.ready()) {
        return 1;
    }
    masterLogBytes();
    for (const Kind kind : kKinds) {
        if (daysOfKind()[kind].empty()) {
            std::fprintf(stderr, "no %s day in the month shown\n", kindName(kind));
            return 1;
        }
    }
    QSize defaultSize;
    {
        Started s(Size::Default);
        if (!s.window()) {
            return 1;
        }
        defaultSize = s.window()->size();
    }
    screenWatch() = std::make_unique<bench::ScreenWatch>();
    if (!screenWatch()->ok()) {
        screenWhy() = screenWatch()->why();
        screenWatch().reset();
    }
    // The places are found on a window laid out as the driven programs' are, on an X server.
    bool drivenRows = false;
    if (drive && !screenWatch()) {
        std::printf("the actions driven from outside: not run, they need --xvfb\n");
    } else if (drive) {
        for (const Size size : {Size::Default, Size::Large}) {
            if (std::optional<DrivenPlaces> places = drivenPlacesOf(size)) {
                drivenPlaces()[size] = *places;
            }
        }
        if (drivenPlaces().size() != 2) {
            bench::cannotMeasure("the places of the driven actions were not found");
        } else {
            drivenRows = true;
        }
    }
    registerActions(screenWatch() && !drivenRows);
    if (drivenRows) {
        addDrivenBuilds(driven.program, driven.oldProgram);
        registerDrivenWithScreenRows();
    }
    std::printf("load before: %s\n", bench::loadAverages().c_str());
    bench::runBenchmarks(argc, argv);
    std::printf("load after: %s\n", bench::loadAverages().c_str());
    printTable(defaultSize);
    printScreenTable();
    printDrivenTable();
    printMissedAims();
    printDrivenMisses();
    endDriven();
    screenWatch().reset();
    return bench::exitStatus();
}
