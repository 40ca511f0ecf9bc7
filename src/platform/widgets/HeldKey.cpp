/*
 * Follows one key through an event filter on the application object, which sees events before
 * their receivers do. The filter sets and clears one flag that isDown() reads, and it lets the
 * events through. The application object must exist before a HeldKey is made.
 */
#include "platform/widgets/HeldKey.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

namespace lanewise {

HeldKey::HeldKey(Qt::Key key, QObject* parent) : QObject(parent), key_(key) {
    QCoreApplication::instance()->installEventFilter(this);
}

HeldKey::~HeldKey() {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->removeEventFilter(this);
    }
}

bool HeldKey::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        // A press that a shortcut takes comes as ShortcutOverride with no KeyPress after it, so
        // either sets the flag; setting it twice changes nothing.
        case QEvent::ShortcutOverride:
            if (static_cast<QKeyEvent*>(event)->key() == key_) {
                down_ = true;
            }
            break;
        case QEvent::KeyRelease: {
            // A held key repeats as release and press pairs; only the last release lets go.
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == key_ && !key->isAutoRepeat()) {
                down_ = false;
            }
            break;
        }
        case QEvent::ApplicationStateChange:
            if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() !=
                Qt::ApplicationActive) {
                down_ = false;
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace lanewise
