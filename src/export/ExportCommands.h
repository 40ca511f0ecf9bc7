#pragma once
// The menu commands that export logs to files: all logs to one CSV file, the selected log to
// a TCX file, and every log of the current user to TCX files in a folder. They ask through
// the program's message boxes and file dialogs and report every end to the user. The main
// window gives them their slice of its state, the window as they see it and its steps.

#include "hub/Window1Steps.h"
#include "model/Store.h"

#include <QDateTime>

class QWidget;

namespace lanewise {

class ListBox;

namespace exports {

// The main window's properties the exports read and write.
struct ExportState {
    const Store& yeararray;
    int& Year;
    QDateTime& drawlogdate;
    const int& reallog;
    const int& UserNumber;
    const bool& Metric;
};

// The main window as the exports see it.
class ExportWindow {
public:
    // The window the dialogs and messages belong to.
    virtual QWidget* dialogParent() = 0;
    // The log list, whose selection the selected-log export reads and sets.
    virtual ListBox* LogDetails() = 0;
    // CalenderScrollBar: the month shown.
    virtual void setScrollValue(int month) = 0;

protected:
    ~ExportWindow() = default;
};

struct Exports {
    ExportState state;
    ExportWindow& window;
    Window1Steps& steps;
};

// File > Export Data > To File: every log of the store to one CSV file. True at every end.
bool ExportDataToFile(Exports& x);
// File > Export Data > To .tcx > Selected Log. False when the user says No or cancels.
bool ToTcxSelectedLog(Exports& x);
// The export of every log of the current user into a folder, one TCX file each; a log whose
// file is there already is skipped. False when the user cancels or stops it.
bool TotcxAllnew(Exports& x);

// The system's fixed texts of the TCX exports.
inline constexpr const char* kLogTypeUnknown = "logtype unknown";
inline constexpr const char* kOpenWaterRefused = "Tcx export is not enabled for Open water swims";

}  // namespace exports
}  // namespace lanewise
