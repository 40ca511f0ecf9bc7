#pragma once
// A list box whose cells of type 99 are pop-up cells: the cell shows its text with a
// drop-down arrow at its right edge, centred on the row, and a click on it pops up a menu of
// the texts in the cell's tag (a QStringList), in order, empty texts included. The choice goes
// to the owner through onMenuAction; clicks on other cells go to onCellClick as in any list
// box.

#include "platform/widgets/ListBox.h"

#include <QPixmap>

namespace lanewise {

class ListBoxPopup : public ListBox {
    Q_OBJECT
public:
    explicit ListBoxPopup(QWidget* parent = nullptr);

    // The row height used to place a cell's menu: 0 until the first background paint that
    // the owner leaves to the list, or the first text paint of a pop-up cell, sets it to the
    // cell's height; never changed afterwards.
    int MyRowHeight = 0;

    // Raised when a pop-up cell's menu has closed; item is null when nothing was chosen.
    std::function<void(int row, int column, const QAction* item)> onMenuAction;

    // Pops up the menu of a cell and raises onMenuAction when it closes.
    void ShowMenu(int row, int column);
    // The left edge of a column as shown (the list scrolled sideways moves it) and the menu
    // position of a row, in pixels from the list's left and top edges.
    int GetCellX(int column) const;
    int GetCellY(int row) const;

    // The drop-down arrow drawn in pop-up cells; a drawn arrow until a picture is given.
    static QPixmap arrowPicture();
    static void setArrowPicture(const QPixmap& picture);

    // A pop-up cell of a row draws its arrow beside its text.
    int cellDecorationWidth(int row, int column) const override;

protected:
    bool cellBackgroundPaint(CellGraphics& g, int row, int column) override;
    bool cellTextPaint(CellGraphics& g, int row, int column, int x, int y) override;
    bool cellClick(int row, int column, int x, int y) override;
};

}  // namespace lanewise
