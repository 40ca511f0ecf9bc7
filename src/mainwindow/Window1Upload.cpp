// The memory-image upload joined to the main window: its slice of the store and settings, the
// window as the upload sees it, and the timing window's command.
#include "mainwindow/Window1.h"

#include "mainwindow/Window1Parts.h"

namespace lanewise {

void Window1::createUploads() {
    const imageupload::UploadSlice slice{state_.yeararray, state_.s, state_.StrokeType,
                                         state_.AutoExport};
    uploads_ = std::make_unique<UploadWindows>(
        slice, *parts_, *this, [this](const std::function<void()>& action) { held(action); });
    showUploadWindow_ = [this] { uploads_->showUploadWindow(); };
}

bool Window1::Testmode_Action() {
    uploads_->showTestWindow();
    return true;
}

void Window1::Parts::refreshCalender() {
    refreshCalender(false);
}

void Window1::Parts::exportNewLogs(const std::vector<LogPlace>& created) {
    // The automatic export of the online service takes the created logs once it is built.
    (void)created;
}

}  // namespace lanewise
