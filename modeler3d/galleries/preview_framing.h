// The arithmetic of a preview swatch: the frame it shows of the view (in
// units of the view's projection range, y upwards), the part of a larger
// virtual picture a picture preview renders, and its timers' steps.
#pragma once

#include <platform/rect.h>

struct PreviewFrame {
  double x0 = 0, x1 = 1, y0 = 0, y1 = 1;
};

// Normalised bounds grown by a quarter of their extent on every side and
// made square about their centre with the larger extent.
PreviewFrame GrowAndSquareFrame(const PreviewFrame& bounds);

// A frame thinner than 0.02 becomes 0.02 high and 0.02 x aspect wide about
// its centre; then each axis is shifted into [0, 1], and cut where it is
// wider.
PreviewFrame ClampFrame(const PreviewFrame& frame, int clientWidth, int clientHeight);

// What a picture preview of `client` pixels renders for a frame: the
// virtual picture whose frame part fills the window, and that part.
struct PreviewPass {
  int virtualWidth = 0;
  int virtualHeight = 0;
  RECT part{};
};
PreviewPass PreviewPassFor(const PreviewFrame& frame, int clientWidth, int clientHeight);

// The preview's animation timer: 35 ms for an animated preview, else 250 ms
// for a picture preview, else none (0).
inline constexpr UINT kSwatchTimerId = 2646;
int PreviewTimerInterval(int flags);

// The frame after `frame` in the play direction; past the last frame it
// wraps to 0, below 0 to the last.
int NextPreviewFrame(int frame, int frameCount, bool forward);
// Where a round starts: 0 forward, the last frame backward.
inline int FirstPreviewFrame(int frameCount, bool forward) { return forward ? 0 : frameCount; }
