// The calendar on screen: a bare window with the calendar's canvases, month scroll bar,
// buttons and filter, joined by the calendar's handlers. Clicks pick days, the buttons step
// months and years over a small store, and the painted pixels are probed where the grid
// puts them. A screenshot is saved for people to look at.
#include "calendar/CalendarGrid.h"
#include "calendar/CalendarHandlers.h"
#include "calendar/CalendarNavigation.h"
#include "calendar/CalendarPainter.h"
#include "calendar/DayMarks.h"
#include "logtext/LogFilter.h"
#include "support/BuiltLanguage.h"
#include "support/LogBuilder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

using namespace lanewise;
using namespace lanewise::calendar;
using lanewise::testing::makeLog;

namespace {

class Canvas : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void(QPainter&)> paint;
    std::function<void(int, int)> press;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (paint) {
            paint(p);
        }
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (press) {
            press(e->position().toPoint().x(), e->position().toPoint().y());
        }
    }
};

// The main window's part that the calendar touches, with the layout's sizes for a window of
// 848 x 415: calendar 424 x 166 at (20, 62), the header 22 high above it.
class CalendarHarness {
public:
    CalendarHarness() {
        root.resize(480, 260);
        root.setWindowTitle("calendar");
        calender = new Canvas(&root);
        calender->setGeometry(20, 62, 424, 166);
        weekDay = new Canvas(&root);
        weekDay->setGeometry(20, 40, 424, 22);
        scroll = new QScrollBar(Qt::Vertical, &root);
        scroll->setGeometry(449, 62, 16, 166);
        scroll->setRange(1, 12);
        scroll->setSingleStep(1);
        scroll->setPageStep(1);
        prvYr = new QPushButton("<<", &root);
        prvYr->setGeometry(20, 8, 30, 22);
        prvMnth = new QPushButton("<", &root);
        prvMnth->setGeometry(52, 8, 30, 22);
        filter = new QComboBox(&root);
        filter->setGeometry(97, 8, 130, 22);
        filter->addItem("All");
        caption = new QLabel(&root);
        caption->setGeometry(235, 8, 60, 22);
        nxtMnth = new QPushButton(">", &root);
        nxtMnth->setGeometry(380, 8, 30, 22);
        nxtYr = new QPushButton(">>", &root);
        nxtYr->setGeometry(412, 8, 30, 22);

        drawlogdate = clock;
        CalenderYear = clock;
        buffer = QImage(424, 166, QImage::Format_RGB32);
        weekdaylabel = QImage(424, 22, QImage::Format_RGB32);

        calender->paint = [this](QPainter& g) { Calender_Paint(w, g); };
        calender->press = [this](int x, int y) { Calender_MouseDown(w, x, y); };
        weekDay->paint = [this](QPainter& g) { WeekDay_Paint(w, g); };
        QObject::connect(scroll, &QScrollBar::valueChanged,
                         [this] { CalenderScrollBar_ValueChanged(w); });
        QObject::connect(nxtMnth, &QPushButton::clicked, [this] { NxtMnth_Action(w); });
        QObject::connect(prvMnth, &QPushButton::clicked, [this] { PrvMnth_Action(w); });
        QObject::connect(nxtYr, &QPushButton::clicked, [this] { NxtYr_Action(w); });
        QObject::connect(prvYr, &QPushButton::clicked, [this] { PrvYr_Action(w); });
        SwimTypeFilter_Open(w);
        QObject::connect(filter, &QComboBox::currentIndexChanged,
                         [this] { SwimTypeFilter_Change(w); });

        // The layout's last steps: the month of the shown day, the year, then scrolltoday.
        scroll->setValue(drawlogdate.date().month());
        Year = CalenderYear.date().year();
        scrolltoday(w);
    }

    // Paints now and returns what the calendar canvas shows.
    QImage shown() {
        calender->repaint();
        return calender->grab().toImage();
    }

