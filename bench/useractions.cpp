// What a user waits for on the main window, one action at a time: from the input (a click, a
// press, a drag step, as the pointer gives it) to the chart area painted into the window's
// backing store, with ten years of swims (TenYearStore.h) and one three-hour heart-rate day
// among them. Each action at the window's default size and at 1500 x 950, warm (the same
// action again and again on one window) and cold (the first such action after a start, with
// everything the start left). The aim is one 16 ms frame warm and two cold.
//
// The clock stands in the last year of the store, so the calendar shows days with logs. At
// the end a table gives each action's median and largest time, its frames and how many times
// the chart canvases were painted for it.
//
// On an X server (--xvfb starts an Xvfb of the benchmark's own, as scripts/bench.sh does; or
// QT_QPA_PLATFORM=xcb on the display there is) every action runs on the xcb platform, and the
// day presses are timed again as the user waits for them, to the screen: the press goes in
// through XTEST and the time runs until the server has drawn the chart area's new pixels, as
// DAMAGE reports them (ScreenWatch.h). Their table gives the median, the 90th percentile and
// the largest time of every size against the display's frame of 1/60 s, and where the time
// went: to the press reaching the calendar, to the program's last paint sent to the server
// and from there to the pixels drawn, and how long the program's thread and the server's ran,
// waited for a processor or slept.

#include "FrameReport.h"
#include "ProgramRun.h"
#include "ScreenWatch.h"
#include "TenYearStore.h"
#include "ThreeHourLog.h"
#include "XvfbServer.h"
#include "calendar/CalendarGrid.h"
#include "mainwindow/Window1.h"
#include "platform/Files.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/TabPanel.h"
#include "shell/App.h"
#include "store/MasterLogWriter.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace lanewise;

