// Hot spots: which points and bars get one, in what order, their text form and the handler.
#include "platform/chartkit/ChartLayout.h"
#include "platform/chartkit/ImageMap.h"
#include "platform/chartkit/XYChart.h"

#include <gtest/gtest.h>
#include <array>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace lanewise::chartkit {
namespace {

// Two layers: visible bars with a hidden copy, and a line of three points.
struct TwoLayers {
    // The bars get their value axis from 0, so the line's values of 5 and 7 sit low in the plot,
    // and every spot lies inside a 600 by 300 picture.
    XYChart chart{600, 300};
    TwoLayers() {
        chart.setPlotArea(100, 40, 400, 220);
        chart.xAxis().setLabels({"Set 1", "Set 2", "Set 3"});
        Layer& bars = chart.addBarLayer(kSide, 0);
        bars.addDataSet({100, 200, 300}, 0x3366FF, QStringLiteral("Distance"));
        // The top byte FF is what hides this set: the layout reports it as not visible and it gets
        // no hot spots, while its values equal those of "Distance", so a spot made from it by
        // mistake would differ by name alone.
        bars.addDataSet({100, 200, 300}, 0xFFF9FF01, QStringLiteral("Hidden"));
        Layer& line = chart.addLineLayer(kSide, 0);
        // The missing middle value leaves the line with two spots instead of three. The name holds
        // a space, an ampersand, an equals sign and a percent sign, so each test that goes through
        // the text form also tests its encoding.
        line.addDataSet({5, kNoValue, 7}, 0x0AB014, QStringLiteral("Eff & speed=1%"))
            .setDataSymbol(kDiamondSymbol, 8, -1, -1, 1);
    }
};

TEST(KitHotSpots, OnePerVisiblePointLayersInOrderLastPointFirst) {
    TwoLayers t;
    const std::vector<HotSpot> spots = t.chart.layout().hotSpots(QStringLiteral("myurl"));
    std::vector<std::pair<QString, QString>> seen;
    for (const HotSpot& h : spots) {
        seen.emplace_back(h.name, h.xLabel);
    }
    // Nine values go in and five spots come out: three for the visible bars, none for the hidden
    // ones and two for the line, whose Set 2 has no value. The layers keep the order they were
    // added in, and only the points inside a data set run backwards.
    const std::vector<std::pair<QString, QString>> expected = {{"Distance", "Set 3"},
                                                               {"Distance", "Set 2"},
                                                               {"Distance", "Set 1"},
                                                               {"Eff & speed=1%", "Set 3"},
                                                               {"Eff & speed=1%", "Set 1"}};
    EXPECT_EQ(seen, expected);
}

// Takes the expected answers from the layout and asks for them through the map's text, so placing,
// writing, parsing and finding must all agree.
TEST(KitHotSpots, TheHandlerHitsPointCentresAndBars) {
    TwoLayers t;
    const ChartLayout l = t.chart.layout();
    ImageMapHandler map(t.chart.getHTMLImageMap(QStringLiteral("myurl"), {}, {}, 0, 0));
    ASSERT_EQ(map.hotSpots().size(), 5u);
    for (const DataSetLayout& d : l.dataSets) {
        if (!d.visible) {
            continue;
        }
        for (const PointLayout& p : d.points) {
            if (!p.valid) {
                continue;
            }
            // A bar is found anywhere in its rectangle, so its middle is asked. A line point's
            // position is fractional and has to be rounded to a pixel first.
            const QPoint centre =
                d.source->kind() == LayerKind::Bar ? p.bar.center() : p.at.toPoint();
            // The answer counts from 1, with 0 for no hit. The call also selects the spot that
            // getKey and getValue then read, so it must come before them.
            ASSERT_GT(map.getHotSpot(centre.x(), centre.y()), 0);
            EXPECT_EQ(map.getValue(4), d.data->name);
            EXPECT_EQ(map.getValue(5).toDouble(), p.value);
            // The point's index counts from 0 and the labels from 1, so index 2 must answer "Set
            // 3".
            EXPECT_EQ(map.getValue(2), QStringLiteral("Set %1").arg(p.index + 1));
        }
    }
    EXPECT_EQ(map.getHotSpot(1, 1), 0);
    // A miss also clears the selection: the name found last in the loop above must not still be
    // readable.
    EXPECT_EQ(map.getValue(4), QString());
}

TEST(KitHotSpots, AHandlerOfTheHotSpotsAnswersAsOneReadFromTheirText) {
    TwoLayers t;
    // The space in the path and the uneven offset make the two ways differ if either is lost in
    // the text.
    const HotSpotList spots = t.chart.getHotSpots(QStringLiteral("my url"), 3, -2);
    const QString text = t.chart.getHTMLImageMap(QStringLiteral("my url"), {}, {}, 3, -2);
    ImageMapHandler direct(spots);
    ImageMapHandler parsed(text);
    ASSERT_EQ(direct.hotSpots().size(), parsed.hotSpots().size());
    for (const HotSpot& h : parsed.hotSpots()) {
        const QPoint c = h.area.center();
        // Both handlers are asked here on purpose, as the answers compared below belong to the
        // spot each one selected last. Where spots overlap, the centre may belong to another spot,
        // but then it must be the same one for both.
        EXPECT_EQ(direct.getHotSpot(c.x(), c.y()), parsed.getHotSpot(c.x(), c.y()));
        // The fields have positions 0 to 5, so 6 checks that both handlers also agree one past the
        // end.
        for (int i = 0; i <= 6; ++i) {
            EXPECT_EQ(direct.getKey(i), parsed.getKey(i));
            EXPECT_EQ(direct.getValue(i), parsed.getValue(i)) << i;
        }
    }
    // The text form made from the hot spots when read is the same text; one given as a
    // text stays as it was given.
    const ImageMapText made(spots);
    EXPECT_EQ(made, text);
    EXPECT_EQ(made.text(), text);
    // Written with an equals sign, so this also needs the conversion from a plain string to stay
    // implicit.
    const ImageMapText given = QStringLiteral("old map");
    EXPECT_EQ(given, QStringLiteral("old map"));
    // A default list, a default text and a handler of a default list all have to count as empty,
    // so callers can pass them on without a check.
    EXPECT_TRUE(ImageMapText(HotSpotList()).isEmpty());
    EXPECT_TRUE(ImageMapText().isEmpty());
    EXPECT_TRUE(ImageMapHandler(HotSpotList()).hotSpots().empty());
}

TEST(KitHotSpots, KeysAndValuesByPosition) {
    TwoLayers t;
    ImageMapHandler map(t.chart.getHTMLImageMap(QStringLiteral("my url"), {}, {}, 0, 0));
    const HotSpot& last = map.hotSpots().back();  // the line's first point
    // Three bar spots come before the line's two, so the last of the list is number 5. The
    // assertion also selects it for the reads below.
    ASSERT_EQ(map.getHotSpot(last.area.center().x(), last.area.center().y()), 5);
    // The positions are fixed, and callers ask by number: moving a field in the text would change
    // what getValue(4) means for all of them.
    const QStringList keys = {"path", "x", "xLabel", "dataSet", "name", "value"};
    const QStringList values = {"my url", "0", "Set 1", "0", "Eff & speed=1%", "5"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(map.getKey(i), keys[i]);
        EXPECT_EQ(map.getValue(i), values[i]);
    }
    EXPECT_EQ(map.getKey(6), QString());
}

TEST(KitHotSpots, TextFormRoundTripsAndIsEncoded) {
    HotSpot h;
    // QRect takes both corners as inside, so this area is 14 by 17 pixels. Its negative left edge
    // checks that the sign survives the text.
    h.area = QRect(QPoint(-3, 4), QPoint(10, 20));
    h.path = QStringLiteral("a&b=c");
    h.x = 12.5;
    h.xLabel = QStringLiteral("Satz 1\nx");
    h.dataSet = 2;
    h.name = QStringLiteral("Fréquence %");
    // The sum is 0.30000000000000004 as a double, not 0.3. It takes 17 significant digits to read
    // back as the same number.
    h.value = 0.1 + 0.2;
    const QString text = imageMapText({h, h});
    // One line break ends each spot. The label holds one too, so if it were written as it is, two
    // spots would give four.
    EXPECT_EQ(text.count(QLatin1Char('\n')), 2);
    EXPECT_FALSE(text.contains(QStringLiteral("a&b")));
    // Neither added line is a whole spot: one has no fields at all, the other two numbers where a
    // rectangle needs four. Both are passed over without spoiling the spots before them.
    const std::vector<HotSpot> back = parseImageMap(text + QStringLiteral("junk\nrect:1,2;x=1\n"));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], h);
}

