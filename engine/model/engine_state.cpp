/*
 * Keeps the one shared state record, created on first use, and the fixed default colour scheme.
 * The screen scale is built afresh from that state on each call. The default page rectangle is
 * stored back into it instead, so it must be recomputed after the resolution or page size changes.
 */
#include "model/engine_state.h"

#include <cstring>

EngState& engState() {
  static EngState state;
  return state;
}

const qxColorScheme& engDefaultScheme() {
  static const qxColorScheme scheme = [] {
    static constexpr DWORD kRgb[24] = {0x000000, 0xFFFFFF, 0x999999, 0xFFFF00, 0x6699CC, 0xFFFFFF,
                                       0x000080, 0x000000, 0x999999, 0x000000, 0xFF3333, 0xCC9966,
                                       0x99CCCC, 0x800080, 0x666633, 0x66CC33, 0xFF9900, 0x808080,
                                       0xFF0000, 0x0000FF, 0x00FF00, 0xFFFF00, 0x3399FF, 0xCC3366};
    qxColorScheme s{};
    s.type = type_code::kColorScheme;
    std::strcpy(s.name, "Default");
    s.count = 24;
    for (int i = 0; i < 24; ++i) {
      // Each constant is 0xRRGGBB, the reverse of COLORREF's byte order: 0x6699CC gives red 0x66,
      // green 0x99 and blue 0xCC.
      s.colors[i] = {static_cast<BYTE>(kRgb[i] >> 16), static_cast<BYTE>(kRgb[i] >> 8), static_cast<BYTE>(kRgb[i]), 0};
    }
    return s;
  }();
  return scheme;
}

qxScaleRecord engScreenScale() {
  const EngState& state = engState();
  qxScaleRecord scale = state.referenceScale;
  scale.resolutionX = state.screenDpiX;
  scale.resolutionY = state.screenDpiY;
  return scale;
}

void engRecomputeDefaultPage() {
  EngState& state = engState();
  // Adding 0x8000 rounds the 16.16 product to the nearest pixel: 0x6AAAB at 96 dpi gives 640. The
  // 64-bit product leaves room for large pages.
  const LONG width = static_cast<LONG>((static_cast<int64_t>(state.defaultPageWidth) * state.screenDpiX + 0x8000) >> 16);
  const LONG height = static_cast<LONG>((static_cast<int64_t>(state.defaultPageHeight) * state.screenDpiX + 0x8000) >> 16);
  state.defaultPageSetup.unscaled = {0, 0, width, height};
  state.defaultPageSetup.cached = {-32000, 0, 0, 0};
  state.defaultPageSetup.reference = {0, 0, width, height};
}
