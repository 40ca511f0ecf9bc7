/*
 * Drives the update window from its offer to an opened or refused installer, against a loopback
 * HTTPS server. A test serves an answer, shows the offer, clicks Install, waits for the download
 * to end and then looks at four traces: the messages shown, the files handed to the opener, the
 * count of quits and the remembered version. The version tells the failures apart: a network
 * failure or a failed write empties it, while a download refused for its length, MD5 or signature
 * leaves it. The environment, the trusted certificates and the two hooks belong to the whole
 * process, so the fixture sets them before the window exists and puts them back after it is gone.
 */
#include "DsaKeys.h"
#include "InotifyWatch.h"
#include "platform/MessageBox.h"
#include "platform/OpenUrl.h"
#include "shell/Run.h"
#include "support/BuiltLanguage.h"
#include "support/HostileAnswers.h"
#include "support/LoopbackHttpsServer.h"
#include "support/ScopedVariable.h"
#include "support/TextsWhole.h"
#include "updater/InstallerChecks.h"
#include "updater/UpdateWindow.h"
#include "updater/UpdaterPrefs.h"
#include "updater/UpdaterTexts.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>

namespace lanewise::updater {
namespace {

using lanewise::testing::HttpResponse;
using lanewise::testing::LoopbackHttpsServer;

// 28 bytes of archive start and 5000 of filler, 5028 in all. The tests derive the announced
// length, the MD5 and the signature from these bytes, so they can change without touching the
// cases, except where a case cuts or alters a fixed position.
const QByteArray kInstaller = QByteArray("!<arch>\ndebian-binary   2.0\n") + QByteArray(5000, 'p');

// Gives lower-case hex. One test hands it over in upper case, which pins that the comparison
// ignores case.
QString md5Of(const QByteArray& data) {
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

// The message of a download's network failure with that code.
QString networkFailure(int code) {
    const QString number = QString::number(code);
    // The code stands in the text twice: 102 gives "...network error: 102", an empty line, then
    // "102" with its explanation directly behind it. An explanation brings its own leading colon,
    // and a code without one ends at the number.
    return QStringLiteral("Download failed with a network error: ") + number +
           QStringLiteral("\n\n") + number + networkErrorExplanation(code);
}

// The base class supplies two key pairs. The window is told the public key of `keys_`, so a
// signature by `otherKeys_` is well made and still has to be refused.
class UpdateWindowFixture : public testing::KeyPairsTest {
protected:
    void SetUp() override {
        KeyPairsTest::SetUp();
        // A failed ASSERT in the base's SetUp returns from that function alone. Without this
        // question the setup would go on with keys that may not exist.
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(server.isReady()) << "the loopback HTTPS server did not start";
        ASSERT_TRUE(tmp.isValid());
        savedTmp = qgetenv("TMPDIR");
        // `tmp` was created while the old TMPDIR still held, so the folder lies in the usual
        // place. From here on, temporary files of the download land inside it, where a test can
        // list them and find leftovers.
        qputenv("TMPDIR", tmp.path().toLocal8Bit());
        qputenv(kPublicKeyVariable, keys_->publicKeyFile().toLocal8Bit());
        savedCa = updaterSslConfiguration().caCertificates();
        // The server's own certificate becomes the whole list of trusted ones, so the loopback
        // server is accepted and the system's authorities play no part.
        updaterSslConfiguration().setCaCertificates({server.certificate()});
        // Recording the text and giving the default answer at once keeps a message box from
        // waiting for a click no one will make.
        savedSeam = setMessageSeam([this](const MessageRequest& r) {
            messages.push_back(r.text);
            return r.defaultAnswer;
        });
        // Stands in for the desktop: the installer's path is recorded and nothing is launched.
        // `openAnswer` decides whether the window believes the opening worked.
        savedOpener = setUrlOpener([this](const QUrl& url) {
            opened.push_back(url.toLocalFile());
            return openAnswer;
        });
        // The same version the tests offer. Starting from a value that is not empty lets a test
        // tell a version that was kept from one that was forgotten.
        setLastUpdateVersion(QStringLiteral("2.1"));
        // Quitting is counted instead of done, since the test process has to live on.
        window = new UpdateWindow(QStringLiteral("2.0"), [this] { ++quits; });
    }

    void TearDown() override {
        // The window goes first, while the hooks its download could still call are in place. It
        // may have deleted itself already; the QPointer is then null and the delete does nothing.
        delete window.data();
        setUrlOpener(savedOpener);
        setMessageSeam(savedSeam);
        updaterSslConfiguration().setCaCertificates(savedCa);
        qunsetenv(kPublicKeyVariable);
        qputenv("TMPDIR", savedTmp);
    }

    // An empty `md5` skips that check, as the accepted downloads without one show, while an empty
    // `signature` gets the download refused. Both matter after the download alone, so a test of
    // the offer itself can leave them out.
    void offer(const QString& path, std::int32_t length, const QString& md5,
               const QString& signature) {
        window->Init(QStringLiteral("2.1"), QString(), server.url(path).toString(), length, md5,
                     QStringLiteral("LanewisePro"), signature);
    }

    // Installs and waits until the download has ended.
    void install() {
        bool ended = false;
        // Connected before the click, so that an end reported during the click itself is not
        // missed. A window is installed from once; the loops over cases build a new one each time.
        QObject::connect(&window->download(), &InstallerDownload::ended, [&] { ended = true; });
        window->InstallButton->click();
        // Waiting runs the event loop, which the download needs to make progress. The ASSERT
        // leaves this helper and not the calling test, which then goes on to its own expectations.
        ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 20000)) << "the download did not end";
    }

