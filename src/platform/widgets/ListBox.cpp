#include "platform/widgets/ListBox.h"

#include "platform/ShapedText.h"
#include "platform/widgets/ColumnWidths.h"
#include "platform/widgets/KeptScrollBar.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <atomic>
#include <numeric>

namespace lanewise {

namespace {

constexpr int kTypeRole = Qt::UserRole + 1;
constexpr int kTagRole = Qt::UserRole + 2;
// A row's data sits on its first cell, with a mark that it was set: set to nothing, it is
// not the data a given row came with.
constexpr int kRowDataRole = Qt::UserRole + 3;
constexpr int kRowDataSetRole = Qt::UserRole + 4;
// Where a cell's text starts, from the cell's left edge.
constexpr int kTextInset = 4;

// Numbers by value, other texts ignoring case; -1, 0 or 1 like the owners' comparisons.
int compareTexts(const QString& a, const QString& b) {
    bool aNumber = false;
    bool bNumber = false;
    const double x = a.toDouble(&aNumber);
    const double y = b.toDouble(&bNumber);
    if (aNumber && bNumber) {
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The heading row, measuring each section as the toolkit does but once for each text in each
// font: the toolkit measures every section again after any column is resized, and a table's
// column fit resizes every column at each new day.
class ListBoxHeading final : public QHeaderView {
public:
    explicit ListBoxHeading(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override {
        const QAbstractItemModel* m = model();
        if (!m || m->headerData(logicalIndex, orientation(), Qt::DecorationRole).isValid()) {
            return QHeaderView::sectionSizeFromContents(logicalIndex);
        }
        const QVariant own = m->headerData(logicalIndex, orientation(), Qt::FontRole);
        const QFont f = own.canConvert<QFont>() ? qvariant_cast<QFont>(own) : font();
        if (fontKey_.isEmpty() || !(f == keyedFont_)) {
            keyedFont_ = f;
            fontKey_ = f.key();
        }
        const QString key = fontKey_ + QChar(0x1f) + QString::number(int(defaultAlignment())) +
                            QChar(isSortIndicatorShown() ? u'1' : u'0') + QChar(0x1f) +
                            m->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
        if (const auto it = sizes_.constFind(key); it != sizes_.constEnd()) {
            return *it;
        }
        constexpr qsizetype kMostTexts = 512;
        if (sizes_.size() >= kMostTexts) {
            sizes_.clear();
        }
        return *sizes_.insert(key, QHeaderView::sectionSizeFromContents(logicalIndex));
    }

    bool event(QEvent* e) override {
        if (e->type() == QEvent::StyleChange || e->type() == QEvent::FontChange) {
            sizes_.clear();
        }
        return QHeaderView::event(e);
    }

private:
    mutable QHash<QString, QSize> sizes_;
    // The last font measured in and its key, which is long to make.
    mutable QFont keyedFont_;
    mutable QString fontKey_;
};

}  // namespace

void paintStripe(CellGraphics& g, int row, const QColor& evenRows, const QColor& oddRows) {
    g.painter.fillRect(0, 0, g.width, g.height, row % 2 == 0 ? evenRows : oddRows);
}

// Hands the painting of every cell to the list box and gives in-place edits their mask.
class ListBoxDelegate : public QStyledItemDelegate {
public:
    explicit ListBoxDelegate(ListBox* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        list_->paintCell(*painter, option.rect, option.state & QStyle::State_Selected, index.row(),
                         index.column());
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        if (!list_->pendingMask_.isEmpty()) {
            editor->setInputMask(list_->pendingMask_);
        }
        editor->installEventFilter(list_);
        list_->editor_ = editor;
        return editor;
    }

private:
    ListBox* list_;
};

ListBox::ListBox(QWidget* parent) : QTableWidget(parent) {
    setItemDelegate(new ListBoxDelegate(this));
    // In place of the table's own heading row, set up as that one is.
    auto* heading = new ListBoxHeading(this);
    heading->setSectionsClickable(true);
    heading->setHighlightSections(true);
    setHorizontalHeader(heading);
    QTableWidget::setColumnCount(1);
    columnTypes_.assign(1, TypeDefault);
    setShowGrid(false);
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setDragEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->hide();
    setVerticalScrollBar(new KeptScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new KeptScrollBar(Qt::Horizontal, this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        const bool ascending = column == sortColumn_ ? !sortAscending_ : true;
        sortRows(column, ascending);
    });
    connect(this, &QTableWidget::itemSelectionChanged, this, [this] {
        if (onChange) {
            onChange();
        }
    });
    // Rows put in or taken out, by whatever call, move the given rows' places along.
    connect(model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int first, int last) {
                if (given_ && !parent.isValid()) {
                    given_->places.insert(given_->places.begin() + first, last - first + 1, -1);
                }
            });
    connect(model(), &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex& parent, int first, int last) {
                if (given_ && !parent.isValid()) {
                    given_->places.erase(given_->places.begin() + first,
                                         given_->places.begin() + last + 1);
                    if (given_->places.empty()) {
                        given_.reset();
                    }
                }
            });
    connect(model(), &QAbstractItemModel::modelReset, this, [this] { given_.reset(); });
    applyRowHeight();
}

ListBox::~ListBox() {
    // The model goes with the view's children, after this list's own members.
    disconnect(model(), nullptr, this, nullptr);
}

void ListBox::setColumnCount(int count) {
    const int columns = std::max(0, count);
    QTableWidget::setColumnCount(columns);
    columnTypes_.resize(static_cast<size_t>(columns), TypeDefault);
    applyColumnWidths();
}

void ListBox::setHasHeading(bool on) {
    horizontalHeader()->setVisible(on);
    horizontalHeader()->setSectionsClickable(on);
}

bool ListBox::hasHeading() const {
    return !horizontalHeader()->isHidden();
}

void ListBox::setHeading(int column, const QString& text) {
    if (column < 0 || column >= columnCount()) {
        return;
    }
    QTableWidgetItem* item = horizontalHeaderItem(column);
    if (!item) {
        setHorizontalHeaderItem(column, new QTableWidgetItem(text));
    } else {
        item->setText(text);
    }
}

QString ListBox::heading(int column) const {
    const QTableWidgetItem* item = horizontalHeaderItem(column);
    return item ? item->text() : QString();
}

QFont ListBox::headingFont() const {
    const QHeaderView* header = horizontalHeader();
    QFont f = header->font();
    if (header->highlightSections()) {
        f.setBold(true);
    }
    return f;
}

void ListBox::setColumnType(int column, int type) {
    if (column < 0 || column >= columnCount()) {
        return;
    }
    columnTypes_[static_cast<size_t>(column)] = type;
    viewport()->update();
}

int ListBox::columnType(int column) const {
    if (column < 0 || column >= static_cast<int>(columnTypes_.size())) {
        return TypeDefault;
    }
    return columnTypes_[static_cast<size_t>(column)];
}

void ListBox::setColumnWidths(const QString& text) {
    columnWidths_ = text;
    applyColumnWidths();
}

QString ListBox::columnWidths() const {
    return columnWidths_;
}

int ListBox::columnActualWidth(int column) const {
    return column >= 0 && column < columnCount() ? columnWidth(column) : 0;
}

void ListBox::applyColumnWidths() {
    const std::vector<int> widths =
        columnWidthsFromText(columnWidths_, columnCount(), viewport()->width());
    for (size_t i = 0; i < widths.size(); ++i) {
        setColumnWidth(static_cast<int>(i), widths[i]);
    }
}

void ListBox::setTextSize(double points) {
    textSize_ = points > 0.0 ? points : 0.0;
    // Text sizes are points of 1/72 inch on a 72 dpi screen, one pixel each, as the window's
    // pixel sizes assume.
    QFont f;  // the application's default font
    if (textSize_ > 0.0) {
        f.setPixelSize(std::max(1, qRound(textSize_)));
    }
    if (f != font()) {  // a layout pass sets the same size again on every resize
        setFont(f);
        applyRowHeight();
    }
    // The heading row takes the rows' size as well, given to it here: left to inherit it, the
    // heading row of a table laid out as the main window opened kept the application's font
    // until the next change of size.
    QHeaderView* header = horizontalHeader();
    if (header->font() != font()) {
        header->setFont(font());
    }
}

double ListBox::textSize() const {
    return textSize_;
}

void ListBox::setDefaultRowHeight(int pixels) {
    defaultRowHeight_ = pixels > 0 ? pixels : -1;
    applyRowHeight();
}

int ListBox::defaultRowHeight() const {
    return defaultRowHeight_;
}

void ListBox::applyRowHeight() {
    const int height =
        defaultRowHeight_ > 0 ? defaultRowHeight_ : QFontMetrics(font()).height() + 4;
    if (height == verticalHeader()->defaultSectionSize() &&
        (rowCount() == 0 || rowHeight(0) == height)) {
        return;
    }
    verticalHeader()->setDefaultSectionSize(height);
    for (int row = 0; row < rowCount(); ++row) {
        setRowHeight(row, height);
    }
}

void ListBox::setScrollBarHorizontal(bool on) {
    scrollBarHorizontal_ = on;
    setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

bool ListBox::scrollBarHorizontal() const {
    return scrollBarHorizontal_;
}

void ListBox::setScrollBarVertical(bool on) {
    scrollBarVertical_ = on;
    setVerticalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

bool ListBox::scrollBarVertical() const {
    return scrollBarVertical_;
}

void ListBox::addRow(const QStringList& texts) {
    insertRowAt(rowCount(), texts);
}

void ListBox::insertRowAt(int row, const QStringList& texts) {
    const int at = std::clamp(row, 0, rowCount());
    // A row keeps every text it is given: the list widens rather than dropping cells (the
    // summary is filled before the first layout pass has given it its columns).
    if (texts.size() > columnCount()) {
        setColumnCount(static_cast<int>(texts.size()));
    }
    insertRow(at);
    setRowHeight(at, verticalHeader()->defaultSectionSize());
    for (int column = 0; column < columnCount() && column < texts.size(); ++column) {
        setCell(at, column, texts[column]);
    }
}

void ListBox::deleteAllRows() {
    setRowCount(0);
}

void ListBox::setRows(int count, RowTexts texts, RowData data, CellText cellText) {
    deleteAllRows();
    const int rows = std::max(0, count);
    if (rows == 0 || !texts) {
        return;
    }
    auto given = std::make_unique<GivenRows>();
    given->texts = std::move(texts);
    given->data = std::move(data);
    given->cellText = std::move(cellText);
    given->made.resize(static_cast<size_t>(rows));
    given_ = std::move(given);
    // The list widens for its first row's texts, as for a row added.
    const QStringList& first = *(given_->made[0] = given_->texts(0));
    if (first.size() > columnCount()) {
        setColumnCount(static_cast<int>(first.size()));
    }
    // The rows come with the default height, and no row has a cell of its own yet.
    setRowCount(rows);
    std::iota(given_->places.begin(), given_->places.end(), 0);
}

int ListBox::givenPlace(int row) const {
    if (!given_ || row < 0 || row >= static_cast<int>(given_->places.size())) {
        return -1;
    }
    return given_->places[static_cast<size_t>(row)];
}

QString ListBox::givenText(int row, int column) const {
    const int place = givenPlace(row);
    if (place < 0) {
        return {};
    }
    std::optional<QStringList>& made = given_->made[static_cast<size_t>(place)];
    if (!made) {
        made = given_->texts(place);
    }
    return made->value(column);
}

QString ListBox::sortText(int row, int column) const {
    if (!item(row, column)) {
        const int place = givenPlace(row);
        if (place >= 0 && given_->cellText && !given_->made[static_cast<size_t>(place)]) {
            return given_->cellText(place, column);
        }
    }
    return cell(row, column);
}

QVariant ListBox::rowData(int row) const {
    if (const QTableWidgetItem* it = item(row, 0); it && it->data(kRowDataSetRole).toBool()) {
        return it->data(kRowDataRole);
    }
    const int place = givenPlace(row);
    return place >= 0 && given_->data ? given_->data(place) : QVariant();
}

void ListBox::setRowData(int row, const QVariant& data) {
    if (QTableWidgetItem* it = itemFor(row, 0)) {
        it->setData(kRowDataRole, data);
        it->setData(kRowDataSetRole, true);
    }
}

QTableWidgetItem* ListBox::itemFor(int row, int column) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
        return nullptr;
    }
    QTableWidgetItem* it = item(row, column);
    if (!it) {
        // A given row's cell keeps its text when it gets an item of its own.
        it = new QTableWidgetItem(givenText(row, column));
        setItem(row, column, it);
    }
    return it;
}

QString ListBox::cell(int row, int column) const {
    if (column == sortingColumn_ && row >= 0 && row < static_cast<int>(sorting_.size())) {
        return sorting_[static_cast<size_t>(row)];
    }
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : givenText(row, column);
}

void ListBox::setCell(int row, int column, const QString& text) {
    if (QTableWidgetItem* it = itemFor(row, column)) {
        it->setText(text);
    }
}

int ListBox::cellType(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
        return TypeDefault;
    }
    const QTableWidgetItem* it = item(row, column);
    const int own = it ? it->data(kTypeRole).toInt() : TypeDefault;
    return own != TypeDefault ? own : columnType(column);
}

void ListBox::setCellType(int row, int column, int type) {
    if (QTableWidgetItem* it = itemFor(row, column)) {
        it->setData(kTypeRole, type);
    }
}

QVariant ListBox::cellTag(int row, int column) const {
    const QTableWidgetItem* it = item(row, column);
    return it ? it->data(kTagRole) : QVariant();
}

void ListBox::setCellTag(int row, int column, const QVariant& tag) {
    if (QTableWidgetItem* it = itemFor(row, column)) {
        it->setData(kTagRole, tag);
    }
}

int ListBox::listIndex() const {
    // From the selection, not row by row: a lap table holds tens of thousands of rows.
    if (columnCount() == 0) {
        return -1;
    }
    int first = -1;
    for (const QModelIndex& index : selectionModel()->selectedRows()) {
        if (first < 0 || index.row() < first) {
            first = index.row();
        }
    }
    return first;
}

void ListBox::setListIndex(int row) {
    clearSelection();
    if (row >= 0 && row < rowCount()) {
        selectRow(row);
    }
}

bool ListBox::isRowSelected(int row) const {
    if (row < 0 || row >= rowCount() || columnCount() == 0) {
        return false;
    }
    return selectionModel()->isRowSelected(row, QModelIndex());
}

void ListBox::setRowSelected(int row, bool selected) {
    if (row < 0 || row >= rowCount() || columnCount() == 0) {
        return;
    }
    if (selected) {
        selectRow(row);
    } else {
        selectionModel()->select(model()->index(row, 0),
                                 QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    }
}

int ListBox::scrollPosition() const {
    return verticalScrollBar()->value();
}

void ListBox::editCell(int row, int column, const QString& inputMask) {
    QTableWidgetItem* it = itemFor(row, column);
    if (!it) {
        return;
    }
    pendingMask_ = inputMask;
    editRow_ = row;
    editColumn_ = column;
    it->setFlags(it->flags() | Qt::ItemIsEditable);
    setCurrentItem(it);
    editItem(it);
    pendingMask_.clear();
}

bool ListBox::isEditing() const {
    return state() == QAbstractItemView::EditingState;
}

void ListBox::endEdit() {
    if (QWidget* editor = editor_) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool ListBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched == editor_ && editRow_ >= 0 && onCellGotFocus) {
        onCellGotFocus(editRow_, editColumn_);
    }
    return QTableWidget::eventFilter(watched, event);
}

void ListBox::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Only the edit under way ends here; an editor already given back stays out of it.
    if (!editor || editor != editor_) {
        return;
    }
    editor_ = nullptr;
    QTableWidget::closeEditor(editor, hint);
    const int row = editRow_;
    const int column = editColumn_;
    editRow_ = -1;
    editColumn_ = -1;
    const QPointer<ListBox> self(this);
    if (hint != QAbstractItemDelegate::RevertModelCache && row >= 0 && onCellAction) {
        onCellAction(row, column);
    }
    if (self && row >= 0 && onCellLostFocus) {
        onCellLostFocus(row, column);
    }
}