    QPoint cellCentre(int cell) const {
        const double cw = calender->width() / 7.0;
        const double ch = calender->height() / 6.0;
        return QPoint(static_cast<int>((cell % 7 + 0.5) * cw),
                      static_cast<int>((cell / 7 + 0.5) * ch));
    }

    MonthGrid grid() const {
        GridInput in;
        in.year = Year;
        in.month = scroll->value();
        in.canvasWidth = calender->width();
        in.canvasHeight = calender->height();
        return buildMonthGrid(in);
    }

    int cellOf(const QDate& date) const {
        const MonthGrid g = grid();
        for (int i = 0; i < static_cast<int>(g.cells.size()); ++i) {
            if (g.cells[i].date == date) {
                return i;
            }
        }
        return -1;
    }

    QRgb fillAt(const QImage& image, const QDate& date) const {
        const int cell = cellOf(date);
        const QRect r = grid().cells.at(cell).rect;
        return image.pixel(r.left() + 2, r.top() + 2);
    }

    lanewise::testing::ActiveLanguage language;
    const QDateTime clock{QDate(2015, 6, 10), QTime(10, 0)};
    Store store;
    int Year = 0;
    QDateTime drawlogdate;
    QDateTime CalenderYear;
    QDateTime CalcDate;
    quint32 MonthColor = 0;
    std::vector<double> ResDate;
    int logselected = 5;
    int reallog = 3;
    int UserNumber = 1;
    bool Metric = true;
    QImage buffer;
    QImage weekdaylabel;
    int graphsTab = 2;
    std::vector<int> graphsTabs;
    // The tab each press said it ends on, with the chart area's paints held or not then and
    // the logs shown before it.
    std::vector<std::tuple<int, bool, int>> pressEnds;
    // Whether the chart area's paints were held at each tab change, and whether they are now.
    std::vector<bool> tabsHeld;
    bool chartPaintsHeld = false;
    int logPanelTab = 0;
    int selectLogCalls = 0;
    int drawLogsCalls = 0;
    int clearCanvasCalls = 0;
    std::vector<int> monthChartYears;

    // The window as the calendar sees it: these controls, the recorded tabs and steps.
    struct View : CalendarWindow, Window1Steps {
        explicit View(CalendarHarness& h) : h(h) {}
        int txtsize() override { return 8; }  // 415 / 50
        QSize calenderSize() override { return h.calender->size(); }
        void refreshCalender(bool) override { h.calender->update(); }
        int scrollValue() override { return h.scroll->value(); }
        void setScrollValue(int v) override { h.scroll->setValue(v); }
        QString filterText() override { return h.filter->currentText(); }
        void addFilterRow(const QString& text) override { h.filter->addItem(text); }
        void setYearCaption(const QString& text) override { h.caption->setText(text); }
        int graphsTab() override { return h.graphsTab; }
        void setGraphsTab(int tab) override {
            h.graphsTab = tab;
            h.graphsTabs.push_back(tab);
            h.tabsHeld.push_back(h.chartPaintsHeld);
        }
        void holdChartPaints(bool held) override { h.chartPaintsHeld = held; }
        void letListsPaint() override {}
        void pressEndsOnTab(int tab) override {
            h.pressEnds.emplace_back(tab, h.chartPaintsHeld, h.selectLogCalls);
        }
        void setLogPanelTab(int tab) override { h.logPanelTab = tab; }
        void refreshLogDetails() override {}
        void refreshSetDetails() override {}
        void pause() override { QCoreApplication::processEvents(); }
        QDateTime now() override { return h.clock; }