    // The machine's own HTTP proxy is not asked for the loopback server.
    const lanewise::testing::ScopedVariable noProxy{"http_proxy", ""};
    LoopbackHttpsServer server;
    // The folder TMPDIR points to during a test. What is found in it afterwards was left by the
    // download.
    QTemporaryDir tmp;
    QByteArray savedTmp;
    QList<QSslCertificate> savedCa;
    MessageSeam savedSeam;
    UrlOpener savedOpener;
    // A QPointer, because closing the window can delete it. It then reads as null instead of
    // dangling.
    QPointer<UpdateWindow> window;
    std::vector<QString> messages;
    // Local paths passed to the opener, in order; empty as long as no download passed its checks.
    std::vector<QString> opened;
    // Set to false to play a desktop that refuses the installer.
    bool openAnswer = true;
    int quits = 0;
};

// Neither MD5 nor signature is given, and the offer is shown all the same: they are checked
// against a download and not when the offer appears.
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
    // The bar and Cancel belong to the download state, which begins with the click on Install.
    EXPECT_FALSE(window->bar->isVisible());
    EXPECT_FALSE(window->CancelButton->isVisible());
}

TEST_F(UpdateWindowFixture, ASignedDownloadLandsPrivatelyIsOpenedAndQuits) {
    server.serve("/i.deb", HttpResponse{200, {}, kInstaller});
    // The MD5 is given in upper case on purpose, against the lower case that hashing yields here.
    offer(QStringLiteral("/i.deb"), std::int32_t(kInstaller.size()), md5Of(kInstaller).toUpper(),
          keys_->sign(kInstaller));
    install();
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0].toStdString());
    ASSERT_EQ(opened.size(), 1u);
    const QFileInfo file(opened[0]);
    EXPECT_EQ(file.fileName(), QStringLiteral("install.deb"));
    // Two steps up from the file must be `tmp`: the installer lies in a folder of its own, as in
    // tmp/<folder>/install.deb, and that folder is what keeps other users out.
    EXPECT_EQ(QFileInfo(file.absolutePath()).absolutePath(), QDir(tmp.path()).absolutePath());
    // Qt also reports the owner's rights in the bits 0x7000, which the mask drops. What remains
    // covers user, group and others, and must be 0x0700: everything for the user, nothing for the
    // rest.
    EXPECT_EQ(QFileInfo(file.absolutePath()).permissions() & 0x0777,
              QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    QFile written(opened[0]);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), kInstaller);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(window->bar->value(), 100);
}

