#pragma once
// The progress window of the exports to the online service, titled "Lapcloud Export". Its
// Cancel button asks the export in progress to stop after the log in hand.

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

}  // namespace lanewise
