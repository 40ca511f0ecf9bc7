// The charts as the running main window shows them, in each of the four languages at the
// window's two sizes: a day press on a heart-rate pool swim among ten weeks of swims, then
// every chart tab in turn (the technique chart smoothed), each drawn on its canvas at the
// canvas's size and saved as a screenshot for people to look at.
#include "mainwindow/Window1.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/TabPanel.h"
#include "store/MasterLogWriter.h"
#include "support/AppFixture.h"
#include "support/TextsWhole.h"

#include <QRadioButton>
#include <QTest>
#include <ostream>
#include <string>

namespace lanewise::testing {
namespace {

// A set of lengths of 25 m, each lap's seconds and strokes, with heart-rate samples.
Set lapSet(const char* duration, int laps, double lapSecs, int strokes, int firstHeartRate,
           const char* rest) {
    Set s;
    s.Duration = duration;
    s.Laps = laps;
    s.Strokes = strokes;
    s.mPoolLength = 25;
    s.Calk = 512;
    s.RestTime = rest;
    s.settype = QStringLiteral("SwimHR");
    for (int i = 0; i < laps; ++i) {
        LapTimes lap;
        lap.LapSecs = lapSecs + i % 3;
        lap.Strokes = strokes + i % 2;
        lap.mPoolLength = 25;
        s.LapDur.push_back(lap);
    }
    for (int i = 0; i < laps * 2; ++i) {
        s.HeartRate.push_back({firstHeartRate + 2 * i});
    }
    return s;
}

Log swim(const char* time, std::vector<Set> sets) {
    Log log;
    log.LogTime = time;
    log.LogType = "SwimHR";
    log.TotalDuration = "00:16:00";
    log.Calories = 120;
    log.User = 1;
    log.Version = 3;
    log.Edited = "New";
    log.mPool = 25;
    for (Set& s : sets) {
        log.TotalLengths += s.Laps;
        log.addSet(std::move(s));
    }
    return log;
}

struct Shown {
    const char* column;  // the language as the language file stores it
    const char* code;
    QSize size;
};

void PrintTo(const Shown& s, std::ostream* os) {
    *os << s.code << " " << s.size.width() << "x" << s.size.height();
}

class Window1ChartTexts : public AppFixture, public ::testing::WithParamInterface<Shown> {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Store store;
        ASSERT_TRUE(
            store.addLog(day, swim("07:00:00", {lapSet("00:05:00", 12, 24, 17, 110, "01:00"),
                                                lapSet("00:04:00", 8, 29, 18, 140, "00:30"),
                                                lapSet("00:06:00", 16, 22, 16, 120, "")})));
        // Ten weeks of swims before it, every third day, for the trend charts.
        for (int i = 1; i <= 24; ++i) {
            ASSERT_TRUE(
                store.addLog(day.addDays(-3 * i),
                             swim("18:00:00", {lapSet("00:08:00", 10 + i % 4 * 2, 25 + i % 3,
                                                      15 + i % 5, 115 + i % 7, "00:40")})));
        }
        ASSERT_TRUE(ensureDataFolder());
        ASSERT_TRUE(masterlog::writeTo(dataFile("MasterLog.csv"), store, true).ok());
        storeLanguage(GetParam().column);
        app().Event_Open();
        flush();
        w = app().mainWindow();
        ASSERT_NE(w, nullptr);
        w->resize(GetParam().size);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        flush();
    }

    const QDate day{lanewise::today().year(), lanewise::today().month(), 20};
    Window1* w = nullptr;
};

TEST_P(Window1ChartTexts, EveryChartTabIsDrawnAtItsCanvasSize) {
    pressDay(*w, day);
    const Window1Controls& c = w->controls();
    // Smoothing on, as the technique chart's strokes axis is shortest then.
    QTest::mouseClick(c.RadioButton1(), Qt::LeftButton);
    flush();
    const Canvas* canvases[] = {c.ProgressGraph(), c.TechniqueGraph(), c.TotalsGraph(),
                                c.LogGraph(), c.LapGraph()};
    TabPanel& graphs = *c.Graphs();
    for (int page = 0; page < graphs.tabCount(); ++page) {
        SCOPED_TRACE(page);
        graphs.setValue(page);
        flush();
        const Canvas& canvas = *canvases[page];
        ASSERT_TRUE(canvas.isVisible());
        EXPECT_EQ(canvas.backdrop().size(), canvas.size());
        saveScreenshot(w, QStringLiteral("charts-%1x%2-%3-tab%4")
                              .arg(GetParam().size.width())
                              .arg(GetParam().size.height())
                              .arg(QLatin1String(GetParam().code))
                              .arg(page));
    }
}

const Shown kShown[] = {{"7", "en", QSize(849, 436)},  {"8", "de", QSize(849, 436)},
                        {"9", "fr", QSize(849, 436)},  {"10", "es", QSize(849, 436)},
                        {"7", "en", QSize(1500, 950)}, {"8", "de", QSize(1500, 950)},
                        {"9", "fr", QSize(1500, 950)}, {"10", "es", QSize(1500, 950)}};

INSTANTIATE_TEST_SUITE_P(LanguagesAndSizes, Window1ChartTexts, ::testing::ValuesIn(kShown),
                         [](const ::testing::TestParamInfo<Shown>& info) {
                             return std::string(info.param.code) + "_" +
                                    std::to_string(info.param.size.width());
                         });

}  // namespace
}  // namespace lanewise::testing
