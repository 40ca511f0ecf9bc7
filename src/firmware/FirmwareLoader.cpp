/*
 * Reads a firmware image file into the link's image buffer and sends it to the watch block by
 * block. inspectImage does the file checks both for checkFirmwareImage, which drops what was read,
 * and for readFirmwareImage, which copies an accepted image into szBuff. sendFirmwareImage takes
 * its data from that buffer but the sizes and the CRC from the FirmwareImage, so the two must come
 * from the same read. LoadCode joins both steps under one claim on the link.
 */
#include "firmware/FirmwareLoader.h"

#include "device/Crc32.h"
#include "device/PodCommands.h"
#include "device/PodDebug.h"

#include <QFile>
#include <algorithm>
#include <cmath>

namespace lanewise {

namespace {

constexpr int kMaxSends = 4;
constexpr qint64 kSendPauseMicros = 15000;
// With the word count and the CRC these make 32 words, so the information block's frame carries
// 128 bytes just as an image block's does.
constexpr int kInfoZeroWords = 30;

// Takes four bytes least significant first: 01 02 03 04 gives 0x04030201. The casts come before
// the shifts because a quint8 would otherwise be promoted to a signed int, and a high byte shifted
// by 24 could reach its sign bit. The index at + 3 must still lie within the buffer.
quint32 bufferWord(const DeviceLinkState& state, std::size_t at) {
    const auto& b = state.szBuff;
    return static_cast<quint32>(b[at]) | (static_cast<quint32>(b[at + 1]) << 8) |
           (static_cast<quint32>(b[at + 2]) << 16) | (static_cast<quint32>(b[at + 3]) << 24);
}

QString hexUpper(quint32 value) {
    return QString::number(value, 16).toUpper();
}

struct Sent {
    int sends = 0;
    LinkResult last;
    bool ok() const { return last.ok(); }
};

// The frame in the link's buffer, sent until it succeeds, at most four times; it is not
// rebuilt between sends.
Sent sendFrame(DeviceLink& link, const FirmwareTransferOptions& options) {
    Sent sent;
    do {
        ++sent.sends;
        sent.last = link.send_command();
        // The pause follows a successful send too, so it also spaces one block from the next.
        if (options.pauseAfterSend) {
            pause(kSendPauseMicros);
        }
    } while (!sent.ok() && sent.sends < kMaxSends);
    return sent;
}

// The defaults serve refusals made before anything was sent: no sends, a default link result and
// block -1.
FirmwareLoadResult failed(FirmwareLoadStatus status, const Sent& sent = {},
                          qint32 failedBlock = -1) {
    FirmwareLoadResult result;
    result.status = status;
    result.failedBlock = failedBlock;
    result.sends = sent.sends;
    result.last = sent.last;
    return result;
}

}  // namespace

FirmwareLoadStatus loadStatusOf(ImageStatus status) {
    switch (status) {
        case ImageStatus::Ok:
            return FirmwareLoadStatus::Complete;
        case ImageStatus::Unreadable:
            // Leaves the switch for the answer at the end, which also covers a value outside the
            // enum.
            break;
        case ImageStatus::Empty:
            return FirmwareLoadStatus::Empty;
        case ImageStatus::TooLarge:
            return FirmwareLoadStatus::TooLarge;
        case ImageStatus::CrcMismatch:
            return FirmwareLoadStatus::CrcMismatch;
    }
    return FirmwareLoadStatus::Unreadable;
}

namespace {

// The checks and sums of an image file, short of putting the image in the buffer; bytes takes
// what was read, and read is filled once the image is known (Ok or CrcMismatch).
ImageStatus inspectImage(const QString& path, FirmwareFile form, QByteArray& bytes,
                         FirmwareImage& read) {
    const qint64 crcBytes = form == FirmwareFile::ImageAndCrc ? 4 : 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return ImageStatus::Unreadable;
    }
    if (crcBytes > 0) {
        podDebug(QStringLiteral("f: ") + path);
        podDebug(QString::number(file.size()));
    }
    // One byte more than the buffer takes tells an image that is too long.
    bytes = file.read(kMaxFirmwareBytes + crcBytes + 1);
    // Comes before the size check, because a failed read can also return no bytes and would then
    // pass for an empty file.
    if (file.error() != QFileDevice::NoError) {
        return ImageStatus::Unreadable;
    }
    // A file of its CRC alone holds no image.
    if (bytes.size() <= crcBytes) {
        return ImageStatus::Empty;
    }
    const qint64 imageBytes = bytes.size() - crcBytes;
    // The largest file with a CRC has 131,076 bytes and leaves 131,072 here; with a longer one the
    // extra byte read makes it 131,073.
    if (imageBytes > kMaxFirmwareBytes) {
        return ImageStatus::TooLarge;
    }
    const auto* data = reinterpret_cast<const quint8*>(bytes.constData());
    read.bytes = static_cast<qint32>(imageBytes);
    read.crc = crc32::bitwise(data, static_cast<std::size_t>(imageBytes));
    // Rounds up to whole blocks, the shift being a division by 128: 1000 bytes give 1127 >> 7 = 8,
    // 1024 bytes still give 8, and 1025 give 9.
    read.npages = (read.bytes + kFirmwareBlockBytes - 1) >> 7;
    read.wordCount = static_cast<quint32>(read.bytes) >> 2;
    if (crcBytes > 0) {
        // The size checks above leave exactly four bytes after the image in this form, so these
        // indexes stay inside data.
        read.storedCrc = static_cast<quint32>(data[imageBytes]) |
                         (static_cast<quint32>(data[imageBytes + 1]) << 8) |
                         (static_cast<quint32>(data[imageBytes + 2]) << 16) |
                         (static_cast<quint32>(data[imageBytes + 3]) << 24);
        podDebug(QStringLiteral("%1 %2 %3")
                     .arg(read.bytes)
                     .arg(hexUpper(read.wordCount))
                     .arg(read.npages));
    }
    if (crcBytes > 0 && read.crc != read.storedCrc) {
        podDebug(QStringLiteral("%1 %2").arg(hexUpper(read.crc), hexUpper(read.storedCrc)));
        return ImageStatus::CrcMismatch;
    }
    return ImageStatus::Ok;
}

}  // namespace

