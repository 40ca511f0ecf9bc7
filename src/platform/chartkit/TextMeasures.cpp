/*
 * Measures texts with QFontMetricsF and remembers the results for each thread by font, resolution
 * and text. The three public measures share one path: measuresOf finds or makes the entry of the
 * text, and the caller fills the one measure it needs if that is still empty. On the way
 * measuresOf moves the font to the front of the list, so the fonts at the back are the ones to
 * drop when there are too many or the byte budget is reached.
 */
#include "platform/chartkit/TextMeasures.h"

#include "platform/chartkit/ChartPainter.h"
#include "platform/chartkit/ChartTexts.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cstddef>

namespace lanewise::chartkit {

namespace painter_detail {

namespace {

// What a measured text holds in memory: its characters, its measures and the hash's node.
qint64 measuredBytes(const QString& text) {
    // A flat share for everything but the characters, so the budget counts an estimate: a text of
    // 5 characters counts as 96 + 5 * 2 = 106 bytes.
    constexpr qint64 kEntry = 96;
    return kEntry + text.size() * qint64(sizeof(QChar));
}

}  // namespace

// One cache for each thread, so no lock is taken here or by the callers.
TextMeasureCache& textMeasureCache() {
    thread_local TextMeasureCache cache;
    return cache;
}

namespace {

// The reference holds only until the next call, which may drop the entry or move it as the hash
// grows; callers fill and read it before asking for another text.
TextMeasures& measuresOf(const QFont& font, const QString& text) {
    constexpr std::size_t kFonts = 8;
    TextMeasureCache& cache = textMeasureCache();
    std::deque<MeasuredFont>& fonts = cache.fonts;
    const QFontMetricsF fm(font);
    auto it = std::find_if(fonts.begin(), fonts.end(), [&](const MeasuredFont& m) {
        // The resolution is compared as well, since an equal font measures differently on a screen
        // of another dpi.
        return m.dpi == fm.fontDpi() && m.font == font;
    });
    if (it == fonts.end()) {
        fonts.push_front({font, fm.fontDpi(), {}, 0});
        if (fonts.size() > kFonts) {
            cache.bytes -= fonts.back().bytes;
            fonts.pop_back();
        }
    } else if (it != fonts.begin()) {
        // Brings the font found to the front and keeps the order of the others: A B C becomes C A
        // B when C is used.
        std::rotate(fonts.begin(), it, it + 1);
    }
    MeasuredFont& measured = fonts.front();
    QHash<QString, TextMeasures>& texts = measured.texts;
    if (const auto known = texts.find(text); known != texts.end()) {
        return *known;
    }
    const qint64 bytes = measuredBytes(text);
    // Over the budget, the fonts used longest ago go first, then this font's texts.
    while (cache.bytes + bytes > kTextMeasureBudget && fonts.size() > 1) {
        cache.bytes -= fonts.back().bytes;
        fonts.pop_back();
    }
    // Only this font is left by now. Its texts all go at once, and the new one is kept even if it
    // alone is larger than the budget.
    if (cache.bytes + bytes > kTextMeasureBudget) {
        texts.clear();
        cache.bytes -= measured.bytes;
        measured.bytes = 0;
    }
    measured.bytes += bytes;
    cache.bytes += bytes;
    return *texts.insert(text, {});
}

double advanceOf(const QFont& font, const QString& text) {
    TextMeasures& m = measuresOf(font, text);
    if (!m.advance) {
        m.advance = QFontMetricsF(font).horizontalAdvance(text);
    }
    return *m.advance;
}

}  // namespace

}  // namespace painter_detail

using namespace painter_detail;

QSizeF textSize(const QFont& font, const QString& text) {
    TextMeasures& m = measuresOf(font, text);
    if (!m.size) {
        m.size = QFontMetricsF(font).size(0, text);
    }
    return *m.size;
}

double textAdvance(const QFont& font, const QString& text) {
    return advanceOf(font, text);
}

QRectF textInk(const QFont& font, const QString& line) {
    TextMeasures& m = measuresOf(font, line);
    if (!m.ink) {
        m.ink = QFontMetricsF(font).tightBoundingRect(line);
    }
    return *m.ink;
}

}  // namespace lanewise::chartkit
