/*
 * Builds the main window's widgets, gives them their language texts and puts them where a layout
 * pass says. create comes first, since the other methods work through the pointers it stores; Qt's
 * parent links make the window own what it makes. applyCaptions sets the texts and resizes the
 * buttons and boxes whose width follows the caption, captionWidths reads those widths back as
 * input for layout::SizeObjects, and applyLayout writes the resulting rectangles and table
 * settings to the widgets. The pod status line and the detail tables' columns are fitted by
 * methods of their own, because their texts change between layouts.
 */
#include "mainwindow/controls/Window1Controls.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "mainwindow/controls/ColumnFit.h"
#include "platform/chartkit/ChartTexts.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/FitTexts.h"
#include "platform/widgets/KeptCheckBox.h"
#include "platform/widgets/KeptGroupBox.h"
#include "platform/widgets/KeptScrollBar.h"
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
    // Qt shows a doubled ampersand as one and underlines nothing, so "Heart & Stroke" is stored as
    // "Heart && Stroke". replace works in place, hence the copy of the const argument.
    QString shown = text;
    return shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The inverse of plain: turns a widget's stored caption back into the text a reader sees. Without
// it a caption reused as a fallback would have its ampersands doubled again each time the captions
// are applied.
QString shownText(const QString& caption) {
    QString text = caption;
    return text.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// A caption's width in the default font, whole pixels.
int captionWidth(const QString& text) {
    // Measured in the application's default font, not the widget's own, so a widget with another
    // font would get a width that does not match its text.
    return layout::whole(QFontMetricsF(QFont()).horizontalAdvance(text));
}

// The text at a position, or the fallback where the loaded table has none.
QString lookup(TextId id, const QString& fallback) {
    // An empty text counts as missing, so a caption cannot be blanked through the language table.
    const QString text = languageText(id);
    return text.isEmpty() ? fallback : text;
}

// The timer is only set up, not started; the caller starts it where it has to run at once. The
// owner deletes it.
QTimer* makeTimer(QObject* owner, const char* name, int period, bool singleShot) {
    auto* timer = new QTimer(owner);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(period);
    timer->setSingleShot(singleShot);
    return timer;
}

// Hands back the widget with its own type, so that a call can wrap a new expression and still
// store the result as, say, a Canvas pointer. The bounds are in the parent's coordinates: the
// window's, or a group box's for the controls inside one.
template <typename T>
T* named(T* widget, const char* name, const QRect& bounds) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(bounds);
    return widget;
}

// Bevel buttons never take the keyboard focus and are nobody's default button.
QPushButton* makeBevelButton(QWidget* parent, const char* name, const QString& caption,
                             const QRect& bounds) {
    // The caption is doubled here, so callers pass it as it should read.
    auto* button = named(new QPushButton(plain(caption), parent), name, bounds);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// A bevel button that starts hidden and disabled.
QPushButton* makeHiddenBevelButton(QWidget* parent, const char* name, const QString& caption,
                                   const QRect& bounds) {
    QPushButton* button = makeBevelButton(parent, name, caption, bounds);
    // An explicit hide keeps the button hidden when the window itself is shown; it takes a show of
    // its own and an enable before it can be used.
    button->hide();
    button->setEnabled(false);
    return button;
}

// The caption goes in as readable text, like a button's. The state is set before the caller gets
// the box, so a slot connected later does not hear of this first setting.
QCheckBox* makeCheckBox(QWidget* parent, const char* name, const QString& caption, bool checked,
                        const QRect& bounds) {
    auto* box = named(new KeptCheckBox(plain(caption), parent), name, bounds);
    box->setChecked(checked);
    return box;
}

// A hidden, disabled option box on a page of the graphs panel.
QCheckBox* makeHiddenOption(TabPanel* panel, int page, const char* name, const QString& caption,
                            bool checked, const QRect& bounds) {
    // The box is a child of the panel's parent, beside the panel and not inside it, so its bounds
    // are window coordinates. Only attach ties it to a page.
    QCheckBox* box = makeCheckBox(panel->parentWidget(), name, caption, checked, bounds);
    box->setEnabled(false);
    box->hide();
    panel->attach(box, page);
    return box;
}

// The two flags are passed separately, but the calls in create set exactly one of them:
// ProgressGraph is double buffered without erasing, the other canvases erase and are not double
// buffered.
Canvas* makeCanvas(QWidget* parent, const char* name, const QRect& bounds, bool doubleBuffered,
                   bool eraseBackground) {
    auto* canvas = named(new Canvas(parent), name, bounds);
    canvas->setDoubleBuffered(doubleBuffered);
    canvas->setEraseBackground(eraseBackground);
    return canvas;
}

// T is ListBox or ListBoxPopup, the latter for the set and lap tables. As with the option boxes,
// the table is a sibling of the panel, placed in window coordinates and attached to the page
// number given.
template <typename T>
T* makeTable(TabPanel* panel, int page, const char* name, const QRect& bounds) {
    auto* table = named(new T(panel->parentWidget()), name, bounds);
    panel->attach(table, page);
    return table;
}

// The text is passed on without plain: a QLabel treats an ampersand as a shortcut mark only when
// it has a buddy, and these have none. Word wrap stays off because the status line is fitted by
// width alone.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& bounds) {
    auto* label = named(new QLabel(text, parent), name, bounds);
    // font() gives a copy or a const reference, so the bold version has to be set on the label
    // again to take effect.
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setWordWrap(false);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAutoFillBackground(true);
    return label;
}

