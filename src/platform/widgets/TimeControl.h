#pragma once
// A time entry of hours and minutes, with or without seconds, whose value the owner reads and
// sets as whole numbers. Digits typed fill the part under the cursor and move on to the next
// part once it is whole: "1830" over 03:00 gives 18:30. Its events come as hooks: a change the
// user made (not one the owner set), the loss of the keyboard focus to a move of the user's
// (as a digit field counts it) and the pointer entering it.

#include <QTime>
#include <QTimeEdit>
#include <functional>

namespace lanewise {

class TimeControl : public QTimeEdit {
    Q_OBJECT
public:
    explicit TimeControl(bool showSeconds, QWidget* parent = nullptr);

    // The hours, minutes and seconds entered; 00:00:00 until the user changes them.
    QTime TimeValue() const { return time(); }
    void setTimeValue(const QTime& value);

    // Whether a seconds part is shown and edited; fixed when the control is made.
    bool ShowSeconds() const { return showSeconds_; }

    // The parts of the time. A part set out of its range (hours 0 to 23, minutes and seconds
    // 0 to 59) is held to the nearer end; setting one leaves the others as they are.
    int Hours() const { return time().hour(); }
    int Minutes() const { return time().minute(); }
    int Seconds() const { return time().second(); }
    void setHours(int hours);
    void setMinutes(int minutes);
    void setSeconds(int seconds);

    // After the user changed the time; a change the owner makes through the setters does not
    // raise it, so an owner that corrects the time from this hook does not run it again.
    std::function<void()> onValueChanged;
    std::function<void()> onLostFocus;
    std::function<void()> onMouseEnter;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void setParts(int hours, int minutes, int seconds);
    void typeDigit(int digit);

    bool showSeconds_;
    bool settingFromCode_ = false;
    // The part being typed and the digits typed into it so far (0: the next digit starts it).
    Section typedSection_ = NoSection;
    int typedDigits_ = 0;
    int typedValue_ = 0;
};

}  // namespace lanewise
