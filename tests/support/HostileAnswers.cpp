/*
 * Builds answers that cost a client far more than they cost the test, and measures the memory used
 * meanwhile. The gzip body repeats one compressed MiB under a single header and trailer, while the
 * endless answers hold a short raw head and a filler length of 1 TiB in place of no end.
 * MemoryGrowth counts the whole process, so an answer built after it can add to the growth.
 */
#include "support/HostileAnswers.h"

#include <zlib.h>

#include <QFile>

#include <vector>

namespace lanewise::testing {

namespace {

constexpr qint64 kMiB = 1024 * 1024;

// A figure of /proc/self/status in bytes ("VmRSS:", "VmHWM:"); -1 when missing.
qint64 statusBytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            // The kernel gives the figure in kB: "VmRSS:  2048 kB" leaves "2048 kB" after the
            // trim, so 2048 * 1024 bytes.
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').front().toLongLong() *
                   1024;
        }
    }
    return -1;
}

// The raw deflate of a MiB of zeros after a full flush, which leaves the compressor as it
// began, so every MiB gives the same bytes; and the empty last block.
struct ZeroBlocks {
    QByteArray mebibyte;
    QByteArray last;
};

ZeroBlocks zeroBlocks() {
    z_stream z{};
    // Negative window bits give raw deflate without header or checksum, which lets the pieces be
    // joined freely.
    deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    std::vector<unsigned char> zeros(std::size_t(kMiB), 0);
    std::vector<unsigned char> out(std::size_t(2 * kMiB));
    const auto run = [&](unsigned char* in, uInt length, int flush) {
        z.next_in = in;
        z.avail_in = length;
        z.next_out = out.data();
        z.avail_out = uInt(out.size());
        deflate(&z, flush);
        return QByteArray(reinterpret_cast<const char*>(out.data()),
                          qsizetype(out.size() - z.avail_out));
    };
    ZeroBlocks blocks;
    // The full flush must come before the finish: it ends on a byte boundary and drops the
    // history, so a repeated copy never refers back to earlier data.
    blocks.mebibyte = run(zeros.data(), uInt(zeros.size()), Z_FULL_FLUSH);
    blocks.last = run(nullptr, 0, Z_FINISH);
    deflateEnd(&z);
    return blocks;
}

void appendLittleEndian(QByteArray& out, quint32 value) {
    for (int i = 0; i < 4; ++i) {
        out.append(char((value >> (8 * i)) & 0xff));
    }
}

}  // namespace

QByteArray gzipOfZeros(qint64 bytes) {
    static const ZeroBlocks blocks = zeroBlocks();
    const std::vector<unsigned char> zeros(std::size_t(kMiB), 0);
    const uLong crcOfMebibyte = crc32(crc32(0L, Z_NULL, 0), zeros.data(), uInt(zeros.size()));
    // The length is passed because the header contains zero bytes, at which a plain C string would
    // end.
    QByteArray out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03", 10);
    uLong crc = crc32(0L, Z_NULL, 0);
    // A part of a MiB would be rounded up here but not in the trailer's length, hence whole MiB
    // only.
    for (qint64 done = 0; done < bytes; done += kMiB) {
        out += blocks.mebibyte;
        // Combining checksums spares running over all the zeros again.
        crc = crc32_combine(crc, crcOfMebibyte, z_off_t(kMiB));
    }
    out += blocks.last;
    appendLittleEndian(out, quint32(crc));
    // The gzip trailer holds the length modulo 2^32, so 5 GiB is written as 1 GiB.
    appendLittleEndian(out, quint32(quint64(bytes) & 0xffffffffu));
    return out;
}

HttpResponse gzipOfZerosAnswer(qint64 bytes, int status) {
    HttpResponse r;
    r.status = status;
    r.headers = {{"Content-Encoding", "gzip"}};
    r.body = gzipOfZeros(bytes);
    return r;
}

HttpResponse endlessHead(bool manyLines) {
    HttpResponse r;
    r.rawHead = manyLines ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 200 OK\r\nX-Endless: ";
    r.fillerBytes = qint64(1) << 40;
    r.filler = 'e';
    if (manyLines) {
        r.fillerPattern = "X-Endless: eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee\r\n";
    }
    return r;
}

HttpResponse endlessTrailer() {
    HttpResponse r;
    // The six bytes of <rss/> fill the only chunk; the 0 line then opens the trailer, which no
    // blank line closes.
    r.rawHead = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n6\r\n<rss/>\r\n0\r\n";
    r.fillerBytes = qint64(1) << 40;
    r.fillerPattern = "X-Trailer: tttttttttttttttttttttttttttttttttttttttttttttttttttttt\r\n";
    return r;
}

HttpResponse endlessChunkExtension() {
    HttpResponse r;
    r.rawHead = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n6;";
    r.fillerBytes = qint64(1) << 40;
    r.filler = 'e';
    return r;
}

MemoryGrowth::MemoryGrowth() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) {
        // Writing 5 resets the peak, VmHWM, to the present resident size; without it an earlier
        // peak would count as growth.
        clear.write("5");
    }
    startBytes_ = statusBytes("VmRSS:");
}

qint64 MemoryGrowth::peakBytes() const {
    return statusBytes("VmHWM:") - startBytes_;
}

}  // namespace lanewise::testing
