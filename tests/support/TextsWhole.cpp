/*
 * Computes where a window's texts fall and reports those that are cut, hidden by a parent or drawn
 * over one another. Collector walks the widget tree and, by widget type, takes a text's size from
 * the font and its place mostly from the style. Each text ends up with its ink, the rectangle it
 * fills, and its room, the rectangle it may fill, both in window coordinates. expectTextsWhole
 * compares these rectangles only. Nothing is painted for it, so the window's layout has to be
 * settled before the call.
 */
#include "support/TextsWhole.h"

#include "platform/widgets/ListBox.h"
#include "support/RectChecks.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <algorithm>

namespace lanewise::testing {

namespace {

// One pixel for the button's frame and three of air, taken off the left and the right.
constexpr int kButtonAir = 4;

// The tab bar's own style option, which it keeps to itself.
struct TabBarPeek : QTabBar {
    using QTabBar::initStyleOption;
};

// Widgets whose children are controls in their own right; the others draw their children as
// parts of themselves (a combo's list, a spin box's field, a table's viewport, a calendar).
bool holdsControls(const QWidget* widget) {
    // False only stops the walk from going below the widget; its own text has been taken by then.
    // A table view is a scroll area, so its header is not met by the walk, and takeHeadings reads
    // it from the table instead.
    return !qobject_cast<const QAbstractScrollArea*>(widget) &&
           !qobject_cast<const QAbstractSpinBox*>(widget) &&
           !qobject_cast<const QComboBox*>(widget) &&
           !qobject_cast<const QAbstractButton*>(widget) && !qobject_cast<const QLabel*>(widget) &&
           !qobject_cast<const QTabBar*>(widget) && !qobject_cast<const QCalendarWidget*>(widget);
}

// Gathers the texts in tree order, a parent's before its children's. The take methods work in the
// control's own coordinates, and the results are moved to the window's as they are stored.
class Collector {
public:
    explicit Collector(const QWidget* window) : window_(window) {}

    void walk(const QWidget* parent) {
        for (const QObject* object : parent->children()) {
            const auto* widget = qobject_cast<const QWidget*>(object);
            // isVisibleTo asks whether the widget would show if the window did, so a window not
            // yet shown can be checked too, while the pages behind a tab widget's current one are
            // left out. Dialogs and popups that are children of the window are windows themselves
            // and are skipped.
            if (!widget || widget->isWindow() || !widget->isVisibleTo(window_)) {
                continue;
            }
            take(widget);
            if (holdsControls(widget)) {
                walk(widget);
            }
        }
    }

    std::vector<ShownText> texts;

private:
    QRect inWindow(const QWidget* widget, const QRect& rect) const {
        return QRect(widget->mapTo(window_, rect.topLeft()), rect.size());
    }
    // Ink keeps its fractions of a pixel here; the whole-pixel overload above serves the room.
    QRectF inWindow(const QWidget* widget, const QRectF& rect) const {
        return rect.translated(widget->mapTo(window_, QPoint()));
    }

    // A text passed with current false is still checked against its room and the visible area, but
    // not for overlaps.
    void add(const QWidget* control, const QString& text, const QRectF& ink, const QRect& room,
             bool current = true) {
        ShownText shown;
        shown.control = control;
        shown.text = text;
        shown.ink = inWindow(control, ink);
        shown.room = inWindow(control, room);
        shown.current = current;
        texts.push_back(shown);
    }

