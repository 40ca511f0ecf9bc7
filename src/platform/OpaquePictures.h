#pragma once
// Pictures known to be opaque by whoever made them. A canvas shows a picture that covers it
// with opaque pixels as it is, without the window colour beneath; to know that, it looks
// through every pixel of a picture it is given, unless the picture's maker has said so here
// (a chart painted on an opaque background has no other pixels). A picture is known by its
// cache key: painted into, it is another picture, and looked through again.

#include <QImage>

namespace lanewise {

// Says the picture has only opaque pixels: its maker paints nothing else into it.
void markOpaque(const QImage& picture);

// Whether the picture, as it is now, was said to be opaque. The last few said so are known.
bool knownOpaque(const QImage& picture);

}  // namespace lanewise