// A magnifier with a plus or a minus, for a zoom button without its picture.
QIcon drawnZoomIcon(bool zoomIn) {
    QPixmap picture(24, 24);
    // A new QPixmap has undefined contents; without the fill the icon's background could show
    // garbage.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 60, 60), 2));
    painter.drawEllipse(QRectF(3, 3, 13, 13));
    painter.drawLine(QPointF(14.5, 14.5), QPointF(21, 21));
    // The lens runs from 3 to 16 both ways, so its centre is 9.5, 9.5. The bar from 6.5 to 12.5 is
    // centred there, and the upright that makes it a plus crosses at the same point.
    painter.drawLine(QPointF(6.5, 9.5), QPointF(12.5, 9.5));
    if (zoomIn) {
        painter.drawLine(QPointF(9.5, 6.5), QPointF(9.5, 12.5));
    }
    return QIcon(picture);
}

// The caption, and a width that fits it.
void setCaptionAndFit(QAbstractButton* button, TextId id) {
    // The fallback is the caption the widget shows now, so a text the loaded table lacks leaves
    // the previous one in place.
    const QString caption = lookup(id, shownText(button->text()));
    button->setText(plain(caption));
    // The width is measured on the readable caption, before ampersands are doubled. A caption 75
    // pixels wide gives 105; the height stays. captionWidths later reads this width, which makes
    // the resize an input of the layout and not just a momentary look.
    button->resize(captionWidth(caption) + 30, button->height());
}

// For controls whose width does not follow the caption by the + 30 rule: only the text changes
// here.
void setCaption(QAbstractButton* button, TextId id) {
    button->setText(plain(lookup(id, shownText(button->text()))));
}

// The same fallback and ampersand handling as for buttons, applied to a group box title. The box
// is not resized; captionWidths works out what its title lacks.
void setGroupTitle(QGroupBox* box, TextId id) {
    box->setTitle(plain(lookup(id, shownText(box->title()))));
}

// The order of the ids is the order of the tabs: the first goes to tab 0. A missing text leaves
// that tab's caption as it is.
void setTabCaptions(TabPanel* panel, std::initializer_list<TextId> ids) {
    int tab = 0;
    for (const TextId& id : ids) {
        panel->setCaption(tab, lookup(id, panel->caption(tab)));
        ++tab;
    }
}

// Several settings mean "leave alone" instead of "switch off": without HasHeading, with
// PopupColumn at -1 or with empty ColumnWidths, whatever the table had before stays. The scroll
// bars, text size and default row height are passed on in every case, the row height even when it
// is -1.
void applyTable(ListBox& table, const layout::TableSettings& settings) {
    table.setColumnCount(settings.ColumnCount);
    if (settings.HasHeading) {
        table.setHasHeading(true);
        for (size_t column = 0; column < settings.Headings.size(); ++column) {
            // Headings come straight from the language table without a fallback, so a missing text
            // hands the table an empty heading.
            table.setHeading(static_cast<int>(column), languageText(settings.Headings[column]));
        }
    }
    if (settings.PopupColumn >= 0) {
        table.setColumnType(settings.PopupColumn, ListBox::TypePopup);
    }
    table.setScrollBarHorizontal(settings.ScrollBarHorizontal);
    table.setScrollBarVertical(settings.ScrollBarVertical);
    table.setTextSize(settings.TextSize);
    if (!settings.ColumnWidths.isEmpty()) {
        table.setColumnWidths(settings.ColumnWidths);
    }
    table.setDefaultRowHeight(settings.DefaultRowHeight);
}

// A child of a group box is placed in the box's coordinates.
void placeIn(QWidget* child, const QRect& windowRect, const QRect& groupRect) {
    // Subtracting the box's corner turns window coordinates into the box's own. With the box at
    // 884, 846, a child at 893, 866 lands at 9, 20, the design place of Distance3.
    child->setGeometry(windowRect.translated(-groupRect.topLeft()));
}

}  // namespace

