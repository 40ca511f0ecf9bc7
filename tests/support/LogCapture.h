#pragma once
// Collects the debug-log lines written while it lives, for tests that read what the link did.

#include <QStringList>
#include <QtGlobal>

namespace lanewise::testing {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const QStringList& lines() const { return lines_; }
    int count(const QString& line) const { return static_cast<int>(lines_.count(line)); }

private:
    QStringList lines_;
    QtMessageHandler previous_;
};

}  // namespace lanewise::testing