        void SelectLog() override {
            ++h.selectLogCalls;
            const auto key = logfilter::keyFromText(h.filter->currentText());
            const auto shown = key ? logfilter::shownIndex(*key, h.store.day(h.drawlogdate.date()),
                                                           h.UserNumber, h.logselected)
                                   : std::nullopt;
            h.reallog = shown.value_or(0);
        }
        void DrawLogs() override { ++h.drawLogsCalls; }
        void clearcanvas() override { ++h.clearCanvasCalls; }
        void MonthChart() override { h.monthChartYears.push_back(h.Year); }
        void Chart() override {}
        void Chart2() override {}
        void Chart1() override {}
        void ProgressChart() override {}
        void TechniqueChart() override {}
        void ProgressChart1() override {}
        void TechniqueChart1() override {}
        void redrawWholeProgressChart() override {}
        void redrawWholeTechniqueChart() override {}

        CalendarHarness& h;
    };
    View view{*this};
    Calendar w{{store, Year, drawlogdate, CalenderYear, CalcDate, MonthColor, ResDate, logselected,
                reallog, UserNumber, Metric, buffer, weekdaylabel},
               view,
               view};

    QWidget root;
    Canvas* calender = nullptr;
    Canvas* weekDay = nullptr;
    QScrollBar* scroll = nullptr;
    QComboBox* filter = nullptr;
    QLabel* caption = nullptr;
    QPushButton* prvYr = nullptr;
    QPushButton* prvMnth = nullptr;
    QPushButton* nxtMnth = nullptr;
    QPushButton* nxtYr = nullptr;
};

QRgb rgbOf(Rgb c) {
    return qRgb(c.r, c.g, c.b);
}

class CalendarOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        h = std::make_unique<CalendarHarness>();
        Store& s = h->store;
        s.addLog(QDate(2015, 6, 3), makeLog({.user = 1,
                                             .type = "Swim",
                                             .lengths = 40,
                                             .sets = {{.poolLength = 0}}}));  // 1000 m
        s.addLog(QDate(2015, 6, 3), makeLog({.user = 1,
                                             .type = "Chrono",
                                             .lengths = 8,
                                             .sets = {{.poolLength = 0}}}));  // 200 m
        s.addLog(QDate(2015, 6, 17), makeLog({.user = 1,
                                              .type = "SwimHR",
                                              .lengths = 20,
                                              .sets = {{.poolLength = 0, .samples = {120}}}}));
        s.addLog(QDate(2015, 6, 24), makeLog({.user = 2,
                                              .type = "Swim",
                                              .lengths = 40,
                                              .sets = {{.poolLength = 0}}}));  // another user's
        s.addLog(QDate(2014, 11, 20),
                 makeLog({.user = 1, .type = "Swim", .lengths = 40, .sets = {{.poolLength = 0}}}));
        s.addLog(QDate(2016, 2, 2),
                 makeLog({.user = 1, .type = "Swim", .lengths = 40, .sets = {{.poolLength = 0}}}));
    }
    std::unique_ptr<CalendarHarness> h;
};

}  // namespace

TEST_F(CalendarOnScreen, APressBeforeTheFirstPaintingDoesNothing) {
    ASSERT_TRUE(h->ResDate.empty());
    const QDateTime before = h->drawlogdate;
    EXPECT_FALSE(Calender_MouseDown(h->w, 61, 28));
    EXPECT_EQ(h->drawlogdate, before);
    EXPECT_EQ(h->logselected, 5);
    EXPECT_EQ(h->selectLogCalls, 0);
    EXPECT_EQ(h->drawLogsCalls, 0);
    EXPECT_TRUE(h->graphsTabs.empty());
}

