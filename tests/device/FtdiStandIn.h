#pragma once
// A stand-in for the FTDI bridge's driver library, built by the tests as a shared object of
// its own: it exports the seven functions the port query binds, answers as the test's script
// says, and records every call. The test reaches the script and the record through the same
// run-time binding, so both sides share the one copy of the library the loader holds.

#include <cstdint>

struct FtdiStandInDevice {
    std::uint32_t detailStatus = 0;
    char description[64] = {};
    char serialNumber[16] = {};
    std::uint32_t flags = 0;
    std::uint32_t type = 0;
    std::uint32_t id = 0;
    std::uint32_t locationId = 0;
    std::uint32_t openStatus = 0;
    std::uint64_t handle = 0;  // what FT_Open writes
    std::uint32_t portStatus = 0;
    std::int32_t port = 0;
    std::uint32_t eepromStatus = 0;
    std::uint16_t eepromWord = 0;
    std::uint32_t closeStatus = 0;
};

inline constexpr int kFtdiStandInDevices = 4;

struct FtdiStandInScript {
    std::uint32_t listStatus = 0;
    std::uint32_t count = 0;
    FtdiStandInDevice devices[kFtdiStandInDevices];
};

extern "C" {
// Replaces the script and clears the record of calls.
using FtdiStandInPlayFn = void (*)(const FtdiStandInScript* script);
// The calls since the last play, one a line: the function's name and its arguments, handles
// in hexadecimal.
using FtdiStandInCallsFn = const char* (*)();
}
