#pragma once
// The heart-rate zones explanation picture: a test swim's heart rate over its samples, the
// band its averaged samples fall in, the five zones the band gives, and the three steps of the
// test. Each language has a picture of its own, with its words for heart rate and for a log.
// The layout is computed apart from the painting, so the places of the curve and the texts can
// be checked.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <vector>

namespace lanewise::helppictures {

// A language's picture: the file the language table names for it and the words it shows.
struct ZonesLanguage {
    const char* code;
    QString file;
    QString heartRate;  // the short form the settings window's zone labels use
    QString log;        // what the user selects in step 2
};

// English, Deutsch, Français, Español.
const std::vector<ZonesLanguage>& zonesLanguages();

struct ZonesText {
    QString text;
    QFont font;
    QRectF box;  // drawn in, centred on its height
    int flags = 0;
    QRectF ink;  // the part of box its glyphs take
};

struct ZonesBand {
    QRectF band;
    QColor colour;
    ZonesText name;  // "Z1" … "Z5", beside the chart on a tab of the band's colour
    QRectF tab;
};

struct ZonesLayout {
    QSize size;
    QRectF chart;
    std::vector<ZonesBand> bands;
    QRectF averaged;             // the samples the test averages
    std::vector<QPointF> curve;  // the heart rate, one point a sample
    double curveWidth = 0;
    std::vector<ZonesText> texts;  // the heading, the axes' numbers and the steps
    std::vector<QRectF> stepBoxes;
};

ZonesLayout zonesLayout(const ZonesLanguage& language);
QImage zonesPicture(const ZonesLayout& layout);

}  // namespace lanewise::helppictures
