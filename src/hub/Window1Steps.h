#pragma once
// The main window's steps that its parts start in one another: a part that shows a day asks
// for the selected log, the log list and the charts through this, never through the window
// itself. Window1 implements it; a test gives a part a fake that records the calls.

namespace lanewise {

class Window1Steps {
public:
    // The selected log's tables and session charts.
    virtual void SelectLog() = 0;
    // The log list of the shown day.
    virtual void DrawLogs() = 0;
    // Blanks the session and lap chart canvases.
    virtual void clearcanvas() = 0;
    // The session chart of the log at reallog.
    virtual void Chart() = 0;
    // Its sets chart again, as the layer boxes choose, leaving the zoom and the laps chart.
    virtual void Chart2() = 0;
    // The lap chart within the lap canvas's view port, which it leaves as set.
    virtual void Chart1() = 0;
    // The monthly totals chart of the shown year.
    virtual void MonthChart() = 0;
    virtual void ProgressChart() = 0;
    virtual void TechniqueChart() = 0;
    // The progress and technique charts within their view ports, which they leave as set.
    virtual void ProgressChart1() = 0;
    virtual void TechniqueChart1() = 0;
    // The progress and technique charts over their whole range, as ProgressChart and
    // TechniqueChart draw them, but with the zoom controls left as they stand: for an option
    // that changes how a chart that is not zoomed looks, which is no new chart to zoom.
    virtual void redrawWholeProgressChart() = 0;
    virtual void redrawWholeTechniqueChart() = 0;

protected:
    ~Window1Steps() = default;
};

}  // namespace lanewise
