// The club members window through the running program: its list, keys and buttons, and the
// main window reopened on each member's own master log and settings.
#include "support/AppFixture.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "export/online/LapcloudSettingsWindow.h"
#include "mainwindow/Window1.h"
#include "platform/Files.h"
#include "platform/widgets/ListBox.h"
#include "settings/SetUpWindow.h"
#include "settings/club/ClubWindow.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <optional>

namespace lanewise::testing {
namespace {

using settings::club::ClubWindow;

// Drives the club window with simulated clicks and keys and checks the outcome in the shown rows,
// the list file, the members' files, the messages told and the main window. A test first fills the
// data folder with giveClub, give or putList, then calls open to start the main window on a
// member, and then club to bring up the club window. That order matters, because the windows read
// the files as they open. Choosing another member replaces the main window and closes the club
// window, so pointers to both are fetched anew after a switch. The count in opens tells whether a
// path reopened the main window.
class ClubWindowTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The observer belongs to the Window1 class, not to one window, so it also sees the
        // windows that a member switch creates. It holds this, which is why TearDown has to
        // replace it before the fixture goes away.
        Window1::setStepObserver([this](const char* step) {
            // The step comes as a C string, so its characters are compared, not its address.
            if (std::strcmp(step, "debug log") == 0) {
                ++opens;
            }
        });
    }
    void TearDown() override {
        // The observer goes first, so nothing that happens while the windows close can reach it or
        // change the count.
        Window1::setStepObserver({});
        // The club window is reached through one shared instance that outlives a test, so a window
        // left open here would be found by the next test. Tests whose last step already closed it
        // come through here as well.
        ClubWindow::instance().close();
        flush();
        AppFixture::TearDown();
    }

