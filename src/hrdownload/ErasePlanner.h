#pragma once
// Which pages of the watch's log flash to erase so that 49 logs remain once it holds more
// than 50, decided on the download's flash image alone.
//
// Each pass removes the oldest log: the header whose bytes 4 and 5 are 0xFF, or else the first
// header after the first free page. The image is searched as the ring followed by a copy of
// it, so a log that wraps past slot 1023 is one run; each pass blanks the log it chose in that
// doubled image and moves the mark to the header behind it, so later passes see the watch as
// the earlier ones left it. Planning stops at the first oldest log that may not be erased.

#include "hrdownload/FlashImage.h"

#include <functional>
#include <vector>

namespace lanewise::hrdownload {

inline constexpr quint32 kLogsKept = 49;
inline constexpr quint32 kMostLogsKept = 50;

struct ErasePass {
    int slot = 0;                    // the log's first slot
    int pages = 0;                   // its header's page count
    std::vector<quint32> addresses;  // flash addresses to erase, first page first
};

struct ErasePlan {
    std::vector<ErasePass> passes;
    // The oldest log that planning stopped at, because it may not be erased; -1: none.
    int heldSlot = -1;

    std::vector<quint32> addresses() const;
};

// logCount: the logs the bitmap reported. mayErase tells whether the log beginning in a slot
// is safe to remove; a log whose page count exceeds the ring is never removed.
ErasePlan planErase(const FlashImage& image, quint32 logCount,
                    const std::function<bool(int slot)>& mayErase);

}  // namespace lanewise::hrdownload