    void take(const QWidget* widget) {
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            takeLabel(label);
        } else if (const auto* box = qobject_cast<const QCheckBox*>(widget)) {
            takeIndicated(box, QStyle::SE_CheckBoxContents, QStyle::CE_CheckBox);
        } else if (const auto* radio = qobject_cast<const QRadioButton*>(widget)) {
            takeIndicated(radio, QStyle::SE_RadioButtonContents, QStyle::CE_RadioButton);
        } else if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
            takeButton(button);
        } else if (const auto* tool = qobject_cast<const QToolButton*>(widget)) {
            // A tool button with an icon, or set to show only one, adds no text.
            if (tool->toolButtonStyle() != Qt::ToolButtonIconOnly && tool->icon().isNull()) {
                takeButton(tool);
            }
        } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            takeGroup(group);
        } else if (const auto* bar = qobject_cast<const QTabBar*>(widget)) {
            takeTabs(bar);
        } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
            takeCombo(combo);
        } else if (const auto* table = qobject_cast<const QTableView*>(widget)) {
            takeHeadings(table);
        }
    }

    void takeLabel(const QLabel* label) {
        const QString text = label->text();
        // A label showing a picture has no text to measure.
        if (text.isEmpty() || !label->pixmap().isNull()) {
            return;
        }
        QRect room = label->contentsRect();
        const int margin = label->margin();
        room.adjust(margin, margin, -margin, -margin);
        // With AutoText the label decides by the same Qt guess whether to read its text as HTML,
        // so the measuring follows the same branch as the drawing.
        const bool rich = label->textFormat() == Qt::RichText ||
                          (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        QSizeF size;
        if (rich) {
            QTextDocument doc;
            doc.setDefaultFont(label->font());
            // A text document has a margin of its own by default, which would be added to the
            // measured size.
            doc.setDocumentMargin(0);
            doc.setHtml(text);
            if (label->wordWrap()) {
                doc.setTextWidth(room.width());
            }
            // idealWidth is the width the laid-out lines really use, not the width they were
            // offered.
            size = QSizeF(doc.idealWidth(), doc.size().height());
        } else {
            const QFontMetricsF metrics(label->font());
            const int wrap = label->wordWrap() ? Qt::TextWordWrap : 0;
            // A wrapped text is offered the room's width and unlimited height, so one that is too
            // long shows up as too tall: three lines of 16 pixels take 48 and do not fit a room 30
            // high. Without wrapping neither direction is limited, and the text shows up as too
            // wide.
            const QRectF bounds(0, 0, label->wordWrap() ? room.width() : 1e6, 1e6);
            size = metrics.boundingRect(bounds, wrap | Qt::TextExpandTabs, text).size();
        }
        // alignedRect does not shrink a size to the room. A centred text 120 wide in a room 100
        // wide starts 10 pixels left of it, and that spill is what the later check finds.
        const QRect aligned =
            QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                QSize(qCeil(size.width()), qCeil(size.height())), room);
        add(label, text, QRectF(aligned.topLeft(), size), room);
    }

    void takeIndicated(const QAbstractButton* button, QStyle::SubElement contents,
                       QStyle::ControlElement) {
        if (button->text().isEmpty()) {
            return;
        }
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        // The style leaves the indicator's part out of this rectangle, so the room is what remains
        // beside the box or the dot.
        const QRect room = button->style()->subElementRect(contents, &option, button);
        // TextShowMnemonic keeps the ampersand that marks a shortcut letter out of the measured
        // width.
        const QSizeF size = QFontMetricsF(button->font()).size(Qt::TextShowMnemonic, option.text);
        const QRect aligned =
            QStyle::alignedRect(button->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter,
                                QSize(qCeil(size.width()), qCeil(size.height())), room);
        add(button, option.text, QRectF(aligned.topLeft(), size), room);
    }

    // The room comes from the button's own rectangle, not from the style: a button of 80 by 24
    // leaves 72 by 21 for its caption.
    void takeButton(const QAbstractButton* button) {
        if (button->text().isEmpty()) {
            return;
        }
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        if (const auto* push = qobject_cast<const QPushButton*>(button)) {
            if (push->autoDefault() || push->isDefault()) {
                option.features |= QStyleOptionButton::AutoDefaultButton;
            }
        }
        // A caption that touches the frame reads as cut: it keeps three pixels of air inside
        // the frame on each side.
        const QRect room = button->rect().adjusted(kButtonAir, 1, -kButtonAir, -2);
        const QSizeF size = QFontMetricsF(button->font()).size(Qt::TextShowMnemonic, option.text);
        const QRect aligned =
            QStyle::alignedRect(button->layoutDirection(), Qt::AlignCenter,
                                QSize(qCeil(size.width()), qCeil(size.height())), room);
        add(button, option.text, QRectF(aligned.topLeft(), size), room);
    }

    void takeGroup(const QGroupBox* group) {
        if (group->title().isEmpty()) {
            return;
        }
        // The style places the title by these fields, so each must match the group box: its
        // alignment moves the title, and a check box pushes it aside.
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.lineWidth = 1;
        option.midLineWidth = 0;
        option.textAlignment = Qt::Alignment(group->alignment());
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (group->isCheckable()) {
            option.subControls |= QStyle::SC_GroupBoxCheckBox;
        }
        if (group->isFlat()) {
            option.features |= QStyleOptionFrame::Flat;
        }
        const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, group);
        const QSizeF size = QFontMetricsF(group->font()).size(Qt::TextShowMnemonic, option.text);
        const QRect aligned =
            QStyle::alignedRect(group->layoutDirection(), Qt::AlignCenter,
                                QSize(qCeil(size.width()), qCeil(size.height())), label);
        // The title is centred in the style's label rectangle, but its room is the whole group: it
        // counts as cut only when it passes the group's edge.
        add(group, option.text, QRectF(aligned.topLeft(), size), group->rect());
    }

    void takeTabs(const QTabBar* bar) {
        const QFontMetricsF metrics(bar->font());
        for (int tab = 0; tab < bar->count(); ++tab) {
            if (!bar->isTabVisible(tab) || bar->tabText(tab).isEmpty()) {
                continue;
            }
            QStyleOptionTab option;
            // Through a member pointer, so the bar is never taken for an object it is not.
            constexpr auto initOption = &TabBarPeek::initStyleOption;
            (bar->*initOption)(&option, tab);
            QRect room = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &option, bar);
            const QString text = bar->tabText(tab);
            const QSizeF size = metrics.size(Qt::TextShowMnemonic, text);
            // The ink is placed in the tab's full text rectangle, before the room is cut to the
            // bar. Take a text rectangle from 160 to 240, a caption 40 wide and a bar 200 wide:
            // the ink runs from 180 to 220, the room ends at 200, and the caption is reported.
            // Placed after the cut, it would fit exactly into 160 to 200 and pass.
            const QRect aligned =
                QStyle::alignedRect(bar->layoutDirection(), Qt::AlignCenter,
                                    QSize(qCeil(size.width()), qCeil(size.height())), room);
            // A tab scrolled out of the bar is as cut as one too narrow for its caption.
            room = room.intersected(bar->rect());
            add(bar, text, QRectF(aligned.topLeft(), size), room);
        }
    }

    // Each item is measured against the edit field, not just the chosen one, because choosing
    // another must not cut it. Only the chosen item is marked current, since the others are not on
    // the screen and can overlap nothing.
    void takeCombo(const QComboBox* combo) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        const QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxEditField, combo);
        const QFontMetricsF metrics(combo->font());
        for (int item = 0; item < combo->count(); ++item) {
            const QString text = combo->itemText(item);
            if (text.isEmpty()) {
                continue;
            }
            // Without the mnemonic flag an ampersand is measured as a character of the text.
            const QSizeF size = metrics.size(0, text);
            const QRect aligned =
                QStyle::alignedRect(combo->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter,
                                    QSize(qCeil(size.width()), qCeil(size.height())), room);
            add(combo, text, QRectF(aligned.topLeft(), size), room, item == combo->currentIndex());
        }
    }

    void takeHeadings(const QTableView* table) {
        const QHeaderView* header = table->horizontalHeader();
        if (!header || header->isHidden() || !table->model()) {
            return;
        }
        // A ListBox names its own heading font, which may differ from the header widget's; other
        // tables use the header's.
        QFont font = header->font();
        if (const auto* list = qobject_cast<const ListBox*>(table)) {
            font = list->headingFont();
        }
        // A chosen row draws the headings bold.
        font.setBold(true);
        const QFontMetricsF metrics(font);
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int column = 0; column < header->count(); ++column) {
            // A hidden or zero-width column shows no heading that could be cut.
            if (header->isSectionHidden(column) || header->sectionSize(column) <= 0) {
                continue;
            }
            const QString text =
                table->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
            if (text.isEmpty()) {
                continue;
            }
            // The position already allows for horizontal scrolling, so it is negative for a column
            // scrolled off to the left.
            const QRect section(header->sectionViewportPosition(column), 0,
                                header->sectionSize(column), header->height());
            const QRect room = section.adjusted(margin, 0, -margin, 0);
            const QSizeF size = metrics.size(0, text);
            const QRect aligned =
                QStyle::alignedRect(header->layoutDirection(), header->defaultAlignment(),
                                    QSize(qCeil(size.width()), qCeil(size.height())), room);
            // Filled in here and not through add, because the rectangles are in the coordinates of
            // the header's viewport, not of the header, and scrolls has to be set as well.
            ShownText shown;
            const QPoint origin = header->viewport()->mapTo(window_, QPoint());
            shown.control = header;
            shown.text = text;
            shown.ink = QRectF(aligned.topLeft(), size).translated(origin);
            shown.room = room.translated(origin);
            // A column scrolled out of view is not cut: only its own width counts.
            shown.scrolls = true;
            texts.push_back(shown);
        }
    }

    const QWidget* window_;
};

