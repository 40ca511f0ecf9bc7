/*
 * Builds the main window's controls on a bare content widget and checks them as real Qt widgets:
 * their making, starting state, captions, layout and answer to resizing. Most tests go through
 * Fixture, where create() makes the controls, applyCaptions() sets texts and widths, SizeObjects()
 * turns a size and those caption widths into rectangles, and applyLayout() puts them on the
 * widgets. That order matters, because the rectangles are computed from the caption widths held at
 * that moment. The column widths of the tables are fitted afterwards by setFinalWidths() and
 * setFinalWidths1(). The LayoutEvents tests drive real window resizes and count the passes that
 * follow.
 */
#include "support/BuiltLanguage.h"

#include "app/TextIds.h"
#include "mainwindow/controls/ColumnFit.h"
#include "mainwindow/controls/LayoutEvents.h"
#include "mainwindow/controls/Window1Controls.h"
#include "platform/Waits.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ListBoxPopup.h"
#include "platform/widgets/TabPanel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace lanewise {
namespace {

using lanewise::testing::ActiveLanguage;
using lanewise::testing::Language;

// Measures in the application's default font and drops the fraction, so an advance of 58.9 gives
// 58. The callers compare widths for equality, so rounding differently here would put them one
// pixel off.
int captionWidth(const QString& text) {
    return static_cast<int>(QFontMetricsF(QFont()).horizontalAdvance(text));
}

// The window's content area with every control on it.
struct Fixture {
    // The window takes ownership of the content widget, which is why nothing deletes it here. The
    // window is not shown: a test that needs exposed widgets or real window sizes calls show()
    // itself.
    Fixture() {
        window.setCentralWidget(content);
        controls.create(content);
    }
    // Looks the name up among the pairs from widgets() and gives null for a name that is not
    // there. The timers are no widgets and are reached through their own accessors instead.
    QWidget* widget(const std::string& name) const {
        for (const auto& [n, w] : controls.widgets()) {
            if (name == n) {
                return w;
            }
        }
        return nullptr;
    }
    // A control's rectangle in content coordinates, wherever its parent is.
    QRect placed(const std::string& name) const {
        // The name has to be one that widgets() lists, since the result is used without a null
        // check. mapTo() adds up the offsets of the parents in between, so a control inside a
        // group box can be compared with one placed straight on the content.
        const QWidget* w = widget(name);
        return QRect(w->mapTo(content, QPoint(0, 0)), w->size());
    }
    // Reads the content's size and the caption widths anew at each call. Call it after
    // applyCaptions() and after the window has reached its size, or the rectangles belong to the
    // earlier state.
    void layOut() {
        controls.applyLayout(layout::SizeObjects(content->size(), controls.captionWidths()));
    }

    // Declared first and so destroyed last: the controls object goes before the window deletes the
    // content widget and the children on it.
    QMainWindow window;
    QWidget* content = new QWidget;
    Window1Controls controls;
};

// The children an object is given, in the order they arrive.
struct ChildOrder : QObject {
    // A child is announced while its constructor may still be running, when it has no name yet and
    // cannot be cast to its final type. So just the pointer is kept, and the names are read after
    // creation. Returning false lets the event go on to the object.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded) {
            children.push_back(static_cast<QChildEvent*>(event)->child());
        }
        return false;
    }
    // Guarded pointers, which turn null if a child is deleted between its arrival and the reading
    // of the list.
    std::vector<QPointer<QObject>> children;
};

