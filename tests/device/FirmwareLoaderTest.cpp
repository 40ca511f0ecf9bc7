// The firmware block loader against the simulated watch: the frames on the wire, the blocks and
// the information block the watch takes, repeated sends, failures and refused images.
#include "PodFixture.h"

#include "device/Crc32.h"
#include "device/FirmwareLoader.h"
#include "device/PodCommands.h"
#include "platform/Files.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

using namespace lanewise;
using namespace lanewise::podsim;
using lanewise::testing::PodFixture;

namespace {

Fault refusal(quint8 status, int times = 1) {
    Fault f;
    f.kind = FaultKind::Status;
    f.value = status;
    f.times = times;
    f.command = podcmd::WriteBlock;
    return f;
}

class FirmwareLoader : public PodFixture {
protected:
    FirmwareLoader() {
        pod.watch().writeProtected = false;
        hooks.progress = [this](int p) { progress.push_back(p); };
        hooks.clearNotes = [this] { notes = QStringLiteral("<cleared>"); };
        hooks.note = [this](const QString& line) { notes += line; };
        hooks.finished = [this] { ++finished; };
    }

    QString imageFile(const QByteArray& bytes) {
        const QString path = dir.filePath(QStringLiteral("LW2app.bin"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }
    FirmwareLoadResult load(const QByteArray& bytes, quint32 address = watchmap::Application) {
        chargeLoopSwitches.clear();
        progress.clear();
        notes.clear();
        finished = 0;
        pod.clearFrames();
        return LoadCode(link, imageFile(bytes), address, hooks);
    }
    std::vector<ReceivedFrame> blockFrames() const {
        std::vector<ReceivedFrame> out;
        for (const ReceivedFrame& f : pod.frames()) {
            if (f.code == podcmd::WriteBlock) {
                out.push_back(f);
            }
        }
        return out;
    }

    QTemporaryDir dir;
    FirmwareLoadHooks hooks;
    std::vector<int> progress;
    QString notes;
    int finished = 0;
};

TEST_F(FirmwareLoader, FramesOfANineByteImage) {
    const qsizetype before = transport.written().size();
    const FirmwareLoadResult r = load("123456789");
    EXPECT_EQ(r.status, FirmwareLoadStatus::Complete);

    const auto golden =
        readLines(QStringLiteral(LANEWISE_TEST_DATA "/device/firmware-123456789.hex"));
    ASSERT_TRUE(golden.has_value());
    QByteArray expected;
    for (const QString& line : *golden) {
        if (!line.startsWith(QLatin1Char('#'))) {
            expected += QByteArray::fromHex(line.toLatin1());
        }
    }
    ASSERT_EQ(expected.size(), 288);
    EXPECT_EQ(transport.written().mid(before).toHex().toUpper(), expected.toHex().toUpper());

    // What the watch took: the image at the application's address, then its word count and
    // CRC-32 at the information block.
    EXPECT_EQ(pod.watch().bytes(watchmap::Application, 9), QByteArray("123456789"));
    EXPECT_EQ(pod.watch().bytes(watchmap::FirmwareInfoBlock, 8),
              QByteArray::fromHex("02000000181989FC"));
    EXPECT_EQ(state.npages, 1);
    EXPECT_EQ(progress, (std::vector<int>{0, 0}));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(notes, QStringLiteral("<cleared>"));
    EXPECT_EQ(chargeLoopSwitches, (std::vector<bool>{false, true}));
}

TEST_F(FirmwareLoader, BlockCountsWordCountsAndTheLastBlock) {
    struct Case {
        int bytes;
        int blocks;
        quint32 words;
    };
    for (const Case c :
         {Case{128, 1, 32}, Case{129, 2, 32}, Case{130, 2, 32}, Case{1000, 8, 250}}) {
        SCOPED_TRACE(c.bytes);
        QByteArray image(c.bytes, '\0');
        for (int i = 0; i < c.bytes; ++i) {
            image[i] = static_cast<char>(0x80 | (i % 0x7F));
        }
        ASSERT_TRUE(load(image, watchmap::BootLoader).ok());
        const auto frames = blockFrames();
        ASSERT_EQ(static_cast<int>(frames.size()), c.blocks + 1);
        for (int k = 0; k < c.blocks; ++k) {
            EXPECT_EQ(frames[k].words.size(), 33u);
            EXPECT_EQ(frames[k].words[0], watchmap::BootLoader + 128u * static_cast<quint32>(k));
        }
        const ReceivedFrame& info = frames.back();
        EXPECT_EQ(info.words[0], watchmap::FirmwareInfoBlock);
        EXPECT_EQ(info.words[1], c.words);
        EXPECT_EQ(info.words[2], crc32::of(image));  // over every byte, the tail included
        // The last block's bytes beyond the image: the buffer's zeros on a first load.
        const QByteArray last =
            pod.watch().bytes(watchmap::BootLoader + 128u * (c.blocks - 1), 128);
        const int inLast = c.bytes - 128 * (c.blocks - 1);
        EXPECT_EQ(last.left(inLast), image.right(inLast));
        EXPECT_EQ(last.mid(inLast), QByteArray(128 - inLast, '\0'));
    }
}

TEST_F(FirmwareLoader, SummaryOfTheHiddenUpload) {
    FirmwareImage image;
    ASSERT_EQ(readFirmwareImage(imageFile(QByteArray(1000, 'a')), state, &image), ImageStatus::Ok);
    EXPECT_EQ(firmwareImageSummary(image), QStringLiteral("1000 FA 8"));
}

TEST_F(FirmwareLoader, AWholeBufferOfImage) {
    const QByteArray image(kMaxFirmwareBytes, '\x5A');
    ASSERT_TRUE(load(image).ok());
    const auto frames = blockFrames();
    ASSERT_EQ(frames.size(), 1025u);
    EXPECT_EQ(frames[1023].words[0], watchmap::Application + 0x1FF80u);
    EXPECT_EQ(frames[1024].words[1], 32768u);
}

TEST_F(FirmwareLoader, ProgressAfterEachBlock) {
    ASSERT_TRUE(load(QByteArray(10 * 128, '\1')).ok());
    EXPECT_EQ(progress, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 0}));
}

TEST_F(FirmwareLoader, RepeatedSendsAreNoted) {
    pod.addFault(refusal(podstatus::BadFrameCrc));
    FirmwareLoadResult r = load(QByteArray(256, '\7'));
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(notes, QStringLiteral("<cleared>0 2 Success Response 0\r\n"));
    EXPECT_EQ(blockFrames().size(), 4u);

    // The information block's own repeat, armed once the image blocks have gone.
    hooks.progress = [this](int) {
        if (pod.pendingFaults() == 0) {
            pod.addFault(refusal(podstatus::BadFrameCrc));
        }
    };
    r = load(QByteArray(128, '\7'));
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(notes, QStringLiteral("<cleared> CRC page 2 Success Response 0\r\n"));
}

TEST_F(FirmwareLoader, ABlockThatFailsEveryTryEndsTheLoad) {
    pod.watch().writeProtected = true;  // the watch refuses every block
    const QByteArray before = pod.watch().bytes(watchmap::FirmwareInfoBlock, 8);
    const FirmwareLoadResult r = load(QByteArray(512, '\3'));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.failedBlock, 0);
    EXPECT_EQ(r.status, FirmwareLoadStatus::BlockFailed);
    EXPECT_EQ(r.sends, 4);
    EXPECT_EQ(r.last.status, LinkStatus::Protocol);
    EXPECT_EQ(r.last.text, QStringLiteral("Success Response 4"));
    EXPECT_EQ(notes, QStringLiteral("<cleared>0 4 Success Response 4\r\n"));
    // Four sends of block 0, nothing after it: no later block and no information block.
    EXPECT_EQ(blockFrames().size(), 4u);
    EXPECT_EQ(pod.watch().bytes(watchmap::FirmwareInfoBlock, 8), before);
    EXPECT_EQ(progress.back(), 0);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(chargeLoopSwitches, (std::vector<bool>{false, true}));