// The download itself passes here, and the opening is what fails. The window then stays and the
// program does not quit, so the user is not left without either.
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
    // Position 40 lies in the filler behind the 28 bytes of archive start. The length stays 5028,
    // so the length check passes and it is left to the signature to notice the change.
    tampered[40] = 'q';
    HttpResponse announcedTooLong{200, {}, kInstaller};
    // The head announces 5028 + 100000 = 105028 bytes while the body is the right installer. The
    // refusal has to carry the message of a wrong length, not that of a network failure.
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
    // Two messages share the cases out. A wrong number of bytes gives kFailedToDownloadFile: 5032
    // with "more" added, 100 for the short one, 4 for the page of the 404. The right number with a
    // wrong signature or MD5 gives kFailedToDownloadFile2. The status of the 404 has no say; its
    // page is measured like an installer.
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
        // A refused download leaves its window in the download state with Install hidden, so each
        // case needs a window of its own.
        window = new UpdateWindow(QStringLiteral("2.0"), [this] { ++quits; });
        server.serve("/i.deb", c.answer);
        offer(QStringLiteral("/i.deb"), c.length, c.md5, c.signature);
        install();
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0], updaterText(c.message)) << c.name;
        EXPECT_TRUE(opened.empty()) << c.name;
        EXPECT_EQ(quits, 0) << c.name;
        // Unlike a network failure, a failed check leaves the remembered version alone.
        EXPECT_EQ(LastUpdateVersion(), QStringLiteral("2.1")) << c.name;
        // The window stays in its download state.
        EXPECT_TRUE(window->CancelButton->isVisible()) << c.name;
        EXPECT_FALSE(window->InstallButton->isVisible()) << c.name;
    }
    // Looked at once after the loop: anything that one of the cases had left behind would still be
    // lying here.
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// The sizes of the files this process has open in the folder that have no name there.
std::vector<qint64> unnamedFilesIn(const QString& folder) {
    std::vector<qint64> sizes;
    // The links under /proc show resolved paths, so the folder is resolved as well. The slash at
    // the end keeps a neighbour such as /tmp/ab from passing for /tmp/a.
    const QByteArray prefix = QFile::encodeName(QDir(folder).canonicalPath()) + '/';
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString& fd :
         descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QByteArray link = QFile::encodeName(descriptors.filePath(fd));
        char target[4096];
        // readlink writes no terminating zero, so the length it returns marks the end of the text.
        // It fails for a descriptor closed since the listing, such as the one the listing itself
        // used; such an entry is passed over.
        const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
        struct stat file {};
        // The kernel adds " (deleted)" to the target of an open file that has no name. stat
        // follows the /proc link to the open file itself, so its size can be read although no path
        // leads to it.
        if (n > 0 && QByteArray(target, n).startsWith(prefix) &&
            QByteArray(target, n).endsWith(" (deleted)") && ::stat(link.constData(), &file) == 0) {
            sizes.push_back(file.st_size);
        }
    }
    return sizes;
}

// What comes is written at once, to a file without a name, so that a download cut off by a
// kill leaves nothing; it takes its name once the checks have passed.
TEST_F(UpdateWindowFixture, TheInstallerGoesToItsFileAsItArrives) {
    // 3000 of the 5028 bytes come first; the other 2028 wait until the test calls `rest`.
    constexpr qint64 kFirst = 3000;
    std::function<void()> rest;
    HttpResponse held{200, {}, kInstaller};
    held.sentBeforeHold = kFirst;
    // The server hands over the sending of the remainder as a function. Keeping it lets the test
    // look at the folder for as long as it likes in the middle of the answer.
    held.hold = [&rest](std::function<void()> answer) { rest = std::move(answer); };
    server.serve("/i.deb", held);
    offer(QStringLiteral("/i.deb"), std::int32_t(kInstaller.size()), QString(),
          keys_->sign(kInstaller));
    // install() would wait for the end, which cannot come before `rest` is called, so its steps
    // are done here one by one.
    bool ended = false;
    QObject::connect(&window->download(), &InstallerDownload::ended, [&] { ended = true; });
    window->InstallButton->click();

    // While the rest of the body is on its way, what came is already in a file in the
    // temporary folder, and nothing there has a name.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return unnamedFilesIn(tmp.path()) == std::vector<qint64>{kFirst}; }, 20000))
        << "the first bytes did not reach the file";
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    EXPECT_TRUE(opened.empty());
    // Calling an empty std::function throws, so the hold must have been reached first.
    ASSERT_TRUE(rest);
    rest();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 20000)) << "the download did not end";
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0].toStdString());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(QFileInfo(QFileInfo(opened[0]).absolutePath()).absolutePath(),
              QDir(tmp.path()).absolutePath());
    // Once the download has ended, the open file without a name is gone and the content is found
    // under the installer's path.
    EXPECT_TRUE(unnamedFilesIn(tmp.path()).empty());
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
    // In chunks no length is announced, so the excess cannot be seen from the head and has to be
    // noticed while the body arrives.
    moreThanTheInstaller.chunked = true;
    // 60 KiB is still within what a redirect's page may have, and the redirect is followed. The
    // next answer has the same Location and 256 MiB of page, and is cut off.
    HttpResponse longPage{302, {{"Location", "/final.deb"}}, QByteArray(60 * 1024, 'r')};
    HttpResponse hugePage{302, {{"Location", "/final.deb"}}, "moved"};
    hugePage.fillerBytes = kHuge;
    hugePage.chunked = true;
    struct Case {
        const char* name;
        HttpResponse answer;
        bool opens;
        QString message;  // when it does not open
    };
    const Case cases[] = {
        {"more than the installer, in chunks", moreThanTheInstaller, false,
         updaterText(UpdaterText::kFailedToDownloadFile)},
        {"a redirect with a long page", longPage, true, {}},
        // Not a length the feed gave, but what happened: the redirect's answer was cut off.
        {"a redirect with a huge page", hugePage, false, networkFailure(102)},
    };
    server.serve("/final.deb", HttpResponse{200, {}, kInstaller});
    // How many cases have opened an installer so far. It goes 0, 1, 1 over the three cases, and
    // each installer opened leaves one folder in `tmp`.
    int installed = 0;
    for (const Case& c : cases) {
        messages.clear();
        opened.clear();
        delete window.data();
        window = new UpdateWindow(QStringLiteral("2.0"), [this] { ++quits; });
        server.serve("/i.deb", c.answer);
        // The server counts over all of its answers, so the bytes of this case are the difference
        // from here.
        const qint64 sentBefore = server.bodyBytesSent();
        offer(QStringLiteral("/i.deb"), std::int32_t(kInstaller.size()), QString(),
              keys_->sign(kInstaller));
        install();
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.name;
        if (c.opens) {
            ++installed;
            EXPECT_TRUE(messages.empty()) << c.name;
            // What follows concerns answers that were stopped; one that opened its installer was
            // read to its end.
            continue;
        }
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0], c.message) << c.name;
        // The count may still climb after the download has given up, so it is compared once the
        // server has stopped sending.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !server.filling(); }, 20000)) << c.name;
        EXPECT_LT(server.bodyBytesSent() - sentBefore, kStoppedWithin) << c.name;
        // Nothing is left of it: the only folder is that of an installer opened before.
        EXPECT_EQ(QDir(tmp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(),
                  qsizetype(installed))
            << c.name;
    }
}