// The part of the window a control is drawn in: its parents cut it to their rectangles.
QRect visibleArea(const QWidget* window, const QWidget* control) {
    // The control's own rectangle is not part of the cut, only its parents' are. In a window 150
    // wide, a control in a group that spans 10 to 210 can show from 10 to 150.
    QRect area = window->rect();
    for (const QWidget* p = control->parentWidget(); p && p != window; p = p->parentWidget()) {
        area = area.intersected(QRect(p->mapTo(window, QPoint()), p->size()));
    }
    return area;
}

QString describe(const ShownText& shown) {
    return QStringLiteral("%1 \"%2\"").arg(shown.control->objectName(), shown.text);
}

// Texts of one control are never held against each other: a combo's items share one place, and a
// bar's tabs or a table's headings lie side by side.
bool related(const QWidget* a, const QWidget* b) {
    return a == b;
}

}  // namespace

// The rectangles are those of the moment of the call; a later resize or change of text needs a new
// call.
std::vector<ShownText> shownTexts(const QWidget* window) {
    Collector collector(window);
    collector.walk(window);
    return collector.texts;
}

int expectTextsWhole(const QWidget* window, const QString& where) {
    const std::vector<ShownText> texts = shownTexts(window);
    int faults = 0;
    // ADD_FAILURE does not end the test, so one run reports all the faults, and their number is
    // returned.
    auto fault = [&](const QString& message) {
        ++faults;
        ADD_FAILURE() << where.toStdString() << ": " << message.toStdString();
    };
    for (const ShownText& shown : texts) {
        // The room is the control's own rectangle, so QRect's inclusive right edge counts.
        const QRectF room(shown.room.x(), shown.room.y(), shown.room.width(), shown.room.height());
        if (!within(shown.ink, room)) {
            fault(QStringLiteral("%1 is cut: it takes %2, its room is %3")
                      .arg(describe(shown), rectText(shown.ink), rectText(room)));
            // A text already reported as cut is not reported again for the visible area, though it
            // still takes part in the overlap check below.
            continue;
        }
        // What the window and the control's parents let show of the text.
        const QRectF area = visibleArea(window, shown.control);
        const QRect control(shown.control->mapTo(window, QPoint()), shown.control->size());
        // For a heading the header's rectangle stands in for the ink, so that a column scrolled
        // out of sight is no fault while a header that itself runs off the window is.
        const QRectF checked = shown.scrolls ? QRectF(control) : shown.ink;
        if (!within(checked, area)) {
            fault(QStringLiteral("%1 runs off the window or its group: %2 outside %3")
                      .arg(describe(shown), rectText(checked), rectText(area)));
        }
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        // Starting past i takes each pair once, so an overlap gives one fault and not two.
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const ShownText& a = texts[i];
            const ShownText& b = texts[j];
            if (!a.current || !b.current || related(a.control, b.control)) {
                continue;
            }
            const QRectF both = a.ink.intersected(b.ink);
            // Both sides must exceed the slack: texts that merely touch, or share a strip 0.4
            // pixels wide, pass. Texts that lie apart intersect in an empty rectangle and pass as
            // well.
            if (both.width() > kRectSlack && both.height() > kRectSlack) {
                fault(QStringLiteral("%1 overlaps %2 at %3")
                          .arg(describe(a), describe(b), rectText(both)));
            }
        }
    }
    return faults;
}

QString saveScreenshot(QWidget* window, const QString& name) {
    // Lets pending layout and paint events run first, so the picture shows the window's present
    // state.
    QApplication::processEvents();
    const QString folder = QStringLiteral(LANEWISE_BINARY_DIR "/screenshots");
    // Creates missing parent folders too, and does nothing when the folder is already there.
    QDir().mkpath(folder);
    const QString file = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    // A failed save marks the test as failed but does not stop it, and the path is returned all
    // the same. A picture of the same name is overwritten.
    EXPECT_TRUE(window->grab().save(file)) << file.toStdString();
    return file;
}

}  // namespace lanewise::testing