ImageStatus checkFirmwareImage(const QString& path, FirmwareFile form) {
    QByteArray bytes;
    FirmwareImage read;
    return inspectImage(path, form, bytes, read);
}

ImageStatus readFirmwareImage(const QString& path, FirmwareFile form, DeviceLinkState& state,
                              FirmwareImage* image) {
    QByteArray bytes;
    FirmwareImage read;
    const ImageStatus status = inspectImage(path, form, bytes, read);
    if (image != nullptr && (status == ImageStatus::Ok || status == ImageStatus::CrcMismatch)) {
        *image = read;
    }
    // The buffer and state.npages are touched only past this point, which is what keeps an earlier
    // image whole after a refusal.
    if (status != ImageStatus::Ok) {
        return status;
    }
    // The last block goes whole; what lies beyond the image in it is zero, whatever an earlier
    // and longer image left in the buffer.
    const auto* data = reinterpret_cast<const quint8*>(bytes.constData());
    // For 1000 bytes the filler ends at 8 × 128 = 1024, so 24 bytes are zeroed. The size limit
    // keeps npages at 1024 or less, and with it this end within kMaxFirmwareBytes.
    const auto fillerEnd =
        state.szBuff.begin() + static_cast<qint64>(read.npages) * kFirmwareBlockBytes;
    const auto imageEnd = std::copy(data, data + read.bytes, state.szBuff.begin());
    std::fill(imageEnd, fillerEnd, quint8{0});
    state.npages = read.npages;
    return ImageStatus::Ok;
}

QString firmwareImageSummary(const FirmwareImage& image) {
    return QStringLiteral("%1 %2 %3")
        .arg(image.bytes)
        .arg(hexUpper(image.wordCount))
        .arg(image.npages);
}

