#pragma once
// The application object: start-up, the language table and its windows, the languages menu,
// the one menu model every main window builds its menu bar from, and the main window itself.

#include "app/AppState.h"
#include "app/MenuModel.h"
#include "mainwindow/Window1.h"
#include "platform/SingleInstance.h"
#include "shell/LanguageWindows.h"
#include "shell/Pictures.h"
#include "shell/ToolkitTexts.h"
#include "store/MasterLogReader.h"
#include "updater/UpdateWindow.h"
#include "updater/UpdaterEngine.h"

#include <QApplication>
#include <memory>

namespace lanewise {

class App : public QApplication {
    Q_OBJECT
public:
    App(int& argc, char** argv);
    ~App() override;

    // The running application object; nullptr in a process whose application is not an App.
    static App* instance();

    AppState state;
    // The pictures the windows show, read once while the application runs.
    Pictures pictures;

    MenuModel& MenuBar1() { return menuBar_; }

    // Raised once the event loop runs.
    void Event_Open();
    void Event_Close();
    // Loads the language table in the column of state.UserLanguage, rebuilds the languages
    // menu and shows the main window. A call while a load is running is ignored.
    void ImportLanguages();
    void PopMenuBar();
    void defaultValues();
    // The action of a languages menu item, found again by its caption.
    bool AddLanguageMenu_Action(const QString& caption);

    // A language load or switch is running; language choices are ignored meanwhile.
    bool languageBusy() const { return languageBusy_ > 0; }
    // Qt's own texts, in the language loaded last.
    const ToolkitTexts& toolkitTexts() const { return toolkitTexts_; }

    SingleInstance<LanguageWindow>& languageWindow() { return languageWindow_; }
    SingleInstance<LoadingWindow>& loadingWindow() { return loadingWindow_; }

    // The open main window, or nullptr. A window that is closing counts as gone.
    Window1* mainWindow() const { return mainWindow_.find(); }
    // Shows the main window, creating it when none is open; a new one runs its open event
    // before this returns.
    Window1* showMainWindow();
    // Closes the open main window, if there is one.
    void closeMainWindow() { mainWindow_.close(); }

    // The update check of this run; nullptr before the start has set it up.
    updater::UpdaterEngine* updaterEngine() const { return updater_.get(); }
    updater::UpdaterDialogs* updaterDialogs() const { return updaterDialogs_.get(); }

private:
    void importLanguages();
    // Sets the updater up; it checks the feed at each start.
    void startUpdater();
    // A main window on this application's state and menu model, joined to its menu bar and
    // to the language windows.
    Window1* newMainWindow();
    void closeLanguageWindows();

    MenuModel menuBar_;
    ToolkitTexts toolkitTexts_;
    SingleInstance<LanguageWindow> languageWindow_;
    SingleInstance<LoadingWindow> loadingWindow_;
    SingleInstance<Window1> mainWindow_;
    int languageBusy_ = 0;
    // The start's read of the master log, begun before the languages are loaded.
    masterlog::PendingLoad openingLoad_;
    std::unique_ptr<updater::UpdaterDialogs> updaterDialogs_;
    std::unique_ptr<updater::UpdaterEngine> updater_;
};

}  // namespace lanewise
