/*
 * Ties sections the derived constructor has already created to the report, the outer group and the
 * inner group. All seven section pointers must be set before joinBands runs, because it hands each
 * of them on as it stands.
 */
#include "reports/BandedLayout.h"

namespace lanewise::reports {

void BandedLayout::joinBands(const QString& outerBreak) {
    AddHeader(PageHeader);
    AddFooter(PageFooter);

    reportengine::ReportGroup* outer = newGroup(QStringLiteral("GroupHeader1_Group"));
    outer->BreakOnChangeOf = outerBreak;
    outer->AddHeader(GroupHeader1);
    outer->StartNewPageAtEndOfGroup = false;
    AddGroup(outer);
    outer->AddFooter(GroupFooter1);

    reportengine::ReportGroup* inner = newGroup(QStringLiteral("GroupHeader2_Group"));
    inner->BreakOnChangeOf = QString();
    inner->AddHeader(GroupHeader2);
    inner->StartNewPageAtEndOfGroup = false;
    outer->AddSubGroup(inner);
    inner->AddFooter(GroupFooter2);
    inner->AddDetail(Body);
}

}  // namespace lanewise::reports
