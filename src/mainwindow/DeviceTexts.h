#pragma once
// What the device layer reports, in the user's language: the pod's status line. The firmware
// loader's outcome is in device/firmware/window/FirmwareTexts.h.

#include "device/PodStatus.h"

#include <QString>

namespace lanewise {

QString deviceText(PodStatus status);

}  // namespace lanewise
