#include "platform/reportengine/Printing.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <algorithm>
#include <utility>

namespace lanewise::reportengine {

namespace {

constexpr int kPointsPerInch = 72;

PrintSeam& seam() {
    static PrintSeam current;
    return current;
}

}  // namespace

PrinterSetup::PrinterSetup() : printer_(std::make_unique<QPrinter>(QPrinter::ScreenResolution)) {
    printer_->setResolution(kPointsPerInch);
}

PrinterSetup::~PrinterSetup() = default;

QPageLayout::Orientation PrinterSetup::orientation() const {
    return printer_->pageLayout().orientation();
}

void PrinterSetup::setMaxResolution(int horizontal, int vertical) {
    const int limit = std::min(horizontal, vertical);
    if (limit > 0) {
        printer_->setResolution(limit);
    }
}

int PrinterSetup::resolution() const {
    return printer_->resolution();
}

PageGeometry PrinterSetup::geometry() const {
    const QRect area = printer_->pageLayout().paintRectPixels(printer_->resolution());
    return {static_cast<double>(area.width()), static_cast<double>(area.height()),
            static_cast<double>(printer_->resolution())};
}

bool showPageSetup(PrinterSetup& setup) {
    if (seam().pageSetup) {
        return seam().pageSetup(setup.printer());
    }
    QPageSetupDialog dialog(&setup.printer(), nullptr);
    return dialog.exec() == QDialog::Accepted;
}

bool showPrintDialog(PrinterSetup& setup) {
    if (seam().print) {
        return seam().print(setup.printer());
    }
    QPrintDialog dialog(&setup.printer(), nullptr);
    return dialog.exec() == QDialog::Accepted;
}

PrintSeam setPrintSeam(PrintSeam next) {
    return std::exchange(seam(), std::move(next));
}

}  // namespace lanewise::reportengine
