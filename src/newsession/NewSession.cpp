/*
 * Runs the window where a session is entered by hand and files it in the store. The constructor
 * builds the controls, gives them captions and then fits columns and positions to those texts.
 * Adding or editing a set passes its cells through the row functions together with the pool
 * length, unit and Calk figure taken at that moment. Save gathers the rows as texts, refuses what
 * does not fit, makes log entries in NewLog and hands over to ImportNewLog, which files them and
 * has the host redraw.
 */
#include "newsession/NewSession.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "calendar/CalendarLabels.h"
#include "logtext/EditRules.h"
#include "platform/Dates.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/widgets/CalendarControl.h"
#include "platform/widgets/DigitField.h"
#include "platform/widgets/ListBoxPopup.h"
#include "platform/widgets/TimeControl.h"

#include <QAction>
#include <QCursor>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace lanewise::newsession {

namespace {

// Indexed by a heading's place in Event_Open's list, giving the column it goes to: the third
// heading there, efficiency, lands in column 6, and the seventh, lengths, in column 2. The columns
// run set, duration, lengths, distance, strokes, speed, efficiency, stroke rate, stroke length,
// calories, stroke, notes, and the column numbers used below count on that order.
constexpr int kHeadingOfString[kColumns] = {0, 1, 6, 5, 7, 4, 2, 3, 8, 9, 10, 11};

// The width a caption gives its control: the text measured in the default font, + 30.
int captionWidthWithMargin(const QString& text) {
    return toInt32(QFontMetricsF(QFont()).horizontalAdvance(text)) + 30;
}

}  // namespace

NewSession::NewSession(NewSessionState state, NewSessionHost& host, Window1Steps& steps)
    : state_(state), host_(host), steps_(steps) {
    setWindowTitle(languageText(texts::NewSessionTitle));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    // The controls sit at absolute coordinates with no layout to move them, so the size is fixed.
    setFixedSize(674, 451);
    createControls();
    // Captions need the controls to exist, and Event_Open works from the widths that the captions
    // leave, so these three calls keep their order.
    openControls();
    Event_Open();
}

