// The Reports menu on the real main window, headless: the Log Report command shows page 1 of
// the selected log in the report window, which pages, zooms and prints the set lines to a
// PDF; the Graph Report command puts the monthly chart on the page of its preview.
#include "support/AppFixture.h"

#include "PrintTestSupport.h"
#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "mainwindow/Window1.h"
#include "platform/Clock.h"
#include "platform/Dates.h"
#include "platform/Files.h"
#include "platform/serial/PortList.h"
#include "platform/usb/FakeUsbNotifier.h"
#include "platform/widgets/ListBoxPopup.h"
#include "platform/widgets/TabPanel.h"
#include "reports/GraphPage.h"
#include "reports/PrintPreviewWin.h"
#include "reports/Window11.h"
#include "store/MasterLogWriter.h"
#include "support/LogBuilder.h"
#include "support/PdfReadBack.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace lanewise::testing {
namespace {

// Each test starts from a data folder whose master log holds one swim, with the main window open
// and that swim selected. The port list and the USB notifier are replaced, so the serial ports and
// USB devices of the machine play no part.
class ReportsOnTheWindowTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Both hooks are set before the window opens and outlive this method; TearDown has to
        // clear them.
        setPortListSource([] { return QList<PortInfo>{}; });
        setUsbNotifierFactory([](QObject* parent) {
            return std::make_unique<FakeUsbNotifier>(QStringList{}, parent);
        });
        // The store is local: the window gets the log only through MasterLog.csv, so the file has
        // to be written before openMainWindow. The three sets add up to the log's own duration, 6
        // + 10 + 4 = 20 minutes, over 16 + 24 + 8 = 48 laps.
        Store store;
        ASSERT_TRUE(store.addLog(
            day, makeLog({.time = "07:30:00",
                          .duration = "00:20:00",
                          .calories = 50,
                          .sets = {{.laps = 16, .duration = "00:06:00", .strokes = 14},
                                   {.laps = 24, .duration = "00:10:00", .strokes = 15},
                                   {.laps = 8, .duration = "00:04:00", .strokes = 16}}})));
        ASSERT_TRUE(ensureDataFolder());
        ASSERT_TRUE(masterlog::writeTo(dataFile("MasterLog.csv"), store, true).ok());
        w = openMainWindow();
        selectTheLog();
    }
    // Shows the day's one log in the open main window, its sets in the set table.
    void selectTheLog() {
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        // The date has to be in the window's state before SelectLog and DrawLogs run, as neither
        // takes it as an argument.
        w->state().drawlogdate = QDateTime(day, QTime(0, 0));
        w->SelectLog();
        w->DrawLogs();
        flush();
        ListBox& logs = *w->controls().LogDetails();
        QTest::mouseClick(logs.viewport(), Qt::LeftButton, {}, cellCentre(logs, 3, 0));
        flush();
        // Three rows are the three sets that SetUp stored, which proves the selection before a
        // test builds on it.
        ASSERT_EQ(w->controls().SetDetails()->rowCount(), 3);
    }
    // The hooks are cleared after the base class has finished, so they stay in force during its
    // teardown and the next test does not inherit them.
    void TearDown() override {
        AppFixture::TearDown();
        setUsbNotifierFactory({});
        setPortListSource({});
    }

    // The fifth of the current month, whatever today is: on 28 May and on 2 May alike it is 5 May.
    const QDate day = QDate(lanewise::today().year(), lanewise::today().month(), 1).addDays(4);
    // Not owned here. A test that closes the window and opens the app again has to take the new
    // pointer from app().mainWindow() before it uses w.
    Window1* w = nullptr;
    // The printed PDFs go here; the folder and its files are removed with the fixture object.
    QTemporaryDir dir;
};

