#pragma once
// File > Import Data: the open dialog, the run, the master log's rewrite, its one message
// (which tells whether the logs were saved), then the redraw of the main window. The part is given
// its slice of the window's state, the window as it sees it, and the window's steps.

#include "hub/Window1Steps.h"
#include "model/Store.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace lanewise::csvimport {

struct ImportCommandState {
    Store& yeararray;
    const int& UserNumber;
    const QString& User1;
    const QString& User2;
    const QString& User3;
    const QStringList& s;
    const int& StrokeType;
};

// The main window as the import sees it.
class ImportWindow {
public:
    // The window the dialog and the message belong to.
    virtual QWidget* dialogParent() = 0;
    // The date order of the display locale's short date.
    virtual QString ImportFormat() = 0;
    // The totals and bests of the summary list.
    virtual void FindMax() = 0;
    // A repaint of the calendar canvas.
    virtual void refreshCalender(bool eraseBackground) = 0;
    // Rewrites the master log from the store, without a message of its own; false when it
    // could not be written.
    virtual bool saveMasterLog() = 0;

protected:
    ~ImportWindow() = default;
};

struct ImportPart {
    ImportCommandState state;
    ImportWindow& window;
    Window1Steps& steps;
};

// True at every end.
bool Import_Action(ImportPart& x);

}  // namespace lanewise::csvimport
