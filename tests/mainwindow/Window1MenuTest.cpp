// The main window's menu bar: its captions in the language in use and the Upload command.
#include "support/AppFixture.h"

#include "diagnostics/Diagnostics.h"
#include "mainwindow/Window1.h"
#include "shell/MenuBarView.h"

#include <QAction>
#include <QPushButton>

namespace lanewise::testing {
namespace {

// Drives the main window's menu bar through the real application object and checks what a user
// would see or trigger. Each test opens the window in a stored language, then looks up menu items
// by their internal names, so the checks don't depend on the captions. The link flags and the boot
// loader mode are set directly on the window's state before an item is triggered, because the
// handlers' outcome depends on them.
class Window1MenuTest : public AppFixture {
protected:
    // The language has to be stored before Event_Open, since the captions are expected to follow
    // it. The result may be null, so callers assert on it before use.
    Window1* open(const char* language) {
        storeLanguage(language);
        app().Event_Open();
        flush();
        return app().mainWindow();
    }
};

struct Captions {
    const char* item;
    const char* english;
    const char* deutsch;
};

// The ampersands belong to the expected text, because the comparison is with the action's raw
// text. UploadMenu and Upload share one caption, so only the item name tells them apart.
const Captions kCaptions[] = {
    {"FileMenu", "&File", "&Datei"},
    {"Import", "Import Data", "Daten importieren"},
    {"Export", "Export Data", "Daten exportieren"},
    {"ExportDataToFile", "To File", "In eine Datei"},
    {"ExportDataTotcx", "To .tcx", "Als .tcx"},
    {"ToTcxSelectedLog", "Selected Log", "Ausgewählte Einheit"},
    {"ExportDataLogtoLapcloud", "Export Log to lapcloud", "Einheit zu lapcloud exportieren"},
    {"NewSess", "New Session", "Neue Einheit"},
    {"FileQuit", "&Quit", "&Beenden"},
    {"UploadMenu", "Upload", "Übertragen"},
    {"Upload", "Upload", "Übertragen"},
    {"ReportMenu", "Reports", "Berichte"},
    {"GraphReport", "Graph Report", "Diagrammbericht"},
    {"LogReport", "Log Report", "Einheitenbericht"},
    {"SetUpMenu", "Set Up", "Einstellungen"},
    {"SetUp", "Set Up", "Einstellungen"},
    {"WatchSetUp", "Watch Set Up", "Uhr einrichten"},
    {"Clubs", "Clubs", "Vereine"},
    {"ClubSetup", "Club Setup", "Vereinseinstellungen"},
    {"ClubsWhatisclubmode", "What is club mode?", "Was ist der Vereinsmodus?"},
    {"Help", "Help", "Hilfe"},
    {"HelpHeartRate", "HR and Live", "HF und Live"},
    {"UpdateWatch", "Firmware Update", "Firmware-Aktualisierung"},
    {"HelpHRpodDiagnostics", "Pod Diagnostics", "Pod-Diagnose"},
    {"HelpUnits", "Units Explanation", "Erläuterung der Maßeinheiten"},
    {"HelpQuickStart", "Help", "Schnellstart"},
    {"Info", "About", "Über"},
};

TEST_F(Window1MenuTest, TheMenuBarSpeaksTheLanguageInUse) {
    for (const char* language : {"7", "8"}) {
        // Closes the window of the previous pass, so that "8" is checked on a window opened after
        // the language changed.
        closeAll();
        Window1* w = open(language);
        ASSERT_NE(w, nullptr);
        const bool english = QByteArray(language) == "7";
        int captioned = 0;
        for (const Captions& c : kCaptions) {
            ASSERT_NE(menuItem(w, c.item), nullptr) << c.item;
            EXPECT_EQ(menuItem(w, c.item)->text(), english ? c.english : c.deutsch)
                << c.item << " in " << language;
            ++captioned;
        }
        // Equals the number of rows in kCaptions, so a row added or removed there needs this
        // figure changed too.
        EXPECT_EQ(captioned, 27);
        // The two placeholders keep no caption and stay disabled.
        for (const char* placeholder : {"ToTcxAllnew", "ExportDataAlltoLapcloud"}) {
            EXPECT_EQ(menuItem(w, placeholder)->text(), "") << placeholder;
            EXPECT_FALSE(menuItem(w, placeholder)->isEnabled()) << placeholder;
        }
    }
}

TEST_F(Window1MenuTest, AnItemDisabledInTheModelIsDisabledInTheWindow) {
    Window1* w = open("7");
    ASSERT_NE(w, nullptr);
    // The window is already open here, so the change has to reach an existing action, and the
    // second call shows that it can be undone.
    app().MenuBar1().setEnabled("Export", false);
    EXPECT_FALSE(menuItem(w, "Export")->isEnabled());
    app().MenuBar1().setEnabled("Export", true);
    EXPECT_TRUE(menuItem(w, "Export")->isEnabled());
}

TEST_F(Window1MenuTest, UploadOpensTheDownloadThePodFlagsCallFor) {
    struct Case {
        bool podconnect;
        bool connected;
        const char* outcome;
    };
    // PODCONNECT decides first: without it the result is the message whatever Connected says. With
    // it, Connected picks the heart-rate download over the memory-image upload.
    const Case cases[] = {
        {true, true, "heart-rate download"},
        {true, false, "memory-image upload"},
        {false, false, "message"},
        {false, true, "message"},
    };
    Window1* w = open("8");
    ASSERT_NE(w, nullptr);
    QString outcome;
    // These callbacks take the place of the two windows and only record which one was asked for.
    w->setUploadWindows([&outcome] { outcome = "heart-rate download"; },
                        [&outcome] { outcome = "memory-image upload"; });
    for (const Case& c : cases) {
        // Without this reset the last case, which expects the same "message" as the one before it,
        // would pass even if its trigger did nothing.
        outcome.clear();
        messages.clear();
        w->state().link.PODCONNECT = c.podconnect;
        w->state().link.Connected = c.connected;
        menuItem(w, "Upload")->trigger();
        // A message overrides a recorded window, so a case that expects a window also fails if a
        // message appears beside it. The text is German because the window was opened with "8".
        if (!messages.isEmpty()) {
            outcome = "message";
            EXPECT_EQ(messages, QStringList{"Kein Pod verbunden. Bitte den Pod anschließen und "
                                            "erneut versuchen."});
        }
        EXPECT_EQ(outcome, c.outcome) << c.podconnect << c.connected;
    }
}

TEST_F(Window1MenuTest, PodDiagnosticsOpensTheOneDiagnosticsWindowInTheBootLoaderMode) {
    Window1* w = open("7");
    ASSERT_NE(w, nullptr);
    for (const bool mode : {false, true}) {
        w->state().BootLoaderBoolean = mode;
        menuItem(w, "HelpHRpodDiagnostics")->trigger();
        Diagnostics* shown = Diagnostics::find();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->BootLoader->isEnabled(), mode);
        EXPECT_EQ(shown->PodDiagnostics->text(), QStringLiteral("Pod Diagnostics"));
        // Chosen again it is the same window; the mode is read when a window opens.
        menuItem(w, "HelpHRpodDiagnostics")->trigger();
        EXPECT_EQ(Diagnostics::find(), shown);
        // The window has to be gone before the next pass, or that pass would find this one still
        // showing the old mode.
        shown->close();
        flush();
    }
    // The main window's close takes the diagnostics with it: they work on its pod link.
    menuItem(w, "HelpHRpodDiagnostics")->trigger();
    // Proves a window is open first; otherwise the null check after the close would pass without
    // showing anything.
    ASSERT_NE(Diagnostics::find(), nullptr);
    w->close();
    // No flush comes between, so the diagnostics must already be unfindable when close() returns.
    EXPECT_EQ(Diagnostics::find(), nullptr);
}

}  // namespace
}  // namespace lanewise::testing
