// The main window with its parts joined: opened on a small master log, its calendar shows
// the day marks, a press on a day fills the log list and the set table, the swim-type filter
// and the month and year buttons change what is shown, and a resize places every control
// once. A screenshot of the filled window is saved for people to look at.
#include "support/AppFixture.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "calendar/CalendarGrid.h"
#include "device/MyMacUSBNotificationMBS.h"
#include "logtext/LogFilter.h"
#include "mainwindow/Window1.h"
#include "model/Log.h"
#include "model/Set.h"
#include "platform/Clock.h"
#include "platform/Dates.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/serial/PortList.h"
#include "platform/usb/FakeUsbNotifier.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ListBoxPopup.h"
#include "platform/widgets/TabPanel.h"
#include "store/MasterLogWriter.h"
#include "support/LogBuilder.h"

#include <QComboBox>
#include <QDir>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPaintEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegion>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

// Readable failure messages for texts and rows.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* os) {
    *os << '[' << texts.join("|").toStdString() << ']';
}

namespace lanewise::testing {
namespace {

using calendar::Rgb;
namespace colours = calendar::colours;

class Window1WiringTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Window1::setStepObserver([this](const char* step) { steps.push_back(step); });
        // No pod on this machine's ports, and USB events that the test makes.
        setPortListSource([this] { return ports; });
        setUsbNotifierFactory([this](QObject* parent) {
            auto notifier = std::make_unique<FakeUsbNotifier>(QStringList{}, parent);
            usb = notifier.get();
            return notifier;
        });
        writeMasterLog();
        w = openMainWindow();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    void TearDown() override {
        Window1::setStepObserver({});
        AppFixture::TearDown();
        setUsbNotifierFactory({});
        setPortListSource({});
    }

    QString podStatus() const { return w->controls().PodConnectLabel()->text(); }
    static void fire(QTimer* timer) {
        ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout"));
        flush();
    }

    // The shown month holds two days with logs; the year before holds one more. Day A has,
    // besides the current user's pool swim and stopwatch log, another user's swim and a
    // deleted one, which nothing shows.
    void writeMasterLog() {
        // Pool swims of 20 minutes; the sets' calorie factors are per length x 512.
        const auto swim = [](const char* time, int lengths, double pool, int calories,
                             std::vector<SetFigures> sets, int user = 1) {
            return makeLog({.user = user,
                            .time = time,
                            .duration = "00:20:00",
                            .pool = pool,
                            .lengths = lengths,
                            .calories = calories,
                            .sets = std::move(sets),
                            .version = 3});
        };
        const SetFigures freestyle{
            .laps = 200, .duration = "00:20:00", .strokes = 10, .stroke = "Free", .calk = 512};
        Store store;
        Log other = swim("06:00:00", 200, 25, 900, {freestyle}, 2);
        Log deleted = swim("06:30:00", 200, 25, 900, {freestyle});
        deleted.Edited = "Deleted";
        Log pool = swim("07:30:00", 40, 25, 64,
                        {{.laps = 16, .duration = "00:06:00", .strokes = 14, .calk = 512},
                         {.laps = 24,
                          .duration = "00:10:00",
                          .strokes = 15,
                          .stroke = "Back",
                          .notes = "easy",
                          .calk = 1024}});
        Log chrono = makeLog({.type = "Chrono",
                              .time = "18:00:00",
                              .duration = "00:12:00",
                              .pool = 0,
                              .sets = {{.duration = "00:05:00", .poolLength = 0, .notes = "kick"}},
                              .version = 3});
        for (const Log* log : {&other, &deleted, &pool, &chrono}) {
            ASSERT_TRUE(store.addLog(dayA, *log));
        }
        const Log later = swim("12:00:00", 10, 50, 40,
                               {{.laps = 10,
                                 .duration = "00:08:00",
                                 .strokes = 20,
                                 .poolLength = 50,
                                 .stroke = "Fly",
                                 .calk = 2048}});
        ASSERT_TRUE(store.addLog(dayB, later));
        const Log before = swim(
            "09:00:00", 30, 25, 50,
            {{.laps = 30, .duration = "00:15:00", .strokes = 16, .stroke = "Breast", .calk = 512}});
        ASSERT_TRUE(store.addLog(lastYearsDay, before));
        // Two years back only another user's swim, three years back only a deleted one.
        ASSERT_TRUE(store.addLog(otherUsersDay, other));
        ASSERT_TRUE(store.addLog(deletedDay, deleted));
        ASSERT_TRUE(ensureDataFolder());
        ASSERT_TRUE(masterlog::writeTo(dataFile("MasterLog.csv"), store, true).ok());
    }

