#include "platform/Files.h"

#include "platform/DebugLog.h"
#include "platform/Parallel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lanewise {

namespace {
ReplaceFault& replaceFault() {
    static ReplaceFault fault;
    return fault;
}
}  // namespace

QString dataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/LanewisePro");
}

bool ensureDataFolder() {
    return QDir().mkpath(dataFolder());
}

QString dataFile(const QString& name) {
    return dataFolder() + QLatin1Char('/') + name;
}

void setReplaceFault(ReplaceFault fault) {
    replaceFault() = std::move(fault);
}

WriteResult replaceFile(const QString& path, const QByteArray& bytes, bool ownerOnly,
                        const BeforeReplace& beforeReplace) {
    if (replaceFault()) {
        const WriteStatus injected = replaceFault()(path);
        if (injected != WriteStatus::Ok) {
            return {injected, QStringLiteral("injected failure"), {}};
        }
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcLanewise) << "cannot open for writing:" << path << file.errorString();
        return {WriteStatus::CannotOpen, file.errorString(), {}};
    }
    if (ownerOnly) {
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString error = file.errorString();
        file.cancelWriting();
        qCWarning(lcLanewise) << "write failed:" << path << error;
        return {WriteStatus::WriteFailed, error, {}};
    }
    if (beforeReplace) {
        // On disk first, so that the commit's own sync, which can take long for a large
        // file, does not come between the look and the rename.
        ::fsync(file.handle());
        if (const QString refused = beforeReplace(); !refused.isEmpty()) {
            file.cancelWriting();
            return {WriteStatus::CommitFailed, refused, {}};
        }
    }
    // Every byte is written, so the commit changes the file's name and nothing of its stamp.
    WriteResult written;
    written.stamp = fileStamp(file);
    if (!file.commit()) {
        qCWarning(lcLanewise) << "commit failed:" << path << file.errorString();
        return {WriteStatus::CommitFailed, file.errorString(), {}};
    }
    return written;
}

bool openRegularFile(QFile& file) {
    const QByteArray name = QFile::encodeName(file.fileName());
    struct stat info {};
    if (name.isEmpty() || ::stat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    // Without waiting: should something else have taken the name since, a FIFO must not
    // block the open. The type is checked again on what was opened.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

namespace {

// Whether the file's bytes from `from` on are the `size` bytes at expected, read in blocks
// small enough to stay in the cache for the compare; stops early once `differs` is set.
bool holdsAt(int fd, qint64 from, const char* expected, qint64 size,
             const std::atomic<bool>& differs) {
    constexpr qint64 kBlock = 128 * 1024;
    const auto block = std::make_unique_for_overwrite<char[]>(std::size_t(kBlock));
    while (size > 0 && !differs) {
        const ssize_t got = ::pread(fd, block.get(), std::size_t(std::min(kBlock, size)), from);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0 || std::memcmp(block.get(), expected, std::size_t(got)) != 0) {
            return false;
        }
        from += got;
        expected += got;
        size -= got;
    }
    return size == 0;
}

}  // namespace

bool fileHoldsExactly(const QString& path, const std::vector<QByteArrayView>& parts, int threads) {
    QFile file(path);
    qint64 size = 0;
    for (const QByteArrayView part : parts) {
        size += part.size();
    }
    if (!openRegularFile(file) || file.size() != size) {
        return false;
    }
    // Pieces of at least a MiB, a few for each thread, none across two parts; a small file
    // is one piece, read on the calling thread alone.
    constexpr qint64 kLeastPiece = 1024 * 1024;
    threads = threads > 0 ? threads : parallelThreads();
    const qint64 pieceSize =
        std::max(kLeastPiece, (size + 2 * threads - 1) / std::max(1, 2 * threads));
    struct Piece {
        qint64 from;
        const char* expected;
        qint64 size;
    };
    std::vector<Piece> pieces;
    qint64 at = 0;
    for (const QByteArrayView part : parts) {
        for (qint64 done = 0; done < part.size(); done += pieceSize) {
            pieces.push_back(
                {at + done, part.data() + done, std::min(pieceSize, part.size() - done)});
        }
        at += part.size();
    }
    const int fd = file.handle();
    std::atomic<bool> differs{false};
    runInParallel(
        int(pieces.size()),
        [&](int p) {
            const Piece& piece = pieces[std::size_t(p)];
            if (!holdsAt(fd, piece.from, piece.expected, piece.size, differs)) {
                differs = true;
            }
        },
        pieces.size() > 1 ? threads : 1);
    if (differs) {
        return false;
    }
    // Nothing more than the size said, in case the file grew meanwhile.
    char more = 0;
    ssize_t got = 0;
    do {
        got = ::pread(fd, &more, 1, size);
    } while (got < 0 && errno == EINTR);
    return got == 0;
}

bool fileHoldsExactly(const QString& path, const QByteArray& bytes, int threads) {
    return fileHoldsExactly(path, std::vector<QByteArrayView>{QByteArrayView(bytes)}, threads);
}

namespace {

FileStamp stampOf(const struct stat& info) {
    FileStamp stamp;
    stamp.size = qint64(info.st_size);
    stamp.changedNs = qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    stamp.node = quint64(info.st_ino);
    stamp.device = quint64(info.st_dev);
    return stamp;
}

}  // namespace

std::optional<FileStamp> fileStamp(const QFileDevice& file) {
    struct stat info {};
    if (file.handle() < 0 || ::fstat(file.handle(), &info) != 0) {
        return std::nullopt;
    }
    return stampOf(info);
}

std::optional<FileStamp> fileStamp(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        return std::nullopt;
    }
    return stampOf(info);
}

