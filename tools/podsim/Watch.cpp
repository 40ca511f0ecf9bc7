/*
 * Holds the state of the simulated watch in three separate stores: a sparse map of 32-bit words,
 * the log flash, and the bitmap of log starts. Byte access to memory goes through the same words
 * as word access, so a change made one way is seen the other way. Flash and bitmap are not tied
 * together: writing a page marks no log start, and marking one writes no page.
 */
#include "podsim/Watch.h"

#include "device/PodCommands.h"

namespace lanewise::podsim {

Watch::Watch() : flash_(static_cast<int>(watchmap::LogFlashSize), static_cast<char>(0xFF)) {
    using namespace watchmap;
    setWord(SelfTest, SelfTestPassed);
    setWord(ClockOffset, 0);
    setWord(BootLoaderVersion, 30);
    setWord(ApplicationVersion, 112);
    setWord(ClockFormat, 0);
    setWord(Alarm, 0);
    setWord(AlarmHours, 0);
    setWord(AlarmMinutes, 0);
    setWord(LCD, 1024);
    setWord(UserNo, 1);
    // Users are numbered from 1. userRecord() gives the address of a record, and the user
    // constants are offsets added to it.
    for (int user = 1; user <= 3; ++user) {
        const quint32 r = userRecord(user);
        setWord(r + user::Gender, 1);
        setWord(r + user::Units, 0);
        // Kilograms and pounds are separate words, set here to the same weight: 65 kg is about 143
        // lb.
        setWord(r + user::Weightkg, 65);
        setWord(r + user::Weightlbs, 143);
        setWord(r + user::Arm, 0);
        setWord(r + user::PoolLength, 25);
        setWord(r + user::HR, 1);
        setWord(r + user::Vibrate, 1);
        setWord(r + user::VibrateLaps, 4);
        setWord(r + user::VibrateSeconds, 0);
        setWord(r + user::VibrateMinutes, 1);
        setWord(r + user::VibrateHours, 0);
        setWord(r + user::Age, 30);
    }
}

quint32 Watch::word(quint32 address) const {
    const auto it = words_.find(address);
    return it == words_.end() ? 0xFFFFFFFFu : it->second;
}

void Watch::setWord(quint32 address, quint32 value) {
    words_[address] = value;
}

// The address need not be aligned: byte 6 comes from the word at 4, bits 16 to 23. Words are
// looked up at multiples of 4, so one stored under another address is not seen here.
QByteArray Watch::bytes(quint32 address, int count) const {
    QByteArray out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        const quint32 a = address + static_cast<quint32>(i);
        const quint32 w = word(a & ~3u);
        out.append(static_cast<char>((w >> (8 * (a & 3u))) & 0xFF));
    }
    return out;
}

// Each byte is merged into its word and the other three are kept. In a word never written they
// read as 0xFF, so writing 0x12 at address 5 leaves 0xFFFF12FF at 4.
void Watch::setBytes(quint32 address, const QByteArray& data) {
    for (int i = 0; i < data.size(); ++i) {
        const quint32 a = address + static_cast<quint32>(i);
        const quint32 base = a & ~3u;
        const int shift = static_cast<int>(8 * (a & 3u));
        quint32 w = word(base);
        // The cast through quint8 stops a negative char from spreading its sign bits over the
        // higher bytes.
        w = (w & ~(0xFFu << shift)) | (static_cast<quint32>(static_cast<quint8>(data[i])) << shift);
        setWord(base, w);
    }
}

QByteArray Watch::flash(quint32 address, int count) const {
    QByteArray out(count, '\0');
    for (int i = 0; i < count; ++i) {
        out[i] =
            flash_[static_cast<int>((address + static_cast<quint32>(i)) % watchmap::LogFlashSize)];
    }
    return out;
}

void Watch::setFlash(quint32 address, const QByteArray& data) {
    for (int i = 0; i < data.size(); ++i) {
        flash_[static_cast<int>((address + static_cast<quint32>(i)) % watchmap::LogFlashSize)] =
            data[i];
    }
}

// The first two bytes hold the slot number, low byte first, as slots go beyond 255. Slot 258
// starts with 0x02, 0x01, and its byte 2 is (7998 + 14) & 0xFF = 0x4C.
void Watch::fillPattern() {
    for (int slot = 0; slot < watchmap::LogPages; ++slot) {
        QByteArray p(256, '\0');
        p[0] = static_cast<char>(slot & 0xFF);
        p[1] = static_cast<char>(slot >> 8);
        for (int i = 2; i < 256; ++i) {
            p[i] = static_cast<char>((slot * 31 + i * 7) & 0xFF);
        }
        setPage(slot, p);
    }
}

// Eight slots share a byte, lowest bit first: slot 10 is bit 2 of byte 1. Slots out of range are
// ignored, which keeps the index inside the 128 bytes.
void Watch::setLogStart(int slot, bool on) {
    if (slot < 0 || slot >= watchmap::LogPages) {
        return;
    }
    const auto bit = static_cast<quint8>(1u << (slot % 8));
    auto& byte = bitmap_[static_cast<std::size_t>(slot / 8)];
    byte = on ? static_cast<quint8>(byte | bit) : static_cast<quint8>(byte & ~bit);
}

// Uses the same bit order as setLogStart(); a slot out of range reads as no log start.
bool Watch::logStart(int slot) const {
    if (slot < 0 || slot >= watchmap::LogPages) {
        return false;
    }
    return (bitmap_[static_cast<std::size_t>(slot / 8)] & (1u << (slot % 8))) != 0;
}

}  // namespace lanewise::podsim
