/*
 * Moves the alarm record and the users between the watch and AppState one word at a time, and
 * picks the text for each outcome. Both directions use the same order: the alarm words, then user
 * after user. A read collects everything in a local array before takeWatchWords() touches the
 * records, while a write checks the ranges before it claims the link.
 */
#include "watch/WatchTransfer.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "platform/DebugLog.h"

namespace lanewise::watch {

namespace {
// The transfer order's blocks: the alarm record's five words, then thirteen per user.
constexpr int kAlarmWords = 5;
// The blocks must add up to the whole word list: 5 + 3 * 13 = 44. A wrong count here would shift
// every later block in set_Watch().
constexpr int kUserWords = 13;
}  // namespace

ReadOutcome uploadWatch(DeviceLink& link, AppState& app) {
    const auto hold = link.claim();
    // The claim is a named local so that it lasts until the function returns, over every wait
    // between the words.
    if (!hold) {
        qCDebug(lcLanewise) << "watch read refused: the link is busy";
        return ReadOutcome::Busy;
    }
    const auto addresses = watchWordAddresses();
    std::array<quint32, kWatchWordCount> values{};
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        if (!link.ReadWord(addresses[i], kWordTries).ok()) {
            qCDebug(lcLanewise).noquote() << QStringLiteral("watch read: word %1 at 0x%2 failed")
                                                 .arg(i)
                                                 .arg(addresses[i], 8, 16, QLatin1Char('0'));
            return i == 0 ? ReadOutcome::NoAnswer : ReadOutcome::Incomplete;
        }
        values[i] = link.state().word_read;
    }
    takeWatchWords(app, values);
    return ReadOutcome::Read;
}

SetWatchResult set_Watch(DeviceLink& link, const AppState& app) {
    SetWatchResult result;
    // Checked before the claim, so values out of range are reported even while the link is busy.
    result.outOfRange = outOfRange(app);
    if (!result.outOfRange.empty()) {
        result.outcome = WriteOutcome::OutOfRange;
        return result;
    }
    const auto hold = link.claim();
    if (!hold) {
        qCDebug(lcLanewise) << "watch write refused: the link is busy";
        result.outcome = WriteOutcome::Busy;
        return result;
    }
    const auto words = watchWords(app);
    bool failed = false;
    std::size_t next = 0;
    const auto writeBlock = [&](int count) {
        const std::size_t end = next + static_cast<std::size_t>(count);
        for (; next < end; ++next) {
            const WatchWord& w = words[next];
            if (!link.WriteWord(w.address, w.value, kWordTries).ok()) {
                qCDebug(lcLanewise).noquote()
                    << QStringLiteral("watch write: word %1 at 0x%2 failed")
                           .arg(next)
                           .arg(w.address, 8, 16, QLatin1Char('0'));
                failed = true;
                // Skipping to the block's end keeps the next block aligned: if word 7 fails in the
                // first user's block (5 to 17), next becomes 18, where the second user starts.
                next = end;
                return false;
            }
        }
        return true;
    };
    // The alarm word first: a watch that does not take it takes nothing.
    if (!writeBlock(1)) {
        result.outcome = WriteOutcome::NoAnswer;
        return result;
    }
    writeBlock(kAlarmWords - 1);
    for (int user = 0; user < 3; ++user) {
        // The return value is not needed here, since failed remembers a failure in any block.
        writeBlock(kUserWords);
    }
    result.outcome = failed ? WriteOutcome::Incomplete : WriteOutcome::Written;
    return result;
}

QString readMessage(ReadOutcome outcome) {
    switch (outcome) {
        case ReadOutcome::NoAnswer:
        case ReadOutcome::Incomplete:
            return languageText(texts::WatchNoAnswer);
        case ReadOutcome::Read:
        case ReadOutcome::Busy:
            break;
    }
    return {};
}

QString writeMessage(WriteOutcome outcome) {
    switch (outcome) {
        case WriteOutcome::Written:
            return languageText(texts::WatchWritten);
        case WriteOutcome::NoAnswer:
            return languageText(texts::WatchNoAnswer);
        case WriteOutcome::Incomplete:
            return languageText(texts::WatchWriteIncomplete);
        case WriteOutcome::OutOfRange:
        case WriteOutcome::Busy:
            break;
    }
    return {};
}

}  // namespace lanewise::watch
