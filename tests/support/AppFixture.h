#pragma once
// A clean start for each test of the running program: an empty data folder, the generated
// language table, no windows, the application's starting state, and message boxes answered
// and recorded instead of shown.

#include "platform/MessageBox.h"
#include "shell/App.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <vector>

class QAction;
class QDate;
class QPoint;

namespace lanewise {
class ListBox;
class MenuBarView;
class Window1;
namespace calendar {
struct MonthGrid;
}  // namespace calendar
}  // namespace lanewise

namespace lanewise::testing {

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    App& app() { return *App::instance(); }
    // Writes "Userlanguage.txt" with exactly these bytes.
    void storeLanguage(const QByteArray& bytes);
    QByteArray storedLanguage() const;
    // Points the program at an empty folder, where no language file is.
    void loseLanguageFile();
    // Starts the program in the stored language 7 and lets its start run: the main window, or
    // null when none came.
    Window1* openMainWindow();
    // Lets pending events run, deleted windows included.
    static void flush();
    // Closes every window and lets them go.
    static void closeAll();
    // Shows dates and numbers as in the United Kingdom until the test ends.
    void useBritishLocale();
    // Forgets the messages shown so far (those of the program's start, say).
    void forgetMessages();

    // A table's cell as the pointer reaches it: scrolled into view, its centre in the
    // viewport; a double click with the pointer over it (the handlers that find the cell by
    // the pointer see it too); and the texts of one column, top to bottom.
    static QPoint cellCentre(ListBox& table, int row, int column);
    static void doubleClickCell(ListBox& table, int row, int column);
    static QStringList columnTexts(const ListBox& table, int column);
    // A press on a day of the month a main window's calendar shows, as the user makes it,
    // and the events it sets off; a test failure where the grid shows no such day.
    static void pressDay(Window1& window, const QDate& date);

    // The messages shown, answered with answer: their texts, and each request whole.
    QStringList messages;
    std::vector<MessageRequest> messageRequests;
    MessageAnswer answer = MessageAnswer::Ok;

private:
    QTemporaryDir empty_;
    bool localeSet_ = false;
    MessageSeam entrySeam_;
};

// A main window's menu bar; nullptr without a window.
MenuBarView* menuBarOf(Window1* window);
// A title or item of a main window's menu bar, at any depth, by its name; nullptr when there
// is none.
QAction* menuItem(Window1* window, const QString& name);
// The caption of a title or item of a main window's menu bar.
QString menuCaption(Window1* window, const QString& name);
// The grid a main window's calendar painted last, as its core computes it.
calendar::MonthGrid calendarGrid(Window1& window);

}  // namespace lanewise::testing
