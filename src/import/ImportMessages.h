#pragma once
// The one message an import run shows: why a file was refused, or what it added.

#include "import/CsvImport.h"

#include <QString>

namespace lanewise::csvimport {

struct ImportMessage {
    QString message;
    QString explanation;
    bool completed = false;  // the note icon, where a refusal has the caution icon
};

// The message of a run that reached a file (a cancelled dialog shows none). saved tells
// whether the master log was written with the run's logs before the message.
ImportMessage importMessage(const ImportResult& result, bool saved = true);

}  // namespace lanewise::csvimport
