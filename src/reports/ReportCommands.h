#pragma once
// The Reports menu's commands: the graph report's page, shown in the print preview, and the
// log report of the selected log, shown in the report window.

#include "reports/GasPricesReport.h"
#include "reports/ReportsHost.h"

#include <QImage>
#include <memory>

namespace lanewise::reports {

// Draws the shown chart for print and composes the page around it: the title with the name
// and today's date, the tab's legend, the chart at 80 %. Without a chart picture the page has
// title and legend only. Returns the page's picture for the preview and keeps the same page
// as a drawing in the host (ReportDrawing::Page), which is what a printer gets.
QImage composeGraphPage(ReportsHost& host);

// Stores the page in Printpic and shows the preview, reading the main window through reach.
bool GraphReport_Action(ReportsHost& host, const MainWindowReach& reach);

// The log report's title for the current user: the language's lead, the user number, the
// name ("NA" when it is empty) and the unit. The report window and its print both read it.
QString logReportHeading(const ReportsHost& host);

// Lays the log report out and shows it in the report window; rpt keeps the report.
bool LogReport_Action(ReportsHost& host, std::unique_ptr<GasPricesReport>& rpt,
                      const MainWindowReach& reach);

}  // namespace lanewise::reports
