#pragma once
// The main window: the hub of the program's shared state, opened in a fixed order, laid out
// again on resize and restore, and leaving the pod safe when it closes. The shell makes it,
// at most one at a time, and gives it the application's state, the menu model, the menu bar
// that shows that model and the pictures of its controls.

#include "app/AppState.h"
#include "app/MenuModel.h"
#include "calendar/CalendarHandlers.h"
#include "charts/options/ChartTabSwitch.h"
#include "charts/trends/DaySeries.h"
#include "charts/trends/TrendChartsPart.h"
#include "device/DeviceLink.h"
#include "device/PodController.h"
#include "export/online/Socket1.h"
#include "hrdownload/HrDownload.h"
#include "hub/OnlineService.h"
#include "hub/Window1State.h"
#include "hub/Window1Steps.h"
#include "imageupload/UploadWindows.h"
#include "mainwindow/controls/Window1Controls.h"
#include "platform/WindowGuard.h"
#include "platform/chartkit/PictureJob.h"
#include "platform/serial/SerialTransport.h"
#include "store/MasterLogReader.h"

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QPicture>
#include <QPixmap>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QTcpSocket;
namespace lanewise::exports {
class DevTcpExport;
}

class QMenuBar;

namespace lanewise {

class LayoutEvents;
class MyMacUSBNotificationMBS;
namespace online {
class LapcloudSettingsWindow;
}
namespace exports {
struct Exports;
struct OnlineExports;
}  // namespace exports
namespace settings {
class SetUpWindow;
class HRzonesExplanationWin;
class UnitsWindow;
class InfoWindow;
class Window4;
}  // namespace settings
namespace newsession {
class NewSession;
}  // namespace newsession
namespace edit {
class EditHandlers;
}
namespace watch {
class WatchWindow;
}
namespace reports {
class ReportsHost;
}
namespace charts {
enum class TipChart;
}

// The main window's pictures: the calendar's off-screen pictures, each chart's picture and
// the pictures drawn for the reports.
struct Window1Pictures {
    QImage buffer;
    QImage weekdaylabel;
    QImage clearchart;
    QImage ProgPic;
    QImage LogPic;
    QImage VolPic;
    QImage TechPic;
    QImage LapPic;
    QImage rectanglePicture;
    QImage RptLogPic;
    QImage RptProgPic;
    QImage RptTechPic;
    QImage RptTotalsPic;
    QImage RptLapPic;
    QImage ChartPrintPic;
    QImage Printpic;
    // The same chart and page as drawings, which print their texts as text.
    QPicture ChartPrintDrawing;
    QPicture PrintDrawing;
    QImage ZonePrint;
};

// The pictures of the main window's controls; where one is missing a drawn one stands in.
struct Window1Artwork {
    QPixmap comboArrow;  // the pop-up cells' arrow
    QIcon zoomIn;
    QIcon zoomOut;
    QPixmap aboutscreen;  // the information window's backdrop
};

class Window1 : public QMainWindow, public Window1Steps {
    Q_OBJECT
public:
    // The window takes the menu bar; app and menus outlive it.
    Window1(AppState& app, MenuModel& menus, QMenuBar* menuBar, const Window1Artwork& artwork);
    ~Window1() override;

    // A window that is closing counts as gone.
    bool isClosing() const { return guard_.isClosing(); }
    // Holds the window while its own handlers run, so that a close inside one of their waits
    // does not delete it under them; SingleInstance leaves the window's deletion to it.
    const WindowGuard& windowGuard() const { return guard_; }

    // The hub's state; its parts are given their slices of it, not the window.
    Window1State& state() { return state_; }
    const Window1State& state() const { return state_; }
    const Window1Pictures& pictures() const { return pictures_; }
    const Window1Controls& controls() const { return controls_; }
    // The pod's serial port, the command link on it, and the connection and charge steps
    // that the window's timers and its USB notifier drive.
    const SerialTransport& transport() const { return transport_; }
    PodController& pod() { return *pod_; }
    // The network clients of the upload and the exports.
    OnlineService& online() { return online_; }
    // The client of the online service: every upload and account test is posted on it, and
    // the handlers below report each answer.
    online::Socket1& Socket1() { return Socket1_; }
    // The USB notifier the open event makes; null before.
    MyMacUSBNotificationMBS* usbNotifier() const { return MacPodPlug.get(); }

    // The height of the content area / 50: the text size of drawn labels.
    int txtsize() const;

