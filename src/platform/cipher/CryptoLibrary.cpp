#include "platform/cipher/CryptoLibrary.h"

#include "platform/DebugLog.h"

#include <gcrypt.h>

namespace lanewise {

bool cryptoLibraryReady() {
    static const bool ready = [] {
        // Another part of the process may have initialised it already.
        if (gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P)) {
            return true;
        }
        if (!gcry_check_version(GCRYPT_VERSION)) {
            qCWarning(lcLanewise) << "libgcrypt older than" << GCRYPT_VERSION;
            return false;
        }
        // The passwords live in ordinary QStrings anyway; locked memory would buy nothing.
        gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
        gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
        return true;
    }();
    return ready;
}

}  // namespace lanewise
