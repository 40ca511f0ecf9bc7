#pragma once
// The band layout both reports are built on: a page header and footer, and two nested groups
// round the body, each group with a header and a footer and no new page at its end.

#include "platform/reportengine/Report.h"

namespace lanewise::reports {

class BandedLayout : public reportengine::Report {
public:
    reportengine::ReportSection* PageHeader = nullptr;
    reportengine::ReportSection* GroupHeader1 = nullptr;
    reportengine::ReportSection* GroupHeader2 = nullptr;
    reportengine::ReportSection* Body = nullptr;
    reportengine::ReportSection* GroupFooter2 = nullptr;
    reportengine::ReportSection* GroupFooter1 = nullptr;
    reportengine::ReportSection* PageFooter = nullptr;

protected:
    explicit BandedLayout(reportengine::ReportUnit unit) : Report(unit) {}
    // Joins the sections the layout made: the page header and footer, the outer group breaking
    // on a change of outerBreak (empty: never), the inner group round the body.
    void joinBands(const QString& outerBreak);
};

}  // namespace lanewise::reports
