// The image view: opening a picture, sizing its frame, zoom and scrolling.
#include "views/image_view.h"

#include <platform/afx/frame_wnd.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/win_app.h>

#include <algorithm>

#include "images/palette.h"
#include "images/scene_context.h"
#include "views/picture_frame_bars.h"

IMPLEMENT_DYNCREATE(ZT_ImageView, ZTDDBView)

BEGIN_MESSAGE_MAP(ZT_ImageView, ZTDDBView)
  ON_COMMAND(kZoomInCommand, ZoomIn)
  ON_COMMAND(kZoomOutCommand, ZoomOut)
  ON_COMMAND(kFullSizeCommand, FullSize)
  ON_UPDATE_COMMAND_UI(kZoomInCommand, OnUpdateZoomIn)
  ON_UPDATE_COMMAND_UI(kZoomOutCommand, OnUpdateZoomOut)
  ON_UPDATE_COMMAND_UI(kFullSizeCommand, OnUpdateFullSize)
  ON_WM_SIZE()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

int HeightOf(CWnd* window) {
  if (!window || !window->m_hWnd) return 0;
  CRect r;
  window->GetWindowRect(&r);
  return r.Height();
}

}  // namespace

ZT_ImageView::ZT_ImageView() = default;

ZT_ImageView::ZT_ImageView(views::SurfaceGdi& gdi) : ZTDDBView(gdi) {}

ZT_ImageView::~ZT_ImageView() = default;

int ZT_ImageView::OpenPicture(const char* fileName) {
  return OpenPictureOfType(fileName, PictureFile(fileName).type);
}

// The header is read first because the frame is sized from it; the pixels follow once the view has
// its client area. Each early return passes on the reader's code.
int ZT_ImageView::OpenPictureOfType(const char* fileName, int pictureType) {
  picture_ = std::make_unique<ImageBuffer>(PictureFile(pictureType, 0), fileName);
  int width = 0, height = 0;
  double aspect = 1.0;
  PixelFormat format;
  if (const int rc = picture_->ReadHeader(&width, &height, &aspect, &format)) {
    picture_.reset();
    return rc;
  }
  // Pixels that are not square widen the frame, truncated to whole pixels: 320 wide at aspect 2.0
  // asks for 640.
  FitFrameToPicture(aspect != 1.0 ? static_cast<int>(aspect * width) : width, height);
  if (CFrameWnd* frame = GetParentFrame()) {
    frame->ActivateFrame();
    UpdateFrameCommands();
  }

  // Measured after the fit, because the frame may have been cut to the screen. OnSize later
  // compares the client with these two numbers.
  const CSize client = ClientSize();
  loadWidth_ = client.cx;
  loadHeight_ = client.cy;
  AbortState = 0;
  // While this is set GetSize answers with the picture's size, which the incoming rows need; it
  // has to be cleared again on success and failure alike.
  loading_ = true;
  const int rc = picture_->Load(this, 0);
  // A picture whose pixels fail keeps what was read, but its frame must
  // be able to close.
  loading_ = false;
  if (rc) return rc;

  if (g_sceneContext && g_sceneContext->lowColourDesktop == 1) TakePicturePalette();
  if (loadWidth_ < width || loadHeight_ < height) FullSize();
  return 0;
}

// Prefers the palette that comes with the picture and otherwise builds one from its pixels. If
// building fails, the view keeps the palette it had.
void ZT_ImageView::TakePicturePalette() {
  PixelFormat format;
  picture_->GetPixelFormat(&format);
  PaletteRef colours = PaletteRef::Make(0);
  if (const Palette* own = format.GetPalette()) {
    colours->CopyFrom(*own);
  } else if (colours->BuildFromImage(picture_.get(), Palette::kEntries) != 0) {
    return;
  }
  SetPalette(colours.get());
  // What the bitmap holds was drawn for the old palette, so it must count as not painted and be
  // produced again.
  ClearValidRegion();
  Invalidate(TRUE);
}

void ZT_ImageView::GetSize(int size[2]) {
  if (!size) return;
  if (loading_ && loadWidth_ > 0 && loadHeight_ > 0 && picture_) {
    picture_->GetSize(size);
    return;
  }
  const CSize client = ClientSize();
  size[0] = client.cx;
  size[1] = client.cy;
}

CSize ZT_ImageView::ClientSize() const {
  CRect client(0, 0, 0, 0);
  if (m_hWnd) GetClientRect(&client);
  return CSize(client.Width(), client.Height());
}

SIZE ZT_ImageView::GetZoomedSize() const {
  if (!picture_) return SIZE{0, 0};
  int size[2] = {0, 0};
  picture_->GetSize(size);
  return views::ZoomedSize(size[0], size[1], picture_->GetAspect(), zoom_, BitmapSize());
}