// A download that stalls is a network failure at the request's bound, the remembered version
// forgotten: a server that never starts TLS, one silent after the handshake, a head or a body
// trickling at under a byte a second.
TEST_F(UpdateWindowFixture, AStalledDownloadIsANetworkFailure) {
    // The body is the first 40 bytes of the installer, and the offer below names just that length
    // and a signature of those bytes. If the body ever came whole it would pass, so the stall is
    // the one thing that can fail it.
    const lanewise::testing::StalledServers stalled(server, kInstaller.left(40), ".deb");
    ASSERT_TRUE(stalled.isReady());
    for (const auto& c : stalled.cases()) {
        messages.clear();
        // The case before has emptied the remembered version, so it is filled again; otherwise the
        // check at the end of the loop would hold for a window that forgets nothing.
        setLastUpdateVersion(QStringLiteral("2.1"));
        delete window.data();
        window = new UpdateWindow(QStringLiteral("2.0"), [this] { ++quits; });
        // Set on the new window before it is used, and far below the 20 seconds install() waits,
        // so that the download's own bound ends the wait.
        window->download().setStallBound(std::chrono::seconds(2));
        // Init is called directly, because the address comes from one of the stalled servers and
        // not from a path on `server`.
        window->Init(QStringLiteral("2.1"), QString(), c.url.toString(), 40, QString(),
                     QStringLiteral("LanewisePro"), keys_->sign(kInstaller.left(40)));
        install();
        EXPECT_EQ(messages, std::vector<QString>{networkFailure(102)}) << c.name;
        EXPECT_TRUE(opened.empty()) << c.name;
        EXPECT_EQ(LastUpdateVersion(), QString()) << c.name;
    }
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// No file may grow past this many bytes while it lives, as under a limit of `ulimit -f`: a
// write beyond raises SIGXFSZ, which ends a process that does not catch it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        // setrlimit refuses a soft limit above the hard one, hence the smaller of the two. The
        // hard limit stays as it was, since a process without privileges that lowers it cannot
        // raise it again, and the destructor has to.
        limited.rlim_cur = std::min(bytes, saved_.rlim_max);
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved_); }
    // A copy would put the saved limit back a second time, possibly while another limit is meant
    // to hold.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
};

