/*
 * Shows a render as it arrives: BeginRender prepares the bitmap and the counters, the row calls
 * count and store rows, BandShown moves the bar, and EndRender closes the run. Creation and
 * destruction also register and withdraw the view's seam as the program's active view.
 */
#include "shell/document/render_view.h"

#include <platform/gdi.h>

#include <algorithm>

#include "images/message_records.h"

IMPLEMENT_DYNCREATE(RenderView, ZTDDBView)

BEGIN_MESSAGE_MAP(RenderView, ZTDDBView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

RenderView::RenderView() = default;

int RenderView::OnCreate(LPCREATESTRUCT cs) {
  if (ZTDDBView::OnCreate(cs) == -1) return -1;
  ::SetActiveView(&seam_);
  return 0;
}

void RenderView::OnDestroy() {
  // Withdraws just its own seam; if another view has registered since, that one stays active.
  if (&CurrentView() == &seam_) ::SetActiveView(nullptr);
  ZTDDBView::OnDestroy();
}

void RenderView::Seam::Request(int code) {
  PointerArray message(code, 0);
  view_.HandleMessage(&message);
}

// Claims the erase as done, because OnDraw covers the bitmap and the area around it, and a
// separate erase would flicker.
BOOL RenderView::OnEraseBkgnd(CDC*) { return TRUE; }

void RenderView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(FALSE); }

void RenderView::OnDraw(CDC* dc) {
  ZTDDBView::OnDraw(dc);
  CRect client;
  GetClientRect(&client);
  const SIZE size = OffscreenBitmap() ? BitmapSize() : SIZE{0, 0};
  // The grey of the frame around the working area.
  CBrush around(RGB(128, 128, 128));
  // With a 1000 by 700 client and a 640 by 480 bitmap, this strip runs from 640 to 1000 at full
  // height and the next from 0 to 640 below 480, so they do not overlap.
  if (client.right > size.cx) dc->FillRect(CRect(size.cx, 0, client.right, client.bottom), &around);
  if (client.bottom > size.cy) dc->FillRect(CRect(0, size.cy, size.cx, client.bottom), &around);
}

void RenderView::BeginRender(int width, int height, UINT statusId) {
  const SIZE size = BitmapSize();
  // A bitmap of the right size is kept, so the old picture stays visible until new rows replace
  // it.
  if (!OffscreenBitmap() || size.cx != width || size.cy != height) {
    CreateOffscreenBitmap(width, height);
    Invalidate(FALSE);
  }
  rowsTotal_ = height;
  rowsDone_ = 0;
  BeginProgress(statusId);
}

void RenderView::EndRender() {
  RemoveProgress();
  rowsTotal_ = 0;
}

void RenderView::StartRows(int flags, const Rect* bounds) { ZTDDBView::StartRows(flags | views::kBottomUpRows, bounds); }

void RenderView::PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format) {
  ++rowsDone_;
  ZTDDBView::PutRowSpan(rect, row, format);
}

void RenderView::BandShown() {
  ZTDDBView::BandShown();
  CProgressCtrl* bar = ProgressBar();
  if (!bar || rowsTotal_ <= 0) return;
  // 120 of 480 rows gives 25. The cap holds the bar at 100 if more spans than rows arrive.
  bar->SetPos(std::min(rowsDone_, rowsTotal_) * 100 / rowsTotal_);
  bar->UpdateWindow();
}
