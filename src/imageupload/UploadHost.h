#pragma once
// The memory-image upload as it joins the main window: its slice of the window's state, the
// window as the upload sees it, and the steps that end an upload.

#include "hub/Window1Steps.h"
#include "model/Store.h"

#include <QStringList>
#include <cstdint>
#include <vector>

namespace lanewise::imageupload {

struct UploadSlice {
    Store& yeararray;
    const QStringList& s;
    const std::int32_t& StrokeType;
    const std::int32_t& AutoExport;
};

class UploadHost {
public:
    // The calendar repainted now, without erasing its background first.
    virtual void refreshCalender() = 0;
    virtual void CreateMasterLog() = 0;
    // The automatic export of the logs the upload created, in creation order.
    virtual void exportNewLogs(const std::vector<LogPlace>& created) = 0;
    virtual void FindMax() = 0;

protected:
    ~UploadHost() = default;
};

// After the merge: the calendar, the master log, the automatic export when it is on for the
// current user, then the charts and the totals, whether or not the upload's window began
// closing during the export's waits.
void finishUpload(UploadHost& host, Window1Steps& steps, const std::vector<LogPlace>& created,
                  std::int32_t AutoExport);

}  // namespace lanewise::imageupload