TEST_F(CalendarOnScreen, PaintsTheMonthWithTodayAndMarks) {
    h->root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&h->root));
    const QImage image = h->shown();
    ASSERT_EQ(h->ResDate.size(), 42u);
    EXPECT_EQ(h->caption->text(), "2015");
    EXPECT_EQ(h->CalenderYear, QDateTime(QDate(2015, 6, 1), QTime(10, 0)));
    EXPECT_EQ(h->CalcDate, QDateTime(QDate(2015, 7, 13), QTime(10, 0)));  // after cell 41
    EXPECT_EQ(h->MonthColor, 0xA9A9A9u);
    EXPECT_EQ(h->scroll->value(), 6);

    // Today is also the shown day: the selected colour wins.
    EXPECT_EQ(h->fillAt(image, QDate(2015, 6, 10)), rgbOf(colours::kSelected));
    EXPECT_EQ(h->fillAt(image, QDate(2015, 6, 11)), rgbOf(colours::kShownMonth));
    EXPECT_EQ(h->fillAt(image, QDate(2015, 7, 2)), rgbOf(colours::kOtherMonth));
    EXPECT_EQ(image.pixel(0, 100), rgbOf(colours::kFrame));
    EXPECT_EQ(image.pixel(1, 100), rgbOf(colours::kGround));

    // June 3 carries both marks, June 24 (another user's swim) none.
    const QRect june3 = h->grid().cells.at(h->cellOf(QDate(2015, 6, 3))).rect;
    const TextMetrics text = measureText(calendarFont(6), "1200m");
    const MarkPlacement dist = placeMark(DayMark::Kind::Distance, june3, text);
    EXPECT_EQ(image.pixel(dist.inside.left() + 1, dist.inside.top() + 1),
              rgbOf(colours::kDistanceMark));
    const MarkPlacement stop =
        placeMark(DayMark::Kind::Stopwatch, june3, measureText(calendarFont(6), "Chrono"));
    EXPECT_EQ(image.pixel(stop.inside.left() + 1, stop.inside.top() + 1),
              rgbOf(colours::kStopwatchMark));
    EXPECT_EQ(h->store.day(QDate(2015, 6, 3))->TotalDistance, 1200);
    const QRect june24 = h->grid().cells.at(h->cellOf(QDate(2015, 6, 24))).rect;
    EXPECT_EQ(image.pixel(june24.left() + 2, june24.bottom() - 2), rgbOf(colours::kShownMonth));
}

