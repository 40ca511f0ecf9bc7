/*
 * Rehearses the removal of old logs on a private copy of the flash image and collects the page
 * addresses a real erase needs; nothing is sent to the watch here. Each pass of planErase finds
 * the oldest log, asks whether it may go and blanks it in the copy. The passes depend on each
 * other, because the next search runs over what the earlier ones blanked.
 */
#include "hrdownload/ErasePlanner.h"

#include <algorithm>
#include <optional>

namespace lanewise::hrdownload {

namespace {

// The ring and its copy, and one byte behind them that no flash byte lands on.
constexpr qint64 kDoubledBytes = 2 * kRingBytes + 1;
constexpr qint64 kLastPosition = 2 * kRingBytes - kPageBytes;

class Doubled {
public:
    explicit Doubled(const FlashImage& image) : bytes_(kDoubledBytes, 0xFF) {
        std::copy(image.ring.begin(), image.ring.end(), bytes_.begin());
        std::copy(image.ring.begin(), image.ring.end(), bytes_.begin() + kRingBytes);
    }
    quint8 at(qint64 i) const { return bytes_[static_cast<std::size_t>(i)]; }
    // Checks its bounds, unlike at(), because a log that begins in the second half can count
    // enough pages to end past the buffer.
    void blank(qint64 i) {
        if (i >= 0 && i < kDoubledBytes) {
            bytes_[static_cast<std::size_t>(i)] = 0xFF;
        }
    }
    bool header(qint64 p) const { return at(p) == 0 && at(p + 1) == 0; }
    bool oldest(qint64 p) const { return header(p) && at(p + 4) == 0xFF && at(p + 5) == 0xFF; }
    bool freePage(qint64 p) const {
        return at(p) == 0xFF && at(p + 1) == 0xFF && at(p + 4) == 0xFF && at(p + 5) == 0xFF;
    }
    int pageCount(qint64 p) const { return at(p + 2) + (at(p + 3) & 0x7F) * 256; }

    std::optional<qint64> find(qint64 from, bool (Doubled::*test)(qint64) const) const {
        for (qint64 p = from; p <= kLastPosition; p += kPageBytes) {
            if ((this->*test)(p)) {
                return p;
            }
        }
        return std::nullopt;
    }

private:
    std::vector<quint8> bytes_;
};

}  // namespace

std::vector<quint32> ErasePlan::addresses() const {
    std::vector<quint32> all;
    for (const ErasePass& pass : passes) {
        all.insert(all.end(), pass.addresses.begin(), pass.addresses.end());
    }
    return all;
}

ErasePlan planErase(const FlashImage& image, quint32 logCount,
                    const std::function<bool(int slot)>& mayErase) {
    ErasePlan plan;
    if (logCount <= kMostLogsKept) {
        return plan;
    }
    Doubled flash(image);
    // The return above keeps this from wrapping below zero: 51 logs give 2 passes, while 50 give
    // none.
    const quint32 passes = logCount - kLogsKept;
    for (quint32 pass = 0; pass < passes; ++pass) {
        std::optional<qint64> chosen = flash.find(0, &Doubled::oldest);
        if (!chosen) {
            if (const auto free = flash.find(0, &Doubled::freePage)) {
                // Searching on into the copy lets free space at the end of the ring lead to a log
                // at its start.
                chosen = flash.find(*free + kPageBytes, &Doubled::header);
            }
        }
        if (!chosen) {
            break;  // the image is unchanged, so no later pass finds a log either
        }
        const qint64 p = *chosen;
        const int slot = static_cast<int>((p & (kRingBytes - 1)) / kPageBytes);
        const int c = flash.pageCount(p);
        // The count is tested first, so mayErase is not asked about a log longer than the ring.
        // Passes already planned stay in the plan.
        if (c > kMaxLogPages || !mayErase(slot)) {
            plan.heldSlot = slot;
            break;
        }
        const qint64 e = p + static_cast<qint64>(c) * kPageBytes;
        // 0xFF in these two bytes is what oldest() looks for. The loop below ends before e, so a
        // header there keeps its leading zeros.
        flash.blank(e + 4);
        flash.blank(e + 5);
        for (qint64 i = p; i < e; ++i) {
            flash.blank(i);
        }
        ErasePass& erase = plan.passes.emplace_back();
        erase.slot = slot;
        erase.pages = c;
        for (int k = 0; k < std::max(c, 1); ++k) {
            // With p at 0x3FF00 and two pages this gives 0x3FF00, then 0x00000.
            erase.addresses.push_back(
                static_cast<quint32>((p + static_cast<qint64>(k) * kPageBytes) & (kRingBytes - 1)));
        }
    }
    return plan;
}

}  // namespace lanewise::hrdownload
