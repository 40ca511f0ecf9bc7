/*
 * Holds the updater's texts and network error explanations in two fixed tables that tie each one
 * to its language table position and its English default. A request first finds its row, by enum
 * value, by qualified name or by error code. The row's position and default then go through one
 * shared lookup, which prefers the loaded language. Placeholders such as % and %1 come back
 * unfilled, for the caller to replace.
 */
#include "updater/UpdaterTexts.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"

#include <array>

namespace lanewise::updater {

namespace {

// One text under its three keys: the enum value for code, the qualified name for lookups by
// string, and the position in the language table. The strings are literals, so the pointers stay
// valid for the whole run.
struct Entry {
    UpdaterText text;
    const char* name;
    TextId id;
    const char* english;
};

// clang-format off
const std::array kEntries{
    Entry{UpdaterText::kNoInternetConnection, "UpdaterEngine.kNoInternetConnection", texts::UpdaterNoInternetConnection, "No Internet connection available."},
    Entry{UpdaterText::kYouhavethecurrentversion, "UpdaterEngine.kYouhavethecurrentversion", texts::UpdaterCurrentVersion, "You have the current version."},
    Entry{UpdaterText::kFailedToFindUpdate, "UpdaterEngine.kFailedToFindUpdate", texts::UpdaterFailedToFindUpdate, "An error occurred in retrieving update information. Please try again later."},
    Entry{UpdaterText::kLanguage, "UpdaterEngine.kLanguage", texts::UpdaterLanguage, "?"},
    Entry{UpdaterText::TooManyRedirects, "UpdaterEngine.TooManyRedirects", texts::UpdaterTooManyRedirects, "Too many redirects."},
    Entry{UpdaterText::TooManyDownloadRedirects, "UpdateWindow.TooManyRedirects", texts::UpdaterTooManyDownloadRedirects, "Too many redirects on download."},
    Entry{UpdaterText::NoNewLocation, "UpdateWindow.NoNewLocation", texts::UpdaterNoNewLocation, "No new location in redirect."},
    Entry{UpdaterText::kUpdateWindowTitle, "UpdateWindow.kUpdateWindowTitle", texts::UpdateWindowTitle, "Software Update"},
    Entry{UpdaterText::kNewUpdateAvailable, "UpdateWindow.kNewUpdateAvailable", texts::UpdateNewUpdateAvailable, "A new version of % is available!"},
    Entry{UpdaterText::kXIsAvailable, "UpdateWindow.kXIsAvailable", texts::UpdateXIsAvailable, "%1 %2 is now available\u2014you have %3. Would you like to download it now?"},
    Entry{UpdaterText::kInstallUpdate, "UpdateWindow.kInstallUpdate", texts::UpdateInstallUpdate, "Install Update"},
    Entry{UpdaterText::kRemindMeLater, "UpdateWindow.kRemindMeLater", texts::UpdateRemindMeLater, "Remind Me Later"},
    Entry{UpdaterText::kCancel, "UpdateWindow.kCancel", texts::UpdateCancel, "Cancel"},
    Entry{UpdaterText::kNetworkError, "UpdateWindow.kNetworkError", texts::UpdateNetworkError, "Download failed with a network error: %"},
    Entry{UpdaterText::kFailedToDownloadFile, "UpdateWindow.kFailedToDownloadFile", texts::UpdateFailedToDownloadFile, "Failed to download file. We got less bytes than we should."},
    Entry{UpdaterText::kFailedToDownloadFile2, "UpdateWindow.kFailedToDownloadFile2", texts::UpdateFailedToDownloadFile2, "Failed to download file. The file does not match the checksum."},
    Entry{UpdaterText::kFailedToWriteUpdater, "UpdateWindow.kFailedToWriteUpdater", texts::UpdateFailedToWriteUpdater, "Failed to write the updater to disc. No update was installed. "},
    Entry{UpdaterText::kFailedToLaunchUpdater, "UpdateWindow.kFailedToLaunchUpdater", texts::UpdateFailedToLaunchUpdater, "Failed to launch the updater. Error %"},
};

// The explanation of one network error code. Its text opens with a colon because it is put
// straight after the number, as in "103: Unable to resolve the address that was specified."
struct CodeText {
    int code;
    TextId id;
    const char* english;
};

// Only these codes have an explanation. Rows are found by their code, so the gaps between the
// numbers and the order of the rows do not matter.
const std::array kCodes{
    CodeText{0, texts::UpdateCode0, ": No error."},
    CodeText{100, texts::UpdateCode100, ": There was an error opening and initializing the drivers."},
    CodeText{102, texts::UpdateCode102, ": This code means that you lost your connection."},
    CodeText{103, texts::UpdateCode103, ": Unable to resolve the address that was specified."},
    CodeText{107, texts::UpdateCode107, ": This error means that the port you specified is invalid."},
    CodeText{108, texts::UpdateCode108, ": This error indicates that your application has run out of memory."},
};
// clang-format on

// The loaded table's text, or the default when no table holds the position. Only the running
// language is loaded, so a language given by name other than it falls back as well.
QString lookUp(TextId id, const char* english) {
    const LanguageTree* table = activeLanguageTree();
    // The null test has to come first, because the table is dereferenced for the second one.
    // Asking whether the position is held keeps a gap in the loaded table from hiding the English
    // text.
    if (table && hasLanguageText(*table, id)) {
        return languageText(*table, id);
    }
    // Read as UTF-8 because a default may hold more than ASCII, as the dash in kXIsAvailable does.
    return QString::fromUtf8(english);
}

// Searches by value, so the rows need not follow the order of the enum. A new enum value needs a
// row of its own in kEntries.
const Entry& entryOf(UpdaterText text) {
    for (const Entry& e : kEntries) {
        if (e.text == text) {
            return e;
        }
    }
    // Reached only by a value without a row; the first row then stands in, so that the returned
    // reference is always a valid one.
    return kEntries.front();
}

}  // namespace

QString updaterText(UpdaterText text, const QString& language) {
    // The parameter has no effect on the result: the text comes from the loaded table or is the
    // English default, whichever language is named.
    Q_UNUSED(language);
    const Entry& e = entryOf(text);
    return lookUp(e.id, e.english);
}

QString updaterText(const QString& name, const QString& language) {
    for (const Entry& e : kEntries) {
        // The whole qualified name must match, letter case included: "UpdateWindow.kCancel" is
        // found, "kCancel" is not.
        if (name == QLatin1String(e.name)) {
            return updaterText(e.text, language);
        }
    }
    return {};
}

QString qualifiedName(UpdaterText text) {
    return QString::fromLatin1(entryOf(text).name);
}

QString defaultText(UpdaterText text) {
    // Passes by the language table, so the result is English even while another language is
    // loaded.
    return QString::fromUtf8(entryOf(text).english);
}

QString networkErrorExplanation(int code) {
    for (const CodeText& c : kCodes) {
        if (c.code == code) {
            return lookUp(c.id, c.english);
        }
    }
    // An unlisted code adds nothing after its number. Code 0 is a listed one and has a text.
    return {};
}

}  // namespace lanewise::updater
