#pragma once
// The firmware block loader: a raw image goes to the watch in 128-byte blocks, one command 2
// frame each, followed by the firmware information block at 0x08004000 with the image's word
// count and CRC-32. The loader neither erases flash nor switches write protection.
//
// A refused image (unreadable, empty, over 131,072 bytes) sends nothing and leaves the image
// buffer as it was. A block that fails all its sends ends the load there: no later block and
// no information block are written, so the watch never takes a partial image for a whole one.

#include "device/DeviceLink.h"

#include <QString>
#include <functional>
#include <optional>

namespace lanewise {

// The image buffer's size, 1,024 blocks.
inline constexpr qint32 kMaxFirmwareBytes = 131072;
inline constexpr qint32 kFirmwareBlockBytes = 128;

struct FirmwareImage {
    qint32 bytes = 0;
    quint32 wordCount = 0;  // bytes / 4: a trailing 1 to 3 bytes are not counted
    quint32 crc = 0;        // of all the bytes
    qint32 npages = 0;      // 128-byte blocks
};

enum class ImageStatus { Ok, Unreadable, Empty, TooLarge };

// Reads the file into state.szBuff from index 0 and sets state.npages. Bytes of the buffer
// beyond the image keep what they held. A refused file changes nothing.
ImageStatus readFirmwareImage(const QString& path, DeviceLinkState& state, FirmwareImage* image);

// The hidden upload's summary: bytes in decimal, words in hexadecimal, blocks in decimal
// ("1000 FA 8").
QString firmwareImageSummary(const FirmwareImage& image);

// Where a load shows its progress and its repeated sends; each may be left empty.
struct FirmwareLoadHooks {
    // The progress bar, 0 to 99 after each block, 0 at the end.
    std::function<void(int percent)> progress;
    // The report of repeated sends: emptied when the transfer begins, then one line per
    // frame that needed more than one send, each ending in CR LF.
    std::function<void()> clearNotes;
    std::function<void(const QString& line)> note;
    // The transfer has ended (the progress window's button may be enabled).
    std::function<void()> finished;
};

struct FirmwareLoadOptions {
    bool pauseAfterSend = true;  // 15 ms with events processed after each send
    bool retryLines = true;
};

enum class FirmwareLoadStatus {
    Complete,
    Busy,  // another exchange holds the link
    Unreadable,
    Empty,
    TooLarge,
    BlockFailed,      // an image block failed every send
    InfoBlockFailed,  // the firmware information block failed every send
};

struct FirmwareLoadResult {
    FirmwareLoadStatus status = FirmwareLoadStatus::Complete;
    qint32 failedBlock = -1;  // the image block that failed every send; -1: none
    // The sends of the frame that failed, and how its last send ended.
    int sends = 0;
    LinkResult last;
    bool ok() const { return status == FirmwareLoadStatus::Complete; }
};

// Sends the image held in state.szBuff (read by readFirmwareImage) so that its first byte
// lands at address, inside the communication bracket.
FirmwareLoadResult sendFirmwareImage(DeviceLink& link, const FirmwareImage& image, quint32 address,
                                     const FirmwareLoadHooks& hooks,
                                     const FirmwareLoadOptions& options = {});

// Reads the image file and sends it: the loader proper.
FirmwareLoadResult LoadCode(DeviceLink& link, const QString& path, quint32 address,
                            const FirmwareLoadHooks& hooks);

}  // namespace lanewise
