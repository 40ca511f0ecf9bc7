// The window for a session entered by hand, and what it asks of the main window.
#include "mainwindow/Window1.h"

#include "newsession/NewSession.h"
#include "platform/SingleInstance.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/ListBoxPopup.h"

namespace lanewise {

// Serves as the host that the entry window calls back, and holds that window. It is a QObject
// child of the main window, whose state and controls it reaches through w_.
class Window1::NewSessionWindows : public QObject, public newsession::NewSessionHost {
public:
    explicit NewSessionWindows(Window1& w)
        : QObject(&w), w_(w), window([this] {
              // w_ is declared before window and so is already bound when this lambda is built;
              // the lambda relies on that order.
              return new newsession::NewSession({w_.state_, w_.state_.yeararray}, *this, w_);
          }) {}
    // The entry window keeps this object as its host, so it is closed before the host goes.
    ~NewSessionWindows() override { window.close(); }

    void repaintCalendar() override {
        if (auto* calendar = w_.controls_.Calender()) {
            calendar->repaint();
        }
    }
    void FindMax() override { w_.FindMax(); }
    void CreateMasterLog() override { w_.CreateMasterLog(); }
    // The viewport is repainted because Qt item views draw their rows there, and repaint() draws
    // at once where update() would wait for the event loop.
    void repaintLogTables() override {
        if (auto* list = w_.controls_.LogDetails()) {
            list->viewport()->repaint();
        }
        if (auto* table = w_.controls_.SetDetails()) {
            table->viewport()->repaint();
        }
    }

    Window1& w_;
    SingleInstance<newsession::NewSession> window;
};

bool Window1::NewSess_Action() {
    // Built on the first command and reused by later ones; until then the two methods below find a
    // null pointer and do nothing.
    if (!newSessionWindows_) {
        newSessionWindows_ = new NewSessionWindows(*this);
    }
    newSessionWindows_->window.show();
    return true;
}

newsession::NewSession* Window1::newSessionWindow() const {
    return newSessionWindows_ ? newSessionWindows_->window.find() : nullptr;
}

void Window1::closeNewSessionWindow() {
    if (newSessionWindows_) {
        newSessionWindows_->window.close();
    }
}

}  // namespace lanewise
