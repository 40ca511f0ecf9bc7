// The FTDI port query against a stand-in driver library that the tests build: bound at run
// time by its path, as the program binds the real library by its name.
#include "device/FtdiPortQuery.h"

#include "FtdiStandIn.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <QLibrary>
#include <algorithm>
#include <cstring>
#include <string>

using namespace lanewise;

namespace {

const QString kFull = QStringLiteral(FTDI_STANDIN_FULL);
// As the Linux library comes: no FT_GetComPortNumber.
const QString kWithoutPortQuery = QStringLiteral(FTDI_STANDIN_WITHOUT_PORT_QUERY);
const QString kWithoutListDevices = QStringLiteral(FTDI_STANDIN_WITHOUT_LIST_DEVICES);

constexpr std::uint64_t kHandle0 = 0x7F0012345670;  // wider than 32 bits
constexpr std::uint64_t kHandle1 = 0x7F00ABCDEF10;
constexpr std::uint16_t kNormalChargingWord = 0x1000;  // bit 4 of the second byte

const QString kNotAvailable = QStringLiteral("ftd2xx.dll not available, drivers not installed?");

FtdiStandInDevice bridge(const char* description, std::uint64_t handle, std::int32_t port,
                         std::uint16_t word) {
    FtdiStandInDevice d;
    std::memcpy(d.description, description,
                std::min(std::strlen(description), sizeof d.description));
    std::memcpy(d.serialNumber, "TS1234", 6);
    d.flags = 0x2;
    d.type = 0x8;
    d.id = 0x04036001;
    d.locationId = 0x1A2B;
    d.handle = handle;
    d.port = port;
    d.eepromWord = word;
    return d;
}

// A text as the query reads it back: its first 20 bytes, the zeros after it included.
QString first20(const char* text) {
    QByteArray bytes(text);
    bytes.resize(20, '\0');
    return QString::fromLatin1(bytes);
}

QString hex(std::uint64_t value) {
    return QString::number(value, 16).toUpper();
}

// The lines of a device that matched and opened, up to its handle.
QStringList openedLines(const char* description, std::uint64_t handle) {
    return {QStringLiteral("description: ") + first20(description),
            first20(description) + QLatin1Char(' ') + first20("TS1234"),
            QStringLiteral(" flags: 2 type: 8 id: 4036001 locid: 1A2B"),
            QStringLiteral(" handle: ") + hex(handle)};
}

QString calls(std::initializer_list<QString> lines) {
    QString all;
    for (const QString& line : lines) {
        all += line + QLatin1Char('\n');
    }
    return all;
}

QString deviceCalls(int index, std::uint64_t handle, bool portQuery = true) {
    QString all = calls({QStringLiteral("FT_GetDeviceInfoDetail %1").arg(index),
                         QStringLiteral("FT_Open %1").arg(index)});
    if (portQuery) {
        all += calls({QStringLiteral("FT_GetComPortNumber ") + hex(handle)});
    }
    return all + calls({QStringLiteral("FT_ReadEE %1 5").arg(hex(handle)),
                        QStringLiteral("FT_Close ") + hex(handle)});
}

struct Outcome {
    FtdiPortAnswer answer;
    bool chargeNormal = true;
    QStringList lines;
    QString calls;  // what the stand-in was asked, one call a line
};

QString labelOf(const FtdiPortAnswer& answer) {
    if (std::holds_alternative<PodStatus>(answer.label)) {
        return std::get<PodStatus>(answer.label) == PodStatus::FtdiNotAvailable
                   ? QStringLiteral("<library missing>")
                   : QStringLiteral("<other status>");
    }
    if (const auto* text = std::get_if<QString>(&answer.label)) {
        return *text;
    }
    return QStringLiteral("<unchanged>");
}

// Plays the script on the stand-in, runs the query over the same library and reads back
// what the stand-in was asked.
Outcome query(const QString& library, const FtdiStandInScript& script, bool chargeNormal = true) {
    QLibrary standIn(library);
    const auto play = reinterpret_cast<FtdiStandInPlayFn>(standIn.resolve("ftdiStandInPlay"));
    const auto record = reinterpret_cast<FtdiStandInCallsFn>(standIn.resolve("ftdiStandInCalls"));
    EXPECT_TRUE(play && record) << standIn.errorString().toStdString();
    if (!play || !record) {
        return {};
    }
    play(&script);
    DeviceLinkState state;
    state.ChargeNormal = chargeNormal;
    Outcome run;
    {
        lanewise::testing::LogCapture capture;
        run.answer = FTDICOM(state, library);
        run.lines = capture.lines();
    }
    run.chargeNormal = state.ChargeNormal;
    run.calls = QString::fromUtf8(record());
    return run;
}

TEST(FtdiPortQuery, WithoutTheLibraryOrItsListFunctionNothingIsCalled) {
    for (const QString& library :
         {QStringLiteral(LANEWISE_BINARY_DIR "/no-such-ftdi-library.so"), kWithoutListDevices}) {
        SCOPED_TRACE(library.toStdString());
        DeviceLinkState state;
        state.ChargeNormal = false;
        lanewise::testing::LogCapture capture;
        const FtdiPortAnswer answer = FTDICOM(state, library);
        EXPECT_EQ(capture.lines(), QStringList{kNotAvailable});
        EXPECT_EQ(labelOf(answer), QStringLiteral("<library missing>"));
        EXPECT_EQ(answer.port, QString());
        EXPECT_FALSE(state.ChargeNormal);
    }
    // The stand-in that lacks only FT_ListDevices was asked nothing at all.
    FtdiStandInScript script;
    script.count = 1;
    script.devices[0] = bridge("Tessaline Pod", kHandle0, 4, 0);
    const Outcome run = query(kWithoutListDevices, script);
    EXPECT_EQ(run.calls, QString());
    EXPECT_EQ(run.lines, QStringList{kNotAvailable});
}

TEST(FtdiPortQuery, TheListItself) {
    struct Case {
        const char* name;
        std::uint32_t listStatus;
        std::uint32_t count;
        QStringList lines;
        QString label;
    };
    const Case cases[] = {
        {"no devices", 0, 0, {QStringLiteral("Number of FTDI devices: 0")}, "<unchanged>"},
        {"the list fails",
         4,
         2,
         {QStringLiteral("List FTDI devices failed 4")},
         QStringLiteral("Failed to list FTDI devices")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FtdiStandInScript script;
        script.listStatus = c.listStatus;
        script.count = c.count;
        const Outcome run = query(kFull, script, false);
        EXPECT_EQ(run.lines, c.lines);
        EXPECT_EQ(labelOf(run.answer), c.label);
        EXPECT_EQ(run.answer.port, QString());
        EXPECT_FALSE(run.chargeNormal);
        EXPECT_EQ(run.calls, calls({QStringLiteral("FT_CreateDeviceInfoList")}));
    }
}

TEST(FtdiPortQuery, TheMakerWordCountsOnlyInTheDescriptionsFirst20Bytes) {
    struct Case {
        const char* description;
        bool matched;
    };
    const Case cases[] = {
        {"Tessaline Pod", true},
        {"tessaline pod", true},                    // letter case is not asked
        {"USB Bridge Tessaline", true},             // ends on the 20th byte
        {"USB Bridge  Tessaline", false},           // its last letter is the 21st
        {"Lane-Wise USB bridge Tessaline", false},  // begins on the 21st
        {"FT232R USB UART", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        FtdiStandInScript script;
        script.count = 1;
        script.devices[0] = bridge(c.description, kHandle0, 12, kNormalChargingWord);
        const Outcome run = query(kFull, script, false);
        const QString described = QStringLiteral("description: ") + first20(c.description);
        if (c.matched) {
            EXPECT_EQ(run.answer.port, QStringLiteral("12"));
            EXPECT_TRUE(run.chargeNormal);
            EXPECT_EQ(run.lines.mid(1, 1), QStringList{described});
        } else {
            EXPECT_EQ(run.lines,
                      (QStringList{QStringLiteral("Number of FTDI devices: 1"), described,
                                   QStringLiteral(" FTDI device description failed: 0")}));
            EXPECT_EQ(run.answer.port, QString());
            EXPECT_FALSE(run.chargeNormal);
            EXPECT_EQ(run.calls, calls({QStringLiteral("FT_CreateDeviceInfoList"),
                                        QStringLiteral("FT_GetDeviceInfoDetail 0")}));
        }
        EXPECT_EQ(labelOf(run.answer), QStringLiteral("<unchanged>"));
    }
}

TEST(FtdiPortQuery, OfTwoMatchingBridgesTheSecondsPortAndWordWin) {
    struct Case {
        std::uint16_t firstWord, secondWord;
        bool chargeNormal;
        QString secondWordLine;
    };
    const Case cases[] = {
        {kNormalChargingWord, 0, false, QStringLiteral(" DTR - default charging \r\n")},
        {0, kNormalChargingWord | 0x00FF, true, QStringLiteral(" NDTR - normal charging  ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chargeNormal);
        FtdiStandInScript script;
        script.count = 2;
        script.devices[0] = bridge("Tessaline Pod A", kHandle0, 3, c.firstWord);
        script.devices[1] = bridge("Tessaline Pod B", kHandle1, 17, c.secondWord);
        const Outcome run = query(kFull, script, !c.chargeNormal);
        EXPECT_EQ(run.answer.port, QStringLiteral("17"));
        EXPECT_EQ(run.chargeNormal, c.chargeNormal);
        EXPECT_EQ(labelOf(run.answer), QStringLiteral("<unchanged>"));

        QStringList lines{QStringLiteral("Number of FTDI devices: 2")};
        lines += openedLines("Tessaline Pod A", kHandle0);
        lines += {QStringLiteral("FTDI method: COM 3"),
                  c.chargeNormal ? QStringLiteral(" DTR - default charging \r\n")
                                 : QStringLiteral(" NDTR - normal charging  ")};
        lines += openedLines("Tessaline Pod B", kHandle1);
        lines += {QStringLiteral("FTDI method: COM 17"), c.secondWordLine};
        EXPECT_EQ(run.lines, lines);
        EXPECT_EQ(run.calls, calls({QStringLiteral("FT_CreateDeviceInfoList")}) +
                                 deviceCalls(0, kHandle0) + deviceCalls(1, kHandle1));
    }
}

TEST(FtdiPortQuery, AFailedPortQueryStillReadsTheWordAndCloses) {
    struct Case {
        const char* name;
        QString library;
        std::uint32_t portStatus;
        QString status;
    };
    const Case cases[] = {
        {"the library's failure", kFull, 18, QStringLiteral("18")},
        {"a library without the function", kWithoutPortQuery, 0,
         QString::number(kFtdiFunctionMissing)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool before : {false, true}) {
            FtdiStandInScript script;
            script.count = 1;
            script.devices[0] =
                bridge("Tessaline Pod", kHandle0, 5, before ? 0 : kNormalChargingWord);
            script.devices[0].portStatus = c.portStatus;
            const Outcome run = query(c.library, script, before);
            EXPECT_EQ(run.answer.port, QString());
            EXPECT_EQ(run.chargeNormal, !before);
            EXPECT_EQ(labelOf(run.answer), QStringLiteral("Get COM port failed: ") + c.status);
            EXPECT_TRUE(
                run.lines.contains(QStringLiteral("FTDI method Get COM port failed: ") + c.status));
            EXPECT_EQ(run.calls, calls({QStringLiteral("FT_CreateDeviceInfoList")}) +
                                     deviceCalls(0, kHandle0, c.library == kFull));
        }
    }
}

TEST(FtdiPortQuery, EachFailureGoesOnAsItsRowSays) {
    // Device 0 fails as the case says; device 1 is a good bridge on port 9 whose word says
    // default charging, so what follows the failure shows in the result and the flag.
    struct Case {
        const char* name;
        void (*fail)(FtdiStandInDevice&);
        QStringList lines;  // device 0's lines after its description
        QString label;
        QString calls;  // device 0's calls
    };
    const QStringList opened = openedLines("Tessaline Pod A", kHandle0);
    const Case cases[] = {
        {"details fail",
         [](FtdiStandInDevice& d) { d.detailStatus = 2; },
         {},
         "<unchanged>",
         calls({QStringLiteral("FT_GetDeviceInfoDetail 0")})},
        {"open fails", [](FtdiStandInDevice& d) { d.openStatus = 3; },
         opened.mid(0, 3) + QStringList{QStringLiteral("FTDI device open failed: 3")},
         QStringLiteral("FTDI device open failed: 3"),
         calls({QStringLiteral("FT_GetDeviceInfoDetail 0"), QStringLiteral("FT_Open 0")})},
        {"the word cannot be read", [](FtdiStandInDevice& d) { d.eepromStatus = 4; },
         opened + QStringList{QStringLiteral("FTDI method: COM 3"),
                              QStringLiteral(" EE read failed: 4\r\n")},
         "<unchanged>", deviceCalls(0, kHandle0)},
        {"close fails", [](FtdiStandInDevice& d) { d.closeStatus = 1; },
         opened + QStringList{QStringLiteral("FTDI method: COM 3"),
                              QStringLiteral(" NDTR - normal charging  "),
                              QStringLiteral("FTDI device close failed: 1")},
         QStringLiteral(" FTDI device close failed: 1"), deviceCalls(0, kHandle0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FtdiStandInScript script;
        script.count = 2;
        script.devices[0] = bridge("Tessaline Pod A", kHandle0, 3, kNormalChargingWord);
        c.fail(script.devices[0]);
        script.devices[1] = bridge("Tessaline Pod B", kHandle1, 9, 0);
        const Outcome run = query(kFull, script, true);
        EXPECT_EQ(run.answer.port, QStringLiteral("9"));
        EXPECT_FALSE(run.chargeNormal);
        EXPECT_EQ(labelOf(run.answer), c.label);
        QStringList lines{QStringLiteral("Number of FTDI devices: 2")};
        lines += c.lines;
        lines += openedLines("Tessaline Pod B", kHandle1);
        lines +=
            {QStringLiteral("FTDI method: COM 9"), QStringLiteral(" DTR - default charging \r\n")};
        EXPECT_EQ(run.lines, lines);
        EXPECT_EQ(run.calls, calls({QStringLiteral("FT_CreateDeviceInfoList")}) + c.calls +
                                 deviceCalls(1, kHandle1));
    }
    // A word that cannot be read leaves the flag as it was.
    for (const bool before : {false, true}) {
        FtdiStandInScript script;
        script.count = 1;
        script.devices[0] = bridge("Tessaline Pod", kHandle0, 3, before ? 0 : kNormalChargingWord);
        script.devices[0].eepromStatus = 4;
        EXPECT_EQ(query(kFull, script, before).chargeNormal, before);
    }
}

}  // namespace
