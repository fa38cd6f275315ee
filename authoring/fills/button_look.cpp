/*
 * Packs a button's look into the engine's block, unpacks it again, and does the arithmetic behind
 * the dialog's track bars and presets. Requests start zeroed and then get values at fixed offsets,
 * so a field left alone reaches the engine as 0. Nothing here keeps state.
 */
#include "fills/button_look.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

static_assert(sizeof(qxButtonProps) == 32, "the button block is 32 bytes");

constexpr size_t kDefaults = 0;
constexpr size_t kAll = 4;
constexpr size_t kShapeState = 8;
constexpr size_t kShape = 16;
// The three edge values follow shape in the block's order.
constexpr size_t kInsideState = 10, kDepthState = 12, kOutsideState = 14;
constexpr size_t kInside = 20, kDepth = 24, kOutside = 28;

// T alone sets how many bytes are written, so callers name it: WORD for a state, LONG for a value.
template <typename T>
void Put(qxButtonProps& props, size_t offset, T value) {
  std::memcpy(reinterpret_cast<BYTE*>(&props) + offset, &value, sizeof value);
}

template <typename T>
T Take(const qxButtonProps& props, size_t offset) {
  T value{};
  std::memcpy(&value, reinterpret_cast<const BYTE*>(&props) + offset, sizeof value);
  return value;
}

struct Preset {
  LONG inside, outside, depth;
};
// Indexed by command minus 110. The columns run inside, outside, depth, unlike bxButtonLook's
// order.
constexpr Preset kPresets[] = {{1, 6, -1}, {0, 8, -1}, {0, 8, 0}, {0, -8, 0}, {0, 4, -4}, {1, 8, -4}};

}  // namespace

qxButtonProps ButtonReadRequest(BOOL defaults) {
  qxButtonProps props{};
  Put<LONG>(props, kDefaults, defaults ? 1 : 0);
  Put<LONG>(props, kAll, 1);
  return props;
}

qxButtonProps ButtonWriteRequest(const bxButtonLook& look, BOOL defaults) {
  qxButtonProps props{};
  Put<LONG>(props, kDefaults, defaults ? 1 : 0);
  // States lie two bytes apart, so a LONG here would spill into the next one.
  for (size_t state : {kShapeState, kInsideState, kDepthState, kOutsideState}) Put<WORD>(props, state, 1);
  Put<LONG>(props, kShape, look.shape);
  Put<LONG>(props, kInside, look.inside);
  Put<LONG>(props, kDepth, look.depth);
  Put<LONG>(props, kOutside, look.outside);
  return props;
}

bxButtonLook ButtonLookOf(const qxButtonProps& props) {
  return {Take<LONG>(props, kShape), Take<LONG>(props, kInside), Take<LONG>(props, kDepth),
          Take<LONG>(props, kOutside)};
}

LONG ButtonTrackValue(int code, LONG value, LONG reported) {
  LONG next = value;
  switch (code) {
    case 0:
    case 2: next = value - 1; break;
    case 1:
    case 3: next = value + 1; break;
    case 4:
    case 5: next = reported; break;
    case 6: next = value - 5; break;
    case 7: next = value + 5; break;
    // An unlisted code returns the value unclamped, so even -100 comes back unchanged.
    default: return value;
  }
  // From 18, code 7 gives 23, held to 20.
  return std::clamp(next, -kButtonEdgeLimit, kButtonEdgeLimit);
}

bool ButtonPreset(UINT command, bxButtonLook& look) {
  if (command < 110 || command > 115) return false;
  // Command 113 picks entry 3, {0, -8, 0}; the look's shape is left as it was.
  const Preset& preset = kPresets[command - 110];
  look.inside = preset.inside;
  look.outside = preset.outside;
  look.depth = preset.depth;
  return true;
}

LONG ButtonPresetOf(const bxButtonLook& look) {
  for (LONG i = 0; i < static_cast<LONG>(std::size(kPresets)); ++i) {
    const Preset& preset = kPresets[i];
    // Shape plays no part, and an unknown edge of -100 matches no entry.
    if (look.inside == preset.inside && look.outside == preset.outside && look.depth == preset.depth) return i;
  }
  return -1;
}
