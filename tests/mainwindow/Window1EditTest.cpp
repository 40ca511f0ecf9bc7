// Editing the main window's tables through its real widgets: logs chosen from the log list
// and the summary, set cells opened, typed and recomputed, the Delete key, the set and lap
// context menus, a stroke from the pop-up, sorting, the date, start-time and pool edits, and
// a log's delete. Only the delete reaches the store; every case without a selection does
// nothing.
#include "support/AppFixture.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "charts/ChartTabs.h"
#include "logtext/EditRules.h"
#include "mainwindow/Window1.h"
#include "model/Log.h"
#include "model/Set.h"
#include "platform/Clock.h"
#include "platform/Dates.h"
#include "platform/Files.h"
#include "platform/serial/PortList.h"
#include "platform/usb/FakeUsbNotifier.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ListBoxPopup.h"
#include "platform/widgets/TabPanel.h"
#include "store/MasterLogReader.h"
#include "store/MasterLogWriter.h"
#include "support/LogBuilder.h"
#include "support/LogCapture.h"

#include <QCursor>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <functional>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* os) {
    *os << '[' << texts.join("|").toStdString() << ']';
}

namespace lanewise::testing {
namespace {

// A log of the edit fixture: 20 minutes, 50 calories, version 3.
Log swimLog(LogFigures spec) {
    spec.duration = QStringLiteral("00:20:00");
    spec.calories = 50;
    spec.version = 3;
    return makeLog(spec);
}

// A log whose total lengths are its sets' and whose sets share its calories by lengths, as a
// download leaves it.
Log consistent(Log log) {
    log.TotalLengths = 0;
    for (const std::optional<Set>& set : log.setno) {
        log.TotalLengths += set ? set->Laps : 0;
    }
    for (std::optional<Set>& set : log.setno) {
        if (set) {
            set->Calk = log.TotalLengths > 0 ? log.CalK() : 0.0;
        }
    }
    return log;
}

class Window1EditTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        setPortListSource([] { return QList<PortInfo>{}; });
        setUsbNotifierFactory([](QObject* parent) {
            return std::make_unique<FakeUsbNotifier>(QStringList{}, parent);
        });
        writeMasterLog();
        w = openMainWindow();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        answer = MessageAnswer::No;
        stored = w->state().yeararray;
    }
    void TearDown() override {
        AppFixture::TearDown();
        setUsbNotifierFactory({});
        setPortListSource({});
    }

    // Day A: another user's open-water swim first, then the current user's pool swim of
    // three sets, a heart-rate pool swim whose first set has three laps, and a stopwatch log.
    // Day B holds the longest swim, which the summary names.
    void writeMasterLog() {
        Store store;
        const SetFigures poolSets[] = {
            {.laps = 16, .duration = "00:06:00", .strokes = 14},
            {.laps = 24, .duration = "00:10:00", .strokes = 15, .stroke = "Back"},
            {.laps = 8, .duration = "00:04:00", .strokes = 16, .stroke = "Fly"}};
        const Log day[] = {
            swimLog({.user = 2,
                     .time = "06:00:00",
                     .pool = 0,
                     .sets = {{.duration = "00:20:00", .strokes = 10, .stroke = "OWS"}}}),
            swimLog({.time = "07:30:00", .sets = {poolSets[0], poolSets[1], poolSets[2]}}),
            swimLog({.type = "SwimHR",
                     .time = "12:00:00",
                     .sets = {{.laps = 3,
                               .duration = "00:01:32",
                               .strokes = 15,
                               .samples = {0},
                               .lapTimes = {{30.0, 14}, {31.5, 15}, {31.2, 15}}},
                              {.laps = 2,
                               .duration = "00:01:00",
                               .strokes = 12,
                               .lapTimes = {{29.0, 12}, {31.0, 13}}}}}),
            swimLog({.type = "Chrono",
                     .time = "18:00:00",
                     .sets = {{.duration = "00:05:00", .poolLength = 0}}}),
            // Behind them: a heart-rate stopwatch log and the current user's open-water swim.
            swimLog({.type = "HRChrono",
                     .time = "19:00:00",
                     .sets = {{.duration = "00:04:00",
                               .poolLength = 0,
                               .samples = {130, 150},
                               .maxHR = 160,
                               .avgHR = 140,
                               .minHR = 120}}}),
            swimLog({.time = "20:00:00",
                     .pool = 0,
                     .sets = {{.duration = "00:30:00", .strokes = 12, .stroke = "OWS"}}})};
        for (const Log& log : day) {
            ASSERT_TRUE(store.addLog(dayA, consistent(log)));
        }
        const Log longest = swimLog(
            {.time = "09:00:00", .sets = {{.laps = 200, .duration = "00:40:00", .strokes = 15}}});
        ASSERT_TRUE(store.addLog(dayB, consistent(longest)));
        ASSERT_TRUE(ensureDataFolder());
        ASSERT_TRUE(masterlog::writeTo(dataFile("MasterLog.csv"), store, true).ok());
    }

    ListBoxPopup& sets() { return *w->controls().SetDetails(); }
    ListBoxPopup& laps() { return *w->controls().LapDetails(); }
    ListBox& logs() { return *w->controls().LogDetails(); }
    ListBox& pool() { return *w->controls().PoolDetails(); }
    QPushButton* save() { return w->controls().SaveChanges(); }
    QPushButton* save2() { return w->controls().Savechanges2(); }
    QPushButton* cancel() { return w->controls().Cancel(); }