    // Paints the calendar now and returns what its canvas shows.
    QImage calendarShown() { return w->controls().Calender()->grab().toImage(); }

    calendar::MonthGrid grid() const { return calendarGrid(*w); }

    QRect cellOf(const QDate& date) const {
        for (const calendar::GridCell& cell : grid().cells) {
            if (cell.date == date) {
                return cell.rect;
            }
        }
        ADD_FAILURE() << "no cell for " << date.toString(Qt::ISODate).toStdString();
        return {};
    }

    static bool holds(const QImage& image, const QRect& area, Rgb colour) {
        const QRgb wanted = qRgb(colour.r, colour.g, colour.b);
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (image.pixel(x, y) == wanted) {
                    return true;
                }
            }
        }
        return false;
    }

    // Which marks a day's cell shows: "D" for a distance mark, "S" for a stopwatch mark.
    std::string marksOf(const QImage& shown, const QDate& date) const {
        const QRect cell = cellOf(date);
        std::string marks;
        if (holds(shown, cell, colours::kDistanceMark)) {
            marks += "D";
        }
        if (holds(shown, cell, colours::kStopwatchMark)) {
            marks += "S";
        }
        return marks;
    }

    void pressDay(const QDate& date) {
        calendarShown();  // a press picks from the dates of the last painting
        QTest::mouseClick(w->controls().Calender(), Qt::LeftButton, {}, cellOf(date).center());
        flush();
    }

    void chooseFilter(int row) {
        w->controls().SwimTypeFilter()->setCurrentIndex(row);
        flush();
    }

    static QStringList rowOf(const ListBox& table, int row) {
        QStringList texts;
        for (int c = 0; c < table.columnCount(); ++c) {
            texts << table.cell(row, c);
        }
        return texts;
    }

    // Column 1 of the log list, the values of the rows.
    QStringList listValues() const {
        QStringList values;
        for (int r = 0; r < w->controls().LogDetails()->rowCount(); ++r) {
            values << w->controls().LogDetails()->cell(r, 1);
        }
        return values;
    }

    void click(QPushButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        flush();
    }

    const QDate today = lanewise::today();
    const QDate firstOfMonth{today.year(), today.month(), 1};
    const QDate dayA = firstOfMonth.addDays(4);
    const QDate dayB = firstOfMonth.addDays(11);
    const QDate lastYearsDay{today.year() - 1, 6, 15};
    const QDate otherUsersDay{today.year() - 2, 10, 8};
    const QDate deletedDay{today.year() - 3, 5, 5};
    Window1* w = nullptr;
    std::vector<std::string> steps;
    QList<PortInfo> ports;
    FakeUsbNotifier* usb = nullptr;
};

