// One exchange at a time on the link, and replies read whole however they trickle in.
#include "support/SimLink.h"

#include "device/PodCommands.h"

#include <QTimer>

using namespace lanewise;
using namespace lanewise::podsim;
using lanewise::testing::fault;
using lanewise::testing::SimLinkTest;

namespace {

class LinkGuard : public SimLinkTest {};

TEST_F(LinkGuard, AHandlerInsideAWaitCannotStartASecondExchange) {
    std::optional<qint32> intruder = 0;
    QString intruderText;
    LinkStatus intruderStatus = LinkStatus::Success;
    pod.addFault(fault(FaultKind::LateData, 10000));  // a long wait inside the read
    QTimer::singleShot(0, [&] {
        intruder = link.ReadADC(0);
        intruderStatus = link.lastStatus();
        // A handler that builds a frame by hand gets nowhere either.
        link.initialise_command();
        link.add_command_byte(podcmd::ReadADC);
        link.add_word(4);
        link.add_CRC();
        intruderText = link.send_command().text;
    });
    EXPECT_TRUE(link.ReadWord(watchmap::LCD, 4).ok());
    EXPECT_EQ(state.word_read, 1024u);
    EXPECT_EQ(intruder, std::nullopt);
    EXPECT_EQ(intruderStatus, LinkStatus::Busy);
    EXPECT_EQ(intruderText, QStringLiteral("Link busy"));
    EXPECT_EQ(pod.framesWithCode(podcmd::ReadADC), 0);
    EXPECT_EQ(pod.framesWithCode(podcmd::ReadWord), 1);
    // Once the read is over, the same handler's exchange goes through.
    EXPECT_EQ(link.ReadADC(0), 2048);
}

TEST_F(LinkGuard, AClaimKeepsTheLinkAcrossASequence) {
    std::optional<qint32> intruder = 0;
    {
        const auto claim = link.claim();
        ASSERT_TRUE(claim.ok());
        ASSERT_TRUE(link.GetLogHeader(8).ok());
        QTimer::singleShot(0, [&] { intruder = link.ReadADC(0); });
        pause(1000);  // between two commands of the sequence
        ASSERT_TRUE(link.read_flash_page(0, 6).ok());
        EXPECT_TRUE(link.busy());
    }
    EXPECT_EQ(intruder, std::nullopt);
    EXPECT_FALSE(link.busy());
    QTimer::singleShot(0, [&] { intruder = link.ReadADC(0); });
    pause(1000);
    EXPECT_EQ(intruder, 2048);
}

// The pod's bytes cross the wire one at a time: a reader that judged the reply by the count
// waiting at the moment its wait ended would see a reply a byte or two short.
TEST_F(LinkGuard, RepliesAreReadWholeOnTheFirstTry) {
    pod.watch().fillPattern();
    pod.watch().setLogStart(3, true);
    ASSERT_TRUE(link.GetLogHeader(8).ok());  // a leading byte, then 132
    EXPECT_EQ(pod.framesWithCode(podcmd::GetLogHeader), 1);
    EXPECT_EQ(link.CountLogs(), 1u);

    pod.addFault(fault(FaultKind::ExtraLead));
    pod.addFault(fault(FaultKind::ExtraTrail));
    ASSERT_TRUE(link.read_flash_page(3 * 256, 6).ok());  // 262 bytes
    EXPECT_EQ(pod.framesWithCode(podcmd::ReadFlashPage), 1);

    pod.addFault(fault(FaultKind::LateData, 60000));  // a gap longer than the echo wait
    EXPECT_EQ(link.ReadADC(0), 2048);
    EXPECT_EQ(pod.framesWithCode(podcmd::ReadADC), 1);
}

TEST_F(LinkGuard, AReplyLaterThanItsLimitIsRetried) {
    pod.addFault(fault(FaultKind::LateData, 25000));  // the word reply waits 20 ms
    EXPECT_TRUE(link.ReadWord(watchmap::LCD, 4).ok());
    EXPECT_GT(pod.framesWithCode(podcmd::ReadWord), 1);
    EXPECT_EQ(state.word_read, 1024u);
}

}  // namespace
