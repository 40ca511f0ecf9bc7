/*
 * Turns records from a data source into pages of placed controls. Report::Run walks the records,
 * compares group keys with those the groups were opened under, and hands headers, details and
 * footers to a Pager, which tracks the position down the page and starts new pages. Fields are
 * read from the source at the moment a band is placed. The PagePlan methods at the end search the
 * finished pages.
 */
#include "platform/reportengine/Report.h"

#include "platform/Clock.h"
#include "platform/Dates.h"
#include "platform/Text.h"

#include <algorithm>

namespace lanewise::reportengine {

namespace {

// An A4 page at 72 dots per inch, for a run without a printer set-up.
constexpr PageGeometry kNoSetup{595, 842, 72};
// At 72 dots per inch a text size of 12 becomes 12 * 72 / 96 = 9 dots.
constexpr double kFontUnitsPerInch = 96;

// Lays bands out down the pages: the page header at the top of each page, the page footer
// at its bottom, and a band only where it fits above the footer.
class Pager {
public:
    Pager(DocumentPlan& document, const Report& report, const ReportSection* header,
          const ReportSection* footer, DataSource& source, QDateTime started)
        : document_(document),
          scale_(report.dotsPerUnit(document.resolution)),
          header_(header),
          footer_(footer),
          source_(source),
          started_(std::move(started)) {
        openPage();
    }

    // Moves to a new page when the band would cross the footer: with the footer's top at 800, a
    // 30-dot band at 780 would end at 810 and goes to the next page. A null section or one without
    // height is skipped, controls included.
    void place(const ReportSection* section) {
        if (!section || section->Height <= 0) {
            return;
        }
        const double height = section->Height * scale_;
        // A band taller than an empty page goes on one anyway rather than on no page ever.
        if (y_ + height > footerTop() && y_ > bodyTop_) {
            newPage();
        }
        put(section, y_);
        y_ += height;
    }

    void newPage() {
        closePage();
        openPage();
    }

    // newPage calls this for the page it leaves; the last page has no successor, so Run closes
    // that one itself.
    void closePage() {
        if (footer_ && footer_->Height > 0) {
            put(footer_, footerTop());
        }
    }

private:
    double footerTop() const {
        const double footer = footer_ ? std::max(0.0, footer_->Height) * scale_ : 0.0;
        return document_.pageHeight - footer;
    }

    // The page is added before its header is put, since put writes to the last page. bodyTop_
    // records where the body of an empty page begins, which place compares with y_.
    void openPage() {
        PagePlan page;
        page.number = document_.pageCount() + 1;
        document_.pages.push_back(std::move(page));
        y_ = 0;
        if (header_ && header_->Height > 0) {
            put(header_, 0);
            y_ = header_->Height * scale_;
        }
        bodyTop_ = y_;
    }

    void put(const ReportSection* section, double top) {
        PagePlan& page = document_.pages.back();
        page.bands.push_back({section->name(), top, section->Height * scale_});
        for (const ReportControl* c : section->controls()) {
            page.controls.push_back(placed(*c, section->name(), top, page.number));
        }
    }

    // Scales a control from report units to dots; only then is the band's top, already in dots,
    // added. Lines and pictures return early, as the text look below is not theirs.
    PlacedControl placed(const ReportControl& c, const QString& section, double top,
                         int pageNumber) {
        PlacedControl p;
        p.name = c.name;
        p.section = section;
        p.frame =
            QRectF(c.Left * scale_, top + c.Top * scale_, c.Width * scale_, c.Height * scale_);
        switch (c.kind) {
            case ControlKind::Line:
                p.kind = PlacedKind::Line;
                p.line =
                    QLineF(c.X1 * scale_, top + c.Y1 * scale_, c.X2 * scale_, top + c.Y2 * scale_);
                p.lineColor = c.LineColor;
                return p;
            case ControlKind::Picture:
                p.kind = PlacedKind::Picture;
                p.picture = c.name;
                p.stretch = c.Stretch;
                p.hasBackColor = c.HasBackColor;
                p.backColor = c.BackColor;
                return p;
            case ControlKind::Label:
                p.text = c.Text;
                break;
            case ControlKind::Field:
                p.text = fieldText(c);
                break;
            case ControlKind::PageNumber:
                p.text = Str(pageNumber);
                break;
            case ControlKind::Date:
                p.text = dateLabelText(c.DateStyle, started_);
                break;
        }
        p.kind = PlacedKind::Text;
        p.font = c.TextFont;
        // The default font unit is a screen pixel, 1/96 inch: the unit the reports' layouts
        // were drawn in, so that their texts fit their frames.
        p.textSize = c.TextSize * document_.resolution / kFontUnitsPerInch;
        p.bold = c.Bold;
        p.italic = c.Italic;
        p.underline = c.Underline;
        p.textAlign = c.TextAlign;
        p.verticalAlign = c.VerticalAlign;
        p.multiline = c.Multiline;
        p.textColor = c.TextColor;
        p.hasBackColor = c.HasBackColor;
        p.backColor = c.BackColor;
        return p;
    }

    // The output format counts only for a column of numeric type; otherwise the value's own text
    // is printed.
    QString fieldText(const ReportControl& c) {
        const QVariant value = source_.Field(c.DataField);
        if (!c.OutputFormat.isEmpty() && isNumericType(source_.Type(c.DataField))) {
            return Format(value.toDouble(), c.OutputFormat);
        }
        return value.toString();
    }