TEST_F(CalendarOnScreen, ClickingDaysSelectsThemAndTheChartTab) {
    h->root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&h->root));
    h->shown();

    // A heart-rate pool swim: the lap chart comes to the front after both charts were shown.
    QTest::mouseClick(h->calender, Qt::LeftButton, {},
                      h->cellCentre(h->cellOf(QDate(2015, 6, 17))));
    EXPECT_EQ(h->drawlogdate, QDateTime(QDate(2015, 6, 17), QTime(10, 0)));
    EXPECT_EQ(h->logselected, 0);
    EXPECT_EQ(h->reallog, 0);
    EXPECT_EQ(h->selectLogCalls, 1);
    EXPECT_EQ(h->drawLogsCalls, 1);
    EXPECT_EQ(h->clearCanvasCalls, 1);
    EXPECT_EQ(h->logPanelTab, kLogListTab);
    EXPECT_EQ(h->graphsTabs, (std::vector<int>{4, 4, 3, 4}));
    // Every tab came forward with the chart area's paints held, and the press let them go;
    // the tab it ends on was told once, while held, before its log was shown (so that the
    // chart built for it is painted at once) and the others came forward.
    EXPECT_EQ(h->tabsHeld, (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(h->pressEnds, (std::vector<std::tuple<int, bool, int>>{{4, true, 0}}));
    EXPECT_FALSE(h->chartPaintsHeld);
    EXPECT_EQ(h->fillAt(h->shown(), QDate(2015, 6, 17)), rgbOf(colours::kSelected));
    EXPECT_EQ(h->fillAt(h->shown(), QDate(2015, 6, 10)), rgbOf(colours::kToday));

    // Another user's day shows no log: the chart tab stays where it was.
    h->graphsTabs.clear();
    h->pressEnds.clear();
    QTest::mouseClick(h->calender, Qt::LeftButton, {},
                      h->cellCentre(h->cellOf(QDate(2015, 6, 24))));
    EXPECT_EQ(h->drawlogdate.date(), QDate(2015, 6, 24));
    EXPECT_EQ(h->graphsTabs, (std::vector<int>{4, 4, 3, 4}));
    EXPECT_EQ(h->pressEnds, (std::vector<std::tuple<int, bool, int>>{{4, true, 1}}));

    // A day of the next month shown in the grid: the calendar keeps its month.
    QTest::mouseClick(h->calender, Qt::LeftButton, {}, h->cellCentre(41));
    EXPECT_EQ(h->drawlogdate.date(), QDate(2015, 7, 12));
    EXPECT_EQ(h->scroll->value(), 6);
    EXPECT_EQ(h->Year, 2015);
    EXPECT_EQ(h->fillAt(h->shown(), QDate(2015, 7, 12)), rgbOf(colours::kSelected));
}

TEST_F(CalendarOnScreen, ButtonsStepMonthsAndYears) {
    h->root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&h->root));
    h->shown();

    QTest::mouseClick(h->nxtMnth, Qt::LeftButton);
    EXPECT_EQ(h->scroll->value(), 7);
    EXPECT_TRUE(h->monthChartYears.empty());
    for (int i = 0; i < 6; ++i) {
        QTest::mouseClick(h->nxtMnth, Qt::LeftButton);
    }
    EXPECT_EQ(h->scroll->value(), 1);
    EXPECT_EQ(h->Year, 2016);
    EXPECT_EQ(h->monthChartYears, std::vector<int>{2016});
    h->shown();
    EXPECT_EQ(h->caption->text(), "2016");
    QTest::mouseClick(h->prvMnth, Qt::LeftButton);
    EXPECT_EQ(h->scroll->value(), 12);
    EXPECT_EQ(h->Year, 2015);

    // Back a year into 2014: the shown day moves to its last logged day.
    QTest::mouseClick(h->prvYr, Qt::LeftButton);
    EXPECT_EQ(h->Year, 2014);
    EXPECT_EQ(h->drawlogdate, QDateTime(QDate(2014, 11, 20), QTime(10, 0)));
    EXPECT_EQ(h->scroll->value(), 11);
    EXPECT_EQ(h->fillAt(h->shown(), QDate(2014, 11, 20)), rgbOf(colours::kSelected));

    // A year without logs keeps the shown day and goes to January.
    QTest::mouseClick(h->prvYr, Qt::LeftButton);
    EXPECT_EQ(h->Year, 2013);
    EXPECT_EQ(h->drawlogdate.date(), QDate(2014, 11, 20));
    EXPECT_EQ(h->scroll->value(), 1);

    // Forward over 2014 and 2015 into 2016, whose first log is on February 2.
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(h->nxtYr, Qt::LeftButton);
    }
    EXPECT_EQ(h->Year, 2016);
    EXPECT_EQ(h->drawlogdate.date(), QDate(2016, 2, 2));
    EXPECT_EQ(h->scroll->value(), 2);
    EXPECT_EQ(h->logselected, 5);  // no log was selected by the steps
    EXPECT_EQ(h->selectLogCalls, 0);
    h->shown();
    EXPECT_EQ(h->caption->text(), "2016");
}

TEST_F(CalendarOnScreen, YearStepsStopAtTheLastYearOfTheStore) {
    h->Year = 2100;
    h->scroll->setValue(12);
    QTest::mouseClick(h->nxtYr, Qt::LeftButton);
    QTest::mouseClick(h->nxtMnth, Qt::LeftButton);
    EXPECT_EQ(h->Year, 2100);
    EXPECT_EQ(h->scroll->value(), 12);
    EXPECT_TRUE(h->monthChartYears.empty());
}

