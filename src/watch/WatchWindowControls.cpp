// The watch set-up window's construction: the window's settings, its 57 controls in creation
// order at their places in window coordinates, their captions from the language table and the
// binding of their events; the window's own events and its close.
#include "watch/WatchWindow.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "platform/DebugLog.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/DigitField.h"
#include "platform/widgets/FitTexts.h"
#include "platform/widgets/PressButtons.h"
#include "platform/widgets/TabPanel.h"
#include "platform/widgets/TimeControl.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace lanewise::watch {

namespace {

// The client area in pixels, fixed by the constructor. The buttons' lower row ends at 326 + 22 =
// 348, which leaves 8 below it.
constexpr int kWidth = 545;
constexpr int kHeight = 356;
// The page background, which the radio buttons' frames share so that they do not show.
const QColor kPageColour(0xF0, 0xF0, 0xF0);

// Names and places a new control and returns it with its own type, so that creation, placing and
// assignment fit in one expression. The rectangle is in window coordinates even for a control
// inside a group: TextUserNo at (97, 480) lies within GroupBoxUserNo, which spans (25, 461) to
// (236, 519).
template <typename T>
T* named(T* control, const char* name, const QRect& inWindow) {
    control->setObjectName(QString::fromLatin1(name));
    placeInWindow(control, inWindow);
    return control;
}

QGroupBox* group(QWidget* window, const char* name, const QRect& inWindow, const char* caption,
                 bool hidden = true) {
    auto* box = named(new QGroupBox(QString::fromLatin1(caption), window), name, inWindow);
    // A box hidden explicitly stays hidden when the window is shown, and its children with it,
    // until code shows it. The heart-rate box is the one created with hidden set to false.
    box->setVisible(!hidden);
    return box;
}

QFrame* rectangle(QWidget* parent, const char* name, const QRect& inWindow) {
    auto* frame = named(new QFrame(parent), name, inWindow);
    frame->setFrameShape(QFrame::NoFrame);
    // Without the automatic fill the frame would not paint the Window colour set below, and
    // whatever lies behind it would show through.
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, kPageColour);
    frame->setPalette(palette);
    return frame;
}

QLabel* label(QWidget* parent, const char* name, const QRect& inWindow, const char* text) {
    auto* l = named(new QLabel(QString::fromLatin1(text), parent), name, inWindow);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

// The six range labels: bold red, 8.5 points, hidden until a check fails; their texts stay
// in every language.
QLabel* errorLabel(QWidget* parent, const char* name, const QRect& inWindow, const char* text) {
    QLabel* l = label(parent, name, inWindow, text);
    QFont font = l->font();
    font.setBold(true);
    font.setPointSizeF(8.5);
    l->setFont(font);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, QColor(0xFF, 0, 0));
    l->setPalette(palette);
    // The explicit hide matters: showing the group box later shows its ordinary children, but not
    // a label that was hidden itself.
    l->hide();
    return l;
}

// The mask has one # for each digit of the field's largest value: one for the user number (3) and
// the contrast step (7), three for age (105), pool length (255) and weight (419 lb).
DigitField* field(QWidget* parent, const char* name, const QRect& inWindow, const char* mask,
                  const char* cue) {
    auto* f = named(new DigitField(QString::fromLatin1(mask), QString::fromLatin1(cue), parent),
                    name, inWindow);
    // Text and base are set together, so the entry stays black on white even under a dark system
    // palette.
    QPalette palette = f->palette();
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    f->setPalette(palette);
    return f;
}

RadioButton* radio(QWidget* parent, const char* name, const QRect& inWindow, const char* text) {
    return named(new RadioButton(QString::fromLatin1(text), parent), name, inWindow);
}

PushButton* button(QWidget* parent, const char* name, const QRect& inWindow, const char* text) {
    return named(new PushButton(QString::fromLatin1(text), parent), name, inWindow);
}

}  // namespace

// The order of the calls matters. The controls must exist before their events are bound, and the
// events must be bound before openControls() fills the mode menu, because that filling is meant to
// run the mode rule. Room for the texts is made last, when the captions of the chosen language are
// in place. The window keeps references to the records, the link and the host, so all three must
// outlive it.
WatchWindow::WatchWindow(AppState& app, DeviceLink& link, WatchHost& host)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      app_(app),
      link_(link),
      host_(host) {
    setObjectName(QStringLiteral("WatchWindow"));
    setWindowTitle(QStringLiteral("Watch SetUp"));
    setFixedSize(kWidth, kHeight);
    createControls();
    bindHandlers();
    openControls();
    makeRoomForTexts(this);
}

