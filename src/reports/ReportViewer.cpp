/*
 * Shows a laid-out report page by page and lays a fresh one out for the printer. SetDocument leads
 * to SetCurrentPage, which keeps the page as a picture, sets the scroll range and asks for a
 * repaint; the canvas passes its paint and mouse events back to the viewer. Scrolling and zooming
 * change only which part of the kept picture is drawn. Printing merely checks that a document is
 * shown: its data comes through the reach from the main window open at that moment.
 */
#include "reports/ReportViewer.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "platform/DebugLog.h"
#include "platform/reportengine/Printing.h"
#include "reports/GasDataSet.h"
#include "reports/GasPricesReport.h"
#include "reports/GraphReport.h"
#include "reports/ReportCommands.h"

#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

namespace lanewise::reports {

namespace {

constexpr QSize kDesignSize{454, 530};
constexpr int kScrollBarWidth = 16;
constexpr int kButtonTop = 494;
constexpr QSize kButton{80, 22};
// The printer set-up's limit in dots per inch.
constexpr int kPrintResolution = 300;

// The picture of the graph report for a chart tab.
std::optional<ReportPicture> graphReportPicture(int tab) {
    // Tabs outside 0 to 4 have no picture, and the caller then leaves its picture table empty.
    switch (tab) {
        case 0:
            return ReportPicture::RptProgPic;
        case 1:
            return ReportPicture::RptTechPic;
        case 2:
            return ReportPicture::RptTotalsPic;
        case 3:
            return ReportPicture::RptLogPic;
        case 4:
            return ReportPicture::LapPic;
        default:
            return std::nullopt;
    }
}

}  // namespace

ReportViewerCanvas::ReportViewerCanvas(ReportViewer& viewer, QWidget* parent)
    : QWidget(parent), viewer_(viewer) {
    setObjectName(QStringLiteral("Canvas1"));
    setFocusPolicy(Qt::NoFocus);
}

void ReportViewerCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    viewer_.Canvas1_Paint(painter);
}

void ReportViewerCanvas::mousePressEvent(QMouseEvent* event) {
    if (viewer_.Canvas1_MouseDown()) {
        event->accept();
    }
}

