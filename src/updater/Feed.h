#pragma once
// The update feed as a small element tree, and the walk that finds the item to offer.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace lanewise::updater {

struct FeedNode {
    enum class Kind { Document, Element, Text, CData };
    Kind kind = Kind::Document;
    QString localName;                                    // elements: the name without its prefix
    std::vector<std::pair<QString, QString>> attributes;  // by full name, as written
    QString text;                                         // text and CDATA nodes
    std::vector<FeedNode> children;

    // The attribute's value by full name, "" when missing.
    QString attribute(const QString& fullName) const;
};

// The document of a well-formed text in any encoding XML allows, nested no deeper than a feed
// can be, with no token longer than a feed's, no more attributes to a tag than a feed has, no
// more elements and texts than a feed of hundreds of items and no internal DTD subset; nothing
// for any other.
std::optional<FeedNode> parseFeed(const QByteArray& body);

// The first child element of that local name (case ignored), or nullptr.
const FeedNode* FindChild(const FeedNode& element, const QString& name);
// The value of the first text child; "" when there is none (CDATA does not count).
QString GetTextChild(const FeedNode& element);
// The item's release-notes address in that language.
QString FindDescriptionURL(const FeedNode& item, const QString& language);

// What the window is given for the offered item.
struct FeedOffer {
    QString version;
    QString releaseNotes;
    QString url;
    std::int32_t length = 0;
    QString md5;
    QString signature;
};

struct FeedWalk {
    std::optional<FeedOffer> offer;
    bool foundCurrentVersion = false;
};

// The first item in document order, below "rss" and "channel", whose version differs from the
// program's and is newer than both it and the remembered one.
FeedWalk WalkXML(const FeedNode& document, const QString& shortVersion,
                 const QString& lastUpdateVersion, const QString& language);

}  // namespace lanewise::updater
