#include "updater/Feed.h"

#include "updater/UpdaterRules.h"

#include <QStringConverter>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace lanewise::updater {

namespace {

// A feed's items lie four elements deep and their notes a few more. The tree is freed, and
// walked, an element at a time down its depth: a document nested far deeper is no feed, and
// would run the thread out of stack.
constexpr std::size_t kFeedDepth = 64;

// An element of a feed carries a handful of attributes. The XML reader checks each new
// attribute against those before it, and reads an internal DTD subset no faster, so a tag of
// tens of thousands of attributes, or a subset declaring as many, would hold the window's
// thread for many seconds well within the feed's bound.
constexpr int kMostAttributes = 64;

// The index just past `end` from `from`, or the text's size when it never comes.
qsizetype pastThe(QStringView text, qsizetype from, QLatin1StringView end) {
    const qsizetype at = text.indexOf(end, from);
    return at < 0 ? text.size() : at + end.size();
}

// Whether the text has a start tag of more attributes than a feed's, or an internal DTD
// subset, which no feed needs. Quoted values, comments, CDATA and processing instructions are
// passed over as the reader would.
bool beyondAFeedsMarkup(const QByteArray& body) {
    const std::optional<QStringConverter::Encoding> marked =
        QStringConverter::encodingForData(body);
    QStringDecoder decode(marked.value_or(QStringConverter::Utf8));
    const QString text = decode(body);
    const QStringView t(text);
    qsizetype i = 0;
    while ((i = t.indexOf(QLatin1Char('<'), i)) >= 0) {
        const QStringView rest = t.mid(i);
        if (rest.startsWith(QLatin1StringView("<!--"))) {
            i = pastThe(t, i + 4, QLatin1StringView("-->"));
            continue;
        }
        if (rest.startsWith(QLatin1StringView("<![CDATA["))) {
            i = pastThe(t, i + 9, QLatin1StringView("]]>"));
            continue;
        }
        if (rest.startsWith(QLatin1StringView("<?"))) {
            i = pastThe(t, i + 2, QLatin1StringView("?>"));
            continue;
        }
        const bool declaration = rest.startsWith(QLatin1StringView("<!"));
        int attributes = 0;
        QChar quote;
        for (++i; i < t.size(); ++i) {
            const QChar c = t[i];
            if (!quote.isNull()) {
                if (c == quote) {
                    quote = QChar();
                }
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (c == QLatin1Char('>')) {
                break;
            } else if (declaration && c == QLatin1Char('[')) {
                return true;
            } else if (c == QLatin1Char('=') && ++attributes > kMostAttributes) {
                return true;
            }
        }
    }
    return false;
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
    if (beyondAFeedsMarkup(body)) {
        return std::nullopt;
    }
    QXmlStreamReader reader(body);
    // Prefixes are kept as written and never resolved, so an undeclared one is no error.
    reader.setNamespaceProcessing(false);
    FeedNode document;
    std::vector<FeedNode*> open{&document};
    bool sawRoot = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
            case QXmlStreamReader::StartElement: {
                if (open.size() > kFeedDepth) {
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
    }
    if (reader.hasError() || !sawRoot) {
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
