#include "updater/InstallerChecks.h"

#include "app/LanguageFile.h"
#include "platform/FileHandles.h"
#include "platform/cipher/CryptoLibrary.h"

#include <gcrypt.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace lanewise::updater {

namespace {

// A minimal DER reader: enough for a DSA public key and signature.
struct Der {
    const unsigned char* p;
    const unsigned char* end;

    // Reads one element of the tag; its contents on success.
    std::optional<QByteArray> take(unsigned char tag) {
        if (end - p < 2 || *p != tag) {
            return std::nullopt;
        }
        ++p;
        std::size_t length = *p++;
        if (length & 0x80) {
            const int bytes = int(length & 0x7f);
            if (bytes == 0 || bytes > 4 || end - p < bytes) {
                return std::nullopt;
            }
            length = 0;
            for (int i = 0; i < bytes; ++i) {
                length = (length << 8) | *p++;
            }
        }
        if (std::size_t(end - p) < length) {
            return std::nullopt;
        }
        QByteArray contents(reinterpret_cast<const char*>(p), qsizetype(length));
        p += length;
        return contents;
    }
    bool atEnd() const { return p == end; }
};

Der derOf(const QByteArray& bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    return Der{b, b + bytes.size()};
}

constexpr unsigned char kSequence = 0x30;
constexpr unsigned char kInteger = 0x02;
constexpr unsigned char kBitString = 0x03;
constexpr unsigned char kOid = 0x06;
// 1.2.840.10040.4.1, the DSA key algorithm.
const QByteArray kDsaOid = QByteArray::fromHex("2a8648ce380401");

struct Mpi {
    gcry_mpi_t value = nullptr;
    ~Mpi() { gcry_mpi_release(value); }
    bool scan(const QByteArray& bytes) {
        return gcry_mpi_scan(&value, GCRYMPI_FMT_USG, bytes.constData(), std::size_t(bytes.size()),
                             nullptr) == 0;
    }
};

struct Sexp {
    gcry_sexp_t value = nullptr;
    ~Sexp() { gcry_sexp_release(value); }
};

struct DsaKey {
    QByteArray p, q, g, y;
};

std::optional<DsaKey> readPublicKey(const QByteArray& pem) {
    const QByteArray begin = "-----BEGIN PUBLIC KEY-----";
    const QByteArray end = "-----END PUBLIC KEY-----";
    const qsizetype from = pem.indexOf(begin);
    const qsizetype to = pem.indexOf(end);
    if (from < 0 || to < from) {
        return std::nullopt;
    }
    const QByteArray der =
        QByteArray::fromBase64(pem.mid(from + begin.size(), to - from - begin.size()).simplified());
    Der outer = derOf(der);
    auto info = outer.take(kSequence);
    if (!info || !outer.atEnd()) {
        return std::nullopt;
    }
    Der body = derOf(*info);
    auto algorithm = body.take(kSequence);
    auto bits = body.take(kBitString);
    if (!algorithm || !bits || !body.atEnd() || bits->isEmpty() || bits->at(0) != 0) {
        return std::nullopt;
    }
    Der alg = derOf(*algorithm);
    auto oid = alg.take(kOid);
    auto params = alg.take(kSequence);
    if (!oid || *oid != kDsaOid || !params) {
        return std::nullopt;
    }
    Der pqg = derOf(*params);
    DsaKey key;
    auto p = pqg.take(kInteger);
    auto q = pqg.take(kInteger);
    auto g = pqg.take(kInteger);
    const QByteArray publicBits = bits->mid(1);
    Der yDer = derOf(publicBits);
    auto y = yDer.take(kInteger);
    if (!p || !q || !g || !y || !pqg.atEnd() || !yDer.atEnd()) {
        return std::nullopt;
    }
    key.p = *p;
    key.q = *q;
    key.g = *g;
    key.y = *y;
    return key;
}

}  // namespace

QString publicKeyPath() {
    const QString overridden = qEnvironmentVariable(kPublicKeyVariable);
    if (!overridden.isEmpty()) {
        return overridden;
    }
    return fileInsideFolder(languageFolder(), QStringLiteral("PublicKey"));
}

