#include "platform/chartkit/ChartTexts.h"

#include "platform/AppEnd.h"
#include "platform/ShapedText.h"
#include "platform/chartkit/Hyphenation.h"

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
// The smallest size a horizontal axis's category names (months, sets) are drawn at to keep
// every one of them before every second is left out: smaller, a word reads poorly.
constexpr double kCategoryFloor = 7;
// A title above the plot stands this high over its top, clear of the top tick labels that
// reach above it.
constexpr double kAbovePlot = 5;
// How many times the titles are placed again to part those whose glyphs come too close.
constexpr int kTitleRounds = 6;

// A space of a font: what a title's glyphs keep from another title's and from the edge.
double spaceOf(const QFont& font) {
    return textAdvance(font, QStringLiteral(" "));
}

// The distance between two rectangles: 0 where they meet or overlap.
double apart(const QRectF& a, const QRectF& b) {
    const double dx = std::max({0.0, a.left() - b.right(), b.left() - a.right()});
    const double dy = std::max({0.0, a.top() - b.bottom(), b.top() - a.bottom()});
    return std::hypot(dx, dy);
}

// Whether two texts' glyphs stand the gap (a pixel unless told) apart. Glyphs reach out of
// their boxes by a little at most (a whole pixel of rounding, and an italic's or a large
// letter's overhang): boxes farther apart than that are not measured.
bool inksApart(const PlacedText& a, const PlacedText& b, double gap = kTextsApart) {
    const auto reach = [](const PlacedText& t) {
        const double r = 1 + t.font.pointSizeF() / 5;
        return t.box.adjusted(-r, -r, r, r);
    };
    if (apart(reach(a), reach(b)) >= gap) {
        return true;
    }
    return apart(inkOf(a), inkOf(b)) >= gap;
}

QColor qcolour(const Rgba& c) {
    return QColor(c.r, c.g, c.b, c.a);
}