// Makes everything once, at design places that applyLayout later replaces for the controls it
// covers. The panels and group boxes must be made before what is attached to them or put inside
// them. Creation order also sets the stacking of siblings, a later one lying above an earlier one,
// and the default tab order, so moving a line can change both.
void Window1Controls::create(QWidget* window, const Pictures& pictures) {
    window_ = window;
    QWidget* w = window;

    // _CreateControls0
    CalenderScrollBar_ =
        named(new KeptScrollBar(Qt::Vertical, w), "CalenderScrollBar", QRect(1126, 105, 16, 529));
    // The value is a month, 1 to 12, and not an index from 0.
    CalenderScrollBar_->setRange(1, 12);
    CalenderScrollBar_->setSingleStep(1);
    CalenderScrollBar_->setPageStep(1);
    CalenderScrollBar_->setTracking(true);
    CalenderScrollBar_->setFocusPolicy(Qt::StrongFocus);
    DoubleClickTimer_ = makeTimer(w, "DoubleClickTimer", 350, false);
    // The hover timers start off and fire once, a period after the last pointer move.
    HoverTimerProg_ = makeTimer(w, "HoverTimerProg", 1000, true);
    // The order of these titles fixes the page numbers used below: Summary is 0, Logs 1, Sets 2,
    // Laps 3 and Pool 4. Reordering them without changing the makeTable calls would put tables on
    // the wrong pages, and applyCaptions would name the tabs wrongly too.
    LogPanel_ =
        named(new TabPanel({QStringLiteral("Summary"), QStringLiteral("Logs"),
                            QStringLiteral("Sets"), QStringLiteral("Laps"), QStringLiteral("Pool")},
                           w),
              "LogPanel", QRect(1346, 13, 200, 252));
    SetDetails_ = makeTable<ListBoxPopup>(LogPanel_, 2, "SetDetails", QRect(1357, 48, 168, 199));
    LogDetails_ = makeTable<ListBox>(LogPanel_, 1, "LogDetails", QRect(1356, 39, 155, 216));
    PoolDetails_ = makeTable<ListBox>(LogPanel_, 4, "PoolDetails", QRect(1356, 47, 176, 204));
    Summary_ = makeTable<ListBox>(LogPanel_, 0, "Summary", QRect(1362, 50, 159, 179));
    LapDetails_ = makeTable<ListBoxPopup>(LogPanel_, 3, "LapDetails", QRect(1365, 56, 155, 174));
    SaveChanges_ = makeHiddenBevelButton(w, "SaveChanges", QStringLiteral("Save Changes"),
                                         QRect(1379, 301, 105, 22));
    Cancel_ =
        makeHiddenBevelButton(w, "Cancel", QStringLiteral("Cancel"), QRect(1486, 277, 60, 22));
    // Here too the position of a title is the page number: 0 and 1 are the two progress pages, 2
    // the monthly volume, 3 the sets and 4 the laps.
    Graphs_ = named(
        new TabPanel(
            {QStringLiteral("Progress - Volume"), QStringLiteral("Progress - Technique"),
             QStringLiteral("Monthly Volume"), QStringLiteral("Sets"), QStringLiteral("Laps")},
            w),
        "Graphs", QRect(-8, 649, 499, 257));
    LogGraph_ = makeCanvas(w, "LogGraph", QRect(27, 685, 45, 28), false, true);
    Graphs_->attach(LogGraph_, 3);
    ProgressGraph_ = makeCanvas(w, "ProgressGraph", QRect(23, 689, 45, 42), true, false);
    Graphs_->attach(ProgressGraph_, 0);
    TotalsGraph_ = makeCanvas(w, "TotalsGraph", QRect(69, 683, 46, 41), false, true);
    Graphs_->attach(TotalsGraph_, 2);
    // The checked option boxes on the graphs pages, made in this order.
    const struct {
        // A pointer to member lets one table name the field each new box is stored in; the loop
        // below writes it with this->*option.box.
        QCheckBox* Window1Controls::*box;
        int page;
        const char* name;
        const char* caption;
        QRect bounds;
    } graphOptions[] = {
        {&Window1Controls::Distance1_, 0, "Distance1", "Distance", QRect(130, 689, 100, 20)},
        {&Window1Controls::Duration1_, 0, "Duration1", "Duration", QRect(115, 732, 100, 20)},
        {&Window1Controls::Calories1_, 0, "Calories1", "Calories", QRect(10, 754, 100, 20)},
        {&Window1Controls::Distance2_, 2, "Distance2", "Distance", QRect(142, 683, 100, 20)},
        {&Window1Controls::Duration2_, 2, "Duration2", "Duration", QRect(142, 715, 100, 20)},
        {&Window1Controls::Calories2_, 2, "Calories2", "Calories", QRect(135, 747, 100, 20)},
        {&Window1Controls::StrokeR1_, 1, "StrokeR1", "Stroke Rate", QRect(234, 695, 100, 20)},
        {&Window1Controls::Efficiency1_, 1, "Efficiency1", "Efficiency", QRect(221, 727, 100, 20)},
        {&Window1Controls::StrokeL1_, 1, "StrokeL1", "Stroke Length", QRect(165, 778, 111, 20)},
        {&Window1Controls::Stroke1_, 1, "Stroke1", "Strokes", QRect(192, 799, 100, 20)},
        {&Window1Controls::Speed1_, 1, "Speed1", "Speed", QRect(205, 831, 100, 20)},
    };
    for (const auto& option : graphOptions) {
        this->*option.box =
            makeHiddenOption(Graphs_, option.page, option.name, QString::fromLatin1(option.caption),
                             true, option.bounds);
    }
    TechniqueGraph_ = makeCanvas(w, "TechniqueGraph", QRect(44, 704, 100, 100), false, true);
    Graphs_->attach(TechniqueGraph_, 1);
    // The one option box that starts unchecked, which is why it is not in the table above.
    Weight1_ = makeHiddenOption(Graphs_, 0, "Weight1", QStringLiteral("Weight"), false,
                                QRect(109, 796, 100, 20));
    GroupBox1_ = named(new KeptGroupBox(QStringLiteral("Stroke Filter"), w), "GroupBox1",
                       QRect(364, 811, 81, 43));
    GroupBox1_->setEnabled(false);
    GroupBox1_->hide();
    Graphs_->attach(GroupBox1_, 0);
    // A child of GroupBox1, so its place is counted from the box's corner. It is hidden and
    // disabled in its own right and stays so when only the box is shown or enabled.
    StrokeFilter1_ = named(new QComboBox(GroupBox1_), "StrokeFilter1", QRect(10, 18, 61, 20));
    StrokeFilter1_->setEnabled(false);
    StrokeFilter1_->hide();

    // _CreateControls1
    LapGraph_ = makeCanvas(w, "LapGraph", QRect(18, 691, 75, 28), false, true);
    Graphs_->attach(LapGraph_, 4);
    NxtYr_ = makeBevelButton(w, "NxtYr", QStringLiteral(">>"), QRect(90, 324, 60, 22));
    PrvYr_ = makeBevelButton(w, "PrvYr", QStringLiteral("<<"), QRect(137, 324, 60, 22));
    HoverTimerLog_ = makeTimer(w, "HoverTimerLog", 1000, true);
    NxtMnth_ = makeBevelButton(w, "NxtMnth", QStringLiteral(">"), QRect(90, 358, 60, 22));
    PrvMnth_ = makeBevelButton(w, "PrvMnth", QStringLiteral("<"), QRect(137, 358, 60, 22));
    Calender_ = makeCanvas(w, "Calender", QRect(169, 28, 965, 529), false, true);
    WeekDay_ = makeCanvas(w, "WeekDay", QRect(-116, -5, 965, 33), false, true);
    CalenderGroupBox_ =
        makeLabel(w, "CalenderGroupBox", QStringLiteral("Untitled"), QRect(6, 13, 44, 15));
    QFont yearFont = CalenderGroupBox_->font();
    yearFont.setPixelSize(15);  // text size 15 at 72 dpi, so that a year fits the label
    CalenderGroupBox_->setFont(yearFont);
    GroupBox2_ = named(new KeptGroupBox(QStringLiteral("Stroke Filter"), w), "GroupBox2",
                       QRect(658, 846, 81, 45));
    StrokeFilter2_ = named(new QComboBox(GroupBox2_), "StrokeFilter2", QRect(10, 19, 61, 20));
    GroupBox3_ = named(new KeptGroupBox(QStringLiteral("Smoothing"), w), "GroupBox3",
                       QRect(751, 846, 96, 43));
    RadioButton1_ = named(new QRadioButton(QStringLiteral("On"), GroupBox3_), "RadioButton1",
                          QRect(7, 19, 38, 20));
    RadioButton2_ = named(new QRadioButton(QStringLiteral("Off"), GroupBox3_), "RadioButton2",
                          QRect(48, 19, 42, 20));
    // Radio buttons with the same parent exclude each other, so smoothing starts off and checking
    // On clears this one.
    RadioButton2_->setChecked(true);
    GroupBox4_ =
        named(new KeptGroupBox(QStringLiteral("Layers"), w), "GroupBox4", QRect(884, 846, 840, 43));
    // The layer boxes, at their design places in the group box (window place less 884, 846).
    const struct {
        QCheckBox* Window1Controls::*box;
        const char* name;
        const char* caption;
        // Distance, duration and calories start enabled, the five stroke layers disabled. All
        // eight start checked, so a layer enabled later is already on.
        bool enabled;
        QRect bounds;
    } layers[] = {
        {&Window1Controls::Distance3_, "Distance3", "Distance", true, QRect(9, 20, 74, 20)},
        {&Window1Controls::Duration3_, "Duration3", "Duration", true, QRect(83, 20, 75, 20)},
        {&Window1Controls::StrokeL3_, "StrokeL3", "Stroke Length", false, QRect(707, 20, 133, 20)},
        {&Window1Controls::StrokeR3_, "StrokeR3", "Stroke Rate", false, QRect(542, 20, 153, 20)},
        {&Window1Controls::Efficiency3_, "Efficiency3", "Efficiency", false,
         QRect(450, 20, 80, 20)},
        {&Window1Controls::Speed3_, "Speed3", "Speed", false, QRect(157, 20, 63, 20)},
        {&Window1Controls::Stroke3_, "Stroke3", "Strokes", false, QRect(130, 20, 62, 20)},
        {&Window1Controls::Calories3_, "Calories3", "Calories", true, QRect(107, 20, 70, 20)},
    };
    for (const auto& layer : layers) {
        QCheckBox* box = makeCheckBox(GroupBox4_, layer.name, QString::fromLatin1(layer.caption),
                                      true, layer.bounds);
        if (!layer.enabled) {
            box->setEnabled(false);
        }
        this->*layer.box = box;
    }
    ChargeLoopTimer_ = makeTimer(w, "ChargeLoopTimer", 5000, false);
    // The firmware loader's button stays hidden and is bound to no key: it is nobody's
    // default or cancel button and has no shortcut.
    LoadAppButton_ = named(new QPushButton(QStringLiteral("Load App"), w), "LoadAppButton",
                           QRect(40, 34, 55, 22));
    QFont boldFont = LoadAppButton_->font();
    boldFont.setBold(true);
    LoadAppButton_->setFont(boldFont);
    LoadAppButton_->setAutoDefault(false);
    LoadAppButton_->setDefault(false);
    LoadAppButton_->setShortcut(QKeySequence());
    LoadAppButton_->setFocusPolicy(Qt::NoFocus);
    LoadAppButton_->hide();
    Canvas1_ = makeCanvas(w, "Canvas1", QRect(-285, 277, 100, 100), false, true);
    // One of the two timers started here, the other being HrConnect. It fires once; neither can
    // fire before control is back in the event loop, so create always finishes first.
    initialplugin_ = makeTimer(w, "initialplugin", kFirstPodCheckMillis, true);
    initialplugin_->start();
    PodConnectLabel_ = makeLabel(w, "PodConnectLabel", QString(), QRect(442, -61, 450, 20));
    HoverTimerLaps_ = makeTimer(w, "HoverTimerLaps", 1000, true);

    // _CreateControls2
    HoverTimerTech_ = makeTimer(w, "HoverTimerTech", 1000, true);
    HoverTimerTotals_ = makeTimer(w, "HoverTimerTotals", 1000, true);
    // Has the same design bounds as SaveChanges, so the two would cover each other if both were
    // shown there.
    Savechanges2_ = makeHiddenBevelButton(w, "Savechanges2", QStringLiteral("Save Changes"),
                                          QRect(1379, 301, 105, 22));
    HrConnect_ = makeTimer(w, "HrConnect", 1000, false);
    HrConnect_->start();
    Exportbut1_ = makeHiddenBevelButton(w, "Exportbut1", QStringLiteral("Export All"),
                                        QRect(1346, 277, 60, 22));
    Exportbut_ =
        makeHiddenBevelButton(w, "Exportbut", QStringLiteral("Export"), QRect(1434, 297, 60, 22));
    ZoomInButton_ = makeBevelButton(w, "ZoomInButton", QString(), QRect(524, 599, 37, 35));
    // Only the zoom-in button can stay pressed; the zoom-out button is a plain push button.
    ZoomInButton_->setCheckable(true);
    // A null picture, such as one that failed to load, is replaced by a drawn magnifier, so the
    // button is not left blank: it has no caption either.
    ZoomInButton_->setIcon(pictures.ZoomIn.isNull() ? drawnZoomIcon(true) : pictures.ZoomIn);
    ZoomInButton_->setEnabled(false);
    ZoomOutButton_ = makeBevelButton(w, "ZoomOutButton", QString(), QRect(524, 646, 37, 35));
    ZoomOutButton_->setIcon(pictures.ZoomOut.isNull() ? drawnZoomIcon(false) : pictures.ZoomOut);
    ZoomOutButton_->setEnabled(false);
    SwimTypeFilter_ = named(new QComboBox(w), "SwimTypeFilter", QRect(29, 218, 80, 15));
    // Only row 0 exists until applyCaptions adds the six kinds.
    SwimTypeFilter_->addItem(QStringLiteral("All"));
    SwimTypeFilter_->setCurrentIndex(0);
    // Takes the focus by a click but not by the Tab key.
    SwimTypeFilter_->setFocusPolicy(Qt::ClickFocus);
    // Where a narrow window lays the filter over the year label, the year stays readable.
    CalenderGroupBox_->raise();
}

