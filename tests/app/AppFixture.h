#pragma once
// A clean start for each test of the running program: an empty data folder, the generated
// language table, no windows, the application's starting state, and message boxes answered
// and recorded instead of shown.

#include "app/App.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

namespace lanewise {
class Window1;
}

namespace lanewise::testing {

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    App& app() { return *App::instance(); }
    // Writes "Userlanguage.txt" as given.
    void storeLanguage(const QByteArray& bytes);
    QByteArray storedLanguage() const;
    // Points the program at an empty folder, where no language file is.
    void loseLanguageFile();
    // Lets pending events run, deleted windows included.
    static void flush();
    // Closes every window and lets them go.
    static void closeAll();

    QStringList messages;
    MessageAnswer answer = MessageAnswer::Ok;

private:
    QTemporaryDir empty_;
};

// The caption of a title or item of a main window's menu bar.
QString menuCaption(Window1* window, const QString& name);

}  // namespace lanewise::testing
