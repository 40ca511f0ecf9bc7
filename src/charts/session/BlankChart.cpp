/*
 * Fills the whole area in the frame colour first, then covers all but its outermost pixels with
 * white, so the frame is what remains.
 */
#include "charts/session/BlankChart.h"

#include <QPainter>

namespace lanewise::charts {

void paintBlankChart(QImage& picture, const QSize& size) {
    if (picture.isNull()) {
        return;
    }
    QPainter painter(&picture);
    painter.fillRect(QRect(QPoint(0, 0), size), QColor(0x82, 0x89, 0x70));
    if (size.width() > 2 && size.height() > 2) {
        painter.fillRect(QRect(1, 1, size.width() - 2, size.height() - 2), Qt::white);
    }
}

}  // namespace lanewise::charts
