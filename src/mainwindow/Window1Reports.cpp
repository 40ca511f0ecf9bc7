// The Reports menu's commands and the window as the reports see it.
#include "mainwindow/Window1.h"

#include "charts/ChartTabs.h"
#include "platform/widgets/ListBoxPopup.h"
#include "platform/widgets/TabPanel.h"
#include "reports/GasPricesReport.h"
#include "reports/ReportCommands.h"
#include "reports/ReportsHost.h"

#include <QPointer>

namespace lanewise {

// Answers the reports from the window's live state, controls and pictures. It keeps no copies of
// them, so a value asked for twice can differ if the window changed in between.
class Window1::ReportsAdapter : public reports::ReportsHost {
public:
    explicit ReportsAdapter(Window1& w) : w_(w) {}

    int ReportType() const override { return w_.state_.ReportType; }
    void setReportType(int type) override { w_.state_.ReportType = type; }
    int logselected() const override { return w_.state_.logselected; }
    QString logDetailsCell(int row, int column) const override {
        return w_.controls_.LogDetails()->cell(row, column);
    }
    QString setDetailsCell(int row, int column) const override {
        return w_.controls_.SetDetails()->cell(row, column);
    }
    int setDetailsRowCount() const override { return w_.controls_.SetDetails()->rowCount(); }
    QString poolDetailsCell(int row, int column) const override {
        return w_.controls_.PoolDetails()->cell(row, column);
    }
    int UserNumber() const override { return w_.state_.UserNumber; }
    QString User(int number) const override {
        const Window1State& s = w_.state_;
        // 1 gives User1 and 2 gives User2; any other number, 0 included, gives User3.
        return number == 1 ? s.User1 : (number == 2 ? s.User2 : s.User3);
    }
    QString ClubMember() const override { return w_.app_.ClubMember; }
    QString PrintSettings() const override { return w_.app_.PrintSettings; }
    QString Units() const override { return w_.state_.Units(); }
    QString RptUnits() const override { return w_.state_.RptUnits(); }
    int Graphs() const override { return w_.controls_.Graphs()->value(); }

    // A chart asked for while its tab was hidden is drawn before anything is printed, so
    // the window stands as it would had every chart been drawn at once.
    void printChart(reports::PrintMethod method) override {
        w_.drawHiddenCharts(-1);
        switch (method) {
            case reports::PrintMethod::MonthPrint:
                w_.MonthPrint();
                break;
            case reports::PrintMethod::ChartPrint:
                w_.ChartPrint();
                break;
            case reports::PrintMethod::ProgressPrint:
                w_.ProgressPrint();
                break;
            case reports::PrintMethod::TechniquePrint:
                w_.TechniquePrint();
                break;
            // Nothing is printed, but the hidden charts have been drawn by now all the same.
            case reports::PrintMethod::None:
                break;
        }
    }

    void reportGraph(int tab) override {
        w_.drawHiddenCharts(-1);
        // Tab 0 makes the progress picture, 1 the technique, 2 the totals and 3 the log picture.
        // Another number makes none, though the hidden charts are still drawn first.
        switch (tab) {
            case 0:
                w_.RptProgGraph();
                break;
            case 1:
                w_.RptTechGraph();
                break;
            case 2:
                w_.RptTotalsGraph();
                break;
            case 3:
                w_.RptLogGraph();
                break;
            default:
                break;
        }
    }

    // Hands out a reference to the window's own image, not a copy, so a later redraw of that chart
    // changes what the caller sees, and a change by the caller reaches the window.
    QImage& picture(reports::ReportPicture which) override {
        Window1Pictures& p = w_.pictures_;
        switch (which) {
            case reports::ReportPicture::ChartPrintPic:
                return p.ChartPrintPic;
            case reports::ReportPicture::Printpic:
                return p.Printpic;
            case reports::ReportPicture::RptProgPic:
                return p.RptProgPic;
            case reports::ReportPicture::RptTechPic:
                return p.RptTechPic;
            case reports::ReportPicture::RptTotalsPic:
                return p.RptTotalsPic;
            case reports::ReportPicture::RptLogPic:
                return p.RptLogPic;
            case reports::ReportPicture::LapPic:
                // Leaves the switch instead of returning, because this picture may still have to
                // be drawn below; the others are returned as they stand.
                break;
        }
        // The laps picture a report prints is the window's own: drawn first if it waits.
        w_.drawHiddenSessionCharts(charts::kLapsTab);
        return p.LapPic;
    }

    QPicture& drawing(reports::ReportDrawing which) override {
        Window1Pictures& p = w_.pictures_;
        // Any value other than ChartPrint selects PrintDrawing.
        return which == reports::ReportDrawing::ChartPrint ? p.ChartPrintDrawing : p.PrintDrawing;
    }

    // The log report the Log Report command built last.
    std::unique_ptr<reports::GasPricesReport> rpt;

private:
    Window1& w_;
};

// The adapter is made on the first call and kept, so the log report stored in its rpt outlasts the
// command that built it.
reports::ReportsHost& Window1::reportsHost() {
    if (!reports_) {
        reports_ = std::make_shared<ReportsAdapter>(*this);
    }
    return *reports_;
}

namespace {

// The report windows read whichever main window is open when they paint or print; without a
// shell only this one.
reports::MainWindowReach reachOf(const Window1::ShellHooks& hooks, Window1* self) {
    // QPointer turns null when the window is destroyed. A report window that still holds the
    // returned function then gets a null host instead of a dangling pointer.
    QPointer<Window1> window(self);
    // The hook is copied into the lambda, which may run long after the hooks reference passed in
    // has ended.
    return [current = hooks.current, window]() -> reports::ReportsHost* {
        // With a hook set, its answer is final: if it returns null there is no fall back to the
        // captured window. A window that is closing counts as none, so callers must expect a null
        // host.
        Window1* w = current ? current() : window.data();
        return w && !w->isClosing() ? &w->reportsHost() : nullptr;
    };
}

}  // namespace

bool Window1::GraphReport_Action() {
    // The host serves the command now, while the reach function finds the main window again for
    // later painting and printing.
    return reports::GraphReport_Action(reportsHost(), reachOf(shellHooks_, this));
}

bool Window1::LogReport_Action() {
    // Called for its effect: it makes sure reports_ is set before the next line dereferences it.
    // The adapter itself is needed there because rpt is not part of the ReportsHost interface.
    reportsHost();
    return reports::LogReport_Action(*reports_, reports_->rpt, reachOf(shellHooks_, this));
}

}  // namespace lanewise
