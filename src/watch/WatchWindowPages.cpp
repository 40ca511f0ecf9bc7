// The watch set-up window's tab pages: one set of user groups moved onto whichever user page
// is shown, the alarm and display groups on page 3, the page background, and the change of
// page that reads the page being left back and refuses the change while a value failed.
#include "watch/WatchWindow.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "platform/DebugLog.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/TabPanel.h"

#include <QGroupBox>
#include <QPainter>

namespace lanewise::watch {

namespace {

constexpr int kAlarmPage = 3;
const QColor kPageColour(0xF0, 0xF0, 0xF0);

}  // namespace

int WatchWindow::chooseUser() const {
    const int page = TabPanel1_->value();
    return page >= 0 && page <= 2 ? page : 0;
}

void WatchWindow::showGroup(QWidget* group, bool visible) {
    TabPanel1_->setControlVisible(group, visible);
}

void WatchWindow::displayGraphics(int page) {
    const struct {
        QWidget* group;
        QRect place;
    } places[] = {
        {GroupBoxGender_, {46, 71, 211, 50}},       {GroupBoxUnits_, {46, 30, 211, 50}},
        {GroupBoxWeight_, {46, 112, 211, 50}},      {GroupBoxArm_, {46, 194, 211, 50}},
        {GroupBoxPoolLength_, {46, 235, 211, 50}},  {GroupBoxHeartRate_, {288, 30, 211, 50}},
        {GroupBoxVibration_, {288, 112, 211, 156}}, {GroupBoxAge_, {46, 153, 211, 50}},
    };
    // A group keeps the size its texts gave it.
    for (const auto& p : places) {
        placeInWindow(p.group, QRect(p.place.topLeft(), p.group->size()));
        showGroup(p.group, true);
        TabPanel1_->attach(p.group, page);
    }
}

void WatchWindow::hideGraphics() {
    for (QGroupBox* group :
         {GroupBoxGender_, GroupBoxUnits_, GroupBoxWeight_, GroupBoxArm_, GroupBoxPoolLength_,
          GroupBoxHeartRate_, GroupBoxVibration_, GroupBoxAge_}) {
        showGroup(group, false);
    }
}

void WatchWindow::displayAlarmLCDGraphics() {
    placeInWindow(GroupBoxUserNo_, QRect(QPoint(46, 68), GroupBoxUserNo_->size()));
    showGroup(GroupBoxUserNo_, true);
    TabPanel1_->attach(GroupBoxUserNo_, kAlarmPage);
    placeInWindow(GroupBoxLCD_, QRect(QPoint(46, 117), GroupBoxLCD_->size()));
    TabPanel1_->attach(GroupBoxLCD_, kAlarmPage);
    showGroup(GroupBoxLCD_, true);
    placeInWindow(GroupBoxAlarm_, QRect(QPoint(288, 68), GroupBoxAlarm_->size()));
    TabPanel1_->attach(GroupBoxAlarm_, kAlarmPage);
    showGroup(GroupBoxAlarm_, true);
}

void WatchWindow::hideAlarmLCDGraphics() {
    showGroup(GroupBoxUserNo_, false);
    showGroup(GroupBoxLCD_, false);
    showGroup(GroupBoxAlarm_, false);
}

void WatchWindow::TabPanel1_Open() {
    displayGraphics(0);
    displayUser(0);
    app_.previous = 0;
    app_.prevPanel = 0;
    // A window closed on the alarm page left the count up: the first change of page would
    // read the hidden alarm page back instead of user 1's form.
    app_.alarmPanel = 0;
    displayAlarmLCD();
    const TextId tabs[] = {texts::WatchTabUser1, texts::WatchTabUser2, texts::WatchTabUser3,
                           texts::WatchTabAlarm};
    for (int k = 0; k < 4; ++k) {
        TabPanel1_->setCaption(k, languageText(tabs[k]));
    }
}

void WatchWindow::resetToFirstPage() {
    placingPage_ = true;
    TabPanel1_->setValue(0);
    placingPage_ = false;
    TabPanel1_->attach(Canvas1_, 0);
    hideAlarmLCDGraphics();
    displayGraphics(0);
    app_.prevPanel = 0;
    app_.previous = 0;
    app_.alarmPanel = 0;
}

void WatchWindow::TabPanel1_Change() {
    if (placingPage_) {
        return;
    }
    qCDebug(lcLanewise).noquote() << " In TabPanel.Change";
    const int v = TabPanel1_->value();
    if (v >= 0 && v <= 2) {
        TabPanel1_->attach(Canvas1_, v);
        hideAlarmLCDGraphics();
        displayGraphics(v);
        if (app_.alarmPanel > 0) {
            getAlarmLCD();
            app_.alarmPanel = 0;
        } else {
            getUserInput(app_.prevPanel);
        }
        displayUser(v);
    } else if (v == kAlarmPage) {
        TabPanel1_->attach(Canvas1_, kAlarmPage);
        hideGraphics();
        displayAlarmLCDGraphics();
        app_.alarmPanel += 1;
        getUserInput(app_.prevPanel);
        displayAlarmLCD();
    } else {
        return;
    }
    if (app_.inValidVal) {
        // Refused: the form now holds page v's values, so the run this raises reads them back
        // into page v's own record and shows the page that was left again.
        app_.inValidVal = false;
        app_.prevPanel = v;
        TabPanel1_->setValue(app_.previous);
        return;
    }
    app_.previous = v;
    app_.prevPanel = v;
}

void WatchWindow::Canvas1_Paint(QPainter& painter) {
    const int v = TabPanel1_->value();
    if (v < 0 || v > kAlarmPage) {
        return;
    }
    TabPanel1_->attach(Canvas1_, v);
    painter.fillRect(QRect(0, 2, Canvas1_->width(), Canvas1_->height()), kPageColour);
    if (v == kAlarmPage) {
        displayAlarmLCDGraphics();
    }
}

}  // namespace lanewise::watch
