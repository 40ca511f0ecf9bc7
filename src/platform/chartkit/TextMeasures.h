#pragma once
// The measures of the texts each painting thread wrote, kept within kTextMeasureBudget; the
// chart kit's textSize, textAdvance and textInk (ChartTexts.h) take them.

#include <QFont>
#include <QHash>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QtGlobal>
#include <deque>
#include <optional>

namespace lanewise::chartkit::painter_detail {

// A text's measures in a font, taken once: a chart writes the same tick labels, mark names
// and titles at every redraw, and measuring lays the text out each time. Each painting
// thread keeps its own, as it does its static layers, within a budget of bytes: the texts of
// a long session (every day's dates and values) would otherwise pile up.
struct TextMeasures {
    std::optional<QSizeF> size;  // each measure taken when first asked for: a table's column
                                 // widths ask only the advances of new texts
    std::optional<double> advance;
    std::optional<QRectF> ink;
};

struct MeasuredFont {
    QFont font;
    qreal dpi = 0;
    QHash<QString, TextMeasures> texts;
    qint64 bytes = 0;
};

struct TextMeasureCache {
    std::deque<MeasuredFont> fonts;  // the last used first
    qint64 bytes = 0;
};

TextMeasureCache& textMeasureCache();

}  // namespace lanewise::chartkit::painter_detail
