// The firmware transfer against the simulated watch: the frames on the wire, the blocks and the
// information block the watch takes, repeated sends, failures and refused images, in the forms
// of the Diagnostics window's loader, Update Watch and the hidden upload.
#include "support/PodFixture.h"

#include "device/Crc32.h"
#include "device/PodCommands.h"
#include "firmware/FirmwareLoader.h"
#include "platform/Files.h"
#include "support/LogCapture.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

using namespace lanewise;
using namespace lanewise::podsim;
using lanewise::testing::PodFixture;

namespace {

// Arms a fault that answers block writes alone with the given status; other commands get through.
// With times at 1 the first send is refused and its repeat succeeds, while -1 keeps refusing until
// clearFaults().
Fault refusal(quint8 status, int times = 1) {
    Fault f;
    f.kind = FaultKind::Status;
    f.value = status;
    f.times = times;
    f.command = podcmd::WriteBlock;
    return f;
}

// Fixture that runs the transfer against the simulated pod and records what the hooks report. The
// link, the transport, the pod, the shared state and the list of charge loop switches come from
// PodFixture.
class FirmwareLoader : public PodFixture {
protected:
    // The hooks append to or count in the fields below, so a test can check the order of the bar's
    // values and which of the two endings took place. A test that assigns its own setValue
    // replaces the recorder, and progress then stays empty unless the new hook fills it.
    FirmwareLoader() {
        hooks.setValue = [this](int p) { progress.push_back(p); };
        hooks.enableClose = [this] { ++finished; };
        hooks.close = [this] { ++closed; };
    }

    // Writes the bytes to the test's folder and returns the path. The file is closed when f goes
    // out of scope, so its content is complete before a reader opens it. A second call with the
    // same name overwrites the first file, so files needed side by side take different names.
    QString imageFile(const QByteArray& bytes, const QString& name = QStringLiteral("LW2app.bin")) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }
    // Clears what the last transfer left in the records, so that the checks after a load see that
    // load alone. Armed faults, the hooks and the image buffer in the state stay as they are: a
    // fault armed before load() or send() still strikes in it.
    void forget() {
        chargeLoopSwitches.clear();
        progress.clear();
        // What the user typed or an earlier run wrote, which the load empties.
        report.setText(QStringLiteral("earlier\r\n"));
        finished = 0;
        closed = 0;
        pod.clearFrames();
    }
    // Runs the Diagnostics form of the transfer through LoadCode, which reads the file and sends
    // it in one call. The records are cleared first, so a test reads its results after this
    // returns and before the next load.
    FirmwareLoadResult load(const QByteArray& bytes, quint32 address = watchmap::Application) {
        forget();
        return LoadCode(link, imageFile(bytes), report, address, hooks);
    }
    // The Update Watch file of an image: the image, then its CRC-32 least significant first.
    static QByteArray withCrc(const QByteArray& image) {
        // The shifts 0, 8, 16 and 24 put the low byte first: a CRC of 0xB95F1543 is appended as 43
        // 15 5F B9.
        const quint32 crc = crc32::of(image);
        QByteArray file = image;
        for (int i = 0; i < 4; ++i) {
            file += static_cast<char>((crc >> (8 * i)) & 0xFF);
        }
        return file;
    }
    // Runs the other two forms in two steps, reading the file and then sending the image. A file
    // that is refused never reaches the sending step; its read status is translated into a load
    // status, and the other result fields keep their defaults. The report is handed over in both
    // forms, so a test can prove that the options leave its text alone.
    FirmwareLoadResult send(const QString& path, FirmwareFile form,
                            const FirmwareTransferOptions& options) {
        forget();
        FirmwareImage image;
        const ImageStatus read = readFirmwareImage(path, form, state, &image);
        if (read != ImageStatus::Ok) {
            FirmwareLoadResult refused;
            refused.status = loadStatusOf(read);
            return refused;
        }
        return sendFirmwareImage(link, image, watchmap::Application, hooks, options, &report);
    }
    // Picks the block writes out of the received frames, in the order they came. The information
    // block travels by the same command and repeats are frames of their own, so a load of n blocks
    // without a repeat gives n + 1 entries.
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
    // Passed to each transfer as it stands at that moment, so a test may swap single hooks between
    // two loads.
    FirmwareProgress hooks;
    std::vector<int> progress;
    TextReport report;
    // Counts calls that enable the Close button, the ending of the loader and of the hidden
    // upload; closed counts the ending of Update Watch. A transfer is expected to raise one of the
    // two and leave the other at 0.
    int finished = 0;
    int closed = 0;
};