    // Copies fixture files into the data folder.
    static void give(const QStringList& names) {
        // A failed ASSERT returns from this helper only; the calling test carries on with whatever
        // was copied so far.
        ASSERT_TRUE(ensureDataFolder());
        for (const QString& name : names) {
            // QFile::copy refuses to overwrite, so a file left from an earlier round is removed
            // first. The result is ignored because there is often nothing to remove.
            QFile::remove(dataFile(name));
            ASSERT_TRUE(QFile::copy(QStringLiteral(LANEWISE_TEST_DATA "/settings/club/") + name,
                                    dataFile(name)))
                << name.toStdString();
        }
    }
    static void putList(const QByteArray& bytes) {
        ASSERT_TRUE(ensureDataFolder());
        // WriteOnly empties an existing file, so the bytes given are the whole list afterwards.
        // The file is closed at the end of the scope, before a window can read it.
        QFile file(dataFile("ClubMembers.csv"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray listFile() {
        return readFileBytes(dataFile("ClubMembers.csv")).value_or("<missing>");
    }
    static bool has(const QString& name) { return QFileInfo::exists(dataFile(name)); }

    // The shared files and Tom's and Anna's, with Tom, Anna and Bea listed.
    void giveClub() {
        // Each log holds a different number of entries: one in the shared log, two in Tom's, three
        // in Anna's. The tests use logCount() to tell whose log was loaded. Bea is listed but gets
        // no files.
        give({"MasterLog.csv", "Users1.csv", "MasterLog-Tom.csv", "Users1-Tom.csv",
              "MasterLog-Anna.csv", "Users1-Anna.csv"});
        putList("Tom,Anna,Bea");
    }

    // The member is set before the window opens, since the start picks the log and settings by it.
    // An empty member means the shared files.
    Window1* open(const QString& member = {}) {
        app().state.ClubMember = member;
        Window1* w = openMainWindow();
        messages.clear();  // the start's own messages are not the test's
        // The start just made passes the observed step too, so the count begins again here and
        // later shows reopenings only.
        opens = 0;
        return w;
    }
    // Asks the application for the main window on each call, because a switch replaces it. Gives
    // null when there is no main window or no club window came up; an open club window is returned
    // again.
    ClubWindow* club() {
        Window1* w = app().mainWindow();
        if (!w) {
            return nullptr;
        }
        w->runCommand("ClubSetup");
        return ClubWindow::instance().find();
    }

    // The names in the order shown, which is sorted and so can differ from the order in the list
    // file.
    static QStringList rows(const ClubWindow& c) {
        QStringList texts;
        for (int row = 0; row < c.Nameslist()->rowCount(); ++row) {
            texts << c.Nameslist()->cell(row, 0);
        }
        return texts;
    }
    // The selected names from top to bottom, whatever order they were clicked in: Anna comes
    // before Tom.
    static QStringList selected(const ClubWindow& c) {
        QStringList texts;
        for (int row = 0; row < c.Nameslist()->rowCount(); ++row) {
            if (c.Nameslist()->isRowSelected(row)) {
                texts << c.Nameslist()->cell(row, 0);
            }
        }
        return texts;
    }
    // Matches the text exactly, including upper and lower case, and gives -1 when no row has it.
    // clickRow stops on -1, while rowCentre takes the row as it is.
    static int rowOf(const ClubWindow& c, const QString& name) {
        for (int row = 0; row < c.Nameslist()->rowCount(); ++row) {
            if (c.Nameslist()->cell(row, 0) == name) {
                return row;
            }
        }
        return -1;
    }
    // The point is in the viewport's coordinates, so mouse events that use it must be sent to the
    // viewport and not to the list itself.
    static QPoint rowCentre(const ClubWindow& c, int row) {
        return c.Nameslist()->visualRect(c.Nameslist()->model()->index(row, 0)).center();
    }
    // A click on a row; with control held, the row is added to the selection.
    static void clickRow(ClubWindow& c, const QString& name,
                         Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const int row = rowOf(c, name);
        ASSERT_GE(row, 0) << name.toStdString();
        QTest::mouseClick(c.Nameslist()->viewport(), Qt::LeftButton, modifiers, rowCentre(c, row));
    }
    // Item views make a cell's editor a child of their viewport, so it is looked for there. Null
    // means that no edit is open.
    static QLineEdit* cellEditor(const ClubWindow& c) {
        flush();
        return c.Nameslist()->viewport()->findChild<QLineEdit*>();
    }
    // Types a new name into the open cell editor and ends the edit with Return.
    static void typeIntoCell(ClubWindow& c, const QString& text) {
        QLineEdit* editor = cellEditor(c);
        ASSERT_NE(editor, nullptr);
        // Replaces the whole text whatever is selected in the editor, and so can also leave it
        // empty, which typed keys could not do for the empty name tried below.
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        flush();
    }
    // Sends the key to the list itself, even while a cell editor is open. Taking the focus first
    // can end such an edit.
    static void keyOnList(ClubWindow& c, Qt::Key key,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        c.Nameslist()->setFocus();
        QTest::keyClick(c.Nameslist(), key, modifiers);
        flush();
    }
    // Makes the pod timers of a window run for an hour, so that only a stop ends them.
    static void runPodTimers(Window1& w) {
        for (QTimer* t : {w.controls().HrConnect(), w.controls().initialplugin(),
                          w.controls().ChargeLoopTimer()}) {
            t->start(3600 * 1000);
        }
    }
    // True only while all three timers run, so stopping any one of them is noticed.
    static bool podTimersRun(const Window1& w) {
        return w.controls().HrConnect()->isActive() && w.controls().initialplugin()->isActive() &&
               w.controls().ChargeLoopTimer()->isActive();
    }

    // How often the main window has passed the observed step of its start since open() returned; 0
    // means it was not opened again.
    int opens = 0;
};

TEST_F(ClubWindowTest, TheListOpensSortedWithTheCurrentMemberMarked) {
    struct Case {
        // No value means that no list file exists, as opposed to an empty file. Both give an empty
        // list.
        std::optional<QByteArray> file;
        QString current;
        QStringList names;
        QStringList rows;
        QStringList selected;
    };
    // Names are split at commas and kept as they stand: " Tom,,Bea " gives " Tom", an empty name
    // and "Bea ", which sort to the empty name, " Tom", "Bea ", as a blank sorts before letters.
    // An empty file gives no names, not one empty name. The current member is found in any letter
    // case, so "tom" marks Tom.
    const Case cases[] = {
        {"Tom,Anna,Bea", "", {"Tom", "Anna", "Bea"}, {"Anna", "Bea", "Tom"}, {}},
        {"Tom,Anna,Bea", "tom", {"Tom", "Anna", "Bea"}, {"Anna", "Bea", "Tom"}, {"Tom"}},
        {std::nullopt, "", {}, {}, {}},
        {"", "", {}, {}, {}},
        {" Tom,,Bea ", "Bea ", {" Tom", "", "Bea "}, {"", " Tom", "Bea "}, {"Bea "}},
    };
    for (const Case& c : cases) {
        // GoogleTest has already called SetUp once and calls TearDown once more after the body.
        // Both must therefore bear two calls in a row, here and in the other tests that loop this
        // way.
        SetUp();
        if (c.file) {
            putList(*c.file);
        }
        open(c.current);
        ClubWindow* w = club();
        ASSERT_NE(w, nullptr);
        const std::string what = c.file.value_or("<missing>").toStdString();
        EXPECT_EQ(w->Names(), c.names) << what;
        EXPECT_EQ(rows(*w), c.rows) << what;
        EXPECT_EQ(selected(*w), c.selected) << what;
        // Opening the window writes nothing: odd blanks stay in the file, and a missing list is
        // not created.
        EXPECT_EQ(listFile(), c.file.value_or("<missing>")) << what;
        EXPECT_TRUE(messages.isEmpty()) << what;
        EXPECT_EQ(opens, 0) << what;
        TearDown();
    }
}

TEST_F(ClubWindowTest, TheWindowShowsItsTextsAndAddsTypedNamesLastInTheFile) {
    putList("Tom,Anna,Bea");
    open();
    ClubWindow* w = club();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), languageText(texts::ClubWindowTitle));
    EXPECT_EQ(w->Label1()->text(), languageText(texts::ClubNameLabel));
    EXPECT_EQ(w->CancelButton()->text(), languageText(texts::ClubExitClubMode));
    EXPECT_EQ(w->AddName()->text(), languageText(texts::ClubAddName));
    EXPECT_EQ(w->SelectButton()->text(), languageText(texts::ClubSelect));
    EXPECT_EQ(w->DeleteButton()->text(), languageText(texts::ClubDeleteName));
    EXPECT_EQ(w->size(), QSize(490, 550));
    EXPECT_EQ(w->Nameslist()->geometry(), QRect(20, 46, 450, 460));
    EXPECT_EQ(w->AddName()->geometry(), QRect(20, 518, 95, 22));

    // Return adds nothing while the field is empty.
    EXPECT_FALSE(w->AddName()->isEnabled());
    QTest::keyClick(w->NameField(), Qt::Key_Return);
    EXPECT_EQ(listFile(), QByteArray("Tom,Anna,Bea"));
    // The button follows the field at each key: one letter enables it, and taking that letter back
    // disables it.
    QTest::keyClicks(w->NameField(), "C");
    EXPECT_TRUE(w->AddName()->isEnabled());
    QTest::keyClick(w->NameField(), Qt::Key_Backspace);
    EXPECT_FALSE(w->AddName()->isEnabled());
    QTest::keyClicks(w->NameField(), "Carl");
    QTest::keyClick(w->NameField(), Qt::Key_Return);
    flush();
    // The new name goes to the end of the file, while the list shows it in its sorted place
    // between Bea and Tom.
    EXPECT_EQ(listFile(), QByteArray("Tom,Anna,Bea,Carl"));
    EXPECT_EQ(rows(*w), QStringList({"Anna", "Bea", "Carl", "Tom"}));
    EXPECT_EQ(w->NameField()->text(), "");
    EXPECT_FALSE(w->AddName()->isEnabled());

    // A duplicate in other letters and a name that cannot name files are refused.
    for (const auto& [name, message] :
         {std::pair{"anna", texts::ClubNameExists}, std::pair{"a/b", texts::ClubNameRefused},
          std::pair{"   ", texts::ClubNameRefused}}) {
        messages.clear();
        QTest::keyClicks(w->NameField(), name);
        // Clicking a disabled button does nothing in Qt, so the message for the three blanks also
        // shows that blanks are enough to enable it. The name is judged only at the click.
        w->AddName()->click();
        flush();
        EXPECT_EQ(messages, QStringList{languageText(message)}) << name;
        EXPECT_EQ(w->NameField()->text(), "") << name;
    }
    EXPECT_EQ(listFile(), QByteArray("Tom,Anna,Bea,Carl"));

    // Widening the window widens the list and the field and moves the buttons.
    w->resize(590, 650);
    // The window grew from 490 by 550 to 590 by 650, so the list gains 100 each way. The field and
    // the exit button keep the right margin of 20: 69 + 501 and 451 + 119 both end at 570. The
    // button row moves down from 518 to 618.
    EXPECT_EQ(w->Nameslist()->geometry(), QRect(20, 46, 550, 560));
    EXPECT_EQ(w->NameField()->geometry(), QRect(69, 12, 501, 22));
    EXPECT_EQ(w->CancelButton()->geometry(), QRect(451, 618, 119, 22));

    // The command again brings the same window, its list not read again.
    putList("Zed");
    EXPECT_EQ(club(), w);
    EXPECT_EQ(rows(*w), QStringList({"Anna", "Bea", "Carl", "Tom"}));

    // The close button changes nothing.
    Window1* main = app().mainWindow();
    w->close();
    flush();
    EXPECT_EQ(app().mainWindow(), main);
    EXPECT_EQ(opens, 0);
    EXPECT_EQ(app().state.ClubMember, "");
}

TEST_F(ClubWindowTest, SelectingAMemberReopensTheMainWindowOnTheirLogAndTitle) {
    giveClub();
    Window1* shared = open();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->state().yeararray.logCount(), 1);
    EXPECT_EQ(shared->windowTitle(), "LanewisePro - Shared");

