#include "platform/chartkit/ChartTexts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <utility>

namespace lanewise::chartkit {

namespace {

constexpr double kDefaultLabelSize = 8;
// The smallest size tick labels are drawn at to stay clear of the next axis, and the pixel
// they keep clear of its line.
constexpr double kLabelFloor = 6;
constexpr double kLabelClear = 1;
// A title above the plot stands this high over its top, clear of the top tick labels that
// reach above it.
constexpr double kAbovePlot = 5;

QColor qcolour(const Rgba& c) {
    return QColor(c.r, c.g, c.b, c.a);
}

// A font of the given size, or none below 1 point: such text is not drawn.
std::optional<QFont> fontOf(const QString& family, double size) {
    if (!(size >= 1) || !std::isfinite(size)) {
        return std::nullopt;
    }
    QFont font;
    if (!family.isEmpty()) {
        font.setFamily(family);
    }
    font.setPointSizeF(std::min(size, 500.0));
    return font;
}

// The rectangle of a text whose box has the alignment point at the anchor.
QRectF alignedRect(QSizeF size, QPointF anchor, Qt::Alignment align) {
    double x = anchor.x();
    double y = anchor.y();
    if (align & Qt::AlignRight) {
        x -= size.width();
    } else if (align & Qt::AlignHCenter) {
        x -= size.width() / 2;
    }
    if (align & Qt::AlignBottom) {
        y -= size.height();
    } else if (align & Qt::AlignVCenter) {
        y -= size.height() / 2;
    }
    return QRectF(QPointF(x, y), size);
}

// What a rectangle of the turned frame takes of the chart: the frame reads upwards, so its
// x runs up the chart and its y to the right.
QRectF turnedBox(QPointF origin, const QRectF& r) {
    return QRectF(QPointF(origin.x() + r.top(), origin.y() - r.right()),
                  QPointF(origin.x() + r.bottom(), origin.y() - r.left()));
}

PlacedText placed(const QString& text, const QFont& font, const Rgba& colour, QPointF anchor,
                  Qt::Alignment align, std::optional<QPointF> turnedAt = std::nullopt) {
    PlacedText t;
    t.text = text;
    t.font = font;
    t.colour = colour;
    t.rect = alignedRect(textSize(font, text), anchor, align);
    t.flags = int((align & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter)) | Qt::AlignTop);
    if (turnedAt) {
        t.origin = *turnedAt;
        t.turned = true;
        t.box = turnedBox(t.origin, t.rect);
    } else {
        t.box = t.rect;
    }
    return t;
}

std::optional<PlacedText> placeMark(const MarkLayout& m, const ChartLayout& l) {
    const Mark& mark = *m.mark;
    const std::optional<QFont> font = fontOf(mark.label.font, mark.label.size);
    if (!font || mark.label.text.isEmpty() || !m.textColour.visible()) {
        return std::nullopt;
    }
    const int align = mark.label.alignment;
    if (m.vertical && std::abs(std::fmod(mark.label.angle, 180.0)) == 90) {
        // Text along the line, reading upwards, its end near the top of the plot area.
        const QPointF origin(m.anchor.x() + (align == kRight  ? 2
                                             : align == kLeft ? -2
                                                              : 0),
                             m.anchor.y() + 3);
        const Qt::Alignment side = align == kRight  ? Qt::AlignTop
                                   : align == kLeft ? Qt::AlignBottom
                                                    : Qt::AlignVCenter;
        return placed(mark.label.text, *font, m.textColour, QPointF(0, 0), Qt::AlignRight | side,
                      origin);
    }
    if (m.vertical) {
        return placed(mark.label.text, *font, m.textColour, m.anchor + QPointF(2, 2),
                      Qt::AlignLeft | Qt::AlignTop);
    }
    QPointF at = m.anchor;
    Qt::Alignment a = Qt::AlignHCenter | Qt::AlignVCenter;
    if (align == kLeft) {
        at.setX(l.plot.x() + 3);
        a = Qt::AlignLeft | Qt::AlignVCenter;
    } else if (align == kRight) {
        at.setX(l.plot.x() + l.plot.width() - 3);
        a = Qt::AlignRight | Qt::AlignVCenter;
    }
    return placed(mark.label.text, *font, m.textColour, at, a);
}

// The next smaller size in half points, not below the floor.
double smallerSize(double size, double floor) {
    return std::max(floor, std::ceil(size * 2 - 1 - 1e-9) / 2);
}

// The size of an axis's tick labels: the default, or for a vertical axis whose widest label
// would reach the next axis line on its side, smaller in half points until it stands a pixel
// clear of that line, down to the floor.
double labelSize(const ChartLayout& l, const AxisLayout& a) {
    if (!a.vertical) {
        return kDefaultLabelSize;
    }
    const double dir = a.labelSide;
    const double start = a.line + dir * (kTickLength + kLabelGap);
    // A line of one pixel at x fills the column from x to x + 1.
    double room = std::numeric_limits<double>::infinity();
    for (const AxisLayout& o : l.axes) {
        if (&o == &a || !o.shown || !o.vertical || (o.line - a.line) * dir <= 0) {
            continue;
        }
        room = std::min(room, (dir < 0 ? start - (o.line + 1) : o.line - start) - kLabelClear);
    }
    double size = kDefaultLabelSize;
    while (size > kLabelFloor) {
        const std::optional<QFont> font = fontOf({}, size);
        double widest = 0;
        for (const Tick& t : a.ticks) {
            if (!t.label.isEmpty()) {
                widest = std::max(widest, textAdvance(*font, t.label));
            }
        }
        if (widest <= room + 0.01) {
            break;
        }
        size = smallerSize(size, kLabelFloor);
    }
    return size;
}

// --- fitting a title ---------------------------------------------------------------------

// The room of a title in its own frame: along its lines, and across them.
struct Room {
    double along = 0;
    double across = 0;

