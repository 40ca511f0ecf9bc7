#pragma once
// The main window's controls, by the names the rest of the program uses, created on the
// window's content widget in one fixed order and in their design state, captioned from the
// language table and placed by a layout pass (SizeObjects.h). The window connects its
// handlers to the controls' events after create() and before the event loop runs.

#include "mainwindow/controls/SizeObjects.h"

#include <QIcon>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;
class QWidget;

namespace lanewise {

class Canvas;
class ListBox;
class ListBoxPopup;
class TabPanel;

// How long after the window is made it first looks for the pod (the initialplugin timer).
inline constexpr int kFirstPodCheckMillis = 10000;

class Window1Controls {
public:
    // Icons of the zoom buttons; where one is missing a drawn one stands in.
    struct Pictures {
        QIcon ZoomIn;
        QIcon ZoomOut;
    };

    // Creates every control on the window's content widget, in creation order, each in its
    // design state (bounds in content coordinates). The timers initialplugin and HrConnect
    // are started, as the window runs them from its construction. Call once.
    void create(QWidget* window, const Pictures& pictures = {});

    // What the controls' open handlers take from the language table: the tab captions, the
    // edit buttons' captions and widths (caption + 30), the option captions and the layer
    // boxes' fitted widths, the swim-type filter's rows after "All". A text that the table
    // lacks leaves the caption as it was.
    void applyCaptions();
    // The stroke filters' rows: the stroke-name list, in order, the first row chosen.
    void fillStrokeFilters(const QStringList& strokeNames);

    // The widths the captions gave, as the layout pass reads them.
    layout::CaptionWidths captionWidths() const;
    // Sets every rectangle and every table setting of a pass; headings are looked up now.
    // The rest of the pass is the window's: the pictures buffer, weekdaylabel and clearchart
    // at the sizes the placement gives, the month scroll bar's value, Year, scrolltoday,
    // clearcanvas, then setFinalWidths and setFinalWidths1.
    void applyLayout(const layout::WindowLayout& placement);

    // Fits the set table's and the lap table's column widths to what they hold now: per
    // column the widest cell text (with a pop-up cell's arrow) + 5, or the heading where
    // wider, + 15 with a heading. Cells are measured in the cells' font, headings in the
    // heading row's.
    void setFinalWidths();
    void setFinalWidths1();

    // Shows a pod status text. The status line keeps the width of the last pass while the
    // text fits it; a longer text widens it into the free width beside it, as far as the
    // text needs.
    void setPodStatus(const QString& text);

    QWidget* window() const { return window_; }

    // _CreateControls0
    QScrollBar* CalenderScrollBar() const { return CalenderScrollBar_; }
    QTimer* DoubleClickTimer() const { return DoubleClickTimer_; }
    QTimer* HoverTimerProg() const { return HoverTimerProg_; }
    TabPanel* LogPanel() const { return LogPanel_; }
    ListBoxPopup* SetDetails() const { return SetDetails_; }
    ListBox* LogDetails() const { return LogDetails_; }
    ListBox* PoolDetails() const { return PoolDetails_; }
    ListBox* Summary() const { return Summary_; }
    ListBoxPopup* LapDetails() const { return LapDetails_; }
    QPushButton* SaveChanges() const { return SaveChanges_; }
    QPushButton* Cancel() const { return Cancel_; }
    TabPanel* Graphs() const { return Graphs_; }
    Canvas* LogGraph() const { return LogGraph_; }
    Canvas* ProgressGraph() const { return ProgressGraph_; }
    Canvas* TotalsGraph() const { return TotalsGraph_; }
    QCheckBox* Distance1() const { return Distance1_; }
    QCheckBox* Duration1() const { return Duration1_; }
    QCheckBox* Calories1() const { return Calories1_; }
    QCheckBox* Distance2() const { return Distance2_; }
    QCheckBox* Duration2() const { return Duration2_; }
    QCheckBox* Calories2() const { return Calories2_; }
    QCheckBox* StrokeR1() const { return StrokeR1_; }
    QCheckBox* Efficiency1() const { return Efficiency1_; }
    QCheckBox* StrokeL1() const { return StrokeL1_; }
    QCheckBox* Stroke1() const { return Stroke1_; }
    QCheckBox* Speed1() const { return Speed1_; }
    Canvas* TechniqueGraph() const { return TechniqueGraph_; }
    QCheckBox* Weight1() const { return Weight1_; }
    QGroupBox* GroupBox1() const { return GroupBox1_; }
    QComboBox* StrokeFilter1() const { return StrokeFilter1_; }
    // _CreateControls1
    Canvas* LapGraph() const { return LapGraph_; }
    QPushButton* NxtYr() const { return NxtYr_; }
    QPushButton* PrvYr() const { return PrvYr_; }
    QTimer* HoverTimerLog() const { return HoverTimerLog_; }
    QPushButton* NxtMnth() const { return NxtMnth_; }
    QPushButton* PrvMnth() const { return PrvMnth_; }
    Canvas* Calender() const { return Calender_; }
    Canvas* WeekDay() const { return WeekDay_; }
    QLabel* CalenderGroupBox() const { return CalenderGroupBox_; }
    QGroupBox* GroupBox2() const { return GroupBox2_; }
    QComboBox* StrokeFilter2() const { return StrokeFilter2_; }
    QGroupBox* GroupBox3() const { return GroupBox3_; }
    QRadioButton* RadioButton1() const { return RadioButton1_; }
    QRadioButton* RadioButton2() const { return RadioButton2_; }
    QGroupBox* GroupBox4() const { return GroupBox4_; }
    QCheckBox* Distance3() const { return Distance3_; }
    QCheckBox* Duration3() const { return Duration3_; }
    QCheckBox* StrokeL3() const { return StrokeL3_; }
    QCheckBox* StrokeR3() const { return StrokeR3_; }
    QCheckBox* Efficiency3() const { return Efficiency3_; }
    QCheckBox* Speed3() const { return Speed3_; }
    QCheckBox* Stroke3() const { return Stroke3_; }
    QCheckBox* Calories3() const { return Calories3_; }
    QTimer* ChargeLoopTimer() const { return ChargeLoopTimer_; }
    QPushButton* LoadAppButton() const { return LoadAppButton_; }
    Canvas* Canvas1() const { return Canvas1_; }
    QTimer* initialplugin() const { return initialplugin_; }
    QLabel* PodConnectLabel() const { return PodConnectLabel_; }
    QTimer* HoverTimerLaps() const { return HoverTimerLaps_; }
    // _CreateControls2
    QTimer* HoverTimerTech() const { return HoverTimerTech_; }
    QTimer* HoverTimerTotals() const { return HoverTimerTotals_; }
    QPushButton* Savechanges2() const { return Savechanges2_; }
    QTimer* HrConnect() const { return HrConnect_; }
    QPushButton* Exportbut1() const { return Exportbut1_; }
    QPushButton* Exportbut() const { return Exportbut_; }
    QPushButton* ZoomInButton() const { return ZoomInButton_; }
    QPushButton* ZoomOutButton() const { return ZoomOutButton_; }
    QComboBox* SwimTypeFilter() const { return SwimTypeFilter_; }