void ListBox::sortRows(int column, bool ascending) {
    const int rows = rowCount();
    const int columns = columnCount();
    if (column < 0 || column >= columns) {
        return;
    }
    sortColumn_ = column;
    sortAscending_ = ascending;
    if (rows < 2) {
        return;
    }
    auto before = [&](int a, int b) {
        int result = 0;
        if (!(onCompareRows && onCompareRows(a, b, column, result))) {
            result = compareTexts(cell(a, column), cell(b, column));
        }
        return ascending ? result < 0 : result > 0;
    };
    // A merge that takes the later row first only where it goes before the earlier one: the
    // order an insertion sort gives, stable under a strict comparison and safe with the
    // owners' comparisons that are none (1 when greater, -1 otherwise, equal too), whose
    // equal rows come out the other way round; in n log n steps, so a lap table of tens of
    // thousands of rows sorts at a click.
    std::vector<int> order(static_cast<size_t>(rows));
    std::iota(order.begin(), order.end(), 0);
    // The column's texts read once and in order, for the comparisons read them many times in
    // no order; cell() gives them from here meanwhile.
    sorting_.clear();
    sorting_.reserve(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        sorting_.push_back(sortText(r, column));
    }
    sortingColumn_ = column;
    // Numbered across every table, so that no two sorts share a number.
    static std::atomic<quint64> passes = 0;
    sortPass_ = ++passes;
    std::vector<int> merged(order.size());
    for (size_t width = 1; width < order.size(); width *= 2) {
        for (size_t from = 0; from < order.size(); from += 2 * width) {
            const size_t middle = std::min(from + width, order.size());
            const size_t to = std::min(from + 2 * width, order.size());
            size_t i = from;
            size_t j = middle;
            size_t k = from;
            while (i < middle && j < to) {
                merged[k++] = before(order[j], order[i]) ? order[j++] : order[i++];
            }
            std::copy(order.begin() + std::ptrdiff_t(i), order.begin() + std::ptrdiff_t(middle),
                      merged.begin() + std::ptrdiff_t(k));
            std::copy(order.begin() + std::ptrdiff_t(j), order.begin() + std::ptrdiff_t(to),
                      merged.begin() + std::ptrdiff_t(k + (middle - i)));
        }
        order.swap(merged);
    }
    sortingColumn_ = -1;
    sorting_ = {};
    const int selected = listIndex();
    // The cells that have items of their own move; a given row's others have none.
    std::vector<std::vector<QTableWidgetItem*>> taken(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        std::vector<QTableWidgetItem*>& row = taken[static_cast<size_t>(r)];
        for (int c = 0; c < columns; ++c) {
            if (item(r, c)) {
                row.resize(static_cast<size_t>(columns), nullptr);
                row[static_cast<size_t>(c)] = takeItem(r, c);
            }
        }
    }
    int newSelected = -1;
    for (int r = 0; r < rows; ++r) {
        const int from = order[static_cast<size_t>(r)];
        if (from == selected) {
            newSelected = r;
        }
        const std::vector<QTableWidgetItem*>& row = taken[static_cast<size_t>(from)];
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            if (row[static_cast<size_t>(c)]) {
                setItem(r, c, row[static_cast<size_t>(c)]);
            }
        }
    }
    if (given_) {
        std::vector<int> places(given_->places.size());
        for (size_t r = 0; r < places.size(); ++r) {
            places[r] = given_->places[static_cast<size_t>(order[r])];
        }
        given_->places = std::move(places);
        viewport()->update();
    }
    setListIndex(newSelected);
}