namespace {

constexpr int kLastYear = bench::kFirstYear + bench::kYears - 1;
const QDate kToday(kLastYear, 6, 14);
// The shown month's days the presses go to: a heart-rate swim, a pool swim, and a day of
// three hours with the heart rate taken every five seconds.
const QDate kHeartRateDay(kLastYear, 6, 4);
const QDate kPoolDay(kLastYear, 6, 5);
const QDate kLongDay(kLastYear, 6, 10);

QByteArray& masterLogBytes() {
    static QByteArray bytes = [] {
        Store store = bench::tenYearStore();
        if (Day* day = store.day(kLongDay); day && !day->logentry.empty()) {
            day->logentry.front() = bench::threeHourHeartRateLog();
        }
        return masterlog::render(store, true);
    }();
    return bytes;
}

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

std::vector<QWidget*> chartArea(Window1& w) {
    const Window1Controls& c = controlsOf(w);
    return {c.Graphs(),      c.ProgressGraph(), c.TechniqueGraph(),
            c.TotalsGraph(), c.LogGraph(),      c.LapGraph()};
}

enum class Size { Default, Large };

// A started main window with the ten years, at the size asked for, its chart area watched.
class Started {
public:
    explicit Started(Size size) {
        if (!replaceFile(dataFile(QStringLiteral("MasterLog.csv")), masterLogBytes()).ok()) {
            return;
        }
        App::instance()->Event_Open();
        settle();
        w_ = App::instance()->mainWindow();
        if (!w_) {
            return;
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

    // Runs the input and the events it leaves, to the chart area painted: the seconds taken
    // and the chart paints they made.
    struct Timed {
        double seconds = 0;
        int paints = 0;
    };
    Timed timed(const std::function<void()>& input) {
        settle();
        counter_.paints = 0;
        QElapsedTimer clock;
        clock.start();
        input();
        settle();
        return {double(clock.nsecsElapsed()) / 1e9, counter_.paints};
    }

private:
    Window1* w_ = nullptr;
    PaintCounter counter_;
};

void click(QWidget* widget, QPoint at = {}) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
}

// An action: what it does before its input, untimed, and the input, timed.
struct Action {
    const char* name;
    std::function<void(Started&)> prepare;
    std::function<void(Started&)> input;
};

void pressDay(Started& s, const QDate& day) {
    click(s.c().Calender(), s.cellOf(day));
}

void zoomBand(Started& s, Canvas* canvas, bool release) {
    const QRect r = canvas->rect();
    const QPoint from(r.left() + r.width() / 3, r.top() + r.height() / 4);
    const QPoint to(r.left() + 2 * r.width() / 3, r.bottom() - r.height() / 4);
    if (!release) {
        s.c().ZoomOutButton()->click();
        settle();
        s.c().ZoomInButton()->setChecked(true);
        QTest::mousePress(canvas, Qt::LeftButton, {}, from);
        QTest::mouseMove(canvas, to);
        return;
    }
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
}

// A pan step drags the zoomed progress chart by a few pixels, back and forth.
void panStep(Started& s, int step) {
    Canvas* canvas = s.c().ProgressGraph();
    const QPoint middle = canvas->rect().center();
    const QPoint to = middle + QPoint(step % 2 ? 12 : -12, 0);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), canvas->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
}

void startPan(Started& s) {
    Canvas* canvas = s.c().ProgressGraph();
    zoomBand(s, canvas, false);
    zoomBand(s, canvas, true);
    settle();
    QTest::mousePress(canvas, Qt::LeftButton, {}, canvas->rect().center());
    settle();
}

int& panSteps() {
    static int steps = 0;
    return steps;
}

const std::vector<Action>& actions() {
    static const std::vector<Action> list = {
        {"SmoothingOn", [](Started& s) { s.c().RadioButton2()->click(); },
         [](Started& s) { click(s.c().RadioButton1()); }},
        {"SmoothingOff", [](Started& s) { s.c().RadioButton1()->click(); },
         [](Started& s) { click(s.c().RadioButton2()); }},
        {"LayerBox", [](Started&) {}, [](Started& s) { click(s.c().Distance3()); }},
        {"DayPress", [](Started& s) { pressDay(s, kPoolDay); },
         [](Started& s) { pressDay(s, kHeartRateDay); }},
        {"DayPress3h", [](Started& s) { pressDay(s, kPoolDay); },
         [](Started& s) { pressDay(s, kLongDay); }},
        {"ZoomRelease", [](Started& s) { zoomBand(s, s.c().ProgressGraph(), false); },
         [](Started& s) { zoomBand(s, s.c().ProgressGraph(), true); }},
        {"PanStep",
         [](Started& s) {
             if (!s.c().ProgressGraph()->isCapturing()) {
                 startPan(s);
             }
         },
         [](Started& s) { panStep(s, ++panSteps()); }},
        {"TabSwitch", [](Started& s) { s.showTab(0); },
         [](Started& s) {
             QTabBar* bar = s.c().Graphs()->tabBar();
             click(bar, bar->tabRect(1).center());
         }},
    };
    return list;
}

// Every timed action's times and paints, by name.
struct Samples {
    std::vector<double> seconds;
    std::vector<int> paints;
};
std::map<std::string, Samples>& samples() {
    static std::map<std::string, Samples> all;
    return all;
}

std::string nameOf(const Action& a, Size size, bool cold) {
    return std::string(a.name) + (size == Size::Large ? "/1500x950" : "/default") +
           (cold ? "/cold" : "/warm");
}

void keep(benchmark::State& state, const std::string& name, const Started::Timed& t) {
    samples()[name].seconds.push_back(t.seconds);
    samples()[name].paints.push_back(t.paints);
    state.SetIterationTime(t.seconds);
}

void warm(benchmark::State& state, const Action& action, Size size) {
    Started s(size);
    if (!s.window()) {
        state.SkipWithError("no main window opened");
        return;
    }
    panSteps() = 0;
    // Once untimed, so that what is kept from a first drawing is there.
    action.prepare(s);
    settle();
    action.input(s);
    settle();
    const std::string name = nameOf(action, size, false);
    for (auto _ : state) {
        action.prepare(s);
        keep(state, name, s.timed([&] { action.input(s); }));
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
        panSteps() = 0;
        action.prepare(s);
        settle();
        state.ResumeTiming();
        keep(state, name, s.timed([&] { action.input(s); }));
    }
}

// The day presses to the screen.

inline constexpr double kDisplayFrameSeconds = 1.0 / 60;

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

// The times of the program's own steps in a press: when the press reached the calendar, and
// the end of every paint of the window (its widgets painted into the backing store and the
// backing store sent to the server), with the thread's times then. A paint is delivered here,
// inside the filter, so that its end can be taken.
class PressSteps : public QObject {
public:
    std::int64_t delivered = 0;
    std::vector<std::int64_t> paintEnds;
    bench::ThreadTimes afterPaint;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress && !delivered) {
            delivered = bench::ScreenWatch::now();
        } else if (event->type() == QEvent::UpdateRequest && watched->isWidgetType()) {
            static_cast<QObject*>(watched)->event(event);
            paintEnds.push_back(bench::ScreenWatch::now());
            afterPaint = bench::ownThreadTimes();
            return true;
        }
        return false;
    }
};

