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

quint32 wordAt(const std::array<quint8, 2049>& bytes, std::size_t i) {
    return static_cast<quint32>(bytes[i]) | (static_cast<quint32>(bytes[i + 1]) << 8) |
           (static_cast<quint32>(bytes[i + 2]) << 16) | (static_cast<quint32>(bytes[i + 3]) << 24);
}
}  // namespace

quint32 DeviceLink::WriteWord(quint32 address, quint32 value, quint32 tries) {
    Operation op(*this);
    if (!op) {
        refused();
        return 1;
    }
    for (quint32 attempt = 1; attempt <= tries; ++attempt) {
        initialise_command();
        add_command_byte(podcmd::WriteWord);
        add_word(address);
        add_word(value);
        add_CRC();
        const Result r = exchange(false);
        if (r.text == kSuccessResponse0) {
            return 0;
        }
        if (linkGone()) {
            return 1;
        }
        if (attempt < tries) {
            pause(kWriteRetryPauseMicros);
        }
    }
    return 1;
}

quint32 DeviceLink::ReadWord(quint32 address, quint32 tries) {
    Operation op(*this);
    if (!op) {
        refused();
        return 1;
    }
    for (quint32 attempt = 1; attempt <= tries; ++attempt) {
        initialise_command();
        add_command_byte(podcmd::ReadWord);
        add_word(address);
        add_CRC();
        exchange(false);  // the status text is not examined: the reply's CRC decides
        if (linkGone()) {
            return 1;
        }
        if (readReply(4, kWordReplyMicros, Lead::None, true)) {
            state_.word_read = wordAt(state_.command, 0);
            return 0;
        }
    }
    return 1;
}

quint32 DeviceLink::read_flash_page(quint32 address, quint32 tries) {
    Operation op(*this);
    if (!op) {
        refused();
        return 1;
    }
    for (quint32 attempt = 1; attempt <= tries; ++attempt) {
        initialise_command();
        add_command_byte(podcmd::ReadFlashPage);
        add_word(address);
        add_word(watchmap::LogPageSize);
        add_CRC();
        exchange(false);
        if (linkGone()) {
            return 1;
        }
        if (readReply(watchmap::LogPageSize, kPageReplyMicros, Lead::Optional, false)) {
            std::copy_n(state_.command.begin(), watchmap::LogPageSize, state_.page.begin());
            return 0;
        }
    }
    return 1;
}

quint32 DeviceLink::erase_flash_page(quint32 address, quint32 tries) {
    Operation op(*this);
    if (!op) {
        refused();
        return 1;
    }
    for (quint32 attempt = 1; attempt <= tries; ++attempt) {
        qCDebug(lcLanewise).noquote() << "retry";
        initialise_command();
        add_command_byte(podcmd::EraseFlashPage);
        add_word(address);
        add_word(watchmap::LogPageSize);
        for (int i = 0; i < watchmap::LogPageSize / 4; ++i) {
            add_word(0xFFFFFFFFu);
        }
        add_CRC();
        const Result r = exchange(false);
        if (r.text == kSuccessResponse0) {
            return 0;
        }
        if (linkGone()) {
            return 1;
        }
        if (attempt < tries) {
            pause(kWriteRetryPauseMicros);
        }
    }
    return 1;
}

quint32 DeviceLink::GetLogHeader(quint32 tries) {
    Operation op(*this);
    if (!op) {
        refused();
        return 1;
    }
    for (quint32 attempt = 1; attempt <= tries; ++attempt) {
        initialise_command();
        add_command_byte(podcmd::GetLogHeader);
        add_word(watchmap::LogBitmapBytes);
        add_CRC();
        const Result r = exchange(false);
        qCDebug(lcLanewise).noquote() << r.text;
        if (linkGone()) {
            return 1;
        }
        if (readReply(watchmap::LogBitmapBytes, kHeaderReplyMicros, Lead::Always, false)) {
            std::copy_n(state_.command.begin(), watchmap::LogBitmapBytes,
                        state_.LogHeaders.begin());
            return 0;
        }
    }
    return 1;
}

quint32 DeviceLink::CountLogs() const {
    quint32 count = 0;
    for (int i = 0; i < watchmap::LogBitmapBytes; ++i) {
        count +=
            static_cast<quint32>(std::popcount(state_.LogHeaders[static_cast<std::size_t>(i)]));
    }
    return count;
}

QString DeviceLink::EnableWRP() {
    Operation op(*this);
    if (!op) {
        return refused().text;
    }
    EnableComms();
    initialise_command();
    add_command_byte(podcmd::EnableWRP);
    add_word(0);
    add_CRC();
    const Result r = exchange(false);
    DisableComms();
    return r.text;
}

QString DeviceLink::DisableWRP() {
    Operation op(*this);
    if (!op) {
        return refused().text;
    }
    EnableComms();
    initialise_command();
    add_command_byte(podcmd::DisableWRP);
    add_word(0);
    add_CRC();
    const Result r = exchange(false);
    DisableComms();
    return r.text;
}

std::optional<quint32> DeviceLink::readWriteProtection() {
    Operation op(*this);
    if (!op) {
        refused();
        return std::nullopt;
    }
    initialise_command();
    add_command_byte(podcmd::ReadWRP);
    add_word(0);
    add_CRC();
    exchange(false);
    if (linkGone() || !readReply(4, kWrpReplyMicros, Lead::Optional, true)) {
        return std::nullopt;
    }
    return wordAt(state_.command, 0);
}

}  // namespace lanewise
