// Frame-sequence backgrounds: key frames and the changes between frames,
// read from the movie file on demand into a small cache and composed into
// whole pictures.
#pragma once

#include "animplayer/kp_context.h"

#include <qndul50/dib.h>

#include <array>
#include <vector>

namespace kp {

struct CacheEntry {
  bool filled = false;
  bool composed = false;  // a whole picture made from a key frame and changes
  uint16_t from = 0, to = 0;
  DWORD lastUse = 0;
  bxPackedDib picture = nullptr;
  LONG readPosition = 0, left = 0;
};

struct FrameCache {
  FrameCache() = default;
  FrameCache(const FrameCache&) = delete;
  FrameCache& operator=(const FrameCache&) = delete;
  ~FrameCache();
  void free(CacheEntry& entry);

  std::array<CacheEntry, 50> entries;
  LONG stream = -1;  // the movie file, open while the cache lives
  // The whole frame the stage shows (8 bits, the frame's colours).
  bxPackedDib shown = nullptr;
  // Where imported changes are decoded before they are kept at their size.
  bxPackedDib scratch = nullptr;
};

// Results of kpGetSequenceFrame.
constexpr LONG kNoFrame = 0, kStoredFrame = 1, kComposedFrame = 2;

// The picture that takes the sequence from frame `from` to `to`: a stored
// key frame or change, or with `whole` a picture composed from the nearest
// key frame. The cache keeps the picture.
LONG kpGetSequenceFrame(Context& context, int from, int to, bxPackedDib* picture, bool whole);
void FreeFrameCache(Context& context);
// Frees the cached picture farthest behind playback (sparing a loop of at
// most 25 frames that playback is in, and anything from the frame before the
// last drawn on). True when one was freed.
bool FreeFarEntry(Context& context);
// While the player waits: reads one slice of the first change ahead of the
// last frame drawn that is not in the cache yet (up to 25 frames ahead, 4
// when memory is short). True when something was read.
bool kpReadAhead(Context& context);
// Brings the stage to the current frame of the sequence from the last frame
// drawn; the part of the stage that changed (all of it while placements are
// shown over it; empty when nothing could be read).
RECT kpShowSequenceFrame(Context& context, HDC dc);

}  // namespace kp
