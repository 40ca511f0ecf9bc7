// The settings window's open event, its layout step and its handlers.
#include "settings/SetUpWindow.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "app/userfile/OlderUserFileWriter.h"
#include "platform/Text.h"
#include "platform/widgets/FitTexts.h"
#include "settings/SetUpLayout.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace lanewise::settings {

namespace {

// The controls of one watch user, by name.
struct UserControls {
    const char* radio;
    const char* name;
    const char* weight;
    const char* group;
    const char* popup;
    const char* age;
    std::array<const char*, 5> zones;  // zone 5 down to zone 1
    const char* ageButton;
    const char* maxHRButton;
    const char* zonesTestButton;
    const char* calculator;
};

// The numbers in the names follow no common rule: user 1's weight is in TextField8 and user 3's in
// TextField6, while the method buttons of users 2 and 3 end in 1 and 2. The names are therefore
// looked up by user and cannot be put together from the user's number.
constexpr std::array<UserControls, 3> kUserControls = {{
    {"RadioButton1",
     "TextField1",
     "TextField8",
     "User1groupbox",
     "PopupMenu1",
     "AgeField",
     {"Zone5Field", "Zone4Field", "Zone3Field", "Zone2Field", "Zone1Field"},
     "AgeButton",
     "MaxHRButton",
     "ZonestestButton",
     "ZoneCalculator"},
    {"RadioButton2",
     "TextField2",
     "TextField7",
     "User2groupbox",
     "PopupMenu2",
     "AgeField2",
     {"Zone5Field2", "Zone4Field2", "Zone3Field2", "Zone2Field2", "Zone1Field2"},
     "AgeButton1",
     "MaxHRButton1",
     "ZonestestButton1",
     "ZoneCalculator13"},
    {"RadioButton3",
     "TextField3",
     "TextField6",
     "User3groupbox",
     "PopupMenu3",
     "AgeField3",
     {"Zone5Field3", "Zone4Field3", "Zone3Field3", "Zone2Field3", "Zone1Field3"},
     "AgeButton2",
     "MaxHRButton2",
     "ZonestestButton2",
     "ZoneCalculator14"},
}};

// The spare buttons: each repeats one method on one group without looking at its radios.
struct SpareButton {
    const char* name;
    int user;
    ZoneMethod method;
};

// The suffixes do not give the user: ZoneCalculator12 belongs to user 1 and ZoneCalculator1 to
// user 2. The names have to match those in the control table, where the constructor finds the
// buttons to connect.
constexpr SpareButton kSpareButtons[] = {
    {"MAXHRcalculate", 1, ZoneMethod::Age},
    {"MAXHRcalculate1", 2, ZoneMethod::Age},
    {"MAXHRcalculate11", 3, ZoneMethod::Age},
    {"ZoneCalculator1", 2, ZoneMethod::MaxHR},
    {"ZoneCalculator11", 3, ZoneMethod::MaxHR},
    {"ZoneCalculator12", 1, ZoneMethod::ZonesTest},
    {"ZoneCalculator121", 2, ZoneMethod::ZonesTest},
    {"ZoneCalculator1211", 3, ZoneMethod::ZonesTest},
};

const UserControls& userControls(int user) {
    // Users count from 1 and the index is not checked, so callers pass 1 to 3.
    return kUserControls[static_cast<std::size_t>(user - 1)];
}

QString name(const char* text) {
    return QString::fromLatin1(text);
}

}  // namespace

