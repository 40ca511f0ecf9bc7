#pragma once
// The log report: the selected log's summary once, then one line per set, with the title at
// the top of every page and the product line, the date and the page number at its bottom.
// Built in millimetres.

#include "platform/reportengine/Report.h"

namespace lanewise::reports {

class GasPricesReport : public reportengine::Report {
public:
    GasPricesReport();

    reportengine::ReportSection* PageHeader = nullptr;
    reportengine::ReportSection* GroupHeader1 = nullptr;
    reportengine::ReportSection* GroupHeader2 = nullptr;
    reportengine::ReportSection* Body = nullptr;
    reportengine::ReportSection* GroupFooter2 = nullptr;
    reportengine::ReportSection* GroupFooter1 = nullptr;
    reportengine::ReportSection* PageFooter = nullptr;
    // The title, which callers set before running the report.
    reportengine::ReportControl* Label1 = nullptr;
    // The set number's field, whose number format applies to numeric columns only.
    reportengine::ReportControl* Field2 = nullptr;
};

}  // namespace lanewise::reports
