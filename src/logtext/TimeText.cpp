/*
 * Turns a count of seconds into duration text through toInt32 and durations::hmsText.
 */
#include "logtext/TimeText.h"

#include "model/Durations.h"
#include "platform/Numbers.h"

namespace lanewise {

QString SecondsToTimeString(double seconds) {
    return durations::hmsText(toInt32(seconds));
}

}  // namespace lanewise
