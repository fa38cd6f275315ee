// Turns a decoded canvas picture into a packed DIB: 8 bits on an exact
// palette when the colours allow it, index 0 transparent when any pixel is.
#pragma once

#include "gif/gif_read.h"

#include <qndul50/dib.h>

namespace qnd::gif {

// A new picture, or null when memory runs out. `transparentIndex` is the
// palette index of the transparent pixels, -1 when there are none.
bxPackedDib PictureToDib(const Picture& picture, int& transparentIndex);

}  // namespace qnd::gif
