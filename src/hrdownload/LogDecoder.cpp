/*
 * Turns a flash image into stored logs by walking the slots in ascending order, refusing a slot at
 * the first test it fails and recording one outcome for each marked slot. A log that passes gets
 * its header fields from readHeader, and a fresh RecordLoop then fills its sets from the record
 * stream. Set type text and stroke sum live in decodeFlash and are lent to each loop by reference,
 * so they can outlast a single log. The log is judged by the store's rule only after its records
 * are read and its type is settled, and it is added last.
 */
#include "hrdownload/LogDecoder.h"

#include "model/DuplicateRule.h"
#include "model/LogKinds.h"
#include "model/WatchLimits.h"
#include "platform/Dates.h"
#include "platform/DebugLog.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "store/StoreRule.h"

#include <algorithm>
#include <bit>

namespace lanewise::hrdownload {

namespace {

constexpr int kHeaderBytes = 20;
constexpr quint8 kLapKind = 1;
constexpr quint8 kSetKind = 2;
constexpr quint8 kRawKind = 3;
constexpr int kLapBytes = 6;
constexpr int kSetBytes = 16;
constexpr int kRawBytes = 2 + kRawBlockBytes;
constexpr int kHeartRateBytes = 4;
constexpr double kMetresPerYard = 0.9144;
// The store keeps no more lap records, or samples, than the longest log of them alone holds.
static_assert(watchlimits::kMostLapRecords ==
              (kMaxLogPages * kPageBytes - kHeaderBytes + kLapBytes - 1) / kLapBytes);
// Both limits round up because the stream's end is tested only between records: a group that
// starts on the last byte of a log is still taken whole, with all four samples.
static_assert(watchlimits::kMostHeartRateSamples ==
              (kMaxLogPages * kPageBytes - kHeaderBytes + kHeartRateBytes - 1) / kHeartRateBytes *
                  kHeartRateBytes);

QString clockText(int a, int b, int c) {
    return digits(a, 2) + QLatin1Char(':') + digits(b, 2) + QLatin1Char(':') + digits(c, 2);
}

// The pool length is in the unit that yards tells; the date stays invalid when the store does not
// take the year.
struct Header {
    int pages = 0;
    QDate date;
    int year = 0;
    int dayOfYear = 0;
    QString start;
    QString duration;
    int pool = 0;
    bool yards = false;
    int sets = 0;
    int user = 0;
};

// Two-byte numbers come low byte first, with the top bit of the high byte masked off: 0x02 and
// 0x81 give 2 + 1 * 256 = 258 pages.
Header readHeader(const FlashImage& image, qint64 s) {
    Header h;
    h.pages = image.at(s + 2) + (image.at(s + 3) & 0x7F) * 256;
    h.year = 2000 + image.at(s + 6);
    h.start = clockText(image.at(s + 7) & 0x7F, image.at(s + 9) & 0x7F, image.at(s + 11) & 0x7F);
    h.duration =
        clockText(image.at(s + 13) & 0x7F, image.at(s + 15) & 0x7F, image.at(s + 17) & 0x7F);
    h.pool = image.at(s + 14);
    h.sets = image.at(s + 16);
    h.yards = image.at(s + 18) != 0;
    h.user = image.at(s + 19) & 3;
    // Skipping the conversion leaves the date invalid, which decodeFlash reports as BadDate.
    if (Store::validYear(h.year)) {
        h.date = dateFromYMD(h.year, image.at(s + 8), image.at(s + 10));
        h.dayOfYear = dayOfYear(h.date);
    }
    return h;
}

// The record stream of one new log, from behind its header to its last set record.
class RecordLoop {
public:
    RecordLoop(const FlashImage& image, const DecodeStyle& style, QString& setType,
               qint32& strokeSum, RawBlockSink* raw)
        : image_(image), style_(style), setType_(setType), strokeSum_(strokeSum), raw_(raw) {}

