#pragma once
// The upload window of an older pod: it searches the system's serial ports for the pod every
// 500 ms, opens the pod's port at 115200 8N1 and pulses DTR, then on each tick of its
// reception timer follows the image as it arrives. The tick that finds the whole image saves
// it as "log.bin", checks it and, once it passes, merges its logs into the store and closes
// the window; after a failed check the window stays open with its error text.
//
// The window owns its port; closing it stops its timers and lets go of the port, so the next
// window finds the pod again. Its requests to a pod that answers commands (the page-wise
// heart-rate download, the converter readings) go through the main window's link, on the main
// window's port.

#include "hrdownload/FlashImage.h"
#include "imageupload/ImageReception.h"
#include "imageupload/UploadHost.h"
#include "imageupload/UploadLink.h"
#include "model/LogEntry.h"
#include "platform/WindowGuard.h"
#include "platform/serial/Transport.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QTimer;

namespace lanewise {

class UploadWindow : public QWidget, private imageupload::ReceptionView {
    Q_OBJECT
public:
    using TransportFactory = std::function<std::unique_ptr<Transport>()>;
    // Runs an action of the window while the main window is held; nothing once the main
    // window began closing.
    using Hold = std::function<void(const std::function<void()>&)>;

    static constexpr int kWidth = 428;
    static constexpr int kOpenHeight = 80;
    static constexpr int kReceivingHeight = 76;
    static constexpr int kErrorHeight = 120;

    // Creating the window runs its open event and starts the search; it stays hidden until
    // shown.
    UploadWindow(imageupload::UploadSlice slice, imageupload::UploadHost& host, Window1Steps& steps,
                 DeviceLink& mainLink, TransportFactory makeTransport, Hold hold = {});
    ~UploadWindow() override;

    const WindowGuard& windowGuard() const { return guard_; }

    // The window's properties.
    QString lwp_data;
    std::vector<LogEntry> UploadedLog;
    imageupload::ReceptionState reception;
    std::vector<std::int32_t> YearArray;
    std::vector<std::int32_t> DayArray;
    std::vector<std::int32_t> LogArray;
    bool ExportExists = false;
    std::int32_t TimerInt = 0;
    std::int32_t Bytes = 256;
    bool Before = true;
    bool BytesOption = false;
    bool TestMode = false;
    // The log image of the page-wise download.
    hrdownload::FlashImage Flash;

    QProgressBar* UploadProgressBar() const { return UploadProgressBar_; }
    QLabel* COMLabel() const { return COMLabel_; }
    QLabel* PercentageLabel() const { return PercentageLabel_; }
    QPlainTextEdit* ErrorBox() const { return ErrorBox_; }
    QTimer* MacUploadTimer() const { return MacUploadTimer_; }
    QTimer* UploadTimer() const { return UploadTimer_; }
    QTimer* USBConnect() const { return USBConnect_; }
    Transport& Serial1() { return *Serial1_; }
    // The window's requests to the pod, its charge switches and sensor readings.
    imageupload::UploadLink& link() { return link_; }

    // The handlers; the timers run them while the window is held.
    void MacUploadTimer_Action();
    void PercentageLabel_Open();
    void UploadTimer_Action() {}
    void USBConnect_Action() { FindCOM(); }
    void Event_Open();
    void Event_Close();
    void ImportValidLogs();
    void FindCOM();
    // The page-wise heart-rate download; nothing in the program calls it.
    void HeartRateDownload();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // ReceptionView
    void setLabel(imageupload::ReceptionText text, int percent) override;
    void setBar(qint64 value) override;
    void showReceiving() override;

    void completeReception();
    void setHeight(int height);

    imageupload::UploadSlice slice_;
    imageupload::UploadHost& host_;
    Window1Steps& steps_;
    Hold hold_;
    std::unique_ptr<Transport> Serial1_;
    imageupload::UploadLink link_;
    QProgressBar* UploadProgressBar_ = nullptr;
    QLabel* COMLabel_ = nullptr;
    QTimer* MacUploadTimer_ = nullptr;
    QLabel* PercentageLabel_ = nullptr;
    QPlainTextEdit* ErrorBox_ = nullptr;
    QTimer* UploadTimer_ = nullptr;
    QTimer* USBConnect_ = nullptr;
    WindowGuard guard_{this};
};

}  // namespace lanewise