    bool operator==(const Room&) const = default;
};

struct Fit {
    QString text;
    double size = 0;
};

bool fitsIn(const QFont& font, const QString& text, Room room) {
    const QSizeF size = textSize(font, text);
    // A hundredth of a pixel is rounding, not a lack of room.
    return size.width() <= room.along + 0.01 && size.height() <= room.across + 0.01;
}

bool isVowel(QChar c) {
    return QStringView(u"aeiouyäöüàâéèêëîïôùûáíóú").contains(c.toLower());
}

// Where a word may be cut between syllables: between two consonants that stand between
// vowels ("Geschwin-digkeit"); -1 where it has no such place.
qsizetype syllableBreak(const QString& word) {
    const double middle = word.size() / 2.0;
    qsizetype best = -1;
    for (qsizetype i = 2; i + 1 < word.size(); ++i) {
        const bool between = isVowel(word[i - 2]) && !isVowel(word[i - 1]) &&
                             word[i - 1].isLetter() && !isVowel(word[i]) && word[i].isLetter() &&
                             isVowel(word[i + 1]);
        if (between && (best < 0 || std::abs(i - middle) < std::abs(best - middle))) {
            best = i;
        }
    }
    return best;
}

// At each size from the box's own down to the floor, in half points: one line, then two,
// beside the title's axis, then the same in the wider room its neighbours leave; the first
// that fits. A title that fits in no way is drawn at the floor on two lines (one when it
// cannot be broken), as whole as it can be. Two lines at its own size read better than one
// at a smaller size, and a title kept beside its axis tells which axis it names.
Fit fitTitle(const TextBox& box, Room beside, Room wide) {
    struct Known {
        QString text;
        QString font;
        double size;
        Room beside;
        Room wide;
        Fit fit;
    };
    // The same titles meet the same rooms at every redraw of a chart.
    constexpr std::size_t kKnown = 32;
    thread_local std::deque<Known> known;
    for (const Known& k : known) {
        if (k.size == box.size && k.beside == beside && k.wide == wide && k.text == box.text &&
            k.font == box.font) {
            return k.fit;
        }
    }
    const QString two = titleOnTwoLines(box.text);
    const double floor = std::min(box.size, kTitleFloor);
    std::optional<Fit> fit;
    for (double size = box.size; !fit;) {
        if (const std::optional<QFont> font = fontOf(box.font, size)) {
            for (const Room room : {beside, wide}) {
                if (fitsIn(*font, box.text, room)) {
                    fit = Fit{box.text, size};
                } else if (!two.isEmpty() && fitsIn(*font, two, room)) {
                    fit = Fit{two, size};
                }
                if (fit || wide == beside) {
                    break;
                }
            }
        }
        if (fit || size <= floor) {
            break;
        }
        size = smallerSize(size, floor);
    }
    if (!fit) {
        fit = Fit{two.isEmpty() ? box.text : two, floor};
    }
    known.push_front({box.text, box.font, box.size, beside, wide, *fit});
    if (known.size() > kKnown) {
        known.pop_back();
    }
    return *fit;
}

bool onTop(const TitleLayout& t) {
    return t.alignment == kTopLeft2 || t.alignment == kTopRight2 || t.alignment == kTopCenter;
}

// A stretch of the chart's width.
struct Span {
    double left = 0;
    double right = 0;

