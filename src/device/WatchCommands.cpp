// Watch memory words, log flash pages, the log bitmap and write protection.
#include "device/DeviceLink.h"
#include "device/DeviceLinkOperation.h"
#include "device/PodCommands.h"
#include "platform/DebugLog.h"

#include <algorithm>
#include <bit>

namespace lanewise {

namespace {
constexpr qint64 kWordReplyMicros = 20000;
constexpr qint64 kPageReplyMicros = 50000;
constexpr qint64 kHeaderReplyMicros = 300000;
constexpr qint64 kWriteRetryPauseMicros = 20000;
constexpr qint64 kWrpReplyMicros = 100000;

// Joins four bytes, lowest first: 50 41 53 53 (hex) gives 0x53534150, the value of SelfTestPassed.
// It reads up to bytes[i + 3], so i may be at most 2045.
quint32 wordAt(const std::array<quint8, 2049>& bytes, std::size_t i) {
    return static_cast<quint32>(bytes[i]) | (static_cast<quint32>(bytes[i + 1]) << 8) |
           (static_cast<quint32>(bytes[i + 2]) << 16) | (static_cast<quint32>(bytes[i + 3]) << 24);
}
}  // namespace

LinkResult DeviceLink::WriteWord(quint32 address, quint32 value, quint32 tries) {
    return retried(
        tries, kWriteRetryPauseMicros,
        [&] {
            buildFrame(podcmd::WriteWord, {address, value});
        },
        [&](LinkResult& r) { return acknowledged(r); });
}

// word_read is stored only when a try ends in Done. After a failure it is no reading of this
// address, so the result has to be checked first.
LinkResult DeviceLink::ReadWord(quint32 address, quint32 tries) {
    return retried(
        tries, kNoPause, [&] { buildFrame(podcmd::ReadWord, {address}); },
        [&](LinkResult& r) {
            const Try t = replied(r, 4, kWordReplyMicros, Lead::None, true);
            if (t == Try::Done) {
                state_.word_read = wordAt(state_.command, 0);
            }
            return t;
        });
}

// The page is copied out of the command buffer into state_.page because other reads take their
// replies from that same buffer.
LinkResult DeviceLink::read_flash_page(quint32 address, quint32 tries) {
    return retried(
        tries, kNoPause,
        [&] {
            buildFrame(podcmd::ReadFlashPage, {address, watchmap::LogPageSize});
        },
        [&](LinkResult& r) {
            const Try t =
                replied(r, watchmap::LogPageSize, kPageReplyMicros, Lead::Optional, false);
            if (t == Try::Done) {
                std::copy_n(state_.command.begin(), watchmap::LogPageSize, state_.page.begin());
            }
            return t;
        });
}

// The frame carries the address, the length 256 and a page's worth of erased flash: 256 / 4 = 64
// words of 0xFFFFFFFF. The CRC is added after the last of them.
LinkResult DeviceLink::erase_flash_page(quint32 address, quint32 tries) {
    const auto build = [&] {
        qCDebug(lcLanewise).noquote() << "retry";
        initialise_command();
        add_command_byte(podcmd::EraseFlashPage);
        add_word(address);
        add_word(watchmap::LogPageSize);
        for (int i = 0; i < watchmap::LogPageSize / 4; ++i) {
            add_word(0xFFFFFFFFu);
        }
        add_CRC();
    };
    return retried(tries, kWriteRetryPauseMicros, build,
                   [&](LinkResult& r) { return acknowledged(r); });
}

// The 128 bytes hold 1024 bits, as many as the log ring has slots. LogHeaders is replaced only
// after a complete reply.
LinkResult DeviceLink::GetLogHeader(quint32 tries) {
    return retried(
        tries, kNoPause, [&] { buildFrame(podcmd::GetLogHeader, {watchmap::LogBitmapBytes}); },
        [&](LinkResult& r) {
            qCDebug(lcLanewise).noquote() << r.text;
            const Try t =
                replied(r, watchmap::LogBitmapBytes, kHeaderReplyMicros, Lead::Always, false);
            if (t == Try::Done) {
                std::copy_n(state_.command.begin(), watchmap::LogBitmapBytes,
                            state_.LogHeaders.begin());
            }
            return t;
        });
}

// Counts the set bits of the bitmap already held and does not ask the watch, so GetLogHeader has
// to succeed first. Bytes FF and 03 (hex) with the rest zero give 8 + 2 = 10.
quint32 DeviceLink::CountLogs() const {
    quint32 count = 0;
    for (int i = 0; i < watchmap::LogBitmapBytes; ++i) {
        count +=
            static_cast<quint32>(std::popcount(state_.LogHeaders[static_cast<std::size_t>(i)]));
    }
    return count;
}

LinkResult DeviceLink::EnableWRP() {
    return switchWRP(podcmd::EnableWRP);
}

LinkResult DeviceLink::DisableWRP() {
    return switchWRP(podcmd::DisableWRP);
}

// A refused operation returns before EnableComms, so no bracket is left open. Once opened, the
// bracket is closed whatever the exchange gave, and the exchange's result is returned after that.
LinkResult DeviceLink::switchWRP(quint8 code) {
    Operation op(*this);
    if (!op) {
        return refused();
    }
    EnableComms();
    buildFrame(code, {0});
    const LinkResult r = exchange(false);
    DisableComms();
    return r;
}

// The exchange's own result is not examined: the answer is empty when the link is refused or gone,
// or when no 4-byte reply comes. linkGone() is tested first so that no reply is awaited on a lost
// link.
std::optional<quint32> DeviceLink::readWriteProtection() {
    Operation op(*this);
    if (!op) {
        refused();
        return std::nullopt;
    }
    buildFrame(podcmd::ReadWRP, {0});
    exchange(false);
    if (linkGone() || !readReply(4, kWrpReplyMicros, Lead::Optional, true)) {
        return std::nullopt;
    }
    return wordAt(state_.command, 0);
}

}  // namespace lanewise
