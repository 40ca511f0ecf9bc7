// Pictures painted on the chart kit's own thread while the caller goes on: each is the picture
// the caller's thread paints of the same chart, pixel for pixel, whether its texts were first
// measured there or here, and however many wait at once; the chart stays alive while painted;
// a window waiting for a job that thread has not begun paints it itself.
#include "platform/chartkit/ChartPainter.h"
#include "platform/chartkit/PaintingThreads.h"
#include "platform/chartkit/PictureJob.h"
#include "platform/chartkit/XYChart.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

namespace lanewise::chartkit {
namespace {

// A laps chart's kinds of content: zone bands and their names repeated, set marks with turned
// names on top, a dense line, a line with symbols, and bars.
std::shared_ptr<XYChart> chart(int points, double labelSize) {
    auto c = std::make_shared<XYChart>(700, 300);
    c->setPlotArea(80, 20, 560, 240, kTransparent, -1, -1, 0xC0C0C0, kTransparent);
    c->yAxis().setTitle(QStringLiteral("Herzfrequenz\n(S/min)"), {}, labelSize);
    c->xAxis().setTitle(QStringLiteral("Durée"), {}, labelSize);
    for (int set = 0; set < 3; ++set) {
        c->yAxis().addZone(100, 140, 0xCC15C238);
        c->yAxis()
            .addMark(120, 0xFFFFFF, QStringLiteral("Zone 2"), {}, labelSize)
            .setDrawOnTop(false);
        c->xAxis()
            .addMark(points * (set + 1) / 4.0, 0x333399, QStringLiteral("Set %1").arg(set + 1))
            .setLineWidth(2)
            .setFontAngle(90, false);
    }
    std::vector<double> heart;
    std::vector<double> laps;
    for (int i = 0; i < points; ++i) {
        heart.push_back(120 + 30 * std::sin(i * 0.05));
        laps.push_back(i % 7 == 0 ? 90 + i % 13 : 80);
    }
    c->addLineLayer(kSide, 0).addDataSet(heart, 0xFF2A00, QStringLiteral("Heart rate"));
    c->addLineLayer(kSide, 0)
        .addDataSet(laps, 0x3366FF, QStringLiteral("Laps"))
        .setDataSymbol(kDiamondSymbol, 7, -1, -1, 1);
    c->addBarLayer(kSide, 0).addDataSet({40, 60, 50}, 0x80FF9966, QStringLiteral("Rest"));
    return c;
}

TEST(KitPictureJob, PaintsThePictureTheCallersThreadPaints) {
    struct Case {
        int points;
        double labelSize;
    };
    const Case cases[] = {{12, 8}, {600, 9.5}, {6000, 7}};
    for (const Case& c : cases) {
        const std::shared_ptr<XYChart> shown = chart(c.points, c.labelSize);
        // Painted there first, before its texts were ever measured here, then here.
        const QImage painted = PictureJob::start(shown)->picture();
        EXPECT_EQ(painted, makeChartPicture(*shown)) << c.points << " points";
        EXPECT_EQ(PictureJob::start(shown)->picture(), painted) << c.points << " points";
    }
}

// The layout a job painted from and the hot spots it found are the chart's own: its metrics
// and every hot spot, as laid out here; without an address it finds none.
TEST(KitPictureJob, TheLayoutAndHotSpotsMadeThereAreTheChartsOwn) {
    for (const int points : {12, 6000}) {
        SCOPED_TRACE(points);
        const std::shared_ptr<XYChart> shown = chart(points, 8);
        const std::shared_ptr<PictureJob> job = PictureJob::start(shown, QStringLiteral("at"));
        const JobResult& made = job->result();
        const ChartLayout here = shown->layout();
        ASSERT_TRUE(made.layout);
        EXPECT_EQ(made.layout->chartMetrics(), here.chartMetrics());
        ASSERT_TRUE(made.hotSpots);
        EXPECT_EQ(made.hotSpots->all(), here.hotSpotList(QStringLiteral("at"))->all());
        EXPECT_FALSE(made.hotSpots->all().empty());
        EXPECT_EQ(made.picture, makeChartPicture(here));
        EXPECT_FALSE(PictureJob::start(shown)->result().hotSpots);
    }
}

TEST(KitPictureJob, JobsWaitingAtOnceKeepTheirChartsUntilPainted) {
    std::vector<std::shared_ptr<PictureJob>> jobs;
    std::vector<QImage> expected;
    for (int k = 0; k < 6; ++k) {
        std::shared_ptr<XYChart> c = chart(100 + 500 * k, 8);
        expected.push_back(makeChartPicture(*c));
        jobs.push_back(PictureJob::start(std::move(c)));
    }
    // The jobs alone hold their charts now.
    for (std::size_t k = 0; k < jobs.size(); ++k) {
        EXPECT_EQ(jobs[k]->picture(), expected[k]) << k;
        // Asked again, the same picture.
        EXPECT_EQ(jobs[k]->picture(), expected[k]) << k;
    }
}

// The pictures' thread busy with another job when the window asks for its picture: the
// window's thread paints it itself rather than wait behind that job, the same picture, and
// keeps nothing of it, however often it comes to paint the same chart so.
TEST(KitPictureJob, APictureNotBegunBehindAnotherJobIsPaintedByTheWaitingWindow) {
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    // A chart of its own, whose layers no other test left here.
    const std::shared_ptr<XYChart> shown = chart(600, 8.25);
    const QImage expected = makeChartPicture(*shown);
    std::promise<void> begun;
    std::promise<void> release;
    std::promise<void> ended;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> blocked{true};
    ASSERT_TRUE(postToPaintingThread(0, [&, released] {
        begun.set_value();
        released.wait_for(std::chrono::seconds(10));
        blocked = false;
        ended.set_value();
    }));
    begun.get_future().wait();
    const qint64 keptHere = painterCacheUse().staticLayerBytes;
    std::vector<QImage> pictures;
    for (int k = 0; k < 3; ++k) {
        pictures.push_back(PictureJob::start(shown)->picture());
    }
    EXPECT_TRUE(blocked) << "the picture waited for the job before it";
    EXPECT_EQ(painterCacheUse().staticLayerBytes, keptHere);
    release.set_value();
    ended.get_future().wait();
    for (const QImage& picture : pictures) {
        EXPECT_EQ(picture, expected);
    }
}

// The pictures' thread woken for a job but held before it takes it, as a thread that has not
// got a processor yet is: the window's thread waiting for it paints it itself, the same picture,
// rather than wait for that thread. Let go, the pictures' thread leaves the job, done once, and
// goes on with the next.
struct Held {
    std::mutex lock;
    std::condition_variable changed;
    bool reached = false;
    bool letGo = false;
    bool timedOut = false;
};
Held& held() {
    static Held h;
    return h;
}
void holdThePicturesThread(int which) {
    if (which != 0) {
        return;
    }
    Held& h = held();
    std::unique_lock locked(h.lock);
    h.reached = true;
    h.changed.notify_all();
    h.timedOut = !h.changed.wait_for(locked, std::chrono::seconds(10), [&] { return h.letGo; });
}

TEST(KitPictureJob, AJobNoThreadHasBegunIsPaintedByTheWaitingWindow) {
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    const std::shared_ptr<XYChart> shown = chart(600, 8);
    const QImage expected = makeChartPicture(*shown);
    Held& h = held();
    setPaintingThreadGate(holdThePicturesThread);
    const std::shared_ptr<PictureJob> job = PictureJob::start(shown, QStringLiteral("at"));
    {
        std::unique_lock locked(h.lock);
        ASSERT_TRUE(
            h.changed.wait_for(locked, std::chrono::seconds(60), [&] { return h.reached; }));
    }
    const QImage picture = job->picture();
    {
        const std::lock_guard locked(h.lock);
        EXPECT_FALSE(h.timedOut) << "the window waited for the held pictures' thread";
        h.letGo = true;
        h.changed.notify_all();
    }
    setPaintingThreadGate(nullptr);
    EXPECT_EQ(picture, expected);
    ASSERT_TRUE(job->result().hotSpots);
    EXPECT_EQ(job->result().hotSpots->all(),
              shown->layout().hotSpotList(QStringLiteral("at"))->all());
    // The job handed to the pictures' thread is over (run again, it would have thrown there):
    // the next one is that thread's.
    std::promise<bool> next;
    std::future<bool> ran = next.get_future();
    ASSERT_TRUE(postToPaintingThread(0, [&] { next.set_value(onPaintingThread(0)); }));
    ASSERT_EQ(ran.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_TRUE(ran.get());
    EXPECT_EQ(PictureJob::start(shown)->picture(), expected);
}

// Charts replaced before the pictures' thread came to their jobs: the jobs let go of are never
// painted, and the one still taken is painted once, by that thread.
std::atomic<const XYChart*> counted[4];
std::atomic<int> paints[4];
void countPaint(const XYChart* painted) {
    for (int k = 0; k < 4; ++k) {
        if (counted[k].load() == painted) {
            paints[k].fetch_add(1);
        }
    }
}

TEST(KitPictureJob, AJobLetGoOfBeforeItWasBegunIsNotPainted) {
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    std::vector<std::shared_ptr<XYChart>> charts;
    for (int k = 0; k < 4; ++k) {
        charts.push_back(chart(300 + 100 * k, 8));
        counted[k] = charts.back().get();
        paints[k] = 0;
    }
    const QImage expected = makeChartPicture(*charts[3]);
    Held& h = held();
    {
        const std::lock_guard locked(h.lock);
        h.reached = false;
        h.letGo = false;
    }
    setPictureJobSeam(countPaint);
    setPaintingThreadGate(holdThePicturesThread);
    // The first held as it wakes, the others queued behind it.
    std::shared_ptr<PictureJob> shown = PictureJob::start(charts[0]);
    {
        std::unique_lock locked(h.lock);
        ASSERT_TRUE(
            h.changed.wait_for(locked, std::chrono::seconds(60), [&] { return h.reached; }));
    }
    for (int k = 1; k < 4; ++k) {
        shown = PictureJob::start(charts[k]);
    }
    {
        const std::lock_guard locked(h.lock);
        h.letGo = true;
        h.changed.notify_all();
    }
    setPaintingThreadGate(nullptr);
    // Whatever it was given before is done once this is.
    std::promise<void> next;
    ASSERT_TRUE(postToPaintingThread(0, [&] { next.set_value(); }));
    ASSERT_EQ(next.get_future().wait_for(std::chrono::seconds(60)), std::future_status::ready);
    const int takenPaints = paints[3].load();
    EXPECT_EQ(shown->picture(), expected);
    setPictureJobSeam(nullptr);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(paints[k].load(), 0) << "replaced chart " << k;
    }
    EXPECT_EQ(takenPaints, 1) << "painted by the pictures' thread before it was asked for";
    EXPECT_EQ(paints[3].load(), 1);
    for (std::atomic<const XYChart*>& c : counted) {
        c = nullptr;
    }
}

}  // namespace
}  // namespace lanewise::chartkit
