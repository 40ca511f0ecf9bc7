// Update Watch's transfer of a whole image buffer, 131,072 bytes in 1,024 blocks and the
// information block, read from its file with the CRC at its end and sent through the real
// serial transport to the simulator on a pseudo-terminal, the wire paced at 250000 baud 8N2
// (11 bits, 44 us a byte), in real time.
//
// The limit is the time the bytes of every frame need on the wire (the 144-byte frame, its
// echo and the status byte) plus the 15 ms pause after each of the 1,025 sends. "ratio" is the
// measured time over that limit.
#include "device/Crc32.h"
#include "device/PodCommands.h"
#include "firmware/FirmwareLoader.h"
#include "platform/Files.h"

#include "LinkBench.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

using namespace lanewise;

namespace {

constexpr int kFrames = kMaxFirmwareBytes / kFirmwareBlockBytes + 1;
constexpr int kBytesPerFrame = 144 + 144 + 1;
constexpr double kPauseSeconds = 0.015;

double limitSeconds() {
    return kFrames * (kBytesPerFrame * static_cast<double>(kCommandLine.byteDoneMicros(0)) / 1e6 +
                      kPauseSeconds);
}

// The Update Watch file of a whole buffer of image: the image, then its CRC-32 least
// significant byte first.
QByteArray updateFile() {
    QByteArray image(kMaxFirmwareBytes, '\0');
    for (int i = 0; i < image.size(); ++i) {
        image[i] = static_cast<char>((i * 13) ^ (i >> 8));
    }
    const quint32 crc = crc32::of(image);
    for (int i = 0; i < 4; ++i) {
        image += static_cast<char>((crc >> (8 * i)) & 0xFF);
    }
    return image;
}

void updateWatch(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LW2app.bin"));
    if (!replaceFile(path, updateFile()).ok()) {
        state.SkipWithError("cannot write the image file");
        return;
    }

    podsim::PodSimulator pod;
    bench::timeOnPseudoTerminal(
        pod, state,
        [&](DeviceLink& link) {
            FirmwareImage image;
            if (readFirmwareImage(path, FirmwareFile::ImageAndCrc, link.state(), &image) !=
                ImageStatus::Ok) {
                state.SkipWithError("the image file was refused");
                return false;
            }
            if (!sendFirmwareImage(link, image, watchmap::Application, {}, kUpdateWatchTransfer)
                     .ok()) {
                state.SkipWithError("a frame was not taken");
                return false;
            }
            return true;
        },
        [&](double seconds) {
            state.counters["limit_s"] = limitSeconds();
            state.counters["measured_s"] = seconds;
            state.counters["ratio"] = seconds / limitSeconds();
        });
}

}  // namespace

BENCHMARK(updateWatch)
    ->Name("firmware/update_watch_pseudo_terminal")
    ->Apply(bench::onPseudoTerminal);

int main(int argc, char** argv) {
    return bench::runLinkBenchmarks(argc, argv);
}
