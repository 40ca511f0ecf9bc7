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
}

void DigitField::focusOutEvent(QFocusEvent* event) {
    clickEntering_ = false;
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
        // A click's focus comes before its press, which would put the cursor where it landed.
        clickEntering_ = reason == Qt::MouseFocusReason;
    }
    if (isUserFocusMove(event->reason()) && onGotFocus) {
        onGotFocus();
    }
}

void DigitField::mousePressEvent(QMouseEvent* event) {
    const bool entering = clickEntering_ && event->button() == Qt::LeftButton;
    clickEntering_ = false;
    if (entering) {
        selectAll();
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

}  // namespace lanewise
