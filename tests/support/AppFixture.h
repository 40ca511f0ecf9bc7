#pragma once
// A clean start for each test of the running program: an empty data folder, the generated
// language table, no windows, the application's starting state, and message boxes answered
// and recorded instead of shown.

#include "platform/MessageBox.h"
#include "shell/App.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

class QAction;

namespace lanewise {
class MenuBarView;
class Window1;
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

    QStringList messages;
    MessageAnswer answer = MessageAnswer::Ok;

private:
    QTemporaryDir empty_;
    MessageSeam entrySeam_;
};

// A main window's menu bar; nullptr without a window.
MenuBarView* menuBarOf(Window1* window);
// A title or item of a main window's menu bar, at any depth, by its name; nullptr when there
// is none.
QAction* menuItem(Window1* window, const QString& name);
// The caption of a title or item of a main window's menu bar.
QString menuCaption(Window1* window, const QString& name);

}  // namespace lanewise::testing
