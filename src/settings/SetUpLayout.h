#pragma once
// Figures of the settings window's layout that follow its translated captions.

namespace lanewise::settings {

// A method button's width for its caption's measured width: the fraction dropped, plus 30.
int fittedWidth(double measuredWidth);

struct MethodLefts {
    int maxHR = 0;      // the left edge of every group's Max HR button
    int zonesTest = 0;  // the left edge of every group's Zones Test button
};

// User 1's Age and Max HR buttons place the buttons to their right in all three groups:
// edge to edge, with no gap.
MethodLefts methodLefts(int ageLeft, int ageWidth, int maxHRWidth);

}  // namespace lanewise::settings
