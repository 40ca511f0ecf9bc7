#include "imageupload/UploadHost.h"

namespace lanewise::imageupload {

void finishUpload(UploadHost& host, Window1Steps& steps, const std::vector<LogPlace>& created,
                  std::int32_t AutoExport, const std::function<bool()>& stillOpen) {
    host.refreshCalender();
    host.CreateMasterLog();
    if (AutoExport == 1) {
        host.exportNewLogs(created);
        if (stillOpen && !stillOpen()) {
            return;
        }
    }
    steps.ProgressChart();
    steps.TechniqueChart();
    steps.MonthChart();
    host.FindMax();
}

}  // namespace lanewise::imageupload
