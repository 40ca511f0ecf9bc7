#pragma once
// What the benchmarks that start the whole program (start, user actions, soak) share: the
// program's surroundings before the first start, the run of the benchmarks, and the events
// handled between steps.

#include "Measured.h"
#include "app/LanguageFile.h"
#include "app/userfile/PasswordKey.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/widgets/TabPanel.h"
#include "shell/App.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdlib>
#include <memory>

namespace lanewise::bench {

// The program as a benchmark starts it, made first thing in main: offscreen unless a platform
// is chosen, a home of the benchmark's own with the built language table and no update check,
// the clock standing at `now`, the application object, every message answered with its
// default, the data folder made and the language chosen. ready() is false when the data
// folder or the language choice could not be written.
class ProgramRun {
public:
    ProgramRun(int& argc, char** argv, const QDateTime& now) {
        if (!std::getenv("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        qputenv("XDG_DATA_HOME", (home_.path() + QStringLiteral("/data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home_.path() + QStringLiteral("/config")).toLocal8Bit());
        qputenv(kLanguageDirVariable, QByteArray(LANEWISE_RESOURCE_BUILD_DIR));
        {
            QSettings settings(programSettingsPath(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("UpdateFeedAddress"), QString());
        }
        setClockSource([now] { return now; });
        app_ = std::make_unique<App>(argc, argv);
        App::setQuitOnLastWindowClosed(false);
        setMessageSeam([](const MessageRequest& request) { return request.defaultAnswer; });
        if (!ensureDataFolder()) {
            return;
        }
        QFile choice(languageChoiceFile());
        ready_ = choice.open(QIODevice::WriteOnly) && choice.write("7") == 1;
    }

    bool ready() const { return ready_; }

private:
    QTemporaryDir home_;  // outlives the application object
    std::unique_ptr<App> app_;
    bool ready_ = false;
};

// Runs the benchmarks the command line names, shown by `reporter` (the console's when null);
// one that cannot measure makes the program's exit status a failure (Measured.h).
inline void runBenchmarks(int& argc, char** argv,
                          benchmark::BenchmarkReporter* reporter = nullptr) {
    runMeasured(argc, argv, reporter);
}

// The events posted so far handled and the widgets deleted later gone, in a few rounds, as
// events handled cause more.
inline void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The application's open event run and its events handled: the main window it opened, or
// null when none opened, which the benchmark is told.
inline Window1* openMainWindow(benchmark::State& state) {
    App& app = *App::instance();
    app.Event_Open();
    settle();
    Window1* w = app.mainWindow();
    if (!w) {
        state.SkipWithError("no main window opened");
    }
    return w;
}

// The master log written into the data folder and the application's open event run: the main
// window it opened, laid out as a program started on that log lays its own; null when the log
// could not be written or no window opened.
inline Window1* openMainWindowOn(const QByteArray& masterLog) {
    if (!replaceFile(dataFile(QStringLiteral("MasterLog.csv")), masterLog).ok()) {
        return nullptr;
    }
    App& app = *App::instance();
    app.Event_Open();
    settle();
    return app.mainWindow();
}

// The centre of a tab of the panel, in the window's coordinates.
inline QPoint tabCentre(const TabPanel& panel, int tab, const QWidget& window) {
    return panel.tabBar()->mapTo(&window, panel.tabBar()->tabRect(tab).center());
}

// Every shown window closed and what the closing posted handled.
inline void closeWindows() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) {
            w->close();
        }
    }
    settle();
}

}  // namespace lanewise::bench
