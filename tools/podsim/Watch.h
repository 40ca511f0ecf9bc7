#pragma once
// The simulated watch seated in the pod: its memory words (settings, user records, firmware),
// its log flash of 1024 pages with the log bitmap, its clock and its write protection.

#include <QByteArray>
#include <QtGlobal>
#include <array>
#include <map>

namespace lanewise::podsim {

struct WatchClock {
    bool set = false;
    int year = 0;  // year modulo 100, as the clock command carries it
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class Watch {
public:
    // A watch as it leaves the factory: settings words, three default users, a passed self
    // test, erased log flash and an empty bitmap.
    Watch();

    // Memory words; a word never written reads as erased flash (0xFFFFFFFF).
    quint32 word(quint32 address) const;
    void setWord(quint32 address, quint32 value);
    // Bytes of memory from address, little-endian within each word.
    QByteArray bytes(quint32 address, int count) const;
    void setBytes(quint32 address, const QByteArray& data);

    // Log flash: 256 bytes from a byte address, wrapping at the end of the flash.
    QByteArray flash(quint32 address, int count) const;
    void setFlash(quint32 address, const QByteArray& data);
    void setPage(int slot, const QByteArray& data) {
        setFlash(static_cast<quint32>(slot) * 256, data);
    }
    QByteArray page(int slot) const { return flash(static_cast<quint32>(slot) * 256, 256); }
    // Fills every page with bytes that tell the slot and the offset apart.
    void fillPattern();

    std::array<quint8, 128>& bitmap() { return bitmap_; }
    const std::array<quint8, 128>& bitmap() const { return bitmap_; }
    void setLogStart(int slot, bool on);
    bool logStart(int slot) const;

    // Guards the boot loader, 0x08000000 to 0x08003FFF, against block writes.
    bool writeProtected = true;
    WatchClock clock;

private:
    std::map<quint32, quint32> words_;
    QByteArray flash_;
    std::array<quint8, 128> bitmap_{};
};

}  // namespace lanewise::podsim