void NewSession::createControls() {
    // The name given here is the one by which openControls and SizeObjects ask for the control, so
    // it has to be changed in all of them together. Several positions are provisional: SizeObjects
    // moves fields and buttons once the captions have their widths.
    auto place = [this](QWidget* w, const char* name, int left, int top, int width, int height) {
        w->setObjectName(QLatin1String(name));
        w->setGeometry(left, top, width, height);
        controls_.insert(QLatin1String(name), w);
        return w;
    };
    // The group box first, so that the controls it frames lie above it.
    place(new QGroupBox(this), "GroupBox1", 12, 161, 650, 252);
    DateF_ = new CalendarControl(this);
    place(DateF_, "DateF", 18, 14, 134, 140);
    DateF_->setNames(calendar::monthNames(), calendar::weekdayNames());
    NewSetDetails_ = new ListBoxPopup(this);
    place(NewSetDetails_, "NewSetDetails", 20, 234, 634, 170);
    place(new QLabel(this), "TimeLabel", 164, 57, 32, 20);
    auto* save = new QPushButton(this);
    place(save, "Save", 18, 422, 60, 22);
    auto* cancel = new QPushButton(this);
    place(cancel, "Cancel", 92, 422, 60, 22);
    TimeOfDay_ = new TimeControl(false, this);
    place(TimeOfDay_, "TimeOfDay", 202, 57, 100, 23);
    place(new QLabel(this), "Label1", 164, 23, 26, 20);
    DateField_ = new QLineEdit(this);
    place(DateField_, "DateField", 202, 23, 115, 22);
    DateField_->setReadOnly(true);
    DateField_->setEnabled(false);
    place(new QLabel(this), "Label2", 164, 92, 100, 20);
    // Two digit places without a mask, for the same reason as the lengths and strokes below.
    PoolL_ = new DigitField(QStringLiteral("##"), QString(), this);
    place(PoolL_, "PoolL", 202, 90, 80, 22);
    PoolL_->setSelectsOnEntry(true);
    place(new QLabel(this), "Label3", 164, 124, 100, 20);
    Met_ = new QRadioButton(this);
    place(Met_, "Met", 202, 124, 62, 20);
    Imp_ = new QRadioButton(this);
    place(Imp_, "Imp", 263, 124, 100, 20);
    // Each unit button clears the other by hand, not by an exclusive group.
    Met_->setAutoExclusive(false);
    Imp_->setAutoExclusive(false);
    place(new QLabel(this), "Label4", 18, 180, 100, 20);
    place(new QLabel(this), "Label6", 222, 180, 100, 20);
    place(new QLabel(this), "Label5", 130, 180, 66, 20);
    Duration_ = new TimeControl(true, this);
    place(Duration_, "Duration", 18, 199, 100, 23);
    // Three digit places each, without a mask: a mask's blanks let a click put the cursor
    // past them, and it overwrites what is there. A click or Tab in selects the last set's
    // figure, so the next one typed replaces it.
    Lengths_ = new DigitField(QStringLiteral("###"), QString(), this);
    place(Lengths_, "Lengths", 130, 200, 80, 22);
    Strokes_ = new DigitField(QStringLiteral("###"), QString(), this);
    place(Strokes_, "Strokes", 220, 200, 80, 22);
    for (DigitField* f : {Lengths_, Strokes_}) {
        f->setSelectsOnEntry(true);
    }
    auto* newSet = new QPushButton(this);
    place(newSet, "NewSet", 327, 199, 60, 22);
    auto* deleteSet = new QPushButton(this);
    place(deleteSet, "DeleteSet", 592, 199, 60, 22);
    for (QPushButton* b : {save, cancel, newSet, deleteSet}) {
        // The buttons take no focus, so a click on one leaves the cursor in the field being typed
        // in; NewSet_Action relies on that when it selects the field's text again.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
    }

    ListBoxPopup& list = *NewSetDetails_;
    list.setColumnCount(kColumns);
    list.setHasHeading(true);
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.setSortingEnabled(false);
    // Both scroll bars, each shown when needed: a set's figures widen the columns past the
    // list, and the calories, stroke and notes must stay in reach.
    list.setScrollBarHorizontal(true);
    list.setScrollBarVertical(true);

    DateF_->SelectedChanged = [this] { DateF_SelectedChanged(); };
    connect(save, &QPushButton::clicked, this, [this] { Save_Action(); });
    connect(cancel, &QPushButton::clicked, this, [this] { Cancel_Action(); });
    connect(newSet, &QPushButton::clicked, this, [this] { NewSet_Action(); });
    connect(deleteSet, &QPushButton::clicked, this, [this] { DeleteSet_Action(); });
    // clicked is sent for the user's clicks and not for setChecked, so Met_Action and Imp_Action
    // can clear each other's button, and Event_Open can set one, without setting off the other
    // handler.
    connect(Met_, &QRadioButton::clicked, this, [this] { Met_Action(); });
    connect(Imp_, &QRadioButton::clicked, this, [this] { Imp_Action(); });
    list.onDoubleClick = [this] { NewSetDetails_DoubleClick(); };
    list.onCellAction = [this](int row, int column) { NewSetDetails_CellAction(row, column); };
    list.onMenuAction = [this](int row, int column, const QAction* item) {
        NewSetDetails_MenuAction(row, column, item);
    };
    list.onConstructContextualMenu = [this](QMenu& base, int, int) {
        return NewSetDetails_ConstructContextualMenu(base);
    };
    list.onContextualMenuAction = [this](QAction* item) {
        return NewSetDetails_ContextualMenuAction(item);
    };
    list.onKeyDown = [this](const QString& key) { return NewSetDetails_KeyDown(key); };
    list.onCompareRows = [this](int row1, int row2, int column, int& result) {
        return NewSetDetails_CompareRows(row1, row2, column, result);
    };
    list.onCellBackgroundPaint = [](CellGraphics& g, int row, int) {
        paintStripe(g, row, QColor(250, 250, 250), QColor(237, 237, 237));
        return false;
    };
}

