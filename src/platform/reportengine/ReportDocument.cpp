#include "platform/reportengine/ReportDocument.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <cmath>

namespace lanewise::reportengine {

namespace {

QColor rgb(quint32 value) {
    return QColor(static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>(value & 0xFF));
}

int alignment(const PlacedControl& c) {
    int flags = Qt::TextDontClip;
    flags |=
        c.textAlign == 1 ? Qt::AlignHCenter : (c.textAlign == 2 ? Qt::AlignRight : Qt::AlignLeft);
    flags |= c.verticalAlign == 1 ? Qt::AlignVCenter
                                  : (c.verticalAlign == 2 ? Qt::AlignBottom : Qt::AlignTop);
    if (!c.multiline) {
        flags |= Qt::TextSingleLine;
    }
    return flags;
}

QFont textFont(const PlacedControl& c) {
    // An empty family is the default face. A named one is tried first and then the default
    // face's own families, which have the widths the layouts were drawn for: on its own a
    // name missing here ("Helvetica") became a wider substitute, and the summary's texts ran
    // into each other.
    QFont font;
    if (!c.font.isEmpty()) {
        font.setFamilies(QStringList{c.font} + font.families());
    }
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(c.textSize))));
    font.setBold(c.bold);
    font.setItalic(c.italic);
    font.setUnderline(c.underline);
    return font;
}

void paintText(QPainter& painter, const PlacedControl& c) {
    painter.setFont(textFont(c));
    painter.setPen(rgb(c.textColor));
    // Texts taller or wider than their frames are drawn whole, not cut.
    painter.drawText(c.frame, alignment(c), c.text);
}

}  // namespace

QRectF textBox(const PlacedControl& control) {
    return QFontMetricsF(textFont(control))
        .boundingRect(control.frame, alignment(control), control.text);
}

ReportDocument::ReportDocument(DocumentPlan plan, QHash<QString, QImage> pictures)
    : plan_(std::move(plan)), pictures_(std::move(pictures)) {}

QImage ReportDocument::Page(int number) const {
    if (number < 1 || number > PageCount()) {
        return {};
    }
    QImage image(static_cast<int>(std::ceil(plan_.pageWidth)),
                 static_cast<int>(std::ceil(plan_.pageHeight)), QImage::Format_RGB32);
    image.fill(Qt::white);
    const int dotsPerMetre = static_cast<int>(std::lround(plan_.resolution / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QPainter painter(&image);
    paintPage(painter, number);
    return image;
}

void ReportDocument::Print(QPainter& painter, QPagedPaintDevice& device) const {
    for (int n = 1; n <= PageCount(); ++n) {
        if (n > 1) {
            device.newPage();
        }
        paintPage(painter, n);
    }
}

void ReportDocument::paintPage(QPainter& painter, int number) const {
    if (number < 1 || number > PageCount()) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const PlacedControl& c : plan_.pages[static_cast<size_t>(number - 1)].controls) {
        if (c.hasBackColor && c.kind != PlacedKind::Line) {
            painter.fillRect(c.frame, rgb(c.backColor));
        }
        switch (c.kind) {
            case PlacedKind::Line:
                painter.setPen(QPen(rgb(c.lineColor), 1));
                painter.drawLine(c.line);
                break;
            case PlacedKind::Picture: {
                const QImage picture = pictures_.value(c.picture);
                if (picture.isNull()) {
                    break;
                }
                if (c.stretch) {
                    painter.drawImage(c.frame, picture);
                } else {
                    // At its own size in the frame's top-left corner, cut at the frame.
                    const QSizeF shown = c.frame.size().boundedTo(QSizeF(picture.size()));
                    painter.drawImage(QRectF(c.frame.topLeft(), shown), picture,
                                      QRectF(QPointF(0, 0), shown));
                }
                break;
            }
            case PlacedKind::Text:
                paintText(painter, c);
                break;
        }
    }
    painter.restore();
}

}  // namespace lanewise::reportengine
