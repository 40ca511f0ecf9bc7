/*
 * Copies the marked logs from the watch into a flash image page by page, and erases pages by
 * address. readFlash claims the link, fetches the bitmap and walks its bits in slot order, while
 * Reader fetches each log and records failures in the shared result. The bitmap has to be in the
 * image before the walk, since the walk asks the image which slots are marked.
 */
#include "hrdownload/FlashReading.h"

#include "platform/Numbers.h"

namespace lanewise::hrdownload {

namespace {

// Two answers travel separately: a false return means the caller asked to stop, while last says
// whether the latest page arrived. A failed page therefore does not end the log.
class Reader {
public:
    Reader(DeviceLink& link, FlashImage& image, const ReadHooks& hooks, FlashReading& result)
        : link_(link), image_(image), hooks_(hooks), result_(result) {}

    // False once the reading has to stop; last tells whether the read succeeded.
    bool page(quint32 address, bool& last) {
        if (hooks_.stop && hooks_.stop()) {
            result_.outcome = ReadOutcome::Stopped;
            return false;
        }
        last = link_.read_flash_page(address, kPageTries).ok();
        if (last) {
            image_.storePage(address, link_.state().page.data());
            ++result_.pagesRead;
        } else {
            result_.pageFailed = true;
        }
        return true;
    }

    // One log from its first slot; false once the reading has to stop.
    bool log(int slot, bool& last) {
        const auto first = static_cast<quint32>(slot) * kPageBytes;
        if (!page(first, last)) {
            return false;
        }
        if (!last) {
            return true;  // without its header the log's length is unknown
        }
        const int pages = image_.pageCount(slot);
        // Told before the checks below, so the hook can receive a count from a page that is no
        // header, or one above 1024.
        if (hooks_.firstPage) {
            hooks_.firstPage(slot, pages);
        }
        const qint64 s = first;
        if (image_.at(s) != 0 || image_.at(s + 1) != 0) {
            return true;
        }
        if (pages > kMaxLogPages) {
            return true;
        }
        for (int m = 1; m < pages; ++m) {
            // Wraps at the ring's end: a log of three pages in slot 1023 continues at 0x00000 and
            // 0x00100.
            const quint32 address = (first + static_cast<quint32>(m) * kPageBytes) &
                                    static_cast<quint32>(kRingBytes - 1);
            if (!page(address, last)) {
                return false;
            }
        }
        return true;
    }

private:
    DeviceLink& link_;
    FlashImage& image_;
    const ReadHooks& hooks_;
    FlashReading& result_;
};

}  // namespace

FlashReading readFlash(DeviceLink& link, FlashImage& image, const ReadHooks& hooks) {
    FlashReading result;
    image = FlashImage{};
    const auto hold = link.claim();
    // Without the claim the bitmap command is not sent at all.
    const bool header = hold.ok() && link.GetLogHeader(kBitmapTries).ok();
    result.logs = link.CountLogs();
    if (hooks.logCount) {
        hooks.logCount(result.logs);
    }
    if (!header) {
        result.outcome = ReadOutcome::HeaderFailed;
        return result;
    }
    std::copy_n(link.state().LogHeaders.begin(), image.bitmap.size(), image.bitmap.begin());
    result.outcome = ReadOutcome::Read;
    Reader reader(link, image, hooks, result);
    int met = 0;
    for (int i = 0; i < watchmap::LogBitmapBytes; ++i) {
        // Starts true for each byte, so eight unmarked slots do not count as a failure.
        bool last = true;
        for (int j = 0; j < 8; ++j) {
            const int slot = 8 * i + j;
            if (!image.marked(slot)) {
                continue;
            }
            ++met;
            if (hooks.progress) {
                // Counts the log about to be read: the tenth of 40 reports 25.
                hooks.progress(toInt32(100.0 * met / result.logs));
            }
            if (!reader.log(slot, last)) {
                return result;
            }
        }
        // Reaching here, no earlier byte had a failed page where any failure stops.
        if (!last || (hooks.anyFailureStops && result.pageFailed)) {
            // By default a failure followed by a good page in the same byte does not end the
            // reading; it only leaves pageFailed set.
            result.outcome = ReadOutcome::PagesFailed;
            return result;
        }
    }
    return result;
}

int erasePages(DeviceLink& link, const std::vector<quint32>& addresses) {
    const auto hold = link.claim();
    if (!hold.ok()) {
        return static_cast<int>(addresses.size());
    }
    int unconfirmed = 0;
    for (const quint32 address : addresses) {
        if (!link.erase_flash_page(address, kEraseTries).ok()) {
            ++unconfirmed;
        }
    }
    // Counts pages, not logs, so one log can add several.
    return unconfirmed;
}

}  // namespace lanewise::hrdownload
