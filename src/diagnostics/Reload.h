#pragma once
// The boot loader and application reload: reads the watch's boot loader version and, by it,
// writes the rebooter, the boot loader and the application (version 104 or lower), the
// application alone (105 to 299) or nothing (300 or higher: there is no upgrade).
//
// Nothing is written to the watch before the version has been read and every image of the
// course has been found whole: a version that cannot be read, or an image that is missing,
// unreadable, empty or over 131,072 bytes, ends the reload with its lines in the report. A
// load that fails ends the reload with the loader's account of it.
//
// The reload holds the link from start to end; a second operation started from a handler run
// inside its waits is refused. A report whose window begins to close ends it at its next step.

#include "device/DeviceLink.h"
#include "diagnostics/RunReport.h"
#include "firmware/FirmwareLoader.h"

#include <QString>

namespace lanewise::diagnostics {

// What the reload asks of its window beside the report.
class ReloadHost {
public:
    // The image file the next load reads.
    virtual void setImageFile(const QString& path) = 0;
    // The progress window as the loads drive it; the reload closes it after the application.
    virtual FirmwareProgress loadProgress() = 0;
    // A load's result in words: "Load complete", or the loader's account of its failure or
    // refusal.
    virtual QString loadText(const FirmwareLoadResult& result) = 0;
    // Version 300 or higher: the user is told that no upgrade exists.
    virtual void noUpgrade() = 0;

protected:
    ~ReloadHost() = default;
};

enum class ReloadEnd {
    Refused,        // another operation holds the link
    Done,           // the course ran to its end
    VersionUnread,  // nothing written
    NoUpgrade,      // version 300 or higher; nothing written
    ImageRefused,   // an image of the course is missing or unfit; nothing written
    LoadFailed,     // a load did not complete
    Stopped,        // the window closed
};

// The sub-folder of the data folder that holds the images.
QString bootLoaderFolder(const QString& dataFolder);

ReloadEnd BootLoader(DeviceLink& link, RunReport& report, ReloadHost& host,
                     const QString& dataFolder);

// The refusal of version 300 or higher.
inline constexpr const char* kNoBootloaderUpgrade =
    "Currently, there is no bootloader upgrade for Lanewise Live";

}  // namespace lanewise::diagnostics
