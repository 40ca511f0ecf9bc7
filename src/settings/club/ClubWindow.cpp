/*
 * Builds the club members window from fixed pixel places, turns clicks, keys and cell edits into
 * calls on the member list functions, and shows the message that fits each result. Those events
 * pass through held(), which drops them while the main window is being switched; the end of a cell
 * edit makes its own checks instead. list_ keeps the names in stored order while the rows on
 * screen are sorted, so a row is matched to its member by text and not by index. A rename spans
 * two events: startEdit() notes the row and its text, and the cell's loss of focus carries the
 * rename out. open() has to follow construction, as it brings the host and fills the list.
 */
#include "settings/club/ClubWindow.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "platform/DebugLog.h"
#include "platform/MessageBox.h"
#include "platform/widgets/FitTexts.h"
#include "platform/widgets/HeldKey.h"
#include "platform/widgets/ListBox.h"

#include <QAction>
#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace lanewise::settings::club {

using namespace lanewise::club;

namespace {

// The window's design size; the anchored controls keep their distances to its edges.
constexpr QSize kDesignSize(490, 550);
// Left, top, width and height in pixels. The list ends at x = 20 + 450 = 470 and y = 46 + 460 =
// 506, which leaves 20 pixels to the right edge and 12 above the button row at y = 518.
constexpr QRect kNameslist(20, 46, 450, 460);
constexpr QRect kNameField(69, 12, 401, 22);
constexpr QRect kCancelButton(351, 518, 119, 22);
constexpr QRect kAddName(20, 518, 95, 22);
constexpr QRect kSelectButton(251, 518, 84, 22);
constexpr QRect kDeleteButton(132, 518, 103, 22);

// Auto default would let a focused button take Return and Enter as its own click; with it off, the
// window's keyPressEvent() decides what these keys do. The window owns the button as its parent.
QPushButton* button(QWidget* window, const char* name, const QString& text, QRect place) {
    auto* b = new QPushButton(text, window);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(place);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// A top-level window without a parent, so no main window takes it down as a child. The order of
// the steps matters: design places, texts in the chosen language, room for those texts, and only
// then the places that a resize starts from.
ClubWindow::ClubWindow()
    : QWidget(nullptr, Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                           Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("ClubWindow"));
    setWindowTitle(QStringLiteral("Club Members"));
    resize(kDesignSize);
    setMinimumSize(438, 300);

    // In tab order.
    Nameslist_ = new ListBox(this);
    Nameslist_->setObjectName(QStringLiteral("Nameslist"));
    Nameslist_->setGeometry(kNameslist);
    Nameslist_->setColumnCount(1);
    Nameslist_->setColumnWidths(QStringLiteral("100%"));
    // Several rows can be marked for one deletion; renaming and selecting work from listIndex()
    // alone.
    Nameslist_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    NameField_ = new QLineEdit(this);
    NameField_->setObjectName(QStringLiteral("NameField"));
    NameField_->setGeometry(kNameField);
    Label1_ = new QLabel(QStringLiteral("Name:"), this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setGeometry(20, 13, 37, 20);
    Label1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CancelButton_ = button(this, "CancelButton", QStringLiteral("Exit Club Mode"), kCancelButton);
    AddName_ = button(this, "AddName", QStringLiteral("Add Name"), kAddName);
    // Off because the field starts empty. keyPressEvent() also reads this state to decide whether
    // Return adds a name.
    AddName_->setEnabled(false);
    SelectButton_ = button(this, "SelectButton", QStringLiteral("Select"), kSelectButton);
    DeleteButton_ = button(this, "DeleteButton", QStringLiteral("Delete Name"), kDeleteButton);

    // The controls' open handlers.
    Label1_->setText(languageText(texts::ClubNameLabel));
    CancelButton_->setText(languageText(texts::ClubExitClubMode));
    AddName_->setText(languageText(texts::ClubAddName));
    SelectButton_->setText(languageText(texts::ClubSelect));
    DeleteButton_->setText(languageText(texts::ClubDeleteName));
    // The buttons and the label grow where the chosen language needs more than the design
    // gives; the window keeps those places as the ones a resize moves from.
    placing_ = true;
    makeRoomForTexts(this);
    placing_ = false;
    // While places_.window is empty, resizeEvent() moves nothing. Taken before the texts had their
    // room, these places would make the first resize push the controls back to sizes too small for
    // them.
    places_ = {size(),
               Nameslist_->geometry(),
               NameField_->geometry(),
               CancelButton_->geometry(),
               AddName_->geometry(),
               SelectButton_->geometry(),
               DeleteButton_->geometry()};

    // Not behind held(), so the button follows the text even when a switch is running.
    connect(NameField_, &QLineEdit::textChanged, this, [this] { NameField_TextChange(); });
    connect(AddName_, &QPushButton::clicked, this, [this] { held([this] { AddName_Action(); }); });
    connect(DeleteButton_, &QPushButton::clicked, this,
            [this] { held([this] { DeleteButton_Action(); }); });
    connect(SelectButton_, &QPushButton::clicked, this,
            [this] { held([this] { SelectButton_Action(); }); });
    connect(CancelButton_, &QPushButton::clicked, this,
            [this] { held([this] { CancelButton_Action(); }); });
    Nameslist_->onDoubleClick = [this] { held([this] { Nameslist_DoubleClick(); }); };
    // held() returns nothing, so the answer travels through a local captured by reference. When
    // held() drops the call, the answer stays false, as for a click beside the rows.
    Nameslist_->onConstructContextualMenu = [this](QMenu& base, int x, int y) {
        bool offered = false;
        held([&] { offered = Nameslist_ConstructContextualMenu(base, x, y); });
        return offered;
    };
    Nameslist_->onContextualMenuAction = [this](QAction* item) {
        bool handled = false;
        held([&] { handled = Nameslist_ContextualMenuAction(item); });
        return handled;
    };
    // The end of an edit always clears the edit state, also while a switch is running.
    Nameslist_->onCellLostFocus = [this](int, int) {
        // Once closing has begun the edit is dropped: no rename is done and no message appears.
        if (guard_.isClosing()) {
            return;
        }
        WindowGuard::Busy busy(guard_);
        Nameslist_CellLostFocus();
    };
    forwardDelete_ = new HeldKey(Qt::Key_Delete, this);
    // The key is asked as the editor takes the focus; the deletion's question waits until
    // the focus change is over.
    Nameslist_->onCellGotFocus = [this](int, int) {
        if (forwardDelete_->isDown()) {
            // The timer is tied to this window, so it does not fire if the window is gone by then.
            // held() tests the state again at that later moment.
            QTimer::singleShot(0, this, [this] { held([this] { Nameslist_CellGotFocus(); }); });
        }
    };
}

ClubWindow::~ClubWindow() = default;

SingleInstance<ClubWindow>& ClubWindow::instance() {
    static SingleInstance<ClubWindow> window;
    return window;
}

// The host is stored first because Event_Open() asks it which member to mark. Meant to run once
// for a window, since Event_Open() adds rows without clearing earlier ones.
void ClubWindow::open(std::unique_ptr<ClubHost> host) {
    host_ = std::move(host);
    WindowGuard::Busy busy(guard_);
    Event_Open();
}

// A handler dropped here is not queued or repeated later.
void ClubWindow::held(const std::function<void()>& handler) {
    if (switching_) {
        return;
    }
    guard_.held(handler);
}

// While the flag is set, held() refuses user actions and an ending edit puts the old name back.
// This window has to outlive the host's call, as the flag is cleared on it afterwards. Without a
// host nothing happens.
void ClubWindow::switchMember(const QString& member, bool titled) {
    if (!host_) {
        return;
    }
    switching_ = true;
    host_->switchMember(member, titled);
    switching_ = false;
}

void ClubWindow::Event_Open() {
    setWindowTitle(languageText(texts::ClubWindowTitle));
    list_ = readMemberList();
    for (const QString& name : list_.names) {
        Nameslist_->addRow({name});
    }
    // The rows take their final places before the current member is looked up by row number.
    sortNames();
    const QString current = host_ ? host_->clubMember() : QString();
    for (int row = 0; row < Nameslist_->rowCount(); ++row) {
        // Case is ignored, so a current member "anna" marks the row "Anna". Outside club mode
        // current is empty and equals no row that has a name.
        if (Nameslist_->cell(row, 0).compare(current, Qt::CaseInsensitive) == 0) {
            Nameslist_->selectionModel()->select(
                Nameslist_->model()->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    if (!list_.readable) {
        tell(languageText(texts::ClubListUnreadable));
    }
}

// The window's own key handling runs first and can close the window, for instance when Enter
// selects a member, so closing is tested before the event is used further.
void ClubWindow::keyPressEvent(QKeyEvent* event) {
    held([&] { Event_KeyDown(*event); });
    if (guard_.isClosing()) {
        return;
    }
    // The window's cancel and default buttons.
    if (event->key() == Qt::Key_Escape) {
        CancelButton_->click();
        return;
    }
    // Qt reports the main key as Key_Return and the keypad's as Key_Enter. Return adds the typed
    // name, while Enter selects a member in Event_KeyDown().
    if (event->key() == Qt::Key_Return && AddName_->isEnabled()) {
        AddName_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ClubWindow::Event_KeyDown(const QKeyEvent& event) {
    const std::vector<int> rows = selectedRows();
    if (event.key() == Qt::Key_Delete && !rows.empty()) {
        DeleteMethod();
    } else if (event.key() == Qt::Key_Enter && rows.size() == 1 && editcell_ == -1) {
        selectmethod();
    }
}

// Works from the stored places and not from the current ones, so repeated resizes do not add up
// errors. If the stored size is 490 by 550 and the window becomes 590 by 600, dx is 100 and dy is
// 50: the list grows by both, the field only in width, and the buttons move by both at their old
// size.
void ClubWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (placing_ || places_.window.isEmpty()) {
        return;
    }
    const int dx = width() - places_.window.width();
    const int dy = height() - places_.window.height();
    Nameslist_->setGeometry(places_.Nameslist.adjusted(0, 0, dx, dy));
    NameField_->setGeometry(places_.NameField.adjusted(0, 0, dx, 0));
    for (auto [b, place] :
         {std::pair{CancelButton_, places_.CancelButton}, std::pair{AddName_, places_.AddName},
          std::pair{SelectButton_, places_.SelectButton},
          std::pair{DeleteButton_, places_.DeleteButton}}) {
        b->setGeometry(place.translated(dx, dy));
    }
}

// Deletion waits until the guard is idle because close() is also called from inside this window's
// handlers, and keyPressEvent() still reads guard_ after them.
void ClubWindow::closeEvent(QCloseEvent* event) {
    if (guard_.beginClose()) {
        guard_.deleteWhenIdle();
    }
    event->accept();
}

// Spaces alone also enable the button; whether such a name is accepted is decided when it is
// added.
void ClubWindow::NameField_TextChange() {
    AddName_->setEnabled(!NameField_->text().isEmpty());
}

// The field is cleared whatever the result, so a refused name has to be typed again. Clearing it
// also disables the button through the text change.
void ClubWindow::AddName_Action() {
    AddNameMethod();
    NameField_->clear();
}

void ClubWindow::DeleteButton_Action() {
    DeleteMethod();
}

void ClubWindow::SelectButton_Action() {
    selectmethod();
}

// The empty member takes the program back to the shared files before this window closes. Escape
// comes here too; closing the window by its frame does not, and leaves the current member as it
// is.
void ClubWindow::CancelButton_Action() {
    switchMember(QString(), false);
    close();
}

void ClubWindow::Nameslist_DoubleClick() {
    startEdit();
}

// rowAt() counts from the viewport's top, while x and y are relative to the whole list widget,
// hence the mapping. Below the last row it gives -1, and no rename is offered.
bool ClubWindow::Nameslist_ConstructContextualMenu(QMenu& base, int x, int y) {
    const QPoint at = Nameslist_->viewport()->mapFrom(Nameslist_, QPoint(x, y));
    if (Nameslist_->rowAt(at.y()) < 0) {
        return false;
    }
    base.addAction(languageText(texts::ClubRenameCommand));
    return true;
}

// The command is recognised by its text, so ClubRenameChosen has to equal ClubRenameCommand apart
// from case.
bool ClubWindow::Nameslist_ContextualMenuAction(QAction* item) {
    if (item &&
        item->text().compare(languageText(texts::ClubRenameChosen), Qt::CaseInsensitive) == 0) {
        startEdit();
    }
    return true;
}

void ClubWindow::startEdit() {
    const int row = Nameslist_->listIndex();
    if (row < 0 || editcell_ >= 0 || Nameslist_->isEditing()) {
        return;
    }
    // The old name is noted before the editor opens, since the edit overwrites the cell and the
    // rename needs both names.
    editcell_ = row;
    Editname_ = Nameslist_->cell(row, 0);
    Nameslist_->setCellType(row, 0, ListBox::TypeEditable);
    Nameslist_->editCell(row, 0);
}

// The edit state is copied and reset before anything else, so a second loss of focus during the
// work below finds -1 and starts no second rename.
void ClubWindow::Nameslist_CellLostFocus() {
    const int row = editcell_;
    const QString oldName = Editname_;
    editcell_ = -1;
    Editname_.clear();
    if (row < 0 || row >= Nameslist_->rowCount()) {
        return;
    }
    // Plain again: an editable cell would start edits that no rename follows, and their text
    // would reach the list file while the member's files keep the old name.
    Nameslist_->setCellType(row, 0, ListBox::TypeDefault);
    if (switching_) {
        Nameslist_->setCell(row, 0, oldName);
        return;
    }
    const QString newName = Nameslist_->cell(row, 0);
    const RenameResult result = renameMember(list_, rowTexts(), row, oldName, newName,
                                             host_ ? host_->clubMember() : QString());
    if (result.kind != RenameKind::Renamed) {
        // The row shows the member's one stored spelling.
        Nameslist_->setCell(row, 0, oldName);
    }
    switch (result.kind) {
        // A change of case alone, such as "anna" to "Anna", also counts as unchanged: the stored
        // spelling stays and nothing is said.
        case RenameKind::Unchanged:
            return;
        case RenameKind::Empty:
        case RenameKind::Refused:
            tell(languageText(texts::ClubNameRefused));
            return;
        case RenameKind::Duplicate:
            tell(languageText(texts::ClubNameExists));
            return;
        case RenameKind::FileExists:
            tell(languageText(texts::ClubRenameFileExists));
            return;
        case RenameKind::ListUnreadable:
            tell(languageText(texts::ClubListUnreadable));
            return;
        case RenameKind::Failed:
        case RenameKind::Interrupted:
            tell(languageText(texts::ClubRenameFailed));
            return;
        case RenameKind::Renamed:
            break;
    }
    // The new name may belong elsewhere in the order. Sorting comes after the last use of row,
    // which may point to another member from here on.
    sortNames();
    if (result.currentRenamed) {
        // The edit may end as the focus moves to the main window; that window closes in the
        // switch, so the switch waits until the focus change is over.
        QTimer::singleShot(0, this,
                           [this, newName] { held([&] { switchMember(newName, true); }); });
    }
}

void ClubWindow::Nameslist_CellGotFocus() {
    // The rename that had just begun gives way to the deletion, as it would to the question's
    // taking the focus: the deletion rebuilds the rows an edit stands on.
    Nameslist_->endEdit();
    DeleteMethod();
}

void ClubWindow::AddNameMethod() {
    const AddResult result = addMember(list_, NameField_->text());
    if (result == AddResult::Added) {
        qCDebug(lcLanewise) << "adding name to array";
        showNames();
    }
    tellAdded(result);
}

void ClubWindow::DeleteMethod() {
    // Logs the last index and not the count: three members give 2, an empty list gives -1.
    qCDebug(lcLanewise) << list_.names.size() - 1;
    const std::vector<int> rows = selectedRows();
    if (rows.empty()) {
        return;
    }
    // Tested before the question, so nobody confirms a deletion that would then be refused.
    if (!list_.readable) {
        tell(languageText(texts::ClubListUnreadable));
        return;
    }
    // Names are collected and not row numbers, because showNames() rebuilds the rows.
    QStringList doomed;
    for (const int row : rows) {
        doomed << Nameslist_->cell(row, 0);
    }
    // A single member is named in the question, with the spaces added here and not expected in the
    // language texts. Several are asked about together without their names.
    const QString question = rows.size() == 1
                                 ? languageText(texts::ClubDeleteOneBefore) + QLatin1Char(' ') +
                                       doomed.front() + QLatin1Char(' ') +
                                       languageText(texts::ClubDeleteOneAfter)
                                 : languageText(texts::ClubDeleteSeveral);
    if (askYesNoCaution(question, this) != MessageAnswer::Yes) {
        return;
    }
    const DeleteResult result =
        deleteMembers(list_, doomed, host_ ? host_->clubMember() : QString());
    if (!result.done) {
        return;
    }
    qCDebug(lcLanewise) << "names:" << list_.names.size() - 1;
    showNames();
    if (result.writeFailed) {
        tell(languageText(texts::ClubListNotWritten));
    }
    NameField_->clear();
    // The deleted member's files cannot stay in use, so the program returns to the shared files.
    // Unlike after a selection, this window stays open.
    if (result.currentDeleted) {
        switchMember(QString(), false);
    }
}

// Typed text wins over the marked row: with "Ben" in the field and "Anna" marked, Ben is selected,
// and added first when new.
void ClubWindow::selectmethod() {
    const QString typed = NameField_->text();
    if (!typed.isEmpty()) {
        const SelectResult result = selectTyped(list_, typed);
        if (result.added == AddResult::Added) {
            qCDebug(lcLanewise) << "adding name to array";
            showNames();
        }
        // Only one branch speaks, so an unreadable list gives a single message.
        if (result.kind == SelectKind::ListUnreadable) {
            tell(languageText(texts::ClubListUnreadable));
        } else {
            tellAdded(result.added);
        }
        if (result.kind != SelectKind::Switch) {
            return;
        }
        // result.member carries the stored spelling, so typing "anna" opens the files of "Anna".
        switchMember(result.member, true);
        close();
        return;
    }
    const int row = Nameslist_->listIndex();
    const QString name = Nameslist_->cell(row, 0);
    // The null pointer stands for no selected row, which keeps that case apart from a row with an
    // empty text.
    const SelectResult result =
        selectListed(row >= 0 ? &name : nullptr, host_ ? host_->clubMember() : QString());
    switch (result.kind) {
        case SelectKind::NothingSelected:
            tell(languageText(texts::ClubNothingSelected));
            return;
        // A listed name can be refused as well, since the names in the file are read without being
        // checked.
        case SelectKind::Refused:
        case SelectKind::ListUnreadable:
            tell(languageText(texts::ClubNameRefused));
            return;
        case SelectKind::Switch:
            switchMember(result.member, true);
            break;
        // The chosen member is already the current one, so the main window is left alone and only
        // this window closes.
        case SelectKind::Stay:
            break;
    }
    close();
}

// Row numbers and selection from before this call are void afterwards.
void ClubWindow::showNames() {
    Nameslist_->deleteAllRows();
    for (const QString& name : list_.names) {
        Nameslist_->addRow({name});
    }
    sortNames();
}

void ClubWindow::sortNames() {
    Nameslist_->sortRows(0, true);
}

std::vector<int> ClubWindow::selectedRows() const {
    std::vector<int> rows;
    for (int row = 0; row < Nameslist_->rowCount(); ++row) {
        if (Nameslist_->isRowSelected(row)) {
            rows.push_back(row);
        }
    }
    return rows;
}

// Top to bottom as shown. renameMember() writes the list file in this order, so a rename also
// changes the stored order to that of the rows.
QStringList ClubWindow::rowTexts() const {
    QStringList texts;
    for (int row = 0; row < Nameslist_->rowCount(); ++row) {
        texts << Nameslist_->cell(row, 0);
    }
    return texts;
}

// Empty is silent because it is also the starting value of SelectResult::added, when no adding
// took place.
void ClubWindow::tellAdded(AddResult result) {
    switch (result) {
        case AddResult::Added:
        case AddResult::Empty:
            return;
        case AddResult::Duplicate:
            tell(languageText(texts::ClubNameExists));
            return;
        case AddResult::Refused:
            tell(languageText(texts::ClubNameRefused));
            return;
        case AddResult::ListUnreadable:
            tell(languageText(texts::ClubListUnreadable));
            return;
        case AddResult::WriteFailed:
            tell(languageText(texts::ClubListNotWritten));
            return;
    }
}

void ClubWindow::tell(const QString& text) {
    MsgBox(text, this);
}

}  // namespace lanewise::settings::club
