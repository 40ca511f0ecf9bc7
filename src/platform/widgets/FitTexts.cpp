#include "platform/widgets/FitTexts.h"

#include "platform/widgets/TabPanel.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTextDocument>
#include <QtMath>
#include <algorithm>
#include <optional>
#include <vector>

namespace lanewise {

namespace {

// A caption that touches its button's frame reads as cut: it keeps five pixels of air
// inside the frame on each side (three still read as touching it).
constexpr int kButtonAir = 6;
// A group that grows to hold its controls keeps its frame clear of them by this much, even
// where the design let a control run up to its edge or past it.
constexpr int kGroupFrameRoom = 6;

// Where a text is drawn and the room its control gives it, in the control's coordinates.
struct Measure {
    QSizeF text;
    QRect room;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

QSize whole(const QSizeF& size) {
    return QSize(qCeil(size.width() - 0.01), qCeil(size.height() - 0.01));
}

std::optional<Measure> labelMeasure(const QLabel* label) {
    const QString text = label->text();
    if (text.isEmpty() || !label->pixmap().isNull()) {
        return std::nullopt;
    }
    Measure m;
    m.room = label->contentsRect();
    const int margin = label->margin();
    m.room.adjust(margin, margin, -margin, -margin);
    m.alignment = label->alignment();
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (rich) {
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        doc.setDocumentMargin(0);
        doc.setHtml(text);
        if (label->wordWrap()) {
            doc.setTextWidth(m.room.width());
        }
        m.text = QSizeF(doc.idealWidth(), doc.size().height());
    } else {
        const QFontMetricsF metrics(label->font());
        const QRectF bounds(0, 0, label->wordWrap() ? m.room.width() : 1e6, 1e6);
        const int wrap = label->wordWrap() ? Qt::TextWordWrap : 0;
        m.text = metrics.boundingRect(bounds, wrap | Qt::TextExpandTabs, text).size();
    }
    return m;
}

std::optional<Measure> indicatedMeasure(const QAbstractButton* button,
                                        QStyle::SubElement contents) {
    if (button->text().isEmpty()) {
        return std::nullopt;
    }
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    Measure m;
    m.room = button->style()->subElementRect(contents, &option, button);
    m.text = QFontMetricsF(button->font()).size(Qt::TextShowMnemonic, option.text);
    return m;
}

std::optional<Measure> buttonMeasure(const QPushButton* button) {
    if (button->text().isEmpty()) {
        return std::nullopt;
    }
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    if (button->autoDefault() || button->isDefault()) {
        option.features |= QStyleOptionButton::AutoDefaultButton;
    }
    Measure m;
    // The caption keeps clear of the frame by a few pixels of air on each side.
    m.room = button->rect().adjusted(kButtonAir, 1, -kButtonAir, -2);
    m.alignment = Qt::AlignCenter;
    m.text = QFontMetricsF(button->font()).size(Qt::TextShowMnemonic, option.text);
    return m;
}

std::optional<Measure> groupMeasure(const QGroupBox* group) {
    if (group->title().isEmpty()) {
        return std::nullopt;
    }
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.lineWidth = 1;
    option.textAlignment = Qt::Alignment(group->alignment());
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (group->isCheckable()) {
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    }
    const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                       QStyle::SC_GroupBoxLabel, group);
    Measure m;
    // The title's place follows from its own width: the room is what the box leaves it.
    m.room = QRect(label.left(), label.top(), group->width() - label.left(), label.height());
    m.text = QFontMetricsF(group->font()).size(Qt::TextShowMnemonic, option.text);
    m.text.setWidth(std::max(m.text.width(), static_cast<qreal>(label.width())));
    return m;
}

std::optional<Measure> comboMeasure(const QComboBox* combo) {
    if (combo->count() == 0) {
        return std::nullopt;
    }
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    Measure m;
    // The style draws the shown item a few pixels inside its edit field and cuts it there, so
    // a text that just fits the field loses its last letter under the arrow.
    m.room = combo->style()
                 ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                 .adjusted(0, 0, -kButtonAir, 0);
    const QFontMetricsF metrics(combo->font());
    for (int item = 0; item < combo->count(); ++item) {
        m.text = m.text.expandedTo(metrics.size(0, combo->itemText(item)));
    }
    return m;
}

std::optional<Measure> tabsMeasure(const TabPanel* panel) {
    Measure m;
    m.room = QRect(0, 0, panel->width(), TabPanel::kTabStripHeight);
    m.text = QSizeF(panel->tabBar()->sizeHint().width(), 0);
    return m;
}

std::optional<Measure> measure(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return labelMeasure(label);
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(control)) {
        return indicatedMeasure(box, QStyle::SE_CheckBoxContents);
    }
    if (const auto* radio = qobject_cast<const QRadioButton*>(control)) {
        return indicatedMeasure(radio, QStyle::SE_RadioButtonContents);
    }
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        return buttonMeasure(button);
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
        return groupMeasure(group);
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
        return comboMeasure(combo);
    }
    if (const auto* panel = qobject_cast<const TabPanel*>(control)) {
        return tabsMeasure(panel);
    }
    return std::nullopt;
}

