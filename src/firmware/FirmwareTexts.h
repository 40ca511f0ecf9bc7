#pragma once
// What a firmware transfer came to, in the user's language: "Load complete", the system's own
// text, or why the load was refused or stopped.

#include "firmware/FirmwareLoader.h"

#include <QString>

namespace lanewise::firmware {

QString firmwareLoadText(const FirmwareLoadResult& result);

}  // namespace lanewise::firmware
