#pragma once
// A time entry of hours and minutes, with or without seconds, whose value the owner reads.

#include <QTime>
#include <QTimeEdit>

namespace lanewise {

class TimeControl : public QTimeEdit {
    Q_OBJECT
public:
    explicit TimeControl(bool showSeconds, QWidget* parent = nullptr);

    // The hours, minutes and seconds entered; 00:00:00 until the user changes them.
    QTime TimeValue() const { return time(); }
    void setTimeValue(const QTime& value) { setTime(value); }
};

}  // namespace lanewise
