#pragma once
// The updater's texts. Each is looked up by its qualified name ("UpdateWindow.kCancel") in
// the language table and falls back to its English default while no table holds it.

#include <QString>

namespace lanewise::updater {

enum class UpdaterText {
    kNoInternetConnection,
    kYouhavethecurrentversion,
    kFailedToFindUpdate,
    kLanguage,
    TooManyRedirects,
    TooManyDownloadRedirects,
    NoNewLocation,
    kUpdateWindowTitle,
    kNewUpdateAvailable,
    kXIsAvailable,
    kInstallUpdate,
    kRemindMeLater,
    kCancel,
    kNetworkError,
    kFailedToDownloadFile,
    kFailedToDownloadFile2,
    kFailedToWriteUpdater,
    kFailedToLaunchUpdater,
};

// The text in the running language (an empty language stands for it), else the default.
QString updaterText(UpdaterText text, const QString& language = {});
// The same, found by qualified name; an unknown name gives "".
QString updaterText(const QString& qualifiedName, const QString& language = {});
QString qualifiedName(UpdaterText text);
QString defaultText(UpdaterText text);

// The explanation that follows a network error's code: ": No error." for 0 and so on; ""
// for a code without one.
QString networkErrorExplanation(int code);

}  // namespace lanewise::updater