TEST_F(Window1WiringTest, OpensOnTheMonthWithItsDayMarksAndTheSummary) {
    EXPECT_EQ(w->controls().CalenderScrollBar()->value(), today.month());
    EXPECT_EQ(w->state().Year, today.year());
    const QImage shown = calendarShown();
    EXPECT_EQ(w->controls().CalenderGroupBox()->text(), Str(today.year()));
    EXPECT_EQ(w->state().CalenderYear.date(), firstOfMonth);
    EXPECT_EQ(w->pictures().buffer.size(), w->controls().Calender()->size());
    EXPECT_EQ(marksOf(shown, dayA), "DS");
    EXPECT_EQ(marksOf(shown, dayB), "D");
    EXPECT_EQ(marksOf(shown, firstOfMonth.addDays(7)), "");
    // The week-day header is painted above the calendar.
    const QImage header = w->controls().WeekDay()->grab().toImage();
    EXPECT_EQ(header.pixel(1, 1), qRgb(0xF0, 0xF0, 0xF0));

    // The current user's three swims; the other user's and the deleted log count nowhere.
    EXPECT_EQ(w->state().TotalDistance, 2250);
    EXPECT_EQ(w->state().MaxDistance, 1000);
    EXPECT_EQ(w->state().TotalCalories, 154);
    ASSERT_EQ(w->controls().Summary()->rowCount(), 6);
    EXPECT_EQ(w->controls().Summary()->cell(0, 1), "2250");
    EXPECT_EQ(w->controls().Summary()->cell(2, 2), shortDate(dayA));
    // The open handlers ran: the filter's rows after "All" and the stroke names.
    EXPECT_EQ(w->controls().SwimTypeFilter()->count(), 7);
    EXPECT_EQ(w->controls().SwimTypeFilter()->itemText(4), logfilter::itemText(3));
    EXPECT_EQ(w->state().s, (QStringList{"", "Free", "Fly", "Back", "Breast", "Drill"}));
    EXPECT_EQ(w->controls().StrokeFilter2()->count(), 6);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
}

TEST_F(Window1WiringTest, PressingADayShowsItsLogsAndTheFirstLogsSets) {
    w->controls().Graphs()->setValue(0);
    pressDay(dayA);
    EXPECT_EQ(w->state().drawlogdate.date(), dayA);
    EXPECT_EQ(w->state().logselected, 0);
    EXPECT_EQ(w->state().reallog, 2);  // past the other user's and the deleted log
    EXPECT_EQ(w->controls().LogPanel()->value(), 1);
    EXPECT_EQ(w->controls().Graphs()->value(), 3);  // a pool swim without heart rate: sets chart

    // Two blocks of 14 rows: the pool swim, then the stopwatch log.
    const ListBox& list = *w->controls().LogDetails();
    ASSERT_EQ(list.rowCount(), 28);
    EXPECT_EQ(list.cell(0, 0), languageText(texts::LogListDate) + ":");
    const QStringList values = listValues();
    EXPECT_EQ(values.mid(0, 5),
              (QStringList{shortDate(dayA), "07:30:00", "00:20:00", "40", "1000"}));
    EXPECT_EQ(values.mid(14, 5),
              (QStringList{shortDate(dayA), "18:00:00", "00:12:00", "N/A", "N/A"}));

    const ListBoxPopup& sets = *w->controls().SetDetails();
    // The master log keeps each set's own calories (16 and 48 of the log's 64), not shares
    // of the log's by lengths.
    ASSERT_EQ(sets.rowCount(), 2);
    EXPECT_EQ(rowOf(sets, 0), (QStringList{"1", "00:06:00", "16", "400", "14", "90", "37", "37",
                                           "1.78", "16", "Free", "", "0", "0", "0"}));
    EXPECT_EQ(rowOf(sets, 1), (QStringList{"2", "00:10:00", "24", "600", "15", "100", "40", "36",
                                           "1.66", "48", "Back", "easy", "0", "0", "0"}));
    EXPECT_EQ(sets.cellType(0, 10), ListBox::TypePopup);
    EXPECT_EQ(sets.cellTag(1, 10).toStringList(), w->state().s);
    ASSERT_EQ(w->controls().PoolDetails()->rowCount(), 1);
    EXPECT_EQ(rowOf(*w->controls().PoolDetails(), 0),
              (QStringList{languageText(texts::PoolDetailsPoolLength), "25m"}));
    EXPECT_FALSE(w->controls().Savechanges2()->isVisible());
    EXPECT_FALSE(w->controls().Cancel()->isVisible());
    // The session charts were blanked: a frame round a white picture. The sets canvas then
    // got the log's sets chart; a pool swim without heart rate gets no laps chart.
    EXPECT_EQ(w->controls().LogGraph()->backdrop().cacheKey(), w->pictures().LogPic.cacheKey());
    const QImage blank = w->controls().LapGraph()->backdrop();
    ASSERT_EQ(blank.size(), w->controls().LogGraph()->size());
    EXPECT_EQ(blank.pixel(0, 0), qRgb(130, 137, 112));
    EXPECT_EQ(blank.pixel(blank.width() / 2, blank.height() / 2), qRgb(255, 255, 255));

    // The shown day is drawn as selected (today has a colour of its own).
    if (dayA != today) {
        const QImage shown = calendarShown();
        const QRect cell = cellOf(dayA);
        EXPECT_EQ(shown.pixel(cell.left() + 2, cell.top() + 2), qRgb(0x33, 0x66, 0xFF));
    }

    // Another day replaces the rows.
    pressDay(dayB);
    EXPECT_EQ(listValues().mid(0, 5),
              (QStringList{shortDate(dayB), "12:00:00", "00:20:00", "10", "500"}));
    ASSERT_EQ(sets.rowCount(), 1);
    EXPECT_EQ(sets.cell(0, 10), "Fly");
    EXPECT_EQ(w->controls().PoolDetails()->cell(0, 1), "50m");
}

