// The memory-image upload joined to the main window: its slice of the store and settings, the
// window as the upload sees it, and the timing window's command.
#include "mainwindow/Window1.h"

#include "mainwindow/Window1Parts.h"

#include "export/AutoExport.h"
#include "export/LapcloudExportWindow.h"
#include "platform/DebugLog.h"

namespace lanewise {

void Window1::createUploads() {
    const imageupload::UploadSlice slice{state_.yeararray, state_.s, state_.StrokeType,
                                         state_.AutoExport};
    uploads_ = std::make_unique<UploadWindows>(
        slice, *parts_, *this, link_,
        [this](const std::function<void()>& action) { held(action); });
}

bool Window1::Testmode_Action() {
    uploads_->showTestWindow();
    return true;
}

void Window1::Parts::refreshCalender() {
    refreshCalender(false);
}

namespace {

// The automatic export's upload call and export window for the logs of an upload.
class UploadExportHooks : public exports::AutoExportHooks {
public:
    UploadExportHooks(std::function<exports::UploadResult(const LogPlace&)> upload, bool& cancel)
        : upload_(std::move(upload)), cancel_(cancel) {}
    exports::UploadResult upload(const LogPlace& log) override {
        qCDebug(lcLanewise) << "import valid logs export call";
        return upload_(log);
    }
    void showExportProgress(int percent) override {
        LapcloudExportWindow* w = LapcloudExportWindow::instance().show();
        bool& cancel = cancel_;
        w->cancelled = [&cancel] { cancel = true; };
        w->showProgress(percent);
    }
    void closeExportProgress() override { LapcloudExportWindow::instance().close(); }

private:
    std::function<exports::UploadResult(const LogPlace&)> upload_;
    bool& cancel_;
};

}  // namespace

void Window1::Parts::exportNewLogs(const std::vector<LogPlace>& created) {
    Window1State& s = w_.state_;
    UploadExportHooks hooks(
        [this](const LogPlace& log) {
            return w_.ExportLapcloudMethod(log.year, log.dayOfYear, log.index);
        },
        s.exitexportbool);
    // This path tells nothing of an export that ended early: the export window closes.
    exports::autoExport(created, {s.Exportcomp, s.exitexportbool, s.rIvarEmailTrue}, hooks);
}

}  // namespace lanewise
