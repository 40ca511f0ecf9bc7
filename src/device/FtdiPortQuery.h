#pragma once
// The port query over the FTDI bridge's driver library: the COM port of a bridge whose
// description names the maker, and from a bit of its EEPROM which DTR level switches the
// pod's charging on. The library is bound at run time by name, and each of its functions is
// looked up right before its call, so the program starts without the library and the query
// fails in words where the library, or one of its functions, is missing.

#include "device/DeviceLinkState.h"
#include "device/PodStatus.h"

#include <QString>
#include <variant>

namespace lanewise {

// The library as the system's loader knows it once the bridge's driver is installed.
inline constexpr const char* kFtdiLibrary = "libftd2xx.so";

// The status of a call to a function the library does not offer; every status the library
// itself gives is 0 or above.
inline constexpr qint64 kFtdiFunctionMissing = -1;

struct FtdiPortAnswer {
    // The COM port number in decimal, or empty when no port was found.
    QString port;
    // The pod status label afterwards: left alone, the language table's text for a missing
    // library (PodStatus::FtdiNotAvailable), or the query's own text.
    std::variant<std::monostate, PodStatus, QString> label;
};

// Asks the library `library` (a name the loader searches for, or a path) for the bridges;
// writes the debug lines and sets state.ChargeNormal from the last EEPROM word read.
FtdiPortAnswer FTDICOM(DeviceLinkState& state, const QString& library);

}  // namespace lanewise
