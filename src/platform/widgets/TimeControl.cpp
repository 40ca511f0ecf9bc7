#include "platform/widgets/TimeControl.h"

namespace lanewise {

TimeControl::TimeControl(bool showSeconds, QWidget* parent) : QTimeEdit(parent) {
    // A fixed 24-hour form: the entry must read the same whatever the system's time format.
    setDisplayFormat(showSeconds ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
    setTime(QTime(0, 0));
}

}  // namespace lanewise