std::optional<QByteArray> readFileBytes(const QString& path, qint64 maxBytes,
                                        std::optional<FileStamp>* stamp) {
    QFile file(path);
    if (!openRegularFile(file)) {
        return std::nullopt;
    }
    if (stamp) {
        *stamp = fileStamp(file);
    }
    if (maxBytes < 0) {
        return file.readAll();
    }
    if (file.size() > maxBytes) {
        return std::nullopt;
    }
    // The file may have grown since its size was read.
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes) {
        return std::nullopt;
    }
    return bytes;
}

QStringList splitLines(const QByteArray& bytes) {
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF")) {
        data.remove(0, 3);
    }
    QStringList lines;
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        if (end < 0) {
            end = data.size();
        }
        qsizetype stop = end;
        if (stop > start && data.at(stop - 1) == '\r') {
            --stop;
        }
        lines << QString::fromUtf8(data.constData() + start, stop - start);
        start = end + 1;
    }
    return lines;
}

std::optional<QStringList> readLines(const QString& path) {
    auto bytes = readFileBytes(path);
    if (!bytes) {
        return std::nullopt;
    }
    return splitLines(*bytes);
}

namespace {

// Copies a regular file to a new file; the error, or "" when the copy is whole.
QString copyRegularFile(const QString& from, const QString& to, bool ownerOnly) {
    QFile source(from);
    if (!openRegularFile(source)) {
        return QStringLiteral("not a regular file that can be read");
    }
    QFile target(to);
    const QFileDevice::Permissions permissions =
        ownerOnly ? QFileDevice::ReadOwner | QFileDevice::WriteOwner
                  : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther;
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly, permissions)) {
        return target.errorString();
    }
    constexpr qint64 kBlock = 256 * 1024;
    while (!source.atEnd()) {
        const QByteArray block = source.read(kBlock);
        if (block.isEmpty() && source.error() != QFileDevice::NoError) {
            const QString error = source.errorString();
            target.remove();
            return error;
        }
        if (target.write(block) != block.size()) {
            const QString error = target.errorString();
            target.remove();
            return error;
        }
    }
    if (!target.flush()) {
        const QString error = target.errorString();
        target.remove();
        return error;
    }
    return {};
}

}  // namespace

KeptCopy keepCopyAside(const QString& path, const QDateTime& at, bool ownerOnly) {
    const QString base =
        path + QStringLiteral(".unread-") + at.toString(QStringLiteral("yyyyMMddHHmmss"));
    QString target = base;
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n) {
        target = base + QLatin1Char('-') + QString::number(n);
    }
    KeptCopy kept;
    kept.error = copyRegularFile(path, target, ownerOnly);
    if (kept.ok()) {
        kept.path = target;
    }
    return kept;
}

}  // namespace lanewise
