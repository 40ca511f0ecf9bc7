#pragma once
// DSA keys made with openssl at test time, and signatures of data under them.

#include <gtest/gtest.h>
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

// A suite that shares two key pairs, made once for it (openssl takes its time): keys_ signs,
// otherKeys_ is a pair that signed nothing the tests offer.
class KeyPairsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        keys_ = new DsaKeys;
        otherKeys_ = new DsaKeys;
    }
    static void TearDownTestSuite() {
        delete keys_;
        delete otherKeys_;
        keys_ = otherKeys_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(keys_->isReady() && otherKeys_->isReady()) << "openssl could not make keys";
    }

    static inline DsaKeys* keys_ = nullptr;
    static inline DsaKeys* otherKeys_ = nullptr;
};

}  // namespace lanewise::updater::testing
