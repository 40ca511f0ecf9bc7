#pragma once
// Flash images for the decoder and planner tests, built with the simulator's log generator.

#include "support/SimLink.h"

#include "hrdownload/FlashImage.h"
#include "hrdownload/LogDecoder.h"
#include "podsim/HrLogs.h"
#include "podsim/Watch.h"

#include <vector>

namespace lanewise::testing {

// Everything the watch holds, as a download that read every page would see it.
inline hrdownload::FlashImage imageOf(const podsim::Watch& watch) {
    hrdownload::FlashImage image;
    const QByteArray flash = watch.flash(0, static_cast<int>(hrdownload::kRingBytes));
    std::copy(flash.begin(), flash.end(), image.ring.begin());
    image.pageRead.set();
    std::copy(watch.bitmap().begin(), watch.bitmap().end(), image.bitmap.begin());
    return image;
}

// A watch with the given logs, each at its slot.
struct LogAt {
    int slot;
    podsim::hr::LogBuilder log;
};
inline hrdownload::FlashImage imageWith(const std::vector<LogAt>& logs) {
    podsim::Watch watch;
    for (const LogAt& l : logs) {
        podsim::hr::placeLog(watch, l.slot, l.log.build());
    }
    return imageOf(watch);
}

// Collects raw data blocks with the log they came from.
struct RawBlocks : hrdownload::RawBlockSink {
    struct Block {
        LogPlace log;
        std::array<quint8, hrdownload::kRawBlockBytes> bytes;
    };
    std::vector<Block> blocks;
    void block(const LogPlace& log,
               const std::array<quint8, hrdownload::kRawBlockBytes>& bytes) override {
        blocks.push_back({log, bytes});
    }
};

}  // namespace lanewise::testing
