/*
 * Turns descriptions of the older pod's logs into the bytes of its 4096-byte ring, and reads such
 * descriptions from text. parseImageLog checks the text and fills an ImageLog, encodeLog makes a
 * 16-byte header and 8 bytes per set from it, and buildRing lays the encoded logs end to end
 * around the ring. The limits the parser puts on pool, calories and the number of sets are those
 * of the fields encodeLog writes.
 */
#include "podsim/ImageRings.h"

#include <QStringList>

namespace lanewise::podsim {

namespace {

constexpr int kRing = 4096;

// Adds up in seconds so that carries come out right: 00:20:16 and 00:25:00 make 2716 s, which is
// 00:45:16. Laps and strokes stay 0, as the header takes only the duration from the total.
ImageSet sumOf(const std::vector<ImageSet>& sets) {
    int secs = 0;
    for (const ImageSet& s : sets) {
        secs += s.hours * 3600 + s.minutes * 60 + s.seconds;
    }
    ImageSet t;
    t.hours = secs / 3600;
    t.minutes = secs / 60 % 60;
    t.seconds = secs % 60;
    return t;
}

char byte(int v) {
    return static_cast<char>(v & 0xFF);
}

// The high part of a 15-bit count; the watch sets the top bit when the part is not 0.
char highPart(int v) {
    const int high = (v >> 8) & 0x7F;
    return byte(high != 0 ? high | 0x80 : 0);
}

// On failure out may already hold some of the numbers, so the caller has to discard it.
bool parseTime(const QString& text, ImageSet* out) {
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 3) {
        return false;
    }
    bool a = false;
    bool b = false;
    bool c = false;
    out->hours = parts[0].toInt(&a);
    out->minutes = parts[1].toInt(&b);
    out->seconds = parts[2].toInt(&c);
    return a && b && c;
}

}  // namespace

QByteArray encodeLog(const ImageLog& log) {
    QByteArray out(16, '\0');
    const ImageSet total = log.total.value_or(sumOf(log.sets));
    // A given year byte goes in as it is, whatever the date says.
    out[2] = static_cast<char>(log.yearByte.value_or(static_cast<quint8>(log.date.year() - 2000)));
    out[3] = byte(log.hour);
    out[4] = byte(log.date.month());
    out[5] = byte(log.minute);
    out[6] = byte(log.date.day());
    out[7] = byte(total.hours);
    out[9] = byte(total.minutes);
    // The set count has one byte, so 255 sets are the most it can tell.
    out[10] = byte(static_cast<int>(log.sets.size()));
    out[11] = byte(total.seconds);
    // A stopwatch log leaves pool, calories and unit at the zeros the array was made with.
    if (!log.stopwatch) {
        out[8] = byte(log.pool);
        out[12] = byte(log.calories);
        out[13] = highPart(log.calories);
        out[14] = byte(log.yards ? 1 : 0);
    }
    for (std::size_t k = 0; k < log.sets.size(); ++k) {
        const ImageSet& s = log.sets[k];
        QByteArray r(8, '\0');
        r[1] = byte(s.hours);
        r[3] = byte(s.minutes);
        r[5] = byte(s.seconds);
        if (!log.stopwatch) {
            r[0] = byte(s.laps);
            r[2] = highPart(s.laps);
            r[4] = byte(s.strokes);
            r[6] = highPart(s.strokes);
        }
        // Only the first set record carries a mark in its last byte, and its value tells a
        // stopwatch log from a swim. The later records keep 0 there.
        if (k == 0) {
            r[7] = static_cast<char>(log.stopwatch ? 0x82 : 0x80);
        }
        out.append(r);
    }
    return out;
}

QByteArray buildRing(const std::vector<ImageLog>& logs, int start, char fill) {
    QByteArray ring(kRing, fill);
    // The second modulo brings a negative start into the ring: -8 becomes 4088.
    int at = ((start % kRing) + kRing) % kRing;
    for (const ImageLog& log : logs) {
        const QByteArray bytes = encodeLog(log);
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            // Wraps byte by byte, so a log may straddle the end: 24 bytes from 4088 put 8 there
            // and 16 at offset 0, and the next log starts at 16. Logs of more than 4096 bytes in
            // all would overwrite the first ones.
            ring[(at + i) % kRing] = bytes[i];
        }
        at = static_cast<int>((at + bytes.size()) % kRing);
    }
    return ring;
}

std::optional<ImageLog> parseImageLog(const QString& text, QString* error) {
    // Every refusal goes through here; error may be null and is left untouched on success.
    const auto fail = [&](const QString& why) -> std::optional<ImageLog> {
        if (error != nullptr) {
            *error = QStringLiteral("bad image log \"%1\": %2").arg(text, why);
        }
        return std::nullopt;
    };
    const QStringList f = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Four fields are the least a stopwatch log can have; a swim is held to six further down.
    if (f.size() < 4) {
        return fail(QStringLiteral("date, start, kind and at least one set expected"));
    }
    ImageLog log;
    log.date = QDate::fromString(f[0], Qt::ISODate);
    if (!log.date.isValid() || log.date.year() < 2000 || log.date.year() > 2099) {
        return fail(QStringLiteral("the date is not a day of 2000 to 2099"));
    }
    const QStringList start = f[1].split(QLatin1Char(':'));
    bool hOk = false;
    bool mOk = false;
    if (start.size() != 2) {
        return fail(QStringLiteral("the start is not hh:mm"));
    }
    log.hour = start[0].toInt(&hOk);
    log.minute = start[1].toInt(&mOk);
    if (!hOk || !mOk) {
        return fail(QStringLiteral("the start is not hh:mm"));
    }
    // Index of the first set field: 3 after chrono, 5 after a swim's pool and calories.
    int next = 3;
    if (f[2] == QLatin1String("chrono")) {
        log.stopwatch = true;
    } else if (f[2] == QLatin1String("swim")) {
        if (f.size() < 6) {
            return fail(QStringLiteral("a swim needs its pool, calories and sets"));
        }
        QString pool = f[3];
        log.yards = pool.endsWith(QLatin1Char('y'));
        if (!pool.endsWith(QLatin1Char('m')) && !log.yards) {
            return fail(QStringLiteral("the pool length ends in m or y"));
        }
        pool.chop(1);
        bool pOk = false;
        bool cOk = false;
        log.pool = pool.toInt(&pOk);
        log.calories = f[4].toInt(&cOk);
        // The pool length has one byte in the header and the calories 15 bits, hence 255 and
        // 32767.
        if (!pOk || !cOk || log.pool < 0 || log.pool > 255 || log.calories < 0 ||
            log.calories > 32767) {
            return fail(QStringLiteral("bad pool length or calories"));
        }
        next = 5;
    } else {
        return fail(QStringLiteral("the kind is swim or chrono"));
    }
    for (int i = next; i < f.size(); ++i) {
        const QStringList parts = f[i].split(QLatin1Char('/'));
        ImageSet set;
        // split returns at least one part even for odd input, so parts[0] exists before the count
        // is checked.
        if (!parseTime(parts[0], &set) || parts.size() != (log.stopwatch ? 1 : 3)) {
            return fail(QStringLiteral("bad set \"%1\"").arg(f[i]));
        }
        if (!log.stopwatch) {
            set.laps = parts[1].toInt();
            set.strokes = parts[2].toInt();
        }
        log.sets.push_back(set);
    }
    if (log.sets.empty() || log.sets.size() > 255) {
        return fail(QStringLiteral("1 to 255 sets"));
    }
    return log;
}

}  // namespace lanewise::podsim
