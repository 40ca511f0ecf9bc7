#include "calendar/CalendarPainter.h"

#include "calendar/CalendarLabels.h"
#include "platform/AppEnd.h"
#include "platform/Numbers.h"
#include "platform/ShapedText.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QRegion>
#include <algorithm>
#include <deque>
#include <map>
#include <optional>

namespace lanewise::calendar {

namespace {

constexpr int kWrapWidth = 200;

void fill(QPainter& p, const QRect& r, Rgb colour) {
    if (r.width() > 0 && r.height() > 0) {
        p.fillRect(r, toQColor(colour));
    }
}

void drawText(QPainter& p, const QPoint& baseline, const QString& text, Rgb colour) {
    p.setPen(toQColor(colour));
    drawShapedText(p, baseline, text);
}

// A text's measures in one font, and the pixels it can touch drawn at a baseline of (0, 0),
// its smoothed edges included.
struct Measured {
    TextMetrics metrics;
    QRect ink;
};

// The grid writes the same day numbers, month names and marks at every painting; they are
// measured once for a font. The marks' distances are many over the years: the texts are
// forgotten when they grow past a bound.
class Measures {
public:
    const Measured& of(const QFont& font, const QString& fontKey, const QString& text) {
        constexpr int kMostTexts = 2048;
        Font& f = fonts_[fontKey];
        if (const auto it = f.texts.constFind(text); it != f.texts.constEnd()) {
            return *it;
        }
        if (f.texts.size() >= kMostTexts) {
            f.texts.clear();
        }
        const QFontMetrics fm(font);
        Measured m;
        m.metrics = measureText(font, text);
        // Two pixels round the glyphs' box: what smoothing and hinting may add.
        m.ink = fm.boundingRect(text)
                    .united(QRect(0, -fm.ascent(), fm.horizontalAdvance(text), fm.height()))
                    .adjusted(-2, -2, 2, 2);
        return *f.texts.insert(text, m);
    }

private:
    struct Font {
        QHash<QString, Measured> texts;
    };
    std::map<QString, Font> fonts_;
};

Measures& measures() {
    thread_local Measures m;
    return m;
}

// One step of a cell's painting: a filled rectangle, or a text at its baseline.
struct PaintStep {
    QRect rect;  // the fill, or the pixels the text can touch
    Rgb colour;
    bool isText = false;
    QString text;
    QPoint baseline;
    bool bold = false;
    bool operator==(const PaintStep&) const = default;
};

// A cell as it is painted: its steps in order and every pixel they can touch.
struct CellLook {
    std::vector<PaintStep> steps;
    QRect ink;
    bool operator==(const CellLook& o) const { return steps == o.steps; }
};

struct GridFonts {
    QFont plain;
    QFont bold;
    QString plainKey;
    QString boldKey;
};

PaintStep fillStep(const QRect& rect, Rgb colour) {
    PaintStep step;
    step.rect = rect;
    step.colour = colour;
    return step;
}

PaintStep textStep(const GridFonts& fonts, bool bold, const QPoint& baseline, const QString& text,
                   Rgb colour) {
    const Measured& m =
        measures().of(bold ? fonts.bold : fonts.plain, bold ? fonts.boldKey : fonts.plainKey, text);
    return {m.ink.translated(baseline), colour, true, text, baseline, bold};
}

CellLook lookOf(const GridCell& cell, const QStringList& monthNames, const GridFonts& fonts,
                const std::vector<DayMark>& marks) {
    CellLook look;
    look.steps.push_back(fillStep(cell.rect, cell.fill));
    const TextMetrics day = measures().of(fonts.plain, fonts.plainKey, cell.dayText).metrics;
    const int baseline = cell.rect.top() + day.height - 2;
    look.steps.push_back(textStep(
        fonts, false, QPoint(cell.rect.left() + cell.rect.width() - day.width - 2, baseline),
        cell.dayText, colours::kText));
    if (cell.firstOfMonth) {
        const int m = cell.date.month() - 1;
        const QString name = m >= 0 && m < monthNames.size() ? monthNames[m] : QString();
        look.steps.push_back(
            textStep(fonts, true, QPoint(cell.rect.left() + 7, baseline), name, colours::kText));
    }
    for (const DayMark& mark : marks) {
        const MarkPlacement place =
            placeMark(mark.kind, cell.rect,
                      measures().of(fonts.plain, fonts.plainKey, mark.measureText).metrics);
        look.steps.push_back(fillStep(place.border, colours::kFrame));
        look.steps.push_back(fillStep(place.inside, mark.kind == DayMark::Kind::Distance
                                                        ? colours::kDistanceMark
                                                        : colours::kStopwatchMark));
        look.steps.push_back(textStep(fonts, false, place.baseline, mark.text, colours::kMarkText));
    }
    for (const PaintStep& step : look.steps) {
        if (!step.rect.isEmpty()) {
            look.ink |= step.rect;
        }
    }
    return look;
}

void paintCell(QPainter& p, const CellLook& look, const GridFonts& fonts) {
    for (const PaintStep& step : look.steps) {
        if (step.isText) {
            p.setFont(step.bold ? fonts.bold : fonts.plain);
            drawText(p, step.baseline, step.text, step.colour);
        } else {
            fill(p, step.rect, step.colour);
        }
    }
}

// The grid's fonts at a text size, with their keys, made again only when the application's
// font changes: a font's key is written out afresh each time it is asked for.
struct MadeFonts {
    QFont application;
    int textSize = 0;
    GridFonts fonts;
};
thread_local std::optional<MadeFonts> madeFonts;
// The fonts the application's thread keeps go before the application's fonts do.
thread_local ForgetAtAppEnd madeFontsForgetting([] { madeFonts.reset(); });

const GridFonts& gridFonts(int textSize) {
    const QFont application = QGuiApplication::font();
    if (!madeFonts || madeFonts->textSize != textSize || !(madeFonts->application == application)) {
        GridFonts fonts{calendarFont(textSize), calendarFont(textSize, true), {}, {}};
        fonts.plainKey = fonts.plain.key();
        fonts.boldKey = fonts.bold.key();
        madeFonts = MadeFonts{application, textSize, std::move(fonts)};
        madeFontsForgetting.arm();
    }
    return madeFonts->fonts;
}

// What a picture holds of the grid, so that the next painting of it paints again only the
// cells that look otherwise: the picture's key after the painting (a picture painted into
// since has another), and what it was painted with.
struct PaintedGrid {
    qint64 pictureKey = 0;
    QRect frame;
    QRect ground;
    QString fontKey;
    std::vector<CellLook> cells;
    // What the looks were worked out from.
    MonthGrid grid;
    QStringList monthNames;
    DayMarksInput marks;
    std::uint64_t generation = 0;
};

// The last few pictures painted: a window's calendar, and another window's while two are open.
std::deque<PaintedGrid>& paintedGrids() {
    thread_local std::deque<PaintedGrid> grids;
    return grids;
}

}  // namespace

QFont calendarFont(int textSize, bool bold) {
    QFont font = QGuiApplication::font();
    font.setPixelSize(textSize > 0 ? textSize : 1);
    font.setBold(bold);
    return font;
}

TextMetrics measureText(const QFont& font, const QString& text) {
    const QFontMetrics fm(font);
    TextMetrics m;
    m.height = fm.boundingRect(QRect(0, 0, kWrapWidth, 100000), Qt::TextWordWrap, text).height();
    m.width = toInt32(QFontMetricsF(font).horizontalAdvance(text));
    m.ascent = fm.ascent();
    return m;
}

std::optional<QRegion> paintMonthGrid(QImage& buffer, const MonthGrid& grid,
                                      const QStringList& monthNames, int textSize, Store& store,
                                      const DayMarksInput& marks) {
    const GridFonts& fonts = gridFonts(textSize);
    std::deque<PaintedGrid>& painted = paintedGrids();
    const auto kept = std::find_if(painted.begin(), painted.end(), [&](const PaintedGrid& g) {
        return g.pictureKey == buffer.cacheKey();
    });
    // Painted from the same: every cell looks as it does.
    if (kept != painted.end() && kept->generation == store.generation() &&
        kept->fontKey == fonts.plainKey && kept->marks == marks && kept->grid == grid &&
        kept->monthNames == monthNames) {
        return QRegion();
    }
    std::vector<CellLook> cells;
    cells.reserve(grid.cells.size());
    for (const GridCell& cell : grid.cells) {
        cells.push_back(lookOf(cell, monthNames, fonts, dayMarks(store, cell.date, marks)));
    }

    // The cells are painted in order over the frame and the ground, and a cell's texts may
    // reach past it: what changed is painted again with everything that reaches into it,
    // in the same order, clipped to it.
    std::optional<QRegion> changed;
    if (kept != painted.end() && kept->frame == grid.frame && kept->ground == grid.ground &&
        kept->fontKey == fonts.plainKey && kept->cells.size() == cells.size()) {
        changed = QRegion();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (!(cells[i] == kept->cells[i])) {
                *changed += kept->cells[i].ink;
                *changed += cells[i].ink;
            }
        }
    }
    if (changed && changed->isEmpty()) {
        // The looks stand for these too.
        kept->grid = grid;
        kept->monthNames = monthNames;
        kept->marks = marks;
        kept->generation = store.generation();
        return changed;
    }
    {
        QPainter p(&buffer);
        if (changed) {
            p.setClipRegion(*changed);
        }
        fill(p, grid.frame, colours::kFrame);
        fill(p, grid.ground, colours::kGround);
        for (const CellLook& cell : cells) {
            if (!changed || changed->intersects(cell.ink)) {
                paintCell(p, cell, fonts);
            }
        }
    }
    if (kept != painted.end()) {
        painted.erase(kept);
    }
    constexpr std::size_t kKeptGrids = 4;
    // The store's contents once the day marks have summed the days' distances into it.
    painted.push_front({buffer.cacheKey(), grid.frame, grid.ground, fonts.plainKey,
                        std::move(cells), grid, monthNames, marks, store.generation()});
    if (painted.size() > kKeptGrids) {
        painted.pop_back();
    }
    return changed;
}

