#pragma once
// What a downloaded installer must pass before it reaches the disk, and the private folder it
// is written to.

#include <QByteArray>
#include <QString>
#include <cstdint>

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

enum class DownloadCheck { Ok, WrongLength, WrongChecksum, BadSignature };

// Length, MD5 (hex, case ignored; only when given) and signature, in that order.
DownloadCheck checkDownload(const QByteArray& body, std::int32_t expectedLength, const QString& md5,
                            const QString& signature, const QByteArray& publicKeyPem);

// The first free name in the folder: "install.deb", then "install1.deb", "install2.deb"...
QString FindTempFile(const QString& folder);

struct WrittenInstaller {
    bool ok = false;
    QString path;
};

// Writes the body as a new file in the folder, or, when folder is empty, in a new private
// folder (owner only) under the system's temporary folder that outlives the program.
WrittenInstaller writeInstaller(const QByteArray& body, const QString& folder = {});

}  // namespace lanewise::updater
