#pragma once
// The older pod's memory image: a 4096-byte ring of log records, its CRC-32 big-endian, the
// watch's version byte, the user byte and two spare bytes. After a passed check the ring is
// repeated behind itself (the working image), so a record that runs past the ring's end reads
// as one run of bytes.

#include <QByteArray>
#include <QtGlobal>

namespace lanewise::imageupload {

inline constexpr int kRingSize = 4096;
inline constexpr int kImageSize = 4104;
inline constexpr int kWorkingSize = 8200;
inline constexpr int kVersionByte = 4100;
inline constexpr int kUserByte = 4101;

// CRC-32/BZIP2 of the ring, bit by bit; the image holds at least the ring.
quint32 ringCrc(const QByteArray& image);
// The CRC word after the ring; the image holds at least 4100 bytes.
quint32 storedCrc(const QByteArray& image);

struct CheckedImage {
    bool passed = false;
    quint8 version = 0;
    quint8 user = 0;
    // The working image (8200 bytes) when the check passed, empty otherwise.
    QByteArray working;
};

// Checks an image received in full (4104 bytes or more; bytes after the image are ignored).
CheckedImage checkImage(const QByteArray& received);

}  // namespace lanewise::imageupload