WatchWindow::~WatchWindow() = default;

// Each control has the window or another control as its parent, so Qt deletes it with the window
// and the raw pointers need no cleanup. Most captions given here are replaced in openControls();
// the range labels and the two time format labels, Label4_ and Label6_, keep theirs.
void WatchWindow::createControls() {
    QWidget* w = this;
    LoadWatch_ = button(w, "LoadWatch", {25, 326, 148, 22}, "Current Watch Settings");
    // LoadWatch and SetWatch start disabled, until setTransferButtons() finds a watch that
    // answers.
    LoadWatch_->setEnabled(false);
    Factory_ = button(w, "Factory", {370, 300, 148, 22}, "Factory");
    Save_ = button(w, "Save", {198, 300, 148, 22}, "Save to Disk");
    LoadUser_ = button(w, "LoadUser", {198, 326, 148, 22}, "Load From Disk");
    SetWatch_ = button(w, "SetWatch", {25, 300, 148, 22}, "Set Watch");
    QFont bold = SetWatch_->font();
    bold.setBold(true);
    SetWatch_->setFont(bold);
    SetWatch_->setEnabled(false);

    // The tab order fixes the page indices used elsewhere: 0 to 2 are the users, as
    // isWatchUserIndex() tests, and 3 is the alarm page. Reordering the tabs would make a page
    // read and write another user's record.
    TabPanel1_ = named(new TabPanel({QStringLiteral("User1"), QStringLiteral("User2"),
                                     QStringLiteral("User3"), QStringLiteral("Alarm/LCD")},
                                    w),
                       "TabPanel1", {0, 0, kWidth, 294});
    // The canvas is created before the group boxes, which are also children of the window. Qt
    // stacks later siblings above earlier ones, so the boxes lie over the painted page and not
    // behind it.
    Canvas1_ = named(new Canvas(w), "Canvas1", {0, 22, kWidth, 276});
    Canvas1_->setDoubleBuffered(true);
    Canvas1_->setEraseBackground(false);
    TabPanel1_->attach(Canvas1_, 0);

    // The three alarm page boxes are placed below the window's visible area, whose height is 356:
    // they start at 461, 506 and 422. Showing one at this place would not bring it into view; it
    // has to be moved as well.
    GroupBoxUserNo_ = group(w, "GroupBoxUserNo", {25, 461, 211, 58}, "User No.");
    TextUserNo_ = field(GroupBoxUserNo_, "TextUserNo", {97, 480, 68, 22}, "#", "1");
    LabelUserNoError_ =
        errorLabel(GroupBoxUserNo_, "LabelUserNoError", {25, 484, 80, 16}, " Range: 01-03");
    GroupBoxLCD_ = group(w, "GroupBoxLCD", {25, 506, 211, 58}, "LCD Contrast");
    TextLCD_ = field(GroupBoxLCD_, "TextLCD", {98, 526, 67, 22}, "#", "");
    LabelLCDError_ = errorLabel(GroupBoxLCD_, "LabelLCDError", {25, 530, 80, 16}, " Range: 00-07");
    GroupBoxAlarm_ = group(w, "GroupBoxAlarm", {346, 422, 211, 152}, "Alarm");
    TimeControl2_ =
        named(new TimeControl(false, GroupBoxAlarm_), "TimeControl2", {426, 510, 77, 30});
    Label6_ = label(GroupBoxAlarm_, "Label6", {366, 517, 57, 22}, "  hh:mm");
    Rectangle5_ = rectangle(GroupBoxAlarm_, "Rectangle5", {366, 450, 179, 35});
    RadioButtonAlarmon_ = radio(Rectangle5_, "RadioButtonAlarmon", {395, 458, 41, 20}, "on");
    RadioButtonAlarmoff_ = radio(Rectangle5_, "RadioButtonAlarmoff", {474, 458, 52, 20}, "off");

    // The boxes of the user pages' left column start at x -301 and are 211 wide, so they end at
    // -90, wholly left of the window.
    GroupBoxUnits_ = group(w, "GroupBoxUnits", {-301, 28, 211, 50}, "Units");
    Rectangle1_ = rectangle(GroupBoxUnits_, "Rectangle1", {-289, 42, 179, 28});
    RadioButtonkgm_ = radio(Rectangle1_, "RadioButtonkgm", {-252, 49, 60, 15}, "kg/m");
    RadioButtonlbyd_ = radio(Rectangle1_, "RadioButtonlbyd", {-172, 49, 63, 15}, "lb/yd");
    GroupBoxGender_ = group(w, "GroupBoxGender", {-301, 79, 211, 50}, "Gender");
    Rectangle2_ = rectangle(GroupBoxGender_, "Rectangle2", {-289, 95, 179, 28});
    RadioButtonMale_ = radio(Rectangle2_, "RadioButtonMale", {-252, 100, 52, 15}, "Male");
    RadioButtonFemale_ = radio(Rectangle2_, "RadioButtonFemale", {-172, 100, 63, 15}, "Female");
    GroupBoxWeight_ = group(w, "GroupBoxWeight", {-301, 132, 211, 50}, "Weight");
    TextWeight_ = field(GroupBoxWeight_, "TextWeight", {-227, 150, 68, 19}, "###", "65");
    LabelWeight_ = label(GroupBoxWeight_, "LabelWeight", {-151, 151, 26, 20}, " kg");
    // The two weight labels lie almost on top of each other, at 153 and 154, so at most one of
    // them can be readable at a time: the one for the units in use.
    LabelWeightkgError_ =
        errorLabel(GroupBoxWeight_, "LabelWeightkgError", {-301, 153, 80, 16}, "Range: 19-190");
    LabelWeightlbError_ =
        errorLabel(GroupBoxWeight_, "LabelWeightlbError", {-301, 154, 80, 16}, "Range: 42-419");
    GroupBoxAge_ = group(w, "GroupBoxAge", {-301, 176, 211, 50}, "Age");
    TextAge_ = field(GroupBoxAge_, "TextAge", {-227, 195, 68, 19}, "###", "");
    LabelAgeError_ =
        errorLabel(GroupBoxAge_, "LabelAgeError", {-301, 199, 80, 16}, "Range: 05-105");
    GroupBoxArm_ = group(w, "GroupBoxArm", {-301, 230, 211, 50}, "Arm");
    Rectangle3_ = rectangle(GroupBoxArm_, "Rectangle3", {-281, 243, 179, 28});
    RadioButtonLeft_ = radio(Rectangle3_, "RadioButtonLeft", {-252, 246, 52, 15}, "Left");
    RadioButtonRight_ = radio(Rectangle3_, "RadioButtonRight", {-172, 246, 54, 15}, "Right");
    GroupBoxPoolLength_ = group(w, "GroupBoxPoolLength", {-301, 272, 211, 50}, "Pool Length");
    LabelPoolL_ = label(GroupBoxPoolLength_, "LabelPoolL", {-152, 291, 23, 21}, " m");
    LabelPoolError_ =
        errorLabel(GroupBoxPoolLength_, "LabelPoolError", {-301, 293, 76, 16}, "Range: 18-255");
    TextPool_ = field(GroupBoxPoolLength_, "TextPool", {-225, 291, 68, 19}, "###", "25");
    // This box is not hidden, but at x 586 it starts beyond the window's width of 545, so it is
    // out of view at this place all the same.
    GroupBoxHeartRate_ = group(w, "GroupBoxHeartRate", {586, 42, 211, 50}, "Heart Rate", false);
    Rectangle4_ = rectangle(GroupBoxHeartRate_, "Rectangle4", {606, 58, 179, 28});
    RadioButtonHRon_ = radio(Rectangle4_, "RadioButtonHRon", {634, 62, 41, 15}, "on");
    RadioButtonHRoff_ = radio(Rectangle4_, "RadioButtonHRoff", {715, 62, 41, 15}, "off");
    GroupBoxVibration_ = group(w, "GroupBoxVibration", {586, 112, 211, 156}, "Vibration");
    TextLaps_ = field(GroupBoxVibration_, "TextLaps", {654, 161, 68, 19}, "###", "4");
    Label1_ = label(GroupBoxVibration_, "Label1", {599, 161, 50, 23}, "laps");
    Label2_ = label(GroupBoxVibration_, "Label2", {599, 188, 50, 23}, "distance");
    TextDistance_ = field(GroupBoxVibration_, "TextDistance", {654, 189, 68, 19}, "###", "100");
    PopupMenu1_ = named(new QComboBox(GroupBoxVibration_), "PopupMenu1", {654, 130, 84, 19});
    Label3_ = label(GroupBoxVibration_, "Label3", {599, 220, 32, 13}, "time");
    Label4_ = label(GroupBoxVibration_, "Label4", {599, 238, 57, 13}, "hh:mm:ss");
    LabelDistance_ = label(GroupBoxVibration_, "LabelDistance", {736, 190, 26, 20}, "m");
    TimeControl1_ =
        named(new TimeControl(true, GroupBoxVibration_), "TimeControl1", {654, 223, 79, 34});
    // Set before bindHandlers() runs, so the starting minute does not reach
    // TimeControl1_ValueChanged().
    TimeControl1_->setTimeValue(QTime(0, 1, 0));

    // The keyboard order inside each group follows the tab column of the window's table.
    setTabOrder(TextLaps_, TextDistance_);
    // Each call puts its second control directly after its first, so the chain has to be built
    // from the front: laps, distance, mode menu, time.
    setTabOrder(TextDistance_, PopupMenu1_);
    setTabOrder(PopupMenu1_, TimeControl1_);
}

