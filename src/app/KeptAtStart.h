#pragma once
// What a start tells of the files it found kept aside by saves that were cut short (a save
// killed before its verdict, or before it told the user): one message that names them all,
// however many there are.

#include "app/TextId.h"

#include <QString>
#include <QStringList>

namespace lanewise {

// The message's texts in the language table: for one file (%1: where it is kept), for several
// (%1: how many, %2: where: each folder on a line, then the names kept there, a line each), and
// for the ones past those named (%1: how many, %2: their folder).
struct KeptAtStartTexts {
    TextId one;
    TextId many;
    TextId more;
};

// So many kept files are named one by one; the rest are counted with their folder, where
// their names start as the others'.
inline constexpr qsizetype kKeptNamed = 10;

// The message for the files kept (none: no message, an empty text).
QString keptAtStartText(const QStringList& kept, const KeptAtStartTexts& texts);

}  // namespace lanewise
