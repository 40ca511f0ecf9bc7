// The report engine's layout without pixels: units, the page header and footer on every
// page, bands only where they fit above the footer, nested groups that break on a column,
// new pages at a group's end, fields through their output format for numeric columns only,
// and the page-number and date labels.
#include "platform/Clock.h"
#include "platform/Dates.h"
#include "platform/reportengine/Report.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <vector>

namespace lanewise::reportengine {
namespace {

// Rows of named columns, all of one type code.
class TableSource : public DataSource {
public:
    // One type code stands for all columns. The default, 5, is not among the codes that take an
    // output format.
    TableSource(std::vector<QHash<QString, QString>> rows, int type = 5)
        : rows_(std::move(rows)), type_(type) {}
    void Run() override {
        // Counted so that a test can tell that a report runs its source once, even with no rows.
        ++runs;
        row_ = 0;
    }
    bool NextRecord() override {
        ++row_;
        return false;
    }
    bool Eof() override { return row_ >= static_cast<int>(rows_.size()); }
    QVariant Field(const QString& name) override {
        // A column the row lacks gives an empty string. A row past the end throws from at(), so
        // Eof has to be asked first.
        return rows_.at(static_cast<size_t>(row_)).value(name);
    }
    QVariant Field(int) override { return QString(); }
    int Type(const QString&) override { return type_; }

