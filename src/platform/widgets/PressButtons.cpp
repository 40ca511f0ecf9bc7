/*
 * Gives the owner's hook first say over a mouse press on a push or radio button. Both kinds take a
 * focus policy that ignores clicks, then send a press through runPress, which calls the hook and
 * decides whether the toolkit's own press handling follows. For a radio button it also sets the
 * click's focus by hand in between. Focus events reach the toolkit first and the focus hooks after
 * it, except those caused by window activation or a popup.
 */
#include "platform/widgets/PressButtons.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPointer>

namespace lanewise {

namespace {

// The toolkit gives a clicked control the focus before the press reaches it; these buttons
// take it themselves, after their hook.
void takeFocusAfterHook(QAbstractButton* button) {
    button->setFocusPolicy(Qt::TabFocus);
}

bool isDeparture(const QFocusEvent* event) {
    // The window losing or gaining the front is no move of the focus inside it.
    return event->reason() != Qt::ActiveWindowFocusReason &&
           event->reason() != Qt::PopupFocusReason;
}

}  // namespace

namespace detail {

bool PressHooks::runPress(QAbstractButton* button, QMouseEvent* event, bool takeClickFocus) {
    // The hook and the focus change below can run code that deletes the button, so it is watched
    // through a guarded pointer.
    QPointer<QAbstractButton> alive(button);
    QPointer<QWidget> focusBefore = QApplication::focusWidget();
    if (onMouseDown) {
        const QPoint at = event->position().toPoint();
        if (onMouseDown(at.x(), at.y())) {
            event->accept();
            return false;
        }
    }
    // A hook that deleted, disabled or hid the button ends the press here, even though it returned
    // false.
    if (!alive || !button->isEnabled() || !button->isVisible()) {
        return false;
    }
    if (takeClickFocus && event->button() == Qt::LeftButton &&
        QApplication::focusWidget() == focusBefore) {
        button->setFocus(Qt::MouseFocusReason);
    }
    // Moving the focus runs focus handlers, so the button is checked again before the caller hands
    // the press to its base class.
    return alive != nullptr;
}

void PressHooks::gotFocus(QFocusEvent* event) {
    if (isDeparture(event) && onGotFocus) {
        onGotFocus();
    }
}

void PressHooks::lostFocus(QFocusEvent* event) {
    if (isDeparture(event) && onLostFocus) {
        onLostFocus();
    }
}

}  // namespace detail

PushButton::PushButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    takeFocusAfterHook(this);
}

void PushButton::mousePressEvent(QMouseEvent* event) {
    if (runPress(this, event, false)) {
        QPushButton::mousePressEvent(event);
    }
}

void PushButton::focusInEvent(QFocusEvent* event) {
    QPushButton::focusInEvent(event);
    gotFocus(event);
}

void PushButton::focusOutEvent(QFocusEvent* event) {
    QPushButton::focusOutEvent(event);
    lostFocus(event);
}

RadioButton::RadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {
    takeFocusAfterHook(this);
}

void RadioButton::mousePressEvent(QMouseEvent* event) {
    if (runPress(this, event, true)) {
        QRadioButton::mousePressEvent(event);
    }
}

void RadioButton::focusInEvent(QFocusEvent* event) {
    QRadioButton::focusInEvent(event);
    gotFocus(event);
}

void RadioButton::focusOutEvent(QFocusEvent* event) {
    QRadioButton::focusOutEvent(event);
    lostFocus(event);
}

}  // namespace lanewise
