/*
 * Turns mouse, key and menu events on the set, lap, log, pool and summary tables into cell edits,
 * row changes and refreshes. Handlers look the log up through the shown date and the selected
 * index, and find its sets by the origin kept with a row, not by the row's position. A pending
 * edit is known by which save button is enabled: SaveChanges for sets, laps and pool, Savechanges2
 * for date and start time. setRowsShown must run after a log is shown, as it lays down the origins
 * and the pool text that setRowEdits, lapEdit and poolChanged later report against.
 */
#include "edit/EditHandlers.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "logtext/EditRules.h"
#include "model/LogKinds.h"
#include "platform/Clock.h"
#include "platform/DebugLog.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "platform/widgets/ListBoxPopup.h"
#include "platform/widgets/Shown.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <memory>

namespace lanewise::edit {

namespace {

// Lap rows are cut to this many cells before they go to the split, merge and delete rules or to a
// commit, so further columns of the table are not carried along.
constexpr int kLapColumns = 8;
// Neither colour holds an alpha byte; QColor::fromRgb ignores alpha, so both still paint opaque.
constexpr QRgb kLightRow = 0xFAFAFA;
constexpr QRgb kDarkRow = 0xEDEDED;
// The lap delete's text; no menu item offers it.
const char* const kDeleteLapText = "Delete Lap";

// A null button counts as not enabled, so while the window is built or torn down no edit is taken
// to be pending and no question is asked.
bool enabled(QWidget* button) {
    return button && button->isEnabled();
}

QStringList rowTexts(const ListBox& table, int row) {
    QStringList texts;
    for (int column = 0; column < table.columnCount(); ++column) {
        texts << table.cell(row, column);
    }
    return texts;
}

// These are the numbers shown in column 0, which change as rows are added or removed. They are
// separate from the row origins, which keep naming the stored sets.
QStringList numbersOf(const ListBox& table) {
    QStringList numbers;
    for (int row = 0; row < table.rowCount(); ++row) {
        numbers << table.cell(row, 0);
    }
    return numbers;
}

// Stops at the shorter of the list and the table, and sets a cell only where its text differs.
void writeNumbers(ListBox& table, const QStringList& numbers) {
    for (int row = 0; row < numbers.size() && row < table.rowCount(); ++row) {
        if (table.cell(row, 0) != numbers[row]) {
            table.setCell(row, 0, numbers[row]);
        }
    }
}

bool heartRateLog(const Log& log) {
    return isHeartRateLog(log);
}

}  // namespace

// Validity is tested rather than the value, because 0 is a real origin: laps count from 0, sets
// from 1.
std::optional<int> rowOrigin(const ListBox& table, int row) {
    const QVariant origin = table.rowData(row);
    return origin.isValid() ? std::optional<int>(origin.toInt()) : std::nullopt;
}

// No origin is stored as an invalid QVariant, which rowOrigin reads back as nullopt, so the two
// functions must keep the same convention.
void setRowOrigin(ListBox& table, int row, std::optional<int> origin) {
    table.setRowData(row, origin ? QVariant(*origin) : QVariant());
}

EditHandlers::EditHandlers(EditState state, EditWindow& window, EditCommits& commits,
                           Window1Steps& steps)
    : st_(state), w_(window), commits_(commits), steps_(steps) {}

const Day* EditHandlers::shownDay() const {
    // Through the store's reading way in: a look-up leaves its generation, and so the trend
    // charts' kept day series, as they are.
    const Store& store = st_.yeararray;
    return st_.drawlogdate.isValid() ? store.day(st_.drawlogdate.date()) : nullptr;
}

// The pointer leads into the store, so it is fetched afresh where it is needed. Code that saves or
// cancels an edit should call this again afterwards rather than hold a pointer across the call.
const Log* EditHandlers::selectedLog() const {
    const Day* day = shownDay();
    return day ? day->log(st_.reallog) : nullptr;
}

// Goes through the row's origin, so it holds in a sorted table: if row 0 has origin 3, the result
// is set 3, not set 1. A row the user added has no origin and gives nullptr.
const Set* EditHandlers::setOfRow(int row) {
    ListBox* table = w_.SetDetails();
    const Log* log = selectedLog();
    if (!table || !log || row < 0 || row >= table->rowCount()) {
        return nullptr;
    }
    const std::optional<int> n = rowOrigin(*table, row);
    return n ? log->set(*n) : nullptr;
}

// Row 0 gets origin 1, row 1 origin 2 and so on, which is right only while the rows stand in set
// order. Called after a sort or a row change, it would tie rows to the wrong sets.
void EditHandlers::setRowsShown() {
    if (ListBox* table = w_.SetDetails()) {
        for (int row = 0; row < table->rowCount(); ++row) {
            setRowOrigin(*table, row, row + 1);
        }
    }
    // The baseline for poolChanged. It is taken here, before the user can edit the cell, and the
    // lap state is cleared with it because the lap table no longer belongs to a known set.
    poolShown_ = w_.PoolDetails() ? w_.PoolDetails()->cell(0, 1) : QString();
    lapSet_.reset();
    lapsEdited_ = false;
}

// Rows come in table order, sorted or not. A removed set shows only by its origin being absent,
// and an added row by a nullopt origin.
std::vector<SetRowEdit> EditHandlers::setRowEdits() {
    std::vector<SetRowEdit> rows;
    if (ListBox* table = w_.SetDetails()) {
        for (int row = 0; row < table->rowCount(); ++row) {
            rows.push_back({rowOrigin(*table, row), rowTexts(*table, row)});
        }
    }
    return rows;
}

std::optional<LapTableEdit> EditHandlers::lapEdit() {
    // A lap table only listed, not split, merged or deleted, writes nothing back: its rows hold
    // times floored to tenths, and a set may count more lengths than it has lap records, which
    // its rows would make its count.
    ListBox* table = w_.LapDetails();
    if (!table || !lapsEdited_ || !lapSet_) {
        return std::nullopt;
    }
    LapTableEdit edit;
    edit.set = *lapSet_;
    for (int row = 0; row < table->rowCount(); ++row) {
        // A lap without an origin is passed as -1, since 0 already names the first lap.
        edit.rows.push_back(
            {rowTexts(*table, row).mid(0, kLapColumns), rowOrigin(*table, row).value_or(-1)});
    }
    return edit;
}

// Compares text, not numbers: retyping the same text is no change, while "25" turned into "25.0"
// is one.
bool EditHandlers::poolChanged() {
    return w_.PoolDetails() && w_.PoolDetails()->cell(0, 1) != poolShown_;
}

// rowAt and columnAt expect viewport coordinates, so the screen position is mapped first. Both
// give -1 outside the cells, which becomes nullopt here.
std::optional<std::pair<int, int>> EditHandlers::cellUnderMouse(ListBox& table) {
    const QPoint at = table.viewport()->mapFromGlobal(w_.cursorPos());
    const int row = table.rowAt(at.y());
    const int column = table.columnAt(at.x());
    if (row < 0 || column < 0) {
        return std::nullopt;
    }
    return std::pair{row, column};
}

void EditHandlers::showEditButtons() {
    enableAndShow(w_.SaveChanges());
    enableAndShow(w_.Cancel());
}

// Cancel serves both kinds of edit, so it is hidden here too, together with the date edit's own
// save button.
void EditHandlers::hideDateEdit() {
    disableAndHide(w_.Savechanges2());
    disableAndHide(w_.Cancel());
}

bool EditHandlers::stripes(CellGraphics& g, int row, bool darkFirst) {
    paintStripe(g, row, QColor::fromRgb(darkFirst ? kDarkRow : kLightRow),
                QColor::fromRgb(darkFirst ? kLightRow : kDarkRow));
    return false;
}

// Marks the laps as unedited but does not set lapSet_. The caller must do that, or lapEdit will
// return nothing even after a split or merge.
void EditHandlers::writeLapRows(const Set& set) {
    ListBox* laps = w_.LapDetails();
    if (!laps) {
        return;
    }
    lapsEdited_ = false;
    // Row k stands for lap k; its texts are written when it is first read or shown.
    const auto listing = std::make_shared<const LapListing>(set, st_.Metric);
    // The callbacks share ownership of the listing, because the table may call them long after
    // this method has returned.
    laps->setRows(
        listing->size(), [listing](int k) { return listing->row(k); },
        [](int k) { return QVariant(k); },
        [listing](int k, int column) { return listing->cell(k, column); });
}

// Table, lapSet_ and lapsEdited_ are cleared before anything is looked up, so a row without a
// stored set, or a log that lists no laps, leaves an empty table that commits nothing.
void EditHandlers::listLaps(int row, PoolLine poolLine) {
    if (ListBox* laps = w_.LapDetails()) {
        laps->deleteAllRows();
    }
    const Log* log = selectedLog();
    if (log && poolLine == PoolLine::Written) {
        qCDebug(lcLanewise).noquote() << "mpool " + displayText(log->mPool);
    }
    lapSet_.reset();
    lapsEdited_ = false;
    if (log && listsLaps(*log)) {
        if (const Set* set = setOfRow(row)) {
            writeLapRows(*set);
            // SetDetails can be dereferenced here because setOfRow gives a set only when that
            // table exists and the row has an origin.
            lapSet_ = rowOrigin(*w_.SetDetails(), row);
        }
    }
    w_.setFinalWidths1();
}

// Finds the set by the row's origin, so setRowsShown must have given the newly shown rows their
// origins first.
void EditHandlers::listLapsAgain(int row) {
    const Log* log = selectedLog();
    const std::optional<int> n = w_.SetDetails() ? rowOrigin(*w_.SetDetails(), row) : std::nullopt;
    if (log && n && hasKind(*log, LogKind::SwimHR)) {
        if (const Set* set = log->set(*n)) {
            writeLapRows(*set);
            lapSet_ = n;
        }
    }
}

// The set table.

void EditHandlers::SetDetails_DoubleClick() {
    ListBoxPopup* table = w_.SetDetails();
    const Log* log = selectedLog();
    if (!table || !log) {
        return;
    }
    const int selected = table->listIndex();
    const Set* set = setOfRow(selected);
    if (!set) {
        return;
    }
    st_.Selectedset = *rowOrigin(*table, selected);
    // Must come before hasLaps is read below, which judges by the rows this call puts into the lap
    // table.
    listLaps(selected, PoolLine::Left);
    const auto cell = cellUnderMouse(*table);
    // Laps are already listed at this point; a log whose pool length is 1.0 or less merely gets no
    // cell opened.
    if (!cell || log->mPool <= 1.0) {
        return;
    }
    const auto [row, column] = *cell;
    const bool hasLaps = w_.LapDetails() && w_.LapDetails()->rowCount() > 0;
    if (!hasLaps && !log->firstSetHasHeartRate()) {
        qCDebug(lcLanewise) << "chrono or swim";
    }
    if (!columnOpens(*log, hasLaps, column)) {
        return;
    }
    // The cell opens for this edit only: an editable cell type would let a later single
    // click open it again without its mask.
    table->editCell(row, column, columnMask(column));
    showEditButtons();
}

// The row is recomputed on a copy of its texts, so when recomputeSetRow fails the table keeps what
// the user typed and only a message appears.
void EditHandlers::SetDetails_CellAction(int row, int) {
    ListBox* table = w_.SetDetails();
    ListBox* pool = w_.PoolDetails();
    if (!table || row < 0 || row >= table->rowCount()) {
        return;
    }
    RecomputeInputs in;
    in.Metric = st_.Metric;
    in.poolCell = pool ? pool->cell(0, 1) : QString();
    in.UserNumber = st_.UserNumber;
    in.weights = {st_.mUser1m, st_.mUser2m, st_.mUser3m};
    QStringList texts = rowTexts(*table, row);
    if (!recomputeSetRow(texts, in)) {
        MsgBox(languageText(texts::EditSetCellsMissing), w_.dialogParent());
        return;
    }
    // Only these columns are written back, and only where the text changed; columns 0, 2, 4 and 10
    // stay as they are in the table.
    for (int column : {1, 3, 5, 6, 7, 8, 9}) {
        if (table->cell(row, column) != texts.value(column)) {
            table->setCell(row, column, texts.value(column));
        }
    }
}

bool EditHandlers::SetDetails_KeyDown(const QString& key) {
    ListBox* table = w_.SetDetails();
    const Log* log = selectedLog();
    // Character 127 is the ASCII delete character. Heart-rate logs refuse row removal here, just
    // as they get no context menu for it.
    if (!table || !log || heartRateLog(*log) || key != QString(QChar(127))) {
        return false;
    }
    // Without a selected row the key removes nothing, renumbers nothing and starts no edit: the
    // rows of a table sorted by a column would be given numbers other than their sets'.
    const int selected = table->listIndex();
    if (selected < 0) {
        return false;
    }
    table->removeRow(selected);
    // The numbers are read after the removal, so index selected already means the row that
    // followed. Origins are left alone: removing the second of sets 1, 2, 3, 4 leaves origins 1,
    // 3, 4, and the edits of set 3 still reach set 3.
    writeNumbers(*table, renumberedFrom(numbersOf(*table), selected));
    showEditButtons();
    return false;
}

bool EditHandlers::SetDetails_ConstructContextualMenu(QMenu& base) {
    // Cleared before any early return, so an item from a menu built earlier cannot match when no
    // new menu is offered.
    setItems_ = {};
    const Log* log = selectedLog();
    if (!log || heartRateLog(*log)) {
        return false;
    }
    setItems_[0] = base.addAction(languageText(texts::EditSetMenuAdd));
    setItems_[1] = base.addAction(languageText(texts::EditSetMenuInsert));
    setItems_[2] = base.addAction(languageText(texts::EditSetMenuDelete));
    return true;
}

bool EditHandlers::SetDetails_ContextualMenuAction(QAction* item) {
    ListBoxPopup* table = w_.SetDetails();
    if (!table || !item || !selectedLog()) {
        return false;
    }
    // Insert and delete without a selected row change nothing and start no edit, as the Delete
    // key does.
    const int selected = table->listIndex();
    if (selected < 0 && (item == setItems_[1] || item == setItems_[2])) {
        return false;
    }
    // Prepares a new row: column 10 becomes a pop-up offering the texts in st_.s, and the origin
    // is cleared so that a commit treats the row as added.
    auto popupStroke = [&](int row) {
        table->setCellType(row, 10, ListBox::TypePopup);
        table->setCellTag(row, 10, st_.s);
        setRowOrigin(*table, row, std::nullopt);
    };
    if (item == setItems_[2]) {
        table->removeRow(selected);
        writeNumbers(*table, renumberedFrom(numbersOf(*table), selected));
    } else if (item == setItems_[1]) {
        // The new row takes the selected index and pushes the selected row down: with index 2
        // selected, the new row is 2 and the old one becomes 3. Renumbering therefore starts at
        // the new row.
        table->insertRowAt(selected, {QString()});
        popupStroke(selected);
        writeNumbers(*table, renumberedFrom(numbersOf(*table), selected));
    } else if (item == setItems_[0]) {
        // Adding appends at the end and needs no selection, which is why the check above covers
        // only insert and delete.
        table->addRow({QString()});
        const int added = table->rowCount() - 1;
        popupStroke(added);
        writeNumbers(*table, renumberedFrom(numbersOf(*table), added));
    } else {
        return false;
    }
    showEditButtons();
    return false;
}

void EditHandlers::SetDetails_MenuAction(int row, int column, const QAction* item) {
    ListBox* table = w_.SetDetails();
    if (table && item && row >= 0 && row < table->rowCount()) {
        table->setCell(row, column, item->text());
    }
    showEditButtons();
}

bool EditHandlers::SetDetails_CellClick(int row) {
    if (const std::optional<int> n =
            w_.SetDetails() ? rowOrigin(*w_.SetDetails(), row) : std::nullopt) {
        st_.Selectedset = *n;
    }
    // Without a pending date edit a click simply lists the laps. Otherwise the date edit is
    // settled first, as both outcomes may show the log anew.
    if (!enabled(w_.Savechanges2())) {
        listLaps(row);
        return false;
    }
    // The set the row stands for, before the question's answer shows the log again.
    const std::optional<int> n = w_.SetDetails() ? rowOrigin(*w_.SetDetails(), row) : std::nullopt;
    if (askYesNo(languageText(texts::EditSetSaveDate), w_.dialogParent()) == MessageAnswer::Yes) {
        commits_.Savedatechanges();
        hideDateEdit();
        return false;
    }
    commits_.Cancelchanges();
    hideDateEdit();
    if (ListBox* laps = w_.LapDetails()) {
        laps->deleteAllRows();
    }
    // Looked up only after Cancelchanges, and the set is then found by the number kept in n,
    // because the row index may mean something else once the tables have been rebuilt.
    const Log* log = selectedLog();
    if (log && n && hasKind(*log, LogKind::SwimHR)) {
        if (const Set* set = log->set(*n)) {
            writeLapRows(*set);
            lapSet_ = n;
        }
    }
    w_.setFinalWidths1();
    return false;
}

// Compares by value, so "9" sorts before "10", which text order would reverse. Without a running
// sort (pass 0), or with a row out of range, it reads the two cells directly and leaves the kept
// numbers untouched.
int EditHandlers::SortedNumbers::compare(const ListBox& by, int row1, int row2, int column) {
    const quint64 now = by.sortPass();
    const int rows = by.rowCount();
    if (now == 0 || row1 < 0 || row2 < 0 || row1 >= rows || row2 >= rows) {
        return compareByNumber(by.cell(row1, column), by.cell(row2, column));
    }
    // A sort compares each row many times: its number is read once.
    if (pass != now) {
        pass = now;
        values.clear();
        values.reserve(static_cast<std::size_t>(rows));
        // The numbers are indexed by row as the table stands at the first comparison of a pass, so
        // row1 and row2 must keep referring to that order until the pass ends.
        for (int r = 0; r < rows; ++r) {
            values.push_back(Val(by.cell(r, column)));
        }
    }
    const double x = values[static_cast<std::size_t>(row1)];
    const double y = values[static_cast<std::size_t>(row2)];
    return x < y ? -1 : (x > y ? 1 : 0);
}

// True means result has been filled in; on false it is left as the caller set it.
bool EditHandlers::SetDetails_CompareRows(int row1, int row2, int column, int& result) {
    ListBox* table = w_.SetDetails();
    if (!table) {
        return false;
    }
    result = sortedNumbers_.compare(*table, row1, row2, column);
    return true;
}

// The lap table.

bool EditHandlers::LapDetails_CellClick() {
    if (!enabled(w_.Savechanges2())) {
        return false;
    }
    if (askYesNo(languageText(texts::EditLapSaveDate), w_.dialogParent()) == MessageAnswer::Yes) {
        commits_.Savedatechanges();
    } else {
        commits_.Cancelchanges();
    }
    return false;
}

bool EditHandlers::LapDetails_CompareRows(int row1, int row2, int column, int& result) {
    ListBox* table = w_.LapDetails();
    if (!table) {
        return false;
    }
    result = sortedNumbers_.compare(*table, row1, row2, column);
    return true;
}

bool EditHandlers::LapDetails_ConstructContextualMenu(QMenu& base) {
    lapItems_ = {};
    ListBox* table = w_.LapDetails();
    const auto cell = table ? cellUnderMouse(*table) : std::nullopt;
    if (!cell) {
        return false;
    }
    lapItems_[0] = base.addAction(languageText(texts::EditLapMenuSplit));
    // Merging needs a following lap: in a table of 4 rows it is offered on rows 0 to 2 but not on
    // 3. When it is not offered, lapItems_[1] stays null and matches no chosen item.
    if (cell->first < table->rowCount() - 1) {
        lapItems_[1] = base.addAction(languageText(texts::EditLapMenuMerge));
    }
    return true;
}

// Copies the table into lap rows, lets the split, merge or delete rule change the copy, then
// replaces the whole table with it. The store is not touched; lapEdit hands the result to a
// commit.
bool EditHandlers::LapDetails_ContextualMenuAction(QAction* item) {
    ListBox* table = w_.LapDetails();
    ListBox* pool = w_.PoolDetails();
    if (!table || !item) {
        return false;
    }
    std::vector<LapRow> rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells = rowTexts(*table, row);
        cells = cells.mid(0, kLapColumns);
        rows.push_back({cells, rowOrigin(*table, row).value_or(-1)});
    }
    const int selected = table->listIndex();
    // The length comes from the pool cell as it reads now, so an uncommitted change to the pool
    // already counts.
    const double length = Val(pool ? pool->cell(0, 1) : QString());
    const size_t before = rows.size();
    if (item == lapItems_[0]) {
        splitLap(rows, selected, length);
    } else if (item == lapItems_[1]) {
        mergeLap(rows, selected, length);
    } else if (item->text() == QLatin1String(kDeleteLapText)) {
        deleteLap(rows, selected, length);
    }
    // A changed row count is the sign that a rule took effect: 4 laps split into 5 set the flag, a
    // refused action does not. Once set it stays set through later actions. The comparison must
    // come before rows is moved from below.
    lapsEdited_ = lapsEdited_ || rows.size() != before;
    const auto edited = std::make_shared<const std::vector<LapRow>>(std::move(rows));
    table->setRows(
        static_cast<int>(edited->size()),
        [edited](int k) { return (*edited)[static_cast<size_t>(k)].cells; },
        [edited](int k) {
            const int lap = (*edited)[static_cast<size_t>(k)].lap;
            // Turns -1 back into an invalid value, so that a lap without an origin still has none
            // when the table is next read.
            return lap >= 0 ? QVariant(lap) : QVariant();
        });
    // setRows replaced the rows, so the selection is put back by index, unless the table has
    // become too short for it.
    if (selected >= 0 && selected < table->rowCount()) {
        table->setListIndex(selected);
    }
    showEditButtons();
    return false;
}

