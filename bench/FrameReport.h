#pragma once
// Chart steps in frames and against their floors. Each step prints its time, its frames of
// 16 ms (wall time) and its ratio to the floor measured in the same run: the same step with
// its charts' points drawn as plainly as QPainter can, a 1 px polyline without smoothing,
// in place of their pictures; and its ratio to its literal floor, those polylines alone. A step's
// floor is the benchmark of the same name with
// "/floor" after it. The drawing alone, against the same layouts drawn as floors, is the
// step's name with "/draw" and "/draw/floor".
//
// The median over repetitions is used when there are any, so one slow run does not decide;
// the reporter works with --benchmark_report_aggregates_only too.

#include "Aims.h"
#include "MedianReport.h"
#include "platform/chartkit/ChartLayout.h"

#include <benchmark/benchmark.h>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace lanewise::bench {

inline constexpr double kFrameSeconds = 0.016;

// The floor: every data set's valid points as one 1 px polyline, no smoothing.
inline QImage floorPicture(const chartkit::ChartLayout& l) {
    QImage image(std::max(1, l.chart.width()), std::max(1, l.chart.height()),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    std::vector<QPointF> points;
    for (const chartkit::DataSetLayout& d : l.dataSets) {
        points.clear();
        for (const chartkit::PointLayout& pt : d.points) {
            if (pt.valid) {
                points.push_back(pt.at);
            }
        }
        p.setPen(QPen(QColor(d.colour.r, d.colour.g, d.colour.b), 1));
        p.drawPolyline(points.data(), int(points.size()));
    }
    return image;
}

// The literal floor of a step: its charts' points and nothing else. Each chart the step shows
// is kept as its valid points, a 1 px polyline a data set, and drawing them into pictures of
// the charts' sizes, made beforehand, is all that is timed. A step's literal floor is the
// benchmark of the step's name with "/literal" after it.
struct LiteralChart {
    QSize size;
    std::vector<std::pair<QColor, std::vector<QPointF>>> lines;
};

inline LiteralChart literalChart(const chartkit::ChartLayout& l) {
    LiteralChart chart{QSize(std::max(1, l.chart.width()), std::max(1, l.chart.height())), {}};
    for (const chartkit::DataSetLayout& d : l.dataSets) {
        std::vector<QPointF> points;
        for (const chartkit::PointLayout& pt : d.points) {
            if (pt.valid) {
                points.push_back(pt.at);
            }
        }
        chart.lines.emplace_back(QColor(d.colour.r, d.colour.g, d.colour.b), std::move(points));
    }
    return chart;
}

class LiteralFloor {
public:
    std::vector<LiteralChart> charts;

    // The pictures, once the charts are in.
    void prepare() {
        pictures_.clear();
        for (const LiteralChart& c : charts) {
            QImage picture(c.size, QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::white);
            pictures_.push_back(std::move(picture));
        }
    }

    void draw() {
        for (std::size_t i = 0; i < charts.size(); ++i) {
            QPainter p(&pictures_[i]);
            p.setRenderHint(QPainter::Antialiasing, false);
            for (const auto& [colour, points] : charts[i].lines) {
                p.setPen(QPen(colour, 1));
                p.drawPolyline(points.data(), int(points.size()));
            }
        }
    }

    const QImage* picture() const { return pictures_.empty() ? nullptr : &pictures_.front(); }

private:
    std::vector<QImage> pictures_;
};

// Seconds per iteration of every benchmark, by name, and the table of steps at the end.
class FrameReporter : public MedianReporter {
public:
    // Every step: its time, frames and ratio to its floor, and whether it meets its aim of a
    // frame and, where floorsAim is above 0, of that many floors (the steps named in
    // heldToFloors only, where some are: the others are parts of a step, measured apart to see
    // where its time goes); where the step's drawing alone is measured too (the benchmark of the
    // step's name with "/draw", and its floor "/draw/floor"), that drawing's time and its ratio
    // to the same layouts drawn as floors.
    void printSteps(double floorsAim = 0, const std::vector<std::string>& heldToFloors = {}) const {
        std::printf("\n%-30s %9s %7s %9s %8s %10s %9s %-14s %9s %8s\n", "step", "ms", "frames",
                    "floor ms", "x floor", "literal ms", "x literal", "aim", "draw ms", "x floor");
        const auto endsWith = [](const std::string& name, const char* end) {
            const std::size_t n = std::char_traits<char>::length(end);
            return name.size() > n && name.compare(name.size() - n, n, end) == 0;
        };
        for (const std::string& name : names()) {
            if (endsWith(name, "/floor") || endsWith(name, "/draw") || endsWith(name, "/literal")) {
                continue;
            }
            const double step = seconds(name);
            std::printf("%-30s %9.2f %7.2f", name.c_str(), step * 1e3, step / kFrameSeconds);
            bool meets = meetsAim(step / kFrameSeconds);
            const double floor = seconds(name + "/floor");
            const bool held =
                heldToFloors.empty() ||
                std::find(heldToFloors.begin(), heldToFloors.end(), name) != heldToFloors.end();
            if (floor > 0 && floorsAim > 0 && held) {
                meets = meets && meetsAim(step / floor / floorsAim);
            }
            if (floor > 0) {
                std::printf(" %9.2f %8.2f", floor * 1e3, step / floor);
            } else {
                std::printf(" %9s %8s", "-", "-");
            }
            const double literal = seconds(name + "/literal");
            if (literal > 0) {
                std::printf(" %10.3f %9.1f", literal * 1e3, step / literal);
            } else {
                std::printf(" %10s %9s", "-", "-");
            }
            std::printf(" %-14s", aimWords(meets));
            const double draw = seconds(name + "/draw");
            const double drawFloor = seconds(name + "/draw/floor");
            if (draw > 0 && drawFloor > 0) {
                std::printf(" %9.2f %8.2f", draw * 1e3, draw / drawFloor);
            }
            std::printf("\n");
        }
    }
};

}  // namespace lanewise::bench
