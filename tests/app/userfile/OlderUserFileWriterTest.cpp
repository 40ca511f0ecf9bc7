// The older settings file as the settings window writes it, read back by the take-over.
#include "app/userfile/OlderUserFileWriter.h"
#include "app/userfile/UserFile.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace lanewise::settings {
namespace {

TEST(OlderUserFileWriterTest, TheTakeOverReadsBackWhatTheOlderWriterWrote) {
    struct Case {
        std::int32_t com;
        const char* portLine;
        std::int32_t comRead;
    };
    // Port 9999 is written as NA, which leaves the port alone when read. The 9999 read back is
    // therefore the value fresh fields start with, whereas 3 really passes through the file.
    const Case cases[] = {{9999, "NA", 9999}, {3, "3", 3}};
    for (const Case& c : cases) {
        UserFileFields fields;
        fields.UserNumber = 2;
        fields.Metric = false;
        fields.User1 = "Ann";
        fields.User2 = "Bea";
        fields.mUser2m = 61.5;
        fields.COM = c.com;
        // The age comes first, then the limits from zone 5 down to zone 1, the same order as in
        // the written line.
        const ZoneGroupTexts user1{"40", {"180", "162", "144", "126", "108"}};
        const QByteArray bytes = olderUserFileBytes(fields, 3, user1);
        // Index 5 is the sixth line, the port. value() gives an empty array if that line is
        // missing, so the check fails without an access out of range.
        EXPECT_EQ(bytes.split('\n').value(5), c.portLine);
        EXPECT_EQ(bytes.split('\n').value(4), "3,40,180,162,144,126,108");
        ASSERT_TRUE(ensureDataFolder());
        // Whatever another test of this process left where the two files go.
        for (const char* name : {"Users.csv", "Users1.csv"}) {
            // A folder may stand under either name, which QFile::remove does not delete, so both
            // kinds of removal are needed.
            QDir(dataFile(QString::fromLatin1(name))).removeRecursively();
            QFile::remove(dataFile(QString::fromLatin1(name)));
        }
        ASSERT_TRUE(CreateUserFile(fields, 3, user1).ok());

        UserFileFields read;
        const OlderUserFileRead result = ImportUserData(read);
        ASSERT_EQ(result.status, OlderUserFileStatus::Read) << c.portLine;
        EXPECT_EQ(read.UserNumber, 2);
        EXPECT_FALSE(read.Metric);
        EXPECT_EQ(read.User2, "Bea");
        EXPECT_EQ(read.mUser2m, 61.5);
        // The stroke type was given to the writer as an argument of its own, not through the
        // fields.
        EXPECT_EQ(read.StrokeType, 3);
        EXPECT_EQ(read.Age, 40);
        EXPECT_EQ(read.Zone5UpperLimit, 180);
        EXPECT_EQ(read.Zone1UpperLimit, 108);
        EXPECT_EQ(read.COM, c.comRead);
        QFile::remove(dataFile(QString::fromLatin1(kOlderUserFileName)));
    }
}

}  // namespace
}  // namespace lanewise::settings
