// The print preview: the page painted unscaled and cut at the preview's height, Print on one
// page at its own size in landscape and at 700 x 557 in portrait, read back from the PDF,
// and nothing printed after either Cancel or without a page.
#include "FakeReportsHost.h"
#include "PrintTestSupport.h"
#include "reports/PrintPreviewWin.h"
#include "reports/ReportCommands.h"
#include "support/BuiltLanguage.h"
#include "support/PdfReadBack.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFontInfo>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace lanewise::reports {
namespace {

using testing::FakeHost;
using testing::PrintAnswers;

// A page of white with a blue block in its top-left corner and a green one in its middle,
// which the portrait print moves towards the corner: the picture the preview shows and the
// drawing a printer gets.
void paintFixture(QPaintDevice& device) {
    QPainter painter(&device);
    painter.fillRect(0, 0, 100, 100, QColor(0, 0, 255));
    painter.fillRect(600, 400, 100, 100, QColor(0, 160, 0));
}

QImage fixturePage() {
    QImage page(1000, 796, QImage::Format_RGB32);
    page.fill(Qt::white);
    paintFixture(page);
    return page;
}

QPicture fixtureDrawing() {
    QPicture drawing;
    paintFixture(drawing);
    return drawing;
}

bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
}

class PrintPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.pictures[ReportPicture::Printpic] = fixturePage();
        host.drawings[ReportDrawing::Page] = fixtureDrawing();
        window = PrintPreviewWin::instance().show();
        window->setReach([this]() -> ReportsHost* { return present ? &host : nullptr; });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    void TearDown() override {
        PrintPreviewWin::instance().close();
        QApplication::processEvents();
    }
    QString pdf() const { return dir.filePath("preview.pdf"); }

    lanewise::testing::ActiveLanguage english;
    FakeHost host;
    bool present = true;
    PrintPreviewWin* window = nullptr;
    QTemporaryDir dir;
};

TEST_F(PrintPreviewTest, ThePageShowsUnscaledAndCutAtThePreviewsHeight) {
    QWidget* canvas = window->PrintPreviewControl()->Canvas1();
    EXPECT_EQ(window->PrintPreviewControl()->geometry(), QRect(5, 31, 1035, 605));
    const QImage shown = window->PrintPreviewControl()->grab().toImage();
    const QPoint at = canvas->pos();
    EXPECT_EQ(shown.pixelColor(at + QPoint(50, 50)), QColor(0, 0, 255));
    EXPECT_EQ(shown.pixelColor(at + QPoint(150, 50)), QColor(Qt::white));
    EXPECT_EQ(shown.height(), 605) << "the bottom of the page stays out of view";
    // A taller, wider window widens the preview; it keeps its height.
    window->resize(1200, 900);
    QApplication::processEvents();
    EXPECT_EQ(window->PrintPreviewControl()->geometry(), QRect(5, 31, 1185, 605));
    EXPECT_EQ(window->PrintButton()->geometry(), QRect(4, 4, 80, 22));
}

TEST_F(PrintPreviewTest, PrintsLandscapeAtItsOwnSizeAndPortraitAt70Percent) {
    struct Case {
        QPageLayout::Orientation orientation;
        QSize printed;
    } cases[] = {{QPageLayout::Landscape, {1000, 796}}, {QPageLayout::Portrait, {700, 557}}};
    for (const Case& c : cases) {
        QFile::remove(pdf());
        PrintAnswers answers(pdf(), c.orientation);
        window->PrintButton()->click();
        ASSERT_EQ(answers.resolution, 72) << "one page dot per point";
        ASSERT_EQ(lanewise::testing::pdfPageCount(pdf()), 1);
        const QImage page = lanewise::testing::pdfPage(pdf(), 1, 72);
        ASSERT_FALSE(page.isNull());
        page.save(QStringLiteral(LANEWISE_BINARY_DIR "/screenshots/preview-print-%1.png")
                      .arg(c.orientation == QPageLayout::Landscape ? "landscape" : "portrait"));
        const QPoint o = answers.origin;
        const double f = c.printed.width() / 1000.0;
        // The blue corner block and the green block where the printed size puts them.
        EXPECT_TRUE(near(page.pixelColor(o + QPoint(5, 5)), QColor(0, 0, 255)));
        EXPECT_TRUE(near(page.pixelColor(o + QPoint(int(95 * f), int(95 * f))), QColor(0, 0, 255)));
        EXPECT_TRUE(near(page.pixelColor(o + QPoint(int(105 * f), int(50 * f))), Qt::white));
        EXPECT_TRUE(
            near(page.pixelColor(o + QPoint(int(650 * f), int(450 * f))), QColor(0, 160, 0)))
            << c.printed.width();
        EXPECT_TRUE(near(page.pixelColor(o + QPoint(int(590 * f), int(450 * f))), Qt::white))
            << c.printed.width();
    }
}

