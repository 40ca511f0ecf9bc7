#pragma once
// Blowfish in 64-bit cipher feedback mode, as the stored online-service passwords use it.

#include <QByteArray>
#include <memory>
#include <optional>

namespace lanewise {

class BlowfishCfb64 {
public:
    // A cipher under the key's bytes; nullopt when the library is not ready or refuses the
    // key (Blowfish takes 1 to 72 bytes).
    static std::optional<BlowfishCfb64> create(const QByteArray& key);

    // Each call starts from the initial state, an all-zero 8-byte vector, so no text depends
    // on one enciphered before it. The result has as many bytes as the input; nullopt only
    // when the library reports an error.
    std::optional<QByteArray> encrypt(const QByteArray& plain) const;
    std::optional<QByteArray> decrypt(const QByteArray& cipher) const;

private:
    struct Handle;
    explicit BlowfishCfb64(std::shared_ptr<Handle> handle);
    std::optional<QByteArray> run(const QByteArray& input, bool encrypting) const;

    std::shared_ptr<Handle> handle_;
};

}  // namespace lanewise
