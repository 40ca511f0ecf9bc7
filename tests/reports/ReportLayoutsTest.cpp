// The log report and the graph report laid out over the log report's records, without
// pixels: the summary and headings once, one line per set, the footer on every page, and the
// graph report's title, picture frame and page number.
#include "platform/Clock.h"
#include "platform/Dates.h"
#include "reports/GasDataSet.h"
#include "reports/GasPricesReport.h"
#include "reports/GraphReport.h"
#include "support/BuiltLanguage.h"
#include "support/ReportTablesFake.h"

#include <gtest/gtest.h>

namespace lanewise::reports {
namespace {

using reportengine::DocumentPlan;
using reportengine::PageGeometry;
using reportengine::PagePlan;
using testing::FakeTables;

// An A4 page at one dot per point.
constexpr PageGeometry kA4{595, 842, 72};

// The set numbers of a page's lines, in page order.
QStringList setNumbers(const PagePlan& page) {
    QStringList numbers;
    for (const auto* field : page.named(QStringLiteral("Field2"))) {
        numbers << field->text;
    }
    return numbers;
}

class LogReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        tables.fillLogBlocks(2);
        tables.selected = 1;
    }
    const DocumentPlan& run() {
        report.Label1->Text = QStringLiteral("Title");
        GasDataSet data(tables);
        EXPECT_TRUE(report.Run(data, kA4));
        return *report.Document();
    }
    // The layouts look their texts up when they are built.
    lanewise::testing::ActiveLanguage english;
    FakeTables tables;
    GasPricesReport report;
};

TEST_F(LogReportTest, SummaryOnceThenEverySetAndTheFooterOnEveryPage) {
    // 33 lines fill page 1 under the summary, 35 a page without it.
    constexpr int kSets = 40;
    tables.fillSets(kSets);
    const DocumentPlan& doc = run();
    ASSERT_EQ(doc.pageCount(), 2);
    const PagePlan& first = doc.pages[0];
    const PagePlan& second = doc.pages[1];
    EXPECT_EQ(first.sections().count(QStringLiteral("GroupHeader1")), 1);
    EXPECT_EQ(second.sections().count(QStringLiteral("GroupHeader1")), 0);
    // The summary reads the selected log's block; the headings stand once.
    EXPECT_EQ(first.first(QStringLiteral("Field1"))->text, "1:0");
    EXPECT_EQ(first.first(QStringLiteral("Field9"))->text, "1:10");
    EXPECT_EQ(first.first(QStringLiteral("Field23"))->text, "1:9");
    EXPECT_EQ(first.named(QStringLiteral("Label8")).size(), 1u);
    EXPECT_EQ(second.first(QStringLiteral("Label8")), nullptr);
    QStringList all = setNumbers(first) + setNumbers(second);
    QStringList expected;
    for (int i = 1; i <= kSets; ++i) {
        expected << QString::number(i);
    }
    EXPECT_EQ(all, expected);
    EXPECT_EQ(setNumbers(first).size(), 33);
    // A set line carries its row's cells, led by "Set".
    const auto* comment = second.named(QStringLiteral("Field19")).back();
    EXPECT_EQ(comment->text, "s40c11");
    EXPECT_EQ(second.named(QStringLiteral("Label3")).back()->text, "Set");
    for (const PagePlan& page : doc.pages) {
        EXPECT_EQ(page.sections().front(), "PageHeader");
        EXPECT_EQ(page.sections().back(), "PageFooter");
        EXPECT_EQ(page.first(QStringLiteral("Label1"))->text, "Title");
        EXPECT_EQ(page.first(QStringLiteral("Label21"))->text, "Lanewise Pro Report");
        EXPECT_EQ(page.first(QStringLiteral("DateLabel1"))->text, shortDate(today()));
        EXPECT_EQ(page.first(QStringLiteral("PageNumberLabel1"))->text,
                  QString::number(page.number));
        // No set line reaches into the footer.
        const double footerTop = page.bands.back().top;
        for (const auto& band : page.bands) {
            if (band.section == QLatin1String("Body")) {
                EXPECT_LE(band.top + band.height, footerTop);
            }
        }
    }
}

TEST_F(LogReportTest, HeaderAndFooterOnlyWithoutRecords) {
    struct Case {
        const char* what;
        int reportType;
        int sets;
    } cases[] = {{"an empty set table", 1, 0}, {"before the Log Report command", 0, 3}};
    for (const Case& c : cases) {
        GasPricesReport fresh;
        tables.reportType = c.reportType;
        tables.fillSets(c.sets);
        GasDataSet data(tables);
        ASSERT_TRUE(fresh.Run(data, kA4)) << c.what;
        const DocumentPlan& doc = *fresh.Document();
        ASSERT_EQ(doc.pageCount(), 1) << c.what;
        EXPECT_EQ(doc.pages[0].sections(), QStringList({"PageHeader", "PageFooter"})) << c.what;
    }
}

TEST_F(LogReportTest, TheSetNumberPrintsAsItsCellNotThroughItsFormat) {
    tables.fillSets(1);
    tables.setRows[0][0] = QStringLiteral("01.50000");
    ASSERT_EQ(report.Field2->OutputFormat, "#.###");
    EXPECT_EQ(setNumbers(run().pages[0]), QStringList({"01.50000"}));
}

TEST(GraphReportTest, TitlePictureFrameAndPageNumber) {
    lanewise::testing::ActiveLanguage english;
    FakeTables tables;
    tables.reportType = 0;
    GraphReport report;
    GasDataSet data(tables);
    // A4 at 300 dots per inch.
    ASSERT_TRUE(report.Run(data, PageGeometry{2480, 3508, 300}));
    const DocumentPlan& doc = *report.Document();
    ASSERT_EQ(doc.pageCount(), 1);
    const PagePlan& page = doc.pages[0];
    EXPECT_EQ(page.first(QStringLiteral("Label1"))->text, "Log Report");
    EXPECT_TRUE(page.first(QStringLiteral("Label1"))->bold);
    const auto* picture = page.first(QStringLiteral("Picture1"));
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->stretch);
    const double dotsPerMm = 300 / 25.4;
    EXPECT_NEAR(picture->frame.width(), 190.5 * dotsPerMm, 1e-9);
    EXPECT_NEAR(picture->frame.height(), 107.95 * dotsPerMm, 1e-9);
    EXPECT_NEAR(picture->frame.left(), 5.291 * dotsPerMm, 1e-9);
    EXPECT_NEAR(picture->frame.top(), 22.225 * dotsPerMm, 1e-9);
    EXPECT_EQ(page.first(QStringLiteral("PageNumberLabel1"))->text, "1");
    EXPECT_EQ(page.first(QStringLiteral("DateLabel1"))->text, shortDate(today()));
    EXPECT_EQ(page.first(QStringLiteral("Label2"))->text, "Lanewise Pro Report");
    // The footer stands at the page's bottom.
    EXPECT_NEAR(page.bands.back().top, 3508 - 33.02 * dotsPerMm, 1e-9);
}

}  // namespace
}  // namespace lanewise::reports