TEST_F(Window1WiringTest, TheSwimTypeFilterChangesTheMarksTheListAndTheShownLog) {
    pressDay(dayA);
    // "All stopwatch": only the stopwatch log.
    chooseFilter(4);
    QImage shown = calendarShown();
    EXPECT_EQ(marksOf(shown, dayA), "S");
    EXPECT_EQ(marksOf(shown, dayB), "");
    ASSERT_EQ(w->controls().LogDetails()->rowCount(), 14);
    EXPECT_EQ(listValues().mid(0, 4),
              (QStringList{shortDate(dayA), "18:00:00", "00:12:00", "N/A"}));
    pressDay(dayA);
    EXPECT_EQ(w->state().reallog, 3);
    ASSERT_EQ(w->controls().SetDetails()->rowCount(), 1);
    EXPECT_EQ(rowOf(*w->controls().SetDetails(), 0),
              (QStringList{"1", "00:05:00", "N/A", "N/A", "N/A", "N/A", "N/A", "N/A", "N/A", "N/A",
                           "", "kick", "", "", ""}));
    EXPECT_EQ(rowOf(*w->controls().PoolDetails(), 0), (QStringList{"OWS", " "}));

    // "All swims": the pool swims only.
    chooseFilter(1);
    shown = calendarShown();
    EXPECT_EQ(marksOf(shown, dayA), "D");
    EXPECT_EQ(marksOf(shown, dayB), "D");
    ASSERT_EQ(w->controls().LogDetails()->rowCount(), 14);
    EXPECT_EQ(listValues().at(1), "07:30:00");

    // "Stopwatch with HR": nothing of the fixture counts.
    chooseFilter(6);
    shown = calendarShown();
    EXPECT_EQ(marksOf(shown, dayA), "");
    EXPECT_EQ(w->controls().LogDetails()->rowCount(), 0);
    pressDay(dayA);
    EXPECT_EQ(w->controls().SetDetails()->rowCount(), 0);
    EXPECT_EQ(w->controls().PoolDetails()->rowCount(), 0);
}

