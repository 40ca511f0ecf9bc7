// Texts drawn from their kept shapes against the painter's own drawText: the same pixels for
// every alignment, clip, line break, turn and font the program draws with, and the kept
// texts within their budget.
#include "platform/ShapedText.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <functional>

namespace lanewise {
namespace {

using Draw = std::function<void(QPainter&, const QRectF&, int, const QString&)>;

// Sets up the image, font, pen and turn in one place for both ways of drawing, so two results can
// differ only through what the draw callback does.
QImage drawn(const Draw& draw, const QFont& font, const QColor& pen, bool turned,
             const QRectF& rect, int flags, const QString& text) {
    QImage image(240, 140, QImage::Format_ARGB32_Premultiplied);
    // The ground is opaque and coloured so that smoothed glyph edges and the half-transparent pen
    // blend into it; a text blended twice or at a slightly different place then gives other
    // pixels.
    image.fill(QColor(200, 220, 240));
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    p.setPen(pen);
    // Turned, a point (x, y) lands at (40.25 + y, 120.5 - x): (10, 5) goes to (45.25, 110.5). The
    // fractions keep the turned text off whole pixels.
    if (turned) {
        p.translate(40.25, 120.5);
        p.rotate(-90);
    }
    draw(p, rect, flags, text);
    return image;
}

TEST(ShapedText, DrawsThePixelsThePainterDraws) {
    // Besides plain captions these hold spaces at either end, line feeds, an empty line between
    // two others, a carriage return, an ampersand, accented letters, an empty text and one long
    // enough to wrap in the 20 wide box.
    const QStringList texts = {QStringLiteral("Zone 1"),
                               QStringLiteral("Set 12"),
                               QStringLiteral("0:30:00"),
                               QStringLiteral("Herzfrequenz (S/min)"),
                               QStringLiteral("Mouve-\nments"),
                               QStringLiteral("Fréquence cardiaque "),
                               QStringLiteral("Distance\n(m)"),
                               QStringLiteral("Ritmo\r(min/100m)"),
                               QStringLiteral(" -200"),
                               QStringLiteral("Züge\n\nEfficacité"),
                               QStringLiteral("A & B"),
                               QStringLiteral(""),
                               QStringLiteral("wrapped words in a narrow box")};
    const int alignments[] = {Qt::AlignLeft | Qt::AlignTop,     Qt::AlignRight | Qt::AlignTop,
                              Qt::AlignHCenter | Qt::AlignTop,  Qt::AlignCenter,
                              Qt::AlignRight | Qt::AlignBottom, 0};
    // The last flags are drawn by the painter itself.
    const int extras[] = {0, Qt::TextDontClip, Qt::TextWordWrap};
    const Draw painter = [](QPainter& p, const QRectF& r, int f, const QString& t) {
        p.drawText(r, f, t);
    };
    const Draw kept = [](QPainter& p, const QRectF& r, int f, const QString& t) {
        drawShapedText(p, r, f, t);
    };
    // The seed is fixed, so each run draws the same places, turns and pens and a difference can be
    // found again.
    QRandomGenerator random(7);
    int differ = 0;
    int drawnCount = 0;
    for (const double size : {6.0, 8.0, 9.5, 12.0}) {
        QFont font;
        font.setPointSizeF(size);
        font.setBold(size > 9);
        for (const QString& text : texts) {
            for (const int alignment : alignments) {
                for (const int extra : extras) {
                    // A roomy box, one cut short below the first line, and one too narrow.
                    for (const QSizeF box : {QSizeF(150, 60), QSizeF(150, 6), QSizeF(20, 60)}) {
                        // The position and width are fractions, so rounding in the alignment is
                        // compared too. The rect, the turn and the pen are settled before either
                        // drawing: drawing random numbers inside the two calls would give them
                        // different input.
                        const QRectF rect(QPointF(4 + random.generateDouble() * 30,
                                                  4 + random.generateDouble() * 30),
                                          box + QSizeF(random.generateDouble(), 0));
                        const bool turned = random.bounded(2) == 1;
                        const QColor pen =
                            random.bounded(2) ? QColor(Qt::white) : QColor(20, 20, 120, 160);
                        const int flags = alignment | extra;
                        ++drawnCount;
                        // The comparison of the two images adds 1 when any pixel differs. Counting
                        // goes on through all 4 * 13 * 6 * 3 * 3 = 2808 combinations, so a failure
                        // tells how widespread it is.
                        differ += drawn(painter, font, pen, turned, rect, flags, text) !=
                                  drawn(kept, font, pen, turned, rect, flags, text);
                    }
                }
            }
        }
    }
    EXPECT_EQ(differ, 0) << "of " << drawnCount;
}

// From a baseline, as the calendar writes its days, month names and marks: pixel sizes, bold
// and plain, turned and not.
TEST(ShapedText, DrawsFromABaselineThePixelsThePainterDraws) {
    // Drawn from a point there is no box to align in or break lines for, so the line feed and the
    // tab check that the kept shape treats such characters as the painter does.
    const QStringList texts = {
        QStringLiteral("31"),         QStringLiteral("Dezember"), QStringLiteral("Février"),
        QStringLiteral("1.234 m"),    QStringLiteral("12,5 yds"), QStringLiteral("0:42:17"),
        QStringLiteral(" Heinäkuu "), QStringLiteral("A & B"),    QStringLiteral("two\nlines"),
        QStringLiteral("tab\there"),  QStringLiteral("")};
    int differ = 0;
    int drawnCount = 0;
    QRandomGenerator random(11);
    for (const int pixels : {4, 6, 9, 12, 14}) {
        for (const bool bold : {false, true}) {
            QFont font;
            font.setPixelSize(pixels);
            font.setBold(bold);
            for (const QString& text : texts) {
                const QPoint baseline(2 + random.bounded(40), 20 + random.bounded(60));
                const bool turned = random.bounded(2) == 1;
                const QColor pen = random.bounded(2) ? QColor(Qt::white) : QColor(20, 20, 120, 160);
                // Fits a drawing that needs only the painter to the signature drawn() takes. The
                // empty rect and the zero flags passed along are ignored by the inner lambda; the
                // baseline and text come from the captures.
                const auto at = [&](const std::function<void(QPainter&)>& draw) {
                    return drawn([&](QPainter& p, const QRectF&, int, const QString&) { draw(p); },
                                 font, pen, turned, {}, 0, text);
                };
                ++drawnCount;
                differ += at([&](QPainter& p) { p.drawText(baseline, text); }) !=
                          at([&](QPainter& p) { drawShapedText(p, baseline, text); });
            }
        }
    }
    EXPECT_EQ(differ, 0) << "of " << drawnCount;
}

TEST(ShapedText, NoPenDrawsNothingAndTheKeptTextsStayWithinTheirBudget) {
    QImage image(300, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // Copied before the painter opens, this holds the untouched white that the check without a pen
    // and the last check both compare with.
    const QImage blank = image.copy();
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    drawShapedText(p, QRectF(0, 0, 300, 60), Qt::AlignLeft, QStringLiteral("Zone 1"));
    EXPECT_EQ(image, blank);
    p.setPen(Qt::black);
    // A long session's every value, drawn once each: the texts kept start again at the
    // budget, and each is still drawn.
    qint64 most = 0;
    // The 20000 texts are all different, so no draw can reuse an earlier one. They run from "0"
    // and "7.25" to 144992.75, written with six digits as "144993"; steps of 7.25 stay apart even
    // after that rounding.
    for (int i = 0; i < 20000; ++i) {
        drawShapedText(p, QRectF(0, 0, 300, 60), Qt::AlignLeft, QString::number(i * 7.25));
        // The peak is taken after every draw, as the use at the end may be small again after the
        // kept texts were dropped and would hide an earlier overshoot.
        most = std::max(most, shapedTextUse().bytes);
    }
    // Without this, keeping no text at all would also pass the budget check below, which allows 4
    // * 1048576 = 4194304 bytes.
    EXPECT_GT(shapedTextUse().texts, 0);
    EXPECT_LE(most, qint64(4) << 20);
    p.end();
    EXPECT_NE(image, blank);
}

}  // namespace
}  // namespace lanewise
