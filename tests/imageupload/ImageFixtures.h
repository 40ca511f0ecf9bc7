#pragma once
// Rings and images of the older pod for the upload's tests, built with the simulator's ring
// builder.

#include "podsim/ImageRings.h"
#include "podsim/PodSimulator.h"

#include <QByteArray>

namespace lanewise::testing {

// The two-set pool swim of 17 May 2012 at 07:30, 25 m, 564 kcal, as the watch writes it.
inline const QByteArray kSampleLog = QByteArray::fromHex(
    "00000C07051E1100192D021034820000"
    "1400001412100080"
    "2800001913008100");

inline QByteArray ringWith(const QByteArray& bytes, int at = 0, char fill = '\0') {
    QByteArray ring(4096, fill);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        ring[(at + i) % 4096] = bytes[i];
    }
    return ring;
}

inline QByteArray imageOf(const QByteArray& ring, quint8 version = 0x1E, quint8 user = 1) {
    return podsim::buildMemoryImage(ring, version, user);
}

inline podsim::ImageLog swim(const QString& text) {
    return podsim::parseImageLog(text).value();
}

}  // namespace lanewise::testing
