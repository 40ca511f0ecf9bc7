#pragma once
// The heart-rate download window, "Uploading...": it runs the whole download in its open
// event, shows the number of logs, a progress bar while they are read and, when the watch did
// not answer, an error text, and closes itself when the download ends. At most one exists;
// asking for it while a download runs only brings it to the front. Closing it during the
// download ends the reading as a failed one; the window stays until its download returns.

#include "hrdownload/HrDownload.h"
#include "platform/SingleInstance.h"
#include "platform/WindowGuard.h"

#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QTextEdit;

namespace lanewise {

class HeartRateUpload : public QWidget, private downloads::HrUploadView {
    Q_OBJECT
public:
    explicit HeartRateUpload(downloads::HrDownload part);
    ~HeartRateUpload() override;

    // Opens the window and runs its download when none is open; otherwise brings the open
    // one to the front.
    static void open(downloads::HrDownload part);
    // The open window, or nullptr.
    static HeartRateUpload* find();

    const WindowGuard& windowGuard() const { return guard_; }

    QLabel* COMLabel;
    QProgressBar* UploadProgressBar;
    QLabel* PercentageLabel;
    QTextEdit* ErrorBox;

    void Event_Open();
    void HRUPLOAD();

    // Test seam: told what each download did, before its window closes.
    static void setResultObserver(std::function<void(const downloads::HrUploadResult&)> observer);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    static SingleInstance<HeartRateUpload>& instance();

    void showLogCount(quint32 logs) override;
    void showProgress(int percent) override;
    void showReadError() override;
    bool closeRequested() override { return closeRequested_; }
    void showUploadIncomplete() override;
    void showExportProgress(int percent) override;
    void closeExportProgress() override;

    downloads::HrDownload part_;
    WindowGuard guard_{this};
    bool running_ = false;
    bool closeRequested_ = false;
};

// The system's fixed text after an export that the service did not accept.
inline constexpr const char* kUploadingIncomplete = "Uploading incomplete. Please try again.";

}  // namespace lanewise
