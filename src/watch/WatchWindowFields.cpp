// The watch set-up window's field handlers: leaving a field checks and stores a changed entry
// and closes a pending error when it is left unchanged; the radio pairs hold their choice
// while an entry is in error and follow the keyboard focus; the units switch converts the
// weight; the vibration mode enables its own input and is taken back while an entry is in
// error; the time controls steer where a failing check puts the focus.
#include "watch/WatchWindow.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "platform/DebugLog.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/widgets/DigitField.h"
#include "platform/widgets/PressButtons.h"
#include "platform/widgets/TabPanel.h"
#include "platform/widgets/TimeControl.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

namespace lanewise::watch {

namespace {

// Tab value and prevPanel share one numbering: this page is 3, and the user pages use the index of
// their record in Users, which is why the handlers below can index Users with prevPanel once
// isWatchUserIndex accepts it.
constexpr int kAlarmPage = 3;

void trace(const QString& line) {
    qCDebug(lcLanewise).noquote() << line;
}

}  // namespace

// Covers the user pages' entries alone. The alarm page's two flags are tested separately in
// alarmButton_MouseDown, so an open contrast or user number error does not hold the user pages'
// controls.
bool WatchWindow::anyUserError() const {
    return f_.errorAgeField || f_.errorPoolField || f_.errorWeightField;
}

// The alarm and display page.

void WatchWindow::TextUserNo_LostFocus() {
    trace(QStringLiteral(" In TextUserNo.LostFocus file"));
    const int p = app_.prevPanel;
    // The leave counts when the alarm page is both the current and the previous panel. If visited
    // and visited1 are both non-zero, this one leave is skipped; visited1 is cleared at the end
    // whatever happened, so the next leave is handled again.
    if (TabPanel1_->value() == kAlarmPage && p == kAlarmPage &&
        (f_.visited == 0 || f_.visited1 == 0)) {
        const double n = Val(TextUserNo_->text());
        if (n != app_.alarmLCD.UserNo) {
            // checkUserNo also shows or hides the range label and may set the error flag and move
            // the focus. The value it returns goes into both field and record, so if the user
            // leaves the field again without typing, the two are equal and the branch below closes
            // the error.
            const int user = checkUserNo(toInt32(n));
            TextUserNo_->setText(QString::number(user));
            app_.alarmLCD.UserNo = user;
            trace(QStringLiteral(" In TextUserNo.LostFocus <>"));
        } else {
            LabelUserNoError_->hide();
            f_.errorUserNoField = false;
            clearFocus();
            trace(QStringLiteral(" In TextUserNo.LostFocus ="));
        }
    }
    f_.visited1 = 0;
}

void WatchWindow::TextLCD_LostFocus() {
    const int p = app_.prevPanel;
    if (TabPanel1_->value() == kAlarmPage && p == kAlarmPage &&
        (f_.visited == 0 || f_.visited1 == 0)) {
        const double n = Val(TextLCD_->text());
        // The comparison needs the record to hold the plain step, as displayAlarmLCD leaves it.
        // The contrastWord form is written by getAlarmLCD when the page is read back.
        if (n != app_.alarmLCD.LCD) {
            const int step = checkLCD(toInt32(n));
            TextLCD_->setText(QString::number(step));
            app_.alarmLCD.LCD = step;
        } else {
            LabelLCDError_->hide();
            f_.errorLCDField = false;
            clearFocus();
        }
    }
    f_.visited1 = 0;
}

void WatchWindow::TimeControl2_LostFocus() {
    trace(QStringLiteral(" TimeControl2.LostFocus "));
    // One leave closes one error, the contrast step first. If both flags are set, the user
    // number's label and flag stay as they are.
    if (f_.errorLCDField) {
        LabelLCDError_->hide();
        f_.errorLCDField = false;
    } else if (f_.errorUserNoField) {
        LabelUserNoError_->hide();
        f_.errorUserNoField = false;
    }
    // showCheck moves the focus to a failing input only while time is 0, so from here on a failed
    // check pulls the focus back to its field again.
    f_.time = 0;
}

bool WatchWindow::alarmButton_MouseDown(RadioButton* pressed, RadioButton* other) {
    f_.counter1 += 1;
    // Pressing the button that is already the choice changes nothing, so it is counted but not
    // held back.
    if ((f_.errorUserNoField || f_.errorLCDField) && !pressed->isChecked()) {
        pressed->setChecked(false);
        other->setChecked(true);
        // For the user's click: a field in error that held the focus is left as by a click.
        other->setFocus(Qt::MouseFocusReason);
    }
    return false;
}

// The radio pairs of the user pages.

bool WatchWindow::userButton_MouseDown(RadioButton* pressed, RadioButton* other) {
    if (pressed == RadioButtonLeft_ || pressed == RadioButtonRight_) {
        trace((pressed == RadioButtonLeft_
                   ? QStringLiteral("In Left.MouseDown and errorAgeField is ")
                   : QStringLiteral(" In Right.MouseDown and errorAgeField is ")) +
              debugBool(f_.errorAgeField) + QStringLiteral("counter is ") +
              QString::number(f_.counter));
    }
    // The count has to rise before the focus moves below. With counter1 at 1, a leave of the field
    // in error passes its page gate, and an unchanged entry then closes its error and sets
    // counter1 back to 0.
    f_.counter1 += 1;
    if (anyUserError() && !pressed->isChecked()) {
        pressed->setChecked(false);
        other->setChecked(true);
        // For the user's click: a field in error that held the focus is left as by a click.
        other->setFocus(Qt::MouseFocusReason);
    }
    return false;
}

void WatchWindow::pairButton_GotFocus(RadioButton* focused, RadioButton* other) {
    if (focused == RadioButtonLeft_) {
        trace(QStringLiteral(" Inside RadioButtonLeft.GotFocus"));
    } else if (focused == RadioButtonRight_) {
        trace(QStringLiteral(" Inside RadioButtonRight.GotFocus"));
    }
    // Focus alone makes the choice: both buttons are set outright, so the pair ends with the
    // focused one checked whatever it showed before.
    other->setChecked(false);
    focused->setChecked(true);
}

// Units and weight.

void WatchWindow::unitsButton_GotFocus(bool pounds) {
    const int i = chooseUser();
    trace(pounds ? QStringLiteral(" RadioButtonlbyd") : QStringLiteral(" RadioButtonkgm"));
    AppState::User& u = app_.Users[static_cast<std::size_t>(i)];
    // Units is true for pounds and yards. Without this return, focus coming back to the current
    // choice would read the weight field as if it held the other units.
    if (u.Units == pounds) {
        return;
    }
    // An entry not yet stored is still in the units being left.
    const double n = Val(TextWeight_->text());
    // Only a changed entry is checked and converted, and that happens before Units flips below. An
    // untouched weight keeps both stored numbers: with 151 lb and 68 kg stored, switching to
    // kilograms shows 68 and switching back shows 151, where deriving pounds from 68 would give
    // about 150.
    if (!pounds && n != u.Weightlbs) {
        u.Weightlbs = checkWeightlbs(toInt32(n));
        convertUnits(i);
    } else if (pounds && n != u.Weightkg) {
        u.Weightkg = checkWeightkg(toInt32(n));
        convertUnits(i);
    }
    u.Units = pounds;
    TextWeight_->setText(QString::number(pounds ? u.Weightlbs : u.Weightkg));
    if (pounds) {
        RadioButtonlbyd_->setChecked(true);
        LabelDistance_->setText(languageText(texts::WatchImperialDistance));
        LabelWeight_->setText(languageText(texts::WatchImperialWeight));
        LabelPoolL_->setText(languageText(texts::WatchImperialPool));
    } else {
        RadioButtonkgm_->setChecked(true);
        LabelDistance_->setText(languageText(texts::WatchMetricDistance));
        LabelWeight_->setText(languageText(texts::WatchMetricWeight));
        LabelPoolL_->setText(languageText(texts::WatchMetricPool));
    }
}

void WatchWindow::TextWeight_LostFocus() {
    const int p = app_.prevPanel;
    const int i = chooseUser();
    // With tab 1 and previous panel 1 the gate is open. With tab 3 and previous panel 1 it stays
    // shut unless a radio press has raised counter1.
    const bool pageGate = (TabPanel1_->value() != kAlarmPage && p != kAlarmPage) || f_.counter1 > 0;
    // The alarm page has no user record: a leave that the radio count lets through there
    // leaves the users alone.
    if (pageGate && (f_.visited == 0 || f_.visited1 == 0) && isWatchUserIndex(p)) {
        trace(QStringLiteral("Inside LostFocus TextWeight "));
        // The record is that of the panel being left, not of chooseUser's result. When the two
        // differ, the typed weight still belongs to p.
        AppState::User& u = app_.Users[static_cast<std::size_t>(p)];
        const bool pounds = u.Units;
        // A reference into the record, so the assignment further down stores the weight in
        // whichever units the user has.
        int& stored = pounds ? u.Weightlbs : u.Weightkg;
        QLabel* label = pounds ? LabelWeightlbError_ : LabelWeightkgError_;
        const QString unit = pounds ? QStringLiteral("lb") : QStringLiteral("kg");
        const double n = Val(TextWeight_->text());
        const auto close = [&] {
            label->hide();
            f_.errorWeightField = false;
            clearFocus();
        };
        if (n != stored) {
            const int before = stored;
            const int w = pounds ? checkWeightlbs(toInt32(n)) : checkWeightkg(toInt32(n));
            if (!pounds) {
                trace(QStringLiteral("New value to be printed user# %1%2").arg(p).arg(before));
            }
            TextWeight_->setText(QString::number(w));
            // Must come before convertUnits, which works on the record and not on the field.
            stored = w;
            convertUnits(p);
            trace(pounds ? QStringLiteral("Inside lb <>") : QStringLiteral("Inside weightkg<> "));
        } else if (f_.counter > 0) {
            // counter was raised by PopupMenu1_Change when it took a mode back. Only the count
            // that closed the error is reset: with counter and counter1 both 1, this leave clears
            // counter and leaves counter1 at 1.
            close();
            f_.counter = 0;
            trace(QStringLiteral(" Inside weight%1 counter >0").arg(unit));
        } else if (f_.counter1 > 0) {
            close();
            f_.counter1 = 0;
            trace(QStringLiteral(" inside weight%1 counter1 > 0 ").arg(pounds ? "lb" : " kg"));
        } else if (p == i && !f_.clicked) {
            // A plain leave closes the error when the same user is still chosen and no menu click
            // is pending. Otherwise the flag stays set: PopupMenu1_Change needs it to take the row
            // back, and displayUser uses it to show the label again on that user's page.
            close();
            trace(QStringLiteral(" weight%1 i = j ").arg(unit));
        }
    }
    f_.visited1 = 0;
}

// Gender, age and arm.

void WatchWindow::TextAge_LostFocus() {
    const int p = app_.prevPanel;
    const int i = chooseUser();
    const bool pageGate = (TabPanel1_->value() != kAlarmPage && p != kAlarmPage) || f_.counter1 > 0;
    if (pageGate && (f_.visited == 0 || f_.visited1 == 0) && isWatchUserIndex(p)) {
        AppState::User& u = app_.Users[static_cast<std::size_t>(p)];
        const double n = Val(TextAge_->text());
        const auto close = [&] {
            LabelAgeError_->hide();
            f_.errorAgeField = false;
            clearFocus();
        };
        // The text is compared before it is made whole, so 30.5 against a stored 30 counts as a
        // change and goes through the check.
        if (n != u.Age) {
            // On a failure showCheck also notes the previous panel in errorPanel, which ties the
            // open error to this user for displayUser.
            const int a = checkAge(toInt32(n));
            TextAge_->setText(QString::number(a));
            trace(QStringLiteral(" Inside Age.LostFocus i =  %1").arg(p));
            u.Age = a;
            trace(QStringLiteral(" Inside Age.LostFocus <> "));
        } else if (f_.counter > 0) {
            close();
            f_.counter = 0;
            trace(QStringLiteral(" Inside Age.LostFocus counter>0"));
        } else if (f_.counter1 > 0) {
            close();
            f_.counter1 = 0;
            trace(QStringLiteral(" Inside Age.LostFocus counter1>0"));
        } else if (p == i && !f_.clicked) {
            close();
            trace(QStringLiteral(" Inside Age.LostFocus i=j "));
        }
    }
    trace(QStringLiteral("Age.LostFocus and errorAgeField is %1 TimeControl1.enabled =  %2")
              .arg(debugBool(f_.errorAgeField), debugBool(TimeControl1_->isEnabled())));
    f_.visited1 = 0;
}

// Pool length and heart rate.

void WatchWindow::TextPool_LostFocus() {
    // Here u is the panel being left and s the chosen user, the parts p and i play in the age and
    // weight handlers.
    const int u = app_.prevPanel;
    const int s = chooseUser();
    trace(QStringLiteral(" Inside Pool"));
    const bool pageGate = (TabPanel1_->value() != kAlarmPage && u != kAlarmPage) || f_.counter1 > 0;
    if (pageGate && (f_.visited == 0 || f_.visited1 == 0) && isWatchUserIndex(u)) {
        AppState::User& user = app_.Users[static_cast<std::size_t>(u)];
        const double n = Val(TextPool_->text());
        const auto close = [&] {
            LabelPoolError_->hide();
            f_.errorPoolField = false;
            clearFocus();
        };
        if (n == user.PoolLength) {
            if (f_.counter > 0) {
                close();
                f_.counter = 0;
                trace(QStringLiteral(" Inside Pool.LostFocus counter > 0  "));
            } else if (f_.counter1 > 0) {
                close();
                f_.counter1 = 0;
                trace(QStringLiteral(" Inside Pool.LostFocus counter1>0"));
            } else if (u == s && !f_.clicked) {
                close();
                trace(QStringLiteral(" Inside Pool.LostFocus i=j "));
            }
        } else {
            const int pool = checkPoolLength(toInt32(n));
            TextPool_->setText(QString::number(pool));
            user.PoolLength = pool;
            // The distance follows the new pool length with the laps kept. The pool field is read
            // again, so it must already hold the checked value. The result goes to the field
            // alone; getUserInput takes it into the record.
            const int laps = toInt32(Val(TextLaps_->text()));
            TextDistance_->setText(
                QString::number(changeDistance(laps, toInt32(Val(TextPool_->text())))));
            trace(QStringLiteral(" Inside Pool.LostFocus <> "));
        }
    }
    f_.visited1 = 0;
}

// The vibration alert.

void WatchWindow::PopupMenu1_Change() {
    if (!anyUserError()) {
        // The row number is also what getUserInput stores as Vibrate. The enabled states matter
        // beyond the display: changeLaps passes those of the laps and distance fields on to its
        // calculation.
        switch (PopupMenu1_->currentIndex()) {
            case 1:
                TextLaps_->setEnabled(true);
                TextDistance_->setEnabled(false);
                TimeControl1_->setEnabled(false);
                break;
            case 2:
                TextDistance_->setEnabled(true);
                TextLaps_->setEnabled(false);
                TimeControl1_->setEnabled(false);
                break;
            case 3:
                TimeControl1_->setEnabled(true);
                TextLaps_->setEnabled(false);
                TextDistance_->setEnabled(false);
                break;
            default:
                // The mode without an alert leaves the inputs as they are.
                break;
        }
        return;
    }
    // A row that changed without a pending click is left standing, even with an entry in error.
    if (!f_.clicked) {
        return;
    }
    // Age comes before pool length, and weight is what remains, since at least one flag is set
    // here. With age and weight both in error the focus goes to the age.
    DigitField* failing = f_.errorAgeField ? TextAge_ : f_.errorPoolField ? TextPool_ : TextWeight_;
    {
        // The row taken back is no change of its own.
        const QSignalBlocker quiet(PopupMenu1_);
        PopupMenu1_->setCurrentIndex(f_.original);
    }
    // clicked is still set during this call, so a leave it causes does not take the plain closing
    // branch and the error stays open.
    clearFocus();
    f_.clicked = false;
    failing->setFocus();
    // Raised after the focus has moved, so the count is kept for the next leave of the failing
    // field, which closes the error if the entry is unchanged.
    f_.counter += 1;
}

void WatchWindow::PopupMenu1_Activated(int row) {
    // A row taken back while an entry is in error is no choice.
    if (PopupMenu1_->currentIndex() == row) {
        // A record with Vibrate -1 is shown as row 0, and getUserInput keeps the -1 while this
        // flag is set. Picking the row already shown counts as a choice too and lets the row
        // replace it.
        modeWithoutRow_ = false;
    }
}

void WatchWindow::TimeControl1_ValueChanged() {
    trace(QStringLiteral(" Inside value changed "));
    // The shortest time is 30 seconds: 0:00:10 becomes 0:00:30, while 0:01:10 stays. Setting 30 no
    // longer meets the condition, so a further change notice ends here.
    if (TimeControl1_->Hours() == 0 && TimeControl1_->Minutes() == 0 &&
        TimeControl1_->Seconds() < 30) {
        TimeControl1_->setSeconds(30);
    }
}

void WatchWindow::TimeControl1_LostFocus() {
    trace(QStringLiteral(" TimeControl1.LostFocus "));
    // Closes the first open error in the order age, pool length, weight; a second one stays open.
    if (f_.errorAgeField) {
        LabelAgeError_->hide();
        f_.errorAgeField = false;
    } else if (f_.errorPoolField) {
        LabelPoolError_->hide();
        f_.errorPoolField = false;
    } else if (f_.errorWeightField) {
        // One flag serves both units, so both labels are hidden without asking which one was
        // shown.
        LabelWeightkgError_->hide();
        LabelWeightlbError_->hide();
        f_.errorWeightField = false;
    }
    f_.time = 0;
}

}  // namespace lanewise::watch