SetUpWindow::SetUpWindow(Window1State& state, SetUpHost& host, Window1Steps& steps)
    : QWidget(nullptr, Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                           Qt::WindowTitleHint),
      state_(state),
      host_(host),
      steps_(steps) {
    setObjectName(QStringLiteral("SetUpWindow"));
    setWindowTitle(QStringLiteral("Set Up"));
    setFixedSize(545, 356);
    // Comes before the connections, because control() finds the widgets in the map this call
    // fills. The radio buttons it checks reach no handler, as none is connected yet.
    createControls();

    auto* metric = control<QRadioButton>(QStringLiteral("Metricbutton"));
    auto* imperial = control<QRadioButton>(QStringLiteral("Imperialbutton"));
    // On a switch both buttons emit toggled, also the one going off; without the test the handler
    // of the units being left would run too.
    connect(metric, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            Metricbutton_Action();
        }
    });
    connect(imperial, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            Imperialbutton_Action();
        }
    });
    connect(control<QPushButton>(QStringLiteral("Okay")), &QPushButton::clicked, this,
            [this] { Okay_Action(); });
    connect(control<QPushButton>(QStringLiteral("Cancel")), &QPushButton::clicked, this,
            [this] { Cancel_Action(); });
    for (int user = 1; user <= 3; ++user) {
        const UserControls& c = userControls(user);
        connect(control<QRadioButton>(name(c.radio)), &QRadioButton::toggled, this,
                [this, user](bool on) {
                    if (on) {
                        userSelected(user);
                    }
                });
        connect(control<QLineEdit>(name(c.name)), &QLineEdit::textChanged, this,
                [this, user] { nameChanged(user); });
        connect(control<QComboBox>(name(c.popup)), &QComboBox::currentIndexChanged, this,
                [this, user](int row) { strokeChanged(user, row); });
        connect(control<QPushButton>(name(c.calculator)), &QPushButton::clicked, this,
                [this, user] { calculatePressed(user); });
    }
    for (const SpareButton& spare : kSpareButtons) {
        connect(control<QPushButton>(name(spare.name)), &QPushButton::clicked, this,
                [this, spare] { calculate(spare.user, spare.method); });
    }
    connect(control<QPushButton>(QStringLiteral("LapcloudSettings")), &QPushButton::clicked, this,
            [this] { host_.showAccountWindow(); });

    // Captions come first, because they set the button widths that Event_Open's layout step reads.
    // Event_Open in turn needs the handlers connected above: they show the stored user's zone
    // group and guard the stroke rows.
    openControls();
    Event_Open();
}

void SetUpWindow::Event_Open() {
    setWindowTitle(languageText(texts::SetUpTitle));
    sizeobjects();
    setWindowState(windowState() & ~Qt::WindowFullScreen);
    setFixedSize(545, 356);

    auto* heading = control<QLabel>(QStringLiteral("Label1"));
    if (state_.Metric) {
        // At construction this button is already checked, so the call sends no signal and
        // Metricbutton_Action does not run; the heading and the weights are set here and below. In
        // the imperial case the handler does run, and its heading is then replaced by the opening
        // one.
        control<QRadioButton>(QStringLiteral("Metricbutton"))->setChecked(true);
        heading->setText(languageText(texts::SetUpOpenHeadingKg));
    } else {
        control<QRadioButton>(QStringLiteral("Imperialbutton"))->setChecked(true);
        heading->setText(languageText(texts::SetUpOpenHeadingLbs));
    }

    const SetUpForm form = formFrom(state_);
    for (int user = 1; user <= 3; ++user) {
        // A name that differs from the field's text fires nameChanged, which selects that user for
        // the moment.
        control<QLineEdit>(name(userControls(user).name))
            ->setText(form.users[static_cast<std::size_t>(user - 1)].name);
    }
    showWeights();
    for (int user = 1; user <= 3; ++user) {
        const UserControls& c = userControls(user);
        const UserForm& u = form.users[static_cast<std::size_t>(user - 1)];
        control<QLineEdit>(name(c.age))->setText(u.age);
        for (std::size_t z = 0; z < c.zones.size(); ++z) {
            control<QLineEdit>(name(c.zones[z]))->setText(u.zones[z]);
        }
    }
    for (int user = 1; user <= 3; ++user) {
        auto* popup = control<QComboBox>(name(userControls(user).popup));
        // Adding to an empty menu would select its first row; the selection below is the one
        // that counts.
        const QSignalBlocker blocker(popup);
        // formFrom checked the stored rows against the length of this same list, so they fit the
        // menu.
        popup->addItems(state_.s);
        // With no row selected, setting a stored row 0 in the next loop is a real change and fires
        // strokeChanged, which moves the menu to row 1. If row 0 were selected already, setting it
        // would send no signal and the empty row would stay.
        popup->setCurrentIndex(-1);
    }
    for (int user = 1; user <= 3; ++user) {
        control<QComboBox>(name(userControls(user).popup))
            ->setCurrentIndex(form.users[static_cast<std::size_t>(user - 1)].strokeRow);
    }
    // Has to follow the name fields: filling three new names leaves user 3 selected even if user 1
    // is stored. Checking the radio runs userSelected, which shows that user's zone group and
    // menu.
    if (form.selectedUser >= 1) {
        control<QRadioButton>(name(userControls(form.selectedUser).radio))->setChecked(true);
    }
    makeRoomForTexts(this);
}