void NewSession::openControls() {
    const struct {
        const char* name;
        TextId text;
        // True where the control is resized to its caption; the group box keeps the width that
        // frames its controls.
        bool sized;
    } captions[] = {
        {"Cancel", texts::NewSessionCancel, true},
        {"DeleteSet", texts::NewSessionDeleteSet, true},
        {"GroupBox1", texts::NewSessionAddSetGroup, false},
        {"Imp", texts::NewSessionImperial, true},
        {"Label1", texts::NewSessionDateLabel, true},
        {"Label2", texts::NewSessionPoolLabel, true},
        {"Label3", texts::NewSessionUnitsLabel, true},
        {"Label4", texts::NewSessionDurationLabel, true},
        {"Label5", texts::NewSessionLengthsLabel, true},
        {"Label6", texts::NewSessionStrokesLabel, true},
        {"Met", texts::NewSessionMetric, true},
        {"NewSet", texts::NewSessionAddSet, true},
        {"Save", texts::NewSessionSave, true},
        {"TimeLabel", texts::NewSessionTimeLabel, true},
    };
    for (const auto& c : captions) {
        QWidget* w = control(QLatin1String(c.name));
        const QString text = languageText(c.text);
        if (auto* label = qobject_cast<QLabel*>(w)) {
            label->setText(text);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            button->setText(text);
        } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
            box->setTitle(text);
        }
        if (c.sized) {
            w->resize(captionWidthWithMargin(text), w->height());
        }
    }
    s_ = strokeList();
}

void NewSession::Event_Open() {
    DateField_->setText(shortDate(DateF_->SelectedDate()));
    const TextId headings[kColumns] = {
        texts::NewSessionHeadSet,          texts::NewSessionHeadDuration,
        texts::NewSessionHeadEfficiency,   texts::NewSessionHeadSpeed,
        texts::NewSessionHeadStrokeRate,   texts::NewSessionHeadStrokes,
        texts::NewSessionHeadLengths,      texts::NewSessionHeadDistance,
        texts::NewSessionHeadStrokeLength, texts::NewSessionHeadCalories,
        texts::NewSessionHeadStroke,       texts::NewSessionHeadNotes,
    };
    for (int k = 0; k < kColumns; ++k) {
        NewSetDetails_->setHeading(kHeadingOfString[k], languageText(headings[k]));
    }
    // The list has no rows yet, so this fits the columns to the headings alone.
    setfinalwidths();
    if (state_.settings.Metric) {
        Met_->setChecked(true);
        PoolL_->setText(QStringLiteral("25"));
    } else {
        Imp_->setChecked(true);
        PoolL_->setText(QStringLiteral("27"));
    }
    SizeObjects();
}

// Works out all widths anew from the cells now in the list, so a column can shrink as well as
// grow. With a heading, and leaving the pop-up arrow aside, a widest cell of 60 and a heading of
// 50 give max(60 + 5, 50) + 15 = 80.
void NewSession::setfinalwidths() {
    ListBoxPopup& list = *NewSetDetails_;
    const QFontMetricsF metrics(list.font());
    std::vector<int> widths(static_cast<size_t>(list.columnCount()), 0);
    // A stroke cell's pop-up arrow takes room beside its text, which is counted with it.
    for (int r = 0; r < list.rowCount(); ++r) {
        for (int k = 0; k < list.columnCount(); ++k) {
            widths[static_cast<size_t>(k)] = std::max(
                widths[static_cast<size_t>(k)], toInt32(metrics.horizontalAdvance(list.cell(r, k)) +
                                                        5.0 + list.cellDecorationWidth(r, k)));
        }
    }
    QStringList texts;
    for (int k = 0; k < list.columnCount(); ++k) {
        int& w = widths[static_cast<size_t>(k)];
        if (list.hasHeading()) {
            w = std::max(w, toInt32(metrics.horizontalAdvance(list.heading(k))));
            w += 15;
        }
        texts.append(Str(w));
    }
    list.setColumnWidths(texts.join(QLatin1Char(',')));
}