    // From the list, by the Select button: no watch user is named, so the member's name is
    // the title.
    ClubWindow* w = club();
    ASSERT_NE(w, nullptr);
    clickRow(*w, "Tom");
    w->SelectButton()->click();
    flush();
    Window1* tom = app().mainWindow();
    ASSERT_NE(tom, nullptr);
    EXPECT_NE(tom, shared);
    // One choice must open the main window exactly once, not once for leaving the old member and
    // again for the new one.
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(app().state.ClubMember, "Tom");
    EXPECT_EQ(tom->state().yeararray.logCount(), 2);
    EXPECT_EQ(tom->windowTitle(), "LanewisePro - Tom");
    // Tom has a settings file, so no settings window is put in front of him; compare Carl below.
    EXPECT_EQ(tom->setUpWindow(), nullptr);
    EXPECT_EQ(ClubWindow::instance().find(), nullptr);

    // By the keypad Enter key; Anna's settings name her, and that title stays.
    w = club();
    ASSERT_NE(w, nullptr);
    // The window was closed by the choice and is made anew here, so the marked row comes from the
    // current member and not from the earlier click.
    EXPECT_EQ(selected(*w), QStringList{"Tom"});
    clickRow(*w, "Anna");
    // Qt::Key_Enter is the key on the number pad; the main one is Qt::Key_Return.
    keyOnList(*w, Qt::Key_Enter, Qt::KeypadModifier);
    Window1* anna = app().mainWindow();
    // club() does not reset the count, so it runs on through this test: 1 after Tom, 2 here, 3
    // after the typed name.
    EXPECT_EQ(opens, 2);
    EXPECT_EQ(app().state.ClubMember, "Anna");
    EXPECT_EQ(anna->state().yeararray.logCount(), 3);
    EXPECT_EQ(anna->windowTitle(), "LanewisePro - Anna Berg");

    // A typed name in other letters is the member under their stored spelling; a new one is
    // added and gets files of their own.
    w = club();
    // Anna's row is marked as the current member's at this point, so the switch to Tom shows that
    // a typed name goes before the selected row.
    QTest::keyClicks(w->NameField(), "TOM");
    w->SelectButton()->click();
    flush();
    // The message does not stop the switch. As messages have been gathered since open(), this also
    // shows that the two earlier switches told nothing.
    EXPECT_EQ(messages, QStringList{languageText(texts::ClubNameExists)});
    EXPECT_EQ(app().state.ClubMember, "Tom");
    EXPECT_EQ(app().mainWindow()->state().yeararray.logCount(), 2);
    EXPECT_FALSE(has("MasterLog-TOM.csv"));
    EXPECT_EQ(opens, 3);

