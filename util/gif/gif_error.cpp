// Codec codes as the result codes of the image-file entry points.
#include "gif/gif_error.h"

namespace qnd::gif {

LONG ResultOf(int code) {
  switch (code) {
    case kOk: return 0;
    case kBadData: case kNotGif: case kFrameRange: case kCannotWrite: return 3;
    case kNoMemory: return 1;
    case kBadPosition: return 2;
    default: return 4;
  }
}

}  // namespace qnd::gif