// A font of the given size, or none below 1 point: such text is not drawn. Each thread keeps
// the fonts it made last and hands out copies of them: a font made afresh looks its glyphs'
// engine up in the font database at its first measure, and a chart measures every text, while
// a copy shares the engine found for the font it was copied from. The application's font is
// part of what a kept one stands for, so a change of it makes fonts anew.
std::optional<QFont> fontOf(const QString& family, double size) {
    if (!(size >= 1) || !std::isfinite(size)) {
        return std::nullopt;
    }
    const double points = std::min(size, 500.0);
    struct Made {
        QFont base;
        QString family;
        double points;
        QFont font;
    };
    constexpr std::size_t kKept = 16;
    thread_local std::deque<Made> made;
    thread_local ForgetAtAppEnd forgetting([] { made.clear(); });
    const QFont base;
    const auto it = std::find_if(made.begin(), made.end(), [&](const Made& m) {
        return m.points == points && m.family == family && m.base == base &&
               m.base.resolveMask() == base.resolveMask();
    });
    if (it != made.end()) {
        if (it != made.begin()) {
            std::rotate(made.begin(), it, it + 1);
        }
        return made.front().font;
    }
    QFont font = base;
    if (!family.isEmpty()) {
        font.setFamily(family);
    }
    font.setPointSizeF(points);
    forgetting.arm();
    made.push_front({base, family, points, font});
    if (made.size() > kKept) {
        made.pop_back();
    }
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

// The size of an axis's tick labels, and the widest a label may be: the default size, or for
// a vertical axis whose widest label would reach the next axis line on its side, smaller in
// half points until it stands a pixel clear of that line, down to the floor.
struct LabelFit {
    double size = kDefaultLabelSize;
    double room = std::numeric_limits<double>::infinity();
};

LabelFit labelSize(const ChartLayout& l, const AxisLayout& a) {
    LabelFit fit;
    if (!a.vertical) {
        return fit;
    }
    const double dir = a.labelSide;
    const double start = a.line + dir * (kTickLength + kLabelGap);
    // A line of one pixel at x fills the column from x to x + 1.
    for (const AxisLayout& o : l.axes) {
        if (&o == &a || !o.shown || !o.vertical || (o.line - a.line) * dir <= 0) {
            continue;
        }
        fit.room =
            std::min(fit.room, (dir < 0 ? start - (o.line + 1) : o.line - start) - kLabelClear);
    }
    while (fit.size > kLabelFloor) {
        const std::optional<QFont> font = fontOf({}, fit.size);
        double widest = 0;
        for (const Tick& t : a.ticks) {
            if (!t.label.isEmpty()) {
                widest = std::max(widest, textAdvance(*font, t.label));
            }
        }
        if (widest <= fit.room + 0.01) {
            break;
        }
        fit.size = smallerSize(fit.size, kLabelFloor);
    }
    return fit;
}

// What an axis's labels keep between their glyphs: a pixel between the rows of a vertical
// axis, a space of their font between the words of a horizontal one, where a pixel or two
// would run two names into one ("NovembreDécembre").
double labelGap(const AxisLayout& a, const QFont& font) {
    return a.vertical ? kTextsApart : spaceOf(font);
}

// Whether every step-th of an axis's labels stands the gap from the one before it.
bool labelsApart(const std::vector<PlacedText>& labels, double gap, std::size_t step = 1) {
    for (std::size_t i = step; i < labels.size(); i += step) {
        if (!inksApart(labels[i - step], labels[i], gap)) {
            return false;
        }
    }
    return true;
}

// Keeps an axis's labels the gap apart: all of them, or every second from the first, or
// every third and so on, up to the two ends; the first alone where even those meet.
void thinLabels(std::vector<PlacedText>& labels, double gap) {
    const std::size_t n = labels.size();
    const auto clearEvery = [&](std::size_t step) { return labelsApart(labels, gap, step); };
    std::size_t step = 1;
    while (step < n && !clearEvery(step)) {
        ++step;
    }
    std::vector<PlacedText> kept;
    for (std::size_t i = 0; i < n; i += step) {
        kept.push_back(std::move(labels[i]));
    }
    labels = std::move(kept);
}

// A name along a mark's line that runs past the plot's foot would cross the x axis and its
// labels: it is shortened to its last word (a set's number), or left out where even that
// does not fit. A name across the plot (a zone's, at its middle) whose glyphs run past the
// plot's top or foot moves up or down into it, since beyond the plot it stands on the chart's
// background in a colour chosen for the zone's band; in a plot lower than its glyphs it stands
// at the plot's middle.
std::optional<PlacedText> withinPlot(std::optional<PlacedText> name, const MarkLayout& m,
                                     const ChartLayout& l) {
    const double foot = l.plot.y() + l.plot.height();
    if (name && !name->turned && !m.vertical) {
        const QRectF ink = inkOf(*name);
        const double dy = ink.height() > l.plot.height()
                              ? l.plot.y() + l.plot.height() / 2.0 - ink.center().y()
                          : ink.top() < l.plot.y() ? l.plot.y() - ink.top()
                          : ink.bottom() > foot    ? foot - ink.bottom()
                                                   : 0;
        name->rect.translate(0, dy);
        name->box.translate(0, dy);
        return name;
    }
    if (!name || !name->turned || name->box.bottom() <= foot + 0.01) {
        return name;
    }
    const qsizetype blank = name->text.lastIndexOf(QLatin1Char(' '));
    if (blank > 0 && blank + 1 < name->text.size()) {
        MarkLayout shortened = m;
        Mark mark = *m.mark;
        mark.label.text = name->text.mid(blank + 1);
        shortened.mark = &mark;
        std::optional<PlacedText> last = placeMark(shortened, l);
        if (last && last->box.bottom() <= foot + 0.01) {
            return last;
        }
    }
    return std::nullopt;
}

// A name across the plot (a zone's, at its middle) that meets a name along a mark's line
// moves sideways to the nearest place within the plot clear of all of them, or is left out
// where it finds none.
void clearOfTurnedNames(ChartTexts& texts, const ChartLayout& l) {
    std::vector<QRectF> turned;
    for (const auto* marks : {&texts.marksBehind, &texts.marksOnTop}) {
        for (const std::optional<PlacedText>& t : *marks) {
            if (t && t->turned) {
                turned.push_back(inkOf(*t));
            }
        }
    }
    if (turned.empty()) {
        return;
    }
    const QRectF plot(l.plot);
    for (auto* marks : {&texts.marksBehind, &texts.marksOnTop}) {
        for (std::optional<PlacedText>& t : *marks) {
            if (!t || t->turned) {
                continue;
            }
            const QRectF ink = inkOf(*t);
            const auto clearAt = [&](double dx) {
                const QRectF moved = ink.translated(dx, 0);
                for (const QRectF& r : turned) {
                    if (apart(moved, r) < kTextsApart) {
                        return false;
                    }
                }
                return true;
            };
            if (clearAt(0)) {
                continue;
            }
            std::vector<double> shifts;
            for (const QRectF& r : turned) {
                shifts.push_back(r.left() - kTextsApart - 0.01 - ink.right());
                shifts.push_back(r.right() + kTextsApart + 0.01 - ink.left());
            }
            std::sort(shifts.begin(), shifts.end(),
                      [](double a, double b) { return std::abs(a) < std::abs(b); });
            const auto fits = [&](double dx) {
                const QRectF moved = ink.translated(dx, 0);
                return moved.left() >= plot.left() && moved.right() <= plot.right() && clearAt(dx);
            };
            const auto found = std::find_if(shifts.begin(), shifts.end(), fits);
            if (found == shifts.end()) {
                t.reset();
                continue;
            }
            t->rect.translate(*found, 0);
            t->box.translate(*found, 0);
        }
    }
}

// A mark's name that still meets a tick label, a title or a mark's name drawn before it is
// left out; the same name again at the same place (a zone's, named for every set) is one.
void leaveOutMeetingNames(ChartTexts& out) {
    std::vector<const PlacedText*> drawn;
    for (const std::vector<PlacedText>& labels : out.labels) {
        for (const PlacedText& t : labels) {
            drawn.push_back(&t);
        }
    }
    for (const PlacedText& t : out.titles) {
        if (!t.text.isEmpty() && t.colour.visible()) {
            drawn.push_back(&t);
        }
    }
    std::vector<const PlacedText*> names;
    for (auto* marks : {&out.marksBehind, &out.marksOnTop}) {
        for (std::optional<PlacedText>& t : *marks) {
            if (!t || std::any_of(names.begin(), names.end(), [&](const PlacedText* o) {
                    return o->text == t->text && o->box == t->box;
                })) {
                continue;
            }
            const auto meets = [&](const PlacedText* o) { return !inksApart(*o, *t); };
            if (std::any_of(drawn.begin(), drawn.end(), meets) ||
                std::any_of(names.begin(), names.end(), meets)) {
                t.reset();
            } else {
                names.push_back(&*t);
            }
        }
    }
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
    bool fits = true;  // false: at the floor, as whole as it can be, in no room that holds it
};

bool fitsIn(const QFont& font, const QString& text, Room room) {
    const QSizeF size = textSize(font, text);
    // A hundredth of a pixel is rounding, not a lack of room.
    return size.width() <= room.along + 0.01 && size.height() <= room.across + 0.01;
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
        fit = Fit{two.isEmpty() ? box.text : two, floor, false};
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

// Where a title's box may go: the chart, less what was taken from it where the title's
// glyphs came too close to the chart's edge or to another title's.
struct Limits {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
};

// The stretch above the plot a top title takes beside its axis: from its axis to the next
// title's on the side it grows to (halfway where that one grows towards it), or to the
// chart's edge; centred on its axis when it stands centred.
Span besideSpan(const ChartLayout& l, std::size_t k, const Limits& limits) {
    const TitleLayout& t = l.titles[k];
    const double at = t.anchor.x();
    double left = limits.left;
    double right = limits.right;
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
    // An axis beyond where the title may go (an edge, or a neighbour too close) leaves it
    // no room beside it: the title then takes the room its neighbours leave.
    const double from = std::clamp(at, limits.left, std::max(limits.left, limits.right));
    if (t.alignment == kTopLeft2) {
        return {std::min(left, from), from};
    }
    if (t.alignment == kTopRight2) {
        return {from, std::max(right, from)};
    }
    const double half = std::max(0.0, std::min(from - left, right - from));
    return {from - half, from + half};
}

// Where a text of a width goes above the plot: at its axis as its alignment says, moved
// along within the span where the room beside its axis cannot hold it.
Span placedSpan(const TitleLayout& t, double width, Span within) {
    const double at = t.anchor.x();
    double left = t.alignment == kTopLeft2    ? at - width
                  : t.alignment == kTopRight2 ? at
                                              : at - width / 2;
    // As wide as the stretch, give or take the hundredth a fit allows.
    if (width <= within.width() + 0.01) {
        left = std::max(within.left, std::min(left, within.right - width));
    }
    return {left, left + width};
}

// The room of a title along its axis: the chart's height about its centre; across, from its
// place to the nearest other axis on its side (whose labels lie beyond it), or the edge.
Room besideRoom(const ChartLayout& l, const AxisLayout& a, QPointF origin, double dir,
                const Limits& limits) {
    double limit = dir < 0 ? limits.left : limits.right;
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
    return {2 * std::max(0.0, std::min(y - limits.top, limits.bottom - y)),
            std::max(0.0, dir < 0 ? origin.x() - limit : limit - origin.x())};
}

PlacedText placeTitle(const ChartLayout& l, std::size_t k, double labelWidth,
                      const Limits& limits) {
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
        room = {2 * std::max(0.0, std::min(x - limits.left, limits.right - x)),
                std::max(0.0, limits.bottom - anchor.y())};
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
        room = axis ? besideRoom(l, *axis, *turnedAt, dir, limits) : Room{1e9, 1e9};
    }
    const Fit fit = fitTitle(box, room, room);
    const std::optional<QFont> font = fontOf(box.font, fit.size);
    PlacedText title = placed(fit.text, *font, t.colour, anchor, align, turnedAt);
    title.fits = fit.fits;
    return title;
}

// The titles above the plot. Each is fitted beside its axis first; those that fit there at
// their own size keep that place. The others then take the room their neighbours leave on
// both sides, the chart's free edges too, from left to right, and again while one of them
// finds more room than it had (a neighbour fitted later may take less than its place).
void placeTopTitles(const ChartLayout& l, const std::vector<Limits>& limits,
                    std::vector<PlacedText>& out) {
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
        Top top{k, besideSpan(l, k, limits[k]), {}, {}, {}};
        const double bottom = t.anchor.y() - kAbovePlot;
        top.room = {top.beside.width(), std::max(0.0, bottom - limits[k].top)};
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
        Span free{limits[top.k].left, limits[top.k].right};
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
        out[top.k].fits = top.fit.fits;
    }
}

