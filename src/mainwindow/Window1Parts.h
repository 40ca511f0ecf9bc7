#pragma once
// The main window as its parts see it: each part's interface onto the window's controls,
// answered from Window1Controls. Only the window's own files include this.

#include "calendar/CalendarHandlers.h"
#include "charts/options/ChartTabSwitch.h"
#include "charts/session/SessionChartPart.h"
#include "charts/tips/HoverTip.h"
#include "charts/trends/TrendChartsPart.h"
#include "charts/zoom/ChartMouse.h"
#include "device/PodController.h"
#include "edit/EditHandlers.h"
#include "export/ExportCommands.h"
#include "export/OnlineExportCommands.h"
#include "export/online/LapcloudSettingsWindow.h"
#include "export/online/LapcloudUpload.h"
#include "imageupload/UploadHost.h"
#include "import/ImportCommand.h"
#include "loglists/LogListsView.h"
#include "mainwindow/Window1.h"
#include "settings/SetUpWindow.h"
#include "watch/WatchWindow.h"

namespace lanewise {

// Final: the window deletes it as itself, never through one of the interfaces it answers.
class Window1::Parts final : public calendar::CalendarWindow,
                             public loglists::LogListWindow,
                             public PodWindow,
                             public exports::ExportWindow,
                             public exports::OnlineExportWindow,
                             public exports::WorkoutPoster,
                             public charts::SessionChartWindow,
                             public csvimport::ImportWindow,
                             public downloads::HrDownloadWindow,
                             public imageupload::UploadHost,
                             public edit::EditWindow,
                             public edit::EditCommits,
                             public charts::TrendChartsWindow,
                             public charts::ChartMouseWindow,
                             public settings::SetUpHost,
                             public online::LapcloudUploadWindow,
                             public online::LapcloudSettingsHost,
                             public watch::WatchHost,
                             public charts::ChartTabWindow,
                             public charts::TipWindow {
public:
    explicit Parts(Window1& w) : w_(w), c_(w.controls_) {}

    // The calendar.
    int txtsize() override;
    QSize calenderSize() override;
    void refreshCalender(bool eraseBackground) override;
    int scrollValue() override;
    void setScrollValue(int month) override;
    QString filterText() override;
    void addFilterRow(const QString& text) override;
    void setYearCaption(const QString& text) override;
    int graphsTab() override;
    void setGraphsTab(int tab) override;
    void setLogPanelTab(int tab) override;
    void refreshLogDetails() override;
    void refreshSetDetails() override;
    void holdChartPaints(bool held) override;
    void letListsPaint() override;
    void pressEndsOnTab(int tab) override;
    void pause() override;
    // The calendar's today and the pod's clock.
    QDateTime now() override;

    // The log list and the summary; the exports read and set the list's selection.
    ListBox* LogDetails() override;
    QWidget* SaveChanges() override;
    QWidget* Cancel() override;
    ListBox* Summary() override;

    // The pod.
    void setStatus(PodStatus status) override;
    void chargeLoopTimer(bool on) override;
    void hrConnectTimer(bool on) override;
    QList<PortInfo> ports() override;

    // The exports: the calendar's month, the log list and the filter above, and the dialogs'
    // parent; the online exports also switch the Export submenu and close the settings window.
    QWidget* dialogParent() override;
    void setExportEnabled(bool enabled) override;
    void closeSetUpWindow() override;
    // The online exports' post of a workout document on the window's client.
    online::Outcome post(const QString& document, bool lastOfExport) override;
    void abandon() override;

    // The session chart.
    charts::LayerBoxes layerBoxes() override;
    bool smoothingOn() override;
    QSize logGraphSize() override;
    QSize lapGraphSize() override;
    int screenWidth() override;
    void resetZoomControls() override;
    void showLogChart(const chartkit::XYChart& chart) override;
    void showLapChart(const chartkit::XYChart& chart, const chartkit::ChartLayout& layout) override;
    chartkit::LaidOutChart laidOutLapChart(const chartkit::XYChart& chart) override;
    void keepRptLogPic(const chartkit::XYChart& chart) override;
    void keepRptLapPic(const chartkit::XYChart& chart) override;
    void keepZonePrint(const chartkit::XYChart& chart) override;
    // The memory-image upload.
    void refreshCalender() override;
    void exportNewLogs(const std::vector<LogPlace>& created) override;

    // The import: the dialog's parent and the calendar above, and the window's own steps.
    QString ImportFormat() override;
    void FindMax() override;
    void CreateMasterLog() override;
    bool saveMasterLog() override;

    // The heart-rate download: the calendar's repaint, the chart tab and FindMax above.
    bool writeMasterLog() override;
    Store readMasterLogBack() override;
    void LoadCSV() override;
    exports::UploadResult ExportLapcloudMethod(int year, int dayOfYear, int index) override;

    // The tables' editing and the commits it starts.
    ListBoxPopup* SetDetails() override;
    ListBoxPopup* LapDetails() override;
    ListBox* PoolDetails() override;
    QWidget* Savechanges2() override;
    void setCalendarMonth(int month) override;
    void setFinalWidths1() override;
    QPoint cursorPos() override;
    void SaveChangesSetLapPool() override;
    void Cancelchanges() override;
    void Savedatechanges() override;
    std::optional<int> logOfBlock(int block) override;

    // The progress, technique and monthly totals charts (the boxes, the smoothing switch,
    // the sets canvas and the zoom controls as above).
    bool smoothingOff() override;
    QString strokeFilterText() override;
    QSize progressGraphSize() override;
    QSize techniqueGraphSize() override;
    QSize totalsGraphSize() override;
    void showProgressChart(const chartkit::ChartLayout& chart) override;
    void showTechniqueChart(const chartkit::ChartLayout& chart) override;
    void showMonthChart(const chartkit::ChartLayout& chart) override;
    void wipeMonthChartTip() override;
    void keepChartPrintPic(const chartkit::XYChart& chart) override;
    void keepRptTotalsPic(const chartkit::XYChart& chart) override;
    void keepRptProgPic(const chartkit::XYChart& chart) override;
    void keepRptTechPic(const chartkit::XYChart& chart) override;

    // The chart canvases' mouse (the tabs, the calendar's month and repaints, the log list's
    // repaint and the clock as above): the zoom buttons, the canvases' cursors, rubber band
    // and pictures, the set table's selection and the hover timers.
    bool zoomInDown() override;
    void releaseZoomIn() override;
    void setCanvasCursor(charts::ZoomCanvasId canvas, charts::ChartCursor cursor) override;
    void drawRubberBand(charts::ZoomCanvasId canvas, const QRect& band) override;
    void clearRubberBand(charts::ZoomCanvasId canvas) override;
    void newRubberBandTile() override;
    void clearChartPicture(charts::ZoomCanvasId canvas) override;
    void enableZoomButtons() override;
    void setZoomOutButtonCursor(charts::ChartCursor cursor) override;
    int setRowCount() override;
    void selectOnlySetRow(int row) override;
    void restartHoverTimer(charts::HoverTimer timer) override;

    // The settings window: the user settings file, the title, the calendar's repaint and
    // FindMax above, and the windows it opens.
    bool CreateUserFile1() override;
    void ImportUserData1() override;
    void setMainTitle(const QString& title) override;
    void repaintCalendar() override;
    void showAccountWindow() override;
    void showZonesExplanation() override;

    // The upload of one log: the calendar's month, the Export submenu and the settings
    // window above, the open-water message and the marker's failure.
    void showOpenWaterMessage() override;
    void tellMarkerNotWritten(const QString& markerName) override;
    bool closing() override;

    // The watch set-up window: its handlers run while this window is held.
    void held(const std::function<void()>& handler) override;

    // The chart tab switch (the chart tab as above) and the hover tips.
    int logListRows() override;
    void stopHoverTimers() override;
    void setOptionControls(const charts::ChartTabControls& controls) override;
    void stopHoverTimer(charts::TipChart chart) override;
    void wipeTip(charts::TipChart chart) override;
    void showTip(charts::TipChart chart, QPoint at, const QString& text) override;

private:
    // Holds or lets go the rows of the lists a day press fills.
    void holdListPaints(bool held);
    Canvas* tipCanvas(charts::TipChart chart);
    const QImage& tipPicture(charts::TipChart chart);

    Window1& w_;
    Window1Controls& c_;
    // The online exports' post in flight, which their Cancel gives up.
    online::Post exportPost_;
};

}  // namespace lanewise
