#include "export/LapcloudExportWindow.h"

namespace lanewise {

LapcloudExportWindow::LapcloudExportWindow()
    : ExportProgressWindow(QStringLiteral("Lapcloud Export")) {
    Label1_Open();
    BevelButton1_Open();
}

void LapcloudExportWindow::BevelButton1_Action() {
    if (cancelled) {
        cancelled();
    }
    ExportProgressWindow::BevelButton1_Action();
}

SingleInstance<LapcloudExportWindow>& LapcloudExportWindow::instance() {
    static SingleInstance<LapcloudExportWindow> window;
    return window;
}

}  // namespace lanewise
