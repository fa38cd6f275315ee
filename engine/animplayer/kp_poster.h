// The poster picture of an animation file, read without loading it.
#pragma once

#include <qndul50/dib.h>

namespace kp {

// The first frame of an FLI/FLC, the stored poster of a movie, or the
// first cel picture of an actor file (with its transparent colour as
// 0x02000000 | colour, else 0xFFFFFF); null when there is none.
bxPackedDib Poster(LONG stream, DWORD& colour);

}  // namespace kp

extern "C" bxPackedDib kpPoster(LONG stream, DWORD* colour);