// Containers whose children are controls of their own.
bool holdsControls(const QWidget* widget) {
    return !qobject_cast<const QAbstractScrollArea*>(widget) &&
           !qobject_cast<const QAbstractSpinBox*>(widget) &&
           !qobject_cast<const QComboBox*>(widget) &&
           !qobject_cast<const QAbstractButton*>(widget) && !qobject_cast<const QLabel*>(widget) &&
           !qobject_cast<const QTabBar*>(widget) && !qobject_cast<const TabPanel*>(widget);
}

// A control counts where it shows, or would show on its page of a tab panel.
struct Sibling {
    QWidget* widget;
    const TabPanel* panel = nullptr;
    int page = -1;
};

std::vector<Sibling> siblingsIn(QWidget* container) {
    std::vector<const TabPanel*> panels;
    for (QObject* object : container->children()) {
        if (auto* panel = qobject_cast<TabPanel*>(object)) {
            panels.push_back(panel);
        }
    }
    std::vector<Sibling> siblings;
    for (QObject* object : container->children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || widget->isWindow()) {
            continue;
        }
        Sibling s{widget};
        for (const TabPanel* panel : panels) {
            if (panel->pageOf(widget) >= 0) {
                s.panel = panel;
                s.page = panel->pageOf(widget);
            }
        }
        const bool shown = s.panel ? s.panel->isControlVisible(widget) : !widget->isHidden();
        // A control parked outside its container waits for its page; it keeps its size.
        if (shown && widget->x() >= 0 && widget->y() >= 0) {
            siblings.push_back(s);
        }
    }
    return siblings;
}

// A control that is its own text: a label that shows one, a button, a menu. Groups and panels hold
// others and may lie under them.
bool showsText(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return !label->text().isEmpty();
    }
    return qobject_cast<const QAbstractButton*>(control) || qobject_cast<const QComboBox*>(control);
}

bool apart(const Sibling& a, const Sibling& b) {
    return a.panel && a.panel == b.panel && a.page != b.page;
}

bool collide(const QRect& a, const QRect& b) {
    return a.intersects(b);
}

// Grows a container to hold its controls again once they have grown or moved past its edge.
QSize holdingSize(QWidget* container, const QRect& extentBefore, QSize sizeBefore,
                  const QRect& extentNow) {
    QSize size = container->size();
    if (extentNow.right() > extentBefore.right()) {
        const int least = qobject_cast<QGroupBox*>(container) ? kGroupFrameRoom : 0;
        const int keep = std::clamp(sizeBefore.width() - 1 - extentBefore.right(), least, 12);
        size.setWidth(std::max(size.width(), extentNow.right() + 1 + keep));
    }
    if (extentNow.bottom() > extentBefore.bottom()) {
        const int least = qobject_cast<QGroupBox*>(container) ? kGroupFrameRoom : 0;
        const int keep = std::clamp(sizeBefore.height() - 1 - extentBefore.bottom(), least, 12);
        size.setHeight(std::max(size.height(), extentNow.bottom() + 1 + keep));
    }
    return size;
}

QRect extentOf(const std::vector<Sibling>& siblings) {
    QRect extent;
    for (const Sibling& s : siblings) {
        extent |= s.widget->geometry();
    }
    return extent;
}