TEST_F(PrintPreviewTest, APrintOfTheComposedPageWritesNoWarning) {
    host.tab = 2;
    host.pictures[ReportPicture::Printpic] = composeGraphPage(host);
    for (QPageLayout::Orientation orientation : {QPageLayout::Landscape, QPageLayout::Portrait}) {
        QFile::remove(pdf());
        PrintAnswers answers(pdf(), orientation);
        testing::QtWarnings warnings;
        window->PrintButton()->click();
        ASSERT_EQ(lanewise::testing::pdfPageCount(pdf()), 1);
        EXPECT_EQ(warnings.lines, QStringList()) << int(orientation);
    }
}

// Qt's own dialogs, shown for real: each is told apart by its class, and cancelled once it is
// on screen and painted.
TEST_F(PrintPreviewTest, TheRealDialogsOfAPrintWriteNoWarning) {
    const reportengine::PrintSeam answering = reportengine::setPrintSeam({});
    QStringList shown;
    QTimer closer;
    closer.setInterval(300);
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            shown << dialog->metaObject()->className();
            dialog->reject();
        }
    });
    closer.start();
    testing::QtWarnings warnings;
    window->PrintButton()->click();
    closer.stop();
    reportengine::setPrintSeam(answering);
    EXPECT_EQ(warnings.lines.filter(QRegularExpression("^(?!This plugin does not support)")),
              QStringList());
    // This machine has no printer of its own: the page is set up in the print dialog.
    EXPECT_EQ(shown, QStringList{"QPrintDialog"});
}

// The print dialog's Properties hold the page set-up's preview, which draws in a quarter of
// the point size of a default font: opened from the real print dialog and painted, then both
// cancelled. The dialogs keep the program's font size, and the program its font.
TEST_F(PrintPreviewTest, ThePrintDialogsPropertiesWriteNoWarning) {
    const QFont program = QApplication::font();
    ASSERT_LT(program.pointSizeF(), 0) << "the program's font is given in pixels";
    const reportengine::PrintSeam answering = reportengine::setPrintSeam({});
    QStringList shown;
    int propertiesPixels = 0;
    QTimer closer;
    closer.setInterval(300);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            return;
        }
        shown << dialog->metaObject()->className();
        auto* properties = dialog->findChild<QPushButton*>(QStringLiteral("properties"));
        if (shown.size() == 1 && properties && properties->isEnabled()) {
            // Clicked once this handler has returned: the click waits in the dialog it opens.
            QMetaObject::invokeMethod(properties, &QPushButton::click, Qt::QueuedConnection);
            return;
        }
        if (shown.size() == 2) {
            propertiesPixels = QFontInfo(dialog->font()).pixelSize();
            dialog->grab();
        }
        dialog->reject();
    });
    closer.start();
    testing::QtWarnings warnings;
    window->PrintButton()->click();
    closer.stop();
    reportengine::setPrintSeam(answering);
    EXPECT_EQ(shown.join(' ').toStdString(), "QPrintDialog QPrintPropertiesDialog QPrintDialog");
    const QStringList fonts = warnings.lines.filter(QStringLiteral("QFont"));
    EXPECT_TRUE(fonts.isEmpty()) << fonts.join('\n').toStdString();
    EXPECT_EQ(propertiesPixels, QFontInfo(program).pixelSize());
    EXPECT_EQ(QApplication::font(), program) << "the program's font comes back";
}

TEST(PrintDialogs, ThePageSetUpDialogPaintsItsPreviewInTheProgramsFontWithoutAWarning) {
    const QFont program = QApplication::font();
    ASSERT_LT(program.pointSizeF(), 0) << "the program's font is given in pixels";
    reportengine::PrinterSetup setup;
    testing::QtWarnings warnings;
    {
        const reportengine::PointSizedFont font;
        QPageSetupDialog dialog(&setup.printer(), nullptr);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(QFontInfo(dialog.font()).pixelSize(), QFontInfo(program).pixelSize());
        dialog.grab();
        dialog.close();
    }
    EXPECT_EQ(warnings.lines.filter(QStringLiteral("QFont")), QStringList());
    EXPECT_EQ(QApplication::font(), program) << "the program's font comes back";
}

TEST_F(PrintPreviewTest, EitherCancelOrNoPagePrintsNothing) {
    struct Case {
        const char* what;
        bool pageSetup;
        bool print;
        bool page;
        int printDialogs;
    } cases[] = {
        {"page set-up cancelled", false, true, true, 0},
        {"print dialog cancelled", true, false, true, 1},
        {"no page in the main window", true, true, false, 1},
    };
    for (const Case& c : cases) {
        PrintAnswers answers(pdf(), QPageLayout::Landscape);
        answers.confirmPageSetup = c.pageSetup;
        answers.confirmPrint = c.print;
        present = c.page;
        window->PrintButton()->click();
        EXPECT_EQ(answers.printDialogs, c.printDialogs) << c.what;
        EXPECT_FALSE(QFile::exists(pdf())) << c.what;
        EXPECT_TRUE(window->isVisible()) << c.what;
    }
}

TEST_F(PrintPreviewTest, CancelClosesTheWindow) {
    window->CancelButton()->click();
    QApplication::processEvents();
    EXPECT_EQ(PrintPreviewWin::instance().find(), nullptr);
}

}  // namespace
}  // namespace lanewise::reports