    // Call it once for each object: the set number n_ starts at 1 on construction and is not reset
    // here. The log's mPool must already be filled, as the set records copy it.
    void run(Log& log, const Header& h, const LogPlace& place, qint64 s) {
        log_ = &log;
        h_ = &h;
        place_ = place;
        calories_ = 0;
        lengths_ = 0;
        laps_ = 0;
        // Without this reset, strokes of laps that no set record closed are counted into the next
        // log's first set.
        if (style_.strokeSumPerLog) {
            strokeSum_ = 0;
        }
        // One entry more than the sets, because sets count from 1 and entry 0 stays empty.
        log.setno.assign(static_cast<std::size_t>(h.sets) + 1, std::nullopt);
        p_ = s + kHeaderBytes;
        // A page count of 0 puts the end before the first record, so the loop stops after one
        // pass.
        const qint64 end = s + static_cast<qint64>(h.pages) * kPageBytes;
        int setsRead = 0;
        for (;;) {
            // The set must exist before the record is known, since laps and samples come ahead of
            // the set record that closes their set.
            if (!log.setno[n_]) {
                log.setno[n_].emplace();
            }
            // Samples carry no marker of their own: whatever does not begin with 0 and a kind
            // below 4 is four samples, so 0, 5 starts a sample group while 0, 1 starts a lap.
            if (image_.at(p_) == 0 && image_.at(p_ + 1) < 4) {
                // Kind 0 is no record: the stream has nothing more to give.
                if (image_.at(p_ + 1) == 0) {
                    break;
                }
                if (image_.at(p_ + 1) == kLapKind) {
                    lap();
                }
                if (image_.at(p_ + 1) == kSetKind) {
                    setRecord();
                    ++setsRead;
                }
                if (image_.at(p_ + 1) == kRawKind) {
                    rawBlock();
                }
            } else {
                heartRate();
            }
            qCDebug(lcLanewise).noquote() << QStringLiteral("Setloop %1 %2 %3 %4")
                                                 .arg(n_)
                                                 .arg(p_)
                                                 .arg(image_.at(p_))
                                                 .arg(image_.at(p_ + 1));
            // The set count's last set record ends the stream, also when it counts 255.
            if (setsRead >= h.sets || end <= p_) {
                break;
            }
        }
    }

private:
    Set& current() { return *log_->setno[n_]; }

    // With the default 8 steps a second, time bytes 0x2C and 0x81 give 44 + 256 = 300 steps, or
    // 37.5 seconds.
    void lap() {
        LapTimes lap;
        const int time = image_.at(p_ + 2) + (image_.at(p_ + 3) & 0x7F) * 256;
        const int strokes = image_.at(p_ + 4) + (image_.at(p_ + 5) & 0x7F) * 256;
        lap.LapSecs = time / style_.lapTimeSteps;
        lap.Strokes = strokes;
        if (style_.lapPoolLength) {
            // The fraction is dropped here, so a 25-yard pool is 22 on the lap, while the log's
            // mPool keeps 22.86.
            lap.mPoolLength = h_->yards ? toInt32(h_->pool * kMetresPerYard) : h_->pool;
        }
        current().LapDur.push_back(lap);
        ++laps_;
        strokeSum_ += strokes;
        p_ += kLapBytes;
    }