TEST(Window1Controls, CreatesEveryControlInCreationOrder) {
    Fixture f;
    const auto widgets = f.controls.widgets();
    std::vector<QObject*> onWindow;
    for (const auto& [name, w] : widgets) {
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(w->objectName().toStdString(), name);
        if (w->parentWidget() == f.content) {
            onWindow.push_back(w);
        }
    }
    // The controls come onto the content widget in creation order; the non-visual controls
    // (timers) are among them in their places. (Raising a control changes
    // how they stack, not the order they were made in.)
    QWidget content;
    ChildOrder arrivals;
    // Has to be in place before create(), because children added earlier would leave no event
    // behind.
    content.installEventFilter(&arrivals);
    Window1Controls made;
    made.create(&content);
    std::vector<std::string> order;
    for (const QPointer<QObject>& child : arrivals.children) {
        // Skips children that are gone by now or have moved to another parent since they arrived,
        // so the list holds what create() left directly on the content.
        if (child && child->parent() == &content) {
            order.push_back(child->objectName().toStdString());
        }
    }
    const std::vector<std::string> expected = {
        "CalenderScrollBar", "DoubleClickTimer", "HoverTimerProg", "LogPanel",
        "SetDetails",        "LogDetails",       "PoolDetails",    "Summary",
        "LapDetails",        "SaveChanges",      "Cancel",         "Graphs",
        "LogGraph",          "ProgressGraph",    "TotalsGraph",    "Distance1",
        "Duration1",         "Calories1",        "Distance2",      "Duration2",
        "Calories2",         "StrokeR1",         "Efficiency1",    "StrokeL1",
        "Stroke1",           "Speed1",           "TechniqueGraph", "Weight1",
        "GroupBox1",         "LapGraph",         "NxtYr",          "PrvYr",
        "HoverTimerLog",     "NxtMnth",          "PrvMnth",        "Calender",
        "WeekDay",           "CalenderGroupBox", "GroupBox2",      "GroupBox3",
        "GroupBox4",         "ChargeLoopTimer",  "LoadAppButton",  "Canvas1",
        "initialplugin",     "PodConnectLabel",  "HoverTimerLaps", "HoverTimerTech",
        "HoverTimerTotals",  "Savechanges2",     "HrConnect",      "Exportbut1",
        "Exportbut",         "ZoomInButton",     "ZoomOutButton",  "SwimTypeFilter"};
    // Compares the whole sequence, so an added, missing or swapped control fails here. The tables
    // and graphs stand in it beside LogPanel and Graphs, which means they are siblings of the
    // panels and not their children. A control held by a group box, such as StrokeFilter1, does
    // not appear.
    EXPECT_EQ(order, expected);
    // Controls held by a group box belong to it.
    EXPECT_EQ(f.controls.StrokeFilter1()->parentWidget(), f.controls.GroupBox1());
    EXPECT_EQ(f.controls.StrokeFilter2()->parentWidget(), f.controls.GroupBox2());
    EXPECT_EQ(f.controls.RadioButton1()->parentWidget(), f.controls.GroupBox3());
    EXPECT_EQ(f.controls.RadioButton2()->parentWidget(), f.controls.GroupBox3());
    for (QCheckBox* box : {f.controls.Distance3(), f.controls.Duration3(), f.controls.Calories3(),
                           f.controls.Stroke3(), f.controls.Speed3(), f.controls.Efficiency3(),
                           f.controls.StrokeR3(), f.controls.StrokeL3()}) {
        EXPECT_EQ(box->parentWidget(), f.controls.GroupBox4());
    }
}

