#include "DsaKeys.h"
#include "platform/MessageBox.h"
#include "platform/OpenUrl.h"
#include "support/LoopbackHttpsServer.h"
#include "updater/InstallerChecks.h"
#include "updater/UpdateWindow.h"
#include "updater/UpdaterPrefs.h"
#include "updater/UpdaterTexts.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace lanewise::updater {
namespace {

using lanewise::testing::HttpResponse;
using lanewise::testing::LoopbackHttpsServer;

const QByteArray kInstaller = QByteArray("!<arch>\ndebian-binary   2.0\n") + QByteArray(5000, 'p');

QString md5Of(const QByteArray& data) {
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

class UpdateWindowFixture : public testing::KeyPairsTest {
protected:
    void SetUp() override {
        KeyPairsTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(server.isReady()) << "the loopback HTTPS server did not start";
        ASSERT_TRUE(tmp.isValid());
        savedTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", tmp.path().toLocal8Bit());
        qputenv(kPublicKeyVariable, keys_->publicKeyFile().toLocal8Bit());
        savedCa = updaterSslConfiguration().caCertificates();
        updaterSslConfiguration().setCaCertificates({server.certificate()});
        savedSeam = setMessageSeam([this](const MessageRequest& r) {
            messages.push_back(r.text);
            return r.defaultAnswer;
        });
        savedOpener = setUrlOpener([this](const QUrl& url) {
            opened.push_back(url.toLocalFile());
            return openAnswer;
        });
        setLastUpdateVersion(QStringLiteral("2.1"));
        window = new UpdateWindow(QStringLiteral("2.0"), [this] { ++quits; });
    }

    void TearDown() override {
        delete window.data();
        setUrlOpener(savedOpener);
        setMessageSeam(savedSeam);
        updaterSslConfiguration().setCaCertificates(savedCa);
        qunsetenv(kPublicKeyVariable);
        qputenv("TMPDIR", savedTmp);
    }

    void offer(const QString& path, std::int32_t length, const QString& md5,
               const QString& signature) {
        window->Init(QStringLiteral("2.1"), QString(), server.url(path).toString(), length, md5,
                     QStringLiteral("LanewisePro"), signature);
    }

    // Installs and waits until the download has ended.
    void install() {
        bool ended = false;
        QObject::connect(&window->download(), &InstallerDownload::ended, [&] { ended = true; });
        window->InstallButton->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 20000)) << "the download did not end";
    }

    LoopbackHttpsServer server;
    QTemporaryDir tmp;
    QByteArray savedTmp;
    QList<QSslCertificate> savedCa;
    MessageSeam savedSeam;
    UrlOpener savedOpener;
    QPointer<UpdateWindow> window;
    std::vector<QString> messages;
    std::vector<QString> opened;
    bool openAnswer = true;
    int quits = 0;
};

TEST_F(UpdateWindowFixture, InitFillsTheTextsAndShowsTheOffer) {
    EXPECT_FALSE(window->isVisible());
    offer(QStringLiteral("/i.deb"), 10, QString(), QString());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Software Update"));
    EXPECT_EQ(window->Info1->text(), QStringLiteral("A new version of LanewisePro is available!"));
    EXPECT_EQ(window->Info2->text(),
              QStringLiteral("LanewisePro 2.1 is now available\u2014you have 2.0. Would you like "
                             "to download it now?"));
    EXPECT_TRUE(window->InstallButton->isVisible());
    EXPECT_TRUE(window->LaterButton->isVisible());
    EXPECT_FALSE(window->bar->isVisible());
    EXPECT_FALSE(window->CancelButton->isVisible());
}

TEST_F(UpdateWindowFixture, ASignedDownloadLandsPrivatelyIsOpenedAndQuits) {
    server.serve("/i.deb", HttpResponse{200, {}, kInstaller});
    offer(QStringLiteral("/i.deb"), std::int32_t(kInstaller.size()), md5Of(kInstaller).toUpper(),
          keys_->sign(kInstaller));
    install();
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0].toStdString());
    ASSERT_EQ(opened.size(), 1u);
    const QFileInfo file(opened[0]);
    EXPECT_EQ(file.fileName(), QStringLiteral("install.deb"));
    EXPECT_EQ(QFileInfo(file.absolutePath()).absolutePath(), QDir(tmp.path()).absolutePath());
    EXPECT_EQ(QFileInfo(file.absolutePath()).permissions() & 0x0777,
              QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    QFile written(opened[0]);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), kInstaller);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(window->bar->value(), 100);
}

