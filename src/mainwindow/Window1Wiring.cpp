// The main window joined to its parts: the controls' open handlers, the calendar's hold on
// the window, the controls' and timers' events, the pod and its USB notifier, the layout
// pass, and the steps that fill the log list, the summary and the selected log's tables.
#include "mainwindow/Window1.h"

#include "mainwindow/Window1Parts.h"

#include "charts/ChartTabs.h"
#include "charts/session/BlankChart.h"
#include "device/FtdiPortQuery.h"
#include "device/MyMacUSBNotificationMBS.h"
#include "device/PortScript.h"
#include "loglists/LogListsView.h"
#include "mainwindow/DeviceTexts.h"
#include "mainwindow/Window1SelectLog.h"
#include "mainwindow/controls/LayoutEvents.h"
#include "mainwindow/controls/SizeObjects.h"
#include "platform/Clock.h"
#include "platform/Numbers.h"
#include "platform/Waits.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/ListBoxPopup.h"
#include "platform/widgets/TabPanel.h"
#include "store/MasterLogReader.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace lanewise {

namespace {

// The calendar's pause after showing each chart tab on a day press.
constexpr qint64 kCalendarPauseMicros = 500;
constexpr int kChargeLoopMillis = 5000;

// The system's USB notifier, its events passed on while the window is held.
class HeldUsbNotifier : public UsbNotifier {
public:
    using Hold = std::function<void(const std::function<void()>& event)>;

    HeldUsbNotifier(std::unique_ptr<UsbNotifier> system, Hold hold)
        : system_(std::move(system)), hold_(std::move(hold)) {}