    // Closes the set that the preceding laps and samples went into, then moves n_ on so that the
    // next record opens a new one.
    void setRecord() {
        Set& set = current();
        if (n_ >= 1) {
            // Three laps of 16, 17 and 17 strokes give 50 as the sum, or 16 as the average with
            // its fraction dropped.
            if (!style_.averageStrokes) {
                set.Strokes = strokeSum_;
            } else {
                // A set without laps has no average: 0.
                set.Strokes = laps_ > 0 ? toInt32(static_cast<double>(strokeSum_) / laps_) : 0;
            }
        }
        laps_ = 0;
        strokeSum_ = 0;
        const qint64 p = p_;
        // The two bytes of the length count are not neighbours; the byte between them belongs to
        // the duration. Values 10 and 1 give 266 lengths.
        const int lengths = image_.at(p + 2) + 256 * image_.at(p + 4);
        const int calories = image_.at(p + 10) + 256 * (image_.at(p + 11) & 0x7F);
        const quint8 code = image_.at(p + 7);
        // Any other code keeps the text of the set before, which may belong to an earlier log; it
        // is empty until a known code has been seen.
        if (code >= 0x80 && code <= 0x83) {
            setType_ = style_.setTypes[code - 0x80];
        }
        set.settype = setType_;
        // Each set overwrites the log's type, so the last one stands until downloadedLogType looks
        // at them all.
        log_->LogType = setType_;
        set.Laps = lengths;
        set.Duration =
            clockText(image_.at(p + 3) & 0x7F, image_.at(p + 5) & 0x7F, image_.at(p + 6) & 0x7F);
        set.RestTime =
            digits(image_.at(p + 8), 2) + QLatin1Char(':') + digits(image_.at(p + 9) & 0x7F, 2);
        set.setCalories(calories);
        set.dayofyear = place_.dayOfYear;
        set.year = place_.year;
        set.mPoolLength = log_->mPool;
        set.minHR = image_.at(p + 12);
        set.maxHR = image_.at(p + 13);
        set.avgHR = image_.at(p + 14);
        calories_ += calories;
        lengths_ += lengths;
        // The totals reach the log only with the set record whose number equals the header's
        // count.
        if (n_ == h_->sets) {
            log_->Calories = calories_;
            log_->TotalLengths = lengths_;
        }
        // After set 255 the number wraps to 0, which is still a valid entry of setno.
        n_ = static_cast<quint8>(n_ + 1);
        p_ += kSetBytes;
    }

    void rawBlock() {
        if (raw_ != nullptr) {
            std::array<quint8, kRawBlockBytes> bytes{};
            for (int k = 0; k < kRawBlockBytes; ++k) {
                bytes[static_cast<std::size_t>(k)] = image_.at(p_ + 2 + k);
            }
            raw_->block(place_, bytes);
        }
        // The position moves on even without a sink, or the block's bytes would be read as
        // records.
        p_ += kRawBytes;
    }

    void heartRate() {
        auto& samples = current().HeartRate;
        for (int k = 0; k < kHeartRateBytes; ++k) {
            samples.push_back(lanewise::HeartRate{image_.at(p_ + k)});
        }
        p_ += kHeartRateBytes;
    }

    const FlashImage& image_;
    const DecodeStyle& style_;
    // Owned by decodeFlash and shared by the loops of all its logs, like the stroke sum below.
    QString& setType_;
    qint32& strokeSum_;
    RawBlockSink* raw_;

    Log* log_ = nullptr;
    const Header* h_ = nullptr;
    LogPlace place_;
    qint64 p_ = 0;
    quint8 n_ = 1;
    qint32 laps_ = 0;
    qint32 calories_ = 0;
    qint32 lengths_ = 0;
};

}  // namespace

int FlashImage::markedCount() const {
    int count = 0;
    for (const quint8 b : bitmap) {
        count += std::popcount(b);
    }
    return count;
}

// A log may run past the last slot and go on at slot 0: three pages from the last slot need that
// one and slots 0 and 1. A count of 0 still checks the header's page.
bool FlashImage::logPagesRead(int slot, int pages) const {
    for (int k = 0; k < std::max(pages, 1); ++k) {
        if (!pageRead[static_cast<std::size_t>((slot + k) % kSlots)]) {
            return false;
        }
    }
    return true;
}

// The address is folded into the ring and rounded down to its page start; the masks need both
// sizes to be powers of two. The caller supplies a full page of bytes.
void FlashImage::storePage(quint32 address, const quint8* bytes) {
    const quint32 a = address & (kRingBytes - 1) & ~static_cast<quint32>(kPageBytes - 1);
    std::copy(bytes, bytes + kPageBytes, ring.begin() + a);
    pageRead.set(a / kPageBytes);
}

// The pointer leads into entries and holds only while that vector is unchanged.
const SlotResult* DecodeResult::slot(int slot) const {
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [slot](const SlotResult& r) { return r.slot == slot; });
    return it == entries.end() ? nullptr : &*it;
}

// An unmarked slot has no entry and so answers false.
bool DecodeResult::keptSafe(int s) const {
    const SlotResult* r = slot(s);
    return r != nullptr &&
           (r->outcome == SlotOutcome::Added || r->outcome == SlotOutcome::Duplicate ||
            r->outcome == SlotOutcome::NoSets);
}

