// The Graph Report command's page: the title's name, each chart tab's legend where its
// entries stand and in their colours, the chart at 80 % inside (0, 75)-(639, 354) with its
// one-pixel lines and stems kept, no earlier chart when the print method draws none, and
// legend texts that end before the next entry in every language.
#include "FakeReportsHost.h"
#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "charts/session/SessionChartOptions.h"
#include "platform/Clock.h"
#include "platform/Dates.h"
#include "reports/PrintPreviewWin.h"
#include "reports/ReportCommands.h"
#include "support/BuiltLanguage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QPainter>

namespace lanewise::reports {
namespace {

using testing::FakeHost;

// Differs clearly from the legend's colours: the nearest, 0xCC33FF, is 110 away by the measure in
// inked, whose limit is 60. A match therefore means chart ink and not legend text.
constexpr QColor kChartColour{200, 0, 200};

// At 80 % these 800 by 350 pixels become 640 by 280, which is exactly the chart's place on the
// page.
void fillChart(QImage& chart) {
    chart = QImage(800, 350, QImage::Format_RGB32);
    chart.fill(kChartColour);
}

// The files are for looking at; no test compares them. A failed ASSERT in here leaves only this
// helper: the failure is recorded and the calling test goes on.
void savePng(const QImage& image, const QString& name) {
    const QString folder = QStringLiteral(LANEWISE_BINARY_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(image.save(folder + "/" + name + ".png"));
}

// Whether a pixel of the colour lies in the rectangle.
// Whether the area holds ink of the colour: a thin face's smoothed strokes may cover no pixel
// whole, so a pixel near the colour counts.
bool inked(const QImage& page, const QRect& area, QColor colour) {
    // The right and bottom edges of a QRect belong to it, hence the <= in both loops. The area
    // must lie inside the page, as a pixel outside has no valid colour and would be taken for
    // black.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor ink = page.pixelColor(x, y);
            // Adds up the differences of the three channels. For red text, a pixel of (255, 30,
            // 30) is 60 away and still counts, while white paper is 510 away.
            if (std::abs(ink.red() - colour.red()) + std::abs(ink.green() - colour.green()) +
                    std::abs(ink.blue() - colour.blue()) <=
                60) {
                return true;
            }
        }
    }
    return false;
}

// The language object lives as long as the test, because the composed pages and the expected texts
// both look up the active language.
class GraphPageTest : public ::testing::Test {
protected:
    FakeHost host;
    lanewise::testing::ActiveLanguage english;
};

TEST_F(GraphPageTest, TheTitleNamesTheUserTheClubMemberOrNA) {
    struct Case {
        int user;
        QStringList users;
        QString member;
        QString name;
    } cases[] = {
        {2, {"Ann", "Bea", "Cat"}, "", "Bea"},           {1, {"Ann", "Bea", "Cat"}, "", "Ann"},
        {3, {"Ann", "Bea", "Cat"}, "", "Cat"},           {7, {"Ann", "Bea", "Cat"}, "", "Cat"},
        {2, {"Ann", "", "Cat"}, "Club Kid", "Club Kid"}, {2, {"Ann", "", "Cat"}, "", "NA"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(graphReportName(c.user, c.users[0], c.users[1], c.users[2], c.member), c.name)
            << c.user;
    }
}

TEST_F(GraphPageTest, TheTitleLineIsBoldTextNameAndShortDate) {
    host.userNumber = 2;
    host.users = {"", "Bea", ""};
    const QImage page = composeGraphPage(host);
    QImage expected(page.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        // Paints the expected title with the painter's default font made bold, so the comparison
        // can be pixel for pixel. The inner block ends the painter before the image is read.
        QPainter painter(&expected);
        QFont bold = painter.font();
        bold.setBold(true);
        painter.setFont(bold);
        painter.drawText(0, 40,
                         languageText(texts::GraphReportTitle) + "Bea " + shortDate(today()));
    }
    // Compares the full page width but only the rows above 45, where the legend line begins.
    EXPECT_EQ(page.copy(0, 0, 1000, 45), expected.copy(0, 0, 1000, 45));
}

TEST_F(GraphPageTest, EachTabsLegendStandsAtItsPlacesInItsColours) {
    struct Case {
        int tab;
        PrintMethod method;
        std::vector<int> xs;
        std::vector<quint32> colours;
    } cases[] = {
        {4,
         PrintMethod::ChartPrint,
         {0, 120, 240, 360, 480, 600},
         {0xFF0000, 0xF5B800, 0x3366FF, 0xCC33FF, 0x000000, 0x0AB014}},
        {3,
         PrintMethod::ChartPrint,
         {0, 90, 180, 270, 360, 450, 540, 630},
         {0xFF0000, 0xF5B800, 0x3366FF, 0x00F039, 0xFF6633, 0xCC33FF, 0x000000, 0x0AB014}},
        {2, PrintMethod::MonthPrint, {0, 140, 240}, {0x00F039, 0x3366FF, 0xFF6633}},
        {1,
         PrintMethod::TechniquePrint,
         {0, 120, 240, 360, 480},
         {0xF5B800, 0x0AB014, 0xCC33FF, 0xFF0000, 0x000000}},
        {0, PrintMethod::ProgressPrint, {0, 120, 240}, {0x00F039, 0x3366FF, 0xFF6633}},
    };
    for (const Case& c : cases) {
        host.tab = c.tab;
        // One host serves all the cases, so the record is emptied first; the check below then
        // shows that composing a page calls exactly one print method, once.
        host.printed.clear();
        const GraphLegend legend = graphLegend(c.tab, "m");
        EXPECT_EQ(legend.method, c.method) << c.tab;
        std::vector<int> xs;
        std::vector<quint32> colours;
        for (const LegendEntry& e : legend.entries) {
            xs.push_back(e.x);
            colours.push_back(e.colour);
        }
        EXPECT_EQ(xs, c.xs) << c.tab;
        EXPECT_EQ(colours, c.colours) << c.tab;
        const QImage page = composeGraphPage(host);
        savePng(page, QStringLiteral("graph-page-tab%1").arg(c.tab));
        EXPECT_EQ(host.printed, std::vector<PrintMethod>{c.method}) << c.tab;
        // Each entry's ink, in its colour, stands on the legend line between its x and the
        // next entry's.
        for (size_t i = 0; i < c.xs.size(); ++i) {
            // An entry may use the space up to one pixel before its neighbour, and the last one up
            // to the page's right edge. On tab 2 the ranges are 0 to 139, 140 to 239 and 240 to
            // 999.
            const int right = i + 1 < c.xs.size() ? c.xs[i + 1] - 1 : 999;
            EXPECT_TRUE(inked(page, QRect(QPoint(c.xs[i], 45), QPoint(right, 62)),
                              QColor::fromRgb(c.colours[i])))
                << "tab " << c.tab << " entry " << i + 1;
        }
    }
    // Any other tab has no chart and no legend.
    EXPECT_TRUE(graphLegend(5, "m").entries.empty());
    EXPECT_EQ(graphLegend(-1, "m").method, PrintMethod::None);
}

// Takes the colours from the chart's own defaults instead of fixed numbers, so that changing a
// series colour without its legend entry fails here. The table must stand in the legend's order,
// since entries are compared by index.
TEST_F(GraphPageTest, TheSetsKeyNamesEachSeriesOfTheSetsChartInItsColour) {
    const charts::MeasureColours chart;
    const struct {
        TextId text;
        charts::Colour colour;
    } cases[] = {
        {texts::GraphKeyStrokeLength, chart.strokeLength},
        {texts::GraphKeyStrokes, chart.strokes},
        {texts::GraphKeyDistance, chart.distance},
        {texts::GraphKeyCalories, chart.calories},
        {texts::GraphKeyDuration, chart.duration},
        {texts::GraphKeySpeed, chart.speed},
        {texts::GraphKeyStrokeRate, chart.strokeRate},
        {texts::GraphKeyEfficiency, chart.efficiency},
    };
    const GraphLegend legend = graphLegend(3, "m");
    // Stops the test when the sizes differ, because the loop below uses the legend's index on the
    // table.
    ASSERT_EQ(legend.entries.size(), std::size(cases));
    for (size_t i = 0; i < legend.entries.size(); ++i) {
        EXPECT_EQ(legend.entries[i].text, languageText(cases[i].text)) << i;
        EXPECT_EQ(legend.entries[i].colour, quint32(cases[i].colour))
            << legend.entries[i].text.toStdString();
    }
}

TEST_F(GraphPageTest, TheDistanceEntryCarriesTheUnitOnTheMonthlyAndProgressTabs) {
    const QString distance = languageText(texts::GraphKeyDistance);
    // The unit is added to the text only, and the entry keeps its place. Reading with at makes a
    // missing entry throw instead of reading past the end.
    EXPECT_EQ(graphLegend(2, "yds").entries.at(1).text, distance + "(yds)");
    EXPECT_EQ(graphLegend(2, "yds").entries.at(1).x, 140);
    EXPECT_EQ(graphLegend(0, "m").entries.at(1).text, distance + "(m)");
    EXPECT_EQ(graphLegend(0, "m").entries.at(1).x, 120);
    EXPECT_EQ(graphLegend(3, "m").entries.at(2).text, distance);
}

TEST_F(GraphPageTest, TheChartStandsScaledInItsPlaceAndBelowItThePageIsBlank) {
    host.tab = 2;
    host.drawChart = fillChart;
    const QImage page = composeGraphPage(host);
    // The four corners and a point inside must carry the chart's colour. The points after them
    // start one pixel past the right and bottom edges: 640 is 0 + 640, and 355 is 75 + 280.
    for (const QPoint p :
         {QPoint(0, 75), QPoint(639, 75), QPoint(0, 354), QPoint(639, 354), QPoint(320, 200)}) {
        EXPECT_EQ(page.pixelColor(p), kChartColour) << p.x() << "," << p.y();
    }
    for (const QPoint p : {QPoint(640, 200), QPoint(320, 355), QPoint(999, 795)}) {
        EXPECT_EQ(page.pixelColor(p), QColor(Qt::white)) << p.x() << "," << p.y();
    }
}

TEST_F(GraphPageTest, EveryThinLineOfTheChartKeepsItsInkAtEightyPerCent) {
    // A chart's strokes of one pixel (a letter's stem, a tick, a grid line), one of them at
    // each column and row the 80 % scale could pass over.
    const std::vector<int> lines = {100, 106, 112, 118, 124, 130};
    host.tab = 2;
    // Captures lines by reference, so the callback may run only while this test body does.
    host.drawChart = [&lines](QImage& chart) {
        chart = QImage(800, 350, QImage::Format_RGB32);
        chart.fill(Qt::white);
        for (const int at : lines) {
            // 350 steps cover a column's full height but only the left part of a row. That is
            // enough, as the rows are checked at chart column 300.
            for (int i = 0; i < 350; ++i) {
                chart.setPixel(at, i, qRgb(0, 0, 0));
                chart.setPixel(i, at, qRgb(0, 0, 0));
            }
        }
    };
    const QImage page = composeGraphPage(host);
    savePng(page, QStringLiteral("graph-page-thin-lines"));
    // Gives the lowest grey value in the area, or 255 when it is all white.
    const auto darkest = [&page](const QRect& area) {
        int dark = 255;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                dark = std::min(dark, qGray(page.pixel(x, y)));
            }
        }
        return dark;
    };
    for (const int at : lines) {
        // The scaled position is rarely whole: 106 * 0.8 = 84.8 becomes 84. Looking one pixel to
        // each side, here 83 to 85, finds the line whichever way the scaling rounds.
        const int on = int(at * 0.8);
        // Across the page, at the chart's 300th row and column, away from the other lines.
        EXPECT_LT(darkest(QRect(on - 1, 75 + 240, 3, 1)), 160) << "column " << at;
        EXPECT_LT(darkest(QRect(240, 75 + on - 1, 1, 3)), 160) << "row " << at;
    }
}

