#pragma once
// A small banded report engine. A report is built in code from named sections that hold
// controls (labels, data fields, lines, page-number and date labels, pictures), a page header
// and footer, and nested groups that break when a column of the data source changes. Running
// it over a data source lays the bands out on pages of the printer set-up's size; the result
// is a page plan of placed controls and their texts. Painting the plan is the gui's
// (ReportDocument), so this half needs no pixels: a picture is named, not held.

#include "platform/reportengine/DataSource.h"
#include "platform/reportengine/PagePlan.h"

#include <QDateTime>
#include <QString>
#include <deque>
#include <optional>
#include <vector>

namespace lanewise::reportengine {

class Report;

// What a report's positions and sizes are measured in.
enum class ReportUnit { Pixels = 0, Inches = 1, Millimetres = 2 };

enum class ControlKind { Label, Field, Line, PageNumber, Date, Picture };

// The date label's forms.
enum DateStyles { ShortDate = 0, LongDate = 1, SqlDate = 2, SqlDateTime = 3 };

// One control of a section, with the settings its kind uses. Positions are in the report's
// unit, measured from the top of the section and the left edge of the page area.
struct ReportControl {
    ControlKind kind = ControlKind::Label;
    QString name;
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    // Lines.
    double X1 = 0;
    double Y1 = 0;
    double X2 = 0;
    double Y2 = 0;
    quint32 LineColor = 0;
    int LineStyle = 0;
    // Texts: 0 left, 1 centre, 2 right; 0 top, 1 middle, 2 bottom.
    int TextAlign = 0;
    int VerticalAlign = 0;
    bool HasBackColor = false;
    quint32 BackColor = 0xFFFFFF;
    quint32 TextColor = 0;
    QString DataField;
    double Linespacing = 0;
    bool Multiline = false;
    QString OutputFormat;
    QString Text;
    int DateStyle = ShortDate;
    bool WordWrap = false;
    QString TextFont;
    // In the default font unit, 1/96 inch, whatever TextUnit holds; 0 is the only unit
    // reports use.
    double TextSize = 12;
    int TextUnit = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    // Pictures: stretched to the frame, or at their own size in its top-left corner.
    bool Stretch = false;
    // Back reference, not owning.
    Report* report = nullptr;
};

class ReportSection {
public:
    ReportSection(QString name, double height) : Height(height), name_(std::move(name)) {}
    const QString& name() const { return name_; }
    void AddControl(ReportControl* control) { controls_.push_back(control); }
    const std::vector<ReportControl*>& controls() const { return controls_; }

    // A section of height 0 takes no room and prints nothing.
    double Height = 0;

private:
    QString name_;
    std::vector<ReportControl*> controls_;
};

class ReportGroup {
public:
    explicit ReportGroup(QString name) : name_(std::move(name)) {}
    const QString& name() const { return name_; }
    void AddHeader(ReportSection* section) { header_ = section; }
    void AddFooter(ReportSection* section) { footer_ = section; }
    void AddDetail(ReportSection* section) { detail_ = section; }
    void AddSubGroup(ReportGroup* group) { subGroup_ = group; }
    ReportSection* header() const { return header_; }
    ReportSection* footer() const { return footer_; }
    ReportSection* detail() const { return detail_; }
    ReportGroup* subGroup() const { return subGroup_; }

    // The column whose change closes the group and opens it again.
    QString BreakOnChangeOf;
    bool StartNewPageAtEndOfGroup = false;

private:
    QString name_;
    ReportSection* header_ = nullptr;
    ReportSection* footer_ = nullptr;
    ReportSection* detail_ = nullptr;
    ReportGroup* subGroup_ = nullptr;
};

// The page a report is laid out for: the printable area in dots and the horizontal
// resolution that turns the report's unit and its text sizes into dots.
struct PageGeometry {
    double width = 0;
    double height = 0;
    double resolution = 72;
};

class Report {
public:
    explicit Report(ReportUnit unit = ReportUnit::Pixels) : unit_(unit) {}
    virtual ~Report() = default;
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    ReportUnit Units() const { return unit_; }

    // The report owns what it makes; the pointers live as long as the report.
    ReportControl* newControl(ControlKind kind, const QString& name);
    ReportSection* newSection(const QString& name, double height);
    ReportGroup* newGroup(const QString& name);

    void AddHeader(ReportSection* section) { pageHeader_ = section; }
    void AddFooter(ReportSection* section) { pageFooter_ = section; }
    // Groups nest in the order they are added, each followed by its own subgroups.
    void AddGroup(ReportGroup* group) { groups_.push_back(group); }

    // Lays the report out over the source for the page set-up (none: 72 dots per inch on an
    // A4 page). False, and no document, when the page has no area.
    bool Run(DataSource& source, const std::optional<PageGeometry>& setup);
    // The plan of the last run that completed; null before.
    const DocumentPlan* Document() const { return document_ ? &*document_ : nullptr; }

    // The dots one unit of this report takes at a resolution.
    double dotsPerUnit(double resolution) const;

private:
    ReportUnit unit_;
    std::deque<ReportControl> controls_;
    std::deque<ReportSection> sections_;
    std::deque<ReportGroup> groupStore_;
    ReportSection* pageHeader_ = nullptr;
    ReportSection* pageFooter_ = nullptr;
    std::vector<ReportGroup*> groups_;
    std::optional<DocumentPlan> document_;
};

// The text a date label shows for a date and time in the display locale.
QString dateLabelText(int dateStyle, const QDateTime& when);

// The type codes whose values a field formats with its output format.
bool isNumericType(int typeCode);

}  // namespace lanewise::reportengine