FirmwareLoadResult sendFirmwareImage(DeviceLink& link, const FirmwareImage& image, quint32 address,
                                     const FirmwareProgress& progress,
                                     const FirmwareTransferOptions& options,
                                     DiagnosticsReport* report) {
    // The frame stays in the link's buffer between its sends: nothing else may build one
    // meanwhile, not even a handler run inside the pauses.
    const auto hold = link.claim();
    if (!hold) {
        return failed(FirmwareLoadStatus::Busy);
    }
    // Folds the option and the pointer into one, so the code below tests notes alone; a report
    // given without retryLines is neither emptied nor written.
    DiagnosticsReport* const notes = options.retryLines ? report : nullptr;
    const auto setValue = [&](int percent) {
        if (progress.setValue) {
            progress.setValue(percent);
        }
    };
    const auto note = [&](const QString& line) {
        if (notes != nullptr) {
            notes->reportLine(line);
        }
    };
    // Rounds down: 1 block of 8 is 12.5 and shows as 12. It is called from inside the block loop,
    // which runs only when npages is at least 1, so the divisor is not zero.
    const auto percentOf = [&](qint32 blocks) {
        return static_cast<int>(
            std::floor(static_cast<double>(blocks) / static_cast<double>(image.npages) * 100.0));
    };
    // Called on each way out once communication is enabled. EnableClose puts the bar back to 0
    // after success and failure alike; CloseWindow shows 100 only for a complete transfer but
    // closes the window in both cases. Communication is switched off last.
    const auto end = [&](bool complete) {
        if (options.end == TransferEnd::EnableClose) {
            setValue(0);
            if (progress.enableClose) {
                progress.enableClose();
            }
        } else {
            if (complete) {
                setValue(100);
            }
            if (progress.close) {
                progress.close();
            }
        }
        link.DisableComms();
    };

    link.EnableComms();
    if (notes != nullptr) {
        notes->empty();
    }
    const DeviceLinkState& state = link.state();
    // Caps the loop at 1024 blocks, so the words taken from szBuff stay inside the image's part of
    // the buffer even if npages says more.
    const qint32 blocks = std::min(image.npages, kMaxFirmwareBytes / kFirmwareBlockBytes);
    for (qint32 k = 0; k < blocks; ++k) {
        // The block and the index of its last word within it.
        podDebug(QStringLiteral("%1 31").arg(k));
        link.initialise_command();
        link.add_command_byte(podcmd::WriteBlock);
        // The address follows from the index alone: block 3 goes to address + 384.
        link.add_word(address + static_cast<quint32>(kFirmwareBlockBytes * k));
        // 32 words of four bytes make the block; in the last one they include the zeros
        // readFirmwareImage put behind the image.
        for (int j = 0; j < 32; ++j) {
            link.add_word(
                bufferWord(state, static_cast<std::size_t>(kFirmwareBlockBytes * k + 4 * j)));
        }
        link.add_CRC();
        const Sent sent = sendFrame(link, options);
        // Noted before the failure check, so a block that gave up after its fourth send leaves its
        // line too.
        if (sent.sends > 1) {
            note(QStringLiteral("%1 %2 %3").arg(k).arg(sent.sends).arg(sent.last.text));
        }
        if (!sent.ok()) {
            end(false);
            return failed(FirmwareLoadStatus::BlockFailed, sent, k);
        }
        setValue(percentOf(options.progress == ProgressPoint::AfterEachBlock ? k + 1 : k));
    }

    // Reached only when each block has gone through, since a failed one returns from the loop. It
    // is the same write command, aimed at the information block's fixed address.
    link.initialise_command();
    link.add_command_byte(podcmd::WriteBlock);
    link.add_word(watchmap::FirmwareInfoBlock);
    link.add_word(image.wordCount);
    link.add_word(image.crc);
    podDebug(QStringLiteral("crc %1 %2").arg(hexUpper(image.wordCount), hexUpper(image.crc)));
    for (int j = 0; j < kInfoZeroWords; ++j) {
        link.add_word(0);
    }
    link.add_CRC();
    const Sent sent = sendFrame(link, options);
    if (sent.sends > 1) {
        note(QStringLiteral(" CRC page %1 %2").arg(sent.sends).arg(sent.last.text));
    }
    end(sent.ok());
    if (!sent.ok()) {
        return failed(FirmwareLoadStatus::InfoBlockFailed, sent);
    }
    // The status keeps its default, Complete; sends and last describe the information block's
    // frame, not the whole transfer.
    FirmwareLoadResult done;
    done.sends = sent.sends;
    done.last = sent.last;
    return done;
}

FirmwareLoadResult LoadCode(DeviceLink& link, const QString& f, DiagnosticsReport& report,
                            quint32 address, const FirmwareProgress& progress) {
    // A second load from a handler run inside this one's pauses would overwrite the image
    // buffer under it.
    const auto hold = link.claim();
    if (!hold) {
        return failed(FirmwareLoadStatus::Busy);
    }
    FirmwareImage image;
    // WholeImage looks for no stored CRC, so CrcMismatch cannot come back from this read.
    const ImageStatus read = readFirmwareImage(f, FirmwareFile::WholeImage, link.state(), &image);
    if (read != ImageStatus::Ok) {
        podDebug(QStringLiteral("firmware image refused: %1").arg(f));
        return failed(loadStatusOf(read));
    }
    return sendFirmwareImage(link, image, address, progress, kLoadCodeTransfer, &report);
}

}  // namespace lanewise
