#pragma once
// The duration text of the log lists and of a session entered by hand.

#include <QString>

namespace lanewise {

// Seconds as hours, minutes and seconds of at least two digits each, joined by ":". The
// fraction is dropped toward zero; hours do not wrap at a day (100 hours give 100:00:00).
// Fields of a negative count keep their sign ("-65" gives 00:-01:-05); NaN counts as 0 and
// values beyond the 32-bit range saturate.
QString SecondsToTimeString(double seconds);

}  // namespace lanewise
