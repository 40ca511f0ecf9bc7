/*
 * Runs Blowfish over byte arrays through libgcrypt. create opens a cipher and keys it once;
 * encrypt and decrypt both go through run, which rewinds that cipher before each text. Copies of
 * an object share the one library handle and its feedback state, so calls on them must not overlap
 * in time.
 */
#include "platform/cipher/BlowfishCfb64.h"

#include "platform/DebugLog.h"
#include "platform/cipher/CryptoLibrary.h"

#include <gcrypt.h>

namespace lanewise {

// Closes the library's cipher when the last copy lets go; hd is null if none was opened, and then
// there is nothing to close.
struct BlowfishCfb64::Handle {
    gcry_cipher_hd_t hd = nullptr;
    ~Handle() {
        if (hd) {
            gcry_cipher_close(hd);
        }
    }
};

BlowfishCfb64::BlowfishCfb64(std::shared_ptr<Handle> handle) : handle_(std::move(handle)) {}

std::optional<BlowfishCfb64> BlowfishCfb64::create(const QByteArray& key) {
    if (!cryptoLibraryReady() || key.isEmpty()) {
        return std::nullopt;
    }
    // Owned before it is opened, so that each early return below closes what was opened.
    auto handle = std::make_shared<Handle>();
    // Plain CFB feeds back whole cipher blocks: with Blowfish's 8-byte block that is CFB-64.
    gcry_error_t err = gcry_cipher_open(&handle->hd, GCRY_CIPHER_BLOWFISH, GCRY_CIPHER_MODE_CFB, 0);
    if (err) {
        qCWarning(lcLanewise) << "Blowfish unavailable:" << gcry_strerror(err);
        return std::nullopt;
    }
    err = gcry_cipher_setkey(handle->hd, key.constData(), static_cast<size_t>(key.size()));
    if (err) {
        // The key itself is never logged.
        qCWarning(lcLanewise) << "Blowfish key refused:" << gcry_strerror(err);
        return std::nullopt;
    }
    return BlowfishCfb64(std::move(handle));
}

std::optional<QByteArray> BlowfishCfb64::encrypt(const QByteArray& plain) const {
    return run(plain, true);
}

std::optional<QByteArray> BlowfishCfb64::decrypt(const QByteArray& cipher) const {
    return run(cipher, false);
}

std::optional<QByteArray> BlowfishCfb64::run(const QByteArray& input, bool encrypting) const {
    // Empty input gives an empty result, not nullopt, and never reaches the library.
    if (input.isEmpty()) {
        return QByteArray();
    }
    static constexpr unsigned char kZeroVector[8] = {};
    // Empty the feedback state: every text starts from the same vector.
    gcry_cipher_reset(handle_->hd);
    gcry_error_t err = gcry_cipher_setiv(handle_->hd, kZeroVector, sizeof kZeroVector);
    // CFB needs no padding: 5 bytes in give 5 bytes out.
    QByteArray output(input.size(), '\0');
    if (!err) {
        const auto n = static_cast<size_t>(input.size());
        err = encrypting ? gcry_cipher_encrypt(handle_->hd, output.data(), n, input.constData(), n)
                         : gcry_cipher_decrypt(handle_->hd, output.data(), n, input.constData(), n);
    }
    if (err) {
        qCWarning(lcLanewise) << "Blowfish failed:" << gcry_strerror(err);
        return std::nullopt;
    }
    return output;
}

}  // namespace lanewise
