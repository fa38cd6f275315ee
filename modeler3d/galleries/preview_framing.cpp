/*
 * Works out which part of the view a swatch shows and how its animation steps. Bounds are grown
 * and squared, clamped for a picture preview, and turned into pixels by PreviewPassFor. The
 * functions keep no state.
 */
#include "galleries/preview_framing.h"

#include "galleries/preview_flags.h"

namespace {

constexpr double kThinnest = 0.02;

// One axis shifted into [0, 1]: a low edge below 0 moves the axis up; a high
// edge above 1 is cut, after moving the axis down as far as 0 allows when
// the low edge was inside.
void ClampAxis(double& low, double& high) {
  // Raising comes before cutting: -0.2 to 0.5 becomes 0 to 0.7, and 0.5 to 1.2 becomes 0.3 to 1.
  if (low < 0) {
    high -= low;
    low = 0;
  }
  if (high > 1) {
    const double over = high - 1;
    low = low - over < 0 ? 0 : low - over;
    high = 1;
  }
}

}  // namespace

// Bounds of 0.4 to 0.6 by 0.2 to 0.6 grow to 0.35 to 0.65 by 0.1 to 0.7; the narrower x axis then
// widens to 0.2 to 0.8.
PreviewFrame GrowAndSquareFrame(const PreviewFrame& bounds) {
  PreviewFrame f = bounds;
  const double gx = (f.x1 - f.x0) * 0.25, gy = (f.y1 - f.y0) * 0.25;
  f.x0 -= gx;
  f.x1 += gx;
  f.y0 -= gy;
  f.y1 += gy;
  const double w = f.x1 - f.x0, h = f.y1 - f.y0;
  if (w < h) {
    const double c = (f.x0 + f.x1) / 2;
    f.x0 = c - h / 2;
    f.x1 = c + h / 2;
  } else if (h < w) {
    const double c = (f.y0 + f.y1) / 2;
    f.y0 = c - w / 2;
    f.y1 = c + w / 2;
  }
  return f;
}

PreviewFrame ClampFrame(const PreviewFrame& frame, int clientWidth, int clientHeight) {
  PreviewFrame f = frame;
  if (f.x1 - f.x0 < kThinnest || f.y1 - f.y0 < kThinnest) {
    const double aspect = clientHeight > 0 ? static_cast<double>(clientWidth) / clientHeight : 1.0;
    const double cx = (f.x0 + f.x1) / 2, cy = (f.y0 + f.y1) / 2;
    const double halfW = kThinnest * aspect / 2, halfH = kThinnest / 2;
    f = {cx - halfW, cx + halfW, cy - halfH, cy + halfH};
  }
  ClampAxis(f.x0, f.x1);
  ClampAxis(f.y0, f.y1);
  return f;
}

PreviewPass PreviewPassFor(const PreviewFrame& f, int clientWidth, int clientHeight) {
  PreviewPass pass;
  pass.virtualWidth = static_cast<int>(clientWidth / (f.x1 - f.x0));
  pass.virtualHeight = static_cast<int>(clientHeight / (f.y1 - f.y0));
  const double W = pass.virtualWidth, H = pass.virtualHeight;
  // Rows count downwards while the frame's y runs upwards, so y1 gives the top.
  pass.part.left = static_cast<int>(f.x0 * W);
  pass.part.right = static_cast<int>(f.x1 * W + 0.5);
  pass.part.top = static_cast<int>((1 - f.y1) * H);
  pass.part.bottom = static_cast<int>((1 - f.y0) * H + 0.5);
  return pass;
}

int PreviewTimerInterval(int flags) {
  if (flags & kPreviewAnimated) return 35;
  if (flags & kPreviewRendersToPicture) return 250;
  return 0;
}

// The frame frameCount itself is shown: with 10 frames, 10 is followed by 0 forward, and 0 by 10
// backward.
int NextPreviewFrame(int frame, int frameCount, bool forward) {
  const int next = forward ? frame + 1 : frame - 1;
  if (next > frameCount) return 0;
  if (next < 0) return frameCount;
  return next;
}
