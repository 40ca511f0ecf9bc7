#include "mainwindow/controls/SizeObjects.h"

#include "app/TextIds.h"
#include "platform/Numbers.h"

#include <QStringList>

namespace lanewise::layout {

namespace {

// Design sizes that the pass keeps.
constexpr int kButtonWidth = 60;  // PrvYr, NxtYr, PrvMnth, NxtMnth, Exportbut
constexpr int kButtonHeight = 22;
constexpr QSize kYearLabel{44, 15};
constexpr int kPodLabelHeight = 20;
constexpr int kScrollBarWidth = 16;
constexpr int kWeekDayHeight = 22;
constexpr int kTabStrip = 27;
// The space kept between the pod status line and the log panel.
constexpr int kControlGap = 5;
constexpr int kLayerBoxHeight = 20;
constexpr int kGroupBox4Height = 43;
constexpr QSize kGroupBox2{81, 45};
constexpr QSize kGroupBox3{96, 43};
constexpr QSize kZoomButton{37, 35};
constexpr QSize kSwimTypeFilter{80, 15};
constexpr int kFilterGap = 15;  // from the previous-month button
constexpr int kYearGap = 5;
constexpr int kNarrowMonthButton = 30;
// Children at fixed offsets in their group boxes.
constexpr int kDistance3Left = 9;
constexpr int kLayersRight = 20;  // the layer group's margin right of its widest line
constexpr int kLayerBoxTop = 20;
constexpr QRect kStrokeFilter2{10, 19, 61, 20};
constexpr QRect kRadioButton1{7, 19, 38, 20};
constexpr QRect kRadioButton2{48, 19, 42, 20};
// The least space between the two smoothing buttons.
constexpr int kRadioGap = 3;

QRect inGroup(const QRect& group, const QRect& child) {
    return child.translated(group.topLeft());
}

// The part of a tab panel that its pages show: the panel less its tab strip.
QRect pageArea(const QRect& panel) {
    return QRect(panel.left(), panel.top() + kTabStrip, panel.width(), panel.height() - kTabStrip);
}

std::vector<TextId> setHeadings() {
    using namespace texts;
    return {SetHeading0,  SetHeading1,  SetHeading6,  SetHeading7,  SetHeading5,
            SetHeading3,  SetHeading2,  SetHeading4,  SetHeading8,  SetHeading9,
            SetHeading10, SetHeading11, SetHeading12, SetHeading13, SetHeading14};
}

std::vector<TextId> lapHeadings() {
    using namespace texts;
    return {SetHeading6, SetHeading7, SetHeading1, SetHeading5,
            SetHeading3, SetHeading2, SetHeading4, SetHeading8};
}

}  // namespace

int whole(double value) {
    return toInt32(value);
}

int txtsize(int height) {
    return whole(height / 50.0);
}

WindowLayout SizeObjects(QSize content, const CaptionWidths& widths) {
    WindowLayout l;
    l.content = content.expandedTo(kMinimumSize).boundedTo(kMaximumSize);
    const int W = l.content.width();
    const int H = l.content.height();

    // The calendar fills the left half, its header, year label and buttons above it.
    QRect& cal = l.Calender;
    cal = QRect(20, 62, whole(W / 2.0), whole(H / 2.5));
    l.buffer = cal.size();
    l.CalenderGroupBox =
        QRect(QPoint(whole(cal.width() / 2.0 - 22), cal.top() - 40),
              QSize(kYearLabel.width(), std::max(kYearLabel.height(), widths.YearLabelHeight)));
    l.PodConnectLabel = QRect(cal.left(), -2, whole(cal.width() / 3.0), kPodLabelHeight);
    l.WeekDay = QRect(cal.left(), cal.top() - kWeekDayHeight, cal.width(), kWeekDayHeight);
    l.weekdaylabel = l.WeekDay.size();
    l.PrvYr = QRect(cal.left(), 18, kButtonWidth, kButtonHeight);
    l.NxtYr =
        QRect(cal.left() + cal.width() - kButtonWidth, l.PrvYr.top(), kButtonWidth, kButtonHeight);
    // Between the month buttons stand the swim-type filter, as wide as its widest row, and the
    // year. Where a narrow window leaves them too little room, the month buttons, whose
    // captions are one character, give up some of their width.
    const QSize swimTypeFilter(std::max(kSwimTypeFilter.width(), widths.SwimTypeFilter),
                               std::max(kSwimTypeFilter.height(), widths.SwimTypeFilterHeight));
    const int between =
        kFilterGap + swimTypeFilter.width() + kYearGap + kYearLabel.width() + kYearGap;
    const int room = (l.NxtYr.left() - 10) - (l.PrvYr.left() + l.PrvYr.width() + 10);
    const int monthWidth = std::clamp((room - between) / 2, kNarrowMonthButton, kButtonWidth);
    l.PrvMnth =
        QRect(l.PrvYr.left() + l.PrvYr.width() + 10, l.PrvYr.top(), monthWidth, kButtonHeight);
    l.NxtMnth = QRect(l.NxtYr.left() - 10 - monthWidth, l.PrvYr.top(), monthWidth, kButtonHeight);
    l.SwimTypeFilter = QRect(
        QPoint(l.PrvMnth.left() + l.PrvMnth.width() + kFilterGap, l.PrvMnth.top()), swimTypeFilter);
    // The year stays centred over the calendar unless the filter reaches it.
    l.CalenderGroupBox.moveLeft(
        std::max(l.CalenderGroupBox.left(), l.SwimTypeFilter.right() + 1 + kYearGap));
    l.CalenderScrollBar =
        QRect(cal.left() + cal.width() + 5, cal.top(), kScrollBarWidth, cal.height());

    // The log panel takes the rest of the width; its five tables lie on one another.
    l.LogPanel = QRect(cal.width() + cal.left() + l.CalenderScrollBar.width() + 15,
                       l.CalenderGroupBox.top() - 10, W - cal.width() - 77, cal.height() + 36);
    l.PodConnectRoom = l.LogPanel.left() - kControlGap - l.PodConnectLabel.left();
    const QRect table = pageArea(l.LogPanel);
    l.SetDetails = table;
    l.LapDetails = table;
    l.LogDetails = table;
    l.PoolDetails = table;

    const int textSize = std::min(14, txtsize(H));
    const int rowHeight = whole(l.LogDetails.height() / 12.0);
    l.SetDetailsTable.ColumnCount = 15;
    l.SetDetailsTable.HasHeading = true;
    l.SetDetailsTable.Headings = setHeadings();
    l.SetDetailsTable.PopupColumn = 10;
    l.SetDetailsTable.ScrollBarHorizontal = true;
    l.LapDetailsTable.ColumnCount = 8;
    l.LapDetailsTable.HasHeading = true;
    l.LapDetailsTable.Headings = lapHeadings();
    l.LapDetailsTable.ScrollBarHorizontal = true;
    l.LogDetailsTable.ColumnCount = 2;
    l.LogDetailsTable.ColumnWidths = QStringLiteral("65%,35%");
    l.PoolDetailsTable.ColumnCount = 2;
    for (TableSettings* t : {&l.SetDetailsTable, &l.LapDetailsTable, &l.LogDetailsTable,
                             &l.PoolDetailsTable, &l.SummaryTable}) {
        t->TextSize = textSize;
    }
    for (TableSettings* t :
         {&l.SetDetailsTable, &l.LapDetailsTable, &l.LogDetailsTable, &l.PoolDetailsTable}) {
        t->DefaultRowHeight = rowHeight;
    }

    // The edit buttons stand under the log panel.
    const int buttonTop = l.LogPanel.top() + l.LogPanel.height() + 7;
    l.SaveChanges = QRect(l.LogDetails.left(), buttonTop, widths.SaveChanges, kButtonHeight);
    l.Savechanges2 = QRect(l.LogDetails.left(), buttonTop, widths.Savechanges2, kButtonHeight);
    l.Exportbut = QRect(l.LogDetails.left() + l.LogDetails.width() - kButtonWidth, buttonTop,
                        kButtonWidth, kButtonHeight);
    l.Cancel = QRect(l.SaveChanges.left() + l.SaveChanges.width() + 20, buttonTop, widths.Cancel,
                     kButtonHeight);

    // The graphs panel lies under the calendar across both halves; all five canvases cover
    // the panel less its tab strip (placed with the option row below, which may take some of
    // its height).
    l.Graphs = QRect(cal.left(), cal.top() + cal.height() + 10,
                     l.LogPanel.width() + cal.width() + 38, H - cal.height() - 120);
    l.Summary = table;
    l.SummaryTable.ColumnCount = 3;
    l.SummaryTable.DefaultRowHeight = whole(l.Summary.height() / 6.0);
    l.SummaryTable.ColumnWidths = QStringLiteral("50%,18%,32%");
    l.SummaryTable.ScrollBarHorizontal = true;
    l.SummaryTable.ScrollBarVertical = false;

    // The option row under the graphs panel: the layer boxes edge to edge from Distance3's
    // place in their group box, then the stroke filter, smoothing and the zoom buttons. Where
    // the window is too narrow for the row, the layer boxes run on in further lines of their
    // group box, and the graphs panel gives up the lines' height, so that the row ends
    // inside the window with every caption whole.
    const int strokeFilterWidth = std::max(kStrokeFilter2.width(), widths.StrokeFilter2);
    const QSize groupBox2(std::max({kGroupBox2.width(), widths.GroupBox2,
                                    kStrokeFilter2.left() + strokeFilterWidth + 10}),
                          kGroupBox2.height());
    // The smoothing buttons stay apart, the second one at least at its design place, with the
    // design's margin to the group's right edge.
    const int radio1Width = std::max(kRadioButton1.width(), widths.RadioButton1);
    const int radio2Left =
        std::max(kRadioButton2.left(), kRadioButton1.left() + radio1Width + kRadioGap);
    const int radio2Width = std::max(kRadioButton2.width(), widths.RadioButton2);
    const QSize groupBox3(std::max({kGroupBox3.width(), widths.GroupBox3,
                                    radio2Left + radio2Width + kGroupBox3.width() -
                                        kRadioButton2.left() - kRadioButton2.width()}),
                          kGroupBox3.height());
    const int trailing = 5 + groupBox2.width() + 5 + groupBox3.width() + 5 + kZoomButton.width() +
                         5 + kZoomButton.width();
    const int rowRight = l.Graphs.left() + l.Graphs.width();
    const std::pair<QRect*, int> boxes[] = {
        {&l.Distance3, widths.Distance3}, {&l.Duration3, widths.Duration3},
        {&l.Calories3, widths.Calories3}, {&l.Stroke3, widths.Stroke3},
        {&l.Speed3, widths.Speed3},       {&l.Efficiency3, widths.Efficiency3},
        {&l.StrokeR3, widths.StrokeR3},   {&l.StrokeL3, widths.StrokeL3}};
    // The lines: as many boxes on each as the room before the other groups holds, one at least.
    const int lineRoom = rowRight - l.Graphs.left() - trailing - (kDistance3Left + kLayersRight);
    std::vector<int> lineOf;
    int lines = 1;
    int lineWidth = 0;
    int widest = 0;
    for (const auto& [box, width] : boxes) {
        if (lineWidth > 0 && lineWidth + width > lineRoom) {
            ++lines;
            lineWidth = 0;
        }
        lineWidth += width;
        widest = std::max(widest, lineWidth);
        lineOf.push_back(lines - 1);
    }
    const int extraHeight = (lines - 1) * kLayerBoxHeight;
    l.Graphs.setHeight(l.Graphs.height() - extraHeight);
    const QRect canvas = pageArea(l.Graphs);
    l.LogGraph = canvas;
    l.ProgressGraph = canvas;
    l.TotalsGraph = canvas;
    l.TechniqueGraph = canvas;
    l.LapGraph = canvas;
    l.clearchart = l.LogGraph.size();

    l.GroupBox4 = QRect(l.Graphs.left(), l.Graphs.top() + l.Graphs.height(), 0,
                        kGroupBox4Height + extraHeight);
    int left = l.GroupBox4.left() + kDistance3Left;
    int line = 0;
    for (size_t i = 0; i < std::size(boxes); ++i) {
        if (lineOf[i] != line) {
            line = lineOf[i];
            left = l.GroupBox4.left() + kDistance3Left;
        }
        *boxes[i].first = QRect(left, l.GroupBox4.top() + kLayerBoxTop + line * kLayerBoxHeight,
                                boxes[i].second, kLayerBoxHeight);
        left += boxes[i].second;
    }
    l.GroupBox4.setWidth(kDistance3Left + widest + kLayersRight);
    l.GroupBox2 =
        QRect(QPoint(l.GroupBox4.left() + l.GroupBox4.width() + 5, l.GroupBox4.top()), groupBox2);
    l.StrokeFilter2 =
        inGroup(l.GroupBox2,
                QRect(kStrokeFilter2.topLeft(), QSize(strokeFilterWidth, kStrokeFilter2.height())));
    l.GroupBox3 =
        QRect(QPoint(l.GroupBox2.left() + l.GroupBox2.width() + 5, l.GroupBox2.top()), groupBox3);
    l.RadioButton1 = inGroup(
        l.GroupBox3, QRect(kRadioButton1.topLeft(), QSize(radio1Width, kRadioButton1.height())));
    l.RadioButton2 = inGroup(
        l.GroupBox3, QRect(radio2Left, kRadioButton2.top(), radio2Width, kRadioButton2.height()));
    l.ZoomInButton = QRect(
        QPoint(l.GroupBox3.left() + l.GroupBox3.width() + 5, l.GroupBox3.top() + 7), kZoomButton);
    l.ZoomOutButton =
        QRect(QPoint(l.ZoomInButton.left() + l.ZoomInButton.width() + 5, l.ZoomInButton.top()),
              kZoomButton);

    return l;
}

std::vector<std::pair<const char*, QRect>> WindowLayout::rectangles() const {
    return {{"Calender", Calender},
            {"CalenderGroupBox", CalenderGroupBox},
            {"PodConnectLabel", PodConnectLabel},
            {"WeekDay", WeekDay},
            {"PrvYr", PrvYr},
            {"NxtYr", NxtYr},
            {"PrvMnth", PrvMnth},
            {"NxtMnth", NxtMnth},
            {"CalenderScrollBar", CalenderScrollBar},
            {"LogPanel", LogPanel},
            {"SetDetails", SetDetails},
            {"LapDetails", LapDetails},
            {"LogDetails", LogDetails},
            {"PoolDetails", PoolDetails},
            {"SaveChanges", SaveChanges},
            {"Savechanges2", Savechanges2},
            {"Exportbut", Exportbut},
            {"Cancel", Cancel},
            {"Graphs", Graphs},
            {"LogGraph", LogGraph},
            {"ProgressGraph", ProgressGraph},
            {"TotalsGraph", TotalsGraph},
            {"TechniqueGraph", TechniqueGraph},
            {"LapGraph", LapGraph},
            {"Summary", Summary},
            {"Distance3", Distance3},
            {"Duration3", Duration3},
            {"Calories3", Calories3},
            {"Stroke3", Stroke3},
            {"Speed3", Speed3},
            {"Efficiency3", Efficiency3},
            {"StrokeR3", StrokeR3},
            {"StrokeL3", StrokeL3},
            {"GroupBox4", GroupBox4},
            {"GroupBox2", GroupBox2},
            {"StrokeFilter2", StrokeFilter2},
            {"GroupBox3", GroupBox3},
            {"RadioButton1", RadioButton1},
            {"RadioButton2", RadioButton2},
            {"ZoomInButton", ZoomInButton},
            {"ZoomOutButton", ZoomOutButton},
            {"SwimTypeFilter", SwimTypeFilter}};
}

namespace {

QString yesNo(bool value) {
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

QString describeTable(const char* name, const TableSettings& t) {
    QStringList headings;
    for (const TextId& id : t.Headings) {
        headings << QStringLiteral("%1.%2.%3.%4").arg(id.w).arg(id.c).arg(id.e).arg(id.k);
    }
    return QStringLiteral(
               "%1 columns=%2 heading=%3 popup=%4 widths=%5 hscroll=%6 vscroll=%7 rowheight=%8 "
               "textsize=%9 headings=%10")
        .arg(QLatin1String(name))
        .arg(t.ColumnCount)
        .arg(yesNo(t.HasHeading))
        .arg(t.PopupColumn)
        .arg(t.ColumnWidths.isEmpty() ? QStringLiteral("-") : t.ColumnWidths)
        .arg(yesNo(t.ScrollBarHorizontal))
        .arg(yesNo(t.ScrollBarVertical))
        .arg(t.DefaultRowHeight)
        .arg(t.TextSize)
        .arg(headings.isEmpty() ? QStringLiteral("-") : headings.join(QLatin1Char(',')));
}

QString describeSize(const char* name, QSize size) {
    return QStringLiteral("%1 %2 %3").arg(QLatin1String(name)).arg(size.width()).arg(size.height());
}

}  // namespace

QString describe(const WindowLayout& layout) {
    QStringList lines;
    lines << describeSize("content", layout.content);
    for (const auto& [name, r] : layout.rectangles()) {
        lines << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(QLatin1String(name))
                     .arg(r.left())
                     .arg(r.top())
                     .arg(r.width())
                     .arg(r.height());
    }
    lines << QStringLiteral("PodConnectRoom %1").arg(layout.PodConnectRoom);
    lines << describeSize("buffer", layout.buffer)
          << describeSize("weekdaylabel", layout.weekdaylabel)
          << describeSize("clearchart", layout.clearchart);
    lines << describeTable("SetDetails", layout.SetDetailsTable)
          << describeTable("LapDetails", layout.LapDetailsTable)
          << describeTable("LogDetails", layout.LogDetailsTable)
          << describeTable("PoolDetails", layout.PoolDetailsTable)
          << describeTable("Summary", layout.SummaryTable);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace lanewise::layout
