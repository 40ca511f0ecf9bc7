#pragma once
// The record scan of the working image: one LogEntry per set of every pool swim (kind 0x80)
// and stopwatch log (kind 0x82), logs in the order of their place in the ring.
//
// A log header is 16 bytes at a multiple of 8 whose first two bytes are 0, followed by its set
// records of 8 bytes each. The scan goes on behind the set records of a log that gave rows, so a
// set record that starts 00 00 is never taken for a header. A log whose date is not a real day
// of the years 1 to 2100 gives no rows.

#include "model/LogEntry.h"

#include <QByteArray>
#include <vector>

namespace lanewise::imageupload {

std::vector<LogEntry> scanImage(const QByteArray& working, quint8 version, quint8 user);

}  // namespace lanewise::imageupload
