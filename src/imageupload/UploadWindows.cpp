/*
 * Supplies the recipes by which the two single-instance holders make their windows on demand. The
 * timing window reaches the upload window through a callback to uploadWindow(), which makes a
 * hidden one if none is open.
 */
#include "imageupload/UploadWindows.h"

#include "platform/serial/SerialTransport.h"

namespace lanewise {

// The recipe may run long after this constructor, so host, steps and mainLink, captured by
// reference, must outlive this object. The slice, hold and factory are kept as copies.
UploadWindows::UploadWindows(imageupload::UploadSlice slice, imageupload::UploadHost& host,
                             Window1Steps& steps, DeviceLink& mainLink, UploadWindow::Hold hold,
                             UploadWindow::TransportFactory makeTransport)
    : upload_([slice, &host, &steps, &mainLink, hold, makeTransport] {
          // Captures are const in this lambda, so the fallback to a real serial port goes into a
          // local copy.
          UploadWindow::TransportFactory make = makeTransport;
          if (!make) {
              make = [] { return std::make_unique<SerialTransport>(); };
          }
          return new UploadWindow(slice, host, steps, mainLink, make, hold);
      }),
      test_([this] { return new TestWindow([this] { return uploadWindow(); }); }) {}

void UploadWindows::closeAll() {
    // The timing window goes first, since its callback could otherwise make a new upload window
    // after the old one was closed.
    test_.close();
    upload_.close();
}

}  // namespace lanewise
