/*
 * Puts the outcome of an import run into the words of the language table. A refusal returns at
 * once with its own reason; a run that went through gets a summary built line by line from the
 * result's counts. The completed flag of the returned message picks the icon its caller shows.
 */
#include "import/ImportMessages.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "platform/Text.h"

namespace lanewise::csvimport {

namespace {

// The refused row's line, so that the user can find it in the file.
QString atLine(const QString& explanation, int line) {
    // Lines are counted from 1, so 0 means that no row was to blame and the explanation stays as
    // it is.
    return line > 0 ? explanation + QLatin1Char(' ') +
                          languageText(texts::ImportRefusedAtLine).arg(Str(line))
                    : explanation;
}

}  // namespace

ImportMessage importMessage(const ImportResult& result, bool saved) {
    // The refusals fill in two of the three members and leave completed at its default, false.
    // None leaves the switch for the summary below.
    switch (result.refusal) {
        case Refusal::None:
            break;
        case Refusal::CannotOpen:
            return {languageText(texts::ImportCannotRead),
                    languageText(texts::ImportNothingImported)};
        case Refusal::UnknownLayout:
            return {languageText(texts::ImportUnknownLayout),
                    languageText(texts::ImportNothingImported)};
        case Refusal::UnlistedOwner:
            return {languageText(texts::ImportUnlistedOwner),
                    languageText(texts::ImportUnlistedOwnerDetail) + QStringLiteral(" (") +
                        result.ownerName + QStringLiteral(")") +
                        languageText(texts::ImportChooseUser)};
        case Refusal::OtherUser:
            return {languageText(texts::ImportOtherUser),
                    languageText(texts::ImportOtherUserDetail) + QStringLiteral(": ") +
                        Str(result.fileUser) + languageText(texts::ImportChooseUser)};
        // Both refusals concern a row's date, so they share one text and add the line number when
        // there is one.
        case Refusal::NoDateSeparator:
        case Refusal::UnknownDateOrder:
            return {languageText(texts::ImportBadDate),
                    atLine(languageText(texts::ImportNothingImported), result.refusedLine)};
    }
    // The count of added logs is shown even when it is 0; the other counts get a line only when
    // above 0. With 12 added, 3 rows skipped, no tails dropped and 2 duplicates, the text has
    // three lines.
    QString explanation =
        Str(result.ImportedCount) + QLatin1Char(' ') + languageText(texts::ImportLogsAdded);
    if (result.skippedRows > 0) {
        explanation +=
            QLatin1Char('\n') + languageText(texts::ImportRowsSkipped).arg(Str(result.skippedRows));
    }
    if (result.droppedTails > 0) {
        explanation += QLatin1Char('\n') +
                       languageText(texts::ImportTailsDropped).arg(Str(result.droppedTails));
    }
    if (result.duplicateLogs > 0) {
        explanation += QLatin1Char('\n') +
                       languageText(texts::ImportDuplicatesLeftOut).arg(Str(result.duplicateLogs));
    }
    if (!saved) {
        explanation += QLatin1Char('\n') + languageText(texts::ImportNotSaved);
    }
    // An unsaved run keeps the title of a completed import, but saved doubles as the completed
    // flag: false gives it the caution icon, in step with the extra line above.
    return {languageText(texts::ImportComplete), explanation, saved};
}

}  // namespace lanewise::csvimport
