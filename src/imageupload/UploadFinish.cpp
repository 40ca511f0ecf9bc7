#include "imageupload/UploadHost.h"

namespace lanewise::imageupload {

void finishUpload(UploadHost& host, Window1Steps& steps, const std::vector<LogPlace>& created,
                  std::int32_t AutoExport) {
    host.refreshCalender();
    host.CreateMasterLog();
    if (AutoExport == 1) {
        host.exportNewLogs(created);
    }
    // The charts and totals are the main window's: they show the new logs also when the
    // upload's window was closed during the export's waits.
    steps.ProgressChart();
    steps.TechniqueChart();
    steps.MonthChart();
    host.FindMax();
}

}  // namespace lanewise::imageupload
