#pragma once
// Nobody clicks in a test process: a message box that the test does not answer itself takes
// its default answer instead of waiting, and says so in the log.

#include "platform/DebugLog.h"
#include "platform/MessageBox.h"

namespace lanewise::testing {

inline void answerMessagesWithTheirDefault() {
    setMessageSeam([](const MessageRequest& request) {
        qCWarning(lcLanewise) << "unanswered message in a test:" << request.text;
        return request.defaultAnswer;
    });
}

}  // namespace lanewise::testing
