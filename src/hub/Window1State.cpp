/*
 * Derives the label text size: a height of 768 gives 15.
 */
#include "hub/Window1State.h"

#include "platform/Numbers.h"

namespace lanewise {

int Window1State::txtsize(int windowHeight) {
    return toInt32(static_cast<double>(windowHeight) / 50.0);
}

}  // namespace lanewise
