/*
 * Runs the two report commands against the main window's host. The graph command has the host draw
 * the chart, lays the same page out twice, once as a drawing and once as pixels, and stores the
 * pixels in Printpic before the preview is shown. The log command sets the host's report type,
 * runs a GasPricesReport over the host's data and gives the resulting document to the viewer in
 * the single report window.
 */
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

constexpr int kTitleBaseline = 40;
constexpr int kLegendBaseline = 60;
constexpr double kChartScale = 0.8;

// Unpacks 0xRRGGBB: 0xFF8000 gives red 255, green 128 and blue 0. Bits above the lowest 24 are
// ignored.
QColor rgb(quint32 value) {
    return QColor(static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>(value & 0xFF));
}

// The title, the key and the chart at 80 % from (0, 75). The chart comes as its drawing where
// one is given, else as its picture, whose size places either.
void drawGraphPage(QPainter& painter, const QString& title, const GraphLegend& legend,
                   const QImage& chart, const QPicture* chartDrawing) {
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(0, kTitleBaseline, title);
    font.setBold(false);
    painter.setFont(font);
    for (const LegendEntry& entry : legend.entries) {
        painter.setPen(rgb(entry.colour));
        painter.drawText(entry.x, kLegendBaseline, entry.text);
    }
    // This return also guards the divisions by the chart's width and height below, which a null
    // image would make divisions by zero.
    if (chart.isNull()) {
        return;
    }
    const QRect frame(0, kChartTop, scaled(chart.width(), kChartScale),
                      scaled(chart.height(), kChartScale));
    if (!chartDrawing || chartDrawing->isNull()) {
        // Filtered: a scale of 80 % taken pixel by pixel drops every fifth column and row,
        // and with them the stems of letters and the one-pixel lines.
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(frame, chart, chart.rect());
        painter.restore();
        return;
    }
    // The factors come from the whole-pixel frame rather than from kChartScale, so the drawing
    // fills just the rectangle the image would: a chart 101 wide in a frame of 81 is scaled by
    // 81/101, about 0.802. The clip cuts off strokes that the recorded drawing makes beyond the
    // chart's edges.
    painter.save();
    painter.setClipRect(frame);
    painter.translate(frame.topLeft());
    painter.scale(double(frame.width()) / chart.width(), double(frame.height()) / chart.height());
    painter.drawPicture(0, 0, *chartDrawing);
    painter.restore();
}

}  // namespace

QImage composeGraphPage(ReportsHost& host) {
    const int user = host.UserNumber();
    const QString name =
        graphReportName(user, host.User(1), host.User(2), host.User(3), host.ClubMember());
    const QString title =
        languageText(texts::GraphReportTitle) + name + QLatin1Char(' ') + shortDate(today());

    const GraphLegend legend = graphLegend(host.Graphs(), host.Units());
    // A print method that draws nothing leaves no picture, rather than an earlier chart.
    QImage& chart = host.picture(ReportPicture::ChartPrintPic);
    // Both are references into the host, so what printChart draws there is read below without
    // fetching it again. They are cleared before that call, not after.
    QPicture& chartDrawing = host.drawing(ReportDrawing::ChartPrint);
    chart = QImage();
    chartDrawing = QPicture();
    if (legend.method != PrintMethod::None) {
        host.printChart(legend.method);
    }

    // The inner block ends the painter before the drawing is stored, because a QPicture is
    // complete only once its painter has finished.
    QPicture drawing;
    {
        QPainter painter(&drawing);
        drawGraphPage(painter, title, legend, chart, &chartDrawing);
    }
    host.drawing(ReportDrawing::Page) = drawing;

    // A new QImage holds undefined pixels, hence the white fill. The null drawing makes
    // drawGraphPage take the smoothed image path.
    QImage page(kGraphPage, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    drawGraphPage(painter, title, legend, chart, nullptr);
    // Ended by hand: the painter would otherwise still be active on the page while it is being
    // returned.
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

QString logReportHeading(const ReportsHost& host) {
    const int user = host.UserNumber();
    QString name = userName(user, host.User(1), host.User(2), host.User(3));
    if (name.isEmpty()) {
        name = QStringLiteral("NA");
    }
    return logReportTitle(languageText(texts::LogReportTitle), user, name, host.RptUnits());
}

bool LogReport_Action(ReportsHost& host, std::unique_ptr<GasPricesReport>& rpt,
                      const MainWindowReach& reach) {
    GasDataSet data(host);
    reportengine::PrinterSetup setup;
    rpt = std::make_unique<GasPricesReport>();
    // Set before the layout runs, so it stays 1 even when Run fails. The viewer's Print button
    // reads it to choose the log report.
    host.setReportType(1);
    rpt->Label1->Text = logReportHeading(host);
    if (!rpt->Run(data, setup.geometry()) || !rpt->Document()) {
        return true;
    }
    auto& windows = Window11::instance();
    bool created = false;
    Window11* window = windows.get(&created);
    // Event_Open has to come before SetDocument below, since it fills the viewer with a report of
    // its own that the command's document then replaces. A window that already exists just gets
    // the new document.
    if (created) {
        window->Event_Open(reach);
        window->show();
    }
    window->ReportViewer1()->SetDocument(reportengine::ReportDocument(*rpt->Document()));
    return true;
}

}  // namespace lanewise::reports
