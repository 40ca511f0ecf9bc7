/*
 * Remembers the cache keys of the last 32 marks in a ring, under a mutex, so that threads may mark
 * and ask at the same time.
 */
#include "platform/OpaquePictures.h"

#include <algorithm>
#include <array>
#include <mutex>

namespace lanewise {

namespace {

// Enough for every chart of the window and those painted since.
constexpr std::size_t kKnown = 32;

struct Known {
    std::mutex mutex;
    std::array<qint64, kKnown> keys{};
    std::size_t next = 0;
};

Known& known() {
    static Known k;
    return k;
}

}  // namespace

void markOpaque(const QImage& picture) {
    if (picture.isNull()) {
        return;
    }
    Known& k = known();
    const std::lock_guard lock(k.mutex);
    k.keys[k.next] = picture.cacheKey();
    // After slot 31 comes slot 0 again, so the oldest mark is overwritten.
    k.next = (k.next + 1) % kKnown;
}

bool knownOpaque(const QImage& picture) {
    // A null picture's key is 0, which would match the slots not yet filled.
    if (picture.isNull()) {
        return false;
    }
    Known& k = known();
    const qint64 key = picture.cacheKey();
    const std::lock_guard lock(k.mutex);
    return std::find(k.keys.begin(), k.keys.end(), key) != k.keys.end();
}

}  // namespace lanewise