// One press to the screen: times from the input in seconds, the window's paints, the damaged
// pixels, and the program's and the server's time on a processor and waiting for one.
struct ScreenPress {
    double shown = 0;      // the chart area's last pixels drawn by the server
    double delivered = 0;  // the press at the calendar
    double painted = 0;    // the program's last paint sent
    int paints = 0;
    double chartPixels = 0;  // of the chart area, and of the whole window
    double pixels = 0;
    double ran = 0;  // the program's thread, from the input to its last paint sent
    double waited = 0;
    double blocked = 0;    // asleep: neither on a processor nor waiting for one
    double serverRan = 0;  // the X server, from the input to the press's end
    double serverWaited = 0;
};

std::map<std::string, std::vector<ScreenPress>>& screenPresses() {
    static std::map<std::string, std::vector<ScreenPress>> all;
    return all;
}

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

bench::ThreadTimes serverTimes() {
    return xvfb() ? xvfb()->times() : bench::ThreadTimes{};
}

class ScreenDayPress {
public:
    ScreenDayPress(Started& s, bench::ScreenWatch& watch) : s_(s), watch_(watch) {
        Window1& w = *s.window();
        exposed_ = QTest::qWaitForWindowExposed(&w);
        watch.watch(std::uint32_t(w.winId()));
        TabPanel* graphs = s.c().Graphs();
        chartArea_ = QRect(graphs->mapTo(&w, QPoint(0, 0)), graphs->size());
        s.c().Calender()->installEventFilter(&steps_);
        w.installEventFilter(&steps_);
    }

