/*
 * Lays out the one-picture report in its constructor: controls are made and styled first, then
 * placed in sections, and joinBands ties the sections together at the end. The chart sits in the
 * page header and not in the body, which has no height and no controls.
 */
#include "reports/GraphReport.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"

namespace lanewise::reports {

namespace {

using reportengine::ControlKind;
using reportengine::ReportControl;

void frame(ReportControl& c, double left, double top, double width, double height) {
    c.Left = left;
    c.Top = top;
    c.Width = width;
    c.Height = height;
}

// A single line of black Helvetica, left and middle, with no background.
void styleLabel(ReportControl& c, double size, bool bold) {
    c.TextAlign = 0;
    c.VerticalAlign = 1;
    c.HasBackColor = false;
    c.BackColor = 0xFFFFFF;
    c.TextColor = 0x000000;
    c.Linespacing = 0;
    c.Multiline = false;
    c.WordWrap = false;
    c.TextFont = QStringLiteral("Helvetica");
    c.TextSize = size;
    c.TextUnit = 0;
    c.Bold = bold;
    c.Italic = false;
    c.Underline = false;
}

}  // namespace

GraphReport::GraphReport() : BandedLayout(reportengine::ReportUnit::Millimetres) {
    Picture1 = newControl(ControlKind::Picture, QStringLiteral("Picture1"));
    // The frame ends at 22.225 + 107.95 = 130.175 of the page header's 165.653, and the title
    // above it ends at 14.816.
    frame(*Picture1, 5.291, 22.225, 190.5, 107.95);
    Picture1->BackColor = 0xFFFFFF;
    Picture1->HasBackColor = false;
    // With no column to read, the picture is found by the control's name, so "Picture1" must match
    // the name given at painting.
    Picture1->DataField = QString();
    Picture1->Stretch = true;

    Label1 = newControl(ControlKind::Label, QStringLiteral("Label1"));
    frame(*Label1, 5.556, 5.291, 187.325, 9.525);
    styleLabel(*Label1, 24, true);
    Label1->Text = languageText(texts::LogReportPlainTitle);

    DateLabel1 = newControl(ControlKind::Date, QStringLiteral("DateLabel1"));
    frame(*DateLabel1, 84.378, 0.787, 22.225, 9.525);
    styleLabel(*DateLabel1, 15, false);
    DateLabel1->DateStyle = reportengine::ShortDate;

    Label2 = newControl(ControlKind::Label, QStringLiteral("Label2"));
    frame(*Label2, 2.362, 2.641, 44.45, 5.816);
    styleLabel(*Label2, 15, false);
    Label2->Text = languageText(texts::LogReportProduct);

    PageNumberLabel1 = newControl(ControlKind::PageNumber, QStringLiteral("PageNumberLabel1"));
    frame(*PageNumberLabel1, 181.229, 2.641, 25.4, 12.7);
    styleLabel(*PageNumberLabel1, 15, false);

    PageHeader = newSection(QStringLiteral("PageHeader"), 165.653);
    PageHeader->AddControl(Picture1);
    PageHeader->AddControl(Label1);
    GroupHeader1 = newSection(QStringLiteral("GroupHeader1"), 0);
    // This section and GroupFooter2 hold no controls but still have heights of 39.926 and 25.4;
    // with the page header and footer the heights add up to 263.999 mm.
    GroupHeader2 = newSection(QStringLiteral("GroupHeader2"), 39.926);
    Body = newSection(QStringLiteral("Body"), 0);
    GroupFooter2 = newSection(QStringLiteral("GroupFooter2"), 25.4);
    GroupFooter1 = newSection(QStringLiteral("GroupFooter1"), 0);
    PageFooter = newSection(QStringLiteral("PageFooter"), 33.02);
    PageFooter->AddControl(DateLabel1);
    PageFooter->AddControl(Label2);
    PageFooter->AddControl(PageNumberLabel1);
    // There is no column to break on here, unlike the log report, which breaks on Date.
    joinBands(QString());
}

}  // namespace lanewise::reports
