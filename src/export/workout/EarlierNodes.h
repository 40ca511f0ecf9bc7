#pragma once
// The set nodes of the earlier workout file form: an interval node per set, a length node
// per lap record and a rest node between two sets, with whole-second time offsets.

#include "model/Log.h"

#include <QXmlStreamWriter>

namespace lanewise::workout {

void writeEarlierNodes(QXmlStreamWriter& xml, const Log& log, bool metric);

}  // namespace lanewise::workout
