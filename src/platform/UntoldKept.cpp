#include "platform/UntoldKept.h"

#include "platform/DebugLog.h"
#include "platform/FileHandles.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>

#include <cerrno>
#include <climits>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lanewise::untold {

namespace {

// Far more names than a folder of kept files holds: a larger file is none of ours.
constexpr qint64 kLargestJournal = 1024 * 1024;

// What a kept name is made of: the file's name, then this.
constexpr char kKeptPart[] = ".unread-";

QByteArray journalName(const QByteArray& file) {
    // A name near the longest a folder takes (a link to one elsewhere) has its shortened form,
    // as the hidden names of its saves have.
    const QByteArray journal = '.' + file + ".untold";
    return journal.size() <= NAME_MAX ? journal : '.' + files::shortenedName(file) + ".untold";
}

// One writer at a time: this process's threads by a mutex, other processes by a lock on the
// folder where the file system has one (where it has none, the journal is still written).
class Writing {
public:
    explicit Writing(const files::Fd& folder) : folder_(folder), hold_(mutex()) {
        locked_ = ::flock(folder_.get(), LOCK_EX) == 0;
    }
    ~Writing() {
        if (locked_) {
            ::flock(folder_.get(), LOCK_UN);
        }
    }
    Writing(const Writing&) = delete;
    Writing& operator=(const Writing&) = delete;

private:
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    const files::Fd& folder_;
    std::lock_guard<std::mutex> hold_;
    bool locked_ = false;
};

// The names the journal of file in folder holds, one a line, percent-encoded (a name may hold
// a line end); none when there is no journal.
QList<QByteArray> readNames(const files::Fd& folder, const QByteArray& file) {
    QList<QByteArray> names;
    const files::Fd journal(::openat(folder.get(), journalName(file).constData(),
                                     O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!journal.valid() || ::fstat(journal.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size > kLargestJournal) {
        return names;
    }
    QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n =
            ::read(journal.get(), bytes.data() + got, std::size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        got += n;
    }
    bytes.truncate(got);
    for (const QByteArray& line : bytes.split('\n')) {
        const QByteArray name = QByteArray::fromPercentEncoding(line);
        // Only a kept name of this file, within the folder.
        if (name.startsWith(file + kKeptPart) && !name.contains('/') && !names.contains(name)) {
            names << name;
        }
    }
    return names;
}

// Replaces the journal whole: written and synced under a hidden name of this process's own
// (which the file's next read sweeps should the program be ended meanwhile), then renamed over
// the journal. No names: no journal.
bool writeNames(const files::Fd& folder, const QByteArray& file, const QList<QByteArray>& names) {
    const QByteArray journal = journalName(file);
    if (names.isEmpty()) {
        return ::unlinkat(folder.get(), journal.constData(), 0) == 0 || errno == ENOENT;
    }
    QByteArray bytes;
    for (const QByteArray& name : names) {
        bytes += name.toPercentEncoding() + '\n';
    }
    QByteArray hidden;
    const files::Fd out = files::openHidden(folder, file, "new", 0600, &hidden);
    int error = out.valid() ? files::writeWhole(out, bytes.constData(), bytes.size()) : errno;
    if (error == 0 &&
        ::renameat(folder.get(), hidden.constData(), folder.get(), journal.constData()) != 0) {
        error = errno;
    }
    if (error != 0) {
        if (!hidden.isEmpty()) {
            ::unlinkat(folder.get(), hidden.constData(), 0);
        }
        qCWarning(lcLanewise) << "cannot write the journal of files kept aside:"
                              << files::systemError(error);
    }
    return error == 0;
}

// Changes the journal of file in folder by change, which answers whether it changed anything.
template <typename Change>
void update(const files::Fd& folder, const QByteArray& file, Change change) {
    if (!folder.valid()) {
        return;
    }
    const Writing one(folder);
    QList<QByteArray> names = readNames(folder, file);
    if (change(names)) {
        writeNames(folder, file, names);
    }
}

struct Place {
    files::Fd folder;
    QString folderPath;
    QByteArray file;  // the name of the file kept from, within the folder
};

Place placeOf(const QString& path) {
    const QFileInfo info(path);
    Place place;
    place.folderPath = info.absolutePath();
    place.folder = files::openFolder(place.folderPath);
    place.file = QFile::encodeName(info.fileName());
    return place;
}

}  // namespace

bool aboutToTake(const QString& path, const QByteArray& name) {
    const Place place = placeOf(path);
    if (place.folder.valid() && files::statAt(place.folder, name)) {
        return false;
    }
    update(place.folder, place.file, [&](QList<QByteArray>& names) {
        if (names.contains(name)) {
            return false;
        }
        names << name;
        return true;
    });
    return true;
}

void notTaken(const QString& path, const QByteArray& name) {
    const Place place = placeOf(path);
    update(place.folder, place.file,
           [&](QList<QByteArray>& names) { return names.removeAll(name) > 0; });
}

void told(const QStringList& kept) {
    // Each journal once, however many of its names go.
    QMap<std::pair<QString, QByteArray>, QList<QByteArray>> byJournal;
    for (const QString& path : kept) {
        const QFileInfo info(path);
        const QByteArray name = QFile::encodeName(info.fileName());
        const qsizetype part = name.lastIndexOf(kKeptPart);
        if (part > 0) {
            byJournal[{info.absolutePath(), name.left(part)}] << name;
        }
    }
    for (auto journal = byJournal.cbegin(); journal != byJournal.cend(); ++journal) {
        const files::Fd folder = files::openFolder(journal.key().first);
        update(folder, journal.key().second, [&](QList<QByteArray>& names) {
            return names.removeIf(
                       [&](const QByteArray& name) { return journal.value().contains(name); }) > 0;
        });
    }
}

QStringList untoldKept(const QString& path) {
    const Place place = placeOf(path);
    QStringList kept;
    update(place.folder, place.file, [&](QList<QByteArray>& names) {
        const qsizetype before = names.size();
        names.removeIf([&](const QByteArray& name) { return !files::statAt(place.folder, name); });
        for (const QByteArray& name : names) {
            kept << place.folderPath + QLatin1Char('/') + QFile::decodeName(name);
        }
        return names.size() != before;
    });
    return kept;
}

}  // namespace lanewise::untold
