// The boot loader and application reload: the version read, the check of the course's images,
// write protection, the rebooter's start and the loads.
#include "diagnostics/Reload.h"

#include "device/PodCommands.h"
#include "diagnostics/LinkSteps.h"
#include "platform/Waits.h"

#include <QFileInfo>
#include <array>
#include <vector>

namespace lanewise::diagnostics {

namespace {
constexpr quint32 kVersionTries = 4;
constexpr quint32 kLastFullCourse = 104;
constexpr quint32 kFirstWithoutUpgrade = 300;
constexpr qint64 kProtectionPauseMicros = 1000000;
constexpr qint64 kRebootPulseMicros = 30000;

// One file of a course with its target address and report lines. The constants below are copied
// into the course's list, and the same constants are named again where each one is loaded.
struct Image {
    const char* file;
    quint32 address;
    const char* loaded;   // the line after its load
    const char* missing;  // the line that replaces the report when it is not there
};

// The rebooter is loaded at the address the application also uses, so it takes the application's
// place until kApplication is written. That is why the application ends every course.
constexpr Image kRebooter{"Rebooter.bin", watchmap::Application, "Rebooter loaded",
                          "No Rebooter code"};
constexpr Image kBootLoader{"BootLoader.bin", watchmap::BootLoader, "Boot code loaded",
                            "No Bootloader code"};
constexpr Image kApplication{"LW2app.bin", watchmap::Application, "Application loaded",
                             "No application code"};

QString pathOf(const QString& folder, const Image& image) {
    return folder + QLatin1Char('/') + QLatin1String(image.file);
}

// Whether an image can be loaded, and otherwise why the loader would refuse it.
enum class Fitness { Fit, Missing, Refused };

// Writes to refusal for Refused alone; after Fit or Missing it is as the caller left it. The image
// status is turned into a load status so that the host can word it like a failed load.
Fitness fitness(const QString& path, FirmwareLoadStatus* refusal) {
    if (!QFileInfo::exists(path)) {
        return Fitness::Missing;
    }
    const ImageStatus status = checkFirmwareImage(path, FirmwareFile::WholeImage);
    if (status == ImageStatus::Ok) {
        return Fitness::Fit;
    }
    *refusal = loadStatusOf(status);
    return Fitness::Refused;
}

// One pass through a reload, run while BootLoader holds the link. It keeps references to the link,
// report and host, so all three must outlive it; the folder is its own copy.
class Course {
public:
    Course(DeviceLink& link, RunReport& report, ReloadHost& host, QString folder)
        : link_(link), report_(report), host_(host), folder_(std::move(folder)) {}

    ReloadEnd run();

private:
    bool load(const Image& image);
    bool stopped() const { return report_.closing(); }

