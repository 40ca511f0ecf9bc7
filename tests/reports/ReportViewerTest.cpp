// The log report in its window and viewer: the Log Report command's title and first page,
// one window kept, Next and Previous within the pages, the zoom on a click, the scroll range
// of a page, and Print laying a new report out for the printer: the log report after the
// command, the graph report of the shown tab before it, with that tab's report graph drawn
// first.
#include "FakeReportsHost.h"
#include "PrintTestSupport.h"
#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "reports/ReportCommands.h"
#include "reports/Window11.h"
#include "support/BuiltLanguage.h"
#include "support/LogCapture.h"
#include "support/PdfReadBack.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace lanewise::reports {
namespace {

using testing::FakeHost;
using testing::PrintAnswers;

// Drives the report window through its real controls, against a fake host whose 40 sets make a log
// report of two pages. The tests run the command through logReport(), which fills rpt and opens
// the window, then click the viewer's buttons or canvas and read back its page, picture and scroll
// bar. Print tests put a PrintAnswers in place before the click, so the dialogs are answered in
// code and the output lands in a PDF that is read back as text or pixels. The window is reached
// through one shared instance, so it has to be closed between tests. The host's reportType, read
// at each print, decides which report is printed.
class ReportViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.fillLogBlocks(1);
        host.fillSets(40);
        // Zero is the state before the command; a successful command turns it to 1.
        host.reportType = 0;
        // The viewer gets the host through this call when it prints, so the fixture has to outlive
        // the window; TearDown closes the window before the members go.
        reach = [this]() -> ReportsHost* { return &host; };
    }
    void TearDown() override {
        Window11::instance().close();
        // The close is completed by the event loop: find() is relied on to return null only after
        // these events have run.
        QApplication::processEvents();
    }
    // Runs the command and waits for its window.
    ReportViewer* logReport() {
        // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and cannot
        // stand in a function that returns a pointer. Callers therefore check the result for null
        // themselves.
        EXPECT_TRUE(LogReport_Action(host, rpt, reach));
        Window11* window = Window11::instance().find();
        if (!window) {
            ADD_FAILURE() << "no report window";
            return nullptr;
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        return window->ReportViewer1();
    }
    // The y of the summary's first rule in a page picture, found down the column x.
    static int ruleRow(const QImage& page, int x) {
        // Only rows 40 to 69 are searched, and the first pixel with a grey below 100 wins. Without
        // one the result is -1, which callers must rule out before using it as a row.
        for (int y = 40; y < 70; ++y) {
            if (qGray(page.pixel(x, y)) < 100) {
                return y;
            }
        }
        return -1;
    }
    QString pdf() const { return dir.filePath("report.pdf"); }

    FakeHost host;
    // Empty until LogReport_Action fills it; the tests compare its Label1 with the title the
    // viewer shows.
    std::unique_ptr<GasPricesReport> rpt;
    MainWindowReach reach;
    QTemporaryDir dir;
    lanewise::testing::ActiveLanguage english;
};

TEST_F(ReportViewerTest, LogReportTitlesTheReportAndShowsItsFirstPage) {
    host.userNumber = 2;
    // User numbers count from 1, so user 2 has the blank second name, and a blank name is printed
    // as "NA".
    host.users = {"Ann", "", "Cat"};
    ReportViewer* viewer = logReport();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(host.reportType, 1);
    ASSERT_NE(rpt, nullptr);
    EXPECT_EQ(rpt->Label1->Text, languageText(texts::LogReportTitle) + "2 - NA (m)");
    ASSERT_NE(viewer->document(), nullptr);
    EXPECT_EQ(viewer->document()->PageCount(), 2);
    EXPECT_EQ(viewer->currentPage(), 1);
    EXPECT_EQ(viewer->document()->plan().pages[0].first("Label1")->text, rpt->Label1->Text)
        << "the command's document, not the window's own";
    EXPECT_EQ(Window11::instance().find()->windowTitle(), "Report Preview");
    Window11::instance().find()->grab().save(
        QStringLiteral(LANEWISE_BINARY_DIR "/screenshots/report-window.png"));
}