// Can be called again after a change of language: texts are replaced in place and no rows pile up.
// It has to run before captionWidths is read and a new layout applied, since setCaptionAndFit
// changes widths but leaves the neighbouring controls where they are.
void Window1Controls::applyCaptions() {
    using namespace texts;
    setTabCaptions(LogPanel_,
                   {LogPanelTab0, LogPanelTab1, LogPanelTab2, LogPanelTab3, LogPanelTab4});
    setCaptionAndFit(SaveChanges_, SaveChangesCaption);
    setCaptionAndFit(Cancel_, CancelCaption);
    setTabCaptions(Graphs_, {GraphsTab0, GraphsTab1, GraphsTab2, GraphsTab3, GraphsTab4});
    setCaption(Distance1_, Distance1Caption);
    setCaption(Duration1_, Duration1Caption);
    setCaption(Calories1_, Calories1Caption);
    setCaption(Distance2_, Distance2Caption);
    setCaption(Duration2_, Duration2Caption);
    setCaption(Calories2_, Calories2Caption);
    setCaption(StrokeR1_, StrokeR1Caption);
    setCaption(Efficiency1_, Efficiency1Caption);
    setCaption(StrokeL1_, StrokeL1Caption);
    setCaption(Stroke1_, Stroke1Caption);
    setCaption(Speed1_, Speed1Caption);
    setGroupTitle(GroupBox2_, GroupBox2Caption);
    setGroupTitle(GroupBox3_, GroupBox3Caption);
    setGroupTitle(GroupBox4_, GroupBox4Caption);
    setCaption(RadioButton1_, RadioButton1Caption);
    setCaption(RadioButton2_, RadioButton2Caption);
    // The layer boxes change width here while their left edges stay, so they may overlap until the
    // next applyLayout spaces them out.
    setCaptionAndFit(Distance3_, Distance3Caption);
    setCaptionAndFit(Duration3_, Duration3Caption);
    setCaptionAndFit(StrokeL3_, StrokeL3Caption);
    setCaptionAndFit(StrokeR3_, StrokeR3Caption);
    setCaptionAndFit(Efficiency3_, Efficiency3Caption);
    setCaptionAndFit(Speed3_, Speed3Caption);
    setCaptionAndFit(Stroke3_, Stroke3Caption);
    setCaptionAndFit(Calories3_, Calories3Caption);
    setCaptionAndFit(Savechanges2_, Savechanges2Caption);

    // "All" stays first and chosen; the six kinds follow it.
    const TextId kinds[] = {SwimTypeFilterPoolSwims,          SwimTypeFilterSwimsWithoutHr,
                            SwimTypeFilterHeartRateSwims,     SwimTypeFilterStopwatch,
                            SwimTypeFilterStopwatchWithoutHr, SwimTypeFilterHeartRateStopwatch};
    // The chosen row is remembered by index, because the texts of all rows may change below.
    const int chosen = SwimTypeFilter_->currentIndex();
    SwimTypeFilter_->setItemText(0, lookup(SwimTypeFilterAll, SwimTypeFilter_->itemText(0)));
    for (int i = 0; i < 6; ++i) {
        const int row = i + 1;
        // For a row that does not exist yet itemText gives an empty string. A kind missing from
        // the table on the first call therefore still gets a row, with empty text, and the later
        // kinds keep their row numbers.
        const QString text = lookup(kinds[i], SwimTypeFilter_->itemText(row));
        // The first call finds one row, so rows 1 to 6 are added. Later calls find seven and only
        // rename them.
        if (row < SwimTypeFilter_->count()) {
            SwimTypeFilter_->setItemText(row, text);
        } else {
            SwimTypeFilter_->addItem(text);
        }
    }
    SwimTypeFilter_->setCurrentIndex(chosen);
}