    DeviceLink& link_;
    RunReport& report_;
    ReloadHost& host_;
    QString folder_;
};

// Returns at the first step that ends the course. Stopped can come before the first write or
// between two loads, so that result alone does not tell whether the watch was written.
ReloadEnd Course::run() {
    report_.empty();
    // Taken before the version read, so the seconds reported at the end include the image checks
    // and the pauses as well as the loads.
    const qint64 start = nowMicros();

    LinkResult read;
    {
        // The inner block closes the bracket once the word is read, before the images are checked
        // and the loads begin. The result is declared outside so that its status can still be
        // tested.
        CommsBracket bracket(link_);
        read = link_.ReadWord(watchmap::BootLoaderVersion, kVersionTries);
    }
    if (!read.ok()) {
        // A version taken from an earlier read could choose the wrong course.
        report_.reportLine(QStringLiteral("Boot loader version not read"));
        return ReloadEnd::VersionUnread;
    }
    const quint32 version = link_.state().word_read;
    report_.reportLine(QStringLiteral("Boot loader version ") + unsignedText(version));
    if (version >= kFirstWithoutUpgrade) {
        host_.noUpgrade();
        return ReloadEnd::NoUpgrade;
    }
    // Version 104 lists all three images. Version 200 lists only the application and also skips
    // the whole block below, so neither a write protection command nor an RTS pulse is sent for
    // it.
    const bool full = version <= kLastFullCourse;
    std::vector<Image> images;
    if (full) {
        images = {kRebooter, kBootLoader};
    }
    images.push_back(kApplication);
    // A course that stopped at a missing image would leave the watch half written.
    for (const Image& image : images) {
        FirmwareLoadResult refusal;
        switch (fitness(pathOf(folder_, image), &refusal.status)) {
            case Fitness::Fit:
                // Goes on to the next image, whereas the breaks below leave only the switch and
                // reach the return. The first unfit image therefore ends the check.
                continue;
            case Fitness::Missing:
                report_.replaceBy(QLatin1String(image.missing));
                break;
            case Fitness::Refused:
                // The version line goes here too: the report keeps only the file's name and, under
                // it, the reason for the refusal.
                report_.replaceBy(QLatin1String(image.file));
                report_.reportLine(host_.loadText(refusal));
                break;
        }
        return ReloadEnd::ImageRefused;
    }
    // The last point at which closing the window leaves the watch unwritten.
    if (stopped()) {
        return ReloadEnd::Stopped;
    }

    if (full) {
        if (link_.DisableWRP().text == QLatin1String("Timeout")) {
            report_.reportLine(QStringLiteral("Write protect disabled"));
            pauseForBytes(link_, kProtectionPauseMicros);
        } else {
            report_.reportLine(QStringLiteral("No write protect"));
        }
        if (stopped()) {
            return ReloadEnd::Stopped;
        }
        if (!load(kRebooter)) {
            return ReloadEnd::LoadFailed;
        }
        if (stopped()) {
            return ReloadEnd::Stopped;
        }
        // The RTS pulse starts the rebooter.
        setRtsAndReset(link_, false);
        // RTS stays off for up to 30 ms, and the same wait follows once it is on. Each switch
        // flushes an open port first, so bytes left from before it do not count towards the 8 that
        // end a pause early.
        pauseForBytes(link_, kRebootPulseMicros);
        setRtsAndReset(link_, true);
        pauseForBytes(link_, kRebootPulseMicros);
        report_.reportLine(QStringLiteral("Rebooter started"));
        if (stopped()) {
            return ReloadEnd::Stopped;
        }
        // Must follow the rebooter's start: a failed rebooter load returns before the pulse, and
        // the boot loader is then not touched.
        if (!load(kBootLoader)) {
            return ReloadEnd::LoadFailed;
        }
        report_.reportLine(link_.EnableWRP().text + QStringLiteral("Write protected"));
        pauseForBytes(link_, kProtectionPauseMicros);
        if (stopped()) {
            return ReloadEnd::Stopped;
        }
    }
    if (!load(kApplication)) {
        return ReloadEnd::LoadFailed;
    }
    report_.reportLine(secondsText(nowMicros() - start));
    if (const FirmwareProgress progress = host_.loadProgress(); progress.close) {
        progress.close();
    }
    return ReloadEnd::Done;
}

// Writes one image and its part of the report, for instance "LW2app.bin", "Load complete" and
// "Application loaded" on three lines. The caller has already checked the file, but the load's own
// result still decides.
bool Course::load(const Image& image) {
    const QString path = pathOf(folder_, image);
    host_.setImageFile(path);
    report_.reportLine(QLatin1String(image.file));
    // The loader's notes of repeated sends show while it runs; the report then keeps only its
    // result after the file's name.
    const QString noted = report_.text();
    const FirmwareLoadResult result =
        LoadCode(link_, path, report_, image.address, host_.loadProgress());
    // The text saved before the load already ends the file name's line, so the result starts a new
    // one. Whatever the loader added in between is dropped.
    report_.setText(noted + host_.loadText(result) + QStringLiteral("\r\n"));
    if (!result.ok()) {
        return false;
    }
    report_.reportLine(QLatin1String(image.loaded));
    return true;
}

}  // namespace

QString bootLoaderFolder(const QString& dataFolder) {
    return dataFolder + QStringLiteral("/BootLoader");
}

ReloadEnd BootLoader(DeviceLink& link, RunReport& report, ReloadHost& host,
                     const QString& dataFolder) {
    // The claim lives in this local until the function returns, which covers every way out of the
    // course. A refused claim leaves the report as it was.
    const auto hold = link.claim();
    if (!hold) {
        return ReloadEnd::Refused;
    }
    Course course(link, report, host, bootLoaderFolder(dataFolder));
    return course.run();
}

}  // namespace lanewise::diagnostics
