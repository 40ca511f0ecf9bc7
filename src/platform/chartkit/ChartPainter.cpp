#include "platform/chartkit/ChartPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <limits>

namespace lanewise::chartkit {

namespace {

constexpr double kTickLength = 4;
constexpr double kLabelGap = 3;
constexpr double kDefaultLabelSize = 8;
constexpr int kStrokePiece = 32;

QColor qcolour(const Rgba& c) {
    return QColor(c.r, c.g, c.b, c.a);
}

QPen pen(const Rgba& c, double width) {
    QPen p(qcolour(c), std::max(1.0, width));
    // Square caps close the joins between the pieces of a long line.
    p.setCapStyle(Qt::SquareCap);
    p.setJoinStyle(Qt::BevelJoin);
    if (!c.dashes.empty()) {
        QList<qreal> pattern;
        for (int d : c.dashes) {
            pattern << std::max(1.0, d / p.widthF());
        }
        if (pattern.size() % 2) {
            pattern << pattern.back();
        }
        p.setDashPattern(pattern);
    }
    return p;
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

// Draws text so that the anchor sits at the given alignment point of its box.
void drawAligned(QPainter& p, const QString& text, const QFont& font, const Rgba& colour,
                 QPointF anchor, Qt::Alignment align) {
    if (text.isEmpty() || !colour.visible()) {
        return;
    }
    p.setFont(font);
    const QFontMetricsF fm(font);
    const QSizeF size = fm.size(0, text);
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
    p.setPen(qcolour(colour));
    const Qt::Alignment inner =
        (align & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter)) | Qt::AlignTop;
    p.drawText(QRectF(QPointF(x, y), size), int(inner), text);
}

void drawSymbolShape(QPainter& p, const DataSetLayout& d, QPointF at) {
    const DataSet& ds = *d.data;
    const double r = ds.symbolSize / 2.0;
    p.setBrush(d.symbolFill.visible() ? QBrush(qcolour(d.symbolFill)) : QBrush(Qt::NoBrush));
    p.setPen(d.symbolEdge.visible() && ds.symbolLineWidth > 0
                 ? pen(d.symbolEdge, ds.symbolLineWidth)
                 : QPen(Qt::NoPen));
    switch (ds.symbol) {
        case kSquareSymbol:
            p.drawRect(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r));
            break;
        case kCircleSymbol:
            p.drawEllipse(at, r, r);
            break;
        default: {
            const QPolygonF diamond({QPointF(at.x(), at.y() - r), QPointF(at.x() + r, at.y()),
                                     QPointF(at.x(), at.y() + r), QPointF(at.x() - r, at.y())});
            p.drawPolygon(diamond);
            break;
        }
    }
}

// Symbols are drawn once into a small picture and then copied to every point.
void drawSymbols(QPainter& p, const DataSetLayout& d) {
    const DataSet& ds = *d.data;
    if (ds.symbol == kNoSymbol || ds.symbolSize <= 0 || ds.symbolSize > 200) {
        return;
    }
    const int half = ds.symbolSize / 2 + ds.symbolLineWidth + 1;
    QImage sprite(2 * half + 1, 2 * half + 1, QImage::Format_ARGB32_Premultiplied);
    sprite.fill(Qt::transparent);
    {
        QPainter sp(&sprite);
        sp.setRenderHint(QPainter::Antialiasing, true);
        drawSymbolShape(sp, d, QPointF(half + 0.5, half + 0.5));
    }
    // Dense series put several points on one pixel; one copy there is enough.
    QPoint last(std::numeric_limits<int>::min(), 0);
    for (const PointLayout& pt : d.points) {
        if (pt.valid) {
            const QPoint at(int(std::floor(pt.at.x())) - half, int(std::floor(pt.at.y())) - half);
            if (at != last) {
                p.drawImage(at, sprite);
                last = at;
            }
        }
    }
}

// A long run's points with those that fall in one pixel column reduced to the column's
// highest and lowest, in the order they come: at a pixel's width the line looks the same,
// with far fewer segments.
std::vector<QPointF> thinned(const std::vector<QPointF>& run) {
    if (run.size() < 512) {
        return run;
    }
    std::vector<QPointF> out;
    out.reserve(run.size());
    std::size_t i = 0;
    while (i < run.size()) {
        const double column = std::floor(run[i].x());
        std::size_t j = i;
        std::size_t top = i;
        std::size_t bottom = i;
        while (j + 1 < run.size() && std::floor(run[j + 1].x()) == column) {
            ++j;
            if (run[j].y() < run[top].y()) {
                top = j;
            }
            if (run[j].y() > run[bottom].y()) {
                bottom = j;
            }
        }
        out.push_back(run[std::min(top, bottom)]);
        if (top != bottom) {
            out.push_back(run[std::max(top, bottom)]);
        }
        i = j + 1;
    }
    return out;
}

// The runs of valid points between missing ones.
std::vector<std::vector<QPointF>> runs(const DataSetLayout& d) {
    std::vector<std::vector<QPointF>> out(1);
    for (const PointLayout& pt : d.points) {
        if (pt.valid) {
            out.back().push_back(pt.at);
        } else if (!out.back().empty()) {
            out.emplace_back();
        }
    }
    return out;
}

void drawLineSet(QPainter& p, const DataSetLayout& d, bool spline) {
    const int width = d.source->lineWidth();
    if (d.colour.visible() && width > 0) {
        p.setPen(pen(d.colour, width));
        p.setBrush(Qt::NoBrush);
        for (const std::vector<QPointF>& run : runs(d)) {
            if (run.size() < 2) {
                continue;
            }
            // A solid line goes as separate segments, which the painter rasterizes directly
            // instead of stroking an outline; at these widths the joins look the same. A
            // dashed one is stroked in pieces that share their end points, since the
            // painter's time for one stroke grows faster than its length.
            if (!spline || run.size() < 3) {
                const std::vector<QPointF> few = thinned(run);
                const int n = int(few.size());
                if (d.colour.dashes.empty()) {
                    std::vector<QLineF> segments;
                    segments.reserve(few.size());
                    for (int i = 0; i + 1 < n; ++i) {
                        segments.emplace_back(few[i], few[i + 1]);
                    }
                    p.drawLines(segments.data(), int(segments.size()));
                    continue;
                }
                for (int i = 0; i + 1 < n; i += kStrokePiece) {
                    p.drawPolyline(few.data() + i, std::min(kStrokePiece + 1, n - i));
                }
                continue;
            }
            // A curve through every point: each span's tangents from its neighbours.
            const int n = int(run.size());
            if (d.colour.dashes.empty()) {
                // Solid: each span flattened to segments a few pixels long, drawn directly.
                std::vector<QLineF> segments;
                for (int i = 0; i + 1 < n; ++i) {
                    const QPointF p0 = run[std::max(0, i - 1)];
                    const QPointF p1 = run[i];
                    const QPointF p2 = run[i + 1];
                    const QPointF p3 = run[std::min(n - 1, i + 2)];
                    const QPointF c1 = p1 + (p2 - p0) / 6;
                    const QPointF c2 = p2 - (p3 - p1) / 6;
                    const double reach =
                        QLineF(p1, c1).length() + QLineF(c1, c2).length() + QLineF(c2, p2).length();
                    const int steps = std::clamp(int(std::ceil(reach / 4)), 1, 32);
                    QPointF from = p1;
                    for (int k = 1; k <= steps; ++k) {
                        const double t = double(k) / steps;
                        const double u = 1 - t;
                        const QPointF to = u * u * u * p1 + 3 * u * u * t * c1 +
                                           3 * u * t * t * c2 + t * t * t * p2;
                        segments.emplace_back(from, to);
                        from = to;
                    }
                }
                p.drawLines(segments.data(), int(segments.size()));
                continue;
            }
            for (int start = 0; start + 1 < n; start += kStrokePiece) {
                QPainterPath path(run[start]);
                for (int i = start; i + 1 < n && i < start + kStrokePiece; ++i) {
                    const QPointF p0 = run[std::max(0, i - 1)];
                    const QPointF p1 = run[i];
                    const QPointF p2 = run[i + 1];
                    const QPointF p3 = run[std::min(n - 1, i + 2)];
                    path.cubicTo(p1 + (p2 - p0) / 6, p2 - (p3 - p1) / 6, p2);
                }
                p.drawPath(path);
            }
        }
    }
    drawSymbols(p, d);
}

void drawBarSet(QPainter& p, const DataSetLayout& d) {
    const int width = d.source->lineWidth();
    for (const PointLayout& pt : d.points) {
        if (!pt.valid) {
            continue;
        }
        if (d.colour.visible()) {
            p.fillRect(pt.bar, qcolour(d.colour));
        }
        if (d.border.visible() && !(d.border == d.colour) && width > 0) {
            p.setPen(pen(d.border, 1));
            p.setBrush(Qt::NoBrush);
            for (int i = 0; i < width && pt.bar.width() > 2 * i && pt.bar.height() > 2 * i; ++i) {
                p.drawRect(pt.bar.adjusted(i, i, -i - 1, -i - 1));
            }
        }
    }
}

void drawMark(QPainter& p, const MarkLayout& m, const ChartLayout& l) {
    const Mark& mark = *m.mark;
    if (m.lineColour.visible() && mark.lineWidth > 0) {
        p.setPen(pen(m.lineColour, mark.lineWidth));
        p.drawLine(m.line);
    }
    const std::optional<QFont> font = fontOf(mark.label.font, mark.label.size);
    if (!font || mark.label.text.isEmpty() || !m.textColour.visible()) {
        return;
    }
    const int align = mark.label.alignment;
    if (m.vertical && std::abs(std::fmod(mark.label.angle, 180.0)) == 90) {
        // Text along the line, reading upwards, its end near the top of the plot area.
        p.save();
        p.translate(m.anchor.x() + (align == kRight  ? 2
                                    : align == kLeft ? -2
                                                     : 0),
                    m.anchor.y() + 3);
        p.rotate(-90);
        const Qt::Alignment side = align == kRight  ? Qt::AlignTop
                                   : align == kLeft ? Qt::AlignBottom
                                                    : Qt::AlignVCenter;
        drawAligned(p, mark.label.text, *font, m.textColour, QPointF(0, 0), Qt::AlignRight | side);
        p.restore();
        return;
    }
    if (m.vertical) {
        drawAligned(p, mark.label.text, *font, m.textColour, m.anchor + QPointF(2, 2),
                    Qt::AlignLeft | Qt::AlignTop);
        return;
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
    drawAligned(p, mark.label.text, *font, m.textColour, at, a);
}

double drawAxis(QPainter& p, const XYChart* /*unused*/, const ChartLayout& l, const AxisLayout& a) {
    const Axis& axis = *a.axis;
    const Rgba line = resolveColour(axis.axisColour(), kLineColor);
    const Rgba ticks = axis.tickColour() == -1 ? line : resolveColour(axis.tickColour());
    const Rgba labels = resolveColour(axis.labelColour(), kTextColor);
    const std::optional<QFont> font = fontOf({}, kDefaultLabelSize);
    double widest = 0;
    p.setRenderHint(QPainter::Antialiasing, false);
    if (!a.vertical) {
        if (line.visible()) {
            p.setPen(pen(line, 1));
            p.drawLine(QPointF(l.plot.x(), a.line), QPointF(l.plot.x() + l.plot.width(), a.line));
        }
        for (const Tick& t : a.ticks) {
            if (ticks.visible()) {
                p.setPen(pen(ticks, 1));
                p.drawLine(QPointF(t.pos, a.line),
                           QPointF(t.pos, a.line + (t.major ? kTickLength : 2)));
            }
            if (font && !t.label.isEmpty()) {
                drawAligned(p, t.label, *font, labels, QPointF(t.pos, a.line + kTickLength + 1),
                            Qt::AlignHCenter | Qt::AlignTop);
            }
        }
        return widest;
    }
    if (line.visible()) {
        p.setPen(pen(line, 1));
        p.drawLine(QPointF(a.line, l.plot.y()), QPointF(a.line, l.plot.y() + l.plot.height()));
    }
    const double dir = a.labelSide;
    for (const Tick& t : a.ticks) {
        if (ticks.visible()) {
            p.setPen(pen(ticks, 1));
            p.drawLine(QPointF(a.line, t.pos), QPointF(a.line + dir * kTickLength, t.pos));
        }
        if (font && !t.label.isEmpty()) {
            widest = std::max(widest, QFontMetricsF(*font).horizontalAdvance(t.label));
            drawAligned(p, t.label, *font, labels,
                        QPointF(a.line + dir * (kTickLength + kLabelGap), t.pos),
                        (dir < 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        }
    }
    return widest;
}

void drawTitle(QPainter& p, const TitleLayout& t, double labelWidth) {
    const std::optional<QFont> font = fontOf(t.box->font, t.box->size);
    if (!font) {
        return;
    }
    switch (t.alignment) {
        case kTopLeft2:
            drawAligned(p, t.box->text, *font, t.colour, t.anchor - QPointF(0, 3),
                        Qt::AlignRight | Qt::AlignBottom);
            return;
        case kTopRight2:
            drawAligned(p, t.box->text, *font, t.colour, t.anchor - QPointF(0, 3),
                        Qt::AlignLeft | Qt::AlignBottom);
            return;
        case kBottomCenter:
            drawAligned(p, t.box->text, *font, t.colour, t.anchor + QPointF(0, kTickLength + 16),
                        Qt::AlignHCenter | Qt::AlignTop);
            return;
        default: {
            const double dir = t.alignment == kLeft ? -1 : 1;
            p.save();
            p.translate(t.anchor.x() + dir * (kTickLength + kLabelGap * 2 + labelWidth),
                        t.anchor.y());
            p.rotate(-90);
            drawAligned(p, t.box->text, *font, t.colour, QPointF(0, 0),
                        Qt::AlignHCenter | (dir < 0 ? Qt::AlignBottom : Qt::AlignTop));
            p.restore();
        }
    }
}

}  // namespace

void drawChart(QPainter& p, const ChartLayout& l) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    if (l.plot.width() > 0 && l.plot.height() > 0 && l.plotBackground.visible()) {
        p.fillRect(l.plot, qcolour(l.plotBackground));
    }
    for (const ZoneLayout& z : l.zones) {
        if (z.colour.visible()) {
            p.fillRect(z.area, qcolour(z.colour));
        }
    }
    if (l.hGrid.visible()) {
        p.setPen(pen(l.hGrid, 1));
        for (double y : l.hGridLines) {
            p.drawLine(QPointF(l.plot.x(), y), QPointF(l.plot.x() + l.plot.width(), y));
        }
    }
    if (l.vGrid.visible()) {
        p.setPen(pen(l.vGrid, 1));
        for (double x : l.vGridLines) {
            p.drawLine(QPointF(x, l.plot.y()), QPointF(x, l.plot.y() + l.plot.height()));
        }
    }
    for (const MarkLayout& m : l.marksBehind) {
        drawMark(p, m, l);
    }
    p.save();
    if (!l.clip.isNull()) {
        p.setClipRect(l.clip);
    }
    for (const DataSetLayout& d : l.dataSets) {
        if (d.source->kind() == LayerKind::Bar) {
            p.setRenderHint(QPainter::Antialiasing, false);
            drawBarSet(p, d);
        } else {
            p.setRenderHint(QPainter::Antialiasing, true);
            drawLineSet(p, d, d.source->kind() == LayerKind::Spline);
        }
    }
    p.restore();
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const MarkLayout& m : l.marksOnTop) {
        drawMark(p, m, l);
    }
    if (l.plotEdge.visible()) {
        p.setPen(pen(l.plotEdge, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(l.plot.adjusted(0, 0, -1, -1));
    }
    std::vector<double> labelWidths;
    for (const AxisLayout& a : l.axes) {
        labelWidths.push_back(a.shown ? drawAxis(p, nullptr, l, a) : 0);
    }
    for (const TitleLayout& t : l.titles) {
        double width = 0;
        for (std::size_t i = 0; i < l.axes.size(); ++i) {
            if (l.axes[i].axis->title() == t.box) {
                width = labelWidths[i];
            }
        }
        drawTitle(p, t, width);
    }
    if (l.edge.visible() && l.chart.width() > 0 && l.chart.height() > 0) {
        p.setPen(pen(l.edge, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(l.chart.adjusted(0, 0, -1, -1));
    }
    p.restore();
}

QImage makeChartPicture(const XYChart& chart) {
    const ChartLayout l = chart.layout();
    // Painting is quickest on premultiplied pixels; the picture is handed out as ARGB32.
    QImage image(std::max(1, chart.width()), std::max(1, chart.height()),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(qcolour(l.background));
    {
        QPainter painter(&image);
        drawChart(painter, l);
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace lanewise::chartkit