// Sets each field against the right edge of its label, whose width follows from its caption. Met
// must be moved before Imp, which is placed against the right edge of Met. DeleteSet and Cancel
// are aligned from the other side: the list ends at 20 + 634 = 654, so a button 100 wide goes to
// 554.
void NewSession::SizeObjects() {
    auto right = [this](const char* name) {
        const QWidget* w = control(QLatin1String(name));
        return w->x() + w->width();
    };
    auto moveTo = [this](const char* name, int left) {
        QWidget* w = control(QLatin1String(name));
        w->move(left, w->y());
    };
    moveTo("DateField", right("Label1"));
    moveTo("TimeOfDay", right("TimeLabel"));
    moveTo("PoolL", right("Label2"));
    moveTo("Met", right("Label3"));
    moveTo("Imp", right("Met"));
    const int listRight = NewSetDetails_->x() + NewSetDetails_->width();
    moveTo("DeleteSet", listRight - control(QStringLiteral("DeleteSet"))->width());
    moveTo("Cancel", listRight - control(QStringLiteral("Cancel"))->width());
}

std::int32_t NewSession::Calk() const {
    CalkInputs in;
    in.UserNumber = state_.settings.UserNumber;
    in.weights = {state_.settings.mUser1m, state_.settings.mUser2m, state_.settings.mUser3m};
    in.poolText = PoolL_->text();
    in.Met = Met_->isChecked();
    in.Imp = Imp_->isChecked();
    // Qualified, since a plain Calk here would name this member function and not the free one.
    return newsession::Calk(in);
}

// Read from the controls on each call, so a row is worked out with the pool length and unit chosen
// at that moment. Changing them afterwards leaves the rows already listed as they are until one is
// edited.
RowInputs NewSession::rowInputs() const {
    return {PoolL_->text(), Met_->isChecked(), Calk()};
}

// The row must already be in the list. The tag carries the strokes to choose from, and
// NewSetDetails_MenuAction writes the choice into the cell.
void NewSession::makeStrokeCell(int row) {
    NewSetDetails_->setCellType(row, kStrokeColumn, ListBox::TypePopup);
    NewSetDetails_->setCellTag(row, kStrokeColumn, s_);
}

void NewSession::NewSet_Action() {
    // A set needs its count of lengths, as the set table's recompute asks: without one it has
    // no distance, speed or calories to show or save.
    if (Lengths_->text().trimmed().isEmpty()) {
        MsgBox(languageText(texts::NewSessionRowIncomplete), this);
        return;
    }
    // value gives an empty text for a stroke number outside the list, a case that at or [] does
    // not allow.
    const QString stroke = s_.value(state_.settings.StrokeType);
    const int row = NewSetDetails_->rowCount();
    const QStringList added = addedRow(row + 1, Duration_->TimeValue(), Lengths_->text(),
                                       Strokes_->text(), stroke, rowInputs());
    // The new set is judged together with those already listed, and before it is added, so a
    // refusal leaves the list as it was.
    SaveForm withAdded;
    withAdded.rows = rows();
    withAdded.rows.push_back(added);
    if (!sessionFits(withAdded)) {
        // As the log tables refuse such a set; the fields keep it to be corrected.
        MsgBox(languageText(texts::EditSaveBeyondWatch), this);
        return;
    }
    NewSetDetails_->addRow(added);
    makeStrokeCell(row);
    // A figure wider than its heading (a duration under "Dauer" or "Durée") widens its column
    // by the rule the headings are fitted by, so it is read whole.
    setfinalwidths();
    // The focus stays in the field it was in; the next set's figure replaces this one's.
    for (DigitField* f : {Lengths_, Strokes_}) {
        if (f->hasFocus()) {
            f->selectAll();
        }
    }
}

void NewSession::NewSetDetails_DoubleClick() {
    // The double click brings no position with it, so the cell is found from the mouse pointer,
    // turned into viewport coordinates. openCell turns away a row outside the list.
    const QPoint at = NewSetDetails_->viewport()->mapFromGlobal(QCursor::pos());
    openCell(NewSetDetails_->rowAt(at.y()), NewSetDetails_->columnAt(at.x()));
}

