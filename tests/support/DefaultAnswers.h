#pragma once
// Nobody clicks in a test process: a message box that the test does not answer itself takes
// its default answer instead of waiting, and a file dialog or a print dialog is cancelled;
// each says so in the log.

#include "platform/DebugLog.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"
#include "platform/reportengine/Printing.h"

namespace lanewise::testing {

inline void answerMessagesWithTheirDefault() {
    setMessageSeam([](const MessageRequest& request) {
        qCWarning(lcLanewise) << "unanswered message in a test:" << request.text;
        return request.defaultAnswer;
    });
}

inline void cancelFileDialogs() {
    setFileDialogSeam([](const FileDialogRequest& request) -> std::optional<QString> {
        qCWarning(lcLanewise) << "unanswered file dialog in a test:" << request.title;
        return std::nullopt;
    });
}

inline void cancelPrintDialogs() {
    const auto cancel = [](QPrinter&) {
        qCWarning(lcLanewise) << "unanswered print dialog in a test";
        return false;
    };
    reportengine::setPrintSeam({cancel, cancel});
}

}  // namespace lanewise::testing
