// The memory-image upload end to end, in real time: the program starts, finds podsim-cli
// playing an older pod through a link in the port folder, and the Upload command opens the
// upload window, which receives the image on the real serial transport and merges its logs
// into the store and the master log. A second upload changes nothing.
#include "PodAppFixture.h"

#include "platform/Files.h"
#include "store/MasterLogReader.h"

#include <QDate>
#include <QFile>

namespace lanewise::testing {
namespace {

class Window1ImageUploadEndToEnd : public PodAppFixture {
protected:
    Window1ImageUploadEndToEnd()
        : PodAppFixture(
              {QStringLiteral("--image"), QStringLiteral("--image-log"),
               QStringLiteral("2012-05-17 07:30 swim 25m 564 00:20:16/20/18 00:25:00/40/275"),
               QStringLiteral("--image-log"),
               QStringLiteral("2012-05-18 18:05 chrono 00:01:10 00:02:00")}) {}
    void SetUp() override {
        PodAppFixture::SetUp();
        // Another entry of the port folder, listed but no pod.
        QFile other(dir.filePath(QStringLiteral("ttyS-other")));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    }

    // Runs Upload and waits for the upload window to open and to close again.
    bool upload(Window1* w) {
        w->runCommand(QStringLiteral("Upload"));
        if (w->uploadWindows().openUploadWindow() == nullptr) {
            return false;
        }
        return QTest::qWaitFor([&] { return w->uploadWindows().openUploadWindow() == nullptr; },
                               15000);
    }
};

TEST_F(Window1ImageUploadEndToEnd, TheNewLogsReachTheMasterLogOnceAndOnlyOnce) {
    ASSERT_TRUE(sim.running());
    // The connection step finds a pod that answers no commands.
    QPointer<Window1> w = openOnPod(false);
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(w->state().link.Connected);

    ASSERT_TRUE(upload(w));
    ASSERT_NE(w, nullptr);

    QByteArray listed;
    for (const PortInfo& port : availablePorts()) {
        listed += port.name.toUtf8() + '\n';
    }
    EXPECT_EQ(readFileBytes(dataFile(QStringLiteral("ports.txt"))), listed);
    EXPECT_TRUE(listed.startsWith("VEZEZ3410-sim\nttyS-other\n")) << listed.toStdString();
    EXPECT_EQ(readFileBytes(dataFile(QStringLiteral("log.bin"))).value_or("").size(), 4104);

    const Store& store = w->state().yeararray;
    ASSERT_EQ(store.logCount(), 2);
    const Day* swim = store.day(QDate(2012, 5, 17));
    const Day* chrono = store.day(QDate(2012, 5, 18));
    ASSERT_TRUE(swim && chrono);
    EXPECT_EQ(swim->logentry[0].Edited, "New");
    ASSERT_NE(swim->logentry[0].set(2), nullptr);
    EXPECT_DOUBLE_EQ(swim->logentry[0].set(2)->Calk, 4812.8);
    EXPECT_EQ(chrono->logentry[0].LogType, "Chrono");
    ASSERT_NE(chrono->logentry[0].set(1), nullptr);
    EXPECT_EQ(chrono->logentry[0].set(1)->Calk, 0.0);

    // The master log holds them as the store does.
    const masterlog::LoadResult saved = masterlog::load(QString());
    ASSERT_EQ(saved.status, masterlog::LoadStatus::Loaded);
    EXPECT_EQ(saved.store.logCount(), 2);
    const QByteArray masterLog = readFileBytes(dataFile(QStringLiteral("MasterLog.csv"))).value();

    // The same memory again: nothing new.
    const Store before = store;
    ASSERT_TRUE(upload(w));
    EXPECT_TRUE(w->state().yeararray == before);
    EXPECT_EQ(readFileBytes(dataFile(QStringLiteral("MasterLog.csv"))).value(), masterLog);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();

    w->close();
    flush();
}

TEST_F(Window1ImageUploadEndToEnd, TheTimingWindowOpensByNameAndTheMainWindowsCloseEndsBoth) {
    storeLanguage("7");
    app().Event_Open();
    QPointer<Window1> w = app().mainWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(menuItem(w, QStringLiteral("Testmode")), nullptr);
    w->runCommand(QStringLiteral("Testmode"));
    QPointer<TestWindow> timing = w->uploadWindows().openTestWindow();
    QPointer<UploadWindow> upload = w->uploadWindows().openUploadWindow();
    ASSERT_NE(timing, nullptr);
    ASSERT_NE(upload, nullptr);
    EXPECT_TRUE(timing->isVisible());
    EXPECT_FALSE(upload->isVisible());
    // A second call brings the same window to the front.
    w->runCommand(QStringLiteral("Testmode"));
    EXPECT_EQ(w->uploadWindows().openTestWindow(), timing);

    w->close();
    flush();
    EXPECT_EQ(timing, nullptr);
    EXPECT_EQ(upload, nullptr);
}

}  // namespace
}  // namespace lanewise::testing
