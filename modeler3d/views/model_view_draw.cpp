// The model view's drawing: the full redraw through OpenGL or the wireframe
// renderer, the partial redraw from the bitmap, the background with the
// area outside the working area and its frame, and rendered rows marked
// with the same frame.
#include <platform/gdi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "images/pixel_format.h"
#include "images/scene_context.h"
#include "images/simple_string.h"
#include "render/background.h"
#include "render/devices/gl_render_device.h"
#include "render/offscreen_buffer.h"
#include "render/pass_state.h"
#include "scene/light_records.h"
#include "tools/tool.h"
#include "views/model_view.h"

namespace {

constexpr int kMidGrey = 128;
constexpr int kGreyReach = 19;
constexpr int kWireframeMode = 0;
constexpr int kColours = 256;

int AwayFromGrey(int channel) { return channel <= kMidGrey ? 108 : 148; }

void Paint(std::uint8_t* pixel, const ColorRecord& colour) {
  pixel[0] = colour.blue;
  pixel[1] = colour.green;
  pixel[2] = colour.red;
  pixel[3] = colour.spare;
}

void PaintRun(std::uint8_t* pixels, int from, int to, const ColorRecord& colour) {
  for (int i = from; i < to; ++i) Paint(pixels + 4 * static_cast<std::size_t>(i), colour);
}

}  // namespace

COLORREF OutsideColourFor(COLORREF workspace) {
  const int red = GetRValue(workspace), green = GetGValue(workspace), blue = GetBValue(workspace);
  const auto near = [](int c) { return std::abs(c - kMidGrey) <= kGreyReach; };
  if (!near(red) || !near(green) || !near(blue)) return workspace;
  return RGB(AwayFromGrey(red), AwayFromGrey(green), AwayFromGrey(blue));
}

void MarkWorkingAreaRow(std::uint8_t* pixels, int left, int right, int y, const Rect& o, const ColorRecord& frame,
                        const ColorRecord& outside) {
  const int width = right - left;
  if (width <= 0) return;
  const int first = o.top, last = o.bottom - 1;
  const bool edgeLine = y == first || y == last;
  if (left == o.left && right == o.right) {
    if (y > first && y < last) {
      Paint(pixels, frame);
      Paint(pixels + 4 * static_cast<std::size_t>(width - 1), frame);
    } else {
      PaintRun(pixels, 0, width, edgeLine ? frame : outside);
    }
    return;
  }
  if (y < first || y > last) {
    PaintRun(pixels, 0, width, outside);
    return;
  }
  if (left <= o.left) {
    PaintRun(pixels, 0, std::min(o.left - left, width), outside);
    if (o.left - left < width) Paint(pixels + 4 * static_cast<std::size_t>(o.left - left), frame);
  }
  if (right >= o.right) {
    const int from = std::max(o.right - left, 0);
    PaintRun(pixels, from, width, outside);
    if (o.right - 1 - left >= 0 && o.right - 1 - left < width)
      Paint(pixels + 4 * static_cast<std::size_t>(o.right - 1 - left), frame);
  }
  if (edgeLine) PaintRun(pixels, std::max(left, o.left) - left, std::min(right, o.right) - left, frame);
}

CRect ZTModelView::OutputRect() {
  Rect o;
  ComputeOutputRect(&o);
  return {o.left, o.top, o.right, o.bottom};
}

void ZTModelView::OnDraw(CDC* dc) {
  // A resize held back by a render that has ended, or by the one this
  // paint runs, is taken before and after the paint.
  ApplyDeferredSize();
  SetPaintDC(dc->GetSafeHdc());
  // A paint that a render's message loop lets through shows what is there:
  // the scene is drawn again once the render is over.
  if (m_fullRedrawPending && !PreviewRuns())
    FullRedraw(dc);
  else
    PartialRedraw(dc);
  SetPaintDC(0);
  ApplyDeferredSize();
}

void ZTModelView::FullRedraw(CDC* dc) {
  m_fullRedrawPending = 0;
  m_resizePending = 0;
  if (CurrentTool) CurrentTool->Cancel();
  SuspendToolFeedback();
  const bool plainBackground = LightsVisible != 0;
  if (plainBackground) {
    const int modified = DocumentModifiedFlag;
    SaveBackground();
    SetBackground(0, 0, 0, 0, SimpleString(""), 0.0);
    DocumentModifiedFlag = modified;
  }
  BeginBusy();
  // A device that has no window to draw on leaves the scene to the renderer.
  GLRenderDevice* gl = GL();
  if (!gl || !gl->IsEnabled() || gl->Paint(dc->GetSafeHdc(), nullptr) != kDeviceOk) {
    OffscreenBuffer buffer;
    buffer.Setup(kWireframeMode, 0, kColours);
    buffer.AddConsumer(this, 0);
    PollContextAbort();
    buffer.Render();
  }
  EndBusy();
  if (plainBackground) RestoreBackground();
  TheSelectionManager().InvalidateAllScreenRects();
  if (CurrentTool) CurrentTool->Restart();
  ResumeToolFeedback(1);
}