// Both filters get the same names in the same order, so a row means the same stroke in either. The
// earlier choice is lost: the first name is selected, or nothing (-1) when the list is empty.
// Slots already connected to the filters' index changes may run while the rows are being replaced.
void Window1Controls::fillStrokeFilters(const QStringList& strokeNames) {
    for (QComboBox* filter : {StrokeFilter1_, StrokeFilter2_}) {
        filter->clear();
        filter->addItems(strokeNames);
        filter->setCurrentIndex(strokeNames.isEmpty() ? -1 : 0);
    }
}

// Reads the widgets' present sizes, so the result is only as current as the last applyCaptions and
// applyLayout.
layout::CaptionWidths Window1Controls::captionWidths() const {
    layout::CaptionWidths widths;
    widths.SaveChanges = SaveChanges_->width();
    widths.Cancel = Cancel_->width();
    widths.Savechanges2 = Savechanges2_->width();
    widths.Distance3 = Distance3_->width();
    widths.Duration3 = Duration3_->width();
    widths.Calories3 = Calories3_->width();
    widths.Stroke3 = Stroke3_->width();
    widths.Speed3 = Speed3_->width();
    widths.Efficiency3 = Efficiency3_->width();
    widths.StrokeR3 = StrokeR3_->width();
    widths.StrokeL3 = StrokeL3_->width();
    // The controls of fixed design width, widened by what their texts lack.
    const auto fitted = [](const QWidget* control) {
        return control->width() + textShortfall(control).width();
    };
    widths.GroupBox2 = fitted(GroupBox2_);
    widths.StrokeFilter2 = fitted(StrokeFilter2_);
    widths.GroupBox3 = fitted(GroupBox3_);
    widths.RadioButton1 = fitted(RadioButton1_);
    widths.RadioButton2 = fitted(RadioButton2_);
    widths.SwimTypeFilter = fitted(SwimTypeFilter_);
    // The menu and the year label are fitted in height as well, so that a taller font is not cut
    // off.
    widths.SwimTypeFilterHeight =
        SwimTypeFilter_->height() + textShortfall(SwimTypeFilter_).height();
    widths.YearLabelHeight =
        CalenderGroupBox_->height() + textShortfall(CalenderGroupBox_).height();
    return widths;
}

