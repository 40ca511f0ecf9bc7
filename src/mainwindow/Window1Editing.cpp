// The main window's tables joined to their editing handlers, the commit and discard entry
// points of a pending edit, and the window as the handlers see it.
#include "mainwindow/Window1.h"

#include "mainwindow/Window1Parts.h"
#include "model/LogKinds.h"
#include "platform/widgets/Shown.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "edit/Commit.h"
#include "edit/EditHandlers.h"
#include "logtext/EditRules.h"
#include "logview/SelectedLog.h"
#include "mainwindow/Window1SelectLog.h"
#include "platform/Dates.h"
#include "platform/DebugLog.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ListBoxPopup.h"
#include "store/StoreRule.h"

#include <QComboBox>
#include <QCursor>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

namespace lanewise {

namespace {

// Joins a table's contextual menu to the handlers that build it and act on the chosen item,
// each run through answer.
template <class Answer>
void connectContextualMenu(ListBox* table, Answer answer, edit::EditHandlers& e,
                           bool (edit::EditHandlers::*construct)(QMenu&),
                           bool (edit::EditHandlers::*action)(QAction*)) {
    // The handlers are captured by reference, so they must live as long as the table can call
    // back; the answer function and the member pointers are copied, since they end with this call.
    table->onConstructContextualMenu = [answer, &e, construct](QMenu& base, int, int) {
        return answer([&] { return (e.*construct)(base); });
    };
    table->onContextualMenuAction = [answer, &e, action](QAction* item) {
        return answer([&] { return (e.*action)(item); });
    };
}

}  // namespace

ListBoxPopup* Window1::Parts::SetDetails() {
    return c_.SetDetails();
}
ListBoxPopup* Window1::Parts::LapDetails() {
    return c_.LapDetails();
}
ListBox* Window1::Parts::PoolDetails() {
    return c_.PoolDetails();
}
QWidget* Window1::Parts::Savechanges2() {
    return c_.Savechanges2();
}
void Window1::Parts::setCalendarMonth(int month) {
    c_.CalenderScrollBar()->setValue(month);
}
void Window1::Parts::setFinalWidths1() {
    c_.setFinalWidths1();
}
QPoint Window1::Parts::cursorPos() {
    return QCursor::pos();
}
// For handlers that must settle a pending edit without its button: this and Savedatechanges lead
// to the same code as the buttons, but with the flag that marks the table's question.
void Window1::Parts::SaveChangesSetLapPool() {
    w_.SaveChangesSetLapPool();
}
void Window1::Parts::Cancelchanges() {
    w_.Cancelchanges();
}
void Window1::Parts::Savedatechanges() {
    w_.Savedatechanges();
}
// Finds which log of the day stands in a given block of the log table, by running the log
// selection with that block in place of the selected one. The type filter takes part, so the block
// number and the index within the day can differ. Empty when the selection finds no log there.
std::optional<int> Window1::Parts::logOfBlock(int block) {
    logview::SelectLogInputs in = logview::inputsOf(
        w_.state_, c_.SwimTypeFilter() ? c_.SwimTypeFilter()->currentText() : QString());
    logview::takeLanguageTexts(in);
    in.logselected = block;
    const logview::SelectedLog shown = logview::selectLog(in);
    return shown.found ? std::optional<int>(shown.reallog) : std::nullopt;
}

// Builds the edit handlers first, then binds the tables to them. The callbacks keep a reference to
// the object in edit_, so it must not be replaced while the tables still hold them. A second call
// would also connect the three buttons twice.
void Window1::connectEditing() {
    Window1State& s = state_;
    edit_ = std::make_unique<edit::EditHandlers>(
        edit::EditState{s.yeararray, s.drawlogdate, s.logselected, s.reallog, s.Selectedset, s.Year,
                        s.UserNumber, s.Metric, s.mUser1m, s.mUser2m, s.mUser3m, s.s},
        *parts_, *parts_, *this);
    edit::EditHandlers& e = *edit_;
    // Returns a painter for one table; darkFirst is copied into it because this call is over by
    // the time a cell is painted.
    auto stripes = [](bool darkFirst) {
        return [darkFirst](CellGraphics& g, int row, int) {
            return edit::EditHandlers::stripes(g, row, darkFirst);
        };
    };
    // Runs a handler with a result while the window is held; false once it is closing.
    auto answer = [this](const std::function<bool()>& handler) {
        bool result = false;
        // result is read as soon as held returns. A held that put the handler off would make every
        // answer false and leave these references dangling.
        held([&] { result = handler(); });
        return result;
    };

    ListBoxPopup* sets = controls_.SetDetails();
    sets->onDoubleClick = [this, &e] { held([&e] { e.SetDetails_DoubleClick(); }); };
    sets->onCellAction = [this, &e](int row, int column) {
        held([&e, row, column] { e.SetDetails_CellAction(row, column); });
    };
    sets->onKeyDown = [answer, &e](const QString& key) {
        return answer([&] { return e.SetDetails_KeyDown(key); });
    };
    connectContextualMenu(sets, answer, e, &edit::EditHandlers::SetDetails_ConstructContextualMenu,
                          &edit::EditHandlers::SetDetails_ContextualMenuAction);
    sets->onMenuAction = [this, &e](int row, int column, const QAction* item) {
        held([&] { e.SetDetails_MenuAction(row, column, item); });
    };
    sets->onCellClick = [answer, &e](int row, int, int, int) {
        return answer([&] { return e.SetDetails_CellClick(row); });
    };
    // Row comparison and stripe painting go straight to the handlers, without held, unlike the
    // callbacks that act on a click, key or menu choice.
    sets->onCompareRows = [&e](int row1, int row2, int column, int& result) {
        return e.SetDetails_CompareRows(row1, row2, column, result);
    };
    sets->onCellBackgroundPaint = stripes(false);

    ListBoxPopup* laps = controls_.LapDetails();
    laps->onCellClick = [answer, &e](int, int, int, int) {
        return answer([&] { return e.LapDetails_CellClick(); });
    };
    laps->onCompareRows = [&e](int row1, int row2, int column, int& result) {
        return e.LapDetails_CompareRows(row1, row2, column, result);
    };
    connectContextualMenu(laps, answer, e, &edit::EditHandlers::LapDetails_ConstructContextualMenu,
                          &edit::EditHandlers::LapDetails_ContextualMenuAction);
    laps->onCellBackgroundPaint = stripes(false);

    ListBox* logs = controls_.LogDetails();
    logs->onDoubleClick = [this, &e] { held([&e] { e.LogDetails_DoubleClick(); }); };
    logs->onCellClick = [answer, &e](int row, int, int, int) {
        return answer([&] { return e.LogDetails_CellClick(row); });
    };
    connectContextualMenu(logs, answer, e, &edit::EditHandlers::LogDetails_ConstructContextualMenu,
                          &edit::EditHandlers::LogDetails_ContextualMenuAction);
    logs->onCellBackgroundPaint = stripes(false);

    ListBox* pool = controls_.PoolDetails();
    pool->onDoubleClick = [this, &e] { held([&e] { e.PoolDetails_DoubleClick(); }); };
    pool->onCellClick = [answer, &e](int, int, int, int) {
        return answer([&] { return e.PoolDetails_CellClick(); });
    };
    pool->onCellBackgroundPaint = stripes(false);

    // The summary is the one table here striped with darkFirst set, so its rows start with the
    // other shade.
    ListBox* summary = controls_.Summary();
    summary->onCellClick = [answer, &e](int row, int, int, int) {
        return answer([&] { return e.Summary_CellClick(row); });
    };
    summary->onCellBackgroundPaint = stripes(true);

    connect(controls_.Cancel(), &QPushButton::clicked, this,
            [this] { held([this] { Cancel_Action(); }); });
    connect(controls_.SaveChanges(), &QPushButton::clicked, this,
            [this] { held([this] { SaveChanges_Action(); }); });
    connect(controls_.Savechanges2(), &QPushButton::clicked, this,
            [this] { held([this] { Savechanges2_Action(); }); });
}

// The button's version of a discard: beyond Cancelchanges it empties the lap table and sets the
// widths again. The edit handlers reach Cancelchanges alone, through Parts.
void Window1::Cancel_Action() {
    Cancelchanges();
    if (ListBox* laps = controls_.LapDetails()) {
        laps->deleteAllRows();
    }
    controls_.setFinalWidths1();
}

// Nothing is undone in the store, because typed values enter a log only in commitEdits or
// moveToEditedDate; listing the logs and the selected log again is enough.
void Window1::Cancelchanges() {
    DrawLogs();
    SelectLog();
    disableAndHide(controls_.SaveChanges());
    disableAndHide(controls_.Savechanges2());
    disableAndHide(controls_.Cancel());
}

void Window1::SaveChanges_Action() {
    commitEdits(true);
}

void Window1::SaveChangesSetLapPool() {
    commitEdits(false);
}

// Writes the pending table edits into the log. With checked set (the Save button) pool length and
// swim rows are tested first; without it (the question on leaving a log) those tests are skipped
// and other messages are used. Every early return comes before the log is changed and the buttons
// are hidden, so the edit stays pending.
void Window1::commitEdits(bool checked) {
    ListBox* logs = controls_.LogDetails();
    ListBoxPopup* sets = controls_.SetDetails();
    ListBox* pool = controls_.PoolDetails();
    if (!checked) {
        // From the log table's question: the log is the one whose row is still selected.
        if (const std::optional<int> b = edit::logBlockOf(logs->listIndex(), logs->rowCount())) {
            state_.logselected = *b;
        }
    }
    // A block is a log's position in the log table, where each log takes kRowsPerLog rows; the
    // date, start time and rest time cells are all found from it.
    const int block = state_.logselected;
    const QDate edited = edit::readDateCell(logs->cell(edit::dateRowOf(block), 1));
    // Set before the test, so an unreadable date leaves editdate invalid.
    state_.editdate = QDateTime(edited, QTime(0, 0));
    if (!edited.isValid()) {
        MsgBox(languageText(checked ? texts::EditSaveBadDate : texts::EditCommitBadDate), this);
        return;
    }
    // Either step may find nothing. With no log the swim checks and the commit are passed over,
    // but the redraw at the end still runs.
    Day* day =
        state_.drawlogdate.isValid() ? state_.yeararray.day(state_.drawlogdate.date()) : nullptr;
    Log* log = day ? day->log(state_.reallog) : nullptr;
    if (checked) {
        if (Val(pool->cell(0, 1)) < 1) {
            MsgBox(languageText(texts::EditSavePoolTooShort), this);
            return;
        }
        // Only swims have these two columns checked. Zero is accepted and a value such as -1 is
        // refused; the first bad row ends the save with its message.
        if (log && hasKind(*log, LogKind::Swim)) {
            for (int row = 0; row < sets->rowCount(); ++row) {
                if (Val(sets->cell(row, 2)) < 0) {
                    MsgBox(languageText(texts::EditSaveNegativeLengths), this);
                    return;
                }
                if (Val(sets->cell(row, 4)) < 0) {
                    MsgBox(languageText(texts::EditSaveNegativeStrokes), this);
                    return;
                }
            }
        }
    }
    // An invalid drawn date also stops here, because the edited one is already known to be valid.
    // Below this point both are valid and equal.
    if (edited != state_.drawlogdate.date()) {
        // Set edits and a new day at once: neither is written, and the user is told so rather
        // than find the typed edits dropped; the edit stays pending. Another year counts as
        // another day, so a day of the year alone never addresses a log of another year.
        MsgBox(languageText(texts::EditSaveDateWithEdits), this);
        return;
    }
    // Remembered now because the redraw below lists the sets again; it is needed afterwards to
    // restore the selection and the laps.
    const int current = sets->listIndex();
    if (log) {
        edit::CommitInputs in;
        in.Metric = state_.Metric;
        // The Save button divides a yard length unrounded; the leave-log question uses the setter.
        in.heartRateSetPool =
            checked ? edit::HeartRateSetPool::Unrounded : edit::HeartRateSetPool::Setter;
        in.poolCell = pool->cell(0, 1);
        in.poolChanged = edit_->poolChanged();
        in.startTime = logs->cell(edit::startTimeRowOf(block), 1);
        // The rest time stands in row 10 of the log's block: row 10 for block 0, row kRowsPerLog +
        // 10 for block 1.
        in.restTime = logs->cell(block * edit::kRowsPerLog + 10, 1);
        in.rows = edit_->setRowEdits();
        in.laps = edit_->lapEdit();
        // Written into a copy first: what the store would not keep leaves the log as it was.
        Log committed = *log;
        edit::commitEdits(committed, in);
        // Compares the log before and after the edit; on refusal only the copy is dropped and the
        // stored log is untouched.
        if (!storerule::keepsEdit(*log, committed)) {
            MsgBox(
                languageText(checked ? texts::EditSaveBeyondWatch : texts::EditCommitBeyondWatch),
                this);
            return;
        }
        *log = std::move(committed);
    }
    disableAndHide(controls_.SaveChanges());
    redrawAfterEdit();
    // The new list may be shorter than the old one, so the remembered row is selected only if it
    // still exists.
    if (current >= 0 && current < sets->rowCount()) {
        sets->setListIndex(current);
    }
    controls_.LapDetails()->deleteAllRows();
    if (current >= 0) {
        edit_->listLapsAgain(current);
    }
    controls_.setFinalWidths1();
    controls_.setFinalWidths();
}

// Shared end of a commit and of a move to another date. The store must already hold the change,
// since FindMax and CreateMasterLog run before the calendar and tables are refreshed. Callers hide
// their own save button; only Cancel is hidden here.
void Window1::redrawAfterEdit() {
    disableAndHide(controls_.Cancel());
    FindMax();
    CreateMasterLog();
    clearcanvas();
    controls_.Calender()->refresh(false);
    SelectLog();
    DrawLogs();
}

void Window1::Savechanges2_Action() {
    moveToEditedDate(true);
}

void Window1::Savedatechanges() {
    moveToEditedDate(false);
}

// Moves the log to the date typed in its date cell. fromButton chooses the message on failure and
// what is refreshed at the end; the move itself is the same for both callers.
void Window1::moveToEditedDate(bool fromButton) {
    ListBox* logs = controls_.LogDetails();
    // With no row selected the earlier logselected stays in force.
    if (const std::optional<int> block = edit::logBlockOf(logs->listIndex(), logs->rowCount())) {
        state_.logselected = *block;
    }
    const int block = state_.logselected;
    const QString dateText = logs->cell(edit::dateRowOf(block), 1);
    const QString startTime = logs->cell(edit::startTimeRowOf(block), 1);
    const QDate edited = edit::readDateCell(dateText);
    state_.editdate = QDateTime(edited, QTime(0, 0));
    // The move needs the index within the day, not the block on screen, so the block is translated
    // through the current filter.
    const std::optional<int> index = parts_->logOfBlock(block);
    const QDate shown = state_.drawlogdate.date();
    // Stays empty in three cases, all answered by the same message: the block shows no log, the
    // drawn date is invalid, or moveLog refuses the edited date or start time. Otherwise it holds
    // the log's new place.
    std::optional<LogPlace> moved;
    if (index && shown.isValid()) {
        moved = edit::moveLog(state_.yeararray, {shown.year(), dayOfYear(shown), *index}, edited,
                              startTime);
    }
    if (!moved) {
        // The store, the tables and the buttons stay, so the date can be corrected; the table
        // that asked the question decides about its buttons.
        MsgBox(languageText(fromButton ? texts::EditMoveBadDate : texts::EditMoveDateNotSaved),
               this);
        return;
    }
    if (fromButton) {
        // The kind of the log at its new date.
        if (const Log* log = state_.yeararray.log(*moved)) {
            qCDebug(lcLanewise).noquote() << log->LogType;
        }
    }
    disableAndHide(controls_.Savechanges2());
    redrawAfterEdit();
    controls_.setFinalWidths1();
    controls_.setFinalWidths();
    // update only schedules a repaint for the event loop. The table's question empties the lap
    // table instead, whose rows belonged to the log being left.
    if (fromButton) {
        logs->viewport()->update();
    } else {
        controls_.LapDetails()->deleteAllRows();
    }
}

}  // namespace lanewise