TEST_F(UpdateWindowFixture, AnInstallerTheDesktopRefusesIsLaunchErrorMinusOne) {
    openAnswer = false;
    server.serve("/i.deb", HttpResponse{200, {}, kInstaller});
    offer(QStringLiteral("/i.deb"), std::int32_t(kInstaller.size()), QString(),
          keys_->sign(kInstaller));
    install();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QStringLiteral("Failed to launch the updater. Error -1"));
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(UpdateWindowFixture, EachRefusedDownloadHasItsMessageAndWritesNothing) {
    QByteArray tampered = kInstaller;
    tampered[40] = 'q';
    HttpResponse announcedTooLong{200, {}, kInstaller};
    announcedTooLong.announcedLength = kInstaller.size() + 100000;
    struct Case {
        const char* name;
        HttpResponse answer;
        std::int32_t length;
        QString md5;
        QString signature;
        UpdaterText message;
    };
    const auto length = std::int32_t(kInstaller.size());
    const Case cases[] = {
        {"unsigned",
         {200, {}, kInstaller},
         length,
         QString(),
         QString(),
         UpdaterText::kFailedToDownloadFile2},
        {"tampered",
         {200, {}, tampered},
         length,
         QString(),
         keys_->sign(kInstaller),
         UpdaterText::kFailedToDownloadFile2},
        {"other key",
         {200, {}, kInstaller},
         length,
         QString(),
         otherKeys_->sign(kInstaller),
         UpdaterText::kFailedToDownloadFile2},
        {"wrong MD5",
         {200, {}, kInstaller},
         length,
         md5Of(tampered),
         keys_->sign(kInstaller),
         UpdaterText::kFailedToDownloadFile2},
        {"too long",
         {200, {}, kInstaller + "more"},
         length,
         QString(),
         keys_->sign(kInstaller),
         UpdaterText::kFailedToDownloadFile},
        {"announced too long", announcedTooLong, length, QString(), keys_->sign(kInstaller),
         UpdaterText::kFailedToDownloadFile},
        {"short",
         {200, {}, kInstaller.left(100)},
         length,
         QString(),
         keys_->sign(kInstaller),
         UpdaterText::kFailedToDownloadFile},
        {"a 404 is checked like a download",
         {404, {}, "gone"},
         length,
         QString(),
         keys_->sign(kInstaller),
         UpdaterText::kFailedToDownloadFile},
    };
    for (const Case& c : cases) {
        messages.clear();
        delete window.data();
        window = new UpdateWindow(QStringLiteral("2.0"), [this] { ++quits; });
        server.serve("/i.deb", c.answer);
        offer(QStringLiteral("/i.deb"), c.length, c.md5, c.signature);
        install();
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0], updaterText(c.message)) << c.name;
        EXPECT_TRUE(opened.empty()) << c.name;
        EXPECT_EQ(quits, 0) << c.name;
        EXPECT_EQ(LastUpdateVersion(), QStringLiteral("2.1")) << c.name;
        // The window stays in its download state.
        EXPECT_TRUE(window->CancelButton->isVisible()) << c.name;
        EXPECT_FALSE(window->InstallButton->isVisible()) << c.name;
    }
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(UpdateWindowFixture, TheInstallerGoesToItsFileAsItArrives) {
    constexpr qint64 kFirst = 3000;
    std::function<void()> rest;
    HttpResponse held{200, {}, kInstaller};
    held.sentBeforeHold = kFirst;
    held.hold = [&rest](std::function<void()> answer) { rest = std::move(answer); };
    server.serve("/i.deb", held);
    offer(QStringLiteral("/i.deb"), std::int32_t(kInstaller.size()), QString(),
          keys_->sign(kInstaller));
    bool ended = false;
    QObject::connect(&window->download(), &InstallerDownload::ended, [&] { ended = true; });
    window->InstallButton->click();

    // While the rest of the body is on its way, what came is already in the private folder.
    auto partial = [this] {
        const QStringList folders = QDir(tmp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        return folders.size() == 1 ? QFileInfo(QDir(tmp.path()).filePath(folders[0]) +
                                               QStringLiteral("/install.deb"))
                                   : QFileInfo();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return partial().size() == kFirst; }, 20000))
        << "the first bytes did not reach the file";
    EXPECT_TRUE(opened.empty());
    ASSERT_TRUE(rest);
    rest();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 20000)) << "the download did not end";
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0].toStdString());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(QFileInfo(opened[0]), partial());
    QFile written(opened[0]);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), kInstaller);
}

