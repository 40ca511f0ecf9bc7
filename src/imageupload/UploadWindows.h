#pragma once
// The upload window and the timing window of the main window, each at most once.

#include "imageupload/TestWindow.h"
#include "imageupload/UploadWindow.h"
#include "platform/SingleInstance.h"

namespace lanewise {

class UploadWindows {
public:
    UploadWindows(imageupload::UploadSlice slice, imageupload::UploadHost& host,
                  Window1Steps& steps, DeviceLink& mainLink, UploadWindow::Hold hold,
                  UploadWindow::TransportFactory makeTransport = {});

    // The Upload command's window: taken or made, shown and brought to the front.
    UploadWindow* showUploadWindow() { return upload_.show(); }
    // The upload window's single-instance access: the open one, or a new hidden one.
    UploadWindow* uploadWindow() { return upload_.get(); }
    TestWindow* showTestWindow() { return test_.show(); }

    UploadWindow* openUploadWindow() const { return upload_.find(); }
    TestWindow* openTestWindow() const { return test_.find(); }
    void closeAll();

private:
    SingleInstance<UploadWindow> upload_;
    SingleInstance<TestWindow> test_;
};

}  // namespace lanewise
