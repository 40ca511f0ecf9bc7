/*
 * Turns the result of a firmware load into one text for the user, chosen by its status from the
 * language table. The two failures that arise while sending also take figures from the result, so
 * those fields must be filled by the transfer.
 */
#include "firmware/FirmwareTexts.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"

namespace lanewise::firmware {

QString firmwareLoadText(const FirmwareLoadResult& result) {
    switch (result.status) {
        case FirmwareLoadStatus::Complete:
            // Success leaves the switch for the fixed text at the end, which does not come from
            // the table.
            break;
        case FirmwareLoadStatus::Busy:
            return languageText(texts::LoadCodeBusy);
        case FirmwareLoadStatus::Unreadable:
            return languageText(texts::LoadCodeUnreadable);
        case FirmwareLoadStatus::Empty:
            return languageText(texts::LoadCodeEmpty);
        case FirmwareLoadStatus::TooLarge:
            return languageText(texts::LoadCodeTooLarge);
        case FirmwareLoadStatus::CrcMismatch:
            return languageText(texts::UpdateWatchCrcMismatch);
        case FirmwareLoadStatus::BlockFailed:
            // Each arg fills the lowest-numbered placeholder left. The link's text goes in last,
            // so a percent sign with a digit in it is not taken for a placeholder.
            return languageText(texts::LoadCodeBlockFailed)
                .arg(result.failedBlock)
                .arg(result.sends)
                .arg(result.last.text);
        case FirmwareLoadStatus::InfoBlockFailed:
            return languageText(texts::LoadCodeInfoBlockFailed)
                .arg(result.sends)
                .arg(result.last.text);
    }
    return QStringLiteral("Load complete");
}

}  // namespace lanewise::firmware
