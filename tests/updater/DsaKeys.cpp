/*
 * Makes a DSA key pair in a temporary folder by running openssl, and signs data with it the same
 * way. The constructor writes parameters, then the private key, then exports the public key, and
 * stops at the first step that fails. The public key's text stays empty then, which is how
 * isReady() reports that no pair was made.
 */
#include "DsaKeys.h"

#include "support/LoopbackHttpsServer.h"

#include <QDir>
#include <QFile>

namespace lanewise::updater::testing {

using lanewise::testing::runOpenssl;

DsaKeys::DsaKeys() {
    if (!folder_.isValid()) {
        return;
    }
    const QString dir = folder_.path();
    if (!runOpenssl({"genpkey", "-genparam", "-algorithm", "DSA", "-pkeyopt",
                     "dsa_paramgen_bits:1024", "-out", "params.pem"},
                    dir) ||
        !runOpenssl({"genpkey", "-paramfile", "params.pem", "-out", "key.pem"}, dir)) {
        return;
    }
    if (auto pem = runOpenssl({"pkey", "-in", "key.pem", "-pubout"}, dir)) {
        publicPem_ = *pem;
        QFile file(publicKeyFile());
        if (file.open(QIODevice::WriteOnly)) {
            file.write(publicPem_);
        }
    }
}

QString DsaKeys::publicKeyFile() const {
    return QDir(folder_.path()).filePath(QStringLiteral("PublicKey"));
}

QString DsaKeys::sign(const QByteArray& data) const {
    // The 20 raw digest bytes are hashed again by the signing run, so the signature covers SHA-1
    // of SHA-1 of the data.
    const auto digest = runOpenssl({"dgst", "-sha1", "-binary"}, folder_.path(), data);
    if (!digest) {
        return {};
    }
    const auto signature =
        runOpenssl({"dgst", "-sha1", "-sign", "key.pem"}, folder_.path(), *digest);
    return signature ? QString::fromLatin1(signature->toBase64()) : QString();
}

}  // namespace lanewise::updater::testing