// Gives the controls their texts from the language table, fills the mode menu and opens the first
// page. It relies on bindHandlers() having run, since the menu's changes below are handled like
// later ones.
void WatchWindow::openControls() {
    setWindowTitle(languageText(texts::WatchTitle));
    LoadWatch_->setText(languageText(texts::WatchLoadWatch));
    Factory_->setText(languageText(texts::WatchFactory));
    Save_->setText(languageText(texts::WatchSave));
    LoadUser_->setText(languageText(texts::WatchLoadUser));
    SetWatch_->setText(languageText(texts::WatchSetWatch));
    GroupBoxUserNo_->setTitle(languageText(texts::WatchGroupUserNo));
    GroupBoxLCD_->setTitle(languageText(texts::WatchGroupLCD));
    GroupBoxAlarm_->setTitle(languageText(texts::WatchGroupAlarm));
    RadioButtonAlarmon_->setText(languageText(texts::WatchAlarmOn));
    RadioButtonAlarmoff_->setText(languageText(texts::WatchAlarmOff));
    GroupBoxUnits_->setTitle(languageText(texts::WatchGroupUnits));
    RadioButtonkgm_->setText(languageText(texts::WatchUnitsMetric));
    RadioButtonlbyd_->setText(languageText(texts::WatchUnitsImperial));
    GroupBoxGender_->setTitle(languageText(texts::WatchGroupGender));
    RadioButtonMale_->setText(languageText(texts::WatchMale));
    RadioButtonFemale_->setText(languageText(texts::WatchFemale));
    GroupBoxWeight_->setTitle(languageText(texts::WatchGroupWeight));
    LabelWeight_->setText(languageText(texts::WatchLabelWeightUnit));
    GroupBoxAge_->setTitle(languageText(texts::WatchGroupAge));
    GroupBoxArm_->setTitle(languageText(texts::WatchGroupArm));
    RadioButtonLeft_->setText(languageText(texts::WatchArmLeft));
    RadioButtonRight_->setText(languageText(texts::WatchArmRight));
    GroupBoxPoolLength_->setTitle(languageText(texts::WatchGroupPoolLength));
    LabelPoolL_->setText(languageText(texts::WatchLabelPoolUnit));
    GroupBoxHeartRate_->setTitle(languageText(texts::WatchGroupHeartRate));
    RadioButtonHRon_->setText(languageText(texts::WatchHeartRateOn));
    RadioButtonHRoff_->setText(languageText(texts::WatchHeartRateOff));
    GroupBoxVibration_->setTitle(languageText(texts::WatchGroupVibration));
    Label1_->setText(languageText(texts::WatchLabelLaps));
    Label2_->setText(languageText(texts::WatchLabelDistance));
    Label3_->setText(languageText(texts::WatchLabelTime));
    LabelDistance_->setText(languageText(texts::WatchLabelDistanceUnit));
    // The mode menu's rows, then the first user's mode, which runs the mode rule.
    for (TextId id : {texts::WatchModeOff, texts::WatchModeLaps, texts::WatchModeDistance,
                      texts::WatchModeTime}) {
        // Adding the first row to an empty combo box makes that row current and signals the
        // change, so PopupMenu1_Change() already runs with row 0 while the other three rows are
        // still missing.
        PopupMenu1_->addItem(languageText(id));
    }
    // The clamp keeps an odd mode from leaving the menu without a current row: 7 selects row 3 and
    // -1 selects row 0. The clamp itself does not alter the record. For mode 0 the row is already
    // current, so no second change is signalled.
    PopupMenu1_->setCurrentIndex(std::clamp(app_.Users[0].Vibrate, 0, 3));
    TabPanel1_Open();
}

