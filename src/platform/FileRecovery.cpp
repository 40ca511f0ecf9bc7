#include "platform/FileRecovery.h"

#include "platform/DebugLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lanewise::recovery {

namespace {

// The part of a digest a hidden name carries (outKind): enough to tell one file's bytes from
// another's. The older form carried 32 hex digits.
constexpr qsizetype kDigestInName = 24;
constexpr qsizetype kOlderDigestInName = 32;

QByteArray hex(quint64 value) {
    return QByteArray::number(value, 16);
}

QByteArray fileInName(const FileStamp& stamp, const QByteArray& digest) {
    return hex(stamp.node) + '.' + hex(quint64(stamp.size)) + '.' + hex(quint64(stamp.modifiedNs)) +
           '.' + digest.toHex().left(kDigestInName);
}

// A file as a hidden name gives it (fileInName); older: in the older form, without its size.
struct NamedFile {
    quint64 node = 0;
    std::optional<quint64> size;
    quint64 modifiedNs = 0;
    QByteArray digest;  // hex
    bool older = false;
};

std::optional<NamedFile> namedFile(const QString& text, bool newFile) {
    const QStringList fields = text.split(QLatin1Char('.'));
    const auto number = [&](int field, quint64* value) {
        bool ok = false;
        *value = fields.at(field).toULongLong(&ok, 16);
        return ok;
    };
    NamedFile file;
    quint64 size = 0;
    if (fields.size() == 4 && number(0, &file.node) && number(1, &size) &&
        number(2, &file.modifiedNs) && fields.at(3).size() == kDigestInName) {
        file.size = size;
        file.digest = fields.at(3).toLatin1();
        return file;
    }
    file.older = true;
    // Older: the new file by its node alone; the file known without its size.
    if (newFile && fields.size() == 1 && number(0, &file.node)) {
        return file;
    }
    if (!newFile && fields.size() == 3 && number(0, &file.node) && number(1, &file.modifiedNs) &&
        fields.at(2).size() == kOlderDigestInName) {
        file.digest = fields.at(2).toLatin1();
        return file;
    }
    return std::nullopt;
}

// Whether the open file is the one named, by its stamp and then its bytes: a file whose stamp
// differs is never read.
bool isNamedFile(int file, const FileStamp& stamp, const NamedFile& named) {
    if (named.older || !named.size || stamp.node != named.node ||
        quint64(stamp.size) != *named.size || quint64(stamp.modifiedNs) != named.modifiedNs) {
        return false;
    }
    const std::optional<QByteArray> digest = files::contentDigest(file, stamp);
    return digest && digest->toHex().left(kDigestInName) == named.digest;
}

// The names sweeps look for beside the file name: ".<name>.<kind>-<pid>-<n>", or with the
// name's shortened form where that was too long (files::shortenedName). Captures the kind, then
// the process's number.
QRegularExpression hiddenPattern(const QString& name, const QString& kind) {
    const QString shortened = QFile::decodeName(files::shortenedName(QFile::encodeName(name)));
    return QRegularExpression(QStringLiteral("^\\.(?:") + QRegularExpression::escape(name) +
                              QLatin1Char('|') + QRegularExpression::escape(shortened) +
                              QStringLiteral(")\\.(") + kind +
                              QStringLiteral(")-([0-9]+)-[0-9]+$"));
}

QStringList hiddenGlobs(const QString& name, const QString& kind) {
    const QString shortened = QFile::decodeName(files::shortenedName(QFile::encodeName(name)));
    QStringList globs{QLatin1Char('.') + name + QLatin1Char('.') + kind};
    if (shortened != name) {
        globs << QLatin1Char('.') + shortened + QLatin1Char('.') + kind;
    }
    return globs;
}

}  // namespace

QByteArray outKind(bool ownerOnly, const std::optional<OutFile>& newFile, const OutKnown& known) {
    QByteArray part;
    switch (known.kind) {
        case OutKnown::Kind::Unchecked:
            part = "y";
            break;
        case OutKnown::Kind::Keep:
            part = "x";
            break;
        case OutKnown::Kind::Known:
            part = fileInName(known.stamp, known.digest);
            break;
    }
    return QByteArrayLiteral("out-") + (ownerOnly ? 'o' : 'p') + '-' +
           (newFile ? fileInName(newFile->stamp, newFile->digest) : QByteArray("0")) + '-' + part;
}

QString keepOut(const files::Fd& folder, const QByteArray& out, const QString& keptBase,
                const QDateTime& at) {
    const KeptNameTaken taken = takeFreeKeptName(keptBase, at, [&](const QByteArray& kept) {
        return files::renameToFreeName(folder, out, kept, 0600);
    });
    if (taken.error != 0) {
        qCWarning(lcLanewise) << "cannot give a file kept aside its name:"
                              << files::systemError(taken.error);
        return QFileInfo(keptBase).absolutePath() + QLatin1Char('/') + QFile::decodeName(out);
    }
    return keptAsideName(keptBase, at, taken.number);
}

