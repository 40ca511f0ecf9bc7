// The update feed over any answer of the server: parsed, then walked for an offer.
#include "FuzzSupport.h"

#include "updater/Feed.h"

using namespace lanewise;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<updater::FeedNode> document = updater::parseFeed(body);
    if (!document) {
        return 0;
    }
    const updater::FeedWalk walk =
        updater::WalkXML(*document, QStringLiteral("2.0.0"), QString(), QStringLiteral("en"));
    if (walk.offer && walk.offer->version == QLatin1String("2.0.0")) {
        fuzz::fail("the feed offers the running version", body);
    }
    return 0;
}