void ZT_ImageView::UpdateFrameCommands() {
  if (CFrameWnd* frame = GetParentFrame()) frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
}

BOOL ZT_ImageView::FitFrameToPicture(int w, int h) {
  CFrameWnd* frame = GetParentFrame();
  int barHeights = 0;
  if (auto* bars = dynamic_cast<views::PictureFrameBars*>(frame))
    barHeights = HeightOf(bars->PictureBar(0)) + HeightOf(bars->PictureBar(1));
  const int border = GetSystemMetrics(SM_CXBORDER);
  if (OffscreenBitmap()) DeleteOffscreenBitmap();

  if (frame) {
    CRect window, client;
    frame->GetWindowRect(&window);
    frame->GetClientRect(&client);
    // Window minus client gives the caption and borders. With a window 416 wide, a client 400
    // wide, border 1 and w = 640 the width is 16 + 640 + 2 = 658.
    int width = window.Width() - client.Width() + w + 2 * border;
    int height = window.Height() - client.Height() + h + barHeights + 2 * border;
    MINMAXINFO limits{};
    limits.ptMaxSize = POINT{GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)};
    limits.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    limits.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    frame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    width = std::max<int>(width, limits.ptMinTrackSize.x);

    HDC desktop = ::GetDC(0);
    const int screenWidth = GetDeviceCaps(desktop, HORZRES), screenHeight = GetDeviceCaps(desktop, VERTRES);
    ::ReleaseDC(0, desktop);
    int left = window.left, top = window.top;
    // A frame that would pass the right or bottom edge is centred in both directions, and a side
    // longer than the screen is cut to it: 2000 on a 1920 screen gives left = -40, so 0 and 1920.
    if (left + width > screenWidth || top + height > screenHeight) {
      left = (screenWidth - width) / 2;
      if (left < 0) left = 0, width = screenWidth;
      top = (screenHeight - height) / 2;
      if (top < 0) top = 0, height = screenHeight;
    }
    frame->SetWindowPos(nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }

  SetScrollSizes(MM_TEXT, SIZE{w, h});
  // SetWindowPos can run OnSize before it returns, which may set this flag; a freshly fitted frame
  // counts as unchanged, so it is cleared afterwards.
  sizeChanged_ = false;
  RecreateBitmap(SIZE{w, h});
  return TRUE;
}

void ZT_ImageView::RecreateBitmap(SIZE size) {
  CreateOffscreenBitmap(size);
  views::ViewSurface::FillRect(0, 0, size.cx, size.cy, IntPair{0, 0});
}

// In fit mode the bitmap follows the client at each call. At a fixed zoom its size does not depend
// on the window, so it is made again just when it has been deleted.
void ZT_ImageView::UpdateScrollSizes() {
  if (!picture_) return;
  if (zoom_ == views::kFitZoom) {
    if (OffscreenBitmap()) DeleteOffscreenBitmap();
    const CSize client = ClientSize();
    RecreateBitmap(client);
    SetScrollSizes(MM_TEXT, client);
  } else if (!OffscreenBitmap()) {
    const SIZE shown = GetZoomedSize();
    RecreateBitmap(shown);
    SetScrollSizes(MM_TEXT, shown);
  }
}

void ZT_ImageView::OnSize(UINT type, int cx, int cy) {
  if (CFrameWnd* frame = GetParentFrame()) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    ::GetWindowPlacement(frame->m_hWnd, &placement);
    const bool frameMaximized = placement.showCmd == SW_SHOWMAXIMIZED;
    if (frameMaximized && !maximized_) {
      savedZoom_ = zoom_;
      maximized_ = true;
      zoom_ = views::kFitZoom;
    } else if (!frameMaximized && maximized_) {
      maximized_ = false;
      zoom_ = savedZoom_;
      // The bitmap still has the maximised client's size; once it is gone, UpdateScrollSizes makes
      // one for the restored zoom.
      DeleteOffscreenBitmap();
    }
  }
  UpdateScrollSizes();
  ClearValidRegion();
  const CSize client = ClientSize();
  sizeChanged_ = client.cx != loadWidth_ || client.cy != loadHeight_;
  ZTDDBView::OnSize(type, cx, cy);
}