    // A press on `day`'s cell and its release, the pointer brought there first; the press
    // timed. None when the press did not reach the calendar or changed no chart pixel.
    std::optional<ScreenPress> press(const QDate& day) {
        if (!exposed_) {
            return std::nullopt;
        }
        const QPoint at = s_.c().Calender()->mapToGlobal(s_.cellOf(day));
        watch_.move(at);
        drain(watch_);
        watch_.take();
        steps_.delivered = 0;
        steps_.paintEnds.clear();
        const bench::ThreadTimes program = bench::ownThreadTimes();
        const bench::ThreadTimes server = serverTimes();
        const std::int64_t input = bench::ScreenWatch::now();
        watch_.press(at);
        // The event loop sleeps until the press comes, as the program's own does.
        QTimer limit;
        limit.setSingleShot(true);
        limit.start(2000);
        while (!steps_.delivered && limit.isActive()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        drain(watch_);
        const bench::ThreadTimes serverAfter = serverTimes();
        const std::vector<bench::ScreenWatch::Damage> damages = watch_.take();
        watch_.release(at);
        drain(watch_);
        watch_.take();
        if (!steps_.delivered || steps_.paintEnds.empty()) {
            return std::nullopt;
        }
        const auto since = [input](std::int64_t t) { return double(t - input) / 1e9; };
        ScreenPress p;
        p.delivered = since(steps_.delivered);
        p.paints = int(steps_.paintEnds.size());
        p.painted = since(steps_.paintEnds.back());
        p.ran = double(steps_.afterPaint.ran - program.ran) / 1e9;
        p.waited = double(steps_.afterPaint.waited - program.waited) / 1e9;
        p.blocked = std::max(0.0, p.painted - p.ran - p.waited);
        p.serverRan = double(serverAfter.ran - server.ran) / 1e9;
        p.serverWaited = double(serverAfter.waited - server.waited) / 1e9;
        for (const bench::ScreenWatch::Damage& d : damages) {
            p.pixels += double(d.rect.width()) * d.rect.height();
            if (d.rect.intersects(chartArea_)) {
                const QRect part = d.rect.intersected(chartArea_);
                p.chartPixels += double(part.width()) * part.height();
                p.shown = std::max(p.shown, since(d.at));
            }
        }
        if (p.chartPixels == 0) {
            return std::nullopt;
        }
        return p;
    }

private:
    Started& s_;
    bench::ScreenWatch& watch_;
    QRect chartArea_;
    bool exposed_ = false;
    PressSteps steps_;
};

// The day presses whose time to the screen is taken: the press on `pressed` after one on
// `before`, as the benchmark of the same name.
struct ScreenAction {
    const char* name;
    QDate before;
    QDate pressed;
};
const std::vector<ScreenAction>& screenActions() {
    static const std::vector<ScreenAction> list = {{"DayPress", kPoolDay, kHeartRateDay},
                                                   {"DayPress3h", kPoolDay, kLongDay}};
    return list;
}

std::string screenNameOf(const ScreenAction& a, Size size) {
    return std::string(a.name) + (size == Size::Large ? "/1500x950" : "/default") + "/screen";
}

void onScreen(benchmark::State& state, const ScreenAction& action, Size size) {
    Started s(size);
    if (!s.window()) {
        state.SkipWithError("no main window opened");
        return;
    }
    ScreenDayPress presses(s, *screenWatch());
    // Once untimed, so that what is kept from a first drawing is there.
    (void)presses.press(action.before);
    (void)presses.press(action.pressed);
    const std::string name = screenNameOf(action, size);
    for (auto _ : state) {
        (void)presses.press(action.before);
        const std::optional<ScreenPress> p = presses.press(action.pressed);
        if (!p) {
            state.SkipWithError("the press did not reach the chart area's pixels");
            return;
        }
        screenPresses()[name].push_back(*p);
        state.SetIterationTime(p->shown);
    }
}

void registerActions() {
    for (const Action& action : actions()) {
        for (const Size size : {Size::Default, Size::Large}) {
            benchmark::RegisterBenchmark(
                nameOf(action, size, false).c_str(),
                [&action, size](benchmark::State& s) { warm(s, action, size); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(30);
            benchmark::RegisterBenchmark(
                nameOf(action, size, true).c_str(),
                [&action, size](benchmark::State& s) { cold(s, action, size); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5);
        }
    }
    if (!screenWatch()) {
        return;
    }
    for (const ScreenAction& action : screenActions()) {
        for (const Size size : {Size::Default, Size::Large}) {
            benchmark::RegisterBenchmark(
                screenNameOf(action, size).c_str(),
                [&action, size](benchmark::State& s) { onScreen(s, action, size); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(60);
        }
    }
}

void printTable(const QSize& defaultSize) {
    std::printf("\nthe window's default size: %d x %d\n", defaultSize.width(),
                defaultSize.height());
    std::printf("%-34s %9s %9s %7s %7s %12s\n", "action", "median ms", "max ms", "frames", "aim",
                "chart paints");
    for (const auto& [name, s] : samples()) {
        const double median = bench::medianOf(s.seconds);
        const double most = *std::max_element(s.seconds.begin(), s.seconds.end());
        const bool isCold = name.size() > 5 && name.compare(name.size() - 5, 5, "/cold") == 0;
        const double aim = isCold ? 2 : 1;
        std::vector<double> paints(s.paints.begin(), s.paints.end());
        std::printf("%-34s %9.2f %9.2f %7.2f %7.0f %12.1f\n", name.c_str(), median * 1e3,
                    most * 1e3, median / bench::kFrameSeconds, aim, bench::medianOf(paints));
    }
}

// The value below which a share `q` of the values lie (nearest rank).
double percentile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    const std::size_t rank = std::size_t(std::ceil(q * double(values.size())));
    return values[std::min(values.size(), std::max<std::size_t>(rank, 1)) - 1];
}

void printScreenTable() {
    if (!screenWatch()) {
        std::printf("\nthe presses to the screen: not timed, %s\n", qPrintable(screenWhy()));
        return;
    }
    if (screenPresses().empty()) {
        return;
    }
    std::printf(
        "\nthe presses to the screen, from the input to the chart area's pixels drawn "
        "by the X server, against a frame of %.1f ms\n",
        kDisplayFrameSeconds * 1e3);
    std::printf("%-26s %7s %9s %9s %9s %8s %8s %8s %10s\n", "press", "presses", "median ms",
                "p90 ms", "max ms", "x frame", "p90 x", "max x", "over frame");
    for (const auto& [name, presses] : screenPresses()) {
        std::vector<double> shown;
        for (const ScreenPress& p : presses) {
            shown.push_back(p.shown);
        }
        const double median = bench::medianOf(shown);
        const double p90 = percentile(shown, 0.9);
        const double most = *std::max_element(shown.begin(), shown.end());
        const long over = long(std::count_if(shown.begin(), shown.end(),
                                             [](double t) { return t > kDisplayFrameSeconds; }));
        std::printf("%-26s %7zu %9.2f %9.2f %9.2f %8.2f %8.2f %8.2f %10ld\n", name.c_str(),
                    presses.size(), median * 1e3, p90 * 1e3, most * 1e3,
                    median / kDisplayFrameSeconds, p90 / kDisplayFrameSeconds,
                    most / kDisplayFrameSeconds, over);
    }
    std::printf(
        "\nwhere the time went: from the input to the press at the calendar, to the "
        "program's last paint sent (its widgets painted and the backing store put to the "
        "server) and to the chart area drawn; the window's paints; the program's thread on a "
        "processor, waiting for one and asleep (for a helper thread or the server) until that "
        "paint; the X server on a processor and waiting for one until the press's end (known "
        "for the benchmark's own Xvfb only); the damaged pixels of the chart area and of the "
        "window. Times in ms; each figure's median over all presses, over the slowest tenth, "
        "and the slowest press's own\n");
    std::printf("%-26s %-8s %8s %6s %6s %6s %6s %6s %6s %6s %6s %9s %9s\n", "press", "", "calendar",
                "sent", "drawn", "paints", "cpu", "wait", "asleep", "X cpu", "X wait", "chart px",
                "window px");
    for (const auto& [benchmarkName, presses] : screenPresses()) {
        const std::string& name = benchmarkName;
        const auto row = [&name](const char* which, const ScreenPress& p) {
            std::printf("%-26s %-8s %8.2f %6.2f %6.2f %6d %6.2f %6.2f %6.2f", name.c_str(), which,
                        p.delivered * 1e3, p.painted * 1e3, p.shown * 1e3, p.paints, p.ran * 1e3,
                        p.waited * 1e3, p.blocked * 1e3);
            if (xvfb()) {
                std::printf(" %6.2f %6.2f", p.serverRan * 1e3, p.serverWaited * 1e3);
            } else {
                std::printf(" %6s %6s", "-", "-");
            }
            std::printf(" %9.0f %9.0f\n", p.chartPixels, p.pixels);
        };
        std::vector<ScreenPress> byTime = presses;
        std::sort(byTime.begin(), byTime.end(),
                  [](const ScreenPress& a, const ScreenPress& b) { return a.shown < b.shown; });
        // Each figure's own median, so the row is a typical press of the set, not one press.
        const auto typical = [](std::vector<ScreenPress>::const_iterator from,
                                std::vector<ScreenPress>::const_iterator to) {
            const auto median = [&](double ScreenPress::*field) {
                std::vector<double> values;
                for (auto p = from; p != to; ++p) {
                    values.push_back((*p).*field);
                }
                return bench::medianOf(values);
            };
            ScreenPress t;
            for (double ScreenPress::*field :
                 {&ScreenPress::shown, &ScreenPress::delivered, &ScreenPress::painted,
                  &ScreenPress::chartPixels, &ScreenPress::pixels, &ScreenPress::ran,
                  &ScreenPress::waited, &ScreenPress::blocked, &ScreenPress::serverRan,
                  &ScreenPress::serverWaited}) {
                t.*field = median(field);
            }
            std::vector<double> paints;
            for (auto p = from; p != to; ++p) {
                paints.push_back(p->paints);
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

int main(int argc, char** argv) {
    // --xvfb: the program's windows on an X server of the benchmark's own.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--xvfb") == 0) {
            std::copy(argv + i + 1, argv + argc + 1, argv + i);
            --argc;
            xvfb() = std::make_unique<bench::XvfbServer>();
            if (!xvfb()->ok()) {
                std::fprintf(stderr, "--xvfb: Xvfb did not start\n");
                return 1;
            }
            break;
        }
    }
    const bench::ProgramRun program(argc, argv, QDateTime(kToday, QTime(12, 0)));
    if (!program.ready()) {
        return 1;
    }
    masterLogBytes();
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
    registerActions();
    bench::runBenchmarks(argc, argv);
    printTable(defaultSize);
    printScreenTable();
    screenWatch().reset();
    return 0;
}