void fitContainer(QWidget* container) {
    std::vector<Sibling> siblings = siblingsIn(container);
    const QRect extentBefore = extentOf(siblings);
    const QSize sizeBefore = container->size();
    // Controls that overlap by design (a page over its panel, a field over a canvas) stay as
    // they are: only new meetings make room. Two texts never share their pixels.
    QSet<QPair<QWidget*, QWidget*>> metBefore;
    for (const Sibling& a : siblings) {
        for (const Sibling& b : siblings) {
            if (a.widget != b.widget && !(showsText(a.widget) && showsText(b.widget)) &&
                collide(textArea(a.widget), textArea(b.widget))) {
                metBefore.insert({a.widget, b.widget});
            }
        }
    }
    // Groups first: what they grow by is room their neighbours make here.
    for (QObject* object : container->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child && !child->isWindow() && holdsControls(child)) {
            fitContainer(child);
        }
    }
    for (QObject* object : container->children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget && !widget->isWindow()) {
            const QSize lack = textShortfall(widget);
            if (lack != QSize(0, 0)) {
                widget->resize(widget->size() + lack);
            }
        }
    }
    // The controls that now meet another move out of its way, in reading order: the later
    // one gives way, along the line when it stands beside the other, down when below it.
    std::stable_sort(siblings.begin(), siblings.end(), [](const Sibling& a, const Sibling& b) {
        const QRect ra = a.widget->geometry();
        const QRect rb = b.widget->geometry();
        return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
    });
    constexpr int kGap = 4;
    for (int pass = 0; pass < 50; ++pass) {
        bool moved = false;
        for (size_t i = 0; i < siblings.size(); ++i) {
            for (size_t j = i + 1; j < siblings.size(); ++j) {
                const Sibling& a = siblings[i];
                const Sibling& b = siblings[j];
                if (apart(a, b) ||
                    metBefore.contains(QPair<QWidget*, QWidget*>(a.widget, b.widget))) {
                    continue;
                }
                const QRect ra = textArea(a.widget);
                const QRect rb = textArea(b.widget);
                if (!collide(ra, rb)) {
                    continue;
                }
                const QRect ga = a.widget->geometry();
                const QRect gb = b.widget->geometry();
                const bool beside = gb.top() < ga.top() + ga.height() / 2 && gb.left() > ga.left();
                if (beside) {
                    b.widget->move(b.widget->x() + ra.right() + 1 + kGap - rb.left(),
                                   b.widget->y());
                } else {
                    b.widget->move(b.widget->x(),
                                   b.widget->y() + ra.bottom() + 1 + kGap - rb.top());
                }
                moved = true;
            }
        }
        if (!moved) {
            break;
        }
    }
    const QRect extentNow = extentOf(siblings);
    QSize size = holdingSize(container, extentBefore, sizeBefore, extentNow);
    // A check box or radio button whose rectangle the design ran up to a group's edge or past
    // it shows its caption over the frame once the caption is long enough: the group widens.
    if (const auto* group = qobject_cast<QGroupBox*>(container)) {
        // The frame is drawn inside the group's rectangle; the caption keeps clear of it by
        // the air a button's caption keeps.
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect frame = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxFrame, group);
        const int inset = std::max(0, group->width() - 1 - frame.right());
        for (const Sibling& s : siblings) {
            if (!qobject_cast<const QCheckBox*>(s.widget) &&
                !qobject_cast<const QRadioButton*>(s.widget)) {
                continue;
            }
            if (const std::optional<Measure> m = measure(s.widget)) {
                const int end = s.widget->x() + m->room.left() + whole(m->text).width() - 1;
                size.setWidth(std::max(size.width(), end + 1 + kButtonAir + inset));
            }
        }
    }
    if (size != container->size()) {
        if (container->isWindow() && container->minimumSize() == container->maximumSize()) {
            container->setFixedSize(size);
        } else {
            container->setMinimumSize(container->minimumSize().boundedTo(size));
            container->resize(size);
        }
    }
}

}  // namespace

QSize textShortfall(const QWidget* control) {
    const std::optional<Measure> m = measure(control);
    if (!m) {
        return QSize(0, 0);
    }
    const QSize needed = whole(m->text);
    return QSize(std::max(0, needed.width() - m->room.width()),
                 std::max(0, needed.height() - m->room.height()));
}

QRect textArea(const QWidget* control) {
    const auto* label = qobject_cast<const QLabel*>(control);
    if (!label) {
        return control->geometry();
    }
    const std::optional<Measure> m = labelMeasure(label);
    if (!m) {
        // An empty label keeps its place for the text it will show.
        return control->geometry();
    }
    // What the label shows of its text: whatever lies outside its room is cut off.
    const QRect aligned =
        QStyle::alignedRect(label->layoutDirection(), m->alignment, whole(m->text), m->room);
    return aligned.intersected(m->room).translated(label->pos());
}

void makeRoomForTexts(QWidget* window) {
    fitContainer(window);
}

}  // namespace lanewise
