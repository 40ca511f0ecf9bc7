#include "updater/InstallerDownload.h"

#include "platform/Text.h"
#include "updater/UpdaterEngine.h"
#include "updater/UpdaterPrefs.h"
#include "updater/UpdaterTexts.h"

#include <QNetworkReply>

#include <algorithm>

namespace lanewise::updater {

InstallerDownload::InstallerDownload(DownloadView& view, QObject* parent)
    : QObject(parent), view_(view) {}

InstallerDownload::~InstallerDownload() {
    abandon();
}

void InstallerDownload::start(const DownloadValues& values) {
    values_ = values;
    abandoned_ = false;
    SetSocketProxy(sockProxy_, systemNetworkConfig());
    request(QUrl(values_.DownloadURL));
}

void InstallerDownload::abandon() {
    abandoned_ = true;
    installer_.reset();
    if (sock_) {
        HttpsReply* reply = sock_;
        sock_ = nullptr;
        reply->abort();
        reply->deleteLater();
    }
}

void InstallerDownload::request(const QUrl& url) {
    HttpsRequest req;
    req.url = url;
    req.tls = updaterSslConfiguration();
    req.proxy = updaterProxy(sockProxy_);
    installer_.reset();
    // Once the head is in: a redirect's body is dropped, any other answer's is the installer,
    // bounded by the length the feed gave (an answer that announces more ends before its
    // body) and written to its file as it comes.
    req.plan = [this](const HttpsReply& reply) {
        if (&reply != sock_ || abandoned_) {
            return BodyBound{};
        }
        if (reply.status() >= 300 && reply.status() <= 399 && !reply.header("Location").isEmpty()) {
            return BodyBound{kRedirectBoundBytes, 0, {}};
        }
        installer_ = std::make_unique<InstallerStream>(folder_);
        // A write that fails (a full temporary folder) ends the download there.
        return BodyBound{std::max<qint64>(values_.DownloadLength, 0), 0,
                         [this](QByteArrayView bytes) { return installer_->add(bytes); }};
    };
    HttpsReply* reply = network_.send(std::move(req));
    sock_ = reply;
    connect(reply, &HttpsReply::progress, this,
            [this, reply](qint64 received, qint64 total) { progress(reply, received, total); });
    connect(reply, &HttpsReply::finished, this, [this, reply] { pageReceived(reply); });
}

void InstallerDownload::progress(HttpsReply* reply, qint64 received, qint64 total) {
    if (reply != sock_ || abandoned_ || !installer_) {
        return;
    }
    if (total > 0) {
        view_.setDownloadProgress(int(double(received) * 100.0 / double(total)));
    }
}

void InstallerDownload::pageReceived(HttpsReply* reply) {
    reply->deleteLater();
    if (reply != sock_ || abandoned_) {
        return;
    }
    sock_ = nullptr;
    if (installer_ && installer_->writeFailed()) {
        // Nothing more of it could be kept: a failure to write the installer, told at once.
        installer_.reset();
        setLastUpdateVersion(QString());
        view_.showDownloadMessage(updaterText(UpdaterText::kFailedToWriteUpdater));
        emit ended();
        return;
    }
    if (reply->overflowed()) {
        // The installer past the feed's length fails its length check; a head (its trailer
        // included), a chunked body's framing or a redirect's page past its bound is a
        // network failure.
        const bool installer = installer_ != nullptr && reply->bodyOverflowed();
        installer_.reset();
        if (installer) {
            view_.showDownloadMessage(updaterText(UpdaterText::kFailedToDownloadFile));
            emit ended();
        } else {
            SockError(networkErrorCode(QNetworkReply::RemoteHostClosedError));
        }
        return;
    }
    if (!reply->headEnded() || reply->error() != QNetworkReply::NoError) {
        // No whole answer: a connection cut off after the head is lost as one before it.
        installer_.reset();
        SockError(networkErrorCode(int(reply->error())));
        return;
    }
    const RedirectStep step = redirectStep(*reply, RedirectCount);
    if (step.kind == RedirectStep::TooMany) {
        installer_.reset();
        view_.showDownloadMessage(
            displayErrorText(updaterText(UpdaterText::TooManyDownloadRedirects)));
        emit ended();
        return;
    }
    if (step.kind == RedirectStep::Leaves) {
        // Nothing but https is asked: another scheme is a request that failed.
        installer_.reset();
        SockError(networkErrorCode(QNetworkReply::ProtocolUnknownError));
        return;
    }
    if (step.kind == RedirectStep::Follow) {
        request(step.next);
        return;
    }
    if (step.noLocation) {
        view_.showDownloadMessage(displayErrorText(updaterText(UpdaterText::NoNewLocation)));
    }
    SockPageReceived();
}

void InstallerDownload::SockError(int code) {
    setLastUpdateVersion(QString());
    QString text = replaceFirst(updaterText(UpdaterText::kNetworkError), QStringLiteral("%"),
                                QString::number(code));
    text += QStringLiteral("\n\n") + QString::number(code) + networkErrorExplanation(code);
    view_.showDownloadMessage(text);
    emit ended();
}

void InstallerDownload::SockPageReceived() {
    // The checks come before the file is kept, so a body that fails any of them is removed.
    std::unique_ptr<InstallerStream> installer = std::move(installer_);
    if (!installer) {
        installer = std::make_unique<InstallerStream>(folder_);
    }
    const DownloadCheck check =
        checkDownload(installer->digests(), values_.DownloadLength, values_.DownloadCheckSum,
                      values_.DownloadSignature, PublicKey());
    if (check != DownloadCheck::Ok) {
        installer.reset();
        view_.showDownloadMessage(updaterText(check == DownloadCheck::WrongLength
                                                  ? UpdaterText::kFailedToDownloadFile
                                                  : UpdaterText::kFailedToDownloadFile2));
        emit ended();
        return;
    }
    const WrittenInstaller written = installer->keep();
    installer.reset();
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
