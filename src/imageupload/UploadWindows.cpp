#include "imageupload/UploadWindows.h"

#include "platform/serial/SerialTransport.h"

namespace lanewise {

UploadWindows::UploadWindows(imageupload::UploadSlice slice, imageupload::UploadHost& host,
                             Window1Steps& steps, UploadWindow::Hold hold,
                             UploadWindow::TransportFactory makeTransport)
    : upload_([slice, &host, &steps, hold, makeTransport] {
          UploadWindow::TransportFactory make = makeTransport;
          if (!make) {
              make = [] { return std::make_unique<SerialTransport>(); };
          }
          return new UploadWindow(slice, host, steps, make, hold);
      }),
      test_([this] { return new TestWindow([this] { return uploadWindow(); }); }) {}

void UploadWindows::closeAll() {
    test_.close();
    upload_.close();
}

}  // namespace lanewise
