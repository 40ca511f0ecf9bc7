// What the user has once an upload's logs are merged: the master log saved before any upload to
// the service starts (so a crash in its waits loses nothing), the upload only when the user's
// automatic export is on, and the calendar, charts and totals showing the new logs.
#include "imageupload/UploadHost.h"
#include "support/RecordingSteps.h"

#include <gtest/gtest.h>

using namespace lanewise;
using namespace lanewise::testing;

namespace {

struct Seen {
    bool saved = false;
    bool exported = false;
    bool savedBeforeExport = false;
    bool calendarRedrawn = false;
    std::vector<std::string> chartsAfterSave;  // steps run once the log was saved
    bool totalsAfterSave = false;
};

class Host : public imageupload::UploadHost {
public:
    explicit Host(Seen& seen) : seen_(seen) {}
    void refreshCalender() override { seen_.calendarRedrawn = true; }
    void CreateMasterLog() override { seen_.saved = true; }
    void exportNewLogs(const std::vector<LogPlace>& places) override {
        seen_.exported = !places.empty();
        seen_.savedBeforeExport = seen_.saved;
    }
    void FindMax() override { seen_.totalsAfterSave = seen_.saved; }

private:
    Seen& seen_;
};

TEST(UploadFinish, TheLogsAreSavedBeforeAnyUploadAndShown) {
    using Steps = std::vector<std::string>;
    const Steps charts{"ProgressChart", "TechniqueChart", "MonthChart"};
    struct Case {
        const char* name;
        int autoExport;
        bool exported;
    };
    const Case cases[] = {
        {"export off", 0, false},
        {"export 2", 2, false},
        {"export -1", -1, false},
        {"export on", 1, true},
    };
    for (const Case& c : cases) {
        Seen seen;
        Host host(seen);
        RecordingSteps steps;
        steps.onStep = [&](const std::string& step) {
            if (seen.saved) {
                seen.chartsAfterSave.push_back(step);
            }
        };
        imageupload::finishUpload(host, steps, {{2012, 138, 0}}, c.autoExport);
        EXPECT_TRUE(seen.saved) << c.name;
        EXPECT_TRUE(seen.calendarRedrawn) << c.name;
        EXPECT_EQ(seen.exported, c.exported) << c.name;
        if (c.exported) {
            EXPECT_TRUE(seen.savedBeforeExport) << c.name;
        }
        EXPECT_EQ(seen.chartsAfterSave, charts) << c.name;
        EXPECT_TRUE(seen.totalsAfterSave) << c.name;
    }
}

}  // namespace
