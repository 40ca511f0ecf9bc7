// The main window's life: opening in its fixed order with a master log in the data folder,
// resizing, restoring, closing and reopening.
#include "support/AppFixture.h"
#include "support/TextsWhole.h"

#include "app/KeptAtStart.h"
#include "app/TextIds.h"
#include "device/FtdiPortQuery.h"
#include "mainwindow/Window1.h"
#include "mainwindow/controls/SizeObjects.h"
#include "model/Log.h"
#include "model/Set.h"
#include "platform/Clock.h"
#include "platform/Dates.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/UntoldKept.h"
#include "platform/serial/PortList.h"
#include "platform/usb/FakeUsbNotifier.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ListBoxPopup.h"
#include "platform/widgets/TabPanel.h"
#include "shell/MenuBarView.h"
#include "store/MasterLogReader.h"
#include "store/MasterLogWriter.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLibrary>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace lanewise::testing {
namespace {

class Window1LifeTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Window1::setStepObserver([this](const char* step) { steps.push_back(step); });
    }
    void TearDown() override {
        Window1::setStepObserver({});
        AppFixture::TearDown();
    }

    // A master log with one pool swim of two sets, written as the program writes it.
    QByteArray storeMasterLog() {
        Store store;
        Log log;
        log.LogTime = "07:30:00";
        log.LogType = "Swim";
        log.TotalDuration = "00:20:00";
        log.TotalLengths = 40;
        log.User = 1;
        log.Version = 3;
        log.Edited = "New";
        log.mPool = 25;
        for (int lengths : {16, 24}) {
            Set set;
            set.Duration = "00:10:00";
            set.Laps = lengths;
            set.Strokes = 14;
            set.mPoolLength = 25;
            set.StrokeType = "Free";
            log.addSet(set);
        }
        EXPECT_TRUE(store.addLog(QDate(2024, 3, 5), log));
        EXPECT_TRUE(ensureDataFolder());
        const QString path = dataFile("MasterLog.csv");
        EXPECT_TRUE(masterlog::writeTo(path, store, true).ok());
        return *readFileBytes(path);
    }

    Window1* open(const char* language = "7") {
        storeLanguage(language);
        app().Event_Open();
        flush();
        return app().mainWindow();
    }

    std::vector<std::string> steps;
};

const std::vector<std::string> kOpenSteps = {"debug log",
                                             "Make_Table32",
                                             "CalenderYear",
                                             "CreatePortScript",
                                             "LoadCSV",
                                             "drawlogdate",
                                             "SizeObjects",
                                             "ImportUserData1",
                                             "ProgressChart",
                                             "TechniqueChart",
                                             "MonthChart",
                                             "initialplugin",
                                             "MacPodPlug",
                                             "HrConnectMethod",
                                             "tab cycle",
                                             "menu captions",
                                             "close language windows"};

TEST_F(Window1LifeTest, OpeningRunsEveryStepInOrderAndLoadsTheMasterLog) {
    const QByteArray before = storeMasterLog();
    Window1* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(steps, kOpenSteps);
    EXPECT_EQ(w->state().yeararray.logCount(), 1);
    const Log* log = w->state().yeararray.log({2024, dayOfYear(QDate(2024, 3, 5)), 0});
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->TotalLengths, 40);
    // A file read whole is rewritten in the current form: the same bytes.
    EXPECT_EQ(readFileBytes(dataFile("MasterLog.csv")), before);
    // The layout step ran after both dates were set; the calendar's painting moves its
    // month date to the first of the month.
    EXPECT_EQ(w->state().CalenderYear.date().year(), today().year());
    EXPECT_EQ(w->state().CalenderYear.date().month(), today().month());
    EXPECT_EQ(w->state().drawlogdate.date(), today());
    EXPECT_EQ(w->state().Year, today().year());
    EXPECT_EQ(w->controls().Graphs()->value(), 0);
    EXPECT_TRUE(w->controls().initialplugin()->isActive());
    EXPECT_EQ(w->state().link.CRC32Table[1], 0x04C11DB7u);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
}

TEST_F(Window1LifeTest, TheOpeningsReadIsTakenOnceALaterLoadReadsTheFileAgain) {
    storeMasterLog();
    Window1* w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->state().yeararray.logCount(), 1);
    ASSERT_TRUE(masterlog::writeTo(dataFile("MasterLog.csv"), Store(), true).ok());
    w->LoadCSV();
    EXPECT_EQ(w->state().yeararray.logCount(), 0);
}

