#pragma once
// The main window's two firmware commands, each on the pod link the main window holds:
//   - Update Watch (the menu item): two questions, the watch's application version read and
//     confirmed, a firmware file chosen, its stored CRC checked, then the image written at the
//     application's address with its progress in the progress window, which closes at the end;
//   - the hidden upload (the main window's LoadAppButton, never shown): a raw image chosen,
//     its summary shown, then written at the application's address without pauses or retry
//     lines, its progress in the progress window.
// Each holds the link from start to end, so it is refused while another operation runs and
// nothing else uses the link while it waits on the user or the pod. Every failure is told in
// a message: a refused file, a version that could not be read, a block or the information
// block that the watch did not take.

#include "device/DeviceLink.h"

#include <QString>

class QWidget;

namespace lanewise::firmware {

// The folder in which both file dialogs open: the setting of this name in the program's
// settings file; empty or missing: the user's Documents folder. A folder that does not exist
// gives way to the nearest one that does.
inline constexpr char kFirmwareFolderSetting[] = "FirmwareFolder";
QString firmwareFolder();

void UpdateWatch_Action(DeviceLink& link, QWidget* parent);
void LoadAppButton_Action(DeviceLink& link, QWidget* parent);

}  // namespace lanewise::firmware