    w = club();
    QTest::keyClicks(w->NameField(), "Carl");
    w->SelectButton()->click();
    flush();
    EXPECT_EQ(listFile(), QByteArray("Tom,Anna,Bea,Carl"));
    EXPECT_EQ(app().state.ClubMember, "Carl");
    // A new member starts with an empty log and not with a copy of the shared one, which has one
    // entry.
    EXPECT_EQ(app().mainWindow()->state().yeararray.logCount(), 0);
    EXPECT_EQ(app().mainWindow()->windowTitle(), "LanewisePro - Carl");
    EXPECT_TRUE(has("MasterLog-Carl.csv"));
    EXPECT_TRUE(has("Users1-Carl.csv"));
    // A member without settings of their own gets the settings window to fill them in.
    const settings::SetUpWindow* carlsSettings = app().mainWindow()->setUpWindow();
    ASSERT_NE(carlsSettings, nullptr);
    EXPECT_TRUE(carlsSettings->isVisible());
    // Opening the new member's empty log must leave the shared log as it was, byte for byte.
    EXPECT_EQ(readFileBytes(dataFile("MasterLog.csv")),
              readFileBytes(QStringLiteral(LANEWISE_TEST_DATA "/settings/club/MasterLog.csv")));
}

TEST_F(ClubWindowTest, ANameWithAnEmojiIsAMemberWithFilesOfTheirOwn) {
    giveClub();
    open();
    // A swimmer, a skin tone and a gender, joined.
    const QString name = QString::fromUcs4(U"Mia \U0001F3CA\U0001F3FD\u200D\u2640\uFE0F");
    ClubWindow* w = club();
    ASSERT_NE(w, nullptr);
    // The name is set in one piece, since keyClicks sends one UTF-16 unit at a time and would
    // split the two code points above U+FFFF.
    w->NameField()->setText(name);
    w->SelectButton()->click();
    flush();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    // The list is written as UTF-8 with every code point kept, the joiner and the variation
    // selector included.
    EXPECT_EQ(listFile(), "Tom,Anna,Bea," + name.toUtf8());
    EXPECT_EQ(app().state.ClubMember, name);
    EXPECT_EQ(app().mainWindow()->windowTitle(), "LanewisePro - " + name);
    EXPECT_TRUE(has("MasterLog-" + name + ".csv"));
    EXPECT_TRUE(has("Users1-" + name + ".csv"));
    w = club();
    ASSERT_NE(w, nullptr);
    // This window has read the name back from the file, so a marked row means that it still equals
    // the name held in the state.
    EXPECT_EQ(selected(*w), QStringList{name});
}

TEST_F(ClubWindowTest, ExitClubModeReturnsToTheSharedFiles) {
    // Outside club mode too the main window is opened again.
    for (const auto& [member, byEscape] :
         {std::pair{"Tom", false}, std::pair{"Tom", true}, std::pair{"", false}}) {
        SetUp();
        giveClub();
        Window1* before = open(member);
        ASSERT_NE(before, nullptr);
        // The first character of "" is its closing zero, so the empty member expects the one entry
        // of the shared log, and Tom expects two.
        EXPECT_EQ(before->state().yeararray.logCount(), *member ? 2 : 1);
        ClubWindow* w = club();
        ASSERT_NE(w, nullptr);
        if (byEscape) {
            keyOnList(*w, Qt::Key_Escape);
        } else {
            w->CancelButton()->click();
            flush();
        }
        EXPECT_EQ(app().state.ClubMember, "");
        Window1* shared = app().mainWindow();
        ASSERT_NE(shared, nullptr);
        EXPECT_NE(shared, before);
        // The count is 1 for the empty member as well: leaving club mode reopens even when the
        // shared files were already in use, unlike choosing the current member again.
        EXPECT_EQ(opens, 1);
        EXPECT_EQ(shared->state().yeararray.logCount(), 1);
        EXPECT_EQ(shared->windowTitle(), "LanewisePro - Shared");
        EXPECT_EQ(listFile(), QByteArray("Tom,Anna,Bea"));
        EXPECT_EQ(ClubWindow::instance().find(), nullptr);
        // Leaving club mode changes only who is current. The list and the member's files stay, so
        // the member can be chosen again later.
        EXPECT_TRUE(has("MasterLog-Tom.csv"));
        TearDown();
    }
}

