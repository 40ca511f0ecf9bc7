// A long session on ten years of swims (TenYearStore.h), as a user clicks through it: day
// presses in the calendar, month steps, chart tab switches, zooms and pans of the zoomable
// charts, the smoothing switch, the layer boxes and the stroke filter, and now and then the
// window at another size. The program's memory (resident size) is taken after the first
// minutes and again at the end; the aim is the end within 10 % of the first figure.
//
// Run by hand, not by the check: --soak-minutes=60 (the default) for the hour, fewer for a
// quick look; the first figure is taken after --soak-warm-minutes (default 5, at most a
// sixth of the whole). The resident size is printed every minute as it goes.

#include "Aims.h"
#include "MedianReport.h"
#include "ProcessMemory.h"
#include "ProgramRun.h"
#include "TenYearStore.h"
#include "charts/ChartTabs.h"
#include "mainwindow/Window1.h"
#include "platform/Files.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/TabPanel.h"
#include "shell/App.h"
#include "store/MasterLogWriter.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

using namespace lanewise;

namespace {

// The resident size at the end within 10 % of the first figure.
constexpr double kGrowthAim = 1.10;

double soakMinutes = 60;
double warmMinutes = 5;

long residentKb() {
    return bench::statusKb("VmRSS:");
}

using bench::settle;

void send(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    const Qt::MouseButton button =
        type == QEvent::MouseMove ? Qt::NoButton : Qt::MouseButton(Qt::LeftButton);
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void click(QWidget* widget, QPoint at) {
    send(widget, QEvent::MouseButtonPress, at, Qt::LeftButton);
    send(widget, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

// The user's session: each call one action, in a fixed round that visits every kind.
class Session {
public:
    explicit Session(Window1& w) : w_(w), c_(w.controls()) {}

    // What the session did: the zooms and pans made, the presses that showed a day's chart.
    long zooms = 0;
    long shownDays = 0;

    void act() {
        switch (step_++ % 12) {
            case 0:
            case 6:
                dayPress();
                break;
            case 1:
                tab(charts::kProgressTab);
                zoomAndPan(c_.ProgressGraph(), w_.state().viewport1);
                break;
            case 2:
                tab(charts::kTechniqueTab);
                toggle(techniqueBoxes());
                break;
            case 3:
                smoothing();
                break;
            case 4:
                tab(charts::kLapsTab);
                zoomAndPan(c_.LapGraph(), w_.state().viewport);
                break;
            case 5:
                tab(charts::kTotalsTab);
                toggle({c_.Distance3(), c_.Duration3(), c_.Calories3()});
                break;
            case 7:
                month();
                break;
            case 8:
                tab(charts::kProgressTab);
                toggle(progressBoxes());
                filter();
                break;
            case 9:
                tab(charts::kTechniqueTab);
                zoomAndPan(c_.TechniqueGraph(), w_.state().viewport2);
                break;
            case 10:
                tab(charts::kSetsTab);
                break;
            case 11:
                if (step_ % 120 == 11) {
                    resize();
                }
                tab(int(step_ / 12 % 5));
                break;
        }
        settle();
    }

private:
    void tab(int page) { c_.Graphs()->setValue(page); }

    // A day of the shown month's grid, a different one each time.
    void dayPress() {
        Canvas* calendar = c_.Calender();
        const int column = int(day_ % 7);
        const int row = int(day_ / 7 % 5);
        ++day_;
        const QPoint at(calendar->width() * (2 * column + 1) / 14,
                        calendar->height() * (2 * row + 2) / 12);
        // A press draws the session chart of the tab it ends on; behind a trend tab both wait
        // for their tabs.
        const auto keys = [this] {
            return std::pair(w_.pictures().LogPic.cacheKey(), w_.pictures().LapPic.cacheKey());
        };
        const auto before = keys();
        click(calendar, at);
        settle();
        shownDays += keys() != before;
    }

    // Two years of months back, then forward again, so the shown months stay among the
    // store's and their days hold logs.
    void month() {
        QPushButton* button = months_++ / 24 % 2 ? c_.NxtMnth() : c_.PrvMnth();
        if (button->isEnabled()) {
            button->click();
        }
    }

    // A band over the middle of the plot, a few drags of a pan, then the whole chart again.
    void zoomAndPan(Canvas* canvas, const chartkit::ViewPort& viewport) {
        const QRect plot = viewport.plotArea();
        if (!plot.isValid() || !c_.ZoomInButton()->isEnabled()) {
            return;
        }
        ++zooms;
        c_.ZoomInButton()->click();
        const QPoint from = plot.topLeft() + QPoint(plot.width() / 4, plot.height() / 4);
        const QPoint to = plot.topLeft() + QPoint(plot.width() * 3 / 4, plot.height() * 3 / 4);
        send(canvas, QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(canvas, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        send(canvas, QEvent::MouseMove, to, Qt::LeftButton);
        send(canvas, QEvent::MouseButtonRelease, to, Qt::NoButton);
        settle();
        const QPoint centre = plot.center();
        send(canvas, QEvent::MouseButtonPress, centre, Qt::LeftButton);
        for (int k = 1; k <= 6; ++k) {
            send(canvas, QEvent::MouseMove, centre + QPoint(k * plot.width() / 24, 0),
                 Qt::LeftButton);
            settle();
        }
        send(canvas, QEvent::MouseButtonRelease, centre + QPoint(plot.width() / 4, 0),
             Qt::NoButton);
        settle();
        if (c_.ZoomOutButton()->isEnabled()) {
            c_.ZoomOutButton()->click();
        }
    }

    std::vector<QCheckBox*> progressBoxes() const {
        return {c_.Distance1(), c_.Duration1(), c_.Calories1(), c_.Weight1()};
    }
    std::vector<QCheckBox*> techniqueBoxes() const {
        return {c_.StrokeR1(), c_.Efficiency1(), c_.StrokeL1(), c_.Stroke1(), c_.Speed1()};
    }

    // One box of the group clicked, a different one each time: on, and off a round later.
    void toggle(const std::vector<QCheckBox*>& boxes) {
        QCheckBox* box = boxes[boxes_++ % boxes.size()];
        if (box->isEnabled()) {
            box->click();
        }
    }

    void smoothing() {
        QRadioButton* button = smooth_++ % 2 ? c_.RadioButton2() : c_.RadioButton1();
        if (button->isEnabled()) {
            button->click();
        }
    }

    void filter() {
        QComboBox* box = c_.StrokeFilter1();
        if (box->isEnabled() && box->count() > 1) {
            box->setCurrentIndex((box->currentIndex() + 1) % box->count());
        }
    }

    // The window's default size and 1500 x 950 in turn.
    void resize() {
        if (defaultSize_.isEmpty()) {
            defaultSize_ = w_.size();
        }
        w_.resize(w_.size() == defaultSize_ ? QSize(1500, 950) : defaultSize_);
    }

    Window1& w_;
    const Window1Controls& c_;
    unsigned step_ = 0;
    unsigned day_ = 0;
    unsigned months_ = 0;
    unsigned boxes_ = 0;
    unsigned smooth_ = 0;
    QSize defaultSize_;
};

struct Figures {
    long warmKb = -1;
    long endKb = -1;
    long peakKb = -1;
    long actions = 0;
    long zooms = 0;
    long shownDays = 0;
};

Figures& figures() {
    static Figures f;
    return f;
}

void Soak(benchmark::State& state) {
    for (auto _ : state) {
        Window1* w = bench::openMainWindow(state);
        if (!w) {
            return;
        }
        Session session(*w);
        Figures& f = figures();
        const double total = soakMinutes * 60e3;
        const double warm = std::min(warmMinutes, soakMinutes / 6) * 60e3;
        QElapsedTimer clock;
        clock.start();
        double nextReport = 60e3;
        while (double(clock.elapsed()) < total) {
            session.act();
            ++f.actions;
            const double now = double(clock.elapsed());
            if (f.warmKb < 0 && now >= warm) {
                f.warmKb = residentKb();
                std::printf("after %.1f min: %ld kB (the first figure)\n", now / 60e3, f.warmKb);
                std::fflush(stdout);
            }
            if (now >= nextReport) {
                const long kb = residentKb();
                f.peakKb = std::max(f.peakKb, kb);
                std::printf("after %.1f min: %ld kB, %ld actions\n", now / 60e3, kb, f.actions);
                std::fflush(stdout);
                nextReport += 60e3;
            }
        }
        f.endKb = residentKb();
        f.zooms = session.zooms;
        f.shownDays = session.shownDays;
        f.peakKb = std::max(f.peakKb, f.endKb);
        state.SetIterationTime(double(clock.elapsed()) / 1e3);
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible()) {
                top->close();
            }
        }
        settle();
    }
}
BENCHMARK(Soak)->Name("Soak/TenYears")->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

// Takes --name=value off the command line; the rest is Google Benchmark's.
bool takeOption(int& argc, char** argv, const char* name, double& value) {
    const std::size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], name, length) == 0 && argv[i][length] == '=') {
            value = std::atof(argv[i] + length + 1);
            std::memmove(argv + i, argv + i + 1, sizeof(char*) * std::size_t(argc - i));
            --argc;
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf(
                "usage: %s [options] [benchmark options]\n"
                "  --soak-minutes=<m>       the session's length, %g minutes unless given\n"
                "  --soak-warm-minutes=<m>  the first resident size taken after m minutes,\n"
                "                           %g unless given, at most a sixth of the whole\n"
                "benchmark options:\n",
                argv[0], soakMinutes, warmMinutes);
            benchmark::PrintDefaultHelp();
            return 0;
        }
    }
    takeOption(argc, argv, "--soak-minutes", soakMinutes);
    takeOption(argc, argv, "--soak-warm-minutes", warmMinutes);
    if (!(soakMinutes > 0) || !(warmMinutes > 0)) {
        std::fprintf(stderr, "--soak-minutes and --soak-warm-minutes take minutes above 0\n");
        return 2;
    }
    const bench::ProgramRun program(
        argc, argv, QDateTime(QDate(bench::kFirstYear + bench::kYears - 1, 6, 14), QTime(12, 0)));
    if (!program.ready()) {
        return 1;
    }
    if (!replaceFile(dataFile(QStringLiteral("MasterLog.csv")),
                     masterlog::render(bench::tenYearStore(), true))
             .ok()) {
        return 1;
    }
    bench::MedianReporter reporter;
    bench::runBenchmarks(argc, argv, &reporter);
    const Figures& f = figures();
    if (f.warmKb > 0 && f.endKb > 0) {
        const double growth = double(f.endKb) / double(f.warmKb);
        std::printf(
            "\nsoak of %.1f min, %ld actions: %ld kB after the first %.1f min, %ld kB at the "
            "end (peak %ld kB): end / first %.3f, aim %.2f, %s\n",
            soakMinutes, f.actions, f.warmKb, std::min(warmMinutes, soakMinutes / 6), f.endKb,
            f.peakKb, growth, kGrowthAim, bench::aimWords(bench::meetsAim(growth / kGrowthAim)));
        std::printf("%ld zooms with their pans, %ld day presses that drew a session chart\n",
                    f.zooms, f.shownDays);
    } else if (f.actions > 0) {
        bench::cannotMeasure("the soak's resident size");
    }
    return bench::exitStatus();
}