// Reads the state straight after create(), with no captions applied and no layout pass run.
// Whoever changes a starting value in the controls has to change the matching row or check here.
TEST(Window1Controls, StartInTheirDesignState) {
    Fixture f;
    struct Expect {
        const char* name;
        bool shown;  // with page 0 of both panels shown
        bool enabled;
    };
    const Expect expected[] = {
        {"CalenderScrollBar", true, true}, {"LogPanel", true, true},
        {"Summary", true, true},           {"LogDetails", false, true},
        {"SetDetails", false, true},       {"LapDetails", false, true},
        {"PoolDetails", false, true},      {"SaveChanges", false, false},
        {"Cancel", false, false},          {"Savechanges2", false, false},
        {"Exportbut", false, false},       {"Exportbut1", false, false},
        {"LoadAppButton", false, true},    {"Graphs", true, true},
        {"ProgressGraph", true, true},     {"TechniqueGraph", false, true},
        {"TotalsGraph", false, true},      {"LogGraph", false, true},
        {"LapGraph", false, true},         {"Distance1", false, false},
        {"Weight1", false, false},         {"GroupBox1", false, false},
        {"Speed1", false, false},          {"Calories2", false, false},
        {"GroupBox2", true, true},         {"StrokeFilter2", true, true},
        {"GroupBox3", true, true},         {"RadioButton1", true, true},
        {"GroupBox4", true, true},         {"Distance3", true, true},
        {"Duration3", true, true},         {"Calories3", true, true},
        {"Stroke3", true, false},          {"Speed3", true, false},
        {"Efficiency3", true, false},      {"StrokeR3", true, false},
        {"StrokeL3", true, false},         {"ZoomInButton", true, false},
        {"ZoomOutButton", true, false},    {"SwimTypeFilter", true, true},
        {"Calender", true, true},          {"WeekDay", true, true},
        {"CalenderGroupBox", true, true},  {"PodConnectLabel", true, true},
        {"Canvas1", true, true},           {"NxtYr", true, true},
    };
    for (const Expect& e : expected) {
        const QWidget* w = f.widget(e.name);
        ASSERT_NE(w, nullptr) << e.name;
        // The window is never shown in this test, so isVisible() would be false throughout.
        // isVisibleTo() tells whether the control would show if the content did, which takes in
        // the hiding of any parent in between.
        EXPECT_EQ(w->isVisibleTo(f.content), e.shown) << e.name;
        EXPECT_EQ(w->isEnabled(), e.enabled) << e.name;
    }
    const Window1Controls& c = f.controls;
    EXPECT_EQ(c.LogPanel()->value(), 0);
    EXPECT_EQ(c.Graphs()->value(), 0);
    // Being checked is independent of being enabled or shown: Stroke3 is disabled and Distance1 is
    // hidden as well, yet both start checked.
    for (QCheckBox* box :
         {c.Distance3(), c.Duration3(), c.Calories3(), c.Stroke3(), c.Speed3(), c.Efficiency3(),
          c.StrokeR3(), c.StrokeL3(), c.Distance1(), c.Speed1()}) {
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    }
    EXPECT_FALSE(c.Weight1()->isChecked());
    EXPECT_FALSE(c.RadioButton1()->isChecked());
    EXPECT_TRUE(c.RadioButton2()->isChecked());
    EXPECT_TRUE(c.ZoomInButton()->isCheckable());
    EXPECT_FALSE(c.ZoomInButton()->isChecked());
    EXPECT_FALSE(c.ZoomOutButton()->isCheckable());
    EXPECT_FALSE(c.ZoomInButton()->icon().isNull());
    // Before applyCaptions() the filter holds this single design row; captioning replaces it with
    // the seven rows of the language table.
    EXPECT_EQ(c.SwimTypeFilter()->count(), 1);
    EXPECT_EQ(c.SwimTypeFilter()->currentText(), QStringLiteral("All"));
    EXPECT_EQ(c.StrokeFilter2()->count(), 0);
    EXPECT_EQ(c.PodConnectLabel()->text(), QString());
    EXPECT_EQ(c.CalenderGroupBox()->text(), QStringLiteral("Untitled"));
    EXPECT_TRUE(c.CalenderGroupBox()->font().bold());
    EXPECT_EQ(c.CalenderGroupBox()->font().pixelSize(), 15);
    EXPECT_EQ(c.CalenderScrollBar()->minimum(), 1);
    EXPECT_EQ(c.CalenderScrollBar()->maximum(), 12);
    // The two pop-up tables are cast to ListBox because a braced list in a range-based for needs
    // one element type.
    for (ListBox* table : {static_cast<ListBox*>(c.SetDetails()), c.LogDetails(), c.PoolDetails(),
                           c.Summary(), static_cast<ListBox*>(c.LapDetails())}) {
        EXPECT_EQ(table->rowCount(), 0);
        EXPECT_EQ(table->columnCount(), 1);
        EXPECT_FALSE(table->hasHeading());
    }
    EXPECT_EQ(c.SetDetails()->MyRowHeight, 0);

    // Showing another page shows its canvas, but never the hidden options on it.
    c.Graphs()->setValue(1);
    EXPECT_TRUE(c.TechniqueGraph()->isVisibleTo(f.content));
    EXPECT_FALSE(c.ProgressGraph()->isVisibleTo(f.content));
    EXPECT_FALSE(c.Speed1()->isVisibleTo(f.content));

    struct TimerState {
        QTimer* timer;
        int period;
        bool running;
        bool singleShot;
    };
    // Two timers, initialplugin and HrConnect, run from creation; the others wait to be started.
    // The test does not turn the event loop, so the single-shot initialplugin cannot fire and go
    // inactive before its state is read.
    const TimerState timers[] = {
        {c.DoubleClickTimer(), 350, false, false}, {c.HoverTimerProg(), 1000, false, true},
        {c.HoverTimerLog(), 1000, false, true},    {c.HoverTimerLaps(), 1000, false, true},
        {c.HoverTimerTech(), 1000, false, true},   {c.HoverTimerTotals(), 1000, false, true},
        {c.ChargeLoopTimer(), 5000, false, false}, {c.initialplugin(), 10000, true, true},
        {c.HrConnect(), 1000, true, false},
    };
    for (const TimerState& t : timers) {
        SCOPED_TRACE(t.timer->objectName().toStdString());
        EXPECT_EQ(t.timer->interval(), t.period);
        EXPECT_EQ(t.timer->isActive(), t.running);
        EXPECT_EQ(t.timer->isSingleShot(), t.singleShot);
    }
}

class Captions : public ::testing::TestWithParam<Language> {};