// The log table.

void EditHandlers::LogDetails_DoubleClick() {
    ListBox* table = w_.LogDetails();
    const Day* day = shownDay();
    if (!table || !day) {
        return;
    }
    const auto cell = cellUnderMouse(*table);
    if (!cell) {
        return;
    }
    const auto [row, column] = *cell;
    const std::optional<int> block = logBlockOf(row, table->rowCount());
    if (column != 1 || !block) {
        return;
    }
    // The open-water test is of the log the block shows, not of the day's first log, which may
    // be another user's swim and would lock or open every date of the day by its own pool.
    const std::optional<int> index = commits_.logOfBlock(*block);
    const Log* log = index ? day->log(*index) : nullptr;
    if (!log) {
        return;
    }
    if (log->mPool <= 1.0) {
        hideDateEdit();
        return;
    }
    QString mask;
    // Only the start-time and date rows of a block can be edited, each with its own input mask;
    // other rows open nothing.
    if (row == startTimeRowOf(*block)) {
        mask = qtInputMask(QStringLiteral("99/99/99"));
    } else if (row == dateRowOf(*block)) {
        mask = SystemFormat();
    } else {
        return;
    }
    table->editCell(row, column, mask);
    // Enabling this button is what marks a date edit as pending; clicks on the set, lap and pool
    // tables check it and ask before going on.
    enableAndShow(w_.Savechanges2());
    enableAndShow(w_.Cancel());
}

