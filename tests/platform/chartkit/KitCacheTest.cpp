// What the painter keeps between pictures stays within its budgets of bytes over a long run
// of different charts, large pictures and many texts, and what it paints from them is what
// a chart painted plainly shows.
#include "platform/Parallel.h"
#include "platform/chartkit/ChartPainter.h"
#include "platform/chartkit/PictureBuffers.h"
#include "platform/chartkit/PictureJob.h"
#include "platform/chartkit/XYChart.h"
#include "support/IdleProcessors.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace lanewise::chartkit {
namespace {

// A chart of the given size whose axis title (part of its static layers) names it.
void titled(XYChart& c, int n, const QStringList& labels) {
    c.setPlotArea(80, 40, c.width() - 140, c.height() - 100, kTransparent, -1, -1, 0xC0C0C0,
                  kTransparent);
    c.yAxis().setTitle(QStringLiteral("Chart %1").arg(n));
    c.xAxis().setLabels(labels);
    Layer& line = c.addLineLayer(kSide, 0);
    std::vector<double> values;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        values.push_back(double((i * 37 + n * 11) % 100));
    }
    line.addDataSet(values, 0x3366FF, QStringLiteral("Distance"));
    c.setBackground(0xFFFFFF, kTransparent, 0);
}

// Each painting thread keeps its own: a fresh thread starts with nothing kept.
template <typename Run>
void onFreshThread(Run run) {
    std::thread thread(run);
    thread.join();
}

TEST(KitCaches, StaticLayersOfLargeChartsStayWithinTheirBudget) {
    onFreshThread([] {
        const QStringList labels{"1", "2", "3", "4"};
        for (int n = 0; n < 8; ++n) {
            XYChart c(1600, 1200);
            titled(c, n, labels);
            // The second picture of the same layers keeps them.
            makeChartPicture(c);
            const QImage kept = makeChartPicture(c);
            const PainterCacheUse use = painterCacheUse();
            EXPECT_GT(use.staticLayerBytes, 0) << "chart " << n;
            EXPECT_LE(use.staticLayerBytes, kStaticLayerBudget) << "chart " << n;
            PaintRules plain;
            plain.reuseStaticLayers = false;
            EXPECT_EQ(kept, makeChartPicture(c, plain)) << "chart " << n;
        }
    });
}

// The window's thread, the picture jobs and a thread of its own each paint charts whose layers
// would fill a cache's bound alone: each keeps within its bound and all they keep within the
// process's, the layers used longest ago going first, whoever kept them, and each paints what a
// plain chart shows.
TEST(KitCaches, TheLayersOfEveryThreadAndTheJobsStayWithinOneBudget) {
    const QStringList labels{"1", "2", "3", "4"};
    PaintRules plain;
    plain.reuseStaticLayers = false;
    const auto paintedTwice = [&](int n,
                                  const std::function<QImage(std::shared_ptr<XYChart>)>& paint) {
        auto c = std::make_shared<XYChart>(1000, 800);
        titled(*c, 100 + n, labels);
        // The second picture of the same layers keeps them.
        paint(c);
        EXPECT_EQ(paint(c), makeChartPicture(*c, plain)) << "chart " << n;
    };
    const auto here = [](std::shared_ptr<XYChart> c) { return makeChartPicture(*c); };
    const auto asJob = [](std::shared_ptr<XYChart> c) { return PictureJob::start(c)->picture(); };
    for (int n = 0; n < 5; ++n) {
        paintedTwice(n, here);
    }
    const qint64 windowKept = painterCacheUse().staticLayerBytes;
    EXPECT_GT(windowKept, 0);
    EXPECT_LE(windowKept, kStaticLayerBudget);
    EXPECT_LE(painterCacheUse().staticLayerBytesOfProcess, kStaticLayersOfProcess);
    for (int n = 5; n < 10; ++n) {
        paintedTwice(n, asJob);
    }
    EXPECT_LE(painterCacheUse().staticLayerBytesOfProcess, kStaticLayersOfProcess);
    // A thread that lives on with what it keeps.
    std::promise<void> painted;
    std::promise<void> end;
    std::thread own([&] {
        for (int n = 10; n < 15; ++n) {
            paintedTwice(n, here);
        }
        EXPECT_GT(painterCacheUse().staticLayerBytes, 0);
        painted.set_value();
        end.get_future().wait();
    });
    painted.get_future().wait();
    const PainterCacheUse use = painterCacheUse();
    EXPECT_LE(use.staticLayerBytesOfProcess, kStaticLayersOfProcess);
    EXPECT_LT(use.staticLayerBytes, windowKept) << "the window's layers, used longest ago, stayed";
    end.set_value();
    own.join();
}

