#pragma once
// The download of an offered installer: its redirects, its bound, its checks, the private
// file it is written to as it arrives, and the hand-over to the desktop's package installer.

#include "platform/HttpsClient.h"
#include "updater/InstallerChecks.h"
#include "updater/ProxyWalk.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <memory>

namespace lanewise::updater {

// A redirect's body is a line or a short page that is dropped; one longer than this ends the
// download as a network failure.
inline constexpr qint64 kRedirectBoundBytes = 64 * 1024;

class DownloadView {
public:
    virtual ~DownloadView() = default;
    virtual void showDownloadMessage(const QString& text) = 0;
    virtual void setDownloadProgress(int percent) = 0;
    // Opens the written installer with the desktop's handler; whether it was taken.
    virtual bool openInstaller(const QString& path) = 0;
    // Ends the program as the Quit command does.
    virtual void quitProgram() = 0;
};

struct DownloadValues {
    QString DownloadURL;
    std::int32_t DownloadLength = 0;
    QString DownloadCheckSum;
    QString DownloadSignature;
};

class InstallerDownload : public QObject {
    Q_OBJECT
public:
    explicit InstallerDownload(DownloadView& view, QObject* parent = nullptr);
    ~InstallerDownload() override;

    void start(const DownloadValues& values);
    // Drops the request in flight; nothing it answers later is shown or opened.
    void abandon();
    bool abandoned() const { return abandoned_; }

    // The folder the installer is written to; empty: a new private folder.
    void setInstallerFolder(const QString& folder) { folder_ = folder; }
    // The download gives up a connection or an answer stalled for this long.
    void setStallBound(std::chrono::seconds bound) { network_.setStallBound(bound); }

    int RedirectCount = 0;

signals:
    // The download has ended: a message shown, the installer opened, or abandoned.
    void ended();

private:
    void request(const QUrl& url);
    void progress(HttpsReply* reply, qint64 received, qint64 total);
    void pageReceived(HttpsReply* reply);
    void SockError(int code);
    void SockPageReceived();

    DownloadView& view_;
    DownloadValues values_;
    QString folder_;
    HttpsClient network_;
    QPointer<HttpsReply> sock_;
    // The proxy the socket carries: searched again at each start, never cleared.
    SocketProxy sockProxy_;
    // The final answer's body, written as it arrives; none while a redirect is read.
    std::unique_ptr<InstallerStream> installer_;
    bool abandoned_ = false;
};

}  // namespace lanewise::updater
