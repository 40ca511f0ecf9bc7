/*
 * Checks how an update feed is parsed into a tree and how that tree is walked for a version to
 * offer. Small builders put together items and whole feeds as bytes, parseFeed turns them into a
 * document or refuses them, and WalkXML picks the offer from what was read. The refusal tests pair
 * bodies just inside a bound with bodies past it, so that a failure tells a bound that moved from
 * a parser that refuses too much. Most tests are tables whose message names the case that failed.
 */
#include "updater/Feed.h"

#include <gtest/gtest.h>

#include <QStringEncoder>

namespace lanewise::updater {
namespace {

// The version goes into the title, the enclosure and its url, so a test can tell from any of them
// which item was chosen. The extra markup stands before the enclosure, which must still be found
// after it. Without a title the item is one the walk skips, however new its version.
QByteArray item(const char* version, const char* extra = "", bool title = true) {
    QByteArray x = "<item>";
    if (title) {
        x += "<title>Version " + QByteArray(version) + "</title>";
    }
    x += "<pubDate>Mon, 01 Jun 2026 10:00:00 +0000</pubDate>";
    x += extra;
    x += "<enclosure sparkle:version=\"" + QByteArray(version) +
         "\" urlWin32=\"https://127.0.0.1/lanewise-" + version +
         ".deb\" lengthWin32=\"1234abc\" MD5Win32=\"0123abcd\" sparkle:dsaSignature=\"c2ln\" "
         "type=\"application/octet-stream\"/>";
    x += "</item>";
    return x;
}

// Other tests edit this text: they replace "utf-8" in the declaration, or insert or cut right
// after "?>". A change to the first line has to keep both in place.
QByteArray feedOf(const QByteArray& items) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<rss version=\"2.0\" xmlns:sparkle=\"https://lanewise.example/xml/feed\">"
           "\n<channel><title>Updates</title>\n" +
           items + "\n</channel></rss>\n";
}

// A body that does not parse is recorded as a failure here and gives an empty walk, so the
// caller's check of the offer fails too instead of reading a missing document. A fatal assertion
// cannot stand in a function that returns a value.
FeedWalk walk(const QByteArray& body, const char* program = "2.0", const char* last = "") {
    const auto document = parseFeed(body);
    EXPECT_TRUE(document.has_value());
    if (!document) {
        return {};
    }
    // The language "?" matches no xml:lang in these feeds, so the choice of notes falls back to
    // the order of the links.
    return WalkXML(*document, QString::fromLatin1(program), QString::fromLatin1(last),
                   QStringLiteral("?"));
}

TEST(FeedWalk, OffersTheFirstNewerItemWithItsValues) {
    const QByteArray links =
        "<sparkle:releaseNotesLink xml:lang=\"de\">https://127.0.0.1/de</sparkle:releaseNotesLink>"
        "<sparkle:releaseNotesLink xml:lang=\"fr\">https://127.0.0.1/fr</sparkle:releaseNotesLink>";
    // With program 2.0, item 1.9 is older, 2.0 sets foundCurrentVersion, 2.2 is newer but has no
    // title, and 2.1 is the first that qualifies. 3.0 comes later and is not taken: document order
    // decides, not the highest version.
    const FeedWalk w = walk(feedOf(item("1.9") + item("2.0") + item("2.2", "", false) +
                                   item("2.1", links.constData()) + item("3.0")));
    ASSERT_TRUE(w.offer.has_value());
    EXPECT_TRUE(w.foundCurrentVersion);
    EXPECT_EQ(w.offer->version, QStringLiteral("2.1"));
    EXPECT_EQ(w.offer->releaseNotes, QStringLiteral("https://127.0.0.1/de"));
    EXPECT_EQ(w.offer->url, QStringLiteral("https://127.0.0.1/lanewise-2.1.deb"));
    // The enclosure says "1234abc": the leading digits are read and the rest is dropped.
    EXPECT_EQ(w.offer->length, 1234);
    EXPECT_EQ(w.offer->md5, QStringLiteral("0123abcd"));
    EXPECT_EQ(w.offer->signature, QStringLiteral("c2ln"));
}

TEST(FeedWalk, WhatIsOfferedAndWhatIsNot) {
    struct Case {
        const char* name;
        QByteArray items;
        const char* program;
        // The remembered version, a second bar besides the program's own: 2.5 beats program 2.0
        // but not a remembered 3.0, so nothing is offered. Empty means none is remembered.
        const char* last;
        const char* offered;  // nullptr: nothing
        // Whether the feed lists the program's own version, expected separately from the offer: an
        // own version found is no offer, and a newer item offered does not set it.
        bool current;
    };
    const Case cases[] = {
        {"older then newer", item("1.0") + item("2.5"), "2.0", "", "2.5", false},
        {"two newer: the first", item("2.5") + item("3.0"), "2.0", "", "2.5", false},
        {"only older", item("1.0") + item("1.5"), "2.0", "", nullptr, false},
        {"own version only", item("2.0"), "2.0", "", nullptr, true},
        {"own version case ignored", item("2.0B"), "2.0b", "", nullptr, true},
        {"1.2.0 is newer than 1.2", item("1.2.0"), "1.2", "", "1.2.0", false},
        {"not newer than the remembered", item("2.5"), "2.0", "3.0", nullptr, false},
        {"no digits never newer", item("beta"), "2.0", "", nullptr, false},
        {"no title skipped", item("2.5", "", false), "2.0", "", nullptr, false},
        {"no enclosure skipped", "<item><title>t</title><pubDate>d</pubDate></item>", "2.0", "",
         nullptr, false},
        {"no date skipped", "<item><title>t</title><enclosure sparkle:version=\"3\"/></item>",
         "2.0", "", nullptr, false},
        {"names ignore case",
         "<ITEM><Title>t</Title><PUBDATE>d</PUBDATE><Enclosure sparkle:version=\"3\"/></ITEM>",
         "2.0", "", "3", false},
        {"attribute by full name only",
         "<item><title>t</title><pubDate>d</pubDate><enclosure version=\"3\"/></item>", "2.0", "",
         nullptr, false},
    };
    for (const Case& c : cases) {
        const FeedWalk w = walk(feedOf(c.items), c.program, c.last);
        if (c.offered) {
            // Fatal, because the next line reads the offer; a missing one ends the test and the
            // later cases do not run.
            ASSERT_TRUE(w.offer.has_value()) << c.name;
            EXPECT_EQ(w.offer->version, QString::fromLatin1(c.offered)) << c.name;
        } else {
            EXPECT_FALSE(w.offer.has_value()) << c.name;
        }
        EXPECT_EQ(w.foundCurrentVersion, c.current) << c.name;
    }
}

TEST(FeedWalk, ItemsOutsideRssAndChannelAreNotRead) {
    // Both bodies are well formed, so walk() gets a document and the missing offer comes from the
    // path rss, channel, item not being there.
    const QByteArray bare = "<channel>" + item("3.0") + "</channel>";
    EXPECT_FALSE(walk(bare).offer.has_value());
    const QByteArray noChannel = "<rss>" + item("3.0") + "</rss>";
    EXPECT_FALSE(walk(noChannel).offer.has_value());
}

TEST(FeedParse, RefusesTextThatIsNotWellFormed) {
    // In turn: no bytes at all, a root left open, text without a root, and an end tag that does
    // not match its start.
    for (const QByteArray& body : {QByteArray(), QByteArray("<html><body>Not found</body>"),
                                   QByteArray("plain text"), QByteArray("<rss></channel>")}) {
        EXPECT_FALSE(parseFeed(body).has_value()) << body.constData();
    }
}

TEST(FeedParse, ADocumentNestedDeeperThanAFeedIsNone) {
    // Release notes of some depth inside an item are still a feed.
    QByteArray notes;
    for (int i = 0; i < 20; ++i) {
        notes = "<div>" + notes + "</div>";
    }
    EXPECT_TRUE(walk(feedOf(item("3.0", notes.constData()))).offer.has_value());

    // As long as the feed's bound allows, nested to the end: it must not run the stack out.
    QByteArray deep;
    while (deep.size() < 1024 * 1024) {
        deep += "<a>";
    }
    EXPECT_FALSE(parseFeed(deep).has_value());
    // The unclosed text is not well formed whatever its depth. Since all its tags share one name,
    // swapping them for end tags gives a balanced tail, so this second body cannot be refused for
    // a tag left open.
    QByteArray closed = deep;
    closed.replace("<a>", "</a>");
    EXPECT_FALSE(parseFeed(deep + closed).has_value());
}

TEST(FeedParse, MarkupNoFeedHasIsRefusedBeforeItIsParsed) {
    // Each would hold the reader for seconds within the feed's bound: attributes by the tens
    // of thousands on one tag, or declared in an internal subset.
    const auto attributes = [](int count, const char* value) {
        QByteArray tag = "<x";
        // The names are numbered because XML forbids the same attribute twice on one tag: repeated
        // names would be refused for that and not for their count.
        for (int i = 0; i < count; ++i) {
            tag += " a" + QByteArray::number(i) + "=\"" + value + "\"";
        }
        return tag + "/>";
    };
    QByteArray declared = "<!DOCTYPE rss [<!ATTLIST x";
    while (declared.size() < 1000 * 1000) {
        // The current length serves as the number. It grows with each pass, so names do not
        // repeat: the first is a26, the next a39.
        declared += " a" + QByteArray::number(declared.size()) + " CDATA \"\"";
    }
    declared += ">]>";
    // A document type stands after the declaration, before the root element.
    const auto declaring = [](const QByteArray& doctype) {
        QByteArray feed = feedOf(item("3.0"));
        return feed.insert(feed.indexOf("?>") + 2, doctype);
    };
    struct Case {
        const char* what;
        QByteArray body;
        bool feed;
    };
    // The bound is 64 attributes on a tag, so 64 and 65 stand on either side of it. The flood of
    // 80,000 is about 790 KB, less than a megabyte, so its size alone is no reason to refuse it.
    // In the DOCTYPE without a subset the brackets are inside a quoted identifier, where they open
    // nothing.
    const Case cases[] = {
        {"a tag of as many attributes as a feed's may have",
         feedOf(item("3.0", attributes(64, "").constData())), true},
        {"one more", feedOf(item("3.0", attributes(65, "").constData())), false},
        {"a flood of them", feedOf(attributes(80000, "")), false},
        {"values holding > and =, which close nothing and count nothing",
         feedOf(item("3.0", attributes(64, "a>b=c").constData())), true},
        {"a > in every value does not hide the flood", feedOf(attributes(80000, ">")), false},
        {"= in text, comments, CDATA and instructions",
         feedOf(
             item("3.0", ("<!--" + QByteArray(5000, '=') + "--><![CDATA[" + QByteArray(5000, '=') +
                          "]]><?pi " + QByteArray(5000, '=') + "?>" + QByteArray(5000, '='))
                             .constData())),
         true},
        {"a DOCTYPE without a subset", declaring("<!DOCTYPE rss PUBLIC \"-//x//y\" \"[z]\">"),
         true},
        {"an internal subset declaring a flood", declaring(declared), false},
        {"a small internal subset", declaring("<!DOCTYPE rss [<!ATTLIST x a CDATA \"\">]>"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseFeed(c.body).has_value(), c.feed) << c.what;
    }

    // The same flood in UTF-16, marked as such, is seen as well.
    const QString flood = QString::fromUtf8(feedOf(attributes(80000, "")))
                              .replace(QStringLiteral("utf-8"), QStringLiteral("utf-16"));
    // These two bytes mark little-endian text, while utf16() gives units in the host's order, so
    // the two agree on a little-endian machine. A unit is two bytes, hence the doubled size.
    QByteArray utf16("\xFF\xFE", 2);
    utf16.append(reinterpret_cast<const char*>(flood.utf16()), flood.size() * 2);
    EXPECT_FALSE(parseFeed(utf16).has_value());
    // The counterpart to the flood: an ordinary feed in the same encoding must parse, or the
    // refusal above would prove no more than that UTF-16 is not read.
    const QString small = QString::fromUtf8(feedOf(item("3.0")))
                              .replace(QStringLiteral("utf-8"), QStringLiteral("utf-16"));
    QByteArray smallUtf16("\xFF\xFE", 2);
    smallUtf16.append(reinterpret_cast<const char*>(small.utf16()), small.size() * 2);
    EXPECT_TRUE(parseFeed(smallUtf16).has_value());
}

// The reader decodes the body as XML allows, with or without a byte-order mark, and its own
// bounds hold in every encoding: a flood is refused whatever bytes carry it.
TEST(FeedParse, EveryEncodingReadsTheFeedAndRefusesItsFloods) {
    // Without a mark, the reader knows UTF-16 and UTF-32 by the first "<".
    const auto undeclared = [](const QByteArray& feed) {
        // The declaration names utf-8 and would contradict the other encodings, so it is cut off.
        // Trimming drops the newline behind it and leaves "<" as the first character, which
        // detection without a mark relies on.
        return feed.mid(feed.indexOf("?>") + 2).trimmed();
    };
    // The first name holds U+0122, a letter whose low byte is a quote in UTF-16.
    QByteArray attributes = "<x \xC4\xA2=\"\"";
    for (int i = 0; i < 80000; ++i) {
        attributes += " a" + QByteArray::number(i) + "=\"\"";
    }
    attributes += "/>";
    QByteArray subset = "<!DOCTYPE rss [";
    // An entity holds two references to the next, so one use of e0 would grow to 1,024 copies of
    // e10. The "&" is written as a character reference to keep it a plain character while the
    // value is declared. The feed behind the subset uses none of them: declaring them is enough to
    // be refused.
    for (int i = 0; subset.size() < 900 * 1000; ++i) {
        subset += "<!ENTITY e" + QByteArray::number(i) + " \"&#x26;e" + QByteArray::number(i + 1) +
                  ";&#x26;e" + QByteArray::number(i + 1) + ";\">";
    }
    subset += "]>";
    const QByteArray feed = undeclared(feedOf(item("3.0")));
    struct Body {
        const char* what;
        QByteArray utf8;
        bool feed;
    };
    // The accepted text is 7,001 characters long and the refused one 40,000, so the token bound is
    // tested from both sides but not at its exact value.
    const Body bodies[] = {
        {"a feed", feed, true},
        {"a text within a token's bound",
         undeclared(feedOf(item(
             "3.0",
             ("<description>" + QByteArray(7000, 't') + "\xC4\xA2</description>").constData()))),
         true},
        {"a text past it", undeclared(feedOf(item("3.0", QByteArray(40000, 't').constData()))),
         false},
        {"a tag of tens of thousands of attributes", undeclared(feedOf(attributes)), false},
        {"entities declared to double at each step", subset + feed, false},
        {"one entity declared", "<!DOCTYPE rss [<!ENTITY a \"b\">]>" + feed, false},
    };
    struct Encoding {
        const char* name;
        QStringConverter::Encoding encoding;
    };
    const Encoding encodings[] = {
        {"UTF-8", QStringConverter::Utf8},       {"UTF-16LE", QStringConverter::Utf16LE},
        {"UTF-16BE", QStringConverter::Utf16BE}, {"UTF-32LE", QStringConverter::Utf32LE},
        {"UTF-32BE", QStringConverter::Utf32BE},
    };
    for (const Encoding& e : encodings) {
        for (const bool mark : {true, false}) {
            for (const Body& b : bodies) {
                // A new encoder for each body, since an encoder keeps state and writes the mark
                // just once, at the start of its output.
                QStringEncoder encode(e.encoding, mark ? QStringConverter::Flag::WriteBom
                                                       : QStringConverter::Flag::Default);
                const QByteArray body = encode(QString::fromUtf8(b.utf8));
                const std::optional<FeedNode> document = parseFeed(body);
                const std::string where = std::string(b.what) + ", " + e.name +
                                          (mark ? " with a mark" : " without a mark");
                ASSERT_EQ(document.has_value(), b.feed) << where;
                if (b.feed) {
                    // Parsing alone could succeed on wrongly decoded text, so the url has to come
                    // through intact as well.
                    const FeedWalk w =
                        WalkXML(*document, QStringLiteral("2.0"), QString(), QStringLiteral("?"));
                    ASSERT_TRUE(w.offer.has_value()) << where;
                    EXPECT_EQ(w.offer->url, QStringLiteral("https://127.0.0.1/lanewise-3.0.deb"))
                        << where;
                }
            }
        }
    }
}

// A feed of hundreds of items is some thousands of elements and texts: a document packed with
// more of the smallest ones is none, in any encoding, while a feed of that many items reads.
TEST(FeedParse, ADocumentOfMoreNodesThanAFeedHasIsNone) {
    constexpr int kMostNodes = 64 * 1024;
    const auto packed = [](int count, const QByteArray& node) {
        // The rss and channel elements are two of the count.
        return "<rss><channel>" + node.repeated(count - 2) + "</channel></rss>";
    };
    QByteArray items;
    for (int i = 0; i < 2000; ++i) {
        // An item makes six nodes: itself, title and pubDate with a text each, and the enclosure.
        // 2,000 of them come to about 12,000, far below the bound.
        items += item(QByteArray("1." + QByteArray::number(i)).constData());
    }
    struct Case {
        const char* name;
        QByteArray body;
        bool feed;
    };
    // The mixed case repeats its pair 32,768 times. Texts and CDATA sections each count, giving
    // 65,538 nodes with the two outer elements; if either kind were left out, the body would pass.
    const Case cases[] = {
        {"a feed of 2,000 items", "<rss><channel>" + items + "</channel></rss>", true},
        {"as many empty elements as a feed may hold", packed(kMostNodes, "<a/>"), true},
        {"one more", packed(kMostNodes + 1, "<a/>"), false},
        {"texts beside CDATA sections", packed(kMostNodes / 2 + 2, "x<![CDATA[y]]>"), false},
        {"comments, which are no nodes", packed(kMostNodes + 1, "<!---->"), true},
    };
    for (const Case& c : cases) {
        for (const auto encoding : {QStringConverter::Utf8, QStringConverter::Utf16LE}) {
            // No flag is given, so the UTF-16 body has no mark and is recognised by its first "<".
            const QByteArray body = QStringEncoder(encoding)(QString::fromUtf8(c.body));
            EXPECT_EQ(parseFeed(body).has_value(), c.feed) << c.name << ", " << int(encoding);
        }
    }
}

TEST(FeedParse, TextIsTheFirstTextChildAndCdataIsNone) {
    const auto doc = parseFeed("<r><a><![CDATA[hidden]]></a><b>x &amp; y<c/>z</b><d/></r>");
    ASSERT_TRUE(doc.has_value());
    // The parsed document is a node above the root element, so the root is looked up as its child.
    const FeedNode* r = FindChild(*doc, QStringLiteral("r"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(GetTextChild(*FindChild(*r, QStringLiteral("a"))), QString());
    // The entity does not split the text, but the element <c/> does: "x & y" is the first text
    // child and "z" a second one, left out.
    EXPECT_EQ(GetTextChild(*FindChild(*r, QStringLiteral("b"))), QStringLiteral("x & y"));
    EXPECT_EQ(GetTextChild(*FindChild(*r, QStringLiteral("d"))), QString());
    EXPECT_EQ(FindChild(*r, QStringLiteral("e")), nullptr);
}

TEST(FindDescriptionURL, ChoosesByLanguage) {
    struct Case {
        const char* links;
        const char* language;
        const char* chosen;
    };
    // The cases fit one rule: take the first link that has no language or has the one asked for,
    // ignoring case, and failing that the first link of all. So "any" beats a later "fr" even when
    // fr is asked for, and beats an earlier "de" when nothing matches. Without links the result is
    // empty.
    const Case cases[] = {
        {"<releaseNotesLink xml:lang=\"de\">de</releaseNotesLink>"
         "<releaseNotesLink xml:lang=\"fr\">fr</releaseNotesLink>",
         "?", "de"},
        {"<releaseNotesLink xml:lang=\"de\">de</releaseNotesLink>"
         "<releaseNotesLink xml:lang=\"fr\">fr</releaseNotesLink>"
         "<releaseNotesLink>any</releaseNotesLink>",
         "?", "any"},
        {"<releaseNotesLink>any</releaseNotesLink>"
         "<releaseNotesLink xml:lang=\"fr\">fr</releaseNotesLink>",
         "fr", "any"},
        {"<releaseNotesLink xml:lang=\"de\">de</releaseNotesLink>"
         "<releaseNotesLink xml:lang=\"FR\">fr</releaseNotesLink>",
         "fr", "fr"},
        {"", "?", ""},
    };
    for (const Case& c : cases) {
        // The links have no prefix here, while the walk test writes them as
        // sparkle:releaseNotesLink; both forms must be found.
        const auto doc = parseFeed("<item>" + QByteArray(c.links) + "</item>");
        ASSERT_TRUE(doc.has_value());
        EXPECT_EQ(FindDescriptionURL(*FindChild(*doc, QStringLiteral("item")),
                                     QString::fromLatin1(c.language)),
                  QString::fromLatin1(c.chosen))
            << c.links;
    }
}

}  // namespace
}  // namespace lanewise::updater
