#pragma once
// The port-finder script "COMport.vbs", written anew into the data folder each time the main
// window opens. Nothing in the program runs or reads it.

#include "platform/Files.h"

#include <QByteArray>

namespace lanewise {

inline constexpr const char* kPortScriptName = "COMport.vbs";

// The script's 19 lines, each with the platform's line end.
QByteArray portScriptText();
// Creates the data folder when missing and replaces the script whole.
WriteResult CreatePortScript();

}  // namespace lanewise
