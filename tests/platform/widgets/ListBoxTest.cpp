#include "platform/widgets/ColumnWidths.h"
#include "platform/widgets/ListBoxPopup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

namespace lanewise {
namespace {

TEST(ColumnWidthsText, GivesEachColumnItsPixels) {
    struct Case {
        const char* text;
        int columns;
        int width;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"65%,35%", 2, 523, {339, 183}},
        {"50%,18%,32%", 3, 300, {150, 54, 96}},
        {"", 3, 100, {33, 33, 33}},
        {"40,*,2*", 3, 340, {40, 100, 200}},
        {"80", 3, 200, {80, 60, 60}},          // columns without an item share the rest
        {"30,abc,20", 3, 100, {30, 50, 20}},   // an item not understood is a share
        {"300,200,*", 3, 400, {300, 200, 0}},  // nothing left for the share
        {" 25 % , 75% ", 2, 200, {50, 150}},
        {"65%,35%", 2, -10, {0, 0}},
        {"10,20,30", 0, 100, {}},
        {"10,20,30,40", 2, 100, {10, 20}},  // items past the last column are ignored
    };
    for (const Case& c : cases) {
        EXPECT_EQ(columnWidthsFromText(QString::fromLatin1(c.text), c.columns, c.width), c.expected)
            << c.text << " over " << c.width;
    }
}

// A pop-up list whose menus the test answers: it records what the menu would show and
// where, and picks the item at `answer` (-1: the menu is closed without a choice).
class AnsweredPopup : public ListBoxPopup {
public:
    using ListBoxPopup::ListBoxPopup;
    int answer = -1;
    int menus = 0;
    QStringList shownItems;
    QPoint shownAt;

protected:
    QAction* execMenu(QMenu& menu, const QPoint& at) override {
        ++menus;
        shownAt = at;
        shownItems.clear();
        for (const QAction* action : menu.actions()) {
            shownItems << action->text();
        }
        const auto actions = menu.actions();
        return answer >= 0 && answer < actions.size() ? actions[answer] : nullptr;
    }
};

const QStringList kStrokes = {QString(),
                              QStringLiteral("Free"),
                              QStringLiteral("Fly"),
                              QStringLiteral("Back"),
                              QStringLiteral("Breast"),
                              QStringLiteral("Drill")};

// A host with a list of four rows: column 2 holds pop-up stroke cells but in row 2, an
// open-water row whose cell is plain.
std::unique_ptr<QWidget> makeHost(AnsweredPopup*& list) {
    auto host = std::make_unique<QWidget>();
    host->resize(420, 320);
    list = new AnsweredPopup(host.get());
    list->setGeometry(10, 20, 320, 150);
    list->setColumnCount(3);
    list->setColumnWidths(QStringLiteral("100,120,80"));
    list->setDefaultRowHeight(20);
    for (int row = 0; row < 4; ++row) {
        list->addRow({QString::number(row + 1), QStringLiteral("0:30"),
                      row == 2 ? QStringLiteral("OWS") : QStringLiteral("Free")});
        if (row != 2) {
            list->setCellType(row, 2, ListBox::TypePopup);
            list->setCellTag(row, 2, kStrokes);
        }
    }
    return host;
}

class PopupListTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = makeHost(list);
        host->show();
        QApplication::processEvents();
    }

    QPoint cellCentre(int row, int column) const {
        return list->visualRect(list->model()->index(row, column)).center();
    }

    void click(int row, int column) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellCentre(row, column));
    }

    std::unique_ptr<QWidget> host;
    AnsweredPopup* list = nullptr;
};

TEST_F(PopupListTest, CellTypeIsTheCellsOwnElseTheColumns) {
    list->setColumnType(1, ListBox::TypePopup);
    EXPECT_EQ(list->cellType(0, 1), ListBox::TypePopup);
    list->setCellType(0, 1, ListBox::TypeNormal);
    EXPECT_EQ(list->cellType(0, 1), ListBox::TypeNormal);
    EXPECT_EQ(list->cellType(1, 1), ListBox::TypePopup);
    EXPECT_EQ(list->cellType(2, 2), ListBox::TypeDefault);
    EXPECT_EQ(list->cellType(0, 2), ListBox::TypePopup);
    // Outside the rows and columns there is no cell.
    EXPECT_EQ(list->cellType(4, 1), ListBox::TypeDefault);
    EXPECT_EQ(list->cellType(-1, 0), ListBox::TypeDefault);
    EXPECT_EQ(list->cellType(0, 3), ListBox::TypeDefault);
    EXPECT_EQ(list->cell(9, 9), QString());
    EXPECT_FALSE(list->cellTag(9, 9).isValid());
}