    // A menu command, by item name; unknown names and a closing window do nothing.
    void runCommand(const QString& name);
    // An item of the languages menu was chosen: passed on as languageChosen while the window
    // is held, since the switch closes this window.
    void chooseLanguage(const QString& caption);

    // The window's own events.
    void Event_Open();
    void Event_Resized();
    void Event_Resizing() {}
    void Event_Restore();
    void Event_Close();
    void Event_EnableMenuItems() {}

    // The master log and the user settings file, with their messages.
    void LoadCSV();
    // A read of the master log the shell began before it made the window, for the open
    // event's load step (taken when it reads for the window's club member).
    void takeOpeningLoad(masterlog::PendingLoad load);
    // False when the file was not written; the user has been told.
    // Writes the master log from the store; on failure tells the user unless asked not to.
    bool CreateMasterLog(bool tellFailure = true);
    void ImportUserData1();

    // The steps of the window's parts.
    void Make_Table32();
    void CreatePortScript();
    // The COM port of the maker's FTDI bridge, or empty; sets ChargeNormal from the bridge.
    // Nothing calls it yet: the pod is found by its port names.
    QString FTDICOM();
    void SizeObjects();
    void ProgressChart() override;
    void TechniqueChart() override;
    void ProgressChart1() override;
    void TechniqueChart1() override;
    void redrawWholeProgressChart() override;
    void redrawWholeTechniqueChart() override;
    void MonthChart() override;
    // The monthly totals chart for the graph report (ChartPrintPic) and for reports
    // (RptTotalsPic).
    void MonthPrint();
    void RptTotalsGraph();
    // The progress and technique charts for reports (RptProgPic, RptTechPic).
    void RptProgGraph();
    void RptTechGraph();
    // The session and lap charts for reports (RptLogPic, RptLapPic).
    void RptLogGraph();
    void RptLapGraph();
    // The graph report's pictures (ChartPrintPic): the session chart of the tab Graphs
    // shows, the progress and the technique chart.
    void ChartPrint();
    void ProgressPrint();
    void TechniquePrint();
    void Chart() override;
    void Chart2() override;
    void Chart1() override;
    // The heart-rate zones charts on the laps canvas and for print (ZonePrint); nothing in
    // the program calls them.
    void ZonesChart();
    void ZonesChart1();
    void ZonesChartPrint();
    void clearcanvas() override;
    // The chart tab switch, and the hover timers' tips.
    void Graphs_Change();
    void HoverTimerProg_Action();
    void HoverTimerLog_Action();
    void HoverTimerLaps_Action();
    void HoverTimerTech_Action();
    void HoverTimerTotals_Action();
    // The zoomed chart of the Graphs tab shown, within its view port; the zoom-out button's
    // command: that chart over its whole range again.
    void redraw();
    void ZoomOutButton_Action();
    // Chart view helpers that nothing calls: the laps canvas blanked, the window's cursor by
    // the pointer and the modifier keys, a tip over the window for the hot spot at a point of
    // the window and its removal, and the data value at a pixel of the chart c.
    void clearcanvas1();
    void UpdateMouseCursor();
    void DrawItemInfo(int x, int y);
    void CleanUp();
    double getXdata(int x) const;
    double getYdata(int y) const;
    void FindMax();
    void SelectLog() override;
    void DrawLogs() override;
    // The commit and the discard of a pending edit of the selected log's tables, by the
    // buttons and by the tables' questions, and the commit of a log's new date.
    void SaveChanges_Action();
    void Cancel_Action();
    void SaveChangesSetLapPool();
    void Cancelchanges();
    void Savedatechanges();
    void Savechanges2_Action();
    // Sets the month scroll bar for the shown year.
    void scrolltoday();
    // The set table's open handler: the stroke-name list s.
    void SetDetails_Open();
    void createUsbNotifier();
    void HrConnectMethod();
    void ChargeOff();
    // The system's serial ports; while the open event holds them, one scan for all who ask.
    QList<PortInfo> ports();

    // The CSV import's date order of the display locale's short date ("d/m/y", "m/d/y",
    // "y/m/d" or "?"), and a time written with dots in the store's form.
    QString ImportFormat() const;
    QString formattime(const QString& text) const;