TEST_F(Window1LifeTest, OpeningScansThePortsOnceForTheAttachedDevicesAndThePod) {
    int scans = 0;
    setPortListSource([&scans] {
        ++scans;
        return QList<PortInfo>{{"ttyS0", "/dev/ttyS0", {}, {}, {}}};
    });
    FakeUsbNotifier* usb = nullptr;
    setUsbNotifierFactory([&usb](QObject* parent) {
        auto notifier =
            std::make_unique<FakeUsbNotifier>(QStringList{"Keyboard", "Mouse", "Hub"}, parent);
        usb = notifier.get();
        return notifier;
    });
    Window1* w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(usb, nullptr);
    EXPECT_EQ(steps, kOpenSteps);
    EXPECT_EQ(scans, 1);
    // Once the window is open, every arrival scans afresh.
    usb->plug("Camera");
    flush();
    EXPECT_EQ(scans, 2);
    setUsbNotifierFactory({});
    setPortListSource({});
}

TEST_F(Window1LifeTest, WithNoFilesEveryStepStillRuns) {
    Window1* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(steps, kOpenSteps);
    EXPECT_EQ(w->state().yeararray.logCount(), 0);
    EXPECT_EQ(w->state().UserNumber, 1);
    // The missing master log is created.
    EXPECT_TRUE(readFileBytes(dataFile("MasterLog.csv")).has_value());
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
}

TEST_F(Window1LifeTest, ARefusedMasterLogIsReportedAndKeptAsItIs) {
    ASSERT_TRUE(ensureDataFolder());
    const QByteArray foreign = "Something,else\n1,2\n";
    ASSERT_TRUE(replaceFile(dataFile("MasterLog.csv"), foreign).ok());
    Window1* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(messages, QStringList{languageText(texts::MasterLogHeaderRefused)});
    EXPECT_EQ(w->state().yeararray.logCount(), 0);
    EXPECT_EQ(readFileBytes(dataFile("MasterLog.csv")), foreign);
    EXPECT_EQ(steps, kOpenSteps);
}

