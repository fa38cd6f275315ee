// Filling an uncompressed picture with one colour.
#pragma once

#include "dib/dib_block.h"

namespace qnd::warp {

// 1-bit pictures get all ones for any colour but black; 4 and 8-bit ones
// the nearest colour-table entry; deeper ones the colour itself.
void FillPicture(const dib::Layout& picture, COLORREF color);

}  // namespace qnd::warp