namespace {

void makeOwnerOnly(int file) {
    struct stat info {};
    if (::fstat(file, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1) {
        ::fchmod(file, 0600);
    }
}

}  // namespace

void makeOwnerOnly(const files::Fd& folder, const QByteArray& name, const files::Fd& held) {
    struct stat named {};
    struct stat file {};
    if (held.valid() &&
        ::fstatat(folder.get(), name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        ::fstat(held.get(), &file) == 0 && named.st_ino == file.st_ino &&
        named.st_dev == file.st_dev) {
        makeOwnerOnly(held.get());
        return;
    }
    const files::Fd opened = files::openRegularAt(folder, name);
    if (opened.valid()) {
        makeOwnerOnly(opened.get());
    }
}

bool namedByAnotherLiveProcess(const QString& pid) {
    bool number = false;
    const pid_t named = pid_t(pid.toInt(&number));
    return number && named > 0 && named != ::getpid() && (::kill(named, 0) == 0 || errno == EPERM);
}

void logKept(const QString& keptAside, bool replaced) {
    if (replaced) {
        qCWarning(lcLanewise) << "not the file last read or written; kept as" << keptAside;
    } else {
        qCDebug(lcLanewise) << "a file not read whole kept as" << keptAside;
    }
}

QStringList sweepCameOut(const QString& target, const std::function<QDateTime()>& keptAt) {
    QStringList kept;
    const QFileInfo info(target);
    const QDir dir(info.absolutePath());
    const files::Fd folder = files::openFolder(dir.path());
    if (!folder.valid()) {
        return kept;
    }
    const QRegularExpression pattern =
        hiddenPattern(info.fileName(), QStringLiteral("out-([op])-([0-9a-f.]+)-(x|y|[0-9a-f.]+)"));
    const QString keptBase = info.absoluteFilePath();
    for (const QString& entry :
         dir.entryList(hiddenGlobs(info.fileName(), QStringLiteral("out-*")),
                       QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden |
                           QDir::System | QDir::CaseSensitive)) {
        const QRegularExpressionMatch match = pattern.match(entry);
        const std::optional<NamedFile> newFile =
            match.hasMatch() ? namedFile(match.captured(3), true) : std::nullopt;
        const QString knownPart = match.captured(4);
        const bool asItStands = knownPart == QStringLiteral("y");
        const std::optional<NamedFile> known =
            knownPart.size() > 1 ? namedFile(knownPart, false) : std::nullopt;
        if (!newFile || (knownPart.size() > 1 && !known)) {
            continue;
        }
        const QByteArray name = QFile::encodeName(entry);
        const std::optional<struct stat> itself = files::statAt(folder, name);
        if (!itself) {
            continue;
        }
        const bool regular = S_ISREG(itself->st_mode);
        const bool link = S_ISLNK(itself->st_mode);
        const bool namedByLiveProcess = namedByAnotherLiveProcess(match.captured(5));
        files::Fd file;
        if (regular) {
            // A save under way holds what it moved out locked until its verdict. Where no lock
            // can be had here, it is judged by the process that named it, as a link is.
            file = files::openRegularAt(folder, name);
            if (!file.valid()) {
                continue;
            }
            const int locked = files::lockExclusive(file);
            if (locked == EWOULDBLOCK || (locked != 0 && namedByLiveProcess)) {
                continue;
            }
            struct stat held {};
            if (const std::optional<struct stat> now = files::statAt(folder, name);
                !now || ::fstat(file.get(), &held) != 0 || now->st_ino != held.st_ino ||
                now->st_dev != held.st_dev) {
                continue;  // another sweep took it meanwhile
            }
        } else if (namedByLiveProcess) {
            // Only a regular file can be locked: what a remove under way moved out (a link, a
            // folder, a FIFO) is judged by the process that named it while it lives.
            continue;
        } else if (link) {
            // A link is judged by the regular file it names, as the remove judges it.
            struct stat named {};
            if (::fstatat(folder.get(), name.constData(), &named, 0) == 0 &&
                S_ISREG(named.st_mode)) {
                file = files::Fd(
                    ::openat(folder.get(), name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
            }
        }
        // What is neither a regular file nor a link (a folder, a FIFO) is kept whatever it is,
        // but where it was to be removed as it stood and can be.
        bool ours = asItStands && !S_ISDIR(itself->st_mode);
        struct stat found {};
        if (!ours && file.valid() && ::fstat(file.get(), &found) == 0) {
            const FileStamp stamp = files::stampOf(found);
            // Another name of the file still at the path (a save killed before it renamed its
            // new file there) goes as well: that file stays.
            const std::optional<struct stat> atPath =
                files::statAt(folder, QFile::encodeName(info.fileName()));
            ours = regular && atPath && atPath->st_ino == found.st_ino &&
                   atPath->st_dev == found.st_dev;
            // The new file the save never gave the path, or the file it replaced or removed,
            // each known by its stamp and bytes as the name gives them.
            ours = ours || (regular && isNamedFile(file.get(), stamp, *newFile)) ||
                   (known && isNamedFile(file.get(), stamp, *known));
        }
        if (ours) {
            ::unlinkat(folder.get(), name.constData(), 0);
            continue;
        }
        if (match.captured(2) == QStringLiteral("o") && regular) {
            makeOwnerOnly(file.get());
        }
        kept << keepOut(folder, name, keptBase, keptAt());
        logKept(kept.last(), true);
    }
    return kept;
}

void sweepHidden(const QString& path) {
    const QFileInfo info(path);
    const QDir dir(info.absolutePath());
    const files::Fd folder = files::openFolder(dir.path());
    if (!folder.valid()) {
        return;
    }
    // Exactly the names above: never another program's hidden file beside it (an editor's).
    const QRegularExpression ours = hiddenPattern(info.fileName(), QStringLiteral("new|copy"));
    for (const QString& entry :
         dir.entryList(hiddenGlobs(info.fileName(), QStringLiteral("*")),
                       QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive)) {
        const QRegularExpressionMatch match = ours.match(entry);
        if (match.hasMatch()) {
            files::removeUnlocked(folder, QFile::encodeName(entry),
                                  [&] { return !namedByAnotherLiveProcess(match.captured(2)); });
        }
    }
}

}  // namespace lanewise::recovery
