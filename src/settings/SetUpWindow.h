#pragma once
// The settings window: units, the current watch user, each user's name, weight, default
// stroke type and heart-rate zones. Built from tables of its controls and captions; it
// shows a copy of the main window's user settings taken when it opens and hands the form
// back only on OK.

#include "hub/Window1State.h"
#include "hub/Window1Steps.h"
#include "platform/Files.h"
#include "settings/SetUpForm.h"
#include "settings/ZoneCalculator.h"

#include <QHash>
#include <QString>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace lanewise::settings {

// What the settings window asks of the main window besides its steps.
class SetUpHost {
public:
    // Writes the user settings file from the main window's settings; false (and the user
    // told) when it could not be written.
    virtual bool CreateUserFile1() = 0;
    // Reads the user settings file back into the main window.
    virtual void ImportUserData1() = 0;
    virtual void setMainTitle(const QString& title) = 0;
    virtual void FindMax() = 0;
    // Repaints the calendar at once, without erasing its background.
    virtual void repaintCalendar() = 0;
    // The online-service account window and the zones explanation window, shown.
    virtual void showAccountWindow() = 0;
    virtual void showZonesExplanation() = 0;

protected:
    ~SetUpHost() = default;
};

class SetUpWindow : public QWidget {
    Q_OBJECT
public:
    // Creates the controls, runs their open handlers and the window's open event; the window
    // stays hidden until shown. state, host and steps outlive the window.
    SetUpWindow(Window1State& state, SetUpHost& host, Window1Steps& steps);

    // A control by its name; nullptr for an unknown name.
    QWidget* control(const QString& name) const { return controls_.value(name); }
    template <class T>
    T* control(const QString& name) const {
        return qobject_cast<T*>(control(name));
    }

    // The form as the controls hold it.
    SetUpForm form() const;

    // Writes the older "Users.csv" from the main window and user 1's controls; nothing in
    // the program calls it.
    WriteResult CreateUserFile() const;

    void Event_Open();
    void sizeobjects();
    void Okay_Action();
    void Cancel_Action();
    void Metricbutton_Action();
    void Imperialbutton_Action();
    // User n's radio button, name field, stroke menu and calculate button (n from 1 to 3).
    void userSelected(int user);
    void nameChanged(int user);
    void strokeChanged(int user, int row);
    void calculate(int user, ZoneMethod method);
    void calculatePressed(int user);

private:
    void createControls();
    void openControls();
    void showWeights();
    ZoneGroupTexts groupTexts(int user) const;
    void setGroupTexts(int user, const ZoneGroupTexts& texts);

    Window1State& state_;
    SetUpHost& host_;
    Window1Steps& steps_;
    QHash<QString, QWidget*> controls_;
};

}  // namespace lanewise::settings