    DocumentPlan& document_;
    double scale_;
    const ReportSection* header_;
    const ReportSection* footer_;
    DataSource& source_;
    QDateTime started_;
    double y_ = 0;
    double bodyTop_ = 0;
};

// A group's state during Run. The key is the break field's text from the record that opened the
// group, and has meaning only while started is true.
struct GroupRun {
    ReportGroup* group;
    bool started = false;
    QString key;
};

}  // namespace

ReportControl* Report::newControl(ControlKind kind, const QString& name) {
    ReportControl& c = controls_.emplace_back();
    c.kind = kind;
    c.name = name;
    c.report = this;
    return &c;
}

ReportSection* Report::newSection(const QString& name, double height) {
    return &sections_.emplace_back(name, height);
}

ReportGroup* Report::newGroup(const QString& name) {
    return &groupStore_.emplace_back(name);
}

// At 72 dots per inch a millimetre is 72 / 25.4, about 2.83 dots, so 210 mm come to about 595.
// Pixels map one to one at any resolution.
double Report::dotsPerUnit(double resolution) const {
    switch (unit_) {
        case ReportUnit::Inches:
            return resolution;
        case ReportUnit::Millimetres:
            return resolution / 25.4;
        case ReportUnit::Pixels:
            break;
    }
    return 1.0;
}

bool Report::Run(DataSource& source, const std::optional<PageGeometry>& setup) {
    const PageGeometry page = setup.value_or(kNoSetup);
    // Written as negations so that a NaN is refused too. Refusal comes before the source runs and
    // leaves the last plan in place.
    if (!(page.width > 0) || !(page.height > 0) || !(page.resolution > 0)) {
        return false;
    }
    DocumentPlan document;
    document.pageWidth = page.width;
    document.pageHeight = page.height;
    document.resolution = page.resolution;

    // The groups from the outermost in.
    std::vector<GroupRun> chain;
    for (ReportGroup* top : groups_) {
        for (ReportGroup* g = top; g; g = g->subGroup()) {
            chain.push_back({g, false, QString()});
        }
    }

    // The source runs before the pager exists, because the pager's constructor places the first
    // page header, which may read fields. Without records there is still one page, with its header
    // and footer.
    source.Run();
    Pager pager(document, *this, pageHeader_, pageFooter_, source, now());
    // Closes the group at i and those inside it, innermost first.
    const auto close = [&](size_t i) {
        // The test compares before it decrements, so the unsigned index stops at i without
        // wrapping, even for i = 0.
        for (size_t j = chain.size(); j-- > i;) {
            if (chain[j].started) {
                pager.place(chain[j].group->footer());
                chain[j].started = false;
            }
        }
    };
    while (!source.Eof()) {
        for (size_t i = 0; i < chain.size(); ++i) {
            GroupRun& run = chain[i];
            // Closing at i ends the inner groups too: with towns inside regions, a new region
            // gives its town a new header even if the town's name is the same.
            if (run.started && source.Field(run.group->BreakOnChangeOf).toString() != run.key) {
                close(i);
                // Only the group whose own key changed asks for the page. Groups closed along with
                // it, or after the last record, do not, so the end of the data adds no blank page.
                if (run.group->StartNewPageAtEndOfGroup) {
                    pager.newPage();
                }
            }
            if (!run.started) {
                run.key = source.Field(run.group->BreakOnChangeOf).toString();
                pager.place(run.group->header());
                run.started = true;
            }
            // The first group in the chain with a detail takes the record; groups after it are not
            // looked at for this record.
            if (run.group->detail()) {
                pager.place(run.group->detail());
                break;
            }
        }
        source.NextRecord();
    }
    close(0);
    pager.closePage();
    // Replaced only now, so the earlier plan stays readable until the new one is complete.
    document_ = std::move(document);
    return true;
}

QString dateLabelText(int dateStyle, const QDateTime& when) {
    switch (dateStyle) {
        case LongDate:
            return displayLocale().toString(when.date(), QLocale::LongFormat);
        case SqlDate:
            return when.date().toString(QStringLiteral("yyyy-MM-dd"));
        case SqlDateTime:
            return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        default:
            return shortDate(when.date());
    }
}

bool isNumericType(int typeCode) {
    static constexpr int kNumeric[] = {2, 3, 6, 7, 11, 13, 19};
    return std::find(std::begin(kNumeric), std::end(kNumeric), typeCode) != std::end(kNumeric);
}

// The pointers refer into controls and hold only until that list changes or the page goes.
std::vector<const PlacedControl*> PagePlan::named(const QString& name) const {
    std::vector<const PlacedControl*> found;
    for (const PlacedControl& c : controls) {
        if (c.name == name) {
            found.push_back(&c);
        }
    }
    return found;
}

const PlacedControl* PagePlan::first(const QString& name) const {
    for (const PlacedControl& c : controls) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

QStringList PagePlan::sections() const {
    QStringList names;
    for (const PlacedBand& band : bands) {
        names << band.section;
    }
    return names;
}

// Lines and pictures are left out; a text control with an empty text still adds an empty entry.
QStringList PagePlan::texts() const {
    QStringList all;
    for (const PlacedControl& c : controls) {
        if (c.kind == PlacedKind::Text) {
            all << c.text;
        }
    }
    return all;
}

}  // namespace lanewise::reportengine
