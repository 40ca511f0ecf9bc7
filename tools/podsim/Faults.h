#pragma once
// Faults the simulated pod plays on request, and their written form for the command line:
// kind[=value][*times][@command[:address]], for example "bad-crc*2@4" (the next two page reads
// carry a wrong CRC), "late-echo=70000" (the next answer begins 70 ms late) or
// "bad-crc*-1@4:0x500" (every read of the page at 0x500 carries a wrong CRC).

#include <QString>
#include <optional>

namespace lanewise::podsim {

enum class FaultKind {
    NoEcho,          // the pod stays silent
    ShortEcho,       // value: bytes missing from the front of the echo
    ExtraZeros,      // value: zero bytes before the echo
    WrongFirstByte,  // the first byte after the zeros is 0xFE
    CorruptEcho,     // value: echo bytes after the first that differ from the frame
    NoStatus,        // echo, then nothing
    Status,          // value: the status byte; no data follows
    BadCrc,          // the data reply's CRC does not match
    MissingBytes,    // value: bytes missing from the end of the data reply
    ExtraLead,       // value: bytes before the data reply
    ExtraTrail,      // value: bytes after the data reply
    LateEcho,        // value: microseconds before the answer begins
    LateData,        // value: microseconds between the status byte and the data
    BadImageCrc,     // the memory image's CRC word does not match its ring
    ShortImage,      // value: bytes missing from the end of the memory image
    ImagePause,      // value: microseconds the image stops for halfway
    ImageTrail,      // value: bytes sent after the memory image
};

struct Fault {
    FaultKind kind = FaultKind::NoEcho;
    qint64 value = 1;
    int times = 1;        // answers it spoils; -1: every answer
    int command = -1;     // the command code it waits for; -1: any
    qint64 address = -1;  // the first word of the command it waits for; -1: any
};

std::optional<Fault> parseFault(const QString& text, QString* error = nullptr);
QString faultKindNames();

}  // namespace lanewise::podsim
