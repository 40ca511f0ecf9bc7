/*
 * Turns the hot spots of a chart into lines of text and reads them back, and finds the hot spot
 * under a pixel. A map of hot spots holds either a finished list or compact areas that refer to
 * shared series, which a deferred function may supply at the first query. Queries settle that
 * function's result first, then answer from the compact areas, building full hot spots only when
 * asked for them. The finished list is guarded by a mutex, while the settled areas are read
 * without it. The handler looks up a point once and then serves the fields of the spot it found.
 */
#include "platform/chartkit/ImageMap.h"

#include "platform/chartkit/LabelFormat.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <charconv>
#include <climits>

namespace lanewise::chartkit {

namespace {

// The position of a key here is its field number: the parser, getKey and the switch in field() all
// rely on this order. imageMapText spells the same keys out itself, so a renamed key has to change
// there too.
const std::array<QString, 6> kKeys = {QStringLiteral("path"),   QStringLiteral("x"),
                                      QStringLiteral("xLabel"), QStringLiteral("dataSet"),
                                      QStringLiteral("name"),   QStringLiteral("value")};

// Characters that would break the text form's lines and fields, and everything outside
// printable ASCII, are percent-encoded.
bool plainChar(char16_t c) {
    return c > 0x20 && c < 0x7F && c != u'%' && c != u'&' && c != u'=' && c != u';' && c != u',' &&
           c != u'+';
}

// Percent-encodes the UTF-8 bytes of the characters that need it.
void appendEncoded(QString& out, const QString& s) {
    bool plain = true;
    for (QChar c : s) {
        plain = plain && plainChar(c.unicode());
    }
    // A text with nothing to encode is appended whole, without a trip through UTF-8.
    if (plain) {
        out += s;
        return;
    }
    static const char hex[] = "0123456789ABCDEF";
    // Works byte by byte, so one character can give several escapes: "é" is the bytes C3 A9 and
    // becomes "%C3%A9".
    for (unsigned char b : s.toUtf8()) {
        if (b < 0x80 && plainChar(b)) {
            out += QLatin1Char(char(b));
        } else {
            out += QLatin1Char('%');
            out += QLatin1Char(hex[b >> 4]);
            out += QLatin1Char(hex[b & 15]);
        }
    }
}

int hexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    return -1;
}

// Collects bytes and converts them from UTF-8 only at the end, because one character may be spread
// over several escapes. A '%' without two hex digits after it is kept as it stands.
QString decode(QStringView s) {
    if (!s.contains(QLatin1Char('%'))) {
        return s.toString();
    }
    QByteArray bytes;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const int hi =
            s[i] == QLatin1Char('%') && i + 2 < s.size() ? hexValue(s[i + 1].unicode()) : -1;
        const int lo = hi >= 0 ? hexValue(s[i + 2].unicode()) : -1;
        if (lo >= 0) {
            bytes += char(hi * 16 + lo);
            i += 2;
        } else {
            bytes += s.mid(i, 1).toUtf8();
        }
    }
    return QString::fromUtf8(bytes);
}

// The shortest digits that read back to the same double.
void appendNumber(QString& out, double v) {
    // The longest shortest-form double takes 24 characters, as in "-1.7976931348623157e+308", so
    // the conversion cannot run out of room.
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    out += QLatin1String(buffer, r.ptr - buffer);
}

void appendInt(QString& out, int v) {
    char buffer[16];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    out += QLatin1String(buffer, r.ptr - buffer);
}

// Reads the leading number and ignores what follows it: "1.5abc" gives 1.5. A text that starts
// with no number, or one out of a double's range, gives 0.
double toNumber(QStringView s) {
    char buffer[64];
    const qsizetype n = std::min<qsizetype>(s.size(), sizeof buffer);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i].unicode();
        // Any character outside ASCII becomes '?', which ends the number there instead of being
        // cut down to a byte that might pass for a digit.
        buffer[i] = c < 0x80 ? char(c) : '?';
    }
    double v = 0;
    std::from_chars(buffer, buffer + n, v);
    return v;
}

// A whole number at the start of s, moving past it; false when there is none.
bool takeInt(QStringView& s, int& value) {
    // The view and the value are changed only on success, so a lone "-" leaves both as they were.
    qsizetype i = 0;
    const bool negative = !s.isEmpty() && s[0] == QLatin1Char('-');
    i += negative;
    long long v = 0;
    const qsizetype digits = i;
    // Stopping at 12 characters keeps the sum far below the limit of long long; the clamp then
    // brings it into int, so "9999999999" gives 2147483647. Digits beyond the twelfth stay in the
    // view, where a following takeChar fails on them.
    while (i < s.size() && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9') && i < 12) {
        v = v * 10 + (s[i].unicode() - u'0');
        ++i;
    }
    if (i == digits) {
        return false;
    }
    value = int(std::clamp<long long>(negative ? -v : v, INT_MIN, INT_MAX));
    s = s.mid(i);
    return true;
}