TEST(KitHotSpots, OffsetsMoveTheAreas) {
    TwoLayers t;
    const std::vector<HotSpot> plain = t.chart.layout().hotSpots(QStringLiteral("u"));
    const std::vector<HotSpot> moved = t.chart.layout().hotSpots(QStringLiteral("u"), 5, -2);
    EXPECT_EQ(moved[0].area, plain[0].area.translated(5, -2));
}

TEST(KitHotSpots, PointsFarBeyondTheScaleKeepWholeSpotsOnTheirSide) {
    // On a fixed scale of 0 to 100 over 200 pixels: 1e7 lies some ten million pixels above
    // the plot, 1e13 past the pixel range; their spots stay whole, beyond the picture on the
    // point's side, and the point within the scale keeps its own.
    const struct {
        // The scale gives two pixels a unit, so 1e13 lies 2e13 pixels away, where an int ends near
        // 2.1e9. Converting such a double to int is undefined in C++, so the position has to be
        // limited before it becomes a pixel.
        const char* name;
        double value;
        bool above;  // else below
    } cases[] = {
        {"a day of 1e7", 1e7, true},
        {"past the pixel range above", 1e13, true},
        {"past the pixel range below", -1e13, false},
        {"near the no-value floor", -1e299, false},
    };
    for (const auto& c : cases) {
        XYChart chart(600, 300);
        chart.setPlotArea(100, 40, 400, 200);
        chart.yAxis().setLinearScale(0, 100);
        chart.addLineLayer(kSide, 0)
            .addDataSet({50, c.value}, 0x0AB014, QStringLiteral("d"))
            .setDataSymbol(kDiamondSymbol, 8, -1, -1, 1);
        // The offsets go both ways because they are added to a position already far out: the sum
        // must neither overflow nor bring the spot back into the picture.
        for (const auto& [dx, dy] : {std::pair{0, 0}, std::pair{3, 10}, std::pair{-3, -10}}) {
            const HotSpotList list = chart.getHotSpots(QStringLiteral("u"), dx, dy);
            const std::vector<HotSpot>& spots = *list;
            ASSERT_EQ(spots.size(), 2u) << c.name;
            // The last point first.
            const QRect far = spots[0].area;
            // A symbol of size 8 reaches 4 pixels to each side of its centre pixel, which makes 9
            // by 9.
            EXPECT_EQ(far.size(), QSize(9, 9)) << c.name;
            if (c.above) {
                EXPECT_LT(far.bottom(), 0) << c.name;
            } else {
                EXPECT_GT(far.top(), 300) << c.name;
            }
            const QPoint near = chart.layout().dataSets[0].points[0].at.toPoint();
            EXPECT_EQ(spots[1].area.center(), near + QPoint(dx, dy)) << c.name;
            // The value 50 is halfway up a plot running from row 40 to row 240, so row 140. The
            // far value must not shift it.
            EXPECT_EQ(near.y(), 140) << c.name;
        }
    }
}

