#pragma once
// The main window as the reports see it: its report state, its tables, the chart pictures
// drawn for printing and the steps that draw them. The report windows outlive a main window
// (a change of language or club member opens a new one), so they reach the one open now
// through a MainWindowReach each time they need it.

#include "reports/GraphPage.h"
#include "reports/ReportTables.h"

#include <QImage>
#include <QPicture>
#include <QString>
#include <functional>

namespace lanewise::reports {

// The pictures of the graph report's page as drawings: the chart and the page.
enum class ReportDrawing { ChartPrint, Page };

enum class ReportPicture {
    ChartPrintPic,
    Printpic,
    RptProgPic,
    RptTechPic,
    RptTotalsPic,
    RptLogPic,
    LapPic,
};

class ReportsHost : public ReportTables {
public:
    virtual void setReportType(int type) = 0;
    virtual int UserNumber() const = 0;
    // User1 to User3 for 1 to 3.
    virtual QString User(int number) const = 0;
    virtual QString ClubMember() const = 0;
    virtual QString PrintSettings() const = 0;
    virtual QString Units() const = 0;
    virtual QString RptUnits() const = 0;
    // The chart tab shown: 0 progress, 1 technique, 2 monthly, 3 sets, 4 laps.
    virtual int Graphs() const = 0;
    // Draws the shown chart for the Graph Report command into ChartPrintPic.
    virtual void printChart(PrintMethod method) = 0;
    // Draws the report picture of chart tab 0 to 3 (RptProgPic, RptTechPic, RptTotalsPic,
    // RptLogPic).
    virtual void reportGraph(int tab) = 0;
    virtual QImage& picture(ReportPicture which) = 0;
    // ChartPrintPic and Printpic as drawings, which a printer gets with their texts as text.
    virtual QPicture& drawing(ReportDrawing which) = 0;
};

// The open main window's host, or null when none is open.
using MainWindowReach = std::function<ReportsHost*()>;

}  // namespace lanewise::reports
