// The watch set-up form and the records: a user or the alarm record shown in the controls and
// read back into the record with every check, and what a check leaves in the form: the value
// it keeps, the field's range label, error flag and focus, and the one message of a press.
#include "watch/WatchWindow.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "platform/DebugLog.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/widgets/DigitField.h"
#include "platform/widgets/PressButtons.h"
#include "platform/widgets/TimeControl.h"
#include "watch/WatchCore.h"

#include <QComboBox>
#include <QLabel>
#include <algorithm>

namespace lanewise::watch {

namespace {

// A field's number: its text read as a number, made whole.
double numberIn(const QLineEdit* field) {
    return Val(field->text());
}
int wholeIn(const QLineEdit* field) {
    return toInt32(numberIn(field));
}
QString text(int value) {
    return QString::number(value);
}

}  // namespace

struct WatchWindow::FieldView {
    WatchField field;
    QLabel* label;
    bool* flag;
    QWidget* input;
    // The weight checks show their message last, the others before the rest of a failure.
    bool messageLast;
};

WatchWindow::FieldView WatchWindow::viewOf(WatchField field) {
    switch (field) {
        case WatchField::Age:
            return {field, LabelAgeError_, &f_.errorAgeField, TextAge_, false};
        case WatchField::PoolLength:
            return {field, LabelPoolError_, &f_.errorPoolField, TextPool_, false};
        case WatchField::Weightkg:
            return {field, LabelWeightkgError_, &f_.errorWeightField, TextWeight_, true};
        case WatchField::Weightlbs:
            return {field, LabelWeightlbError_, &f_.errorWeightField, TextWeight_, true};
        case WatchField::LCD:
            return {field, LabelLCDError_, &f_.errorLCDField, TextLCD_, false};
        case WatchField::UserNo:
        case WatchField::Vibrate:
            break;
    }
    return {WatchField::UserNo, LabelUserNoError_, &f_.errorUserNoField, TextUserNo_, false};
}

int WatchWindow::showCheck(const FieldView& view, const Checked& checked) {
    noteCheck(app_, checked);
    if (checked.passed()) {
        view.label->hide();
        clearFocus();
        return checked.value;
    }
    f_.errorPanel = app_.prevPanel;
    // One message a press: the first failure of a Save or SetWatch press shows it.
    const auto message = [&] {
        if (f_.visited != 0) {
            f_.visited = 0;
            MsgBox(checkMessage(view.field, checked.verdict), this);
        }
    };
    if (!view.messageLast) {
        message();
    }
    view.label->show();
    if (view.field == WatchField::Age && checked.verdict == Verdict::Below) {
        qCDebug(lcLanewise).noquote() << " time = " + QString::number(f_.time);
    }
    if (f_.time == 0) {
        view.input->setFocus();
    }
    *view.flag = true;
    if (view.messageLast) {
        message();
    }
    return checked.value;
}

void WatchWindow::showRecordFailure(int user, WatchField field) {
    if (!isWatchUserIndex(user)) {
        return;
    }
    const AppState::User& u = app_.Users[static_cast<std::size_t>(user)];
    if (field == WatchField::Weightkg || field == WatchField::Weightlbs) {
        showCheck(viewOf(field), field == WatchField::Weightkg
                                     ? watch::checkWeightkg(u.Weightkg)
                                     : watch::checkWeightlbs(u.Weightlbs));
        return;
    }
    if (field != WatchField::Vibrate) {
        return;
    }
    noteCheck(app_, checkField(field, u.Vibrate));
    f_.errorPanel = app_.prevPanel;
    if (f_.visited != 0) {
        f_.visited = 0;
        MsgBox(languageText(texts::WatchModeNoRow), this);
    }
    if (f_.time == 0) {
        PopupMenu1_->setFocus();
    }
}

int WatchWindow::checkAge(int age) {
    return showCheck(viewOf(WatchField::Age), watch::checkAge(age));
}
int WatchWindow::checkPoolLength(int poolLength) {
    return showCheck(viewOf(WatchField::PoolLength), watch::checkPoolLength(poolLength));
}
int WatchWindow::checkWeightkg(int weight) {
    return showCheck(viewOf(WatchField::Weightkg), watch::checkWeightkg(weight));
}
int WatchWindow::checkWeightlbs(int weight) {
    return showCheck(viewOf(WatchField::Weightlbs), watch::checkWeightlbs(weight));
}
int WatchWindow::checkLCD(int step) {
    return showCheck(viewOf(WatchField::LCD), watch::checkLCD(step));
}
int WatchWindow::checkUserNo(int user) {
    return showCheck(viewOf(WatchField::UserNo), watch::checkUserNo(user));
}

int WatchWindow::changeDistance(int laps, int poolLength) {
    return watch::changeDistance(laps, poolLength);
}

std::array<int, 2> WatchWindow::changeLaps(int distance, int laps, int poolLength) {
    const VibrationLaps kept = watch::changeLaps(distance, laps, poolLength, TextLaps_->isEnabled(),
                                                 TextDistance_->isEnabled());
    noteLaps(app_, kept);
    const QString message = lapsMessage(kept.note);
    if (!message.isEmpty()) {
        MsgBox(message, this);
    }
    return {kept.distance, kept.laps};
}

void WatchWindow::convertUnits(int i) {
    watch::convertUnits(app_, i);
}

void WatchWindow::displayUser(int i) {
    if (!isWatchUserIndex(i)) {
        return;
    }
    const AppState::User& u = app_.Users[static_cast<std::size_t>(i)];
    qCDebug(lcLanewise).noquote() << " displayUser  i = " + text(i);
    (u.Gender ? RadioButtonMale_ : RadioButtonFemale_)->setChecked(true);
    (u.Arm ? RadioButtonRight_ : RadioButtonLeft_)->setChecked(true);
    TextAge_->setText(text(u.Age));
    qCDebug(lcLanewise).noquote() << " Age from displayUser " + text(u.Age);
    if (f_.errorAgeField && f_.errorPanel == i) {
        LabelAgeError_->show();
        TextAge_->setFocus();
        f_.errorAgeField = false;
    }
    TextPool_->setText(text(u.PoolLength));
    qCDebug(lcLanewise).noquote() << " pool from displayUser " + text(u.PoolLength);
    if (f_.errorPoolField && f_.errorPanel == i) {
        LabelPoolError_->show();
        f_.errorPoolField = false;
        TextPool_->setFocus();
    }
    (u.HR ? RadioButtonHRon_ : RadioButtonHRoff_)->setChecked(true);
    // A mode the menu has no row for (from a file) shows as the nearest row; the record keeps
    // it until the user picks a row, so the write refuses it instead of sending a row the user
    // never chose.
    const int lastRow = PopupMenu1_->count() - 1;
    modeWithoutRow_ = u.Vibrate < 0 || u.Vibrate > lastRow;
    PopupMenu1_->setCurrentIndex(std::clamp(u.Vibrate, 0, lastRow));
    TextLaps_->setText(text(u.VibrateLaps));
    TextDistance_->setText(text(u.Distancem));
    TimeControl1_->setSeconds(u.VibrateSeconds);
    TimeControl1_->setMinutes(u.VibrateMinutes);
    TimeControl1_->setHours(u.VibrateHours);
    if (!u.Units) {
        RadioButtonkgm_->setChecked(true);
        LabelDistance_->setText(languageText(texts::WatchUnitDistanceMetres));
        LabelWeight_->setText(languageText(texts::WatchUnitWeightKilograms));
        LabelPoolL_->setText(languageText(texts::WatchUnitPoolMetres));
        TextWeight_->setText(text(u.Weightkg));
    } else {
        RadioButtonlbyd_->setChecked(true);
        LabelDistance_->setText(languageText(texts::WatchUnitDistanceYards));
        LabelWeight_->setText(languageText(texts::WatchUnitWeightPounds));
        LabelPoolL_->setText(languageText(texts::WatchUnitPoolYards));
        TextWeight_->setText(text(u.Weightlbs));
    }
    if (f_.errorWeightField && f_.errorPanel == i) {
        (u.Units ? LabelWeightlbError_ : LabelWeightkgError_)->show();
        TextWeight_->setFocus();
        f_.errorWeightField = false;
    }
    qCDebug(lcLanewise).noquote() << " display user has " + text(i);
}

void WatchWindow::getUserInput(int i) {
    // There are three user records; the alarm page has none.
    if (!isWatchUserIndex(i)) {
        return;
    }
    AppState::User& u = app_.Users[static_cast<std::size_t>(i)];
    qCDebug(lcLanewise).noquote() << " getUserInput i = " + text(i);
    app_.isCorrect = false;
    app_.inValidVal = false;
    u.Distancem = wholeIn(TextDistance_);
    u.Units = !RadioButtonkgm_->isChecked();
    u.Gender = RadioButtonMale_->isChecked();
    u.Arm = !RadioButtonLeft_->isChecked();
    u.HR = RadioButtonHRon_->isChecked();
    if (!modeWithoutRow_) {
        u.Vibrate = PopupMenu1_->currentIndex();
    }
    u.VibrateSeconds = TimeControl1_->Seconds();
    u.VibrateMinutes = TimeControl1_->Minutes();
    u.VibrateHours = TimeControl1_->Hours();

    // A weight in the other units that is out of range is not derived again from an entry the
    // user left as it was: it stays, and the write refuses it, until a weight is entered.
    const int entered = wholeIn(TextWeight_);
    const Checked primary =
        u.Units ? watch::checkWeightlbs(entered) : watch::checkWeightkg(entered);
    const bool keepDerived =
        primary.passed() && entered == (u.Units ? u.Weightlbs : u.Weightkg) &&
        !(u.Units ? watch::checkWeightkg(u.Weightkg) : watch::checkWeightlbs(u.Weightlbs)).passed();

    // Every check of the pass runs, so every failing field shows its label. A pass ends with
    // a failure noted or with the weight check passed, so it runs once.
    const int age = checkAge(wholeIn(TextAge_));
    TextAge_->setText(text(age));
    u.Age = age;
    const int pool = checkPoolLength(wholeIn(TextPool_));
    TextPool_->setText(text(pool));
    u.PoolLength = pool;
    qCDebug(lcLanewise).noquote() << "getUserInput running pool" + text(pool);
    if (!u.Units) {
        const int weight = checkWeightkg(wholeIn(TextWeight_));
        TextWeight_->setText(text(weight));
        u.Weightkg = weight;
        qCDebug(lcLanewise).noquote() << "getUserInput running weightkg + user #" + text(i);
    } else {
        const int weight = checkWeightlbs(wholeIn(TextWeight_));
        TextWeight_->setText(text(weight));
        u.Weightlbs = weight;
    }
    if (!keepDerived) {
        convertUnits(i);
    }
    const std::array<int, 2> kept =
        changeLaps(wholeIn(TextDistance_), wholeIn(TextLaps_), wholeIn(TextPool_));
    TextDistance_->setText(text(kept[0]));
    u.Distancem = kept[0];
    TextLaps_->setText(text(kept[1]));
    u.VibrateLaps = kept[1];
    if (app_.inValidVal) {
        return;
    }
    (u.Units ? u.Weightlbs : u.Weightkg) = wholeIn(TextWeight_);
    if (!keepDerived) {
        convertUnits(i);
    }
    u.Age = wholeIn(TextAge_);
    u.PoolLength = wholeIn(TextPool_);
    u.VibrateLaps = wholeIn(TextLaps_);
}

void WatchWindow::displayAlarmLCD() {
    AppState::AlarmLCD& a = app_.alarmLCD;
    (a.Alarm ? RadioButtonAlarmon_ : RadioButtonAlarmoff_)->setChecked(true);
    TimeControl2_->setMinutes(a.AlarmMinutes);
    TimeControl2_->setHours(a.AlarmHours);
    // The page holds the plain step until it is read back.
    a.LCD = contrastStep(a.LCD);
    TextLCD_->setText(text(a.LCD));
    if (f_.errorLCDField && f_.errorPanel == 3) {
        LabelLCDError_->show();
        TextLCD_->setFocus();
        f_.errorLCDField = false;
    }
    TextUserNo_->setText(text(a.UserNo));
    if (f_.errorUserNoField && f_.errorPanel == 3) {
        LabelUserNoError_->show();
        TextUserNo_->setFocus();
        f_.errorUserNoField = false;
    }
}

void WatchWindow::getAlarmLCD() {
    AppState::AlarmLCD& a = app_.alarmLCD;
    a.Alarm = RadioButtonAlarmon_->isChecked();
    a.AlarmMinutes = TimeControl2_->Minutes();
    a.AlarmHours = TimeControl2_->Hours();
    const int step = checkLCD(wholeIn(TextLCD_));
    TextLCD_->setText(text(step));
    a.LCD = contrastWord(step);
    const int user = checkUserNo(wholeIn(TextUserNo_));
    TextUserNo_->setText(text(user));
    a.UserNo = user;
}

}  // namespace lanewise::watch
