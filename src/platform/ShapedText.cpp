#include "platform/ShapedText.h"

#include "platform/AppEnd.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <vector>

namespace lanewise {

namespace {

// A text laid out as QPainter::drawText lays out a text in a rectangle: its lines unbroken,
// each line on whole pixels below the last, with the font's leading between them; with each
// line's foot and width.
struct ShapedLines {
    std::unique_ptr<QTextLayout> layout;
    std::vector<double> bottoms;
    std::vector<double> widths;
};

constexpr qint64 kShapedBudget = qint64(4) << 20;

// What a shaped text holds in memory, roughly: the layout with its glyphs, and the text.
qint64 shapedBytes(const QString& text) {
    constexpr qint64 kLayout = 1024;
    constexpr qint64 kPerChar = 66;
    return kLayout + kPerChar * text.size();
}

// The texts of one font on one kind of device, in one direction.
struct ShapedFont {
    QFont font;
    int dpiX = 0;
    int dpiY = 0;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QHash<QString, std::shared_ptr<const ShapedLines>> texts;
};

struct ShapedCache {
    std::deque<ShapedFont> fonts;  // the last used first
    qint64 bytes = 0;
};

ShapedCache& shapedCache() {
    thread_local ShapedCache cache;
    // The application's thread's texts hold the application's fonts: they go before the fonts do.
    thread_local ForgetAtAppEnd forgetting([] { cache = {}; });
    forgetting.arm();
    return cache;
}

// Whether the painter draws the text in a way kept lines draw alike: not right to left, where
// the painter's alignments turn.
bool keepable(const QPainter& p, int flags, const QString& text) {
    constexpr int kAlignments = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask;
    if ((flags & ~(kAlignments | Qt::TextDontClip)) != 0 || (flags & Qt::AlignJustify) ||
        (flags & Qt::AlignAbsolute) || p.layoutDirection() == Qt::RightToLeft) {
        return false;
    }
    for (const QChar c : text) {
        // Tabs expand by the painter's rules; a 0x9c parts length variants.
        if (c == u'\t' || c == QChar(ushort(0x9c))) {
            return false;
        }
    }
    return true;
}

std::shared_ptr<const ShapedLines> shape(const QString& text, const QFont& font,
                                         QPaintDevice* device, Qt::LayoutDirection direction) {
    QString lines = text;
    for (QChar& c : lines) {
        if (c == u'\r') {
            c = u' ';
        } else if (c == u'\n') {
            c = QChar::LineSeparator;
        }
    }
    auto out = std::make_shared<ShapedLines>();
    out->layout = std::make_unique<QTextLayout>(lines, font, device);
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    out->layout->setTextOption(option);
    out->layout->setCacheEnabled(true);
    const double leading = QFontMetricsF(out->layout->font(), device).leading();
    double height = -leading;
    out->layout->beginLayout();
    for (QTextLine line = out->layout->createLine(); line.isValid();
         line = out->layout->createLine()) {
        constexpr double kUnbroken = 0x01000000;
        line.setLineWidth(kUnbroken);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        // The line's own height, not rounded up to a pixel as QTextLine::height() has it.
        height += line.ascent() + line.descent();
        out->bottoms.push_back(height);
        out->widths.push_back(line.naturalTextWidth());
    }
    out->layout->endLayout();
    return out;
}

std::shared_ptr<const ShapedLines> shapedOf(const QPainter& p, const QString& text) {
    constexpr std::size_t kFonts = 12;
    QPaintDevice* device = p.device();
    const QFont& font = p.font();
    const int dpiX = device->logicalDpiX();
    const int dpiY = device->logicalDpiY();
    const Qt::LayoutDirection direction = p.layoutDirection();
    ShapedCache& cache = shapedCache();
    std::deque<ShapedFont>& fonts = cache.fonts;
    auto it = std::find_if(fonts.begin(), fonts.end(), [&](const ShapedFont& f) {
        return f.dpiX == dpiX && f.dpiY == dpiY && f.direction == direction && f.font == font;
    });
    if (it == fonts.end()) {
        if (fonts.size() == kFonts) {
            for (const auto& [kept, shaped] : fonts.back().texts.asKeyValueRange()) {
                cache.bytes -= shapedBytes(kept);
            }
            fonts.pop_back();
        }
        fonts.push_front({font, dpiX, dpiY, direction, {}});
    } else if (it != fonts.begin()) {
        std::rotate(fonts.begin(), it, it + 1);
    }
    QHash<QString, std::shared_ptr<const ShapedLines>>& texts = fonts.front().texts;
    if (const auto known = texts.constFind(text); known != texts.constEnd()) {
        return *known;
    }
    const qint64 bytes = shapedBytes(text);
    // Over the budget the texts kept start again: a window's texts come back at once.
    if (cache.bytes + bytes > kShapedBudget) {
        for (ShapedFont& f : fonts) {
            f.texts.clear();
        }
        cache.bytes = 0;
    }
    auto shaped = shape(text, font, device, direction);
    texts.insert(text, shaped);
    cache.bytes += bytes;
    return shaped;
}

}  // namespace

void drawShapedText(QPainter& p, const QRectF& rect, int flags, const QString& text) {
    if (!p.isActive() || !p.device() || !keepable(p, flags, text)) {
        p.drawText(rect, flags, text);
        return;
    }
    // As the painter: nothing to draw.
    if (text.isEmpty() || p.pen().style() == Qt::NoPen) {
        return;
    }
    const std::shared_ptr<const ShapedLines> shaped = shapedOf(p, text);
    if (!(flags & Qt::AlignHorizontal_Mask)) {
        flags |= Qt::AlignLeft;
    }
    // The painter lays out no line past the one that reaches the rectangle's foot, unless it
    // draws beyond the rectangle.
    const bool clips = !(flags & Qt::TextDontClip);
    std::size_t lines = 0;
    double width = 0;
    double height = 0;
    while (lines < shaped->bottoms.size()) {
        width = std::max(width, shaped->widths[lines]);
        height = shaped->bottoms[lines];
        ++lines;
        if (clips && height >= rect.height()) {
            break;
        }
    }
    double top = 0;
    if (flags & Qt::AlignBottom) {
        top = rect.height() - height;
    } else if (flags & Qt::AlignVCenter) {
        top = (rect.height() - height) / 2;
    }
    double left = 0;
    if (flags & Qt::AlignRight) {
        left = rect.width() - width;
    } else if (flags & Qt::AlignHCenter) {
        left = (rect.width() - width) / 2;
    }
    // Lines reaching out of the rectangle are cut at it.
    const bool cut =
        clips && !rect.contains(QRectF(rect.x() + left, rect.y() + top, width, height));
    if (cut) {
        p.save();
        p.setClipRect(rect, Qt::IntersectClip);
    }
    const QTextLayout& layout = *shaped->layout;
    for (std::size_t i = 0; i < lines; ++i) {
        const QTextLine line = layout.lineAt(int(i));
        const double advance = line.horizontalAdvance();
        double x = 0;
        if (flags & Qt::AlignRight) {
            x = rect.width() - advance;
        } else if (flags & Qt::AlignHCenter) {
            x = (rect.width() - advance) / 2;
        }
        line.draw(&p, QPointF(rect.x() + x, rect.y() + top));
    }
    if (cut) {
        p.restore();
    }
}

void drawShapedText(QPainter& p, const QPoint& baseline, const QString& text) {
    const bool oneLine = std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == u'\n' || c == u'\r' || c == QChar::LineSeparator;
    });
    if (!p.isActive() || !p.device() || !oneLine || !keepable(p, Qt::AlignLeft, text)) {
        p.drawText(baseline, text);
        return;
    }
    if (text.isEmpty() || p.pen().style() == Qt::NoPen) {
        return;
    }
    const std::shared_ptr<const ShapedLines> shaped = shapedOf(p, text);
    const QTextLine line = shaped->layout->lineAt(0);
    // The line draws its glyphs on its ascent below the point given.
    line.draw(&p, QPointF(baseline.x(), baseline.y() - line.ascent()));
}

ShapedTextUse shapedTextUse() {
    const ShapedCache& cache = shapedCache();
    qsizetype texts = 0;
    for (const ShapedFont& f : cache.fonts) {
        texts += f.texts.size();
    }
    return {texts, cache.bytes};
}

}  // namespace lanewise
