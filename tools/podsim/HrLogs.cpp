/*
 * Builds heart-rate logs as bytes and lays them into the simulated watch's flash. fillWatch gets a
 * builder for each log from ringLog, build() turns it into whole 256-byte pages, and placeLog
 * writes those and marks the first slot. The record calls append to one stream, so the order of
 * the calls is the order of the records in flash. pages() serves both build() and the step to the
 * next free slot, which keeps neighbouring logs adjacent.
 */
#include "podsim/HrLogs.h"

#include "device/PodCommands.h"

#include <algorithm>

namespace lanewise::podsim::hr {

namespace {
char byte(int value) {
    return static_cast<char>(value & 0xFF);
}

constexpr int kHeaderBytes = 20;
constexpr int kMaxPages = watchmap::LogPages;
}  // namespace

// Both values go in low byte first with bit 15 masked off: 300 eighths (37.5 s) become 2C 01.
LogBuilder& LogBuilder::lap(int eighths, int strokes) {
    stream_.append('\0');
    stream_.append(byte(1));
    stream_.append(byte(eighths));
    stream_.append(byte((eighths >> 8) & 0x7F));
    stream_.append(byte(strokes));
    stream_.append(byte((strokes >> 8) & 0x7F));
    return *this;
}

// The two bytes of lengths do not lie side by side, because hours sits between them: 300 lengths
// in 2 hours give 2C 02 01 after the zero and the kind byte.
LogBuilder& LogBuilder::set(const SetRecord& r) {
    const char record[16] = {
        0,
        2,
        byte(r.lengths),
        byte(r.hours),
        byte(r.lengths >> 8),
        byte(r.minutes),
        byte(r.seconds),
        byte(r.typeCode),
        byte(r.restMinutes),
        byte(r.restSeconds),
        byte(r.calories),
        byte((r.calories >> 8) & 0x7F),
        byte(r.minHR),
        byte(r.maxHR),
        byte(r.avgHR),
        0,
    };
    stream_.append(record, 16);
    return *this;
}

// Longer input is cut to 48 bytes first, which also keeps the padding length from going negative.
LogBuilder& LogBuilder::raw(const QByteArray& bytes) {
    stream_.append('\0');
    stream_.append(byte(3));
    QByteArray body = bytes.left(48);
    body.append(QByteArray(48 - body.size(), '\0'));
    stream_.append(body);
    return *this;
}

// No zero and kind byte go in front here, unlike in lap, set and raw, so a first sample of 0 would
// look like the start of one of those records.
LogBuilder& LogBuilder::heartRate(quint8 a, quint8 b, quint8 c, quint8 d) {
    stream_.append(static_cast<char>(a));
    stream_.append(static_cast<char>(b));
    stream_.append(static_cast<char>(c));
    stream_.append(static_cast<char>(d));
    return *this;
}

LogBuilder& LogBuilder::bytes(const QByteArray& bytes) {
    stream_.append(bytes);
    return *this;
}

int LogBuilder::pages() const {
    // Rounds header plus stream up to whole pages: 236 stream bytes just fill one page, 237 take
    // two.
    const int needed = static_cast<int>((kHeaderBytes + stream_.size() + 255) / 256);
    if (header_.pages < 0) {
        return std::max(needed, 1);
    }
    return std::clamp(header_.pages, 1, kMaxPages);
}

QByteArray headerBytes(const Header& h, int pageCount) {
    const char bytes[kHeaderBytes] = {
        0,
        0,
        byte(pageCount),
        byte((pageCount >> 8) & 0x7F),
        h.oldest ? byte(0xFF) : byte(0),
        h.oldest ? byte(0xFF) : byte(0),
        byte(h.yearByte),
        byte(h.hour),
        byte(h.month),
        byte(h.minute),
        byte(h.day),
        byte(h.second),
        0,
        byte(h.durationHours),
        byte(h.pool),
        byte(h.durationMinutes),
        byte(h.sets),
        byte(h.durationSeconds),
        byte(h.unit),
        byte(h.user),
    };
    return QByteArray(bytes, kHeaderBytes);
}

QByteArray LogBuilder::build() const {
    const int occupied = pages();
    // A given page count reaches the header unclamped, so 0 can be written there while the log
    // still occupies one page.
    const int written = header_.pages < 0 ? occupied : header_.pages;
    QByteArray out = headerBytes(header_, written) + stream_;
    // Pads with 0xFF, or cuts the stream when the given page count is too small for it.
    out.resize(occupied * 256, static_cast<char>(0xFF));
    return out;
}

void placeLog(Watch& watch, int slot, const QByteArray& log) {
    watch.setFlash(static_cast<quint32>(slot % kMaxPages) * 256, log);
    watch.setLogStart(slot % kMaxPages, true);
}

LogBuilder ringLog(int i, const RingFill& fill, int pages) {
    Header h;
    // One date per log, from 1 January 2014 on, so that no two logs look alike.
    h.yearByte = 14 + i / 300;
    // Months of 28 days keep every day valid: log 299 falls on 20 November 2014 and log 300 on 1
    // January 2015.
    h.month = 1 + (i % 300) / 28;
    h.day = 1 + (i % 300) % 28;
    h.hour = 6 + i % 12;
    h.minute = (i * 7) % 60;
    h.second = (i * 13) % 60;
    h.durationHours = 0;
    h.durationMinutes = 20 + i % 40;
    h.durationSeconds = (i * 11) % 60;
    h.pool = i % 5 == 4 ? 33 : 25;
    h.unit = i % 7 == 6 ? 1 : 0;
    h.user = 1 + i % 3;
    h.sets = fill.setsEach;
    h.oldest = i == 0;
    h.pages = pages;
    LogBuilder log(h);
    for (int s = 0; s < fill.setsEach; ++s) {
        // base stays within 100 to 149, so base + 11 still fits a quint8.
        const auto base = static_cast<quint8>(100 + (i + s) % 50);
        log.heartRate(base, base + 2, base + 4, base + 6);
        for (int l = 0; l < fill.lapsEach; ++l) {
            log.lap(200 + 8 * ((i + s + l) % 20), 10 + (l + s) % 6);
            log.heartRate(base + 8, base + 9, base + 10, base + 11);
        }
        if (s == 0) {
            QByteArray raw;
            for (int k = 0; k < 48; ++k) {
                raw.append(byte(i + s + k));
            }
            log.raw(raw);
        }
        SetRecord r;
        r.lengths = fill.lapsEach;
        r.minutes = 2 + s;
        r.seconds = (i + 5 * s) % 60;
        r.typeCode = 0x80 + (s % 2);
        r.restSeconds = 30;
        r.calories = 20 + i + s;
        r.minHR = base;
        r.maxHR = base + 11;
        r.avgHR = base + 6;
        log.set(r);
    }
    return log;
}

std::vector<int> fillWatch(Watch& watch, const RingFill& fill) {
    std::vector<int> firstSlots;
    int slot = fill.firstSlot;
    for (int i = 0; i < fill.count; ++i) {
        int pages = -1;
        if (fill.totalPages > 0) {
            // 10 pages over 4 logs give 3, 3, 2 and 2.
            pages = fill.totalPages / fill.count + (i < fill.totalPages % fill.count ? 1 : 0);
        }
        const LogBuilder log = ringLog(i, fill, pages);
        firstSlots.push_back(slot % kMaxPages);
        placeLog(watch, slot, log.build());
        // slot runs on past the end of the ring and is reduced where it is used. The logs together
        // must fit in kMaxPages, or the last ones land on the slots of the first.
        slot += log.pages();
    }
    return firstSlots;
}

}  // namespace lanewise::podsim::hr
