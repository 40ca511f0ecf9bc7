#pragma once
// Printing: a printer set-up, its page set-up dialog and the print dialog. Tests answer the
// two dialogs through a seam instead of a window, and print to a PDF file.

#include "platform/reportengine/Report.h"

#include <QFont>
#include <QPrinter>
#include <QString>
#include <functional>
#include <memory>

namespace lanewise::reportengine {

class PrinterSetup {
public:
    // The system's default set-up at 72 dots per inch: one page dot per point.
    PrinterSetup();
    ~PrinterSetup();
    PrinterSetup(const PrinterSetup&) = delete;
    PrinterSetup& operator=(const PrinterSetup&) = delete;

    // The set-up text. Only the empty text, the system's defaults, is understood.
    QString SetupString;

    QPageLayout::Orientation orientation() const;
    // Limits the set-up's resolution in dots per inch; the page is laid out at the lower.
    void setMaxResolution(int horizontal, int vertical);
    int resolution() const;
    // The printable area in dots at the set-up's resolution, for laying a report out.
    PageGeometry geometry() const;

    QPrinter& printer() { return *printer_; }

private:
    std::unique_ptr<QPrinter> printer_;
};

// Shows the page set-up dialog with no parent window; true when the user confirmed it. A
// set-up without a printer of the system's (a PDF file only) has its page set up in the print
// dialog instead, and this returns true at once.
bool showPageSetup(PrinterSetup& setup);
// Shows the print dialog with no parent window; true when a printer was chosen, whose
// graphics is then the set-up's printer.
bool showPrintDialog(PrinterSetup& setup);

// While it lives, the application's font is given in points at the size it has: Qt's page
// preview (in the page set-up dialog and in the print dialog's Properties) draws in a quarter
// of the point size of a default font, which a font given in pixels lacks.
class PointSizedFont {
public:
    PointSizedFont();
    ~PointSizedFont();
    PointSizedFont(const PointSizedFont&) = delete;
    PointSizedFont& operator=(const PointSizedFont&) = delete;

private:
    QFont saved_;
    bool changed_ = false;
};

// Test seam: while set, each dialog is handed to it instead of being shown (a test sets the
// orientation, or a PDF file as the printer) and its answer is taken. Returns the seam it
// replaces, so a test can put that one back.
struct PrintSeam {
    std::function<bool(QPrinter&)> pageSetup;
    std::function<bool(QPrinter&)> print;
    explicit operator bool() const { return pageSetup || print; }
};
PrintSeam setPrintSeam(PrintSeam seam);

}  // namespace lanewise::reportengine
