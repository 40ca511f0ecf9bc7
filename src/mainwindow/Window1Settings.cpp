// The main window's settings and help commands, the settings window's hold on the main
// window, the user settings file's writer and the zones from a test swim.
#include "mainwindow/Window1.h"

#include "mainwindow/Window1Parts.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "app/userfile/UserFile.h"
#include "export/online/LapcloudSettingsWindow.h"
#include "platform/DebugLog.h"
#include "platform/MessageBox.h"
#include "platform/SingleInstance.h"
#include "platform/UntoldKept.h"
#include "platform/widgets/Canvas.h"
#include "settings/HelpWindows.h"
#include "settings/SetUpWindow.h"
#include "settings/TestSwimZones.h"

namespace lanewise {

// Holds the settings and help windows, one instance of each. The factories capture the main window
// by reference; units and quickStart are given none because their windows need nothing from it.
class Window1::SettingsWindows : public QObject {
public:
    explicit SettingsWindows(Window1& w)
        : QObject(&w),
          setUp([&w] { return new settings::SetUpWindow(w.state_, *w.parts_, w); }),
          zones([&w] {
              // The window gets the zone calculation as a callback, so it can start it without
              // knowing Window1.
              return new settings::HRzonesExplanationWin([&w] { w.Calculatezonesfromtest(); });
          }),
          info([&w] { return new settings::InfoWindow(w.aboutscreen_); }),
          account([&w] {
              return new online::LapcloudSettingsWindow(w.state_, w.state_.TestBool, w.Socket1_,
                                                        *w.parts_);
          }) {}
    ~SettingsWindows() override { closeAll(); }

    // The holders themselves stay, so a window closed here can be shown again later.
    void closeAll() {
        setUp.close();
        zones.close();
        units.close();
        info.close();
        quickStart.close();
        account.close();
    }

    SingleInstance<settings::SetUpWindow> setUp;
    SingleInstance<settings::HRzonesExplanationWin> zones;
    SingleInstance<settings::UnitsWindow> units;
    SingleInstance<settings::InfoWindow> info;
    SingleInstance<settings::Window4> quickStart;
    SingleInstance<online::LapcloudSettingsWindow> account;
};

bool Window1::Parts::CreateUserFile1() {
    return w_.CreateUserFile1();
}

void Window1::Parts::ImportUserData1() {
    w_.ImportUserData1();
}

void Window1::Parts::setMainTitle(const QString& title) {
    w_.setWindowTitle(title);
}

void Window1::Parts::repaintCalendar() {
    if (auto* calendar = c_.Calender()) {
        calendar->repaint();
    }
}

void Window1::Parts::showAccountWindow() {
    w_.settingsWindows().account.show();
}

void Window1::Parts::showZonesExplanation() {
    w_.settingsWindows().zones.show();
}

// Creates the holder on first use. Code that must not create it, such as the finders and
// closeSettingsWindows, tests settingsWindows_ directly instead.
Window1::SettingsWindows& Window1::settingsWindows() {
    if (!settingsWindows_) {
        settingsWindows_ = new SettingsWindows(*this);
    }
    return *settingsWindows_;
}

void Window1::closeSettingsWindows() {
    if (settingsWindows_) {
        settingsWindows_->closeAll();
    }
}

bool Window1::SetUp_Action() {
    settingsWindows().setUp.show();
    return true;
}

bool Window1::Info_Action() {
    settingsWindows().info.show();
    return true;
}

bool Window1::HelpUnits_Action() {
    settingsWindows().units.show();
    return true;
}

bool Window1::HelpQuickStart_Action() {
    settingsWindows().quickStart.show();
    return false;
}

// Like the finders after it, returns null while no settings or help window has ever been asked
// for, and opens nothing itself.
settings::SetUpWindow* Window1::setUpWindow() const {
    return settingsWindows_ ? settingsWindows_->setUp.find() : nullptr;
}
settings::HRzonesExplanationWin* Window1::zonesExplanationWindow() const {
    return settingsWindows_ ? settingsWindows_->zones.find() : nullptr;
}
settings::UnitsWindow* Window1::unitsWindow() const {
    return settingsWindows_ ? settingsWindows_->units.find() : nullptr;
}
online::LapcloudSettingsWindow* Window1::accountWindow() const {
    return settingsWindows_ ? settingsWindows_->account.find() : nullptr;
}
settings::InfoWindow* Window1::infoWindow() const {
    return settingsWindows_ ? settingsWindows_->info.find() : nullptr;
}
settings::Window4* Window1::quickStartWindow() const {
    return settingsWindows_ ? settingsWindows_->quickStart.find() : nullptr;
}

bool Window1::CreateUserFile1() {
    // The lanewise:: prefix is needed: inside this method the bare name would find the member
    // function, which takes no arguments.
    const UserFileWrite write =
        lanewise::CreateUserFile1(state_, app_.ClubMember, state_.userFileGuard);
    // Tested apart from ok(), since a file can have been kept aside whether or not the write
    // succeeded. When both apply, the user sees this message first and the failure second.
    if (const auto kept = keptAsideMessage(write)) {
        MsgBox(languageText(userFileMessageText(*kept)).arg(write.keptAside), this);
        // Marked as told only after the message box has returned, so the record never runs ahead
        // of what the user was shown.
        untold::told({write.keptAside});
    }
    if (write.ok()) {
        return true;
    }
    qCWarning(lcLanewise) << "user settings file not written:" << write.error;
    MsgBox(languageText(texts::UserFileNotSaved), this);
    return false;
}

// Takes new zone limits from the selected log, saves them, reads them back, redraws the chart and
// reopens the settings window. The order matters: the limits must be in state_ before the file is
// written from it.
void Window1::Calculatezonesfromtest() {
    const settings::TestSwimZones test =
        settings::zonesFromTestSwim(state_.yeararray, state_.drawlogdate, state_.reallog);
    // Both refusals return before state_ is touched, so the old limits stay in force.
    switch (test.status) {
        case settings::TestSwimStatus::NoLog:
            MsgBox(languageText(texts::TestSwimNoLog), this);
            return;
        case settings::TestSwimStatus::NotTestSwim:
            MsgBox(languageText(texts::TestSwimNotSuitable), this);
            return;
        case settings::TestSwimStatus::Ok:
            break;
    }
    // The array counts from 0 and the zones from 1, so zones[0] is the limit of zone 1 and
    // zones[4] that of zone 5.
    state_.Zone1User1 = test.zones[0];
    state_.Zone2User1 = test.zones[1];
    state_.Zone3User1 = test.zones[2];
    state_.Zone4User1 = test.zones[3];
    state_.Zone5User1 = test.zones[4];
    // Reading the file back after a failed write would bring the old limits back; the new
    // ones stay in this window and the user has been told they are not saved.
    if (!CreateUserFile1()) {
        return;
    }
    ImportUserData1();
    // Comes after the read-back, so the chart is drawn from the state as reloaded.
    Chart();
    settingsWindows().zones.close();
    MsgBox(languageText(texts::TestSwimZonesSet), this);
    // The message box turns the event loop, so the main window may have begun to close while it
    // was up; opening the settings window then would put a new window on one that is going away.
    if (guard_.isClosing()) {
        return;
    }
    // Closed before it is shown, so that a settings window already open does not stay up with the
    // limits it was opened with. The pointer is set by now, because settingsWindows() was called
    // above.
    settingsWindows_->setUp.close();
    settingsWindows_->setUp.show();
}

}  // namespace lanewise