TEST_F(ReportViewerTest, ASecondCommandKeepsTheWindowAndItsZoom) {
    ReportViewer* viewer = logReport();
    ASSERT_NE(viewer, nullptr);
    Window11* window = Window11::instance().find();
    QTest::mouseClick(viewer->Canvas1(), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(viewer->Zoomed);
    // Leaves the first page, so that the check for page 1 below proves the second command went
    // back to it.
    viewer->PushButton2()->click();
    host.metric = false;
    // The same pointer means the viewer was given a new document, not replaced; the "(yds)" title
    // below shows that the document is indeed new.
    EXPECT_EQ(logReport(), viewer);
    EXPECT_EQ(Window11::instance().find(), window);
    EXPECT_EQ(viewer->currentPage(), 1);
    EXPECT_TRUE(viewer->Zoomed);
    EXPECT_TRUE(viewer->document()->plan().pages[0].first("Label1")->text.endsWith("(yds)"));
}

TEST_F(ReportViewerTest, ACommandAfterTheWindowClosedOpensANewOne) {
    ReportViewer* viewer = logReport();
    ASSERT_NE(viewer, nullptr);
    QTest::mouseClick(viewer->Canvas1(), Qt::LeftButton, {}, QPoint(10, 10));
    Window11::instance().close();
    QApplication::processEvents();
    ASSERT_EQ(Window11::instance().find(), nullptr);
    ReportViewer* fresh = logReport();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->Zoomed);
    EXPECT_EQ(fresh->currentPage(), 1);
    EXPECT_EQ(fresh->document()->plan().pages[0].first("Label1")->text, rpt->Label1->Text);
}

TEST_F(ReportViewerTest, NextAndPreviousStayWithinThePages) {
    ReportViewer* viewer = logReport();
    ASSERT_NE(viewer, nullptr);
    struct Step {
        QPushButton* button;
        // The page expected after the click. Starting on page 1 of 2, Previous stays on 1, Next
        // goes to 2, a further Next stays on 2, and Previous returns to 1.
        int page;
    } steps[] = {{viewer->PushButton1(), 1},
                 {viewer->PushButton2(), 2},
                 {viewer->PushButton2(), 2},
                 {viewer->PushButton1(), 1}};
    for (const Step& step : steps) {
        viewer->ScrollBar1()->setValue(viewer->ScrollBar1()->maximum());
        step.button->click();
        EXPECT_EQ(viewer->currentPage(), step.page);
        EXPECT_EQ(viewer->currentPicture(), viewer->document()->Page(step.page));
    }
    // A page change scrolls to the top.
    viewer->PushButton2()->click();
    EXPECT_EQ(viewer->ScrollBar1()->value(), 0);
    // The scroll range is the part of the page that does not fit: at the maximum, the last row of
    // the picture stands on the last row of the canvas.
    EXPECT_EQ(viewer->ScrollBar1()->maximum(),
              viewer->currentPicture().height() - viewer->Canvas1()->height());
}

