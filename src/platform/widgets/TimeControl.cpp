/*
 * Puts its own digit entry in front of the toolkit's time editor. Plain digits go to typeDigit,
 * which builds a part from up to two of them and then selects the next part; other keys go to the
 * toolkit. Both ways end in the timeChanged signal, as do the owner's setters, and
 * settingFromCode_ is what tells the setters apart so that onValueChanged stays quiet for them. A
 * click, a gain of focus or a key that is not a digit resets the count of digits typed.
 */
#include "platform/widgets/TimeControl.h"

#include "platform/widgets/DigitField.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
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
    // The signal is raised inside setTime, so the flag has to be up just for that call.
    settingFromCode_ = true;
    setTime(value);
    settingFromCode_ = false;
}

// Each part is clamped by itself with no carry: 25, 70, 0 gives 23:59:00.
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

void TimeControl::focusInEvent(QFocusEvent* event) {
    typedDigits_ = 0;
    QTimeEdit::focusInEvent(event);
}

void TimeControl::mousePressEvent(QMouseEvent* event) {
    typedDigits_ = 0;
    QTimeEdit::mousePressEvent(event);
}

void TimeControl::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    // Digits pressed with Control or Alt are left to the toolkit as possible shortcuts.
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (plain && text.size() == 1 && text.front().isDigit() && !isReadOnly()) {
        typeDigit(text.front().digitValue());
        event->accept();
        return;
    }
    // Any other key ends the part being typed: the next digit starts a part afresh.
    typedDigits_ = 0;
    QTimeEdit::keyPressEvent(event);
}

// Typing 1 then 8 in the hours gives 1, then 1 * 10 + 8 = 18, and moves on to the minutes. Typing
// 2 then 9 gives 29, which is held to 23.
void TimeControl::typeDigit(int digit) {
    Section section = currentSection();
    if (section != HourSection && section != MinuteSection && section != SecondSection) {
        section = HourSection;
    }
    const int largest = section == HourSection ? 23 : 59;
    int value = digit;
    if (typedDigits_ == 1 && typedSection_ == section) {
        value = std::min(typedValue_ * 10 + digit, largest);
        typedDigits_ = 2;
    } else {
        typedDigits_ = 1;
    }
    typedSection_ = section;
    // Stored before setTime, whose hook may correct the time; a second digit builds on what was
    // typed, not on the corrected value.
    typedValue_ = value;
    const QTime t = time();
    // The user's change: onValueChanged runs.
    setTime(QTime(section == HourSection ? value : t.hour(),
                  section == MinuteSection ? value : t.minute(),
                  section == SecondSection ? value : t.second()));
    // A part is whole after two digits, or after one that no second digit could follow.
    Section next = section;
    // A 3 in the hours moves on at once, since 30 is over 23, while in the minutes it waits for a
    // second digit. After the last part the selection stays, and the next digit starts that part
    // again.
    if (typedDigits_ == 2 || value * 10 > largest) {
        typedDigits_ = 0;
        if (section == HourSection) {
            next = MinuteSection;
        } else if (section == MinuteSection && showSeconds_) {
            next = SecondSection;
        }
    }
    setCurrentSection(next);
    setSelectedSection(next);
}

void TimeControl::focusOutEvent(QFocusEvent* event) {
    QTimeEdit::focusOutEvent(event);
    // The hook runs after the toolkit has handled the loss of focus, and just for reasons that
    // isUserFocusMove accepts.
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
