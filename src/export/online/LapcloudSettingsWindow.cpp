#include "export/online/LapcloudSettingsWindow.h"

#include "export/online/OnlineSettings.h"
#include "platform/DebugLog.h"
#include "platform/FileDialogs.h"
#include "platform/Files.h"
#include "platform/OpenUrl.h"
#include "platform/widgets/FitTexts.h"
#include "platform/widgets/TabPanel.h"

#include <QCheckBox>
#include <QLineEdit>

namespace lanewise::online {

LapcloudSettingsWindow::LapcloudSettingsWindow(UserFileFields& settings, bool& TestBool,
                                               Socket1& socket, LapcloudSettingsHost& host)
    : QWidget(nullptr), settings_(settings), TestBool_(TestBool), socket_(socket), host_(host) {
    Layout();
    CreateControls();
    TabPanel1_Open();
    Usernamefield_Open();
    Event_Open();
    makeRoomForTexts(this);
}

void LapcloudSettingsWindow::Event_Open() {
    PasswordField->setText(settings_.User1Password);
    PasswordField2->setText(settings_.User2Password);
    PasswordField3->setText(settings_.User3Password);
    Usernamefield->setText(settings_.User1Email);
    Usernamefield2->setText(settings_.User2Email);
    Usernamefield3->setText(settings_.User3Email);
    if (settings_.AutoExport1 == 1) {
        CheckBox4->setChecked(true);
    }
    if (settings_.AutoExport2 == 1) {
        CheckBox3->setChecked(true);
    }
    if (settings_.AutoExport3 == 1) {
        CheckBox2->setChecked(true);
    }
}

void LapcloudSettingsWindow::OKbutton_Action() {
    settings_.User1Email = Usernamefield->text();
    settings_.User2Email = Usernamefield2->text();
    settings_.User3Email = Usernamefield3->text();
    settings_.User1Password = PasswordField->text();
    settings_.User2Password = PasswordField2->text();
    settings_.User3Password = PasswordField3->text();
    qCDebug(lcLanewise) << (CheckBox4->isChecked() ? "BOX IS CHECKED" : "BOX IS unCHECKED");
    settings_.AutoExport1 = CheckBox4->isChecked() ? 1 : 0;
    settings_.AutoExport2 = CheckBox3->isChecked() ? 1 : 0;
    settings_.AutoExport3 = CheckBox2->isChecked() ? 1 : 0;
    host_.CreateUserFile1();
    host_.ImportUserData1();
    close();
}

void LapcloudSettingsWindow::BevelButton1_Action() {
    openWebLink(registrationUrl());
}

Account LapcloudSettingsWindow::shownAccount() const {
    switch (TabPanel1->value()) {
        case 1:
            return {Usernamefield2->text(), PasswordField2->text()};
        case 2:
            return {Usernamefield3->text(), PasswordField3->text()};
        default:
            return {Usernamefield->text(), PasswordField->text()};
    }
}

void LapcloudSettingsWindow::postTest(const QByteArray& body) {
    TestBool_ = true;
    socket_.postTest(body, shownAccount());
}

void LapcloudSettingsWindow::BevelButton2_Action() {
    postTest(QByteArrayLiteral("TESTING"));
}

void LapcloudSettingsWindow::BevelButton3_Action() {
    const std::optional<QString> path = GetOpenFile(QString(), this);
    if (!path) {
        return;
    }
    const std::optional<QByteArray> content = readFileBytes(*path);
    if (!content) {
        return;
    }
    postTest(*content);
}

}  // namespace lanewise::online
