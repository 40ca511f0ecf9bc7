#pragma once
// A multi-column list box as the windows' tables use it: cells with a type (plain, editable,
// pop-up) and a tag, column widths given as text ("65%,35%"), an optional heading row, a
// default row height and text size, owner-painted cell backgrounds (striping) and the events
// the tables handle. Rows and columns count from 0.

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPointer>
#include <QTableWidget>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QFontMetrics;
class QMenu;
class QPainter;

namespace lanewise {

// The painting surface of one cell: the painter's origin is the cell's top-left corner and
// its clip is the cell.
struct CellGraphics {
    QPainter& painter;
    int width;
    int height;
};

// Fills a cell with the colour of its row's parity (rows counted from 0).
void paintStripe(CellGraphics& g, int row, const QColor& evenRows, const QColor& oddRows);

class ListBox : public QTableWidget {
    Q_OBJECT
public:
    // A cell's own type; TypeDefault means the column's type applies. An editable cell
    // starts an in-place edit when clicked; a pop-up cell is ListBoxPopup's.
    enum CellType {
        TypeDefault = 0,
        TypeNormal = 1,
        TypeEditable = 3,
        TypePopup = 99,
    };

    explicit ListBox(QWidget* parent = nullptr);
    ~ListBox() override;

    // Columns. Changing the count keeps the rows and reapplies the column widths.
    void setColumnCount(int count);
    void setHasHeading(bool on);
    bool hasHeading() const;
    void setHeading(int column, const QString& text);
    QString heading(int column) const;
    // The font the heading row draws its texts in: the cells' text size, bold while a chosen
    // row highlights it, so a heading is measured in this font to be shown whole.
    QFont headingFont() const;
    void setColumnType(int column, int type);
    int columnType(int column) const;
    // Widths as text, applied to the inner width now and whenever the list is resized.
    void setColumnWidths(const QString& text);
    QString columnWidths() const;
    // The width a column has on screen now.
    int columnActualWidth(int column) const;

    // Look. A text size is in pixels (points at 72 dpi), 0 being the default size; a row
    // height of -1 follows the text.
    void setTextSize(double points);
    double textSize() const;
    void setDefaultRowHeight(int pixels);
    int defaultRowHeight() const;
    void setScrollBarHorizontal(bool on);
    bool scrollBarHorizontal() const;
    void setScrollBarVertical(bool on);
    bool scrollBarVertical() const;

    // Rows and cells. Reading a cell outside the rows gives "" and TypeDefault; a row with more
    // texts than columns widens the list.
    void addRow(const QStringList& texts);
    void insertRowAt(int row, const QStringList& texts);
    void deleteAllRows();
    // Rows given all at once, each made only when it is read or shown, so that tens of
    // thousands of them are listed at once: `count` rows replace the list's, row i holding
    // the texts texts(i) and the data data(i). Moved, sorted or with rows put between them,
    // they keep what they were given; a cell written holds its own text from then on. Texts
    // beyond the columns of the list as the first row widens it are not shown. cellText, when
    // given, is texts(row) at a column, made alone: a sort reads one column of every row
    // through it rather than making every row whole.
    using RowTexts = std::function<QStringList(int row)>;
    using RowData = std::function<QVariant(int row)>;
    using CellText = std::function<QString(int row, int column)>;
    void setRows(int count, RowTexts texts, RowData data = {}, CellText cellText = {});
    // What the owner keeps with a row; it moves with the row. Invalid where none was given.
    QVariant rowData(int row) const;
    void setRowData(int row, const QVariant& data);
    QString cell(int row, int column) const;
    // While the rows are sorted, a number of that sort's own, never 0 (0 otherwise): an owner's
    // comparison may keep what it reads of the rows for as long as the number stays the same.
    quint64 sortPass() const { return sortingColumn_ >= 0 ? sortPass_ : 0; }
    void setCell(int row, int column, const QString& text);
    // The type as the list reports it: the cell's own type, else its column's.
    int cellType(int row, int column) const;
    void setCellType(int row, int column, int type);
    QVariant cellTag(int row, int column) const;
    void setCellTag(int row, int column, const QVariant& tag);

    // Selection: one row at most; -1 when none.
    int listIndex() const;
    void setListIndex(int row);
    bool isRowSelected(int row) const;
    void setRowSelected(int row, bool selected);
    // The index of the first row shown.
    int scrollPosition() const;