// Puts the three zone groups on one spot and the menus of users 2 and 3 where PopupMenu1 is, since
// userSelected shows one user's set at a time. It reads the widths of user 1's buttons, so
// openControls has to have fitted them before.
void SetUpWindow::sizeobjects() {
    for (int user = 1; user <= 3; ++user) {
        control(name(userControls(user).group))->move(274, 16);
    }
    control(QStringLiteral("PopupMenu2"))->move(155, 281);
    control(QStringLiteral("PopupMenu3"))->move(155, 281);
    const QWidget* age = control(QStringLiteral("AgeButton"));
    const QWidget* maxHR = control(QStringLiteral("MaxHRButton"));
    const MethodLefts lefts = methodLefts(age->x(), age->width(), maxHR->width());
    for (int user = 1; user <= 3; ++user) {
        const UserControls& c = userControls(user);
        QWidget* m = control(name(c.maxHRButton));
        // Just the left edge moves. The groups keep their own button rows, which the tables put at
        // 105, 108 and 111 for users 1, 2 and 3.
        m->move(lefts.maxHR, m->y());
        QWidget* t = control(name(c.zonesTestButton));
        t->move(lefts.zonesTest, t->y());
    }
}

SetUpForm SetUpWindow::form() const {
    SetUpForm form;
    // Taken from state_ and not from the radio buttons, as the units handlers write it there at
    // once.
    form.metric = state_.Metric;
    form.selectedUser = 0;
    for (int user = 1; user <= 3; ++user) {
        const UserControls& c = userControls(user);
        // The first checked radio counts. With none checked the form keeps 0, and storeForm then
        // leaves the current user alone.
        if (form.selectedUser == 0 && control<QRadioButton>(name(c.radio))->isChecked()) {
            form.selectedUser = user;
        }
        UserForm& u = form.users[static_cast<std::size_t>(user - 1)];
        u.name = control<QLineEdit>(name(c.name))->text();
        u.weight = control<QLineEdit>(name(c.weight))->text();
        const ZoneGroupTexts texts = groupTexts(user);
        u.age = texts.age;
        u.zones = texts.zones;
        u.strokeRow = control<QComboBox>(name(c.popup))->currentIndex();
    }
    return form;
}

void SetUpWindow::Okay_Action() {
    // The form goes into state_ before the file is written from it. An empty title, as for a user
    // number outside 1 to 3, leaves the main window's title as it was.
    const QString title = storeForm(form(), state_);
    if (!title.isEmpty()) {
        host_.setMainTitle(title);
    }
    // A file that could not be written is not read back: that would put the old file's
    // values in place of the ones just confirmed.
    if (host_.CreateUserFile1()) {
        host_.ImportUserData1();
    }
    // Redrawing waits until the settings are stored and read back, so that the charts and the log
    // follow the new values.
    steps_.MonthChart();
    steps_.ProgressChart();
    steps_.TechniqueChart();
    host_.FindMax();
    steps_.clearcanvas();
    steps_.SelectLog();
    steps_.DrawLogs();
    host_.repaintCalendar();
    close();
}

WriteResult SetUpWindow::CreateUserFile() const {
    // The namespace is needed: inside the class the plain name would find this member and not the
    // free function.
    return settings::CreateUserFile(
        state_, control<QComboBox>(QStringLiteral("PopupMenu1"))->currentIndex(), groupTexts(1));
}