TEST_F(FirmwareLoader, FramesOfANineByteImage) {
    // Bytes written before the load are skipped by this offset, so the comparison covers the
    // load's own frames.
    const qsizetype before = transport.written().size();
    const FirmwareLoadResult r = load("123456789");
    EXPECT_EQ(r.status, FirmwareLoadStatus::Complete);

    const auto golden =
        readLines(QStringLiteral(LANEWISE_TEST_DATA "/device/firmware-123456789.hex"));
    ASSERT_TRUE(golden.has_value());
    QByteArray expected;
    for (const QString& line : *golden) {
        // Lines that begin with # are remarks in the data file and carry no bytes.
        if (!line.startsWith(QLatin1Char('#'))) {
            expected += QByteArray::fromHex(line.toLatin1());
        }
    }
    // Two frames of 144 bytes, one for the single image block and one for the information block.
    // The size is asserted first, so a damaged data file is told apart from a transfer that sent
    // something else.
    ASSERT_EQ(expected.size(), 288);
    EXPECT_EQ(transport.written().mid(before).toHex().toUpper(), expected.toHex().toUpper());

    // What the watch took: the image at the application's address, then its word count and
    // CRC-32 at the information block.
    EXPECT_EQ(pod.watch().bytes(watchmap::Application, 9), QByteArray("123456789"));
    // Nine bytes hold two whole words, so the count is 2 and the ninth byte is left out of it. The
    // CRC, FC891918, covers all nine bytes and is stored low byte first, as 18 19 89 FC.
    EXPECT_EQ(pod.watch().bytes(watchmap::FirmwareInfoBlock, 8),
              QByteArray::fromHex("02000000181989FC"));
    EXPECT_EQ(state.npages, 1);
    // One block gives 0 after it, being block 0 of 1, and the closing reset gives the second 0.
    EXPECT_EQ(progress, (std::vector<int>{0, 0}));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(report.text(), QString());
    // The charge loop is switched off for the transfer and on again at its end, once each.
    EXPECT_EQ(chargeLoopSwitches, (std::vector<bool>{false, true}));
}

