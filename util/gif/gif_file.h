// The in-memory description of a GIF to write: the file's settings and one
// record per frame, each frame a 1-, 4- or 8-bit uncompressed picture.
#pragma once

#include <qndul50/dib.h>

#include <vector>

namespace qnd::gif {

// Disposal method 2: restore the frame's area to the background.
constexpr BYTE kDisposeBackground = 2 << 2;

struct Frame {
  bool interlaced = false;
  bool transparent = false;
  BYTE transparentIndex = 0;
  WORD delay = 0;  // hundredths of a second
  WORD x = 0;
  WORD y = 0;
  bxPackedDib dib = nullptr;  // not owned
  bool localTable = false;
  BYTE controlBits = kDisposeBackground;
};

struct File {
  int version = 1;  // 0 GIF87a, 1 GIF89a
  COLORREF background = 0;
  BYTE aspect = 0;
  bool loop = false;
  WORD loopCount = 0x7F7F;
  std::vector<Frame> frames;
};

// The complete file in bytes, or a codec code (kCannotWrite for a frame
// picture that is not 1, 4 or 8 bits uncompressed).
int WriteFile(const File& file, std::vector<BYTE>& out);

}  // namespace qnd::gif
