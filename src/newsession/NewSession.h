#pragma once
// The window in which a session is entered by hand: its date, start time, pool length and
// unit, and its sets. Save files the session into the store as a log of its own and redraws
// the main window; Cancel stores nothing.

#include "app/userfile/UserFileFields.h"
#include "hub/Window1Steps.h"
#include "model/Store.h"
#include "newsession/NewSessionRules.h"

#include <QHash>
#include <QWidget>

class QAction;
class QLineEdit;
class QRadioButton;

namespace lanewise {
class CalendarControl;
class DigitField;
class ListBoxPopup;
class TimeControl;
}  // namespace lanewise

namespace lanewise::newsession {

// The main window's state as the window sees it: the current user's settings (units, user,
// weights, stroke) it reads, and the store it files the session into.
struct NewSessionState {
    const UserFileFields& settings;
    Store& yeararray;
};

// What the window asks of the main window besides its steps.
class NewSessionHost {
public:
    virtual void repaintCalendar() = 0;
    virtual void FindMax() = 0;
    virtual void CreateMasterLog() = 0;
    // Repaints the log list and the set table.
    virtual void repaintLogTables() = 0;

protected:
    ~NewSessionHost() = default;
};

class NewSession : public QWidget {
    Q_OBJECT
public:
    // Creates the controls, runs their open handlers and the window's open event; the window
    // stays hidden until shown. state, host and steps outlive the window.
    NewSession(NewSessionState state, NewSessionHost& host, Window1Steps& steps);

    // A control by its name; nullptr for an unknown name.
    QWidget* control(const QString& name) const { return controls_.value(name); }
    template <class T>
    T* control(const QString& name) const {
        return qobject_cast<T*>(control(name));
    }
    CalendarControl* DateF() const { return DateF_; }
    TimeControl* TimeOfDay() const { return TimeOfDay_; }
    TimeControl* Duration() const { return Duration_; }
    ListBoxPopup* NewSetDetails() const { return NewSetDetails_; }

    // The stroke menu of the stroke cells.
    const QStringList& s() const { return s_; }
    // Calories per length x 512 for the current user and the pool length as entered.
    std::int32_t Calk() const;

    void Event_Open();
    void NewSet_Action();
    void DeleteSet_Action();
    void Save_Action();
    void Cancel_Action();
    void Met_Action();
    void Imp_Action();
    void DateF_SelectedChanged();
    void NewSetDetails_DoubleClick();
    // Opens a cell of column 1, 2, 4 or 11 for editing; other cells stay closed.
    void openCell(int row, int column);
    void NewSetDetails_CellAction(int row, int column);
    void NewSetDetails_MenuAction(int row, int column, const QAction* item);
    bool NewSetDetails_ConstructContextualMenu(QMenu& base);
    bool NewSetDetails_ContextualMenuAction(const QAction* item);
    bool NewSetDetails_KeyDown(const QString& key);
    bool NewSetDetails_CompareRows(int row1, int row2, int column, int& result);
    void setfinalwidths();
    void SizeObjects();

    // The rows of the set list as texts.
    std::vector<QStringList> rows() const;

private:
    void createControls();
    void openControls();
    void removeSet();
    void insertSet();
    void appendEmptySet();
    void makeStrokeCell(int row);
    void renumberFrom(int row, int first);
    RowInputs rowInputs() const;
    void ImportNewLog();

    NewSessionState state_;
    NewSessionHost& host_;
    Window1Steps& steps_;
    QHash<QString, QWidget*> controls_;
    CalendarControl* DateF_ = nullptr;
    TimeControl* TimeOfDay_ = nullptr;
    TimeControl* Duration_ = nullptr;
    ListBoxPopup* NewSetDetails_ = nullptr;
    QLineEdit* DateField_ = nullptr;
    DigitField* PoolL_ = nullptr;
    DigitField* Lengths_ = nullptr;
    DigitField* Strokes_ = nullptr;
    QRadioButton* Met_ = nullptr;
    QRadioButton* Imp_ = nullptr;
    QStringList s_;
    std::vector<LogEntry> NewLog;
};

}  // namespace lanewise::newsession
