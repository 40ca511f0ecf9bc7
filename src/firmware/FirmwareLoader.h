#pragma once
// The firmware transfer: a raw image goes to the watch in 128-byte blocks, one command 2 frame
// each, followed by the firmware information block at 0x08004000 with the image's word count
// and CRC-32. The transfer neither erases flash nor switches write protection.
//
// Two kinds of image file: a raw image sent whole (the Diagnostics window's reload), and the
// Update Watch file, whose last four bytes hold the image's CRC-32, least significant first.
// A refused file (unreadable, no image byte, an image over 131,072 bytes, a stored CRC that
// differs) sends nothing and leaves the image buffer as it was. A block that fails all its
// sends ends the transfer there: no later block and no information block are written, so the
// watch never takes a partial image for a whole one.
//
// How a caller uses it:
//   - the reload of the Diagnostics window loads one image file with
//       LoadCode(link, f, report, address, progress)
//     f being the window's file item, report its report (emptied when the transfer begins,
//     then a line for each frame that needed more than one send), progress the progress
//     window (bar before each block, then bar 0 and its Close button enabled; the window is
//     left open). The result is "Load complete" when ok(), and the loader's failure text
//     otherwise (firmwareLoadText in device/firmware/window/FirmwareTexts.h);
//   - Update Watch and the hidden upload read the file with readFirmwareImage and send it with
//     sendFirmwareImage and the options of their form (kUpdateWatchTransfer,
//     kHiddenUploadTransfer).
// Every entry holds the link for its whole run (DeviceLink::claim): one started from a handler
// that runs inside another operation's waits is refused with Busy and sends nothing.

#include "device/DeviceLink.h"
#include "device/DiagnosticsReport.h"

#include <QString>
#include <functional>

namespace lanewise {

// The image buffer's size, 1,024 blocks.
inline constexpr qint32 kMaxFirmwareBytes = 131072;
inline constexpr qint32 kFirmwareBlockBytes = 128;

enum class FirmwareFile {
    WholeImage,   // every byte of the file is image
    ImageAndCrc,  // the image, then its CRC-32 in four bytes, least significant first
};

struct FirmwareImage {
    qint32 bytes = 0;
    quint32 wordCount = 0;  // bytes / 4: a trailing 1 to 3 bytes are not counted
    quint32 crc = 0;        // of all the image bytes
    quint32 storedCrc = 0;  // the file's own CRC word (ImageAndCrc only)
    qint32 npages = 0;      // 128-byte blocks
};

enum class ImageStatus { Ok, Unreadable, Empty, TooLarge, CrcMismatch };

// Reads the image into state.szBuff from index 0, the rest of its last block zero, and sets
// state.npages. A refused file changes nothing; image, when given, is filled as far as the
// file was read (both CRCs after a mismatch).
ImageStatus readFirmwareImage(const QString& path, FirmwareFile form, DeviceLinkState& state,
                              FirmwareImage* image);
// What readFirmwareImage would answer for the file, without touching any buffer.
ImageStatus checkFirmwareImage(const QString& path, FirmwareFile form);

// The hidden upload's summary: bytes in decimal, words in hexadecimal, blocks in decimal
// ("1000 FA 8").
QString firmwareImageSummary(const FirmwareImage& image);

// The progress window as a transfer drives it; each may be left empty. setValue shows the
// window when it is not open.
struct FirmwareProgress {
    std::function<void(int percent)> setValue;
    std::function<void()> enableClose;
    std::function<void()> close;
};

enum class ProgressPoint {
    BeforeEachBlock,  // blocks sent before this one × 100 / blocks: 0 for the first, never 100
    AfterEachBlock,   // blocks sent × 100 / blocks, reaching 100 with the last
};
enum class TransferEnd {
    EnableClose,  // bar to 0, the window's Close button enabled, the window left open
    CloseWindow,  // bar to 100 after the information block, then the window closed
};

struct FirmwareTransferOptions {
    ProgressPoint progress = ProgressPoint::BeforeEachBlock;
    TransferEnd end = TransferEnd::EnableClose;
    // The report is emptied when the transfer begins and takes a line for each frame that
    // needed more than one send.
    bool retryLines = true;
    bool pauseAfterSend = true;  // 15 ms with events processed after each send
};

// The three forms.
inline constexpr FirmwareTransferOptions kLoadCodeTransfer{};
inline constexpr FirmwareTransferOptions kUpdateWatchTransfer{
    ProgressPoint::AfterEachBlock, TransferEnd::CloseWindow, false, true};
inline constexpr FirmwareTransferOptions kHiddenUploadTransfer{
    ProgressPoint::BeforeEachBlock, TransferEnd::EnableClose, false, false};

enum class FirmwareLoadStatus {
    Complete,
    Busy,  // another operation holds the link
    Unreadable,
    Empty,
    TooLarge,
    CrcMismatch,      // the Update Watch file's stored CRC differs from its image's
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

// What a refused image file comes to as a load result.
FirmwareLoadStatus loadStatusOf(ImageStatus status);

// Sends the image held in state.szBuff (read by readFirmwareImage) so that its first byte
// lands at address, inside the communication bracket. report takes the retry lines when the
// options ask for them; it may be null otherwise.
FirmwareLoadResult sendFirmwareImage(DeviceLink& link, const FirmwareImage& image, quint32 address,
                                     const FirmwareProgress& progress,
                                     const FirmwareTransferOptions& options,
                                     DiagnosticsReport* report = nullptr);

// The loader of the Diagnostics window: reads the whole file f and sends it in the form
// kLoadCodeTransfer, the retry lines going to report.
FirmwareLoadResult LoadCode(DeviceLink& link, const QString& f, DiagnosticsReport& report,
                            quint32 address, const FirmwareProgress& progress);

}  // namespace lanewise
