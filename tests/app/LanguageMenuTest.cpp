// The languages menu: its items, switching the language, and loads that must not overlap.
#include "support/AppFixture.h"

#include "mainwindow/Window1.h"
#include "platform/Files.h"
#include "shell/MenuBarView.h"
#include "support/LogCapture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace lanewise::testing {
namespace {

// Drives the application through its languages menu and checks what remains: the stored choice,
// the state, the main window and its captions. A test stores a language, opens the application and
// flushes; it then finds an item by caption, triggers it and flushes again, so that the load has
// finished before results are read. Stored values "7" to "10" stand for English, Deutsch, Français
// and Español, in menu order. Tests that check that the old window is gone hold it in a QPointer,
// which becomes null once the window is deleted.
class LanguageMenuTest : public AppFixture {
protected:
    Window1* start(const char* language) {
        storeLanguage(language);
        app().Event_Open();
        flush();
        return app().mainWindow();
    }
    // Gives null for a null window, a missing menu or a caption no item has. The comparison is
    // exact, accents included.
    static QAction* languageItem(Window1* w, const QString& caption) {
        QMenu* menu = w ? menuBarOf(w)->menu("LanguagesMenu") : nullptr;
        if (!menu) {
            return nullptr;
        }
        for (QAction* a : menu->actions()) {
            if (a->text() == caption) {
                return a;
            }
        }
        return nullptr;
    }
    // Needs a window, unlike languageItem; a missing menu gives an empty list, so the caller's
    // comparison fails.
    static QStringList languageItems(Window1* w) {
        QStringList items;
        if (QMenu* menu = menuBarOf(w)->menu("LanguagesMenu")) {
            for (QAction* a : menu->actions()) {
                items << a->text();
            }
        }
        return items;
    }
};

TEST_F(LanguageMenuTest, TheMenuListsTheLanguagesOfTheHeaderOnce) {
    Window1* w = start("7");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(languageItems(w), (QStringList{"English", "Deutsch", "Français", "Español"}));
    // Two more loads on top of the start's: if a load added its menu without replacing the earlier
    // one, the count below would exceed 1.
    app().ImportLanguages();
    app().ImportLanguages();
    int languageMenus = 0;
    for (const auto& menu : app().MenuBar1().menus()) {
        languageMenus += menu.name == "LanguagesMenu";
    }
    EXPECT_EQ(languageMenus, 1);
    EXPECT_EQ(app().MenuBar1().menus().back().name, "LanguagesMenu");
    // A load while the main window is open keeps that window.
    EXPECT_EQ(app().mainWindow(), w);
}

TEST_F(LanguageMenuTest, ChoosingALanguageReopensTheMainWindowInIt) {
    QPointer<Window1> before = start("7");
    ASSERT_TRUE(before);
    QAction* deutsch = languageItem(before, "Deutsch");
    ASSERT_NE(deutsch, nullptr);
    deutsch->trigger();
    flush();
    EXPECT_EQ(storedLanguage(), "8");
    EXPECT_EQ(app().state.UserLanguage, 8);
    EXPECT_FALSE(app().state.LanguageChanged);
    Window1* after = app().mainWindow();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before.data());
    EXPECT_TRUE(before.isNull());  // the old window is gone
    EXPECT_EQ(menuCaption(after, "LanguagesMenu"), "Sprache");
    EXPECT_EQ(app().loadingWindow().find(), nullptr);
    // The items keep the header's names.
    EXPECT_EQ(languageItems(after), (QStringList{"English", "Deutsch", "Français", "Español"}));
}

