#pragma once
// Drawn texts' boxes as the text checks compare them, and a box as a failure message shows it.

#include <QRectF>
#include <QString>

namespace lanewise::testing {

// Half a pixel of slack: measured widths are fractional, rectangles whole.
inline constexpr double kRectSlack = 0.5;

inline QString rectText(const QRectF& r) {
    return QStringLiteral("(%1, %2) %3 x %4")
        .arg(r.x(), 0, 'f', 1)
        .arg(r.y(), 0, 'f', 1)
        .arg(r.width(), 0, 'f', 1)
        .arg(r.height(), 0, 'f', 1);
}

// Whether `inner` lies within `outer`, give or take the slack.
inline bool within(const QRectF& inner, const QRectF& outer) {
    return inner.left() >= outer.left() - kRectSlack && inner.top() >= outer.top() - kRectSlack &&
           inner.right() <= outer.right() + kRectSlack &&
           inner.bottom() <= outer.bottom() + kRectSlack;
}

}  // namespace lanewise::testing
