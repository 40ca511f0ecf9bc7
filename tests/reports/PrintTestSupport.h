#pragma once
// Answers the page set-up and print dialogs for a test: the orientation chosen, OK or Cancel
// in each, and a PDF file as the printer; remembers where the printable area starts.

#include "platform/reportengine/Printing.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace lanewise::reports::testing {

class PrintAnswers {
public:
    PrintAnswers(QString pdf, QPageLayout::Orientation orientation) : pdf_(std::move(pdf)) {
        previous_ = reportengine::setPrintSeam(
            {[this, orientation](QPrinter& printer) {
                 ++pageSetups;
                 printer.setPageOrientation(orientation);
                 return confirmPageSetup;
             },
             [this](QPrinter& printer) {
                 ++printDialogs;
                 printer.setOutputFormat(QPrinter::PdfFormat);
                 printer.setOutputFileName(pdf_);
                 origin = printer.pageLayout().paintRectPixels(printer.resolution()).topLeft();
                 resolution = printer.resolution();
                 return confirmPrint;
             }});
    }
    ~PrintAnswers() { reportengine::setPrintSeam(previous_); }
    PrintAnswers(const PrintAnswers&) = delete;
    PrintAnswers& operator=(const PrintAnswers&) = delete;

    bool confirmPageSetup = true;
    bool confirmPrint = true;
    int pageSetups = 0;
    int printDialogs = 0;
    // The printable area's corner on the page, in the printer's dots, and their resolution.
    QPoint origin;
    int resolution = 0;

private:
    QString pdf_;
    reportengine::PrintSeam previous_;
};

// Collects Qt's warnings and errors (not the program's debug lines) while it lives.
class QtWarnings {
public:
    QtWarnings() {
        active() = this;
        previous_ = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext&, const QString& message) {
                if (type != QtDebugMsg && type != QtInfoMsg && active()) {
                    active()->lines << message;
                }
            });
    }
    ~QtWarnings() {
        qInstallMessageHandler(previous_);
        active() = nullptr;
    }
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;

    QStringList lines;

private:
    static QtWarnings*& active() {
        static QtWarnings* current = nullptr;
        return current;
    }
    QtMessageHandler previous_;
};

}  // namespace lanewise::reports::testing