TEST_F(GraphPageTest, WithoutANewChartThePageHasTitleAndKeyButNoEarlierChart) {
    // An earlier report's chart, and a print method that draws nothing this time (the laps
    // tab with a log without heart rate).
    fillChart(host.pictures[ReportPicture::ChartPrintPic]);
    host.tab = 4;
    const QImage page = composeGraphPage(host);
    // The old picture is dropped before the print method is called, so a method that draws nothing
    // leaves a null image instead of the previous report's chart.
    EXPECT_TRUE(host.pictures[ReportPicture::ChartPrintPic].isNull());
    EXPECT_FALSE(inked(page, QRect(0, 75, 640, 280), kChartColour));
    // The legend does not depend on the chart: the tab's first entry, in red, is still written
    // between x 0 and 119.
    EXPECT_TRUE(inked(page, QRect(0, 45, 120, 18), QColor::fromRgb(0xFF0000)));
}

TEST_F(GraphPageTest, GraphReportStoresThePageAndKeepsOnePreview) {
    host.tab = 2;
    host.drawChart = fillChart;
    const MainWindowReach reach = [this]() -> ReportsHost* { return &host; };
    EXPECT_TRUE(GraphReport_Action(host, reach));
    PrintPreviewWin* first = PrintPreviewWin::instance().find();
    // Must stop here when there is no preview, as first is used again below.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(host.pictures[ReportPicture::Printpic].size(), QSize(1000, 796));
    // The second report has another tab and no chart, so any chart colour left on the stored page
    // would come from the first one.
    host.tab = 0;
    host.drawChart = {};
    EXPECT_TRUE(GraphReport_Action(host, reach));
    EXPECT_EQ(PrintPreviewWin::instance().find(), first);
    EXPECT_FALSE(
        inked(host.pictures[ReportPicture::Printpic], QRect(0, 75, 640, 280), kChartColour))
        << "the second page replaced the first";
    // The open preview shows the new page too, although its window was not created again.
    EXPECT_EQ(first->Printpic(), host.pictures[ReportPicture::Printpic]);
    PrintPreviewWin::instance().close();
    // Handles the events still waiting after the close while host exists, since reach holds a way
    // to it.
    QApplication::processEvents();
}