void ZT_ImageView::StepZoom(int step) {
  // Size, position and scroll ranges belong to the old zoom and must be read before the bitmap and
  // the scroll sizes change.
  const SIZE before = GetZoomedSize();
  const CPoint position = GetDeviceScrollPosition();
  int unused = 0, oldMaxX = 0, oldMaxY = 0;
  ::GetScrollRange(m_hWnd, SB_HORZ, &unused, &oldMaxX);
  ::GetScrollRange(m_hWnd, SB_VERT, &unused, &oldMaxY);

  DeleteOffscreenBitmap();
  zoom_ += step;
  const SIZE shown = GetZoomedSize();
  RecreateBitmap(shown);
  ClearValidRegion();
  SetScrollSizes(MM_TEXT, shown);

  int newMaxX = 0, newMaxY = 0;
  ::GetScrollRange(m_hWnd, SB_HORZ, &unused, &newMaxX);
  ::GetScrollRange(m_hWnd, SB_VERT, &unused, &newMaxY);
  // The step from 1:1 to 2:1 goes to the middle: a picture 800 wide becomes 1600, and scrolling to
  // 400 centres it in a client 800 wide.
  if (step < 0 && zoom_ == -1) {
    SetScrollPos(SB_HORZ, before.cx / 2, TRUE);
    SetScrollPos(SB_VERT, before.cy / 2, TRUE);
  } else if (zoom_ < (step < 0 ? -1 : 0) && before.cx != 0 && before.cy != 0) {
    // While the picture stays enlarged, the old position is carried over in proportion to the
    // scroll ranges. Steps that end at 1:1 or smaller skip this.
    SetScrollPos(SB_HORZ, views::ScaledScrollPosition(position.x, oldMaxX, newMaxX), TRUE);
    SetScrollPos(SB_VERT, views::ScaledScrollPosition(position.y, oldMaxY, newMaxY), TRUE);
  }
  Invalidate(TRUE);
  UpdateFrameCommands();
}

// Fit mode has no step to go from: the commands wait for the frame's restore.
void ZT_ImageView::ZoomIn() {
  // Negative exponents enlarge, so the largest zoom is the lower limit and zooming in counts down.
  if (picture_ && zoom_ != views::kFitZoom && zoom_ > views::kLargestZoom) StepZoom(-1);
}

void ZT_ImageView::ZoomOut() {
  if (picture_ && zoom_ != views::kFitZoom && zoom_ < views::kSmallestZoom) StepZoom(+1);
}

void ZT_ImageView::FullSize() {
  if (!picture_) return;
  DeleteOffscreenBitmap();
  zoom_ = 0;
  // Cleared before the frame is restored: that makes OnSize run, which takes zoom_ from savedZoom_
  // when the frame was maximised.
  savedZoom_ = 0;
  if (CFrameWnd* frame = GetParentFrame()) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    ::GetWindowPlacement(frame->m_hWnd, &placement);
    placement.showCmd = SW_RESTORE;
    ::SetWindowPlacement(frame->m_hWnd, &placement);
  }
  const SIZE shown = GetZoomedSize();
  FitFrameToPicture(shown.cx, shown.cy);
  SetScrollSizes(MM_TEXT, shown);
  ClearValidRegion();
  Invalidate(TRUE);
  UpdateFrameCommands();
}

void ZT_ImageView::OnUpdateZoomIn(CCmdUI* ui) { ui->Enable(zoom_ != views::kLargestZoom && !maximized_); }

void ZT_ImageView::OnUpdateZoomOut(CCmdUI* ui) { ui->Enable(zoom_ != views::kSmallestZoom && !maximized_); }

// At 1:1 the command still has work to do when the client no longer has the size it had at
// loading.
void ZT_ImageView::OnUpdateFullSize(CCmdUI* ui) { ui->Enable(zoom_ != 0 || sizeChanged_); }

// Scroll requests count only while the left button is down (the bar
// dragged or clicked with the mouse); others, from the keyboard, are ignored.
void ZT_ImageView::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
  if (GetAsyncKeyState(VK_LBUTTON) & 0x8000) ZTDDBView::OnHScroll(code, pos, bar);
}

void ZT_ImageView::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
  if (GetAsyncKeyState(VK_LBUTTON) & 0x8000) ZTDDBView::OnVScroll(code, pos, bar);
}

// Reports the background as done: OnDraw covers the clip itself, and erasing first would flicker.
BOOL ZT_ImageView::OnEraseBkgnd(CDC*) { return TRUE; }

void ZT_ImageView::OnInitialUpdate() {
  CreateDefaultPalette();
  if (picture_) {
    int size[2] = {0, 0};
    picture_->GetSize(size);
    SetScrollSizes(MM_TEXT, SIZE{size[0], size[1]});
    return;
  }
  // The frame lays out its bars first, so the client size read next already leaves room for them.
  if (CFrameWnd* frame = GetParentFrame()) frame->RecalcLayout();
  SetScrollSizes(MM_TEXT, ClientSize());
}

void ZT_ImageView::OnUpdate(CView*, LPARAM, CObject*) {
  if (picture_) {
    int size[2] = {0, 0};
    picture_->GetSize(size);
    SetScrollSizes(MM_TEXT, SIZE{size[0], size[1]});
  } else {
    SetScrollSizes(MM_TEXT, ClientSize());
  }
}
