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
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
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

Log threeHourHeartRateLog() {
    Log log;
    log.User = 1;
    log.LogTime = QStringLiteral("06:00:00");
    log.LogType = QStringLiteral("SwimHR");
    log.mPool = 25.0;
    log.TotalDuration = QStringLiteral("03:00:00");
    log.OriginalDuration = log.TotalDuration;
    log.Calories = 1900;
    log.Version = 12;
    log.Edited = QStringLiteral("New");
    constexpr int kSets = 12;
    constexpr int kLaps = 36;
    constexpr int kSamples = 180;  // 15 minutes a set, one every five seconds
    log.TotalLengths = kSets * kLaps;
    for (int s = 0; s < kSets; ++s) {
        Set& set = log.addSet();
        set.Duration = QStringLiteral("00:15:00");
        set.Strokes = 15 + s % 4;
        set.Laps = kLaps;
        set.mPoolLength = log.mPool;
        set.StrokeType = s % 3 == 2 ? QStringLiteral("Breast") : QStringLiteral("Free");
        set.Calk = log.CalK();
        set.RestTime = QStringLiteral("0:20");
        set.settype = QStringLiteral("Interval");
        set.avgHR = 138;
        set.maxHR = 156;
        set.minHR = 120;
        for (int l = 0; l < kLaps; ++l) {
            LapTimes lap;
            lap.LapSecs = 24.0 + (l % 9) * 0.25;
            lap.Strokes = 14 + l % 5;
            lap.mPoolLength = 25;
            set.LapDur.push_back(lap);
        }
        for (int h = 0; h < kSamples; ++h) {
            set.HeartRate.push_back(HeartRate{120 + std::abs((h * 5 + s) % 72 - 36)});
        }
    }
    return log;
}

QByteArray& masterLogBytes() {
    static QByteArray bytes = [] {
        Store store = bench::tenYearStore();
        if (Day* day = store.day(kLongDay); day && !day->logentry.empty()) {
            day->logentry.front() = threeHourHeartRateLog();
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

}  // namespace

int main(int argc, char** argv) {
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
    registerActions();
    bench::runBenchmarks(argc, argv);
    printTable(defaultSize);
    return 0;
}