bool EditHandlers::LogDetails_CellClick(int row) {
    ListBox* table = w_.LogDetails();
    if (!table) {
        return false;
    }
    // Read once and kept, since saving or cancelling may change the button before it is needed
    // again below.
    const bool asked = enabled(w_.SaveChanges());
    if (asked) {
        if (askYesNo(languageText(texts::EditLogSaveChanges), w_.dialogParent()) ==
            MessageAnswer::Yes) {
            commits_.SaveChangesSetLapPool();
        } else {
            commits_.Cancelchanges();
        }
    }
    // The pending edit is settled before the selection moves, so the save or cancel above still
    // runs with the previously selected block.
    if (const std::optional<int> block = logBlockOf(row, table->rowCount())) {
        st_.logselected = *block;
    }
    if (asked) {
        disableAndHide(w_.SaveChanges());
        disableAndHide(w_.Cancel());
    }
    // Each hold needs its release: a return added between here and the matching call would leave
    // the chart area's paints held.
    w_.holdChartPaints(true);
    steps_.SelectLog();
    // Selecting a log charts it, from what the chart step here would read, and nothing between
    // changes that: the session chart is not built and painted a second time. Where the block
    // shows no log the step still runs, as it charts the day's first log then.
    if (!commits_.logOfBlock(st_.logselected)) {
        steps_.Chart();
    }
    w_.holdChartPaints(false);
    return false;
}

