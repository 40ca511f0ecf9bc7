#include "export/UploadMarkers.h"

#include "export/LogFileName.h"
#include "export/workout/WorkoutDates.h"
#include "platform/Files.h"

#include <QXmlStreamReader>

namespace lanewise::exports {

namespace {

// A marker is a document of a few kilobytes; anything much larger is none.
constexpr qint64 kMarkerLimit = 16 * 1024 * 1024;

// The text of the document's summary start: "2012-3-4-10:00".
std::optional<QString> summaryStart(const QByteArray& document) {
    QXmlStreamReader xml(document);
    bool inSummary = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("summary")) {
                inSummary = true;
            } else if (inSummary && xml.name() == QLatin1String("start")) {
                const QString text = xml.readElementText();
                return xml.hasError() ? std::nullopt : std::optional<QString>(text);
            }
        } else if (token == QXmlStreamReader::EndElement &&
                   xml.name() == QLatin1String("summary")) {
            inSummary = false;
        }
    }
    return std::nullopt;
}

// Opened once as a regular file and read no further than the limit: what the name stands for
// may change between a look at it and a read of it, and a FIFO or a device must not be read.
std::optional<QByteArray> readMarker(const QString& path) {
    return readFileBytes(path, kMarkerLimit);
}

}  // namespace

QString uploadMarkerPath(const QDate& day, const QString& logTime) {
    return dataFile(exportnames::logStem(day, logTime) + QStringLiteral(".xml"));
}

bool markerNamesLog(const QByteArray& document, const QDate& day, const QString& logTime) {
    const auto start = summaryStart(document);
    return start && *start == workout::XMLDate(workout::dayMonthYear(day)) + QLatin1Char('-') +
                                  workout::XMLTime(logTime);
}

std::optional<QString> uploadMarkerOf(const QDate& day, const QString& logTime) {
    const QString names[] = {
        exportnames::logStem(day, logTime),
        exportnames::logFileStem(day, logTime),
        exportnames::uploadMarkerStem(day, logTime),
    };
    for (const QString& name : names) {
        const QString path = dataFile(name + QStringLiteral(".xml"));
        const auto document = readMarker(path);
        if (document && markerNamesLog(*document, day, logTime)) {
            return path;
        }
    }
    return std::nullopt;
}

}  // namespace lanewise::exports
