#include "export/AutoExport.h"

#include "platform/Numbers.h"

#include <algorithm>

namespace lanewise::exports {

AutoExportResult autoExport(const std::vector<LogPlace>& logs, AutoExportState state,
                            AutoExportHooks& hooks) {
    AutoExportResult result;
    // The bar reaches 100 with the second-to-last log; one log fills it at once.
    const double step = logs.size() > 1 ? 100.0 / static_cast<double>(logs.size() - 1) : 100.0;
    double percent = 0.0;
    for (std::size_t k = 0; k < logs.size(); ++k) {
        if (k + 1 == logs.size()) {
            state.Exportcomp = 1;
        }
        const UploadResult upload = hooks.upload(logs[k]);
        if (upload.kind == UploadResult::Kind::Posted) {
            if (!upload.accepted()) {
                hooks.closeExportProgress();
                result.incomplete = true;
                result.refusedStatus = upload.status;
                break;
            }
            ++result.accepted;
            percent = std::min(percent + step, 100.0);
            hooks.showExportProgress(toInt32(percent));
        }
        if (state.exitexportbool) {
            result.cancelled = true;
            break;
        }
    }
    // The last post is behind us, whatever became of it: the next export starts afresh.
    state.Exportcomp = 0;
    state.exitexportbool = false;
    hooks.closeExportProgress();
    state.rIvarEmailTrue = true;
    return result;
}

}  // namespace lanewise::exports
