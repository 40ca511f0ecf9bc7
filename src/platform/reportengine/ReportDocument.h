#pragma once
// A laid-out report as pages: each page painted into a picture for the screen, or all pages
// painted straight onto a printer, so that texts stay texts in a PDF. The plan names its
// pictures; the document holds the images for those names.

#include "platform/reportengine/PagePlan.h"

#include <QHash>
#include <QImage>
#include <QString>

class QPainter;
class QPagedPaintDevice;

namespace lanewise::reportengine {

// Where a placed text's letters stand on its page, in dots, as the page paints them: its
// frame for what fits, more where the text is wider or taller than its frame.
QRectF textBox(const PlacedControl& control);

class ReportDocument {
public:
    ReportDocument() = default;
    explicit ReportDocument(DocumentPlan plan, QHash<QString, QImage> pictures = {});

    int PageCount() const { return plan_.pageCount(); }
    const DocumentPlan& plan() const { return plan_; }
    // The picture of a page counted from 1, white behind what is placed; a null image for a
    // number outside the pages.
    QImage Page(int number) const;
    // Paints every page in order onto the device, one device page each.
    void Print(QPainter& painter, QPagedPaintDevice& device) const;

    // Paints one page with its top-left corner at the painter's origin.
    void paintPage(QPainter& painter, int number) const;

private:
    DocumentPlan plan_;
    QHash<QString, QImage> pictures_;
};

}  // namespace lanewise::reportengine