TEST_P(Captions, ComeFromTheLanguageTableAndFitTheirWidths) {
    // Comes before the fixture so that the language is in force when the controls are made, and is
    // still there when they are destroyed.
    ActiveLanguage language(GetParam());
    Fixture f;
    Window1Controls& c = f.controls;
    c.applyCaptions();
    using namespace texts;
    const TextId logTabs[] = {LogPanelTab0, LogPanelTab1, LogPanelTab2, LogPanelTab3, LogPanelTab4};
    const TextId graphTabs[] = {GraphsTab0, GraphsTab1, GraphsTab2, GraphsTab3, GraphsTab4};
    for (int tab = 0; tab < 5; ++tab) {
        EXPECT_EQ(c.LogPanel()->caption(tab), languageText(logTabs[tab]));
        EXPECT_EQ(c.Graphs()->caption(tab), languageText(graphTabs[tab]));
    }
    // Renaming the tabs must not turn the page: both panels are still on the page they started
    // with.
    EXPECT_EQ(c.LogPanel()->value(), 0);
    EXPECT_EQ(c.Graphs()->value(), 0);
    // Buttons and layer boxes are exactly 30 pixels wider than their captions.
    const std::pair<QAbstractButton*, TextId> fitted[] = {
        {c.SaveChanges(), SaveChangesCaption},   {c.Cancel(), CancelCaption},
        {c.Savechanges2(), Savechanges2Caption}, {c.Distance3(), Distance3Caption},
        {c.Duration3(), Duration3Caption},       {c.Calories3(), Calories3Caption},
        {c.Stroke3(), Stroke3Caption},           {c.Speed3(), Speed3Caption},
        {c.Efficiency3(), Efficiency3Caption},   {c.StrokeR3(), StrokeR3Caption},
        {c.StrokeL3(), StrokeL3Caption}};
    for (const auto& [button, id] : fitted) {
        SCOPED_TRACE(button->objectName().toStdString());
        // With an empty caption the two checks below would still pass, comparing nothing with
        // nothing and a width of 30 with 30, so a missing text has to stop the test here.
        ASSERT_FALSE(languageText(id).isEmpty());
        EXPECT_EQ(button->text(), languageText(id));
        EXPECT_EQ(button->width(), captionWidth(languageText(id)) + 30);
    }
    // The hidden options get their captions and keep their widths.
    EXPECT_EQ(c.StrokeL1()->text(), languageText(StrokeL1Caption));
    EXPECT_EQ(c.StrokeL1()->width(), 111);
    EXPECT_EQ(c.Calories2()->text(), languageText(Calories2Caption));
    EXPECT_EQ(c.GroupBox2()->title(), languageText(GroupBox2Caption));
    EXPECT_EQ(c.GroupBox3()->title(), languageText(GroupBox3Caption));
    EXPECT_EQ(c.GroupBox4()->title(), languageText(GroupBox4Caption));
    EXPECT_EQ(c.RadioButton1()->text(), languageText(RadioButton1Caption));
    EXPECT_EQ(c.RadioButton2()->text(), languageText(RadioButton2Caption));

    const QStringList filter = {languageText(SwimTypeFilterAll),
                                languageText(SwimTypeFilterPoolSwims),
                                languageText(SwimTypeFilterSwimsWithoutHr),
                                languageText(SwimTypeFilterHeartRateSwims),
                                languageText(SwimTypeFilterStopwatch),
                                languageText(SwimTypeFilterStopwatchWithoutHr),
                                languageText(SwimTypeFilterHeartRateStopwatch)};
    // The first round reads the rows from the applyCaptions() call at the top, the second those
    // after a repeated call. If captioning appended instead of replacing, the second round would
    // find 14 rows instead of 7.
    for (int pass = 0; pass < 2; ++pass) {  // captioning again adds no rows
        QStringList rows;
        for (int i = 0; i < c.SwimTypeFilter()->count(); ++i) {
            rows << c.SwimTypeFilter()->itemText(i);
        }
        EXPECT_EQ(rows, filter);
        EXPECT_EQ(c.SwimTypeFilter()->currentIndex(), 0);
        c.applyCaptions();
    }

    const QStringList strokes = {QString(), "Free", "Fly", "Back", "Breast", "Drill"};
    // The blank first entry is the one selected after filling, so the filter starts with no stroke
    // chosen. It counts as a row, which puts Drill, the last of the six, at index 5.
    c.fillStrokeFilters(strokes);
    EXPECT_EQ(c.StrokeFilter2()->count(), 6);
    EXPECT_EQ(c.StrokeFilter2()->currentText(), QString());
    EXPECT_EQ(c.StrokeFilter2()->itemText(5), QStringLiteral("Drill"));
}

INSTANTIATE_TEST_SUITE_P(Languages, Captions,
                         ::testing::Values(Language::English, Language::Deutsch, Language::Francais,
                                           Language::Espanol));

TEST(Window1Controls, CaptionsDifferByLanguage) {
    QStringList cancel;
    // Language and fixture are made anew in each round, so the second language meets fresh
    // controls and not ones already captioned in the first.
    for (Language l : {Language::English, Language::Deutsch}) {
        ActiveLanguage language(l);
        Fixture f;
        f.controls.applyCaptions();
        cancel << f.controls.Cancel()->text() + "|" + f.controls.Graphs()->caption(2);
    }
    EXPECT_EQ(cancel, (QStringList{"Cancel|Monthly Volume", "Abbrechen|Monatsumfang"}));
}

TEST(Window1Controls, WithoutALanguageTableTheDesignCaptionsStay) {
    Fixture f;
    f.controls.applyCaptions();
    EXPECT_EQ(f.controls.SaveChanges()->text(), QStringLiteral("Save Changes"));
    // applyCaptions() fits the button even when there is no table to take a text from: the design
    // caption stays, but the width still becomes the caption's width plus 30.
    EXPECT_EQ(f.controls.SaveChanges()->width(), captionWidth(QStringLiteral("Save Changes")) + 30);
    EXPECT_EQ(f.controls.Graphs()->caption(0), QStringLiteral("Progress - Volume"));
    EXPECT_EQ(f.controls.StrokeR3()->text(), QStringLiteral("Stroke Rate"));
}

