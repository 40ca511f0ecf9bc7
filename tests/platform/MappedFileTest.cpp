#include "platform/MappedFile.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <memory>
#include <vector>

using namespace lanewise;

namespace {

// A file of several pages of known bytes, opened for reading.
struct MappedFixture {
    static constexpr qint64 kBytes = 5 * 4096 + 123;
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("mapped.bin"));
    QByteArray written;
    QFile file{path};

    MappedFixture() {
        written.resize(kBytes);
        for (qint64 i = 0; i < kBytes; ++i) {
            written[i] = static_cast<char>('a' + i % 26);
        }
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(written);
        out.close();
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    }
};

TEST(MappedFileTest, GivesTheFileBytesAndLetsPartsGoWithoutLosingThem) {
    MappedFixture f;
    const MappedFile mapped(f.file, f.file.size());
    ASSERT_TRUE(mapped.valid());
    EXPECT_EQ(mapped.bytes(), QByteArrayView(f.written));
    // Pages let go are read again from the file.
    mapped.release(mapped.bytes().sliced(100, 3 * 4096));
    mapped.release(mapped.bytes());
    EXPECT_EQ(mapped.bytes(), QByteArrayView(f.written));
    // Memory of the program's own is not the mapping's to let go.
    QByteArray own(8 * 4096, 'o');
    mapped.release(own);
    EXPECT_EQ(own, QByteArray(8 * 4096, 'o'));
    EXPECT_FALSE(mapped.cutShort());
}

TEST(MappedFileTest, NothingToMapIsNotValid) {
    MappedFixture f;
    EXPECT_FALSE(MappedFile(f.file, 0).valid());
    QFile closed(f.path);
    EXPECT_FALSE(MappedFile(closed, 10).valid());
}

TEST(MappedFileTest, AFileCutShorterWhileMappedReadsAsZerosPastItsNewEnd) {
    struct Case {
        qint64 newSize;  // the file's size once cut
        qint64 touched;  // the first byte read after the cut
    };
    const std::vector<Case> cases = {
        {0, 0},            // emptied, read from the start
        {100, 4096},       // cut in the first page, read from the second
        {2 * 4096, 4096},  // cut at a page, read before it, then past it
        {3 * 4096 + 7, 3 * 4096},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newSize);
        MappedFixture f;
        const MappedFile mapped(f.file, f.file.size());
        ASSERT_TRUE(mapped.valid());
        ASSERT_TRUE(QFile::resize(f.path, c.newSize));
        QByteArray seen;
        for (qint64 i = c.touched; i < MappedFixture::kBytes; ++i) {
            seen.append(mapped.bytes()[i]);
        }
        EXPECT_TRUE(mapped.cutShort());
        // The bytes still in the file's last page read as they are; past it, zeros.
        const qint64 firstGone = ((c.newSize + 4095) / 4096) * 4096;
        for (qint64 i = std::max(c.touched, firstGone); i < MappedFixture::kBytes; ++i) {
            ASSERT_EQ(seen[i - c.touched], '\0') << i;
        }
    }
}

TEST(MappedFileTest, EachMappingTellsOnlyItsOwnCut) {
    MappedFixture cut;
    MappedFixture kept;
    const MappedFile a(cut.file, cut.file.size());
    const MappedFile b(kept.file, kept.file.size());
    ASSERT_TRUE(a.valid() && b.valid());
    ASSERT_TRUE(QFile::resize(cut.path, 10));
    EXPECT_EQ(a.bytes().back(), '\0');
    EXPECT_EQ(b.bytes(), QByteArrayView(kept.written));
    EXPECT_TRUE(a.cutShort());
    EXPECT_FALSE(b.cutShort());
}

TEST(MappedFileDeathTest, ABusErrorElsewhereStillEndsTheProgram) {
    MappedFixture f;
    const MappedFile mapped(f.file, f.file.size());
    ASSERT_TRUE(mapped.valid());
    EXPECT_DEATH(std::raise(SIGBUS), "");
}

}  // namespace
