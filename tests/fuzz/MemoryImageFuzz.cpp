// The pod's memory image: the record scan over any ring and the merge of its rows into a
// store; every log the merge reports is in the store.
#include "FuzzSupport.h"

#include "imageupload/ImageMerge.h"
#include "imageupload/ImageScan.h"

using namespace lanewise;

// The input: the version byte, the user byte, then the ring (4096 bytes, zeros after the
// input's end).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const auto version = static_cast<quint8>(data[0]);
    const auto user = static_cast<quint8>(data[1]);
    // The working image: the ring read on past its end, as the reception builds it.
    QByteArray working(8200, '\0');
    for (int p = 0; p <= 8192; ++p) {
        const std::size_t i = 2 + static_cast<std::size_t>(p % 4096);
        working[p] = i < size ? static_cast<char>(data[i]) : '\0';
    }
    const std::vector<LogEntry> rows = imageupload::scanImage(working, version, user);
    Store store;
    const std::vector<LogPlace> created =
        imageupload::ImportValidLogs(store, rows, {{QString(), QStringLiteral("Free")}, 1});
    for (const LogPlace& place : created) {
        if (!store.log(place)) {
            fuzz::fail("the merge names a log the store does not hold");
        }
    }
    // The same rows again add nothing: every log is a duplicate of the one just stored.
    if (!imageupload::ImportValidLogs(store, rows, {{QString(), QStringLiteral("Free")}, 1})
             .empty()) {
        fuzz::fail("the same image merged twice added logs twice");
    }
    return 0;
}
