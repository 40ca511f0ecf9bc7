#include "imageupload/PagewiseDownload.h"

#include "platform/DebugLog.h"

namespace lanewise::imageupload {

hrdownload::DecodeStyle pagewiseStyle() {
    hrdownload::DecodeStyle style;
    style.lapPoolLength = false;
    style.setTypes = {QStringLiteral("Swim"), QStringLiteral("Drill"), QStringLiteral("Chrono"),
                      QStringLiteral("Raw")};
    return style;
}

namespace {

// The first page of every marked log that came in, with the page count its header gives.
void logFirstPages(const hrdownload::FlashImage& image) {
    for (int slot = 0; slot < hrdownload::kSlots; ++slot) {
        if (image.marked(slot) && image.pageRead[static_cast<std::size_t>(slot)]) {
            qCDebug(lcLanewise).noquote() << QStringLiteral("Log found at %1 pages read %2")
                                                 .arg(slot * hrdownload::kPageBytes)
                                                 .arg(image.pageCount(slot));
        }
    }
}

}  // namespace

PagewiseResult HeartRateDownload(const PagewiseDownload& part) {
    PagewiseResult r;
    // The charge loop pauses only once the link is ours: a download refused because another
    // exchange is under way leaves that exchange's bracket alone.
    const bool ran = part.link.onMainPort([&](DeviceLink& link) {
        part.link.EnableComms();
        r.reading = hrdownload::readFlash(link, part.Flash);
        part.link.DisableComms();
        logFirstPages(part.Flash);
    });

    r.read = ran && r.reading.ok() && !r.reading.pageFailed;
    if (!r.read) {
        if (part.showFailedAfterRetries) {
            part.showFailedAfterRetries();
        }
        return r;
    }
    r.decoded = hrdownload::decodeFlash(part.Flash, part.yeararray, pagewiseStyle());
    if (r.decoded.newLogs.empty()) {
        return r;
    }
    // No log lives in memory only.
    part.host.CreateMasterLog();
    part.host.refreshCalender();
    part.steps.ProgressChart();
    part.steps.TechniqueChart();
    part.steps.MonthChart();
    part.host.FindMax();
    return r;
}

}  // namespace lanewise::imageupload
