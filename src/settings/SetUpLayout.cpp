/*
 * Computes caption-driven button widths and edges: an Age button at 16, 46 wide, puts Max HR at
 * 62.
 */
#include "settings/SetUpLayout.h"

#include "platform/Numbers.h"

namespace lanewise::settings {

int fittedWidth(double measuredWidth) {
    return toInt32(measuredWidth) + 30;
}

MethodLefts methodLefts(int ageLeft, int ageWidth, int maxHRWidth) {
    const int maxHR = ageLeft + ageWidth;
    return {maxHR, maxHR + maxHRWidth};
}

}  // namespace lanewise::settings
