#include "imageupload/PagewiseDownload.h"

#include "platform/DebugLog.h"

namespace lanewise::imageupload {

hrdownload::DecodeStyle pagewiseStyle() {
    hrdownload::DecodeStyle style;
    style.lapPoolLength = false;
    return style;
}

PagewiseResult HeartRateDownload(const PagewiseDownload& part) {
    PagewiseResult r;
    // The charge loop pauses only once the link is ours: a download refused because another
    // exchange is under way leaves that exchange's bracket alone.
    const bool ran = part.link.onMainPort([&](DeviceLink& link) {
        part.link.EnableComms();
        hrdownload::ReadHooks hooks;
        hooks.firstPage = [](int slot, int pages) {
            qCDebug(lcLanewise).noquote() << QStringLiteral("Log found at %1 pages read %2")
                                                 .arg(slot * hrdownload::kPageBytes)
                                                 .arg(pages);
        };
        // The download stores nothing once a page has failed: no later bitmap byte is walked.
        hooks.anyFailureStops = true;
        r.reading = hrdownload::readFlash(link, part.Flash, hooks);
        part.link.DisableComms();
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
