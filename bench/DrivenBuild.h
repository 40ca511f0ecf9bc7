#pragma once
// A build of the program a benchmark drives from outside (ProgramWindow.h): its path, a home
// of its own with the master log given, the language chosen and no update check, and its
// window, started when first needed. Each build gets the same surroundings, so that an older
// build and this one are measured on the same data.

#include "ProgramWindow.h"
#include "app/LanguageFile.h"
#include "app/userfile/PasswordKey.h"
#include "mainwindow/controls/Window1Controls.h"
#include "platform/Files.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace lanewise::bench {

struct DrivenBuild {
    std::string name;
    std::string program;
    QTemporaryDir home;
    std::unique_ptr<ProgramWindow> window;
    std::string why;              // why it cannot be driven, once that is known
    std::vector<int> processors;  // those its program is pinned to, none when empty
};

// The program's surroundings in its home, made with the benchmark's own calls pointed there.
inline bool prepareHome(const DrivenBuild& b, const QByteArray& masterLog) {
    const QByteArray data = qgetenv("XDG_DATA_HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_DATA_HOME", (b.home.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (b.home.path() + QStringLiteral("/config")).toLocal8Bit());
    bool ok = ensureDataFolder() &&
              replaceFile(dataFile(QStringLiteral("MasterLog.csv")), masterLog).ok();
    QFile choice(languageChoiceFile());
    ok = ok && choice.open(QIODevice::WriteOnly) && choice.write("7") == 1;
    choice.close();
    {
        QSettings settings(programSettingsPath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("UpdateFeedAddress"), QString());
    }
    qputenv("XDG_DATA_HOME", data);
    qputenv("XDG_CONFIG_HOME", config);
    return ok;
}

// Where a program run by path finds its language table: a build tree's program beside it, in
// the folder the build puts it in; any other (an installed one) where it looks itself, so
// none is named for it (the benchmark's own folder, which its variable names, is not its).
inline std::string languageFolderOf(const std::string& program) {
    const QString folder = QFileInfo(QString::fromStdString(program)).absolutePath() +
                           QStringLiteral("/share/lanewisepro");
    const QString table = folder + QLatin1Char('/') + QFileInfo(masterLanguageFile()).fileName();
    return QFileInfo(table).isFile() ? folder.toStdString() : std::string();
}

// How long after its window opens the program first looks for the pod, and a little more.
inline constexpr auto kFirstPodCheck = std::chrono::milliseconds(kFirstPodCheckMillis + 300);

// Starts the build's program on the master log, afresh, and waits for its window to be up and
// at rest; false, with the reason in `why`, when it does not come up.
inline bool startProgram(DrivenBuild& b, const QByteArray& masterLog) {
    b.window.reset();
    if (!prepareHome(b, masterLog)) {
        b.why = "the program's home could not be written";
        return false;
    }
    const std::string home = b.home.path().toStdString();
    b.window = std::make_unique<ProgramWindow>(
        b.program,
        std::vector<std::string>{
            "HOME=" + home, "XDG_DATA_HOME=" + home + "/data",
            "XDG_CONFIG_HOME=" + home + "/config",
            std::string(kLanguageDirVariable) + "=" + languageFolderOf(b.program)},
        120, b.processors);
    if (!b.window->ok()) {
        b.why = b.window->why();
        b.window.reset();
        return false;
    }
    return true;
}

// The same, and the program's first pod check waited for, so that inputs timed after it do
// not count the check's paint.
inline bool startBuild(DrivenBuild& b, const QByteArray& masterLog) {
    if (!startProgram(b, masterLog)) {
        return false;
    }
    // Its window is up and at rest, its open steps done: the pod check's timer started before
    // now, so it comes round before the wait below ends.
    const auto shown = std::chrono::steady_clock::now();
    // The program looks for the pod once, 10 s after its window opens, and writes what it
    // found above the calendar: an input timed while that came round would count the pod
    // check's paint as its own, a label repainted a few hundred milliseconds on.
    std::this_thread::sleep_until(shown + kFirstPodCheck);
    if (!b.window->waitIdle()) {
        b.why = "the program did not come to rest after its first pod check";
        b.window.reset();
        return false;
    }
    return true;
}

// The names the builds driven go by: this benchmark's own build, another that --program=
// names in its place, an older one that --old= names.
inline constexpr const char* kThisBuild = "new";
inline constexpr const char* kGivenBuild = "program";
inline constexpr const char* kOldBuild = "old";

// The builds a run drives, in the order they take turns: the older one that --old= names, if
// any, then the one --program= names, or this benchmark's own program beside it. Only this
// benchmark's own build is the one its window in the benchmark's process is.
template <class Build>
void addBuilds(std::vector<std::unique_ptr<Build>>& builds, std::string program,
               const std::string& oldProgram) {
    const char* name = kGivenBuild;
    if (program.empty()) {
        program = (QCoreApplication::applicationDirPath() + QStringLiteral("/../lanewisepro"))
                      .toStdString();
        name = kThisBuild;
    }
    const auto add = [&](const char* as, const std::string& path) {
        builds.push_back(std::make_unique<Build>());
        builds.back()->name = as;
        builds.back()->program = path;
    };
    if (!oldProgram.empty()) {
        add(kOldBuild, oldProgram);
    }
    add(name, program);
}

// The arguments of a benchmark that drives builds: --program=<path> another build in this
// one's place, --old=<path> an older one taking turns with it, --rounds=<n> how often each
// action is timed (0: the benchmark's own count).
struct DrivenArguments {
    std::string program;
    std::string oldProgram;
    int rounds = 0;
    bool help = false;  // --help: the benchmark says its options and measures nothing

    // The lines --help gives of these.
    static constexpr const char* kHelp =
        "  --program=<path>  drive the program at path in this build's place\n"
        "  --old=<path>      drive an older build of the program too, taking turns with it\n"
        "  --rounds=<n>      time each action driven from outside n times\n";

    // Takes arg when it is one of these.
    bool take(const char* arg) {
        if (std::strncmp(arg, "--program=", 10) == 0) {
            program = arg + 10;
        } else if (std::strncmp(arg, "--old=", 6) == 0) {
            oldProgram = arg + 6;
        } else if (std::strncmp(arg, "--rounds=", 9) == 0) {
            rounds = std::max(1, std::atoi(arg + 9));
        } else if (std::strcmp(arg, "--help") == 0) {
            help = true;
        } else {
            return false;
        }
        return true;
    }
};

// Takes out of argv each argument that ours takes, so that Google Benchmark is handed the rest.
template <class Ours>
void takeArguments(int& argc, char** argv, Ours ours) {
    for (int i = 1; i < argc;) {
        if (ours(argv[i])) {
            std::copy(argv + i + 1, argv + argc + 1, argv + i);
            --argc;
        } else {
            ++i;
        }
    }
}

}  // namespace lanewise::bench
