#pragma once

#include <QPoint>
#include <QRectF>
#include <QString>

class QPainter;

namespace lanewise {

// QPainter::drawText(rect, flags, text) with the text laid out and shaped once and kept: the
// same pixels, without shaping a text again each time it is drawn. A painter's thread keeps
// its own texts, within a budget. Flags beyond the alignments and Qt::TextDontClip, and texts
// with tabs or mnemonics, are drawn by the painter as they are.
void drawShapedText(QPainter& p, const QRectF& rect, int flags, const QString& text);

// QPainter::drawText(baseline, text), a line from its baseline's start, from the text shaped
// once and kept, as above. Texts that break lines or hold tabs, and right-to-left painting,
// are drawn by the painter.
void drawShapedText(QPainter& p, const QPoint& baseline, const QString& text);

// How many texts the calling thread keeps shaped, and their bytes as counted against the
// budget.
struct ShapedTextUse {
    qsizetype texts = 0;
    qint64 bytes = 0;
};
ShapedTextUse shapedTextUse();

}  // namespace lanewise