// Every handler passes through two holds, this window's guard outside and the main window's
// inside, and it does not run if either refuses. The handler is captured by reference and callers
// capture their locals the same way, so both holds must run it before they return, never queue it.
void WatchWindow::held(const std::function<void()>& handler) {
    guard_.held([this, &handler] { host_.held(handler); });
}

// Connects the controls to the window's handlers, nearly all of them through held(). The small
// local lambdas bind controls that share a rule, so a new button or field should go through them
// to get the same holding and focus handling.
void WatchWindow::bindHandlers() {
    const auto press = [this](PushButton* b, bool (WatchWindow::*handler)()) {
        b->onMouseDown = [this, handler](int, int) {
            // Starts as false for the case that held() drops the press. The button then gets the
            // same answer as after a press that ran, since all five handlers return false.
            bool result = false;
            held([&] { result = (this->*handler)(); });
            return result;
        };
    };
    press(LoadWatch_, &WatchWindow::LoadWatch_MouseDown);
    press(Factory_, &WatchWindow::Factory_MouseDown);
    press(Save_, &WatchWindow::Save_MouseDown);
    press(LoadUser_, &WatchWindow::LoadUser_MouseDown);
    press(SetWatch_, &WatchWindow::SetWatch_MouseDown);

    TabPanel1_->onChange = [this] { held([this] { TabPanel1_Change(); }); };
    // Painting does not go through held(), so the page is still drawn while the window is closing
    // or a handler waits in a transfer.
    Canvas1_->onPaint = [this](QPainter& painter, const QRect&) { Canvas1_Paint(painter); };

    const auto lost = [this](DigitField* f, void (WatchWindow::*handler)()) {
        f->onLostFocus = [this, handler] {
            // The control the user moves the focus to has it already, but has not heard so.
            const QPointer<QWidget> outer = arriving_;
            // Recorded before the handler runs, because a failing check may call clearFocus(),
            // which must know whether the focused control has only just been reached. It is null
            // when the focus left the application.
            arriving_ = QApplication::focusWidget();
            held([this, handler] { (this->*handler)(); });
            // Restored rather than cleared: a handler that moves the focus can set off another
            // field's departure inside this one, and the outer departure still needs its own
            // target afterwards.
            arriving_ = outer;
        };
    };
    lost(TextUserNo_, &WatchWindow::TextUserNo_LostFocus);
    lost(TextLCD_, &WatchWindow::TextLCD_LostFocus);
    lost(TextWeight_, &WatchWindow::TextWeight_LostFocus);
    lost(TextAge_, &WatchWindow::TextAge_LostFocus);
    lost(TextPool_, &WatchWindow::TextPool_LostFocus);

    // The time controls do not record arriving_, so a clearFocus() during their departure takes
    // the focus away at once.
    TimeControl2_->onLostFocus = [this] { held([this] { TimeControl2_LostFocus(); }); };
    TimeControl2_->onMouseEnter = [this] {
        held([this] {
            qCDebug(lcLanewise).noquote() << " TimeControl2 Mouse Enter ";
            f_.time = 1;
        });
    };
    TimeControl1_->onValueChanged = [this] { held([this] { TimeControl1_ValueChanged(); }); };
    TimeControl1_->onLostFocus = [this] { held([this] { TimeControl1_LostFocus(); }); };
    TimeControl1_->onMouseEnter = [this] {
        held([this] {
            qCDebug(lcLanewise).noquote() << " TimeControl Mouse Enter ";
            f_.time = 1;
        });
    };

    // The pairs: a press rule and a focus rule each; the units pair switches on its focus.
    const auto pair = [this](RadioButton* a, RadioButton* b,
                             bool (WatchWindow::*pressRule)(RadioButton*, RadioButton*)) {
        // Binds the pair in both directions: the first pass treats a as the button pressed and b
        // as the other, the second pass the reverse. Each button thus carries its partner with it,
        // and one rule serves both.
        for (const auto& [first, second] : {std::pair{a, b}, std::pair{b, a}}) {
            // Named copies: a lambda may not capture a structured binding in every compiler.
            RadioButton* const x = first;
            RadioButton* const y = second;
            x->onMouseDown = [this, x, y, pressRule](int, int) {
                bool result = false;
                held([&] { result = (this->*pressRule)(x, y); });
                return result;
            };
            // The focus rule is the same for all the pairs bound here; only the press rule
            // differs, with the alarm pair having its own.
            x->onGotFocus = [this, x, y] { held([this, x, y] { pairButton_GotFocus(x, y); }); };
        }
    };
    pair(RadioButtonAlarmon_, RadioButtonAlarmoff_, &WatchWindow::alarmButton_MouseDown);
    pair(RadioButtonMale_, RadioButtonFemale_, &WatchWindow::userButton_MouseDown);
    pair(RadioButtonLeft_, RadioButtonRight_, &WatchWindow::userButton_MouseDown);
    pair(RadioButtonHRon_, RadioButtonHRoff_, &WatchWindow::userButton_MouseDown);
    // The units pair is not passed to pair(), so no press rule is bound to it. The argument is
    // true for pounds and false for kilograms.
    RadioButtonkgm_->onGotFocus = [this] { held([this] { unitsButton_GotFocus(false); }); };
    RadioButtonlbyd_->onGotFocus = [this] { held([this] { unitsButton_GotFocus(true); }); };

    // Qt sends currentIndexChanged for changes made by code too, so showing another user's mode
    // also runs PopupMenu1_Change(). The activated signal below comes only from the user's own
    // choice, even when the row already shown is picked again. When a new row is picked, the
    // change is handled first.
    connect(PopupMenu1_, &QComboBox::currentIndexChanged, this,
            [this](int) { held([this] { PopupMenu1_Change(); }); });
    connect(PopupMenu1_, &QComboBox::activated, this,
            [this](int row) { held([this, row] { PopupMenu1_Activated(row); }); });
    // The combo box has no press callback of its own, so the filter lets eventFilter() see its
    // events before it does.
    PopupMenu1_->installEventFilter(this);
}

