#pragma once
// Tells the main window when its controls need placing again: once for every change of the
// content area's size (live resizing included) and once when the window is restored from
// the minimised state.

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
    QWidget* content_;
    QSize last_;
};

}  // namespace lanewise