bool EditHandlers::LogDetails_ConstructContextualMenu(QMenu& base) {
    logItem_ = base.addAction(languageText(texts::EditLogMenuDelete));
    return true;
}

bool EditHandlers::LogDetails_ContextualMenuAction(QAction* item) {
    ListBox* table = w_.LogDetails();
    if (!table || !item || item != logItem_) {
        return false;
    }
    const std::optional<int> block = logBlockOf(table->listIndex(), table->rowCount());
    if (!block) {
        return false;
    }
    // Block and index are not the same: the block is the position in the log list, the index the
    // log's place in its day. Everything is checked through the read-only look-up first, so a
    // failed delete writes nothing.
    const std::optional<int> index = commits_.logOfBlock(*block);
    const Day* shown = shownDay();
    if (!shown || !index || !shown->log(*index)) {
        return false;
    }
    st_.logselected = *block;
    // The delete alone writes, through the way in that marks the store changed.
    st_.yeararray.day(st_.drawlogdate.date())->log(*index)->Edited = word(LogStatus::Deleted);
    w_.refreshCalender();
    commits_.FindMax();
    if (ListBox* sets = w_.SetDetails()) {
        sets->deleteAllRows();
    }
    if (ListBox* pool = w_.PoolDetails()) {
        pool->deleteAllRows();
    }
    steps_.ProgressChart();
    steps_.TechniqueChart();
    steps_.MonthChart();
    steps_.Chart();
    commits_.CreateMasterLog();
    steps_.clearcanvas();
    steps_.SelectLog();
    steps_.DrawLogs();
    return false;
}

