#pragma once
// Reads a printed PDF back with poppler's tools: the text of a page, and a page as a picture
// at a resolution.

#include <QImage>
#include <QString>

namespace lanewise::testing {

// The number of pages; 0 when the file cannot be read.
int pdfPageCount(const QString& pdf);
// The text of page n counted from 1, laid out as on the page; all pages for n = 0.
QString pdfText(const QString& pdf, int page = 0);
// Page n counted from 1 at dpi dots per inch; a null image when it cannot be made.
QImage pdfPage(const QString& pdf, int page, int dpi);

}  // namespace lanewise::testing
