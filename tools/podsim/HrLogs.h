#pragma once
// Heart-rate logs for the simulated watch: a builder that writes one log's header and record
// stream byte by byte, and the placing of logs in the watch's log flash with their bitmap bits
// and the oldest mark. A log runs from its first slot through the following slots in ring
// order, wrapping from slot 1023 to slot 0.

#include "podsim/Watch.h"

#include <QByteArray>
#include <QtGlobal>
#include <array>
#include <vector>

namespace lanewise::podsim::hr {

// The 20-byte log header, field by field as the watch writes it.
struct Header {
    int yearByte = 14;  // year - 2000
    int month = 5;
    int day = 17;
    int hour = 7;
    int minute = 30;
    int second = 0;
    int durationHours = 0;
    int durationMinutes = 45;
    int durationSeconds = 30;
    int pool = 25;        // in the log's unit
    int sets = 1;         // set count
    int unit = 0;         // 0 metres, anything else yards
    int user = 1;         // bits 0-1 user, bit 2 gender
    bool oldest = false;  // bytes 4 and 5 are 0xFF on the watch's oldest log
    int pages = -1;       // page count written in the header; -1: the pages the stream needs
};

// A set record's fields.
struct SetRecord {
    int lengths = 0;  // 16 bits
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int typeCode = 0x80;
    int restMinutes = 0;
    int restSeconds = 0;
    int calories = 0;  // 15 bits
    int minHR = 0;
    int maxHR = 0;
    int avgHR = 0;
};

class LogBuilder {
public:
    explicit LogBuilder(const Header& header = {}) : header_(header) {}

    // A lap record: time in eighths of a second and strokes, 15 bits each.
    LogBuilder& lap(int eighths, int strokes);
    LogBuilder& set(const SetRecord& record);
    // A raw data block of 48 bytes (shorter input is padded with zeros).
    LogBuilder& raw(const QByteArray& bytes);
    // A heart-rate record of four samples.
    LogBuilder& heartRate(quint8 a, quint8 b, quint8 c, quint8 d);
    // Bytes as they stand, for streams no record kind describes.
    LogBuilder& bytes(const QByteArray& bytes);

    const Header& header() const { return header_; }
    Header& header() { return header_; }
    // The log as it lies in flash: header, stream, 0xFF up to the end of its last page.
    QByteArray build() const;
    // The pages the built log occupies (at least 1).
    int pages() const;

private:
    Header header_;
    QByteArray stream_;
};

// The 20 header bytes of a log with the given page count.
QByteArray headerBytes(const Header& header, int pageCount);

// Writes the log's bytes from its first slot on, wrapping at the end of the ring, and marks
// the slot in the bitmap.
void placeLog(Watch& watch, int slot, const QByteArray& log);

// A watch full of logs: count logs in ring order from firstSlot, each taking pagesEach pages
// (the remainder of totalPages spread one page each over the first logs when totalPages is
// given), every log a pool swim of its own date with laps, sets, heart rate and one raw block.
// The first log carries the oldest mark. Returns the first slot of every log.
struct RingFill {
    int count = 0;
    int firstSlot = 0;
    int totalPages = 0;  // 0: each log as long as its records need
    int setsEach = 2;
    int lapsEach = 4;
};
std::vector<int> fillWatch(Watch& watch, const RingFill& fill);
// The builder of log i of fillWatch, page count set to pages.
LogBuilder ringLog(int i, const RingFill& fill, int pages);

}  // namespace lanewise::podsim::hr
