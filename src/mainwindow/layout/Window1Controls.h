#pragma once
// The main window's controls, by the names the rest of the program uses, created on the
// window's content widget in one fixed order and in their design state, captioned from the
// language table and placed by a layout pass (SizeObjects.h). The window connects its
// handlers to the controls' events after create() and before the event loop runs.

#include "mainwindow/layout/SizeObjects.h"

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
    QScrollBar* CalenderScrollBar = nullptr;
    QTimer* DoubleClickTimer = nullptr;
    QTimer* HoverTimerProg = nullptr;
    TabPanel* LogPanel = nullptr;
    ListBoxPopup* SetDetails = nullptr;
    ListBox* LogDetails = nullptr;
    ListBox* PoolDetails = nullptr;
    ListBox* Summary = nullptr;
    ListBoxPopup* LapDetails = nullptr;
    QPushButton* SaveChanges = nullptr;
    QPushButton* Cancel = nullptr;
    TabPanel* Graphs = nullptr;
    Canvas* LogGraph = nullptr;
    Canvas* ProgressGraph = nullptr;
    Canvas* TotalsGraph = nullptr;
    QCheckBox* Distance1 = nullptr;
    QCheckBox* Duration1 = nullptr;
    QCheckBox* Calories1 = nullptr;
    QCheckBox* Distance2 = nullptr;
    QCheckBox* Duration2 = nullptr;
    QCheckBox* Calories2 = nullptr;
    QCheckBox* StrokeR1 = nullptr;
    QCheckBox* Efficiency1 = nullptr;
    QCheckBox* StrokeL1 = nullptr;
    QCheckBox* Stroke1 = nullptr;
    QCheckBox* Speed1 = nullptr;
    Canvas* TechniqueGraph = nullptr;
    QCheckBox* Weight1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QComboBox* StrokeFilter1 = nullptr;
    // _CreateControls1
    Canvas* LapGraph = nullptr;
    QPushButton* NxtYr = nullptr;
    QPushButton* PrvYr = nullptr;
    QTimer* HoverTimerLog = nullptr;
    QPushButton* NxtMnth = nullptr;
    QPushButton* PrvMnth = nullptr;
    Canvas* Calender = nullptr;
    Canvas* WeekDay = nullptr;
    QLabel* CalenderGroupBox = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QComboBox* StrokeFilter2 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QCheckBox* Distance3 = nullptr;
    QCheckBox* Duration3 = nullptr;
    QCheckBox* StrokeL3 = nullptr;
    QCheckBox* StrokeR3 = nullptr;
    QCheckBox* Efficiency3 = nullptr;
    QCheckBox* Speed3 = nullptr;
    QCheckBox* Stroke3 = nullptr;
    QCheckBox* Calories3 = nullptr;
    QTimer* ChargeLoopTimer = nullptr;
    QPushButton* LoadAppButton = nullptr;
    Canvas* Canvas1 = nullptr;
    QTimer* initialplugin = nullptr;
    QLabel* PodConnectLabel = nullptr;
    QTimer* HoverTimerLaps = nullptr;
    // _CreateControls2
    QTimer* HoverTimerTech = nullptr;
    QTimer* HoverTimerTotals = nullptr;
    QPushButton* Savechanges2 = nullptr;
    QTimer* HrConnect = nullptr;
    QPushButton* Exportbut1 = nullptr;
    QPushButton* Exportbut = nullptr;
    QPushButton* ZoomInButton = nullptr;
    QPushButton* ZoomOutButton = nullptr;
    QComboBox* SwimTypeFilter = nullptr;

    // The visual controls in creation order, named, for tests and for the window's lookups.
    std::vector<std::pair<const char*, QWidget*>> widgets() const;

private:
    void fitPodStatus();

    QWidget* window_ = nullptr;
    // The status line's width from the last pass, and the most it may grow to.
    int podStatusWidth_ = 0;
    int podStatusRoom_ = 0;
};

// Fits a table's column widths to its texts as setFinalWidths does.
void fitColumnWidths(ListBox& table);

}  // namespace lanewise