// The width expected is the text's own, held between the pass's width as the least and
// PodConnectRoom as the most. If the pass gave 100 with a room of 300, a text of 50 pixels would
// leave the label at 100, one of 150 would make it 150, and one of 900 would stop at 300.
TEST(Window1Controls, ThePodStatusLineGrowsOnlyAsFarAsItsTextNeedsAndTheFreeWidthAllows) {
    Fixture f;
    Window1Controls& c = f.controls;
    f.content->resize(layout::kDesignSize);
    const layout::WindowLayout pass = layout::SizeObjects(layout::kDesignSize, c.captionWidths());
    QLabel& label = *c.PodConnectLabel();
    const QFontMetricsF metrics(label.font());
    const auto textWidth = [&](const QString& text) {
        // Rounds up where captionWidth() rounds down: a text 120.2 pixels wide needs 121 to show
        // whole.
        return static_cast<int>(std::ceil(metrics.horizontalAdvance(text)));
    };
    // Texts whose width falls short of the pass's, between it and the room, and past it.
    QString between = QStringLiteral("Pod");
    // Grows the text until it is more than 40 pixels wider than the pass's label, whatever font
    // the test runs with. The case that uses it expects the label to take exactly this width, so
    // the text must also stay within the room.
    while (textWidth(between) <= pass.PodConnectLabel.width() + 40) {
        between += QStringLiteral(" pod");
    }
    const QString past = between.repeated(6);
    ASSERT_GT(textWidth(past), pass.PodConnectRoom);
    struct Case {
        QString text;
        int width;
    };
    // The order of the cases matters: the short text at the end follows the longest one, so a
    // label that could grow but not shrink again would fail there.
    const Case cases[] = {
        {QString(), pass.PodConnectLabel.width()},
        {QStringLiteral("Pod"), pass.PodConnectLabel.width()},
        {between, textWidth(between)},
        {past, pass.PodConnectRoom},
        {QStringLiteral("Pod"), pass.PodConnectLabel.width()},  // back to the pass's width
    };
    // Set before the pass, the text is fitted when the pass places the line.
    c.setPodStatus(between);
    // The label gets its position and its least width from the pass, so the pass has to be applied
    // before the cases below can compare against it.
    c.applyLayout(pass);
    EXPECT_EQ(label.width(), textWidth(between));
    for (const Case& k : cases) {
        c.setPodStatus(k.text);
        EXPECT_EQ(label.text(), k.text);
        EXPECT_EQ(label.width(), k.width) << k.text.toStdString();
        // A new text changes the width alone; the label keeps its left edge and grows to the
        // right.
        EXPECT_EQ(label.pos(), pass.PodConnectLabel.topLeft());
        EXPECT_EQ(label.height(), pass.PodConnectLabel.height());
    }
}

