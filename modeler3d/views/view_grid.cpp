// The model view's grid: dots at the grid spacing through the window's
// centre, drawn over the scene picture on the window, and the snapping of
// tool points to them.
#include <platform/gdi.h>

#include <cstdint>
#include <span>

#include "geometry/camera_view.h"
#include "geometry/services.h"
#include "render/background.h"
#include "render/devices/render_device.h"
#include "scene/undo_command.h"
#include "views/model_view.h"
#include "views/view_requests.h"

namespace {

constexpr int kUndoGridSettings = 33;

// The smallest spacing the dialog offers: three pixels at `pixelsPerUnit`.
int SmallestGridSpacing(float pixelsPerUnit) {
  // The added 1 makes up for the truncation, so the result spans at least three pixels: a scale of
  // 2 gives 1.5 + 1, cut to 2 units or 4 pixels. A scale of zero or less would break the division
  // and gives 1.
  return pixelsPerUnit > 0 ? static_cast<int>(3.0f / pixelsPerUnit + 1.0f) : 1;
}

}  // namespace

int GridPixelSpacing(float spacing, double factor) {
  // The product is truncated, so 2.5 * 3 gives 7, and a result of 0 becomes 1. Callers divide by
  // this value and must never get 0.
  const auto pixels = static_cast<std::uint16_t>(static_cast<std::int32_t>(spacing * factor));
  return pixels == 0 ? 1 : pixels;
}

int SnapToGridLine(int v, int centre, int spacing) {
  // The remainder takes the sign of v - centre, hence the two mirrored branches. With centre 10
  // and spacing 10, 17 leaves 7 and goes to 20, and 3 leaves -7 and goes to 0. A tie such as 15 or
  // 5 stays on the line nearer the centre.
  const int f = (v - centre) % spacing;
  int snapped = v - f;
  if (2 * f > spacing)
    snapped += spacing;
  else if (2 * f < -spacing)
    snapped -= spacing;
  return snapped;
}

void ZTModelView::SetGridVisible(int visible) { m_gridVisible = visible ? 1 : 0; }

void ZTModelView::SetSnapToGrid(int snap) { m_snapToGrid = snap ? 1 : 0; }

void ZTModelView::SetGridSpacing(float x, float y) {
  m_gridSpacingX = x;
  m_gridSpacingY = y;
  if (m_gridVisible) InvalidateScene();
}

void ZTModelView::ChangeGridSettings() {
  float sx = 0, sy = 0;
  GetProjectionScales(&sx, &sy);
  views::ViewRequests::GridSettings grid{m_gridSpacingX, m_gridSpacingY, m_gridVisible, m_snapToGrid};
  if (!views::CurrentViewRequests().EditGridSettings(SmallestGridSpacing(sx), SmallestGridSpacing(sy), grid)) return;
  // Recorded while the members still hold the old settings; a cancelled dialog has already
  // returned and leaves no undo step.
  Services().RecordUndo(kUndoGridSettings, 0, std::span<const double>{});
  Services().SetLastCommandId(kViewGeometryCommand);
  SetGridVisible(grid.visible);
  SetSnapToGrid(grid.snap);
  // Set directly, since SetGridSpacing repaints only a visible grid, and hiding the grid needs a
  // repaint too.
  m_gridSpacingX = grid.spacingX;
  m_gridSpacingY = grid.spacingY;
  InvalidateScene();
}

SIZE ZTModelView::GridPixels() const {
  float sx = 0, sy = 0;
  GetProjectionScales(&sx, &sy);
  return {GridPixelSpacing(m_gridSpacingX, sx), GridPixelSpacing(m_gridSpacingY, sy)};
}

POINT* ZTModelView::SnapPoint(POINT* out, const POINT* in, int force) {
  // The copy lets out and in be the same point, as DrawGridInRect passes them.
  const POINT p = *in;
  *out = p;
  if (!m_snapToGrid && !force) return out;
  CRect client(0, 0, 0, 0);
  if (m_hWnd) GetClientRect(&client);
  const SIZE h = GridPixels();
  out->x = SnapToGridLine(p.x, (client.left + client.right) / 2, h.cx);
  out->y = SnapToGridLine(p.y, (client.top + client.bottom) / 2, h.cy);
  return out;
}

void ZTModelView::DrawGridInRect(CDC* dc, const CRect& rect) {
  if (!m_gridVisible) return;
  if (m_renderDevice && m_renderDevice->IsEnabled() && m_renderDevice->IsDrawn()) return;
  CRect client;
  GetClientRect(&client);
  CRect clipped;
  if (!clipped.IntersectRect(&rect, &client)) return;
  const SIZE h = GridPixels();
  // The first line can lie up to half a spacing before the clip, so the loops run one step
  // further. For a width of 100 and spacing 30, columns is 4 and five lines reach at least from
  // -15 to 105.
  const int columns = clipped.Width() / h.cx + 1;
  const int rows = clipped.Height() / h.cy + 1;
  POINT first{clipped.left, clipped.top};
  SnapPoint(&first, &first, 1);
  std::uint8_t contrast[3];
  GetBackgroundContrastColor(contrast);
  const bool whiteDots = contrast[0] != 0;
  HDC target = dc->GetSafeHdc();
  // All dots of one grid column are drawn once into a bitmap one pixel wide, which is then stamped
  // at each grid x.
  HDC column = CreateCompatibleDC(target);
  HBITMAP bitmap = CreateCompatibleBitmap(target, 1, client.Height());
  if (!column || !bitmap) {
    if (bitmap) DeleteObject(bitmap);
    if (column) DeleteDC(column);
    return;
  }
  HGDIOBJ old = SelectObject(column, bitmap);
  const RECT whole{0, 0, 1, client.Height()};
  // The backing is neutral for the mix: OR with black and AND with white leave the scene as it is,
  // so only the dots change it, and drawing them twice does no harm.
  HBRUSH back = CreateSolidBrush(whiteDots ? RGB(0, 0, 0) : RGB(255, 255, 255));
  ::FillRect(column, &whole, back);
  DeleteObject(back);
  const COLORREF dot = whiteDots ? RGB(255, 255, 255) : RGB(0, 0, 0);
  for (int i = 0, y = first.y; i <= rows; ++i, y += h.cy) ::SetPixel(column, 0, y, dot);
  const DWORD mix = whiteDots ? SRCPAINT : SRCAND;
  for (int i = 0, x = first.x; i <= columns; ++i, x += h.cx)
    BitBlt(target, x, 0, 1, client.Height(), column, 0, 0, mix);
  SelectObject(column, old);
  DeleteObject(bitmap);
  DeleteDC(column);
}

void ZTModelView::DrawGrid(CDC* dc) {
  const SIZE size = ClientSize();
  DrawGridInRect(dc, CRect(0, 0, size.cx, size.cy));
}

void ZTModelView::DrawGridInWindow() {
  if (!m_hWnd) return;
  CClientDC dc(this);
  DrawGrid(&dc);
}

void ZTModelView::PaintGridOverlay(void* context, HDC window, int left, int top, int right, int bottom) {
  auto* view = static_cast<ZTModelView*>(context);
  if (!view->m_gridVisible) return;
  // FromHandle only wraps the handle, so the device context stays the caller's to release.
  view->DrawGridInRect(CDC::FromHandle(window), CRect(left, top, right, bottom));
}
