// The heart-rate watch's flash decoder and the erase planner over any image: the planner
// erases only logs the decoder stored or matched (or that hold no sets), and only pages of
// the ring.
#include "FuzzSupport.h"

#include "hrdownload/ErasePlanner.h"
#include "hrdownload/LogDecoder.h"

using namespace lanewise;

// The input: the log bitmap (128 bytes), a byte whose bit 0 says every page was read (else
// the next 128 bytes say which), a byte of logs the bitmap reported beyond those it marks, two
// bytes naming the slot the rest of the input is read into, then the rest: the ring's bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::size_t at = 0;
    const auto next = [&]() -> quint8 { return at < size ? data[at++] : 0; };
    hrdownload::FlashImage image;
    for (quint8& byte : image.bitmap) {
        byte = next();
    }
    const bool allRead = (next() & 1) != 0;
    for (int slot = 0; slot < hrdownload::kSlots; slot += 8) {
        const quint8 bits = allRead ? 0xFF : next();
        for (int b = 0; b < 8; ++b) {
            image.pageRead[slot + b] = (bits >> b & 1) != 0;
        }
    }
    const quint32 extraLogs = next() % 64;
    const int start = ((next() << 8) | next()) % hrdownload::kSlots;
    for (std::size_t i = at; i < size; ++i) {
        image.ring[(static_cast<std::size_t>(start) * hrdownload::kPageBytes + i - at) %
                   image.ring.size()] = data[i];
    }

    Store store;
    const hrdownload::DecodeResult decoded = hrdownload::decodeFlash(image, store);
    for (const LogPlace& place : decoded.newLogs) {
        if (!store.log(place)) {
            fuzz::fail("the decoder names a new log the store does not hold");
        }
    }
    const auto mayErase = [&decoded](int slot) { return decoded.keptSafe(slot); };
    const hrdownload::ErasePlan plan = hrdownload::planErase(
        image, static_cast<quint32>(image.markedCount()) + extraLogs, mayErase);
    for (const hrdownload::ErasePass& pass : plan.passes) {
        if (!decoded.keptSafe(pass.slot)) {
            fuzz::fail("the planner erases a log that is not safe in the store");
        }
    }
    for (const quint32 address : plan.addresses()) {
        if (address % hrdownload::kPageBytes != 0 ||
            address >= static_cast<quint32>(hrdownload::kRingBytes)) {
            fuzz::fail("the planner erases outside the ring's pages");
        }
    }
    return 0;
}
