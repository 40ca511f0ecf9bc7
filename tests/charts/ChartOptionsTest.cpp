// The option controls below the chart tabs: which charts each one draws again, and whether a
// zoomed chart keeps its zoom, for every combination of the three zoom flags.
#include "charts/options/ChartOptions.h"
#include "support/RecordingSteps.h"

#include <gtest/gtest.h>

#include <functional>

namespace lanewise::charts {
namespace {

using Steps = std::vector<std::string>;

struct Flags {
    bool lap = false;
    bool progress = false;
    bool technique = false;
};

struct OptionCase {
    const char* control;
    Flags flags;
    Steps steps;
    Flags after;
};

using Handler = std::function<void(const ChartZoomFlags&, Window1Steps&)>;

Handler handlerOf(const std::string& control) {
    if (control == "Distance3" || control == "Duration3" || control == "Calories3") {
        return volumeLayer_Action;
    }
    if (control == "Stroke3" || control == "Speed3" || control == "Efficiency3" ||
        control == "StrokeR3" || control == "StrokeL3") {
        return techniqueLayer_Action;
    }
    if (control == "StrokeFilter2") {
        return StrokeFilter2_Change;
    }
    if (control == "RadioButton1") {
        return RadioButton1_Action;
    }
    if (control == "RadioButton2") {
        return RadioButton2_Action;
    }
    if (control == "StrokeFilter1") {
        return [](const ChartZoomFlags&, Window1Steps& steps) { StrokeFilter1_Change(steps); };
    }
    if (control == "Distance1") {
        return [](const ChartZoomFlags&, Window1Steps& steps) { hiddenTrendBox_Action(steps); };
    }
    return [](const ChartZoomFlags&, Window1Steps& steps) { hiddenTotalsBox_Action(steps); };
}

class OptionRedraws : public ::testing::TestWithParam<OptionCase> {};

TEST_P(OptionRedraws, DrawTheAffectedChartsZoomedOrWhole) {
    const OptionCase& c = GetParam();
    Flags flags = c.flags;
    testing::RecordingSteps steps;
    handlerOf(c.control)({flags.lap, flags.progress, flags.technique}, steps);
    EXPECT_EQ(steps.calls, c.steps);
    EXPECT_EQ(flags.lap, c.after.lap);
    EXPECT_EQ(flags.progress, c.after.progress);
    EXPECT_EQ(flags.technique, c.after.technique);
}

constexpr Flags kNone{};
constexpr Flags kAll{true, true, true};
constexpr Flags kLap{true, false, false};
constexpr Flags kProgress{false, true, false};
constexpr Flags kTechnique{false, false, true};

const OptionCase kCases[] = {
    // A volume layer: the sets chart, the progress chart as its zoom says, the totals.
    {"Distance3", kNone, {"Chart2", "ProgressChart", "MonthChart"}, kNone},
    {"Duration3", kProgress, {"Chart2", "ProgressChart1", "MonthChart"}, kProgress},
    {"Calories3",
     {true, false, true},
     {"Chart2", "ProgressChart", "MonthChart"},
     {true, false, true}},
    // A technique layer: a zoomed laps chart keeps its zoom and the sets chart is drawn apart;
    // the technique chart's zoom is decided on its own.
    {"Stroke3", kNone, {"Chart", "TechniqueChart"}, kNone},
    {"Speed3", kLap, {"Chart1", "Chart2", "TechniqueChart"}, kLap},
    {"Efficiency3", kTechnique, {"Chart", "TechniqueChart1"}, kTechnique},
    {"StrokeR3", kAll, {"Chart1", "Chart2", "TechniqueChart1"}, kAll},
    {"StrokeL3", kProgress, {"Chart", "TechniqueChart"}, kProgress},
    // A stroke picked ends both trend zooms, whichever was on; the laps zoom stays.
    {"StrokeFilter2", kNone, {"TechniqueChart", "ProgressChart"}, kNone},
    {"StrokeFilter2", kAll, {"TechniqueChart", "ProgressChart"}, kLap},
    {"StrokeFilter2", kTechnique, {"TechniqueChart", "ProgressChart"}, kNone},
    // Smoothing on: the laps chart as its zoom says, then both trend charts in their views.
    {"RadioButton1", kNone, {"Chart", "TechniqueChart1", "ProgressChart1"}, kNone},
    {"RadioButton1", kLap, {"Chart1", "TechniqueChart1", "ProgressChart1"}, kLap},
    {"RadioButton1",
     {false, true, true},
     {"Chart", "TechniqueChart1", "ProgressChart1"},
     {false, true, true}},
    // Smoothing off: each trend chart as its zoom says, a whole one leaving the zoom controls,
    // the laps chart within its view whatever its flag.
    {"RadioButton2",
     kNone,
     {"redrawWholeProgressChart", "redrawWholeTechniqueChart", "Chart1"},
     kNone},
    {"RadioButton2",
     kTechnique,
     {"redrawWholeProgressChart", "TechniqueChart1", "Chart1"},
     kTechnique},
    {"RadioButton2", kAll, {"ProgressChart1", "TechniqueChart1", "Chart1"}, kAll},
    // The hidden controls, should anything raise them.
    {"StrokeFilter1", kAll, {"ProgressChart"}, kAll},
    {"Distance1", kNone, {"ProgressChart1", "TechniqueChart1"}, kNone},
    {"Distance2", kNone, {"MonthChart"}, kNone},
};

INSTANTIATE_TEST_SUITE_P(EachControl, OptionRedraws, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OptionCase>& info) {
                             return std::string(info.param.control) + "_" +
                                    std::to_string(info.index);
                         });

}  // namespace
}  // namespace lanewise::charts