// The pool table and the summary.

void EditHandlers::PoolDetails_DoubleClick() {
    ListBox* table = w_.PoolDetails();
    if (!table || !selectedLog()) {
        return;
    }
    const auto cell = cellUnderMouse(*table);
    // Only column 1 opens, the column whose first cell poolChanged compares with the text kept
    // when the log was shown.
    if (!cell || cell->second != 1) {
        return;
    }
    table->editCell(cell->first, 1);
    showEditButtons();
}

bool EditHandlers::PoolDetails_CellClick() {
    if (!enabled(w_.Savechanges2())) {
        return false;
    }
    const MessageAnswer answer =
        askYesNoCancel(languageText(texts::EditPoolSaveDate), w_.dialogParent());
    if (answer == MessageAnswer::Yes) {
        commits_.Savedatechanges();
    } else if (answer == MessageAnswer::No) {
        commits_.Cancelchanges();
    }
    hideDateEdit();
    return false;
}

bool EditHandlers::Summary_CellClick(int row) {
    ListBox* table = w_.Summary();
    if (!table || row < 0 || row >= table->rowCount()) {
        return false;
    }
    // With an empty date cell the calendar goes to the current month and drawlogdate keeps its
    // value. A text that does not read as a date returns before anything has changed.
    QDateTime date = now();
    const QString text = table->cell(row, 2);
    if (!text.isEmpty()) {
        const QDate read = readShortDate(text);
        if (!read.isValid()) {
            return false;
        }
        date = QDateTime(read, QTime(0, 0));
        st_.drawlogdate = date;
    }
    // Month and year are both set before the calendar is refreshed, and the log list is drawn
    // before a log is selected.
    w_.setCalendarMonth(date.date().month());
    st_.Year = date.date().year();
    w_.refreshCalender();
    steps_.DrawLogs();
    steps_.SelectLog();
    return false;
}

}  // namespace lanewise::edit