// Takes over a finished pass; nothing is calculated here except the places inside group boxes and
// the status line's width. Controls the pass has no rectangle for, such as Exportbut1, GroupBox1
// and the option boxes on the graphs pages, keep their bounds.
void Window1Controls::applyLayout(const layout::WindowLayout& p) {
    Calender_->setGeometry(p.Calender);
    CalenderGroupBox_->setGeometry(p.CalenderGroupBox);
    PodConnectLabel_->setGeometry(p.PodConnectLabel);
    // Both limits are kept, so that setPodStatus can refit the line when its text changes without
    // a new pass. They must be stored before the fit, which also has to follow setGeometry, or the
    // plain layout width would replace the fitted one.
    podStatusWidth_ = p.PodConnectLabel.width();
    podStatusRoom_ = p.PodConnectRoom;
    fitPodStatus();
    WeekDay_->setGeometry(p.WeekDay);
    PrvYr_->setGeometry(p.PrvYr);
    NxtYr_->setGeometry(p.NxtYr);
    PrvMnth_->setGeometry(p.PrvMnth);
    NxtMnth_->setGeometry(p.NxtMnth);
    CalenderScrollBar_->setGeometry(p.CalenderScrollBar);
    CalenderScrollBar_->setMaximum(12);  // the month; its value is the window's to set
    LogPanel_->setGeometry(p.LogPanel);
    SetDetails_->setGeometry(p.SetDetails);
    // Where the pass gives column widths, this overwrites those from setFinalWidths, so the fit
    // has to be done again after a layout.
    applyTable(*SetDetails_, p.SetDetailsTable);
    LapDetails_->setGeometry(p.LapDetails);
    applyTable(*LapDetails_, p.LapDetailsTable);
    LogDetails_->setGeometry(p.LogDetails);
    applyTable(*LogDetails_, p.LogDetailsTable);
    PoolDetails_->setGeometry(p.PoolDetails);
    applyTable(*PoolDetails_, p.PoolDetailsTable);
    SaveChanges_->setGeometry(p.SaveChanges);
    Savechanges2_->setGeometry(p.Savechanges2);
    Exportbut_->setGeometry(p.Exportbut);
    Cancel_->setGeometry(p.Cancel);
    Graphs_->setGeometry(p.Graphs);
    LogGraph_->setGeometry(p.LogGraph);
    ProgressGraph_->setGeometry(p.ProgressGraph);
    TotalsGraph_->setGeometry(p.TotalsGraph);
    TechniqueGraph_->setGeometry(p.TechniqueGraph);
    LapGraph_->setGeometry(p.LapGraph);
    Summary_->setGeometry(p.Summary);
    applyTable(*Summary_, p.SummaryTable);
    GroupBox4_->setGeometry(p.GroupBox4);
    // The offset comes from the pass's own rectangle for the box and not from the widget, so the
    // order of placing a box and its children does not matter.
    placeIn(Distance3_, p.Distance3, p.GroupBox4);
    placeIn(Duration3_, p.Duration3, p.GroupBox4);
    placeIn(Calories3_, p.Calories3, p.GroupBox4);
    placeIn(Stroke3_, p.Stroke3, p.GroupBox4);
    placeIn(Speed3_, p.Speed3, p.GroupBox4);
    placeIn(Efficiency3_, p.Efficiency3, p.GroupBox4);
    placeIn(StrokeR3_, p.StrokeR3, p.GroupBox4);
    placeIn(StrokeL3_, p.StrokeL3, p.GroupBox4);
    GroupBox2_->setGeometry(p.GroupBox2);
    placeIn(StrokeFilter2_, p.StrokeFilter2, p.GroupBox2);
    GroupBox3_->setGeometry(p.GroupBox3);
    placeIn(RadioButton1_, p.RadioButton1, p.GroupBox3);
    placeIn(RadioButton2_, p.RadioButton2, p.GroupBox3);
    ZoomInButton_->setGeometry(p.ZoomInButton);
    ZoomOutButton_->setGeometry(p.ZoomOutButton);
    SwimTypeFilter_->setGeometry(p.SwimTypeFilter);
}