    int runs = 0;

private:
    std::vector<QHash<QString, QString>> rows_;
    int type_;
    int row_ = 0;
};

// The rows share one day, so a report grouped by "Day" sees no break among them. "N" counts from
// 1, as text, and shows the order in which the rows were laid out.
std::vector<QHash<QString, QString>> rows(int count, const QString& day = "Mon") {
    std::vector<QHash<QString, QString>> out;
    for (int i = 1; i <= count; ++i) {
        out.push_back({{"Day", day}, {"N", QString::number(i)}});
    }
    return out;
}

// A page header and footer of 10 units each, a group on "Day" with a header and a footer of
// 5, and a detail line of 10 holding the field "N".
struct SmallReport : Report {
    // The numbers are in the given unit: a detail line of 10 is 10 dots in pixels but 3000 dots in
    // inches at 300 dots per inch. Pages must be sized to match.
    explicit SmallReport(ReportUnit unit = ReportUnit::Pixels) : Report(unit) {
        header = newSection("Header", 10);
        header->AddControl(label("Title", "Title"));
        footer = newSection("Footer", 10);
        ReportControl* number = newControl(ControlKind::PageNumber, "Page");
        footer->AddControl(number);
        detail = newSection("Detail", 10);
        field = newControl(ControlKind::Field, "N");
        field->DataField = "N";
        // Offsets within the band, not on the page.
        field->Top = 2;
        field->Left = 3;
        field->Width = 20;
        field->Height = 5;
        detail->AddControl(field);
        groupHeader = newSection("DayHeader", 5);
        ReportControl* day = newControl(ControlKind::Field, "DayName");
        day->DataField = "Day";
        groupHeader->AddControl(day);
        groupFooter = newSection("DayFooter", 5);
        AddHeader(header);
        AddFooter(footer);
        group = newGroup("ByDay");
        group->BreakOnChangeOf = "Day";
        group->AddHeader(groupHeader);
        group->AddFooter(groupFooter);
        group->AddDetail(detail);
        AddGroup(group);
    }
    ReportControl* label(const QString& name, const QString& text) {
        ReportControl* c = newControl(ControlKind::Label, name);
        c->Text = text;
        return c;
    }
    // Kept so that a test can change the parts after construction; what counts is their state when
    // Run lays them out.
    ReportSection* header;
    ReportSection* footer;
    ReportSection* detail;
    ReportSection* groupHeader;
    ReportSection* groupFooter;
    ReportControl* field;
    ReportGroup* group;
};

TEST(ReportEngine, UnitsTurnIntoDotsByTheResolution) {
    struct Case {
        ReportUnit unit;
        std::optional<PageGeometry> setup;
        double left;  // of the field, in dots
    } cases[] = {
        {ReportUnit::Pixels, PageGeometry{200, 200, 300}, 3},
        {ReportUnit::Inches, PageGeometry{20000, 20000, 300}, 900},
        {ReportUnit::Millimetres, PageGeometry{2000, 2000, 254}, 30},
        // Without a set-up: 72 dots per inch.
        {ReportUnit::Millimetres, std::nullopt, 3 * 72 / 25.4},
    };
    for (const Case& c : cases) {
        // The field's left of 3 units is converted by the set-up's resolution: 3 inches at 300 are
        // 900 dots, 3 mm at 254 are 3 * 254 / 25.4 = 30, and pixels stay 3 at any resolution. The
        // inch page is 20000 dots high because the bands alone take 12000.
        SmallReport report(c.unit);
        TableSource source(rows(1));
        ASSERT_TRUE(report.Run(source, c.setup));
        const PlacedControl* n = report.Document()->pages.at(0).first("N");
        ASSERT_NE(n, nullptr);
        EXPECT_DOUBLE_EQ(n->frame.left(), c.left) << static_cast<int>(c.unit);
    }
}

TEST(ReportEngine, HeaderAndFooterOnEveryPageAndBandsOnlyWhereTheyFit) {
    // 100 dots: header 0-10, footer 90-100, so 80 dots between them. The group header
    // (5) and seven lines (70) fill page 1 to 85; the eighth line goes to page 2.
    SmallReport report;
    TableSource source(rows(10));
    ASSERT_TRUE(report.Run(source, PageGeometry{100, 100, 72}));
    const DocumentPlan& doc = *report.Document();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.pages[0].sections(),
              QStringList({"Header", "DayHeader", "Detail", "Detail", "Detail", "Detail", "Detail",
                           "Detail", "Detail", "Footer"}));
    // Page 2 goes on within the same group, so the page header is repeated but the group header is
    // not. The group footer follows the last line, at 40.
    EXPECT_EQ(doc.pages[1].sections(),
              QStringList({"Header", "Detail", "Detail", "Detail", "DayFooter", "Footer"}));
    for (const PagePlan& page : doc.pages) {
        // The footer keeps its place at the bottom, even on page 2, where the other bands end at
        // 45.
        EXPECT_EQ(page.bands.back().top, 90);
        EXPECT_EQ(page.first("Page")->text, QString::number(page.number));
        for (const PlacedBand& band : page.bands) {
            // The footer itself is left out, since it spans 90 to 100; any other band must end by
            // 90.
            if (band.section != "Footer") {
                EXPECT_LE(band.top + band.height, 90) << band.section.toStdString();
            }
        }
    }
    QStringList numbers;
    for (const PagePlan& page : doc.pages) {
        for (const PlacedControl* n : page.named("N")) {
            numbers << n->text;
        }
    }
    // Read across both pages, the numbers show that no row is lost or laid out twice at the page
    // break.
    EXPECT_EQ(numbers.join(","), "1,2,3,4,5,6,7,8,9,10");
    // The detail's field sits at its offset in its band.
    EXPECT_EQ(doc.pages[1].first("N")->frame, QRectF(3, 12, 20, 5));
}

TEST(ReportEngine, NoRecordsGiveHeaderAndFooterOnly) {
    SmallReport report;
    TableSource source({});
    ASSERT_TRUE(report.Run(source, PageGeometry{100, 100, 72}));
    ASSERT_EQ(report.Document()->pageCount(), 1);
    // With no row there is no day to head, so the group's header and footer are left out as well;
    // the page is still made.
    EXPECT_EQ(report.Document()->pages[0].sections(), QStringList({"Header", "Footer"}));
    EXPECT_EQ(source.runs, 1);
}

TEST(ReportEngine, GroupsBreakOnTheirColumnInnermostFirst) {
    // An outer group on "Day" holding an inner one on "Set"; the detail is the inner's.
    Report report;
    // Bands one dot high keep the whole report on one page, so that the order of sections comes
    // from the groups alone.
    const auto section = [&](const char* name) { return report.newSection(name, 1); };
    ReportGroup* outer = report.newGroup("Outer");
    outer->BreakOnChangeOf = "Day";
    outer->AddHeader(section("OuterHead"));
    outer->AddFooter(section("OuterFoot"));
    ReportGroup* inner = report.newGroup("Inner");
    inner->BreakOnChangeOf = "Set";
    inner->AddHeader(section("InnerHead"));
    inner->AddFooter(section("InnerFoot"));
    inner->AddDetail(section("Line"));
    outer->AddSubGroup(inner);
    report.AddGroup(outer);
    // At the third row "Set" changes, so only the inner group closes and opens again. At the
    // fourth "Set" stays 2 but "Day" changes: the inner group must close all the same, before the
    // outer one, or its lines would run on into the next day.
    TableSource source({{{"Day", "Mon"}, {"Set", "1"}},
                        {{"Day", "Mon"}, {"Set", "1"}},
                        {{"Day", "Mon"}, {"Set", "2"}},
                        {{"Day", "Tue"}, {"Set", "2"}}});
    ASSERT_TRUE(report.Run(source, PageGeometry{100, 100, 72}));
    EXPECT_EQ(report.Document()->pages[0].sections().join(" "),
              "OuterHead InnerHead Line Line InnerFoot InnerHead Line InnerFoot OuterFoot "
              "OuterHead InnerHead Line InnerFoot OuterFoot");
}

TEST(ReportEngine, NewPageAtTheEndOfAGroupButNotAfterTheLast) {
    SmallReport report;
    report.group->StartNewPageAtEndOfGroup = true;
    std::vector<QHash<QString, QString>> days = rows(2, "Mon");
    for (const auto& row : rows(1, "Tue")) {
        days.push_back(row);
    }
    TableSource source(days);
    // The page could hold all three rows with room to spare, so the second page can come only from
    // the group's setting.
    ASSERT_TRUE(report.Run(source, PageGeometry{1000, 1000, 72}));
    const DocumentPlan& doc = *report.Document();
    // Two pages and not three: the end of the Tuesday group, the last, must not leave an empty
    // page behind it.
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.pages[0].first("DayName")->text, "Mon");
    EXPECT_EQ(doc.pages[1].first("DayName")->text, "Tue");
}

