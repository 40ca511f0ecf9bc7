/*
 * Shows the drawn graph page and prints it without holding a copy: both paths ask the host through
 * reach_ each time, the screen for an image by way of Printpic, the printer for a recorded
 * drawing. The canvas inside the container calls back into the window when it paints. Until
 * setReach has been called, both paths find no page. On resizing, widths follow the window and
 * heights stay fixed.
 */
#include "reports/PrintPreviewWin.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "platform/reportengine/Printing.h"

#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>

namespace lanewise::reports {

namespace {

constexpr QSize kDesignSize{1050, 641};
// The preview keeps its height whatever the window's; the canvas keeps the page's.
constexpr QRect kControl{5, 31, 1035, 605};
// The canvas is 796 high inside a container of 605, which clips it: 605 - 6 = 599 rows of the page
// can be seen.
constexpr QRect kCanvas{4, 6, 1016, 796};
constexpr int kContainerDesignWidth = 1026;
constexpr double kPortraitScale = 0.7;

}  // namespace

PrintPreviewCanvas::PrintPreviewCanvas(PrintPreviewWin& window, QWidget* parent)
    : QWidget(parent), window_(window) {
    setObjectName(QStringLiteral("Canvas1"));
    setFocusPolicy(Qt::NoFocus);
}

void PrintPreviewCanvas::paintEvent(QPaintEvent*) {
    const QImage page = window_.Printpic();
    if (page.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), page);
}

PrintPreviewContainer::PrintPreviewContainer(PrintPreviewWin& window, QWidget* parent)
    : QWidget(parent), canvas_(new PrintPreviewCanvas(window, this)) {
    setObjectName(QStringLiteral("PrintPreviewControl"));
    setFocusPolicy(Qt::NoFocus);
    canvas_->setGeometry(kCanvas);
}

void PrintPreviewContainer::resizeEvent(QResizeEvent* event) {
    // The canvas keeps its margin to the container's right edge.
    const int right = kContainerDesignWidth - kCanvas.right() - 1;
    // QRect::right() is x + width - 1, hence the extra 1 above: 1026 - 1019 - 1 = 6, so a
    // container 1035 wide gets a canvas of 1035 - 4 - 6 = 1025.
    canvas_->setGeometry(kCanvas.x(), kCanvas.y(), event->size().width() - kCanvas.x() - right,
                         kCanvas.height());
}

// The container is handed *this before the window is complete; that works because the canvas
// constructor just stores the reference and the page is not read before a paint.
PrintPreviewWin::PrintPreviewWin()
    : control_(new PrintPreviewContainer(*this, this)),
      cancel_(new QPushButton(this)),
      print_(new QPushButton(this)) {
    setObjectName(QStringLiteral("PrintPreviewWin"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(kDesignSize);
    control_->setGeometry(kControl);
    cancel_->setObjectName(QStringLiteral("CancelButton"));
    cancel_->setGeometry(96, 4, 80, 22);
    print_->setObjectName(QStringLiteral("PrintButton"));
    print_->setGeometry(4, 4, 80, 22);
    for (QPushButton* button : {cancel_, print_}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    setTabOrder(cancel_, print_);
    cancel_->setText(languageText(texts::PreviewCancel));
    print_->setText(languageText(texts::PreviewPrint));
    setWindowTitle(languageText(texts::PreviewTitle));
    connect(print_, &QPushButton::clicked, this, [this] { PrintButton_Action(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { CancelButton_Action(); });
}

SingleInstance<PrintPreviewWin>& PrintPreviewWin::instance() {
    static SingleInstance<PrintPreviewWin> window;
    return window;
}

QImage PrintPreviewWin::Printpic() const {
    ReportsHost* host = reach_ ? reach_() : nullptr;
    return host ? host->picture(ReportPicture::Printpic) : QImage();
}

void PrintPreviewWin::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int right = kDesignSize.width() - kControl.right() - 1;
    // The right margin is 1050 - 1039 - 1 = 10, so at the design width the control gets 1050 - 5 -
    // 10 = 1035.
    control_->setGeometry(kControl.x(), kControl.y(), width() - kControl.x() - right,
                          kControl.height());
}

void PrintPreviewWin::PrintButton_Action() {
    reportengine::PrinterSetup setup;
    ReportsHost* host = reach_ ? reach_() : nullptr;
    setup.SetupString = host ? host->PrintSettings() : QString();
    // A refused page setup skips the print dialog, and refusing either prints nothing.
    if (!reportengine::showPageSetup(setup) || !reportengine::showPrintDialog(setup)) {
        return;
    }
    // The page is read at the click; without one nothing is printed.
    host = reach_ ? reach_() : nullptr;
    // The host was asked for again after the dialogs, since the main window behind the first
    // pointer may have closed meanwhile.
    const QPicture page = host ? host->drawing(ReportDrawing::Page) : QPicture();
    if (page.isNull()) {
        return;
    }
    QPrinter& printer = setup.printer();
    QPainter painter;
    if (!painter.begin(&printer)) {
        return;
    }
    // The page's drawing plays at the size it has on a screen; one pixel of the page is one
    // dot of the printer, at 70 % in portrait.
    const double factor = setup.orientation() == QPageLayout::Landscape ? 1.0 : kPortraitScale;
    // Whole pixels are scaled and divided back, so the portrait factors differ slightly: 700 /
    // 1000 = 0.7 across, 557 / 796 = about 0.69975 down.
    const double sx = double(scaled(kGraphPage.width(), factor)) / kGraphPage.width();
    const double sy = double(scaled(kGraphPage.height(), factor)) / kGraphPage.height();
    // The resolution ratio cancels the enlargement of the playback: a 96 dpi page on a 600 dpi
    // printer plays 6.25 times larger, and 0.7 * 96 / 600 = 0.112 brings it to 0.7 dots a pixel.
    painter.scale(sx * page.logicalDpiX() / printer.logicalDpiX(),
                  sy * page.logicalDpiY() / printer.logicalDpiY());
    painter.drawPicture(0, 0, page);
    painter.end();
}

void PrintPreviewWin::CancelButton_Action() {
    instance().close();
}

}  // namespace lanewise::reports
