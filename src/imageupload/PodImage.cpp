/*
 * Compares the CRC stored behind the ring with one computed over it and, when they agree, lays the
 * ring out twice for the scan. Otherwise the result keeps its defaults, with an empty working
 * image.
 */
#include "imageupload/PodImage.h"

#include "device/Crc32.h"

namespace lanewise::imageupload {

namespace {
quint8 byteAt(const QByteArray& bytes, int i) {
    // Without the cast a byte of 0x80 or more could turn negative and spoil the upper bits of the
    // CRC word.
    return static_cast<quint8>(bytes[i]);
}
}  // namespace

quint32 ringCrc(const QByteArray& image) {
    return crc32::bitwise(reinterpret_cast<const quint8*>(image.constData()), kRingSize);
}

quint32 storedCrc(const QByteArray& image) {
    return (static_cast<quint32>(byteAt(image, 4096)) << 24) |
           (static_cast<quint32>(byteAt(image, 4097)) << 16) |
           (static_cast<quint32>(byteAt(image, 4098)) << 8) | byteAt(image, 4099);
}

CheckedImage checkImage(const QByteArray& received) {
    CheckedImage result;
    // The size test comes first because both CRC functions read fixed offsets unchecked.
    if (received.size() < kImageSize || storedCrc(received) != ringCrc(received)) {
        return result;
    }
    result.passed = true;
    result.version = byteAt(received, kVersionByte);
    result.user = byteAt(received, kUserByte);
    QByteArray working = received.left(kRingSize);
    working.resize(kWorkingSize);
    // Byte p holds ring byte p mod 4096 up to 8192; the last seven bytes are never read.
    for (int j = kRingSize; j <= 2 * kRingSize; ++j) {
        working[j] = working[j - kRingSize];
    }
    // resize leaves the added bytes undefined, so the rest, 8193 to 8199, is set to zero.
    for (int j = 2 * kRingSize + 1; j < kWorkingSize; ++j) {
        working[j] = '\0';
    }
    result.working = working;
    return result;
}

}  // namespace lanewise::imageupload
