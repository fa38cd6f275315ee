// The model view's zoom: the zoom box's text, fitting the working area into
// the window, following a resize, a new working area, and the scene point
// under a window pixel.
#include <algorithm>
#include <cstdio>
#include <span>

#include "geometry/camera_view.h"
#include "geometry/scalar_math.h"
#include "geometry/services.h"
#include "render/offscreen_buffer.h"
#include "views/model_view.h"
#include "views/view_requests.h"

namespace {

constexpr int kUndoWorkingArea = 31;
constexpr int kWorkingAreaCommand = 1063;

}  // namespace

// A zero keepFit ends fit mode, so later resizes leave the zoom alone. The text truncates the
// percentage: 0.756 shows as "75%".
void ZTModelView::SetZoom(double zoom, int keepFit) {
  if (!keepFit) m_fitToWindow = 0;
  SetViewZoom(zoom);
  char text[32];
  std::snprintf(text, sizeof text, "%d%%", static_cast<int>(zoom * 100.0));
  views::CurrentViewRequests().ShowZoomText(text);
}

void ZTModelView::ZoomToFit() {
  // Set before the early return, so Relayout can still follow the window once there is a working
  // area to fit.
  m_fitToWindow = 1;
  if (DisplayMode != 1 || OutputWidth <= 0 || OutputHeight <= 0) return;
  const SIZE size = ClientSize();
  // The smaller ratio lets both sides fit: an 800x600 window and a 1600x900 area give min(0.5,
  // 0.67) = 0.5.
  SetZoom(std::min(static_cast<double>(size.cx) / OutputWidth, static_cast<double>(size.cy) / OutputHeight), 1);
  SetViewport(0, 0, size.cx - 1, size.cy - 1);
}

void ZTModelView::Relayout(int keepZoom, SIZE before) {
  const SIZE size = ClientSize();
  const double w = size.cx, h = size.cy;
  views::ViewRequests& requests = views::CurrentViewRequests();
  requests.HideTextCaret();
  if (m_fitToWindow && DisplayMode == 1 && OutputWidth > 0 && OutputHeight > 0) {
    const double z = GetViewZoom();
    const double ow = RoundToInt(OutputWidth * z), oh = RoundToInt(OutputHeight * z);
    // An area that no longer fits shrinks even when keepZoom is set. At zoom 1.0, 800x600 in a
    // 400x600 window gives min(0.5, 1.0), so the zoom becomes 0.5.
    if (ow > 0 && oh > 0 && (w < ow || h < oh)) {
      SetZoom(z * std::min(w / ow, h / oh), m_fitToWindow);
    } else if (!keepZoom && z < 1.0 && ow < w && oh < h) {
      const double t = std::min({w / OutputWidth, h / OutputHeight, 1.0});
      // Growth follows the window's area, capped by the fitting zoom and 1.0. From 400x300 to
      // 800x300 the area doubles, so a 1000x500 area at 0.25 goes to 0.5, under the cap of 0.6.
      const double earlier = static_cast<double>(before.cx) * before.cy;
      if (earlier < w * h) SetZoom(std::min(t, z * (w * h) / earlier), m_fitToWindow);
    }
  }
  SetViewport(0, 0, size.cx - 1, size.cy - 1);
  requests.ShowTextCaret();
}

void ZTModelView::SetWorkingArea(int width, int height) {
  // Recorded while OutputWidth and OutputHeight still hold the old size; it must stay ahead of the
  // assignments.
  Services().RecordUndo(kUndoWorkingArea, 0, std::span<const double>{});
  Services().SetLastCommandId(kWorkingAreaCommand);
  OutputWidth = width;
  OutputHeight = height;
  // With keepZoom set the zoom can only shrink here, so the earlier size passed along is not used.
  Relayout(1, ClientSize());
  InvalidateScene();
}

void ZTModelView::ScreenToWorld(int x, int y, float out[3]) {
  double wx = 0, wy = 0, wz = 0;
  ScreenToWorldThroughCamera(x, y, 0.0, &wx, &wy, &wz);
  out[0] = static_cast<float>(wx);
  out[1] = static_cast<float>(wy);
  out[2] = static_cast<float>(wz);
}
