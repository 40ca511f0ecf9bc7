// The account window's properties and its 23 controls, in the order they are made.
#include "export/online/LapcloudSettingsWindow.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "platform/widgets/TabPanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace lanewise::online {

namespace {

constexpr int kUser1 = 0;
constexpr int kUser2 = 1;
constexpr int kUser3 = 2;

template <class W>
W* placed(W* control, const char* name, int left, int top, int width, int height) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(left, top, width, height);
    return control;
}

}  // namespace

void LapcloudSettingsWindow::Layout() {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(languageText(texts::LapcloudWindowTitle));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(333, 288);
}

void LapcloudSettingsWindow::CreateControls() {
    _CreateControls0();
}

void LapcloudSettingsWindow::_CreateControls0() {
    // Every text in the chosen language.
    const QString email = languageText(texts::LapcloudEmailLabel);
    const QString password = languageText(texts::LapcloudPasswordLabel);
    const QString automatic = languageText(texts::LapcloudAutoExport);
    const QString test = languageText(texts::LapcloudTestConnection);
    auto label = [this](const char* name, const QString& text, int l, int t, int w, int h) {
        return placed(new QLabel(text, this), name, l, t, w, h);
    };
    auto field = [this](const char* name, int l, int t, int w, int h, bool masked) {
        QLineEdit* edit = placed(new QLineEdit(this), name, l, t, w, h);
        if (masked) {
            edit->setEchoMode(QLineEdit::Password);
        }
        // Return in any field is OK: it is the window's default button.
        connect(edit, &QLineEdit::returnPressed, this, [this] { OKbutton->click(); });
        return edit;
    };
    auto box = [this, &automatic](const char* name, int l, int t, int w, int h) {
        return placed(new QCheckBox(automatic, this), name, l, t, w, h);
    };
    auto bevel = [this](const char* name, const QString& caption, int l, int t, int w, int h) {
        QPushButton* button = placed(new QPushButton(caption, this), name, l, t, w, h);
        button->setAutoDefault(false);
        return button;
    };

    TabPanel1 = placed(
        new TabPanel({languageText(texts::LapcloudTabUser1), languageText(texts::LapcloudTabUser2),
                      languageText(texts::LapcloudTabUser3)},
                     this),
        "TabPanel1", 13, 70, 304, 157);
    Label1 = label("Label1", email, 24, 108, 149, 20);
    Usernamefield = field("Usernamefield", 24, 133, 282, 22, false);
    Label2 = label("Label2", password, 24, 167, 149, 20);
    PasswordField = field("PasswordField", 24, 190, 282, 22, true);
    Label8 = label("Label8", email, 24, 108, 167, 20);
    Label3 = label("Label3", password, 24, 167, 113, 20);
    PasswordField2 = field("PasswordField2", 24, 190, 282, 22, true);
    Usernamefield2 = field("Usernamefield2", 24, 133, 282, 22, false);
    Label9 = label("Label9", email, 24, 108, 91, 20);
    Label10 = label("Label10", password, 24, 167, 112, 20);
    PasswordField3 = field("PasswordField3", 24, 190, 282, 22, true);
    Usernamefield3 = field("Usernamefield3", 24, 133, 282, 22, false);
    CheckBox2 = box("CheckBox2", 148, 108, 169, 20);
    CheckBox3 = box("CheckBox3", 149, 109, 167, 20);
    CheckBox4 = box("CheckBox4", 140, 108, 166, 20);
    CheckBox4->setVisible(false);
    CheckBox4->setEnabled(false);
    OKbutton = placed(new QPushButton(languageText(texts::LapcloudOK), this), "OKbutton", 237, 239,
                      80, 22);
    OKbutton->setDefault(true);
    Label5 = label("Label5", languageText(texts::LapcloudIntro1), 13, 0, 300, 25);
    Label6 = label("Label6", languageText(texts::LapcloudIntro2), 13, 20, 309, 25);
    Label7 = label("Label7", languageText(texts::LapcloudIntro3), 14, 40, 300, 25);
    BevelButton1 = bevel("BevelButton1", languageText(texts::LapcloudRegister), 13, 239, 82, 22);
    BevelButton2 = bevel("BevelButton2", test, 107, 239, 118, 22);
    BevelButton3 = bevel("BevelButton3", test, 107, 266, 118, 22);
    BevelButton3->setVisible(false);

    for (QWidget* c : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Usernamefield),
                       static_cast<QWidget*>(Label2), static_cast<QWidget*>(PasswordField),
                       static_cast<QWidget*>(CheckBox4)}) {
        TabPanel1->attach(c, kUser1);
    }
    for (QWidget* c : {static_cast<QWidget*>(Label8), static_cast<QWidget*>(Label3),
                       static_cast<QWidget*>(PasswordField2), static_cast<QWidget*>(Usernamefield2),
                       static_cast<QWidget*>(CheckBox3)}) {
        TabPanel1->attach(c, kUser2);
    }
    for (QWidget* c : {static_cast<QWidget*>(Label9), static_cast<QWidget*>(Label10),
                       static_cast<QWidget*>(PasswordField3), static_cast<QWidget*>(Usernamefield3),
                       static_cast<QWidget*>(CheckBox2)}) {
        TabPanel1->attach(c, kUser3);
    }
    // The focus order within each page: user 1 goes e-mail then password, users 2 and 3
    // password then e-mail, as their controls were made.
    setTabOrder(Usernamefield, PasswordField);
    setTabOrder(PasswordField, CheckBox4);
    setTabOrder(PasswordField2, Usernamefield2);
    setTabOrder(Usernamefield2, CheckBox3);
    setTabOrder(PasswordField3, Usernamefield3);
    setTabOrder(Usernamefield3, CheckBox2);
    setTabOrder(OKbutton, BevelButton1);
    setTabOrder(BevelButton1, BevelButton2);
    setTabOrder(BevelButton2, BevelButton3);

    connect(OKbutton, &QPushButton::clicked, this, [this] { OKbutton_Action(); });
    connect(BevelButton1, &QPushButton::clicked, this, [this] { BevelButton1_Action(); });
    connect(BevelButton2, &QPushButton::clicked, this, [this] { BevelButton2_Action(); });
    connect(BevelButton3, &QPushButton::clicked, this, [this] { BevelButton3_Action(); });
    TabPanel1->setValue(kUser1);
}

}  // namespace lanewise::online