TEST_F(PopupListTest, ClickOnAPopupCellOffersItsTagAndReportsTheChoice) {
    int ownerClicks = 0;
    list->onCellClick = [&](int, int, int, int) {
        ++ownerClicks;
        return false;
    };
    std::vector<std::tuple<int, int, QString>> actions;
    list->onMenuAction = [&](int row, int column, const QAction* item) {
        actions.emplace_back(row, column, item ? item->text() : QStringLiteral("<none>"));
    };
    list->answer = 3;
    click(1, 2);
    ASSERT_EQ(list->menus, 1);
    EXPECT_EQ(list->shownItems, kStrokes);  // in order, the empty text included
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0], std::make_tuple(1, 2, QStringLiteral("Back")));
    EXPECT_EQ(ownerClicks, 0);  // the owner's CellClick is not raised for a pop-up cell

    list->answer = -1;
    click(3, 2);
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[1], std::make_tuple(3, 2, QStringLiteral("<none>")));
}

TEST_F(PopupListTest, OtherCellsRaiseCellClickWithThePlaceInTheCell) {
    std::vector<std::tuple<int, int, int, int>> clicks;
    list->onCellClick = [&](int row, int column, int x, int y) {
        clicks.emplace_back(row, column, x, y);
        return true;
    };
    const QRect cell = list->visualRect(list->model()->index(2, 2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(7, 5));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellCentre(0, 0));
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0], std::make_tuple(2, 2, 7, 5));
    EXPECT_EQ(std::get<0>(clicks[1]), 0);
    EXPECT_EQ(std::get<1>(clicks[1]), 0);
    EXPECT_EQ(list->menus, 0);
    // The owner handled both clicks, so the list did not select.
    EXPECT_EQ(list->listIndex(), -1);
}

TEST_F(PopupListTest, AnEmptyTagGivesAnEmptyMenuAndNoChoice) {
    list->setCellTag(0, 2, QStringList());
    int actions = 0;
    bool noItem = false;
    list->onMenuAction = [&](int, int, const QAction* item) {
        ++actions;
        noItem = item == nullptr;
    };
    list->answer = 0;
    click(0, 2);
    EXPECT_EQ(list->menus, 1);
    EXPECT_TRUE(list->shownItems.isEmpty());
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(noItem);
}

TEST_F(PopupListTest, MenusArePlacedByColumnEdgesAndRowHeight) {
    list->MyRowHeight = 20;
    EXPECT_EQ(list->GetCellX(0), 0);
    EXPECT_EQ(list->GetCellX(2), 220);
    EXPECT_EQ(list->GetCellY(0), 20);  // one row below the list's top edge
    EXPECT_EQ(list->GetCellY(3), 80);

    list->answer = -1;
    list->ShowMenu(0, 0);
    EXPECT_EQ(list->shownAt, list->mapToGlobal(QPoint(0, 20)));

    // Scrolled down by n rows, row r's menu stands MyRowHeight * (r - n + 1) below the top.
    for (int row = 0; row < 20; ++row) {
        list->addRow({QString::number(row)});
    }
    QApplication::processEvents();
    list->verticalScrollBar()->setValue(3);
    ASSERT_EQ(list->scrollPosition(), 3);
    EXPECT_EQ(list->GetCellY(5), 20 * 3);
}

TEST_F(PopupListTest, ScrolledSidewaysAMenuStillOpensAtItsCell) {
    // Columns wider than the list, so that it scrolls sideways.
    list->setScrollBarHorizontal(true);
    list->setColumnWidths(QStringLiteral("200,220,180"));
    list->MyRowHeight = 20;
    QApplication::processEvents();
    ASSERT_GT(list->horizontalScrollBar()->maximum(), 250);
    struct Case {
        int scrolled;
        int column;
        int x;
    };
    const Case cases[] = {
        {0, 0, 0},    {0, 2, 420},   {150, 0, -150},  // column 0 half out of view
        {150, 1, 50}, {150, 2, 270}, {250, 2, 170},
    };
    for (const Case& c : cases) {
        list->horizontalScrollBar()->setValue(c.scrolled);
        EXPECT_EQ(list->GetCellX(c.column), c.x) << c.scrolled << " " << c.column;
        // The menu's left edge is the cell's left edge as the list shows it.
        const QRect cell = list->visualRect(list->model()->index(0, c.column));
        EXPECT_EQ(list->viewport()->mapTo(list, cell.topLeft()).x() - list->viewport()->x(), c.x);
    }
    list->horizontalScrollBar()->setValue(150);
    list->ShowMenu(0, 2);
    EXPECT_EQ(list->shownAt, list->mapToGlobal(QPoint(270, 20)));
}

// Paints the list into an image, as the screen would show it.
QImage render(QWidget* widget) {
    return widget->grab().toImage();
}