    // A later block: the earlier ones went, the failing one is named.
    pod.watch().writeProtected = false;
    pod.clearFaults();
    hooks.progress = [this](int p) {
        if (p == 25) {
            pod.addFault(refusal(podstatus::WriteProtected, -1));
        }
    };
    const FirmwareLoadResult later = load(QByteArray(512, '\3'));
    EXPECT_EQ(later.failedBlock, 2);
    EXPECT_EQ(blockFrames().size(), 2u + 4u);
}

TEST_F(FirmwareLoader, AnInformationBlockThatFailsIsReported) {
    hooks.progress = [this](int) {
        if (pod.pendingFaults() == 0) {
            pod.addFault(refusal(podstatus::WriteProtected, -1));
        }
    };
    const FirmwareLoadResult r = load(QByteArray(128, '\1'));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.failedBlock, -1);
    EXPECT_EQ(r.status, FirmwareLoadStatus::InfoBlockFailed);
    EXPECT_EQ(r.sends, 4);
    EXPECT_EQ(r.last.text, QStringLiteral("Success Response 4"));
    EXPECT_EQ(notes, QStringLiteral("<cleared> CRC page 4 Success Response 4\r\n"));
}

TEST_F(FirmwareLoader, RefusedImagesSendNothing) {
    // A first image in the buffer, which a refused one must leave alone.
    ASSERT_TRUE(load(QByteArray(200, '\x11')).ok());
    struct Case {
        const char* name;
        ImageStatus status;
        FirmwareLoadStatus load;
    };
    const Case cases[] = {
        {"missing", ImageStatus::Unreadable, FirmwareLoadStatus::Unreadable},
        {"empty", ImageStatus::Empty, FirmwareLoadStatus::Empty},
        {"one byte too many", ImageStatus::TooLarge, FirmwareLoadStatus::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString path;
        if (c.status == ImageStatus::Unreadable) {
            path = dir.filePath(QStringLiteral("no-such.bin"));
        } else {
            path =
                imageFile(c.status == ImageStatus::Empty ? QByteArray()
                                                         : QByteArray(kMaxFirmwareBytes + 1, 'x'));
        }
        pod.clearFrames();
        chargeLoopSwitches.clear();
        const FirmwareLoadResult r = LoadCode(link, path, watchmap::Application, hooks);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.status, c.load);
        EXPECT_TRUE(pod.frames().empty());
        EXPECT_TRUE(chargeLoopSwitches.empty());
        EXPECT_EQ(state.npages, 2);
        EXPECT_EQ(state.szBuff[0], 0x11);
        EXPECT_EQ(state.szBuff[200], 0);
    }
}

TEST_F(FirmwareLoader, ASecondLoadInsideTheFirstIsRefused) {
    FirmwareLoadResult inner;
    bool started = false;
    hooks.progress = [&](int) {
        if (!started) {
            started = true;
            QTimer::singleShot(0, [&] { inner = LoadCode(link, imageFile("abc"), 0, {}); });
        }
    };
    const FirmwareLoadResult outer = load(QByteArray(3 * 128, '\2'));
    EXPECT_TRUE(outer.ok());
    EXPECT_FALSE(inner.ok());
    EXPECT_EQ(inner.status, FirmwareLoadStatus::Busy);
    EXPECT_EQ(blockFrames().size(), 4u);
}

}  // namespace
