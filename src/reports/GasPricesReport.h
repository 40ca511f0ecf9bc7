#pragma once
// The log report: the selected log's summary once, then one line per set, with the title at
// the top of every page and the product line, the date and the page number at its bottom.
// Built in millimetres.

#include "reports/BandedLayout.h"

namespace lanewise::reports {

class GasPricesReport : public BandedLayout {
public:
    GasPricesReport();

    // The title, which callers set before running the report.
    reportengine::ReportControl* Label1 = nullptr;
    // The set number's field, whose number format applies to numeric columns only.
    reportengine::ReportControl* Field2 = nullptr;
};

}  // namespace lanewise::reports
