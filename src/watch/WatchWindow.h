#pragma once
// The watch set-up window, "Watch SetUp": the watch's three users on three tab pages that
// share one set of user controls, the alarm, display contrast and current user on a fourth,
// and five buttons that read the watch, restore the factory values, save and load the watch
// users file and write the watch. The window keeps no copy of the settings: it shows the
// application's records and reads every entry straight back into them; the core
// (watch/WatchCore.h) decides every check, conversion, file and transfer.
//
// Every handler runs while the window and the main window are held, since the transfer turns
// the event loop in its waits; a close meanwhile deletes the window only once the handler has
// returned.

#include "app/AppState.h"
#include "device/DeviceLink.h"
#include "platform/WindowGuard.h"
#include "watch/WatchChecks.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;

namespace lanewise {

class Canvas;
class DigitField;
class PushButton;
class RadioButton;
class TabPanel;
class TimeControl;

namespace watch {

// Whether a page index names one of the three watch users (0 to 2); the other pages are the
// watch's own settings.
inline bool isWatchUserIndex(int i) {
    return i >= 0 && i <= 2;
}

// The main window as the watch set-up window sees it.
class WatchHost {
public:
    // Runs a handler of the watch window while the main window is held; nothing once the main
    // window has begun to close.
    virtual void held(const std::function<void()>& handler) = 0;

protected:
    ~WatchHost() = default;
};

// The window's own flags and counters: 0 or false whenever a window is made.
struct WatchWindowFlags {
    bool errorPoolField = false;
    bool errorAgeField = false;
    bool errorWeightField = false;
    bool errorUserNoField = false;
    bool errorLCDField = false;
    int errorPanel = 0;
    int visited = 0;   // Save and SetWatch presses not yet through
    int visited1 = 0;  // LoadWatch, Factory and LoadUser presses since a field was left
    int counter1 = 0;  // presses on the alarm, gender, arm and heart-rate buttons
    int counter = 0;   // the mode menu's take-backs
    bool clicked = false;
    int original = 0;
    int time = 0;  // 1 while the pointer has entered a time control that has not lost the focus
};

class WatchWindow : public QWidget {
    Q_OBJECT
public:
    WatchWindow(AppState& app, DeviceLink& link, WatchHost& host);
    ~WatchWindow() override;

    const WindowGuard& windowGuard() const { return guard_; }
    const WatchWindowFlags& flags() const { return f_; }

    // The watch set-up command on this window, new or open: page 0, the watch read into the
    // records, the first user and the alarm record shown.
    void watchSetUp();
    // The pod came or went: LoadWatch and SetWatch follow whether a watch answers.
    void podChanged();

