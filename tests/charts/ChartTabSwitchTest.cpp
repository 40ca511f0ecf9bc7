// The chart tab switch: each tab's option controls, the Laps tab's zoom buttons by the log
// the lap chart shows, and the pending tips it cancels first.
#include "charts/options/ChartTabSwitch.h"
#include "support/LogBuilder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace lanewise::charts {
namespace {

using testing::makeLog;

// Checks which option controls each chart tab enables, first through chartTabControls alone and
// then through Graphs_Change with a store and this fake window. Graphs_Change reads the tab from
// the window, looks up the log at reallog on the given day, and hands the resulting controls back
// to the window. The fake keeps the last controls it was given and the order of the calls, as
// pending tips must be stopped before the controls change.
class FakeTabWindow : public ChartTabWindow {
public:
    int tab = 0;
    int rows = 14;
    std::vector<std::string> calls;
    ChartTabControls controls;

    int graphsTab() override { return tab; }
    int logListRows() override { return rows; }
    void stopHoverTimers() override { calls.push_back("stopHoverTimers"); }
    void setOptionControls(const ChartTabControls& c) override {
        calls.push_back("setOptionControls");
        controls = c;
    }
};

// Spreads five answers over the eleven controls, by position: three volume layers, five technique
// layers, the filter, smoothing and zoom. The order must follow ChartTabControls' fields. An empty
// zoom is a third answer, not the same as false.
ChartTabControls row(bool volume, bool technique, bool filter, bool smoothing,
                     std::optional<bool> zoom) {
    return {volume,    volume,    volume, technique, technique, technique,
            technique, technique, filter, smoothing, zoom};
}

TEST(ChartTabSwitch, EachTabEnablesItsOwnControls) {
    // A heart-rate swim with a set, so that the Laps tab has a log it can zoom; the same log is
    // passed for the other tabs too.
    const Log hr = makeLog({.type = "SwimHR", .sets = {{.laps = 2}}});
    const struct {
        int tab;
        ChartTabControls expected;
    } cases[] = {
        {kProgressTab, row(true, false, true, true, true)},
        {kTechniqueTab, row(false, true, true, true, true)},
        {kTotalsTab, row(true, false, false, false, false)},
        {kSetsTab, row(true, true, false, false, false)},
        {kLapsTab, row(false, true, false, true, true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        EXPECT_EQ(chartTabControls(c.tab, &hr), c.expected);
    }
}

TEST(ChartTabSwitch, TheLapsTabZoomsAsTheShownLogAllows) {
    const std::vector<int> samples = {120, 130};
    // For SwimHR having a set is enough, with samples or without. For HRChrono the first set
    // decides: sampled gives true, bare gives false, even if a later set has samples. The last row
    // gives false rather than no answer, so the type is matched without regard to case.
    const struct {
        const char* what;
        testing::LogFigures log;
        std::optional<bool> zoom;
    } cases[] = {
        {"heart-rate swim without samples", {.type = "SwimHR", .sets = {{.laps = 2}}}, true},
        {"heart-rate swim without sets", {.type = "SwimHR"}, std::nullopt},
        {"heart-rate stopwatch, first set sampled",
         {.type = "HRChrono", .sets = {{.samples = samples}, {}}},
         true},
        {"heart-rate stopwatch, only a later set sampled",
         {.type = "HRChrono", .sets = {{}, {.samples = samples}}},
         false},
        {"heart-rate stopwatch without sets", {.type = "HRChrono"}, std::nullopt},
        {"pool swim", {.type = "Swim", .sets = {{.samples = samples}}}, std::nullopt},
        {"stopwatch", {.type = "Chrono"}, std::nullopt},
        {"stored word in another case", {.type = "hrchrono", .sets = {{}}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Log log = makeLog(c.log);
        EXPECT_EQ(chartTabControls(kLapsTab, &log).zoomButtons, c.zoom);
    }
    EXPECT_EQ(chartTabControls(kLapsTab, nullptr).zoomButtons, std::nullopt);
}

class GraphsChange : public ::testing::Test {
protected:
    const QDateTime day{QDate(2024, 3, 5), QTime(9, 0)};
    Store store;
    // Names the second log added in SetUp, the heart-rate stopwatch one; the order of the two
    // addLog calls matters for that.
    int reallog = 1;
    FakeTabWindow window;

    void SetUp() override {
        store.addLog(day.date(), makeLog({.type = "Swim"}));
        store.addLog(day.date(), makeLog({.type = "HRChrono", .sets = {{}}}));
    }
    void change(int tab) {
        // Comes before the call because Graphs_Change takes the tab from the window, not as an
        // argument.
        window.tab = tab;
        Graphs_Change({store, day, reallog}, window);
    }
};

TEST_F(GraphsChange, CancelsThePendingTipsBeforeSettingTheControls) {
    for (int tab = kProgressTab; tab <= kLapsTab; ++tab) {
        SCOPED_TRACE(tab);
        window.calls.clear();
        change(tab);
        EXPECT_EQ(window.calls, (std::vector<std::string>{"stopHoverTimers", "setOptionControls"}));
    }
}

TEST_F(GraphsChange, TheLapsTabReadsTheLogAtReallogOnlyWhileTheListHasRows) {
    change(kLapsTab);
    EXPECT_EQ(window.controls.zoomButtons, false);  // a stopwatch log whose first set is bare
    // The store and reallog still name a valid log, so only the empty list can take the answer
    // away.
    window.rows = 0;
    change(kLapsTab);
    EXPECT_EQ(window.controls.zoomButtons, std::nullopt);
    // Puts the rows back, or the stale indexes below would pass merely because the list was empty.
    window.rows = 14;
    // The day has logs 0 and 1, so 2 is just past the end and -1 before the start; both must count
    // as no log.
    for (int stale : {2, -1}) {
        reallog = stale;
        change(kLapsTab);
        EXPECT_EQ(window.controls.zoomButtons, std::nullopt) << stale;
    }
    reallog = 1;
    const QDateTime otherDay = day.addDays(1);
    // Called directly since change() passes the fixture's own day. The window is still on the Laps
    // tab and reallog is valid again, so the day without logs is the only difference.
    Graphs_Change({store, otherDay, reallog}, window);
    EXPECT_EQ(window.controls.zoomButtons, std::nullopt);
}

TEST_F(GraphsChange, OnlyTheProgressTabWritesADebugLine) {
    for (int tab = kProgressTab; tab <= kLapsTab; ++tab) {
        // A new capture for each tab, so the count covers that one change only.
        testing::LogCapture log;
        change(tab);
        EXPECT_EQ(log.count(QStringLiteral("changing to progress")), tab == kProgressTab ? 1 : 0)
            << tab;
    }
}

}  // namespace
}  // namespace lanewise::charts