// Two lines of many more points than the chart has pixel columns, on a time axis: a pointer
// finds what it found when every point had its spot, the last point whose square holds the
// pixel, the second line's before the first's at the same point.
struct DenseLines {
    XYChart chart{300, 200};
    static constexpr int kPoints = 3000;
    DenseLines() {
        chart.setPlotArea(40, 20, 240, 160);
        chart.xAxis().setLabelFormat(QStringLiteral("{value|h:nn:ss}"));
        std::vector<double> x, first, second;
        for (int i = 0; i < kPoints; ++i) {
            // The x values run from 0 to 5998 in steps of 2, so 3000 points share 240 pixel
            // columns, about 12 to each. The values repeat every 11 and every 5 points, which
            // makes many points fall on the same pixel.
            x.push_back(i * 2.0);
            first.push_back(120 + (i * 37) % 11);
            second.push_back(100 + (i * 13) % 5);
        }
        Layer& line = chart.addLineLayer(kOverlay, 0);
        line.setXData(x);
        line.addDataSet(first, 0xFF0000, QStringLiteral("Heart rate"));
        line.addDataSet(second, 0x0000FF, QStringLiteral("Strokes"));
    }
};

TEST(KitHotSpots, ADenseLineKeepsOneSpotPerPixelAndThePointerFindsWhatItDid) {
    DenseLines t;
    const ChartLayout l = t.chart.layout();
    ImageMapHandler map(t.chart.getHotSpots(QStringLiteral("myurl")));
    // Points that round to the same pixel have the same square, so only the last of them can ever
    // be found and the others need no spot.
    EXPECT_LT(map.hotSpots().size(), std::size_t(2 * DenseLines::kPoints));
    struct Found {
        QString name;
        double value;
        double x;
    };
    std::vector<std::vector<QPoint>> centres;
    for (const DataSetLayout& d : l.dataSets) {
        centres.emplace_back();
        for (const PointLayout& p : d.points) {
            centres.back().emplace_back(int(std::lround(p.at.x())), int(std::lround(p.at.y())));
        }
    }
    // The plain search the map must match: it walks the points from last to first, so a later
    // point of either line wins over an earlier one. A distance of up to 4 each way is the same 9
    // by 9 square.
    const auto expected = [&](int px, int py) -> std::optional<Found> {
        for (int i = DenseLines::kPoints - 1; i >= 0; --i) {
            for (std::size_t k = 0; k < l.dataSets.size(); ++k) {
                const QPoint c = centres[k][std::size_t(i)];
                if (std::abs(c.x() - px) <= 4 && std::abs(c.y() - py) <= 4) {
                    const PointLayout& p = l.dataSets[k].points[std::size_t(i)];
                    return Found{l.dataSets[k].data->name, p.value, p.x};
                }
            }
        }
        return std::nullopt;
    };
    int hits = 0;
    // A step of 3 is less than the 9 pixels of a square, so no square inside the picture can slip
    // between the pixels asked.
    for (int py = 0; py < 200; py += 3) {
        for (int px = 0; px < 300; px += 3) {
            const std::optional<Found> want = expected(px, py);
            ASSERT_EQ(map.getHotSpot(px, py) > 0, want.has_value()) << px << "," << py;
            if (want) {
                ++hits;
                ASSERT_EQ(map.getValue(4), want->name) << px << "," << py;
                ASSERT_EQ(map.getValue(5).toDouble(), want->value) << px << "," << py;
                ASSERT_EQ(map.getValue(1).toDouble(), want->x) << px << "," << py;
            }
        }
    }
    // Without this the test would also pass if neither side ever found a spot.
    EXPECT_GT(hits, 100);
}

