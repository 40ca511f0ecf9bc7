#pragma once
// What a heart-rate download read of the watch's log flash: the ring of 1024 pages of 256
// bytes at their own addresses (0xFF where nothing was read), which pages were read, and the
// log bitmap that says in which slots a log begins.

#include "device/PodCommands.h"

#include <QtGlobal>
#include <array>
#include <bitset>
#include <vector>

namespace lanewise::hrdownload {

inline constexpr int kSlots = watchmap::LogPages;
inline constexpr int kPageBytes = watchmap::LogPageSize;
inline constexpr qint64 kRingBytes = watchmap::LogFlashSize;
// A log takes at most the whole ring; a header that counts more pages describes no log.
inline constexpr int kMaxLogPages = kSlots;

struct FlashImage {
    std::vector<quint8> ring = std::vector<quint8>(kRingBytes, 0xFF);
    std::bitset<kSlots> pageRead;
    std::array<quint8, watchmap::LogBitmapBytes> bitmap{};

    // A byte at any position of the ring read on past its end: position x and x + 0x40000 are
    // the same byte, so a log that wraps past slot 1023 reads as one run.
    quint8 at(qint64 position) const {
        return ring[static_cast<std::size_t>(position & (kRingBytes - 1))];
    }
    bool marked(int slot) const { return (bitmap[slot / 8] >> (slot % 8) & 1) != 0; }
    int markedCount() const;
    // The page count in the header at the slot: byte 2 and the low 7 bits of byte 3.
    int pageCount(int slot) const {
        const qint64 s = static_cast<qint64>(slot) * kPageBytes;
        return at(s + 2) + (at(s + 3) & 0x7F) * 256;
    }
    // Whether the slot's first page and, for a count above 1, the count's further pages in
    // ring order were all read.
    bool logPagesRead(int slot, int pages) const;
    // Stores a page read from the flash address (a multiple of 256).
    void storePage(quint32 address, const quint8* bytes);
};

}  // namespace lanewise::hrdownload