// The text goes in first, because the fit measures what the label holds. Before the first layout
// only the text is kept, and applyLayout fits it later.
void Window1Controls::setPodStatus(const QString& text) {
    PodConnectLabel_->setText(text);
    fitPodStatus();
}

void Window1Controls::fitPodStatus() {
    if (podStatusWidth_ <= 0) {
        return;  // not laid out yet: the design place is off the window
    }
    const QFontMetricsF metrics(PodConnectLabel_->font());
    // Rounded up: a text 180.4 pixels wide needs 181, and dropping the fraction could clip the
    // last letter.
    const int needed =
        static_cast<int>(std::ceil(metrics.horizontalAdvance(PodConnectLabel_->text())));
    // The layout width is the lower limit and the free room the upper. With a width of 120 and
    // room for 300, a need of 50 gives 120, 181 gives 181 and 400 gives 300. std::clamp requires
    // the upper limit not to be below the lower, which the inner max ensures when the room is
    // smaller than the width, for instance 0.
    const int width =
        std::clamp(needed, podStatusWidth_, std::max(podStatusWidth_, podStatusRoom_));
    // resize keeps the top left corner, so the line grows to the right only.
    PodConnectLabel_->resize(width, PodConnectLabel_->height());
}

// For the set table; call it once the rows are filled, since the widths come from the cells'
// texts.
void Window1Controls::setFinalWidths() {
    fitColumnWidths(*SetDetails_);
}