// The expected texts are read from the window's own set table, so the test compares the report
// with what the user sees and not with a fixed format.
TEST_F(ReportsOnTheWindowTest, LogReportShowsPageOneThatPagesZoomsAndPrintsTheSets) {
    w->runCommand("LogReport");
    flush();
    reports::Window11* window = reports::Window11::instance().find();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    reports::ReportViewer* viewer = window->ReportViewer1();
    ASSERT_NE(viewer->document(), nullptr);
    EXPECT_EQ(viewer->currentPage(), 1);
    const auto& page = viewer->document()->plan().pages.at(0);
    EXPECT_TRUE(
        page.first("Label1")->text.startsWith(languageText(texts::LogReportTitle) + "1 - "));
    QStringList durations;
    // Field10 occurs once for each printed set line. Comparing whole lists checks the number and
    // the order of the lines as well as their texts.
    for (const auto* field : page.named("Field10")) {
        durations << field->text;
    }
    EXPECT_EQ(durations, QStringList({w->controls().SetDetails()->cell(0, 1),
                                      w->controls().SetDetails()->cell(1, 1),
                                      w->controls().SetDetails()->cell(2, 1)}));
    // One click on each button has to bring the viewer back to the page it started on.
    viewer->PushButton2()->click();
    viewer->PushButton1()->click();
    EXPECT_EQ(viewer->currentPage(), 1);
    QTest::mouseClick(viewer->Canvas1(), Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_TRUE(viewer->Zoomed);
    window->grab().save(QStringLiteral(LANEWISE_BINARY_DIR "/screenshots/report-window-app.png"));

    const QString pdf = dir.filePath("log.pdf");
    // The answers have to be in place before the click: the click prints straight into the PDF,
    // which is read on the next line.
    reports::testing::PrintAnswers answers(pdf, QPageLayout::Portrait);
    viewer->PushButton3()->click();
    const QString text = pdfText(pdf);
    for (int row = 0; row < 3; ++row) {
        EXPECT_TRUE(text.contains(w->controls().SetDetails()->cell(row, 1))) << row;
    }
    // A duration could also occur elsewhere on the page, so the set lines are counted by their own
    // wording too, as in "Set 1".
    EXPECT_EQ(text.count(QRegularExpression("Set\\s+\\d")), 3) << text.toStdString();
}

// The words of a text, each to be found in a PDF's text.
QStringList wordsOf(const QString& text) {
    // Text read back from a PDF may be spaced or broken into lines differently from the text that
    // was printed, so only single words are compared. An empty text gives no words and therefore
    // no expectation.
    return text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
}

// One pass for each language column. Every pass prints the sets chart to a PDF and looks for its
// words in the language then in force.
TEST_F(ReportsOnTheWindowTest, ThePrintedGraphReportHoldsItsTitleKeyAndAxisTitlesAsText) {
    for (const char* column : {"7", "8", "9", "10"}) {
        SCOPED_TRACE(column);
        // The first pass uses the window that SetUp opened. The others store their column while
        // the app is closed and then open it again; w has to be replaced before selectTheLog uses
        // it.
        if (QByteArray(column) != "7") {
            closeAll();
            storeLanguage(column);
            app().Event_Open();
            flush();
            w = app().mainWindow();
            selectTheLog();
        }
        w->controls().Graphs()->setValue(3);
        flush();
        w->runCommand("GraphReport");
        flush();
        reports::PrintPreviewWin* preview = reports::PrintPreviewWin::instance().find();
        ASSERT_NE(preview, nullptr);
        // A file for each column, so a pass that prints nothing cannot pass on the PDF of the one
        // before.
        const QString pdf = dir.filePath(QStringLiteral("graph-%1.pdf").arg(column));
        reports::testing::PrintAnswers answers(pdf, QPageLayout::Landscape);
        preview->PrintButton()->click();
        ASSERT_EQ(pdfPageCount(pdf), 1);
        pdfPage(pdf, 1, 150)
            .save(QStringLiteral(LANEWISE_BINARY_DIR "/screenshots/graph-report-printed-%1.png")
                      .arg(column));
        const QString text = pdfText(pdf);
        QStringList expected = wordsOf(languageText(texts::GraphReportTitle));
        expected << wordsOf(shortDate(lanewise::today()));
        // The legend is asked for with the same tab number, 3, and the same units as the chart, so
        // its entries are those the page should show.
        for (const reports::LegendEntry& entry :
             reports::graphLegend(3, w->state().Units()).entries) {
            expected << wordsOf(entry.text);
        }
        // The sets chart's two axis titles, distance and duration, and its set labels.
        expected << wordsOf(languageText(texts::ChartPrintDistance))
                 << wordsOf(languageText(texts::ChartPrintDuration))
                 << wordsOf(languageText(texts::ChartPrintSetWord));
        // This is a plain search for each word: it proves that the word is there as text, not
        // where it stands or in what order.
        for (const QString& word : expected) {
            EXPECT_TRUE(text.contains(word)) << word.toStdString() << " in\n" << text.toStdString();
        }
        // Closed before the next pass, so that the preview found there is the one its own command
        // opened.
        reports::PrintPreviewWin::instance().close();
        flush();
    }
}

// Three years of daily swims: the progress chart prints a diamond for each day's three
// measures. The printed page draws them as shapes, with no picture copied in for each, so the
// file stays small and the chart sharp on paper; its texts stay text.
TEST_F(ReportsOnTheWindowTest, ThePrintedProgressChartOfYearsOfSwimsIsShapesNotPictures) {
    Store store;
    const QDate first = day.addYears(-3);
    // The days run up to but not including the fixture's day, some 1095 of them, which makes over
    // 3000 diamonds.
    for (QDate d = first; d < day; d = d.addDays(1)) {
        // The values vary with the day of the year so that the points spread over the chart: day
        // 75 gives 20 + 35 = 55 laps and 200 + 75 = 275 calories. The laps stay within 20 to 59.
        const int lengths = 20 + d.dayOfYear() % 40;
        ASSERT_TRUE(store.addLog(
            d, makeLog({.time = "07:30:00",
                        .duration = "00:40:00",
                        .calories = 200 + d.dayOfYear() % 90,
                        .sets = {{.laps = lengths, .duration = "00:30:00", .strokes = 15}}})));
    }
    ASSERT_TRUE(masterlog::writeTo(dataFile("MasterLog.csv"), store, true).ok());
    // The window is opened again so that it reads the master log just written.
    closeAll();
    app().Event_Open();
    flush();
    w = app().mainWindow();
    ASSERT_NE(w, nullptr);
    w->controls().Graphs()->setValue(0);
    flush();
    w->runCommand("GraphReport");
    flush();
    reports::PrintPreviewWin* preview = reports::PrintPreviewWin::instance().find();
    ASSERT_NE(preview, nullptr);
    const QString pdf = dir.filePath("progress.pdf");
    reports::testing::PrintAnswers answers(pdf, QPageLayout::Landscape);
    preview->PrintButton()->click();
    ASSERT_EQ(pdfPageCount(pdf), 1);
    EXPECT_EQ(pdfImageCount(pdf), 0);
    // A page of paper, whatever the chart on it, takes less than a megabyte.
    EXPECT_LT(QFileInfo(pdf).size(), 1 << 20);
    const QString text = pdfText(pdf);
    for (const reports::LegendEntry& entry : reports::graphLegend(0, w->state().Units()).entries) {
        for (const QString& word : wordsOf(entry.text)) {
            EXPECT_TRUE(text.contains(word)) << word.toStdString();
        }
    }
    // At four dots a page pixel the chart's frame, (0, 75)-(639, 354), holds the distance's
    // diamonds in their own blue.
    constexpr int kDots = 4;
    // A page pixel is 1/72 inch, so four dots for each make 288 dots per inch.
    const QImage page = pdfPage(pdf, 1, 72 * kDots);
    page.save(QStringLiteral(LANEWISE_BINARY_DIR "/screenshots/graph-report-printed-progress.png"));
    // The page starts at the print's origin on the paper, so every probe is moved by it, at the
    // picture's scale.
    const QPoint o = answers.origin * kDots;
    int blue = 0;
    for (int y = 75 * kDots; y < 355 * kDots; y += 2) {
        for (int x = 0; x < 640 * kDots; x += 2) {
            // The mask drops the alpha byte. Only dots of exactly this blue count, not the blended
            // ones at a shape's edge. Every second dot is probed both ways, 1280 by 560 probes in
            // all.
            blue += (page.pixel(o + QPoint(x, y)) & 0xFFFFFF) == 0x3366FF;
        }
    }
    EXPECT_GT(blue, 1000);
}

TEST_F(ReportsOnTheWindowTest, GraphReportPutsTheMonthlyChartOnThePreviewsPage) {
    w->controls().Graphs()->setValue(2);
    flush();
    w->runCommand("GraphReport");
    flush();
    reports::PrintPreviewWin* preview = reports::PrintPreviewWin::instance().find();
    ASSERT_NE(preview, nullptr);
    const QImage page = preview->Printpic();
    ASSERT_EQ(page.size(), QSize(1000, 796));
    // The preview has to show the very page that the main window composed, pixel for pixel.
    EXPECT_EQ(page, w->pictures().Printpic);
    EXPECT_EQ(w->pictures().ChartPrintPic.size(), QSize(800, 350));
    int inked = 0;
    for (int y = 75; y <= 354; y += 4) {
        for (int x = 0; x <= 639; x += 4) {
            inked += page.pixelColor(x, y) != QColor(Qt::white);
        }
    }
    EXPECT_GT(inked, 100) << "the chart inside (0, 75)-(639, 354)";
    // The 800 by 350 chart fits the 640 by 280 frame at a scale of 0.8. Drawn at its full size it
    // would reach column 799 and fail here.
    for (int x = 640; x < 1000; x += 7) {
        EXPECT_EQ(page.pixelColor(x, 200), QColor(Qt::white)) << x;
    }
    preview->grab().save(QStringLiteral(LANEWISE_BINARY_DIR "/screenshots/preview-app.png"));
}

// Inked probes inside the chart frame, (0, 75)-(639, 354), of a composed page.
int inkedInChartFrame(const QImage& page) {
    // Every fourth pixel is probed both ways, 160 by 70 or 11,200 probes. The page has to be at
    // least 640 by 355 pixels, which the callers assert first.
    int inked = 0;
    for (int y = 75; y <= 354; y += 4) {
        for (int x = 0; x <= 639; x += 4) {
            inked += page.pixelColor(x, y) != QColor(Qt::white);
        }
    }
    return inked;
}

TEST_F(ReportsOnTheWindowTest, GraphReportPutsEachTabsChartOnThePage) {
    struct Case {
        int tab;
        bool chart;  // the laps chart draws only for a heart-rate log
        const char* name;
    };
    // The monthly tab, 2, has a test of its own above. The laps tab comes last on purpose of the
    // check: the sets chart has just filled ChartPrintPic, so a null picture shows that the old
    // chart was cleared and not printed again.
    const Case cases[] = {
        {0, true, "progress"}, {1, true, "technique"}, {3, true, "sets"}, {4, false, "laps"}};
    for (const Case& c : cases) {
        w->controls().Graphs()->setValue(c.tab);
        flush();
        w->runCommand("GraphReport");
        flush();
        reports::PrintPreviewWin* preview = reports::PrintPreviewWin::instance().find();
        ASSERT_NE(preview, nullptr);
        const QImage page = preview->Printpic();
        ASSERT_EQ(page.size(), QSize(1000, 796)) << c.name;
        if (c.chart) {
            EXPECT_EQ(w->pictures().ChartPrintPic.size(), QSize(800, 350)) << c.name;
            EXPECT_GT(inkedInChartFrame(page), 100) << c.name;
        } else {
            EXPECT_TRUE(w->pictures().ChartPrintPic.isNull()) << c.name;
            EXPECT_EQ(inkedInChartFrame(page), 0) << c.name;
        }
        page.save(
            QStringLiteral(LANEWISE_BINARY_DIR "/screenshots/graph-report-tab%1.png").arg(c.tab));
    }
}

TEST_F(ReportsOnTheWindowTest, TheProgressAndTechniqueTabsDrawTheirReportPictures) {
    struct Case {
        int tab;
        // A pointer to a member, so that one loop can read a different picture of the window for
        // each tab.
        const QImage Window1Pictures::*picture;
        int plotRight;
        QRgb measure;  // duration, stroke length: drawn last, over the others
    };
    const Case cases[] = {{0, &Window1Pictures::RptProgPic, 935, 0xFF6633},
                          {1, &Window1Pictures::RptTechPic, 785, 0xFF0000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        w->controls().Graphs()->setValue(c.tab);
        flush();
        // The host is called directly, without a preview or a printer, because only the picture it
        // draws is of interest.
        w->reportsHost().reportGraph(c.tab);
        const QImage& picture = w->pictures().*c.picture;
        ASSERT_EQ(picture.size(), QSize(1000, 780));
        // The one day's diamond stands inside the plot.
        int inked = 0;
        for (int y = 42; y < 758; ++y) {
            for (int x = 112; x < c.plotRight - 2; ++x) {
                inked += (picture.pixel(x, y) & 0xFFFFFF) == c.measure;
            }
        }
        // One day gives a single small diamond, so a handful of pixels is all that can be asked
        // for.
        EXPECT_GT(inked, 4);
        picture.save(
            QStringLiteral(LANEWISE_BINARY_DIR "/screenshots/report-graph-tab%1.png").arg(c.tab));
    }
}

// The same Print button serves both reports: the report type held by the host decides which one is
// printed, and the chart comes from the selected tab.
TEST_F(ReportsOnTheWindowTest, ThePrintedGraphReportsSetsFrameHoldsTheSessionChart) {
    w->controls().Graphs()->setValue(3);
    flush();
    w->runCommand("LogReport");
    flush();
    reports::Window11* window = reports::Window11::instance().find();
    ASSERT_NE(window, nullptr);
    // As after a main window opened again: Print prints the graph report.
    w->reportsHost().setReportType(0);
    const QString pdf = dir.filePath("graph.pdf");
    reports::testing::PrintAnswers answers(pdf, QPageLayout::Portrait);
    window->ReportViewer1()->PushButton3()->click();
    const QImage& picture = w->pictures().RptLogPic;
    ASSERT_EQ(picture.size(), QSize(1000, 780));
    QDir().mkpath(QStringLiteral(LANEWISE_BINARY_DIR "/screenshots"));
    picture.save(QStringLiteral(LANEWISE_BINARY_DIR "/screenshots/report-graph-tab3.png"));

    ASSERT_EQ(pdfPageCount(pdf), 1);
    const QImage page = pdfPage(pdf, 1, 72);
    page.save(QStringLiteral(LANEWISE_BINARY_DIR "/screenshots/graph-report-printed-tab3.png"));
    // The frame, 5.291 to 195.791 mm across and 22.225 to 130.175 mm down the page header,
    // holds the distance bars (0x3366FF) and the duration bars (0xFF6633).
    const QPoint o = answers.origin * 72 / answers.resolution;
    // At 72 / 25.4, or about 2.835 pixels to a millimetre, the frame runs from (15, 63) to (555,
    // 369) from the origin.
    const double mm = 72 / 25.4;
    const QRect frame(o + (QPointF(5.291, 22.225) * mm).toPoint(),
                      o + (QPointF(195.791, 130.175) * mm).toPoint());
    int distance = 0;
    int duration = 0;
    // A QRect made from two corner points includes both, hence the bounds with "<=".
    for (int y = frame.top(); y <= frame.bottom(); ++y) {
        for (int x = frame.left(); x <= frame.right(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // Ranges instead of exact values, because thin bars blend with their surroundings at
            // 72 dots per inch. The pure colours, (51, 102, 255) and (255, 102, 51), lie well
            // inside them, and no pixel can count for both.
            distance += c.blue() > 220 && c.red() < 90 && c.green() > 80 && c.green() < 130;
            duration += c.red() > 220 && c.green() > 70 && c.green() < 130 && c.blue() < 90;
        }
    }
    EXPECT_GT(distance, 40);
    EXPECT_GT(duration, 40);
}

}  // namespace
}  // namespace lanewise::testing
