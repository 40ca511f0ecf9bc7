#pragma once
// The two progress windows of the exports to the online service, both titled "Lapcloud
// Export". LapcloudExportWindow counts the logs of an export of many; its Cancel asks the
// export to stop after the log in hand. LapcloudExportWindow1 shows a busy bar while the
// selected log is uploaded; its Cancel abandons that upload.

#include "export/ExportProgressWindow.h"

#include <functional>

namespace lanewise {

class LapcloudExportWindow : public ExportProgressWindow {
    Q_OBJECT
public:
    LapcloudExportWindow();

    // Told when Cancel is pressed; the main window sets its exitexportbool.
    std::function<void()> cancelled;

    // The one window of the process: taken when open, made otherwise.
    static SingleInstance<LapcloudExportWindow>& instance();

protected:
    void BevelButton1_Action() override;
};

class LapcloudExportWindow1 : public ExportProgressWindow {
    Q_OBJECT
public:
    LapcloudExportWindow1();

    // Told when Cancel is pressed, before the window closes: the upload in flight is
    // abandoned. The close box leaves the upload running.
    std::function<void()> cancelled;

    static SingleInstance<LapcloudExportWindow1>& instance();

protected:
    void BevelButton1_Action() override;
};

}  // namespace lanewise
