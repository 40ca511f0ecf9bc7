#pragma once
// What the main window tells the user about each answer of the online service. The choice
// is made by the post the answer belongs to (an account test or an upload, the last of an
// export or not), never by flags another post may have changed meanwhile.

#include "export/online/Socket1.h"

#include <QString>

namespace lanewise::online {

// The service's own messages, the same in every language.
inline constexpr const char* kTestFailed =
    "Test failed. Please check that username and password are entered correctly and that an "
    "internet connection is established";
inline constexpr const char* kTestSuccessful = "Test successful";
inline constexpr const char* kExportComplete = "Export Complete";
inline constexpr const char* kRefusedAccount =
    ". Please ensure your username and password are correct and try again.";
inline constexpr const char* kConnectionProblem =
    ". Please check your internet connection or try again later.";

struct AnswerReport {
    QString message;  // shown in a plain message box; empty: nothing is shown
    // Both online export progress windows close (the export of many logs, then the
    // selected log's).
    bool closeExportWindows = false;
    // Only the selected log's progress window closes: its export is complete.
    bool closeSingleLogWindow = false;
};

// The report of a finished post. A refused or aborted post reports nothing: the first was
// never sent, the second was abandoned by the user or the closing window. Every other end of
// an upload but an accepted one closes the export's progress windows.
AnswerReport reportFor(const Post& post);

}  // namespace lanewise::online