constexpr double kPastRounding = 0.01;

// Narrows where a title's box may go so that its glyphs stand a gap clear of another text's:
// on the side that takes the least, of those its place lets it give way on (a title above
// the plot keeps its foot there, one beside its axis the side towards it, one below the plot
// its head).
void giveWay(const TitleLayout& t, const PlacedText& title, const QRectF& ink, const QRectF& other,
             double gap, Limits& limits) {
    const bool above = onTop(t);
    const bool below = t.alignment == kBottomCenter;
    const QRectF& box = title.box;
    struct Way {
        bool open;
        double need;
        double* limit;
        double to;
    };
    const double up = ink.bottom() - (other.top() - gap);
    const double down = other.bottom() + gap - ink.top();
    const double leftwards = ink.right() - (other.left() - gap);
    const double rightwards = other.right() + gap - ink.left();
    const Way ways[] = {
        {!above, up, &limits.bottom, box.bottom() - up - kPastRounding},
        {!below, down, &limits.top, box.top() + down + kPastRounding},
        {above || below || t.alignment == kRight, leftwards, &limits.right,
         box.right() - leftwards - kPastRounding},
        {above || below || t.alignment == kLeft, rightwards, &limits.left,
         box.left() + rightwards + kPastRounding},
    };
    const Way* least = nullptr;
    for (const Way& w : ways) {
        if (w.open && w.need > 0 && (!least || w.need < least->need)) {
            least = &w;
        }
    }
    if (!least) {
        return;
    }
    double& limit = *least->limit;
    limit = least->limit == &limits.bottom || least->limit == &limits.right
                ? std::min(limit, least->to)
                : std::max(limit, least->to);
}

