#pragma once
// The zone calculator behind every Calculate button of the settings window: one zone group's
// texts in, the same texts rewritten out. It reads and writes texts only, as the fields hold
// them.

#include "app/userfile/ZoneGroupTexts.h"

namespace lanewise::settings {

enum class ZoneMethod { None, Age, MaxHR, ZonesTest };

// The first method that is on, in the order age, maximum heart rate, zones test.
ZoneMethod firstMethodOn(bool age, bool maxHR, bool zonesTest);

enum class ZoneOutcome {
    Unchanged,        // no method, or the field the method starts from is empty
    Filled,           // the zone fields were written
    ShowExplanation,  // the test method: the explanation window is to be shown
};

// Age: zone 5 becomes 220 - age, unrounded; Max HR: zone 5 stays as typed. Zones 4 to 1 are
// then the maximum read back from its text times 0.9, 0.8, 0.7 and 0.6, each rounded to the
// nearest whole number, an exact half away from zero.
ZoneOutcome calculateZones(ZoneMethod method, ZoneGroupTexts& group);

}  // namespace lanewise::settings