void ListBox::paintCell(QPainter& painter, const QRect& rect, bool selected, int row, int column) {
    painter.save();
    painter.setClipRect(rect);
    painter.translate(rect.topLeft());
    CellGraphics g{painter, rect.width(), rect.height()};
    painter.save();
    const bool backgroundDone = cellBackgroundPaint(g, row, column);
    painter.restore();
    if (!backgroundDone && selected) {
        painter.fillRect(0, 0, g.width, g.height, palette().color(QPalette::Highlight));
    }
    painter.setFont(font());
    painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QFontMetrics metrics(font());
    const int x = kTextInset;
    const int y = (g.height - metrics.height()) / 2 + metrics.ascent();
    painter.save();
    const bool textDone = cellTextPaint(g, row, column, x, y);
    painter.restore();
    if (!textDone) {
        // A list's rows come back with the same texts: each is shaped once, not at every paint.
        drawShapedText(painter, QPoint(x, y),
                       elided(metrics, cell(row, column), std::max(0, g.width - x - 2)));
    }
    painter.restore();
}

void ListBox::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (hint == EnsureVisible && index.isValid() &&
        viewport()->rect().contains(visualRect(index))) {
        return;
    }
    QTableWidget::scrollTo(index, hint);
}

QString ListBox::elided(const QFontMetrics& metrics, const QString& text, int width) {
    // The rows are painted again and again with the same texts in the same widths; the texts
    // are laid out once for each width in the font of the last paint.
    constexpr qsizetype kMostTexts = 4096;
    if (!(elidedFont_ == font()) || elidedTexts_.size() >= kMostTexts) {
        elidedTexts_.clear();
        elidedFont_ = font();
    }
    const std::pair<QString, int> key(text, width);
    if (const auto it = elidedTexts_.constFind(key); it != elidedTexts_.constEnd()) {
        return *it;
    }
    return *elidedTexts_.insert(key, metrics.elidedText(text, Qt::ElideRight, width));
}

