// The technique chart painted ahead on a pool thread, or on the asking thread when no
// thread can be had, is the chart drawn there at once: the same pixels, hot spots and
// chart metrics.
#include "SessionFixtures.h"
#include "TrendFixtures.h"
#include "charts/trends/TechniqueAhead.h"
#include "charts/trends/TrendCharts.h"
#include "platform/chartkit/ChartPainter.h"
#include "support/ChartProbe.h"

#include <gtest/gtest.h>
#include <QThreadPool>
#include <condition_variable>
#include <mutex>

namespace lanewise::testing {
namespace {

class TechniqueAheadTest : public WithLanguageTable {
protected:
    // Three weeks of swims, every third day with a second log.
    static charts::DailyTechnique days() {
        Store store;
        const QDate first(2024, 2, 1);
        for (int i = 0; i < 21; ++i) {
            store.addLog(first.addDays(i), storedSwim(1 + i % 3));
            // Days 0, 3 ... 18 get a second log, so 21 days hold 28 logs and seven days have two
            // swims to bring together.
            if (i % 3 == 0) {
                store.addLog(first.addDays(i), storedSwim(2, 1, "Back"));
            }
        }
        return charts::collectDailyTechnique(store, {1, QString(), true});
    }

    static charts::TrendChartOptions options(bool smoothed) {
        charts::TrendChartOptions o;
        o.RadioButton1 = smoothed;
        o.RadioButton2 = !smoothed;
        o.canvas = QSize(700, 420);
        return o;
    }
};

// Holds the pool's only thread until let go.
class Blocker {
public:
    // Returns only once the job is running, so the pool's thread is surely taken when the caller
    // goes on.
    void hold(QThreadPool& pool) {
        pool.start([this] {
            std::unique_lock lock(m_);
            held_ = true;
            cv_.notify_all();
            // Waiting gives up the mutex, which lets hold() see held_ and release() set released_.
            // The condition also covers a release that comes first and a wake without cause.
            cv_.wait(lock, [this] { return released_; });
        });
        std::unique_lock lock(m_);
        cv_.wait(lock, [this] { return held_; });
    }
    // Does no harm when nothing is held, so the test calls it in every case.
    void release() {
        const std::lock_guard lock(m_);
        released_ = true;
        cv_.notify_all();
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool held_ = false;
    bool released_ = false;
};

TEST_F(TechniqueAheadTest, PaintsWhatTheChartDrawnAtOnceShows) {
    enum class Where { Pool, NoPool, PoolBusy };
    const struct {
        const char* name;
        Where where;
        bool smoothed;
    } cases[] = {
        {"technique-ahead-pool-raw", Where::Pool, false},
        {"technique-ahead-pool-smoothed", Where::Pool, true},
        {"technique-ahead-no-pool", Where::NoPool, false},
        {"technique-ahead-pool-busy", Where::PoolBusy, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const charts::TrendChartOptions o = options(c.smoothed);
        const auto chart = charts::buildTechniqueChart(days(), o);
        const chartkit::ChartLayout atOnce = chart->layout();
        const QImage picture = chartkit::makeChartPicture(atOnce);

        Blocker blocker;  // outlives the pool, which waits for the thread it holds
        QThreadPool pool;
        // With one thread at most, a single held job is enough to make the pool busy.
        pool.setMaxThreadCount(1);
        if (c.where == Where::PoolBusy) {
            blocker.hold(pool);
        }
        const auto ahead =
            charts::TechniqueAhead::start(days(), o, c.where == Where::NoPool ? nullptr : &pool);
        EXPECT_EQ(ahead->onPool(), c.where == Where::Pool);
        // Asked for while the blocker still holds the thread: in the busy case the picture must
        // come from this thread, or the call would wait for ever.
        const charts::PaintedTechnique& painted = ahead->painted();
        // Let go before the checks that can leave the test early, as the pool's destructor waits
        // for its running jobs.
        blocker.release();
        // A second call hands back the same object, not a new painting.
        EXPECT_EQ(&ahead->painted(), &painted);

        keepPicture(painted.picture, QString::fromLatin1(c.name));
        EXPECT_EQ(painted.picture.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(painted.picture, picture);
        // Spots are read through this pointer below, so a null one ends the test here. The check
        // for emptiness keeps two empty image maps from passing as equal.
        ASSERT_TRUE(painted.laidOut.spots);
        EXPECT_FALSE(painted.laidOut.spots->empty());
        EXPECT_EQ(chartkit::imageMapText(*painted.laidOut.spots),
                  chartkit::imageMapText(atOnce.hotSpots(QStringLiteral("myurl"))));
        EXPECT_EQ(painted.laidOut.metrics, atOnce.chartMetrics());
        EXPECT_EQ(painted.laidOut.options, o);
    }
}

}  // namespace
}  // namespace lanewise::testing
