#include "platform/Files.h"

#include "platform/DebugLog.h"
#include "platform/FileHandles.h"
#include "platform/Parallel.h"
#include "platform/UntoldKept.h"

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
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lanewise {

namespace {
ReplaceFault& replaceFault() {
    static ReplaceFault fault;
    return fault;
}
FileMomentSeam& fileMomentSeam() {
    static FileMomentSeam seam;
    return seam;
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

WriteStatus injectedReplaceFault(const QString& path) {
    return replaceFault() ? replaceFault()(path) : WriteStatus::Ok;
}

void setFileMomentSeam(FileMomentSeam seam) {
    fileMomentSeam() = std::move(seam);
}

void atFileMoment(FileMoment moment, const QString& path) {
    if (fileMomentSeam()) {
        fileMomentSeam()(moment, path);
    }
}

WriteResult replaceFile(const QString& path, const QByteArray& bytes, bool ownerOnly) {
    if (const WriteStatus injected = injectedReplaceFault(path); injected != WriteStatus::Ok) {
        return {injected, QStringLiteral("injected failure")};
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcLanewise) << "cannot open for writing:" << path << file.errorString();
        return {WriteStatus::CannotOpen, file.errorString()};
    }
    if (ownerOnly) {
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString error = file.errorString();
        file.cancelWriting();
        qCWarning(lcLanewise) << "write failed:" << path << error;
        return {WriteStatus::WriteFailed, error};
    }
    if (!file.commit()) {
        qCWarning(lcLanewise) << "commit failed:" << path << file.errorString();
        return {WriteStatus::CommitFailed, file.errorString()};
    }
    return {};
}

WriteResult writeNewFile(const QString& path, const QByteArray& bytes) {
    if (const WriteStatus injected = injectedReplaceFault(path); injected != WriteStatus::Ok) {
        return {injected, QStringLiteral("injected failure")};
    }
    const QFileInfo info(path);
    const files::Fd folder = files::openFolder(info.absolutePath());
    if (!folder.valid()) {
        return {WriteStatus::CannotOpen, files::systemError(errno)};
    }
    const QByteArray name = QFile::encodeName(info.fileName());
    // Unnamed until whole; where the file system has none such, under a hidden name.
    QByteArray hidden;
    files::Fd file = files::openUnnamed(folder, 0666);
    if (!file.valid()) {
        file = files::openHidden(folder, name, "new", 0666, &hidden);
    }
    if (!file.valid()) {
        const QString error = files::systemError(errno);
        qCWarning(lcLanewise) << "cannot open for writing:" << path << error;
        return {WriteStatus::CannotOpen, error};
    }
    const auto fail = [&](WriteStatus status, int error) {
        if (!hidden.isEmpty()) {
            ::unlinkat(folder.get(), hidden.constData(), 0);
        }
        const QString text = files::systemError(error);
        if (status != WriteStatus::NameTaken) {
            qCWarning(lcLanewise) << "not written:" << path << text;
        }
        return WriteResult{status, text};
    };
    if (const int error = files::writeWhole(file, bytes.constData(), bytes.size())) {
        return fail(WriteStatus::WriteFailed, error);
    }
    const int error = hidden.isEmpty() ? files::nameUnnamed(file, folder, name)
                                       : files::renameToFreeName(folder, hidden, name, 0600);
    if (error != 0) {
        return fail(error == EEXIST ? WriteStatus::NameTaken : WriteStatus::CommitFailed, error);
    }
    return {};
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

bool fileHoldsExactly(const QString& path, const std::vector<QByteArrayView>& parts, int threads,
                      std::optional<FileStamp>* stamp) {
    QFile file(path);
    qint64 size = 0;
    for (const QByteArrayView part : parts) {
        size += part.size();
    }
    if (!openRegularFile(file)) {
        return false;
    }
    const std::optional<FileStamp> opened = fileStamp(file);
    if (!opened || opened->size != size) {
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
    // Changed in place meanwhile, it may have held these bytes only in part.
    if (got != 0 || fileStamp(file) != opened) {
        return false;
    }
    atFileMoment(FileMoment::Compared, path);
    if (stamp) {
        *stamp = opened;
    }
    return true;
}

bool fileHoldsExactly(const QString& path, const QByteArray& bytes, int threads,
                      std::optional<FileStamp>* stamp) {
    return fileHoldsExactly(path, std::vector<QByteArrayView>{QByteArrayView(bytes)}, threads,
                            stamp);
}

std::optional<FileStamp> fileStamp(int fd) {
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        return std::nullopt;
    }
    return files::stampOf(info);
}

std::optional<FileStamp> fileStamp(const QFileDevice& file) {
    return fileStamp(file.handle());
}

std::optional<FileStamp> fileStamp(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        return std::nullopt;
    }
    return files::stampOf(info);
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

QString keptAsideName(const QString& path, const QDateTime& at, int n) {
    const QString name =
        path + QStringLiteral(".unread-") + at.toString(QStringLiteral("yyyyMMddHHmmss"));
    return n > 1 ? name + QLatin1Char('-') + QString::number(n) : name;
}

KeptNameTaken takeFreeKeptName(const QString& path, const QDateTime& at,
                               const std::function<int(const QByteArray& name)>& take) {
    constexpr int kMostNames = 10000;
    KeptNameTaken taken;
    for (int n = 1; taken.error == EEXIST && n <= kMostNames; ++n) {
        taken.number = n;
        taken.name = QFile::encodeName(QFileInfo(keptAsideName(path, at, n)).fileName());
        // Noted before it is taken, so that a program ended before the user is told of the file
        // tells at its next start; a name seen taken is passed over unnoted.
        if (!untold::aboutToTake(path, taken.name)) {
            taken.error = EEXIST;
            continue;
        }
        taken.error = take(taken.name);
        if (taken.error != 0) {
            untold::notTaken(path, taken.name);
        } else {
            atFileMoment(FileMoment::Kept, keptAsideName(path, at, n));
        }
    }
    return taken;
}

namespace {

// Copies what source holds into target from the start; 0 or the errno.
int copyInto(QFile& source, const files::Fd& target, const QString& path) {
    constexpr qint64 kBlock = 256 * 1024;
    bool first = true;
    while (!source.atEnd()) {
        const QByteArray block = source.read(kBlock);
        if (block.isEmpty() && source.error() != QFileDevice::NoError) {
            return EIO;
        }
        qint64 left = block.size();
        const char* data = block.constData();
        while (left > 0) {
            const ssize_t wrote = ::write(target.get(), data, std::size_t(left));
            if (wrote < 0 && errno == EINTR) {
                continue;
            }
            if (wrote < 0) {
                return errno;
            }
            data += wrote;
            left -= wrote;
        }
        if (std::exchange(first, false)) {
            atFileMoment(FileMoment::Copying, path);
        }
    }
    return ::fsync(target.get()) == 0 ? 0 : errno;
}

// A file system that gives no file a second name (FAT, exFAT).
bool noSecondName(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS;
}

}  // namespace

KeptCopy keepCopyAside(const QString& path, const QDateTime& at, bool ownerOnly) {
    KeptCopy kept;
    QFile source(path);
    if (!openRegularFile(source)) {
        kept.error = QStringLiteral("not a regular file that can be read");
        return kept;
    }
    const QFileInfo info(path);
    const files::Fd folder = files::openFolder(info.absolutePath());
    // The copy is readable by whoever could read the file, no more.
    struct stat original {};
    const mode_t mode = ownerOnly                                  ? 0600
                        : ::fstat(source.handle(), &original) == 0 ? original.st_mode & 0777
                                                                   : 0600;
    // Unnamed until whole, so that a copy cut off (a full disk, the program killed) leaves
    // nothing under a name a user would restore from. Where the file system has no unnamed
    // files, a hidden name of its own stands in until the copy is whole.
    files::Fd copy = files::openUnnamed(folder, mode);
    QByteArray hidden;
    if (!copy.valid() && folder.valid()) {
        copy = files::openHidden(folder, QFile::encodeName(info.fileName()), "copy", mode, &hidden);
    }
    if (!copy.valid()) {
        kept.error = files::systemError(errno);
        return kept;
    }
    // Made under the umask: the mode is given whole.
    ::fchmod(copy.get(), mode);
    // The first free name: taking a name never replaces whatever has it.
    int error = copyInto(source, copy, path);
    if (error == 0) {
        const KeptNameTaken taken = takeFreeKeptName(path, at, [&](const QByteArray& name) {
            int e = hidden.isEmpty() ? files::nameUnnamed(copy, folder, name)
                                     : files::linkAt(folder, hidden, name);
            if (!hidden.isEmpty() && noSecondName(e)) {
                e = files::renameToFreeName(folder, hidden, name, mode);
            }
            return e;
        });
        error = taken.error;
        if (error == 0) {
            kept.path = keptAsideName(path, at, taken.number);
        }
    }
    if (!hidden.isEmpty()) {
        ::unlinkat(folder.get(), hidden.constData(), 0);
    }
    if (kept.path.isEmpty()) {
        kept.error = files::systemError(error);
    }
    return kept;
}

}  // namespace lanewise