    // Menu commands, by item name (AddMenuHandlers binds them).
    bool Import_Action();
    bool ExportDataToFile_Action();
    bool ToTcxSelectedLog_Action();
    // Its menu item stays uncaptioned and disabled; the command is complete.
    bool TotcxAllnew_Action();
    bool ExportDataLogtoLapcloud_Action();
    // Bound to their names; no menu item carries them.
    bool ExportDataAlltoLapcloud_Action();
    bool ExportDataToLapcloud_Action();
    bool NewSess_Action();
    bool FileQuit_Action();
    bool Upload_Action();
    bool GraphReport_Action();
    bool LogReport_Action();
    bool SetUp_Action();
    bool WatchSetUp_Action();
    bool ClubSetup_Action();
    bool ClubsWhatisclubmode_Action();
    bool UpdateWatch_Action();
    bool HelpHRpodDiagnostics_Action();
    bool HelpUnits_Action();
    bool HelpQuickStart_Action();
    bool Info_Action();
    // Bound to the name "Testmode"; no menu item carries it.
    bool Testmode_Action();
    // The hidden button's firmware upload.
    void LoadAppButton_Action();
    // The hidden export buttons: Exportbut's action does nothing; nothing is bound to
    // Exportbut1's.
    void Exportbut_Action() {}
    void Exportbut1_Action() {}

    // The heart-rate download's slice of the window, for the download window.
    downloads::HrDownload heartRateDownload();
    // Uploads one log to the online service and says whether it was posted, and the answer.
    exports::UploadResult ExportLapcloudMethod(int year, int dayOfYear, int index);
    // The online service's answers: a page (any HTTP status) or a failed, late or abandoned
    // post, each reported for the post it belongs to.
    void Socket1_PageReceived(const online::Post& post);
    void Socket1_Error(const online::Post& post);
    void Socket1_Connected();
    // A proxy's request for credentials gets none.
    bool Socket1_ProxyAuthenticationRequired();
    // Checks that a TLS connection to the online service's host comes up; tells only the
    // debug log. Nothing calls it.
    void LapcloudConnect();

    // User 1's zones from the test swim selected in this window.
    void Calculatezonesfromtest();
    // Writes the user settings file from this window's settings; false, and the user told,
    // when it could not be written.
    bool CreateUserFile1();
    // The settings and help windows this window opened and that are still open; nullptr
    // for one that is not.
    settings::SetUpWindow* setUpWindow() const;
    settings::HRzonesExplanationWin* zonesExplanationWindow() const;
    settings::UnitsWindow* unitsWindow() const;
    // The window for a session entered by hand, while it is open; nullptr otherwise.
    newsession::NewSession* newSessionWindow() const;
    settings::InfoWindow* infoWindow() const;
    settings::Window4* quickStartWindow() const;
    // The watch set-up window, while it is open; nullptr otherwise.
    watch::WatchWindow* watchWindow() const;

    // The online-service account window, which the settings window's account button shows,
    // while it is open; nullptr otherwise. It holds this window's settings, so it closes with
    // this window, storing nothing.
    online::LapcloudSettingsWindow* accountWindow() const;

    // What the shell hands the window for reopening it: the main window open now (nullptr
    // when none is), and the show that opens a new one when none is open, running its whole
    // open event before it returns.
    struct ShellHooks {
        std::function<Window1*()> current;
        std::function<Window1*()> show;
    };
    void setShellHooks(ShellHooks hooks) { shellHooks_ = std::move(hooks); }
    // Closes this window, leaving the pod safe; showWindow then opens a new main window on
    // the files App.ClubMember names. showWindow gives nullptr without a shell.
    void closeWindow();
    Window1* showWindow();

    // The two download windows the Upload command opens; the download parts give them.
    void setUploadWindows(std::function<void()> heartRateUpload,
                          std::function<void()> uploadWindow) {
        showHeartRateUpload_ = std::move(heartRateUpload);
        showUploadWindow_ = std::move(uploadWindow);
    }
    // The memory-image upload's window and its timing window.
    UploadWindows& uploadWindows() { return *uploads_; }

    // The window as the reports see it: its report state, tables and report pictures.
    reports::ReportsHost& reportsHost();

    // Test seam: told the name of each step of the open, resized and restore events as it
    // starts.
    static void setStepObserver(std::function<void(const char* step)> observer);

signals:
    void languageChosen(const QString& caption);
    // The open event is done with the language windows of the start.
    void languageWindowsDone();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    using Busy = WindowGuard::Busy;