// Charts that share their axes and differ in their series, as the choices of a filter do:
// shown in turn, each is the picture it was, within the budget, with a plain chart's pixels.
TEST(KitCaches, ChartsTakingTurnsOnTheSameLayersEachKeepTheirPicture) {
    struct Case {
        const char* name;
        int width;
        int height;
        bool allReused;  // whether every turn's picture fits the budget beside its layers
    };
    const Case cases[] = {{"small", 600, 300, true}, {"large", 1600, 1200, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        onFreshThread([&k] {
            const QStringList labels{"1", "2", "3", "4", "5", "6"};
            const auto choice = [&](int n) {
                auto c = std::make_unique<XYChart>(k.width, k.height);
                titled(*c, n, labels);
                c->yAxis().setTitle(QStringLiteral("Every choice"));
                c->yAxis().setLinearScale(0, 100, 20);
                return c;
            };
            constexpr int kChoices = 5;
            PaintRules plain;
            plain.reuseStaticLayers = false;
            for (int round = 0; round < 3; ++round) {
                const qint64 reusedBefore = painterCacheUse().picturesReused;
                for (int n = 0; n < kChoices; ++n) {
                    const auto c = choice(n);
                    EXPECT_EQ(makeChartPicture(*c), makeChartPicture(*c, plain))
                        << "round " << round << ", choice " << n;
                    EXPECT_LE(painterCacheUse().staticLayerBytes, kStaticLayerBudget);
                }
                const qint64 reused = painterCacheUse().picturesReused - reusedBefore;
                if (round == 2 && k.allReused) {
                    EXPECT_EQ(reused, kChoices);
                }
            }
        });
    }
}

// A large window's chart turned between four faces of its own layers and series, as the
// smoothing and the layer box turn the progress chart: once each face has been seen twice,
// every turn is the picture it was, none painted again.
TEST(KitCaches, FourFacesOfALargeWindowsChartAreEachKept) {
    onFreshThread([] {
        const QStringList labels{"1", "2", "3", "4", "5", "6"};
        constexpr int kFaces = 4;
        for (int round = 0; round < 4; ++round) {
            const qint64 reusedBefore = painterCacheUse().picturesReused;
            for (int face = 0; face < kFaces; ++face) {
                XYChart c(1461, 412);
                titled(c, face, labels);
                makeChartPicture(c);
                EXPECT_LE(painterCacheUse().staticLayerBytes, kStaticLayerBudget);
            }
            if (round >= 2) {
                EXPECT_EQ(painterCacheUse().picturesReused - reusedBefore, kFaces)
                    << "round " << round;
            }
        }
    });
}

// A chart come back to before its layers are drawn, as the zoom out comes back to the chart
// shown before the zoom and its pans, is the picture it was, with a plain chart's pixels; one
// painted again at once has its layers drawn, for the pictures likely to follow on them.
TEST(KitCaches, AChartComeBackToBeforeItsLayersAreDrawnIsThePictureItWas) {
    struct Case {
        const char* name;
        int between;  // charts of other layers painted in between
        bool reused;
    };
    const Case cases[] = {
        {"after another", 1, true}, {"after a pan's few", 3, true}, {"at once", 0, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        onFreshThread([&k] {
            const QStringList labels{"1", "2", "3", "4", "5", "6"};
            XYChart shown(1461, 412);
            titled(shown, 0, labels);
            PaintRules plain;
            plain.reuseStaticLayers = false;
            const QImage first = makeChartPicture(shown);
            for (int n = 1; n <= k.between; ++n) {
                XYChart other(1461, 412);
                titled(other, n, labels);
                makeChartPicture(other);
            }
            const qint64 reusedBefore = painterCacheUse().picturesReused;
            const qint64 layersBefore = painterCacheUse().staticLayerBytes;
            const QImage again = makeChartPicture(shown);
            EXPECT_EQ(again, makeChartPicture(shown, plain));
            EXPECT_EQ(painterCacheUse().picturesReused - reusedBefore, k.reused ? 1 : 0);
            EXPECT_EQ(again.constBits() == first.constBits(), k.reused);
            EXPECT_EQ(painterCacheUse().staticLayerBytes > layersBefore, !k.reused);
        });
    }
}

// The last pictures each cache keeps of charts whose layers it has seen once count to the
// process's budget beside the layers: a thread's four large ones and the jobs' four more would
// pass it, so the one used longest ago goes (and is painted again when come back to), while the
// thread's latest is still the picture it was.
TEST(KitCaches, PicturesPaintedWithoutLayersCountToTheProcesssBudget) {
    const QStringList labels{"1", "2", "3", "4"};
    constexpr int kEach = 4;  // the pictures a cache keeps without layers
    const auto chart = [&](int n) {
        auto c = std::make_shared<XYChart>(2000, 1100);  // 8.8 MB a picture
        titled(*c, 200 + n, labels);
        return c;
    };
    PaintRules plain;
    plain.reuseStaticLayers = false;
    std::promise<void> painted;
    std::promise<void> jobsPainted;
    std::thread own([&] {
        std::vector<std::shared_ptr<XYChart>> charts;
        for (int n = 0; n < kEach; ++n) {
            charts.push_back(chart(n));
            makeChartPicture(*charts.back());
        }
        EXPECT_EQ(painterCacheUse().staticLayerBytes, 0) << "no layers drawn yet";
        EXPECT_GE(painterCacheUse().staticLayerBytesOfProcess, kEach * 2000 * 1100 * 4);
        painted.set_value();
        jobsPainted.get_future().wait();
        EXPECT_LE(painterCacheUse().staticLayerBytesOfProcess, kStaticLayersOfProcess);
        const auto reusedAgain = [&](const XYChart& c) {
            const qint64 before = painterCacheUse().picturesReused;
            EXPECT_EQ(makeChartPicture(c), makeChartPicture(c, plain));
            return painterCacheUse().picturesReused - before;
        };
        // One painted again at once would have its layers drawn: another in between.
        XYChart small(300, 200);
        titled(small, 299, labels);
        makeChartPicture(small);
        EXPECT_EQ(reusedAgain(*charts[kEach - 1]), 1) << "the latest is kept";
        EXPECT_EQ(reusedAgain(*charts[0]), 0) << "the one used longest ago went";
        EXPECT_LE(painterCacheUse().staticLayerBytesOfProcess, kStaticLayersOfProcess);
    });
    painted.get_future().wait();
    for (int n = kEach; n < 2 * kEach; ++n) {
        const auto c = chart(n);
        EXPECT_EQ(PictureJob::start(c)->picture(), makeChartPicture(*c, plain)) << "job " << n;
        EXPECT_LE(painterCacheUse().staticLayerBytesOfProcess, kStaticLayersOfProcess);
    }
    jobsPainted.set_value();
    own.join();
}

// A large window's chart of many points, painted in strips on the pool's threads again and
// again with its series moved on, as a stroke filter or a pan paints it: its picture and
// strips are painted on buffers a picture before let go, so that however many pictures are
// painted, no more buffers are taken afresh than one picture and its strips hold at once.
// (Without its layers kept, so that no picture is held between rounds.)
TEST(KitCaches, PicturesPaintedInStripsTakeNoFreshBuffers) {
    // Painted in strips however busy the machine is.
    const lanewise::testing::ProcessorsStandingIdle idle(
        lanewise::testing::ProcessorsStandingIdle::kAll);
    onFreshThread([] {
        PaintRules noLayers;
        noLayers.reuseStaticLayers = false;
        const qint64 madeBefore = pictureBufferUse().made;
        for (int round = 0; round < 12; ++round) {
            XYChart c(1461, 412);
            c.setPlotArea(80, 40, 1321, 312, kTransparent, -1, -1, 0xC0C0C0, kTransparent);
            c.yAxis().setLinearScale(0, 100, 20);
            c.xAxis().setLinearScale(0, 2000, 200);
            std::vector<double> xs, values;
            for (int i = 0; i < 2000; ++i) {
                xs.push_back(i);
                values.push_back(double((i * 37 + round * 11) % 100));
            }
            Layer& line = c.addLineLayer(kSide, 0);
            line.addDataSet(values, 0x3366FF, QStringLiteral("Distance"))
                .setDataSymbol(kDiamondSymbol, 7, -1, -1, 1);
            line.setXData(xs);
            c.setBackground(0xFFFFFF, kTransparent, 0);
            EXPECT_FALSE(makeChartPicture(c, noLayers).isNull());
        }
        EXPECT_LE(pictureBufferUse().made - madeBefore, 1 + parallelThreads());
    });
}

TEST(KitCaches, MeasuredTextsStayWithinTheirBudget) {
    onFreshThread([] {
        qint64 most = 0;
        for (int n = 0; n < 80; ++n) {
            QStringList labels;
            for (int i = 0; i < 40; ++i) {
                labels << QStringLiteral("%1 %2 ").arg(n).arg(i).repeated(80);
            }
            XYChart c(600, 300);
            titled(c, n, labels);
            makeChartPicture(c);
            most = std::max(most, painterCacheUse().textMeasureBytes);
            EXPECT_LE(painterCacheUse().textMeasureBytes, kTextMeasureBudget) << "chart " << n;
        }
        // The texts are kept as long as they fit.
        EXPECT_GT(most, kTextMeasureBudget / 2);
    });
}

}  // namespace
}  // namespace lanewise::chartkit
