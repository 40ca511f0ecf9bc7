#pragma once
// The online-service account window: an e-mail address, a password and the automatic-export
// choice for each of the three watch users, one user a tab page. OK stores them in the main
// window and its user settings file; Register opens the service's registration page; Test
// Connection posts a test with what is typed on the page shown. Its texts are the service's
// own, the same in every language.

#include "app/userfile/UserFileFields.h"
#include "export/online/Socket1.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lanewise {

class TabPanel;

namespace online {

// The main window as the account window sees it.
class LapcloudSettingsHost {
public:
    // Writes the user settings file from the main window's settings; false (and the user
    // told) when it could not be written.
    virtual bool CreateUserFile1() = 0;
    // Reads the user settings file back into the main window and redraws it.
    virtual void ImportUserData1() = 0;

protected:
    ~LapcloudSettingsHost() = default;
};

class LapcloudSettingsWindow : public QWidget {
    Q_OBJECT
public:
    // settings, TestBool and the client are the main window's, which outlives the window.
    LapcloudSettingsWindow(UserFileFields& settings, bool& TestBool, Socket1& socket,
                           LapcloudSettingsHost& host);

    TabPanel* TabPanel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Usernamefield = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* PasswordField = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* PasswordField2 = nullptr;
    QLineEdit* Usernamefield2 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit* PasswordField3 = nullptr;
    QLineEdit* Usernamefield3 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QPushButton* OKbutton = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QPushButton* BevelButton1 = nullptr;
    QPushButton* BevelButton2 = nullptr;
    QPushButton* BevelButton3 = nullptr;

    void Event_Open();
    void OKbutton_Action();
    // Register.
    void BevelButton1_Action();
    // Test Connection, with the page's typed account.
    void BevelButton2_Action();
    // The hidden test: a chosen file's content as the body.
    void BevelButton3_Action();
    void TabPanel1_Open() {}
    void Usernamefield_Open() {}

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    // The account typed on the page shown.
    Account shownAccount() const;
    void postTest(const QByteArray& body);

    UserFileFields& settings_;
    bool& TestBool_;
    Socket1& socket_;
    LapcloudSettingsHost& host_;
};

}  // namespace online
}  // namespace lanewise