// The first write that fails ends the download as a failure to write the installer, however
// much the feed announced: nothing more is fetched, nothing is left, and the version is
// forgotten. The folder is full by a file-size limit, in a process of its own prepared as the
// program's start prepares it: there the write past the limit must fail, not end the process.
TEST_F(UpdateWindowFixture, ADownloadIntoAFullFolderEndsAtTheFirstFailedWrite) {
    constexpr qint64 kHuge = 256 * 1024 * 1024;
    // What the connection's buffers take past the failed write, as for a bound.
    constexpr qint64 kStoppedWithin = kHuge / 2;
    // In this style the child process runs the test binary anew up to the statement under test,
    // instead of going on as a bare fork. It therefore goes through SetUp itself and has its own
    // server, window and temporary folder.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto downloadPastTheLimit = [&] {
        prepareProcess();
        HttpResponse big{200, {}, kInstaller};
        // Not in chunks, so the whole length is announced: 5028 + 268435456 = 268440484 bytes,
        // which still fits the 32-bit length of the offer. The two agree, so the length gives no
        // reason to stop before the write fails.
        big.fillerBytes = kHuge;
        server.serve("/i.deb", big);
        offer(QStringLiteral("/i.deb"), std::int32_t(kInstaller.size() + kHuge), QString(),
              keys_->sign(kInstaller));
        {
            // The limit of 1 MiB covers every file the process writes, so it holds for the
            // download alone and is lifted before the results are gathered and reported.
            const FileSizeLimit full(1024 * 1024);
            install();
        }
        // What went wrong is collected as text, because the parent sees nothing of the child but
        // its exit code and its error output.
        QStringList wrong;
        if (messages != std::vector<QString>{updaterText(UpdaterText::kFailedToWriteUpdater)}) {
            wrong << QStringLiteral("messages: ") +
                         QStringList(messages.begin(), messages.end()).join(QStringLiteral(" | "));
        }
        if (!opened.empty() || LastUpdateVersion() != QString()) {
            wrong << QStringLiteral("opened, or the version kept");
        }
        // No starting count is subtracted here: the server is the child's own and has sent nothing
        // but this answer.
        if (!QTest::qWaitFor([this] { return !server.filling(); }, 20000) ||
            server.bodyBytesSent() >= kStoppedWithin) {
            wrong << QStringLiteral("sent %1 bytes").arg(server.bodyBytesSent());
        }
        if (!unnamedFilesIn(tmp.path()).empty() ||
            !QDir(tmp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty()) {
            wrong << QStringLiteral("files left");
        }
        std::fprintf(stderr, "%s\n",
                     wrong.isEmpty() ? "ended with its message"
                                     : qPrintable(wrong.join(QStringLiteral("; "))));
        std::fflush(stderr);
        // Ends the child at once, without destructors or exit handlers, so the code stands for the
        // checks above and not for a teardown. The output is flushed before it for the same
        // reason.
        std::_Exit(wrong.isEmpty() ? 0 : 1);
    };
    // Both must hold, the exit code 0 and the text on the error output. If not, the failure shows
    // what the child printed, and with it the list of what was wrong.
    EXPECT_EXIT(downloadPastTheLimit(), ::testing::ExitedWithCode(0), "ended with its message");
}

