#pragma once
// A month calendar whose selected date the owner reads, and which tells the owner when the
// user picks another date. It starts on today's date.

#include <QCalendarWidget>
#include <QDate>
#include <functional>

namespace lanewise {

class CalendarControl : public QCalendarWidget {
    Q_OBJECT
public:
    explicit CalendarControl(QWidget* parent = nullptr);

    QDate SelectedDate() const { return selectedDate(); }
    void setSelectedDate(const QDate& date) { QCalendarWidget::setSelectedDate(date); }

    // Raised after the selected date changed.
    std::function<void()> SelectedChanged;
};

}  // namespace lanewise
