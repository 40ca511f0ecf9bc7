#pragma once
// A chart's picture painted on a thread of the chart kit's own while the window's thread goes
// on: a day press lays out and paints its laps chart while it fills the lists and paints the
// calendar, and takes the picture when it shows the chart. The picture is the one
// makeChartPicture paints on the window's thread, pixel for pixel.

#include "platform/chartkit/ChartLayout.h"

#include <QImage>
#include <QString>
#include <future>
#include <memory>
#include <optional>

namespace lanewise::chartkit {

class XYChart;

namespace job_detail {
struct FirstComer;
}

// What a job makes on its thread: the layout the picture is painted from, with the hot spots
// asked for (found when they are read), and the picture.
struct JobResult : LaidOutChart {
    QImage picture;
};

class PictureJob {
public:
    // Starts laying out the chart and painting its picture with the default rules, with its
    // hot spots for the address given; the chart is kept, and must not change, until the job
    // is done. A job let go of before any thread has begun it is never painted: a chart
    // replaced before its picture was painted leaves the pictures' thread free for the next.
    static std::shared_ptr<PictureJob> start(std::shared_ptr<const XYChart> chart,
                                             std::optional<QString> hotSpotAddress = {});

    const XYChart* chart() const { return chart_.get(); }
    // Each waits until the job is done; on the application's thread, a job the pictures'
    // thread has not begun is done here, whether that thread is busy with another or has not
    // got a processor yet: the window never waits for a job nobody has begun. What the job
    // threw is thrown here.
    QImage picture();
    const JobResult& result();

    explicit PictureJob(std::shared_ptr<const XYChart> chart);
    ~PictureJob();
    PictureJob(const PictureJob&) = delete;
    PictureJob& operator=(const PictureJob&) = delete;

private:
    std::shared_ptr<const XYChart> chart_;
    std::shared_future<JobResult> result_;
    std::shared_ptr<job_detail::FirstComer> task_;  // claimed by whoever runs it, or drops it
};

// Test seam: while set, called on the thread that paints a job, with the job's chart, as it
// begins laying it out.
using PictureJobSeam = void (*)(const XYChart* chart);
void setPictureJobSeam(PictureJobSeam seam);

}  // namespace lanewise::chartkit
