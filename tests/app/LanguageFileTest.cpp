// Reading the master language file into the tree, the language choice file, and the
// placeholder for positions the table does not hold.
#include "app/LanguageFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace lanewise {
namespace {

// Counted from 0, English is column 7 and Deutsch column 8; the column numbers passed to
// loadLanguageTable in these tests refer to these positions.
const char* kHeader = "Key,Window,,Control,,Handler,Id,English,Deutsch";

class LanguageFileTest : public ::testing::Test {
protected:
    // Puts the header above the given rows and returns the path. A second call with the same name
    // replaces the first table. The open is checked with EXPECT because ASSERT can't be used in a
    // function that returns a value.
    QString write(const QStringList& rows, const QString& name = "table.csv") {
        const QString path = dir.path() + "/" + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((QStringList{kHeader} + rows).join("\n").toUtf8() + "\n");
        return path;
    }
    void touch(const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QTemporaryDir dir;
};

// A TextId counts window, control, handler and text from 0. A filled name column opens a new entry
// at its level and the levels below start again at 0; a row with no names adds a text to the
// current handler. So row 2 lands at {0,0,1,0} and row 3, which opens Ctl1, at {0,1,0,0}. Its
// handler is again called H0 but belongs to the new control.
TEST_F(LanguageFileTest, RowsOpenWindowsControlsAndHandlersByTheirColumns) {
    const QString path = write({
        "0,Win0,,Ctl0,,H0,,w0 c0 h0 k0,de0",
        "1,,,,,,,second row,de1",  // the next text of the same handler
        "2,,,,,H1,,new handler,de2",
        "3,,,Ctl1,,H0,,next control,de3",
        "4,Win1,,Ctl0,,H0,,window one,de4",
    });
    const auto load = loadLanguageTable(path, 7);
    ASSERT_TRUE(load);
    ASSERT_EQ(load->tree.size(), 2u);
    EXPECT_EQ(load->tree[0].Name, "Win0");
    EXPECT_EQ(load->tree[0].ControlName[0].Name, "Ctl0");
    EXPECT_EQ(load->tree[0].ControlName[0].EventHandler[1].Name, "H1");

    struct Case {
        TextId id;
        const char* text;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, "w0 c0 h0 k0"},  {{0, 0, 0, 1}, "second row"}, {{0, 0, 1, 0}, "new handler"},
        {{0, 1, 0, 0}, "next control"}, {{1, 0, 0, 0}, "window one"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(languageText(load->tree, c.id), c.text) << c.text;
    }
    // The header has nine fields, while FieldCount holds the index of the last one, 8.
    EXPECT_EQ(load->Fields.size(), 9);
    EXPECT_EQ(load->FieldCount, 8);
}

TEST_F(LanguageFileTest, TextsKeepTheirSpacesAndComeFromTheChosenColumn) {
    const QString path = write({"0,W,,C,,H,, padded ,Deutsch"});
    EXPECT_EQ(languageText(loadLanguageTable(path, 7)->tree, {0, 0, 0, 0}), " padded ");
    EXPECT_EQ(languageText(loadLanguageTable(path, 8)->tree, {0, 0, 0, 0}), "Deutsch");
}

TEST_F(LanguageFileTest, AColumnOutsideTheLanguagesFallsBackToTheFirst) {
    const QString path = write({"0,W,,C,,H,,English,Deutsch"});
    // 0, 6 and -1 lie before the first language column, 9 and 99 past the last one of this table.
    // Each must load column 7 and report that in load->column, not the number asked for.
    for (int column : {0, 6, 9, 99, -1}) {
        const auto load = loadLanguageTable(path, column);
        ASSERT_TRUE(load);
        EXPECT_EQ(load->column, 7) << column;
        EXPECT_EQ(languageText(load->tree, {0, 0, 0, 0}), "English") << column;
    }
    EXPECT_EQ(loadLanguageTable(path, 8)->column, 8);
}

TEST_F(LanguageFileTest, BrokenRowsLoseOnlyThemselves) {
    const QString path = write({
        "0,,,,,,,before any window,x",  // no handler to hold it
        "1,W,,C,,H,,first,x",
        "",                // a blank line takes no position
        "2,,,,,,,second",  // too short for column 8: empty there
    });
    const auto load = loadLanguageTable(path, 7);
    ASSERT_TRUE(load);
    // The text before any window is dropped without using up a position, so "first" stands at 0;
    // the blank line doesn't push "second" past 1.
    EXPECT_EQ(languageText(load->tree, {0, 0, 0, 0}), "first");
    EXPECT_EQ(languageText(load->tree, {0, 0, 0, 1}), "second");
    EXPECT_EQ(languageText(loadLanguageTable(path, 8)->tree, {0, 0, 0, 1}), "");
}

// A text starting with } names a picture file, and the brace is part of the file name. Pictures
// runs parallel to Strings, with an empty entry where a text gives no usable picture.
TEST_F(LanguageFileTest, PicturesAreTakenOnlyFromInsideTheFolder) {
    touch(dir.path() + "/}pic.png");
    QTemporaryDir outside;
    touch(outside.path() + "/secret.png");
    // The link itself lies in the folder but its target doesn't, so a check of the written path
    // alone would accept it.
    ASSERT_TRUE(QFile::link(outside.path() + "/secret.png", dir.path() + "/}link.png"));
    const QString path = write({
        "0,W,,C,,H,,plain,x",
        "1,,,,,,,plain,x",
        "2,,,,,,,plain,x",
        "3,,,,,,,}pic.png,x",
        "4,,,,,H2,,}../secret.png,x",
        "5,,,,,,,}link.png,x",
        "6,,,,,,,}missing.png,x",
    });
    const auto load = loadLanguageTable(path, 7);
    ASSERT_TRUE(load);
    const auto& first = load->tree[0].ControlName[0].EventHandler[0];
    // Four texts give four entries, the picture at index 3 like its text. The size is asserted
    // first so that the indexing below stays in range.
    ASSERT_EQ(first.Pictures.size(), 4u);
    EXPECT_TRUE(first.Pictures[0].isEmpty());
    EXPECT_TRUE(first.Pictures[2].isEmpty());
    // Compared in canonical form, because the temporary folder may itself be reached through a
    // link.
    EXPECT_EQ(first.Pictures[3], QFileInfo(dir.path() + "/}pic.png").canonicalFilePath());
    // The text itself stays as written.
    EXPECT_EQ(first.Strings[3], "}pic.png");
    const auto& second = load->tree[0].ControlName[0].EventHandler[1];
    // Row 4 opens H2, so the path with .., the link leading outside and the missing file are this
    // handler's texts 0 to 2; none of them may yield a picture.
    ASSERT_EQ(second.Pictures.size(), 3u);
    for (const auto& picture : second.Pictures) {
        EXPECT_TRUE(picture.isEmpty()) << picture.toStdString();
    }
    EXPECT_EQ(second.Strings[0], "}../secret.png");
}

TEST_F(LanguageFileTest, ProgressStepsFollowTheLineCount) {
    struct Case {
        int dataRows;
        int steps;
    };
    // Fewer than 100 lines: a step after every row; 250 lines: after every 10; 1000: every 50.
    const Case cases[] = {{98, 98}, {249, 24}, {999, 19}};
    // The header counts as a line, so the cases have 99, 250 and 1000 lines. Only full groups of
    // rows give a step: 249 / 10 is 24 and 999 / 50 is 19.
    for (const auto& c : cases) {
        // The first row must open a window, control and handler, or the nameless rows after it
        // would have nowhere to go.
        QStringList rows{"0,W,,C,,H,,t,x"};
        for (int i = 1; i < c.dataRows; ++i) {
            rows << "0,,,,,,,t,x";
        }
        const QString path = write(rows, QString("rows%1.csv").arg(c.dataRows));
        int steps = 0;
        ASSERT_TRUE(loadLanguageTable(path, 7, [&steps] { ++steps; }));
        EXPECT_EQ(steps, c.steps) << c.dataRows;
    }
}

TEST_F(LanguageFileTest, AMissingFileLoadsNothing) {
    EXPECT_FALSE(loadLanguageTable(dir.path() + "/none.csv", 7));
    // A folder in place of a file also counts as nothing to load.
    EXPECT_FALSE(loadLanguageTable(dir.path(), 7));
    EXPECT_FALSE(languageHeader(dir.path() + "/none.csv"));
}

TEST_F(LanguageFileTest, LookupsOutsideTheTableShowAPlaceholder) {
    const auto load = loadLanguageTable(write({"0,W,,C,,H,,only,x"}), 7);
    // The table holds one text, at {0,0,0,0}. Each of the first four ids goes one past the end at
    // a different level; the last is negative.
    for (TextId id : {TextId{0, 0, 0, 1}, TextId{0, 0, 1, 0}, TextId{0, 1, 0, 0},
                      TextId{1, 0, 0, 0}, TextId{-1, 0, 0, 0}}) {
        EXPECT_FALSE(hasLanguageText(load->tree, id));
        EXPECT_EQ(languageText(load->tree, id), missingTextPlaceholder(id));
    }
    EXPECT_EQ(missingTextPlaceholder({1, 41, 0, 5}), "[1.41.0.5]");
}

class LanguageChoiceTest : public ::testing::Test {
protected:
    // Removes what an earlier test stored, so each test begins without a choice file; store then
    // has to create the folder again.
    void SetUp() override { QDir(dataFolder()).removeRecursively(); }
    void store(const QByteArray& bytes) {
        ASSERT_TRUE(ensureDataFolder());
        QFile f(languageChoiceFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(LanguageChoiceTest, TheStoredColumnIsReadFromTheFirstLine) {
    // With no file the result is empty, unlike a file with unusable content, which gives column 7.
    EXPECT_FALSE(readLanguageChoice());
    struct Case {
        const char* bytes;
        int column;
    };
    // The line end is dropped, whether \n or \r\n, and later lines are ignored. The first line
    // must be a number as a whole: "8x" gives 7, not 8.
    const Case cases[] = {{"8", 8}, {"8\n", 8}, {"9\r\nrest", 9}, {"", 7}, {"abc", 7}, {"8x", 7}};
    for (const auto& c : cases) {
        store(c.bytes);
        EXPECT_EQ(readLanguageChoice(), c.column) << c.bytes;
    }
}

TEST_F(LanguageChoiceTest, TheChoiceIsWrittenAsDigitsWithoutALineEnd) {
    // The old content is longer than the new, so bytes left over from it would show up in the
    // comparison.
    store("10\nold");
    ASSERT_TRUE(writeLanguageChoice(9).ok());
    EXPECT_EQ(readFileBytes(languageChoiceFile()), QByteArray("9"));
}

}  // namespace
}  // namespace lanewise

namespace lanewise {

TEST(LanguageFolder, TheVariableThenBesideTheProgramThenTheConfiguredFolder) {
    QTemporaryDir prefix;
    const QString bin = prefix.path() + "/bin";
    const QString beside = prefix.path() + "/share/lanewisepro";
    ASSERT_TRUE(QDir().mkpath(bin));
    ASSERT_TRUE(QDir().mkpath(beside));
    const QString configured = QStringLiteral(LANEWISE_DATA_DIR);

    // A folder beside the program without the table is not taken.
    EXPECT_EQ(languageFolderFor(QString(), bin), configured);
    // An empty file is enough, since the choice of folder depends on the table being there and not
    // on what it holds.
    QFile table(beside + "/master Language file import.csv");
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.close();

    struct Case {
        const char* what;
        QString variable, program, folder;
    };
    const Case cases[] = {
        {"beside the program", {}, bin, beside},
        {"through a path with dots", {}, bin + "/../bin", beside},
        {"the variable wins", "/elsewhere", bin, "/elsewhere"},
        {"no program folder", {}, {}, configured},
        {"a program elsewhere", {}, prefix.path() + "/other/bin", configured},
    };
    // The folder beside the program now holds the table, so the variable's case shows that it goes
    // first. The dotted path must come out in its plain form, and a program under /other/bin finds
    // no table beside it and falls back to the configured folder.
    for (const Case& c : cases) {
        EXPECT_EQ(languageFolderFor(c.variable, c.program), c.folder) << c.what;
    }
}

}  // namespace lanewise
