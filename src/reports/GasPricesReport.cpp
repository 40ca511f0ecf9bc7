/*
 * Builds the log report in its constructor from two constant tables, one for the title, summary
 * and set lines, one for the page footer. Each row becomes a control, the controls are gathered by
 * band, and once the sections exist they are added in the order of creation; joinBands comes last.
 * Fields carry a column name for the data source. Labels other than the title take their text from
 * the language table while the report is built, so a change of language needs a new report.
 */
#include "reports/GasPricesReport.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"

#include <array>
#include <tuple>
#include <utility>
#include <vector>

namespace lanewise::reports {

namespace {

using reportengine::ControlKind;
using reportengine::ReportControl;

enum Band { Header, Group1, Detail, Footer };

// Labels and fields, left to right in creation order; positions in millimetres.
struct TextControl {
    const char* name;
    ControlKind kind;
    // Left and top count from the section's own corner, so each band starts again near 0. Check
    // top + height against the section heights in the constructor: the comment field ends at 0.529
    // + 6.35 = 6.879 of the body's 7.135.
    double left, top, width, height;
    // A field's column, or the design text of a label its callers replace (the title).
    const char* column;
    // A label's language text.
    TextId text;
    double size;
    int align;   // 0 left, 1 centre
    int valign;  // 0 top, 1 middle
    Band band;
};

constexpr ControlKind L = ControlKind::Label;
constexpr ControlKind F = ControlKind::Field;

// The fields' design texts never print: the engine writes each column's value over them.
constexpr std::array<TextControl, 47> kTexts{{
    {"Label1", L, 5.537, 2.362, 155.829, 9.525, "Log", {}, 24, 0, 1, Header},
    {"Field1", F, 1.168, 5.461, 15.875, 2.641, "Date", {}, 12, 1, 1, Group1},
    // The time and the duration stand a blank clear of their neighbours: a long date with a
    // two-digit day ("28 May 2024") is wider than its field, and a time or duration of eight
    // characters fills its own.
    {"Field3", F, 19.5, 5.461, 12.823, 2.641, "Time", {}, 12, 1, 1, Group1},
    {"Label4", L, 28.569, 0, 21.695, 3.968, "", texts::LogReportTotalDuration, 12, 0, 0, Group1},
    {"Field5", F, 33.022, 5.461, 13.614, 2.641, "Duration", {}, 12, 1, 1, Group1},
    {"Label5", L, 90.213, 0, 15.61, 3.968, "", texts::LogReportCalories, 12, 0, 0, Group1},
    {"Field6", F, 91.464, 5.461, 9.144, 2.641, "Calories", {}, 12, 1, 1, Group1},
    {"Field7", F, 51.213, 5.461, 12.7, 2.641, "Lengths", {}, 12, 1, 1, Group1},
    {"Label7", L, 67.197, 0, 21.166, 3.968, "", texts::LogReportTotalDistance, 12, 0, 0, Group1},
    {"Field8", F, 70.37, 5.461, 12.7, 2.641, "Distance", {}, 12, 1, 1, Group1},
    {"Label8", L, 12.426, 9.5, 21.431, 4, "", texts::LogReportSetDuration, 12, 1, 0, Group1},
    {"Label9", L, 57.136, 9.5, 13.493, 4, "", texts::LogReportStrokes, 12, 1, 0, Group1},
    {"Label10", L, 40.996, 9.5, 15.875, 4, "", texts::LogReportDistance, 12, 1, 0, Group1},
    {"Label11", L, 71.441, 9.5, 9.88, 4, "", texts::LogReportSpeed, 12, 1, 0, Group1},
    {"Label12", L, 83.067, 9.5, 16.139, 4, "", texts::LogReportEfficiency, 12, 1, 0, Group1},
    {"Label13", L, 99.688, 9.5, 9.88, 4, "", texts::LogReportRate, 12, 1, 0, Group1},
    {"Label14", L, 176.102, 0, 19.05, 4, "", texts::LogReportTotalRest, 12, 0, 0, Group1},
    {"Field9", F, 177.971, 5.41, 12.7, 2.641, "Rest", {}, 12, 0, 1, Group1},
    {"Label15", L, 109.8, 9.5, 21.695, 4, "", texts::LogReportStrokeLength, 12, 1, 0, Group1},
    {"Label16", L, 131.209, 9.5, 15.61, 4, "", texts::LogReportCalories, 12, 1, 0, Group1},
    {"Label17", L, 146.29, 9.5, 9.525, 4, "", texts::LogReportType, 12, 1, 0, Group1},
    {"Label18", L, 156.611, 9.5, 19.05, 4, "", texts::LogReportComments, 12, 1, 0, Group1},
    {"Label19", L, 6.07, 0, 10.845, 4, "", texts::LogReportDate, 12, 0, 0, Group1},
    // The time's heading leaves the duration's a blank in every language.
    {"Label20", L, 19.038, 0, 9.525, 4, "", texts::LogReportTime, 12, 0, 0, Group1},
    // The two rules come here (#25, #26).
    {"Label6", L, 50.568, 0, 16.052, 4, "", texts::LogReportTotalLaps, 12, 0, 0, Group1},
    {"Field20", F, 107.64, 5.511, 9.144, 2.641, "StrokeR", {}, 12, 1, 1, Group1},
    {"Label22", L, 104.421, 0, 19.05, 4, "", texts::LogReportStrokeRate, 12, 0, 0, Group1},
    {"Field21", F, 125.63, 5.511, 9.144, 2.641, "AvSpeed", {}, 12, 1, 1, Group1},
    {"Label23", L, 124.518, 0, 12.166, 4, "", texts::LogReportSpeed, 12, 0, 0, Group1},
    {"Field22", F, 138.303, 5.511, 9.144, 2.641, "AvEff", {}, 12, 1, 1, Group1},
    {"Label24", L, 136.432, 0, 15.875, 4, "", texts::LogReportEfficiency, 12, 0, 0, Group1},
    {"Field23", F, 157.614, 5.511, 9.144, 2.641, "StrokeL", {}, 12, 1, 1, Group1},
    {"Label25", L, 153.71, 0, 22.225, 3.968, "", texts::LogReportStrokeLength, 12, 0, 0, Group1},
    {"Label26", L, 32.327, 9.5, 9.525, 4, "", texts::LogReportLaps, 12, 1, 0, Group1},
    // The set lines' lead and number stand a blank apart in every language.
    {"Label3", L, 0.598, 0.787, 8.178, 4.495, "", texts::LogReportSet, 14, 1, 1, Detail},
    {"Field2", F, 10.0, 1.201, 9.525, 4.572, "Set", {}, 14, 0, 1, Detail},
    {"Field10", F, 17.373, 2.286, 12.7, 2.641, "SetDuration", {}, 12, 0, 1, Detail},
    {"Field11", F, 58.638, 2.286, 9.321, 2.641, "Strokes", {}, 12, 1, 1, Detail},
    {"Field12", F, 41.273, 2.381, 15.875, 2.645, "SetDistance", {}, 12, 1, 1, Detail},
    {"Field13", F, 72.39, 2.286, 8.94, 2.641, "Speed", {}, 12, 1, 1, Detail},
    {"Field14", F, 85.882, 2.286, 10.439, 2.641, "Efficiency", {}, 12, 1, 1, Detail},
    {"Field15", F, 100.351, 2.286, 8.94, 2.641, "Rate", {}, 12, 1, 1, Detail},
    {"Field16", F, 114.887, 2.286, 9.525, 2.641, "StrokeLength", {}, 12, 1, 1, Detail},
    {"Field17", F, 146.598, 2.286, 8.585, 2.641, "Type", {}, 12, 1, 1, Detail},
    {"Field18", F, 134.164, 2.286, 9.144, 2.641, "Feel", {}, 12, 1, 1, Detail},
    {"Field19", F, 157.691, 0.529, 37.57, 6.35, "Comment", {}, 12, 0, 1, Detail},
    {"Field24", F, 31.981, 2.336, 9.321, 2.641, "SetLaps", {}, 12, 1, 1, Detail},
}};

// Where the two rules stand among the controls of the summary: after Label20.
constexpr int kRulesAfter = 23;

// No size, alignment or band here: the constructor gives all three rows size 15, left and middle.
struct FooterControl {
    const char* name;
    ControlKind kind;
    double left, top, width, height;
    TextId text;
};

constexpr std::array<FooterControl, 3> kFooter{{
    {"PageNumberLabel1", ControlKind::PageNumber, 186.258, 3.429, 12.7, 6.35, {}},
    {"DateLabel1", ControlKind::Date, 95.25, 3.429, 28.575, 6.858, {}},
    {"Label21", ControlKind::Label, 5.537, 3.429, 35.712, 6.35, texts::LogReportProduct},
}};

// Sets what all texts of this report share. Alignment, Bold and Multiline are left alone, so the
// caller sets the alignment and the two exceptions, the bold title and the multi-line comment,
// after this call.
void styleText(ReportControl& c, double left, double top, double width, double height,
               double size) {
    c.Left = left;
    c.Top = top;
    c.Width = width;
    c.Height = height;
    c.HasBackColor = false;
    c.BackColor = 0xFFFFFF;
    c.TextColor = 0x000000;
    c.Linespacing = 0;
    c.WordWrap = false;
    c.TextFont = QStringLiteral("Helvetica");
    c.TextSize = size;
    c.TextUnit = 0;
    c.Italic = false;
    c.Underline = false;
}

}  // namespace

GasPricesReport::GasPricesReport() : BandedLayout(reportengine::ReportUnit::Millimetres) {
    // The sections are made further down, so the controls wait here by band; the vectors hold
    // plain pointers and do not own the controls.
    std::vector<ReportControl*> header, group1, detail, footer;
    const auto makeText = [&](const TextControl& t) {
        ReportControl* c = newControl(t.kind, QString::fromLatin1(t.name));
        styleText(*c, t.left, t.top, t.width, t.height, t.size);
        c->TextAlign = t.align;
        c->VerticalAlign = t.valign;
        if (t.kind == ControlKind::Field) {
            // The name has to match a column of GasDataSet exactly, case included; an unknown one
            // is answered with the text "Default".
            c->DataField = QString::fromLatin1(t.column);
            const QLatin1String name(t.name);
            c->Text = name == QLatin1String("Field1") || name == QLatin1String("Field3")
                          ? QStringLiteral("YYYY")
                          : QStringLiteral("Untitled");
        } else {
            // A label with a column text, as the title's "Log", takes it literally and its text id
            // is not looked up; otherwise the language table supplies the text.
            c->Text = *t.column ? QString::fromLatin1(t.column) : languageText(t.text);
        }
        // Anything but Header and Group1 falls to detail, so a row marked Footer would land in the
        // body; footer controls belong in kFooter.
        std::vector<ReportControl*>& band =
            t.band == Header ? header : (t.band == Group1 ? group1 : detail);
        band.push_back(c);
        return c;
    };
    // The index matters as well as the row: inserting or removing a row before Label20 shifts the
    // place of the rules, and kRulesAfter has to move with it.
    for (size_t i = 0; i < kTexts.size(); ++i) {
        ReportControl* c = makeText(kTexts[i]);
        if (c->name == QLatin1String("Label1")) {
            c->Bold = true;
            Label1 = c;
        } else if (c->name == QLatin1String("Field2")) {
            c->Text = QStringLiteral("Price");
            c->OutputFormat = QStringLiteral("#.###");
            Field2 = c;
        } else if (c->name == QLatin1String("Field19")) {
            c->Multiline = true;
        }
        // Index 23 is the 24th row, Label20, so the rules are made as controls 25 and 26 and
        // Label6 follows them. They join group1 at that position, which also settles their order
        // within the section.
        if (static_cast<int>(i) == kRulesAfter) {
            // Both rules are horizontal, with one y for both ends. At 4.531 the first runs between
            // the headings, which end at about 4, and the values, which start at 5.41; at 13.487
            // the second lies on the lower edge of GroupHeader1, whose height is the same number.
            for (const auto& [name, x1, y, x2] :
                 {std::tuple{"LineShape1", 1.295, 4.531, 194.411},
                  std::tuple{"LineShape2", 1.295, 13.487, 194.36}}) {
                ReportControl* line = newControl(ControlKind::Line, QString::fromLatin1(name));
                line->X1 = x1;
                line->Y1 = y;
                line->X2 = x2;
                line->Y2 = y;
                line->LineColor = 0x000000;
                line->LineStyle = 0;
                group1.push_back(line);
            }
        }
    }
    for (const FooterControl& f : kFooter) {
        ReportControl* c = newControl(f.kind, QString::fromLatin1(f.name));
        styleText(*c, f.left, f.top, f.width, f.height, 15);
        c->TextAlign = 0;
        c->VerticalAlign = 1;
        // The page number and the date start with an empty text, and their empty ids are not
        // looked up.
        c->Text = f.kind == ControlKind::Label ? languageText(f.text) : QString();
        footer.push_back(c);
    }

    PageHeader = newSection(QStringLiteral("PageHeader"), 14.808);
    GroupHeader1 = newSection(QStringLiteral("GroupHeader1"), 13.487);
    // This section and the two group footers get no controls and no height, yet must exist because
    // joinBands attaches them to the groups.
    GroupHeader2 = newSection(QStringLiteral("GroupHeader2"), 0);
    Body = newSection(QStringLiteral("Body"), 7.135);
    GroupFooter2 = newSection(QStringLiteral("GroupFooter2"), 0);
    GroupFooter1 = newSection(QStringLiteral("GroupFooter1"), 0);
    PageFooter = newSection(QStringLiteral("PageFooter"), 30.607);
    // The section pointers are copied into these pairs, so the sections have to be created first.
    // Adding in vector order keeps the order of creation within each section.
    for (const auto& [section, controls] :
         {std::pair{PageHeader, &header}, std::pair{GroupHeader1, &group1},
          std::pair{Body, &detail}, std::pair{PageFooter, &footer}}) {
        for (ReportControl* c : *controls) {
            section->AddControl(c);
        }
    }
    // Date comes from the selected log and not from the set row, so it is the same for each record
    // and the outer group prints its header once, above the set lines.
    joinBands(QStringLiteral("Date"));
}

}  // namespace lanewise::reports