// A load with a progress window notes each turn of its pauses; one without pauses none.
TEST_F(LanguageMenuTest, OnlyALoadWithAProgressWindowNotesItsPauses) {
    struct Case {
        const char* name;
        std::function<void(Window1*)> load;
        bool noted;
    };
    const Case cases[] = {
        {"a load while the main window is open", [this](Window1*) { app().ImportLanguages(); },
         false},
        {"a switch of language", [](Window1* w) { languageItem(w, "Deutsch")->trigger(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts in English, so that choosing "Deutsch" in the second case is a real
        // switch.
        Window1* w = start("7");
        ASSERT_NE(w, nullptr);
        // Created after the start, so that notes from opening the application are not counted.
        LogCapture capture;
        c.load(w);
        flush();
        EXPECT_EQ(capture.count(QStringLiteral("doevents")) > 0, c.noted);
    }
}

TEST_F(LanguageMenuTest, ChoosingTheLanguageInUseChangesNothing) {
    Window1* before = start("8");
    ASSERT_NE(before, nullptr);
    QFile::remove(QStringLiteral("%1/Userlanguage.txt").arg(dataFolder()));
    languageItem(before, "Deutsch")->trigger();
    flush();
    EXPECT_EQ(storedLanguage(), "<none>");
    EXPECT_EQ(app().mainWindow(), before);
    EXPECT_EQ(app().loadingWindow().find(), nullptr);
}

TEST_F(LanguageMenuTest, ALanguageFileGoneSinceStartKeepsTheTextsButStoresTheChoice) {
    QPointer<Window1> before = start("7");
    // Done after the start, so the start still reads its English texts and only the switch meets
    // the loss. The choice is then stored as "10" while the menu caption stays "Language".
    loseLanguageFile();
    languageItem(before, "Español")->trigger();
    flush();
    EXPECT_EQ(messages, QStringList{"No language files found, please reinstall the software"});
    EXPECT_EQ(storedLanguage(), "10");
    Window1* after = app().mainWindow();
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(before.isNull());
    EXPECT_EQ(menuCaption(after, "LanguagesMenu"), "Language");
    EXPECT_EQ(app().loadingWindow().find(), nullptr);
}

TEST_F(LanguageMenuTest, NoSecondLoadStartsWhileOneIsRunning) {
    app().Event_Open();
    LanguageWindow* chooser = app().languageWindow().find();
    ASSERT_NE(chooser, nullptr);
    // Row 2 is the third language, Français, which is stored as "9". Had the "Deutsch" request
    // below been taken up, "8" and "Sprache" would appear instead.
    chooser->Listbox1->setCurrentRow(2);
    // Runs inside the first pause of the load the OK button starts.
    bool ranInsideLoad = false;
    QTimer::singleShot(0, &app(), [this, &ranInsideLoad] {
        // Read before the two calls, to prove that they really met a running load. Without it the
        // test could pass with the timer firing at another time.
        ranInsideLoad = app().languageBusy();
        app().AddLanguageMenu_Action("Deutsch");
        app().ImportLanguages();
    });
    chooser->PushButton1->click();
    flush();
    EXPECT_TRUE(ranInsideLoad);
    EXPECT_EQ(storedLanguage(), "9");
    EXPECT_EQ(app().state.UserLanguage, 9);
    EXPECT_EQ(menuCaption(app().mainWindow(), "LanguagesMenu"), "Langue");
}

TEST_F(LanguageMenuTest, TheLanguageWindowClosedDuringItsLoadLetsTheLoadFinish) {
    app().Event_Open();
    QPointer<LanguageWindow> chooser = app().languageWindow().find();
    ASSERT_TRUE(chooser);
    chooser->Listbox1->setCurrentRow(0);
    // The window is the timer's context object, so the lambda is dropped if the window is
    // destroyed first. Otherwise it closes the window whose own button started the load.
    QTimer::singleShot(0, chooser, [chooser] { chooser->close(); });
    chooser->PushButton1->click();
    flush();
    EXPECT_TRUE(chooser.isNull());
    EXPECT_EQ(storedLanguage(), "7");
    EXPECT_NE(app().mainWindow(), nullptr);
}

// The standard buttons of the program's message box as the user sees them: the box is shown
// for real (no answering seam) and read and closed once it is on screen.
QStringList shownButtons() {
    // An empty seam lets the real box appear. The previous one is kept and put back at the end, so
    // that later messages are answered as before.
    const MessageSeam answering = setMessageSeam({});
    QStringList texts;
    // Must be queued before askYesNoCancel, which does not return while the box is open; the timer
    // fires inside the box's own event loop.
    QTimer::singleShot(0, [&texts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            return;
        }
        for (QMessageBox::StandardButton b :
             {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) {
            // The mnemonic mark is dropped, so "&Yes" reads "Yes". A missing button adds an empty
            // string, which keeps the other texts in their places.
            texts << (box->button(b) ? box->button(b)->text().remove('&') : QString());
        }
        // Ends the box's event loop; without it askYesNoCancel would go on waiting.
        box->reject();
    });
    askYesNoCancel(QStringLiteral("?"));
    setMessageSeam(answering);
    return texts;
}

TEST_F(LanguageMenuTest, QtsOwnButtonsSpeakTheLanguageOfTheStartAndOfASwitch) {
    struct Case {
        const char* stored;
        const char* switchTo;  // a languages menu item chosen after the start; null: none
        QStringList buttons;
    } cases[] = {
        {"7", nullptr, {"Yes", "No", "Cancel"}},      {"8", nullptr, {"Ja", "Nein", "Abbrechen"}},
        {"9", nullptr, {"Oui", "Non", "Annuler"}},    {"10", nullptr, {"Sí", "No", "Cancelar"}},
        {"7", "Français", {"Oui", "Non", "Annuler"}}, {"10", "English", {"Yes", "No", "Cancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " " + (c.switchTo ? c.switchTo : "-"));
        closeAll();
        Window1* w = start(c.stored);
        ASSERT_NE(w, nullptr);
        // Cases with a second language check that the buttons follow a switch too: from "10" to
        // "English", "Sí" must give way to "Yes".
        if (c.switchTo) {
            languageItem(w, c.switchTo)->trigger();
            flush();
        }
        EXPECT_EQ(shownButtons(), c.buttons);
    }
}

TEST_F(LanguageMenuTest, TheNewWindowsMenuBarSpeaksTheNewLanguageFromItsFirstStep) {
    QPointer<Window1> before = start("7");
    ASSERT_TRUE(before);
    // Each step of the new window's opening may pause and paint: its menu bar is read at each.
    QStringList captions;
    // Set after the start, so only the steps of the switch are recorded. A step without a main
    // window adds a text that fails the check below.
    Window1::setStepObserver([this, &captions](const char*) {
        Window1* w = app().mainWindow();
        captions << (w ? menuCaption(w, "ReportMenu") : QStringLiteral("<no window>"));
    });
    languageItem(before, "Deutsch")->trigger();
    flush();
    // The observer refers to the local list, so it must be removed before the test returns.
    Window1::setStepObserver({});
    // Without any recorded step the comparison below would be 0 with 0 and pass.
    ASSERT_FALSE(captions.isEmpty());
    EXPECT_EQ(captions.filter("Berichte").size(), captions.size())
        << captions.join("|").toStdString();
}

}  // namespace
}  // namespace lanewise::testing