TEST_F(ClubWindowTest, PathsThatDoNotReopenKeepThePodTimers) {
    struct Case {
        const char* what;
        std::function<void(ClubWindow&)> act;
        // Read once the language table is loaded.
        std::function<QStringList()> messages;
        // Whether the club window is still open afterwards. Only choosing the current member
        // closes it, because that counts as a finished choice.
        bool clubOpen;
    };
    const Case cases[] = {
        {"nothing selected or typed",
         [](ClubWindow& w) {
             // The current member's row is marked when the window opens, so it has to be cleared
             // to have nothing selected.
             w.Nameslist()->clearSelection();
             w.SelectButton()->click();
         },
         [] { return QStringList{languageText(texts::ClubNothingSelected)}; }, true},
        {"the current member chosen again in other letters",
         [](ClubWindow& w) {
             // Tom's row is already marked, so changing its text alone makes the choice read
             // "TOM". It is compared with the current member regardless of letter case, and
             // nothing is reopened.
             w.Nameslist()->setCell(rowOf(w, "Tom"), 0, "TOM");
             w.SelectButton()->click();
         },
         [] { return QStringList(); }, false},
        {"a typed name that cannot name files",
         [](ClubWindow& w) {
             // A member's name becomes part of file names, where a slash would point into another
             // folder.
             QTest::keyClicks(w.NameField(), "../Tom");
             w.SelectButton()->click();
         },
         [] { return QStringList{languageText(texts::ClubNameRefused)}; }, true},
        {"another member deleted",
         [this](ClubWindow& w) {
             // The question is asked during the click, so the answer has to be in place before it.
             answer = MessageAnswer::Yes;
             clickRow(w, "Anna");
             w.DeleteButton()->click();
         },
         [] {
             return QStringList{languageText(texts::ClubDeleteOneBefore) + " Anna " +
                                languageText(texts::ClubDeleteOneAfter)};
         },
         true},
        {"another member renamed",
         [](ClubWindow& w) {
             clickRow(w, "Anna");
             QTest::mouseDClick(w.Nameslist()->viewport(), Qt::LeftButton, {},
                                rowCentre(w, rowOf(w, "Anna")));
             typeIntoCell(w, "Anne");
         },
         [] { return QStringList(); }, true},
    };
    for (const Case& c : cases) {
        SetUp();
        giveClub();
        Window1* tom = open("Tom");
        ASSERT_NE(tom, nullptr);
        // The timers are started on the window that is expected to stay, before the club window
        // opens, so that opening it is covered too.
        runPodTimers(*tom);
        ClubWindow* w = club();
        ASSERT_NE(w, nullptr);
        c.act(*w);
        flush();
        EXPECT_EQ(messages, c.messages()) << c.what;
        EXPECT_EQ(app().mainWindow(), tom) << c.what;
        EXPECT_EQ(opens, 0) << c.what;
        EXPECT_TRUE(podTimersRun(*tom)) << c.what;
        EXPECT_EQ(app().state.ClubMember, "Tom") << c.what;
        EXPECT_EQ(ClubWindow::instance().find() != nullptr, c.clubOpen) << c.what;
        TearDown();
    }
}

TEST_F(ClubWindowTest, DeletingTheCurrentMemberReopensOnceOnTheSharedFiles) {
    giveClub();
    Window1* tom = open("Tom");
    ClubWindow* w = club();
    ASSERT_NE(w, nullptr);

    // The Delete key with no row selected asks nothing; No keeps everything.
    w->Nameslist()->clearSelection();
    keyOnList(*w, Qt::Key_Delete);
    EXPECT_TRUE(messages.isEmpty());
    clickRow(*w, "Anna");
    // A plain click would drop Anna from the selection; with control held both rows are selected.
    clickRow(*w, "Tom", Qt::ControlModifier);
    EXPECT_EQ(selected(*w), QStringList({"Anna", "Tom"}));
    answer = MessageAnswer::No;
    keyOnList(*w, Qt::Key_Delete);
    // Several members are asked about once, with a text that names none of them; a single member
    // is named in the question.
    EXPECT_EQ(messages, QStringList{languageText(texts::ClubDeleteSeveral)});
    EXPECT_EQ(listFile(), QByteArray("Tom,Anna,Bea"));
    EXPECT_EQ(app().mainWindow(), tom);

    messages.clear();
    answer = MessageAnswer::Yes;
    // Answering No left both rows selected, so the same two members are asked about again.
    keyOnList(*w, Qt::Key_Delete);
    EXPECT_EQ(messages, QStringList{languageText(texts::ClubDeleteSeveral)});
    EXPECT_EQ(listFile(), QByteArray("Bea"));
    for (const char* gone :
         {"MasterLog-Tom.csv", "Users1-Tom.csv", "MasterLog-Anna.csv", "Users1-Anna.csv"}) {
        EXPECT_FALSE(has(gone)) << gone;
    }
    // Two members are deleted but only Tom was current, so there is one reopening and not one for
    // each name.
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(app().state.ClubMember, "");
    Window1* shared = app().mainWindow();
    ASSERT_NE(shared, nullptr);
    EXPECT_NE(shared, tom);
    EXPECT_EQ(shared->state().yeararray.logCount(), 1);
    EXPECT_EQ(shared->windowTitle(), "LanewisePro - Shared");
    // Unlike a choice, deleting keeps the club window open, even though the main window behind it
    // was replaced.
    EXPECT_EQ(ClubWindow::instance().find(), w);
    EXPECT_EQ(rows(*w), QStringList{"Bea"});
}

