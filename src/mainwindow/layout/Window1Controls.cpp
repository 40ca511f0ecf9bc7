/*
 * Builds the main window's controls in code and later captions, measures and places them. The
 * create() method makes the widgets and timers through the small factory helpers below and keeps a
 * pointer to each, so it has to run before the other member functions. After that the data runs
 * one way: applyCaptions() sets the language texts and fits some widths to them, captionWidths()
 * reports those widths to the layout calculation, and applyLayout() puts the resulting rectangles
 * and table settings on the widgets. The column fitting comes last, because it measures the texts
 * the tables hold at that moment. The pod status label also keeps two numbers from the last layout
 * pass, so that it can be refitted whenever its text changes.
 */
#include "mainwindow/layout/Window1Controls.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "mainwindow/layout/ColumnFit.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ListBoxPopup.h"
#include "platform/widgets/TabPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace lanewise {

namespace {

// Captions are shown as they stand: an "&" in a language text is no keyboard shortcut.
QString plain(const QString& text) {
    QString shown = text;
    // Works on a copy, since replace() changes the string in place. "Sets & Laps" becomes "Sets &&
    // Laps", which Qt draws with a single ampersand.
    return shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The reverse of plain(), for reading a caption back from a widget. Without it, a caption that
// serves as its own fallback would have its ampersands doubled again on each pass: "A && B" would
// turn into "A &&&& B".
QString shownText(const QString& caption) {
    QString text = caption;
    return text.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// A caption's width in the default font, whole pixels.
int captionWidth(const QString& text) {
    // Measures in the application's default font, not in the font of a particular widget. The text
    // has to be the unescaped one, or a doubled ampersand would count twice.
    return layout::whole(QFontMetricsF(QFont()).horizontalAdvance(text));
}

// The text at a position, or the fallback where the loaded table has none.
QString lookup(TextId id, const QString& fallback) {
    // An empty text counts as missing, so a language table cannot blank a caption that goes
    // through here.
    const QString text = languageText(id);
    return text.isEmpty() ? fallback : text;
}

// The timer is returned stopped, and the caller starts it where that is wanted. The period is in
// milliseconds, and the owner deletes the timer as its QObject parent.
QTimer* makeTimer(QObject* owner, const char* name, int period, bool singleShot) {
    auto* timer = new QTimer(owner);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(period);
    timer->setSingleShot(singleShot);
    return timer;
}

// Returns the widget under its own type, so that creation, naming and placing fit in one
// expression. The bounds are relative to the widget's parent, which for a child of a group box is
// the box and not the window.
template <typename T>
T* named(T* widget, const char* name, const QRect& bounds) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(bounds);
    return widget;
}

// Bevel buttons never take the keyboard focus and are nobody's default button.
QPushButton* makeBevelButton(QWidget* parent, const char* name, const QString& caption,
                             const QRect& bounds) {
    auto* button = named(new QPushButton(plain(caption), parent), name, bounds);
    button->setFocusPolicy(Qt::NoFocus);
    // In a dialog Qt makes push buttons auto-default, so that Enter could press one of them.
    // Clearing both flags rules that out whatever kind of window the parent is.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// A bevel button that starts hidden and disabled.
QPushButton* makeHiddenBevelButton(QWidget* parent, const char* name, const QString& caption,
                                   const QRect& bounds) {
    QPushButton* button = makeBevelButton(parent, name, caption, bounds);
    button->hide();
    // Showing such a button is not enough to make it usable: whoever reveals it must enable it as
    // well.
    button->setEnabled(false);
    return button;
}

// The check state is set during creation, before the window connects its handlers, so this first
// change triggers none of them.
QCheckBox* makeCheckBox(QWidget* parent, const char* name, const QString& caption, bool checked,
                        const QRect& bounds) {
    auto* box = named(new QCheckBox(plain(caption), parent), name, bounds);
    box->setChecked(checked);
    return box;
}

// A hidden, disabled option box on a page of the graphs panel.
QCheckBox* makeHiddenOption(TabPanel* panel, int page, const char* name, const QString& caption,
                            bool checked, const QRect& bounds) {
    // The box becomes a sibling of the panel, not its child, so its bounds are in the same
    // coordinates as the panel's own rectangle. It is tied to its page only by the attach() call
    // below.
    QCheckBox* box = makeCheckBox(panel->parentWidget(), name, caption, checked, bounds);
    box->setEnabled(false);
    box->hide();
    panel->attach(box, page);
    return box;
}

// In create() the two flags are always opposites: a canvas is either double buffered or has its
// background erased.
Canvas* makeCanvas(QWidget* parent, const char* name, const QRect& bounds, bool doubleBuffered,
                   bool eraseBackground) {
    auto* canvas = named(new Canvas(parent), name, bounds);
    canvas->setDoubleBuffered(doubleBuffered);
    canvas->setEraseBackground(eraseBackground);
    return canvas;
}

// T is the table class, ListBox or ListBoxPopup, and has to be named by the caller because no
// argument reveals it. As with the option boxes, the table is a sibling of the panel and its
// bounds are in the panel's parent's coordinates.
template <typename T>
T* makeTable(TabPanel* panel, int page, const char* name, const QRect& bounds) {
    auto* table = named(new T(panel->parentWidget()), name, bounds);
    panel->attach(table, page);
    return table;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& bounds) {
    auto* label = named(new QLabel(text, parent), name, bounds);
    // font() hands out the label's font for reading only, so the bold copy must be set back on the
    // label to take effect.
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setWordWrap(false);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    // A label is transparent by default. Filling its background keeps whatever lies beneath it
    // from showing through the text, which matters where it overlaps another control.
    label->setAutoFillBackground(true);
    return label;
}

// A magnifier with a plus or a minus, for a zoom button without its picture.
QIcon drawnZoomIcon(bool zoomIn) {
    QPixmap picture(24, 24);
    // A new pixmap holds undefined pixels, so it is cleared before drawing. The transparent fill
    // also lets the button's own background show around the glass.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 60, 60), 2));
    painter.drawEllipse(QRectF(3, 3, 13, 13));
    painter.drawLine(QPointF(14.5, 14.5), QPointF(21, 21));
    painter.drawLine(QPointF(6.5, 9.5), QPointF(12.5, 9.5));
    // The circle spans 3 to 16 both ways, so its centre is at 9.5, 9.5. The minus runs 3 to either
    // side of that point, and this upright stroke of the same length makes it a plus.
    if (zoomIn) {
        painter.drawLine(QPointF(9.5, 6.5), QPointF(9.5, 12.5));
    }
    return QIcon(picture);
}

// The caption, and a width that fits it.
void setCaptionAndFit(QAbstractButton* button, TextId id) {
    // The fallback is the caption the button already shows, so a missing text keeps the wording
    // but the width is still fitted to it. A caption 48 pixels wide gives a button of 78. The
    // unescaped text is measured and the escaped one is set. The width matters beyond the button
    // itself, since captionWidths() reads it for the layout.
    const QString caption = lookup(id, shownText(button->text()));
    button->setText(plain(caption));
    button->resize(captionWidth(caption) + 30, button->height());
}

// Changes the text only. The control keeps its size, so a longer translation has to fit the width
// it already has.
void setCaption(QAbstractButton* button, TextId id) {
    button->setText(plain(lookup(id, shownText(button->text()))));
}

// Group box titles treat an ampersand as a shortcut mark just as buttons do, hence the same round
// trip through shownText() and plain().
void setGroupTitle(QGroupBox* box, TextId id) {
    box->setTitle(plain(lookup(id, shownText(box->title()))));
}

// The position in the list is the tab index, so the ids must stand in the order in which the
// panel's tabs were created. Captions go to the panel and come back from it as they are, without
// the ampersand escaping that the buttons need.
void setTabCaptions(TabPanel* panel, std::initializer_list<TextId> ids) {
    int tab = 0;
    for (const TextId& id : ids) {
        panel->setCaption(tab, lookup(id, panel->caption(tab)));
        ++tab;
    }
}

void applyTable(ListBox& table, const layout::TableSettings& settings) {
    // The column count comes first because the headings, the pop-up type and the widths below all
    // refer to columns by index.
    table.setColumnCount(settings.ColumnCount);
    if (settings.HasHeading) {
        table.setHasHeading(true);
        for (size_t column = 0; column < settings.Headings.size(); ++column) {
            // Headings have no fallback, unlike the captions: whatever the language table returns
            // is set, even an empty text.
            table.setHeading(static_cast<int>(column), languageText(settings.Headings[column]));
        }
    }
    // A negative PopupColumn means that the table has no pop-up column.
    if (settings.PopupColumn >= 0) {
        table.setColumnType(settings.PopupColumn, ListBox::TypePopup);
    }
    table.setScrollBarHorizontal(settings.ScrollBarHorizontal);
    table.setScrollBarVertical(settings.ScrollBarVertical);
    table.setTextSize(settings.TextSize);
    // An empty list means that the pass has no opinion on the widths, so the present ones are not
    // overwritten.
    if (!settings.ColumnWidths.isEmpty()) {
        table.setColumnWidths(settings.ColumnWidths);
    }
    table.setDefaultRowHeight(settings.DefaultRowHeight);
}

// A child of a group box is placed in the box's coordinates.
void placeIn(QWidget* child, const QRect& windowRect, const QRect& groupRect) {
    // Moves the rectangle by the group's origin and leaves its size alone. With a group at 884,
    // 846, a window place of 893, 866 becomes 9, 20 inside the box.
    child->setGeometry(windowRect.translated(-groupRect.topLeft()));
}

}  // namespace

// The order of creation is also the stacking order, since Qt puts a later sibling above an earlier
// one. Each panel must exist before the controls that are attached to its pages. The widgets and
// timers have the window, or a group box in it, as parent, and Qt deletes them with it, so the
// members are plain pointers that own nothing. They stay null until this has run.
void Window1Controls::create(QWidget* window, const Pictures& pictures) {
    window_ = window;
    QWidget* w = window;

    // _CreateControls0
    CalenderScrollBar =
        named(new QScrollBar(Qt::Vertical, w), "CalenderScrollBar", QRect(1126, 105, 16, 529));
    // One step and one page both move by a single month. A new scroll bar stands at 0, so setting
    // the range also lifts its value to 1.
    CalenderScrollBar->setRange(1, 12);
    CalenderScrollBar->setSingleStep(1);
    CalenderScrollBar->setPageStep(1);
    // With tracking on, the value changes while the slider is still being dragged and not only
    // when it is let go.
    CalenderScrollBar->setTracking(true);
    CalenderScrollBar->setFocusPolicy(Qt::StrongFocus);
    DoubleClickTimer = makeTimer(w, "DoubleClickTimer", 350, false);
    HoverTimerProg = makeTimer(w, "HoverTimerProg", 1000, false);
    // The order of these captions fixes the page numbers used below: Summary is 0, Logs 1, Sets 2,
    // Laps 3 and Pool 4. Reordering them means changing the makeTable() calls and the id list in
    // applyCaptions() too.
    LogPanel =
        named(new TabPanel({QStringLiteral("Summary"), QStringLiteral("Logs"),
                            QStringLiteral("Sets"), QStringLiteral("Laps"), QStringLiteral("Pool")},
                           w),
              "LogPanel", QRect(1346, 13, 200, 252));
    SetDetails = makeTable<ListBoxPopup>(LogPanel, 2, "SetDetails", QRect(1357, 48, 168, 199));
    LogDetails = makeTable<ListBox>(LogPanel, 1, "LogDetails", QRect(1356, 39, 155, 216));
    PoolDetails = makeTable<ListBox>(LogPanel, 4, "PoolDetails", QRect(1356, 47, 176, 204));
    Summary = makeTable<ListBox>(LogPanel, 0, "Summary", QRect(1362, 50, 159, 179));
    LapDetails = makeTable<ListBoxPopup>(LogPanel, 3, "LapDetails", QRect(1365, 56, 155, 174));
    SaveChanges = makeHiddenBevelButton(w, "SaveChanges", QStringLiteral("Save Changes"),
                                        QRect(1379, 301, 105, 22));
    Cancel = makeHiddenBevelButton(w, "Cancel", QStringLiteral("Cancel"), QRect(1486, 277, 60, 22));
    // The same rule holds here: Progress - Volume is page 0, Progress - Technique 1, Monthly
    // Volume 2, Sets 3 and Laps 4. The graphs, their option boxes and the caption ids rely on
    // these numbers.
    Graphs = named(
        new TabPanel(
            {QStringLiteral("Progress - Volume"), QStringLiteral("Progress - Technique"),
             QStringLiteral("Monthly Volume"), QStringLiteral("Sets"), QStringLiteral("Laps")},
            w),
        "Graphs", QRect(-8, 649, 499, 257));
    LogGraph = makeCanvas(w, "LogGraph", QRect(27, 685, 45, 28), false, true);
    Graphs->attach(LogGraph, 3);
    // The only canvas made with double buffering on and background erasing off.
    ProgressGraph = makeCanvas(w, "ProgressGraph", QRect(23, 689, 45, 42), true, false);
    Graphs->attach(ProgressGraph, 0);
    TotalsGraph = makeCanvas(w, "TotalsGraph", QRect(69, 683, 46, 41), false, true);
    Graphs->attach(TotalsGraph, 2);
    // The checked option boxes on the graphs pages, made in this order.
    const struct {
        // A pointer to member, so that the loop below can store each new box in its own field. A
        // row added here needs a field of the same kind in the class.
        QCheckBox* Window1Controls::*box;
        int page;
        const char* name;
        const char* caption;
        QRect bounds;
    } graphOptions[] = {
        {&Window1Controls::Distance1, 0, "Distance1", "Distance", QRect(130, 689, 100, 20)},
        {&Window1Controls::Duration1, 0, "Duration1", "Duration", QRect(115, 732, 100, 20)},
        {&Window1Controls::Calories1, 0, "Calories1", "Calories", QRect(10, 754, 100, 20)},
        {&Window1Controls::Distance2, 2, "Distance2", "Distance", QRect(142, 683, 100, 20)},
        {&Window1Controls::Duration2, 2, "Duration2", "Duration", QRect(142, 715, 100, 20)},
        {&Window1Controls::Calories2, 2, "Calories2", "Calories", QRect(135, 747, 100, 20)},
        {&Window1Controls::StrokeR1, 1, "StrokeR1", "Stroke Rate", QRect(234, 695, 100, 20)},
        {&Window1Controls::Efficiency1, 1, "Efficiency1", "Efficiency", QRect(221, 727, 100, 20)},
        {&Window1Controls::StrokeL1, 1, "StrokeL1", "Stroke Length", QRect(165, 778, 111, 20)},
        {&Window1Controls::Stroke1, 1, "Stroke1", "Strokes", QRect(192, 799, 100, 20)},
        {&Window1Controls::Speed1, 1, "Speed1", "Speed", QRect(205, 831, 100, 20)},
    };
    for (const auto& option : graphOptions) {
        this->*option.box =
            makeHiddenOption(Graphs, option.page, option.name, QString::fromLatin1(option.caption),
                             true, option.bounds);
    }
    TechniqueGraph = makeCanvas(w, "TechniqueGraph", QRect(44, 704, 100, 100), false, true);
    Graphs->attach(TechniqueGraph, 1);
    // Made outside the loop because it starts unchecked, while the boxes in the table above start
    // checked.
    Weight1 = makeHiddenOption(Graphs, 0, "Weight1", QStringLiteral("Weight"), false,
                               QRect(109, 796, 100, 20));
    GroupBox1 = named(new QGroupBox(QStringLiteral("Stroke Filter"), w), "GroupBox1",
                      QRect(364, 811, 81, 43));
    GroupBox1->setEnabled(false);
    GroupBox1->hide();
    Graphs->attach(GroupBox1, 0);
    StrokeFilter1 = named(new QComboBox(GroupBox1), "StrokeFilter1", QRect(10, 18, 61, 20));
    StrokeFilter1->setEnabled(false);
    // Hidden and disabled in its own right, not merely through its group box. Qt keeps an
    // explicitly hidden child hidden when its parent is shown, so revealing GroupBox1 alone does
    // not bring up this list.
    StrokeFilter1->hide();

    // _CreateControls1
    LapGraph = makeCanvas(w, "LapGraph", QRect(18, 691, 75, 28), false, true);
    Graphs->attach(LapGraph, 4);
    NxtYr = makeBevelButton(w, "NxtYr", QStringLiteral(">>"), QRect(90, 324, 60, 22));
    PrvYr = makeBevelButton(w, "PrvYr", QStringLiteral("<<"), QRect(137, 324, 60, 22));
    HoverTimerLog = makeTimer(w, "HoverTimerLog", 1000, false);
    NxtMnth = makeBevelButton(w, "NxtMnth", QStringLiteral(">"), QRect(90, 358, 60, 22));
    PrvMnth = makeBevelButton(w, "PrvMnth", QStringLiteral("<"), QRect(137, 358, 60, 22));
    Calender = makeCanvas(w, "Calender", QRect(169, 28, 965, 529), false, true);
    WeekDay = makeCanvas(w, "WeekDay", QRect(-116, -5, 965, 33), false, true);
    CalenderGroupBox =
        makeLabel(w, "CalenderGroupBox", QStringLiteral("Untitled"), QRect(6, 13, 44, 15));
    // Starts from the label's present font, so the bold that makeLabel() set is kept and only the
    // size changes.
    QFont yearFont = CalenderGroupBox->font();
    yearFont.setPixelSize(15);  // text size 15 at 72 dpi, so that a year fits the label
    CalenderGroupBox->setFont(yearFont);
    GroupBox2 = named(new QGroupBox(QStringLiteral("Stroke Filter"), w), "GroupBox2",
                      QRect(658, 846, 81, 45));
    StrokeFilter2 = named(new QComboBox(GroupBox2), "StrokeFilter2", QRect(10, 19, 61, 20));
    GroupBox3 =
        named(new QGroupBox(QStringLiteral("Smoothing"), w), "GroupBox3", QRect(751, 846, 96, 43));
    RadioButton1 = named(new QRadioButton(QStringLiteral("On"), GroupBox3), "RadioButton1",
                         QRect(7, 19, 38, 20));
    RadioButton2 = named(new QRadioButton(QStringLiteral("Off"), GroupBox3), "RadioButton2",
                         QRect(48, 19, 42, 20));
    // Radio buttons with the same parent exclude each other, so checking this one is enough to
    // settle the pair. Putting both in GroupBox3 is what makes them a group.
    RadioButton2->setChecked(true);
    GroupBox4 =
        named(new QGroupBox(QStringLiteral("Layers"), w), "GroupBox4", QRect(884, 846, 840, 43));
    // The layer boxes, at their design places in the group box (window place less 884, 846).
    const struct {
        QCheckBox* Window1Controls::*box;
        const char* name;
        const char* caption;
        bool enabled;
        QRect bounds;
    } layers[] = {
        {&Window1Controls::Distance3, "Distance3", "Distance", true, QRect(9, 20, 74, 20)},
        {&Window1Controls::Duration3, "Duration3", "Duration", true, QRect(83, 20, 75, 20)},
        {&Window1Controls::StrokeL3, "StrokeL3", "Stroke Length", false, QRect(707, 20, 133, 20)},
        {&Window1Controls::StrokeR3, "StrokeR3", "Stroke Rate", false, QRect(542, 20, 153, 20)},
        {&Window1Controls::Efficiency3, "Efficiency3", "Efficiency", false, QRect(450, 20, 80, 20)},
        {&Window1Controls::Speed3, "Speed3", "Speed", false, QRect(157, 20, 63, 20)},
        {&Window1Controls::Stroke3, "Stroke3", "Strokes", false, QRect(130, 20, 62, 20)},
        {&Window1Controls::Calories3, "Calories3", "Calories", true, QRect(107, 20, 70, 20)},
    };
    for (const auto& layer : layers) {
        QCheckBox* box = makeCheckBox(GroupBox4, layer.name, QString::fromLatin1(layer.caption),
                                      true, layer.bounds);
        // The layer boxes all start checked, but five of them cannot be used until they are
        // enabled: StrokeL3, StrokeR3, Efficiency3, Speed3 and Stroke3.
        if (!layer.enabled) {
            box->setEnabled(false);
        }
        this->*layer.box = box;
    }
    ChargeLoopTimer = makeTimer(w, "ChargeLoopTimer", 5000, false);
    // The firmware loader's button stays hidden and is bound to no key: it is nobody's
    // default or cancel button and has no shortcut.
    LoadAppButton = named(new QPushButton(QStringLiteral("Load App"), w), "LoadAppButton",
                          QRect(40, 34, 55, 22));
    QFont boldFont = LoadAppButton->font();
    boldFont.setBold(true);
    LoadAppButton->setFont(boldFont);
    LoadAppButton->setAutoDefault(false);
    LoadAppButton->setDefault(false);
    LoadAppButton->setShortcut(QKeySequence());
    LoadAppButton->setFocusPolicy(Qt::NoFocus);
    LoadAppButton->hide();
    // Lies wholly to the left of the window: its right edge is at -285 + 100 = -185. The layout
    // pass does not move it.
    Canvas1 = makeCanvas(w, "Canvas1", QRect(-285, 277, 100, 100), false, true);
    // Fires once. The period is the same as kFirstPodCheckMillis in the header, so the two have to
    // be changed together.
    initialplugin = makeTimer(w, "initialplugin", 10000, true);
    initialplugin->start();
    // Parked above the window's top edge, from -61 to -41, until the first layout pass gives it a
    // place.
    PodConnectLabel = makeLabel(w, "PodConnectLabel", QString(), QRect(442, -61, 450, 20));
    HoverTimerLaps = makeTimer(w, "HoverTimerLaps", 1000, false);

    // _CreateControls2
    HoverTimerTech = makeTimer(w, "HoverTimerTech", 1000, false);
    HoverTimerTotals = makeTimer(w, "HoverTimerTotals", 1000, false);
    Savechanges2 = makeHiddenBevelButton(w, "Savechanges2", QStringLiteral("Save Changes"),
                                         QRect(1379, 301, 105, 22));
    HrConnect = makeTimer(w, "HrConnect", 1000, false);
    // Repeats once a second from here on. Timers deliver their timeouts through the event loop, so
    // no tick is lost as long as the handler is connected before the loop runs.
    HrConnect->start();
    Exportbut1 = makeHiddenBevelButton(w, "Exportbut1", QStringLiteral("Export All"),
                                       QRect(1346, 277, 60, 22));
    Exportbut =
        makeHiddenBevelButton(w, "Exportbut", QStringLiteral("Export"), QRect(1434, 297, 60, 22));
    ZoomInButton = makeBevelButton(w, "ZoomInButton", QString(), QRect(524, 599, 37, 35));
    // Zooming in is a mode that stays pressed, so the button is checkable; the zoom-out button is
    // a plain push button. Both start disabled.
    ZoomInButton->setCheckable(true);
    ZoomInButton->setIcon(pictures.ZoomIn.isNull() ? drawnZoomIcon(true) : pictures.ZoomIn);
    ZoomInButton->setEnabled(false);
    ZoomOutButton = makeBevelButton(w, "ZoomOutButton", QString(), QRect(524, 646, 37, 35));
    ZoomOutButton->setIcon(pictures.ZoomOut.isNull() ? drawnZoomIcon(false) : pictures.ZoomOut);
    ZoomOutButton->setEnabled(false);
    SwimTypeFilter = named(new QComboBox(w), "SwimTypeFilter", QRect(29, 218, 80, 15));
    // Row 0 is the entry for no filtering. The rows for the single kinds are added by
    // applyCaptions(), which counts on this one being there.
    SwimTypeFilter->addItem(QStringLiteral("All"));
    SwimTypeFilter->setCurrentIndex(0);
    SwimTypeFilter->setFocusPolicy(Qt::ClickFocus);
    // Where a narrow window lays the filter over the year label, the year stays readable.
    CalenderGroupBox->raise();
}

// May be run again, for instance after another language was loaded, since each text falls back on
// the one already shown. It has to come before captionWidths() when the layout is to follow the
// new texts.
void Window1Controls::applyCaptions() {
    using namespace texts;
    setTabCaptions(LogPanel,
                   {LogPanelTab0, LogPanelTab1, LogPanelTab2, LogPanelTab3, LogPanelTab4});
    setCaptionAndFit(SaveChanges, SaveChangesCaption);
    setCaptionAndFit(Cancel, CancelCaption);
    setTabCaptions(Graphs, {GraphsTab0, GraphsTab1, GraphsTab2, GraphsTab3, GraphsTab4});
    setCaption(Distance1, Distance1Caption);
    setCaption(Duration1, Duration1Caption);
    setCaption(Calories1, Calories1Caption);
    setCaption(Distance2, Distance2Caption);
    setCaption(Duration2, Duration2Caption);
    setCaption(Calories2, Calories2Caption);
    setCaption(StrokeR1, StrokeR1Caption);
    setCaption(Efficiency1, Efficiency1Caption);
    setCaption(StrokeL1, StrokeL1Caption);
    setCaption(Stroke1, Stroke1Caption);
    setCaption(Speed1, Speed1Caption);
    setGroupTitle(GroupBox2, GroupBox2Caption);
    setGroupTitle(GroupBox3, GroupBox3Caption);
    setCaption(RadioButton1, RadioButton1Caption);
    setCaption(RadioButton2, RadioButton2Caption);
    setCaptionAndFit(Distance3, Distance3Caption);
    setCaptionAndFit(Duration3, Duration3Caption);
    setCaptionAndFit(StrokeL3, StrokeL3Caption);
    setCaptionAndFit(StrokeR3, StrokeR3Caption);
    setCaptionAndFit(Efficiency3, Efficiency3Caption);
    setCaptionAndFit(Speed3, Speed3Caption);
    setCaptionAndFit(Stroke3, Stroke3Caption);
    setCaptionAndFit(Calories3, Calories3Caption);
    setCaptionAndFit(Savechanges2, Savechanges2Caption);

    // "All" stays first and chosen; the six kinds follow it.
    const TextId kinds[] = {SwimTypeFilterPoolSwims,          SwimTypeFilterSwimsWithoutHr,
                            SwimTypeFilterHeartRateSwims,     SwimTypeFilterStopwatch,
                            SwimTypeFilterStopwatchWithoutHr, SwimTypeFilterHeartRateStopwatch};
    // The choice is remembered by row, not by text, so it survives a change of language.
    const int chosen = SwimTypeFilter->currentIndex();
    for (int i = 0; i < 6; ++i) {
        const int row = i + 1;
        // Kind i belongs in row i + 1, so the first is in row 1 and the sixth in row 6. On the
        // first run the list holds only row 0 and each kind is appended; on later runs there are
        // seven rows and each is renamed in place. A row is added even when its text is missing,
        // which keeps the later kinds at their numbers.
        const QString text = lookup(kinds[i], SwimTypeFilter->itemText(row));
        if (row < SwimTypeFilter->count()) {
            SwimTypeFilter->setItemText(row, text);
        } else {
            SwimTypeFilter->addItem(text);
        }
    }
    SwimTypeFilter->setCurrentIndex(chosen);
}

void Window1Controls::fillStrokeFilters(const QStringList& strokeNames) {
    for (QComboBox* filter : {StrokeFilter1, StrokeFilter2}) {
        // Emptying the list first keeps a second call from appending the names twice. Once
        // handlers are connected, a refill can reach them as a change of the current index.
        filter->clear();
        filter->addItems(strokeNames);
        // A row number equals the name's index in strokeNames. With no names there is no row to
        // choose, which Qt expresses as -1.
        filter->setCurrentIndex(strokeNames.isEmpty() ? -1 : 0);
    }
}

// Covers exactly the eleven buttons and boxes that setCaptionAndFit() sizes. The values are the
// widgets' present widths, so after applyLayout() they are the widths that pass has set, until
// applyCaptions() fits them anew.
layout::CaptionWidths Window1Controls::captionWidths() const {
    layout::CaptionWidths widths;
    widths.SaveChanges = SaveChanges->width();
    widths.Cancel = Cancel->width();
    widths.Savechanges2 = Savechanges2->width();
    widths.Distance3 = Distance3->width();
    widths.Duration3 = Duration3->width();
    widths.Calories3 = Calories3->width();
    widths.Stroke3 = Stroke3->width();
    widths.Speed3 = Speed3->width();
    widths.Efficiency3 = Efficiency3->width();
    widths.StrokeR3 = StrokeR3->width();
    widths.StrokeL3 = StrokeL3->width();
    return widths;
}

// The rectangles arrive in window coordinates. Controls attached to a panel are its siblings and
// take them unchanged, whereas children of a group box go through placeIn() with the rectangle of
// their own box.
void Window1Controls::applyLayout(const layout::WindowLayout& p) {
    Calender->setGeometry(p.Calender);
    CalenderGroupBox->setGeometry(p.CalenderGroupBox);
    PodConnectLabel->setGeometry(p.PodConnectLabel);
    podStatusWidth_ = p.PodConnectLabel.width();
    podStatusRoom_ = p.PodConnectRoom;
    // The label has just been reset to the pass's width, which could cut off a longer status text
    // already showing. Both limits must be stored before this call, because it works from them.
    fitPodStatus();
    WeekDay->setGeometry(p.WeekDay);
    PrvYr->setGeometry(p.PrvYr);
    NxtYr->setGeometry(p.NxtYr);
    PrvMnth->setGeometry(p.PrvMnth);
    NxtMnth->setGeometry(p.NxtMnth);
    CalenderScrollBar->setGeometry(p.CalenderScrollBar);
    CalenderScrollBar->setMaximum(12);  // the month; its value is the window's to set
    LogPanel->setGeometry(p.LogPanel);
    SetDetails->setGeometry(p.SetDetails);
    applyTable(*SetDetails, p.SetDetailsTable);
    LapDetails->setGeometry(p.LapDetails);
    applyTable(*LapDetails, p.LapDetailsTable);
    LogDetails->setGeometry(p.LogDetails);
    applyTable(*LogDetails, p.LogDetailsTable);
    PoolDetails->setGeometry(p.PoolDetails);
    applyTable(*PoolDetails, p.PoolDetailsTable);
    SaveChanges->setGeometry(p.SaveChanges);
    Savechanges2->setGeometry(p.Savechanges2);
    Exportbut->setGeometry(p.Exportbut);
    Cancel->setGeometry(p.Cancel);
    Graphs->setGeometry(p.Graphs);
    LogGraph->setGeometry(p.LogGraph);
    ProgressGraph->setGeometry(p.ProgressGraph);
    TotalsGraph->setGeometry(p.TotalsGraph);
    TechniqueGraph->setGeometry(p.TechniqueGraph);
    LapGraph->setGeometry(p.LapGraph);
    Summary->setGeometry(p.Summary);
    applyTable(*Summary, p.SummaryTable);
    GroupBox4->setGeometry(p.GroupBox4);
    placeIn(Distance3, p.Distance3, p.GroupBox4);
    placeIn(Duration3, p.Duration3, p.GroupBox4);
    placeIn(Calories3, p.Calories3, p.GroupBox4);
    placeIn(Stroke3, p.Stroke3, p.GroupBox4);
    placeIn(Speed3, p.Speed3, p.GroupBox4);
    placeIn(Efficiency3, p.Efficiency3, p.GroupBox4);
    placeIn(StrokeR3, p.StrokeR3, p.GroupBox4);
    placeIn(StrokeL3, p.StrokeL3, p.GroupBox4);
    GroupBox2->setGeometry(p.GroupBox2);
    placeIn(StrokeFilter2, p.StrokeFilter2, p.GroupBox2);
    GroupBox3->setGeometry(p.GroupBox3);
    placeIn(RadioButton1, p.RadioButton1, p.GroupBox3);
    placeIn(RadioButton2, p.RadioButton2, p.GroupBox3);
    ZoomInButton->setGeometry(p.ZoomInButton);
    ZoomOutButton->setGeometry(p.ZoomOutButton);
    SwimTypeFilter->setGeometry(p.SwimTypeFilter);
}

void Window1Controls::setPodStatus(const QString& text) {
    // The text goes in first, since the fitting measures what the label holds.
    PodConnectLabel->setText(text);
    fitPodStatus();
}

void Window1Controls::fitPodStatus() {
    if (podStatusWidth_ <= 0) {
        return;  // not laid out yet: the design place is off the window
    }
    const QFontMetricsF metrics(PodConnectLabel->font());
    // Rounded up, so that a text 300.2 wide gets 301 pixels and its last letter is not clipped.
    const int needed =
        static_cast<int>(std::ceil(metrics.horizontalAdvance(PodConnectLabel->text())));
    // With a pass width of 200 and room for 450, a text needing 120 leaves the label at 200, one
    // needing 300 widens it to 300, and one needing 600 stops at 450. The inner max keeps the
    // upper limit from falling below the lower one, which std::clamp does not allow: with room for
    // only 150 the width stays 200.
    const int width =
        std::clamp(needed, podStatusWidth_, std::max(podStatusWidth_, podStatusRoom_));
    PodConnectLabel->resize(width, PodConnectLabel->height());
}

// Call it after the set table's rows are filled and after applyLayout(), whose column widths it
// replaces.
void Window1Controls::setFinalWidths() {
    fitColumnWidths(*SetDetails);
}

// Separate from setFinalWidths() so that the lap table can be refitted without touching the set
// table.
void Window1Controls::setFinalWidths1() {
    fitColumnWidths(*LapDetails);
}

void fitColumnWidths(ListBox& table) {
    const QFontMetricsF metrics(table.font());
    const int columns = table.columnCount();
    // One inner list per row, each filled in column order. A table without rows gives an empty
    // list, and the widths then rest on the headings.
    std::vector<std::vector<double>> cells(static_cast<size_t>(table.rowCount()));
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column = 0; column < columns; ++column) {
            // The decoration is the extra room a cell needs beside its text, such as the arrow of
            // a pop-up cell. It is added per cell, because the widest text need not belong to the
            // widest cell.
            cells[static_cast<size_t>(row)].push_back(
                metrics.horizontalAdvance(table.cell(row, column)) +
                table.cellDecorationWidth(row, column));
        }
    }
    // Headings are drawn in a font of their own, measured in that one.
    const QFontMetricsF headingMetrics(table.headingFont());
    std::vector<double> headings;
    for (int column = 0; column < columns; ++column) {
        // Headings are collected even for a table that shows none; the hasHeading() flag passed
        // below tells the calculation whether they count.
        headings.push_back(headingMetrics.horizontalAdvance(table.heading(column)));
    }
    table.setColumnWidths(layout::fittedColumnWidths(columns, cells, table.hasHeading(), headings));
}

