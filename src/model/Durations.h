#pragma once
// Duration texts of the store: "h:m:s" for totals and sets, "m:s" for rests.

#include <QString>
#include <cstdint>

namespace lanewise::durations {

// The separator a duration text uses: the last of "/", "-", ".", ":" in that order that
// occurs in it (":" wins over all others); ":" when none occurs.
QString separatorOf(const QString& text);

// Seconds of an "h:m:s" text. Missing parts count as 0; each part is the number it begins
// with, fractions included. trim removes blanks around the text before splitting.
std::int32_t hmsSeconds(const QString& text, bool trim);
// Seconds of an "m:s" text, read the same way.
std::int32_t msSeconds(const QString& text, bool trim);

// Writes seconds as hh:mm:ss with at least two digits each (100 hours keep three).
QString hmsText(std::int32_t seconds);

}  // namespace lanewise::durations