// The forward-delete key held as a rename edit starts deletes the selected member instead,
// after the question; without the key the edit goes on.
TEST_F(ClubWindowTest, TheDeleteKeyHeldAsARenameStartsDeletesTheSelectedMember) {
    const struct {
        const char* what;
        bool held;
        // Does not matter in the first case, where no question is asked.
        MessageAnswer answer;
        bool asked;
        // The list right after the double-click on Anna. Deleting keeps the file's own order,
        // "Tom,Bea", while a later rename writes the order of the rows, "Bo,Tom".
        QByteArray list;
        bool editing;
        QByteArray renamed;  // the list file after Bea's rename, in the rows' order
    } cases[] = {
        {"no key", false, MessageAnswer::Yes, false, "Tom,Anna,Bea", true, "Anna,Bo,Tom"},
        {"key held, No", true, MessageAnswer::No, true, "Tom,Anna,Bea", false, "Anna,Bo,Tom"},
        {"key held, Yes", true, MessageAnswer::Yes, true, "Tom,Bea", false, "Bo,Tom"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        giveClub();
        open();
        ClubWindow* w = club();
        ASSERT_NE(w, nullptr);
        w->show();
        // Qt gives a widget the keyboard focus only in the active window.
        QApplication::setActiveWindow(w);
        w->Nameslist()->clearSelection();
        answer = c.answer;
        if (c.held) {
            // With no row selected the press itself deletes nothing.
            w->Nameslist()->setFocus();
            // A press without a release, so the key counts as held until the release further down.
            QTest::keyPress(w->Nameslist(), Qt::Key_Delete);
            flush();
            ASSERT_TRUE(messages.isEmpty());
        }
        QTest::mouseDClick(w->Nameslist()->viewport(), Qt::LeftButton, {},
                           rowCentre(*w, rowOf(*w, "Anna")));
        flush();
        const QStringList asked{languageText(texts::ClubDeleteOneBefore) +
                                QStringLiteral(" Anna ") + languageText(texts::ClubDeleteOneAfter)};
        EXPECT_EQ(messages, c.asked ? asked : QStringList());
        EXPECT_EQ(listFile(), c.list);
        // The files follow the list: they are there as long as Anna is listed and go when she is
        // deleted.
        EXPECT_EQ(has("MasterLog-Anna.csv"), c.list.contains("Anna"));
        EXPECT_EQ(w->Nameslist()->isEditing(), c.editing);
        EXPECT_EQ(w->editcell(), c.editing ? rowOf(*w, "Anna") : -1);
        if (!c.editing && c.list.contains("Anna")) {
            // After No the row is still there, and its cell must not be left editable by the
            // rename that was cut short. After Yes there is no row to look at.
            EXPECT_NE(w->Nameslist()->cellType(rowOf(*w, "Anna"), 0), ListBox::TypeEditable);
        }
        if (c.editing) {
            // Gives up Anna's edit without storing it, so the rename of Bea starts with no editor
            // open.
            QTest::keyClick(cellEditor(*w), Qt::Key_Escape);
            flush();
        }

        // Once the key is let go, a rename starts as usual.
        if (c.held) {
            QTest::keyRelease(w->Nameslist(), Qt::Key_Delete);
        }
        messages.clear();
        QTest::mouseDClick(w->Nameslist()->viewport(), Qt::LeftButton, {},
                           rowCentre(*w, rowOf(*w, "Bea")));
        flush();
        // In the last case the answer is still Yes, so a key wrongly taken as held would delete
        // Bea here.
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_EQ(w->editcell(), rowOf(*w, "Bea"));
        typeIntoCell(*w, "Bo");
        EXPECT_EQ(listFile(), c.renamed);
        TearDown();
    }
}

TEST_F(ClubWindowTest, RenamingTheCurrentMemberReopensOnTheirLogsUnderTheNewName) {
    giveClub();
    Window1* tom = open("Tom");
    ClubWindow* w = club();
    ASSERT_NE(w, nullptr);
    const int row = rowOf(*w, "Tom");
    QTest::mouseDClick(w->Nameslist()->viewport(), Qt::LeftButton, {}, rowCentre(*w, row));
    EXPECT_EQ(w->editcell(), row);
    EXPECT_EQ(w->Editname(), "Tom");
    // No selecting by the keypad Enter key while a rename is under way.
    keyOnList(*w, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(opens, 0);
    // Moving the focus to the list may have ended the first edit, so a second double-click makes
    // sure of an open editor.
    QTest::mouseDClick(w->Nameslist()->viewport(), Qt::LeftButton, {}, rowCentre(*w, row));
    typeIntoCell(*w, "Ted");

    // The file keeps the rows' order as they stood during the edit.
    EXPECT_EQ(listFile(), QByteArray("Anna,Bea,Ted"));
    EXPECT_FALSE(has("MasterLog-Tom.csv"));
    EXPECT_FALSE(has("Users1-Tom.csv"));
    EXPECT_TRUE(has("Users1-Ted.csv"));
    EXPECT_EQ(app().state.ClubMember, "Ted");
    EXPECT_EQ(opens, 1);
    Window1* ted = app().mainWindow();
    ASSERT_NE(ted, nullptr);
    EXPECT_NE(ted, tom);
    // Two entries show that Tom's log was moved to the new name; a fresh log would have none.
    EXPECT_EQ(ted->state().yeararray.logCount(), 2);
    EXPECT_EQ(ted->windowTitle(), "LanewisePro - Ted");
    // Renaming keeps the same club window open and only replaces the main window.
    EXPECT_EQ(ClubWindow::instance().find(), w);
    EXPECT_EQ(rows(*w), QStringList({"Anna", "Bea", "Ted"}));
    EXPECT_EQ(w->editcell(), -1);
    EXPECT_EQ(w->Editname(), "");
    EXPECT_NE(w->Nameslist()->cellType(rowOf(*w, "Ted"), 0), ListBox::TypeEditable);

    // The cell is plain again: a click on it starts no edit.
    clickRow(*w, "Ted");
    EXPECT_FALSE(w->Nameslist()->isEditing());
}

// However the rename of the current member ends, the window that opens on their files carries
// the new name at once.
TEST_F(ClubWindowTest, RenamingTheCurrentMemberRetitlesTheMainWindowAtOnce) {
    enum class End { Return, Tab, OtherWindow };
    const struct {
        const char* what;
        End end;
    } cases[] = {
        {"Return", End::Return},
        {"Tab", End::Tab},
        {"the main window taking the focus", End::OtherWindow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // This loop closes the windows itself and does not run SetUp and TearDown, so files left
        // in the data folder have to be dealt with at the end of each round.
        closeAll();
        ClubWindow::instance().close();
        flush();
        giveClub();
        Window1* tom = open("Tom");
        ASSERT_NE(tom, nullptr);
        ASSERT_EQ(tom->windowTitle(), "LanewisePro - Tom");
        ClubWindow* w = club();
        ASSERT_NE(w, nullptr);
        w->show();
        // The editor can lose the focus only if its window was active to begin with, which the
        // last case depends on.
        QApplication::setActiveWindow(w);
        const int row = rowOf(*w, "Tom");
        QTest::mouseDClick(w->Nameslist()->viewport(), Qt::LeftButton, {}, rowCentre(*w, row));
        QLineEdit* editor = cellEditor(*w);
        ASSERT_NE(editor, nullptr);
        editor->setText("Ted");
        switch (c.end) {
            case End::Return:
                QTest::keyClick(editor, Qt::Key_Return);
                break;
            case End::Tab:
                QTest::keyClick(editor, Qt::Key_Tab);
                break;
            case End::OtherWindow:
                // The edit ends as the focus leaves, which closes this window.
                QApplication::setActiveWindow(tom);
                break;
        }
        flush();
        EXPECT_EQ(app().state.ClubMember, "Ted");
        Window1* ted = app().mainWindow();
        ASSERT_NE(ted, nullptr);
        EXPECT_EQ(ted->windowTitle(), "LanewisePro - Ted");
        // A rename is refused when a file of the new name exists, so Ted's files must go before
        // the next round renames Tom again. giveClub brings Tom's back.
        QFile::remove(dataFile("MasterLog-Ted.csv"));
        QFile::remove(dataFile("Users1-Ted.csv"));
    }
}

TEST_F(ClubWindowTest, TheContextMenuRenamesOnlyOverARow) {
    giveClub();
    Window1* tom = open("Tom");
    ClubWindow* w = club();
    ASSERT_NE(w, nullptr);
    ListBox* list = w->Nameslist();

    // Asks for the context menu at a place in the list's viewport; chooses the first item of
    // the menu shown, if one is.
    QStringList offered;
    auto contextMenuAt = [&](QPoint at) {
        offered.clear();
        // Queued before the event is sent, so that it can run while the menu is open: a menu that
        // waits for a choice holds up sendEvent until it is closed.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) {
                return;
            }
            for (QAction* a : menu->actions()) {
                offered << a->text();
            }
            // A menu just opened has no item highlighted, so Down moves to the first one and
            // Return chooses it.
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &event);
        // If no menu came up, the queued function may still be waiting; it gets its turn here,
        // before the caller looks at offered.
        flush();
    };

    // Below the last row: no menu.
    contextMenuAt(QPoint(10, list->viewport()->height() - 5));
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_EQ(w->editcell(), -1);

    clickRow(*w, "Anna");
    contextMenuAt(rowCentre(*w, rowOf(*w, "Anna")));
    EXPECT_EQ(offered, QStringList{languageText(texts::ClubRenameCommand)});
    EXPECT_EQ(w->editcell(), rowOf(*w, "Anna"));
    ASSERT_NE(cellEditor(*w), nullptr);
    cellEditor(*w)->setText("Anne");
    // The edit ends when the cell loses the focus.
    w->activateWindow();
    // Without an active window the focus would not really move, and the edit would stay open.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->NameField()->setFocus();
    flush();
    // The file now has the order of the rows, Anne first, and no longer Tom, Anna, Bea.
    EXPECT_EQ(listFile(), QByteArray("Anne,Bea,Tom"));
    EXPECT_TRUE(has("MasterLog-Anne.csv"));
    EXPECT_FALSE(has("MasterLog-Anna.csv"));
    EXPECT_EQ(rows(*w), QStringList({"Anne", "Bea", "Tom"}));
    // Another member's rename leaves the main window alone.
    EXPECT_EQ(app().mainWindow(), tom);
    EXPECT_EQ(opens, 0);

    // A double-click on no row starts no edit.
    list->clearSelection();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                       QPoint(10, list->viewport()->height() - 5));
    EXPECT_EQ(w->editcell(), -1);
    EXPECT_FALSE(list->isEditing());
}