int ListBox::cellDecorationWidth(int, int) const {
    return 0;
}

bool ListBox::cellBackgroundPaint(CellGraphics& g, int row, int column) {
    return onCellBackgroundPaint ? onCellBackgroundPaint(g, row, column) : false;
}

bool ListBox::cellTextPaint(CellGraphics&, int, int, int, int) {
    return false;
}

bool ListBox::cellClick(int row, int column, int x, int y) {
    return onCellClick ? onCellClick(row, column, x, y) : false;
}

QAction* ListBox::execMenu(QMenu& menu, const QPoint& globalPosition) {
    return menu.exec(globalPosition);
}

bool ListBox::viewportEvent(QEvent* event) {
    const bool result = QTableWidget::viewportEvent(event);
    if (event->type() == QEvent::Resize) {
        applyColumnWidths();
    }
    return result;
}

void ListBox::paintEvent(QPaintEvent* event) {
    QTableWidget::paintEvent(event);
    // The owners' backgrounds (striping) go on below the last row, as far as the list shows.
    const int rows = rowCount();
    int top = rows > 0 ? rowViewportPosition(rows - 1) + rowHeight(rows - 1) : 0;
    const int step = std::max(1, verticalHeader()->defaultSectionSize());
    if (top >= viewport()->height() || columnCount() == 0) {
        return;
    }
    QPainter painter(viewport());
    for (int row = rows; top < viewport()->height(); ++row, top += step) {
        for (int column = 0; column < columnCount(); ++column) {
            const QRect rect(columnViewportPosition(column), top, columnWidth(column), step);
            painter.save();
            painter.setClipRect(rect);
            painter.translate(rect.topLeft());
            CellGraphics g{painter, rect.width(), rect.height()};
            cellBackgroundPaint(g, row, column);
            painter.restore();
        }
    }
}