void NewSession::openCell(int row, int column) {
    if (row < 0 || row >= NewSetDetails_->rowCount()) {
        return;
    }
    // Only duration, lengths, strokes and notes are typed in; the other columns are worked out,
    // numbered or chosen from a menu.
    if (column != 1 && column != 2 && column != 4 && column != 11) {
        return;
    }
    NewSetDetails_->setCellType(row, column, ListBox::TypeEditable);
    // Indexed by column, with empty entries for columns that do not get here. Column 2 takes
    // "999"; column 11, the notes, lies past the end of the array, so the test column < 5 must
    // guard the lookup and leaves the notes without a mask.
    const char* masks[] = {"", "99/99/99", "999", "", "99"};
    NewSetDetails_->editCell(
        row, column, column < 5 ? edit::qtInputMask(QLatin1String(masks[column])) : QString());
}

// Works out the rest of a row from all its cells after one was edited. When recomputeRow reports
// failure, the message is shown and nothing is written back, so the typed text stays to be
// corrected.
void NewSession::NewSetDetails_CellAction(int row, int) {
    QStringList cells;
    for (int k = 0; k < kColumns; ++k) {
        cells.append(NewSetDetails_->cell(row, k));
    }
    if (!recomputeRow(cells, rowInputs())) {
        MsgBox(languageText(texts::NewSessionRowIncomplete), this);
        return;
    }
    // The set number, lengths, strokes, stroke and notes are left out and keep what the list
    // holds.
    for (int k : {1, 3, 5, 6, 7, 8, 9}) {
        NewSetDetails_->setCell(row, k, cells[k]);
    }
    setfinalwidths();
}

void NewSession::NewSetDetails_MenuAction(int row, int column, const QAction* item) {
    if (item) {
        NewSetDetails_->setCell(row, column, item->text());
        setfinalwidths();
    }
}

// NewSetDetails_ContextualMenuAction knows an item by its caption alone and compares it with the
// texts of the Action ids. Each Menu text must therefore equal its Action text in every language,
// or choosing the item does nothing.
bool NewSession::NewSetDetails_ConstructContextualMenu(QMenu& base) {
    base.addAction(languageText(texts::NewSessionMenuDelete));
    base.addAction(languageText(texts::NewSessionMenuInsert));
    base.addAction(languageText(texts::NewSessionMenuAppend));
    return true;
}

bool NewSession::NewSetDetails_ContextualMenuAction(const QAction* item) {
    const QString text = item ? item->text() : QString();
    if (text == languageText(texts::NewSessionActionDelete)) {
        removeSet();
    } else if (text == languageText(texts::NewSessionActionInsert)) {
        insertSet();
    } else if (text == languageText(texts::NewSessionActionAppend)) {
        appendEmptySet();
    }
    return false;
}

bool NewSession::NewSetDetails_KeyDown(const QString& key) {
    // 127 is the ASCII delete character.
    if (key == QString(QChar(127))) {
        removeSet();
    }
    return false;
}

void NewSession::DeleteSet_Action() {
    removeSet();
}

void NewSession::renumberFrom(int row, int first) {
    for (int r = row, n = first; r < NewSetDetails_->rowCount(); ++r, ++n) {
        NewSetDetails_->setCell(r, 0, Str(n));
    }
}

// Removes the first selected row and numbers the rows behind it on from the row above. With sets 1
// to 4 and the third selected, r is 2, the row above shows 2, and the old set 4, now at index 2,
// becomes 3. With the first row removed, or none selected, r is 0 and the whole list is numbered
// from 1.
void NewSession::removeSet() {
    int r = 0;
    for (int k = 0; k < NewSetDetails_->rowCount(); ++k) {
        if (NewSetDetails_->isRowSelected(k)) {
            r = k;
            NewSetDetails_->removeRow(k);
            break;
        }
    }
    const int n = r > 0 ? toInt32(Val(NewSetDetails_->cell(r - 1, 0))) : 0;
    renumberFrom(r, n + 1);
}

