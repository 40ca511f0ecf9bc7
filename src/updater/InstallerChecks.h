#pragma once
// What a downloaded installer must pass before it reaches the disk, and the private folder it
// is written to.

#include "platform/FileHandles.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCryptographicHash>
#include <QString>
#include <cstdint>
#include <memory>

namespace lanewise::updater {

// Names the public key file instead of the installed one (tests).
inline constexpr const char* kPublicKeyVariable = "LANEWISE_UPDATER_PUBLIC_KEY";

// The key file's path: the variable's file when set, else "PublicKey" beside the language
// file ("" when there is none).
QString publicKeyPath();
// Its PEM text; "" when it cannot be read.
QByteArray PublicKey();

// True when the Base64 text is a DSA signature (DER) made with SHA-1 over the SHA-1 digest
// of the data, under the PEM public key.
bool verifyDsaSignature(const QByteArray& data, const QString& signatureBase64,
                        const QByteArray& publicKeyPem);
// The same, given the SHA-1 digest of the data.
bool verifyDsaSignatureOfDigest(const QByteArray& dataSha1, const QString& signatureBase64,
                                const QByteArray& publicKeyPem);

// What the checks read of a download: its length and digests.
struct DownloadDigests {
    qint64 length = 0;
    QByteArray md5;
    QByteArray sha1;
};
DownloadDigests digestsOf(const QByteArray& body);

enum class DownloadCheck { Ok, WrongLength, WrongChecksum, BadSignature };

// Length, MD5 (hex, case ignored; only when given) and signature, in that order.
DownloadCheck checkDownload(const DownloadDigests& body, std::int32_t expectedLength,
                            const QString& md5, const QString& signature,
                            const QByteArray& publicKeyPem);
DownloadCheck checkDownload(const QByteArray& body, std::int32_t expectedLength, const QString& md5,
                            const QString& signature, const QByteArray& publicKeyPem);

// The first free name in the folder: "install.deb", then "install1.deb", "install2.deb"...
QString FindTempFile(const QString& folder);

struct WrittenInstaller {
    bool ok = false;
    QString path;
};

// An installer written to a file as it arrives, so that no more of it than a piece is ever
// held, its length and digests taken on the way. The file has no name until it is kept: it is
// written unnamed in the folder (or, when folder is empty, the system's temporary folder), and
// keep gives it its name there (in a new private folder, owner only, that outlives the
// program, when folder is empty). A download that fails its checks, or a program killed while
// it downloads, leaves nothing behind. Where the file system has no unnamed files, the file is
// written under its name and ".part", locked, and given its name only when kept: one cut off
// there is taken by the next start's sweepCutInstallers.
class InstallerStream {
public:
    explicit InstallerStream(const QString& folder = {});
    ~InstallerStream();
    InstallerStream(const InstallerStream&) = delete;
    InstallerStream& operator=(const InstallerStream&) = delete;

    // False once a write to the file has failed (a full folder): nothing more can be kept.
    // A file that could not be made at all is told by keep, after the checks.
    bool add(QByteArrayView bytes);
    bool writeFailed() const { return fd_ >= 0 && failed_; }
    // Of all the bytes added; once asked, no more may be added.
    DownloadDigests digests();
    // Closes the file and keeps it. Not ok when it could not be made or written whole: the
    // caller tells that only after the checks, as for a download held whole.
    WrittenInstaller keep();

private:
    void discard();
    // Where a kept installer goes: the folder, or a new private one; "" when none can be made.
    QString keptFolder();

    QCryptographicHash md5_{QCryptographicHash::Md5};
    QCryptographicHash sha1_{QCryptographicHash::Sha1};
    qint64 length_ = 0;
    QString folder_;      // as given
    QString madeFolder_;  // the private folder made for this file
    QString path_;        // its name; "" while it has none
    // Where it cannot be unnamed: its folder and name there while it is written.
    files::Fd partFolder_;
    QByteArray partName_;
    int fd_ = -1;
    bool unnamed_ = false;
    bool failed_ = false;
    bool kept_ = false;
};

// Removes what downloads cut off left in the system's temporary folder: their ".part" files
// that no download under way holds, and the private folders left empty.
void sweepCutInstallers();

// Writes the body as an InstallerStream does, and keeps it.
WrittenInstaller writeInstaller(const QByteArray& body, const QString& folder = {});

}  // namespace lanewise::updater