    double width() const { return std::max(0.0, right - left); }
};

// The stretch above the plot a top title takes beside its axis: from its axis to the next
// title's on the side it grows to (halfway where that one grows towards it), or to the
// chart's edge; centred on its axis when it stands centred.
Span besideSpan(const ChartLayout& l, std::size_t k) {
    const TitleLayout& t = l.titles[k];
    const double at = t.anchor.x();
    double left = 0;
    double right = l.chart.width();
    for (std::size_t j = 0; j < l.titles.size(); ++j) {
        const TitleLayout& o = l.titles[j];
        if (j == k || !onTop(o)) {
            continue;
        }
        const double there = o.anchor.x();
        if (there < at) {
            left = std::max(left, o.alignment == kTopLeft2 ? there + kTitleGap : (there + at) / 2);
        } else if (there > at) {
            right =
                std::min(right, o.alignment == kTopRight2 ? there - kTitleGap : (there + at) / 2);
        }
    }
    if (t.alignment == kTopLeft2) {
        return {std::min(left, at), at};
    }
    if (t.alignment == kTopRight2) {
        return {at, std::max(right, at)};
    }
    const double half = std::max(0.0, std::min(at - left, right - at));
    return {at - half, at + half};
}

// Where a text of a width goes above the plot: at its axis as its alignment says, moved
// along within the span where the room beside its axis cannot hold it.
Span placedSpan(const TitleLayout& t, double width, Span within) {
    const double at = t.anchor.x();
    double left = t.alignment == kTopLeft2    ? at - width
                  : t.alignment == kTopRight2 ? at
                                              : at - width / 2;
    if (width <= within.width()) {
        left = std::max(within.left, std::min(left, within.right - width));
    }
    return {left, left + width};
}

// The room of a title along its axis: the chart's height about its centre; across, from its
// place to the nearest other axis on its side (whose labels lie beyond it), or the edge.
Room besideRoom(const ChartLayout& l, const AxisLayout& a, QPointF origin, double dir) {
    double limit = dir < 0 ? 0 : l.chart.width();
    for (const AxisLayout& o : l.axes) {
        if (&o == &a || !o.shown || !o.vertical) {
            continue;
        }
        if (dir < 0 && o.line < a.line) {
            limit = std::max(limit, o.line);
        } else if (dir > 0 && o.line > a.line) {
            limit = std::min(limit, o.line);
        }
    }
    const double y = origin.y();
    return {2 * std::max(0.0, std::min(y, l.chart.height() - y)),
            std::max(0.0, dir < 0 ? origin.x() - limit : limit - origin.x())};
}

PlacedText placeTitle(const ChartLayout& l, std::size_t k, double labelWidth) {
    const TitleLayout& t = l.titles[k];
    const TextBox& box = *t.box;
    PlacedText out;
    if (!fontOf(box.font, box.size)) {
        return out;  // not drawn
    }
    QPointF anchor;
    Qt::Alignment align;
    std::optional<QPointF> turnedAt;
    Room room;
    if (t.alignment == kBottomCenter) {
        anchor = t.anchor + QPointF(0, kTickLength + 16);
        align = Qt::AlignHCenter | Qt::AlignTop;
        const double x = anchor.x();
        room = {2 * std::max(0.0, std::min(x, l.chart.width() - x)),
                std::max(0.0, l.chart.height() - anchor.y())};
    } else {
        const double dir = t.alignment == kLeft ? -1 : 1;
        turnedAt =
            QPointF(t.anchor.x() + dir * (kTickLength + kLabelGap * 2 + labelWidth), t.anchor.y());
        anchor = QPointF(0, 0);
        align = Qt::AlignHCenter | (dir < 0 ? Qt::AlignBottom : Qt::AlignTop);
        const AxisLayout* axis = nullptr;
        for (const AxisLayout& a : l.axes) {
            if (a.axis && a.axis->title() == t.box) {
                axis = &a;
            }
        }
        room = axis ? besideRoom(l, *axis, *turnedAt, dir) : Room{1e9, 1e9};
    }
    const Fit fit = fitTitle(box, room, room);
    const std::optional<QFont> font = fontOf(box.font, fit.size);
    return placed(fit.text, *font, t.colour, anchor, align, turnedAt);
}

// The titles above the plot. Each is fitted beside its axis first; those that fit there at
// their own size keep that place. The others then take the room their neighbours leave on
// both sides, the chart's free edges too, from left to right, and again while one of them
// finds more room than it had (a neighbour fitted later may take less than its place).
void placeTopTitles(const ChartLayout& l, std::vector<PlacedText>& out) {
    struct Top {
        std::size_t k;
        Span beside;
        Room room;
        Span taken;  // beside its axis, or the place of its text
        Fit fit;
        bool settled = false;
    };
    std::vector<Top> tops;
    for (std::size_t k = 0; k < l.titles.size(); ++k) {
        const TitleLayout& t = l.titles[k];
        if (!onTop(t) || !fontOf(t.box->font, t.box->size)) {
            continue;
        }
        Top top{k, besideSpan(l, k), {}, {}, {}};
        const double bottom = t.anchor.y() - kAbovePlot;
        top.room = {top.beside.width(), std::max(0.0, bottom)};
        top.fit = fitTitle(*t.box, top.room, top.room);
        top.settled = top.fit.size >= t.box->size;
        top.taken = top.beside;
        if (top.settled) {
            const double width = textSize(*fontOf(t.box->font, top.fit.size), top.fit.text).width();
            top.taken = placedSpan(t, width, top.beside);
        }
        tops.push_back(top);
    }
    std::sort(tops.begin(), tops.end(), [&l](const Top& a, const Top& b) {
        return l.titles[a.k].anchor.x() < l.titles[b.k].anchor.x();
    });
    // The free stretch about a title: up to its neighbours' texts, or the chart's edges.
    const auto freeAbout = [&](const Top& top) {
        Span free{0, double(l.chart.width())};
        const double middle = (top.beside.left + top.beside.right) / 2;
        for (const Top& o : tops) {
            if (&o == &top) {
                continue;
            }
            if ((o.taken.left + o.taken.right) / 2 < middle) {
                free.left = std::max(free.left, o.taken.right + kTitleGap);
            } else {
                free.right = std::min(free.right, o.taken.left - kTitleGap);
            }
        }
        free.left = std::min(free.left, top.beside.left);
        free.right = std::max(free.right, top.beside.right);
        return free;
    };
    for (std::size_t round = 0; round <= tops.size(); ++round) {
        bool grown = false;
        for (Top& top : tops) {
            if (top.settled) {
                continue;
            }
            const TitleLayout& t = l.titles[top.k];
            const Span free = freeAbout(top);
            const Fit fit = fitTitle(*t.box, top.room, {free.width(), top.room.across});
            grown = grown || round == 0 || fit.size != top.fit.size || fit.text != top.fit.text;
            top.fit = fit;
            const double width = textSize(*fontOf(t.box->font, fit.size), fit.text).width();
            top.taken = placedSpan(t, width, free);
            top.settled = fit.size >= t.box->size;
        }
        if (!grown) {
            break;
        }
    }
    for (const Top& top : tops) {
        const TitleLayout& t = l.titles[top.k];
        const Qt::Alignment side = t.alignment == kTopLeft2    ? Qt::AlignRight
                                   : t.alignment == kTopRight2 ? Qt::AlignLeft
                                                               : Qt::AlignHCenter;
        const double x = side == Qt::AlignRight  ? top.taken.right
                         : side == Qt::AlignLeft ? top.taken.left
                                                 : (top.taken.left + top.taken.right) / 2;
        out[top.k] = placed(top.fit.text, *fontOf(t.box->font, top.fit.size), t.colour,
                            QPointF(x, t.anchor.y() - kAbovePlot), side | Qt::AlignBottom);
    }
}

}  // namespace

