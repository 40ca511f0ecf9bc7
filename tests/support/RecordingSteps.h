#pragma once
// The main window's steps as a part's test sees them: each call is recorded by name, in
// order, and a test may act on a step as the window would (onStep).

#include "hub/Window1Steps.h"

#include <functional>
#include <string>
#include <vector>

namespace lanewise::testing {

class RecordingSteps : public Window1Steps {
public:
    std::vector<std::string> calls;
    std::function<void(const std::string& step)> onStep;

    void SelectLog() override { record("SelectLog"); }
    void DrawLogs() override { record("DrawLogs"); }
    void clearcanvas() override { record("clearcanvas"); }
    void Chart() override { record("Chart"); }
    void Chart2() override { record("Chart2"); }
    void Chart1() override { record("Chart1"); }
    void MonthChart() override { record("MonthChart"); }
    void ProgressChart() override { record("ProgressChart"); }
    void TechniqueChart() override { record("TechniqueChart"); }
    void ProgressChart1() override { record("ProgressChart1"); }
    void TechniqueChart1() override { record("TechniqueChart1"); }
    void redrawWholeProgressChart() override { record("redrawWholeProgressChart"); }
    void redrawWholeTechniqueChart() override { record("redrawWholeTechniqueChart"); }

private:
    void record(const std::string& step) {
        calls.push_back(step);
        if (onStep) {
            onStep(step);
        }
    }
};

}  // namespace lanewise::testing