// Before each block its index and that of its last word within it, before the information
// block the word count and the image's CRC-32, both in upper-case hexadecimal.
TEST_F(FirmwareLoader, EachBlockAndTheInformationBlockWriteTheirLines) {
    // 300 bytes need three blocks, since two hold 256, and make 75 whole words, which the log
    // shows as 4B.
    const QByteArray threeBlocks(300, 'a');
    const QString threeBlocksCrc = QString::number(crc32::of(threeBlocks), 16).toUpper();
    struct Case {
        const char* what;
        QByteArray image;
        QStringList lines;
    };
    const Case cases[] = {
        {"nine bytes", "123456789", {"0 31", "crc 2 FC891918"}},
        {"three blocks", threeBlocks, {"0 31", "1 31", "2 31", "crc 4B " + threeBlocksCrc}},
    };
    // The log may hold lines from other parts of the program, so the test keeps those of the two
    // expected shapes and compares them in order.
    const QRegularExpression block(QStringLiteral("^\\d+ 31$"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, made before the load, keeps the lines of the case before
        // out of the comparison.
        lanewise::testing::LogCapture capture;
        ASSERT_EQ(load(c.image).status, FirmwareLoadStatus::Complete);
        QStringList lines;
        for (const QString& line : capture.lines()) {
            if (block.match(line).hasMatch() || line.startsWith(QStringLiteral("crc "))) {
                lines << line;
            }
        }
        EXPECT_EQ(lines, c.lines) << lines.join(QStringLiteral(" | ")).toStdString();
    }
}

TEST_F(FirmwareLoader, BlockCountsWordCountsAndTheLastBlock) {
    pod.watch().writeProtected = false;  // the boot loader's area takes blocks
    // Blocks are rounded up and words down: 130 bytes take 2 blocks but count as 32 words, the
    // same count as 128 bytes in a single block.
    struct Case {
        int bytes;
        int blocks;
        quint32 words;
    };
    // Longest first: a shorter image's last block must not carry the tail of a longer one.
    for (const Case c :
         {Case{1000, 8, 250}, Case{130, 2, 32}, Case{129, 2, 32}, Case{128, 1, 32}}) {
        SCOPED_TRACE(c.bytes);
        QByteArray image(c.bytes, '\0');
        for (int i = 0; i < c.bytes; ++i) {
            // The high bit keeps each byte away from zero, so image bytes can't be mistaken for
            // padding. The pattern repeats after 127 bytes, one short of a block, so neighbouring
            // blocks differ: block 0 starts with 0x80 and block 1 with 0x81.
            image[i] = static_cast<char>(0x80 | (i % 0x7F));
        }
        ASSERT_TRUE(load(image, watchmap::BootLoader).ok());
        const auto frames = blockFrames();
        // One more than the image's blocks, for the information block.
        ASSERT_EQ(static_cast<int>(frames.size()), c.blocks + 1);
        for (int k = 0; k < c.blocks; ++k) {
            // The address and 32 data words. A short last block is sent at full length too.
            EXPECT_EQ(frames[k].words.size(), 33u);
            EXPECT_EQ(frames[k].words[0], watchmap::BootLoader + 128u * static_cast<quint32>(k));
        }
        const ReceivedFrame& info = frames.back();
        EXPECT_EQ(info.words[0], watchmap::FirmwareInfoBlock);
        EXPECT_EQ(info.words[1], c.words);
        EXPECT_EQ(info.words[2], crc32::of(image));  // over every byte, the tail included
        // The last block's bytes beyond the image are zero.
        const QByteArray last =
            pod.watch().bytes(watchmap::BootLoader + 128u * (c.blocks - 1), 128);
        // For 1000 bytes the last block starts at 896 and holds 104 image bytes, followed by 24
        // zeros. For 128 bytes nothing is left over and the padding check compares two empty
        // arrays.
        const int inLast = c.bytes - 128 * (c.blocks - 1);
        EXPECT_EQ(last.left(inLast), image.right(inLast));
        EXPECT_EQ(last.mid(inLast), QByteArray(128 - inLast, '\0'));
    }
}

TEST_F(FirmwareLoader, SummaryOfTheHiddenUpload) {
    FirmwareImage image;
    ASSERT_EQ(readFirmwareImage(imageFile(QByteArray(1000, 'a')), FirmwareFile::WholeImage, state,
                                &image),
              ImageStatus::Ok);
    // The byte count in decimal, the word count in hexadecimal (250 is FA) and the number of
    // blocks.
    EXPECT_EQ(firmwareImageSummary(image), QStringLiteral("1000 FA 8"));
}

TEST_F(FirmwareLoader, AWholeBufferOfImage) {
    // The largest image accepted: 131072 bytes, which fill 1024 blocks exactly. The last block
    // starts at 1023 * 128, or 0x1FF80, above the application's address, and the information block
    // follows as frame 1024 with 131072 / 4 = 32768 words.
    const QByteArray image(kMaxFirmwareBytes, '\x5A');
    ASSERT_TRUE(load(image).ok());
    const auto frames = blockFrames();
    ASSERT_EQ(frames.size(), 1025u);
    EXPECT_EQ(frames[1023].words[0], watchmap::Application + 0x1FF80u);
    EXPECT_EQ(frames[1024].words[1], 32768u);
}

TEST_F(FirmwareLoader, ProgressAfterEachBlock) {
    ASSERT_TRUE(load(QByteArray(10 * 128, '\1')).ok());
    // In this form the value after block k of n is k * 100 / n, so ten blocks end at 90 rather
    // than 100, and the last 0 sets the bar back.
    EXPECT_EQ(progress, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 0}));
}

