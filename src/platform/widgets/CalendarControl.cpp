#include "platform/widgets/CalendarControl.h"

#include "platform/Clock.h"

namespace lanewise {

CalendarControl::CalendarControl(QWidget* parent) : QCalendarWidget(parent) {
    setMinimumDate(QDate(1, 1, 1));
    setMaximumDate(QDate(9999, 12, 31));
    QCalendarWidget::setSelectedDate(today());
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    connect(this, &QCalendarWidget::selectionChanged, this, [this] {
        if (SelectedChanged) {
            SelectedChanged();
        }
    });
}

}  // namespace lanewise
