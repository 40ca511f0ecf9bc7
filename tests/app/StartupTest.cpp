// Start-up: the language window of a first run, a stored language, the language file
// missing, the pictures.
#include "support/AppFixture.h"

#include "app/LanguageFile.h"
#include "mainwindow/Window1.h"
#include "platform/Files.h"
#include "shell/Pictures.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

namespace lanewise::testing {
namespace {

using StartupTest = AppFixture;

// Reads the rows from the list widget itself, top to bottom, so comparing the result checks the
// order of the languages as well as their names.
QStringList listed(LanguageWindow* w) {
    QStringList rows;
    for (int i = 0; i < w->Listbox1->count(); ++i) {
        rows << w->Listbox1->item(i)->text();
    }
    return rows;
}

TEST_F(StartupTest, AFirstRunAsksForTheLanguageAndOpensTheMainWindowInIt) {
    app().Event_Open();
    EXPECT_TRUE(QDir(dataFolder()).exists());
    EXPECT_EQ(app().mainWindow(), nullptr);
    LanguageWindow* chooser = app().languageWindow().find();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_TRUE(app().state.NoLanguage);
    EXPECT_EQ(listed(chooser), (QStringList{"English", "Deutsch", "Français", "Español"}));
    EXPECT_TRUE(chooser->PushButton1->isVisible());

    // The first language stands highlighted; with no row highlighted OK does nothing.
    EXPECT_EQ(chooser->Listbox1->currentRow(), 0);
    // Row -1 is Qt's value for no current row. The click must then neither store a choice nor
    // close the window, so the same chooser is still found afterwards.
    chooser->Listbox1->setCurrentRow(-1);
    chooser->PushButton1->click();
    EXPECT_EQ(storedLanguage(), "<none>");
    EXPECT_EQ(app().languageWindow().find(), chooser);

    // Row 2 is the third language, Français. The languages start at column 7 of the table, so 7 +
    // 2 = 9 is what gets stored.
    chooser->Listbox1->setCurrentRow(2);
    chooser->PushButton1->click();
    flush();
    EXPECT_EQ(storedLanguage(), "9");
    EXPECT_EQ(app().state.UserLanguage, 9);
    EXPECT_FALSE(app().state.NoLanguage);
    EXPECT_EQ(app().languageWindow().find(), nullptr);
    Window1* main = app().mainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    // The French caption shows that the chosen column reached the menus, not just the state.
    EXPECT_EQ(menuCaption(main, "LanguagesMenu"), "Langue");
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
}

// The highlighted row counts whether the user picked it or only moved to it with the keys.
TEST_F(StartupTest, OkTakesTheHighlightedLanguage) {
    // Each case starts from the highlighted row 0: three Down presses reach row 3, which is column
    // 7 + 3 = 10, Español.
    struct Case {
        const char* what;
        int moveDown;  // Down key presses on the list before OK
        const char* stored;
        const char* menu;
    };
    const Case cases[] = {
        {"as the window opens", 0, "7", "Language"},
        {"moved to by the keyboard", 3, "10", "Idioma"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The application object carries over from pass to pass, so each one has to be turned back
        // into a first run: windows closed, the stored choice removed and NoLanguage set again by
        // hand.
        closeAll();
        QFile::remove(languageChoiceFile());
        app().state.NoLanguage = true;
        app().Event_Open();
        LanguageWindow* chooser = app().languageWindow().find();
        ASSERT_NE(chooser, nullptr);
        for (int k = 0; k < c.moveDown; ++k) {
            // sendEvent delivers at once and does not take ownership, so an event on the stack is
            // enough. Going straight to the list, it does not depend on which widget has the
            // focus.
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QCoreApplication::sendEvent(chooser->Listbox1, &down);
        }
        chooser->PushButton1->click();
        flush();
        EXPECT_EQ(storedLanguage(), c.stored);
        ASSERT_NE(app().mainWindow(), nullptr);
        EXPECT_EQ(menuCaption(app().mainWindow(), "LanguagesMenu"), c.menu);
    }
}

TEST_F(StartupTest, ReturnInTheLanguageWindowActsAsOk) {
    app().Event_Open();
    LanguageWindow* chooser = app().languageWindow().find();
    ASSERT_NE(chooser, nullptr);
    chooser->Listbox1->setCurrentRow(1);
    // The key goes to the window itself, not to the list or the button, so the window has to turn
    // it into OK. Row 1 stores 7 + 1 = 8.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(chooser, &enter);
    flush();
    EXPECT_EQ(storedLanguage(), "8");
    EXPECT_EQ(menuCaption(app().mainWindow(), "LanguagesMenu"), "Sprache");
}

TEST_F(StartupTest, AStoredLanguageOpensTheMainWindowAtOnce) {
    // The line end after the number must not keep it from being read as 8.
    storeLanguage("8\n");
    app().Event_Open();
    flush();
    EXPECT_EQ(app().state.UserLanguage, 8);
    ASSERT_NE(app().mainWindow(), nullptr);
    EXPECT_EQ(menuCaption(app().mainWindow(), "LanguagesMenu"), "Sprache");
    EXPECT_EQ(app().languageWindow().find(), nullptr);
    EXPECT_EQ(app().loadingWindow().find(), nullptr);
    EXPECT_FALSE(app().state.NoLanguage);
    EXPECT_FALSE(app().state.LanguageChanged);
    EXPECT_EQ(app().state.Users[2].Weightkg, 65);
    EXPECT_EQ(app().state.alarmLCD.LCD, 1024);
    // The header names the languages from column 7 on.
    EXPECT_EQ(app().state.Fields.mid(7),
              (QStringList{"English", "Deutsch", "Français", "Español"}));
    // Columns 7 to 10 hold the four languages, so Fields has 11 entries. FieldCount is therefore
    // the index of the last column, not the size of the list.
    EXPECT_EQ(app().state.FieldCount, 10);
}

TEST_F(StartupTest, AStoredColumnOutsideTheTableUsesTheFirstLanguage) {
    // 42 lies past the last column, 10; 3 lies before the first language column, 7; the other two
    // are no numbers. In all four cases column 7 is used.
    for (const char* stored : {"42", "3", "abc", ""}) {
        closeAll();
        // Without a fresh state, the 7 left by the pass before could satisfy the check below even
        // if this pass set nothing.
        app().state = AppState{};
        storeLanguage(stored);
        app().Event_Open();
        flush();
        EXPECT_EQ(app().state.UserLanguage, 7) << stored;
        EXPECT_EQ(menuCaption(app().mainWindow(), "LanguagesMenu"), "Language") << stored;
        // The file is left as it was.
        EXPECT_EQ(storedLanguage(), stored);
    }
}

TEST_F(StartupTest, AMissingLanguageFileIsReportedAndOpensNoMainWindow) {
    loseLanguageFile();
    storeLanguage("7");
    app().Event_Open();
    flush();
    // Comparing the whole list also proves that the message comes once only.
    EXPECT_EQ(messages, QStringList{"No language files found, please reinstall the software"});
    EXPECT_EQ(app().mainWindow(), nullptr);
    EXPECT_TRUE(app().state.LanguageArray.empty());
    EXPECT_EQ(app().MenuBar1().find("LanguagesMenu"), nullptr);
}

TEST_F(StartupTest, AFirstRunWithoutTheLanguageFileOffersNothingToChoose) {
    loseLanguageFile();
    app().Event_Open();
    flush();
    EXPECT_EQ(messages, QStringList{"No language files found, please reinstall the software"});
    LanguageWindow* chooser = app().languageWindow().find();
    ASSERT_NE(chooser, nullptr);
    // The chooser still opens, but with no rows to pick its OK button is hidden, so no choice can
    // be stored from it.
    EXPECT_EQ(chooser->Listbox1->count(), 0);
    EXPECT_FALSE(chooser->PushButton1->isVisible());
}

TEST_F(StartupTest, PicturesComeFromTheResourcesFolderAndAMissingOneIsNone) {
    loseLanguageFile();
    Pictures& pictures = app().pictures;
    EXPECT_TRUE(pictures.ZoomIn().isNull());
    // The same Pictures object is asked again after the variable names the real folder, so the
    // earlier miss on ZoomIn must not have been remembered.
    qputenv(kLanguageDirVariable, QByteArray(LANEWISE_RESOURCE_BUILD_DIR));
    for (const QPixmap& picture :
         {pictures.aboutscreen(), pictures.picMacCombo(), pictures.ZoomIn(), pictures.ZoomOut()}) {
        EXPECT_FALSE(picture.isNull());
    }
    // Once read, a picture stays.
    loseLanguageFile();
    EXPECT_FALSE(pictures.ZoomIn().isNull());
}

TEST(LoadingWindow, StandsInTheMiddleOfTheScreensFreeArea) {
    // Half of the space left over on each axis: (1440 - 252) / 2 = 594 and (878 - 98) / 2 = 390.
    EXPECT_EQ(centredOrigin({1440, 878}, {252, 98}), QPoint(594, 390));
}

}  // namespace
}  // namespace lanewise::testing
