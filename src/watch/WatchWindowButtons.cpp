// The watch set-up window's command buttons, each at its press: read the watch, restore the
// factory values, save and load the watch users file, write the watch. The two that save and
// write read the form back first and go on only when every value passed and the records are
// within the form's ranges. LoadWatch and SetWatch are enabled while a watch answers and no
// transfer runs.
#include "watch/WatchWindow.h"

#include "platform/MessageBox.h"
#include "platform/widgets/PressButtons.h"
#include "platform/widgets/TabPanel.h"
#include "watch/WatchCore.h"

#include <QLabel>

namespace lanewise::watch {

namespace {

constexpr int kAlarmPage = 3;

}  // namespace

bool WatchWindow::watchAnswers() const {
    const DeviceLinkState& s = link_.state();
    return s.PODCONNECT && s.Connected;
}

void WatchWindow::setTransferButtons(bool enabled) {
    LoadWatch_->setEnabled(enabled);
    SetWatch_->setEnabled(enabled);
}

void WatchWindow::podChanged() {
    held([this] {
        if (!transferRunning_) {
            setTransferButtons(watchAnswers());
        }
    });
}

void WatchWindow::watchSetUp() {
    held([this] {
        // The form goes back to page 0 first, without being read back: it is about to show
        // user 1, and a later read-back must store that into user 1's record.
        resetToFirstPage();
        uploadWatch();
        displayUser(0);
        displayAlarmLCD();
    });
}

void WatchWindow::uploadWatch() {
    transferRunning_ = true;
    setTransferButtons(false);
    const ReadOutcome outcome = watch::uploadWatch(link_, app_);
    transferRunning_ = false;
    setTransferButtons(outcome != ReadOutcome::NoAnswer && watchAnswers());
    const QString message = readMessage(outcome);
    if (!message.isEmpty() && !guard_.isClosing()) {
        MsgBox(message, this);
    }
}

void WatchWindow::set_Watch() {
    transferRunning_ = true;
    setTransferButtons(false);
    const SetWatchResult result = watch::set_Watch(link_, app_);
    transferRunning_ = false;
    setTransferButtons(result.outcome != WriteOutcome::NoAnswer && watchAnswers());
    const QString message = writeMessage(result.outcome);
    if (!message.isEmpty() && !guard_.isClosing()) {
        MsgBox(message, this);
    }
}

void WatchWindow::saveUser() {
    if (userFileExists() && askOkCancel(replaceQuestion(), this) != MessageAnswer::Ok) {
        return;
    }
    const QString message = saveMessage(saveUserFile(app_));
    if (!message.isEmpty()) {
        MsgBox(message, this);
    }
}

void WatchWindow::readUserFile() {
    const QString message = loadMessage(watch::readUserFile(app_));
    if (!message.isEmpty()) {
        MsgBox(message, this);
    }
}

bool WatchWindow::LoadWatch_MouseDown() {
    f_.visited1 += 1;
    uploadWatch();
    displayUser(chooseUser());
    displayAlarmLCD();
    return false;
}

bool WatchWindow::Factory_MouseDown() {
    f_.visited1 += 1;
    defaultValues(app_);
    displayUser(chooseUser());
    LabelPoolError_->hide();
    displayAlarmLCD();
    return false;
}

bool WatchWindow::LoadUser_MouseDown() {
    f_.visited1 += 1;
    readUserFile();
    displayUser(chooseUser());
    displayAlarmLCD();
    return false;
}

bool WatchWindow::Save_MouseDown() {
    f_.visited += 1;
    if (readBackForWrite() && recordsInRange()) {
        saveUser();
        f_.visited = 0;
    }
    return false;
}

bool WatchWindow::SetWatch_MouseDown() {
    f_.visited += 1;
    if (readBackForWrite() && recordsInRange()) {
        set_Watch();
        f_.visited = 0;
    }
    return false;
}

bool WatchWindow::readBackForWrite() {
    if (TabPanel1_->value() == kAlarmPage) {
        // The hidden user fields hold whichever user was shown last; only the page on show is
        // read back, and this press alone decides.
        app_.isCorrect = false;
        app_.inValidVal = false;
    } else {
        getUserInput(chooseUser());
    }
    getAlarmLCD();
    return !app_.inValidVal;
}

bool WatchWindow::recordsInRange() {
    const std::vector<RangeFailure> failures = outOfRange(app_);
    if (failures.empty()) {
        return true;
    }
    // The record is shown on its page, which the change of page reaches after reading back
    // the page on show (it has just passed), and read back so its checks fail as on a press.
    const int page = failures.front().page;
    if (TabPanel1_->value() != page) {
        TabPanel1_->setValue(page);
    }
    if (TabPanel1_->value() != page) {
        return false;
    }
    if (page == kAlarmPage) {
        app_.inValidVal = false;
        getAlarmLCD();
    } else {
        getUserInput(page);
    }
    if (app_.inValidVal) {
        return false;
    }
    // What the read-back leaves out of range waits for the user: a mode the menu has no row
    // for, a weight in the other units. Its check fails as on a press, the record unchanged.
    for (const RangeFailure& failure : outOfRange(app_)) {
        if (failure.page != page) {
            continue;
        }
        showRecordFailure(page, failure.field);
        break;
    }
    return false;
}

}  // namespace lanewise::watch
