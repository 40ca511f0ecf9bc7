// The main window as the session chart sees it: the layer boxes, the smoothing switch, the
// two chart canvases and the zoom controls.
#include "mainwindow/Window1Parts.h"
#include "platform/chartkit/ChartPainter.h"
#include "platform/widgets/Canvas.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace lanewise {

namespace {

// A box's state as the charts read it: 0 unchecked, 1 checked, 2 mixed.
int boxState(const QCheckBox* box) {
    if (!box) {
        return 0;
    }
    switch (box->checkState()) {
        case Qt::Checked:
            return 1;
        case Qt::PartiallyChecked:
            return 2;
        default:
            return 0;
    }
}

}  // namespace

charts::LayerBoxes Window1::Parts::layerBoxes() {
    return {boxState(c_.Efficiency3()), boxState(c_.Speed3()),   boxState(c_.StrokeR3()),
            boxState(c_.Stroke3()),     boxState(c_.StrokeL3()), boxState(c_.Distance3()),
            boxState(c_.Duration3()),   boxState(c_.Calories3())};
}

bool Window1::Parts::smoothingOn() {
    return c_.RadioButton1() && c_.RadioButton1()->isChecked();
}

QSize Window1::Parts::logGraphSize() {
    return c_.LogGraph()->size();
}

QSize Window1::Parts::lapGraphSize() {
    return c_.LapGraph()->size();
}

int Window1::Parts::screenWidth() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    return screens.isEmpty() ? 1024 : screens.first()->geometry().width();
}

void Window1::Parts::resetZoomControls() {
    newRubberBandTile();
    w_.unsetCursor();
    w_.setZoomButtonsEnabled(true);
}

void Window1::Parts::showLogChart(const chartkit::XYChart& chart) {
    // The picture of this chart painted while a day press went on is the one painted here.
    const std::shared_ptr<chartkit::PictureJob>& job = w_.sessionPictureJob_;
    w_.pictures_.LogPic =
        job && job->chart() == &chart ? job->picture() : chartkit::makeChartPicture(chart);
    c_.LogGraph()->setBackdrop(w_.pictures_.LogPic);
    c_.LogGraph()->refresh(false);
}

void Window1::Parts::showLapChart(const chartkit::XYChart& chart,
                                  const chartkit::ChartLayout& layout) {
    // The picture of this chart painted while a day press went on is the one painted here.
    const std::shared_ptr<chartkit::PictureJob>& job = w_.sessionPictureJob_;
    w_.pictures_.LapPic =
        job && job->chart() == &chart ? job->picture() : chartkit::makeChartPicture(layout);
    c_.LapGraph()->setBackdrop(w_.pictures_.LapPic);
    c_.LapGraph()->refresh(false);
}

chartkit::LaidOutChart Window1::Parts::laidOutLapChart(const chartkit::XYChart& chart) {
    // Laid out, and given its hot spots, where its picture was painted while a day press
    // went on (the job is asked for them: Window1::showOrKeepSessionChart).
    const std::shared_ptr<chartkit::PictureJob>& job = w_.sessionPictureJob_;
    if (job && job->chart() == &chart && job->result().hotSpots) {
        return job->result();
    }
    return SessionChartWindow::laidOutLapChart(chart);
}

void Window1::Parts::keepRptLogPic(const chartkit::XYChart& chart) {
    w_.pictures_.RptLogPic = chartkit::makeChartPicture(chart);
}

void Window1::Parts::keepRptLapPic(const chartkit::XYChart& chart) {
    w_.pictures_.RptLapPic = chartkit::makeChartPicture(chart);
}

void Window1::Parts::keepZonePrint(const chartkit::XYChart& chart) {
    w_.pictures_.ZonePrint = chartkit::makeChartPicture(chart);
}

}  // namespace lanewise
