#include "platform/SingleInstance.h"

#include <QEvent>

namespace lanewise::detail {

CloseWatch::CloseWatch(QWidget* window) : QObject(window) {
    window->installEventFilter(this);
}

bool CloseWatch::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Close:
            closeRequested_ = true;
            break;
        case QEvent::Hide:
            // A close that was accepted hides the window right after its close event; a minimised
            // window's hide comes from the system.
            if (closeRequested_ && !event->spontaneous()) {
                closed_ = true;
            }
            break;
        case QEvent::Show:
            closeRequested_ = false;
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace lanewise::detail