    // Starts an in-place edit of a cell; onCellAction follows when the edit is committed, and
    // onCellLostFocus whenever it ends.
    // The mask, when given, is a QLineEdit input mask.
    void editCell(int row, int column, const QString& inputMask = {});
    bool isEditing() const;
    // Ends the edit under way as the editor's loss of the focus does: its text is kept, then
    // onCellAction and onCellLostFocus follow. Nothing happens when no edit is under way.
    void endEdit();

    // Orders the rows by a column: onCompareRows decides where it answers true, else the
    // cell texts compare (numbers by value).
    void sortRows(int column, bool ascending = true);

    // Events, raised on the event-loop thread. Those with a result return true when the owner
    // handled the event.
    std::function<bool(CellGraphics& g, int row, int column)> onCellBackgroundPaint;
    std::function<bool(int row, int column, int x, int y)> onCellClick;
    std::function<void()> onDoubleClick;
    std::function<bool(int row1, int row2, int column, int& result)> onCompareRows;
    std::function<bool(QMenu& base, int x, int y)> onConstructContextualMenu;
    std::function<bool(QAction* item)> onContextualMenuAction;
    std::function<bool(const QString& key)> onKeyDown;
    std::function<void(int row, int column)> onCellAction;
    // Raised whenever an in-place edit ends, committed or given up, after onCellAction.
    std::function<void(int row, int column)> onCellLostFocus;
    // Raised when the editor of an in-place edit gets the keyboard focus.
    std::function<void(int row, int column)> onCellGotFocus;
    std::function<void()> onChange;

    // The pixels a cell draws beside its text (none here), so that fitting a column to its
    // texts leaves room for them.
    virtual int cellDecorationWidth(int row, int column) const;

    // Paints one cell: background (owner first), selection, text. Public for the delegate.
    void paintCell(QPainter& painter, const QRect& rect, bool selected, int row, int column);

    // Brings a cell into view. One already wholly in view is not scrolled or painted:
    // the view scrolls to a pressed cell half a second after the press (so that a double
    // click stays on its row), and the table's own scroll paints the cell again even where
    // nothing moves, in the frame of whatever the user does next.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    // Hooks for list boxes built on this one. The defaults raise the events above.
    virtual bool cellBackgroundPaint(CellGraphics& g, int row, int column);
    virtual bool cellTextPaint(CellGraphics& g, int row, int column, int x, int y);
    virtual bool cellClick(int row, int column, int x, int y);

    // Runs a context or pop-up menu and returns the chosen item; tests replace it.
    virtual QAction* execMenu(QMenu& menu, const QPoint& globalPosition);

    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ListBoxDelegate;
    // The rows setRows gave: each row's place among them, or -1 for a row of the list's own,
    // and the texts of those made so far.
    struct GivenRows {
        RowTexts texts;
        RowData data;
        CellText cellText;
        std::vector<int> places;
        mutable std::vector<std::optional<QStringList>> made;
    };
    int givenPlace(int row) const;
    QString givenText(int row, int column) const;
    // A cell's text as a sort reads it: a given row not yet made gives the one cell alone.
    QString sortText(int row, int column) const;
    QTableWidgetItem* itemFor(int row, int column);
    // A cell's text cut to a width as it is painted.
    QString elided(const QFontMetrics& metrics, const QString& text, int width);
    void applyColumnWidths();
    void applyRowHeight();
    QString pendingMask_;
    QPointer<QWidget> editor_;
    QString columnWidths_;
    std::vector<int> columnTypes_;
    double textSize_ = 0.0;
    int defaultRowHeight_ = -1;
    bool scrollBarHorizontal_ = false;
    bool scrollBarVertical_ = true;
    int sortColumn_ = -1;
    bool sortAscending_ = true;
    int editRow_ = -1;
    int editColumn_ = -1;
    std::unique_ptr<GivenRows> given_;
    // While rows are sorted: the sorted column's texts, by row.
    int sortingColumn_ = -1;
    std::vector<QString> sorting_;
    quint64 sortPass_ = 0;
    QFont elidedFont_;
    QHash<std::pair<QString, int>, QString> elidedTexts_;
};

}  // namespace lanewise