    // The controls, in creation order.
    PushButton* LoadWatch() const { return LoadWatch_; }
    PushButton* Factory() const { return Factory_; }
    PushButton* Save() const { return Save_; }
    PushButton* LoadUser() const { return LoadUser_; }
    PushButton* SetWatch() const { return SetWatch_; }
    TabPanel* TabPanel1() const { return TabPanel1_; }
    Canvas* Canvas1() const { return Canvas1_; }
    QGroupBox* GroupBoxUserNo() const { return GroupBoxUserNo_; }
    DigitField* TextUserNo() const { return TextUserNo_; }
    QLabel* LabelUserNoError() const { return LabelUserNoError_; }
    QGroupBox* GroupBoxLCD() const { return GroupBoxLCD_; }
    DigitField* TextLCD() const { return TextLCD_; }
    QLabel* LabelLCDError() const { return LabelLCDError_; }
    QGroupBox* GroupBoxAlarm() const { return GroupBoxAlarm_; }
    TimeControl* TimeControl2() const { return TimeControl2_; }
    QLabel* Label6() const { return Label6_; }
    QFrame* Rectangle5() const { return Rectangle5_; }
    RadioButton* RadioButtonAlarmon() const { return RadioButtonAlarmon_; }
    RadioButton* RadioButtonAlarmoff() const { return RadioButtonAlarmoff_; }
    QGroupBox* GroupBoxUnits() const { return GroupBoxUnits_; }
    QFrame* Rectangle1() const { return Rectangle1_; }
    RadioButton* RadioButtonkgm() const { return RadioButtonkgm_; }
    RadioButton* RadioButtonlbyd() const { return RadioButtonlbyd_; }
    QGroupBox* GroupBoxGender() const { return GroupBoxGender_; }
    QFrame* Rectangle2() const { return Rectangle2_; }
    RadioButton* RadioButtonMale() const { return RadioButtonMale_; }
    RadioButton* RadioButtonFemale() const { return RadioButtonFemale_; }
    QGroupBox* GroupBoxWeight() const { return GroupBoxWeight_; }
    DigitField* TextWeight() const { return TextWeight_; }
    QLabel* LabelWeight() const { return LabelWeight_; }
    QLabel* LabelWeightkgError() const { return LabelWeightkgError_; }
    QLabel* LabelWeightlbError() const { return LabelWeightlbError_; }
    QGroupBox* GroupBoxAge() const { return GroupBoxAge_; }
    DigitField* TextAge() const { return TextAge_; }
    QLabel* LabelAgeError() const { return LabelAgeError_; }
    QGroupBox* GroupBoxArm() const { return GroupBoxArm_; }
    QFrame* Rectangle3() const { return Rectangle3_; }
    RadioButton* RadioButtonLeft() const { return RadioButtonLeft_; }
    RadioButton* RadioButtonRight() const { return RadioButtonRight_; }
    QGroupBox* GroupBoxPoolLength() const { return GroupBoxPoolLength_; }
    QLabel* LabelPoolL() const { return LabelPoolL_; }
    QLabel* LabelPoolError() const { return LabelPoolError_; }
    DigitField* TextPool() const { return TextPool_; }
    QGroupBox* GroupBoxHeartRate() const { return GroupBoxHeartRate_; }
    QFrame* Rectangle4() const { return Rectangle4_; }
    RadioButton* RadioButtonHRon() const { return RadioButtonHRon_; }
    RadioButton* RadioButtonHRoff() const { return RadioButtonHRoff_; }
    QGroupBox* GroupBoxVibration() const { return GroupBoxVibration_; }
    DigitField* TextLaps() const { return TextLaps_; }
    QLabel* Label1() const { return Label1_; }
    QLabel* Label2() const { return Label2_; }
    DigitField* TextDistance() const { return TextDistance_; }
    QComboBox* PopupMenu1() const { return PopupMenu1_; }
    QLabel* Label3() const { return Label3_; }
    QLabel* Label4() const { return Label4_; }
    QLabel* LabelDistance() const { return LabelDistance_; }
    TimeControl* TimeControl1() const { return TimeControl1_; }

    // The form and the records.
    void displayUser(int i);
    void getUserInput(int i);
    void convertUnits(int i);
    void displayAlarmLCD();
    void getAlarmLCD();
    // The field checks: the value to keep, with the failing field's label, flag and focus and
    // the first failure's message of a Save or SetWatch press.
    int checkAge(int age);
    int checkPoolLength(int poolLength);
    int checkWeightkg(int weight);
    int checkWeightlbs(int weight);
    int checkLCD(int step);
    int checkUserNo(int user);
    int changeDistance(int laps, int poolLength);
    std::array<int, 2> changeLaps(int distance, int laps, int poolLength);
    // The watch and the watch users file.
    void uploadWatch();
    void set_Watch();
    void saveUser();
    void readUserFile();
    // The pages.
    int chooseUser() const;
    void displayGraphics(int page);
    void hideGraphics();
    void displayAlarmLCDGraphics();
    void hideAlarmLCDGraphics();

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Construction, in creation order, and the open handlers.
    void createControls();
    void openControls();
    void bindHandlers();
    // Runs a handler unless this window or the main window is closing.
    void held(const std::function<void()>& handler);

    // The pages.
    void TabPanel1_Open();
    void TabPanel1_Change();
    void Canvas1_Paint(QPainter& painter);
    void showGroup(QWidget* group, bool visible);
    // Page 0 without reading the form back: the command shows user 1 there next.
    void resetToFirstPage();

    // The command buttons.
    bool LoadWatch_MouseDown();
    bool Factory_MouseDown();
    bool Save_MouseDown();
    bool LoadUser_MouseDown();
    bool SetWatch_MouseDown();
    // Reads back what the press saves or writes: the user page shown and the alarm page, or
    // on the alarm page that page alone. True when every value passed.
    bool readBackForWrite();
    // The records held to the form's ranges before a write: the first value out of range is
    // shown on its page and put through its check. True when there was none.
    bool recordsInRange();
    void setTransferButtons(bool enabled);
    bool watchAnswers() const;

    // The alarm and display page.
    void TextUserNo_LostFocus();
    void TextLCD_LostFocus();
    void TimeControl2_LostFocus();
    bool alarmButton_MouseDown(RadioButton* pressed, RadioButton* other);
    // The units and weight.
    void unitsButton_GotFocus(bool pounds);
    void TextWeight_LostFocus();
    // Gender, arm and heart rate: one press rule and one focus rule for the three pairs.
    bool userButton_MouseDown(RadioButton* pressed, RadioButton* other);
    void pairButton_GotFocus(RadioButton* focused, RadioButton* other);
    void TextAge_LostFocus();
    void TextPool_LostFocus();
    // The vibration alert.
    void PopupMenu1_Change();
    void PopupMenu1_Activated(int row);
    void TimeControl1_ValueChanged();
    void TimeControl1_LostFocus();

