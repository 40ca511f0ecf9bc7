/*
 * Writes raw data blocks as numbered text lines into a file that the first block creates and
 * names. Later blocks, also those of other logs, append to that file and continue its numbering. A
 * failure is only logged, so the decoder feeding it is not stopped.
 */
#include "hrdownload/RawLogFile.h"

#include "platform/Dates.h"
#include "platform/DebugLog.h"

#include <QDir>

namespace lanewise::hrdownload {

// Index 0 on day 45 of 2024 gives "Raw00452024.csv".
QString rawLogFileName(const LogPlace& log) {
    return QStringLiteral("Raw") + digits(log.index, 2) + digits(log.dayOfYear, 2) +
           QString::number(log.year) + QStringLiteral(".csv");
}

// Number 12 with bytes 80, 81 and 79 gives "00012,000,080,081,079".
QString rawLogLine(quint32 number, quint8 a, quint8 b, quint8 c) {
    return QString::number(number).rightJustified(5, QLatin1Char('0')) + QStringLiteral(",000,") +
           digits(a, 3) + QLatin1Char(',') + digits(b, 3) + QLatin1Char(',') + digits(c, 3);
}

RawLogFile::RawLogFile(QString folder) : folder_(std::move(folder)) {}

RawLogFile::~RawLogFile() = default;

QString RawLogFile::path() const {
    return file_ ? file_->fileName() : QString();
}

void RawLogFile::block(const LogPlace& log, const std::array<quint8, kRawBlockBytes>& bytes) {
    // One try per download: a file that could not be made is not tried again.
    if (!tried_ && !folder_.isEmpty()) {
        auto file = std::make_unique<QFile>(QDir(folder_).filePath(rawLogFileName(log)));
        if (file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            // Kept only once open, so a non-null file_ can be written to.
            file_ = std::move(file);
        } else {
            qCDebug(lcLanewise) << "raw log file not made:" << file->fileName()
                                << file->errorString();
        }
    }
    tried_ = true;
    if (!file_) {
        return;
    }
    QByteArray text;
    // The 48 bytes make 16 lines, so the second block starts at number 16.
    for (int j = 0; j < kRawBlockBytes; j += 3) {
        text += rawLogLine(number_++, bytes[static_cast<std::size_t>(j)],
                           bytes[static_cast<std::size_t>(j + 1)],
                           bytes[static_cast<std::size_t>(j + 2)])
                    .toLatin1();
        text += '\n';
    }
    if (file_->write(text) != text.size()) {
        qCDebug(lcLanewise) << "raw log line not written:" << file_->errorString();
    }
}

}  // namespace lanewise::hrdownload
