// The main window's club commands and the switch of the main window to another member's
// files.
#include "mainwindow/Window1.h"

#include "settings/club/ClubHelpWindows.h"
#include "settings/club/ClubMembers.h"
#include "settings/club/ClubWindow.h"

#include <QPointer>
#include <QTimer>

namespace lanewise {

class Window1::ClubSwitch : public settings::club::ClubHost {
public:
    ClubSwitch(AppState& app, ShellHooks hooks) : app_(app), hooks_(std::move(hooks)) {}

    QString clubMember() const override { return app_.ClubMember; }

    void switchMember(const QString& member, bool titled) override {
        QPointer<Window1> old = hooks_.current ? hooks_.current() : nullptr;
        // Only a window about to close loses its pod timers; one that stays keeps them.
        if (old) {
            old->stopPodTimers();
        }
        app_.ClubMember = member;
        if (old) {
            old->closeWindow();
        }
        // A closed window waits to be deleted until the event loop turns again.
        const QPointer<Window1> fresh =
            old ? old->showWindow() : (hooks_.show ? hooks_.show() : nullptr);
        if (!titled || !fresh || fresh->isClosing()) {
            return;
        }
        const Window1State& s = fresh->state_;
        if (const auto title = club::memberTitle({s.User1, s.User2, s.User3}, app_.ClubMember)) {
            fresh->setWindowTitle(*title);
        }
    }

private:
    AppState& app_;
    ShellHooks hooks_;
};

void Window1::closeWindow() {
    close();
}

Window1* Window1::showWindow() {
    return shellHooks_.show ? shellHooks_.show() : nullptr;
}

void Window1::stopPodTimers() {
    for (QTimer* timer :
         {controls_.HrConnect(), controls_.initialplugin(), controls_.ChargeLoopTimer()}) {
        if (timer) {
            timer->stop();
        }
    }
}

bool Window1::ClubSetup_Action() {
    auto& windows = settings::club::ClubWindow::instance();
    bool created = false;
    settings::club::ClubWindow* club = windows.get(&created);
    if (created) {
        // Without a shell the switch can only reach this window.
        ShellHooks hooks = shellHooks_;
        if (!hooks.current) {
            QPointer<Window1> self(this);
            hooks.current = [self]() -> Window1* {
                return self && !self->isClosing() ? self.data() : nullptr;
            };
        }
        club->open(std::make_unique<ClubSwitch>(app_, std::move(hooks)));
    }
    windows.show();
    return true;
}

bool Window1::ClubsWhatisclubmode_Action() {
    settings::club::ClubHelpWin::instance().show();
    return true;
}

}  // namespace lanewise
