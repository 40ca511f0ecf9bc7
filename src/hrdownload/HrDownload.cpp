#include "hrdownload/HrDownload.h"

#include "hrdownload/RawLogFile.h"
#include "platform/Dates.h"
#include "platform/DebugLog.h"

#include <optional>
#include <vector>

namespace lanewise::downloads {

namespace {

class ExportHooks : public exports::AutoExportHooks {
public:
    ExportHooks(HrDownloadWindow& window, HrUploadView& view) : window_(window), view_(view) {}
    exports::UploadResult upload(const LogPlace& log) override {
        return window_.ExportLapcloudMethod(log.year, log.dayOfYear, log.index);
    }
    void showExportProgress(int percent) override { view_.showExportProgress(percent); }
    void closeExportProgress() override { view_.closeExportProgress(); }

private:
    HrDownloadWindow& window_;
    HrUploadView& view_;
};

// The laps tab when the first log of the last decoded log's day is a pool swim; the sets tab
// otherwise, also when that day holds no log. The day is looked up in that log's own year: a
// later header without sets names no day the download stored.
int chartTab(const Store& store, const HrUploadResult& r) {
    if (r.reading.logs == 0 || !r.decoded.lastDate.isValid()) {
        return kSetsTab;
    }
    const Day* day = store.day(r.decoded.lastDate);
    const Log* first = day ? day->log(0) : nullptr;
    return first && first->mPool > 1.0 ? kLapsTab : kSetsTab;
}

// The sets a log holds, in order.
std::vector<const Set*> setsOf(const Log& log) {
    std::vector<const Set*> sets;
    for (const std::optional<Set>& set : log.setno) {
        if (set) {
            sets.push_back(&*set);
        }
    }
    return sets;
}

// Whether the master log read back holds the store's log at place: a log there of the same
// user, start and first duration, with as many sets, each with its lengths, laps and
// heart-rate samples (whose values the read may repair).
bool holdsLog(const Store& readBack, const Store& store, const LogPlace& place) {
    const Log* kept = store.log(place);
    const Log* read = readBack.log(place);
    if (!kept || !read || read->User != kept->User || read->LogTime != kept->LogTime ||
        read->OriginalDuration != kept->OriginalDuration) {
        return false;
    }
    const std::vector<const Set*> keptSets = setsOf(*kept);
    const std::vector<const Set*> readSets = setsOf(*read);
    if (keptSets.size() != readSets.size()) {
        return false;
    }
    for (std::size_t n = 0; n < keptSets.size(); ++n) {
        const Set& a = *keptSets[n];
        const Set& b = *readSets[n];
        if (a.Laps != b.Laps || a.LapDur.size() != b.LapDur.size() ||
            a.HeartRate.size() != b.HeartRate.size()) {
            return false;
        }
    }
    return true;
}

}  // namespace

HrUploadResult HRUPLOAD(HrDownload& part, HrUploadView& view, const QString& rawFolder) {
    HrUploadResult r;
    HrDownloadState& s = part.state;
    DeviceLink& link = s.link;

    link.EnableComms();
    bool bracketOpen = true;
    {
        // The link is ours from the bitmap command to the last erase.
        const auto hold = link.claim();
        hrdownload::FlashImage image;
        if (hold.ok()) {
            hrdownload::ReadHooks hooks;
            hooks.logCount = [&](quint32 logs) { view.showLogCount(logs); };
            hooks.progress = [&](int percent) { view.showProgress(percent); };
            hooks.stop = [&] { return view.closeRequested(); };
            r.reading = hrdownload::readFlash(link, image, hooks);
        } else {
            r.reading.logs = link.CountLogs();
            view.showLogCount(r.reading.logs);
        }
        if (r.reading.outcome == hrdownload::ReadOutcome::PagesFailed ||
            r.reading.outcome == hrdownload::ReadOutcome::Stopped) {
            link.DisableComms();
            bracketOpen = false;
        }
        // A page that failed every try keeps its log out of the store and on the watch even
        // when the reading went on, so the user hears of it as of a reading that stopped.
        if (!r.reading.ok() || r.reading.pageFailed) {
            view.showReadError();
        }
        if (r.reading.ok()) {
            hrdownload::RawLogFile raw(rawFolder);
            r.decoded = hrdownload::decodeFlash(image, s.yeararray, {}, &raw);
        }

        // The new logs are on disk before anything leaves the watch.
        r.masterLogWritten = part.window.writeMasterLog();
        if (r.reading.ok() && r.masterLogWritten) {
            // What was written is read back once a log is to be erased.
            std::optional<Store> written;
            auto mayErase = [&](int slot) {
                if (!r.decoded.keptSafe(slot)) {
                    return false;
                }
                const hrdownload::SlotResult& kept = *r.decoded.slot(slot);
                if (kept.outcome == hrdownload::SlotOutcome::NoSets) {
                    return true;  // nothing of it is kept
                }
                if (!written) {
                    written = part.window.readMasterLogBack();
                }
                return holdsLog(*written, s.yeararray, kept.place);
            };
            r.erase = hrdownload::planErase(image, r.reading.logs, mayErase);
            if (r.erase.heldSlot >= 0) {
                qCDebug(lcLanewise) << "erase held at the log of slot" << r.erase.heldSlot;
            }
            r.unconfirmedPages = hrdownload::erasePages(link, r.erase.addresses());
        }
    }
    if (bracketOpen) {
        link.DisableComms();
    }

    if (s.AutoExport == 1) {
        ExportHooks hooks(part.window, view);
        r.exported = true;
        r.exportResult = exports::autoExport(
            r.decoded.newLogs, {s.Exportcomp, s.exitexportbool, s.rIvarEmailTrue}, hooks);
        if (r.exportResult.incomplete) {
            view.showUploadIncomplete();
        }
    }

    // A store that could not be written stays as it is: reading the old file back would
    // drop the new logs.
    if (r.masterLogWritten) {
        s.yeararray.clear();
        part.window.LoadCSV();
    }
    part.window.refreshCalender(false);
    part.steps.ProgressChart();
    part.steps.TechniqueChart();
    part.steps.MonthChart();
    part.window.FindMax();
    r.tab = chartTab(s.yeararray, r);
    part.window.setGraphsTab(r.tab);
    return r;
}

}  // namespace lanewise::downloads
