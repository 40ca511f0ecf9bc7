#pragma once
// What the device layer reports, in the user's language: the pod's status line and the
// firmware loader's outcome.

#include "device/FirmwareLoader.h"
#include "device/PodStatus.h"

#include <QString>

namespace lanewise {

QString deviceText(PodStatus status);
QString deviceText(const FirmwareLoadResult& result);

}  // namespace lanewise
