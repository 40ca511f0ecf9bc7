/*
 * Follows an incoming memory image by the number of bytes waiting in the port, and takes them out
 * in one read once 4104 are there. receptionTick counts and updates the view; completeReception
 * does the reading and belongs after a tick that returned true. Both work on one ReceptionState,
 * which the caller keeps from tick to tick, since a stall shows only against the previous count.
 */
#include "imageupload/ImageReception.h"

#include "imageupload/PodImage.h"
#include "platform/DebugLog.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <climits>

namespace lanewise::imageupload {

namespace {
qint32 waiting(Transport& port) {
    return static_cast<qint32>(std::clamp<qint64>(port.bytesAvailable(), 0, INT32_MAX));
}

void stoppedShort(ReceptionState& state, ReceptionView& view) {
    state.label = ReceptionText::StoppedShort;
    view.setLabel(ReceptionText::StoppedShort, 0);
    qCDebug(lcLanewise) << "UploadFailedtoReach100%";
}
}  // namespace

int percentOf(qint64 count) {
    // The cast cuts the fraction off, so 4103 bytes give 99 and 100 does not show before the last
    // byte waits.
    return static_cast<int>(static_cast<double>(count) * 100.0 / kImageSize);
}

bool receptionTick(ReceptionState& state, Transport& port, ReceptionView& view) {
    state.old_bytes_available = state.bytes_available;
    state.bytes_available = waiting(port);
    if (state.bytes_available == state.old_bytes_available) {
        // The tally stops at 25 instead of running on, so the equality test below holds on each
        // later tick until at least one percent is waiting and resets it.
        if (state.UploadingTally < kStallLimit) {
            ++state.UploadingTally;
        }
        if (state.bytes_available > 0) {
            port.flush();
        }
        if (state.label != ReceptionText::StoppedShort) {
            state.label = ReceptionText::Waiting;
            view.setLabel(ReceptionText::Waiting, 0);
            view.setBar(0);
        }
        // UploadingBool is set once a percentage has been shown, so a wait before the first 42
        // bytes is not reported as a stopped stream.
        if (state.UploadingBool) {
            stoppedShort(state, view);
        }
        state.UploadingBool = false;
    }
    if (state.UploadingTally == kStallLimit) {
        view.setBar(0);
    }
    const int percent = percentOf(waiting(port));
    if (percent > 0) {
        view.showReceiving();
        state.UploadingTally = 0;
        view.setBar(waiting(port));
        state.label = ReceptionText::Percent;
        view.setLabel(ReceptionText::Percent, percent);
        state.UploadingBool = true;
    }
    return waiting(port) >= kImageSize;
}

Received completeReception(ReceptionState& state, Transport& port, ReceptionView& view) {
    qCDebug(lcLanewise) << "DownloadSuccess";
    Received received;
    QByteArray block(waiting(port), '\0');
    // A negative result from read counts as 0 bytes, and the block shrinks to what really came.
    block.resize(
        static_cast<qsizetype>(std::max<qint64>(0, port.read(block.data(), block.size()))));
    port.flush();
    if (block.size() < kImageSize) {
        // What came is not the image: dropped like a stream that stopped. The port is empty
        // now, so an image that follows counts from nothing.
        state.bytes_available = 0;
        view.setBar(0);
        stoppedShort(state, view);
        state.UploadingBool = false;
        return received;
    }
    received.whole = true;
    received.image = block;
    return received;
}

}  // namespace lanewise::imageupload