TEST_F(Window1LifeTest, RowsThatCannotBeReadAreReportedAndTheFileIsKeptBeforeARewrite) {
    const QByteArray damaged = storeMasterLog() + "not a row\n";
    ASSERT_TRUE(replaceFile(dataFile("MasterLog.csv"), damaged).ok());
    Window1* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(messages, QStringList{languageText(texts::MasterLogRowsUnread).arg(1)});
    EXPECT_EQ(w->state().yeararray.logCount(), 1);
    EXPECT_EQ(readFileBytes(dataFile("MasterLog.csv")), damaged);
    // The first rewrite keeps the unread file aside.
    w->CreateMasterLog();
    const QStringList kept =
        QDir(dataFolder()).entryList({QStringLiteral("MasterLog.csv.unread-*")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(readFileBytes(dataFolder() + "/" + kept.first()), damaged);
}

// Another program replacing the master log as sync tools and editors do: a new file renamed
// over it.
void renameOver(const QString& path, const QByteArray& bytes) {
    const QString beside = path + ".new";
    ASSERT_TRUE(replaceFile(beside, bytes).ok());
    ASSERT_EQ(::rename(QFile::encodeName(beside).constData(), QFile::encodeName(path).constData()),
              0);
}

TEST_F(Window1LifeTest, AMasterLogReplacedSinceItWasReadIsKeptAsideAndTheUserTold) {
    const QByteArray ours = storeMasterLog();
    const QString path = dataFile("MasterLog.csv");
    const QByteArray first = masterlog::render(Store(), true);
    // Between the start's read and its save, another file takes the master log's name.
    Window1::setStepObserver([&](const char* step) {
        steps.push_back(step);
        if (std::string(step) != "LoadCSV") {
            return;
        }
        masterlog::PendingLoad read = masterlog::loadLater(QString(), true);
        read.result.wait();
        renameOver(path, first);
        app().mainWindow()->takeOpeningLoad(std::move(read));
    });
    Window1* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(steps, kOpenSteps);
    EXPECT_EQ(w->state().yeararray.logCount(), 1);
    EXPECT_EQ(readFileBytes(path), ours);
    const QString kept = path + ".unread-" + now().toString("yyyyMMddHHmmss");
    EXPECT_EQ(readFileBytes(kept), first);
    EXPECT_EQ(messages, QStringList{languageText(texts::MasterLogReplaced).arg(kept)});

    // And before any later save.
    messages.clear();
    const QByteArray second = first + "second\n";
    renameOver(path, second);
    EXPECT_TRUE(w->CreateMasterLog());
    EXPECT_EQ(readFileBytes(path), ours);
    EXPECT_EQ(readFileBytes(kept + "-2"), second);
    EXPECT_EQ(messages, QStringList{languageText(texts::MasterLogReplaced).arg(kept + "-2")});
    // The file it wrote is its own: nothing more is kept, nobody told.
    messages.clear();
    w->state().yeararray = Store();
    EXPECT_TRUE(w->CreateMasterLog());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(QDir(dataFolder()).entryList({"MasterLog.csv.unread-*"}, QDir::Files).size(), 2);
}

// The older settings file is taken over at the opening; another program's file put in its
// place before it is deleted is kept, and the user told where.
TEST_F(Window1LifeTest, AnOlderSettingsFilePutInPlaceOfTheOneTakenOverIsKeptAndTheUserTold) {
    ASSERT_TRUE(ensureDataFolder());
    const QString older = dataFile("Users.csv");
    const QByteArray theirs = "1,Metric\nTheirs,61\nB,62\nC,63\n1\n";
    ASSERT_TRUE(replaceFile(older, "2,Imperial\nAnn,60\nBen,70\nCleo,80\n1\n").ok());
    bool renamed = false;
    setFileMomentSeam([&](FileMoment moment, const QString& path) {
        if (moment == FileMoment::Swapping && path == dataFile("Users1.csv") &&
            !std::exchange(renamed, true)) {
            renameOver(older, theirs);
        }
    });
    Window1* w = open();
    setFileMomentSeam({});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->state().User1, "Ann");
    const QStringList kept =
        QDir(dataFolder()).entryList({QStringLiteral("Users.csv.unread-*")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(readFileBytes(dataFile(kept.first())), theirs);
    EXPECT_EQ(messages,
              QStringList{languageText(texts::OlderUserFileReplaced).arg(dataFile(kept.first()))});
}

// A save or a take-over killed before its verdict, when another program had put its own file
// at the name, leaves that file under a hidden name of the save's; one killed after it kept such
// a file and before it told leaves the file kept and never told of. The next start keeps the
// first aside and tells the user of all in one message of the start's own, however many there
// are: one for the master log and one for the users files.
TEST_F(Window1LifeTest, WhatKilledSavesLeftIsKeptAtTheNextStartAndToldInOneMessage) {
    const QByteArray theirs = "another program's file\n";
    struct Left {
        const char* file;
        const char* kind;  // of the save's hidden name: a users file's kept files are 0600
        int saves;         // killed before their verdict, each leaving one
        bool untold;       // and one killed after it kept a file, before it told
    };
    const KeptAtStartTexts masterLog{texts::MasterLogKeptAtStart, texts::MasterLogManyKeptAtStart,
                                     texts::MasterLogMoreKeptAtStart};
    const KeptAtStartTexts users{texts::UserFileKeptAtStart, texts::UserFileManyKeptAtStart,
                                 texts::UserFileMoreKeptAtStart};
    const struct {
        const char* what;
        std::vector<Left> left;
    } cases[] = {
        {"one master log save", {{"MasterLog.csv", "p", 1, false}}},
        {"one users file save", {{"Users1.csv", "o", 1, false}}},
        {"two users file saves", {{"Users1.csv", "o", 2, false}}},
        {"one take-over", {{"Users.csv", "o", 1, false}}},
        {"a take-over and a users file save",
         {{"Users.csv", "o", 1, false}, {"Users1.csv", "o", 1, false}}},
        {"a master log kept but never told", {{"MasterLog.csv", "p", 0, true}}},
        {"a users file kept but never told", {{"Users1.csv", "o", 0, true}}},
        {"both, and a save before its verdict",
         {{"MasterLog.csv", "p", 1, true}, {"Users1.csv", "o", 1, true}}},
        {"more than are named one by one", {{"MasterLog.csv", "p", int(kKeptNamed) + 2, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray ours = storeMasterLog();
        messages.clear();
        QStringList keptMasterLog;
        QStringList keptUsers;
        for (const Left& l : c.left) {
            const QString file = QString::fromLatin1(l.file);
            QStringList& kept = file == "MasterLog.csv" ? keptMasterLog : keptUsers;
            int number = 1;
            if (l.untold) {
                // As a save killed just after it kept a file left it: the name noted, then taken.
                const QString path = keptAsideName(dataFile(file), now().addDays(-1));
                ASSERT_TRUE(untold::aboutToTake(dataFile(file),
                                                QFile::encodeName(QFileInfo(path).fileName())));
                ASSERT_TRUE(replaceFile(path, theirs, *l.kind == 'o').ok());
                kept << path;
            }
            // As killed saves of process 1 left them: none of its new file's node (0), another
            // program's file whatever it holds (x).
            for (int n = 0; n < l.saves; ++n) {
                const QString left =
                    dataFile(QStringLiteral(".%1.out-%2-0-x-1-%3").arg(file, l.kind).arg(n));
                ASSERT_TRUE(replaceFile(left, theirs).ok());
                kept.insert(kept.size() - (l.untold ? 1 : 0),
                            keptAsideName(dataFile(file), now(), number++));
            }
        }
        Window1* w = open();
        ASSERT_NE(w, nullptr);
        // The folder on a line, then the names kept there.
        const auto names = [](const QStringList& kept) {
            QString list = "\n" + dataFolder() + "/";
            for (const QString& path : kept) {
                list += "\n" + QFileInfo(path).fileName();
            }
            return list;
        };
        QStringList told;
        const struct {
            const QStringList& kept;
            const KeptAtStartTexts& texts;
            bool ownerOnly;
        } byFile[] = {{keptMasterLog, masterLog, false}, {keptUsers, users, true}};
        for (const auto& [kept, texts, ownerOnly] : byFile) {
            if (kept.size() == 1) {
                told << languageText(texts.one).arg(kept.first());
            } else if (kept.size() > kKeptNamed) {
                told << languageText(texts.many)
                            .arg(QString::number(kept.size()),
                                 names(kept.mid(0, kKeptNamed)) + "\n" +
                                     languageText(texts.more)
                                         .arg(QString::number(kept.size() - kKeptNamed),
                                              dataFolder()));
            } else if (!kept.isEmpty()) {
                told << languageText(texts.many).arg(QString::number(kept.size()), names(kept));
            }
            for (const QString& path : kept) {
                EXPECT_EQ(readFileBytes(path), theirs) << path.toStdString();
                struct stat keptFile {};
                ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &keptFile), 0);
                if (ownerOnly) {
                    EXPECT_EQ(keptFile.st_mode & 0777, 0600u) << "it may hold passwords";
                }
            }
        }
        EXPECT_EQ(messages, told);
        EXPECT_TRUE(
            QDir(dataFolder()).entryList({".*.out-*"}, QDir::Files | QDir::Hidden).isEmpty());
        EXPECT_TRUE(
            QDir(dataFolder()).entryList({"*.untold"}, QDir::Files | QDir::Hidden).isEmpty())
            << "all told";
        EXPECT_EQ(readFileBytes(dataFile("MasterLog.csv")), ours);
        EXPECT_EQ(w->state().yeararray.logCount(), 1);
        app().closeMainWindow();
        flush();
        // Told once: the next start tells of nothing.
        messages.clear();
        ASSERT_NE(open(), nullptr);
        EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
        app().closeMainWindow();
        flush();
        QDir(dataFolder()).removeRecursively();
    }
}

TEST_F(Window1LifeTest, AMasterLogMessageShowsOverTheLaidOutWindow) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        TextId message;
        int arg;
    };
    const Case cases[] = {
        {"header refused",
         [] { ASSERT_TRUE(replaceFile(dataFile("MasterLog.csv"), "Something,else\n1,2\n").ok()); },
         texts::MasterLogHeaderRefused, -1},
        {"rows unread",
         [this] {
             const QByteArray damaged = storeMasterLog() + "not a row\n";
             ASSERT_TRUE(replaceFile(dataFile("MasterLog.csv"), damaged).ok());
         },
         texts::MasterLogRowsUnread, 1},
        {"cannot open", [] { ASSERT_TRUE(QDir().mkpath(dataFile("MasterLog.csv"))); },
         texts::MasterLogCannotOpen, -1},
        {"not saved",
         [] {
             setReplaceFault([](const QString& path) {
                 return path.endsWith("MasterLog.csv") ? WriteStatus::WriteFailed : WriteStatus::Ok;
             });
         },
         texts::MasterLogNotSaved, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ensureDataFolder());
        c.arrange();
        steps.clear();
        // What the window looks like when the message comes up.
        struct Seen {
            QString text;
            std::vector<std::string> stepsBefore;
            bool visible = false;
            bool laidOut = false;
        };
        std::vector<Seen> seen;
        const MessageSeam previous = setMessageSeam([&](const MessageRequest& request) {
            Seen s{request.text, steps};
            if (Window1* w = app().mainWindow()) {
                const layout::WindowLayout placement =
                    layout::SizeObjects(w->centralWidget()->size(), w->controls().captionWidths());
                s.visible = w->isVisible();
                s.laidOut = w->controls().Calender()->geometry() == placement.Calender &&
                            w->controls().LogPanel()->geometry() == placement.LogPanel;
            }
            seen.push_back(s);
            return MessageAnswer::Ok;
        });
        Window1* w = open();
        setMessageSeam(previous);
        setReplaceFault({});
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(steps, kOpenSteps);
        const QString text =
            c.arg < 0 ? languageText(c.message) : languageText(c.message).arg(c.arg);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, text);
        EXPECT_TRUE(seen[0].visible);
        EXPECT_TRUE(seen[0].laidOut);
        // Shown once the layout step has run, before the steps that follow it.
        EXPECT_EQ(seen[0].stepsBefore.back(), "SizeObjects");
        app().closeMainWindow();
        flush();
        QDir(dataFolder()).removeRecursively();
    }
}

TEST_F(Window1LifeTest, ResizingLaysOutAgainAndReturnsToTheTabShown) {
    Window1* w = open();
    ASSERT_NE(w, nullptr);
    w->controls().Graphs()->setValue(2);
    std::vector<int> tabs;
    const auto previous = w->controls().Graphs()->onChange;
    w->controls().Graphs()->onChange = [&tabs, w, previous] {
        tabs.push_back(w->controls().Graphs()->value());
        if (previous) {
            previous();
        }
    };
    steps.clear();
    w->resize(w->width() + 120, w->height() + 80);
    flush();
    EXPECT_EQ(steps, (std::vector<std::string>{"SizeObjects", "Chart", "ProgressChart",
                                               "TechniqueChart", "MonthChart", "tab cycle"}));
    EXPECT_EQ(tabs, (std::vector<int>{4, 3, 2}));
    EXPECT_EQ(w->controls().Graphs()->value(), 2);
}

TEST_F(Window1LifeTest, RestoringRedrawsWithoutTheTabCycle) {
    Window1* w = open();
    ASSERT_NE(w, nullptr);
    steps.clear();
    w->setWindowState(Qt::WindowMinimized);
    flush();
    w->setWindowState(Qt::WindowNoState);
    flush();
    EXPECT_EQ(steps, (std::vector<std::string>{"SizeObjects", "Chart", "ProgressChart",
                                               "TechniqueChart", "MonthChart"}));
}

// How the set and lap tables look: the heading row's font, the rows' font and the widths
// their columns were fitted to.
struct TablesLook {
    struct Table {
        int headingPixels;
        int rowPixels;
        QString widths;
        bool operator==(const Table&) const = default;
    };
    Table sets;
    Table laps;
    bool operator==(const TablesLook&) const = default;
};

void PrintTo(const TablesLook::Table& t, std::ostream* os) {
    *os << "headings " << t.headingPixels << " px, rows " << t.rowPixels << " px, widths "
        << t.widths.toStdString();
}

void PrintTo(const TablesLook& look, std::ostream* os) {
    *os << "sets (";
    PrintTo(look.sets, os);
    *os << "), laps (";
    PrintTo(look.laps, os);
    *os << ")";
}

TablesLook tablesLook(Window1& w) {
    const auto of = [](const ListBox& table) {
        return TablesLook::Table{table.horizontalHeader()->font().pixelSize(),
                                 table.font().pixelSize(), table.columnWidths()};
    };
    return {of(*w.controls().SetDetails()), of(*w.controls().LapDetails())};
}

// The window's size gives its tables one look, whether it opened at that size, opened in it
// after a language switch or came back to it from another size.
TEST_F(Window1LifeTest, TheSetAndLapTablesLookAsAResizeToTheSameSizeLeavesThem) {
    // The tables' look at the window's size after a resize away and back.
    const auto lookAfterResizeAndBack = [](Window1& w) {
        const QSize size = w.size();
        w.resize(1500, 950);
        flush();
        w.resize(size);
        flush();
        return tablesLook(w);
    };
    // The Sets and Laps panels as they are met, for people to look at.
    const auto saveTables = [](Window1& w, const QString& when) {
        TabPanel* panel = w.controls().LogPanel();
        const int shown = panel->value();
        for (const auto& [page, name] : {std::pair(2, "sets"), std::pair(3, "laps")}) {
            panel->setValue(page);
            flush();
            saveScreenshot(&w, QStringLiteral("tables-first-size-%1-%2").arg(when, name));
        }
        panel->setValue(shown);
        flush();
    };
    Window1* w = open();
    ASSERT_NE(w, nullptr);
    const TablesLook opened = tablesLook(*w);
    saveTables(*w, QStringLiteral("start-en"));
    // At the first size the rows are 8 px; the headings are drawn at the rows' size.
    EXPECT_EQ(opened.sets.rowPixels, 8);
    EXPECT_EQ(opened.sets.headingPixels, opened.sets.rowPixels);
    EXPECT_EQ(opened, lookAfterResizeAndBack(*w)) << "after the start";
    const struct {
        const char* caption;
        const char* code;
    } switches[] = {
        {"Deutsch", "de"}, {"Fran\u00e7ais", "fr"}, {"Espa\u00f1ol", "es"}, {"English", "en"}};
    for (const auto& [language, code] : switches) {
        QAction* item = nullptr;
        for (QAction* a : menuBarOf(w)->menu("LanguagesMenu")->actions()) {
            if (a->text() == QString::fromUtf8(language)) {
                item = a;
            }
        }
        ASSERT_NE(item, nullptr) << language;
        item->trigger();
        flush();
        w = app().mainWindow();
        ASSERT_NE(w, nullptr) << language;
        const TablesLook switched = tablesLook(*w);
        saveTables(*w, QString::fromLatin1(code));
        EXPECT_EQ(switched, lookAfterResizeAndBack(*w)) << "after the switch to " << language;
    }
}

TEST_F(Window1LifeTest, ClosingStopsTheTimersAndTheWindowIsGoneAtOnce) {
    QPointer<Window1> w = open();
    ASSERT_TRUE(w);
    w->state().Selectedset = 4;
    w->close();
    // Closed but not yet deleted: it no longer counts as the main window.
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isClosing());
    EXPECT_EQ(app().mainWindow(), nullptr);
    for (QTimer* timer : w->findChildren<QTimer*>()) {
        EXPECT_FALSE(timer->isActive()) << timer->objectName().toStdString();
    }
    flush();
    EXPECT_TRUE(w.isNull());

    // The next main window starts afresh.
    Window1* again = app().showMainWindow();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->state().Selectedset, -1);
    EXPECT_EQ(app().mainWindow(), again);
}