// Puts an empty set before the first selected row, which moves down with those behind it. With the
// third row selected the row above shows 2, so the new set is 3 and the old set 3 becomes 4.
void NewSession::insertSet() {
    int k = -1;
    for (int r = 0; r < NewSetDetails_->rowCount(); ++r) {
        if (NewSetDetails_->isRowSelected(r)) {
            k = r;
            break;
        }
    }
    if (k < 0) {
        // Nothing is selected, so nothing is inserted; the rows are only numbered again from the
        // first row's own number, which an empty list does not have.
        if (NewSetDetails_->rowCount() > 0) {
            renumberFrom(0, toInt32(Val(NewSetDetails_->cell(0, 0))));
        }
        return;
    }
    const int number = k > 0 ? toInt32(Val(NewSetDetails_->cell(k - 1, 0))) + 1 : 1;
    QStringList cells(kColumns);
    cells[0] = Str(number);
    NewSetDetails_->insertRowAt(k, cells);
    makeStrokeCell(k);
    renumberFrom(k, number);
}

// The number is the row count plus one and the other cells start empty. Save_Action refuses the
// session while hasLengths fails for a row, so the lengths are to be typed in before saving.
void NewSession::appendEmptySet() {
    const int row = NewSetDetails_->rowCount();
    QStringList cells(kColumns);
    cells[0] = Str(row + 1);
    NewSetDetails_->addRow(cells);
    makeStrokeCell(row);
}

bool NewSession::NewSetDetails_CompareRows(int row1, int row2, int column, int& result) {
    // Compares by value, so "10" ranks above "9", which a text comparison would reverse.
    result =
        Val(NewSetDetails_->cell(row1, column)) > Val(NewSetDetails_->cell(row2, column)) ? 1 : -1;
    return true;
}

void NewSession::DateF_SelectedChanged() {
    DateField_->setText(shortDate(DateF_->SelectedDate()));
}

void NewSession::Met_Action() {
    Imp_->setChecked(false);
}

void NewSession::Imp_Action() {
    Met_->setChecked(false);
}

std::vector<QStringList> NewSession::rows() const {
    std::vector<QStringList> out;
    for (int r = 0; r < NewSetDetails_->rowCount(); ++r) {
        QStringList cells;
        for (int k = 0; k < kColumns; ++k) {
            cells.append(NewSetDetails_->cell(r, k));
        }
        out.push_back(cells);
    }
    return out;
}

// Checks the date, then the limits, then each row's lengths. A refusal returns with the window
// open and the entry untouched, and nothing reaches NewLog or the store before all three checks
// have passed.
void NewSession::Save_Action() {
    const QDate date = DateF_->SelectedDate();
    if (!acceptedDate(date)) {
        // The store has no place for the session; the entry stays for another date.
        MsgBox(languageText(texts::NewSessionYearOutOfRange), this);
        return;
    }
    SaveForm form;
    form.UserNumber = state_.settings.UserNumber;
    form.date = date;
    form.time = TimeOfDay_->TimeValue();
    form.poolText = PoolL_->text();
    form.Met = Met_->isChecked();
    form.rows = rows();
    if (!sessionFits(form)) {
        // The watch's own records could not hold it, nor could the exports or the master log.
        MsgBox(languageText(texts::NewSessionBeyondWatch), this);
        return;
    }
    for (const QStringList& row : form.rows) {
        if (!hasLengths(row)) {
            // As the main window's set table refuses one; the entry stays to be completed.
            MsgBox(languageText(texts::NewSessionRowIncomplete), this);
            return;
        }
    }
    NewLog = logEntriesOf(form);
    ImportNewLog();
    close();
}

// Files the entry first, so that the charts, the master log and the tables redrawn afterwards come
// after the store has it. NewLog is emptied once filed, so calling this again would not file the
// session twice.
void NewSession::ImportNewLog() {
    fileEntry(state_.yeararray, NewLog);
    NewLog.clear();
    host_.repaintCalendar();
    steps_.ProgressChart();
    steps_.TechniqueChart();
    steps_.MonthChart();
    host_.FindMax();
    host_.CreateMasterLog();
    steps_.DrawLogs();
    host_.repaintLogTables();
}

// The rows live in the list alone until Save, so closing is enough to drop them.
void NewSession::Cancel_Action() {
    close();
}

}  // namespace lanewise::newsession