// Where a title's glyphs come closer than a space to the chart's edge, or to another title's
// (a space of the larger font), or within a pixel of a tick label's, narrows where the boxes
// may go by what was missing. Of two titles above the plot, one moved off its axis gives way
// to one that stands at its own, and of two at their axes the one growing towards the other
// (both, by half, where both do or neither); a title beside its axis or below the plot gives
// way to one above it. Returns whether any came too close.
bool partTitles(const ChartLayout& l, const ChartTexts& texts, std::vector<Limits>& limits) {
    const std::vector<PlacedText>& titles = texts.titles;
    const QRectF chart(l.chart);
    bool close = false;
    std::vector<QRectF> inks(titles.size());
    // A title that fits in no room is as whole as it can be: the others keep theirs.
    const auto parted = [&](std::size_t k) { return !titles[k].text.isEmpty() && titles[k].fits; };
    for (std::size_t k = 0; k < titles.size(); ++k) {
        if (!parted(k)) {
            continue;
        }
        const QRectF ink = inkOf(titles[k]);
        const QRectF& box = titles[k].box;
        const double space = spaceOf(titles[k].font);
        Limits& at = limits[k];
        const auto missing = [&](double room) { return space - room + kPastRounding; };
        if (ink.left() - chart.left() < space) {
            at.left = std::max(at.left, box.left() + missing(ink.left() - chart.left()));
            close = true;
        }
        if (chart.right() - ink.right() < space) {
            at.right = std::min(at.right, box.right() - missing(chart.right() - ink.right()));
            close = true;
        }
        if (ink.top() - chart.top() < space) {
            at.top = std::max(at.top, box.top() + missing(ink.top() - chart.top()));
            close = true;
        }
        if (chart.bottom() - ink.bottom() < space) {
            at.bottom = std::min(at.bottom, box.bottom() - missing(chart.bottom() - ink.bottom()));
            close = true;
        }
        inks[k] = ink;
        for (const std::vector<PlacedText>& labels : texts.labels) {
            for (const PlacedText& label : labels) {
                if (!inksApart(titles[k], label)) {
                    giveWay(l.titles[k], titles[k], ink, inkOf(label), kTextsApart, at);
                    close = true;
                }
            }
        }
    }
    for (std::size_t i = 0; i < titles.size(); ++i) {
        for (std::size_t j = i + 1; j < titles.size(); ++j) {
            if (!parted(i) || !parted(j)) {
                continue;
            }
            const double space = std::max(spaceOf(titles[i].font), spaceOf(titles[j].font));
            const double d = apart(inks[i], inks[j]);
            if (d >= space) {
                continue;
            }
            close = true;
            if (!onTop(l.titles[i]) || !onTop(l.titles[j])) {
                for (const std::size_t k : {i, j}) {
                    const std::size_t o = k == i ? j : i;
                    if (!onTop(l.titles[k])) {
                        giveWay(l.titles[k], titles[k], inks[k], inks[o], space, limits[k]);
                    }
                }
                continue;
            }
            const bool iFirst = inks[i].center().x() <= inks[j].center().x();
            const std::size_t a = iFirst ? i : j;  // the one on the left
            const std::size_t b = iFirst ? j : i;
            const auto atAxis = [&](std::size_t k) {
                const TitleLayout& t = l.titles[k];
                const double edge = t.alignment == kTopLeft2    ? titles[k].box.right()
                                    : t.alignment == kTopRight2 ? titles[k].box.left()
                                                                : titles[k].box.center().x();
                return std::abs(edge - t.anchor.x()) < 0.01;
            };
            bool aGives = !atAxis(a);
            bool bGives = !atAxis(b);
            if (!aGives && !bGives) {
                aGives = l.titles[a].alignment != kTopLeft2;
                bGives = l.titles[b].alignment != kTopRight2;
            }
            if (!aGives && !bGives) {
                aGives = bGives = true;
            }
            const double share = (space - d + kPastRounding) / (aGives && bGives ? 2 : 1);
            if (aGives) {
                limits[a].right = std::min(limits[a].right, titles[a].box.right() - share);
            }
            if (bGives) {
                limits[b].left = std::max(limits[b].left, titles[b].box.left() + share);
            }
        }
    }
    return close;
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
        const LabelFit fit = labelSize(l, a);
        std::optional<QFont> labelFont = fontOf({}, fit.size);
        if (!labelFont) {
            continue;
        }
        const auto labelsIn = [&](const QFont& font) {
            std::vector<PlacedText> labels;
            for (const Tick& t : a.ticks) {
                // A label that would reach the next axis's line even at the floor is left out.
                if (t.label.isEmpty() || textAdvance(font, t.label) > fit.room + 0.01) {
                    continue;
                }
                if (a.vertical) {
                    widest[i] = std::max(widest[i], textAdvance(font, t.label));
                }
                if (!colour.visible()) {
                    continue;
                }
                labels.push_back(
                    a.vertical
                        ? placed(t.label, font, colour,
                                 QPointF(a.line + dir * (kTickLength + kLabelGap), t.pos),
                                 (dir < 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter)
                        : placed(t.label, font, colour, QPointF(t.pos, a.line + kTickLength + 1),
                                 Qt::AlignHCenter | Qt::AlignTop));
            }
            return labels;
        };
        std::vector<PlacedText> labels = labelsIn(*labelFont);
        // Names of categories side by side that come closer than a space are drawn smaller,
        // a half point at a time, so that each bar keeps its name while a size holds them all.
        if (a.categories && !a.vertical) {
            double size = fit.size;
            while (!labelsApart(labels, labelGap(a, *labelFont)) && size > kCategoryFloor) {
                size = smallerSize(size, kCategoryFloor);
                const std::optional<QFont> smaller = fontOf({}, size);
                std::vector<PlacedText> tried = labelsIn(*smaller);
                if (labelsApart(tried, labelGap(a, *smaller))) {
                    labels = std::move(tried);
                    labelFont = smaller;
                }
            }
        }
        thinLabels(labels, labelGap(a, *labelFont));
        out.labels[i] = std::move(labels);
    }
    for (const MarkLayout& m : l.marksBehind) {
        out.marksBehind.push_back(withinPlot(placeMark(m, l), m, l));
    }
    for (const MarkLayout& m : l.marksOnTop) {
        out.marksOnTop.push_back(withinPlot(placeMark(m, l), m, l));
    }
    clearOfTurnedNames(out, l);
    std::vector<double> labelWidths(l.titles.size(), 0);
    for (std::size_t k = 0; k < l.titles.size(); ++k) {
        for (std::size_t i = 0; i < l.axes.size(); ++i) {
            if (l.axes[i].axis->title() == l.titles[k].box) {
                labelWidths[k] = widest[i];
            }
        }
    }
    std::vector<Limits> limits(l.titles.size(),
                               Limits{0, double(l.chart.width()), 0, double(l.chart.height())});
    for (int round = 0; round < kTitleRounds; ++round) {
        out.titles.assign(l.titles.size(), PlacedText());
        for (std::size_t k = 0; k < l.titles.size(); ++k) {
            if (!onTop(l.titles[k])) {
                out.titles[k] = placeTitle(l, k, labelWidths[k], limits[k]);
            }
        }
        placeTopTitles(l, limits, out.titles);
        if (!partTitles(l, out, limits)) {
            break;
        }
    }
    leaveOutMeetingNames(out);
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
    // One word: at the syllable nearest its middle, with a hyphen.
    qsizetype cut = -1;
    for (const qsizetype at : syllableBreaks(text)) {
        if (cut < 0 || std::abs(at - middle) < std::abs(cut - middle)) {
            cut = at;
        }
    }
    if (cut <= 0 || cut >= text.size()) {
        return {};
    }
    return text.left(cut) + QStringLiteral("-\n") + text.mid(cut);
}