// The same fit for the lap table.
void Window1Controls::setFinalWidths1() {
    fitColumnWidths(*LapDetails_);
}

// Collects the widths of the cells and headings, and leaves the choice of each column's width to
// layout::fittedColumnWidths.
void fitColumnWidths(ListBox& table) {
    const QFont font = table.font();
    const int columns = table.columnCount();
    // A lap table's times and counts repeat from row to row and from day to day: each text is
    // measured once and kept, as the charts' texts are.
    std::vector<std::vector<double>> cells;
    // Only the rows that measuredRows picks for this row count are looked at. An entry's index in
    // cells is thus its position in that pick, not its row number in the table.
    for (const int row : layout::measuredRows(table.rowCount())) {
        // The reference stays valid because cells does not grow again until the next turn of the
        // outer loop.
        std::vector<double>& widths = cells.emplace_back();
        for (int column = 0; column < columns; ++column) {
            // A cell needs its text plus what is drawn beside it: a text of 42.5 with a decoration
            // of 16 counts as 58.5. Fractions are kept up to this point and handed on.
            widths.push_back(chartkit::textAdvance(font, table.cell(row, column)) +
                             table.cellDecorationWidth(row, column));
        }
    }
    // Headings are drawn in a font of their own, measured in that one.
    const QFont headingFont = table.headingFont();
    std::vector<double> headings;
    for (int column = 0; column < columns; ++column) {
        headings.push_back(chartkit::textAdvance(headingFont, table.heading(column)));
    }
    // The headings are measured in any case; hasHeading tells the fit whether the table has them.
    table.setColumnWidths(layout::fittedColumnWidths(columns, cells, table.hasHeading(), headings));
}

// Pairs each widget with the object name create gave it, in order of creation; the timers are left
// out. The list is written by hand, so a control added to create has to be added here too. It is a
// new vector at each call, but the pointers in it still belong to the window.
std::vector<std::pair<const char*, QWidget*>> Window1Controls::widgets() const {
    return {{"CalenderScrollBar", CalenderScrollBar_},
            {"LogPanel", LogPanel_},
            {"SetDetails", SetDetails_},
            {"LogDetails", LogDetails_},
            {"PoolDetails", PoolDetails_},
            {"Summary", Summary_},
            {"LapDetails", LapDetails_},
            {"SaveChanges", SaveChanges_},
            {"Cancel", Cancel_},
            {"Graphs", Graphs_},
            {"LogGraph", LogGraph_},
            {"ProgressGraph", ProgressGraph_},
            {"TotalsGraph", TotalsGraph_},
            {"Distance1", Distance1_},
            {"Duration1", Duration1_},
            {"Calories1", Calories1_},
            {"Distance2", Distance2_},
            {"Duration2", Duration2_},
            {"Calories2", Calories2_},
            {"StrokeR1", StrokeR1_},
            {"Efficiency1", Efficiency1_},
            {"StrokeL1", StrokeL1_},
            {"Stroke1", Stroke1_},
            {"Speed1", Speed1_},
            {"TechniqueGraph", TechniqueGraph_},
            {"Weight1", Weight1_},
            {"GroupBox1", GroupBox1_},
            {"StrokeFilter1", StrokeFilter1_},
            {"LapGraph", LapGraph_},
            {"NxtYr", NxtYr_},
            {"PrvYr", PrvYr_},
            {"NxtMnth", NxtMnth_},
            {"PrvMnth", PrvMnth_},
            {"Calender", Calender_},
            {"WeekDay", WeekDay_},
            {"CalenderGroupBox", CalenderGroupBox_},
            {"GroupBox2", GroupBox2_},
            {"StrokeFilter2", StrokeFilter2_},
            {"GroupBox3", GroupBox3_},
            {"RadioButton1", RadioButton1_},
            {"RadioButton2", RadioButton2_},
            {"GroupBox4", GroupBox4_},
            {"Distance3", Distance3_},
            {"Duration3", Duration3_},
            {"StrokeL3", StrokeL3_},
            {"StrokeR3", StrokeR3_},
            {"Efficiency3", Efficiency3_},
            {"Speed3", Speed3_},
            {"Stroke3", Stroke3_},
            {"Calories3", Calories3_},
            {"LoadAppButton", LoadAppButton_},
            {"Canvas1", Canvas1_},
            {"PodConnectLabel", PodConnectLabel_},
            {"Savechanges2", Savechanges2_},
            {"Exportbut1", Exportbut1_},
            {"Exportbut", Exportbut_},
            {"ZoomInButton", ZoomInButton_},
            {"ZoomOutButton", ZoomOutButton_},
            {"SwimTypeFilter", SwimTypeFilter_}};
}

}  // namespace lanewise
