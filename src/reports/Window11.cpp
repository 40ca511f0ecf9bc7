/*
 * Wraps one report viewer in a top-level window and keeps it at fixed margins from all four edges.
 * Event_Open gives the viewer its way to the main window and, if one is open, a log report with a
 * plain title; a later SetDocument on the viewer replaces it.
 */
#include "reports/Window11.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "platform/reportengine/Printing.h"
#include "reports/GasDataSet.h"

#include <QResizeEvent>

namespace lanewise::reports {

namespace {

constexpr QSize kDesignSize{636, 577};
constexpr QRect kViewer{20, 14, 596, 543};

}  // namespace

Window11::Window11() : viewer_(new ReportViewer(this)) {
    setObjectName(QStringLiteral("Window11"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setWindowTitle(languageText(texts::LogReportWindowTitle));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    viewer_->setObjectName(QStringLiteral("ReportViewer1"));
    resize(kDesignSize);
    viewer_->setGeometry(kViewer);
    // Places the viewer's controls at once, as its resize event waits until the window is shown.
    viewer_->layoutControls(kViewer.size());
}

Window11::~Window11() = default;

SingleInstance<Window11>& Window11::instance() {
    static SingleInstance<Window11> window;
    return window;
}

void Window11::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The viewer follows all four edges.
    const QSize size(event->size().width() - (kDesignSize.width() - kViewer.width()),
                     event->size().height() - (kDesignSize.height() - kViewer.height()));
    // The margins add up to 40 across and 34 down: a window of 736 by 677 gives a viewer of 696 by
    // 643.
    viewer_->setGeometry(QRect(kViewer.topLeft(), size));
    viewer_->layoutControls(size);
}

void Window11::Event_Open(MainWindowReach reach) {
    // Passed on even when no main window is open, because the viewer asks the reach again at each
    // print.
    viewer_->setReach(reach);
    ReportsHost* host = reach ? reach() : nullptr;
    if (!host) {
        return;
    }
    GasDataSet data(*host);
    reportengine::PrinterSetup setup;
    rpt = std::make_unique<GasPricesReport>();
    rpt->Label1->Text = languageText(texts::LogReportPlainTitle);
    if (rpt->Run(data, setup.geometry()) && rpt->Document()) {
        viewer_->SetDocument(reportengine::ReportDocument(*rpt->Document()));
    }
}

}  // namespace lanewise::reports