bool takeChar(QStringView& s, char c) {
    if (s.isEmpty() || s[0] != QLatin1Char(c)) {
        return false;
    }
    s = s.mid(1);
    return true;
}

QString field(const HotSpot& h, int i) {
    switch (i) {
        case 0:
            return h.path;
        case 1:
            return numberText(h.x, 15);
        case 2:
            return h.xLabel;
        case 3:
            return QString::number(h.dataSet);
        case 4:
            return h.name;
        case 5:
            return numberText(h.value, 15);
        default:
            return {};
    }
}

}  // namespace

// Writes one line per spot, starting for example "rect:10,20,14,29;path=". QRect's right and
// bottom are the last pixels inside, so an area at left 10 with width 5 writes 14, and the
// parser's two-point QRect restores the same area.
QString imageMapText(const std::vector<HotSpot>& spots) {
    QString out;
    out.reserve(qsizetype(spots.size()) * 96);
    QString path;
    for (const HotSpot& h : spots) {
        out += QLatin1String("rect:");
        appendInt(out, h.area.left());
        out += QLatin1Char(',');
        appendInt(out, h.area.top());
        out += QLatin1Char(',');
        appendInt(out, h.area.right());
        out += QLatin1Char(',');
        appendInt(out, h.area.bottom());
        out += QLatin1String(";path=");
        appendEncoded(out, h.path);
        out += QLatin1String("&x=");
        appendNumber(out, h.x);
        out += QLatin1String("&xLabel=");
        appendEncoded(out, h.xLabel);
        out += QLatin1String("&dataSet=");
        appendInt(out, h.dataSet);
        out += QLatin1String("&name=");
        appendEncoded(out, h.name);
        out += QLatin1String("&value=");
        appendNumber(out, h.value);
        out += QLatin1Char('\n');
    }
    return out;
}

std::vector<HotSpot> parseImageMap(const QString& text) {
    std::vector<HotSpot> spots;
    QString lastPath, lastPathRaw, lastLabel, lastLabelRaw, lastName, lastNameRaw;
    const QStringView all(text);
    qsizetype at = 0;
    while (at < all.size()) {
        qsizetype end = all.indexOf(QLatin1Char('\n'), at);
        // The last line may lack its line break and then runs to the end of the text.
        if (end < 0) {
            end = all.size();
        }
        QStringView line = all.mid(at, end - at);
        at = end + 1;
        if (!line.startsWith(QLatin1String("rect:"))) {
            continue;
        }
        line = line.mid(5);
        int c[4];
        // Each step moves the view past what it read, so the order is that of the text. A line
        // whose area is malformed is dropped whole, and reading goes on with the next.
        if (!(takeInt(line, c[0]) && takeChar(line, ',') && takeInt(line, c[1]) &&
              takeChar(line, ',') && takeInt(line, c[2]) && takeChar(line, ',') &&
              takeInt(line, c[3]) && takeChar(line, ';'))) {
            continue;
        }
        HotSpot h;
        h.area = QRect(QPoint(c[0], c[1]), QPoint(c[2], c[3]));
        // Texts repeat from one hot spot to the next: the last one read is shared.
        const auto text = [](QStringView raw, QString& last, QString& lastRaw) {
            // Both strings start empty, so an empty first value rightly gives an empty text
            // without decoding.
            if (raw != lastRaw) {
                lastRaw = raw.toString();
                last = decode(raw);
            }
            return last;
        };
        while (!line.isEmpty()) {
            qsizetype amp = line.indexOf(QLatin1Char('&'));
            if (amp < 0) {
                amp = line.size();
            }
            const QStringView pair = line.left(amp);
            // Without a further '&' the start is held at the end of the line, which leaves it
            // empty and ends the loop.
            line = line.mid(std::min(amp + 1, line.size()));
            // Only the first '=' parts key from value. Unknown keys are passed over, and of a
            // repeated key the last one counts.
            const qsizetype eq = pair.indexOf(QLatin1Char('='));
            if (eq < 0) {
                continue;
            }
            const QStringView key = pair.left(eq);
            const QStringView value = pair.mid(eq + 1);
            if (key == kKeys[0]) {
                h.path = text(value, lastPath, lastPathRaw);
            } else if (key == kKeys[1]) {
                h.x = toNumber(value);
            } else if (key == kKeys[2]) {
                h.xLabel = text(value, lastLabel, lastLabelRaw);
            } else if (key == kKeys[3]) {
                int v = 0;
                QStringView rest = value;
                h.dataSet = takeInt(rest, v) ? v : 0;
            } else if (key == kKeys[4]) {
                h.name = text(value, lastName, lastNameRaw);
            } else if (key == kKeys[5]) {
                h.value = toNumber(value);
            }
        }
        spots.push_back(std::move(h));
    }
    return spots;
}

// A list given whole counts as made from the start, so all() returns it without building anything.
HotSpotMap::HotSpotMap(std::vector<HotSpot> spots) : made_(true), all_(std::move(spots)) {}

