/*
 * Starts the program and keeps what outlives its windows: the shared state with the language
 * table, the menu bar and the updater. Opening sets defaults, settles a cut-off club rename, then
 * either loads the stored language or asks for one. The start and a later choice from the menu
 * both go through importLanguages(), which replaces the table, rebuilds the languages menu and
 * shows the main window. That load turns the event loop in its pauses, so languageBusy_ turns away
 * a second one. A window's open event runs only when show() reports that it was newly created.
 */
#include "shell/App.h"

#include "app/LanguageFile.h"
#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "app/userfile/UserFileFields.h"
#include "hrdownload/HeartRateUpload.h"
#include "platform/DebugLog.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/Waits.h"
#include "platform/widgets/SystemFont.h"
#include "settings/club/ClubMembers.h"
#include "shell/MenuBarView.h"
#include "updater/InstallerChecks.h"

#include <QCursor>
#include <QPointer>
#include <QProgressBar>
#include <utility>

namespace lanewise {

namespace {

// The load pauses this long after each step of its progress bar, so the bar repaints.
constexpr qint64 kProgressPauseMicros = 50000;

// The load's pause: the event loop turns for its length, each turn noted in the debug log.
void progressPause() {
    // The condition never holds, so the wait lasts its full 50000 microseconds, a twentieth of a
    // second. Events are handled meanwhile, so windows may close during it.
    waitUntil(
        [] {
            qCDebug(lcLanewise) << "doevents";
            return false;
        },
        kProgressPauseMicros);
}

// Counts down on every way out of its scope, so the early return after a missing language file
// cannot leave the program marked as busy.
struct BusyCount {
    explicit BusyCount(int& count) : count_(count) { ++count_; }
    ~BusyCount() { --count_; }
    int& count_;
};

}  // namespace

App::App(int& argc, char** argv)
    : QApplication(argc, argv),
      languageWindow_([this] { return new LanguageWindow(this); }),
      mainWindow_([this] { return newMainWindow(); }) {
    setApplicationName(QStringLiteral("LanewisePro"));
    setApplicationVersion(QStringLiteral(LANEWISE_VERSION));
    useSystemFont();
    connect(this, &QCoreApplication::aboutToQuit, this, &App::Event_Close);
}

// The engine was built on the dialogs, so it goes before them. The active tree points into state,
// which is destroyed after this body, so the pointer is cleared first.
App::~App() {
    updater_.reset();
    updaterDialogs_.reset();
    setActiveLanguageTree(nullptr);
}

App* App::instance() {
    return qobject_cast<App*>(QCoreApplication::instance());
}

void App::defaultValues() {
    lanewise::defaultValues(state);
}

// Defaults come first, as they would otherwise overwrite the language read below. The rename is
// settled before any member's master log is loaded. A data folder that cannot be created is only
// logged.
void App::Event_Open() {
    defaultValues();
    if (!ensureDataFolder()) {
        qCWarning(lcLanewise) << "cannot create the data folder" << dataFolder();
    }
    // A club rename that the last run did not finish: its member gets one name again.
    if (club::finishInterruptedRename() != club::RecoveryResult::NothingToDo) {
        qCDebug(lcLanewise) << "an interrupted club rename was completed or undone";
    }
    if (const auto column = readLanguageChoice()) {
        state.UserLanguage = *column;
        // The master log is read meanwhile, for the main window the languages lead to; a
        // read not taken by then is dropped, so no later window starts from it.
        openingLoad_ = masterlog::loadLater(state.ClubMember, UserFileFields().Metric);
        ImportLanguages();
        openingLoad_ = {};
    } else {
        // Lets importLanguages() find its progress bar in the language window; cleared once a load
        // succeeds.
        state.NoLanguage = true;
        bool created = false;
        LanguageWindow* window = languageWindow_.show(&created);
        if (created) {
            window->Event_Open();
        }
    }
    startUpdater();
}

void App::startUpdater() {
    // Only the first call sweeps, before an engine exists, so a download of the running engine is
    // not swept away.
    if (!updater_) {
        // What a download cut off by the end of the last run left.
        updater::sweepCutInstallers();
        updaterDialogs_ = std::make_unique<updater::UpdaterDialogs>(applicationVersion(), [] {
            // As the Quit command: every window closes, then the program ends.
            QApplication::closeAllWindows();
            QCoreApplication::exit(0);
        });
        updater_ = std::make_unique<updater::UpdaterEngine>(*updaterDialogs_, applicationVersion());
    }
    // The switch keeps what is written, so every start checks, silently unless a version is
    // offered.
    updater_->setAutomaticallyCheckForUpdates(true);
    updater_->Init(updater::updateFeedAddress(), QString());
}

Window1* App::newMainWindow() {
    auto* menuBar = new MenuBarView(menuBar_, nullptr);
    Window1Artwork artwork;
    artwork.comboArrow = pictures.picMacCombo();
    artwork.zoomIn = QIcon(pictures.ZoomIn());
    artwork.zoomOut = QIcon(pictures.ZoomOut());
    artwork.aboutscreen = pictures.aboutscreen();
    auto* w = new Window1(state, menuBar_, menuBar, artwork);
    connect(menuBar, &MenuBarView::commandChosen, w, &Window1::runCommand);
    connect(menuBar, &MenuBarView::languageChosen, w, &Window1::chooseLanguage);
    connect(w, &Window1::languageChosen, this, &App::AddLanguageMenu_Action);
    connect(w, &Window1::languageWindowsDone, this, &App::closeLanguageWindows);
    // These hooks ask for the main window at each call, because a change of language replaces it.
    // The upload hooks below hold w itself and are good only while that window exists.
    w->setShellHooks({[this] { return mainWindow(); }, [this] { return showMainWindow(); }});
    w->setUploadWindows([w] { HeartRateUpload::open(w->heartRateDownload()); },
                        [w] { w->uploadWindows().showUploadWindow(); });
    return w;
}

Window1* App::showMainWindow() {
    bool created = false;
    Window1* w = mainWindow_.show(&created);
    if (created) {
        // The exchange hands the early read to the first window and leaves an empty one, so a
        // later window does not start from old data.
        w->takeOpeningLoad(std::exchange(openingLoad_, {}));
        w->Event_Open();
    }
    return w;
}

void App::closeLanguageWindows() {
    languageWindow_.close();
    loadingWindow_.close();
}

void App::Event_Close() {
    qCDebug(lcLanewise) << "application close";
}

// AddLanguageMenu_Action() calls importLanguages() directly, because it already holds the busy
// count and would be turned away here.
void App::ImportLanguages() {
    if (languageBusy()) {
        qCDebug(lcLanewise) << "language load ignored: one is running";
        return;
    }
    BusyCount busy(languageBusy_);
    importLanguages();
}

void App::importLanguages() {
    setOverrideCursor(Qt::WaitCursor);
    const int column = state.UserLanguage;

    // The user can close these windows during the pauses; the guarded pointers then become null
    // and are tested before each use.
    QPointer<QWidget> progressWindow;
    QPointer<QProgressBar> bar;
    if (state.NoLanguage) {
        if (LanguageWindow* w = languageWindow_.find()) {
            progressWindow = w;
            bar = w->ProgressBar1;
        }
    } else if (state.LanguageChanged) {
        if (LoadingWindow* w = loadingWindow_.find()) {
            progressWindow = w;
            bar = w->ProgressBar1;
        }
    }
    std::function<void()> step;
    // At a start with a stored language there is no bar, so step stays empty and the load does not
    // pause.
    if (bar) {
        step = [&bar] {
            if (bar) {
                // With a maximum of 100, a bar at 96 goes to 100 and not to 102.
                bar->setValue(std::min(bar->maximum(), bar->value() + 6));
            }
            progressPause();
        };
    }

    auto load = loadLanguageTable(masterLanguageFile(), column, step);
    // A failed load returns before the table and the menu are touched, so the earlier ones stay in
    // use.
    if (!load) {
        restoreOverrideCursor();
        MsgBox(QString::fromLatin1(kNoLanguageFileMessage));
        return;
    }
    if (bar) {
        bar->setValue(bar->maximum());
        if (progressWindow) {
            progressWindow->setCursor(Qt::WaitCursor);
        }
        progressPause();
    }
    if (load->column != column) {
        qCDebug(lcLanewise) << "language column" << column << "is not in the table; using"
                            << load->column;
    }
    state.Fields = std::move(load->Fields);
    state.FieldCount = load->FieldCount;
    state.LanguageArray = std::move(load->tree);
    // The loader may settle on another column than the one asked for; the menu compares later
    // choices with the one really in use.
    state.UserLanguage = load->column;
    // Set before the texts and the menu below are looked up, so that they come from the new table.
    setActiveLanguageTree(&state.LanguageArray);
    toolkitTexts_.use(languageText(texts::ToolkitLanguageCode));

    // Without this a reload would add a second languages menu.
    menuBar_.removeMenu(QStringLiteral("LanguagesMenu"));
    PopMenuBar();

    state.NoLanguage = false;
    state.LanguageChanged = false;
    showMainWindow();
    restoreOverrideCursor();
}

void App::PopMenuBar() {
    MenuNode menu;
    menu.name = QStringLiteral("LanguagesMenu");
    menu.caption = languageText(texts::LanguagesMenuTitle);
    menu.isMenu = true;
    // Both bounds are needed: with a FieldCount of 5 but only 4 entries in Fields, the loop ends
    // at index 3.
    for (int i = kFirstLanguageColumn; i <= state.FieldCount && i < state.Fields.size(); ++i) {
        MenuNode item;
        item.name = QStringLiteral("AddLanguageMenu");
        item.caption = state.Fields[i];
        item.role = MenuRole::Language;
        menu.children.push_back(std::move(item));
    }
    menuBar_.appendMenu(std::move(menu));
    state.menubaradded = true;
}

bool App::AddLanguageMenu_Action(const QString& caption) {
    if (languageBusy()) {
        qCDebug(lcLanewise) << "language choice ignored: a load is running";
        return true;
    }
    BusyCount busy(languageBusy_);
    // The table may change with each reload, so the header is read afresh on every turn.
    for (int i = kFirstLanguageColumn; i < state.Fields.size(); ++i) {
        // Choosing the language already in use does nothing.
        if (caption != state.Fields[i] || i == state.UserLanguage) {
            continue;
        }
        bool created = false;
        LoadingWindow* loading = loadingWindow_.show(&created);
        if (created) {
            loading->Event_Open();
        }
        state.UserLanguage = i;
        // Stored before the load, so the next start uses this choice even if the load fails now. A
        // failed write is only logged, and the language still changes for this run.
        const WriteResult written = writeLanguageChoice(i);
        if (!written.ok()) {
            qCWarning(lcLanewise) << "cannot store the language choice:" << written.error;
        }
        state.LanguageChanged = true;
        importLanguages();
        // importLanguages() has only brought up the main window that was already open, if there
        // was one; closing it makes the next call build one with the new texts.
        closeMainWindow();
        showMainWindow();
    }
    return true;
}

}  // namespace lanewise
