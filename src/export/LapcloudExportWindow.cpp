#include "export/LapcloudExportWindow.h"

#include "platform/widgets/FitTexts.h"

#include <QLabel>
#include <QProgressBar>

namespace lanewise {

LapcloudExportWindow::LapcloudExportWindow()
    : ExportProgressWindow(QStringLiteral("Lapcloud Export")) {
    Label1_Open();
    BevelButton1_Open();
    makeRoomForTexts(this);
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

// Its caption and button keep their English texts in every language, and its bar only says
// that the upload is under way.
LapcloudExportWindow1::LapcloudExportWindow1()
    : ExportProgressWindow(QStringLiteral("Lapcloud Export")) {
    Label1->setText(QStringLiteral("Exporting log"));
    Label1->setGeometry(187, 54, 81, 20);
    ProgressBar1->setRange(0, 0);
}

void LapcloudExportWindow1::BevelButton1_Action() {
    if (cancelled) {
        cancelled();
    }
    ExportProgressWindow::BevelButton1_Action();
}

SingleInstance<LapcloudExportWindow1>& LapcloudExportWindow1::instance() {
    static SingleInstance<LapcloudExportWindow1> window;
    return window;
}

}  // namespace lanewise