QByteArray PublicKey() {
    const QString path = publicKeyPath();
    if (path.isEmpty()) {
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // A key file is a few hundred bytes; anything far larger is not one.
    return file.read(64 * 1024);
}

bool verifyDsaSignature(const QByteArray& data, const QString& signatureBase64,
                        const QByteArray& publicKeyPem) {
    return verifyDsaSignatureOfDigest(QCryptographicHash::hash(data, QCryptographicHash::Sha1),
                                      signatureBase64, publicKeyPem);
}

bool verifyDsaSignatureOfDigest(const QByteArray& dataSha1, const QString& signatureBase64,
                                const QByteArray& publicKeyPem) {
    if (signatureBase64.trimmed().isEmpty() || !cryptoLibraryReady()) {
        return false;
    }
    const auto key = readPublicKey(publicKeyPem);
    if (!key) {
        return false;
    }
    const auto decoded = QByteArray::fromBase64Encoding(signatureBase64.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return false;
    }
    Der outer = derOf(*decoded);
    auto sequence = outer.take(kSequence);
    if (!sequence || !outer.atEnd()) {
        return false;
    }
    Der rs = derOf(*sequence);
    auto r = rs.take(kInteger);
    auto s = rs.take(kInteger);
    if (!r || !s || !rs.atEnd()) {
        return false;
    }
    const QByteArray signedDigest = QCryptographicHash::hash(dataSha1, QCryptographicHash::Sha1);

    Mpi p, q, g, y, mr, ms, hash;
    if (!p.scan(key->p) || !q.scan(key->q) || !g.scan(key->g) || !y.scan(key->y) || !mr.scan(*r) ||
        !ms.scan(*s) || !hash.scan(signedDigest)) {
        return false;
    }
    Sexp publicKey, signature, value;
    if (gcry_sexp_build(&publicKey.value, nullptr, "(public-key(dsa(p%m)(q%m)(g%m)(y%m)))", p.value,
                        q.value, g.value, y.value) != 0 ||
        gcry_sexp_build(&signature.value, nullptr, "(sig-val(dsa(r%m)(s%m)))", mr.value,
                        ms.value) != 0 ||
        gcry_sexp_build(&value.value, nullptr, "(data(flags raw)(value%m))", hash.value) != 0) {
        return false;
    }
    return gcry_pk_verify(signature.value, value.value, publicKey.value) == 0;
}

DownloadDigests digestsOf(const QByteArray& body) {
    return {body.size(), QCryptographicHash::hash(body, QCryptographicHash::Md5),
            QCryptographicHash::hash(body, QCryptographicHash::Sha1)};
}

DownloadCheck checkDownload(const DownloadDigests& body, std::int32_t expectedLength,
                            const QString& md5, const QString& signature,
                            const QByteArray& publicKeyPem) {
    if (body.length != qint64(expectedLength)) {
        return DownloadCheck::WrongLength;
    }
    if (!md5.isEmpty()) {
        const QString digest = QString::fromLatin1(body.md5.toHex());
        if (digest.compare(md5.trimmed(), Qt::CaseInsensitive) != 0) {
            return DownloadCheck::WrongChecksum;
        }
    }
    if (!verifyDsaSignatureOfDigest(body.sha1, signature, publicKeyPem)) {
        return DownloadCheck::BadSignature;
    }
    return DownloadCheck::Ok;
}

DownloadCheck checkDownload(const QByteArray& body, std::int32_t expectedLength, const QString& md5,
                            const QString& signature, const QByteArray& publicKeyPem) {
    return checkDownload(digestsOf(body), expectedLength, md5, signature, publicKeyPem);
}

namespace {

// The nth name FindTempFile tries.
QString installerName(int n) {
    return n == 0 ? QStringLiteral("install.deb") : QStringLiteral("install%1.deb").arg(n);
}

}  // namespace

QString FindTempFile(const QString& folder) {
    const QDir dir(folder);
    QString candidate = dir.filePath(installerName(0));
    for (int n = 1; QFileInfo::exists(candidate); ++n) {
        candidate = dir.filePath(installerName(n));
    }
    return candidate;
}

namespace {

constexpr const char* kPrivateFolders = "lanewisepro-*";
// Where the file system has no unnamed files, a download is written under its final name and
// this ending until it is kept, locked while it is written.
constexpr const char* kPartEnding = ".part";
// The names an installer may take in one folder, and the private folders a download makes
// when sweeps remove them under it.
constexpr int kMostNames = 100;
constexpr int kMostFolders = 8;

// A new private folder under the system's temporary folder; "" when none can be made.
QString newPrivateFolder() {
    QTemporaryDir dir(QDir(QDir::tempPath()).filePath(QStringLiteral("lanewisepro-XXXXXX")));
    if (!dir.isValid()) {
        return {};
    }
    // The installer is opened after the program has quit; its folder stays.
    dir.setAutoRemove(false);
    return dir.path();
}

}  // namespace

void sweepCutInstallers() {
    const QDir temp(QDir::tempPath());
    const files::Fd tempFolder = files::openFolder(temp.path());
    // Not the folders named after the program by others (a temporary folder's default name).
    for (const QString& name :
         temp.entryList({QString::fromLatin1(kPrivateFolders)},
                        QDir::Dirs | QDir::NoDotAndDotDot | QDir::CaseSensitive)) {
        const QByteArray folderName = QFile::encodeName(name);
        // By its handle, and only a folder of this user's own, never one a link points to.
        const files::Fd folder(::openat(tempFolder.get(), folderName.constData(),
                                        O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat info {};
        if (!folder.valid() || ::fstat(folder.get(), &info) != 0 || !S_ISDIR(info.st_mode) ||
            info.st_uid != ::getuid()) {
            continue;
        }
        bool swept = false;
        for (const QString& part : QDir(temp.filePath(name))
                                       .entryList({QLatin1Char('*') + QLatin1String(kPartEnding)},
                                                  QDir::Files | QDir::CaseSensitive)) {
            // A download under way holds its lock; one killed holds none.
            swept = files::removeUnlocked(folder, QFile::encodeName(part)) || swept;
        }
        // The folder made for a download cut off, once nothing is left in it. A download whose
        // part this took before its lock makes a new folder.
        if (swept) {
            ::unlinkat(tempFolder.get(), folderName.constData(), AT_REMOVEDIR);
        }
    }
}

InstallerStream::InstallerStream(const QString& folder) : folder_(folder) {
    const QString where = folder.isEmpty() ? QDir::tempPath() : folder;
    fd_ = files::openUnnamed(files::openFolder(where), 0600).release();
    if (fd_ >= 0) {
        unnamed_ = true;
        return;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR) {
        failed_ = true;
        return;
    }
    // Made in the folder through its handle, under the first name free: a sweep that takes the
    // file before its lock may also remove the private folder, which is then made anew.
    for (int folders = 0; folders < kMostFolders && fd_ < 0; ++folders) {
        const QString named = keptFolder();
        if (named.isEmpty()) {
            break;
        }
        files::Fd in = files::openFolder(named);
        int error = errno;
        for (int n = 0; in.valid() && n < kMostNames; ++n) {
            const QByteArray name = QFile::encodeName(installerName(n)) + kPartEnding;
            files::Fd part = files::createLocked(in, name, 0600);
            error = errno;
            if (part.valid()) {
                fd_ = part.release();
                partFolder_ = std::move(in);
                partName_ = name;
            } else if (error == EEXIST) {
                continue;
            }
            break;
        }
        if (fd_ >= 0 || error != ENOENT || !folder_.isEmpty()) {
            break;
        }
        madeFolder_.clear();
    }
    if (fd_ < 0) {
        failed_ = true;
    }
}

InstallerStream::~InstallerStream() {
    if (!kept_) {
        discard();
    }
}

QString InstallerStream::keptFolder() {
    if (!folder_.isEmpty()) {
        return folder_;
    }
    if (madeFolder_.isEmpty()) {
        madeFolder_ = newPrivateFolder();
    }
    return madeFolder_;
}

bool InstallerStream::add(QByteArrayView bytes) {
    length_ += bytes.size();
    md5_.addData(bytes);
    sha1_.addData(bytes);
    // Each piece goes to the file as it comes, none is gathered here.
    for (qsizetype done = 0; fd_ >= 0 && !failed_ && done < bytes.size();) {
        const ssize_t n = ::write(fd_, bytes.data() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            failed_ = true;
            break;
        }
        done += n;
    }
    return !writeFailed();
}

DownloadDigests InstallerStream::digests() {
    return {length_, md5_.result(), sha1_.result()};
}

WrittenInstaller InstallerStream::keep() {
    if (fd_ < 0 || failed_) {
        return {};
    }
    if (unnamed_) {
        const QString folder = keptFolder();
        if (folder.isEmpty()) {
            failed_ = true;
            return {};
        }
        // Named only now, once every check has passed; a name taken meanwhile is passed over.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
        for (int tries = 0; path_.isEmpty() && tries < 100; ++tries) {
            const QString candidate = FindTempFile(folder);
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD,
                         QFile::encodeName(candidate).constData(), AT_SYMLINK_FOLLOW) == 0) {
                path_ = candidate;
            } else if (errno != EEXIST) {
                break;
            }
        }
        if (path_.isEmpty()) {
            failed_ = true;
            return {};
        }
    } else {
        // Named while still locked, so that no sweep takes it meanwhile, and only to a name
        // that is free as it takes it.
        int error = EEXIST;
        for (int n = 0; error == EEXIST && n < kMostNames; ++n) {
            const QString kept = QDir(keptFolder()).filePath(installerName(n));
            atFileMoment(FileMoment::Keeping, kept);
            error = files::renameToFreeName(partFolder_, partName_,
                                            QFile::encodeName(installerName(n)), 0600);
            if (error == 0) {
                partName_.clear();
                path_ = kept;
            }
        }
        if (error != 0) {
            failed_ = true;
            return {};
        }
    }
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) {
        failed_ = true;
        return {};
    }
    kept_ = true;
    return {true, path_};
}

void InstallerStream::discard() {
    // The part goes while still locked: once it is not, a sweep may take it and another
    // download its name.
    if (!partName_.isEmpty()) {
        ::unlinkat(partFolder_.get(), partName_.constData(), 0);
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!path_.isEmpty()) {
        QFile::remove(path_);
    }
    if (!madeFolder_.isEmpty()) {
        QDir().rmdir(madeFolder_);
    }
}

WrittenInstaller writeInstaller(const QByteArray& body, const QString& folder) {
    InstallerStream stream(folder);
    stream.add(body);
    return stream.keep();
}

}  // namespace lanewise::updater
