/*
 * Wraps a QPrinter whose dots start out as points and shows the two dialogs that change it. Both
 * dialog functions first look at one process-wide seam and, where its function is set, take that
 * answer without opening a window. The dialogs work on the set-up's own printer, so orientation
 * and geometry read afterwards give the page as it then stands.
 */
#include "platform/reportengine/Printing.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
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

// pointSizeF is -1 for a font given in pixels; QFontInfo then supplies the size in points. A font
// already in points is left alone.
PointSizedFont::PointSizedFont() : saved_(QApplication::font()) {
    if (saved_.pointSizeF() > 0) {
        return;
    }
    QFont font = saved_;
    font.setPointSizeF(QFontInfo(saved_).pointSizeF());
    QApplication::setFont(font);
    changed_ = true;
}

PointSizedFont::~PointSizedFont() {
    if (changed_) {
        QApplication::setFont(saved_);
    }
}

PrinterSetup::PrinterSetup() : printer_(std::make_unique<QPrinter>(QPrinter::ScreenResolution)) {
    printer_->setResolution(kPointsPerInch);
}

PrinterSetup::~PrinterSetup() = default;

QPageLayout::Orientation PrinterSetup::orientation() const {
    return printer_->pageLayout().orientation();
}

// The lower value becomes the resolution: 600 by 300 gives 300. Zero or less in either leaves it
// unchanged.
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
    // Without a printer of the system's there is only the PDF file, which the page set-up
    // dialog cannot take; the print dialog that follows sets up its page.
    if (setup.printer().outputFormat() != QPrinter::NativeFormat) {
        return true;
    }
    // Declared before the dialog, so destroyed after it: the font is put back once the dialog is
    // gone.
    const PointSizedFont font;
    QPageSetupDialog dialog(&setup.printer(), nullptr);
    return dialog.exec() == QDialog::Accepted;
}

bool showPrintDialog(PrinterSetup& setup) {
    if (seam().print) {
        return seam().print(setup.printer());
    }
    // Its Properties hold the page set-up's preview too.
    const PointSizedFont font;
    QPrintDialog dialog(&setup.printer(), nullptr);
    return dialog.exec() == QDialog::Accepted;
}

// Passing an empty seam brings the real dialogs back.
PrintSeam setPrintSeam(PrintSeam next) {
    return std::exchange(seam(), std::move(next));
}

}  // namespace lanewise::reportengine