    // The pointer over a cell, as the handlers without a cell find it.
    static void pointAt(ListBox& table, int row, int column) {
        QCursor::setPos(table.viewport()->mapToGlobal(cellCentre(table, row, column)));
    }
    static void clickCell(ListBox& table, int row, int column) {
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cellCentre(table, row, column));
        flush();
    }
    static QLineEdit* editor(ListBox& table) { return table.findChild<QLineEdit*>(); }
    static void type(ListBox& table, const QString& text) {
        QLineEdit* field = editor(table);
        ASSERT_NE(field, nullptr);
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        flush();
    }
    // Builds a table's context menu as a right-click would, and chooses its item at index.
    static QStringList menuOf(ListBox& table) {
        QMenu menu;
        if (table.onConstructContextualMenu) {
            table.onConstructContextualMenu(menu, 0, 0);
        }
        QStringList captions;
        for (QAction* item : menu.actions()) {
            captions << item->text();
        }
        return captions;
    }
    static void choose(ListBox& table, int index) {
        QMenu menu;
        ASSERT_TRUE(table.onConstructContextualMenu(menu, 0, 0));
        ASSERT_LT(index, menu.actions().size());
        table.onContextualMenuAction(menu.actions()[index]);
        flush();
    }
    bool editPending() {
        return save()->isEnabled() && save()->isVisible() && cancel()->isVisible();
    }

    void pressDayA() {
        w->state().drawlogdate = QDateTime(dayA, QTime(0, 0));
        w->SelectLog();
        w->DrawLogs();
        flush();
    }
    // Selects the shown day's log of a block by clicking its first row.
    void selectBlock(int block) { clickCell(logs(), block * 14 + 3, 0); }

    const QDate today = lanewise::today();
    const QDate dayA = QDate(today.year(), today.month(), 1).addDays(4);
    const QDate dayB = QDate(today.year(), today.month(), 1).addDays(11);
    // The logs of the store, without what the views work out and keep in it: the calendar's
    // day totals and the laps' average strokes, which the session chart fills in.
    static std::vector<Log> logsOf(const Store& store) {
        std::vector<Log> all;
        store.forEachLog([&](const LogPlace&, const Log& log) {
            all.push_back(log);
            for (std::optional<Set>& set : all.back().setno) {
                if (set) {
                    for (LapTimes& lap : set->LapDur) {
                        lap.AvgStrokes = 0;
                    }
                }
            }
        });
        return all;
    }
    bool storeUnchanged() const { return logsOf(w->state().yeararray) == logsOf(stored); }

    Window1* w = nullptr;
    Store stored;
};

TEST_F(Window1EditTest, LogsAreChosenFromTheLogListAndTheSummaryJumpsToABestsDay) {
    pressDayA();
    ASSERT_EQ(logs().rowCount(), 70);
    selectBlock(1);
    EXPECT_EQ(w->state().logselected, 1);
    EXPECT_EQ(w->state().reallog, 2);
    EXPECT_EQ(columnTexts(sets(), 0), (QStringList{"1", "2"}));
    clickCell(logs(), 13, 1);
    EXPECT_EQ(w->state().reallog, 1);
    EXPECT_EQ(sets().rowCount(), 3);

    // The longest session is day B's.
    ListBox& summary = *w->controls().Summary();
    ASSERT_EQ(summary.cell(2, 2), shortDate(dayB));
    clickCell(summary, 2, 0);
    EXPECT_EQ(w->state().drawlogdate.date(), dayB);
    EXPECT_EQ(w->controls().CalenderScrollBar()->value(), dayB.month());
    EXPECT_EQ(logs().cell(1, 1), "09:00:00");
    EXPECT_EQ(columnTexts(sets(), 2), (QStringList{"200"}));
    EXPECT_TRUE(storeUnchanged());

    // A row without a date goes to the program's own today, not the machine's.
    int undated = -1;
    for (int row = 0; row < summary.rowCount() && undated < 0; ++row) {
        if (summary.cell(row, 2).isEmpty()) {
            undated = row;
        }
    }
    ASSERT_GE(undated, 0);
    clickCell(summary, undated, 0);
    EXPECT_EQ(w->state().Year, lanewise::today().year());
    EXPECT_EQ(w->controls().CalenderScrollBar()->value(), lanewise::today().month());
}

TEST_F(Window1EditTest, ALogListClickShowsTheSessionChartsTheChartStepDraws) {
    pressDayA();
    // Blocks 0 to 4: a pool swim, a heart-rate swim with laps, a stopwatch log, a heart-rate
    // stopwatch log and an open-water swim; each chart tab in front in turn.
    for (const int tab : {charts::kSetsTab, charts::kLapsTab}) {
        w->controls().Graphs()->setValue(tab);
        flush();
        Canvas& canvas =
            tab == charts::kSetsTab ? *w->controls().LogGraph() : *w->controls().LapGraph();
        QImage last;
        for (int block : {0, 1, 2, 3, 4}) {
            selectBlock(block);
            const QImage clicked = canvas.backdrop();
            EXPECT_NE(clicked, last) << tab << " " << block;
            w->Chart();
            flush();
            EXPECT_EQ(canvas.backdrop(), clicked) << tab << " " << block;
            last = clicked;
        }
    }
    EXPECT_TRUE(storeUnchanged());
}

TEST_F(Window1EditTest, DoubleClickedCellsOpenByLogTypeAndTypedRowsAreRecomputed) {
    pressDayA();
    selectBlock(0);
    doubleClickCell(sets(), 1, 0);  // the set number never opens
    EXPECT_FALSE(sets().isEditing());
    EXPECT_FALSE(editPending());

    doubleClickCell(sets(), 1, 1);
    ASSERT_TRUE(sets().isEditing());
    EXPECT_EQ(editor(sets())->inputMask(), "00/00/00");
    EXPECT_TRUE(editPending());
    type(sets(), "000530");
    doubleClickCell(sets(), 1, 2);
    type(sets(), "020");
    // 20 lengths of 25 m in 5:30 with 15 strokes; a user of no stored weight is of the
    // lightest class.
    EXPECT_EQ(sets().cell(1, 1), "00:05:30");
    // A later single click opens nothing: only a double-click opens a cell, with its mask.
    clickCell(sets(), 1, 1);
    EXPECT_FALSE(sets().isEditing());
    EXPECT_EQ((QStringList{sets().cell(1, 3), sets().cell(1, 5), sets().cell(1, 6),
                           sets().cell(1, 7), sets().cell(1, 9)}),
              (QStringList{"500", "66", "32", "54", "73"}));
    // A number shorter than its mask is taken when the edit ends.
    doubleClickCell(sets(), 1, 2);
    type(sets(), "20");
    EXPECT_FALSE(sets().isEditing());
    EXPECT_EQ(sets().cell(1, 2), "20");
    EXPECT_EQ(sets().cell(1, 3), "500");

    // A row without strokes is refused with a message when its notes are typed, and keeps
    // what it shows.
    doubleClickCell(sets(), 0, 4);
    EXPECT_EQ(editor(sets())->inputMask(), "00");
    QTest::keyClick(editor(sets()), Qt::Key_Escape);
    sets().setCell(0, 4, "");
    doubleClickCell(sets(), 0, 11);
    type(sets(), "drills");
    EXPECT_EQ(messages.value(0), languageText(texts::EditSetCellsMissing));
    EXPECT_EQ(sets().cell(0, 3), "400");

    // The heart-rate swim: its set cells stay shut, its notes open, and its laps are listed.
    selectBlock(1);
    EXPECT_FALSE(editPending());
    for (int c : {1, 2, 4}) {
        doubleClickCell(sets(), 0, c);
        EXPECT_FALSE(sets().isEditing()) << c;
    }
    EXPECT_EQ(columnTexts(laps(), 2), (QStringList{"30", "31.5", "31.2"}));
    doubleClickCell(sets(), 0, 11);
    EXPECT_TRUE(sets().isEditing());
    type(sets(), "steady");
    EXPECT_EQ(sets().cell(0, 11), "steady");
    EXPECT_TRUE(storeUnchanged());
}

