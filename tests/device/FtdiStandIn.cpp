// The stand-in driver library. Built once with every function, and again without
// FT_GetComPortNumber (as the Linux library comes) and without FT_ListDevices.
#include "FtdiStandIn.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

FtdiStandInScript script;
std::string calls;

void note(const char* format, ...) __attribute__((format(printf, 1, 2)));
void note(const char* format, ...) {
    char line[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    calls += line;
    calls += '\n';
}

std::uint64_t handleValue(void* handle) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(handle));
}

// The device FT_Open gave this handle; null for one it never gave.
const FtdiStandInDevice* opened(void* handle) {
    for (const FtdiStandInDevice& device : script.devices) {
        if (device.handle != 0 && device.handle == handleValue(handle)) {
            return &device;
        }
    }
    return nullptr;
}

// The library writes its own widths: 32-bit counts, flags and ports, and pointer-wide handles.
void put32(void* to, std::uint32_t value) {
    std::memcpy(to, &value, sizeof value);
}

constexpr std::uint32_t kInvalidHandle = 1;
constexpr std::uint32_t kNoSuchDevice = 2;

}  // namespace

STANDIN_EXPORT void ftdiStandInPlay(const FtdiStandInScript* given) {
    script = *given;
    calls.clear();
}

STANDIN_EXPORT const char* ftdiStandInCalls() {
    return calls.c_str();
}

#ifndef STANDIN_WITHOUT_LIST_DEVICES
STANDIN_EXPORT std::uint32_t FT_ListDevices() {
    note("FT_ListDevices");
    return 0;
}
#endif

STANDIN_EXPORT std::uint32_t FT_CreateDeviceInfoList(void* count) {
    note("FT_CreateDeviceInfoList");
    if (script.listStatus == 0) {
        put32(count, script.count);
    }
    return script.listStatus;
}

STANDIN_EXPORT std::uint32_t FT_GetDeviceInfoDetail(std::uint32_t index, void* flags, void* type,
                                                    void* id, void* locationId, void* serialNumber,
                                                    void* description, void* handle) {
    note("FT_GetDeviceInfoDetail %" PRIu32, index);
    if (index >= kFtdiStandInDevices) {
        return kNoSuchDevice;
    }
    const FtdiStandInDevice& device = script.devices[index];
    if (device.detailStatus != 0) {
        return device.detailStatus;
    }
    put32(flags, device.flags);
    put32(type, device.type);
    put32(id, device.id);
    put32(locationId, device.locationId);
    std::memcpy(serialNumber, device.serialNumber, sizeof device.serialNumber);
    std::memcpy(description, device.description, sizeof device.description);
    void* none = nullptr;
    std::memcpy(handle, &none, sizeof none);
    return 0;
}

STANDIN_EXPORT std::uint32_t FT_Open(std::uint32_t index, void* handle) {
    note("FT_Open %" PRIu32, index);
    if (index >= kFtdiStandInDevices) {
        return kNoSuchDevice;
    }
    const FtdiStandInDevice& device = script.devices[index];
    if (device.openStatus != 0) {
        return device.openStatus;
    }
    void* given = reinterpret_cast<void*>(static_cast<std::uintptr_t>(device.handle));
    std::memcpy(handle, &given, sizeof given);
    return 0;
}

#ifndef STANDIN_WITHOUT_PORT_QUERY
STANDIN_EXPORT std::uint32_t FT_GetComPortNumber(void* handle, void* port) {
    note("FT_GetComPortNumber %" PRIX64, handleValue(handle));
    const FtdiStandInDevice* device = opened(handle);
    if (device == nullptr) {
        return kInvalidHandle;
    }
    if (device->portStatus == 0) {
        put32(port, static_cast<std::uint32_t>(device->port));
    }
    return device->portStatus;
}
#endif

STANDIN_EXPORT std::uint32_t FT_ReadEE(void* handle, std::uint32_t wordOffset, void* word) {
    note("FT_ReadEE %" PRIX64 " %" PRIu32, handleValue(handle), wordOffset);
    const FtdiStandInDevice* device = opened(handle);
    if (device == nullptr) {
        return kInvalidHandle;
    }
    if (device->eepromStatus == 0) {
        std::memcpy(word, &device->eepromWord, sizeof device->eepromWord);
    }
    return device->eepromStatus;
}

STANDIN_EXPORT std::uint32_t FT_Close(void* handle) {
    note("FT_Close %" PRIX64, handleValue(handle));
    const FtdiStandInDevice* device = opened(handle);
    if (device == nullptr) {
        return kInvalidHandle;
    }
    return device->closeStatus;
}
