#pragma once
// The device-link state that the main window holds: the flags the connection step, the charge
// loop and the Upload command share, the one frame buffer with its counters, the CRC table and
// the receive buffers. Plain data, so core code and tests can hold it without a window.

#include <QtGlobal>
#include <array>
#include <vector>

namespace lanewise {

struct DeviceLinkState {
    bool Connected = false;
    bool Hot = false;
    bool Charging = false;
    bool PODCONNECT = false;
    bool LWLive = false;
    bool ChargeNormal = true;  // DTR asserted means charging on

    // The request frame being built, and after an exchange the reply bytes read over it.
    std::array<quint8, 2049> command{};
    qint32 command_ptr = 0;
    qint32 command_words = 0;
    std::array<quint32, 256> CRC32Table{};

    quint32 word_read = 0;
    std::array<quint8, 129> LogHeaders{};
    std::array<quint8, 257> page{};

    // Firmware image buffer and its block count.
    std::vector<quint8> szBuff = std::vector<quint8>(131073, 0);
    qint32 npages = 0;

    quint32 ChargeCounter = 0;
    qint32 datesetcounter = 0;

    // How many communication brackets are open, so that an inner one does not resume the
    // charge loop before the outer one has finished.
    int commsNesting = 0;
};

}  // namespace lanewise
