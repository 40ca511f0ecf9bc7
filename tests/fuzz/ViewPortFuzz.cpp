// The view port under any sequence of calls with any numbers: a view set to anything and
// then checked, zooms by any factor about any pixel, zooms to any rectangle, drags by any
// distance, limits and plot areas of any size. After every call the view is finite and lies
// within the whole range.
#include "FuzzSupport.h"

#include "platform/chartkit/ViewPort.h"

#include <cmath>
#include <cstdint>

using namespace lanewise;
using chartkit::ViewPort;

namespace {

// Within the whole range, give or take the rounding of a start and a size that meet 1.
bool inside(double start, double size) {
    return std::isfinite(start) && std::isfinite(size) && start >= 0 && size >= 0 &&
           start + size <= 1 + 1e-12;
}

void check(const ViewPort& v, const char* after) {
    if (!inside(v.getViewPortLeft(), v.getViewPortWidth()) ||
        !inside(v.getViewPortTop(), v.getViewPortHeight())) {
        fuzz::fail(after, QByteArray::number(v.getViewPortLeft(), 'g', 17) + ' ' +
                              QByteArray::number(v.getViewPortWidth(), 'g', 17) + ' ' +
                              QByteArray::number(v.getViewPortTop(), 'g', 17) + ' ' +
                              QByteArray::number(v.getViewPortHeight(), 'g', 17));
    }
}

int anyDirection(FuzzedDataProvider& input) {
    return input.ConsumeBool() ? input.ConsumeIntegralInRange<int>(0, 2)
                               : input.ConsumeIntegral<int>();
}

int anyPixel(FuzzedDataProvider& input) {
    return input.ConsumeBool() ? input.ConsumeIntegralInRange<int>(-50, 1000)
                               : fuzz::extremeInt(input);
}

double anyNumber(FuzzedDataProvider& input) {
    return input.ConsumeBool() ? fuzz::anyDouble(input) : fuzz::extremeDouble(input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    ViewPort v = input.ConsumeBool() ? chartkit::wholeRangeViewPort() : ViewPort();
    v.setChartMetrics(QStringLiteral("plot=100,40,400,200;x=0,10"));
    while (input.remaining_bytes() > 0) {
        switch (input.ConsumeIntegralInRange<int>(0, 8)) {
            case 0: {
                const double n = anyNumber(input);
                const auto setSide = input.PickValueInArray(
                    {&ViewPort::setViewPortLeft, &ViewPort::setViewPortTop,
                     &ViewPort::setViewPortWidth, &ViewPort::setViewPortHeight});
                (v.*setSide)(n);
                // Whoever sets the view checks it before it is drawn.
                v.validateViewPort();
                check(v, "a view set and checked");
                break;
            }
            case 1: {
                const double n = anyNumber(input);
                const auto setLimit = input.PickValueInArray(
                    {&ViewPort::setZoomInWidthLimit, &ViewPort::setZoomOutWidthLimit,
                     &ViewPort::setZoomInHeightLimit, &ViewPort::setZoomOutHeightLimit});
                (v.*setLimit)(n);
                break;
            }
            case 2: {
                const int direction = anyDirection(input);
                const int x = anyPixel(input);
                const int y = anyPixel(input);
                v.zoomAt(direction, x, y, anyNumber(input));
                check(v, "a zoom at a pixel");
                break;
            }
            case 3: {
                const int direction = anyDirection(input);
                const int x1 = anyPixel(input);
                const int y1 = anyPixel(input);
                const int x2 = anyPixel(input);
                const int y2 = anyPixel(input);
                v.zoomTo(direction, x1, y1, x2, y2);
                check(v, "a zoom to a rectangle");
                break;
            }
            case 4:
                v.startDrag();
                break;
            case 5: {
                const int direction = anyDirection(input);
                const int dx = anyPixel(input);
                const int dy = anyPixel(input);
                v.dragTo(direction, dx, dy);
                check(v, "a drag");
                break;
            }
            case 6: {
                const int x = anyPixel(input);
                const int y = anyPixel(input);
                const int w = anyPixel(input);
                const int h = anyPixel(input);
                v.setChartMetrics(
                    input.ConsumeBool()
                        ? QStringLiteral("plot=%1,%2,%3,%4;x=0,1").arg(x).arg(y).arg(w).arg(h)
                        : QString::fromStdString(input.ConsumeRandomLengthString(40)));
                // Its size as a rectangle counts it, which the zooms and drags divide by.
                const QRect plot = v.plotArea();
                static_cast<void>(std::int64_t{plot.width()} + plot.height());
                break;
            }
            case 7:
                v.clearAllRanges();
                break;
            default: {
                const int direction = anyDirection(input);
                v.canZoomIn(direction);
                v.canZoomOut(direction);
                v.validateViewPort();
                check(v, "a check");
                break;
            }
        }
    }
    return 0;
}
