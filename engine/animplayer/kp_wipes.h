// Wipes: a shape that grows over a number of frames and reveals the new
// background (and optionally the new actors) through it.
#pragma once

#include "animplayer/kp_context.h"

#include <optional>

namespace kp {

// The last two wipe regions made, kept for the frames that ask again.
struct WipeRegions {
  struct Entry {
    const PlayerEvent* event = nullptr;
    int frame = 0;
    HRGN region = 0;
  };
  WipeRegions() = default;
  WipeRegions(const WipeRegions&) = delete;
  WipeRegions& operator=(const WipeRegions&) = delete;
  ~WipeRegions();
  void clear();

  std::array<Entry, 2> entries{};
  size_t next = 0;
};

// The wipe's region at `frame` in stage coordinates, 0 before its frame or
// where its shape has no step; the wipe regions keep it.
HRGN kpWipeRegion(Context& context, const PlayerEvent* wipe, int frame);
// The shape of the wipe at step `step` of `length` on a stage of that size;
// 0 where the progression has no step that far.
HRGN kpWipeShape(const Wipe& shape, LONG step, LONG length, LONG stageWidth, LONG stageHeight);
// Whether a wipe event is still running at the current frame.
bool WipeRunning(const Context& context, const PlayerEvent* wipe);
// The wipe named `name` in a wipe definition file; nothing when the file
// does not define it whole.
std::optional<Wipe> kpReadWipeFile(const std::string& file, const std::string& name);

}  // namespace kp
