/*
 * Builds a fixed VBScript text in memory and writes it to the data folder, handing the outcome of
 * the write to the caller. The script itself goes through the Plug and Play devices of Windows and
 * echoes a port, or NONE when no name matches.
 */
#include "device/PortScript.h"

#include "platform/DebugLog.h"

namespace lanewise {

// For a device named "Lane-Wise Pod (COM12)", 21 characters with COM at 16, the script keeps the
// right 7 characters and echoes "(COM12)", parentheses included. Its loop does not stop at a
// match, so the last one wins.
QByteArray portScriptText() {
    static const char* const lines[] = {
        R"~(strComputer = ".")~",
        R"~(portnumber = "NONE")~",
        R"~(portlength=0)~",
        R"~(Set objWMIService = GetObject("winmgmts:\\" & strComputer & "\root\cimv2"))~",
        R"~(Set colItems = objWMIService.ExecQuery("Select * from Win32_PnPEntity"))~",
        R"~(For Each objItem In colItems)~",
        R"~(    If (InStr(objItem.Name, "Lane-Wise") <> 0) And (InStr(objItem.Name, "(COM") <> 0) Then)~",
        R"~(        portlength=InStr(objItem.Name,"COM"))~",
        R"~(        'Return string in format: (COMxxx))~",
        R"~(        portnumber=Right(objItem.Name,Len(objItem.Name)-portlength+2))~",
        R"~(        portlength=InStr(portnumber,")"))~",
        R"~(        portnumber=Left(portnumber,portlength))~",
        R"~(        'Return COM port number only)~",
        R"~(        'portnumber=Right(objItem.Name,Len(objItem.Name)-portlength-2))~",
        R"~(        'portlength=InStr(portnumber,")"))~",
        R"~(        'portnumber=Left(portnumber,portlength-1))~",
        R"~(        End If)~",
        R"~(Next)~",
        R"~(Wscript.Echo portnumber)~",
    };
    QByteArray text;
    for (const char* line : lines) {
        text += line;
        text += kLineEnd;
    }
    return text;
}

WriteResult CreatePortScript() {
    ensureDataFolder();
    const WriteResult written =
        replaceFile(dataFile(QLatin1String(kPortScriptName)), portScriptText());
    if (!written.ok()) {
        qCDebug(lcLanewise) << "port script not written:" << written.error;
    }
    return written;
}

}  // namespace lanewise