    bool start() override {
        if (!system_) {
            return false;
        }
        connect(system_.get(), &UsbNotifier::DeviceAdded, this, [this](const UsbDevice& device) {
            hold_([this, &device] { emit DeviceAdded(device); });
        });
        connect(system_.get(), &UsbNotifier::DeviceRemoved, this, [this](const UsbDevice& device) {
            hold_([this, &device] { emit DeviceRemoved(device); });
        });
        return system_->start();
    }

private:
    std::unique_ptr<UsbNotifier> system_;
    Hold hold_;
};

// A new picture of the layout's size, blank until something is drawn into it.
QImage newPicture(const QSize& size) {
    QImage picture(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

void refreshList(QWidget* list) {
    if (auto* table = qobject_cast<ListBox*>(list)) {
        // A list's rows are in its viewport; its frame and scroll bars repaint themselves when
        // they change, and a repaint of the whole list would repaint the window beneath it
        // too. The rows put in since are laid out now, which repaints the viewport, so that it
        // paints once and not again when the toolkit's delayed layout of the rows comes round.
        table->doItemsLayout();
    } else if (list) {
        list->update();
    }
}

}  // namespace

void Window1::SetDetails_Open() {
    state_.s = {QString(),
                QStringLiteral("Free"),
                QStringLiteral("Fly"),
                QStringLiteral("Back"),
                QStringLiteral("Breast"),
                QStringLiteral("Drill")};
}

void Window1::openControls() {
    // The set table opens before the stroke filters, which copy its stroke names.
    SetDetails_Open();
    // The captions include the swim-type filter's rows: SwimTypeFilter_Open would add them
    // a second time.
    controls_.applyCaptions();
    controls_.fillStrokeFilters(state_.s);
    openChartCanvases();
}

int Window1::Parts::txtsize() {
    return w_.txtsize();
}
QSize Window1::Parts::calenderSize() {
    return c_.Calender()->size();
}
void Window1::Parts::refreshCalender(bool eraseBackground) {
    // The month's picture brought up to date first: only the cells that changed are painted
    // again and sent to the screen.
    c_.Calender()->refresh(eraseBackground, calendar::UpdateCalender(*w_.calendar_));
}
int Window1::Parts::scrollValue() {
    return c_.CalenderScrollBar()->value();
}
void Window1::Parts::setScrollValue(int month) {
    c_.CalenderScrollBar()->setValue(month);
}
QString Window1::Parts::filterText() {
    return c_.SwimTypeFilter()->currentText();
}
void Window1::Parts::addFilterRow(const QString& text) {
    c_.SwimTypeFilter()->addItem(text);
}
void Window1::Parts::setYearCaption(const QString& text) {
    c_.CalenderGroupBox()->setText(text);
}
int Window1::Parts::graphsTab() {
    return c_.Graphs()->value();
}
void Window1::Parts::setGraphsTab(int tab) {
    c_.Graphs()->setValue(tab);
}
void Window1::Parts::setLogPanelTab(int tab) {
    c_.LogPanel()->setValue(tab);
}
void Window1::Parts::refreshLogDetails() {
    refreshList(c_.LogDetails());
}
void Window1::Parts::refreshSetDetails() {
    refreshList(c_.SetDetails());
}
void Window1::Parts::holdChartPaints(bool held) {
    // The pages keep the canvases shown as they are and the tab strip as it is, so no canvas
    // is hidden or shown, and the window beneath them is not painted, until the press ends.
    // The option controls below the tabs take the states of the tab the press ends on then:
    // only those that changed paint, once.
    w_.chartAreaHeld_ = held;
    w_.pressEndsOn_.reset();
    if (!held) {
        if (const std::optional<charts::ChartTabControls> controls =
                std::exchange(w_.heldOptionControls_, std::nullopt)) {
            setOptionControls(*controls);
        }
        if (const std::optional<bool> zoom = std::exchange(w_.heldZoomButtons_, std::nullopt)) {
            w_.setZoomButtonsEnabled(*zoom);
        }
        // The session chart asked for during the press, on the tab it ends on, is put in
        // place before the area paints.
        w_.drawHiddenSessionCharts(c_.Graphs()->value());
        w_.startHiddenLapPicture();
    }
    c_.Graphs()->holdPages(held);
    // Each chart goes on showing its picture until the press ends; one whose picture the press
    // left as it was is not painted again.
    for (Canvas* area :
         std::initializer_list<Canvas*>{c_.ProgressGraph(), c_.TechniqueGraph(), c_.TotalsGraph(),
                                        c_.LogGraph(), c_.LapGraph()}) {
        if (area) {
            area->holdPaints(held);
        }
    }
    holdListPaints(held);
}
void Window1::Parts::letListsPaint() {
    holdListPaints(false);
}
void Window1::Parts::holdListPaints(bool held) {
    // The lists the press fills paint their rows and scroll bars once too: a list whose scroll
    // bar comes or goes fits its columns to the new width, and sets its scroll bar's range
    // again, only when the toolkit's timer comes round, after the press's first pause has
    // painted them. Meanwhile the rows keep their pixels where they stand when the scroll bar
    // comes or goes: the viewport, resized while it does not paint, would otherwise have the
    // panel beneath paint over all of its old area, the rows shown, in that pause.
    for (ListBox* list : std::initializer_list<ListBox*>{c_.LogDetails(), c_.SetDetails(),
                                                         c_.PoolDetails(), c_.LapDetails()}) {
        if (!list) {
            continue;
        }
        list->viewport()->setAttribute(Qt::WA_StaticContents, held);
        list->viewport()->setUpdatesEnabled(!held);
        if (QWidget* bar = list->verticalScrollBar()->parentWidget(); bar && bar != list) {
            bar->setUpdatesEnabled(!held);
        }
    }
}
void Window1::Parts::pressEndsOnTab(int tab) {
    // A laps chart built from now on is painted as soon as it is built. One built while a
    // trend chart was in front, before the press told its tab, was kept for its tab without a
    // picture; the press ends on it, so it is painted now, beside the lists the press fills,
    // rather than on the window's thread as the press ends.
    if (!w_.chartAreaHeld_) {
        return;
    }
    w_.pressEndsOn_ = tab;
    if (tab == charts::kLapsTab) {
        w_.startHiddenLapPicture();
    }
}
void Window1::Parts::pause() {
    lanewise::pause(kCalendarPauseMicros);
}
QDateTime Window1::Parts::now() {
    return lanewise::now();
}

ListBox* Window1::Parts::LogDetails() {
    return c_.LogDetails();
}
QWidget* Window1::Parts::SaveChanges() {
    return c_.SaveChanges();
}
QWidget* Window1::Parts::Cancel() {
    return c_.Cancel();
}
ListBox* Window1::Parts::Summary() {
    return c_.Summary();
}

void Window1::Parts::setStatus(PodStatus status) {
    c_.setPodStatus(deviceText(status));
}
void Window1::Parts::chargeLoopTimer(bool on) {
    if (on) {
        c_.ChargeLoopTimer()->setSingleShot(false);
        c_.ChargeLoopTimer()->start(kChargeLoopMillis);
    } else {
        c_.ChargeLoopTimer()->stop();
    }
}
void Window1::Parts::hrConnectTimer(bool on) {
    if (on) {
        c_.HrConnect()->start();
    } else {
        c_.HrConnect()->stop();
    }
}
QList<PortInfo> Window1::Parts::ports() {
    return w_.ports();
}

QWidget* Window1::Parts::dialogParent() {
    return &w_;
}
void Window1::Parts::setExportEnabled(bool enabled) {
    w_.menus_.setEnabled(QStringLiteral("Export"), enabled);
}
void Window1::Parts::closeSetUpWindow() {
    if (settings::SetUpWindow* window = w_.setUpWindow()) {
        window->close();
    }
}

void Window1::bindCalendar() {
    calendar_.reset(new calendar::Calendar{
        {state_.yeararray, state_.Year, state_.drawlogdate, state_.CalenderYear, state_.CalcDate,
         state_.MonthColor, state_.ResDate, state_.logselected, state_.reallog, state_.UserNumber,
         state_.Metric, pictures_.buffer, pictures_.weekdaylabel},
        *parts_,
        *this});
}

void Window1::held(const std::function<void()>& handler) {
    // A close inside one of the handler's waits must not delete the window under it, and
    // nothing of the window acts once it began closing.
    guard_.held(handler);
}

void Window1::connectControls() {
    auto calendarStep = [this](void (*step)(calendar::Calendar&)) {
        return [this, step] { held([this, step] { step(*calendar_); }); };
    };
    controls_.Calender()->onPaint = [this](QPainter& painter, const QRect&) {
        const std::optional<QRegion> changed = calendar::Calender_Paint(*calendar_, painter);
        // What changed beyond the part painted, with no refresh asking for it, comes next.
        Canvas* canvas = controls_.Calender();
        const QRegion beyond =
            (changed ? *changed : QRegion(canvas->rect())) - canvas->paintingRegion();
        if (!beyond.isEmpty()) {
            canvas->update(beyond);
        }
    };
    controls_.Calender()->paintCovers = [this] {
        return calendar::paintCoversCanvas(*calendar_, controls_.Calender()->size());
    };
    controls_.Calender()->onMouseDown = [this](int x, int y) {
        bool capture = false;
        held([&] { capture = calendar::Calender_MouseDown(*calendar_, x, y); });
        return capture;
    };
    controls_.WeekDay()->onPaint = [this](QPainter& painter, const QRect&) {
        calendar::WeekDay_Paint(*calendar_, painter);
    };
    connect(controls_.CalenderScrollBar(), &QScrollBar::valueChanged, this,
            calendarStep(calendar::CalenderScrollBar_ValueChanged));
    connect(controls_.NxtMnth(), &QPushButton::clicked, this,
            calendarStep(calendar::NxtMnth_Action));
    connect(controls_.PrvMnth(), &QPushButton::clicked, this,
            calendarStep(calendar::PrvMnth_Action));
    connect(controls_.NxtYr(), &QPushButton::clicked, this, calendarStep(calendar::NxtYr_Action));
    connect(controls_.PrvYr(), &QPushButton::clicked, this, calendarStep(calendar::PrvYr_Action));
    connect(controls_.SwimTypeFilter(), &QComboBox::currentIndexChanged, this,
            calendarStep(calendar::SwimTypeFilter_Change));

    connectEditing();
    connectChartOptions();
    connectChartMouse();

    connect(controls_.ChargeLoopTimer(), &QTimer::timeout, this,
            [this] { held([this] { pod_->ChargeLoopTimer_Action(); }); });
    connect(controls_.initialplugin(), &QTimer::timeout, this,
            [this] { held([this] { pod_->initialplugin_Action(); }); });
    connect(controls_.HrConnect(), &QTimer::timeout, this,
            [this] { held([this] { pod_->HrConnect_Action(); }); });
    connect(controls_.LoadAppButton(), &QPushButton::clicked, this,
            [this] { held([this] { LoadAppButton_Action(); }); });
    connect(controls_.Exportbut(), &QPushButton::clicked, this,
            [this] { held([this] { Exportbut_Action(); }); });
    connectDevTcpExport();
}

void Window1::createPod() {
    // A child of the window, so that the close stops its timer with the window's own.
    pod_ = std::make_unique<PodController>(link_, *parts_, this);
}

void Window1::createUsbNotifier() {
    auto notifier = std::make_unique<HeldUsbNotifier>(
        lanewise::createUsbNotifier(), [this](const std::function<void()>& event) { held(event); });
    MacPodPlug = std::make_unique<MyMacUSBNotificationMBS>(*pod_, std::move(notifier));
    connectWatchWindow();
}

void Window1::HrConnectMethod() {
    pod_->HrConnectMethod();
}

QList<PortInfo> Window1::ports() {
    if (!holdPorts_) {
        return availablePorts();
    }
    if (!heldPorts_) {
        heldPorts_ = availablePorts();
    }
    const QList<PortInfo> list = *heldPorts_;
    for (const PortInfo& port : list) {
        if (isPodPortName(port.name)) {
            holdPorts_ = false;
            heldPorts_.reset();
            break;
        }
    }
    return list;
}

void Window1::ChargeOff() {
    link_.ChargeOff();
}

void Window1::Make_Table32() {
    link_.Make_Table32();
}

void Window1::CreatePortScript() {
    // Nothing reads the script; a failed write is only noted in the debug log.
    lanewise::CreatePortScript();
}

QString Window1::FTDICOM() {
    const FtdiPortAnswer answer = lanewise::FTDICOM(state_.link, QLatin1String(kFtdiLibrary));
    if (const auto* status = std::get_if<PodStatus>(&answer.label)) {
        controls_.setPodStatus(deviceText(*status));
    } else if (const auto* text = std::get_if<QString>(&answer.label)) {
        controls_.setPodStatus(*text);
    }
    return answer.port;
}

void Window1::SizeObjects() {
    const layout::WindowLayout placement =
        layout::SizeObjects(content_->size(), controls_.captionWidths());
    controls_.applyLayout(placement);
    pictures_.buffer = newPicture(placement.buffer);
    pictures_.weekdaylabel = newPicture(placement.weekdaylabel);
    pictures_.clearchart = newPicture(placement.clearchart);
    // The calendar goes to the shown day's month, month and year together: a press on a day
    // of a neighbouring month shown on the page, then a resize, shows that day's month, never
    // its month number in the year on show. With the shown day in the month on show nothing
    // changes, in a year without logs too, which is why the month scroll bar's rule for a
    // year (January when it holds no log) is not asked. So a resize with January of a year
    // the store does not hold on show, the year buttons having left the shown day in March of
    // a later year, shows that March: a resize returns the calendar to the shown day's month.
    if (state_.drawlogdate.isValid()) {
        const QDate shown = state_.drawlogdate.date();
        controls_.CalenderScrollBar()->setValue(shown.month());
        state_.Year = shown.year();
    } else {
        if (state_.CalenderYear.isValid()) {
            state_.Year = state_.CalenderYear.date().year();
        }
        scrolltoday();
    }
    clearcanvas();
    controls_.setFinalWidths();
    controls_.setFinalWidths1();
    layoutEvents_->laidOutAt(content_->size());
}

void Window1::scrolltoday() {
    calendar::scrolltoday(*calendar_);
}

void Window1::clearcanvas() {
    QImage& picture = pictures_.clearchart;
    if (picture.isNull()) {
        return;
    }
    // Blank already at the canvas's size unless painted over since (a new key) or resized.
    const QSize size = controls_.LogGraph()->size();
    if (picture.cacheKey() != blankKey_ || size != blankSize_) {
        charts::paintBlankChart(picture, size);
        blankKey_ = picture.cacheKey();
        blankSize_ = size;
    }
    controls_.LogGraph()->setBackdrop(picture);
    controls_.LapGraph()->setBackdrop(picture);
    hiddenSets_.onCanvas = false;
    hiddenLaps_.onCanvas = false;
}

void Window1::SelectLog() {
    logview::SelectLog(state_, controls_, *this);
    if (edit_) {
        edit_->setRowsShown();
    }
}

void Window1::DrawLogs() {
    loglists::DrawLogs(state_.yeararray, controls_.SwimTypeFilter()->currentText(),
                       {state_.drawlogdate.date(), state_.UserNumber, state_.Metric, state_.Units(),
                        state_.Zone5UpperLimit},
                       *parts_);
}

void Window1::FindMax() {
    const loglists::FindMaxResult r =
        loglists::FindMax(state_.yeararray, state_.UserNumber, state_.Metric, state_.Units(),
                          lanewise::today(), *parts_);
    // The window keeps 32-bit totals; the sums are 64-bit so that they saturate, not wrap.
    state_.TotalDistance = clampInt32(r.totals.TotalDistance);
    state_.TotalCalories = clampInt32(r.totals.TotalCalories);
    state_.MaxDistance = r.totals.MaxDistance;
    state_.MaxCalories = r.totals.MaxCalories;
    state_.MaxSpeed = r.totals.MaxSpeed;
    state_.MaxEfficiency = r.totals.MaxEfficiency;
}

// The heart-rate download.
bool Window1::Parts::writeMasterLog() {
    return w_.CreateMasterLog();
}
Store Window1::Parts::readMasterLogBack() {
    return masterlog::load(w_.app_.ClubMember).store;
}
void Window1::Parts::LoadCSV() {
    w_.LoadCSV();
}
exports::UploadResult Window1::Parts::ExportLapcloudMethod(int year, int dayOfYear, int index) {
    return w_.ExportLapcloudMethod(year, dayOfYear, index);
}

}  // namespace lanewise