TEST_F(UpdateWindowFixture, RedirectsOverHttpsAndHttpAreFollowedAndTheChecksDecide) {
    // A Location without a slash is resolved against the request, so "d2" asked from /d1 becomes
    // /d2. The chain runs /d1, /d2, /d3, /final.deb, which makes three redirects, and the checks
    // apply to the last answer alone.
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

// Only https is asked: a redirect to another scheme, or an installer's address that is not
// https, is a request that failed, whatever the checks would have said; nothing local is
// opened and plain http is never asked.
TEST_F(UpdateWindowFixture, AnAddressThatIsNotHttpsIsAFailedDownloadAndNothingIsOpened) {
    LoopbackHttpsServer plain(false);
    ASSERT_TRUE(plain.isReady());
    // The installer offered here, like the local file below, is the genuine one with a fitting
    // signature and length. A window that fetched it would open it, so the refusal can come from
    // the scheme alone.
    plain.serve("/signed.deb", HttpResponse{200, {}, kInstaller});
    QTemporaryDir local;
    ASSERT_TRUE(local.isValid());
    const QString file = local.filePath(QStringLiteral("signed.deb"));
    QFile installer(file);
    ASSERT_TRUE(installer.open(QIODevice::WriteOnly));
    installer.write(kInstaller);
    installer.close();
    // Opening a FIFO to read blocks until someone writes to it, so a download that tried would
    // hang as well as show up in the watch.
    const QString fifo = local.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The watch begins after the test has written its own files, so whatever it reports was opened
    // by the download.
    const lanewise::testing::InotifyWatch opens(local.path());
    ASSERT_TRUE(opens.isValid());
    struct Case {
        const char* name;
        QByteArray address;
        bool redirected;  // else the feed's own address
    };
    const Case cases[] = {
        {"a redirect to plain http", plain.url(QStringLiteral("/signed.deb")).toEncoded(), true},
        {"a redirect to a local file", QUrl::fromLocalFile(file).toEncoded(), true},
        {"a redirect to a FIFO", QUrl::fromLocalFile(fifo).toEncoded(), true},
        {"a redirect to a device", "file:///dev/zero", true},
        {"an installer over plain http", plain.url(QStringLiteral("/signed.deb")).toEncoded(),
         false},
        {"a local installer", QUrl::fromLocalFile(file).toEncoded(), false},
    };
    for (const Case& c : cases) {
        messages.clear();
        delete window.data();
        window = new UpdateWindow(QStringLiteral("2.0"), [this] { ++quits; });
        // Served for each case, but the direct ones never ask for it: their address goes straight
        // to Init.
        server.serve("/i.deb", HttpResponse{302, {{"Location", c.address}}, {}});
        if (c.redirected) {
            offer(QStringLiteral("/i.deb"), std::int32_t(kInstaller.size()), QString(),
                  keys_->sign(kInstaller));
        } else {
            window->Init(QStringLiteral("2.1"), QString(), QString::fromUtf8(c.address),
                         std::int32_t(kInstaller.size()), QString(), QStringLiteral("LanewisePro"),
                         keys_->sign(kInstaller));
        }
        install();
        EXPECT_TRUE(opened.empty()) << c.name;
        // This 301 is the code of the network error, not an HTTP status; the redirects above are
        // answered with 302. It is the same whether the address came from a redirect or from the
        // feed.
        EXPECT_EQ(messages, std::vector<QString>{networkFailure(301)}) << c.name;
        EXPECT_EQ(quits, 0) << c.name;
    }
    // The message alone would not show whether a request had gone out before the refusal. These
    // two look from the other side: the plain server was not asked, and no local file was opened.
    EXPECT_TRUE(plain.requests().empty());
    EXPECT_EQ(opens.opened(), QStringList());
}

// Whatever the server sends, the download ends soon with its message and the process grown by
// little: a head, a trailer or a chunk's extension without end, or an answer cut off before its
// length, is a network failure, and an answer compressed a thousandfold is taken as it was sent,
// never inflated, and fails its length.
TEST_F(UpdateWindowFixture, AHostileAnswerEndsTheDownloadWithItsMessage) {
    constexpr qint64 kMostGrowth = 64 * 1024 * 1024;
    // 1000 bytes of an announced 5028, then the connection closes. A body of the wrong length that
    // ends properly fails the length check instead, so the two cases have different messages.
    HttpResponse closedEarly{200, {}, kInstaller.left(1000)};
    closedEarly.announcedLength = kInstaller.size();
    closedEarly.closeAfterBody = true;
    struct Case {
        const char* name;
        HttpResponse answer;
        QString message;
    };
    // For the gzipped answers the expected message is that of a wrong length: even a thousandfold
    // smaller, 256 MiB of zeros still takes about 268000 bytes, far more than the 5028 offered.
    const Case cases[] = {
        {"one endless header", lanewise::testing::endlessHead(), networkFailure(102)},
        {"endless header lines", lanewise::testing::endlessHead(true), networkFailure(102)},
        {"endless trailer lines", lanewise::testing::endlessTrailer(), networkFailure(102)},
        {"a chunk's endless extension", lanewise::testing::endlessChunkExtension(),
         networkFailure(102)},
        {"closed before its announced length", closedEarly, networkFailure(102)},
        {"256 MiB of zeros gzipped", lanewise::testing::gzipOfZerosAnswer(256LL << 20),
         updaterText(UpdaterText::kFailedToDownloadFile)},
        {"1 GiB of zeros gzipped", lanewise::testing::gzipOfZerosAnswer(1LL << 30),
         updaterText(UpdaterText::kFailedToDownloadFile)},
    };
    for (const Case& c : cases) {
        messages.clear();
        delete window.data();
        window = new UpdateWindow(QStringLiteral("2.0"), [this] { ++quits; });
        server.serve("/i.deb", c.answer);
        // Made anew for each case, before the offer, so the peak belongs to this one download.
        // Inflating even the smaller of the two gzipped bodies in memory would go well past the 64
        // MiB allowed.
        const lanewise::testing::MemoryGrowth growth;
        offer(QStringLiteral("/i.deb"), std::int32_t(kInstaller.size()), QString(),
              keys_->sign(kInstaller));
        install();
        EXPECT_EQ(messages, std::vector<QString>{c.message}) << c.name;
        EXPECT_TRUE(opened.empty()) << c.name;
        EXPECT_LT(growth.peakBytes(), kMostGrowth) << c.name;
    }
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(UpdateWindowFixture, TheFifthDownloadRedirectIsRefused) {
    // Each path leads to the next. /d0 to /d3 are followed, and the answer of /d4 is the fifth
    // redirect and is refused, so /d5 is served but not asked: five requests in all.
    for (int i = 0; i < 6; ++i) {
        server.serve("/d" + QByteArray::number(i),
                     HttpResponse{302, {{"Location", "/d" + QByteArray::number(i + 1)}}, {}});
    }
    // The length and the signature play no part, since the refusal comes before there is a
    // download to check.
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
    // Two messages in a row: the first reports the missing address, then the answer's own page is
    // taken as the download. Its 5 bytes are not the 5028 offered, which gives the second.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], updaterText(UpdaterText::kFailedToFindUpdate) +
                               QStringLiteral("\n\nNo new location in redirect."));
    EXPECT_EQ(messages[1], updaterText(UpdaterText::kFailedToDownloadFile));
}

TEST_F(UpdateWindowFixture, AnUntrustedCertificateIsANetworkError) {
    // With no certificate trusted, the server's own is refused and the connection fails before a
    // request is sent.
    updaterSslConfiguration().setCaCertificates({});
    server.serve("/i.deb", HttpResponse{200, {}, kInstaller});
    offer(QStringLiteral("/i.deb"), std::int32_t(kInstaller.size()), QString(),
          keys_->sign(kInstaller));
    install();
    ASSERT_EQ(messages.size(), 1u);
    const QString prefix = QStringLiteral("Download failed with a network error: ");
    EXPECT_TRUE(messages[0].startsWith(prefix)) << messages[0].toStdString();
    // The code is read back out of the message instead of being fixed here: the text after the
    // prefix up to the first line break. The whole message is then rebuilt from it and must match,
    // which checks that both places show the same number.
    const QString code = messages[0].mid(prefix.size()).section(QLatin1Char('\n'), 0, 0);
    EXPECT_EQ(messages[0], prefix + code + QStringLiteral("\n\n") + code +
                               networkErrorExplanation(code.toInt()));
    EXPECT_EQ(LastUpdateVersion(), QString());
    EXPECT_TRUE(opened.empty());
}

TEST_F(UpdateWindowFixture, NetworkErrorTexts) {
    EXPECT_EQ(networkErrorExplanation(103), QStringLiteral(": Unable to resolve the address that "
                                                           "was specified."));
    // A code without a text of its own gives an empty string, and the message then ends at the
    // number.
    EXPECT_EQ(networkErrorExplanation(105), QString());
    EXPECT_EQ(networkErrorCode(QNetworkReply::HostNotFoundError), 103);
    // A refused connection and a timeout share the code 102, which is why the tests of stalled
    // downloads expect it. Errors outside the mapping keep Qt's own number, as the handshake below
    // does.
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
    // The timer is inspected and its action called by hand, so the test need not sit through the
    // two seconds. No event loop runs in between, so the download makes no headway meanwhile.
    EXPECT_TRUE(window->EnableCancelButtonTimer->isActive());
    EXPECT_TRUE(window->EnableCancelButtonTimer->isSingleShot());
    EXPECT_EQ(window->EnableCancelButtonTimer->interval(), 2000);
    window->CancelButton_Action();  // as a click while disabled: nothing
    EXPECT_TRUE(window->isVisible());
    window->EnableCancelButtonTimer_Action();
    EXPECT_TRUE(window->CancelButton->isEnabled());
    // click() does nothing on a disabled button, so this depends on the timer's action having come
    // first.
    window->CancelButton->click();
    EXPECT_FALSE(window->isVisible());
    // Time for a download that was not really abandoned to finish and open its installer, which
    // the next lines would notice.
    QTest::qWait(500);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(quits, 0);
    // Cancelling keeps the remembered version, as the close box does; Later is what forgets it.
    EXPECT_EQ(LastUpdateVersion(), QStringLiteral("2.1"));
}

TEST_F(UpdateWindowFixture, TheCloseBoxAbandonsTheDownload) {
    server.serve("/i.deb", HttpResponse{200, {}, kInstaller});
    offer(QStringLiteral("/i.deb"), std::int32_t(kInstaller.size()), QString(),
          keys_->sign(kInstaller));
    window->InstallButton->click();
    window->close();
    // The close may abandon the download before its request goes out, with the window gone;
    // either way nothing opens.
    static_cast<void>(QTest::qWaitFor([&] { return !server.requests().empty() || !window; }, 5000));
    // As after Cancel, half a second in which a download still running would give itself away.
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
    // Later may hide the window or delete it, and either will do; the pointer is asked first
    // because it may be null by now.
    EXPECT_FALSE(window && window->isVisible());
    EXPECT_EQ(LastUpdateVersion(), QString());
}

// The window's texts in each language, as the offer shows them and as the download does: each
// whole in its room and clear of every other control, the bar and the buttons among them.
class UpdateWindowTexts : public UpdateWindowFixture,
                          public ::testing::WithParamInterface<lanewise::testing::Language> {
protected:
    void SetUp() override {
        // The language has to be active before a window is made, since the window takes its texts
        // then. TearDown deletes the window before this member goes with the fixture.
        language = std::make_unique<lanewise::testing::ActiveLanguage>(GetParam());
        ASSERT_TRUE(language->loaded());
        UpdateWindowFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // Versions as long as the program's own.
        delete window.data();
        window = new UpdateWindow(QStringLiteral("2.20.0.3"), [this] { ++quits; });
    }

    void expectFits(const QString& state) {
        // Lets pending layout and painting finish, so that the geometry measured below is the one
        // on the screen.
        QApplication::processEvents();
        const QString where = QStringLiteral("UpdateWindow-%1-%2").arg(state, code());
        lanewise::testing::saveScreenshot(window, QStringLiteral("texts-") + where);
        lanewise::testing::expectTextsWhole(window, where);
        for (const lanewise::testing::ShownText& shown : lanewise::testing::shownTexts(window)) {
            for (const QWidget* other : window->findChildren<QWidget*>()) {
                // Passed over are the text's own control, hidden ones, and those that contain it
                // or lie within it, since they overlap by nature.
                if (other == shown.control || !other->isVisible() ||
                    other->isAncestorOf(shown.control) || shown.control->isAncestorOf(other)) {
                    continue;
                }
                // Touching counts: a pixel of air between a text and the next control.
                const QRectF around = QRectF(other->geometry()).adjusted(-1, -1, 1, 1);
                // The control is widened by a pixel on each side first. One that begins at 100 is
                // tested from 99, so ink reaching 99.5 fails although the two do not overlap, and
                // ink ending at 98 passes.
                EXPECT_FALSE(around.intersects(shown.ink))
                    << where.toStdString() << ": \"" << shown.text.toStdString() << "\" meets "
                    << other->objectName().toStdString() << " " << other->metaObject()->className();
            }
        }
    }

    QString code() const {
        // Indexed by the language's numeric value, so the codes must stand in the order of the
        // enumerators, and a further language needs its code here. They serve to name the
        // screenshots and the failures.
        const char* codes[] = {"en", "de", "fr", "es"};
        return QString::fromLatin1(codes[static_cast<int>(GetParam())]);
    }

    std::unique_ptr<lanewise::testing::ActiveLanguage> language;
};

TEST_P(UpdateWindowTexts, FitTheirRoomsOfferedAndDownloading) {
    std::function<void()> rest;
    HttpResponse held{200, {}, kInstaller};
    // `rest` is kept and not called, so the download cannot finish and the window stays in its
    // download state while it is measured.
    held.hold = [&rest](std::function<void()> answer) { rest = std::move(answer); };
    server.serve("/i.deb", held);
    window->Init(QStringLiteral("2.21.0.1"), QString(), server.url("/i.deb").toString(),
                 std::int32_t(kInstaller.size()), QString(), QStringLiteral("LanewisePro"),
                 keys_->sign(kInstaller));
    // Before the window is on the screen its sizes may not be final, and measuring the texts would
    // mean little.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    expectFits(QStringLiteral("offer"));

    window->InstallButton->click();
    // Without the bar and Cancel on show, the second measurement would look at the offer again and
    // pass for the wrong state.
    ASSERT_TRUE(window->bar->isVisible());
    ASSERT_TRUE(window->CancelButton->isVisible());
    expectFits(QStringLiteral("download"));
    window->close();
}

// Gives one test for each language, so a text that does not fit is reported with the language it
// belongs to.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, UpdateWindowTexts,
                         ::testing::Values(lanewise::testing::Language::English,
                                           lanewise::testing::Language::Deutsch,
                                           lanewise::testing::Language::Francais,
                                           lanewise::testing::Language::Espanol));

}  // namespace
}  // namespace lanewise::updater
