/*
 * Switches sibling controls between tab pages by setting their visibility, since they are not
 * children of the panel and do not follow it by themselves. A page change comes from the tab bar's
 * signal or, while pages are held, straight from setValue; showPage then recomputes the visibility
 * of the attached controls from the page, their own flags and whether the panel is hidden. While
 * held, heldValue_ stands in for the bar's index, and showPage does nothing until the hold ends.
 * The tab strip's geometry also sets the panel's mask, so it is worked out again on a resize or a
 * new caption.
 */
#include "platform/widgets/TabPanel.h"

#include "platform/PictureDraw.h"
#include "platform/widgets/KeptTabBar.h"

#include <QEvent>
#include <QPainter>
#include <QRegion>
#include <QSignalBlocker>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace lanewise {

TabPanel::TabPanel(const QStringList& captions, QWidget* parent)
    : QWidget(parent), bar_(new KeptTabBar(this)) {
    bar_->setExpanding(false);
    bar_->setDrawBase(false);
    bar_->setUsesScrollButtons(true);
    for (const QString& caption : captions) {
        bar_->addTab(caption);
    }
    connect(bar_, &QTabBar::currentChanged, this, [this](int index) {
        // A click on a tab while held shows its tab at once.
        heldValue_ = index;
        showPage();
        if (onChange) {
            onChange();
        }
    });
    placeBar();
}

int TabPanel::value() const {
    return pagesHeld_ ? heldValue_ : bar_->currentIndex();
}

// A page out of range is ignored, and setting the current page again raises nothing. When not
// held, the bar's signal does the rest; when held, the bar is left alone, so onChange is called
// from here.
void TabPanel::setValue(int page) {
    if (page < 0 || page >= bar_->count()) {
        return;
    }
    if (!pagesHeld_) {
        bar_->setCurrentIndex(page);
    } else if (page != heldValue_) {
        heldValue_ = page;
        if (onChange) {
            onChange();
        }
    }
}

int TabPanel::tabCount() const {
    return bar_->count();
}

void TabPanel::setCaption(int tab, const QString& caption) {
    if (tab >= 0 && tab < bar_->count()) {
        bar_->setTabText(tab, caption);
        // A new caption changes the width the bar asks for, and with it the mask.
        placeBar();
    }
}

QString TabPanel::caption(int tab) const {
    return bar_->tabText(tab);
}

void TabPanel::attach(QWidget* control, int page) {
    if (!control) {
        return;
    }
    for (PageControl& entry : controls_) {
        if (entry.control == control) {
            // Moving a control to another page leaves its own flag alone, as its present
            // visibility may just reflect the page shown.
            entry.page = page;
            showPage();
            return;
        }
    }
    // isHidden tells whether the control itself was hidden; isVisible would also be false for a
    // control whose window is not yet shown.
    controls_.push_back({control, page, !control->isHidden()});
    showPage();
}

void TabPanel::setControlVisible(QWidget* control, bool visible) {
    if (!control) {
        return;
    }
    for (PageControl& entry : controls_) {
        if (entry.control == control) {
            entry.visible = visible;
            showPage();
            return;
        }
    }
    control->setVisible(visible);
}

bool TabPanel::isControlVisible(QWidget* control) const {
    if (!control) {
        return false;
    }
    for (const PageControl& entry : controls_) {
        if (entry.control == control) {
            return entry.visible;
        }
    }
    return !control->isHidden();
}

int TabPanel::pageOf(const QWidget* control) const {
    for (const PageControl& entry : controls_) {
        if (entry.control == control) {
            return entry.page;
        }
    }
    return -1;
}

void TabPanel::holdPages(bool held) {
    if (held) {
        // A repeated hold must not read the bar again: it still shows the old page, and a page set
        // during the hold would be lost.
        if (!pagesHeld_) {
            heldValue_ = bar_->currentIndex();
        }
        pagesHeld_ = true;
        return;
    }
    if (pagesHeld_) {
        // Cleared before showPage, which returns at once while held. With the bar's signals
        // blocked, its handler does not run, so showPage is called directly below.
        pagesHeld_ = false;
        // Every change was told as it was made.
        const QSignalBlocker quiet(bar_);
        bar_->setCurrentIndex(heldValue_);
    }
    showPage();
}

void TabPanel::showPage() {
    if (pagesHeld_) {
        return;
    }
    const int page = value();
    const bool panelShown = !isHidden();
    for (const PageControl& entry : controls_) {
        if (entry.control) {
            entry.control->setVisible(panelShown && entry.visible && entry.page == page);
        }
    }
}

// With a panel of 400 by 300 and a bar asking for 180, the mask is 180 by 27 for the tabs and 400
// by 273 below them; the 220 pixels beside the tabs fall outside it. A bar wider than the panel is
// cut to the panel's width.
void TabPanel::placeBar() {
    const int barWidth = std::min(width(), bar_->sizeHint().width());
    bar_->setGeometry(0, 0, barWidth, kTabStripHeight);
    QRegion shape(bar_->geometry());
    shape += QRect(0, kTabStripHeight, width(), std::max(0, height() - kTabStripHeight));
    setMask(shape);
}

bool TabPanel::event(QEvent* event) {
    const bool result = QWidget::event(event);
    // These two events tell of the panel itself being shown or hidden, which its sibling controls
    // have to follow.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
        showPage();
    }
    return result;
}

void TabPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeBar();
}

void TabPanel::paintEvent(QPaintEvent*) {
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = QRect(0, kTabStripHeight, width(), std::max(0, height() - kTabStripHeight));
    if (frame.rect.isEmpty()) {
        return;
    }
    // The frame as the style paints it at the panel's size, kept while that stays.
    const qreal ratio = devicePixelRatioF();
    // The frame's own figures (its shape, the tab bar's size) are the option's defaults here.
    const QImage& picture = framePictures_.picture(
        StylePictures::keyOf(style(), frame, ratio), frame.rect.size(), ratio,
        [&](QPainter& painter) {
            // The picture starts at its own origin, so a frame left at the strip's height would be
            // drawn 27 pixels too low in it.
            QStyleOptionTabWidgetFrame inPicture = frame;
            inPicture.rect.moveTopLeft(QPoint(0, 0));
            style()->drawPrimitive(QStyle::PE_FrameTabWidget, &inPicture, &painter, this);
        });
    QPainter painter(this);
    drawInPaintRects(painter, frame.rect.topLeft(), picture);
}

// Parents must be in place first, as their positions are read now. For a parent at 20, 40 in the
// window, a control meant for 50, 100 is set to 30, 60.
void placeInWindow(QWidget* control, const QRect& inWindow) {
    if (!control) {
        return;
    }
    QWidget* parent = control->parentWidget();
    QPoint offset;
    // The window is the first parent that is a window; the parents between add their places.
    for (QWidget* p = parent; p && !p->isWindow(); p = p->parentWidget()) {
        offset += p->pos();
    }
    control->setGeometry(inWindow.translated(-offset));
}

}  // namespace lanewise
