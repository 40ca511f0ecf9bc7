#pragma once
// Answers a hostile server sends, made as they are sent rather than held, and the process's
// growth while a client meets one.

#include "support/LoopbackHttpsServer.h"

#include <QByteArray>

namespace lanewise::testing {

// A gzip stream of that many zero bytes (whole MiB), about a thousandth of their size.
QByteArray gzipOfZeros(qint64 bytes);
// An answer whose body is that stream, announced as gzip coded.
HttpResponse gzipOfZerosAnswer(qint64 bytes, int status = 200);
// A head that never ends, as fast as the connection takes it: a status line, then one header's
// value without end, or header lines without end.
HttpResponse endlessHead(bool manyLines = false);
// A chunked answer whose body ends at once and whose trailer lines never do.
HttpResponse endlessTrailer();
// A chunked answer whose first chunk's extension never ends.
HttpResponse endlessChunkExtension();

// How far the process's resident memory has risen above what it was when this was made, at
// its highest (the kernel's peak is set back to the present when it is made).
class MemoryGrowth {
public:
    MemoryGrowth();
    qint64 peakBytes() const;

private:
    qint64 startBytes_ = 0;
};

}  // namespace lanewise::testing