    void AddMenuHandlers();
    // The controls' open handlers, in creation order, once the controls exist.
    void openControls();
    // The pod controller on the link, with its hooks to this window's label and timers.
    void createPod();
    // The calendar on this window's state and pictures, its controls and steps.
    void bindCalendar();
    // The exports' slice of the window, taken afresh for each command.
    exports::Exports exportsPart();
    exports::OnlineExports onlineExportsPart();
    // The upload windows on this window's store, settings and steps.
    void createUploads();
    // Connects the controls' events to the handlers of the window's parts.
    void connectControls();
    // The chart tabs' change and the hover timers; the option controls, once the controls'
    // open handlers have filled them.
    void connectChartOptions();
    void connectOptionControls();
    void hoverTip(charts::TipChart chart);
    // The chart canvases' open handlers, and their mouse and the zoom-out button's events.
    class ChartCanvases;
    void openChartCanvases();
    void connectChartMouse();
    // What the tip helpers draw over the window; made on first use.
    Canvas* windowGraphics_ = nullptr;
    // Connects the online client's answers to the Socket1 handlers.
    void connectSocket1();
    // Builds with the developer export bind its socket TCP to the export's handlers; nothing
    // in the program connects that socket.
    void connectDevTcpExport();
    void Socket1_answered(const online::Post& post);
    // The selected log's export progress window, when there is one.
    void closeSingleLogExportWindow();
    // The tables' editing handlers, on the set, lap, log, pool and summary tables.
    void connectEditing();
    // The commit of a pending set, lap or pool edit, with the button's checks or without
    // them; and the move of the selected log to the date in its date cell.
    void commitEdits(bool checked);
    void moveToEditedDate(bool fromButton);
    // After a commit or a move: Cancel hidden, the store's derived figures, the canvas, the
    // calendar, the selected log and the tables drawn anew.
    void redrawAfterEdit();
    // Runs a handler of a control, a timer or the USB notifier unless the window is closing,
    // holding the window meanwhile.
    void held(const std::function<void()>& handler);
    void setMenuCaptions();
    // Shows the laps and sets tabs, each with a pause, and returns to the tab shown; false
    // when the window began closing meanwhile.
    bool tabCycle();
    void redrawCharts();
    void step(const char* name);
    // A message for the user. Until the open event has laid the window out it waits, so
    // that it shows over the finished window, not over controls still at their design places.
    // kept: the files kept aside it tells of, let go of as untold once it has been shown.
    void tell(const QString& text, const QStringList& kept = {});
    void showHeldMessages();
    // Closes the settings and help windows, storing nothing: they hold copies of this
    // window's settings, which must not outlive it.
    void closeSettingsWindows();

