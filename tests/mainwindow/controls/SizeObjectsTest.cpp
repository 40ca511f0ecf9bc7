#include "mainwindow/controls/ColumnFit.h"
#include "mainwindow/controls/SizeObjects.h"

#include <gtest/gtest.h>

#include <QFile>
#include <map>
#include <string>

namespace lanewise::layout {
namespace {

// Caption widths that differ from each other and from the design, so that a box placed by
// the wrong width shows in the golden files.
CaptionWidths measuredCaptions() {
    CaptionWidths w;
    w.SaveChanges = 111;
    w.Cancel = 73;
    w.Savechanges2 = 97;
    w.Distance3 = 88;
    w.Duration3 = 91;
    w.Calories3 = 86;
    w.Stroke3 = 84;
    w.Speed3 = 77;
    w.Efficiency3 = 96;
    w.StrokeR3 = 107;
    w.StrokeL3 = 121;
    return w;
}

QString golden(const QString& name) {
    QFile file(QStringLiteral(LANEWISE_SOURCE_DIR "/tests/data/layout/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class LayoutGolden : public ::testing::TestWithParam<QSize> {};

TEST_P(LayoutGolden, EveryRectangleAndTableSettingMatches) {
    const QSize size = GetParam();
    const QString name = QStringLiteral("layout-%1x%2.txt").arg(size.width()).arg(size.height());
    const QString expected = golden(name);
    ASSERT_FALSE(expected.isEmpty()) << name.toStdString();
    EXPECT_EQ(describe(SizeObjects(size, measuredCaptions())).toStdString(),
              expected.toStdString());
}

// A common size, the design size (both quotients have fractions) and the minimum.
INSTANTIATE_TEST_SUITE_P(Sizes, LayoutGolden,
                         ::testing::Values(QSize(1200, 700), QSize(849, 417), QSize(799, 349)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

TEST(SizeObjects, PlacesTheControlsAt1200x700) {
    const WindowLayout l = SizeObjects(QSize(1200, 700), CaptionWidths{});
    const std::map<std::string, QRect> expected = {
        {"Calender", QRect(20, 62, 600, 280)},
        {"WeekDay", QRect(20, 40, 600, 22)},
        {"PrvYr", QRect(20, 18, 60, 22)},
        {"PrvMnth", QRect(90, 18, 60, 22)},
        {"NxtMnth", QRect(490, 18, 60, 22)},
        {"NxtYr", QRect(560, 18, 60, 22)},
        {"CalenderScrollBar", QRect(625, 62, 16, 280)},
        {"LogPanel", QRect(651, 12, 523, 316)},
        {"SetDetails", QRect(651, 39, 523, 289)},
        {"LapDetails", QRect(651, 39, 523, 289)},
        {"LogDetails", QRect(651, 39, 523, 289)},
        {"PoolDetails", QRect(651, 39, 523, 289)},
        {"Summary", QRect(651, 39, 523, 289)},
    };
    for (const auto& [name, rect] : l.rectangles()) {
        const auto it = expected.find(name);
        if (it != expected.end()) {
            EXPECT_EQ(rect, it->second) << name;
        }
    }
    EXPECT_EQ(l.CalenderGroupBox.topLeft(), QPoint(278, 22));
    EXPECT_EQ(l.PodConnectLabel.topLeft(), QPoint(20, -2));
    EXPECT_EQ(l.PodConnectLabel.width(), 200);
    EXPECT_EQ(l.buffer, QSize(600, 280));
    EXPECT_EQ(l.weekdaylabel, QSize(600, 22));
    for (const QRect& button : {l.SaveChanges, l.Savechanges2, l.Cancel, l.Exportbut}) {
        EXPECT_EQ(button.top(), 335);
    }
    EXPECT_EQ(l.SaveChanges.left(), 651);
    EXPECT_EQ(l.Cancel.left(), 671 + l.SaveChanges.width());
    EXPECT_EQ(l.Exportbut.left(), 1114);
    EXPECT_EQ(l.SetDetailsTable.DefaultRowHeight, 24);
    EXPECT_EQ(l.SummaryTable.DefaultRowHeight, 48);
}

TEST(SizeObjects, HoldsItsShapeForAnySize) {
    const CaptionWidths captions = measuredCaptions();
    const WindowLayout reference = SizeObjects(QSize(1200, 700), captions);
    for (const QSize size : {QSize(799, 349), QSize(800, 350), QSize(1001, 777), QSize(1366, 768),
                             QSize(1920, 1080), QSize(2561, 1441)}) {
        SCOPED_TRACE(::testing::Message() << size.width() << "x" << size.height());
        const WindowLayout l = SizeObjects(size, captions);
        const int W = size.width();
        const int H = size.height();
        // Calendar and log panel always share W - 77, whatever the fraction of W / 2.
        EXPECT_EQ(l.Calender.width() + l.LogPanel.width(), W - 77);
        EXPECT_EQ(l.Graphs.left(), 20);
        EXPECT_EQ(l.Graphs.width(), W - 39);
        // The graphs panel ends where the option row begins; the row's groups end 5 pixels
        // above the window's lower edge, whatever number of lines its layer boxes take.
        EXPECT_EQ(l.Graphs.top() + l.Graphs.height(), l.GroupBox4.top());
        EXPECT_EQ(l.GroupBox4.top() + l.GroupBox4.height(), H - 5);
        for (const QRect& canvas :
             {l.LogGraph, l.ProgressGraph, l.TotalsGraph, l.TechniqueGraph, l.LapGraph}) {
            EXPECT_EQ(canvas, l.Graphs.adjusted(0, 27, 0, 0));
        }
        EXPECT_EQ(l.clearchart, l.LogGraph.size());
        // The log tables fill the panel below its tab strip.
        EXPECT_EQ(l.SetDetails, l.LogPanel.adjusted(0, 27, 0, 0));
        for (const QRect& group : {l.GroupBox2, l.GroupBox3}) {
            EXPECT_EQ(group.top(), l.GroupBox4.top());
        }
        EXPECT_EQ(l.ZoomInButton.top(), l.GroupBox4.top() + 7);
        // Every control of the row ends inside the window.
        EXPECT_LT(l.ZoomOutButton.right(), W);
        if (l.GroupBox4.height() > reference.GroupBox4.height()) {
            continue;  // a window too narrow for one line of layer boxes
        }
        // Where the row takes one line, its horizontal places do not depend on the width.
        EXPECT_EQ(l.GroupBox4.top(), H - 48);
        for (const auto& [name, box] :
             {std::pair{"GroupBox4", std::pair{l.GroupBox4, reference.GroupBox4}},
              std::pair{"StrokeL3", std::pair{l.StrokeL3, reference.StrokeL3}},
              std::pair{"ZoomOutButton", std::pair{l.ZoomOutButton, reference.ZoomOutButton}}}) {
            EXPECT_EQ(box.first.left(), box.second.left()) << name;
            EXPECT_EQ(box.first.width(), box.second.width()) << name;
        }
        EXPECT_EQ(l.SwimTypeFilter.topLeft(), QPoint(l.PrvMnth.right() + 1 + 15, l.PrvMnth.top()));
    }
}

TEST(SizeObjects, LayerBoxesStandEdgeToEdgeInTheirGroupBox) {
    const CaptionWidths c = measuredCaptions();
    const WindowLayout l = SizeObjects(QSize(1200, 700), c);
    const QRect boxes[] = {l.Distance3, l.Duration3,   l.Calories3, l.Stroke3,
                           l.Speed3,    l.Efficiency3, l.StrokeR3,  l.StrokeL3};
    EXPECT_EQ(l.Distance3.left(), l.GroupBox4.left() + 9);
    int sum = 0;
    for (size_t i = 0; i < std::size(boxes); ++i) {
        EXPECT_EQ(boxes[i].top(), l.GroupBox4.top() + 20);
        if (i > 0) {
            EXPECT_EQ(boxes[i].left(), boxes[i - 1].left() + boxes[i - 1].width());
        }
        sum += boxes[i].width();
    }
    // With S the sum of the widths: GroupBox4 29 + S wide, and the row after it.
    EXPECT_EQ(l.GroupBox4.width(), 29 + sum);
    EXPECT_EQ(l.GroupBox4.left() + l.GroupBox4.width(),
              l.StrokeL3.left() + l.StrokeL3.width() + 20);
    EXPECT_EQ(l.GroupBox2.left(), 54 + sum);
    EXPECT_EQ(l.GroupBox3.left(), 140 + sum);
    EXPECT_EQ(l.ZoomInButton.left(), 241 + sum);
    EXPECT_EQ(l.ZoomOutButton.left(), 283 + sum);
}

// A window too narrow for the option row on one line: the layer boxes run on in further
// lines of their group box, in their order and edge to edge on each line, the graphs panel
// gives up the lines' height, and the stroke filter, smoothing and zoom controls follow the
// group box inside the window.
TEST(SizeObjects, TheOptionRowTakesMoreLinesWhereTheWindowIsNarrow) {
    const CaptionWidths c = measuredCaptions();
    const WindowLayout wide = SizeObjects(QSize(1200, 700), c);
    for (const QSize size : {QSize(849, 417), QSize(799, 349), QSize(1000, 600)}) {
        SCOPED_TRACE(::testing::Message() << size.width() << "x" << size.height());
        const WindowLayout l = SizeObjects(size, c);
        const QRect boxes[] = {l.Distance3, l.Duration3,   l.Calories3, l.Stroke3,
                               l.Speed3,    l.Efficiency3, l.StrokeR3,  l.StrokeL3};
        int lines = 1;
        for (size_t i = 1; i < std::size(boxes); ++i) {
            if (boxes[i].top() == boxes[i - 1].top()) {
                EXPECT_EQ(boxes[i].left(), boxes[i - 1].right() + 1) << i;
            } else {
                EXPECT_EQ(boxes[i].top(), boxes[i - 1].top() + 20) << i;
                EXPECT_EQ(boxes[i].left(), l.Distance3.left()) << i;
                ++lines;
            }
        }
        EXPECT_GT(lines, 1);
        EXPECT_EQ(l.GroupBox4.height(), 43 + 20 * (lines - 1));
        EXPECT_EQ(l.Graphs.height(), size.height() - l.Calender.height() - 120 - 20 * (lines - 1));
        for (const QRect& box : boxes) {
            EXPECT_TRUE(l.GroupBox4.contains(box)) << box.x() << "," << box.y();
        }
        EXPECT_EQ(l.GroupBox2.left(), l.GroupBox4.right() + 1 + 5);
        EXPECT_EQ(l.GroupBox3.left(), l.GroupBox2.right() + 1 + 5);
        EXPECT_LT(l.ZoomOutButton.right(), size.width());
        EXPECT_EQ(l.ZoomOutButton.size(), wide.ZoomOutButton.size());
    }
}

// Controls of a fixed design width grow to what their texts need, and their neighbours
// make room: the smoothing buttons stay apart inside their group, the stroke filter's menu
// inside its group, and the year clear of the swim-type filter.
TEST(SizeObjects, FixedControlsGrowWithTheirTexts) {
    CaptionWidths c = measuredCaptions();
    c.GroupBox2 = 110;
    c.StrokeFilter2 = 95;
    c.RadioButton1 = 60;
    c.RadioButton2 = 64;
    c.SwimTypeFilter = 150;
    c.SwimTypeFilterHeight = 19;
    for (const QSize size : {QSize(1200, 700), QSize(849, 417)}) {
        SCOPED_TRACE(::testing::Message() << size.width() << "x" << size.height());
        const WindowLayout l = SizeObjects(size, c);
        EXPECT_GE(l.GroupBox2.width(), 110);
        EXPECT_EQ(l.StrokeFilter2.width(), 95);
        EXPECT_LE(l.StrokeFilter2.right(), l.GroupBox2.right());
        EXPECT_EQ(l.RadioButton1.width(), 60);
        EXPECT_EQ(l.RadioButton2.width(), 64);
        EXPECT_GT(l.RadioButton2.left(), l.RadioButton1.right());
        EXPECT_LE(l.RadioButton2.right(), l.GroupBox3.right());
        EXPECT_EQ(l.SwimTypeFilter.size(), QSize(150, 19));
        EXPECT_GT(l.CalenderGroupBox.left(), l.SwimTypeFilter.right());
        EXPECT_LT(l.CalenderGroupBox.right(), l.NxtMnth.left());
        EXPECT_GT(l.SwimTypeFilter.left(), l.PrvMnth.right());
        EXPECT_LT(l.ZoomOutButton.right(), size.width());
    }
}

TEST(SizeObjects, BelowTheMinimumLaysOutAtTheMinimum) {
    const CaptionWidths c = measuredCaptions();
    const QString minimum = describe(SizeObjects(kMinimumSize, c));
    for (const QSize size : {QSize(0, 0), QSize(300, 200), QSize(-5, 900), QSize(1200, 10)}) {
        const WindowLayout l = SizeObjects(size, c);
        EXPECT_GE(l.content.width(), kMinimumSize.width());
        EXPECT_GE(l.content.height(), kMinimumSize.height());
        for (const auto& [name, rect] : l.rectangles()) {
            EXPECT_GT(rect.width(), 0) << name;
            EXPECT_GT(rect.height(), 0) << name;
        }
    }
    EXPECT_EQ(describe(SizeObjects(QSize(300, 200), c)), minimum);
}

TEST(SizeObjects, TextSizeAndRowHeightsFollowTheHeight) {
    struct Case {
        int height;
        int textSize;
        int rowHeight;
        int summaryRowHeight;
    };
    // Tables are whole(H / 2.5) + 9 high; rows a twelfth of that, summary rows a sixth.
    const Case cases[] = {
        {349, 6, 12, 24},    // minimum: tables 148
        {417, 8, 14, 29},    // design: tables 175
        {700, 14, 24, 48},   // tables 289
        {749, 14, 25, 51},   // txtsize 14.98 still 14
        {1200, 14, 40, 81},  // capped at 14; tables 489
    };
    for (const Case& c : cases) {
        const WindowLayout l = SizeObjects(QSize(1000, c.height), CaptionWidths{});
        SCOPED_TRACE(c.height);
        for (const TableSettings* t : {&l.SetDetailsTable, &l.LapDetailsTable, &l.LogDetailsTable,
                                       &l.PoolDetailsTable, &l.SummaryTable}) {
            EXPECT_EQ(t->TextSize, c.textSize);
        }
        for (const TableSettings* t :
             {&l.SetDetailsTable, &l.LapDetailsTable, &l.LogDetailsTable, &l.PoolDetailsTable}) {
            EXPECT_EQ(t->DefaultRowHeight, c.rowHeight);
        }
        EXPECT_EQ(l.SummaryTable.DefaultRowHeight, c.summaryRowHeight);
    }
    EXPECT_EQ(txtsize(700), 14);
    EXPECT_EQ(txtsize(749), 14);
    EXPECT_EQ(txtsize(417), 8);
}

TEST(ColumnFit, WidestTextOrHeadingWithTheirMargins) {
    struct Case {
        const char* name;
        int columns;
        std::vector<std::vector<double>> cells;
        bool hasHeading;
        std::vector<double> headings;
        const char* expected;
    };
    const Case cases[] = {
        {"cell 60, heading 30", 1, {{60.0}, {12.0}}, true, {30.0}, "80"},
        {"heading 70, cells at most 40", 1, {{40.0}, {25.0}}, true, {70.0}, "85"},
        {"no heading", 2, {{10.0, 33.0}, {20.0, 3.0}}, false, {}, "25,38"},
        {"heading and no rows", 3, {}, true, {30.0, 0.0, 41.7}, "45,15,56"},
        {"fractions dropped", 2, {{59.9, 0.99}}, true, {64.95, 0.0}, "79,20"},
        {"short rows measure 0", 3, {{12.0}}, false, {}, "17,5,5"},
        {"no columns", 0, {{1.0}}, true, {}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fittedColumnWidths(c.columns, c.cells, c.hasHeading, c.headings).toStdString(),
                  c.expected)
            << c.name;
    }
}

TEST(ColumnFit, EveryRowOfAShortTableAndTheEndsAndAnEvenSpreadOfALongOne) {
    for (const int rows : {0, 5, kRowsMeasured}) {
        const std::vector<int> measured = measuredRows(rows);
        ASSERT_EQ(int(measured.size()), rows);
        for (int row = 0; row < rows; ++row) {
            EXPECT_EQ(measured[std::size_t(row)], row);
        }
    }
    for (const int rows : {kRowsMeasured + 1, 1000, 43688}) {
        const std::vector<int> measured = measuredRows(rows);
        ASSERT_EQ(int(measured.size()), kRowsMeasured) << rows;
        const int ends = kRowsMeasured / 4;
        for (int k = 0; k < ends; ++k) {
            EXPECT_EQ(measured[std::size_t(k)], k) << rows;
            EXPECT_EQ(measured[measured.size() - 1 - std::size_t(k)], rows - 1 - k) << rows;
        }
        // In order, none twice, no stretch left out longer than an even share.
        const int share = (rows - 2 * ends) / (kRowsMeasured - 2 * ends) + 1;
        for (std::size_t k = 1; k < measured.size(); ++k) {
            EXPECT_GT(measured[k], measured[k - 1]) << rows;
            EXPECT_LE(measured[k] - measured[k - 1], share) << rows;
        }
    }
}

}  // namespace
}  // namespace lanewise::layout