TEST(Window1Controls, APassPlacesEveryControlAndSetsUpTheTables) {
    ActiveLanguage language(Language::English);
    Fixture f;
    Window1Controls& c = f.controls;
    c.applyCaptions();
    f.content->resize(1200, 700);
    // Computed once and then applied twice, so both rounds compare the controls with the same
    // rectangles.
    const layout::WindowLayout pass = layout::SizeObjects(QSize(1200, 700), c.captionWidths());
    for (int run = 0; run < 2; ++run) {  // a second pass at the same size moves nothing
        c.applyLayout(pass);
        for (const auto& [name, rect] : pass.rectangles()) {
            EXPECT_EQ(f.placed(name), rect) << name << " pass " << run;
        }
    }
    // The pass takes over the widths that the captions gave these controls, instead of setting
    // widths of its own.
    EXPECT_EQ(pass.SaveChanges.width(), c.SaveChanges()->width());
    EXPECT_EQ(pass.Distance3.width(), c.Distance3()->width());

    using namespace texts;
    // The numbers in the text ids are not column numbers: column 2 shows SetHeading6 and column 6
    // shows SetHeading2. Moving a column means moving its id here too, and column 10 has to remain
    // the one with pop-up cells.
    const TextId setHeadings[] = {SetHeading0,  SetHeading1,  SetHeading6,  SetHeading7,
                                  SetHeading5,  SetHeading3,  SetHeading2,  SetHeading4,
                                  SetHeading8,  SetHeading9,  SetHeading10, SetHeading11,
                                  SetHeading12, SetHeading13, SetHeading14};
    ASSERT_EQ(c.SetDetails()->columnCount(), 15);
    EXPECT_TRUE(c.SetDetails()->hasHeading());
    for (int column = 0; column < 15; ++column) {
        EXPECT_EQ(c.SetDetails()->heading(column), languageText(setHeadings[column])) << column;
        EXPECT_EQ(c.SetDetails()->columnType(column),
                  column == 10 ? ListBox::TypePopup : ListBox::TypeDefault);
    }
    // The lap table has no ids of its own but borrows from the set headings, again in its own
    // order: column 0 shows SetHeading6 and column 2 SetHeading1.
    const TextId lapHeadings[] = {SetHeading6, SetHeading7, SetHeading1, SetHeading5,
                                  SetHeading3, SetHeading2, SetHeading4, SetHeading8};
    ASSERT_EQ(c.LapDetails()->columnCount(), 8);
    for (int column = 0; column < 8; ++column) {
        EXPECT_EQ(c.LapDetails()->heading(column), languageText(lapHeadings[column])) << column;
    }
    EXPECT_TRUE(c.SetDetails()->scrollBarHorizontal());
    EXPECT_TRUE(c.LapDetails()->scrollBarHorizontal());
    EXPECT_EQ(c.LogDetails()->columnCount(), 2);
    EXPECT_EQ(c.LogDetails()->columnWidths(), QStringLiteral("65%,35%"));
    EXPECT_EQ(c.PoolDetails()->columnCount(), 2);
    EXPECT_EQ(c.PoolDetails()->columnWidths(), QString());
    EXPECT_EQ(c.Summary()->columnCount(), 3);
    EXPECT_EQ(c.Summary()->columnWidths(), QStringLiteral("50%,18%,32%"));
    EXPECT_TRUE(c.Summary()->scrollBarHorizontal());
    EXPECT_FALSE(c.Summary()->scrollBarVertical());
    EXPECT_EQ(c.Summary()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    for (ListBox* table : {static_cast<ListBox*>(c.SetDetails()), c.LogDetails(), c.PoolDetails(),
                           static_cast<ListBox*>(c.LapDetails())}) {
        EXPECT_EQ(table->defaultRowHeight(), 24);
        EXPECT_EQ(table->textSize(), 14.0);
        EXPECT_EQ(table->font().pixelSize(), 14);
    }
    EXPECT_EQ(c.Summary()->defaultRowHeight(), 48);
    // The summary's three columns share its inner width by the percentages.
    const int inner = c.Summary()->viewport()->width();
    EXPECT_EQ(c.Summary()->columnActualWidth(0), inner / 2);

    // With no rows, each column of the set table is its heading's width + 15, the heading
    // measured in the font the heading row draws it in.
    c.setFinalWidths();
    c.setFinalWidths1();
    const QStringList widths = c.SetDetails()->columnWidths().split(',');
    ASSERT_EQ(widths.size(), 15);
    const QFontMetricsF metrics(c.SetDetails()->headingFont());
    for (int column = 0; column < 15; ++column) {
        // The fraction is dropped before the margin is added: a heading 61.8 pixels wide gives 61
        // + 15 = 76. The font has to be headingFont(), as the cells' font may give another width.
        EXPECT_EQ(
            widths[column].toInt(),
            static_cast<int>(metrics.horizontalAdvance(c.SetDetails()->heading(column))) + 15);
        EXPECT_EQ(c.SetDetails()->columnActualWidth(column), widths[column].toInt());
    }
    c.LapDetails()->addRow({"1", "25", "20.5", "14", "82", "41", "42", QString(30, 'W')});
    // Fits the lap table again now that it has a row; the widths found while it was empty know
    // nothing of the cell.
    c.setFinalWidths1();
    const QStringList lap = c.LapDetails()->columnWidths().split(',');
    ASSERT_EQ(lap.size(), 8);
    // A cell is measured in the table's own font and gets 5 pixels more than a heading does, added
    // before the fraction is dropped: an advance of 300.6 gives 305, and with the margin 320.
    // Thirty wide letters make the cell, not the heading, decide the width.
    EXPECT_EQ(lap[7].toInt(),
              static_cast<int>(
                  QFontMetricsF(c.LapDetails()->font()).horizontalAdvance(QString(30, 'W')) + 5) +
                  15);

    // Tens of thousands of laps are fitted from a sample of their rows, the last among them,
    // without every row being written.
    int made = 0;
    // The rows come from the callback, which is asked for a row's cells when they are needed, so
    // counting its calls shows how many rows were written. Just the last row, 39999, has a wide
    // text, so the width of column 7 tells whether that row was measured.
    c.LapDetails()->setRows(40000, [&](int k) {
        ++made;
        return QStringList{QString::number(k + 1),
                           "25",
                           "20.5",
                           "14",
                           "82",
                           "41",
                           "42",
                           k == 39999 ? QString(20, 'W') : QString("1.5")};
    });
    c.setFinalWidths1();
    // The limit depends on the sample size and not on the 40000 rows, with one call to spare.
    EXPECT_LE(made, 1 + layout::kRowsMeasured);
    // Twenty letters decide the width now. The row of thirty added before must no longer count, or
    // the column would come out wider.
    EXPECT_EQ(c.LapDetails()->columnWidths().split(',').value(7).toInt(),
              static_cast<int>(
                  QFontMetricsF(c.LapDetails()->font()).horizontalAdvance(QString(20, 'W')) + 5) +
                  15);
}

// Pairs of controls that the layout lays over one another on purpose.
bool overlapAllowed(const std::string& a, const std::string& b, const Fixture& f) {
    static const std::set<std::string> tables = {"SetDetails", "LapDetails", "LogDetails",
                                                 "PoolDetails", "Summary"};
    static const std::set<std::string> canvases = {"LogGraph", "ProgressGraph", "TotalsGraph",
                                                   "TechniqueGraph", "LapGraph"};
    static const std::set<std::string> editButtons = {"SaveChanges", "Savechanges2", "Cancel",
                                                      "Exportbut"};
    const auto both = [&](const std::set<std::string>& group) {
        return group.count(a) && group.count(b);
    };
    const auto pair = [&](const std::string& x, const std::set<std::string>& group) {
        return (a == x && group.count(b)) || (b == x && group.count(a));
    };
    if (both(tables) || both(canvases) || pair("LogPanel", tables) || pair("Graphs", canvases)) {
        return true;  // each page's control covers the panel's page area
    }
    if ((a == "SaveChanges" && b == "Savechanges2") ||
        (a == "Savechanges2" && b == "SaveChanges")) {
        return true;  // one place, shown one at a time
    }
    if (pair("Graphs", editButtons)) {
        // The edit buttons reach into the chart panel's tab strip, right of its tabs, where
        // the panel lets the mouse through.
        const QRect tabs(f.controls.Graphs()->mapTo(f.content, QPoint(0, 0)),
                         f.controls.Graphs()->tabBar()->size());
        const QWidget* button = f.widget(a == "Graphs" ? b : a);
        return !QRect(button->mapTo(f.content, QPoint(0, 0)), button->size()).intersects(tabs);
    }
    return false;
}

TEST(Window1Controls, ScreenshotAt1200x700WithNothingOverlappingByMistake) {
    ActiveLanguage language(Language::English);
    Fixture f;
    Window1Controls& c = f.controls;
    c.applyCaptions();
    c.fillStrokeFilters({QString(), "Free", "Fly", "Back", "Breast", "Drill"});
    c.Summary()->onCellBackgroundPaint = [](CellGraphics& g, int row, int) {
        paintStripe(g, row, QColor(237, 237, 237), QColor(250, 250, 250));
        return false;
    };
    f.window.resize(1200, 700);
    f.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window));
    // The rectangles depend on the content's size, not the window's, so the test stops if the
    // content does not fill the window exactly.
    ASSERT_EQ(f.content->size(), QSize(1200, 700));
    // The fixture has no LayoutEvents, so resizing the window places nothing by itself and the
    // pass has to be run by hand, after the content has its size.
    f.layOut();
    // A few rows as the tables hold them, for the people who look at the picture.
    c.Summary()->addRow({"Total distance", "12500", ""});
    c.Summary()->addRow({"Longest swim", "2000", "12/05/26"});
    c.CalenderGroupBox()->setText(QStringLiteral("2026"));
    // Takes its size from a canvas and so has to come after the pass that sizes the canvases.
    QImage blank(c.LogGraph()->size(), QImage::Format_ARGB32);
    blank.fill(QColor(130, 137, 112));
    c.ProgressGraph()->setBackdrop(blank);
    // Lets pending layout and paint events run, so that the picture shows the rows and texts just
    // set.
    QApplication::processEvents();

    const QString folder = QStringLiteral(LANEWISE_BINARY_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/main-window-1200x700.png");
    ASSERT_TRUE(f.window.grab().save(file)) << file.toStdString();

    // Every control the pass places or that shows, in content coordinates.
    std::map<std::string, QRect> shown;
    // Worked out again just for the names of the controls it places. Through these, controls
    // hidden at the moment, such as tables on other pages, take part in the overlap check too.
    const layout::WindowLayout pass = layout::SizeObjects(f.content->size(), c.captionWidths());
    std::set<std::string> placedByPass;
    for (const auto& [name, rect] : pass.rectangles()) {
        placedByPass.insert(name);
    }
    for (const auto& [name, w] : c.widgets()) {
        // Controls inside a group box are left out, since they would overlap the box that holds
        // them.
        const bool direct = w->parentWidget() == f.content;
        if (direct && (w->isVisible() || placedByPass.count(name))) {
            shown[name] = f.placed(name);
        }
    }
    // Guards against passing on an empty or nearly empty map, where there would be no pairs to
    // fail.
    ASSERT_GT(shown.size(), 20u);
    for (auto a = shown.begin(); a != shown.end(); ++a) {
        // Starting after a takes each pair once and never compares a control with itself.
        // Rectangles that merely touch do not intersect: one 10 wide at x = 0 is clear of one at x
        // = 10.
        for (auto b = std::next(a); b != shown.end(); ++b) {
            if (a->second.intersects(b->second)) {
                EXPECT_TRUE(overlapAllowed(a->first, b->first, f))
                    << a->first << " overlaps " << b->first;
            }
        }
    }
    // The same window on the sets page, with two rows, for people to look at the tables.
    c.LogPanel()->setValue(2);
    c.Graphs()->setValue(3);
    c.LogGraph()->setBackdrop(blank);
    c.SetDetails()->onCellBackgroundPaint = c.Summary()->onCellBackgroundPaint;
    for (int set = 1; set <= 2; ++set) {
        c.SetDetails()->addRow({QString::number(set), "0:02:10", "4", "100", "18", "130", "48",
                                "33", "1.38", "25", set == 1 ? "Free" : "Back", "", "", "", ""});
        // Rows count from 0 while the set numbers start at 1. The cell's type makes it a pop-up
        // and its tag holds the choices.
        c.SetDetails()->setCellType(set - 1, 10, ListBox::TypePopup);
        c.SetDetails()->setCellTag(
            set - 1, 10, QStringList{QString(), "Free", "Fly", "Back", "Breast", "Drill"});
    }
    // Comes after the rows are added, so that the columns are fitted to the cells as well as to
    // the headings.
    c.setFinalWidths();
    QApplication::processEvents();
    ASSERT_TRUE(f.window.grab().save(folder + QStringLiteral("/main-window-1200x700-sets.png")));

    // Everything that shows lies inside the window, but the canvas that is never used.
    for (const auto& [name, rect] : shown) {
        // Visibility is asked now, with LogPanel on page 2 and Graphs on page 3, while the
        // rectangles are those recorded before the pages were turned.
        if (name != "Canvas1" && name != "PodConnectLabel" && f.widget(name)->isVisible()) {
            EXPECT_TRUE(QRect(QPoint(0, 0), f.content->size()).contains(rect)) << name;
        }
    }
}

