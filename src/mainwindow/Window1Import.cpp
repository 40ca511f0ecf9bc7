// The main window's CSV import: its date order and time form, and the menu command.
#include "import/ImportCommand.h"
#include "import/ImportFields.h"
#include "mainwindow/Window1.h"
#include "mainwindow/Window1Parts.h"

namespace lanewise {

QString Window1::ImportFormat() const {
    return csvimport::importFormat();
}

QString Window1::formattime(const QString& text) const {
    return csvimport::formattime(text);
}

bool Window1::Import_Action() {
    csvimport::ImportPart x{{state_.yeararray, state_.UserNumber, state_.User1, state_.User2,
                             state_.User3, state_.s, state_.StrokeType},
                            *parts_,
                            *this};
    return csvimport::Import_Action(x);
}

// The import's view of the window.
QString Window1::Parts::ImportFormat() {
    return w_.ImportFormat();
}
void Window1::Parts::FindMax() {
    w_.FindMax();
}
void Window1::Parts::CreateMasterLog() {
    w_.CreateMasterLog();
}
bool Window1::Parts::saveMasterLog() {
    // The import's message tells of a failure itself.
    return w_.CreateMasterLog(false);
}

}  // namespace lanewise