TEST_F(Window1WiringTest, MonthAndYearButtonsMoveTheCalendar) {
    struct Step {
        QPushButton* button;
        QDate month;  // the first of the month shown afterwards
    };
    const Step months[] = {{w->controls().PrvMnth(), firstOfMonth.addMonths(-1)},
                           {w->controls().NxtMnth(), firstOfMonth},
                           {w->controls().NxtMnth(), firstOfMonth.addMonths(1)},
                           {w->controls().PrvMnth(), firstOfMonth}};
    for (const Step& step : months) {
        click(step.button);
        EXPECT_EQ(w->controls().CalenderScrollBar()->value(), step.month.month());
        EXPECT_EQ(w->state().Year, step.month.year());
        calendarShown();
        EXPECT_EQ(w->state().CalenderYear.date(), step.month);
        EXPECT_EQ(w->controls().CalenderGroupBox()->text(), Str(step.month.year()));
    }
    EXPECT_EQ(w->state().drawlogdate.date(), today);  // month steps keep the shown day

    // A year without logs keeps the shown day and starts at January.
    click(w->controls().NxtYr());
    EXPECT_EQ(w->state().Year, today.year() + 1);
    EXPECT_EQ(w->state().drawlogdate.date(), today);
    EXPECT_EQ(w->controls().CalenderScrollBar()->value(), 1);
    // Back, the shown day moves to the year's last day with a log.
    click(w->controls().PrvYr());
    EXPECT_EQ(w->state().Year, today.year());
    EXPECT_EQ(w->state().drawlogdate.date(), dayB);
    EXPECT_EQ(w->controls().CalenderScrollBar()->value(), today.month());
    click(w->controls().PrvYr());
    EXPECT_EQ(w->state().Year, today.year() - 1);
    EXPECT_EQ(w->state().drawlogdate.date(), lastYearsDay);
    EXPECT_EQ(w->controls().CalenderScrollBar()->value(), 6);
    const QImage shown = calendarShown();
    EXPECT_EQ(w->controls().CalenderGroupBox()->text(), Str(today.year() - 1));
    EXPECT_EQ(marksOf(shown, lastYearsDay), "D");

    // A year with nothing of the current user's to show starts at January, whatever month
    // was shown: one with only another user's log, whose day becomes the shown day, ...
    click(w->controls().PrvYr());
    EXPECT_EQ(w->state().Year, today.year() - 2);
    EXPECT_EQ(w->state().drawlogdate.date(), otherUsersDay);
    EXPECT_EQ(w->controls().CalenderScrollBar()->value(), 1);
    calendarShown();
    EXPECT_EQ(w->state().CalenderYear.date(), QDate(today.year() - 2, 1, 1));
    // ... and one with only a deleted log, which keeps the shown day.
    click(w->controls().NxtMnth());
    click(w->controls().NxtMnth());
    ASSERT_EQ(w->controls().CalenderScrollBar()->value(), 3);
    click(w->controls().PrvYr());
    EXPECT_EQ(w->state().Year, today.year() - 3);
    EXPECT_EQ(w->state().drawlogdate.date(), otherUsersDay);
    EXPECT_EQ(w->controls().CalenderScrollBar()->value(), 1);
    calendarShown();
    EXPECT_EQ(w->state().CalenderYear.date(), QDate(today.year() - 3, 1, 1));
    EXPECT_EQ(w->controls().CalenderGroupBox()->text(), Str(today.year() - 3));
    const QString folder = QStringLiteral(LANEWISE_BINARY_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(w->grab().save(folder + "/window1-january-of-a-deleted-year.png"));
}

TEST_F(Window1WiringTest, AResizePlacesEveryControlOnceAndTheFilledWindowIsSaved) {
    steps.clear();
    w->resize(1200, 700);
    flush();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), std::string("SizeObjects")), 1);

    QWidget* content = w->centralWidget();
    const layout::WindowLayout expected =
        layout::SizeObjects(content->size(), w->controls().captionWidths());
    for (const auto& [name, rect] : expected.rectangles()) {
        const QWidget* control = content->findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(control, nullptr) << name;
        const QRect placed(control->mapTo(content, QPoint(0, 0)), control->size());
        if (std::string(name) == "PodConnectLabel") {
            // The status line grows from its place into the free width for a longer text.
            EXPECT_EQ(placed.topLeft(), rect.topLeft());
            EXPECT_EQ(placed.height(), rect.height());
            EXPECT_GE(placed.width(), rect.width());
            EXPECT_LE(placed.width(), std::max(rect.width(), expected.PodConnectRoom));
            // The text the open event wrote there reads whole.
            const auto* label = static_cast<const QLabel*>(control);
            EXPECT_FALSE(label->text().isEmpty());
            EXPECT_LE(QFontMetricsF(label->font()).horizontalAdvance(label->text()), label->width())
                << label->text().toStdString();
            continue;
        }
        EXPECT_EQ(placed, rect) << name;
    }
    EXPECT_EQ(w->pictures().buffer.size(), expected.buffer);
    EXPECT_EQ(w->pictures().weekdaylabel.size(), expected.weekdaylabel);
    EXPECT_EQ(w->pictures().clearchart.size(), expected.clearchart);
    EXPECT_EQ(w->txtsize(), layout::txtsize(content->height()));

    // The calendar paints at the new size and a press still finds its day.
    const QImage shown = calendarShown();
    EXPECT_EQ(shown.size(), expected.Calender.size());
    EXPECT_EQ(marksOf(shown, dayA), "DS");
    pressDay(dayA);
    EXPECT_EQ(w->controls().LogDetails()->rowCount(), 28);

    const QString folder = QStringLiteral(LANEWISE_BINARY_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(w->grab().save(folder + "/window1.png"));
    w->controls().LogPanel()->setValue(2);
    flush();
    ASSERT_TRUE(w->grab().save(folder + "/window1-sets.png"));
}

