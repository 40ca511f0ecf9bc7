#pragma once
// Pictures on pixel buffers kept for the next picture of their size. A chart's picture is
// replaced at every step of a choice, a pan or a zoom by one of the same size, and a buffer
// the system hands out afresh costs a page fault and a zeroed page for every 4 KB of it
// before a pixel is painted: a 1500 × 950 picture is 1,400 of them. A buffer whose last
// picture is gone waits here, within a budget, for the next picture of its size.
//
// A picture here is an ordinary QImage: it may be copied, painted into and shared between
// threads like any other, and its buffer comes back when the last copy sharing it is gone.

#include <QColor>
#include <QImage>
#include <QSize>

namespace lanewise::chartkit {

// A picture of the size and 32-bit format, its pixels as the buffer's last picture left them
// (a new buffer's transparent): whoever takes it paints or fills those it shows.
QImage newPicture(QSize size, QImage::Format format = QImage::Format_ARGB32_Premultiplied);

// A copy of a 32-bit picture with its pixels, resolution and pixel ratio, as QImage::copy()
// makes it, on a kept buffer.
QImage copyPicture(const QImage& picture);

// A 32-bit picture painted all over in `colour`, as painting the whole of it with the source
// composition makes it, with its resolution and pixel ratio: on a kept buffer where it shares
// its pixels with another picture, whose pixels painting it would first copy.
QImage filledPicture(QImage picture, const QColor& colour);

// The bytes of buffers waiting, at most: sixteen pictures of a 1500 x 950 window's chart,
// what one step of a choice, a pan or a zoom lets go (the picture it replaces, the eight
// strips a picture of many points is painted in, a static layers' three) for the next step to
// take, with room for the other charts' sizes between. Fewer, and every picture painted in
// strips takes fresh pages for some of its strips, a few hundred page faults each on the
// pool's threads at once, which wait on each other in the system's memory map.
inline constexpr qsizetype kPictureBufferBudget = qsizetype(40) << 20;

struct PictureBufferUse {
    qsizetype waitingBytes = 0;
    qint64 reused = 0;
    qint64 made = 0;  // buffers taken afresh from the system for a picture
};
PictureBufferUse pictureBufferUse();
// How many buffers wait for a 32-bit picture of the size.
int waitingPictures(QSize size);
// How many buffers of a size taken again are made ahead of need, when fewer wait: what one
// step takes of a size.
int picturesMadeAhead();
// Gives every waiting buffer back to the system.
void releaseWaitingPictures();

// Test seam: while set, the thread that makes buffers ahead calls it, on that thread, as it has
// gone to idle priority (Idle) and each time it has made all it was asked for, before it waits
// to be asked again (Made).
enum class MakerMoment { Idle, Made };
using MakerSeam = void (*)(MakerMoment moment);
void setPictureMakerSeam(MakerSeam seam);
// Test seam: set before the first buffers of the process are made ahead, the thread that makes
// them keeps the priority of the thread that starts it instead of going to idle priority (and
// tells no Idle), so that a test of what it makes does not wait for every other thread on the
// machine. Once that thread has started, its priority stays as it is.
void keepPictureMakerPriority(bool keep);

}  // namespace lanewise::chartkit