void ListBox::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && event->button() == Qt::LeftButton) {
        const QRect rect = visualRect(index);
        const QPoint at = event->position().toPoint() - rect.topLeft();
        if (cellClick(index.row(), index.column(), at.x(), at.y())) {
            event->accept();
            return;
        }
    }
    QTableWidget::mousePressEvent(event);
    if (index.isValid() && event->button() == Qt::LeftButton &&
        cellType(index.row(), index.column()) == TypeEditable) {
        editCell(index.row(), index.column());
    }
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableWidget::mouseDoubleClickEvent(event);
    if (onDoubleClick) {
        onDoubleClick();
    }
}

void ListBox::keyPressEvent(QKeyEvent* event) {
    QString key = event->text();
    if (event->key() == Qt::Key_Delete) {
        key = QString(QChar(127));
    } else if (event->key() == Qt::Key_Backspace) {
        key = QString(QChar(8));
    }
    if (!key.isEmpty() && onKeyDown && onKeyDown(key)) {
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

bool ListBox::focusNextPrevChild(bool next) {
    // A list hidden while it has the focus (its page left behind) hands the focus on. An item
    // view would move its current cell instead, by a Tab key of its own, and so choose a row
    // nobody chose.
    if (isHidden()) {
        return QWidget::focusNextPrevChild(next);
    }
    return QTableWidget::focusNextPrevChild(next);
}

void ListBox::contextMenuEvent(QContextMenuEvent* event) {
    if (!onConstructContextualMenu) {
        event->ignore();
        return;
    }
    const QPoint at = viewport()->mapTo(this, event->pos());
    // The menu has no parent, so that it outlives a list that goes while it is open.
    QMenu menu;
    if (!onConstructContextualMenu(menu, at.x(), at.y()) || menu.actions().isEmpty()) {
        return;
    }
    const QPointer<ListBox> self(this);
    QAction* chosen = execMenu(menu, event->globalPos());
    if (self && chosen && onContextualMenuAction) {
        onContextualMenuAction(chosen);
    }
}

}  // namespace lanewise