TEST(Window1Controls, TheFirmwareButtonAnswersNoKey) {
    Fixture f;
    int clicks = 0;
    QObject::connect(f.controls.LoadAppButton(), &QPushButton::clicked, [&] { ++clicks; });
    f.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window));
    EXPECT_TRUE(f.controls.LoadAppButton()->isHidden());
    EXPECT_FALSE(f.controls.LoadAppButton()->isDefault());
    EXPECT_FALSE(f.controls.LoadAppButton()->autoDefault());
    EXPECT_TRUE(f.controls.LoadAppButton()->shortcut().isEmpty());
    // The keys go to the window and to its content in turn, so a reaction wired to either of them
    // would show up in the click count.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        QTest::keyClick(&f.window, key);
        QTest::keyClick(f.content, key);
    }
    EXPECT_EQ(clicks, 0);
}

TEST(LayoutEvents, OnePassPerSizeChangeAndOneOnRestore) {
    ActiveLanguage language(Language::English);
    Fixture f;
    f.controls.applyCaptions();
    int passes = 0;
    int restores = 0;
    // Made before the window is shown, so the resizes that opening brings are seen as well. It is
    // declared after the counters and the fixture its callbacks refer to, and so is destroyed
    // before them.
    LayoutEvents events(f.content);
    events.onResized = [&](QSize) {
        ++passes;
        f.layOut();
    };
    events.onRestored = [&] { ++restores; };
    f.window.resize(1000, 600);
    f.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window));
    QApplication::processEvents();
    // How many passes opening takes is left open beyond the first; the later checks count from
    // this number.
    const int atOpen = passes;
    EXPECT_GE(atOpen, 1);
    for (const QSize size :
         {QSize(1100, 650), QSize(1100, 650), QSize(1200, 700), QSize(1000, 600)}) {
        f.window.resize(size);
        QApplication::processEvents();
    }
    // Four sizes are set but the second repeats the first, which leaves three changes. Going back
    // to 1000 x 600 counts, since the size before it was 1200 x 700.
    EXPECT_EQ(passes, atOpen + 3);
    // Shows that the last pass used the last size: the chart panel is 961 wide and ends at 552.
    EXPECT_EQ(f.controls.Graphs()->width(), 1000 - 39);
    EXPECT_EQ(f.controls.Graphs()->y() + f.controls.Graphs()->height(), 600 - 48);

    // A pass made at open tells its size, so that size brings no second pass.
    events.laidOutAt(QSize(1300, 700));
    f.window.resize(1300, 700);
    QApplication::processEvents();
    EXPECT_EQ(passes, atOpen + 3);

    f.window.setWindowState(Qt::WindowMinimized);
    QApplication::processEvents();
    f.window.setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    // Exactly one call: minimizing must not count as a restore, and coming back must not be
    // reported twice.
    EXPECT_EQ(restores, 1);
}