QRectF inkOf(const PlacedText& t) {
    const QFontMetricsF fm(t.font);
    QRectF ink;
    double top = t.rect.top();
    for (const QString& line : t.text.split(QLatin1Char('\n'))) {
        const double advance = textAdvance(t.font, line);
        double left = t.rect.left();
        if (t.flags & Qt::AlignRight) {
            left = t.rect.right() - advance;
        } else if (t.flags & Qt::AlignHCenter) {
            left = t.rect.center().x() - advance / 2;
        }
        if (!line.isEmpty()) {
            ink |= textInk(t.font, line).translated(left, top + fm.ascent());
        }
        top += fm.lineSpacing();
    }
    return t.turned ? turnedBox(t.origin, ink) : ink;
}

bool clippedAway(const QPainter& p, const QRectF& box, double reach) {
    if (!p.hasClipping() || !p.device() || p.device()->devType() != QInternal::Image) {
        return false;
    }
    return !box.normalized()
                .adjusted(-reach, -reach, reach, reach)
                .intersects(p.clipBoundingRect());
}

double textReach(const PlacedText& t, const QPaintDevice& device) {
    // A text is cut at its rectangle where its lines do not fit in it, and otherwise lies in
    // it but for its glyphs' overhang, less than an em.
    const double em = t.font.pixelSize() > 0 ? t.font.pixelSize()
                                             : t.font.pointSizeF() * device.logicalDpiY() / 72.0;
    return std::max(em, 0.0) + 2;
}

void drawPlaced(QPainter& p, const PlacedText& t) {
    if (t.text.isEmpty() || !t.colour.visible()) {
        return;
    }
    if (p.hasClipping() && p.device() && clippedAway(p, t.box, textReach(t, *p.device()))) {
        return;
    }
    p.setFont(t.font);
    p.setPen(qcolour(t.colour));
    if (!t.turned) {
        drawShapedText(p, t.rect, t.flags, t.text);
        return;
    }
    p.save();
    p.translate(t.origin);
    p.rotate(-90);
    drawShapedText(p, t.rect, t.flags, t.text);
    p.restore();
}

}  // namespace lanewise::chartkit
