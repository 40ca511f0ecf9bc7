/*
 * Drives the real program inside the test process, through its own widgets and with its messages
 * caught. Setup closes leftover windows, empties the data folder, resets the application's state
 * and installs a seam that records each message request; teardown puts the earlier seam back.
 * Helpers that start the program or click end by draining events, so a test can check the effects
 * as soon as they return. Calendar presses go through a grid recomputed from the window's current
 * state, which turns a date into a point.
 */
#include "support/AppFixture.h"

#include "app/LanguageFile.h"
#include "app/userfile/UserFile.h"
#include "calendar/CalendarGrid.h"
#include "mainwindow/Window1.h"
#include "platform/Dates.h"
#include "platform/Files.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ListBox.h"
#include "shell/MenuBarView.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTest>

namespace lanewise::testing {

// processEvents() does not deliver deferred deletions posted at this level, so they are sent
// explicitly. Handlers and destructors may post further events, hence three rounds; a chain longer
// than that stays pending.
void AppFixture::flush() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void AppFixture::closeAll() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) {
            w->close();
        }
    }
    flush();
}

void AppFixture::SetUp() {
    // Windows go first, so that anything they write while closing is removed with the folder.
    closeAll();
    QDir(dataFolder()).removeRecursively();
    forgetReportedUserFiles();
    qputenv(kLanguageDirVariable, QByteArray(LANEWISE_RESOURCE_BUILD_DIR));
    setActiveLanguageTree(nullptr);
    app().state = AppState{};
    app().pictures = Pictures{};
    app().MenuBar1().removeMenu(QStringLiteral("LanguagesMenu"));
    // The lambda reads answer at each call, so a test may change it between messages. It captures
    // this, so it must not stay installed after the fixture is gone.
    entrySeam_ = setMessageSeam([this](const MessageRequest& request) {
        messages << request.text;
        messageRequests.push_back(request);
        return answer;
    });
}

void AppFixture::TearDown() {
    // Closed while the recording seam is still in place, so a message raised on closing is
    // answered instead of shown.
    closeAll();
    setMessageSeam(std::move(entrySeam_));
    if (localeSet_) {
        setDisplayLocale(QLocale::system());
    }
    qunsetenv(kLanguageDirVariable);
}

void AppFixture::useBritishLocale() {
    setDisplayLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    localeSet_ = true;
}

void AppFixture::forgetMessages() {
    messages.clear();
    messageRequests.clear();
}

QPoint AppFixture::cellCentre(ListBox& table, int row, int column) {
    // Scrolling must come first: visualRect() is in viewport coordinates, which scrolling shifts.
    table.scrollTo(table.model()->index(row, column));
    return table.visualRect(table.model()->index(row, column)).center();
}

void AppFixture::doubleClickCell(ListBox& table, int row, int column) {
    const QPoint at = cellCentre(table, row, column);
    QCursor::setPos(table.viewport()->mapToGlobal(at));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, at);
    flush();
}

QStringList AppFixture::columnTexts(const ListBox& table, int column) {
    QStringList texts;
    for (int r = 0; r < table.rowCount(); ++r) {
        texts << table.cell(r, column);
    }
    return texts;
}

Window1* AppFixture::openMainWindow() {
    storeLanguage("7");
    app().Event_Open();
    flush();
    return app().mainWindow();
}

void AppFixture::storeLanguage(const QByteArray& bytes) {
    // A failed ASSERT leaves only this function, so openMainWindow() would still go on to start
    // the program.
    ASSERT_TRUE(ensureDataFolder());
    QFile f(languageChoiceFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray AppFixture::storedLanguage() const {
    return readFileBytes(languageChoiceFile()).value_or("<none>");
}

void AppFixture::loseLanguageFile() {
    qputenv(kLanguageDirVariable, empty_.path().toLocal8Bit());
}

MenuBarView* menuBarOf(Window1* window) {
    return window ? qobject_cast<MenuBarView*>(window->menuBar()) : nullptr;
}

QAction* menuItem(Window1* window, const QString& name) {
    MenuBarView* bar = menuBarOf(window);
    return bar ? bar->action(name) : nullptr;
}

QString menuCaption(Window1* window, const QString& name) {
    // Also taken when the window's menu bar is not a MenuBarView, since the cast then gives null.
    if (!menuBarOf(window)) {
        return "<no window>";
    }
    QAction* a = menuItem(window, name);
    return a ? a->text() : "<no item>";
}

void AppFixture::pressDay(Window1& window, const QDate& date) {
    window.controls().Calender()->grab();  // a press picks from the dates of the last painting
    for (const calendar::GridCell& cell : calendarGrid(window).cells) {
        if (cell.date == date) {
            QTest::mouseClick(window.controls().Calender(), Qt::LeftButton, {}, cell.rect.center());
            flush();
            return;
        }
    }
    ADD_FAILURE() << "no cell for " << date.toString(Qt::ISODate).toStdString();
}

calendar::MonthGrid calendarGrid(Window1& window) {
    calendar::GridInput in;
    in.year = window.state().Year;
    in.month = window.controls().CalenderScrollBar()->value();
    in.canvasWidth = window.controls().Calender()->width();
    in.canvasHeight = window.controls().Calender()->height();
    in.pictureHeight = window.pictures().buffer.height();
    return calendar::buildMonthGrid(in);
}

}  // namespace lanewise::testing