// The names repeat the object names given in create(), and the order is the order of creation, so
// a new control has to be added here at the matching place. The timers are absent because they are
// not widgets. Before create() the pointers in the list are null.
std::vector<std::pair<const char*, QWidget*>> Window1Controls::widgets() const {
    return {{"CalenderScrollBar", CalenderScrollBar},
            {"LogPanel", LogPanel},
            {"SetDetails", SetDetails},
            {"LogDetails", LogDetails},
            {"PoolDetails", PoolDetails},
            {"Summary", Summary},
            {"LapDetails", LapDetails},
            {"SaveChanges", SaveChanges},
            {"Cancel", Cancel},
            {"Graphs", Graphs},
            {"LogGraph", LogGraph},
            {"ProgressGraph", ProgressGraph},
            {"TotalsGraph", TotalsGraph},
            {"Distance1", Distance1},
            {"Duration1", Duration1},
            {"Calories1", Calories1},
            {"Distance2", Distance2},
            {"Duration2", Duration2},
            {"Calories2", Calories2},
            {"StrokeR1", StrokeR1},
            {"Efficiency1", Efficiency1},
            {"StrokeL1", StrokeL1},
            {"Stroke1", Stroke1},
            {"Speed1", Speed1},
            {"TechniqueGraph", TechniqueGraph},
            {"Weight1", Weight1},
            {"GroupBox1", GroupBox1},
            {"StrokeFilter1", StrokeFilter1},
            {"LapGraph", LapGraph},
            {"NxtYr", NxtYr},
            {"PrvYr", PrvYr},
            {"NxtMnth", NxtMnth},
            {"PrvMnth", PrvMnth},
            {"Calender", Calender},
            {"WeekDay", WeekDay},
            {"CalenderGroupBox", CalenderGroupBox},
            {"GroupBox2", GroupBox2},
            {"StrokeFilter2", StrokeFilter2},
            {"GroupBox3", GroupBox3},
            {"RadioButton1", RadioButton1},
            {"RadioButton2", RadioButton2},
            {"GroupBox4", GroupBox4},
            {"Distance3", Distance3},
            {"Duration3", Duration3},
            {"StrokeL3", StrokeL3},
            {"StrokeR3", StrokeR3},
            {"Efficiency3", Efficiency3},
            {"Speed3", Speed3},
            {"Stroke3", Stroke3},
            {"Calories3", Calories3},
            {"LoadAppButton", LoadAppButton},
            {"Canvas1", Canvas1},
            {"PodConnectLabel", PodConnectLabel},
            {"Savechanges2", Savechanges2},
            {"Exportbut1", Exportbut1},
            {"Exportbut", Exportbut},
            {"ZoomInButton", ZoomInButton},
            {"ZoomOutButton", ZoomOutButton},
            {"SwimTypeFilter", SwimTypeFilter}};
}

}  // namespace lanewise
