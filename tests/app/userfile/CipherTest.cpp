/*
 * Checks how a password becomes the text field kept in the user file and comes back from it.
 * BlowfishCfb64 turns the password into as many cipher bytes, and encodePassword and
 * decodePassword carry those to and from Base64. The results are compared both with pinned fields
 * and with a second CFB-64 built here on libgcrypt's block cipher.
 */
#include "app/userfile/PasswordKey.h"
#include "app/userfile/UserFile.h"
#include "platform/cipher/BlowfishCfb64.h"
#include "platform/cipher/CryptoLibrary.h"

#include <gtest/gtest.h>

#include <gcrypt.h>

using namespace lanewise;

namespace {

const QByteArray kKey(kDefaultUserFilePasswordKey);

BlowfishCfb64 defaultCipher() {
    auto cipher = BlowfishCfb64::create(kKey);
    EXPECT_TRUE(cipher.has_value());
    return *cipher;
}

// CFB-64 built by hand from the bare block cipher: each 8-byte key stream block is the
// encryption of the previous cipher block, the first of eight zero bytes.
QByteArray handMadeCfb64(const QByteArray& key, const QByteArray& plain) {
    gcry_cipher_hd_t hd = nullptr;
    // ECB mode gives the bare block function, and only its encrypting direction is needed, as CFB
    // encrypts the feedback and not the text.
    EXPECT_FALSE(gcry_cipher_open(&hd, GCRY_CIPHER_BLOWFISH, GCRY_CIPHER_MODE_ECB, 0));
    EXPECT_FALSE(gcry_cipher_setkey(hd, key.constData(), static_cast<size_t>(key.size())));
    QByteArray feedback(8, '\0');
    QByteArray out;
    for (qsizetype start = 0; start < plain.size(); start += 8) {
        QByteArray stream(8, '\0');
        EXPECT_FALSE(gcry_cipher_encrypt(hd, stream.data(), 8, feedback.constData(), 8));
        const QByteArray block = plain.mid(start, 8);
        // The last block may be shorter than 8 bytes and then uses just that many stream bytes, so
        // there is no padding: 9 bytes give 8 + 1.
        QByteArray cipherBlock(block.size(), '\0');
        for (qsizetype i = 0; i < block.size(); ++i) {
            cipherBlock[i] = static_cast<char>(block[i] ^ stream[i]);
        }
        out += cipherBlock;
        // Only the last block can leave a short feedback, and nothing is encrypted after it, so
        // the 8-byte read above stays in range.
        feedback = cipherBlock;
    }
    gcry_cipher_close(hd);
    return out;
}

}  // namespace

TEST(Cipher, KnownPasswordsGiveTheirFields) {
    // Comes first because handMadeCfb64 calls libgcrypt directly, and that library has to be
    // initialised before its ciphers are used.
    ASSERT_TRUE(cryptoLibraryReady());
    struct Case {
        QByteArray password;
        QString field;
    };
    // Pinned after checking each against the block cipher directly.
    const Case cases[] = {
        {"", ""},
        {"a", "Kg=="},
        {"secret", "OEnwSo+P"},
        {"12345678", "eh6gDN/Nasw="},
        {"123456789", "eh6gDN/Nasyh"},
        {"Sw1mF4st!2024xy", "GFuiVazPLoAjExgVAtFv"},
        {"p\xC3\xA4ssw\xC3\xB6rd", "O+83S5mMnkLgiw=="},
    };
    const BlowfishCfb64 cipher = defaultCipher();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password.toStdString());
        const auto enciphered = cipher.encrypt(c.password);
        ASSERT_TRUE(enciphered.has_value());
        EXPECT_EQ(enciphered->size(), c.password.size());
        EXPECT_EQ(*enciphered, handMadeCfb64(kKey, c.password));
        const QString field = encodePassword(*enciphered);
        EXPECT_EQ(field, c.field);
        // Base64 writes 4 characters for every 3 bytes begun: 9 bytes give 4 * (11 / 3) = 12, and
        // an empty password gives 0.
        EXPECT_EQ(field.size(), 4 * ((c.password.size() + 2) / 3));
        const auto decoded = decodePassword(field);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(cipher.decrypt(*decoded), c.password);
    }
}

TEST(Cipher, EveryTextStartsFromTheInitialState) {
    const BlowfishCfb64 cipher = defaultCipher();
    const auto first = cipher.encrypt("swimmer");
    ASSERT_TRUE(cipher.encrypt("something else entirely").has_value());
    EXPECT_EQ(cipher.encrypt("swimmer"), first);
    ASSERT_TRUE(cipher.decrypt("something else entirely").has_value());
    EXPECT_EQ(cipher.decrypt(*first), QByteArray("swimmer"));
    // A copy shares the key, not a feedback state.
    const BlowfishCfb64 copy = cipher;
    EXPECT_EQ(copy.encrypt("swimmer"), first);
}

TEST(Cipher, KeysTheBlockCipherRefusesGiveNoCipher) {
    // No key at all and one of 73 bytes are refused, while a single byte is enough.
    EXPECT_FALSE(BlowfishCfb64::create(QByteArray()).has_value());
    EXPECT_FALSE(BlowfishCfb64::create(QByteArray(73, 'k')).has_value());
    ASSERT_TRUE(BlowfishCfb64::create(QByteArray(1, 'k')).has_value());
    // Another key, another field: the key really is the setting's bytes.
    const auto other = BlowfishCfb64::create("Q2w9Er7tY4uI0pA");
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(encodePassword(*other->encrypt("secret")), QStringLiteral("r2pJ1prj"));
}

TEST(Cipher, FieldsThatAreNotBase64AreRefused) {
    // In turn: padding one character short, a character outside the alphabet, and four non-ASCII
    // characters, whose count fits so that only the alphabet can refuse them.
    for (const char* text : {"Kg=", "K*==", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"}) {
        EXPECT_FALSE(decodePassword(QString::fromUtf8(text)).has_value()) << text;
    }
    // K is 10 and g is 32 in Base64: 001010 100000, whose first eight bits are 00101010, or 0x2a.
    EXPECT_EQ(decodePassword(QStringLiteral("Kg==")), QByteArray("\x2a"));
}
