/*
 * Filters the events of the content widget and its window, queueing one size check for a burst of
 * resizes and reporting a restore directly.
 */
#include "mainwindow/controls/LayoutEvents.h"

#include <QEvent>
#include <QWidget>
#include <QWindowStateChangeEvent>

namespace lanewise {

LayoutEvents::LayoutEvents(QWidget* content) : QObject(content), content_(content) {
    content_->installEventFilter(this);
    if (QWidget* top = content_->window(); top != content_) {
        top->installEventFilter(this);
    }
}

bool LayoutEvents::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content_ && event->type() == QEvent::Resize) {
        // Further resizes before the queued call add nothing, since tellSize reads the size
        // current when it runs.
        if (!told_) {
            told_ = true;
            QMetaObject::invokeMethod(this, &LayoutEvents::tellSize, Qt::QueuedConnection);
        }
    } else if (watched == content_->window() && event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        const bool wasMinimised = change->oldState() & Qt::WindowMinimized;
        const bool isMinimised = content_->window()->windowState() & Qt::WindowMinimized;
        if (wasMinimised && !isMinimised && onRestored) {
            onRestored();
        }
    }
    return QObject::eventFilter(watched, event);
}

void LayoutEvents::tellSize() {
    // Cleared before onResized, so a resize that arrives during the pass can queue another check.
    told_ = false;
    const QSize size = content_->size();
    if (size != last_) {
        // Stored before the callback, so a nested check at the same size starts no second pass.
        last_ = size;
        if (onResized) {
            onResized(size);
        }
    }
}

}  // namespace lanewise