TEST_F(ReportViewerTest, AClickZoomsTheTopLeftQuarterToTwiceItsSize) {
    ReportViewer* viewer = logReport();
    ASSERT_NE(viewer, nullptr);
    const QImage page = viewer->currentPicture();
    // The rule serves as a landmark: its row is measured in the page picture, and the canvas must
    // then show it at the matching place.
    const int y = ruleRow(page, 100);
    ASSERT_GT(y, 0);
    // Grabs the canvas anew at each call, so it sees the state after the latest click. Its limit
    // of 100 is the one ruleRow uses.
    const auto dark = [viewer](QPoint p) {
        return qGray(viewer->Canvas1()->grab().toImage().pixel(p)) < 100;
    };
    EXPECT_TRUE(dark({100, y}));
    // The place of the click does not matter: a click at (300, 300) still shows the top-left
    // quarter, and one at (5, 5) zooms back out.
    QTest::mouseClick(viewer->Canvas1(), Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_TRUE(viewer->Zoomed);
    // Doubling turns page pixel (x, y) into the four canvas pixels from (2x, 2y) to (2x + 1, 2y +
    // 1). Column 100 thus covers 200 and 201, and this line and the next test two opposite corners
    // of that block.
    EXPECT_TRUE(dark({200, 2 * y}));
    EXPECT_TRUE(dark({201, 2 * y + 1}));
    viewer->Canvas1()->grab().save(
        QStringLiteral(LANEWISE_BINARY_DIR "/screenshots/report-viewer-zoomed.png"));
    QTest::mouseClick(viewer->Canvas1(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(viewer->Zoomed);
    EXPECT_TRUE(dark({100, y}));
}

TEST_F(ReportViewerTest, AShortPageDoesNotScrollAndAnEmptyDocumentKeepsThePicture) {
    ReportViewer viewer;
    viewer.resize(596, 543);
    viewer.layoutControls(QSize(596, 543));
    reportengine::DocumentPlan small;
    // A page 50 high is lower than the canvas, so page height minus canvas height is negative; the
    // range has to stop at 0.
    small.pageWidth = 100;
    small.pageHeight = 50;
    small.pages.resize(1);
    viewer.SetDocument(reportengine::ReportDocument(small));
    EXPECT_EQ(viewer.ScrollBar1()->maximum(), 0);
    EXPECT_EQ(viewer.ScrollBar1()->value(), 0);
    const QImage shown = viewer.currentPicture();
    // A plan without pages has no page 1 to draw, so the viewer keeps the picture it had.
    viewer.SetDocument(reportengine::ReportDocument(reportengine::DocumentPlan{}));
    EXPECT_EQ(viewer.currentPage(), 1);
    EXPECT_EQ(viewer.currentPicture(), shown);
}

TEST_F(ReportViewerTest, WithoutADocumentTheViewerDrawsItsFrameAndPrintsNothing) {
    ReportViewer viewer;
    // With the host in reach, the absent document is the only reason left for Print to do nothing.
    viewer.setReach(reach);
    viewer.resize(596, 543);
    viewer.layoutControls(QSize(596, 543));
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    const QImage shown = viewer.Canvas1()->grab().toImage();
    EXPECT_LT(qGray(shown.pixel(0, 100)), 128) << "the frame";
    EXPECT_NE(shown.pixel(100, 100), shown.pixel(0, 100));
    PrintAnswers answers(pdf(), QPageLayout::Portrait);
    viewer.PushButton3()->click();
    // Print gives up before the first dialog, not merely before writing the file.
    EXPECT_EQ(answers.pageSetups, 0);
    EXPECT_FALSE(QFile::exists(pdf()));
}

TEST_F(ReportViewerTest, PrintLaysTheLogReportOutAt300DotsPerInch) {
    host.userNumber = 3;
    host.metric = false;
    ReportViewer* viewer = logReport();
    ASSERT_NE(viewer, nullptr);
    PrintAnswers answers(pdf(), QPageLayout::Portrait);
    lanewise::testing::LogCapture log;
    viewer->PushButton3()->click();
    EXPECT_EQ(answers.resolution, 300);
    EXPECT_EQ(log.count("printing rpt"), 1);
    ASSERT_EQ(lanewise::testing::pdfPageCount(pdf()), 2);
    const QString text = lanewise::testing::pdfText(pdf());
    for (int set = 1; set <= 40; ++set) {
        // The letters on both sides of the number keep the sets apart: "s1c11" is not found inside
        // "s11c11", so a lost set 1 cannot hide behind set 11.
        EXPECT_TRUE(text.contains(QStringLiteral("s%1c11").arg(set))) << set;
    }
    // The footer stands on both pages, the summary on the first one only.
    EXPECT_EQ(text.count("Lanewise Pro Report"), 2);
    EXPECT_EQ(text.count("Total Duration"), 1);
    EXPECT_TRUE(host.reportGraphs == std::vector<int>{0});
}

TEST_F(ReportViewerTest, ThePrintSaysWhatTheWindowShows) {
    using lanewise::testing::Language;
    struct Case {
        Language language;
        int user;
        QStringList users;
        const char* name;
        const char* date;
    } cases[] = {
        {Language::English, 3, {"Ann", "Bea", ""}, "NA", "7 Feb 2024"},
        {Language::Espanol, 3, {"Ann", "Bea", ""}, "NA", "28 May 2024"},
        {Language::Deutsch, 1, {"Ann", "Bea", ""}, "Ann", "17 Feb 2024"},
        {Language::Francais, 2, {"Ann", "Bea", ""}, "Bea", "28 Nov 2024"},
    };
    // A session's long date, its time and its duration, which the print keeps a blank apart,
    // with a day of one digit and of two (May's is the widest).
    host.logRows[1][1] = QStringLiteral("10:30:33");
    host.logRows[2][1] = QStringLiteral("01:02:03");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        host.logRows[0][1] = QString::fromLatin1(c.date);
        // Has to come before logReport(), since the layouts look their texts up when they are
        // built. It lasts for one case.
        lanewise::testing::ActiveLanguage language(c.language);
        host.userNumber = c.user;
        host.users = c.users;
        ReportViewer* viewer = logReport();
        ASSERT_NE(viewer, nullptr);
        const QString shown = viewer->document()->plan().pages.at(0).first("Label1")->text;
        EXPECT_EQ(shown, languageText(texts::LogReportTitle) + QString::number(c.user) + " - " +
                             c.name + " (m)");
        QFile::remove(pdf());
        PrintAnswers answers(pdf(), QPageLayout::Portrait);
        viewer->PushButton3()->click();
        const QString text = lanewise::testing::pdfText(pdf(), 1);
        // Runs of blanks are reduced to one on both sides, so the spacing the PDF reader reports
        // cannot fail the comparison.
        EXPECT_TRUE(text.simplified().contains(shown.simplified()))
            << shown.toStdString() << " in\n"
            << text.toStdString();
        const auto words = lanewise::testing::pdfWords(pdf(), 1);
        const auto find = [&words](const QString& text) {
            // Takes the first word that matches exactly and gives a null rectangle when there is
            // none, hence the three checks below. The date is read back as separate words, so the
            // right edge of "2024" is the end of the date.
            const auto it = std::find_if(words.begin(), words.end(),
                                         [&](const auto& w) { return w.text == text; });
            return it == words.end() ? QRectF() : it->box;
        };
        const QRectF year = find("2024");
        const QRectF time = find("10:30:33");
        const QRectF duration = find("01:02:03");
        ASSERT_FALSE(year.isNull());
        ASSERT_FALSE(time.isNull());
        ASSERT_FALSE(duration.isNull());
        EXPECT_NEAR(year.center().y(), time.center().y(), 1) << "on one line";
        // A blank of the 9-point text is about 2.5 points wide.
        EXPECT_GE(time.left() - year.right(), 2.5) << year.right() << " " << time.left();
        EXPECT_GE(duration.left() - time.right(), 2.5) << time.right() << " " << duration.left();
        // The next case starts without a window and builds one under its own language.
        Window11::instance().close();
        QApplication::processEvents();
    }
}

TEST_F(ReportViewerTest, APrintOfEitherReportWritesNoWarning) {
    ReportViewer* viewer = logReport();
    ASSERT_NE(viewer, nullptr);
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(Qt::red);
    host.pictures[ReportPicture::RptProgPic] = picture;
    for (int type : {1, 0}) {
        // Set directly, without a new command: the viewer goes on showing the log report while
        // Print follows the host, giving two pages for type 1 and one for type 0.
        host.reportType = type;
        QFile::remove(pdf());
        PrintAnswers answers(pdf(), QPageLayout::Portrait);
        testing::QtWarnings warnings;
        viewer->PushButton3()->click();
        ASSERT_EQ(lanewise::testing::pdfPageCount(pdf()), type == 1 ? 2 : 1);
        EXPECT_EQ(warnings.lines, QStringList()) << type;
    }
}

TEST_F(ReportViewerTest, PrintBeforeTheCommandPrintsTheShownTabsReportGraph) {
    struct Case {
        int tab;
        ReportPicture picture;
        // The report graphs the host is asked to draw for this print. Tab 4 asks for none and its
        // picture is used as it is.
        std::vector<int> drawn;
    } cases[] = {{0, ReportPicture::RptProgPic, {0}},
                 {2, ReportPicture::RptTotalsPic, {2}},
                 {3, ReportPicture::RptLogPic, {3}},
                 {4, ReportPicture::LapPic, {}}};
    // The command is run first because a viewer without a document prints nothing.
    ReportViewer* viewer = logReport();
    ASSERT_NE(viewer, nullptr);
    for (const Case& c : cases) {
        // A main window opened again since the command.
        host.reportType = 0;
        host.tab = c.tab;
        // Drops what the command and the previous case drew, so the list holds this print alone.
        host.reportGraphs.clear();
        QImage picture(400, 200, QImage::Format_RGB32);
        picture.fill(QColor(255, 0, 0));
        host.pictures[c.picture] = picture;
        QFile::remove(pdf());
        PrintAnswers answers(pdf(), QPageLayout::Portrait);
        lanewise::testing::LogCapture log;
        viewer->PushButton3()->click();
        EXPECT_EQ(host.reportGraphs, c.drawn) << c.tab;
        EXPECT_EQ(log.count("printing rpt2"), 1);
        ASSERT_EQ(lanewise::testing::pdfPageCount(pdf()), 1);
        const QString text = lanewise::testing::pdfText(pdf());
        EXPECT_TRUE(text.contains("Log Report")) << text.toStdString();
        EXPECT_TRUE(text.contains("Lanewise Pro Report"));
        // The picture fills its 190.5 x 107.95 mm frame; read back at 72 dots per inch.
        const QImage page = lanewise::testing::pdfPage(pdf(), 1, 72);
        // Converts the corner from printer dots to points. Multiplying first matters: 72 / 300 in
        // whole numbers would be 0, whereas a corner at 75 dots gives 75 * 72 / 300 = 18.
        const QPoint o = answers.origin * 72 / answers.resolution;
        const double mm = 72 / 25.4;
        // Two points about 2 mm inside opposite corners of the frame, at about (21, 69) and (549,
        // 363) points from the printable corner. The picture is 2:1 and the frame about 1.76:1, so
        // a print that kept the proportions would be only 95.25 mm high and could not reach both.
        for (const QPointF p :
             {QPointF(5.291 + 2, 22.225 + 2), QPointF(5.291 + 188.5, 22.225 + 105.9)}) {
            const QColor colour = page.pixelColor(o + (p * mm).toPoint());
            EXPECT_GT(colour.red(), 200) << c.tab;
            // White paper is as red as the picture; the low green is what tells them apart.
            EXPECT_LT(colour.green(), 60) << c.tab;
        }
        page.save(
            QStringLiteral(LANEWISE_BINARY_DIR "/screenshots/graph-report-tab%1.png").arg(c.tab));
    }
}

}  // namespace
}  // namespace lanewise::reports
