#pragma once
// Tells the main window when its controls need placing again: once for every change of the
// content area's size (live resizing included) and once when the window is restored from
// the minimised state. A pass for a new size runs once the event that resized the content has
// been handled: the main window's layout resizes the content from inside an animation of its
// geometry, and a pass turns the event loop in its pauses, where another resize would stop and
// delete that animation while it is still at work beneath the pass.

#include <QObject>
#include <QSize>
#include <functional>

class QWidget;

namespace lanewise {

class LayoutEvents : public QObject {
    Q_OBJECT
public:
    // Watches the content widget and the top-level window that holds it.
    explicit LayoutEvents(QWidget* content);

    // A pass made outside these events (the window's open event) tells its size here, so
    // that the same size does not cause a second pass.
    void laidOutAt(QSize size) { last_ = size; }

    std::function<void(QSize size)> onResized;
    std::function<void()> onRestored;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs a pass if the content's size is not the one last laid out.
    void tellSize();

    QWidget* content_;
    QSize last_;
    bool told_ = false;  // a pass is asked for and has not run yet
};

}  // namespace lanewise