TEST_F(Window1LifeTest, AWindowClosedWhileItOpensStopsOpeningAndOutlivesItsOwnSteps) {
    storeLanguage("7");
    // Runs inside the first pause of the open event's tab cycle.
    QTimer::singleShot(0, &app(), [this] {
        if (Window1* w = app().mainWindow()) {
            w->close();
        }
    });
    app().Event_Open();
    EXPECT_EQ(app().mainWindow(), nullptr);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), "tab cycle");
    flush();
    // A new main window can open at once.
    ASSERT_NE(app().showMainWindow(), nullptr);
}

// Without the FTDI bridge's driver the port query says so on the pod's status line, in the
// chosen language, finds no port and leaves the charging polarity alone.
TEST_F(Window1LifeTest, TheFtdiPortQueryWithoutTheDriverSaysSoOnTheStatusLine) {
    if (QLibrary(QLatin1String(kFtdiLibrary)).load()) {
        GTEST_SKIP() << "this machine has the FTDI driver installed";
    }
    Window1* w = open("9");  // French
    ASSERT_NE(w, nullptr);
    w->state().link.ChargeNormal = false;
    EXPECT_EQ(w->FTDICOM(), QString());
    EXPECT_EQ(w->controls().PodConnectLabel()->text(), languageText(texts::FtdiNotAvailable));
    EXPECT_EQ(
        languageText(texts::FtdiNotAvailable),
        QStringLiteral("Bibliothèque du pilote FTDI introuvable : le pilote est-il installé ?"));
    EXPECT_FALSE(w->state().link.ChargeNormal);
}

}  // namespace
}  // namespace lanewise::testing