TEST(KitHotSpots, AHotSpotMadeAloneIsTheOneOfTheWholeList) {
    DenseLines t;
    const HotSpotList list = t.chart.getHotSpots(QStringLiteral("myurl"));
    std::vector<HotSpot> alone;
    // Each spot is taken by itself before the whole list is asked for, so at() cannot lean on a
    // list all() has already made.
    for (std::size_t i = 0; i < list->size(); ++i) {
        alone.push_back(list->at(i));
    }
    EXPECT_EQ(alone, list->all());
    EXPECT_EQ(alone.front().xLabel, QStringLiteral("1:39:58"));  // the last point, 5998 s
}

// Hot spots found when asked: nothing is found until the map is asked something, then once
// whichever threads ask at the same time, the same hot spots the layout gives at once; the map
// keeps the layout it finds them from until then, and lets it go after, and needs nothing of
// the chart, which may be gone by then.
TEST(KitHotSpots, HotSpotsFoundWhenAskedAreFoundOnceAndAreTheLayoutsOwn) {
    // Any of these may be the first question a map gets, so each has its own round with a new map.
    const auto asks = std::to_array<std::function<void(const HotSpotMap&)>>({
        [](const HotSpotMap& m) { (void)m.size(); },
        [](const HotSpotMap& m) { (void)m.find(0, 0); },
        [](const HotSpotMap& m) { (void)m.at(0); },
        [](const HotSpotMap& m) { (void)m.all(); },
    });
    TwoLayers t;
    const ChartLayout laidOut = t.chart.layout();
    const std::vector<HotSpot> expected = laidOut.hotSpots(QStringLiteral("myurl"));
    for (std::size_t a = 0; a < asks.size(); ++a) {
        SCOPED_TRACE(a);
        std::atomic<int> found{0};
        // The function keeps references to the counter and the layout, so both are declared before
        // the map and outlive it.
        const HotSpotMap map([&] {
            ++found;
            return laidOut.foundHotSpots(QStringLiteral("myurl"));
        });
        EXPECT_EQ(found, 0);
        std::vector<std::thread> threads;
        for (int k = 0; k < 4; ++k) {
            threads.emplace_back([&] { asks[a](map); });
        }
        // Joining comes before reading the counter, and before the map the threads refer to goes
        // out of scope.
        for (std::thread& thread : threads) {
            thread.join();
        }
        EXPECT_EQ(found, 1);
        EXPECT_EQ(map.all(), expected);
        EXPECT_EQ(found, 1);
    }

    auto gone = std::make_unique<TwoLayers>();
    auto layout = std::make_shared<const ChartLayout>(gone->chart.layout());
    // A weak pointer watches the layout without keeping it alive. The layout is moved into the
    // call below for the same reason: a copy left here would keep it from ever expiring.
    const std::weak_ptr<const ChartLayout> kept = layout;
    const HotSpotList whenAsked = hotSpotsWhenAsked(std::move(layout), QStringLiteral("myurl"));
    gone.reset();
    EXPECT_FALSE(kept.expired());
    ImageMapHandler handler(whenAsked);
    const HotSpot& bar = expected.front();
    EXPECT_EQ(handler.getHotSpot(bar.area.center().x(), bar.area.center().y()), 1);
    EXPECT_EQ(handler.getValue(4), bar.name);
    EXPECT_TRUE(kept.expired());
    // The layout is gone by now, so the list has to answer from the spots it found.
    EXPECT_EQ(whenAsked->all(), expected);
}

}  // namespace
}  // namespace lanewise::chartkit
