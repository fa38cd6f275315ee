// 24-bit pixels of the effects (bytes blue, green, red; rows bottom-up)
// and the area an effect works on.
#pragma once

#include <platform/types.h>

#include <algorithm>
#include <cstdint>

namespace qnd::effects {

// The picture an effect reads.
struct Source {
  const BYTE* bits;
  LONG width;
  LONG height;
  LONG stride;

  const BYTE* at(LONG x, LONG y) const { return bits + static_cast<ptrdiff_t>(y) * stride + 3 * static_cast<ptrdiff_t>(x); }
  // Positions beyond the edges take the nearest edge pixel.
  const BYTE* clamped(LONG x, LONG y) const { return at(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1)); }
};

// The picture an effect writes; it starts as a copy of the source.
struct Target {
  BYTE* bits;
  LONG stride;

  BYTE* at(LONG x, LONG y) const { return bits + static_cast<ptrdiff_t>(y) * stride + 3 * static_cast<ptrdiff_t>(x); }
};

// Inclusive on all sides; rows counted from the bottom row.
struct Area {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;

  LONG width() const { return right - left + 1; }
  LONG height() const { return bottom - top + 1; }
};

inline BYTE ClampByte(int64_t v) { return static_cast<BYTE>(std::clamp<int64_t>(v, 0, 255)); }

inline bool IsBlack(const BYTE* p) { return p[0] == 0 && p[1] == 0 && p[2] == 0; }

}  // namespace qnd::effects