TEST_F(FirmwareLoader, RepeatedSendsAreNoted) {
    // Armed before load(), which leaves faults in place, so it hits the first send of block 0.
    pod.addFault(refusal(podstatus::BadFrameCrc));
    FirmwareLoadResult r = load(QByteArray(256, '\7'));
    EXPECT_TRUE(r.ok());
    // The block's index, the number of sends it took and the text of the last reply. The text set
    // before the load is gone.
    EXPECT_EQ(report.text(), QStringLiteral("0 2 Success Response 0\r\n"));
    // Block 0 twice, block 1 once and the information block.
    EXPECT_EQ(blockFrames().size(), 4u);

    // The information block's own repeat, armed once the image blocks have gone.
    hooks.setValue = [this](int) {
        // The hook runs after the single image block, so the next frame the fault can hit is the
        // information block. The check for pending faults keeps a second one from being added
        // while the first still waits.
        if (pod.pendingFaults() == 0) {
            pod.addFault(refusal(podstatus::BadFrameCrc));
        }
    };
    r = load(QByteArray(128, '\7'));
    EXPECT_TRUE(r.ok());
    // The information block has no index, so its line carries a label where an image block has its
    // number.
    EXPECT_EQ(report.text(), QStringLiteral(" CRC page 2 Success Response 0\r\n"));
}

TEST_F(FirmwareLoader, ABlockThatFailsEveryTryEndsTheLoad) {
    pod.addFault(refusal(podstatus::WriteProtected, -1));  // the watch refuses every block
    // Read before the load, because a failed load must leave the old word count and CRC in place:
    // they describe an image, and this one did not arrive whole.
    const QByteArray before = pod.watch().bytes(watchmap::FirmwareInfoBlock, 8);
    const FirmwareLoadResult r = load(QByteArray(512, '\3'));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.failedBlock, 0);
    EXPECT_EQ(r.status, FirmwareLoadStatus::BlockFailed);
    // A block is sent four times at most, the first try and three repeats.
    EXPECT_EQ(r.sends, 4);
    // The reply itself arrived, which is why the text begins with Success; the status 4 within it
    // is what makes the link report a protocol failure.
    EXPECT_EQ(r.last.status, LinkStatus::Protocol);
    EXPECT_EQ(r.last.text, QStringLiteral("Success Response 4"));
    EXPECT_EQ(report.text(), QStringLiteral("0 4 Success Response 4\r\n"));
    // Four sends of block 0, nothing after it: no later block and no information block.
    EXPECT_EQ(blockFrames().size(), 4u);
    EXPECT_EQ(pod.watch().bytes(watchmap::FirmwareInfoBlock, 8), before);
    // A failed load ends as a complete one does: the bar goes back to 0, the Close button is
    // enabled and the charge loop runs again.
    EXPECT_EQ(progress.back(), 0);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(chargeLoopSwitches, (std::vector<bool>{false, true}));

    // A later block: the earlier ones went, the failing one is named.
    pod.clearFaults();
    hooks.setValue = [this](int p) {
        // 512 bytes are four blocks, and 25 is reported after block 1. The fault therefore meets
        // block 2 first: two blocks accepted, then four sends of the third.
        if (p == 25) {
            pod.addFault(refusal(podstatus::WriteProtected, -1));
        }
    };
    const FirmwareLoadResult later = load(QByteArray(512, '\3'));
    EXPECT_EQ(later.failedBlock, 2);
    EXPECT_EQ(blockFrames().size(), 2u + 4u);
}

