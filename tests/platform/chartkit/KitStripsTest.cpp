// A picture of many points painted in strips on the processors that stand idle, or by its
// caller alone where fewer than two do, told by the buffers it takes: one for the picture, and
// one for each strip painted beside it.
#include "platform/Parallel.h"
#include "platform/chartkit/ChartLayout.h"
#include "platform/chartkit/ChartPainter.h"
#include "platform/chartkit/PictureBuffers.h"
#include "platform/chartkit/XYChart.h"
#include "support/IdleProcessors.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <thread>
#include <vector>

namespace lanewise::chartkit {
namespace {

// A large window's chart of `count` points with symbols: wide enough, and of points enough, for
// a strip on each of eight threads.
void chartOfPoints(XYChart& c, int count) {
    c.setPlotArea(80, 40, 1321, 312, kTransparent, -1, -1, 0xC0C0C0, kTransparent);
    c.yAxis().setLinearScale(0, 100, 20);
    c.xAxis().setLinearScale(0, count, count / 10);
    std::vector<double> xs, values;
    for (int i = 0; i < count; ++i) {
        xs.push_back(i);
        values.push_back(double((i * 37) % 100));
    }
    Layer& line = c.addLineLayer(kSide, 0);
    line.addDataSet(values, 0x3366FF, QStringLiteral("Distance"))
        .setDataSymbol(kDiamondSymbol, 7, -1, -1, 1);
    line.setXData(xs);
    c.setBackground(0xFFFFFF, kTransparent, 0);
}

qint64 buffersTaken() {
    const PictureBufferUse use = pictureBufferUse();
    return use.reused + use.made;
}

// Where fewer than two of the process's processors stood idle, its caller's own and one for a
// helper, a helper would wait its turn behind another program and hold the whole picture: the
// caller paints it alone. Otherwise it has a strip for each processor that stood idle, up to
// three for a chart of some thousands of points and up to the threads a call spreads over for
// one of hundreds of thousands; a chart of fewer points than strips pay for is painted alone
// however many stand idle, unless its lines are long and smoothed (a thousand points swinging
// across the plot, as a zoomed chart's do, cost more than the strips' own work), and one of a
// quarter of a million or more in as many strips as the process has processors however few stand
// idle, each strip's share of its points so large that a helper behind another program still ends
// it long before the caller alone. Painted afresh, every strip takes a buffer; on the chart's
// layers, the first strip is painted in the picture itself. The pixels are the same.
TEST(KitStrips, AsManyAsTheProcessorsThatStandIdleAndNoneForFewerThanTwo) {
    const int most = parallelThreads();
    if (most < 2) {
        GTEST_SKIP() << "one processor: no picture is painted in strips";
    }
    struct Chart {
        int points;
        int mostStrips;          // 0: painted plainly however many processors stand idle
        bool idleOrNot = false;  // in mostStrips however many stand idle
    };
    for (const Chart& size :
         {Chart{int(kStripsFrom) - 1000, 0}, Chart{1000, std::min(kFewWaitedForThreads, most)},
          Chart{int(kStripsFrom) + 2000, std::min(kFewWaitedForThreads, most)},
          Chart{int(kParallelPoints) + 4000, most},
          Chart{int(kEveryProcessorPoints) + 4000, most, true}}) {
        SCOPED_TRACE(::testing::Message() << size.points << " points");
        XYChart chart(1461, 412);
        chartOfPoints(chart, size.points);
        PaintRules plain;
        plain.paintInStrips = false;
        plain.reuseStaticLayers = false;
        const QImage once = makeChartPicture(chart, plain);
        struct Case {
            int idle;
            int strips;  // 0: painted plainly
        };
        lanewise::testing::ProcessorsStandingIdle idle(0);
        for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 2}, Case{3, std::min(3, most)},
                              Case{idle.kAll, size.mostStrips}}) {
            SCOPED_TRACE(::testing::Message() << c.idle << " idle");
            idle.set(c.idle);
            // A thread of its own: no layers kept from another case.
            std::thread([&] {
                for (const bool onLayers : {false, true}) {
                    SCOPED_TRACE(onLayers ? "on its layers" : "afresh");
                    PaintRules rules;
                    rules.reuseStaticLayers = onLayers;
                    rules.repaintChangedSeries = false;
                    // The first picture is painted afresh, the second draws the layers too.
                    makeChartPicture(chart, rules);
                    makeChartPicture(chart, rules);
                    const qint64 before = buffersTaken();
                    EXPECT_EQ(makeChartPicture(chart, rules), once);
                    const qint64 taken = buffersTaken() - before;
                    const int strips =
                        size.idleOrNot ? size.mostStrips : std::min(c.strips, size.mostStrips);
                    if (strips == 0) {
                        EXPECT_EQ(taken, 1);
                    } else {
                        EXPECT_EQ(taken, onLayers ? strips : 1 + strips);
                    }
                }
            }).join();
        }
    }
}

}  // namespace
}  // namespace lanewise::chartkit