// Past its bound, an answer ends the download as one that failed once a little more than the
// bound has come, however much the server would send: the installer's by its length, a
// redirect's page by a few KiB.
TEST_F(UpdateWindowFixture, EveryAnswerOfTheDownloadIsReadWithinItsBound) {
    constexpr qint64 kHuge = 256 * 1024 * 1024;
    // The bound and what the connection's buffers take (the system's receive buffer alone
    // may grow to tens of MiB on the loopback).
    constexpr qint64 kStoppedWithin = kHuge / 2;
    HttpResponse moreThanTheInstaller{200, {}, kInstaller};
    moreThanTheInstaller.fillerBytes = kHuge;
    moreThanTheInstaller.chunked = true;
    HttpResponse longPage{302, {{"Location", "/final.deb"}}, QByteArray(60 * 1024, 'r')};
    HttpResponse hugePage{302, {{"Location", "/final.deb"}}, "moved"};
    hugePage.fillerBytes = kHuge;
    hugePage.chunked = true;
    struct Case {
        const char* name;
        HttpResponse answer;
        bool opens;
    };
    const Case cases[] = {
        {"more than the installer, in chunks", moreThanTheInstaller, false},
        {"a redirect with a long page", longPage, true},
        {"a redirect with a huge page", hugePage, false},
    };
    server.serve("/final.deb", HttpResponse{200, {}, kInstaller});
    int installed = 0;
    for (const Case& c : cases) {
        messages.clear();
        opened.clear();
        delete window.data();
        window = new UpdateWindow(QStringLiteral("2.0"), [this] { ++quits; });
        server.serve("/i.deb", c.answer);
        const qint64 sentBefore = server.bodyBytesSent();
        offer(QStringLiteral("/i.deb"), std::int32_t(kInstaller.size()), QString(),
              keys_->sign(kInstaller));
        install();
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.name;
        if (c.opens) {
            ++installed;
            EXPECT_TRUE(messages.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0], updaterText(UpdaterText::kFailedToDownloadFile)) << c.name;
        ASSERT_TRUE(QTest::qWaitFor([this] { return !server.filling(); }, 20000)) << c.name;
        EXPECT_LT(server.bodyBytesSent() - sentBefore, kStoppedWithin) << c.name;
        // Nothing is left of it: the only folder is that of an installer opened before.
        EXPECT_EQ(QDir(tmp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(),
                  qsizetype(installed))
            << c.name;
    }
}

TEST_F(UpdateWindowFixture, RedirectsOverHttpsAndHttpAreFollowedAndTheChecksDecide) {
    server.serve("/d1", HttpResponse{302, {{"Location", "d2"}}, {}});
    server.serve("/d2", HttpResponse{301, {{"Location", "/d3"}}, {}});
    server.serve("/d3", HttpResponse{302, {{"Location", "/final.deb"}}, {}});
    server.serve("/final.deb", HttpResponse{200, {}, kInstaller});
    offer(QStringLiteral("/d1"), std::int32_t(kInstaller.size()), QString(),
          keys_->sign(kInstaller));
    install();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(window->download().RedirectCount, 3);
}

TEST_F(UpdateWindowFixture, ARedirectToHttpIsFetchedAndOnlyTheChecksDecide) {
    LoopbackHttpsServer plain(false);
    ASSERT_TRUE(plain.isReady());
    plain.serve("/signed.deb", HttpResponse{200, {}, kInstaller});
    plain.serve("/unsigned.deb", HttpResponse{200, {}, kInstaller});
    struct Case {
        const char* path;
        QString signature;
        bool opens;
    };
    const Case cases[] = {
        {"/unsigned.deb", QString(), false},
        {"/signed.deb", keys_->sign(kInstaller), true},
    };
    for (const Case& c : cases) {
        messages.clear();
        opened.clear();
        delete window.data();
        window = new UpdateWindow(QStringLiteral("2.0"), [this] { ++quits; });
        server.serve(
            "/i.deb",
            HttpResponse{
                302, {{"Location", plain.url(QString::fromLatin1(c.path)).toEncoded()}}, {}});
        offer(QStringLiteral("/i.deb"), std::int32_t(kInstaller.size()), QString(), c.signature);
        install();
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.path;
        EXPECT_EQ(messages.empty(), c.opens) << c.path;
    }
    EXPECT_EQ(plain.requests().size(), 2u);
}

TEST_F(UpdateWindowFixture, TheFifthDownloadRedirectIsRefused) {
    for (int i = 0; i < 6; ++i) {
        server.serve("/d" + QByteArray::number(i),
                     HttpResponse{302, {{"Location", "/d" + QByteArray::number(i + 1)}}, {}});
    }
    offer(QStringLiteral("/d0"), 10, QString(), QStringLiteral("c2ln"));
    install();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], updaterText(UpdaterText::kFailedToFindUpdate) +
                               QStringLiteral("\n\nToo many redirects on download."));
    EXPECT_EQ(server.requests().size(), 5u);
    EXPECT_TRUE(opened.empty());
}

