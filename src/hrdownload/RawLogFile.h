#pragma once
// The raw log file of a download: every raw data block of its new logs, three bytes a line,
// numbered without a break across blocks and logs. One file per download, in the data folder,
// named after the log of the first block ("Raw" + index "00" + day of year "00" + year +
// ".csv"); a file of that name is replaced. When the file cannot be made, the download writes
// no raw line at all and carries on.

#include "hrdownload/LogDecoder.h"

#include <QFile>
#include <QString>
#include <memory>

namespace lanewise::hrdownload {

// The file's name for the log at the place.
QString rawLogFileName(const LogPlace& log);
// One line: the number "00000", the text "000" and the three bytes "000".
QString rawLogLine(quint32 number, quint8 a, quint8 b, quint8 c);

class RawLogFile : public RawBlockSink {
public:
    // folder: where the file goes, normally the data folder; none (empty) makes no file.
    explicit RawLogFile(QString folder);
    ~RawLogFile() override;

    void block(const LogPlace& log, const std::array<quint8, kRawBlockBytes>& bytes) override;

    // The file's path once a block has made it; empty before and after a failure.
    QString path() const;
    quint32 lines() const { return number_; }

private:
    QString folder_;
    quint32 number_ = 0;
    bool tried_ = false;
    std::unique_ptr<QFile> file_;
};

}  // namespace lanewise::hrdownload
