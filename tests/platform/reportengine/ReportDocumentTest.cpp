// A laid-out report painted: page pictures probed where the plan placed its line, its
// stretched picture and its text, and the pages printed to a PDF whose texts read back as
// texts, one page each.
#include "platform/reportengine/Printing.h"
#include "platform/reportengine/Report.h"
#include "platform/reportengine/ReportDocument.h"
#include "support/PdfReadBack.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

namespace lanewise::reportengine {
namespace {

// One line per record: the record's text, a rule under it; a red picture in the header.
class NoteSource : public DataSource {
public:
    explicit NoteSource(QStringList notes) : notes_(std::move(notes)) {}
    void Run() override { row_ = 0; }
    // Returns false whether or not another record follows; the end is told by Eof alone. An empty
    // list is at its end from the start.
    bool NextRecord() override {
        ++row_;
        return false;
    }
    bool Eof() override { return row_ >= notes_.size(); }
    // Whatever column is asked for, the answer is the current note. The index must be in range, so
    // this may be called only while Eof is false.
    QVariant Field(const QString&) override { return notes_.at(row_); }
    QVariant Field(int) override { return QString(); }
    int Type(const QString&) override { return 5; }

private:
    QStringList notes_;
    int row_ = 0;
};

struct NotesReport : Report {
    // With units of pixels the section heights are dots: 60 for the header, 40 for each line, 30
    // for the footer. On a page 260 high that leaves 170 between header and footer, enough for
    // four lines (160) but not five (200).
    NotesReport() : Report(ReportUnit::Pixels) {
        ReportSection* header = newSection("Header", 60);
        // The name is also the key under which the picture itself is handed to ReportDocument.
        ReportControl* picture = newControl(ControlKind::Picture, "Logo");
        picture->Left = 10;
        picture->Top = 10;
        picture->Width = 80;
        picture->Height = 40;
        picture->Stretch = true;
        header->AddControl(picture);
        ReportSection* line = newSection("Line", 40);
        ReportControl* note = newControl(ControlKind::Field, "Note");
        note->DataField = "Note";
        note->Left = 10;
        note->Top = 5;
        note->Width = 200;
        note->Height = 20;
        note->TextSize = 14;
        note->TextFont = "Helvetica";
        line->AddControl(note);
        ReportControl* rule = newControl(ControlKind::Line, "Rule");
        rule->X1 = 10;
        rule->X2 = 300;
        // A level rule at 35 of the band's 40 dots, clear of the text, which ends at 25.
        rule->Y1 = rule->Y2 = 35;
        line->AddControl(rule);
        ReportSection* footer = newSection("Footer", 30);
        ReportControl* page = newControl(ControlKind::PageNumber, "Page");
        page->Left = 10;
        page->Top = 5;
        page->Width = 50;
        page->Height = 20;
        footer->AddControl(page);
        AddHeader(header);
        AddFooter(footer);
        ReportGroup* group = newGroup("All");
        group->AddDetail(line);
        AddGroup(group);
    }
};

// A 400 x 260 page at 72 dots per inch: four lines on page 1, the fifth on page 2.
ReportDocument notes() {
    NotesReport report;
    NoteSource source({"Alpha line", "Bravo line", "Charlie line", "Delta line", "Echo line"});
    // EXPECT rather than ASSERT, since a failed ASSERT returns without a value and this function
    // has to return a document.
    EXPECT_TRUE(report.Run(source, PageGeometry{400, 260, 72}));
    // One solid colour, so stretching cannot blend it with anything and the probes can ask for
    // exact red. Its 2 to 1 shape is that of the 80 x 40 frame.
    QImage red(8, 4, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    return ReportDocument(*report.Document(), {{"Logo", red}});
}

// The ASSERTs need a function returning void. A failed one leaves this helper but not the test
// that called it, which goes on with its own checks.
void savePng(const QImage& image, const QString& name) {
    const QString folder = QStringLiteral(LANEWISE_BINARY_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(image.save(folder + "/" + name + ".png"));
}

// Looks for one pixel darker than mid grey. QRect's bottom and right are the last pixels inside,
// hence the <= in both loops. Pure red counts as ink too, with a grey of 87. An empty area gives
// false, and the area must lie within the image.
bool hasInk(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                return true;
            }
        }
    }
    return false;
}

TEST(ReportDocument, PagePicturesShowWhatThePlanPlaced) {
    const ReportDocument document = notes();
    ASSERT_EQ(document.PageCount(), 2);
    // Page numbers start at 1, so 0 and 3 are just outside a document of two pages and give null
    // images. The plan's own list of pages starts at 0.
    EXPECT_TRUE(document.Page(0).isNull());
    EXPECT_TRUE(document.Page(3).isNull());
    const QImage page = document.Page(1);
    savePng(page, "reportengine-page1");
    EXPECT_EQ(page.size(), QSize(400, 260));
    const PagePlan& plan = document.plan().pages[0];
    // The picture fills its frame, stretched from 8 x 4.
    const QRect logo = plan.first("Logo")->frame.toRect();
    for (const QPoint p :
         {logo.topLeft() + QPoint(1, 1), logo.center(), logo.bottomRight() - QPoint(1, 1)}) {
        EXPECT_EQ(page.pixelColor(p), QColor(255, 0, 0));
    }
    // Three pixels to the right of the frame, so that a picture drawn too wide is noticed.
    EXPECT_EQ(page.pixelColor(logo.right() + 3, logo.center().y()), QColor(Qt::white));
    // Each rule is black where the plan put it, and the text stands in its frame.
    for (const PlacedControl* rule : plan.named("Rule")) {
        const QPoint middle = rule->line.center().toPoint();
        EXPECT_LT(qGray(page.pixel(middle)), 64) << middle.y();
    }
    for (const PlacedControl* note : plan.named("Note")) {
        EXPECT_TRUE(hasInk(page, note->frame.toRect())) << note->text.toStdString();
    }
    // Below the last line and above the footer the page is blank.
    const double lastBottom = plan.named("Rule").back()->line.y1() + 2;
    EXPECT_FALSE(hasInk(page, QRect(0, static_cast<int>(lastBottom), 400,
                                    static_cast<int>(plan.bands.back().top - lastBottom))));
}

TEST(ReportDocument, AnUnstretchedPictureKeepsItsSizeAndIsCutAtItsFrame) {
    struct Case {
        // A picture smaller than the frame is shown whole, at 30 x 10; one of 200 x 100 is cut to
        // 80 x 40 and not scaled down.
        QSize picture;
        QSize shown;
    } cases[] = {{{30, 10}, {30, 10}}, {{200, 100}, {80, 40}}};
    for (const Case& c : cases) {
        NotesReport report;
        NoteSource source({});
        ASSERT_TRUE(report.Run(source, PageGeometry{400, 260, 72}));
        // A copy, so that the placed control can be altered. The header is laid out first and
        // holds only the picture, which makes the picture the page's front control, even with no
        // records.
        DocumentPlan plan = *report.Document();
        plan.pages[0].controls.front().stretch = false;
        QImage red(c.picture, QImage::Format_RGB32);
        red.fill(QColor(255, 0, 0));
        const QImage page = ReportDocument(plan, {{"Logo", red}}).Page(1);
        // The frame starts at (10, 10) and is 80 x 40.
        const QRect shown(QPoint(10, 10), c.shown);
        // The last red pixel of the 30 x 10 picture is (39, 19), as QRect counts its corner
        // inside. The neighbours to the right and below must already be white.
        EXPECT_EQ(page.pixelColor(shown.bottomRight()), QColor(255, 0, 0)) << c.picture.width();
        EXPECT_EQ(page.pixelColor(shown.bottomRight() + QPoint(1, 0)), QColor(Qt::white));
        EXPECT_EQ(page.pixelColor(shown.bottomRight() + QPoint(0, 1)), QColor(Qt::white));
    }
}

TEST(ReportDocument, PrintsEveryPageToAPdfWithItsTexts) {
    const ReportDocument document = notes();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("notes.pdf");
    PrinterSetup setup;
    // Format, file name and resolution have to be set before the painter begins on the printer. 72
    // is the resolution the report was laid out for.
    setup.printer().setOutputFormat(QPrinter::PdfFormat);
    setup.printer().setOutputFileName(pdf);
    setup.printer().setResolution(72);
    {
        // The inner block ends the painter, which finishes the PDF; the file is complete only then
        // and can be read back.
        QPainter painter(&setup.printer());
        document.Print(painter, setup.printer());
    }
    ASSERT_EQ(testing::pdfPageCount(pdf), 2);
    const QString first = testing::pdfText(pdf, 1);
    const QString second = testing::pdfText(pdf, 2);
    for (const char* line : {"Alpha line", "Bravo line", "Charlie line", "Delta line"}) {
        EXPECT_TRUE(first.contains(line)) << line << " in " << first.toStdString();
    }
    EXPECT_FALSE(first.contains("Echo line"));
    EXPECT_TRUE(second.contains("Echo line")) << second.toStdString();
    const QImage page = testing::pdfPage(pdf, 1, 72);
    ASSERT_FALSE(page.isNull());
    savePng(page, "reportengine-pdf-page1");
}

TEST(PrinterSetup, DefaultsToOnePageDotAPointAndTakesALowerLimit) {
    PrinterSetup setup;
    EXPECT_EQ(setup.resolution(), 72);
    EXPECT_TRUE(setup.SetupString.isEmpty());
    const PageGeometry at72 = setup.geometry();
    EXPECT_GT(at72.width, 0);
    EXPECT_EQ(at72.resolution, 72);
    // The limit takes the resolution from its default of 72 up to 300, and the page's width in
    // dots grows with it: 600 dots would become 2500. The tolerance of 2 covers rounding to whole
    // dots.
    setup.setMaxResolution(300, 300);
    EXPECT_EQ(setup.resolution(), 300);
    EXPECT_NEAR(setup.geometry().width, at72.width * 300 / 72, 2);
}

}  // namespace
}  // namespace lanewise::reportengine