TEST_F(UpdateWindowFixture, ARedirectWithoutLocationIsCheckedAsTheDownload) {
    server.serve("/i.deb", HttpResponse{301, {}, "moved"});
    offer(QStringLiteral("/i.deb"), std::int32_t(kInstaller.size()), QString(),
          keys_->sign(kInstaller));
    install();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], updaterText(UpdaterText::kFailedToFindUpdate) +
                               QStringLiteral("\n\nNo new location in redirect."));
    EXPECT_EQ(messages[1], updaterText(UpdaterText::kFailedToDownloadFile));
}

TEST_F(UpdateWindowFixture, AnUntrustedCertificateIsANetworkError) {
    updaterSslConfiguration().setCaCertificates({});
    server.serve("/i.deb", HttpResponse{200, {}, kInstaller});
    offer(QStringLiteral("/i.deb"), std::int32_t(kInstaller.size()), QString(),
          keys_->sign(kInstaller));
    install();
    ASSERT_EQ(messages.size(), 1u);
    const QString prefix = QStringLiteral("Download failed with a network error: ");
    EXPECT_TRUE(messages[0].startsWith(prefix)) << messages[0].toStdString();
    const QString code = messages[0].mid(prefix.size()).section(QLatin1Char('\n'), 0, 0);
    EXPECT_EQ(messages[0], prefix + code + QStringLiteral("\n\n") + code +
                               networkErrorExplanation(code.toInt()));
    EXPECT_EQ(LastUpdateVersion(), QString());
    EXPECT_TRUE(opened.empty());
}

TEST_F(UpdateWindowFixture, NetworkErrorTexts) {
    EXPECT_EQ(networkErrorExplanation(103), QStringLiteral(": Unable to resolve the address that "
                                                           "was specified."));
    EXPECT_EQ(networkErrorExplanation(105), QString());
    EXPECT_EQ(networkErrorCode(QNetworkReply::HostNotFoundError), 103);
    EXPECT_EQ(networkErrorCode(QNetworkReply::ConnectionRefusedError), 102);
    EXPECT_EQ(networkErrorCode(QNetworkReply::TimeoutError), 102);
    EXPECT_EQ(networkErrorCode(QNetworkReply::SslHandshakeFailedError),
              int(QNetworkReply::SslHandshakeFailedError));
}

TEST_F(UpdateWindowFixture, CancelWaitsTwoSecondsThenAbandons) {
    server.serve("/i.deb", HttpResponse{200, {}, kInstaller});
    offer(QStringLiteral("/i.deb"), std::int32_t(kInstaller.size()), QString(),
          keys_->sign(kInstaller));
    window->InstallButton->click();
    EXPECT_TRUE(window->CancelButton->isVisible());
    EXPECT_FALSE(window->CancelButton->isEnabled());
    EXPECT_TRUE(window->EnableCancelButtonTimer->isActive());
    EXPECT_TRUE(window->EnableCancelButtonTimer->isSingleShot());
    EXPECT_EQ(window->EnableCancelButtonTimer->interval(), 2000);
    window->CancelButton_Action();  // as a click while disabled: nothing
    EXPECT_TRUE(window->isVisible());
    window->EnableCancelButtonTimer_Action();
    EXPECT_TRUE(window->CancelButton->isEnabled());
    window->CancelButton->click();
    EXPECT_FALSE(window->isVisible());
    QTest::qWait(500);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(LastUpdateVersion(), QStringLiteral("2.1"));
}

TEST_F(UpdateWindowFixture, TheCloseBoxAbandonsTheDownload) {
    server.serve("/i.deb", HttpResponse{200, {}, kInstaller});
    offer(QStringLiteral("/i.deb"), std::int32_t(kInstaller.size()), QString(),
          keys_->sign(kInstaller));
    window->InstallButton->click();
    window->close();
    // The close may abandon the download before its request goes out; either way nothing opens.
    static_cast<void>(QTest::qWaitFor([&] { return !server.requests().empty(); }, 5000));
    QTest::qWait(500);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(LastUpdateVersion(), QStringLiteral("2.1"));
}

TEST_F(UpdateWindowFixture, LaterForgetsTheOfferAndTheCloseBoxKeepsIt) {
    offer(QStringLiteral("/i.deb"), 10, QString(), QString());
    window->close();
    EXPECT_EQ(LastUpdateVersion(), QStringLiteral("2.1"));
    window = new UpdateWindow(QStringLiteral("2.0"), [] {});
    offer(QStringLiteral("/i.deb"), 10, QString(), QString());
    window->LaterButton->click();
    EXPECT_FALSE(window && window->isVisible());
    EXPECT_EQ(LastUpdateVersion(), QString());
}

}  // namespace
}  // namespace lanewise::updater
