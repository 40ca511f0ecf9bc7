#pragma once
// Reading the watch's log flash through the pod: the log bitmap, then every page of every log
// it marks, into a flash image. The link is claimed throughout, so no handler that runs inside
// the waits can slip an exchange in between.
//
// A log's further pages are read only after its first page was read and holds a header with a
// page count the ring can hold. A page that fails every try leaves its log out of the image's
// read pages; the reading stops once the last page read for a bitmap byte has failed (the
// watch is no longer answering), or any page of it when the caller asks so, or when the
// caller asks it to stop.

#include "device/DeviceLink.h"
#include "hrdownload/FlashImage.h"

#include <functional>
#include <vector>

namespace lanewise::hrdownload {

inline constexpr quint32 kBitmapTries = 8;
inline constexpr quint32 kPageTries = 6;

enum class ReadOutcome {
    Read,          // every marked log was looked at
    HeaderFailed,  // the bitmap did not come, or the link was busy
    PagesFailed,   // the watch stopped answering page reads
    Stopped,       // the caller asked the reading to stop
};

struct ReadHooks {
    // The logs the bitmap counts, once it has been asked for.
    std::function<void(quint32 logs)> logCount;
    // 0 to 100 before each log's first page.
    std::function<void(int percent)> progress;
    // Asked before each page; true ends the reading as stopped.
    std::function<bool()> stop;
    // A log's first page came in, with the page count its header gives; before its further
    // pages are asked for.
    std::function<void(int slot, int pages)> firstPage;
    // The reading stops after a bitmap byte in which any page failed, not only when its last
    // page read failed.
    bool anyFailureStops = false;
};

struct FlashReading {
    ReadOutcome outcome = ReadOutcome::HeaderFailed;
    // The bitmap's count: after a failed bitmap command that of the last one received.
    quint32 logs = 0;
    // Some page failed every try, whatever the outcome.
    bool pageFailed = false;
    int pagesRead = 0;

    bool ok() const { return outcome == ReadOutcome::Read; }
};

// Fills image afresh. The caller opens the communication bracket around it.
FlashReading readFlash(DeviceLink& link, FlashImage& image, const ReadHooks& hooks = {});

inline constexpr quint32 kEraseTries = 4;
// Erases the pages in order, each with its tries; a page the watch does not confirm is passed
// over. The pages the watch did not confirm, and every page when the link was busy.
int erasePages(DeviceLink& link, const std::vector<quint32>& addresses);

}  // namespace lanewise::hrdownload
