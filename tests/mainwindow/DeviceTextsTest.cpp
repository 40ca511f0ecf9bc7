// What the device layer reports, put into words for the status line and the firmware loader,
// in each of the four languages of the built table.
#include "app/LanguageTable.h"
#include "firmware/FirmwareTexts.h"
#include "mainwindow/DeviceTexts.h"
#include "support/BuiltLanguage.h"

#include <gtest/gtest.h>

#include <QSet>

namespace lanewise {
namespace {

using testing::Language;

// Checks that device statuses and firmware load outcomes turn into usable text, running the same
// body once per language of the suite's parameter. The language member is built from that
// parameter before SetUp runs, and the fatal assertion there keeps the test body from running when
// the table did not load. Wordings are held distinct within a language, while full sentences with
// figures filled in are compared in English alone, through a derived fixture.
class DeviceTexts : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override { ASSERT_TRUE(language_.loaded()); }

    testing::ActiveLanguage language_{GetParam()};
};

// Kept by hand: a status missing here goes unchecked, and one listed twice fails the test, since
// its text is already in the set.
constexpr PodStatus kEveryStatus[] = {
    PodStatus::ChargeWatchConnected, PodStatus::ChargeNoWatch,
    PodStatus::ChargeTooHot,         PodStatus::ChargeCharging,
    PodStatus::ChargeNotCharging,    PodStatus::ChargeOff,
    PodStatus::HrConnectSearching,   PodStatus::InitialPluginPlugPod,
    PodStatus::HrConnectNoPod,       PodStatus::HrConnectPortNotOpened,
    PodStatus::HrConnectNoAccess,    PodStatus::HrConnectWatchFound,
    PodStatus::HrConnectCharging,    PodStatus::HrConnectCharged,
    PodStatus::HrConnectTooHot,      PodStatus::HrConnectNoWatch,
    PodStatus::HrConnectOlderPod,    PodStatus::PodPlugged,
    PodStatus::PodRemoved,           PodStatus::FtdiNotAvailable,
};

// Sets the status alone; a test whose wording needs a block number, a try count or a last reply
// fills those in afterwards.
FirmwareLoadResult load(FirmwareLoadStatus status) {
    FirmwareLoadResult r;
    r.status = status;
    return r;
}

TEST_P(DeviceTexts, EveryStatusHasAWordingOfItsOwn) {
    QSet<QString> seen;
    for (const PodStatus status : kEveryStatus) {
        const QString text = deviceText(status);
        // The number is printed because an empty text could not tell which status failed.
        EXPECT_FALSE(text.isEmpty()) << static_cast<int>(status);
        EXPECT_FALSE(seen.contains(text)) << text.toStdString();
        seen.insert(text);
    }
    // Runs under each of the four languages, so this wording has to be the same in all of them.
    EXPECT_EQ(deviceText(PodStatus::ChargeOff), QStringLiteral("Chg. Off"));
    // The text names the remedy.
    EXPECT_TRUE(deviceText(PodStatus::HrConnectNoAccess).contains(QStringLiteral("dialout")));

    // A fresh set, so an outcome may share its wording with a pod status but not with another
    // outcome.
    QSet<QString> outcomes;
    for (const FirmwareLoadStatus status :
         {FirmwareLoadStatus::Complete, FirmwareLoadStatus::Busy, FirmwareLoadStatus::Unreadable,
          FirmwareLoadStatus::Empty, FirmwareLoadStatus::TooLarge, FirmwareLoadStatus::CrcMismatch,
          FirmwareLoadStatus::BlockFailed, FirmwareLoadStatus::InfoBlockFailed}) {
        const QString text = firmware::firmwareLoadText(load(status));
        EXPECT_FALSE(text.isEmpty()) << static_cast<int>(status);
        EXPECT_FALSE(outcomes.contains(text)) << text.toStdString();
        outcomes.insert(text);
    }
    EXPECT_EQ(firmware::firmwareLoadText(load(FirmwareLoadStatus::Complete)),
              QStringLiteral("Load complete"));
}

INSTANTIATE_TEST_SUITE_P(FourLanguages, DeviceTexts,
                         ::testing::Values(Language::English, Language::Deutsch, Language::Francais,
                                           Language::Espanol));

// Deriving gives these tests a suite name of their own, which can be instantiated with English
// only.
class EnglishDeviceTexts : public DeviceTexts {};

TEST_P(EnglishDeviceTexts, StatusesAndFailuresInWords) {
    EXPECT_EQ(deviceText(PodStatus::ChargeWatchConnected), QStringLiteral("Watch connected"));
    EXPECT_EQ(deviceText(PodStatus::PodRemoved), QStringLiteral("Pod removed"));
    EXPECT_EQ(deviceText(PodStatus::HrConnectCharging),
              QStringLiteral("Watch connected and charging"));

    FirmwareLoadResult block = load(FirmwareLoadStatus::BlockFailed);
    block.failedBlock = 2;
    block.sends = 4;
    // The sentence quotes this text, not the link status; its "4 tries" comes from sends, and the
    // 4 after "Response" from the text.
    block.last = {LinkStatus::Protocol, QStringLiteral("Success Response 4")};
    EXPECT_EQ(firmware::firmwareLoadText(block),
              QStringLiteral("Load failed: block 2 was not accepted after 4 tries (Success "
                             "Response 4). The firmware information block was not written."));
    // No block number is set, as this sentence names none.
    FirmwareLoadResult info = load(FirmwareLoadStatus::InfoBlockFailed);
    info.sends = 4;
    info.last = {LinkStatus::Timeout, QStringLiteral("Timeout")};
    EXPECT_EQ(firmware::firmwareLoadText(info),
              QStringLiteral("Load failed: the firmware information block was not accepted "
                             "after 4 tries (Timeout)"));
}

INSTANTIATE_TEST_SUITE_P(English, EnglishDeviceTexts, ::testing::Values(Language::English));

}  // namespace
}  // namespace lanewise