// A page shows the ends of the months beside it, and a press there makes a day of another
// month the shown day. A resize then shows that day's month of that day's year; with the
// shown day in the month on show it changes nothing, in a year without logs as well.
TEST_F(Window1WiringTest, AResizeShowsTheShownDaysMonthOfItsOwnYear) {
    struct Case {
        const char* what;
        QDate page;     // the first of the month on show when the day is pressed
        QDate pressed;  // the shown day, on that page
        QDate after;    // the first of the month on show after the resize
    };
    const int year = today.year();
    const Case cases[] = {
        {"a December day on the next January's page",
         {year - 1, 1, 1},
         {year - 2, 12, 26},
         {year - 2, 12, 1}},
        {"a January day on the December page before",
         {year - 1, 12, 1},
         {year, 1, 3},
         {year, 1, 1}},
        {"a day of the month on show", firstOfMonth, dayB, firstOfMonth},
        {"a day of the month on show in a year without logs",
         {year + 1, 2, 1},
         {year + 1, 2, 10},
         {year + 1, 2, 1}},
    };
    const auto iso = [](const QDate& date) { return date.toString(Qt::ISODate).toStdString(); };
    QSize size(1150, 680);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Month steps only: they keep the shown day.
        while (calendarShown(), w->state().CalenderYear.date() != c.page) {
            click(w->state().CalenderYear.date() < c.page ? w->controls().NxtMnth()
                                                          : w->controls().PrvMnth());
        }
        pressDay(c.pressed);
        ASSERT_EQ(iso(w->state().drawlogdate.date()), iso(c.pressed));
        size += QSize(10, 10);
        w->resize(size);
        flush();
        EXPECT_EQ(w->controls().CalenderScrollBar()->value(), c.after.month());
        EXPECT_EQ(w->state().Year, c.after.year());
        calendarShown();
        EXPECT_EQ(iso(w->state().CalenderYear.date()), iso(c.after));
        EXPECT_EQ(w->controls().CalenderGroupBox()->text().toStdString(),
                  std::to_string(c.after.year()));
        EXPECT_EQ(iso(w->state().drawlogdate.date()), iso(c.pressed));
    }
}