bool WatchWindow::eventFilter(QObject* watched, QEvent* event) {
    // The mode menu's press: noted before the menu opens, which it still does.
    if (watched == PopupMenu1_ && event->type() == QEvent::MouseButtonPress) {
        // Keeps the row as it was before the pick, which cannot be read from the menu afterwards:
        // with row 2 shown and row 3 picked, original is 2. Changes by keyboard or from code do
        // not pass here and leave both flags as they were.
        held([this] {
            f_.clicked = true;
            f_.original = PopupMenu1_->currentIndex();
        });
    }
    // The event goes on to the base class and is not reported as consumed, otherwise the menu
    // would not open.
    return QWidget::eventFilter(watched, event);
}

// Only logs the press. Ignoring the event leaves it unhandled, so a click on the bare window
// changes neither the form nor the records.
void WatchWindow::mousePressEvent(QMouseEvent* event) {
    qCDebug(lcLanewise).noquote() << " Window.MouseDown ";
    event->ignore();
}

void WatchWindow::closeEvent(QCloseEvent* event) {
    // When the guard refuses, the close is accepted without asking for the deletion a second time.
    if (!guard_.beginClose()) {
        event->accept();
        return;
    }
    // Nothing is saved or written on closing; a transfer that runs ends its words first, and
    // the window goes once its handler has returned.
    event->accept();
    // The window must not be deleted here directly: a close can arrive through the event loop that
    // a transfer turns, while uploadWatch() or set_Watch() is still on the stack and will use the
    // members again.
    guard_.deleteWhenIdle();
}

// Takes the focus away from whichever control of this window has it, at once or, for a control the
// user is just moving to, after that control has handled its arrival.
void WatchWindow::clearFocus() {
    QWidget* focused = QApplication::focusWidget();
    // With no focused control, or with the focus in another window, there is nothing of this form
    // to clear, and the other window keeps its focus.
    if (!focused || focused->window() != this) {
        return;
    }
    // For example, the user leaves the age field by clicking a units button. That button has the
    // focus but has not run unitsButton_GotFocus() yet; clearing now would take the focus before
    // it could switch the units.
    if (focused == arriving_) {
        // Inside the departure from a field: the control the user moved to takes the focus
        // and runs its own handler first (a units or radio button acts on its focus), then
        // none keeps it.
        QTimer::singleShot(0, this, [target = QPointer<QWidget>(focused)] {
            // By the time the timer fires the control may be gone, which empties the QPointer, or
            // the user may have moved on, and then the focus is left where it is. With the window
            // as the timer's context, the call is dropped if the window is deleted first.
            if (target && target->hasFocus()) {
                target->clearFocus();
            }
        });
        return;
    }
    focused->clearFocus();
}

}  // namespace lanewise::watch