TEST(GraphPageTexts, LegendTextsEndBeforeTheNextEntryInEveryLanguage) {
    using lanewise::testing::Language;
    for (Language language :
         {Language::English, Language::Deutsch, Language::Francais, Language::Espanol}) {
        // Lives for one pass of the loop, so a language is in force only while its own legends are
        // built and measured.
        lanewise::testing::ActiveLanguage active(language);
        // A tiny image is enough here: it only gives the painter whose default font is measured.
        QImage page(10, 10, QImage::Format_RGB32);
        QPainter painter(&page);
        const QFontMetrics metrics(painter.font());
        for (int tab = 0; tab <= 4; ++tab) {
            // The longer of the two units the fake host uses, and so the tighter case for the
            // distance entry.
            const GraphLegend legend = graphLegend(tab, "yds");
            // Written as i + 1 < size because size is unsigned: with an empty legend, size - 1
            // would wrap to a huge number. The last entry has no neighbour and is not checked.
            for (size_t i = 0; i + 1 < legend.entries.size(); ++i) {
                const LegendEntry& e = legend.entries[i];
                EXPECT_LT(e.x + metrics.horizontalAdvance(e.text), legend.entries[i + 1].x)
                    << static_cast<int>(language) << " tab " << tab << " \"" << e.text.toStdString()
                    << "\"";
            }
        }
    }
}

}  // namespace
}  // namespace lanewise::reports
