#pragma once
// The graph report of the report viewer's Print: a fixed title and one chart picture
// stretched into its frame, with the date, the product line and the page number below.
// Built in millimetres; the picture is given by name when the document is painted.

#include "reports/BandedLayout.h"

namespace lanewise::reports {

class GraphReport : public BandedLayout {
public:
    GraphReport();

    reportengine::ReportControl* Picture1 = nullptr;
    reportengine::ReportControl* Label1 = nullptr;
    reportengine::ReportControl* DateLabel1 = nullptr;
    reportengine::ReportControl* Label2 = nullptr;
    reportengine::ReportControl* PageNumberLabel1 = nullptr;
};

}  // namespace lanewise::reports
