#include "platform/widgets/TimeControl.h"

#include "platform/widgets/DigitField.h"

#include <QFocusEvent>
#include <algorithm>

namespace lanewise {

TimeControl::TimeControl(bool showSeconds, QWidget* parent)
    : QTimeEdit(parent), showSeconds_(showSeconds) {
    // A fixed 24-hour form: the entry must read the same whatever the system's time format.
    setDisplayFormat(showSeconds ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
    setTimeValue(QTime(0, 0));
    connect(this, &QTimeEdit::timeChanged, this, [this](const QTime&) {
        if (!settingFromCode_ && onValueChanged) {
            onValueChanged();
        }
    });
}

void TimeControl::setTimeValue(const QTime& value) {
    settingFromCode_ = true;
    setTime(value);
    settingFromCode_ = false;
}

void TimeControl::setParts(int hours, int minutes, int seconds) {
    setTimeValue(
        QTime(std::clamp(hours, 0, 23), std::clamp(minutes, 0, 59), std::clamp(seconds, 0, 59)));
}

void TimeControl::setHours(int hours) {
    setParts(hours, Minutes(), Seconds());
}

void TimeControl::setMinutes(int minutes) {
    setParts(Hours(), minutes, Seconds());
}

void TimeControl::setSeconds(int seconds) {
    setParts(Hours(), Minutes(), seconds);
}

void TimeControl::focusOutEvent(QFocusEvent* event) {
    QTimeEdit::focusOutEvent(event);
    if (isUserFocusMove(event->reason()) && onLostFocus) {
        onLostFocus();
    }
}

void TimeControl::enterEvent(QEnterEvent* event) {
    QTimeEdit::enterEvent(event);
    if (onMouseEnter) {
        onMouseEnter();
    }
}

}  // namespace lanewise
