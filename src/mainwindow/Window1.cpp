#include "mainwindow/Window1.h"

#include "mainwindow/Window1Parts.h"

#include "device/MyMacUSBNotificationMBS.h"
#include "diagnostics/Diagnostics.h"
#include "export/DevTcpExport.h"
#include "mainwindow/controls/LayoutEvents.h"
#include "mainwindow/controls/SizeObjects.h"
#include "platform/Clock.h"
#include "platform/DebugLog.h"
#include "platform/Waits.h"
#include "platform/widgets/ListBoxPopup.h"
#include "platform/widgets/TabPanel.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QTcpSocket>
#include <QTimer>
#include <optional>

namespace lanewise {

namespace {

// The tab cycle pauses this long on each tab, so the tab's chart canvas is shown once.
constexpr qint64 kTabPauseMicros = 500;

std::function<void(const char*)>& stepObserver() {
    static std::function<void(const char*)> observer;
    return observer;
}

}  // namespace

Window1::Window1(AppState& app, MenuModel& menus, QMenuBar* menuBar, const Window1Artwork& artwork)
    : app_(app), menus_(menus) {
    setObjectName(QStringLiteral("Window1"));
    setWindowTitle(QStringLiteral("LanewisePro"));
    // On Linux the menu bar lies inside the window: the content widget holds the controls_.
    setMenuBar(menuBar);
    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("Window1Content"));
    setCentralWidget(content_);
    content_->setMinimumSize(layout::kMinimumSize);
    resize(layout::kDesignSize + QSize(0, menuBar->sizeHint().height()));

    aboutscreen_ = artwork.aboutscreen;
    ListBoxPopup::setArrowPicture(artwork.comboArrow);
    Window1Controls::Pictures icons;
    icons.ZoomIn = artwork.zoomIn;
    icons.ZoomOut = artwork.zoomOut;
    controls_.create(content_, icons);
    parts_ = std::make_unique<Parts>(*this);
    createPod();
    createUploads();
    bindCalendar();
    connectControls();
    connectSocket1();
    openControls();
    connectOptionControls();

    layoutEvents_ = new LayoutEvents(content_);
    layoutEvents_->onResized = [this](QSize) { Event_Resized(); };
    layoutEvents_->onRestored = [this] { Event_Restore(); };

    AddMenuHandlers();
    // The menu bar speaks the window's language as its controls do from the first paint on;
    // the opening's own step comes only after the charts and the tab cycle, whose pauses
    // paint the window.
    setMenuCaptions();
}

Window1::~Window1() = default;

void Window1::setStepObserver(std::function<void(const char*)> observer) {
    stepObserver() = std::move(observer);
}

void Window1::step(const char* name) {
    if (stepObserver()) {
        stepObserver()(name);
    }
}

int Window1::txtsize() const {
    return layout::txtsize(content_->height());
}

void Window1::Event_Open() {
    Busy busy(guard_);
    // A close run from inside one of the steps' waits ends the opening there.
    auto open = [this](const char* name, auto&& action) {
        if (guard_.isClosing()) {
            return false;
        }
        step(name);
        action();
        return !guard_.isClosing();
    };
    open("debug log", [] { qCDebug(lcLanewise) << "window1 open"; }) &&
        open("Make_Table32", [this] { Make_Table32(); }) &&
        open("CalenderYear", [this] { state_.CalenderYear = lanewise::now(); }) &&
        open("CreatePortScript",
             [this] {
                 startOpeningLoad();
                 CreatePortScript();
             }) &&
        open("LoadCSV", [this] { LoadCSV(); }) &&
        open("drawlogdate", [this] { state_.drawlogdate = lanewise::now(); }) &&
        open("SizeObjects",
             [this] {
                 SizeObjects();
                 laidOut_ = true;
                 showHeldMessages();
             }) &&
        open("ImportUserData1",
             [this] {
                 trendChartsDrawn_ = false;
                 ImportUserData1();
             }) &&
        open("ProgressChart",
             [this] {
                 if (!trendChartsDrawn_) {
                     ProgressChart();
                 }
             }) &&
        open("TechniqueChart",
             [this] {
                 if (!trendChartsDrawn_) {
                     TechniqueChart();
                 }
             }) &&
        open("MonthChart",
             [this] {
                 if (!trendChartsDrawn_) {
                     MonthChart();
                 }
                 trendChartsDrawn_ = false;
             }) &&
        open("initialplugin",
             [this] {
                 if (controls_.initialplugin()) {
                     controls_.initialplugin()->start();
                 }
             }) &&
        open("MacPodPlug",
             [this] {
                 holdPorts_ = true;
                 createUsbNotifier();
             }) &&
        open("HrConnectMethod",
             [this] {
                 HrConnectMethod();
                 holdPorts_ = false;
                 heldPorts_.reset();
             }) &&
        open("tab cycle", [this] { tabCycle(); }) &&
        open("menu captions", [this] { setMenuCaptions(); }) &&
        open("close language windows", [this] { emit languageWindowsDone(); });
    opened_ = true;
}

bool Window1::tabCycle() {
    TabPanel* graphs = controls_.Graphs();
    if (!graphs) {
        return !guard_.isClosing();
    }
    const int shown = graphs->value();
    graphs->setValue(4);
    pause(kTabPauseMicros);
    if (guard_.isClosing()) {
        return false;
    }
    graphs->setValue(3);
    pause(kTabPauseMicros);
    if (guard_.isClosing()) {
        return false;
    }
    graphs->setValue(shown);
    return true;
}

void Window1::redrawCharts() {
    step("SizeObjects");
    SizeObjects();
    step("Chart");
    Chart();
    step("ProgressChart");
    ProgressChart();
    step("TechniqueChart");
    TechniqueChart();
    step("MonthChart");
    MonthChart();
}

void Window1::Event_Resized() {
    if (guard_.isClosing() || !laidOut_) {
        return;
    }
    // A resize that arrives during the tab cycle's pauses is done once more afterwards.
    if (inResize_) {
        resizeAgain_ = true;
        return;
    }
    Busy busy(guard_);
    inResize_ = true;
    do {
        resizeAgain_ = false;
        redrawCharts();
        step("tab cycle");
        if (!tabCycle()) {
            break;
        }
    } while (resizeAgain_ && !guard_.isClosing());
    inResize_ = false;
}

void Window1::Event_Restore() {
    if (guard_.isClosing() || !laidOut_) {
        return;
    }
    Busy busy(guard_);
    redrawCharts();
}

void Window1::chooseLanguage(const QString& caption) {
    Busy busy(guard_);
    emit languageChosen(caption);
}

void Window1::Event_Close() {
    closeSettingsWindows();
    closeNewSessionWindow();
    closeWatchWindow();
    ChargeOff();
    if (transport_.isOpen()) {
        transport_.close();
    }
    qCDebug(lcLanewise) << "WINDOW CLOSE";
}

void Window1::closeEvent(QCloseEvent* event) {
    if (!guard_.beginClose()) {
        event->accept();
        return;
    }
    // The pod timers go first, so that nothing of this window acts after it began closing,
    // not even inside the waits of a handler that is still running.
    for (QTimer* timer : findChildren<QTimer*>()) {
        timer->stop();
    }
    // The upload windows work on this window's store, the diagnostics on its pod link.
    uploads_->closeAll();
    Diagnostics::closeOpen();
    // A post waiting for its answer ends now; its handlers run nothing of a closing window.
    Socket1_.abortAll();
    Event_Close();
    event->accept();
    guard_.deleteWhenIdle();
}

}  // namespace lanewise