void paintWeekdayHeader(QImage& weekdaylabel, const QStringList& names, int calendarWidth,
                        int textSize) {
    QPainter p(&weekdaylabel);
    const QFont font = calendarFont(textSize);
    p.setFont(font);
    p.fillRect(weekdaylabel.rect(), toQColor(colours::kWeekdayGround));
    for (int i = 0; i < 7 && i < names.size(); ++i) {
        const TextMetrics m = measureText(font, names[i]);
        const QPoint at =
            weekdayLabelPosition(i, calendarWidth, m.width, m.height, weekdaylabel.height());
        drawText(p, at, names[i], colours::kText);
    }
}

void paintHoverDate(QPainter& canvas, const QString& text, int x, int y, int canvasWidth,
                    int canvasHeight, int textSize) {
    const QFont font = calendarFont(textSize);
    const TextMetrics m = measureText(font, text);
    const HoverBox box = placeHoverBox(x, y, canvasWidth, canvasHeight, m.width, m.height);
    canvas.save();
    canvas.setFont(font);
    canvas.setBrush(Qt::NoBrush);
    canvas.setPen(toQColor(colours::kHoverFrame));
    // An outline of w + 10 by h + 6 pixels: QPainter's rectangle outline is one pixel larger.
    canvas.drawRect(box.frame.adjusted(0, 0, -1, -1));
    canvas.fillRect(box.fill, toQColor(colours::kHoverFill));
    drawText(canvas, box.baseline, text, colours::kHoverText);
    canvas.restore();
}

}  // namespace lanewise::calendar