// The word returned for a pool swim is fixed, even when the style names its pool types otherwise.
QString downloadedLogType(const Log& log, const DecodeStyle& style) {
    for (const std::optional<Set>& set : log.setno) {
        if (set && (textEquals(set->settype, style.setTypes[0]) ||
                    textEquals(set->settype, style.setTypes[1]))) {
            return QStringLiteral("SwimHR");
        }
    }
    return log.LogType;
}

DecodeResult decodeFlash(const FlashImage& image, Store& store, const DecodeStyle& style,
                         RawBlockSink* raw) {
    DecodeResult result;
    QString setType;
    qint32 strokeSum = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        // A log begins only where the watch's bitmap says so: a later page of a log whose
        // records happen to start with two zero bytes (a sample of 0, say) is no header, and
        // read as one it would store a swim that never was.
        if (!image.marked(slot)) {
            continue;
        }
        const qint64 s = static_cast<qint64>(slot) * kPageBytes;
        SlotResult& r = result.entries.emplace_back();
        r.slot = slot;
        if (!image.pageRead[static_cast<std::size_t>(slot)]) {
            r.outcome = SlotOutcome::Unread;
            continue;
        }
        if (image.at(s) != 0 || image.at(s + 1) != 0) {
            r.outcome = SlotOutcome::NoHeader;
            continue;
        }
        const Header h = readHeader(image, s);
        r.pages = h.pages;
        // Tested before the page check, which wraps round the ring and would look at the same
        // slots again for an oversized count.
        if (h.pages > kMaxLogPages) {
            r.outcome = SlotOutcome::TooLong;
            continue;
        }
        if (!image.logPagesRead(slot, h.pages)) {
            r.outcome = SlotOutcome::Unread;
            continue;
        }
        // Tested before the date, so an empty log with an impossible date still counts as NoSets,
        // which keptSafe accepts.
        if (h.sets == 0) {
            r.outcome = SlotOutcome::NoSets;
            continue;
        }
        if (!h.date.isValid()) {
            r.outcome = SlotOutcome::BadDate;
            continue;
        }
        result.lastDate = h.date;
        // Logs added earlier in this run are in the store too, so they also count as twins. A
        // duplicate's records are not read, and its raw blocks never reach the sink.
        if (const auto twin =
                storedDuplicate(store, h.year, h.dayOfYear, {h.user, h.start, h.duration})) {
            r.outcome = SlotOutcome::Duplicate;
            r.place = *twin;
            continue;
        }
        const Day* day = store.day(h.year, h.dayOfYear);
        // Worked out before the log is added, because its sets and the raw sink need it: a day
        // holding two logs gives index 2. This relies on addLog appending.
        const LogPlace place{h.year, h.dayOfYear, day ? static_cast<int>(day->logentry.size()) : 0};
        Log log;
        log.LogTime = h.start;
        log.User = h.user;
        log.mPool = h.yards ? h.pool * kMetresPerYard : static_cast<double>(h.pool);
        log.TotalDuration = h.duration;
        log.OriginalDuration = h.duration;
        log.LogType = word(LogKind::SwimHR);
        log.Edited = word(LogStatus::New);
        RecordLoop loop(image, style, setType, strokeSum, raw);
        loop.run(log, h, place, s);
        // Settled before the store's rule is asked, so that the rule judges the log as it would be
        // stored. Raw blocks have gone to the sink by now, even if the log is then refused.
        log.LogType = downloadedLogType(log, style);
        log.settleLapAvgStrokes();
        // A log the store would not keep whole stays on the watch, as one longer than the ring.
        if (!storerule::keeps(log, storerule::Way::Taken)) {
            r.outcome = SlotOutcome::TooLong;
            continue;
        }
        store.addLog(h.year, h.dayOfYear, std::move(log));
        r.outcome = SlotOutcome::Added;
        r.place = place;
        result.newLogs.push_back(place);
    }
    return result;
}

}  // namespace lanewise::hrdownload