TEST_F(Window1EditTest, DeleteKeyAndTheSetMenuChangeOnlyTheTable) {
    pressDayA();
    selectBlock(0);
    EXPECT_EQ(menuOf(sets()), (QStringList{languageText(texts::EditSetMenuAdd),
                                           languageText(texts::EditSetMenuInsert),
                                           languageText(texts::EditSetMenuDelete)}));
    // Without a selected row the Delete key, insert and delete do nothing.
    sets().clearSelection();
    QTest::keyClick(&sets(), Qt::Key_Delete);
    choose(sets(), 1);
    choose(sets(), 2);
    EXPECT_EQ(columnTexts(sets(), 2), (QStringList{"16", "24", "8"}));
    EXPECT_FALSE(editPending());

    sets().setListIndex(0);
    QTest::keyClick(&sets(), Qt::Key_Delete);
    flush();
    EXPECT_EQ(columnTexts(sets(), 0), (QStringList{"1", "2"}));
    EXPECT_EQ(columnTexts(sets(), 2), (QStringList{"24", "8"}));
    EXPECT_TRUE(editPending());

    sets().setListIndex(1);
    choose(sets(), 1);  // insert above the selected row
    EXPECT_EQ(columnTexts(sets(), 0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(columnTexts(sets(), 2), (QStringList{"24", "", "8"}));
    EXPECT_EQ(sets().cellType(1, 10), ListBox::TypePopup);
    EXPECT_EQ(sets().cellTag(1, 10).toStringList(), w->state().s);
    choose(sets(), 0);  // add
    EXPECT_EQ(columnTexts(sets(), 0), (QStringList{"1", "2", "3", "4"}));
    sets().setListIndex(0);
    choose(sets(), 2);  // delete
    EXPECT_EQ(columnTexts(sets(), 0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(columnTexts(sets(), 2), (QStringList{"", "8", ""}));

    // A stroke from the pop-up, and the menu closed without a choice.
    QAction fly(QStringLiteral("Fly"));
    sets().onMenuAction(1, 10, &fly);
    sets().onMenuAction(0, 10, nullptr);
    EXPECT_EQ(columnTexts(sets(), 10).mid(0, 2), (QStringList{"", "Fly"}));
    EXPECT_TRUE(storeUnchanged());

    // Cancel shows the stored sets again.
    QTest::mouseClick(cancel(), Qt::LeftButton);
    flush();
    EXPECT_EQ(columnTexts(sets(), 2), (QStringList{"16", "24", "8"}));
    EXPECT_FALSE(editPending());

    // The heart-rate swim has no set menu, and the Delete key leaves its rows.
    selectBlock(1);
    EXPECT_TRUE(menuOf(sets()).isEmpty());
    sets().setListIndex(0);
    QTest::keyClick(&sets(), Qt::Key_Delete);
    EXPECT_EQ(sets().rowCount(), 2);
    EXPECT_FALSE(editPending());
}

TEST_F(Window1EditTest, SortedRowsKeepTheirSetsAndLapsAreSplitAndMerged) {
    pressDayA();
    selectBlock(1);
    // Sorting by lengths puts the second set (2 lengths) first: its click lists its laps.
    QHeaderView* heading = sets().horizontalHeader();
    for (int tab = 0; tab < 4 && !heading->isVisible(); ++tab) {
        w->controls().LogPanel()->setValue(tab);
        flush();
    }
    ASSERT_TRUE(heading->isVisible());
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
                      QPoint(heading->sectionViewportPosition(2) + heading->sectionSize(2) / 2,
                             heading->height() / 2));
    flush();
    ASSERT_EQ(columnTexts(sets(), 2), (QStringList{"2", "3"}));
    clickCell(sets(), 0, 0);
    EXPECT_EQ(columnTexts(laps(), 2), (QStringList{"29", "31"}));
    clickCell(sets(), 1, 0);
    EXPECT_EQ(columnTexts(laps(), 2), (QStringList{"30", "31.5", "31.2"}));
    EXPECT_EQ(w->state().Selectedset, 1);

    // No selected lap: a split changes no row.
    laps().clearSelection();
    pointAt(laps(), 0, 0);
    choose(laps(), 0);
    EXPECT_EQ(laps().rowCount(), 3);

    // Sort the laps by time, then split the 31.5 s lap where it stands.
    laps().sortRows(2, false);
    ASSERT_EQ(columnTexts(laps(), 2), (QStringList{"31.5", "31.2", "30"}));
    pointAt(laps(), 0, 0);
    EXPECT_EQ(menuOf(laps()), (QStringList{languageText(texts::EditLapMenuSplit),
                                           languageText(texts::EditLapMenuMerge)}));
    laps().setListIndex(0);
    choose(laps(), 0);
    EXPECT_EQ(columnTexts(laps(), 2), (QStringList{"15.7", "15.7", "31.2", "30"}));
    EXPECT_EQ(columnTexts(laps(), 0), (QStringList{"2", "3", "4", "5"}));
    EXPECT_EQ(columnTexts(laps(), 1), (QStringList{"25", "50", "75", "100"}));
    EXPECT_TRUE(editPending());

    // The last row offers the split only; merging lap 3 with the next.
    pointAt(laps(), 3, 0);
    EXPECT_EQ(menuOf(laps()), QStringList{languageText(texts::EditLapMenuSplit)});
    laps().setListIndex(1);
    pointAt(laps(), 1, 0);
    choose(laps(), 1);
    EXPECT_EQ(columnTexts(laps(), 2), (QStringList{"15.7", "46.9", "30"}));
    EXPECT_EQ(columnTexts(laps(), 3), (QStringList{"7", "22", "14"}));
    EXPECT_TRUE(storeUnchanged());

    // Sorted again by the same column after a cell changed: by the numbers the rows now hold.
    laps().setCell(0, 2, "50");
    laps().sortRows(2, true);
    EXPECT_EQ(columnTexts(laps(), 2), (QStringList{"30", "46.9", "50"}));
}

TEST_F(Window1EditTest, DateStartTimeAndPoolEditsOpenWithTheirMasks) {
    setDisplayLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    pressDayA();
    selectBlock(0);
    doubleClickCell(logs(), 16, 1);  // the duration row is not edited here
    EXPECT_FALSE(logs().isEditing());
    EXPECT_FALSE(save2()->isVisible());
    // The day's first log is another user's open-water swim; the block's own log decides.
    doubleClickCell(logs(), 14, 1);
    ASSERT_TRUE(logs().isEditing());
    EXPECT_EQ(editor(logs())->inputMask(), "00/00/0000");
    EXPECT_TRUE(save2()->isVisible());
    EXPECT_TRUE(cancel()->isVisible());
    QTest::keyClick(editor(logs()), Qt::Key_Escape);
    doubleClickCell(logs(), 15, 1);
    ASSERT_TRUE(logs().isEditing());
    EXPECT_EQ(editor(logs())->inputMask(), "00/00/00");
    QTest::keyClick(editor(logs()), Qt::Key_Escape);
    EXPECT_TRUE(save2()->isEnabled());

    // A pending date edit is asked about by a set click; No shows the stored log again.
    clickCell(sets(), 0, 0);
    EXPECT_EQ(messages.value(0), languageText(texts::EditSetSaveDate));
    EXPECT_FALSE(save2()->isVisible());
    EXPECT_FALSE(cancel()->isVisible());

    doubleClickCell(pool(), 0, 0);
    EXPECT_FALSE(pool().isEditing());
    doubleClickCell(pool(), 0, 1);
    ASSERT_TRUE(pool().isEditing());
    EXPECT_TRUE(editPending());
    type(pool(), "33");
    EXPECT_EQ(pool().cell(0, 1), "33");

    // A click in the log list with the pool edit pending asks, and No drops it.
    selectBlock(1);
    EXPECT_EQ(messages.value(1), languageText(texts::EditLogSaveChanges));
    EXPECT_EQ(pool().cell(0, 1), "25m");
    EXPECT_FALSE(editPending());
    EXPECT_TRUE(storeUnchanged());
    setDisplayLocale(QLocale::c());
}

TEST_F(Window1EditTest, TheLogMenuDeletesTheSelectedBlocksLogOnly) {
    pressDayA();
    EXPECT_EQ(menuOf(logs()), QStringList{languageText(texts::EditLogMenuDelete)});
    logs().clearSelection();
    choose(logs(), 0);
    EXPECT_TRUE(storeUnchanged());

    selectBlock(1);
    choose(logs(), 0);
    const Day* day = w->state().yeararray.day(dayA);
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->logentry[2].Edited, "Deleted");
    for (int i : {0, 1, 3, 4, 5}) {
        EXPECT_EQ(day->logentry[i].Edited, "New") << i;
    }
    EXPECT_EQ(logs().rowCount(), 56);
    // The master log keeps it, marked.
    const masterlog::LoadResult read = masterlog::loadFile(dataFile("MasterLog.csv"));
    ASSERT_NE(read.store.day(dayA), nullptr);
    ASSERT_EQ(read.store.day(dayA)->logentry.size(), 6u);
    EXPECT_EQ(read.store.day(dayA)->logentry[2].Edited, "Deleted");
}

TEST_F(Window1EditTest, TablesAreStripedRowByRow) {
    pressDayA();
    selectBlock(0);
    const QImage shown = sets().viewport()->grab().toImage();
    const QRect first = sets().visualRect(sets().model()->index(0, 0));
    const QRect second = sets().visualRect(sets().model()->index(1, 0));
    EXPECT_EQ(shown.pixel(first.left() + 1, first.bottom() - 1), qRgb(0xFA, 0xFA, 0xFA));
    EXPECT_EQ(shown.pixel(second.left() + 1, second.bottom() - 1), qRgb(0xED, 0xED, 0xED));
}

// What a table action does to the store's generation, which the trend charts' kept day series
// hang on: a click, a sort, a menu or an edit opened or dropped reads the store and leaves it;
// an edit saved, moved or deleted writes it and moves it on.
class Window1GenerationTest;

struct GenerationCase {
    const char* name;
    // Brings the window to where the action is made, as another action before it.
    std::function<void(Window1GenerationTest&)> before;
    std::function<void(Window1GenerationTest&)> action;
    bool writes;
};

void PrintTo(const GenerationCase& c, std::ostream* os) {
    *os << c.name;
}

class Window1GenerationTest : public Window1EditTest,
                              public ::testing::WithParamInterface<GenerationCase> {
public:
    using Window1EditTest::cancel;
    using Window1EditTest::choose;
    using Window1EditTest::clickCell;
    using Window1EditTest::doubleClickCell;
    using Window1EditTest::flush;
    using Window1EditTest::laps;
    using Window1EditTest::logs;
    using Window1EditTest::menuOf;
    using Window1EditTest::pointAt;
    using Window1EditTest::pool;
    using Window1EditTest::pressDayA;
    using Window1EditTest::save;
    using Window1EditTest::save2;
    using Window1EditTest::selectBlock;
    using Window1EditTest::sets;
    using Window1EditTest::type;
    Window1* window() { return w; }
    QDate shownDay() const { return dayA; }
};

TEST_P(Window1GenerationTest, AnActionMovesTheStoresGenerationOnlyWhereItWrites) {
    const GenerationCase& c = GetParam();
    setDisplayLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    // Every log of the day shown once: what the views work out and keep in the store (the
    // laps' average strokes, the day marks) is written before the action.
    pressDayA();
    for (int block : {0, 1, 2, 3, 4, 0}) {
        selectBlock(block);
        clickCell(sets(), 0, 0);
    }
    c.before(*this);
    const std::uint64_t before = w->state().yeararray.generation();
    c.action(*this);
    EXPECT_EQ(w->state().yeararray.generation() != before, c.writes);
    EXPECT_EQ(storeUnchanged(), !c.writes);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    setDisplayLocale(QLocale::c());
}

using GenerationTest = Window1GenerationTest;
auto nothing = [](GenerationTest&) {};

// A set's duration typed anew, the edit then ended by the button given (dropped or saved).
std::function<void(GenerationTest&)> setEditEndedBy(QPushButton* (GenerationTest::*button)()) {
    return [button](GenerationTest& t) {
        t.doubleClickCell(t.sets(), 1, 2);
        t.type(t.sets(), "020");
        QTest::mouseClick((t.*button)(), Qt::LeftButton);
        t.flush();
    };
}

// Blocks on day A as below: 0 the pool swim, 1 the heart-rate swim with laps.
const GenerationCase kGenerationCases[] = {
    {"SetRowOfAPoolSwim", [](GenerationTest& t) { t.clickCell(t.sets(), 1, 0); },
     [](GenerationTest& t) { t.clickCell(t.sets(), 2, 0); }, false},
    {"SetRowListingLaps",
     [](GenerationTest& t) {
         t.selectBlock(1);
         t.clickCell(t.sets(), 1, 0);
     },
     [](GenerationTest& t) { t.clickCell(t.sets(), 0, 0); }, false},
    {"LapRow",
     [](GenerationTest& t) {
         t.selectBlock(1);
         t.clickCell(t.sets(), 0, 0);
         t.clickCell(t.laps(), 0, 0);
     },
     [](GenerationTest& t) { t.clickCell(t.laps(), 2, 1); }, false},
    {"LogListRow", nothing, [](GenerationTest& t) { t.selectBlock(1); }, false},
    {"SummaryRow", nothing,
     [](GenerationTest& t) { t.clickCell(*t.window()->controls().Summary(), 2, 0); }, false},
    {"SortedSetsAndLaps",
     [](GenerationTest& t) {
         t.selectBlock(1);
         t.clickCell(t.sets(), 0, 0);
     },
     [](GenerationTest& t) {
         t.sets().sortRows(2, false);
         t.laps().sortRows(2, false);
     },
     false},
    {"ShutCellsDoubleClicked", nothing,
     [](GenerationTest& t) {
         t.doubleClickCell(t.sets(), 1, 0);
         t.doubleClickCell(t.logs(), 16, 1);
         t.doubleClickCell(t.pool(), 0, 0);
     },
     false},
    {"MenusBuilt",
     [](GenerationTest& t) {
         t.clickCell(t.sets(), 0, 0);
         t.pointAt(t.laps(), 0, 0);
     },
     [](GenerationTest& t) {
         t.menuOf(t.sets());
         t.menuOf(t.laps());
         t.menuOf(t.logs());
     },
     false},
    {"SetEditDropped", nothing, setEditEndedBy(&GenerationTest::cancel), false},
    {"DateEditDropped", nothing,
     [](GenerationTest& t) {
         t.doubleClickCell(t.logs(), 14, 1);
         QTest::keyClick(t.logs().findChild<QLineEdit*>(), Qt::Key_Escape);
         QTest::mouseClick(t.cancel(), Qt::LeftButton);
         t.flush();
     },
     false},
    {"SetEditSaved", nothing, setEditEndedBy(&GenerationTest::save), true},
    {"DateMoved", nothing,
     [](GenerationTest& t) {
         const QDate to = t.shownDay().addDays(36);
         t.doubleClickCell(t.logs(), 14, 1);
         t.type(t.logs(), to.toString("MMdd") + to.toString("yy"));
         QTest::mouseClick(t.save2(), Qt::LeftButton);
         t.flush();
     },
     true},
    {"LogDeleted", [](GenerationTest& t) { t.selectBlock(1); },
     [](GenerationTest& t) { t.choose(t.logs(), 0); }, true},
};

INSTANTIATE_TEST_SUITE_P(EachAction, Window1GenerationTest, ::testing::ValuesIn(kGenerationCases),
                         [](const ::testing::TestParamInfo<GenerationCase>& info) {
                             return std::string(info.param.name);
                         });

QByteArray masterLogBytes() {
    QFile file(dataFile("MasterLog.csv"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(Window1EditTest, SavingUneditedLogsRewritesTheSameBytesInMetresAndYards) {
    for (bool metric : {true, false}) {
        w->state().Metric = metric;
        pressDayA();
        w->CreateMasterLog();
        const QByteArray before = masterLogBytes();
        ASSERT_FALSE(before.isEmpty());
        for (int block : {0, 1, 2}) {
            selectBlock(block);
            const int notesRow = 0;
            const QString notes = sets().cell(notesRow, 11);
            // A stopwatch log's notes open like any other; retyping them makes the edit.
            doubleClickCell(sets(), notesRow, 11);
            if (!sets().isEditing()) {
                continue;
            }
            type(sets(), notes.isEmpty() ? QStringLiteral(" ") : notes);
            sets().setCell(notesRow, 11, notes);
            ASSERT_TRUE(editPending()) << block;
            QTest::mouseClick(save(), Qt::LeftButton);
            flush();
            EXPECT_FALSE(editPending()) << block;
        }
        // Only the status says the logs were saved.
        EXPECT_EQ(QString::fromUtf8(masterLogBytes()).replace("Edited", "New"),
                  QString::fromUtf8(before).replace("Edited", "New"))
            << metric;
    }
}

TEST_F(Window1EditTest, ASortedEditLandsOnItsOwnSetAndTheChecksRefuseBadCells) {
    pressDayA();
    selectBlock(0);
    sets().sortRows(2, false);  // lengths 24, 16, 8: set 2 first
    ASSERT_EQ(columnTexts(sets(), 2), (QStringList{"24", "16", "8"}));
    doubleClickCell(sets(), 0, 2);
    type(sets(), "030");
    // Refused: a pool cell below 1, then a date cell that is no date.
    pool().setCell(0, 1, "0.5");
    QTest::mouseClick(save(), Qt::LeftButton);
    flush();
    EXPECT_EQ(messages.value(0), languageText(texts::EditSavePoolTooShort));
    pool().setCell(0, 1, "25m");
    const QString date = logs().cell(0, 1);
    logs().setCell(0, 1, "no date");
    QTest::mouseClick(save(), Qt::LeftButton);
    flush();
    EXPECT_EQ(messages.value(1), languageText(texts::EditSaveBadDate));
    EXPECT_TRUE(storeUnchanged());
    EXPECT_TRUE(editPending());
    logs().setCell(0, 1, date);
    // Then notes whose row the master log could not read back: each character three bytes.
    const QString notes = sets().cell(2, 11);
    sets().setCell(2, 11, QString(1'400'000, QChar(0xFFFD)));
    QTest::mouseClick(save(), Qt::LeftButton);
    flush();
    EXPECT_EQ(messages.value(2), languageText(texts::EditSaveBeyondWatch));
    EXPECT_TRUE(storeUnchanged());
    EXPECT_TRUE(editPending());
    sets().setCell(2, 11, notes);
    QTest::mouseClick(save(), Qt::LeftButton);
    flush();
    const Log& saved = w->state().yeararray.day(dayA)->logentry[1];
    EXPECT_EQ(saved.set(1)->Laps, 16);
    EXPECT_EQ(saved.set(2)->Laps, 30);
    EXPECT_EQ(saved.set(2)->StrokeType, "Back");
    EXPECT_EQ(saved.TotalLengths, 54);
    EXPECT_EQ(saved.Edited, "Edited");
    EXPECT_FALSE(editPending());
}

// A master log written by hand, restored from elsewhere or imported by an earlier build may
// hold logs past a watch's bounds, which the reader keeps: an edit that takes them no further
// past a bound they were within is saved.
TEST_F(Window1EditTest, AStoredLogPastAWatchsBoundsTakesANoteAndItsNewPool) {
    // A first set of 70,000 lengths, past a set's and a log's.
    Log& swim = w->state().yeararray.day(dayA)->logentry[1];
    swim.set(1)->Laps = 70'000;
    swim.TotalLengths = 70'032;
    pressDayA();
    selectBlock(0);
    doubleClickCell(sets(), 0, 11);
    ASSERT_TRUE(sets().isEditing());
    type(sets(), "steady");
    pool().setCell(0, 1, "50m");
    QTest::mouseClick(save(), Qt::LeftButton);
    flush();
    EXPECT_EQ(messages, QStringList());
    EXPECT_FALSE(editPending());
    const Log& saved = w->state().yeararray.day(dayA)->logentry[1];
    EXPECT_EQ(saved.set(1)->Notes, "steady");
    EXPECT_EQ(saved.mPool, 50);
    EXPECT_EQ(saved.set(1)->Laps, 70'000);
    EXPECT_EQ(saved.Edited, "Edited");
}

TEST_F(Window1EditTest, LeavingAnEditedLogAsksAndYesSavesNoDrops) {
    for (MessageAnswer given : {MessageAnswer::No, MessageAnswer::Yes}) {
        pressDayA();
        selectBlock(0);
        doubleClickCell(sets(), 2, 2);
        type(sets(), "010");
        answer = given;
        selectBlock(1);
        EXPECT_EQ(messages.last(), languageText(texts::EditLogSaveChanges));
        EXPECT_EQ(w->state().reallog, 2);
        EXPECT_FALSE(editPending());
        const Log& swim = w->state().yeararray.day(dayA)->logentry[1];
        EXPECT_EQ(swim.set(3)->Laps, given == MessageAnswer::Yes ? 10 : 8);
    }
}

// A heart-rate log's own count of lengths is the watch's, more than its sets count here: a note
// saved by either way leaves it, and with it the calendar's distance and the sets' calories; a
// lap split moves it by the one length the split adds.
TEST_F(Window1EditTest, AHeartRateLogKeepsItsOwnLengthsThroughANoteAndMovesByALapSplit) {
    const struct {
        const char* name;
        bool split;
        bool byButton;
        int total;
    } cases[] = {
        {"a note saved by the button", false, true, 40},
        {"a note saved on leaving the log", false, false, 40},
        {"a lap split saved by the button", true, true, 41},
        {"a lap split saved on leaving the log", true, false, 41},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log& heartRate = w->state().yeararray.day(dayA)->logentry[2];
        heartRate = stored.day(dayA)->logentry[2];
        heartRate.TotalLengths = 40;
        for (std::optional<Set>& set : heartRate.setno) {
            if (set) {
                set->Calk = heartRate.CalK();
            }
        }
        pressDayA();
        selectBlock(1);
        if (c.split) {
            clickCell(sets(), 0, 0);
            ASSERT_EQ(laps().rowCount(), 3);
            laps().setListIndex(0);
            pointAt(laps(), 0, 0);
            choose(laps(), 0);
        } else {
            doubleClickCell(sets(), 0, 11);
            ASSERT_TRUE(sets().isEditing());
            type(sets(), "steady");
        }
        ASSERT_TRUE(editPending());
        if (c.byButton) {
            QTest::mouseClick(save(), Qt::LeftButton);
            flush();
        } else {
            answer = MessageAnswer::Yes;
            selectBlock(0);
        }
        EXPECT_FALSE(editPending());
        const Log& saved = w->state().yeararray.day(dayA)->logentry[2];
        EXPECT_EQ(saved.Edited, "Edited");
        EXPECT_EQ(saved.set(1)->Laps, c.split ? 4 : 3);
        EXPECT_EQ(saved.TotalLengths, c.total);
        EXPECT_EQ(saved.Calories, 50);
        for (int n = 1; n <= 2; ++n) {
            EXPECT_DOUBLE_EQ(saved.set(n)->Calk, 50.0 * 512 / c.total) << "set " << n;
        }
        const masterlog::LoadResult read = masterlog::loadFile(dataFile("MasterLog.csv"));
        ASSERT_NE(read.store.day(dayA), nullptr);
        EXPECT_EQ(read.store.day(dayA)->logentry[2].TotalLengths, c.total);
    }
}

// A heart-rate swim of a one-metre pool lists no laps on a click; the Save that shows it again
// lists the laps of the set row it keeps selected, as for every saved heart-rate log.
TEST_F(Window1EditTest, ASavedHeartRateLogListsTheSelectedSetsLapsWhateverItsPool) {
    const struct {
        double metres;
        const char* typed;
        int lapsOnClick;
    } cases[] = {{25, "25", 3}, {1, "1", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Log& heartRate = w->state().yeararray.day(dayA)->logentry[2];
        heartRate = stored.day(dayA)->logentry[2];
        heartRate.mPool = c.metres;
        pressDayA();
        selectBlock(1);
        clickCell(sets(), 0, 0);
        EXPECT_EQ(laps().rowCount(), c.lapsOnClick);
        doubleClickCell(pool(), 0, 1);
        ASSERT_TRUE(pool().isEditing());
        type(pool(), QString::fromLatin1(c.typed));
        QTest::mouseClick(save(), Qt::LeftButton);
        flush();
        EXPECT_EQ(messages, QStringList());
        EXPECT_FALSE(editPending());
        EXPECT_EQ(sets().listIndex(), 0);
        EXPECT_EQ(columnTexts(laps(), 3), (QStringList{"14", "15", "15"}));
    }
}

TEST_F(Window1EditTest, ADateEditMovesTheWholeLogAndAYearPast2100IsRefused) {
    setDisplayLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    pressDayA();
    selectBlock(1);
    const Log heartRate = w->state().yeararray.day(dayA)->logentry[2];
    const QDate later(dayA.year() + 1, 2, 3);
    // A cell holding a year the store has no place for is refused.
    doubleClickCell(logs(), 14, 1);
    ASSERT_TRUE(logs().isEditing());
    QTest::keyClick(editor(logs()), Qt::Key_Escape);
    logs().setCell(14, 1, "1/1/2101");
    QTest::mouseClick(save2(), Qt::LeftButton);
    flush();
    EXPECT_TRUE(save2()->isVisible());
    doubleClickCell(logs(), 14, 1);
    // The year typed in full is the year the log moves to.
    ASSERT_EQ(editor(logs())->inputMask(), "00/00/0000");
    type(logs(), later.toString("MMddyyyy"));
    EXPECT_EQ(logs().cell(14, 1), later.toString("MM/dd/yyyy"));
    QTest::mouseClick(save2(), Qt::LeftButton);
    flush();
    EXPECT_EQ(messages.value(0), languageText(texts::EditMoveBadDate));
    EXPECT_EQ(w->state().yeararray.day(dayA)->logentry[2].Edited, "Deleted");
    const Day* moved = w->state().yeararray.day(later);
    ASSERT_NE(moved, nullptr);
    ASSERT_EQ(moved->logentry.size(), 1u);
    Log expected = heartRate;
    expected.Edited = "New";
    EXPECT_EQ(moved->logentry[0], expected);
    EXPECT_FALSE(save2()->isVisible());
    const masterlog::LoadResult read = masterlog::loadFile(dataFile("MasterLog.csv"));
    ASSERT_NE(read.store.day(later), nullptr);
    EXPECT_EQ(read.store.day(later)->logentry.size(), 1u);
    setDisplayLocale(QLocale::c());
}

// The edits' debug lines: a click on a set row names the log's pool (a double-click's first
// press is such a click; the double-click names it no more), a double-click opening a set of
// a log whose lap table stays empty and whose set 1 has no samples writes "chrono or swim",
// and the move of the Savechanges2 button names the moved log's kind; the move from a table's
// question writes none.
TEST_F(Window1EditTest, TheEditsWriteTheirDebugLines) {
    setDisplayLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto moveBlock1 = [this](bool fromButton) {
        selectBlock(1);
        doubleClickCell(logs(), 14, 1);
        QTest::keyClick(editor(logs()), Qt::Key_Escape);
        logs().setCell(14, 1, dayA.addDays(1).toString("MM/dd/yyyy"));
        LogCapture capture;
        fromButton ? w->Savechanges2_Action() : w->Savedatechanges();
        flush();
        return capture.lines();
    };
    struct Case {
        const char* name;
        std::function<QStringList()> act;
        QStringList lines;
    };
    const Case cases[] = {
        {"a click on a pool swim's set",
         [this] {
             selectBlock(0);
             LogCapture capture;
             clickCell(sets(), 1, 0);
             return capture.lines();
         },
         {"mpool 25"}},
        {"a double-click on a pool swim's duration",
         [this] {
             selectBlock(0);
             LogCapture capture;
             doubleClickCell(sets(), 1, 1);
             QTest::keyClick(editor(sets()), Qt::Key_Escape);
             return capture.lines();
         },
         {"mpool 25", "chrono or swim"}},
        {"a double-click on a heart-rate swim's notes",
         [this] {
             selectBlock(1);
             LogCapture capture;
             doubleClickCell(sets(), 0, 11);
             QTest::keyClick(editor(sets()), Qt::Key_Escape);
             return capture.lines();
         },
         {"mpool 25"}},
        {"the button's move", [&] { return moveBlock1(true); }, {"SwimHR"}},
        {"the question's move", [&] { return moveBlock1(false); }, {}},
    };
    const QStringList kinds = {"Swim", "SwimHR", "Chrono", "HRChrono", "chrono or swim"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pressDayA();
        QStringList lines;
        for (const QString& line : c.act()) {
            if (line.startsWith(QStringLiteral("mpool ")) || kinds.contains(line)) {
                lines << line;
            }
        }
        EXPECT_EQ(lines, c.lines) << lines.join(QStringLiteral(" | ")).toStdString();
    }
    setDisplayLocale(QLocale::c());
}

// The move from a table's question: a refused date leaves the store, the date cell and the
// buttons for the user to correct; a move ends with the buttons hidden and no laps listed.
TEST_F(Window1EditTest, TheQuestionsMoveRefusesABadDateAndEndsWithoutLaps) {
    setDisplayLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    pressDayA();
    selectBlock(1);
    doubleClickCell(logs(), 14, 1);
    ASSERT_TRUE(logs().isEditing());
    QTest::keyClick(editor(logs()), Qt::Key_Escape);
    ASSERT_TRUE(save2()->isVisible());
    logs().setCell(14, 1, "1/1/2101");
    w->Savedatechanges();
    flush();
    EXPECT_EQ(messages, QStringList{languageText(texts::EditMoveDateNotSaved)});
    EXPECT_TRUE(storeUnchanged());
    EXPECT_EQ(logs().cell(14, 1), "1/1/2101");
    EXPECT_TRUE(save2()->isVisible());
    EXPECT_TRUE(cancel()->isVisible());

    const QDate to = dayA.addDays(1);
    logs().setCell(14, 1, to.toString("MM/dd/yyyy"));
    w->Savedatechanges();
    flush();
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(w->state().yeararray.day(dayA)->logentry[2].Edited, "Deleted");
    ASSERT_NE(w->state().yeararray.day(to), nullptr);
    EXPECT_FALSE(save2()->isVisible());
    EXPECT_FALSE(cancel()->isVisible());
    EXPECT_EQ(laps().rowCount(), 0);
    setDisplayLocale(QLocale::c());
}

// Each kind of log edited, saved and then moved through the window; the master log after each
// step must equal its golden copy in tests/data/save. LANEWISE_WRITE_GOLDEN=1 rewrites the
// copies, which are then read over by hand. No cell of an open-water log opens, so its save
// and move run from their entry points: the save is refused by the pool check, the move
// keeps the log whole.
enum class EditStep { TypeCell, SplitFirstLap, NoneOpens };

struct SaveMoveCase {
    const char* name;  // golden copies <name>-saved.csv and <name>-moved.csv
    int block;         // the log's block on day A
    bool metric;
    EditStep step;
    int row;
    int column;
    const char* typed;
};

void PrintTo(const SaveMoveCase& c, std::ostream* os) {
    *os << c.name;
}

class Window1SaveMoveTest : public Window1EditTest,
                            public ::testing::WithParamInterface<SaveMoveCase> {
protected:
    void matchesGolden(const QString& name) {
        const QString path = QStringLiteral(LANEWISE_TEST_DATA "/save/") + name;
        const QByteArray written = masterLogBytes();
        if (qEnvironmentVariableIsSet("LANEWISE_WRITE_GOLDEN")) {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(written);
            return;
        }
        QFile golden(path);
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(QString::fromUtf8(written), QString::fromUtf8(golden.readAll()))
            << name.toStdString();
    }
};

TEST_P(Window1SaveMoveTest, SavedAndMovedLogsWriteTheirGoldenMasterLogs) {
    const SaveMoveCase& c = GetParam();
    setDisplayLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    w->state().Metric = c.metric;
    pressDayA();
    selectBlock(c.block);
    if (c.step == EditStep::SplitFirstLap) {
        clickCell(sets(), c.row, 0);
        ASSERT_GT(laps().rowCount(), 0);
        laps().setListIndex(0);
        pointAt(laps(), 0, 0);
        choose(laps(), 0);
    } else if (c.step == EditStep::NoneOpens) {
        doubleClickCell(sets(), c.row, c.column);
        EXPECT_FALSE(sets().isEditing());
        EXPECT_FALSE(editPending());
        w->SaveChanges_Action();
        flush();
        EXPECT_EQ(messages, QStringList{languageText(texts::EditSavePoolTooShort)});
        messages.clear();
    } else {
        doubleClickCell(sets(), c.row, c.column);
        ASSERT_TRUE(sets().isEditing());
        type(sets(), QString::fromUtf8(c.typed));
    }
    if (c.step != EditStep::NoneOpens) {
        ASSERT_TRUE(editPending());
        QTest::mouseClick(save(), Qt::LeftButton);
        flush();
        EXPECT_FALSE(editPending());
        EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    }
    matchesGolden(QString::fromUtf8(c.name) + "-saved.csv");

    // The saved log moves to a day of the next month.
    selectBlock(c.block);
    const QDate to = dayA.addDays(36);
    if (c.step == EditStep::NoneOpens) {
        doubleClickCell(logs(), c.block * 14, 1);
        EXPECT_FALSE(logs().isEditing());
        logs().setCell(c.block * 14, 1, to.toString("MM/dd/yyyy"));
        w->Savechanges2_Action();
    } else {
        doubleClickCell(logs(), c.block * 14, 1);
        ASSERT_TRUE(logs().isEditing());
        type(logs(), to.toString("MMdd") + to.toString("yy"));
        QTest::mouseClick(save2(), Qt::LeftButton);
    }
    flush();
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    EXPECT_FALSE(save2()->isVisible());
    matchesGolden(QString::fromUtf8(c.name) + "-moved.csv");
    setDisplayLocale(QLocale::c());
}

// Blocks on day A: 0 the pool swim, 1 the heart-rate swim with laps, 2 the stopwatch log,
// 3 the heart-rate stopwatch log, 4 the open-water swim.
const SaveMoveCase kSaveMoveCases[] = {
    {"swim", 0, true, EditStep::TypeCell, 1, 2, "030"},
    {"swim-yards", 0, false, EditStep::TypeCell, 0, 11, "easy"},
    {"swimhr-laps", 1, true, EditStep::SplitFirstLap, 0, 0, ""},
    {"swimhr-laps-yards", 1, false, EditStep::SplitFirstLap, 0, 0, ""},
    {"chrono", 2, true, EditStep::TypeCell, 0, 1, "000630"},
    {"hrchrono", 3, true, EditStep::TypeCell, 0, 1, "000430"},
    {"open-water", 4, true, EditStep::NoneOpens, 0, 11, ""},
};

INSTANTIATE_TEST_SUITE_P(EachKind, Window1SaveMoveTest, ::testing::ValuesIn(kSaveMoveCases),
                         [](const ::testing::TestParamInfo<SaveMoveCase>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });
}  // namespace
}  // namespace lanewise::testing