TEST_F(FirmwareLoader, AnInformationBlockThatFailsIsReported) {
    // The image is a single block, so a fault armed from this hook leaves that block accepted and
    // refuses the information block at each send.
    hooks.setValue = [this](int) {
        if (pod.pendingFaults() == 0) {
            pod.addFault(refusal(podstatus::WriteProtected, -1));
        }
    };
    const FirmwareLoadResult r = load(QByteArray(128, '\1'));
    EXPECT_FALSE(r.ok());
    // No image block is at fault, so there is no index to give; the status tells this case from a
    // failed block.
    EXPECT_EQ(r.failedBlock, -1);
    EXPECT_EQ(r.status, FirmwareLoadStatus::InfoBlockFailed);
    EXPECT_EQ(r.sends, 4);
    EXPECT_EQ(r.last.text, QStringLiteral("Success Response 4"));
    EXPECT_EQ(report.text(), QStringLiteral(" CRC page 4 Success Response 4\r\n"));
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
        // The loop calls LoadCode directly, since load() would write a file of its own and the
        // missing one could not be tried. The records that load() would have cleared are cleared
        // here by hand.
        pod.clearFrames();
        chargeLoopSwitches.clear();
        const FirmwareLoadResult r = LoadCode(link, path, report, watchmap::Application, hooks);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.status, c.load);
        EXPECT_TRUE(pod.frames().empty());
        // An empty list means the file was checked before the charge loop was touched.
        EXPECT_TRUE(chargeLoopSwitches.empty());
        // Still the two blocks of the first image. Had the oversized file reached the buffer,
        // index 0 and index 200 would both hold an x.
        EXPECT_EQ(state.npages, 2);
        EXPECT_EQ(state.szBuff[0], 0x11);
        EXPECT_EQ(state.szBuff[200], 0);
    }
}

TEST_F(FirmwareLoader, ASecondLoadInsideTheFirstIsRefused) {
    FirmwareLoadResult inner;
    bool started = false;
    // The nested load can't start from the hook itself without running inside that call, so it is
    // posted with a zero timer and starts when the outer transfer next turns the event loop. The
    // flag lets it start once.
    hooks.setValue = [&](int) {
        if (!started) {
            started = true;
            QTimer::singleShot(0, [&] {
                TextReport other;
                // A file name of its own keeps the outer load's file intact, and a separate report
                // keeps the two texts apart.
                inner = LoadCode(link, imageFile("abc", QStringLiteral("other.bin")), other, 0, {});
            });
        }
    };
    const FirmwareLoadResult outer = load(QByteArray(3 * 128, '\2'));
    EXPECT_TRUE(outer.ok());
    EXPECT_FALSE(inner.ok());
    EXPECT_EQ(inner.status, FirmwareLoadStatus::Busy);
    // Three blocks and the information block, all from the outer load; the refused one added no
    // frame.
    EXPECT_EQ(blockFrames().size(), 4u);
}

TEST_F(FirmwareLoader, WriteProtectionGuardsOnlyTheBootLoader) {
    // Here the watch itself refuses by its protection setting, with no fault armed. The
    // application area and the information block still take their writes, and 128 bytes count as
    // 32 words.
    pod.watch().writeProtected = true;
    ASSERT_TRUE(load(QByteArray(128, '\x21')).ok());
    EXPECT_EQ(pod.watch().bytes(watchmap::Application, 128), QByteArray(128, '\x21'));
    EXPECT_EQ(pod.watch().word(watchmap::FirmwareInfoBlock), 32u);

    const FirmwareLoadResult boot = load(QByteArray(128, '\x22'), watchmap::BootLoader);
    // The same status 4 that the armed refusals give, so a protected area ends the load by the
    // same path.
    EXPECT_EQ(boot.status, FirmwareLoadStatus::BlockFailed);
    EXPECT_EQ(boot.last.text, QStringLiteral("Success Response 4"));
}

