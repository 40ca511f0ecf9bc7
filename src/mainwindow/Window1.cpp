#include "mainwindow/Window1.h"

#include "app/App.h"
#include "app/MenuBarView.h"
#include "platform/DebugLog.h"
#include "platform/SingleInstance.h"

#include <QCloseEvent>

namespace lanewise {

namespace {

SingleInstance<Window1>& mainWindows() {
    static SingleInstance<Window1> instances = [] {
        SingleInstance<Window1> s;
        // The window deletes itself once none of its handlers is running.
        s.setManualDelete(true);
        return s;
    }();
    return instances;
}

}  // namespace

Window1::Busy::Busy(Window1* w) : w_(w) { ++w_->busy_; }

Window1::Busy::~Busy() {
    if (--w_->busy_ == 0 && w_->deleteWhenIdle_) {
        w_->deleteLater();
    }
}

Window1::Window1() {
    setObjectName(QStringLiteral("Window1"));
    setWindowTitle(QStringLiteral("LanewisePro"));
    resize(1200, 700);
    menuBar_ = new MenuBarView(menuBar1(), this);
    setMenuBar(menuBar_);
    connect(menuBar_, &MenuBarView::languageChosen, this, &Window1::languageChosen);
}

Window1::~Window1() = default;

Window1* Window1::current() { return mainWindows().find(); }

Window1* Window1::instance() { return mainWindows().get(); }

Window1* Window1::showWindow() {
    bool created = false;
    Window1* w = mainWindows().show(&created);
    if (created) {
        w->Event_Open();
    }
    return w;
}

void Window1::closeWindow() { mainWindows().close(); }

void Window1::Event_Open() {
    Busy busy(this);
    qCDebug(lcLanewise) << "window1 open";
    closeLanguageWindows();
}

void Window1::closeLanguageWindows() {
    if (App* app = App::instance()) {
        app->languageWindow().close();
        app->loadingWindow().close();
    }
}

void Window1::languageChosen(const QString& caption) {
    Busy busy(this);
    if (App* app = App::instance()) {
        app->AddLanguageMenu_Action(caption);
    }
}

void Window1::Event_Close() { qCDebug(lcLanewise) << "WINDOW CLOSE"; }

void Window1::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    closing_ = true;
    Event_Close();
    event->accept();
    if (busy_ > 0) {
        deleteWhenIdle_ = true;
    } else {
        deleteLater();
    }
}

}  // namespace lanewise