ReportViewer::ReportViewer(QWidget* parent)
    : QWidget(parent),
      canvas_(new ReportViewerCanvas(*this, this)),
      scrollBar_(new QScrollBar(Qt::Vertical, this)),
      previous_(new QPushButton(languageText(texts::ReportViewerPrevious), this)),
      next_(new QPushButton(languageText(texts::ReportViewerNext), this)),
      print_(new QPushButton(languageText(texts::ReportViewerPrint), this)) {
    setObjectName(QStringLiteral("ReportViewer"));
    scrollBar_->setObjectName(QStringLiteral("ScrollBar1"));
    scrollBar_->setRange(0, 100);
    scrollBar_->setValue(0);
    scrollBar_->setSingleStep(1);
    scrollBar_->setPageStep(20);
    scrollBar_->setTracking(true);
    previous_->setObjectName(QStringLiteral("PushButton1"));
    next_->setObjectName(QStringLiteral("PushButton2"));
    print_->setObjectName(QStringLiteral("PushButton3"));
    for (QPushButton* button : {previous_, next_, print_}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    resize(kDesignSize);
    // Qt holds a hidden widget's resize event back until it is shown, so the controls are placed
    // here directly. SetCurrentPage needs the canvas height even before that.
    layoutControls(kDesignSize);
    // Scrolling changes no state of the viewer: the repaint reads the bar's value in
    // Canvas1_Paint.
    connect(scrollBar_, &QScrollBar::valueChanged, canvas_, [this] { canvas_->update(); });
    connect(previous_, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(next_, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    connect(print_, &QPushButton::clicked, this, [this] { PushButton3_Action(); });
}

void ReportViewer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutControls(event->size());
}

void ReportViewer::layoutControls(QSize size) {
    const int w = size.width();
    const int h = size.height();
    // Canvas and scroll bar follow every edge but the buttons' strip; Previous keeps its
    // distance to the left edge, Next and Print theirs to the right.
    const int strip = kDesignSize.height() - 476;
    // At the design size of 454 by 530 the strip is 54 high, the canvas 438 by 476, and the scroll
    // bar starts at x 438.
    canvas_->setGeometry(0, 0, w - kScrollBarWidth, h - strip);
    scrollBar_->setGeometry(w - kScrollBarWidth, 0, kScrollBarWidth, h - strip);
    const int top = h - (kDesignSize.height() - kButtonTop);
    // The buttons' top stays 36 above the bottom edge. Widening the viewer from 454 to 554 moves
    // Next from x 187 to 287 and Print from 279 to 379, while Previous stays at 95.
    previous_->setGeometry(QRect(QPoint(95, top), kButton));
    next_->setGeometry(QRect(QPoint(w - (kDesignSize.width() - 187), top), kButton));
    print_->setGeometry(QRect(QPoint(w - (kDesignSize.width() - 279), top), kButton));
}

void ReportViewer::SetDocument(reportengine::ReportDocument document) {
    mDocument = std::move(document);
    mCurrentPage = 1;
    if (mDocument->PageCount() >= 1) {
        SetCurrentPage(1);
    }
}

// Pages count from 1. The callers in this class pass only numbers from 1 to PageCount(). The page
// is fetched once here, so painting just copies from mCurrentPicture.
void ReportViewer::SetCurrentPage(int number) {
    mCurrentPage = number;
    mCurrentPicture = mDocument ? mDocument->Page(number) : QImage();
    // A page no taller than the canvas does not scroll.
    scrollBar_->setMaximum(std::max(0, mCurrentPicture.height() - canvas_->height()));
    // With a page 1000 high on a canvas of 476, the maximum is 524, which brings the last row to
    // the canvas's lower edge.
    scrollBar_->setValue(0);
    // setValue(0) sends no signal when the bar already stands at 0, so the repaint is requested
    // explicitly.
    canvas_->update();
}

void ReportViewer::Canvas1_Paint(QPainter& painter) {
    const int w = canvas_->width();
    const int h = canvas_->height();
    if (mCurrentPicture.isNull()) {
        // The outline is drawn one pixel past the given width and height, so the 1 is taken off to
        // keep the right and bottom lines on the canvas.
        painter.drawRect(0, 0, w - 1, h - 1);
        return;
    }
    const int s = scrollBar_->value();
    if (!Zoomed) {
        // A page narrower or shorter than the canvas leaves part of it uncovered, so the
        // background is filled first.
        painter.fillRect(0, 0, w, h, palette().window());
        painter.drawImage(QPoint(0, 0), mCurrentPicture, QRect(0, s, w, h));
    } else {
        // Half the width and height stretched over the whole canvas gives the double size: a
        // canvas of 438 by 476 shows a part of 219 by 238, starting at row s.
        painter.drawImage(QRect(0, 0, w, h), mCurrentPicture, QRect(0, s, w / 2, h / 2));
    }
}

// Flips between single and double size and keeps the scroll position. The returned true makes the
// canvas accept the click.
bool ReportViewer::Canvas1_MouseDown() {
    Zoomed = !Zoomed;
    canvas_->update();
    return true;
}

void ReportViewer::PushButton1_Action() {
    // Before the first document mCurrentPage is 0, so the button does nothing then either.
    if (mCurrentPage > 1) {
        SetCurrentPage(mCurrentPage - 1);
    }
}

void ReportViewer::PushButton2_Action() {
    if (mDocument && mCurrentPage < mDocument->PageCount()) {
        SetCurrentPage(mCurrentPage + 1);
    }
}

void ReportViewer::PushButton3_Action() {
    // Without a document or a main window to read there is nothing to print.
    ReportsHost* host = reach_ ? reach_() : nullptr;
    if (!mDocument || !host) {
        return;
    }
    // Both reports are constructed but only one is run. The graph report is needed early for the
    // name of its picture control, under which the chart is filed below.
    GasDataSet data(*host);
    reportengine::PrinterSetup setup;
    GasPricesReport log;
    GraphReport graph;
    // The print says what the window shows.
    log.Label1->Text = logReportHeading(*host);
    // The report pictures of tabs 0 to 3 are drawn only for reports, so the shown one is
    // drawn now; the laps tab prints the chart as it is on screen.
    const int tab = host->Graphs();
    if (tab >= 0 && tab <= 3) {
        host->reportGraph(tab);
    }
    QHash<QString, QImage> pictures;
    if (const auto which = graphReportPicture(tab)) {
        pictures.insert(graph.Picture1->name, host->picture(*which));
    }
    // The limit is set before the dialogs open, and the geometry is read only after both are
    // confirmed, so the layout uses the settings chosen there. Cancelling the page set-up skips
    // the print dialog too.
    setup.setMaxResolution(kPrintResolution, kPrintResolution);
    if (!reportengine::showPageSetup(setup) || !reportengine::showPrintDialog(setup)) {
        return;
    }
    const bool logReport = host->ReportType() == 1;
    // The cast gives both arms of the conditional the common base type; two sibling report types
    // would not compile here.
    reportengine::Report& report = logReport ? static_cast<reportengine::Report&>(log) : graph;
    if (!report.Run(data, setup.geometry()) || !report.Document()) {
        return;
    }
    // The log report gets an empty picture table, the graph report the one filled above.
    const reportengine::ReportDocument printed(*report.Document(),
                                               logReport ? QHash<QString, QImage>() : pictures);
    // Declared after setup, so it is destroyed before the printer it paints on, also on the early
    // return.
    QPainter painter;
    if (!painter.begin(&setup.printer())) {
        return;
    }
    printed.Print(painter, setup.printer());
    // Ending the painter closes the print job, so the log line is written after the pages have
    // been handed over.
    painter.end();
    qCDebug(lcLanewise) << (logReport ? "printing rpt" : "printing rpt2");
}

}  // namespace lanewise::reports
