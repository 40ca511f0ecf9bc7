#include "updater/InstallerDownload.h"

#include "platform/Text.h"
#include "updater/UpdaterEngine.h"
#include "updater/UpdaterPrefs.h"
#include "updater/UpdaterTexts.h"

#include <QNetworkReply>

namespace lanewise::updater {

namespace {}  // namespace

InstallerDownload::InstallerDownload(DownloadView& view, QObject* parent)
    : QObject(parent), view_(view) {
    network_.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

InstallerDownload::~InstallerDownload() {
    abandon();
}

void InstallerDownload::start(const DownloadValues& values) {
    values_ = values;
    abandoned_ = false;
    request(QUrl(values_.DownloadURL));
}

void InstallerDownload::abandon() {
    abandoned_ = true;
    if (sock_) {
        QNetworkReply* reply = sock_;
        sock_ = nullptr;
        reply->abort();
        reply->deleteLater();
    }
}

void InstallerDownload::request(const QUrl& url) {
    QNetworkRequest req(url);
    req.setSslConfiguration(updaterSslConfiguration());
    network_.setProxy(updaterProxy(url));
    tooLong_ = false;
    QNetworkReply* reply = network_.get(req);
    sock_ = reply;
    // An answer that announces more than the expected length is dropped before its body.
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid()) {
            progress(reply, 0, announced.toLongLong());
        }
    });
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this, reply](qint64 received, qint64 total) { progress(reply, received, total); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { pageReceived(reply); });
}

void InstallerDownload::progress(QNetworkReply* reply, qint64 received, qint64 total) {
    if (reply != sock_ || abandoned_) {
        return;
    }
    // A redirect's own body is not the installer; only the final answer is bounded.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300 && status <= 399) {
        return;
    }
    const qint64 limit = std::max<qint64>(values_.DownloadLength, 0);
    if (received > limit || total > limit) {
        tooLong_ = true;
        reply->abort();
        return;
    }
    if (total > 0) {
        view_.setDownloadProgress(int(double(received) * 100.0 / double(total)));
    }
}

void InstallerDownload::pageReceived(QNetworkReply* reply) {
    reply->deleteLater();
    if (reply != sock_ || abandoned_) {
        return;
    }
    sock_ = nullptr;
    if (tooLong_) {
        view_.showDownloadMessage(updaterText(UpdaterText::kFailedToDownloadFile));
        emit ended();
        return;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        SockError(networkErrorCode(int(reply->error())));
        return;
    }
    const QByteArray body = reply->readAll();
    const RedirectStep step = redirectStep(*reply, status.toInt(), RedirectCount);
    if (step.kind == RedirectStep::TooMany) {
        view_.showDownloadMessage(
            displayErrorText(updaterText(UpdaterText::TooManyDownloadRedirects)));
        emit ended();
        return;
    }
    if (step.kind == RedirectStep::Follow) {
        request(step.next);
        return;
    }
    if (step.noLocation) {
        view_.showDownloadMessage(displayErrorText(updaterText(UpdaterText::NoNewLocation)));
    }
    SockPageReceived(body);
}

void InstallerDownload::SockError(int code) {
    setLastUpdateVersion(QString());
    QString text = replaceFirst(updaterText(UpdaterText::kNetworkError), QStringLiteral("%"),
                                QString::number(code));
    text += QStringLiteral("\n\n") + QString::number(code) + networkErrorExplanation(code);
    view_.showDownloadMessage(text);
    emit ended();
}

void InstallerDownload::SockPageReceived(const QByteArray& body) {
    const DownloadCheck check =
        checkDownload(body, values_.DownloadLength, values_.DownloadCheckSum,
                      values_.DownloadSignature, PublicKey());
    if (check != DownloadCheck::Ok) {
        view_.showDownloadMessage(updaterText(check == DownloadCheck::WrongLength
                                                  ? UpdaterText::kFailedToDownloadFile
                                                  : UpdaterText::kFailedToDownloadFile2));
        emit ended();
        return;
    }
    const WrittenInstaller written = writeInstaller(body, folder_);
    if (!written.ok) {
        setLastUpdateVersion(QString());
        view_.showDownloadMessage(updaterText(UpdaterText::kFailedToWriteUpdater));
        emit ended();
        return;
    }
    if (!view_.openInstaller(written.path)) {
        view_.showDownloadMessage(replaceFirst(updaterText(UpdaterText::kFailedToLaunchUpdater),
                                               QStringLiteral("%"), QString::number(-1)));
        emit ended();
        return;
    }
    emit ended();
    view_.quitProgram();
}

}  // namespace lanewise::updater
