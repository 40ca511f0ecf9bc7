#pragma once
// Where the online service is and how long a request may take. All three are settings of the
// program's configuration file; until they are set, the addresses lie under a reserved domain
// that is never contacted.

#include <QString>
#include <QUrl>

namespace lanewise::online {

inline constexpr const char* kLapcloudHostName = "LapcloudHost";
inline constexpr const char* kDefaultLapcloudHost = "lapcloud.example";
inline constexpr const char* kLapcloudRegistrationName = "LapcloudRegistrationAddress";
inline constexpr const char* kDefaultLapcloudRegistration = "https://lapcloud.example";
inline constexpr const char* kLapcloudTimeoutName = "LapcloudTimeoutSeconds";
inline constexpr double kDefaultLapcloudTimeoutSeconds = 60.0;

inline constexpr const char* kUploadPath = "/mobile/upload/xmlupload";
inline constexpr const char* kRegistrationPath = "/registration";

// The upload host as configured: a host name, optionally with ":port".
QString uploadHost();
// Whether a host of the service is set: the reserved default names none, so nothing is sent.
bool uploadHostSet();
// https://<host>/mobile/upload/xmlupload
QUrl uploadUrl();
// The service's web address followed by "/registration".
QUrl registrationUrl();
// How long one request may take from its post to its whole answer, in milliseconds; a
// setting that is missing, not a number or not above 0 gives the default.
int requestTimeoutMs();

}  // namespace lanewise::online
