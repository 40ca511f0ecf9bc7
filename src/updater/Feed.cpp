#include "updater/Feed.h"

#include "updater/UpdaterRules.h"

#include <QXmlStreamReader>

#include <algorithm>

namespace lanewise::updater {

namespace {

// A feed's items lie four elements deep and their notes a few more. The tree is freed, and
// walked, an element at a time down its depth: a document nested far deeper is no feed, and
// would run the thread out of stack.
constexpr std::size_t kFeedDepth = 64;

// An element of a feed carries a handful of attributes (an item's enclosure has six).
constexpr int kMostAttributes = 64;

// A feed of hundreds of items is some thousands of elements and texts; a document of tiny
// ones packed to the feed's bound would cost the window's thread many times what the largest
// feed does to read and to hold, and is no feed.
constexpr std::size_t kMostNodes = 64 * 1024;

// The reader is given the body a piece at a time, and no token of a feed is longer than a few
// thousand characters: a token still unfinished this many characters after the last one ended
// is no part of a feed. It is refused before the reader has it whole, so neither the reader's
// check of each attribute against those before it nor its reading of a declaration's subset,
// which both grow with the square of their size, holds the window's thread for long. A text is
// one token, so this is also the longest text of a feed.
constexpr qsizetype kPieceBytes = 4 * 1024;
constexpr qint64 kLongestToken = 8 * 1024;

// A document type declares its internal subset between brackets right before its end: the
// reader gives the declaration whole, and a quoted identifier ends in its quote.
bool hasInternalSubset(QStringView declaration) {
    QStringView rest = declaration.trimmed();
    if (rest.endsWith(QLatin1Char('>'))) {
        rest.chop(1);
    }
    return rest.trimmed().endsWith(QLatin1Char(']'));
}

QString localPart(QStringView name) {
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    return (colon < 0 ? name : name.mid(colon + 1)).toString();
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// One item: nothing unless it carries a title, a date and an enclosure.
std::optional<FeedOffer> readItem(const FeedNode& item, const QString& language) {
    const FeedNode* enclosure = FindChild(item, QStringLiteral("enclosure"));
    const FeedNode* pubDate = FindChild(item, QStringLiteral("pubDate"));
    const FeedNode* title = FindChild(item, QStringLiteral("title"));
    if (!pubDate || !title || !enclosure) {
        return std::nullopt;
    }
    FeedOffer offer;
    offer.releaseNotes = FindDescriptionURL(item, language);
    offer.url = enclosure->attribute(QStringLiteral("urlWin32"));
    offer.version = enclosure->attribute(QStringLiteral("sparkle:version"));
    offer.signature = enclosure->attribute(QStringLiteral("sparkle:dsaSignature"));
    offer.length = lengthFromText(enclosure->attribute(QStringLiteral("lengthWin32")));
    offer.md5 = enclosure->attribute(QStringLiteral("MD5Win32"));
    return offer;
}

}  // namespace

QString FeedNode::attribute(const QString& fullName) const {
    for (const auto& [name, value] : attributes) {
        if (name == fullName) {
            return value;
        }
    }
    return {};
}

std::optional<FeedNode> parseFeed(const QByteArray& body) {
    QXmlStreamReader reader;
    // Prefixes are kept as written and never resolved, so an undeclared one is no error.
    reader.setNamespaceProcessing(false);
    qsizetype fed = 0;
    qint64 lastTokenEnd = 0;
    FeedNode document;
    std::vector<FeedNode*> open{&document};
    std::size_t nodes = 0;
    bool sawRoot = false;
    for (;;) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (reader.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
            if (fed >= body.size() || reader.characterOffset() - lastTokenEnd > kLongestToken) {
                return std::nullopt;
            }
            const qsizetype piece = std::min(kPieceBytes, body.size() - fed);
            reader.addData(body.mid(fed, piece));
            fed += piece;
            continue;
        }
        if (reader.hasError()) {
            return std::nullopt;
        }
        lastTokenEnd = reader.characterOffset();
        switch (token) {
            case QXmlStreamReader::DTD:
                // No feed declares anything; a declared entity could stand for text of any size.
                if (hasInternalSubset(reader.text()) || !reader.entityDeclarations().isEmpty() ||
                    !reader.notationDeclarations().isEmpty()) {
                    return std::nullopt;
                }
                break;
            case QXmlStreamReader::StartElement: {
                if (open.size() > kFeedDepth || reader.attributes().size() > kMostAttributes ||
                    ++nodes > kMostNodes) {
                    return std::nullopt;
                }
                FeedNode element;
                element.kind = FeedNode::Kind::Element;
                element.localName = localPart(reader.name());
                for (const QXmlStreamAttribute& a : reader.attributes()) {
                    element.attributes.emplace_back(a.qualifiedName().toString(),
                                                    a.value().toString());
                }
                open.back()->children.push_back(std::move(element));
                open.push_back(&open.back()->children.back());
                sawRoot = true;
                break;
            }
            case QXmlStreamReader::EndElement:
                open.pop_back();
                break;
            case QXmlStreamReader::Characters: {
                const auto kind = reader.isCDATA() ? FeedNode::Kind::CData : FeedNode::Kind::Text;
                auto& children = open.back()->children;
                if (open.size() == 1) {
                    break;  // whitespace around the root element
                }
                if (!children.empty() && children.back().kind == kind &&
                    kind == FeedNode::Kind::Text) {
                    children.back().text += reader.text();  // one text node, as written
                } else {
                    if (++nodes > kMostNodes) {
                        return std::nullopt;
                    }
                    FeedNode node;
                    node.kind = kind;
                    node.text = reader.text().toString();
                    children.push_back(std::move(node));
                }
                break;
            }
            default:
                break;
        }
        if (token == QXmlStreamReader::EndDocument) {
            break;
        }
    }
    if (!sawRoot) {
        return std::nullopt;
    }
    return document;
}

const FeedNode* FindChild(const FeedNode& element, const QString& name) {
    for (const FeedNode& child : element.children) {
        if (child.kind == FeedNode::Kind::Element && sameName(child.localName, name)) {
            return &child;
        }
    }
    return nullptr;
}

QString GetTextChild(const FeedNode& element) {
    for (const FeedNode& child : element.children) {
        if (child.kind == FeedNode::Kind::Text) {
            return child.text;
        }
    }
    return {};
}

QString FindDescriptionURL(const FeedNode& item, const QString& language) {
    std::optional<QString> remembered;
    for (const FeedNode& child : item.children) {
        if (child.kind != FeedNode::Kind::Element ||
            !sameName(child.localName, QStringLiteral("releaseNotesLink"))) {
            continue;
        }
        const QString lang = child.attribute(QStringLiteral("xml:lang"));
        if (lang.isEmpty() || sameName(lang, language)) {
            return GetTextChild(child);
        }
        if (!remembered) {
            remembered = GetTextChild(child);
        }
    }
    return remembered.value_or(QString());
}

FeedWalk WalkXML(const FeedNode& document, const QString& shortVersion,
                 const QString& lastUpdateVersion, const QString& language) {
    FeedWalk walk;
    auto elementsNamed = [](const FeedNode& parent, const char* name, auto&& visit) {
        for (const FeedNode& child : parent.children) {
            if (child.kind == FeedNode::Kind::Element &&
                sameName(child.localName, QLatin1String(name)) && visit(child)) {
                return true;
            }
        }
        return false;
    };
    elementsNamed(document, "rss", [&](const FeedNode& rss) {
        return elementsNamed(rss, "channel", [&](const FeedNode& channel) {
            return elementsNamed(channel, "item", [&](const FeedNode& item) {
                std::optional<FeedOffer> offer = readItem(item, language);
                if (!offer) {
                    return false;
                }
                if (sameName(offer->version, shortVersion)) {
                    walk.foundCurrentVersion = true;
                    return false;
                }
                if (VersionIsNewer(shortVersion, offer->version) &&
                    VersionIsNewer(lastUpdateVersion, offer->version)) {
                    walk.offer = std::move(offer);
                    return true;
                }
                return false;
            });
        });
    });
    return walk;
}

}  // namespace lanewise::updater