    // The visual controls in creation order, named, for tests and for the window's lookups.
    std::vector<std::pair<const char*, QWidget*>> widgets() const;

private:
    void fitPodStatus();

    QWidget* window_ = nullptr;
    // The status line's width from the last pass, and the most it may grow to.
    int podStatusWidth_ = 0;
    int podStatusRoom_ = 0;
    QScrollBar* CalenderScrollBar_ = nullptr;
    QTimer* DoubleClickTimer_ = nullptr;
    QTimer* HoverTimerProg_ = nullptr;
    TabPanel* LogPanel_ = nullptr;
    ListBoxPopup* SetDetails_ = nullptr;
    ListBox* LogDetails_ = nullptr;
    ListBox* PoolDetails_ = nullptr;
    ListBox* Summary_ = nullptr;
    ListBoxPopup* LapDetails_ = nullptr;
    QPushButton* SaveChanges_ = nullptr;
    QPushButton* Cancel_ = nullptr;
    TabPanel* Graphs_ = nullptr;
    Canvas* LogGraph_ = nullptr;
    Canvas* ProgressGraph_ = nullptr;
    Canvas* TotalsGraph_ = nullptr;
    QCheckBox* Distance1_ = nullptr;
    QCheckBox* Duration1_ = nullptr;
    QCheckBox* Calories1_ = nullptr;
    QCheckBox* Distance2_ = nullptr;
    QCheckBox* Duration2_ = nullptr;
    QCheckBox* Calories2_ = nullptr;
    QCheckBox* StrokeR1_ = nullptr;
    QCheckBox* Efficiency1_ = nullptr;
    QCheckBox* StrokeL1_ = nullptr;
    QCheckBox* Stroke1_ = nullptr;
    QCheckBox* Speed1_ = nullptr;
    Canvas* TechniqueGraph_ = nullptr;
    QCheckBox* Weight1_ = nullptr;
    QGroupBox* GroupBox1_ = nullptr;
    QComboBox* StrokeFilter1_ = nullptr;
    Canvas* LapGraph_ = nullptr;
    QPushButton* NxtYr_ = nullptr;
    QPushButton* PrvYr_ = nullptr;
    QTimer* HoverTimerLog_ = nullptr;
    QPushButton* NxtMnth_ = nullptr;
    QPushButton* PrvMnth_ = nullptr;
    Canvas* Calender_ = nullptr;
    Canvas* WeekDay_ = nullptr;
    QLabel* CalenderGroupBox_ = nullptr;
    QGroupBox* GroupBox2_ = nullptr;
    QComboBox* StrokeFilter2_ = nullptr;
    QGroupBox* GroupBox3_ = nullptr;
    QRadioButton* RadioButton1_ = nullptr;
    QRadioButton* RadioButton2_ = nullptr;
    QGroupBox* GroupBox4_ = nullptr;
    QCheckBox* Distance3_ = nullptr;
    QCheckBox* Duration3_ = nullptr;
    QCheckBox* StrokeL3_ = nullptr;
    QCheckBox* StrokeR3_ = nullptr;
    QCheckBox* Efficiency3_ = nullptr;
    QCheckBox* Speed3_ = nullptr;
    QCheckBox* Stroke3_ = nullptr;
    QCheckBox* Calories3_ = nullptr;
    QTimer* ChargeLoopTimer_ = nullptr;
    QPushButton* LoadAppButton_ = nullptr;
    Canvas* Canvas1_ = nullptr;
    QTimer* initialplugin_ = nullptr;
    QLabel* PodConnectLabel_ = nullptr;
    QTimer* HoverTimerLaps_ = nullptr;
    QTimer* HoverTimerTech_ = nullptr;
    QTimer* HoverTimerTotals_ = nullptr;
    QPushButton* Savechanges2_ = nullptr;
    QTimer* HrConnect_ = nullptr;
    QPushButton* Exportbut1_ = nullptr;
    QPushButton* Exportbut_ = nullptr;
    QPushButton* ZoomInButton_ = nullptr;
    QPushButton* ZoomOutButton_ = nullptr;
    QComboBox* SwimTypeFilter_ = nullptr;
};

// Fits a table's column widths to its texts as setFinalWidths does.
void fitColumnWidths(ListBox& table);

}  // namespace lanewise
