// The update feed's parse of what a server may send within the feed's bound (1 MiB): floods
// of attributes or declarations in the encodings the reader knows, the costliest tag its
// token bound still lets the reader finish, a feed of as many items as the bound holds, and
// the bound filled with the smallest nodes and tokens a document can have.
// The check runs on the window's thread, so each is held against 50 ms.

#include "updater/Feed.h"
#include "Aims.h"
#include "Measured.h"
#include "MedianReport.h"
#include "updater/UpdaterEngine.h"

#include <benchmark/benchmark.h>
#include <QStringEncoder>
#include <cstdio>
#include <string>
#include <vector>

using namespace lanewise;

namespace {

constexpr double kLimitSeconds = 0.050;

struct Flood {
    std::string name;
    QByteArray body;
};

QByteArray encoded(const QString& text, QStringConverter::Encoding encoding) {
    QStringEncoder encode(encoding);
    return encode(text);
}

// Fills a tag up to the feed's bound with attributes; the first name holds U+0122, whose low
// byte is a quote in UTF-16.
QString attributeFlood() {
    QString tag = QStringLiteral("<x \u0122=\"\"");
    for (int i = 0; tag.size() < updater::kFeedBoundBytes / 2 - 16; ++i) {
        tag += QStringLiteral(" a%1=\"\"").arg(i);
    }
    return tag + QStringLiteral("/>");
}

// The most attributes of one-character names that fit in the longest token the reader is let
// finish (8 Ki characters): every one is checked against those before it.
QString widestTagWithinTheBound() {
    QString tag = QStringLiteral("<x");
    for (char16_t c = 0x4E00; tag.size() < 8 * 1024 - 8; ++c) {
        tag += QStringLiteral(" %1=\"\"").arg(QChar(c));
    }
    return tag + QStringLiteral("/>");
}

QString declarationFlood() {
    QString doctype = QStringLiteral("<!DOCTYPE rss [");
    for (int i = 0; doctype.size() < updater::kFeedBoundBytes - 64; ++i) {
        doctype += QStringLiteral("<!ENTITY e%1 \"&#x26;e%2;&#x26;e%2;\">").arg(i).arg(i + 1);
    }
    return doctype + QStringLiteral("]><rss/>");
}

QString largestFeed() {
    QString items;
    for (int i = 0; items.size() < updater::kFeedBoundBytes - 400; ++i) {
        items += QStringLiteral(
                     "<item><title>Version 1.%1</title><pubDate>Mon, 01 Jun 2026</pubDate>"
                     "<enclosure sparkle:version=\"1.%1\" urlWin32=\"https://127.0.0.1/%1.deb\" "
                     "lengthWin32=\"1234\"/></item>\n")
                     .arg(i);
    }
    return QStringLiteral("<rss version=\"2.0\"><channel>") + items +
           QStringLiteral("</channel></rss>");
}

// The feed's bound filled with the smallest nodes a document can have, inside a channel: empty
// elements, or texts each beside a CDATA section.
QString nodeFlood(const QString& node) {
    QString body = QStringLiteral("<rss><channel>");
    while (body.size() < updater::kFeedBoundBytes - 32) {
        body += node;
    }
    return body + QStringLiteral("</channel></rss>");
}

const std::vector<Flood>& floods() {
    static const std::vector<Flood> all = [] {
        std::vector<Flood> f;
        const QString attributes = attributeFlood();
        f.push_back({"attributes, UTF-8", encoded(attributes, QStringConverter::Utf8)});
        f.push_back({"attributes, UTF-16LE without a mark",
                     encoded(attributes, QStringConverter::Utf16LE)});
        f.push_back({"attributes, UTF-32BE without a mark",
                     encoded(attributes, QStringConverter::Utf32BE)});
        f.push_back({"the widest tag within the token bound, UTF-8",
                     encoded(widestTagWithinTheBound(), QStringConverter::Utf8)});
        f.push_back({"the widest tag within the token bound, UTF-16LE",
                     encoded(widestTagWithinTheBound(), QStringConverter::Utf16LE)});
        f.push_back({"declarations, UTF-8", encoded(declarationFlood(), QStringConverter::Utf8)});
        f.push_back({"declarations, UTF-16BE without a mark",
                     encoded(declarationFlood(), QStringConverter::Utf16BE)});
        f.push_back({"a text past the token bound",
                     encoded(QStringLiteral("<rss>") + QString(1000 * 1000, QLatin1Char('t')) +
                                 QStringLiteral("</rss>"),
                             QStringConverter::Utf8)});
        f.push_back({"a feed of as many items as the bound holds",
                     encoded(largestFeed(), QStringConverter::Utf8)});
        f.push_back({"empty elements, UTF-8",
                     encoded(nodeFlood(QStringLiteral("<a/>")), QStringConverter::Utf8)});
        f.push_back({"texts beside CDATA sections, UTF-8",
                     encoded(nodeFlood(QStringLiteral("x<![CDATA[y]]>")), QStringConverter::Utf8)});
        f.push_back({"empty comments, UTF-8",
                     encoded(nodeFlood(QStringLiteral("<!---->")), QStringConverter::Utf8)});
        return f;
    }();
    return all;
}

void BM_ParseFeed(benchmark::State& state) {
    const Flood& flood = floods()[std::size_t(state.range(0))];
    bool feed = false;
    for (auto _ : state) {
        feed = updater::parseFeed(flood.body).has_value();
        benchmark::DoNotOptimize(feed);
    }
    state.SetLabel(flood.name + (feed ? " (read)" : " (refused)"));
}
BENCHMARK(BM_ParseFeed)
    ->DenseRange(0, 11)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    bench::MedianReporter reporter;
    bench::runMeasured(argc, argv, &reporter);
    std::printf("\n");
    for (std::size_t i = 0; i < floods().size(); ++i) {
        const Flood& flood = floods()[i];
        const double seconds = reporter.seconds("BM_ParseFeed/" + std::to_string(i));
        if (seconds <= 0) {
            continue;  // not among the benchmarks asked for
        }
        const bool feed = updater::parseFeed(flood.body).has_value();
        std::printf("%s, %lld bytes, %s: parse time / 50 ms limit: %.3f (%.2f ms), %s\n",
                    flood.name.c_str(), static_cast<long long>(flood.body.size()),
                    feed ? "read" : "refused", seconds / kLimitSeconds, seconds * 1000.0,
                    bench::aimWords(bench::meetsAim(seconds / kLimitSeconds)));
    }
    return bench::exitStatus();
}