ChartTexts placeTexts(const ChartLayout& l) {
    ChartTexts out;
    out.labels.resize(l.axes.size());
    std::vector<double> widest(l.axes.size(), 0);
    for (std::size_t i = 0; i < l.axes.size(); ++i) {
        const AxisLayout& a = l.axes[i];
        if (!a.shown) {
            continue;
        }
        const Rgba colour = resolveColour(a.axis->labelColour(), kTextColor);
        const double dir = a.labelSide;
        const std::optional<QFont> labelFont = fontOf({}, labelSize(l, a));
        if (!labelFont) {
            continue;
        }
        for (const Tick& t : a.ticks) {
            if (t.label.isEmpty()) {
                continue;
            }
            if (a.vertical) {
                widest[i] = std::max(widest[i], textAdvance(*labelFont, t.label));
            }
            if (!colour.visible()) {
                continue;
            }
            out.labels[i].push_back(
                a.vertical
                    ? placed(t.label, *labelFont, colour,
                             QPointF(a.line + dir * (kTickLength + kLabelGap), t.pos),
                             (dir < 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter)
                    : placed(t.label, *labelFont, colour, QPointF(t.pos, a.line + kTickLength + 1),
                             Qt::AlignHCenter | Qt::AlignTop));
        }
    }
    for (const MarkLayout& m : l.marksBehind) {
        out.marksBehind.push_back(placeMark(m, l));
    }
    for (const MarkLayout& m : l.marksOnTop) {
        out.marksOnTop.push_back(placeMark(m, l));
    }
    out.titles.resize(l.titles.size());
    for (std::size_t k = 0; k < l.titles.size(); ++k) {
        if (onTop(l.titles[k])) {
            continue;
        }
        double labelWidth = 0;
        for (std::size_t i = 0; i < l.axes.size(); ++i) {
            if (l.axes[i].axis->title() == l.titles[k].box) {
                labelWidth = widest[i];
            }
        }
        out.titles[k] = placeTitle(l, k, labelWidth);
    }
    placeTopTitles(l, out.titles);
    return out;
}

QString titleOnTwoLines(const QString& text) {
    if (text.contains(QLatin1Char('\n'))) {
        return {};
    }
    const double middle = text.size() / 2.0;
    qsizetype best = -1;
    for (qsizetype i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == QLatin1Char(' ') &&
            (best < 0 || std::abs(i - middle) < std::abs(best - middle))) {
            best = i;
        }
    }
    if (best > 0) {
        return text.left(best) + QLatin1Char('\n') + text.mid(best + 1);
    }
    const qsizetype cut = syllableBreak(text);
    if (cut < 0) {
        return {};
    }
    return text.left(cut) + QStringLiteral("-\n") + text.mid(cut);
}

QRectF inkOf(const PlacedText& t) {
    const QFontMetricsF fm(t.font);
    QRectF ink;
    double top = t.rect.top();
    for (const QString& line : t.text.split(QLatin1Char('\n'))) {
        const double advance = fm.horizontalAdvance(line);
        double left = t.rect.left();
        if (t.flags & Qt::AlignRight) {
            left = t.rect.right() - advance;
        } else if (t.flags & Qt::AlignHCenter) {
            left = t.rect.center().x() - advance / 2;
        }
        if (!line.isEmpty()) {
            ink |= fm.tightBoundingRect(line).translated(left, top + fm.ascent());
        }
        top += fm.lineSpacing();
    }
    return t.turned ? turnedBox(t.origin, ink) : ink;
}

void drawPlaced(QPainter& p, const PlacedText& t) {
    if (t.text.isEmpty() || !t.colour.visible()) {
        return;
    }
    p.setFont(t.font);
    p.setPen(qcolour(t.colour));
    if (!t.turned) {
        p.drawText(t.rect, t.flags, t.text);
        return;
    }
    p.save();
    p.translate(t.origin);
    p.rotate(-90);
    p.drawText(t.rect, t.flags, t.text);
    p.restore();
}

}  // namespace lanewise::chartkit
