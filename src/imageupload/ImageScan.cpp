/*
 * Walks the working image in steps of 8 bytes, picks out the log headers and turns each accepted
 * log into one LogEntry per set. The header's fields are gathered once in head and copied into
 * each row, so the rows of a log agree in date, time, type and totals. The input must be the
 * doubled ring that checkImage builds, because a log near the ring's end is read on into the
 * repeated copy.
 */
#include "imageupload/ImageScan.h"

#include "imageupload/PodImage.h"
#include "model/LogKinds.h"

#include <QDate>

namespace lanewise::imageupload {

namespace {

constexpr quint8 kPoolSwim = 0x80;
constexpr quint8 kStopwatch = 0x82;
constexpr int kLastHeader = kRingSize - 8;
constexpr int kHeaderSize = 16;
constexpr int kSetSize = 8;
constexpr double kMetresPerYard = 0.9144;

// Reads without a bounds check: the furthest access is a log at 4088 with 255 sets, whose last
// record reaches index 6142, inside the 8200 bytes scanImage asks for. It keeps a reference, so
// the array must outlive it.
class Bytes {
public:
    explicit Bytes(const QByteArray& bytes) : bytes_(bytes) {}
    int at(int i) const { return static_cast<quint8>(bytes_[i]); }
    int low7(int i) const { return at(i) & 0x7F; }
    // A 15-bit count: the low byte, then the high part's bits 0-6.
    int count(int low, int high) const { return low7(high) * 256 + at(low); }
    QString time(int h, int m, int s) const {
        return QStringLiteral("%1:%2:%3").arg(two(low7(h)), two(low7(m)), two(low7(s)));
    }
    static QString two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

private:
    const QByteArray& bytes_;
};

// 2000 + yy up to 99; above, "20" followed by the digits of yy.
int yearOf(int yy) {
    // 24 gives 2024, while 100 gives 20100, which the 2100 limit in scanImage turns away.
    return yy <= 99 ? 2000 + yy : 20000 + yy;
}

}  // namespace

std::vector<LogEntry> scanImage(const QByteArray& working, quint8 version, quint8 user) {
    std::vector<LogEntry> rows;
    if (working.size() < kWorkingSize) {
        return rows;
    }
    const Bytes b(working);
    // The skip at the end of the body leaves out 8 because the loop adds them: a log at 0 with 3
    // sets moves h to 32, then 40, the first byte behind its records.
    for (int h = 0; h <= kLastHeader; h += 8) {
        if (b.at(h) != 0 || b.at(h + 1) != 0) {
            continue;
        }
        const int sets = b.at(h + 10);
        const int kind = b.at(h + 23);
        if (sets == 0 || (kind != kPoolSwim && kind != kStopwatch)) {
            continue;
        }
        const int year = yearOf(b.at(h + 2));
        const QDate date(year, b.at(h + 4), b.at(h + 6));
        if (!date.isValid() || year < 1 || year > 2100) {
            continue;
        }
        const bool pool = kind == kPoolSwim;
        LogEntry head;
        head.User = user;
        head.Version = version;
        head.LogDate = date;
        head.LogTime =
            QStringLiteral("%1:%2:00").arg(Bytes::two(b.low7(h + 3)), Bytes::two(b.low7(h + 5)));
        head.LogType = word(pool ? LogKind::Swim : LogKind::Chrono);
        head.TotalDuration = b.time(h + 7, h + 9, h + 11);
        if (pool) {
            head.Pool = b.at(h + 8);
            if (b.at(h + 14) != 0) {
                head.Pool *= kMetresPerYard;
            }
            head.Calories = b.count(h + 12, h + 13);
            for (int k = 0; k < sets; ++k) {
                // The lengths are summed before the first row is made, since every row carries the
                // whole log's total.
                const int r = h + kHeaderSize + kSetSize * k;
                head.TotalLengths += b.count(r, r + 2);
            }
        }
        for (int k = 0; k < sets; ++k) {
            const int r = h + kHeaderSize + kSetSize * k;
            LogEntry row = head;
            row.Nset = k + 1;
            row.Duration = b.time(r + 1, r + 3, r + 5);
            if (pool) {
                row.Laps = b.count(r, r + 2);
                row.Strokes = b.count(r + 4, r + 6);
            }
            rows.push_back(row);
        }
        // The next header can only start behind this log's set records.
        h += kHeaderSize + kSetSize * sets - 8;
    }
    return rows;
}

}  // namespace lanewise::imageupload