// Texts cut to their cells as they were painted before: painted again after the columns
// narrowed, the text size or the texts changed, a list shows what a list made so shows.
TEST(ListBoxRows, TextsCutToTheirCellsFollowWidthsSizesAndTexts) {
    const auto make = [](const QString& widths, double size, const QString& last) {
        auto list = std::make_unique<ListBox>();
        list->resize(300, 90);
        list->setColumnCount(2);
        list->setColumnWidths(widths);
        list->setTextSize(size);
        list->addRow({QStringLiteral("Average strokes a length"), QStringLiteral("17.25")});
        list->addRow({QStringLiteral("Distance"), last});
        return list;
    };
    const auto rows = [](ListBox& list) { return render(list.viewport()); };
    const struct {
        const char* what;
        std::function<void(ListBox&)> change;
        QString widths;
        double size;
        QString last;
    } cases[] = {
        {"narrower", [](ListBox& l) { l.setColumnWidths(QStringLiteral("60,*")); }, "60,*", 0,
         "1500 m"},
        {"larger texts", [](ListBox& l) { l.setTextSize(15); }, "150,*", 15, "1500 m"},
        {"another text", [](ListBox& l) { l.setCell(1, 1, QStringLiteral("12 500 yards")); },
         "150,*", 0, "12 500 yards"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto painted = make(QStringLiteral("150,*"), 0, QStringLiteral("1500 m"));
        rows(*painted);
        c.change(*painted);
        const auto fresh = make(c.widths, c.size, c.last);
        EXPECT_EQ(rows(*painted), rows(*fresh));
    }
}

// A list whose cells' texts the toolkit draws itself, from the same baseline and cut to the
// same width, and selected rows, stripes and all else painted as any list paints them.
class ToolkitTexts : public ListBox {
protected:
    bool cellTextPaint(CellGraphics& g, int row, int column, int x, int y) override {
        const QFontMetrics metrics(font());
        g.painter.drawText(
            x, y,
            metrics.elidedText(cell(row, column), Qt::ElideRight, std::max(0, g.width - x - 2)));
        return true;
    }
};

// The cells' texts, shaped once and kept, show the pixels the toolkit draws for them: texts
// cut at their cell, accents, digits, an empty cell, a selected row and two text sizes, the
// same again when painted a second time from what was kept.
TEST(ListBoxRows, CellTextsShowTheToolkitsOwnPixels) {
    const auto fill = [](ListBox& list, double size) {
        list.resize(320, 120);
        list.setColumnCount(3);
        list.setColumnWidths(QStringLiteral("120,70,*"));
        list.setTextSize(size);
        list.onCellBackgroundPaint = [](CellGraphics& g, int row, int) {
            paintStripe(g, row, QColor(250, 250, 250), QColor(237, 237, 237));
            return false;
        };
        list.addRow({QStringLiteral("Average strokes a length over the set"),
                     QStringLiteral("17.25"), QStringLiteral("m")});
        list.addRow({QStringLiteral("Brasse, dos crawlé"), QString(), QStringLiteral("1:23.4")});
        list.addRow(
            {QStringLiteral("Schmetterling Übung"), QStringLiteral("0"), QStringLiteral("Ärmel")});
        list.setListIndex(1);
    };
    for (const double size : {0.0, 14.0}) {
        SCOPED_TRACE(size);
        ListBox kept;
        ToolkitTexts toolkit;
        fill(kept, size);
        fill(toolkit, size);
        const QImage first = render(kept.viewport());
        EXPECT_EQ(first, render(toolkit.viewport()));
        EXPECT_EQ(render(kept.viewport()), first);
    }
}

TEST(ListBoxRows, ARowWiderThanTheListKeepsEveryText) {
    // The summary is filled before its first layout pass gives it its columns.
    ListBox list;
    ASSERT_EQ(list.columnCount(), 1);
    list.addRow({"Total distance", "1000", "m"});
    EXPECT_EQ(list.columnCount(), 3);
    EXPECT_EQ(list.cell(0, 2), "m");
    list.setColumnCount(3);  // the layout pass that follows keeps them
    EXPECT_EQ(list.cell(0, 1), "1000");
    list.addRow({"Calories"});  // a narrower row does not shrink the list
    EXPECT_EQ(list.columnCount(), 3);
}

// The heading row keeps what it measured of each heading; after each change below its height
// and every section's measure must be what the toolkit's own heading row gives for the same
// headings, so that a cached measure never outlives what it was taken from.
TEST(ListBoxHeading, MeasuresAsTheToolkitsOwnHeadingRowAfterEachChange) {
    ListBox list;
    list.setColumnCount(3);
    list.setHasHeading(true);
    QHeaderView plain(Qt::Horizontal);
    plain.setModel(list.model());
    plain.setSectionsClickable(true);
    plain.setHighlightSections(true);
    plain.setDefaultAlignment(list.horizontalHeader()->defaultAlignment());
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Change> changes = {
        {"headings given",
         [&] {
             list.setHeading(0, "Set");
             list.setHeading(1, "Distance");
             list.setHeading(2, "Stroke");
         }},
        {"columns resized", [&] { list.setColumnWidths("20%,50%,30%"); }},
        {"a longer heading", [&] { list.setHeading(1, "Distance per stroke\nin metres"); }},
        {"a larger text size", [&] { list.setTextSize(22); }},
        {"the heading as it was, at that size", [&] { list.setHeading(1, "Distance"); }},
        {"a smaller text size", [&] { list.setTextSize(9); }},
        {"a sort shown",
         [&] {
             list.horizontalHeader()->setSortIndicatorShown(true);
             plain.setSortIndicatorShown(true);
         }},
        {"a heading of its own font",
         [&] {
             QFont big = list.font();
             big.setPixelSize(30);
             list.horizontalHeaderItem(2)->setFont(big);
         }},
        {"a column more",
         [&] {
             list.setColumnCount(4);
             list.setHeading(3, "Notes");
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        plain.setFont(list.horizontalHeader()->font());
        QHeaderView* heading = list.horizontalHeader();
        heading->resizeSection(0, heading->sectionSize(0) + 1);  // drops the row's own hint
        plain.resizeSection(0, plain.sectionSize(0) + 1);
        EXPECT_EQ(heading->sizeHint().height(), plain.sizeHint().height());
        for (int column = 0; column < list.columnCount(); ++column) {
            EXPECT_EQ(heading->sectionSizeHint(column), plain.sectionSizeHint(column))
                << "column " << column;
        }
    }
}

// Rows given all at once: row i holds "r<i>" and "<i * 10>", its data i. What was made is
// counted by row; with byCell, the rows' cells can be made one at a time too, counted apart.
struct GivenRows {
    ListBox list;
    std::map<int, int> made;
    int cellsMade = 0;
    static QStringList texts(int i) {
        return {QStringLiteral("r%1").arg(i), QString::number(i * 10)};
    }
    explicit GivenRows(int count, bool byCell = false) {
        list.setColumnCount(2);
        ListBox::CellText cell;
        if (byCell) {
            cell = [this](int i, int column) {
                ++cellsMade;
                return texts(i).value(column);
            };
        }
        list.setRows(
            count,
            [this](int i) {
                ++made[i];
                return texts(i);
            },
            [](int i) { return QVariant(i); }, cell);
    }
    QStringList column(int c) const {
        QStringList texts;
        for (int row = 0; row < list.rowCount(); ++row) {
            texts << list.cell(row, c);
        }
        return texts;
    }
    std::vector<int> data() const {
        std::vector<int> out;
        for (int row = 0; row < list.rowCount(); ++row) {
            const QVariant d = list.rowData(row);
            out.push_back(d.isValid() ? d.toInt() : -1);
        }
        return out;
    }
};

TEST(ListBoxGivenRows, ARowIsMadeOnlyWhenReadAndOnlyOnce) {
    GivenRows g(50000);
    EXPECT_EQ(g.list.rowCount(), 50000);
    EXPECT_EQ(g.list.cell(41234, 1), QStringLiteral("412340"));
    EXPECT_EQ(g.list.cell(41234, 0), QStringLiteral("r41234"));
    EXPECT_EQ(g.list.rowData(49999).toInt(), 49999);
    EXPECT_EQ(g.list.cell(7, 5), QString());  // past the columns
    // The first row is made to see whether the list widens, then only what was read.
    EXPECT_EQ(g.made, (std::map<int, int>{{0, 1}, {7, 1}, {41234, 1}}));
}

TEST(ListBoxGivenRows, RowsKeepWhatTheyWereGivenAsTheListChanges) {
    GivenRows g(4);
    g.list.setCell(1, 1, QStringLiteral("own"));      // the cell's own text from now on
    g.list.setCellType(2, 0, ListBox::TypeEditable);  // a cell given a type keeps its text
    g.list.insertRowAt(1, {QStringLiteral("new"), QStringLiteral("-")});
    EXPECT_EQ(g.column(0), (QStringList{"r0", "new", "r1", "r2", "r3"}));
    EXPECT_EQ(g.column(1), (QStringList{"0", "-", "own", "20", "30"}));
    EXPECT_EQ(g.data(), (std::vector<int>{0, -1, 1, 2, 3}));
    g.list.removeRow(3);
    g.list.setRowData(0, QVariant());  // set to nothing is not the data it came with
    EXPECT_EQ(g.column(0), (QStringList{"r0", "new", "r1", "r3"}));
    EXPECT_EQ(g.data(), (std::vector<int>{-1, -1, 1, 3}));
    g.list.sortRows(1, false);  // "own", "30", "0", "-", texts by letter where one is no number
    EXPECT_EQ(g.column(0), (QStringList{"r1", "r3", "r0", "new"}));
    EXPECT_EQ(g.data(), (std::vector<int>{1, 3, -1, -1}));
    g.list.deleteAllRows();
    g.list.addRow({QStringLiteral("alone")});
    EXPECT_EQ(g.column(1), (QStringList{""}));
    EXPECT_FALSE(g.list.rowData(0).isValid());
}

TEST(ListBoxGivenRows, ASortReadsTheSortedCellOfRowsNotYetMadeAlone) {
    // Row 5 made and row 9's number written before the sort: both keep what they show.
    const auto prepared = [](GivenRows& g) {
        (void)g.list.cell(5, 0);
        g.list.setCell(9, 1, QStringLiteral("1000"));
    };
    GivenRows whole(3000);
    GivenRows byCell(3000, true);
    prepared(whole);
    prepared(byCell);
    whole.list.sortRows(1, false);
    const std::map<int, int> madeBefore = byCell.made;
    byCell.list.sortRows(1, false);
    EXPECT_EQ(byCell.made, madeBefore);     // no row made whole for the sort
    EXPECT_EQ(byCell.cellsMade, 3000 - 3);  // rows 0 and 5 were made, row 9's cell is its own
    EXPECT_EQ(byCell.column(1), whole.column(1));
    EXPECT_EQ(byCell.data(), whole.data());
    EXPECT_EQ(byCell.column(0).mid(0, 3), (QStringList{"r2999", "r2998", "r2997"}));
    EXPECT_EQ(byCell.column(1).indexOf(QStringLiteral("1000")), 2999 - 100);
}

TEST(PopupListPainting, StripesGoOnAndArrowsShowOnlyInPopupCellsOfRealRows) {
    AnsweredPopup* list = nullptr;
    const auto host = makeHost(list);  // not painted yet
    const QColor even(250, 250, 250);
    const QColor odd(237, 237, 237);
    list->onCellBackgroundPaint = [&](CellGraphics& g, int row, int) {
        paintStripe(g, row, even, odd);
        return false;
    };
    // The last rows' pop-up column is empty below the rows; mark the whole column pop-up.
    list->setColumnType(2, ListBox::TypePopup);
    EXPECT_EQ(list->MyRowHeight, 0);
    const QImage image = render(list->viewport());
    EXPECT_EQ(list->MyRowHeight, 20);

    const QPixmap arrow = ListBoxPopup::arrowPicture();
    const auto arrowDrawn = [&](int row) {
        // The arrow's right edge meets the cell's right edge; look for its colour there.
        const QRect cell(list->columnViewportPosition(2), row * 20, list->columnWidth(2), 20);
        for (int y = cell.top(); y < cell.top() + arrow.height() && y <= cell.bottom(); ++y) {
            for (int x = cell.right() - arrow.width() + 1; x <= cell.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c != even && c != odd) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(arrowDrawn(0));
    EXPECT_TRUE(arrowDrawn(1));
    EXPECT_TRUE(arrowDrawn(2));  // row 2's own type is default, so the column's type holds
    EXPECT_TRUE(arrowDrawn(3));
    EXPECT_FALSE(arrowDrawn(4));  // below the last row: stripes, no arrow
    EXPECT_FALSE(arrowDrawn(5));
    // The striping goes on below the last row, row parity kept.
    EXPECT_EQ(image.pixelColor(list->columnViewportPosition(1) + 60, 4 * 20 + 10), even);
    EXPECT_EQ(image.pixelColor(list->columnViewportPosition(1) + 60, 5 * 20 + 10), odd);
    EXPECT_EQ(image.pixelColor(list->columnViewportPosition(1) + 60, 1 * 20 + 10), odd);
}

TEST(PopupListPainting, AnOwnerThatPaintsTheWholeBackgroundGetsNoArrow) {
    AnsweredPopup* list = nullptr;
    const auto host = makeHost(list);
    list->onCellBackgroundPaint = [&](CellGraphics& g, int, int) {
        g.painter.fillRect(0, 0, g.width, g.height, Qt::white);
        return true;
    };
    for (int row = 0; row < 4; ++row) {
        list->setCell(row, 2, QString());
    }
    const QImage image = render(list->viewport());
    const int left = list->columnViewportPosition(2);
    for (int y = 0; y < 80; ++y) {
        for (int x = left; x < left + list->columnWidth(2); ++x) {
            ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
        }
    }
}

TEST(PopupListPainting, RowHeightIsTakenOnlyFromPaintsLeftToTheList) {
    AnsweredPopup* list = nullptr;
    const auto host = makeHost(list);
    for (int row = 0; row < 4; ++row) {
        list->setCellType(row, 2, ListBox::TypeNormal);  // no pop-up cell paints its text
    }
    bool ownerPaints = true;
    list->onCellBackgroundPaint = [&](CellGraphics& g, int, int) {
        g.painter.fillRect(0, 0, g.width, g.height, Qt::white);
        return ownerPaints;
    };
    render(list->viewport());
    EXPECT_EQ(list->MyRowHeight, 0);
    ownerPaints = false;
    render(list->viewport());
    EXPECT_EQ(list->MyRowHeight, 20);
    list->setDefaultRowHeight(30);
    render(list->viewport());
    EXPECT_EQ(list->MyRowHeight, 20);  // set once, never changed
}

TEST(PopupListPainting, APopupCellsTextNeverRunsUnderTheArrow) {
    AnsweredPopup* list = nullptr;
    const auto host = makeHost(list);
    list->onCellBackgroundPaint = [&](CellGraphics& g, int, int) {
        g.painter.fillRect(0, 0, g.width, g.height, Qt::white);
        return false;
    };
    ListBoxPopup::setArrowPicture(QPixmap());  // back to the drawn arrow
    const QPixmap arrow = ListBoxPopup::arrowPicture();
    QPixmap blank(arrow.size());
    blank.fill(Qt::transparent);
    ListBoxPopup::setArrowPicture(blank);  // an invisible arrow: only text could show there
    list->setCell(0, 2, QString(40, QLatin1Char('W')));
    const QImage image = render(list->viewport());
    ListBoxPopup::setArrowPicture(QPixmap());
    const int right = list->columnViewportPosition(2) + list->columnWidth(2) - 1;
    bool textLeftOfArrow = false;
    for (int y = 0; y < 20; ++y) {
        for (int x = right - arrow.width() + 1; x <= right; ++x) {
            ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
        }
        for (int x = right - arrow.width() - 20; x <= right - arrow.width(); ++x) {
            textLeftOfArrow |= image.pixelColor(x, y) != QColor(Qt::white);
        }
    }
    EXPECT_TRUE(textLeftOfArrow);
}

TEST(PopupListPainting, TheArrowIsCentredOnTheRowAsTheTextIs) {
    const QColor mark(200, 0, 0);
    struct Case {
        int rowHeight;
        int arrowHeight;
    };
    // Rows taller and shorter than the arrow; a picture taller than its row keeps its middle.
    const Case cases[] = {{30, 18}, {24, 18}, {20, 10}, {14, 18}, {12, 18}};
    for (const Case& c : cases) {
        AnsweredPopup* list = nullptr;
        const auto host = makeHost(list);
        list->setDefaultRowHeight(c.rowHeight);
        list->onCellBackgroundPaint = [](CellGraphics& g, int, int) {
            g.painter.fillRect(0, 0, g.width, g.height, Qt::white);
            return false;
        };
        QPixmap arrow(16, c.arrowHeight);
        arrow.fill(mark);
        ListBoxPopup::setArrowPicture(arrow);
        list->setCell(0, 2, QString());
        const QImage image = render(list->viewport());
        ListBoxPopup::setArrowPicture(QPixmap());
        const int x = list->columnViewportPosition(2) + list->columnWidth(2) - 8;
        int first = -1;
        int last = -1;
        for (int y = 0; y < c.rowHeight; ++y) {
            if (image.pixelColor(x, y) == mark) {
                first = first < 0 ? y : first;
                last = y;
            }
        }
        const int top = (c.rowHeight - c.arrowHeight) / 2;
        EXPECT_EQ(first, std::max(0, top)) << c.rowHeight << " " << c.arrowHeight;
        EXPECT_EQ(last, std::min(c.rowHeight, top + c.arrowHeight) - 1)
            << c.rowHeight << " " << c.arrowHeight;
    }
}

TEST_F(PopupListTest, ColumnWidthsFollowTheListsWidth) {
    list->setColumnCount(2);
    list->setColumnWidths(QStringLiteral("65%,35%"));
    const int inner = list->viewport()->width();
    EXPECT_EQ(list->columnActualWidth(0), static_cast<int>(inner * 0.65));
    EXPECT_EQ(list->columnActualWidth(1), static_cast<int>(inner * 0.35));
    list->resize(list->width() + 100, list->height());
    QApplication::processEvents();
    EXPECT_EQ(list->viewport()->width(), inner + 100);
    EXPECT_EQ(list->columnActualWidth(0), static_cast<int>((inner + 100) * 0.65));
    EXPECT_EQ(list->columnActualWidth(2), 0);
}

TEST_F(PopupListTest, AnInPlaceEditRaisesCellActionWhenCommitted) {
    std::vector<std::pair<int, int>> actions;
    std::vector<std::pair<int, int>> ends;
    list->onCellAction = [&](int row, int column) { actions.emplace_back(row, column); };
    list->onCellLostFocus = [&](int row, int column) { ends.emplace_back(row, column); };
    list->editCell(1, 1, QStringLiteral("99:99"));
    ASSERT_TRUE(list->isEditing());
    auto* editor = list->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->inputMask(), QStringLiteral("99:99"));
    editor->setText(QStringLiteral("12:34"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(list->isEditing());
    EXPECT_EQ(list->cell(1, 1), QStringLiteral("12:34"));
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0], std::make_pair(1, 1));

    list->editCell(0, 1);
    editor = list->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("never"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(list->cell(0, 1), QStringLiteral("0:30"));
    EXPECT_EQ(actions.size(), 1u);  // an edit given up is no action
    // Every end of an edit is told, the given-up one too.
    EXPECT_EQ(ends, (std::vector<std::pair<int, int>>{{1, 1}, {0, 1}}));
}

// The editor's taking of the focus is told with its cell; ending the edit from code keeps
// the text typed, as the editor's loss of the focus does.
TEST_F(PopupListTest, AnEditTellsWhenItsEditorTakesTheFocusAndEndsFromCodeKeepingItsText) {
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    std::vector<std::pair<int, int>> focused;
    std::vector<std::pair<int, int>> actions;
    std::vector<std::pair<int, int>> ends;
    list->onCellGotFocus = [&](int row, int column) {
        focused.emplace_back(row, column);
        EXPECT_TRUE(list->isEditing());
    };
    list->onCellAction = [&](int row, int column) { actions.emplace_back(row, column); };
    list->onCellLostFocus = [&](int row, int column) { ends.emplace_back(row, column); };

    list->endEdit();  // no edit: nothing is told
    EXPECT_TRUE(actions.empty() && ends.empty());

    list->editCell(3, 1);
    QApplication::processEvents();
    EXPECT_EQ(focused, (std::vector<std::pair<int, int>>{{3, 1}}));
    auto* editor = list->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("1:05"));
    list->endEdit();
    QApplication::processEvents();
    EXPECT_FALSE(list->isEditing());
    EXPECT_EQ(list->cell(3, 1), QStringLiteral("1:05"));
    EXPECT_EQ(actions, (std::vector<std::pair<int, int>>{{3, 1}}));
    EXPECT_EQ(ends, (std::vector<std::pair<int, int>>{{3, 1}}));
    // Only the editor's focus is told, not the list's own.
    EXPECT_EQ(focused.size(), 1u);
}

TEST_F(PopupListTest, EditableCellsStartAnEditWhenClicked) {
    list->setCellType(0, 1, ListBox::TypeEditable);
    click(0, 1);
    EXPECT_TRUE(list->isEditing());
}

TEST_F(PopupListTest, SortingAsksTheOwnerAndSurvivesACarelessComparison) {
    list->deleteAllRows();
    for (const char* text : {"10", "9", "100", "9", "1.5"}) {
        list->addRow({QString::fromLatin1(text), QString::fromLatin1(text)});
    }
    list->setListIndex(2);  // "100"
    int asked = 0;
    // Like the tables' own handlers: 1 when row 1 is greater, -1 otherwise (equal too).
    list->onCompareRows = [&](int a, int b, int column, int& result) {
        ++asked;
        result = list->cell(a, column).toDouble() > list->cell(b, column).toDouble() ? 1 : -1;
        return true;
    };
    list->sortRows(0);
    QStringList order;
    for (int row = 0; row < list->rowCount(); ++row) {
        order << list->cell(row, 0);
    }
    EXPECT_EQ(order, (QStringList{"1.5", "9", "9", "10", "100"}));
    EXPECT_GT(asked, 0);
    EXPECT_EQ(list->cell(list->listIndex(), 0), QStringLiteral("100"));  // selection moves along

    // Without an owner's answer, numbers compare by value.
    list->onCompareRows = nullptr;
    list->sortRows(1, false);
    EXPECT_EQ(list->cell(0, 1), QStringLiteral("100"));
    EXPECT_EQ(list->cell(4, 1), QStringLiteral("1.5"));
}

TEST(ListBoxSorting, RowsComeOutAsOneByOneInsertionPutsThem) {
    // Rows of a key and a tag; the owner's careless comparison says 1 when greater and -1
    // otherwise, equal too, so its equal rows come out the other way round when ascending.
    const QStringList keys = {"2", "1", "2", "1", "3", "2"};
    const QStringList tags = {"a", "b", "c", "d", "e", "f"};
    struct Case {
        const char* name;
        bool owner;
        bool ascending;
        QStringList tags;
    };
    const Case cases[] = {
        {"owner, ascending", true, true, {"d", "b", "f", "c", "a", "e"}},
        {"owner, descending", true, false, {"e", "a", "c", "f", "b", "d"}},
        {"by text, ascending", false, true, {"b", "d", "a", "c", "f", "e"}},
        {"by text, descending", false, false, {"e", "a", "c", "f", "b", "d"}},
    };
    for (const Case& c : cases) {
        ListBox list;
        list.setColumnCount(2);
        for (int row = 0; row < keys.size(); ++row) {
            list.addRow({keys[row], tags[row]});
        }
        if (c.owner) {
            list.onCompareRows = [&list](int a, int b, int column, int& result) {
                result = list.cell(a, column).toDouble() > list.cell(b, column).toDouble() ? 1 : -1;
                return true;
            };
        }
        list.sortRows(0, c.ascending);
        QStringList order;
        for (int row = 0; row < list.rowCount(); ++row) {
            order << list.cell(row, 1);
        }
        EXPECT_EQ(order, c.tags) << c.name;
    }
}

TEST_F(PopupListTest, KeysAndContextMenusReachTheOwner) {
    QStringList keys;
    list->onKeyDown = [&](const QString& key) {
        keys << key;
        return true;
    };
    QTest::keyClick(list, Qt::Key_Delete);
    QTest::keyClick(list, Qt::Key_A);
    ASSERT_EQ(keys.size(), 2);
    EXPECT_EQ(keys[0], QString(QChar(127)));
    EXPECT_EQ(keys[1], QStringLiteral("a"));

    QPoint constructedAt;
    list->onConstructContextualMenu = [&](QMenu& base, int x, int y) {
        constructedAt = QPoint(x, y);
        base.addAction(QStringLiteral("Delete Lap"));
        base.addAction(QStringLiteral("Merge"));
        return true;
    };
    QString chosen;
    list->onContextualMenuAction = [&](QAction* item) {
        chosen = item->text();
        return true;
    };
    list->answer = 1;
    const QPoint at = cellCentre(1, 0);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
    EXPECT_EQ(list->shownItems, (QStringList{"Delete Lap", "Merge"}));
    EXPECT_EQ(chosen, QStringLiteral("Merge"));
    EXPECT_EQ(constructedAt, list->viewport()->mapTo(list, at));
}

// A list whose window goes away while one of its menus is open.
class VanishingPopup : public ListBoxPopup {
protected:
    QAction* execMenu(QMenu& menu, const QPoint&) override {
        QAction* first = menu.actions().value(0);
        delete this;
        return first;
    }
};

TEST(ListBoxPopupMenu, AListThatGoesWhileItsMenuIsOpenReportsNothing) {
    auto* list = new VanishingPopup;
    list->setColumnCount(1);
    list->addRow({QStringLiteral("Free")});
    list->setCellTag(0, 0, kStrokes);
    int actions = 0;
    list->onMenuAction = [&](int, int, const QAction*) { ++actions; };
    list->ShowMenu(0, 0);
    EXPECT_EQ(actions, 0);
}

TEST(ListBoxPopupMenu, ThePopupMenuRunsAndReportsTheItemChosenOnScreen) {
    QWidget host;
    host.resize(300, 200);
    auto* list = new ListBoxPopup(&host);
    list->setGeometry(0, 0, 300, 200);
    list->setColumnCount(2);
    list->addRow({QStringLiteral("1"), QStringLiteral("Free")});
    list->setCellType(0, 1, ListBox::TypePopup);
    list->setCellTag(0, 1, kStrokes);
    host.show();
    QApplication::processEvents();
    QString chosen = QStringLiteral("<not raised>");
    list->onMenuAction = [&](int, int, const QAction* item) {
        chosen = item ? item->text() : QStringLiteral("<none>");
    };
    // Once the menu is up, choose "Fly" as a user would: arrow down twice past the empty
    // item and "Free", then Return.
    QTimer::singleShot(50, [] {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup) {
            return;
        }
        auto* menu = qobject_cast<QMenu*>(popup);
        if (menu && menu->actions().size() > 2) {
            menu->setActiveAction(menu->actions()[2]);
        }
        QTest::keyClick(popup, Qt::Key_Return);
    });
    list->ShowMenu(0, 1);
    EXPECT_EQ(chosen, QStringLiteral("Fly"));
}

// A list that counts the paints of its rows and notes how many there had been when it was
// first asked to bring a cell into view.
class ScrollWatchedList : public ListBox {
public:
    ScrollWatchedList() { viewport()->installEventFilter(this); }
    int paints = 0;
    int scrolls = 0;
    int paintsAtFirstScroll = -1;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override {
        if (scrolls++ == 0) {
            paintsAtFirstScroll = paints;
        }
        ListBox::scrollTo(index, hint);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        paints += watched == viewport() && event->type() == QEvent::Paint;
        return ListBox::eventFilter(watched, event);
    }
};

// The toolkit brings a pressed cell into view half a second after the press, so that a double
// click stays on its row. A cell wholly in view stays where it is and is not painted again
// then, since nothing of it changes, and that paint would come in the frame of whatever the
// user does next; a cell cut off at the list's foot or at its right edge comes into view.
TEST(ListBoxPress, TheLateScrollToAPressedCellPaintsOnlyWhereTheListMoves) {
    struct Case {
        const char* name;
        int row;
        int column;
        bool moves;
    };
    const Case cases[] = {
        {"a cell wholly in view", 0, 1, false},
        {"a cell in the middle", 2, 0, false},
        {"the row cut off at the foot", 4, 0, true},
        {"the column cut off at the right", 1, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollWatchedList list;
        list.resize(304, 94);
        list.setColumnCount(3);
        list.setColumnWidths(QStringLiteral("100,120,150"));
        list.setDefaultRowHeight(20);
        for (int row = 0; row < 10; ++row) {
            list.addRow({QString::number(row + 1), QStringLiteral("0:30"), QStringLiteral("Free")});
        }
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        QApplication::processEvents();
        const QModelIndex index = list.model()->index(c.row, c.column);
        const QRect shown = list.visualRect(index) & list.viewport()->rect();
        ASSERT_FALSE(shown.isEmpty());
        ASSERT_EQ(list.viewport()->rect().contains(list.visualRect(index)), !c.moves);
        const QPoint offsets(list.horizontalScrollBar()->value(),
                             list.verticalScrollBar()->value());

        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, shown.center());
        QApplication::processEvents();
        ASSERT_EQ(list.listIndex(), c.row);
        // The toolkit's timer, whenever it comes, and all it sets off.
        ASSERT_TRUE(QTest::qWaitFor([&] { return list.scrolls > 0; }, 10000));
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
        }
        const QPoint after(list.horizontalScrollBar()->value(), list.verticalScrollBar()->value());
        EXPECT_TRUE(list.viewport()->rect().contains(list.visualRect(index)));
        EXPECT_EQ(after != offsets, c.moves);
        if (!c.moves) {
            EXPECT_EQ(list.paints, list.paintsAtFirstScroll);
        } else {
            EXPECT_GT(list.paints, list.paintsAtFirstScroll);
        }
    }
}

}  // namespace
}  // namespace lanewise
