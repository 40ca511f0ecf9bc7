#pragma once
// Command codes of the pod link and the watch's memory map: every address the program reads or
// writes through the pod.

#include <QtGlobal>

namespace lanewise {

namespace podcmd {
inline constexpr quint8 WriteWord = 0x00;
inline constexpr quint8 ReadWord = 0x01;
inline constexpr quint8 WriteBlock = 0x02;  // 128 bytes of firmware
inline constexpr quint8 ReadADC = 0x03;
inline constexpr quint8 ReadFlashPage = 0x04;
inline constexpr quint8 EraseFlashPage = 0x05;
inline constexpr quint8 GetLogHeader = 0x06;
inline constexpr quint8 SetDateTime = 0x07;
inline constexpr quint8 EnableWRP = 0x08;
inline constexpr quint8 DisableWRP = 0x09;
inline constexpr quint8 ReadWRP = 0x0A;
inline constexpr quint8 CheckPod = 0x63;
}  // namespace podcmd

// Bytes 2 to 5 of a request frame; the pod check alone uses 0x55.
inline constexpr quint8 kFrameFill = 0xFF;
inline constexpr quint8 kPodCheckFill = 0x55;

namespace watchmap {
inline constexpr quint32 BootLoader = 0x08000000;
inline constexpr quint32 FirmwareInfoBlock = 0x08004000;
inline constexpr quint32 SelfTest = 0x08004100;
inline constexpr quint32 SelfTestPassed = 0x53534150;  // "PASS" read little-endian
inline constexpr quint32 ClockOffset = 0x08004104;
inline constexpr quint32 Application = 0x08004200;
inline constexpr quint32 BootLoaderVersion = 0x08080000;
inline constexpr quint32 ApplicationVersion = 0x08080004;
inline constexpr quint32 ClockFormat = 0x08080008;
inline constexpr quint32 Alarm = 0x0808000C;
inline constexpr quint32 AlarmHours = 0x08080010;
inline constexpr quint32 AlarmMinutes = 0x08080014;
inline constexpr quint32 LCD = 0x08080018;
inline constexpr quint32 UserNo = 0x0808001C;
// The diagnostics read the application version with bit 31 set.
inline constexpr quint32 ApplicationVersionHigh = 0x88080004;

// Three user records of 13 words, 60 bytes apart; field offsets in bytes.
inline constexpr quint32 UserRecords = 0x0808003C;
inline constexpr quint32 UserStride = 60;
inline constexpr int UserWords = 13;
inline constexpr quint32 userRecord(int user) {
    return UserRecords + UserStride * (user - 1);
}
namespace user {
inline constexpr quint32 Gender = 0, Units = 4, Weightkg = 8, Weightlbs = 12, Arm = 16,
                         PoolLength = 20, HR = 24, Vibrate = 28, VibrateLaps = 32,
                         VibrateSeconds = 36, VibrateMinutes = 40, VibrateHours = 44, Age = 48;
}

// Log flash: its own address space, a ring of 1024 slots of 256 bytes.
inline constexpr quint32 LogFlashSize = 0x40000;
inline constexpr int LogPages = 1024;
inline constexpr int LogPageSize = 256;
inline constexpr int LogBitmapBytes = 128;
inline constexpr quint32 nextLogPage(quint32 address) {
    return (address + 256) & 0x3FFFF;
}
}  // namespace watchmap

}  // namespace lanewise