// A pass turns the event loop in its pauses, where the window may be resized again. It runs
// once the layout that resized the content has ended: the main window places its content
// through an animation of its geometry, and a pass run inside that leaves a resize met in its
// pause unplaced, or returns to an animation the pause stopped and deleted.
TEST(LayoutEvents, APassRunsOnceTheLayoutThatResizedTheContentHasEnded) {
    QMainWindow window;
    auto* content = new QWidget;
    window.setCentralWidget(content);
    window.resize(800, 500);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    LayoutEvents events(content);
    // Declares the present size as done, so the first pass recorded is the one for the resize
    // below.
    events.laidOutAt(content->size());
    std::vector<QSize> passes;
    int placingsUnderWay = 0;
    events.onResized = [&](QSize size) {
        passes.push_back(size);
        for (const QPropertyAnimation* placing : content->findChildren<QPropertyAnimation*>()) {
            // Adds 1 for an animation still running under the content when a pass begins. The sum
            // over both passes has to stay 0.
            placingsUnderWay += placing->state() == QAbstractAnimation::Running;
        }
        // Resized again during the first pass's pause, as the frame is dragged on.
        if (passes.size() == 1) {
            window.resize(900, 560);
            pause(20'000);
        }
    };
    window.resize(1000, 600);
    EXPECT_TRUE(waitUntil([&] { return passes.size() == 2; }, 2'000'000));
    // The wait ends as soon as the second pass is recorded. Turning the loop once more gives a
    // surplus third pass the chance to arrive and fail the count below.
    QApplication::processEvents();
    EXPECT_EQ(placingsUnderWay, 0);
    // The size the window was left at is the one laid out last.
    EXPECT_EQ(content->size(), QSize(900, 560));
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes.back(), content->size());
}

}  // namespace
}  // namespace lanewise
