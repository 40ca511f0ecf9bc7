#pragma once
// The upload markers of the online service: an accepted upload keeps its document in the
// data folder under the log's name, and a log with a marker is not sent again. Every upload
// writes one locale-free name; the markers of older versions, named by the system's short
// date (the automatic upload) or by plain day, month and year digits (the menu uploads), are
// still found. Those older names can collide (11 January and 1 November at one start time),
// so a marker counts for a log only when its document names the log's date and start time.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>

namespace lanewise::exports {

// Where an accepted upload of the log keeps its marker.
QString uploadMarkerPath(const QDate& day, const QString& logTime);

// Whether a marker's document is one of the log of that day and start time.
bool markerNamesLog(const QByteArray& document, const QDate& day, const QString& logTime);

// The marker that shows the log was uploaded, under its name or an older one; nullopt when
// there is none.
std::optional<QString> uploadMarkerOf(const QDate& day, const QString& logTime);

inline bool uploadedBefore(const QDate& day, const QString& logTime) {
    return uploadMarkerOf(day, logTime).has_value();
}

}  // namespace lanewise::exports
