#include "reports/ReportCommands.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "platform/Clock.h"
#include "platform/Dates.h"
#include "platform/reportengine/Printing.h"
#include "reports/GasDataSet.h"
#include "reports/PrintPreviewWin.h"
#include "reports/Window11.h"

#include <QPainter>

namespace lanewise::reports {

namespace {

constexpr QSize kPage{1000, 796};
constexpr int kTitleBaseline = 40;
constexpr int kLegendBaseline = 60;
constexpr double kChartScale = 0.8;

QColor rgb(quint32 value) {
    return QColor(static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>(value & 0xFF));
}

}  // namespace

QImage composeGraphPage(ReportsHost& host) {
    const int user = host.UserNumber();
    const QString name =
        graphReportName(user, host.User(1), host.User(2), host.User(3), host.ClubMember());
    const QDate date = today();
    QImage page(kPage, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(
        0, kTitleBaseline,
        languageText(texts::GraphReportTitle) + name + QLatin1Char(' ') + shortDate(date));
    font.setBold(false);
    painter.setFont(font);

    const GraphLegend legend = graphLegend(host.Graphs(), host.Units());
    // A print method that draws nothing leaves no picture, rather than an earlier chart.
    QImage& chart = host.picture(ReportPicture::ChartPrintPic);
    chart = QImage();
    if (legend.method != PrintMethod::None) {
        host.printChart(legend.method);
    }
    for (const LegendEntry& entry : legend.entries) {
        painter.setPen(rgb(entry.colour));
        painter.drawText(entry.x, kLegendBaseline, entry.text);
    }
    if (!chart.isNull()) {
        painter.drawImage(QRect(0, kChartTop, scaled(chart.width(), kChartScale),
                                scaled(chart.height(), kChartScale)),
                          chart, chart.rect());
    }
    painter.end();
    return page;
}

bool GraphReport_Action(ReportsHost& host, const MainWindowReach& reach) {
    host.picture(ReportPicture::Printpic) = composeGraphPage(host);
    auto& windows = PrintPreviewWin::instance();
    windows.get()->setReach(reach);
    windows.show();
    return true;
}

bool LogReport_Action(ReportsHost& host, std::unique_ptr<GasPricesReport>& rpt,
                      const MainWindowReach& reach) {
    GasDataSet data(host);
    reportengine::PrinterSetup setup;
    rpt = std::make_unique<GasPricesReport>();
    host.setReportType(1);
    const int user = host.UserNumber();
    QString name = userName(user, host.User(1), host.User(2), host.User(3));
    if (name.isEmpty()) {
        name = QStringLiteral("NA");
    }
    rpt->Label1->Text =
        logReportTitle(languageText(texts::LogReportTitle), user, name, host.RptUnits());
    if (!rpt->Run(data, setup.geometry()) || !rpt->Document()) {
        return true;
    }
    auto& windows = Window11::instance();
    bool created = false;
    Window11* window = windows.get(&created);
    if (created) {
        window->Event_Open(reach);
        window->show();
    }
    window->ReportViewer1()->SetDocument(reportengine::ReportDocument(*rpt->Document()));
    return true;
}

}  // namespace lanewise::reports