    // What a check leaves in the form; the field's label, flag and focus.
    struct FieldView;
    int showCheck(const FieldView& view, const Checked& checked);
    FieldView viewOf(WatchField field);
    // A value of a user's record out of range fails as a check does on a press, the record
    // unchanged: a weight with its label, flag and focus, a mode the menu has no row for with
    // the focus on the menu; either with the press's one message.
    void showRecordFailure(int user, WatchField field);
    void clearFocus();
    bool anyUserError() const;

    AppState& app_;
    DeviceLink& link_;
    WatchHost& host_;
    WatchWindowFlags f_;
    WindowGuard guard_{this};
    bool transferRunning_ = false;
    // While set, a page set from code is no change of page.
    bool placingPage_ = false;
    // While a field's departure runs: the control the user is moving the focus to.
    QPointer<QWidget> arriving_;
    // The user shown has a vibration mode the menu has no row for, and no row has been picked
    // since: the menu shows the nearest row, but the record keeps its mode.
    bool modeWithoutRow_ = false;

    PushButton* LoadWatch_ = nullptr;
    PushButton* Factory_ = nullptr;
    PushButton* Save_ = nullptr;
    PushButton* LoadUser_ = nullptr;
    PushButton* SetWatch_ = nullptr;
    TabPanel* TabPanel1_ = nullptr;
    Canvas* Canvas1_ = nullptr;
    QGroupBox* GroupBoxUserNo_ = nullptr;
    DigitField* TextUserNo_ = nullptr;
    QLabel* LabelUserNoError_ = nullptr;
    QGroupBox* GroupBoxLCD_ = nullptr;
    DigitField* TextLCD_ = nullptr;
    QLabel* LabelLCDError_ = nullptr;
    QGroupBox* GroupBoxAlarm_ = nullptr;
    TimeControl* TimeControl2_ = nullptr;
    QLabel* Label6_ = nullptr;
    QFrame* Rectangle5_ = nullptr;
    RadioButton* RadioButtonAlarmon_ = nullptr;
    RadioButton* RadioButtonAlarmoff_ = nullptr;
    QGroupBox* GroupBoxUnits_ = nullptr;
    QFrame* Rectangle1_ = nullptr;
    RadioButton* RadioButtonkgm_ = nullptr;
    RadioButton* RadioButtonlbyd_ = nullptr;
    QGroupBox* GroupBoxGender_ = nullptr;
    QFrame* Rectangle2_ = nullptr;
    RadioButton* RadioButtonMale_ = nullptr;
    RadioButton* RadioButtonFemale_ = nullptr;
    QGroupBox* GroupBoxWeight_ = nullptr;
    DigitField* TextWeight_ = nullptr;
    QLabel* LabelWeight_ = nullptr;
    QLabel* LabelWeightkgError_ = nullptr;
    QLabel* LabelWeightlbError_ = nullptr;
    QGroupBox* GroupBoxAge_ = nullptr;
    DigitField* TextAge_ = nullptr;
    QLabel* LabelAgeError_ = nullptr;
    QGroupBox* GroupBoxArm_ = nullptr;
    QFrame* Rectangle3_ = nullptr;
    RadioButton* RadioButtonLeft_ = nullptr;
    RadioButton* RadioButtonRight_ = nullptr;
    QGroupBox* GroupBoxPoolLength_ = nullptr;
    QLabel* LabelPoolL_ = nullptr;
    QLabel* LabelPoolError_ = nullptr;
    DigitField* TextPool_ = nullptr;
    QGroupBox* GroupBoxHeartRate_ = nullptr;
    QFrame* Rectangle4_ = nullptr;
    RadioButton* RadioButtonHRon_ = nullptr;
    RadioButton* RadioButtonHRoff_ = nullptr;
    QGroupBox* GroupBoxVibration_ = nullptr;
    DigitField* TextLaps_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLabel* Label2_ = nullptr;
    DigitField* TextDistance_ = nullptr;
    QComboBox* PopupMenu1_ = nullptr;
    QLabel* Label3_ = nullptr;
    QLabel* Label4_ = nullptr;
    QLabel* LabelDistance_ = nullptr;
    TimeControl* TimeControl1_ = nullptr;
};

}  // namespace watch
}  // namespace lanewise
