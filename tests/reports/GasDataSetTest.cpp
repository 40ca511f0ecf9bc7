// The log report's records: the set table's rows while the Log Report command has run, each
// column name read from its cell of the log list, the set table or the pool table, and
// "Default" for any other name.
#include "reports/GasDataSet.h"
#include "support/LogCapture.h"
#include "support/ReportTablesFake.h"

#include <gtest/gtest.h>

namespace lanewise::reports {
namespace {

using testing::FakeTables;

class GasDataSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        tables.fillLogBlocks(3);
        tables.fillSets(3);
        tables.poolRows = {{"Pool", "25 m"}};
    }
    FakeTables tables;
};

TEST_F(GasDataSetTest, NamesReadTheirCells) {
    tables.selected = 2;
    GasDataSet data(tables);
    data.Run();
    data.NextRecord();  // cursor 1
    struct Case {
        const char* name;
        QString text;
    } cases[] = {
        // The selected log's block starts at row 28.
        {"Date", "2:0"},
        {"Time", "2:1"},
        {"Duration", "2:2"},
        {"Lengths", "2:3"},
        {"Distance", "2:4"},
        {"Calories", "2:5"},
        {"StrokeR", "2:6"},
        {"AvSpeed", "2:7"},
        {"AvEff", "2:8"},
        {"StrokeL", "2:9"},
        {"Rest", "2:10"},
        {"Pool", "25 m"},
        // The set table's row at the cursor.
        {"Set", "2"},
        {"SetDuration", "s2c1"},
        {"SetLaps", "s2c2"},
        {"SetDistance", "s2c3"},
        {"Strokes", "s2c4"},
        {"Speed", "s2c5"},
        {"Efficiency", "s2c6"},
        {"Rate", "s2c7"},
        {"StrokeLength", "s2c8"},
        {"Feel", "s2c9"},
        {"Type", "s2c10"},
        {"Comment", "s2c11"},
        // Any other name, the empty one and another case included.
        {"Laps", "Default"},
        {"StrokeRate", "Default"},
        {"", "Default"},
        {"date", "Default"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(data.Field(QString::fromLatin1(c.name)).toString(), c.text) << c.name;
        EXPECT_EQ(data.Type(QString::fromLatin1(c.name)), 5) << c.name;
    }
    for (int index : {0, 7, -1}) {
        EXPECT_EQ(data.Field(index).toString(), QString());
    }
}

TEST_F(GasDataSetTest, MissingRowsGiveEmptyTexts) {
    tables.selected = 5;
    tables.poolRows.clear();
    GasDataSet data(tables);
    EXPECT_EQ(data.Field(QStringLiteral("Date")).toString(), QString());
    EXPECT_EQ(data.Field(QStringLiteral("Pool")).toString(), QString());
}

TEST_F(GasDataSetTest, RecordsAreTheSetRowsWhileTheReportTypeIsOne) {
    lanewise::testing::LogCapture log;
    GasDataSet data(tables);
    data.Run();
    std::vector<bool> eof;
    for (int i = 0; i < 4; ++i) {
        eof.push_back(data.Eof());
        EXPECT_FALSE(data.NextRecord());
    }
    EXPECT_EQ(eof, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(log.count(QStringLiteral("EOF")), 1);
    // Run starts again at row 0.
    data.Run();
    EXPECT_EQ(data.currentRecord(), 0);
    EXPECT_FALSE(data.Eof());
}

TEST_F(GasDataSetTest, NoRecordsBeforeTheLogReportCommandOrWithoutSets) {
    tables.reportType = 0;
    GasDataSet before(tables);
    before.NextRecord();
    before.Run();
    EXPECT_EQ(before.currentRecord(), 1) << "Run leaves the cursor while the type is not 1";
    EXPECT_TRUE(before.Eof());

    tables.reportType = 1;
    tables.setRows.clear();
    GasDataSet empty(tables);
    empty.Run();
    EXPECT_TRUE(empty.Eof());
}

}  // namespace
}  // namespace lanewise::reports
