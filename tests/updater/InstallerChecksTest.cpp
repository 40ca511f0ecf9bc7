#include "DsaKeys.h"
#include "platform/FileHandles.h"
#include "updater/InstallerChecks.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

namespace lanewise::updater {
namespace {

using Signatures = testing::KeyPairsTest;

const QByteArray kInstaller = QByteArray("!<arch>\ndebian-binary   ") + QByteArray(300, 'x');

TEST_F(Signatures, OnlyTheKeysOwnSignatureOfTheseBytesHolds) {
    const QString good = keys_->sign(kInstaller);
    ASSERT_FALSE(good.isEmpty());
    QByteArray tampered = kInstaller;
    tampered[30] = 'y';
    const QByteArray der = QByteArray::fromBase64(good.toLatin1());
    QByteArray flipped = der;
    flipped[flipped.size() - 1] = char(flipped.back() ^ 1);
    struct Case {
        const char* name;
        QByteArray data;
        QString signature;
        QByteArray key;
        bool holds;
    };
    const Case cases[] = {
        {"signed", kInstaller, good, keys_->publicPem(), true},
        {"tampered bytes", tampered, good, keys_->publicPem(), false},
        {"other key's signature", kInstaller, otherKeys_->sign(kInstaller), keys_->publicPem(),
         false},
        {"verified under another key", kInstaller, good, otherKeys_->publicPem(), false},
        {"empty signature", kInstaller, QString(), keys_->publicPem(), false},
        {"not Base64", kInstaller, QStringLiteral("@@@@"), keys_->publicPem(), false},
        {"altered signature", kInstaller, QString::fromLatin1(flipped.toBase64()),
         keys_->publicPem(), false},
        {"truncated signature", kInstaller, QString::fromLatin1(der.left(10).toBase64()),
         keys_->publicPem(), false},
        {"no key", kInstaller, good, QByteArray(), false},
        {"not a key", kInstaller, good,
         "-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(verifyDsaSignature(c.data, c.signature, c.key), c.holds) << c.name;
    }
}

TEST_F(Signatures, ChecksRunLengthThenDigestThenSignature) {
    const QString signature = keys_->sign(kInstaller);
    const QString md5 =
        QString::fromLatin1(QCryptographicHash::hash(kInstaller, QCryptographicHash::Md5).toHex());
    const auto length = std::int32_t(kInstaller.size());
    struct Case {
        const char* name;
        std::int32_t length;
        QString md5;
        QString signature;
        DownloadCheck result;
    };
    const Case cases[] = {
        {"all hold", length, md5, signature, DownloadCheck::Ok},
        {"digest in capitals", length, md5.toUpper(), signature, DownloadCheck::Ok},
        {"no digest given", length, QString(), signature, DownloadCheck::Ok},
        {"one byte short of the length", length + 1, md5, signature, DownloadCheck::WrongLength},
        {"no length given", 0, md5, signature, DownloadCheck::WrongLength},
        {"wrong digest", length, QStringLiteral("00112233445566778899aabbccddeeff"), signature,
         DownloadCheck::WrongChecksum},
        {"no signature", length, md5, QString(), DownloadCheck::BadSignature},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkDownload(kInstaller, c.length, c.md5, c.signature, keys_->publicPem()),
                  c.result)
            << c.name;
    }
}

TEST(InstallerFile, TakesTheFirstFreeName) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto touch = [&](const char* name) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    EXPECT_EQ(QFileInfo(FindTempFile(dir.path())).fileName(), QStringLiteral("install.deb"));
    touch("install2.deb");
    EXPECT_EQ(QFileInfo(FindTempFile(dir.path())).fileName(), QStringLiteral("install.deb"));
    touch("install.deb");
    touch("install1.deb");
    EXPECT_EQ(QFileInfo(FindTempFile(dir.path())).fileName(), QStringLiteral("install3.deb"));
}

TEST(InstallerFile, LandsInANewPrivateFolderThatStays) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QByteArray before = qgetenv("TMPDIR");
    qputenv("TMPDIR", tmp.path().toLocal8Bit());
    const WrittenInstaller first = writeInstaller("abc");
    const WrittenInstaller second = writeInstaller("abc");
    qputenv("TMPDIR", before);
    ASSERT_TRUE(first.ok);
    ASSERT_TRUE(second.ok);
    const QFileInfo file(first.path);
    EXPECT_EQ(file.fileName(), QStringLiteral("install.deb"));
    EXPECT_EQ(file.absoluteDir().absolutePath(),
              QDir(tmp.path()).filePath(file.absoluteDir().dirName()));
    EXPECT_NE(QFileInfo(second.path).absolutePath(), file.absolutePath());
    EXPECT_EQ(QFileInfo(file.absolutePath()).permissions() & 0x0777,
              QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    QFile read(first.path);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), QByteArray("abc"));
}

// Where the temporary folder has no unnamed files (some network and FUSE file systems), a
// download killed on its way leaves nothing a user would run, and the next start's sweep takes
// what it left; a download under way there is left alone.
TEST(InstallerFile, ADownloadCutOffWhereNoFileIsUnnamedLeavesNothingAfterTheNextStart) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's own runtime is not safe to fork while other threads run.
    GTEST_SKIP() << "fork with running threads under AddressSanitizer";
#endif
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QByteArray before = qgetenv("TMPDIR");
    qputenv("TMPDIR", tmp.path().toLocal8Bit());
    files::setLinksRefused(true);
    const auto everything = [&] {
        QStringList found;
        QDirIterator it(tmp.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            found << QDir(tmp.path()).relativeFilePath(it.next());
        }
        found.sort();
        return found;
    };

    // Another folder named after the program, as a temporary folder's default name is.
    ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("LanewisePro-a1b2c3")));
    WrittenInstaller kept;
    {
        InstallerStream running;
        running.add("abc");
        sweepCutInstallers();
        kept = running.keep();
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstallerStream cut;
        cut.add(QByteArray(1024 * 1024, 'x'));
        ::raise(SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const QStringList afterTheKill = everything();
    sweepCutInstallers();
    const QStringList afterTheStart = everything();
    files::setLinksRefused(false);
    qputenv("TMPDIR", before);

    ASSERT_TRUE(kept.ok);
    QFile read(kept.path);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), QByteArray("abc"));
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(afterTheKill.filter(QRegularExpression("\\.deb$")),
              QStringList{QDir(tmp.path()).relativeFilePath(kept.path)})
        << "nothing cut off under an installer's name";
    const QString keptFolder = QFileInfo(QDir(tmp.path()).relativeFilePath(kept.path)).path();
    QStringList expected = {QStringLiteral("LanewisePro-a1b2c3"), keptFolder,
                            QDir(tmp.path()).relativeFilePath(kept.path)};
    expected.sort();
    EXPECT_EQ(afterTheStart, expected);
}

TEST(InstallerFile, AFolderThatCannotTakeTheFileFails) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const WrittenInstaller w = writeInstaller("abc", dir.filePath(QStringLiteral("missing")));
    EXPECT_FALSE(w.ok);
}

}  // namespace
}  // namespace lanewise::updater
