#pragma once
// Reads a printed PDF back with poppler's tools: the text of a page, and a page as a picture
// at a resolution.

#include <QImage>
#include <QRectF>
#include <QString>
#include <vector>

namespace lanewise::testing {

// The number of pages; 0 when the file cannot be read.
int pdfPageCount(const QString& pdf);
// The text of page n counted from 1, laid out as on the page; all pages for n = 0.
QString pdfText(const QString& pdf, int page = 0);
// A word of a page and its box in points from the page's top-left corner.
struct PdfWord {
    QString text;
    QRectF box;
};
// The words of page n counted from 1, in reading order; none when the file cannot be read.
std::vector<PdfWord> pdfWords(const QString& pdf, int page);
// The number of images the file's pages draw; -1 when the file cannot be read.
int pdfImageCount(const QString& pdf);
// Page n counted from 1 at dpi dots per inch; a null image when it cannot be made.
QImage pdfPage(const QString& pdf, int page, int dpi);

}  // namespace lanewise::testing
