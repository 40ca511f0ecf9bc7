#pragma once
// DSA keys made with openssl at test time, and signatures of data under them.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace lanewise::updater::testing {

class DsaKeys {
public:
    DsaKeys();
    bool isReady() const { return !publicPem_.isEmpty(); }
    const QByteArray& publicPem() const { return publicPem_; }
    QString publicKeyFile() const;
    // Base64 of the DER signature over the SHA-1 digest of the data.
    QString sign(const QByteArray& data) const;

private:
    QTemporaryDir folder_;
    QByteArray publicPem_;
};

}  // namespace lanewise::updater::testing