TEST_F(FirmwareLoader, AnUpdateWatchFileOfOneBlock) {
    // The four bytes after the image are its CRC, 0xB95F1543, low byte first.
    const QByteArray file = QByteArray(128, '\0') + QByteArray::fromHex("43155FB9");
    const qsizetype before = transport.written().size();
    const FirmwareLoadResult r =
        send(imageFile(file), FirmwareFile::ImageAndCrc, kUpdateWatchTransfer);
    ASSERT_TRUE(r.ok());

    // Exactly two frames: the block at the application's address, then the information block.
    const QByteArray wire = transport.written().mid(before);
    // Each frame is 144 bytes: 12 up to the end of the address, 128 of data and 4 at the end.
    ASSERT_EQ(wire.size(), 2 * 144);
    const QByteArray block = wire.left(144);
    const QByteArray info = wire.mid(144);
    // The last four of these six bytes are the address 0x08004200, low byte first.
    EXPECT_EQ(block.mid(6, 6).toHex().toUpper(), QByteArray("200200420008"));
    EXPECT_EQ(block.mid(12, 128), QByteArray(128, '\0'));
    EXPECT_EQ(block.right(4).toHex().toUpper(), QByteArray("E55F9175"));
    // The address is 0x08004000 here, then come the word count 32 and the CRC, both low byte
    // first. These 8 data bytes leave 120 of the block's 128, which are zero.
    EXPECT_EQ(info.mid(6, 14).toHex().toUpper(), QByteArray("2002004000082000000043155FB9"));
    EXPECT_EQ(info.mid(20, 120), QByteArray(120, '\0'));
    EXPECT_EQ(info.right(4).toHex().toUpper(), QByteArray("A922D9FD"));
    EXPECT_EQ(pod.watch().word(watchmap::FirmwareInfoBlock + 4), 0xB95F1543u);

    // The bar after the block and after the information block, then the window closed; the
    // Diagnostics report is not this command's.
    EXPECT_EQ(progress, (std::vector<int>{100, 100}));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(report.text(), QStringLiteral("earlier\r\n"));
    EXPECT_EQ(chargeLoopSwitches, (std::vector<bool>{false, true}));
}

TEST_F(FirmwareLoader, UpdateWatchProgressReachesAHundredAndAFailedBlockStopsShortOfIt) {
    ASSERT_TRUE(send(imageFile(withCrc(QByteArray(10 * 128, '\1'))), FirmwareFile::ImageAndCrc,
                     kUpdateWatchTransfer)
                    .ok());
    // This form counts finished blocks, so block k of n gives (k + 1) * 100 / n and the tenth
    // gives 100. The second 100 follows the information block.
    EXPECT_EQ(progress, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100}));

    // Block 3 refused at every send: blocks 0 to 2 went, the bar never reached 100, no
    // information block, and the window closed all the same.
    hooks.setValue = [this](int p) {
        // This hook replaces the fixture's recorder, so it has to store the value itself.
        progress.push_back(p);
        // The value 30 comes after block 2 in this form, so the next frame, block 3, is the first
        // to be refused.
        if (p == 30) {
            pod.addFault(refusal(podstatus::WriteProtected, -1));
        }
    };
    const FirmwareLoadResult r = send(imageFile(withCrc(QByteArray(10 * 128, '\2'))),
                                      FirmwareFile::ImageAndCrc, kUpdateWatchTransfer);
    EXPECT_EQ(r.status, FirmwareLoadStatus::BlockFailed);
    EXPECT_EQ(r.failedBlock, 3);
    // The bar is not set back to 0 here, unlike the loader's form, because the window closes
    // instead.
    EXPECT_EQ(progress, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(blockFrames().size(), 3u + 4u);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(pod.watch().word(watchmap::FirmwareInfoBlock), 320u);  // the first image's
}

