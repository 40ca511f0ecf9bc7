// The main window's tables joined to their editing handlers, the commit and discard entry
// points of a pending edit, and the window as the handlers see it.
#include "mainwindow/Window1.h"

#include "mainwindow/Window1Parts.h"

#include "mainwindow/edit/EditHandlers.h"
#include "mainwindow/logview/SelectedLog.h"
#include "mainwindow/logview/Window1SelectLog.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ListBoxPopup.h"

#include <QComboBox>
#include <QCursor>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

namespace lanewise {

namespace {

void disableAndHide(QWidget* button) {
    if (button) {
        button->setEnabled(false);
        button->setVisible(false);
    }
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
void Window1::Parts::SaveChangesSetLapPool() {
    w_.SaveChangesSetLapPool();
}
void Window1::Parts::Cancelchanges() {
    w_.Cancelchanges();
}
void Window1::Parts::Savedatechanges() {
    w_.Savedatechanges();
}
std::optional<int> Window1::Parts::logOfBlock(int block) {
    logview::SelectLogInputs in = logview::inputsOf(
        w_.state_, c_.SwimTypeFilter() ? c_.SwimTypeFilter()->currentText() : QString());
    logview::takeLanguageTexts(in);
    in.logselected = block;
    const logview::SelectedLog shown = logview::selectLog(in);
    return shown.found ? std::optional<int>(shown.reallog) : std::nullopt;
}

void Window1::connectEditing() {
    Window1State& s = state_;
    edit_ = std::make_unique<edit::EditHandlers>(
        edit::EditState{s.yeararray, s.drawlogdate, s.logselected, s.reallog, s.Selectedset, s.Year,
                        s.UserNumber, s.Metric, s.mUser1m, s.mUser2m, s.mUser3m, s.s},
        *parts_, *parts_, *this);
    edit::EditHandlers& e = *edit_;
    auto stripes = [](bool darkFirst) {
        return [darkFirst](CellGraphics& g, int row, int) {
            return edit::EditHandlers::stripes(g, row, darkFirst);
        };
    };
    // Runs a handler with a result while the window is held; false once it is closing.
    auto answer = [this](const std::function<bool()>& handler) {
        bool result = false;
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
    sets->onConstructContextualMenu = [answer, &e](QMenu& base, int, int) {
        return answer([&] { return e.SetDetails_ConstructContextualMenu(base); });
    };
    sets->onContextualMenuAction = [answer, &e](QAction* item) {
        return answer([&] { return e.SetDetails_ContextualMenuAction(item); });
    };
    sets->onMenuAction = [this, &e](int row, int column, const QAction* item) {
        held([&] { e.SetDetails_MenuAction(row, column, item); });
    };
    sets->onCellClick = [answer, &e](int row, int, int, int) {
        return answer([&] { return e.SetDetails_CellClick(row); });
    };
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
    laps->onConstructContextualMenu = [answer, &e](QMenu& base, int, int) {
        return answer([&] { return e.LapDetails_ConstructContextualMenu(base); });
    };
    laps->onContextualMenuAction = [answer, &e](QAction* item) {
        return answer([&] { return e.LapDetails_ContextualMenuAction(item); });
    };
    laps->onCellBackgroundPaint = stripes(false);

    ListBox* logs = controls_.LogDetails();
    logs->onDoubleClick = [this, &e] { held([&e] { e.LogDetails_DoubleClick(); }); };
    logs->onCellClick = [answer, &e](int row, int, int, int) {
        return answer([&] { return e.LogDetails_CellClick(row); });
    };
    logs->onConstructContextualMenu = [answer, &e](QMenu& base, int, int) {
        return answer([&] { return e.LogDetails_ConstructContextualMenu(base); });
    };
    logs->onContextualMenuAction = [answer, &e](QAction* item) {
        return answer([&] { return e.LogDetails_ContextualMenuAction(item); });
    };
    logs->onCellBackgroundPaint = stripes(false);

    ListBox* pool = controls_.PoolDetails();
    pool->onDoubleClick = [this, &e] { held([&e] { e.PoolDetails_DoubleClick(); }); };
    pool->onCellClick = [answer, &e](int, int, int, int) {
        return answer([&] { return e.PoolDetails_CellClick(); });
    };
    pool->onCellBackgroundPaint = stripes(false);

    ListBox* summary = controls_.Summary();
    summary->onCellClick = [answer, &e](int row, int, int, int) {
        return answer([&] { return e.Summary_CellClick(row); });
    };
    summary->onCellBackgroundPaint = stripes(true);

    connect(controls_.Cancel(), &QPushButton::clicked, this,
            [this] { held([this] { Cancel_Action(); }); });
}

void Window1::Cancel_Action() {
    DrawLogs();
    SelectLog();
    disableAndHide(controls_.SaveChanges());
    disableAndHide(controls_.Savechanges2());
    disableAndHide(controls_.Cancel());
    if (ListBox* laps = controls_.LapDetails()) {
        laps->deleteAllRows();
    }
    controls_.setFinalWidths1();
}

void Window1::Cancelchanges() {
    DrawLogs();
    SelectLog();
    disableAndHide(controls_.SaveChanges());
    disableAndHide(controls_.Savechanges2());
    disableAndHide(controls_.Cancel());
}

void Window1::SaveChanges_Action() {}

void Window1::SaveChangesSetLapPool() {}

void Window1::Savedatechanges() {}

}  // namespace lanewise
