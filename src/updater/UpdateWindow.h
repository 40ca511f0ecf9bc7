#pragma once
// The window that offers a newer version and shows the download of its installer.

#include "updater/InstallerDownload.h"
#include "updater/UpdaterEngine.h"

#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace lanewise::updater {

class UpdateWindow : public QWidget, private DownloadView {
    Q_OBJECT
public:
    // shortVersion: the running program's version; quit ends the program as Quit does.
    UpdateWindow(QString shortVersion, std::function<void()> quit);

    void Init(const QString& version, const QString& releaseNotes, const QString& url,
              std::int32_t length, const QString& md5, const QString& appname,
              const QString& signature);

    void InstallButton_Action();
    void LaterButton_Action();
    void CancelButton_Action();
    void EnableCancelButtonTimer_Action();

    InstallerDownload& download() { return download_; }
    QLabel* Info1 = nullptr;
    QLabel* Info2 = nullptr;
    QPushButton* LaterButton = nullptr;
    QPushButton* InstallButton = nullptr;
    QProgressBar* bar = nullptr;
    QPushButton* CancelButton = nullptr;
    QTimer* EnableCancelButtonTimer = nullptr;

protected:
    // The close box abandons the download as Cancel does.
    void closeEvent(QCloseEvent* event) override;

private:
    // Puts the row of buttons, and the bar and Cancel that take its place, below the offer's
    // text as it wraps in the window's language.
    void placeRow();
    void showDownloadMessage(const QString& text) override;
    void setDownloadProgress(int percent) override;
    bool openInstaller(const QString& path) override;
    void quitProgram() override;

    QString shortVersion_;
    std::function<void()> quit_;
    DownloadValues values_;
    InstallerDownload download_;
};

// The engine's view in the program: plain message boxes and the one update window.
class UpdaterDialogs : public UpdaterView {
public:
    UpdaterDialogs(QString shortVersion, std::function<void()> quit);
    ~UpdaterDialogs() override;
    void showUpdaterMessage(const QString& text) override;
    void offerUpdate(const FeedOffer& offer, const QString& appname) override;
    UpdateWindow* window() const;

private:
    QString shortVersion_;
    std::function<void()> quit_;
    QPointer<UpdateWindow> window_;
};

}  // namespace lanewise::updater
