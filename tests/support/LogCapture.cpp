#include "support/LogCapture.h"

#include <QLoggingCategory>

namespace lanewise::testing {

namespace {
LogCapture* activeCapture = nullptr;
}

LogCapture::LogCapture() {
    activeCapture = this;
    // The program's debug lines are off unless turned on, as a user would.
    QLoggingCategory::setFilterRules(QStringLiteral("lanewise.debug=true"));
    previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
        if (activeCapture != nullptr) {
            activeCapture->lines_.append(m);
        }
    });
}

LogCapture::~LogCapture() {
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous_);
    activeCapture = nullptr;
}

}  // namespace lanewise::testing
