// The steps after the merge, in their order.
#include "imageupload/UploadHost.h"
#include "support/RecordingSteps.h"

#include <gtest/gtest.h>

using namespace lanewise;
using namespace lanewise::testing;

namespace {

class Host : public imageupload::UploadHost {
public:
    explicit Host(std::vector<std::string>& calls) : calls_(calls) {}
    void refreshCalender() override { calls_.push_back("refreshCalender"); }
    void CreateMasterLog() override { calls_.push_back("CreateMasterLog"); }
    void exportNewLogs(const std::vector<LogPlace>&) override { calls_.push_back("export"); }
    void FindMax() override { calls_.push_back("FindMax"); }

private:
    std::vector<std::string>& calls_;
};

TEST(UploadFinish, CalendarMasterLogExportThenChartsAndTotals) {
    using Calls = std::vector<std::string>;
    const Calls charts{"ProgressChart", "TechniqueChart", "MonthChart", "FindMax"};
    struct Case {
        int autoExport;
        bool openAfterExport;
        Calls want;
    };
    const Calls withoutExport = [&] {
        Calls c{"refreshCalender", "CreateMasterLog"};
        c.insert(c.end(), charts.begin(), charts.end());
        return c;
    }();
    const Calls withExport = [&] {
        Calls c{"refreshCalender", "CreateMasterLog", "export"};
        c.insert(c.end(), charts.begin(), charts.end());
        return c;
    }();
    const Case cases[] = {
        {0, true, withoutExport},
        {2, true, withoutExport},
        {-1, true, withoutExport},
        {1, true, withExport},
        // The window closed during the export's waits.
        {1, false, {"refreshCalender", "CreateMasterLog", "export"}},
    };
    for (const Case& c : cases) {
        Calls calls;
        Host host(calls);
        RecordingSteps steps;
        steps.onStep = [&](const std::string& step) { calls.push_back(step); };
        imageupload::finishUpload(host, steps, {{2012, 138, 0}}, c.autoExport,
                                  [&] { return c.openAfterExport; });
        EXPECT_EQ(calls, c.want) << c.autoExport << c.openAfterExport;
    }
}

}  // namespace
