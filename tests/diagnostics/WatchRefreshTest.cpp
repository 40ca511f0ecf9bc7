// The watch refresh: its one frame, and what the report holds for each answer.
#include "support/SimLink.h"

#include "FreshPod.h"

#include "device/Crc32.h"
#include "device/PodCommands.h"
#include "diagnostics/SelfTest.h"

using namespace lanewise;
using namespace lanewise::podsim;
using lanewise::diagnostics::TextRunReport;
using lanewise::diagnostics::WatchRefresh;
using lanewise::testing::fault;
using lanewise::testing::SimLinkTest;

namespace {

class Refresh : public SimLinkTest {};

TEST_F(Refresh, SendsTheHighAliasOfTheApplicationVersion) {
    TextRunReport report;
    ASSERT_TRUE(WatchRefresh(link, report));
    EXPECT_EQ(transport.written().toHex(' '),
              QByteArray("00 00 ff ff ff ff 00 01 04 00 08 88 01 26 31 35"));
    const QByteArray word = QByteArray::fromHex("70000000");
    EXPECT_EQ(report.text(),
              QStringLiteral("Bytesread 8 70 ") + QString::number(crc32::of(word), 16).toUpper());
}

TEST_F(Refresh, EachAnswerGivesItsText) {
    struct Case {
        const char* name;
        std::optional<Fault> fault;
        bool podGone;
        const char* text;
        bool leftWaiting;  // a short or long answer stays unread
    };
    const Case cases[] = {
        {"CRC does not match", fault(FaultKind::BadCrc), false, "Bytesread 8 CRC fail", false},
        // The wait ends at the eighth byte, the ninth still on the wire: a stray one in front
        // spoils the words.
        {"a byte before the answer", fault(FaultKind::ExtraLead), false, "Bytesread 8 CRC fail",
         false},
        {"one byte less", fault(FaultKind::MissingBytes), false, "Bytesread 7 ", true},
        {"no answer", fault(FaultKind::NoEcho), false, "Bytesread 0 ", false},
        {"no pod", std::nullopt, true, "Bytesread 0 ", false},
    };
    for (const Case& c : cases) {
        lanewise::testing::freshPod(transport, pod, state, link);
        if (c.fault) {
            pod.addFault(*c.fault);
        }
        if (c.podGone) {
            transport.close();
        }
        TextRunReport report;
        report.setText(QStringLiteral("earlier\r\n"));
        ASSERT_TRUE(WatchRefresh(link, report));
        EXPECT_EQ(report.text(), QLatin1String(c.text)) << c.name;
        EXPECT_EQ(state.commsNesting, 0) << c.name;
        EXPECT_EQ(transport.bytesAvailable() > 0, c.leftWaiting) << c.name;
    }
}

}  // namespace
