// Codec status codes and their mapping to the image-file result codes.
#pragma once

#include <platform/types.h>

namespace qnd::gif {

enum Code : int {
  kOk = 0,
  kBadPosition = -4,
  kBadData = -5,
  kNotGif = -6,
  kNoMemory = -11,
  kFrameRange = -18,
  kCannotWrite = -19,
  kNotMade = -20,
};

// Thrown inside the codec and caught at the entry points.
struct Failure {
  int code;
};

LONG ResultOf(int code);

}  // namespace qnd::gif
