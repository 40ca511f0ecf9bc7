// The one message of a run, in the language table's words.
#include "ImportFixtures.h"

#include "app/LanguageFile.h"
#include "app/LanguageTable.h"
#include "import/ImportMessages.h"
#include "support/BuiltLanguage.h"

#include <QDir>
#include <QTemporaryDir>

namespace lanewise::testing {
namespace {

using csvimport::Refusal;

// Holds the built language table for the length of a test, since importMessage is given no table
// and the expected texts are that table's words.
class ImportMessagesTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so a table that did not load shows
    // up once and not as a mismatch in every message.
    void SetUp() override { ASSERT_TRUE(language_.loaded()); }

private:
    ActiveLanguage language_;
};

csvimport::ImportResult result(Refusal refusal, int line = 0) {
    csvimport::ImportResult r;
    r.refusal = refusal;
    r.refusedLine = line;
    return r;
}

// The explanation is built from the counts that are not zero, one line each, in the order added,
// rows left out, sets without tails, duplicates, not saved. The added count is the exception and
// appears even as 0. The owner's name is shown as the file has it, so " Zoe" keeps its space
// inside the brackets.
TEST_F(ImportMessagesTest, EachEndingHasItsMessage) {
    csvimport::ImportResult owner = result(Refusal::UnlistedOwner);
    owner.ownerName = " Zoe";
    csvimport::ImportResult other = result(Refusal::OtherUser);
    other.fileUser = 3;
    csvimport::ImportResult done;
    done.ImportedCount = 12;
    // Copied after ImportedCount is set, so it also reports 12 added logs.
    csvimport::ImportResult partly = done;
    partly.skippedRows = 2;
    partly.droppedTails = 1;
    csvimport::ImportResult again;
    again.duplicateLogs = 3;
    const struct {
        const char* name;
        csvimport::ImportResult result;
        const char* message;
        const char* explanation;
        bool completed;
        // A run that could not be saved still says "Import complete.", but its completed flag is
        // false. Callers must look at the flag, not at the message.
        bool saved = true;
    } cases[] = {
        {"unlisted owner", owner, "This file belongs to an unknown user.",
         "No watch user has the name given in the file ( Zoe). Choose the file's user in the "
         "settings and import it again.",
         false},
        {"other user", other, "This file belongs to another user.",
         "The file belongs to watch user: 3. Choose the file's user in the settings and import "
         "it again.",
         false},
        {"no layout", result(Refusal::UnknownLayout),
         "The file is not in a layout that can be imported.", "Nothing was imported.", false},
        {"no separator", result(Refusal::NoDateSeparator, 7), "A date in the file cannot be read.",
         "Nothing was imported. The file was refused at line 7.", false},
        {"no date order", result(Refusal::UnknownDateOrder, 3),
         "A date in the file cannot be read.",
         "Nothing was imported. The file was refused at line 3.", false},
        {"unreadable", result(Refusal::CannotOpen), "The file could not be read.",
         "Nothing was imported.", false},
        {"completed", done, "Import complete.", "12 logs were added.", true},
        {"completed with rows left out", partly, "Import complete.",
         "12 logs were added.\n2 rows could not be read and were left out.\n1 sets were kept "
         "without their laps and heart rate samples: these did not fit their rows.",
         true},
        {"completed with every log stored already", again, "Import complete.",
         "0 logs were added.\n3 logs were stored already and were left out.", true},
        {"completed but not saved", done, "Import complete.",
         "12 logs were added.\nThe master log could not be saved: the added logs are in the "
         "program but not yet on disk.",
         false, false},
    };
    for (const auto& c : cases) {
        const csvimport::ImportMessage m = csvimport::importMessage(c.result, c.saved);
        EXPECT_EQ(m.message.toStdString(), c.message) << c.name;
        EXPECT_EQ(m.explanation.toStdString(), c.explanation) << c.name;
        EXPECT_EQ(m.completed, c.completed) << c.name;
    }
}

// importFile must end just as importBytes does on the same bytes, including for CR LF line ends, a
// last line without an end, an empty file and a control character. chopped(2) cuts the final CR
// LF.
TEST(ImportFileTest, AFileImportsAsItsBytesDo) {
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"a master log",
         master(kMasterHeader, {masterAt("1/1/2012", "1"), "short,row", masterAt("1/1/2012", "2"),
                                masterAt("2/1/2012", "1", "easy")})},
        {"CR line ends, no last line end",
         master(kMasterHeader, {masterAt("1/1/2012", "1"), masterAt("1/1/2012", "2", "easy")})
             .replace("\n", "\r\n")
             .chopped(2)},
        {"the older layout", master(kOlderHeader, {olderAt("1/2/2011", "1")})},
        {"an empty file", {}},
        {"not text", master(kMasterHeader, {masterAt("1/1/2012") + "\x01"})},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("import.csv"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(c.bytes), c.bytes.size());
        // The file has to be closed before the import, or bytes still in the buffer would not be
        // on disk.
        file.close();
        Store store;
        // A log already in the store lets the last comparison show that a refused file leaves the
        // store as it was.
        store.addLog(2012, 1, Log{});
        // This runs first because importInto works on a copy, while importFile below changes store
        // itself.
        const Imported expected = importInto(c.bytes, store);
        const csvimport::ImportResult r = csvimport::importFile(path, store, annContext());
        EXPECT_EQ(r.layout, expected.result.layout) << c.name;
        EXPECT_EQ(r.refusal, expected.result.refusal) << c.name;
        EXPECT_EQ(r.ImportedCount, expected.result.ImportedCount) << c.name;
        EXPECT_EQ(r.skippedRows, expected.result.skippedRows) << c.name;
        EXPECT_TRUE(store == expected.store) << c.name;
    }
}

// A directory's path stands in for an unreadable file: it exists but cannot be opened as one, and
// no permissions need changing.
TEST(ImportFileTest, AFileThatCannotBeReadIsRefused) {
    QTemporaryDir dir;
    Store store;
    store.addLog(2010, 1, Log{});
    // The copy is taken before the import, so the last check proves that a refusal changes
    // nothing.
    const Store before = store;
    const csvimport::ImportResult r = csvimport::importFile(dir.path(), store, annContext());
    EXPECT_EQ(r.refusal, Refusal::CannotOpen);
    EXPECT_TRUE(store == before);
}

}  // namespace
}  // namespace lanewise::testing
