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
// another's.
QByteArray digestInName(const QByteArray& digest) {
    return digest.left(16).toHex();
}

QByteArray hex(quint64 value) {
    return QByteArray::number(value, 16);
}

// The hidden names what comes out of path has until its verdict: "out-<o|p>-<new>-<known>",
// o where a file kept is its owner's alone, new the new file's node, known what the next
// read's sweep may remove, should the save be killed before its verdict (see outKind).
QString outNamePattern(const QString& name) {
    return QLatin1Char('^') + QRegularExpression::escape(QLatin1Char('.') + name) +
           QStringLiteral(
               "\\.out-([op])-([0-9a-f]+)-(x|y|([0-9a-f]+)\\.([0-9a-f]+)\\.([0-9a-f]{32}))"
               "-([0-9]+)-[0-9]+$");
}

}  // namespace

QByteArray outKind(bool ownerOnly, quint64 newNode, const OutKnown& known) {
    QByteArray part;
    switch (known.kind) {
        case OutKnown::Kind::Unchecked:
            part = "y";
            break;
        case OutKnown::Kind::Keep:
            part = "x";
            break;
        case OutKnown::Kind::Known:
            part = hex(known.stamp.node) + '.' + hex(quint64(known.stamp.modifiedNs)) + '.' +
                   digestInName(known.digest);
            break;
    }
    return QByteArrayLiteral("out-") + (ownerOnly ? 'o' : 'p') + '-' + hex(newNode) + '-' + part;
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

void makeOwnerOnly(const files::Fd& folder, const QByteArray& name) {
    const files::Fd file(
        ::openat(folder.get(), name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (file.valid() && ::fstat(file.get(), &info) == 0 && S_ISREG(info.st_mode)) {
        ::fchmod(file.get(), 0600);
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
    const QRegularExpression pattern(outNamePattern(info.fileName()));
    const QString keptBase = info.absoluteFilePath();
    for (const QString& entry :
         dir.entryList({QLatin1Char('.') + info.fileName() + QStringLiteral(".out-*")},
                       QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden |
                           QDir::System | QDir::CaseSensitive)) {
        const QRegularExpressionMatch match = pattern.match(entry);
        if (!match.hasMatch()) {
            continue;
        }
        const QByteArray name = QFile::encodeName(entry);
        const std::optional<struct stat> itself = files::statAt(folder, name);
        if (!itself) {
            continue;
        }
        const bool regular = S_ISREG(itself->st_mode);
        const bool link = S_ISLNK(itself->st_mode);
        files::Fd file;
        if (regular) {
            // A save under way holds what it moved out locked until its verdict.
            file = files::openLocked(folder, name);
            if (!file.valid()) {
                continue;
            }
        } else if (namedByAnotherLiveProcess(match.captured(7))) {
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
        const bool asItStands = match.captured(3) == QStringLiteral("y");
        // What is neither a regular file nor a link (a folder, a FIFO) is kept whatever it is,
        // but where it was to be removed as it stood and can be.
        bool ours = asItStands && !S_ISDIR(itself->st_mode);
        struct stat found {};
        if (!ours && file.valid() && ::fstat(file.get(), &found) == 0) {
            const FileStamp stamp = files::stampOf(found);
            const auto node = [&](int field) {
                return match.captured(field).toULongLong(nullptr, 16);
            };
            // Another name of the file still at the path (a save killed before it renamed its
            // new file there) goes as well: that file stays.
            const std::optional<struct stat> atPath =
                files::statAt(folder, QFile::encodeName(info.fileName()));
            ours = regular && (stamp.node == node(2) || (atPath && atPath->st_ino == found.st_ino &&
                                                         atPath->st_dev == found.st_dev));
            if (!ours && !match.captured(4).isEmpty() && stamp.node == node(4) &&
                quint64(stamp.modifiedNs) == node(5)) {
                const std::optional<QByteArray> digest = files::contentDigest(file.get(), stamp);
                ours = digest && digestInName(*digest) == match.captured(6).toLatin1();
            }
        }
        if (ours) {
            // The new file the save never gave the path, or the file it replaced or removed.
            ::unlinkat(folder.get(), name.constData(), 0);
            continue;
        }
        if (match.captured(1) == QStringLiteral("o") && regular) {
            ::fchmod(file.get(), 0600);
        }
        kept << keepOut(folder, name, keptBase, keptAt());
        logKept(kept.last(), true);
    }
    return kept;
}

}  // namespace lanewise::recovery