    AppState& app_;
    MenuModel& menus_;
    Window1State state_;
    Window1Pictures pictures_;
    Window1Controls controls_;
    SerialTransport transport_;
    DeviceLink link_{state_.link, &transport_};
    OnlineService online_;
    online::Socket1 Socket1_;
    QWidget* content_ = nullptr;
    LayoutEvents* layoutEvents_ = nullptr;
    QHash<QString, bool (Window1::*)()> handlers_;
    // The window as its parts see it: their controls, behind each part's own interface.
    class Parts;
    std::unique_ptr<Parts> parts_;
    std::unique_ptr<calendar::Calendar> calendar_;
    std::unique_ptr<edit::EditHandlers> edit_;
    // The notifier uses the pod controller, so it is declared after it and goes first.
    std::unique_ptr<PodController> pod_;
    std::unique_ptr<MyMacUSBNotificationMBS> MacPodPlug;
    std::unique_ptr<UploadWindows> uploads_;
    std::unique_ptr<QTcpSocket> TCP_;
    std::unique_ptr<exports::DevTcpExport> devTcpExport_;
    // Resize and restore lay out only once the open event has laid the window out.
    bool laidOut_ = false;
    // The open event reads the master log while the port script is written and flushed to
    // disk, unless the shell began the read before it made the window; the load step takes
    // what was read.
    void startOpeningLoad();
    bool CreateMasterLog(bool tellFailure, const std::optional<FileStamp>& readInWritersForm);
    masterlog::PendingLoad openingLoad_;
    bool inResize_ = false;
    bool resizeAgain_ = false;
    // From the USB notifier's start to the pod's first search, the open event asks for the
    // ports once for every attached device and once more for the pod; one scan answers
    // them all, until a pod's port is among them (its connection waits, and ports may
    // change meanwhile).
    bool holdPorts_ = false;
    // The open event's user settings step redrew the trend charts from the state its chart
    // step would draw them from: that step leaves them as they are.
    bool trendChartsDrawn_ = false;
    // A progress or technique chart asked for while its tab is hidden is drawn when the tab
    // is shown: one click draws only the chart the user sees, and so does the open event.
    // Whole or within its view port, as asked last. The monthly chart is drawn at once.
    enum class HiddenDraw { None, Whole, Zoomed };
    bool opened_ = false;
    HiddenDraw hiddenProgress_ = HiddenDraw::None;
    HiddenDraw hiddenTechnique_ = HiddenDraw::None;
    // Whether the tab is shown; until the window has opened the session charts take every
    // tab for shown.
    bool chartTabShown(int tab) const;
    bool trendTabShown(int tab) const;
    // Draws what waits for the tab (every tab: -1).
    void drawHiddenCharts(int tab);
    // A session chart asked for while its canvas cannot be seen (its tab hidden, or the chart
    // area held by a day press) is built at once, from what the step reads then, and shown
    // when its tab is, or before anything is printed: the last one asked for. What the step
    // changes of the state (the lap series, the laps zoom and view port, the zoom controls)
    // changes at once, as other steps, the zoom buttons and the tips read it.
    struct HiddenSessionChart {
        std::shared_ptr<chartkit::XYChart> chart;
        // False once the canvas was blanked after the ask: the picture, its hot spots and
        // metrics are then put in place under the blank canvas, as had it been drawn at once.
        bool onCanvas = true;
        // The chart a day press ends on, painted meanwhile on the chart kit's thread.
        std::shared_ptr<chartkit::PictureJob> picture;
    };
    // The picture painted for the session chart now shown, while it is shown.
    std::shared_ptr<chartkit::PictureJob> sessionPictureJob_;
    HiddenSessionChart hiddenSets_;
    HiddenSessionChart hiddenLaps_;
    // A day press's hold of the chart area: its tabs come forward without their charts, and
    // the option controls of the last tab brought forward, and the zoom buttons' state last
    // asked for, wait for the hold's end.
    bool chartAreaHeld_ = false;
    // The chart tab the held press ends on, once it is told (Parts::pressEndsOnTab).
    std::optional<int> pressEndsOn_;
    std::optional<charts::ChartTabControls> heldOptionControls_;
    std::optional<bool> heldZoomButtons_;
    void setZoomButtonsEnabled(bool on);
    // During a day press, a chart the press ends on (endsPress) is painted meanwhile.
    void showOrKeepSessionChart(int tab, std::unique_ptr<chartkit::XYChart> chart, bool endsPress);
    void showSessionChart(int tab, chartkit::XYChart& chart, bool onCanvas);
    // Shows what waits for the tab (every tab: -1), held or not.
    void drawHiddenSessionCharts(int tab);
    // The laps chart kept hidden by a day press, painted on the chart kit's thread once the
    // press is shown, so that its tab finds it ready.
    void startHiddenLapPicture();
    // What the monthly chart on screen shows: drawn from the same, it is left as it is.
    std::optional<charts::MonthChartInputs> monthChartShown_;
    // The blank session chart as clearcanvas painted it last.
    qint64 blankKey_ = 0;
    QSize blankSize_;
    std::optional<QList<PortInfo>> heldPorts_;
    WindowGuard guard_{this};
    std::function<void()> showHeartRateUpload_;
    std::function<void()> showUploadWindow_;
    struct HeldMessage {
        QString text;
        QStringList kept;
    };
    QList<HeldMessage> heldMessages_;
    QPixmap aboutscreen_;
    // The settings and help windows, one of each at most; a child of this window.
    class SettingsWindows;
    SettingsWindows* settingsWindows_ = nullptr;
    SettingsWindows& settingsWindows();
    // The window for a session entered by hand, at most one; a child of this window.
    class NewSessionWindows;
    NewSessionWindows* newSessionWindows_ = nullptr;
    // Closes it, storing nothing: it reads this window's store and settings.
    void closeNewSessionWindow();
    ShellHooks shellHooks_;
    // Club mode's switch to another member: it outlives this window, reaching the one open
    // through the shell's hooks.
    class ClubSwitch;
    // The timers that reach for the pod; a switch stops them before it closes the window.
    void stopPodTimers();
    // The watch set-up window, at most one; it uses this window's device link, so it closes
    // with this window. It hears of the pod's arrival and removal.
    class WatchWindows;
    WatchWindows* watchWindows_ = nullptr;
    WatchWindows& watchWindows();
    void closeWatchWindow();
    // The reports' adapter, which also keeps the log report last built; made on first use.
    // The report windows outlive this window and reach the one open through the shell.
    class ReportsAdapter;
    std::shared_ptr<ReportsAdapter> reports_;
    void connectWatchWindow();
    void watchPodChanged();
};

}  // namespace lanewise
