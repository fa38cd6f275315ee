// Preview pictures of bxGetFileProperties: read from a picture record of a
// presentation header, fitted into the caller's rectangle, handed over as a
// global memory handle.
#pragma once

#include <qndul50/dib.h>

#include <memory>

namespace qndul::filekinds {

struct DibFree {
  void operator()(void* dib) const { bxFreeDibBlock(dib); }
};
using OwnedDib = std::unique_ptr<void, DibFree>;

// The picture whose body runs from `position` to `end` of the stream: a DIB
// file, a bare DIB or another picture format, plain or (packed) as implode
// blocks. Null when it cannot be read.
OwnedDib ReadPictureRecord(LONG stream, LONG position, LONG end, bool packed);

// Scales a picture larger than `target` down into it with its proportions
// kept. False when the scaling fails; the picture is then unchanged.
bool FitPicture(OwnedDib& picture, const RECT& target);

// The picture's block as the global memory handle the caller takes over.
HGLOBAL HandOver(OwnedDib picture);

}  // namespace qndul::filekinds
