#pragma once
// The club members window: the member list, a name field, and the buttons and keys that add,
// delete, rename and select members and leave club mode. The member list's rules are
// ClubMembers'; this window shows and asks. Selecting a member replaces the main window while
// this window may stay open, so it reaches the main window only through its host.

#include "platform/SingleInstance.h"
#include "platform/WindowGuard.h"
#include "settings/club/ClubMembers.h"

#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace lanewise {
class HeldKey;
class ListBox;
}  // namespace lanewise

namespace lanewise::settings::club {

// What club mode asks of the program. The main window that opened the club window may have
// been replaced by the next switch, so the host works on whichever main window is open then.
class ClubHost {
public:
    virtual ~ClubHost() = default;
    // The current member; empty outside club mode.
    virtual QString clubMember() const = 0;
    // Makes member the current member (empty: the shared files) and reopens the main window
    // on that member's files; the running window's pod timers stop first. With titled, a new
    // window whose settings name none of the watch users carries the member's name as title.
    virtual void switchMember(const QString& member, bool titled) = 0;
};

class ClubWindow : public QWidget {
    Q_OBJECT
public:
    ClubWindow();
    ~ClubWindow() override;

    // The one club window of the program; it outlives the main windows it switches.
    static SingleInstance<ClubWindow>& instance();

    // Takes the host and runs the open event: the member list is read, shown sorted and the
    // current member marked.
    void open(std::unique_ptr<ClubHost> host);

    const WindowGuard& windowGuard() const { return guard_; }

    ListBox* Nameslist() const { return Nameslist_; }
    QLineEdit* NameField() const { return NameField_; }
    QLabel* Label1() const { return Label1_; }
    QPushButton* CancelButton() const { return CancelButton_; }
    QPushButton* AddName() const { return AddName_; }
    QPushButton* SelectButton() const { return SelectButton_; }
    QPushButton* DeleteButton() const { return DeleteButton_; }
    // The members in the list file's order; the list shows them sorted.
    const QStringList& Names() const { return list_.names; }
    // The row being renamed and its old text; -1 and empty when no rename is under way.
    int editcell() const { return editcell_; }
    const QString& Editname() const { return Editname_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // The places the resize keeps its distances from: the design's, once the texts have
    // had their room.
    struct Places {
        QSize window;
        QRect Nameslist, NameField, CancelButton, AddName, SelectButton, DeleteButton;
    };
    Places places_;
    bool placing_ = false;
    void closeEvent(QCloseEvent* event) override;

private:
    void Event_Open();
    void Event_KeyDown(const QKeyEvent& event);
    void NameField_TextChange();
    void AddName_Action();
    void DeleteButton_Action();
    void SelectButton_Action();
    void CancelButton_Action();
    void Nameslist_DoubleClick();
    bool Nameslist_ConstructContextualMenu(QMenu& base, int x, int y);
    bool Nameslist_ContextualMenuAction(QAction* item);
    void Nameslist_CellLostFocus();
    void Nameslist_CellGotFocus();
    void AddNameMethod();
    void DeleteMethod();
    void selectmethod();

    // Runs a handler unless the window is closing or a switch of the main window is running.
    void held(const std::function<void()>& handler);
    // The switch, with this window's actions refused meanwhile.
    void switchMember(const QString& member, bool titled);
    // A rename edit of the first selected row; none when no row is selected.
    void startEdit();
    // The list rebuilt from Names and sorted.
    void showNames();
    void sortNames();
    std::vector<int> selectedRows() const;
    QStringList rowTexts() const;
    // The message for what adding a name did; none when it was added or empty.
    void tellAdded(lanewise::club::AddResult result);
    void tell(const QString& text);

    std::unique_ptr<ClubHost> host_;
    lanewise::club::MemberList list_;
    QString Editname_;
    int editcell_ = -1;
    bool switching_ = false;
    WindowGuard guard_{this};
    // The forward-delete key, which deletes also when it is held as a rename edit starts.
    HeldKey* forwardDelete_ = nullptr;

    ListBox* Nameslist_ = nullptr;
    QLineEdit* NameField_ = nullptr;
    QLabel* Label1_ = nullptr;
    QPushButton* CancelButton_ = nullptr;
    QPushButton* AddName_ = nullptr;
    QPushButton* SelectButton_ = nullptr;
    QPushButton* DeleteButton_ = nullptr;
};

}  // namespace lanewise::settings::club
