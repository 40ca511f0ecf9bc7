// The port-finder script in the data folder: byte for byte, written anew at every opening.
#include "device/PortScript.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace lanewise;

namespace {

QByteArray golden() {
    // The fallback "?" makes a missing reference file fail the comparison instead of passing as an
    // empty script.
    return readFileBytes(QStringLiteral(LANEWISE_TEST_DATA "/device/COMport.vbs")).value_or("?");
}

TEST(PortScript, WrittenIntoAFolderThatWasMissing) {
    QDir(dataFolder()).removeRecursively();
    ASSERT_TRUE(CreatePortScript().ok());
    EXPECT_EQ(readFileBytes(dataFile(QStringLiteral("COMport.vbs"))), golden());
}

TEST(PortScript, AnOlderScriptIsReplacedWhole) {
    ASSERT_TRUE(ensureDataFolder());
    const QString path = dataFile(QStringLiteral("COMport.vbs"));
    // Long old content with a tail of its own: anything left of it after the new write breaks the
    // byte comparison.
    ASSERT_TRUE(replaceFile(path, QByteArray(4000, 'x') + "\r\nold tail\r\n").ok());
    // The second round writes over the script that the first one made.
    for (int opening = 0; opening < 2; ++opening) {
        ASSERT_TRUE(CreatePortScript().ok());
        EXPECT_EQ(readFileBytes(path), golden()) << opening;
    }
}

TEST(PortScript, AFailedWriteIsReportedAndLeavesTheOldFile) {
    ASSERT_TRUE(ensureDataFolder());
    const QString path = dataFile(QStringLiteral("COMport.vbs"));
    ASSERT_TRUE(replaceFile(path, "old").ok());
    setReplaceFault([](const QString&) { return WriteStatus::WriteFailed; });
    const WriteResult r = CreatePortScript();
    // The fault hook is global, so it is cleared right after the one call it is meant for.
    setReplaceFault({});
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(readFileBytes(path), QByteArray("old"));
}

}  // namespace