void SetUpWindow::Cancel_Action() {
    close();
}

void SetUpWindow::showWeights() {
    // Reads the stored weights and not the fields, so a units switch replaces whatever was typed
    // there.
    const auto weights = weightTexts(state_);
    for (int user = 1; user <= 3; ++user) {
        control<QLineEdit>(name(userControls(user).weight))
            ->setText(weights[static_cast<std::size_t>(user - 1)]);
    }
}

void SetUpWindow::Metricbutton_Action() {
    control<QLabel>(QStringLiteral("Label1"))->setText(languageText(texts::SetUpWeightHeadingKg));
    // Set before showWeights, because the weights come out in the units that state_ names.
    state_.Metric = true;
    showWeights();
}

void SetUpWindow::Imperialbutton_Action() {
    control<QLabel>(QStringLiteral("Label1"))->setText(languageText(texts::SetUpWeightHeadingLbs));
    state_.Metric = false;
    showWeights();
}

void SetUpWindow::userSelected(int user) {
    for (int other = 1; other <= 3; ++other) {
        const UserControls& c = userControls(other);
        const bool own = other == user;
        if (!own) {
            auto* radio = control<QRadioButton>(name(c.radio));
            // The buttons are exclusive: turning one off alone needs the group let go.
            radio->setAutoExclusive(false);
            radio->setChecked(false);
            radio->setAutoExclusive(true);
        }
        // The groups lie on top of each other, as do the menus, so the other users' have to be
        // hidden when this user's are shown.
        control(name(c.group))->setVisible(own);
        control(name(c.popup))->setVisible(own);
    }
}

void SetUpWindow::nameChanged(int user) {
    // When the radio is on already this sends no signal, so further typing does not run
    // userSelected again.
    control<QRadioButton>(name(userControls(user).radio))->setChecked(true);
}

void SetUpWindow::strokeChanged(int user, int row) {
    const int kept = guardStrokeRow(row);
    if (kept != row) {
        // This calls the handler again with row 1, which guardStrokeRow keeps, so it ends there.
        // Row -1, no selection, passes unchanged.
        control<QComboBox>(name(userControls(user).popup))->setCurrentIndex(kept);
    }
}

ZoneGroupTexts SetUpWindow::groupTexts(int user) const {
    const UserControls& c = userControls(user);
    ZoneGroupTexts texts;
    texts.age = control<QLineEdit>(name(c.age))->text();
    for (std::size_t z = 0; z < c.zones.size(); ++z) {
        texts.zones[z] = control<QLineEdit>(name(c.zones[z]))->text();
    }
    return texts;
}

// Writes the zones alone; the age field keeps what was typed.
void SetUpWindow::setGroupTexts(int user, const ZoneGroupTexts& texts) {
    const UserControls& c = userControls(user);
    for (std::size_t z = 0; z < c.zones.size(); ++z) {
        control<QLineEdit>(name(c.zones[z]))->setText(texts.zones[z]);
    }
}

void SetUpWindow::calculatePressed(int user) {
    const UserControls& c = userControls(user);
    // The flags go in the order Age, Max HR, Zones Test; swapping two would pick the wrong method.
    calculate(user, firstMethodOn(control<QRadioButton>(name(c.ageButton))->isChecked(),
                                  control<QRadioButton>(name(c.maxHRButton))->isChecked(),
                                  control<QRadioButton>(name(c.zonesTestButton))->isChecked()));
}

void SetUpWindow::calculate(int user, ZoneMethod method) {
    // The calculation works on a copy of the texts, so the fields change only when the outcome is
    // Filled.
    ZoneGroupTexts texts = groupTexts(user);
    switch (calculateZones(method, texts)) {
        case ZoneOutcome::Unchanged:
            break;
        case ZoneOutcome::Filled:
            setGroupTexts(user, texts);
            break;
        case ZoneOutcome::ShowExplanation:
            host_.showZonesExplanation();
            break;
    }
}

}  // namespace lanewise::settings
