#pragma once
// The CSV import: reads a file in one of four layouts (the legacy one, the one-field one,
// the master log's and its older form without notes) and adds its logs to the store, all
// or nothing. The readers only read the store while the file is read; the logs they make
// wait per day behind the day's stored logs and are added at the end, once every line has
// been read. A refused file adds nothing. A master-log file leaves out each log the store
// holds already, so importing one's own export again adds nothing.

#include "model/Store.h"

#include <QByteArray>
#include <QString>

namespace lanewise::csvimport {

enum class Layout { None, Legacy, OneField, MasterLog, OlderMasterLog };

enum class Refusal {
    None,
    CannotOpen,        // the chosen file cannot be read
    UnknownLayout,     // the first line is none of the four, or the file is not text
    UnlistedOwner,     // legacy: the owner is none of the three users
    OtherUser,         // the owner is not the current user
    NoDateSeparator,   // a row's date holds none of "/", "-", "."
    UnknownDateOrder,  // the short date of the display locale names no order to read dates in
};

// What the import needs of the main window.
struct ImportContext {
    int UserNumber = 1;
    QString User1;
    QString User2;
    QString User3;
    // The stroke of a set whose row names none.
    QString defaultStroke = QStringLiteral("Free");
    // ImportFormat's answer.
    QString dateOrder = QStringLiteral("d/m/y");
};

struct ImportResult {
    Layout layout = Layout::None;
    Refusal refusal = Refusal::None;
    int refusedLine = 0;  // the line a row refusal stopped at, counted from 1
    QString ownerName;    // legacy: the owner line's name
    int fileUser = 0;     // the file's user, for the other-user refusal
    int ImportedCount = 0;
    // Rows left out: blank, too short, no date the store holds, figures no watch can hold...
    int skippedRows = 0;
    int droppedTails = 0;   // sets kept without laps and samples that did not fit their row
    int duplicateLogs = 0;  // logs left out because the store holds them already

    bool refused() const { return refusal != Refusal::None; }
};

// Imports a file's text into the store; the store changes only when the result is not
// refused.
ImportResult importBytes(const QByteArray& bytes, Store& store, const ImportContext& context);
// The same for a file; a file that cannot be read is refused as CannotOpen.
ImportResult importFile(const QString& path, Store& store, const ImportContext& context);

}  // namespace lanewise::csvimport
