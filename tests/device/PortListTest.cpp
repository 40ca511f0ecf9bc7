// The port list: the entries of LANEWISE_PORT_DIR come first, named by the entries' own names.
#include "platform/serial/PortList.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace lanewise;

namespace {

// Sets the port folder variable for one scope. The destructor unsets it and does not bring back an
// earlier value.
class PortDir {
public:
    explicit PortDir(const QString& path) { qputenv(kPortDirVariable, path.toLocal8Bit()); }
    ~PortDir() { qunsetenv(kPortDirVariable); }
};

TEST(PortList, EntriesOfThePortFolderComeFirst) {
    QTemporaryDir dir;
    QTemporaryDir targets;
    const QString live = targets.filePath(QStringLiteral("pts-a"));
    // The temporary QFile creates the target and closes it at the end of the statement; without it
    // both links would dangle.
    QFile(live).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(live, dir.filePath(QStringLiteral("VEZEZ3410-sim"))));
    ASSERT_TRUE(QFile::link(live, dir.filePath(QStringLiteral("Lane-Wise b"))));
    // A link whose simulator has ended, and a folder: neither is a port.
    ASSERT_TRUE(QFile::link(targets.filePath(QStringLiteral("gone")),
                            dir.filePath(QStringLiteral("TessalinePod-stale"))));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("VEZEZ3410-folder")));

    PortDir env(dir.path());
    const QList<PortInfo> ports = availablePorts();
    // Ports of the machine itself may follow, so the size is only bounded from below.
    ASSERT_GE(ports.size(), 2);
    // The links were made in the other order, so this also checks the sorting by name.
    EXPECT_EQ(ports[0].name, QStringLiteral("Lane-Wise b"));
    EXPECT_EQ(ports[1].name, QStringLiteral("VEZEZ3410-sim"));
    EXPECT_EQ(ports[1].location, dir.filePath(QStringLiteral("VEZEZ3410-sim")));
    for (const PortInfo& p : ports) {
        EXPECT_FALSE(p.name.contains(QStringLiteral("stale"))) << p.name.toStdString();
        EXPECT_FALSE(p.name.contains(QStringLiteral("folder"))) << p.name.toStdString();
        EXPECT_FALSE(p.name.isEmpty());
    }
}

TEST(PortList, AMissingPortFolderAddsNothing) {
    // Counted before the variable is set, so the machine's own ports are the baseline and the test
    // holds with or without serial hardware.
    const int system = static_cast<int>(availablePorts().size());
    PortDir env(QStringLiteral("/nonexistent/lanewise-ports"));
    EXPECT_EQ(availablePorts().size(), system);
}

}  // namespace
