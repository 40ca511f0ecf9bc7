// The heart-rate download end to end, in real time: podsim-cli plays a watch with 51 logs,
// the running program finds it through the port folder, and Upload opens the download window,
// which reads the watch, writes the master log, erases the two oldest logs and closes itself.
// A second Upload finds nothing new.
#include "PodAppFixture.h"

#include "hrdownload/HeartRateUpload.h"
#include "store/MasterLogReader.h"

#include <QLabel>
#include <QTextEdit>

namespace lanewise::testing {
namespace {

class Window1HrDownload : public PodAppFixture {
protected:
    Window1HrDownload()
        : PodAppFixture({QStringLiteral("--hr-logs"), QStringLiteral("51"),
                         QStringLiteral("--hr-first-slot"), QStringLiteral("1010")}) {}
    void TearDown() override {
        HeartRateUpload::setResultObserver({});
        PodAppFixture::TearDown();
    }
};

TEST_F(Window1HrDownload, UploadStoresEveryLogAndErasesTheTwoOldest) {
    ASSERT_TRUE(sim.running());
    QPointer<Window1> w = openOnPod(true);
    ASSERT_NE(w, nullptr);

    int downloads = 0;
    downloads::HrUploadResult last;
    HeartRateUpload::setResultObserver([&](const downloads::HrUploadResult& r) {
        ++downloads;
        last = r;
        HeartRateUpload* window = HeartRateUpload::find();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->PercentageLabel->text(),
                  QStringLiteral("Logs on the watch: %1").arg(r.reading.logs));
        EXPECT_FALSE(window->ErrorBox->isVisible());
        // Upload again while the window is open starts no second download.
        w->runCommand(QStringLiteral("Upload"));
    });
    w->runCommand(QStringLiteral("Upload"));
    EXPECT_EQ(downloads, 1);
    EXPECT_TRUE(last.reading.ok());
    EXPECT_EQ(last.reading.logs, 51u);
    EXPECT_EQ(last.decoded.newLogs.size(), 51u);
    EXPECT_EQ(last.erase.passes.size(), 2u);
    EXPECT_EQ(last.unconfirmedPages, 0);
    flush();
    EXPECT_EQ(HeartRateUpload::find(), nullptr);
    EXPECT_EQ(masterlog::load(QString()).store.logCount(), 51);
    EXPECT_EQ(w->state().yeararray.logCount(), 51);
    EXPECT_TRUE(w->controls().ChargeLoopTimer()->isActive());

    w->runCommand(QStringLiteral("Upload"));
    EXPECT_EQ(downloads, 2);
    EXPECT_EQ(last.reading.logs, 49u);
    EXPECT_TRUE(last.decoded.newLogs.empty());
    EXPECT_TRUE(last.erase.passes.empty());
    EXPECT_EQ(masterlog::load(QString()).store.logCount(), 51);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    w->close();
    flush();
}

}  // namespace
}  // namespace lanewise::testing
