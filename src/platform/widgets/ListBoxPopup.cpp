#include "platform/widgets/ListBoxPopup.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>

namespace lanewise {

namespace {

QPixmap& arrowStore() {
    static QPixmap picture;
    return picture;
}

QPixmap drawnArrow() {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QApplication::palette().color(QPalette::Text));
    const QPointF points[] = {{4.0, 6.0}, {12.0, 6.0}, {8.0, 11.0}};
    painter.drawPolygon(points, 3);
    return picture;
}

}  // namespace

ListBoxPopup::ListBoxPopup(QWidget* parent) : ListBox(parent) {}

QPixmap ListBoxPopup::arrowPicture() {
    QPixmap& picture = arrowStore();
    if (picture.isNull()) {
        picture = drawnArrow();
    }
    return picture;
}

void ListBoxPopup::setArrowPicture(const QPixmap& picture) {
    arrowStore() = picture;
}

int ListBoxPopup::cellDecorationWidth(int row, int column) const {
    return row >= 0 && row < rowCount() && cellType(row, column) == TypePopup
               ? arrowPicture().width()
               : 0;
}

bool ListBoxPopup::cellBackgroundPaint(CellGraphics& g, int row, int column) {
    if (ListBox::cellBackgroundPaint(g, row, column)) {
        return true;
    }
    if (MyRowHeight == 0) {
        MyRowHeight = g.height;
    }
    // Below the last row there are no cells, so no arrows either.
    if (row < rowCount() && cellType(row, column) == TypePopup) {
        // Centred on the row, as the text is: a picture taller than the row keeps its middle.
        const QPixmap arrow = arrowPicture();
        g.painter.drawPixmap(g.width - arrow.width(), (g.height - arrow.height()) / 2, arrow);
        return true;
    }
    return false;
}

bool ListBoxPopup::cellTextPaint(CellGraphics& g, int row, int column, int x, int y) {
    if (row >= rowCount() || cellType(row, column) != TypePopup) {
        return false;
    }
    if (MyRowHeight == 0) {
        MyRowHeight = g.height;
    }
    const int room = std::max(0, g.width - arrowPicture().width() - x);
    const QFontMetrics metrics(g.painter.font());
    g.painter.drawText(x, y, metrics.elidedText(cell(row, column), Qt::ElideRight, room));
    return true;
}

bool ListBoxPopup::cellClick(int row, int column, int x, int y) {
    if (cellType(row, column) == TypePopup) {
        ShowMenu(row, column);
        return true;
    }
    return ListBox::cellClick(row, column, x, y);
}

int ListBoxPopup::GetCellX(int column) const {
    int x = 0;
    for (int c = 0; c < column && c < columnCount(); ++c) {
        x += columnActualWidth(c);
    }
    // Scrolled sideways, the columns stand left of where their widths alone would put them.
    return x - horizontalScrollBar()->value();
}

int ListBoxPopup::GetCellY(int row) const {
    return MyRowHeight * (row - scrollPosition() + 1);
}

void ListBoxPopup::ShowMenu(int row, int column) {
    const QPoint at = mapToGlobal(QPoint(GetCellX(column), GetCellY(row)));
    // The menu has no parent, so that it outlives a list that goes while it is open.
    QMenu menu;
    for (const QString& text : cellTag(row, column).toStringList()) {
        menu.addAction(text);
    }
    const QPointer<ListBoxPopup> self(this);
    const QAction* chosen = execMenu(menu, at);
    if (self && onMenuAction) {
        onMenuAction(row, column, chosen);
    }
}

}  // namespace lanewise
