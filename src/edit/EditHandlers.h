#pragma once
// The handlers of the main window's tables for editing: the set table (double-click, cell
// edits, the Delete key, the context menu, stroke pop-ups, stripes and sorting, a click that
// lists laps), the lap table (split, merge and delete of laps), the log table (selection,
// date edit, delete), the pool table and the summary. They change only the tables, except
// the log delete; the commits are the window's.

#include "edit/Commit.h"
#include "hub/Window1Steps.h"
#include "model/Store.h"

#include <QDateTime>
#include <QPoint>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace lanewise {

class ListBox;
class ListBoxPopup;
struct CellGraphics;

namespace edit {

// The main window as the table handlers see it. Any control may be null while the window is
// built or torn down; the handlers then do nothing.
class EditWindow {
public:
    virtual ListBoxPopup* SetDetails() = 0;
    virtual ListBoxPopup* LapDetails() = 0;
    virtual ListBox* LogDetails() = 0;
    virtual ListBox* PoolDetails() = 0;
    virtual ListBox* Summary() = 0;
    virtual QWidget* SaveChanges() = 0;
    virtual QWidget* Savechanges2() = 0;
    virtual QWidget* Cancel() = 0;
    // The calendar's month scroll bar and its repaint, without erasing first.
    virtual void setCalendarMonth(int month) = 0;
    virtual void refreshCalender() = 0;
    // Fits the lap table's columns to its texts.
    virtual void setFinalWidths1() = 0;
    // Holds the chart area's paints while a log is shown, as a day press does: the session
    // chart is painted away from the window's thread and shown, once, as the hold ends.
    virtual void holdChartPaints(bool held) = 0;
    // The mouse pointer on the screen.
    virtual QPoint cursorPos() = 0;
    virtual QWidget* dialogParent() = 0;

protected:
    ~EditWindow() = default;
};

// What commits or drops a pending edit, and the refresh steps of a log's delete.
class EditCommits {
public:
    virtual void SaveChangesSetLapPool() = 0;
    virtual void Cancelchanges() = 0;
    virtual void Savedatechanges() = 0;
    virtual void FindMax() = 0;
    virtual void CreateMasterLog() = 0;
    // The index in the shown day's logentry of the log a log-list block shows; nullopt when
    // the block shows none.
    virtual std::optional<int> logOfBlock(int block) = 0;

protected:
    ~EditCommits() = default;
};

// The window's state the handlers read and write.
struct EditState {
    Store& yeararray;
    QDateTime& drawlogdate;
    int& logselected;
    int& reallog;
    int& Selectedset;
    int& Year;
    const std::int32_t& UserNumber;
    const bool& Metric;
    const double& mUser1m;
    const double& mUser2m;
    const double& mUser3m;
    const QStringList& s;
};

// The stored set (from 1) or lap (from 0) a table row stands for, kept with the row through
// sorts; nullopt for a row the user added.
std::optional<int> rowOrigin(const ListBox& table, int row);
void setRowOrigin(ListBox& table, int row, std::optional<int> origin);

class EditHandlers {
public:
    EditHandlers(EditState state, EditWindow& window, EditCommits& commits, Window1Steps& steps);

    // After the selected log was shown: its set rows stand in set order.
    void setRowsShown();

    // The set table.
    void SetDetails_DoubleClick();
    void SetDetails_CellAction(int row, int column);
    bool SetDetails_KeyDown(const QString& key);
    bool SetDetails_ConstructContextualMenu(QMenu& base);
    bool SetDetails_ContextualMenuAction(QAction* item);
    void SetDetails_MenuAction(int row, int column, const QAction* item);
    bool SetDetails_CellClick(int row);
    bool SetDetails_CompareRows(int row1, int row2, int column, int& result);

    // The lap table.
    bool LapDetails_CellClick();
    bool LapDetails_CompareRows(int row1, int row2, int column, int& result);
    bool LapDetails_ConstructContextualMenu(QMenu& base);
    bool LapDetails_ContextualMenuAction(QAction* item);

    // The log table.
    void LogDetails_DoubleClick();
    bool LogDetails_CellClick(int row);
    bool LogDetails_ConstructContextualMenu(QMenu& base);
    bool LogDetails_ContextualMenuAction(QAction* item);

    // The pool table and the summary.
    void PoolDetails_DoubleClick();
    bool PoolDetails_CellClick();
    bool Summary_CellClick(int row);

    // The stripes of each table: even and odd rows.
    static bool stripes(CellGraphics& g, int row, bool darkFirst);

    // Lists the laps of the set a set-table row stands for (none for other logs). A click's
    // listing notes the log's pool length in the debug log; a double-click's does not.
    enum class PoolLine { Written, Left };
    void listLaps(int row, PoolLine poolLine = PoolLine::Written);
    // Lists them again once the log was shown anew after its edit was saved or dropped: the
    // laps of a "SwimHR" log whatever its pool length. The lap table is empty before, and its
    // widths are left to the caller.
    void listLapsAgain(int row);

    // What a commit takes from the tables: each set row with the set it stands for, the lap
    // table when its laps were split, merged or deleted, and whether the pool cell changed.
    std::vector<SetRowEdit> setRowEdits();
    std::optional<LapTableEdit> lapEdit();
    bool poolChanged();

private:
    const Day* shownDay() const;
    const Log* selectedLog() const;
    const Set* setOfRow(int row);
    std::optional<std::pair<int, int>> cellUnderMouse(ListBox& table);
    void showEditButtons();
    void hideDateEdit();
    // Lists the set's laps in the lap table.
    void writeLapRows(const Set& set);

    EditState st_;
    EditWindow& w_;
    EditCommits& commits_;
    Window1Steps& steps_;
    // The items of the menus last built, told apart by identity.
    std::array<QAction*, 3> setItems_{};
    std::array<QAction*, 2> lapItems_{};
    QAction* logItem_ = nullptr;
    // The set whose laps the lap table lists, whether they were edited, and the pool cell as
    // the log was shown.
    std::optional<int> lapSet_;
    bool lapsEdited_ = false;
    QString poolShown_;
    // The numbers of the column a table sorts by, read once for the sort's comparisons (a
    // sort's number stands for its table and column).
    struct SortedNumbers {
        quint64 pass = 0;
        std::vector<double> values;

        int compare(const ListBox& by, int row1, int row2, int column);
    };
    SortedNumbers sortedNumbers_;
};

}  // namespace edit
}  // namespace lanewise