TEST_F(ClubWindowTest, ARefusedRenameLeavesTheRowTheListAndTheFilesAsTheyWere) {
    struct Case {
        QString newName;
        // The texts expected for this name; empty when the rename ends without a word.
        std::vector<TextId> messages;
    };
    // A member's own name in other letters is dropped silently, while another member's name is
    // refused in any letter case. "Gone" is not in the list but is refused because a file of that
    // name exists.
    const Case cases[] = {
        {"ANNA", {}},
        {"", {texts::ClubNameRefused}},
        {"bea", {texts::ClubNameExists}},
        {"a/b", {texts::ClubNameRefused}},
        {"Gone", {texts::ClubRenameFileExists}},
    };
    for (const Case& c : cases) {
        SetUp();
        giveClub();
        give({"MasterLog-Tom.csv"});
        // Only the settings file of the new name is there, not a log, so one file in the way is
        // enough for a refusal.
        QFile::copy(dataFile("Users1-Tom.csv"), dataFile("Users1-Gone.csv"));
        open();
        ClubWindow* w = club();
        ASSERT_NE(w, nullptr);
        clickRow(*w, "Anna");
        QTest::mouseDClick(w->Nameslist()->viewport(), Qt::LeftButton, {},
                           rowCentre(*w, rowOf(*w, "Anna")));
        typeIntoCell(*w, c.newName);
        const std::string what = c.newName.toStdString();
        QStringList told;
        for (const TextId id : c.messages) {
            told << languageText(id);
        }
        EXPECT_EQ(messages, told) << what;
        EXPECT_EQ(rows(*w), QStringList({"Anna", "Bea", "Tom"})) << what;
        // A rename that went through would have written the rows' order, with Anna first. The old
        // order shows that the file was not written at all.
        EXPECT_EQ(listFile(), QByteArray("Tom,Anna,Bea")) << what;
        // For "Gone" only the settings file is in the way, so this also shows that the log was not
        // moved before the refusal.
        EXPECT_TRUE(has("MasterLog-Anna.csv")) << what;
        EXPECT_TRUE(has("Users1-Anna.csv")) << what;
        EXPECT_EQ(w->editcell(), -1) << what;
        EXPECT_NE(w->Nameslist()->cellType(rowOf(*w, "Anna"), 0), ListBox::TypeEditable) << what;
        EXPECT_EQ(opens, 0) << what;
        TearDown();
    }

    // An edit given up with Escape stores nothing and ends the edit.
    SetUp();
    giveClub();
    open();
    ClubWindow* w = club();
    ASSERT_NE(w, nullptr);
    clickRow(*w, "Bea");
    QTest::mouseDClick(w->Nameslist()->viewport(), Qt::LeftButton, {},
                       rowCentre(*w, rowOf(*w, "Bea")));
    QLineEdit* editor = cellEditor(*w);
    ASSERT_NE(editor, nullptr);
    editor->setText("Bo");
    QTest::keyClick(editor, Qt::Key_Escape);
    flush();
    EXPECT_EQ(rows(*w), QStringList({"Anna", "Bea", "Tom"}));
    EXPECT_EQ(w->editcell(), -1);
    EXPECT_EQ(listFile(), QByteArray("Tom,Anna,Bea"));
    // Escape in the editor ends only the edit; pressed on the list it would leave club mode and
    // close the window.
    EXPECT_NE(ClubWindow::instance().find(), nullptr);
}