void ZTModelView::PartialRedraw(CDC* dc) {
  GLRenderDevice* gl = GL();
  if (!gl || !gl->IsEnabled() || !gl->IsDrawn() || gl->Paint(dc->GetSafeHdc(), nullptr) != kDeviceOk)
    ZTDDBView::OnDraw(dc);
  // In the editing display the picture is the working area's only: what
  // the update holds of the outside (a marker's outer edge) is painted here.
  // A render's picture fills the view.
  if (!m_renderShown && renderRows_ == 0) {
    CRect update;
    dc->GetClipBox(&update);
    PaintOutside(dc, update);
  }
  // Hidden feedback (during a render, over its picture) stays hidden.
  if (CurrentTool && !OverlaySuppressed()) {
    CurrentTool->PaintDragFeedback(dc);
    CurrentTool->PaintFeedback(dc);
  }
  if (m_gridVisible) DrawGrid(dc);
}

void ZTModelView::PaintBackground(CDC* dc, const CRect& update, COLORREF background) {
  const CRect o = OutputRect();
  CRect inside;
  if (inside.IntersectRect(&o, &update)) dc->FillSolidRect(&inside, background);
  PaintOutside(dc, update);
  CPen pen(PS_SOLID, 1, m_frameColor.Ref());
  CPen* old = dc->SelectObject(&pen);
  dc->MoveTo(o.left, o.top);
  dc->LineTo(o.left, o.bottom - 1);
  dc->LineTo(o.right, o.bottom - 1);
  dc->MoveTo(o.left, o.top);
  dc->LineTo(o.right - 1, o.top);
  dc->LineTo(o.right - 1, o.bottom - 1);
  dc->SelectObject(old);
}

void ZTModelView::PaintOutside(CDC* dc, const CRect& update) {
  const CRect o = OutputRect();
  CBrush outside(m_outsideColor.Ref());
  const auto band = [&](int l, int t, int r, int b) {
    if (r > l && b > t) dc->FillRect(CRect(l, t, r, b), &outside);
  };
  band(update.left, update.top, o.left, update.bottom);
  band(o.right, update.top, update.right, update.bottom);
  band(o.left, update.top, o.right, o.top);
  band(o.left, o.bottom, o.right, update.bottom);
}

void ZTModelView::StartRows(int flags, const Rect* bounds) {
  ZTDDBView::StartRows(flags | views::kBottomUpRows, bounds);
}

int ZTModelView::BeginFrame(int) {
  if (RenderDevice* device = GetActiveRenderDevice()) device->ClearDrawnMark();
  return 0;
}

void ZTModelView::PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format) {
  if (MapRenderFlag || MirrorFrameFlag) return;
  ++rowsDone_;
  if (!rect || !row || !format || format->BytesPerPixel() != 4 || rect->right <= rect->left) {
    ZTDDBView::PutRowSpan(rect, row, format);
    return;
  }
  const int width = rect->right - rect->left;
  std::vector<std::uint8_t> copy(row, row + 4 * static_cast<std::size_t>(width));
  Rect o;
  ComputeOutputRect(&o);
  MarkWorkingAreaRow(copy.data(), rect->left, rect->right, rect->top, o, m_frameColor, m_outsideColor);
  ZTDDBView::PutRowSpan(rect, copy.data(), format);
}

double ZTModelView::GetZoom() { return GetViewZoom(); }

void ZTModelView::BeginRenderProgress(int rows, UINT statusId) {
  // The tools' feedback belongs to the editing display: it comes back with
  // the next full redraw.
  SuspendToolFeedback();
  if (RenderDevice* device = GetActiveRenderDevice()) device->ClearDrawnMark();
  const SIZE size = BitmapSize();
  if (OffscreenBitmap() && size.cx > 0 && size.cy > 0) {
    HDC memory = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(memory, OffscreenBitmap());
    PatBlt(memory, 0, 0, size.cx, size.cy, BLACKNESS);
    SelectObject(memory, old);
    DeleteDC(memory);
  }
  m_fullRedrawPending = 0;
  renderRows_ = rows;
  rowsDone_ = 0;
  if (m_hWnd) {
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    UpdateWindow();
  }
  BeginProgress(statusId);
}

void ZTModelView::EndRenderProgress() {
  RemoveProgress();
  renderRows_ = 0;
  m_renderShown = 1;
  ApplyDeferredSize();
}

void ZTModelView::BandShown() {
  ZTDDBView::BandShown();
  CProgressCtrl* bar = ProgressBar();
  if (!bar || renderRows_ <= 0) return;
  bar->SetPos(std::min(rowsDone_, renderRows_) * 100 / renderRows_);
  bar->UpdateWindow();
}
