/*
 * Finds the COM port number and the charging polarity of the pod's USB bridge through the FTDI
 * driver library, whose functions are looked up by name at run time. FTDICOM lists the devices,
 * passes over those without the maker word, then opens, queries and closes each remaining one in
 * turn. The driver fills raw byte buffers, which word64 and text20 turn into numbers and text.
 * Port and label go back in the answer, while the polarity goes straight into the shared link
 * state.
 */
#include "device/FtdiPortQuery.h"

#include "device/PodDebug.h"

#include <QLibrary>
#include <array>
#include <cstring>

namespace lanewise {

namespace {

// Every function answers with a status, 0 for success.
using FtStatus = quint32;
using FtHandle = void*;
using CreateDeviceInfoListFn = FtStatus (*)(void* count);
using GetDeviceInfoDetailFn = FtStatus (*)(quint32 index, void* flags, void* type, void* id,
                                           void* locationId, void* serialNumber, void* description,
                                           void* handle);
using OpenFn = FtStatus (*)(quint32 index, void* handle);
using GetComPortNumberFn = FtStatus (*)(FtHandle handle, void* port);
using ReadEEFn = FtStatus (*)(FtHandle handle, quint32 wordOffset, void* word);
using CloseFn = FtStatus (*)(FtHandle handle);

// The EEPROM word whose second byte's bit 4 says that DTR asserted switches charging on.
constexpr quint32 kChargeWord = 5;
constexpr unsigned char kNormalChargingBit = 0x10;
// The maker word the description must hold within its first 20 bytes.
constexpr qsizetype kTextBytes = 20;
const QString kMakerWord = QStringLiteral("Tessaline");

template <std::size_t N>
using Buffer = std::array<unsigned char, N>;

// The buffers the library fills, new and zero for every run and shared by its devices. The
// handle is as wide as a pointer: a 64-bit library writes 8 bytes, and a narrower buffer
// would be overrun and the handle cut.
struct Buffers {
    Buffer<128> count{};
    Buffer<8> flags{};
    Buffer<8> type{};
    Buffer<8> id{};
    Buffer<8> locationId{};
    Buffer<128> serialNumber{};
    Buffer<128> description{};
    Buffer<sizeof(FtHandle)> handle{};
    Buffer<8> port{};
    Buffer<2> eepromWord{};
};

template <std::size_t N>
quint64 word64(const Buffer<N>& buffer) {
    // Keeps the copy inside the buffer: the two-byte eepromWord would not compile here.
    static_assert(N >= sizeof(quint64));
    quint64 value = 0;
    // A 32-bit value fills the low half on a little-endian machine and the upper half keeps its
    // initial zeros, so bytes 03 00 00 00 00 00 00 00 give 3. Copying also avoids the alignment
    // and aliasing rules a pointer cast would break.
    std::memcpy(&value, buffer.data(), sizeof value);
    return value;
}

template <std::size_t N>
QString text20(const Buffer<N>& buffer) {
    // The explicit length means a zero byte does not end the text: the result has 20 characters,
    // with nulls where the buffer holds zeros. The buffer must hold at least 20 bytes.
    return QString::fromLatin1(reinterpret_cast<const char*>(buffer.data()), kTextBytes);
}

QString hex(quint64 value) {
    return QString::number(value, 16).toUpper();
}

QString decimal(qint64 status) {
    return QString::number(status);
}

// Looks the function up now and calls it; one the library lacks is a failed call.
template <typename Fn, typename... Args>
qint64 call(QLibrary& library, const char* name, Args... args) {
    const auto function = reinterpret_cast<Fn>(library.resolve(name));
    if (function == nullptr) {
        return kFtdiFunctionMissing;
    }
    // Byte pointers convert to the void pointers of Fn here, and the unsigned 32-bit status widens
    // to 64 bits without changing value.
    return function(args...);
}

}  // namespace

FtdiPortAnswer FTDICOM(DeviceLinkState& state, const QString& library) {
    Buffers b;
    FtdiPortAnswer answer;
    QLibrary ftdi(library);
    // Used as a probe and not called: resolve loads the library on demand and gives null if either
    // the load or the lookup fails.
    if (ftdi.resolve("FT_ListDevices") == nullptr) {
        podDebug(QStringLiteral("ftd2xx.dll not available, drivers not installed?"));
        answer.label = PodStatus::FtdiNotAvailable;
        return answer;
    }

    qint64 status = call<CreateDeviceInfoListFn>(ftdi, "FT_CreateDeviceInfoList", b.count.data());
    if (status != 0) {
        podDebug(QStringLiteral("List FTDI devices failed ") + decimal(status));
        answer.label = QStringLiteral("Failed to list FTDI devices");
        return answer;
    }
    const auto count = static_cast<qint32>(static_cast<quint32>(word64(b.count)));
    podDebug(QStringLiteral("Number of FTDI devices: ") + QString::number(count));

    // The loop does not stop at a match, so with several matching devices the last successful port
    // query and EEPROM read win. A label set by a failure stays even if a later device succeeds.
    for (qint32 index = 0; index < count; ++index) {
        const auto device = static_cast<quint32>(index);
        status = call<GetDeviceInfoDetailFn>(
            ftdi, "FT_GetDeviceInfoDetail", device, b.flags.data(), b.type.data(), b.id.data(),
            b.locationId.data(), b.serialNumber.data(), b.description.data(), b.handle.data());
        if (status != 0) {
            continue;
        }
        const QString description = text20(b.description);
        podDebug(QStringLiteral("description: ") + description);
        if (!description.contains(kMakerWord, Qt::CaseInsensitive)) {
            podDebug(QStringLiteral(" FTDI device description failed: ") + decimal(status));
            continue;
        }
        podDebug(description + QLatin1Char(' ') + text20(b.serialNumber));
        podDebug(QStringLiteral(" flags: ") + hex(word64(b.flags)) + QStringLiteral(" type: ") +
                 hex(word64(b.type)) + QStringLiteral(" id: ") + hex(word64(b.id)) +
                 QStringLiteral(" locid: ") + hex(word64(b.locationId)));

        status = call<OpenFn>(ftdi, "FT_Open", device, b.handle.data());
        if (status != 0) {
            const QString line = QStringLiteral("FTDI device open failed: ") + decimal(status);
            podDebug(line);
            answer.label = line;
            continue;
        }
        FtHandle handle = nullptr;
        std::memcpy(&handle, b.handle.data(), sizeof handle);
        podDebug(QStringLiteral(" handle: ") + hex(reinterpret_cast<quintptr>(handle)));

        status = call<GetComPortNumberFn>(ftdi, "FT_GetComPortNumber", handle, b.port.data());
        if (status != 0) {
            podDebug(QStringLiteral("FTDI method Get COM port failed: ") + decimal(status));
            answer.label = QStringLiteral("Get COM port failed: ") + decimal(status);
        } else {
            const QString port = QString::number(static_cast<qint64>(word64(b.port)));
            podDebug(QStringLiteral("FTDI method: COM ") + port);
            answer.port = port;
        }

        // Read whatever the port query gave: the charging polarity is the bridge's own.
        status = call<ReadEEFn>(ftdi, "FT_ReadEE", handle, kChargeWord, b.eepromWord.data());
        // A failed read leaves ChargeNormal as it was, and the label is not touched.
        if (status != 0) {
            podDebug(QStringLiteral(" EE read failed: ") + decimal(status) +
                     QStringLiteral("\r\n"));
        } else if ((b.eepromWord[1] & kNormalChargingBit) != 0) {
            podDebug(QStringLiteral(" NDTR - normal charging  "));
            state.ChargeNormal = true;
        } else {
            podDebug(QStringLiteral(" DTR - default charging \r\n"));
            state.ChargeNormal = false;
        }

        // Nothing after a successful open leaves the iteration early, so the handle reaches this
        // call even when the port query or EEPROM read failed. A failed close replaces the label
        // but keeps the port.
        status = call<CloseFn>(ftdi, "FT_Close", handle);
        if (status != 0) {
            podDebug(QStringLiteral("FTDI device close failed: ") + decimal(status));
            answer.label = QStringLiteral(" FTDI device close failed: ") + decimal(status);
        }
    }
    return answer;
}

}  // namespace lanewise