TEST_F(ClubWindowTest, AListThatCannotBeReadIsToldAndNeverWrittenOver) {
    give({"MasterLog-Tom.csv", "Users1-Tom.csv"});
    // A folder under the list's name exists but cannot be opened as a file, which makes the list
    // unreadable rather than missing.
    ASSERT_TRUE(QDir(dataFolder()).mkdir("ClubMembers.csv"));
    open();
    ClubWindow* w = club();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(messages, QStringList{languageText(texts::ClubListUnreadable)});
    messages.clear();
    QTest::keyClicks(w->NameField(), "Tom");
    w->AddName()->click();
    // The refused add has emptied the field, so this click finds nothing typed and no row
    // selected. That is the middle one of the three messages; the name typed again after it brings
    // the third.
    w->SelectButton()->click();
    flush();
    QTest::keyClicks(w->NameField(), "Tom");
    w->SelectButton()->click();
    flush();
    EXPECT_EQ(messages, QStringList({languageText(texts::ClubListUnreadable),
                                     languageText(texts::ClubNothingSelected),
                                     languageText(texts::ClubListUnreadable)}));
    EXPECT_TRUE(QFileInfo(dataFile("ClubMembers.csv")).isDir());
    EXPECT_EQ(app().state.ClubMember, "");
    EXPECT_EQ(opens, 0);
    // Tom's files were there all along, yet he cannot be added or chosen while the list is
    // unreadable, and his files stay as they are.
    EXPECT_TRUE(has("MasterLog-Tom.csv"));
}

TEST_F(ClubWindowTest, NothingOfTheOldMemberOutlivesTheSwitch) {
    giveClub();
    // Both settings files are kept as bytes, so that any write during the switch shows up in the
    // comparison below.
    const QByteArray annaSettings = readFileBytes(dataFile("Users1-Anna.csv")).value_or("");
    const QByteArray tomSettings = readFileBytes(dataFile("Users1-Tom.csv")).value_or("");
    Window1* tom = open("Tom");
    ASSERT_NE(tom, nullptr);
    // The settings window and the account window it opens, both filled from Tom's settings
    // and changed without OK.
    tom->runCommand("SetUp");
    // A QPointer turns null when its window is deleted, so it can still be asked after the switch,
    // where a plain pointer would dangle.
    QPointer<settings::SetUpWindow> setUp = tom->setUpWindow();
    ASSERT_TRUE(setUp);
    setUp->findChild<QLineEdit*>("TextField1")->setText("Tom's name");
    setUp->findChild<QPushButton*>("LapcloudSettings")->click();
    QPointer<QWidget> account = tom->accountWindow();
    ASSERT_TRUE(account);
    account->findChild<QLineEdit*>("Usernamefield")->setText("tom@example.org");

    ClubWindow* w = club();
    ASSERT_NE(w, nullptr);
    clickRow(*w, "Anna");
    w->SelectButton()->click();
    flush();
    EXPECT_TRUE(setUp.isNull());
    EXPECT_TRUE(account.isNull());
    // The changed name and account were never confirmed, so they must reach neither Anna's file
    // nor, as a late save on closing, Tom's.
    EXPECT_EQ(readFileBytes(dataFile("Users1-Anna.csv")).value_or(""), annaSettings);
    EXPECT_EQ(readFileBytes(dataFile("Users1-Tom.csv")).value_or(""), tomSettings);
    Window1* anna = app().mainWindow();
    ASSERT_NE(anna, nullptr);
    EXPECT_EQ(anna->state().User1, "Anna Berg");
    // The new main window starts without the two windows; they are not carried over and filled
    // again for Anna.
    EXPECT_EQ(anna->setUpWindow(), nullptr);
    EXPECT_EQ(anna->accountWindow(), nullptr);
}

}  // namespace
}  // namespace lanewise::testing