TEST_F(CalendarOnScreen, FilterChangeRepaintsTheMarksOnly) {
    h->root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&h->root));
    ASSERT_EQ(h->filter->count(), 7);
    EXPECT_EQ(h->filter->itemText(4), "All stopwatch");
    const QRect june3 = h->grid().cells.at(h->cellOf(QDate(2015, 6, 3))).rect;
    const MarkPlacement dist =
        placeMark(DayMark::Kind::Distance, june3, measureText(calendarFont(6), "1200m"));

    h->filter->setCurrentIndex(4);  // stopwatch logs only: no distance mark
    EXPECT_EQ(h->drawLogsCalls, 1);
    EXPECT_EQ(h->selectLogCalls, 0);
    const QImage image = h->shown();
    EXPECT_EQ(image.pixel(dist.inside.left() + 1, dist.inside.top() + 1),
              rgbOf(colours::kShownMonth));
    const MarkPlacement stop =
        placeMark(DayMark::Kind::Stopwatch, june3, measureText(calendarFont(6), "Chrono"));
    EXPECT_EQ(image.pixel(stop.inside.left() + 1, stop.inside.top() + 1),
              rgbOf(colours::kStopwatchMark));
}

TEST_F(CalendarOnScreen, WeekdayHeaderAndHoverDate) {
    h->root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&h->root));
    h->weekDay->repaint();
    const QImage header = h->weekDay->grab().toImage();
    EXPECT_EQ(header.pixel(1, 1), rgbOf(colours::kWeekdayGround));
    // Each column's label leaves ink near the column's centre.
    for (int i = 0; i < 7; ++i) {
        const int centre = static_cast<int>((i + 0.5) * 424 / 7.0);
        bool ink = false;
        for (int x = centre - 6; x <= centre + 6 && !ink; ++x) {
            for (int y = 0; y < header.height() && !ink; ++y) {
                ink = header.pixel(x, y) != rgbOf(colours::kWeekdayGround);
            }
        }
        EXPECT_TRUE(ink) << i;
    }

    h->shown();
    QImage canvas = h->buffer.copy();
    {
        QPainter p(&canvas);
        HoverDate(h->w, p, 400, 150);  // bottom right: above and to the left
    }
    EXPECT_EQ(canvas.pixel(398, 150), rgbOf(colours::kHoverFrame));
    EXPECT_EQ(canvas.pixel(397, 148), rgbOf(colours::kHoverFill));
    EXPECT_NE(h->buffer.pixel(397, 148), rgbOf(colours::kHoverFill));   // not in the picture
    EXPECT_NE(h->shown().pixel(397, 148), rgbOf(colours::kHoverFill));  // a repaint removes it
}

TEST_F(CalendarOnScreen, SavesAScreenshot) {
    h->root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&h->root));
    QTest::mouseClick(h->calender, Qt::LeftButton, {}, h->cellCentre(h->cellOf(QDate(2015, 6, 3))));
    h->shown();
    h->weekDay->repaint();
    const QString folder = QStringLiteral(LANEWISE_BINARY_DIR) + "/screenshots";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/calendar.png";
    ASSERT_TRUE(h->root.grab().save(path));
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(CalendarOnScreen, TheMonthCoversItsCanvasOnlyWhenItsPictureDoes) {
    // The canvas erases itself first unless the month painted covers it with opaque pixels.
    struct Case {
        QImage month;
        QSize canvas;
        bool covers;
    };
    const Case cases[] = {
        {QImage(424, 166, QImage::Format_RGB32), QSize(424, 166), true},
        {QImage(500, 200, QImage::Format_RGB32), QSize(424, 166), true},
        // The canvas grown past the picture: the rest shows the window colour.
        {QImage(424, 166, QImage::Format_RGB32), QSize(425, 166), false},
        {QImage(424, 166, QImage::Format_RGB32), QSize(424, 300), false},
        {QImage(424, 166, QImage::Format_ARGB32_Premultiplied), QSize(424, 166), false},
        // Before the layout made one, the picture of the paint has the canvas's size.
        {QImage(), QSize(424, 166), true},
    };
    for (const Case& c : cases) {
        h->buffer = c.month;
        EXPECT_EQ(paintCoversCanvas(h->w, c.canvas), c.covers)
            << c.month.size().width() << "x" << c.month.size().height() << " on "
            << c.canvas.width() << "x" << c.canvas.height();
    }
}
