#pragma once
// A chart's picture painted on a thread of the chart kit's own while the window's thread goes
// on: a day press lays out and paints its laps chart while it fills the lists and paints the
// calendar, and takes the picture when it shows the chart. The picture is the one
// makeChartPicture paints on the window's thread, pixel for pixel.

#include <QImage>
#include <future>
#include <memory>

namespace lanewise::chartkit {

class XYChart;

class PictureJob {
public:
    // Starts painting the chart's picture with the default rules; the chart is kept, and must
    // not change, until the job has painted it.
    static std::shared_ptr<PictureJob> start(std::shared_ptr<const XYChart> chart);

    const XYChart* chart() const { return chart_.get(); }
    // The picture: waits until it is painted. What the painting threw is thrown here.
    QImage picture();

    explicit PictureJob(std::shared_ptr<const XYChart> chart);

private:
    std::shared_ptr<const XYChart> chart_;
    std::shared_future<QImage> picture_;
};

}  // namespace lanewise::chartkit
