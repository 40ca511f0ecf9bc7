#include "platform/widgets/DigitField.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace lanewise {

bool isUserFocusMove(Qt::FocusReason reason) {
    switch (reason) {
        case Qt::MouseFocusReason:
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            return true;
        default:
            return false;
    }
}

DigitField::DigitField(const QString& mask, const QString& cue, QWidget* parent)
    : QLineEdit(parent), places_(static_cast<int>(mask.count(QLatin1Char('#')))) {
    // A validator rather than an input mask: a mask fills the field with blanks, which hides
    // the cue text and makes an empty field read as spaces.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(places_)), this));
    setPlaceholderText(cue);
    // Any other selection, a cursor put elsewhere or an edit makes the next click select again.
    const auto forgetClick = [this] { clickSelected_ = false; };
    connect(this, &QLineEdit::selectionChanged, this, forgetClick);
    connect(this, &QLineEdit::cursorPositionChanged, this, forgetClick);
    connect(this, &QLineEdit::textChanged, this, forgetClick);
}

void DigitField::focusOutEvent(QFocusEvent* event) {
    clickSelected_ = false;
    selectingPress_ = false;
    QLineEdit::focusOutEvent(event);
    if (isUserFocusMove(event->reason()) && onLostFocus) {
        onLostFocus();
    }
}

void DigitField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (selectsOnEntry_) {
        const Qt::FocusReason reason = event->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
            selectAll();
        }
    }
    if (isUserFocusMove(event->reason()) && onGotFocus) {
        onGotFocus();
    }
}

void DigitField::mousePressEvent(QMouseEvent* event) {
    // The press would put the cursor where it landed, so that digits typed next mix with the
    // figure shown: the field's own after a click in, the last set's where the owner kept it.
    selectingPress_ = false;
    if (selectsOnEntry_ && event->button() == Qt::LeftButton && !clickSelected_) {
        selectAll();
        clickSelected_ = true;
        selectingPress_ = true;
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void DigitField::mouseMoveEvent(QMouseEvent* event) {
    if (selectingPress_) {
        event->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

void DigitField::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        selectingPress_ = false;
    }
    QLineEdit::mouseReleaseEvent(event);
}

}  // namespace lanewise
