// The steps of the main window's events that read and write its files, and its chart steps.
#include "mainwindow/Window1.h"
#include "mainwindow/Window1Parts.h"

#include "app/KeptAtStart.h"
#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "app/userfile/UserFile.h"
#include "charts/ChartTabs.h"
#include "charts/session/ZonesCharts.h"
#include "platform/DebugLog.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/UntoldKept.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/TabPanel.h"
#include "settings/club/ClubMembers.h"
#include "store/MasterLogReader.h"
#include "store/MasterLogWriter.h"

#include <utility>

namespace lanewise {

void Window1::takeOpeningLoad(masterlog::PendingLoad load) {
    openingLoad_ = std::move(load);
}

void Window1::startOpeningLoad() {
    if (!openingLoad_.isFor(app_.ClubMember)) {
        openingLoad_ = masterlog::loadLater(app_.ClubMember, state_.Metric);
    }
}

void Window1::LoadCSV() {
    masterlog::PendingLoad pending = std::exchange(openingLoad_, {});
    masterlog::LoadResult result =
        pending.isFor(app_.ClubMember) ? pending.result.get() : masterlog::load(app_.ClubMember);
    // Another program's file that a save killed before its verdict had moved out of the way
    // is kept aside by this read, and with what a program ended before it told had kept, the
    // user told of all in one message.
    const QStringList kept = masterlog::noteLoad(state_.masterLogGuard, result);
    if (!kept.isEmpty()) {
        tell(keptAtStartText(kept, {texts::MasterLogKeptAtStart, texts::MasterLogManyKeptAtStart,
                                    texts::MasterLogMoreKeptAtStart}),
             kept);
    }
    switch (result.status) {
        case masterlog::LoadStatus::Loaded:
        case masterlog::LoadStatus::Missing:
            state_.yeararray = std::move(result.store);
            FindMax();
            // A file just read and found in the writer's form for this unit is left as it
            // is, unless something has changed it since.
            CreateMasterLog(true,
                            result.writersFormIn == state_.Metric ? result.stamp : std::nullopt);
            break;
        case masterlog::LoadStatus::RowsSkipped:
            // What could be read is shown; the file keeps the rest, so it is not rewritten now.
            state_.yeararray = std::move(result.store);
            FindMax();
            tell(languageText(texts::MasterLogRowsUnread).arg(result.unreadRows()));
            break;
        case masterlog::LoadStatus::HeaderRefused:
            state_.yeararray.clear();
            tell(languageText(texts::MasterLogHeaderRefused));
            FindMax();
            break;
        case masterlog::LoadStatus::CannotOpen:
        case masterlog::LoadStatus::BadMemberName:
            state_.yeararray.clear();
            tell(languageText(texts::MasterLogCannotOpen));
            break;
    }
}

void Window1::tell(const QString& text, const QStringList& kept) {
    if (!laidOut_) {
        heldMessages_ << HeldMessage{text, kept};
        return;
    }
    MsgBox(text, this);
    untold::told(kept);
}

void Window1::showHeldMessages() {
    const QList<HeldMessage> held = std::exchange(heldMessages_, {});
    for (const HeldMessage& message : held) {
        // What is never shown is told at the next start.
        if (guard_.isClosing()) {
            return;
        }
        MsgBox(message.text, this);
        untold::told(message.kept);
    }
}

bool Window1::CreateMasterLog(bool tellFailure) {
    return CreateMasterLog(tellFailure, std::nullopt);
}

bool Window1::CreateMasterLog(bool tellFailure, const std::optional<FileStamp>& readInWritersForm) {
    const masterlog::SaveResult result = masterlog::save(
        state_.yeararray, app_.ClubMember, state_.Metric, state_.masterLogGuard, readInWritersForm);
    if (!result.keptAside.isEmpty()) {
        qCDebug(lcLanewise) << "master log kept as" << result.keptAside;
    }
    // An unread file's copy was announced with the load; another program's file was not.
    if (result.replacedSinceRead) {
        tell(languageText(texts::MasterLogReplaced).arg(result.keptAside), {result.keptAside});
    } else if (!result.keptAside.isEmpty()) {
        untold::told({result.keptAside});
    }
    if (!result.ok()) {
        qCWarning(lcLanewise) << "master log not written:" << result.path << result.error;
        if (tellFailure) {
            tell(languageText(texts::MasterLogNotSaved));
        }
        return false;
    }
    return true;
}

void Window1::ImportUserData1() {
    const UserFileLoad load =
        lanewise::ImportUserData1(state_, app_.ClubMember, state_.userFileGuard);
    bool keptAtReadTold = false;
    for (const UserFileMessage message : load.messages) {
        const QString text = languageText(userFileMessageText(message));
        const bool kept =
            message == UserFileMessage::KeptAside || message == UserFileMessage::UnreadKeptAside;
        if (message == UserFileMessage::KeptAtRead || message == UserFileMessage::OlderKeptAtRead) {
            // All that the reads kept, in one message.
            if (!std::exchange(keptAtReadTold, true)) {
                MsgBox(keptAtStartText(load.keptAtRead,
                                       {texts::UserFileKeptAtStart, texts::UserFileManyKeptAtStart,
                                        texts::UserFileMoreKeptAtStart}),
                       this);
                untold::told(load.keptAtRead);
            }
        } else if (message == UserFileMessage::OlderKeptAside) {
            MsgBox(text.arg(load.olderKeptAside), this);
            untold::told({load.olderKeptAside});
        } else if (kept) {
            MsgBox(text.arg(load.write.keptAside), this);
            untold::told({load.write.keptAside});
        } else {
            MsgBox(text, this);
        }
    }
    if (load.title) {
        setWindowTitle(*load.title);
    }
    // A club member's window whose settings name no watch user carries the member's name,
    // however it came to open (a switch, a rename, a language change).
    if (!app_.ClubMember.isEmpty()) {
        if (const auto title =
                club::memberTitle({state_.User1, state_.User2, state_.User3}, app_.ClubMember)) {
            setWindowTitle(*title);
        }
    }
    if (load.redraw) {
        MonthChart();
        ProgressChart();
        TechniqueChart();
        trendChartsDrawn_ = true;
        FindMax();
        clearcanvas();
        SelectLog();
        DrawLogs();
        if (controls_.Calender()) {
            controls_.Calender()->update();
        }
    }
    // A club member new to the program fills in their own settings.
    if (load.newMemberFile) {
        SetUp_Action();
    }
}

namespace {

charts::TrendChartsPart trendCharts(Window1State& s, charts::TrendChartsWindow& window) {
    return {{s.yeararray, s.UserNumber, s.Metric, s.Year, s.viewport1, s.viewport2,
             s.ImageMapStringProg, s.mImageMapHandlerProg, s.ImageMapStringTech,
             s.mImageMapHandlerTech, s.ImageMapStringTotal, s.mImageMapHandlerTotal},
            window};
}

charts::SessionChartPart sessionChart(Window1State& s, charts::SessionChartWindow& window) {
    return {{s.yeararray,
             s.drawlogdate,
             s.reallog,
             s.UserNumber,
             s.Metric,
             {s.Zone1UpperLimit, s.Zone2UpperLimit, s.Zone3UpperLimit, s.Zone4UpperLimit,
              s.Zone5UpperLimit},
             s.LapChartIsZoomed,
             s.viewport,
             s.ImageMapStringLog,
             s.mImageMapHandlerLog,
             s.ImageMapStringLap,
             s.mImageMapHandlerLap,
             s.HeartRateValues,
             s.HeartRateTimeValues,
             s.CumulativeLapTimes,
             s.LapStrokes,
             s.LapEfficiency,
             s.LapStrokeRate,
             s.LapStrokeLength,
             s.LapSpeed,
             s.lapSeriesSource},
            window};
}

}  // namespace

bool Window1::chartTabShown(int tab) const {
    return !opened_ || trendTabShown(tab);
}

bool Window1::trendTabShown(int tab) const {
    return !controls_.Graphs() || controls_.Graphs()->value() == tab;
}

void Window1::drawHiddenCharts(int tab) {
    charts::TrendChartsPart part = trendCharts(state_, *parts_);
    const auto draw = [&](int chartTab, HiddenDraw& hidden, void (*whole)(charts::TrendChartsPart&),
                          void (*zoomed)(charts::TrendChartsPart&)) {
        if (hidden == HiddenDraw::None || (tab != -1 && tab != chartTab)) {
            return;
        }
        const HiddenDraw asked = std::exchange(hidden, HiddenDraw::None);
        (asked == HiddenDraw::Whole ? whole : zoomed)(part);
    };
    draw(charts::kProgressTab, hiddenProgress_, charts::drawWholeProgressChart,
         charts::ProgressChart1);
    draw(charts::kTechniqueTab, hiddenTechnique_, charts::drawWholeTechniqueChart,
         charts::TechniqueChart1);
    // A day press shows the session chart of the tab it ends on when it lets go.
    if (!chartAreaHeld_ || tab == -1) {
        drawHiddenSessionCharts(tab);
    }
}

void Window1::drawHiddenSessionCharts(int tab) {
    for (const int chartTab : {charts::kSetsTab, charts::kLapsTab}) {
        HiddenSessionChart& hidden = chartTab == charts::kSetsTab ? hiddenSets_ : hiddenLaps_;
        if (!hidden.chart || (tab != -1 && tab != chartTab)) {
            continue;
        }
        const HiddenSessionChart asked = std::exchange(hidden, {});
        sessionPictureJob_ = asked.picture;
        showSessionChart(chartTab, *asked.chart, asked.onCanvas);
        sessionPictureJob_.reset();
    }
}

void Window1::startHiddenLapPicture() {
    if (hiddenLaps_.chart && !hiddenLaps_.picture) {
        hiddenLaps_.picture =
            chartkit::PictureJob::start(hiddenLaps_.chart, charts::hotSpotAddress());
    }
}

void Window1::showOrKeepSessionChart(int tab, std::unique_ptr<chartkit::XYChart> chart,
                                     bool endsPress) {
    // A step that draws nothing there leaves the canvas as it is, or as it is to be.
    if (!chart) {
        return;
    }
    HiddenSessionChart& hidden = tab == charts::kSetsTab ? hiddenSets_ : hiddenLaps_;
    if (chartAreaHeld_ || !chartTabShown(tab)) {
        hidden = {std::move(chart), true, {}};
        // A day press shows the chart of the tab it ends on at its end: the picture is painted
        // meanwhile, away from the window's thread, which goes on with the lists and the
        // calendar. The laps chart's job finds its hot spots too. A laps chart the press does
        // not end on is painted once the press is shown: a large log's laps chart would take
        // the pool's threads from the press's own steps meanwhile. With a trend chart in
        // front, one starts once the press has told the tab it ends on (Parts::pressEndsOnTab).
        const bool laps = tab == charts::kLapsTab;
        if (chartAreaHeld_ && endsPress &&
            (!laps || trendTabShown(tab) || pressEndsOn_ == charts::kLapsTab)) {
            hidden.picture = chartkit::PictureJob::start(
                hidden.chart, laps ? std::optional(charts::hotSpotAddress()) : std::nullopt);
        }
        return;
    }
    hidden = {};
    showSessionChart(tab, *chart, true);
}

void Window1::showSessionChart(int tab, chartkit::XYChart& chart, bool onCanvas) {
    charts::SessionChartPart part = sessionChart(state_, *parts_);
    Canvas* canvas = tab == charts::kSetsTab ? controls_.LogGraph() : controls_.LapGraph();
    const QImage blank = canvas->backdrop();
    if (tab == charts::kSetsTab) {
        charts::showSetsChart(part, chart);
    } else {
        charts::showLapsChart(part, chart);
    }
    if (!onCanvas) {
        canvas->setBackdrop(blank);
    }
}

void Window1::ProgressChart() {
    charts::TrendChartsPart part = trendCharts(state_, *parts_);
    if (!trendTabShown(charts::kProgressTab)) {
        charts::resetProgressView(part);
        hiddenProgress_ = HiddenDraw::Whole;
        return;
    }
    hiddenProgress_ = HiddenDraw::None;
    charts::ProgressChart(part);
}

void Window1::TechniqueChart() {
    charts::TrendChartsPart part = trendCharts(state_, *parts_);
    if (!trendTabShown(charts::kTechniqueTab)) {
        charts::resetTechniqueView(part);
        hiddenTechnique_ = HiddenDraw::Whole;
        return;
    }
    hiddenTechnique_ = HiddenDraw::None;
    charts::TechniqueChart(part);
}

void Window1::redrawWholeProgressChart() {
    charts::TrendChartsPart part = trendCharts(state_, *parts_);
    charts::wholeProgressView(part);
    if (!trendTabShown(charts::kProgressTab)) {
        hiddenProgress_ = HiddenDraw::Whole;
        return;
    }
    hiddenProgress_ = HiddenDraw::None;
    charts::drawWholeProgressChart(part);
}

void Window1::redrawWholeTechniqueChart() {
    charts::TrendChartsPart part = trendCharts(state_, *parts_);
    charts::wholeTechniqueView(part);
    if (!trendTabShown(charts::kTechniqueTab)) {
        hiddenTechnique_ = HiddenDraw::Whole;
        return;
    }
    hiddenTechnique_ = HiddenDraw::None;
    charts::drawWholeTechniqueChart(part);
}

void Window1::ProgressChart1() {
    if (!trendTabShown(charts::kProgressTab)) {
        hiddenProgress_ = HiddenDraw::Zoomed;
        return;
    }
    hiddenProgress_ = HiddenDraw::None;
    charts::TrendChartsPart part = trendCharts(state_, *parts_);
    charts::ProgressChart1(part);
}

void Window1::TechniqueChart1() {
    if (!trendTabShown(charts::kTechniqueTab)) {
        hiddenTechnique_ = HiddenDraw::Zoomed;
        return;
    }
    hiddenTechnique_ = HiddenDraw::None;
    charts::TrendChartsPart part = trendCharts(state_, *parts_);
    charts::TechniqueChart1(part);
}

void Window1::ProgressPrint() {
    charts::TrendChartsPart part = trendCharts(state_, *parts_);
    charts::ProgressPrint(part);
}

void Window1::TechniquePrint() {
    charts::TrendChartsPart part = trendCharts(state_, *parts_);
    charts::TechniquePrint(part);
}

void Window1::MonthChart() {
    // Drawn at once behind its tab too, where it costs only its twelve bars: the tab switch
    // then draws no chart, and a tip its timer drew there meanwhile is still on it.
    charts::TrendChartsPart part = trendCharts(state_, *parts_);
    charts::MonthChart(part, monthChartShown_);
}

void Window1::MonthPrint() {
    charts::TrendChartsPart part = trendCharts(state_, *parts_);
    charts::MonthPrint(part);
}

void Window1::RptTotalsGraph() {
    charts::TrendChartsPart part = trendCharts(state_, *parts_);
    charts::RptTotalsGraph(part);
}

void Window1::RptProgGraph() {
    charts::TrendChartsPart part = trendCharts(state_, *parts_);
    charts::RptProgGraph(part);
}

void Window1::RptTechGraph() {
    charts::TrendChartsPart part = trendCharts(state_, *parts_);
    charts::RptTechGraph(part);
}

void Window1::Chart() {
    charts::SessionChartPart part = sessionChart(state_, *parts_);
    charts::SessionCharts built = charts::buildChart(part);
    // A day press ends on the laps tab for a log with a laps chart, on the sets tab otherwise.
    const bool lapsShown = built.laps != nullptr;
    showOrKeepSessionChart(charts::kSetsTab, std::move(built.sets), !lapsShown);
    showOrKeepSessionChart(charts::kLapsTab, std::move(built.laps), true);
}

void Window1::Chart2() {
    charts::SessionChartPart part = sessionChart(state_, *parts_);
    showOrKeepSessionChart(charts::kSetsTab, charts::buildChart2(part), false);
}

void Window1::RptLogGraph() {
    charts::SessionChartPart part = sessionChart(state_, *parts_);
    charts::RptLogGraph(part);
}

void Window1::RptLapGraph() {
    charts::SessionChartPart part = sessionChart(state_, *parts_);
    charts::RptLapGraph(part);
}

void Window1::Chart1() {
    charts::SessionChartPart part = sessionChart(state_, *parts_);
    showOrKeepSessionChart(charts::kLapsTab, charts::buildChart1(part), true);
}

// The zones charts are drawn on the laps canvas at once, over a laps chart waiting for its
// tab, which is put in place first.
void Window1::ZonesChart() {
    drawHiddenSessionCharts(charts::kLapsTab);
    charts::SessionChartPart part = sessionChart(state_, *parts_);
    charts::ZonesChart(part);
}

void Window1::ZonesChart1() {
    drawHiddenSessionCharts(charts::kLapsTab);
    charts::SessionChartPart part = sessionChart(state_, *parts_);
    charts::ZonesChart1(part);
}

void Window1::ZonesChartPrint() {
    charts::SessionChartPart part = sessionChart(state_, *parts_);
    charts::ZonesChartPrint(part);
}

void Window1::ChartPrint() {
    charts::SessionChartPart part = sessionChart(state_, *parts_);
    charts::ChartPrint(part, controls_.Graphs()->value());
}

}  // namespace lanewise