TEST_F(FirmwareLoader, UpdateWatchFilesThatAreRefusedSendNothing) {
    // Fills the buffer with a known image, as the loop checks that a refused file changes neither
    // its block count nor its first byte.
    ASSERT_TRUE(load(QByteArray(200, '\x11')).ok());
    // The CRC appended here matches the image, so the length is the sole ground for refusal.
    const QByteArray tooLong = withCrc(QByteArray(kMaxFirmwareBytes + 1, 'x'));
    QByteArray mismatched = QByteArray(128, '\0') + QByteArray::fromHex("00000000");
    struct Case {
        const char* name;
        QString path;
        ImageStatus status;
    };
    // The files all exist before the loop begins, so each needs its own name. A file of four bytes
    // counts as empty because nothing is left once the CRC is taken off.
    const Case cases[] = {
        {"no byte", imageFile(QByteArray(), QStringLiteral("a.bin")), ImageStatus::Empty},
        {"its CRC alone", imageFile(QByteArray::fromHex("43155FB9"), QStringLiteral("b.bin")),
         ImageStatus::Empty},
        {"an image of 131073 bytes", imageFile(tooLong, QStringLiteral("c.bin")),
         ImageStatus::TooLarge},
        {"missing", dir.filePath(QStringLiteral("no-such.bin")), ImageStatus::Unreadable},
        {"a folder", dir.path(), ImageStatus::Unreadable},
        {"a stored CRC that differs", imageFile(mismatched, QStringLiteral("d.bin")),
         ImageStatus::CrcMismatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forget();
        FirmwareImage image;
        EXPECT_EQ(readFirmwareImage(c.path, FirmwareFile::ImageAndCrc, state, &image), c.status);
        EXPECT_TRUE(pod.frames().empty());
        EXPECT_EQ(state.npages, 2);
        EXPECT_EQ(state.szBuff[0], 0x11);
    }

    // The largest and the smallest image that fit.
    FirmwareImage image;
    // The limit applies to the image without its CRC, so a file four bytes longer than the limit
    // is still accepted.
    EXPECT_EQ(readFirmwareImage(imageFile(withCrc(QByteArray(kMaxFirmwareBytes, 'y'))),
                                FirmwareFile::ImageAndCrc, state, &image),
              ImageStatus::Ok);
    EXPECT_EQ(image.npages, 1024);
    EXPECT_EQ(readFirmwareImage(imageFile(withCrc("a")), FirmwareFile::ImageAndCrc, state, &image),
              ImageStatus::Ok);
    EXPECT_EQ(image.bytes, 1);
    // One byte makes no whole word, so the count is 0 although the image is valid and its byte
    // count is 1.
    EXPECT_EQ(image.wordCount, 0u);
}

TEST_F(FirmwareLoader, TheHiddenUploadSendsWithoutPausesOrRetryLines) {
    pod.addFault(refusal(podstatus::BadFrameCrc));
    // The time is measured from here, in microseconds: the limit below, 6 * 15000, stands for 90
    // ms.
    restartClock();
    const FirmwareLoadResult r =
        send(imageFile(QByteArray(4 * 128, '\5')), FirmwareFile::WholeImage, kHiddenUploadTransfer);
    ASSERT_TRUE(r.ok());
    // Four image blocks, the repeat of block 0 and the information block.
    EXPECT_EQ(blockFrames().size(), 6u);  // block 0 twice
    // Six sends with their 15 ms pauses would take 90 ms.
    EXPECT_LT(elapsed(), 6 * 15000);
    // Block 0 was repeated, yet no line was written: the options, not the lack of a report, keep
    // the text as it was.
    EXPECT_EQ(report.text(), QStringLiteral("earlier\r\n"));
    // The same values as the loader's form, k * 100 / n and a final 0, and the same ending with
    // the Close button enabled.
    EXPECT_EQ(progress, (std::vector<int>{0, 25, 50, 75, 0}));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(closed, 0);
}

}  // namespace
