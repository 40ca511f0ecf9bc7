// The image's check and the working image built from it.
#include "ImageFixtures.h"

#include "imageupload/PodImage.h"

#include <gtest/gtest.h>

using namespace lanewise;
using namespace lanewise::imageupload;
using namespace lanewise::testing;

namespace {

// Builds an image by hand with the CRC bytes exactly as given, right or wrong. The parts are the
// ring, four CRC bytes, the version, a 1 and two zero bytes, which makes 4104 bytes for a ring of
// 4096.
QByteArray withCrc(const QByteArray& ring, const char* crcHex, quint8 version = 0x1E) {
    QByteArray image = ring + QByteArray::fromHex(crcHex);
    image.append(static_cast<char>(version));
    image.append('\1');
    image.append(QByteArray(2, '\0'));
    return image;
}

TEST(ImageCheck, TheCrcWordDecides) {
    struct Case {
        const char* name;
        QByteArray ring;
        const char* crc;
        bool passes;
    };
    const QByteArray sample = ringWith(kSampleLog);
    const QByteArray zeros(4096, '\0');
    const Case cases[] = {
        {"sample log, its CRC", sample, "5BD6223B", true},
        {"sample log, CRC bytes reversed", sample, "3B22D65B", false},
        {"zeros, their CRC", zeros, "880038E3", true},
        {"zeros, CRC bytes reversed", zeros, "E3380088", false},
        {"zeros, the sample's CRC", zeros, "5BD6223B", false},
    };
    for (const Case& c : cases) {
        const CheckedImage checked = checkImage(withCrc(c.ring, c.crc));
        EXPECT_EQ(checked.passed, c.passes) << c.name;
        // The working image is filled only when the check passes, so an empty one goes with every
        // failure.
        EXPECT_EQ(checked.working.isEmpty(), !c.passes) << c.name;
    }
}

TEST(ImageCheck, WorkingImageRepeatsTheRingAndKeepsVersionAndUser) {
    QByteArray ring(4096, '\0');
    for (int i = 0; i < 4096; ++i) {
        // The low byte of i * 7 repeats every 256 bytes; adding i / 256 makes the pages differ, so
        // a swapped page would show. Byte 0 is 0 and byte 256 is 1.
        ring[i] = static_cast<char>(i * 7 + i / 256);
    }
    QByteArray image = imageOf(ring, 0x2A, 3);
    image.append("trailing bytes");  // ignored
    const CheckedImage checked = checkImage(image);
    ASSERT_TRUE(checked.passed);
    EXPECT_EQ(checked.version, 0x2A);
    EXPECT_EQ(checked.user, 3);
    // Two copies of the ring make 8192 bytes, and eight more follow. Data that runs over the end
    // of the ring can thus be read in one stretch from the first copy.
    ASSERT_EQ(checked.working.size(), 8200);
    EXPECT_EQ(checked.working.left(4096), ring);
    EXPECT_EQ(checked.working.mid(4096, 4096), ring);
    EXPECT_EQ(checked.working[8192], ring[0]);
}

TEST(ImageCheck, AnImageCutShortFails) {
    // A whole image has 4104 bytes, so this one lacks just its last byte.
    EXPECT_FALSE(checkImage(imageOf(QByteArray(4096, '\0')).left(4103)).passed);
    EXPECT_FALSE(checkImage(QByteArray()).passed);
}

}  // namespace