TEST(ReportEngine, OutputFormatOnlyForNumericTypeCodes) {
    // Walks through the codes one by one, so that a code wrongly treated as numeric shows up as
    // well as one left out. The source gives "1.5" as text each time, and the format turns it into
    // "1.50" only for the codes listed below.
    for (int type = 0; type <= 20; ++type) {
        SmallReport report;
        report.field->OutputFormat = "0.00";
        TableSource source({{{"Day", "Mon"}, {"N", "1.5"}}}, type);
        ASSERT_TRUE(report.Run(source, PageGeometry{100, 100, 72}));
        const bool numeric = type == 2 || type == 3 || type == 6 || type == 7 || type == 11 ||
                             type == 13 || type == 19;
        EXPECT_EQ(report.Document()->pages[0].first("N")->text, numeric ? "1.50" : "1.5")
            << "type " << type;
    }
}

TEST(ReportEngine, APageWithoutAreaFailsTheRunAndKeepsNoDocument) {
    SmallReport report;
    TableSource source(rows(1));
    // Each of the two set-ups has one zero, first the width and then the resolution; either is
    // enough to fail the run. The caller must look at the result before using Document(), which is
    // null after the failure.
    EXPECT_FALSE(report.Run(source, PageGeometry{0, 100, 72}));
    EXPECT_EQ(report.Document(), nullptr);
    EXPECT_FALSE(report.Run(source, PageGeometry{100, 100, 0}));
}

TEST(ReportEngine, TextSizesAreNinetySixthsOfAnInchAtTheResolution) {
    SmallReport report;
    report.field->TextSize = 12;
    TableSource source(rows(1));
    ASSERT_TRUE(report.Run(source, PageGeometry{1000, 1000, 300}));
    // 12 * 300 / 96 = 37.5: the size is kept as a fraction and not rounded to whole dots.
    EXPECT_DOUBLE_EQ(report.Document()->pages[0].first("N")->textSize, 37.5);
}

class DateLabels : public ::testing::Test {
protected:
    void SetUp() override {
        // Setting a clock returns the one before it, which is kept for TearDown. Day, month, hour,
        // minute and second all have one digit, so that missing leading zeros would show.
        previous = setClockSource([] { return QDateTime(QDate(2026, 3, 7), QTime(9, 5, 4)); });
    }
    void TearDown() override {
        // Puts back the clock and the locale, also after a failed ASSERT in the test body, so that
        // later tests do not run on the fixed date or in German.
        setClockSource(previous);
        setDisplayLocale(QLocale::system());
    }
    ClockSource previous;
};

TEST_F(DateLabels, EachStyleOnAFixedDateUnderTwoLocales) {
    struct Case {
        QLocale locale;
        int style;
        QString text;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedKingdom), ShortDate, "07/03/2026"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), LongDate, "Saturday, 7 March 2026"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), SqlDate, "2026-03-07"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), SqlDateTime, "2026-03-07 09:05:04"},
        {QLocale(QLocale::German, QLocale::Germany), ShortDate, "07.03.26"},
        {QLocale(QLocale::German, QLocale::Germany), LongDate, "Samstag, 7. März 2026"},
        {QLocale(QLocale::German, QLocale::Germany), SqlDate, "2026-03-07"},
        {QLocale(QLocale::German, QLocale::Germany), SqlDateTime, "2026-03-07 09:05:04"},
    };
    for (const Case& c : cases) {
        // The locale must be set before Run, because the label's text is made during the run and
        // stored in the plan.
        setDisplayLocale(c.locale);
        SmallReport report;
        ReportControl* date = report.newControl(ControlKind::Date, "When");
        date->DateStyle = c.style;
        // The footer already belongs to the report, and a control added to it now is still laid
        // out. Being on the page footer, the date appears even with a source that has no rows.
        report.footer->AddControl(date);
        TableSource source({});
        ASSERT_TRUE(report.Run(source, std::nullopt));
        // The short and long styles follow the locale, while the two SQL styles must read the same
        // under both.
        EXPECT_EQ(report.Document()->pages[0].first("When")->text, c.text)
            << c.locale.name().toStdString() << " style " << c.style;
    }
}

}  // namespace
}  // namespace lanewise::reportengine