TEST_F(Window1WiringTest, AWindowClosedDuringADayPressOutlivesThePress) {
    calendarShown();
    QPointer<Window1> window = w;
    // Runs inside the press's first pause.
    QTimer::singleShot(0, &app(), [window] {
        if (window) {
            window->close();
        }
    });
    QTest::mouseClick(w->controls().Calender(), Qt::LeftButton, {}, cellOf(dayA).center());
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isClosing());
    EXPECT_EQ(window->state().drawlogdate.date(), dayA);
    flush();
    EXPECT_TRUE(window.isNull());
}

// Records, in window coordinates, what the given widgets paint, and how many paints.
class PaintedRegions : public QObject {
public:
    explicit PaintedRegions(std::vector<QWidget*> watched) : watched_(std::move(watched)) {
        qApp->installEventFilter(this);
    }
    ~PaintedRegions() override { qApp->removeEventFilter(this); }
    QRegion painted;
    int paints = 0;

    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint &&
            std::find(watched_.begin(), watched_.end(), object) != watched_.end()) {
            auto* widget = static_cast<QWidget*>(object);
            painted += static_cast<QPaintEvent*>(event)->region().translated(
                widget->mapTo(widget->window(), QPoint(0, 0)));
            ++paints;
        }
        return false;
    }

private:
    std::vector<QWidget*> watched_;
};

TEST_F(Window1WiringTest, ADayPressBringsTheChartsToTheFrontWithoutPaintingWhatLiesBeneath) {
    const Window1Controls& c = w->controls();
    calendarShown();
    flush();
    PaintedRegions beneath({w, w->centralWidget(), c.Graphs()});
    QTest::mouseClick(c.Calender(), Qt::LeftButton, {}, cellOf(dayA).center());
    flush();
    EXPECT_EQ(w->state().drawlogdate.date(), dayA);
    // Both charts came to the front in turn and stand where each other stood.
    for (const Canvas* chart : {c.LogGraph(), c.LapGraph()}) {
        const QRect place(chart->mapTo(w, QPoint(0, 0)), chart->size());
        EXPECT_FALSE(beneath.painted.intersects(place)) << chart->objectName().toStdString();
    }
}

// Days whose logs go on the same chart tab: the press paints that tab's chart again, and not
// the tab strip, the option controls beneath it or the window under them, all as they were.
TEST_F(Window1WiringTest, ADayPressEndingOnTheSameChartTabPaintsItsChartAlone) {
    const Window1Controls& c = w->controls();
    pressDay(dayB);
    const int tab = c.Graphs()->value();
    calendarShown();
    flush();
    std::vector<QWidget*> around{w,
                                 w->centralWidget(),
                                 c.Graphs(),
                                 c.Graphs()->tabBar(),
                                 c.GroupBox2(),
                                 c.GroupBox3(),
                                 c.GroupBox4(),
                                 c.ZoomInButton(),
                                 c.ZoomOutButton()};
    for (QWidget* box : c.GroupBox4()->findChildren<QWidget*>()) {
        around.push_back(box);
    }
    QRegion area;
    for (QWidget* widget : around) {
        if (widget != w && widget != w->centralWidget() && widget->isVisible()) {
            area += QRect(widget->mapTo(w, QPoint(0, 0)), widget->size());
        }
    }
    const QRect chartPlace(c.LogGraph()->mapTo(w, QPoint(0, 0)), c.LogGraph()->size());
    PaintedRegions painted(around);
    PaintedRegions chart({c.LogGraph()});
    QTest::mouseClick(c.Calender(), Qt::LeftButton, {}, cellOf(dayA).center());
    flush();
    EXPECT_EQ(w->state().drawlogdate.date(), dayA);
    EXPECT_EQ(c.Graphs()->value(), tab);
    EXPECT_EQ(c.Graphs()->tabBar()->currentIndex(), tab);
    EXPECT_EQ(chart.paints, 1);
    const QRegion beneath = (painted.painted & area) - chartPlace;
    EXPECT_TRUE(beneath.isEmpty())
        << beneath.boundingRect().x() << "," << beneath.boundingRect().y() << " "
        << beneath.boundingRect().width() << "x" << beneath.boundingRect().height();
}