HotSpotMap::HotSpotMap(Found found)
    : series_(std::move(found.series)),
      kept_(std::move(found.kept)),
      xLabel_(std::move(found.xLabel)) {}

HotSpotMap::HotSpotMap(std::function<Found()> find) : find_(std::move(find)) {}

// Every query calls this before it reads the areas. Threads arriving together wait for the one
// that runs find_, and afterwards series_, kept_ and xLabel_ no longer change, which is why they
// can be read without the mutex. find_ must not query this same map, as it would wait for itself.
// If it throws, the next query tries again.
void HotSpotMap::settle() const {
    std::call_once(found_, [this] {
        if (find_) {
            Found found = find_();
            series_ = std::move(found.series);
            kept_ = std::move(found.kept);
            xLabel_ = std::move(found.xLabel);
            find_ = nullptr;  // lets go of what it found them from
        }
    });
}

std::size_t HotSpotMap::size() const {
    settle();
    std::lock_guard<std::mutex> lock(mutex_);
    // all() makes exactly one spot per kept area, so the count is the same before and after.
    return made_ ? all_.size() : kept_.size();
}

// Gives the index of the first area holding the point, or -1. Where areas overlap the earlier one
// wins, and the index is the one at() takes.
int HotSpotMap::find(int x, int y) const {
    settle();
    // The kept areas are there whatever has been made since; a list given whole has only its
    // own.
    if (!kept_.empty()) {
        for (std::size_t i = 0; i < kept_.size(); ++i) {
            if (kept_[i].area.contains(x, y)) {
                return int(i);
            }
        }
        return -1;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    for (std::size_t i = 0; i < all_.size(); ++i) {
        if (all_[i].area.contains(x, y)) {
            return int(i);
        }
    }
    return -1;
}

HotSpot HotSpotMap::make(const Kept& k, const QString& xLabel) const {
    // The series number is not checked here: whoever supplies the kept areas must keep it within
    // the list of series.
    const Series& s = series_[std::size_t(k.series)];
    HotSpot h;
    h.area = k.area;
    h.path = s.path;
    h.x = k.x;
    h.xLabel = xLabel;
    h.dataSet = s.dataSet;
    h.name = s.name;
    h.value = k.value;
    return h;
}

// Makes just the one spot, and its label, without filling the full list. An index past the end
// throws std::out_of_range.
HotSpot HotSpotMap::at(std::size_t i) const {
    settle();
    if (!kept_.empty()) {
        const Kept& k = kept_.at(i);
        return make(k, xLabel_ ? xLabel_(k.x, k.index) : QString());
    }
    std::lock_guard<std::mutex> lock(mutex_);
    return all_.at(i);
}

const std::vector<HotSpot>& HotSpotMap::all() const {
    settle();
    // Held while the labels are made too, so xLabel_ must not call back into size() or all() of
    // this map. The reference returned stays good after the lock is released, since a finished
    // list is not changed again.
    std::lock_guard<std::mutex> lock(mutex_);
    if (made_) {
        return all_;
    }
    all_.reserve(kept_.size());
    // Layers mostly share their x values: each point's label is made once for all of them.
    std::vector<std::pair<double, QString>> labels;
    std::vector<bool> labelled;
    for (const Kept& k : kept_) {
        // Labels are kept by point index, with negative indices sharing slot 0.
        const std::size_t i = std::size_t(std::max(0, k.index));
        if (i >= labels.size()) {
            labels.resize(i + 1);
            labelled.resize(i + 1, false);
        }
        // The x is compared as well: two layers with x 3.0 at index 3 share one label, while a
        // layer with x 3.5 there has its own made, which replaces the first.
        if (!labelled[i] || labels[i].first != k.x) {
            labels[i] = {k.x, xLabel_ ? xLabel_(k.x, k.index) : QString()};
            labelled[i] = true;
        }
        all_.push_back(make(k, labels[i].second));
    }
    made_ = true;
    return all_;
}

// The text is made at the first call and kept; without a map it is empty.
const QString& ImageMapText::text() const {
    if (!made_) {
        text_ = spots_ ? imageMapText(spots_->all()) : QString();
        made_ = true;
    }
    return text_;
}

int ImageMapHandler::getHotSpot(int x, int y) {
    const int found = spots_->find(x, y);
    // Counts from 1, so that 0 means no hot spot: index 0 gives 1, and a miss, -1, gives 0. After
    // a miss spot_ still holds the earlier find, so current_ has to be consulted before it.
    current_ = found + 1;
    if (found >= 0) {
        spot_ = spots_->at(std::size_t(found));
    }
    return current_;
}

QString ImageMapHandler::getKey(int i) const {
    return current() && i >= 0 && i < 6 ? kKeys[i] : QString();
}

// An index outside 0 to 5 needs no check here, as field() answers it with an empty text.
QString ImageMapHandler::getValue(int i) const {
    return current() ? field(*current(), i) : QString();
}

}  // namespace lanewise::chartkit
