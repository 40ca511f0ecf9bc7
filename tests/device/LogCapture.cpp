/*
 * Collects what Qt logs while a LogCapture lives: the constructor installs a message handler,
 * which can capture nothing and so reaches the object through activeCapture; the destructor puts
 * the previous handler back.
 */
#include "LogCapture.h"

namespace lanewise::testing {

namespace {
LogCapture* activeCapture = nullptr;
}

LogCapture::LogCapture() {
    activeCapture = this;
    previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
        if (activeCapture != nullptr) {
            activeCapture->lines_.append(m);
        }
    });
}

LogCapture::~LogCapture() {
    qInstallMessageHandler(previous_);
    activeCapture = nullptr;
}

}  // namespace lanewise::testing