TEST_F(Window1WiringTest, ADayPressPaintsTheLogListsRowsOnceAndNotTheListAroundThem) {
    const Window1Controls& c = w->controls();
    pressDay(dayB);
    const QStringList dayBsLog = listValues();
    ListBox* list = c.LogDetails();
    ASSERT_TRUE(list->isVisible());
    const auto scrollBarPlace = [this, list] {
        const QWidget* bar = list->verticalScrollBar()->parentWidget();
        return QRect(bar->mapTo(w, QPoint(0, 0)), bar->size());
    };
    QRegion scrollBar = scrollBarPlace();
    const QRect listPlace(list->mapTo(w, QPoint(0, 0)), list->size());
    calendarShown();
    flush();
    PaintedRegions around({w, w->centralWidget(), c.LogPanel(), list});
    PaintedRegions rows({list->viewport()});
    QTest::mouseClick(c.Calender(), Qt::LeftButton, {}, cellOf(dayA).center());
    flush();
    // The rows of day A's log took the place of day B's: they were painted, once, and not
    // again when the list laid them out. The list's frame, its panel and the window beneath
    // were not, but under the scroll bar, whose range the rows change.
    EXPECT_NE(listValues(), dayBsLog);
    EXPECT_EQ(rows.paints, 1);
    scrollBar += scrollBarPlace();
    const QRegion aroundRows = (around.painted & listPlace) - scrollBar;
    EXPECT_TRUE(aroundRows.isEmpty()) << aroundRows.rectCount();
}

TEST_F(Window1WiringTest, ThePodIsDrivenByTheWindowsTimersAndItsUsbNotifier) {
    // The open event looked for the pod and made the notifier.
    EXPECT_EQ(podStatus(), languageText(texts::HrConnectNoPod));
    ASSERT_NE(usb, nullptr);
    EXPECT_TRUE(usb->started());
    ASSERT_NE(w->usbNotifier(), nullptr);
    EXPECT_TRUE(w->usbNotifier()->watching());

    EXPECT_TRUE(w->controls().HrConnect()->isActive());
    fire(w->controls().HrConnect());
    EXPECT_EQ(podStatus(), languageText(texts::HrConnectSearching));
    EXPECT_FALSE(w->controls().HrConnect()->isActive());
    fire(w->controls().initialplugin());
    EXPECT_EQ(podStatus(), languageText(texts::InitialPluginPlugPod));

    // A pod arrives whose port cannot be opened, then leaves. The port's lock file is named
    // after it: a name shared with a test in another process could find it locked instead.
    const QString missingPort =
        QStringLiteral("/nonexistent/ttyPOD%1").arg(QCoreApplication::applicationPid());
    ports = {PortInfo{"VEZEZ3410 Lane-Wise Pod", missingPort, {}, {}, {}}};
    usb->plug("Lane-Wise Pod");
    flush();
    EXPECT_EQ(podStatus(), languageText(texts::HrConnectPortNotOpened));
    ports.clear();
    usb->unplug("Lane-Wise Pod");
    flush();
    EXPECT_EQ(podStatus(), languageText(texts::PodRemoved));
    EXPECT_FALSE(w->controls().ChargeLoopTimer()->isActive());

    // A closing window takes no more USB events.
    QPointer<Window1> window = w;
    FakeUsbNotifier* notifier = usb;
    ports = {PortInfo{"VEZEZ3410 Lane-Wise Pod", missingPort, {}, {}, {}}};
    w->close();
    ASSERT_TRUE(window);
    notifier->plug("Lane-Wise Pod");
    EXPECT_EQ(window->controls().PodConnectLabel()->text(), languageText(texts::PodRemoved));
    flush();
    EXPECT_TRUE(window.isNull());
}

}  // namespace
}  // namespace lanewise::testing
