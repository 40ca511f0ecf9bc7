// The automatic export's loop over scripted upload calls.
#include "export/AutoExport.h"

#include <gtest/gtest.h>

#include <deque>

namespace lanewise::testing {
namespace {

using exports::UploadResult;

// Answers are used up front to back, one per upload. The two pointers lead to the test's own flags
// and must be set before the export runs, since upload() follows them unchecked.
struct Script : exports::AutoExportHooks {
    std::deque<UploadResult> answers;
    std::vector<int> shown;
    std::vector<int> exportcompAtCall;
    int closes = 0;
    int* exportcomp = nullptr;
    bool* cancel = nullptr;
    // The call count starts at 1, so -1 never matches and such a case runs without a cancel.
    int cancelAfter = -1;
    int calls = 0;

    UploadResult upload(const LogPlace&) override {
        // Noted before the answer is given, so it shows the flag as the loop set it for this very
        // call.
        exportcompAtCall.push_back(*exportcomp);
        // The cancel arrives while an upload is under way; that upload still returns its answer,
        // and the loop can notice the flag only afterwards.
        if (++calls == cancelAfter) {
            *cancel = true;
        }
        // An empty deque has no front, so the loop may call at most once per scripted answer.
        const UploadResult a = answers.front();
        answers.pop_front();
        return a;
    }
    void showExportProgress(int percent) override { shown.push_back(percent); }
    void closeExportProgress() override { ++closes; }
};

UploadResult ok() {
    return UploadResult::posted(200);
}

// The server's status is a success, but the local marker is missing. The loop must end there as
// incomplete and report 200 as the refused status.
UploadResult acceptedWithoutMarker() {
    UploadResult r = UploadResult::posted(200);
    r.markerWritten = false;
    return r;
}

TEST(AutoExport, OnlyPostedLogsAreJudged) {
    struct Case {
        const char* what;
        std::vector<UploadResult> answers;
        int cancelAfter;
        std::vector<int> shown;
        int calls;
        bool incomplete;
        int refused;
    };
    // In the 401 case the third answer is never asked for: two calls, one progress value from the
    // first post, and 401 reported. The connection error also stops after two calls, but its code
    // 102 is not a server status, so refused stays 0.
    const Case cases[] = {
        {"one log, accepted", {ok()}, -1, {100}, 1, false, 0},
        {"three accepted", {ok(), ok(), ok()}, -1, {50, 100, 100}, 3, false, 0},
        {"the second refused", {ok(), UploadResult::posted(401), ok()}, -1, {50}, 2, true, 401},
        {"not posted and already uploaded neither count nor end it",
         {UploadResult::notPosted(), UploadResult::alreadyUploaded(), ok()},
         -1,
         {50},
         3,
         false,
         0},
        {"a connection error after a post ends it",
         {ok(), UploadResult::failed(UploadResult::Answer::Error, 102), ok()},
         -1,
         {50},
         2,
         true,
         0},
        {"accepted without its marker ends it",
         {acceptedWithoutMarker(), ok()},
         -1,
         {},
         1,
         true,
         200},
        {"cancel during the first", {ok(), ok(), ok()}, 1, {50}, 1, false, 0},
        {"no logs", {}, -1, {}, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int exportcomp = 0;
        bool exitexport = false;
        bool gate = false;
        Script script;
        script.answers.assign(c.answers.begin(), c.answers.end());
        script.exportcomp = &exportcomp;
        script.cancel = &exitexport;
        script.cancelAfter = c.cancelAfter;
        // One log per answer, all at the same place, so only the scripted answers can tell the
        // cases apart.
        const std::vector<LogPlace> logs(c.answers.size(), LogPlace{2014, 1, 0});
        const auto result = exports::autoExport(logs, {exportcomp, exitexport, gate}, script);
        EXPECT_EQ(script.shown, c.shown);
        EXPECT_EQ(script.calls, c.calls);
        EXPECT_EQ(result.incomplete, c.incomplete);
        EXPECT_EQ(result.refusedStatus, c.refused);
        EXPECT_EQ(result.cancelled, c.cancelAfter > 0);
        // Whatever the end: the gate open again, no cancel left, the window closed.
        EXPECT_TRUE(gate);
        EXPECT_FALSE(exitexport);
        // The last post is behind it: a stale flag would make the next export's first post
        // its last.
        EXPECT_EQ(exportcomp, 0);
        // Closing more than once is allowed; leaving the window open is not.
        EXPECT_GE(script.closes, 1);
        // Only a run that reached its last log can show the flag raised. With three calls the
        // first must see 0 and the last 1; with a single call the first is also the last and sees
        // 1. Runs that stop early are left out.
        if (c.calls == static_cast<int>(c.answers.size()) && c.calls > 0) {
            EXPECT_EQ(script.exportcompAtCall.back(), 1);
            EXPECT_EQ(script.exportcompAtCall.front(), c.calls == 1 ? 1 : 0);
        }
    }
}

}  // namespace
}  // namespace lanewise::testing
