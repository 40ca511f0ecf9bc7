#include "DsaKeys.h"
#include "platform/FileHandles.h"
#include "updater/InstallerChecks.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <functional>
#include <memory>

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

// Where no file is unnamed, another start's sweep at any moment of a download takes nothing of
// it, and what the download keeps replaces nothing.
TEST(InstallerFile, ASweepAtAnyMomentOfADownloadWhereNoFileIsUnnamedTakesNothingOfIt) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    struct Restore {
        QByteArray tmpdir = qgetenv("TMPDIR");
        ~Restore() {
            setFileMomentSeam({});
            files::setLinksRefused(false);
            qputenv("TMPDIR", tmpdir);
        }
    } restore;
    qputenv("TMPDIR", tmp.path().toLocal8Bit());
    files::setLinksRefused(true);
    QByteArray body;
    for (int i = 0; i < 4096; ++i) {
        body += QByteArray::number(i).rightJustified(16, '.');
    }
    const auto put = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    const auto download = [&](InstallerStream& stream) {
        for (qsizetype at = 0; at < body.size(); at += 16 * 1024) {
            stream.add(
                QByteArrayView(body).sliced(at, std::min<qsizetype>(16 * 1024, body.size() - at)));
        }
    };
    const auto downloaded = [&] {
        InstallerStream stream;
        download(stream);
        return stream.keep();
    };
    const auto parts = [&] {
        QStringList found;
        for (QDirIterator it(tmp.path(), {"*.part"}, QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();) {
            found << it.next();
        }
        return found;
    };
    // A folder of this program's own that a download was given, holding an earlier installer,
    // and what a download killed there left.
    const QString given = QDir(tmp.path()).filePath(QStringLiteral("lanewisepro-given"));
    struct Case {
        const char* what;
        // The download, and every other file it must leave as it was: path and contents.
        std::function<WrittenInstaller(QMap<QString, QByteArray>& others)> run;
        const char* keptAs;
    };
    const Case cases[] = {
        {"a sweep between the part's making and its lock, which also removes its folder",
         [&](QMap<QString, QByteArray>&) {
             bool once = true;
             setFileMomentSeam([&](FileMoment moment, const QString&) {
                 if (moment == FileMoment::Locking && std::exchange(once, false)) {
                     sweepCutInstallers();
                 }
             });
             return downloaded();
         },
         "install.deb"},
        {"a sweep holding the part as the download locks it",
         [&](QMap<QString, QByteArray>&) {
             files::Fd held;
             setFileMomentSeam([&](FileMoment moment, const QString&) {
                 if (moment == FileMoment::Locking && !held.valid()) {
                     const QByteArray part = QFile::encodeName(parts().value(0));
                     held = files::Fd(::open(part.constData(), O_RDONLY | O_CLOEXEC));
                     EXPECT_EQ(::flock(held.get(), LOCK_EX | LOCK_NB), 0);
                 }
             });
             InstallerStream stream;
             setFileMomentSeam({});
             // The sweep ends, and the next takes what it held.
             held = files::Fd();
             sweepCutInstallers();
             download(stream);
             return stream.keep();
         },
         "install.deb"},
        {"two sweeps at once, a new download taking the name of the part they remove",
         [&](QMap<QString, QByteArray>& others) {
             others[given + "/install.deb"] = "earlier";
             EXPECT_TRUE(QDir().mkpath(given));
             EXPECT_TRUE(put(given + "/install.deb", "earlier"));
             EXPECT_TRUE(put(given + "/install.deb.part", "cut off"));
             std::unique_ptr<InstallerStream> stream;
             bool once = true;
             setFileMomentSeam([&](FileMoment moment, const QString&) {
                 if (moment == FileMoment::Sweeping && std::exchange(once, false)) {
                     sweepCutInstallers();
                     stream = std::make_unique<InstallerStream>(given);
                     download(*stream);
                 }
             });
             // Has the cut-off part open when the other sweep removes it.
             sweepCutInstallers();
             return stream ? stream->keep() : WrittenInstaller{};
         },
         "install1.deb"},
        {"another file taking the name as the installer is kept",
         [&](QMap<QString, QByteArray>& others) {
             setFileMomentSeam([&](FileMoment moment, const QString& path) {
                 if (moment == FileMoment::Keeping && others.isEmpty()) {
                     others[path] = "theirs";
                     EXPECT_TRUE(put(path, "theirs"));
                 }
             });
             return downloaded();
         },
         "install1.deb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QMap<QString, QByteArray> others;
        const WrittenInstaller kept = c.run(others);
        setFileMomentSeam({});
        sweepCutInstallers();
        ASSERT_TRUE(kept.ok);
        EXPECT_EQ(QFileInfo(kept.path).fileName(), QString::fromLatin1(c.keptAs));
        others[kept.path] = body;
        QMap<QString, QByteArray> found;
        for (QDirIterator it(tmp.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             it.hasNext();) {
            QFile file(it.next());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            found[file.fileName()] = file.readAll();
        }
        EXPECT_EQ(found, others) << "the installer kept whole, nothing else taken or left";
        QDir(tmp.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(tmp.path()));
    }
}

TEST(InstallerFile, AFolderThatCannotTakeTheFileFails) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const WrittenInstaller w = writeInstaller("abc", dir.filePath(QStringLiteral("missing")));
    EXPECT_FALSE(w.ok);
}

}  // namespace
}  // namespace lanewise::updater
