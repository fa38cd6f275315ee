// The base view: its double-buffered paint, the palette messages and the
// status bar services that long operations report through.
#include "views/ddb_view.h"

#include <platform/afx/control_bars.h>
#include <platform/afx/frame_wnd.h>
#include <platform/clock.h>
#include <platform/gdi.h>

#include <string>

#include "images/view_messages.h"
#include "views/view_requests.h"
#include "views/view_string_ids.h"

namespace {

// The tools that the status messages switch to.
constexpr int kTextTool = 117;
constexpr int kSelectionTool = 110;

// Null when there is no main window or when it is not a frame window, so callers test the result.
CFrameWnd* MainFrame() { return dynamic_cast<CFrameWnd*>(AfxGetMainWnd()); }

// A window that uses the system default font answers WM_GETFONT with 0, hence the stock font as a
// fallback.
HGDIOBJ StatusBarFont(CWnd& bar) {
  if (const auto font = static_cast<HGDIOBJ>(bar.SendMessage(WM_GETFONT))) return font;
  return GetStockObject(DEFAULT_GUI_FONT);
}

CString LoadText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

}  // namespace

IMPLEMENT_DYNCREATE(ZTDDBView, CView)

BEGIN_MESSAGE_MAP(ZTDDBView, CScrollView)
  ON_WM_CREATE()
  ON_WM_PALETTECHANGED()
  ON_WM_QUERYNEWPALETTE()
  ON_WM_ACTIVATE()
END_MESSAGE_MAP()

ZTDDBView::ZTDDBView() = default;

ZTDDBView::ZTDDBView(views::SurfaceGdi& gdi) : ViewSurface(gdi) {}

ZTDDBView::~ZTDDBView() = default;

// The surface gets its window only after the base has created it, because m_hWnd is not valid
// before.
int ZTDDBView::OnCreate(LPCREATESTRUCT cs) {
  if (CScrollView::OnCreate(cs) == -1) return -1;
  SetWindow(m_hWnd);
  return 0;
}

POINT ZTDDBView::ScrollPosition() const {
  const CPoint position = GetDeviceScrollPosition();
  return {position.x, position.y};
}

// Intersects the DC's clip box with the surface's valid region and copies the bounding box of the
// result from the off-screen bitmap, then lets the overlay draw on top. The region type is kept
// for ExcludePaintedRect, which a derived view can use to keep its own background fill off the
// copied area.
void ZTDDBView::OnDraw(CDC* dc) {
  paintResult_ = NULLREGION;
  HBITMAP bitmap = OffscreenBitmap();
  HRGN valid = ValidRegion();
  if (!bitmap || !valid) return;
  HDC target = dc->GetSafeHdc();
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  const RECT whole{0, 0, info.bmWidth, info.bmHeight};
  if (!RectVisible(target, &whole)) return;

  RECT clip{};
  GetClipBox(target, &clip);
  HRGN clipRegion = CreateRectRgnIndirect(&clip);
  HRGN painted = CreateRectRgn(0, 0, 0, 0);
  // CombineRgn returns the type of the result, so an empty intersection shows up as NULLREGION and
  // an error as 0, and both skip the copy.
  paintResult_ = CombineRgn(painted, clipRegion, valid, RGN_AND);
  paintedRect_.SetRectEmpty();
  if (paintResult_ == SIMPLEREGION || paintResult_ == COMPLEXREGION) {
    RECT box{};
    GetRgnBox(painted, &box);
    HDC memory = CreateCompatibleDC(target);
    // A drawing pass holds the bitmap in its own DC: lend it a stand-in.
    HDC pass = DrawingPassDC();
    HBITMAP standIn = 0;
    if (pass) {
      standIn = CreateBitmap(16, 4, 1, 1, nullptr);
      SelectObject(pass, standIn);
    }
    // GDI lets a bitmap be selected into only one DC at a time, so this would fail while the
    // drawing pass still held it.
    if (HGDIOBJ old = SelectObject(memory, bitmap)) {
      HPALETTE oldPalette = GdiPalette() ? SelectPalette(target, GdiPalette(), FALSE) : 0;
      if (oldPalette) RealizePalette(target);
      Gdi().CopyToWindow(target, box.left, box.top, box.right - box.left, box.bottom - box.top, memory, box.left,
                         box.top);
      // Called while the view's palette is still selected, and after the copy, which would
      // otherwise cover what it draws.
      CallOverlay(target, box.left, box.top, box.right, box.bottom);
      if (oldPalette) SelectPalette(target, oldPalette, FALSE);
      // The bitmap has to leave this DC before the drawing pass can take it back below.
      SelectObject(memory, old);
    }
    if (pass) {
      SelectObject(pass, bitmap);
      DeleteObject(standIn);
    }
    DeleteDC(memory);
    paintedRect_ = box;
  }
  DeleteObject(painted);
  DeleteObject(clipRegion);
}

// Empties the region in place and keeps its handle, so OnDraw still finds a region but its
// intersection is null.
void ZTDDBView::ClearValidRegion() {
  if (HRGN valid = ValidRegion()) SetRectRgn(valid, 0, 0, 0, 0);
}

void ZTDDBView::ExcludePaintedRect(CDC* dc, BOOL onlyIfSimple) {
  // For a simple region the box is exactly the painted area. For a complex one the box also covers
  // parts outside the valid region, so callers that must fill those pass TRUE.
  if (paintResult_ == SIMPLEREGION || !onlyIfSimple)
    ExcludeClipRect(dc->GetSafeHdc(), paintedRect_.left, paintedRect_.top, paintedRect_.right, paintedRect_.bottom);
}

void ZTDDBView::OnPaletteChanged(CWnd* changer) {
  CScrollView::OnPaletteChanged(changer);
  CFrameWnd* frame = GetParentFrame();
  if (frame && frame->IsIconic()) return;
  // Our own realisation comes back here: repainting would realise again.
  if (changer && changer->m_hWnd == m_hWnd) return;
  Invalidate(TRUE);
}

BOOL ZTDDBView::OnQueryNewPalette() {
  CScrollView::OnQueryNewPalette();
  Invalidate(TRUE);
  return TRUE;
}

void ZTDDBView::OnActivate(UINT state, CWnd* other, BOOL minimized) {
  CScrollView::OnActivate(state, other, minimized);
  if (state != WA_INACTIVE) RealizeViewPalette();
}

// Needs both a palette and a window. The old palette is put back before the DC is released, but
// the colours realised meanwhile stay mapped in the system palette.
void ZTDDBView::RealizeViewPalette() {
  if (!GdiPalette() || !m_hWnd) return;
  HDC dc = ::GetDC(m_hWnd);
  HPALETTE old = SelectPalette(dc, GdiPalette(), FALSE);
  RealizePalette(dc);
  if (old) SelectPalette(dc, old, FALSE);
  ::ReleaseDC(m_hWnd, dc);
}

void ZTDDBView::PaintBackground(CDC* dc, const CRect& rect, COLORREF background) {
  dc->FillSolidRect(&rect, background);
}

// Routes the surface's fills through the virtual PaintBackground, so a derived view's override
// applies to them too.
void ZTDDBView::FillRectInDC(HDC dc, int left, int top, int right, int bottom, IntPair colour) {
  PaintBackground(CDC::FromHandle(dc), CRect(left, top, right, bottom), views::FromPaletteColor(colour));
}

void ZTDDBView::SetStatusText(LPCSTR text) {
  if (CFrameWnd* frame = MainFrame()) frame->SetMessageText(text);
}

CWnd* ZTDDBView::GetStatusBar() {
  CFrameWnd* frame = MainFrame();
  return frame ? frame->GetControlBar(AFX_IDW_STATUS_BAR) : nullptr;
}

CProgressCtrl* ZTDDBView::BeginProgress(UINT stringId) {
  CWnd* bar = GetStatusBar();
  if (!bar) return nullptr;
  const CString text = LoadText(stringId);
  SetStatusText(text);
  // Paints the text at once, since a long operation may not return to the message loop soon.
  bar->UpdateWindow();

  // Measured in the font the status bar draws its text with, so that the
  // bar starts just after the text.
  HDC dc = ::GetDC(bar->m_hWnd);
  HGDIOBJ oldFont = SelectObject(dc, StatusBarFont(*bar));
  SIZE extent{0, 0};
  GetTextExtentPoint32A(dc, text, text.GetLength(), &extent);
  SelectObject(dc, oldFont);
  ::ReleaseDC(bar->m_hWnd, dc);
  CRect client;
  bar->GetClientRect(&client);

  const int w = extent.cx;
  // The bar is 150 wide and starts 10 after the text. With text 100 wide it spans 110 to 260; in a
  // client 200 wide it is cut to end at 195, and below 160 no bar is made.
  CRect place(w + 10, 3, w + 160, client.Height() - 2);
  if (client.right < w + 160) {
    if (client.right < w + 60) return nullptr;
    place.right = client.right - 5;
  }
  // Held locally until Create succeeds, so a failure leaves progressBar_ as it was.
  auto control = std::make_unique<CProgressCtrl>();
  if (!control->Create(WS_CHILD | WS_VISIBLE, place, bar, kProgressBarId)) return nullptr;
  control->SetRange(0, 100);
  control->ShowWindow(SW_SHOW);
  progressBar_ = std::move(control);
  return progressBar_.get();
}

// A start time of 0 stands for timing off throughout this class.
void ZTDDBView::StartTiming() { startTime_ = timeGetTime(); }

void ZTDDBView::ResetStatus() {
  startTime_ = 0;
  statusText_.Empty();
}

void ZTDDBView::ShowElapsedTime() {
  // Timing off: the text alone, not the time since the machine started.
  if (startTime_ == 0) {
    SetStatusText(statusText_);
    return;
  }
  // The unsigned subtraction stays right when the millisecond counter wraps around. 3,725,000 ms
  // gives 3725 seconds, shown as the parts 1, 02 and 05.
  const DWORD seconds = (timeGetTime() - startTime_) / 1000;
  CString hours, minutes, rest;
  hours.Format("%d", static_cast<int>(seconds / 3600));
  minutes.Format("%02d", static_cast<int>(seconds / 60 % 60));
  rest.Format("%02d", static_cast<int>(seconds % 60));
  const LPCSTR parts[] = {hours, minutes, rest};
  CString elapsed;
  AfxFormatStrings(elapsed, LoadText(IDS_ELAPSED_TIME), parts, 3);
  SetStatusText(statusText_ + elapsed);
}

void ZTDDBView::BandShown() {
  if (startTime_ != 0) ShowElapsedTime();
}

bool ZTDDBView::MainWindowEnabled() {
  CWnd* main = AfxGetMainWnd();
  return main && main->IsWindowEnabled();
}

// The text is kept in statusText_ and not only shown, so that BandShown can show it again later
// with a newer time.
void ZTDDBView::ShowFrameText(UINT stringId, int first, int second) {
  CString a, b;
  a.Format("%d", first);
  b.Format("%d", second);
  const LPCSTR parts[] = {a, b};
  AfxFormatStrings(statusText_, LoadText(stringId), parts, 2);
  ShowElapsedTime();
}

// Cases that set a status text return, while those that break fall through to the end, where the
// status text is cleared. An unknown code clears it as well.
void ZTDDBView::HandleMessage(PointerArray* message) {
  if (!message) return;
  views::ViewRequests& requests = views::CurrentViewRequests();
  const int a0 = message->GetAt(0);
  const int a1 = message->GetAt(1);
  switch (message->code) {
    case kViewStatusRenderingFrame:
      ShowFrameText(IDS_RENDERING_FRAME, a0, a1);
      return;
    case kViewStatusOptimizingFrame:
      ShowFrameText(IDS_OPTIMIZING_FRAME, a0, a1);
      return;
    case kViewStatusCompressingHeader:
      ShowFrameText(IDS_COMPRESSING_HEADER, a0, a1);
      return;
    case kViewStatusCompressingTrailer:
      ShowFrameText(IDS_COMPRESSING_TRAILER, a0, a1);
      return;
    case kViewStatusOptimizingImage:
      // Turns timing off and drops the kept text, so later bands do not write a frame's elapsed
      // time over this message.
      ResetStatus();
      SetStatusText(LoadText(IDS_OPTIMIZING_IMAGE));
      return;
    case kViewStatusStretchingBackground:
      SetStatusText(LoadText(IDS_STRETCHING_BACKGROUND));
      return;
    case kViewStatusBeveling:
      // The string names no argument: the selection's text is not shown.
      SetStatusText(MainWindowEnabled() && message->GetPointerAt(0) ? LoadText(IDS_BEVELING_SELECTION) : CString());
      return;
    case kViewStatusSelectTextTool:
      requests.SelectTool(kTextTool);
      break;
    case kViewStatusSelectSelectionTool:
      requests.SelectTool(kSelectionTool);
      break;
    case kViewStatusUpdateSelection:
      requests.UpdateSelectionInDevice();
      break;
    case kViewStatusBeginBusy:
      requests.BeginBusy();
      break;
    case kViewStatusEndBusy:
      requests.EndBusy();
      break;
    case kViewStatusFaceListed: {
      const auto* face = static_cast<const char*>(message->GetPointerAt(0));
      auto* answer = static_cast<int32_t*>(message->GetPointerAt(1));
      // A listed face answers 1 and leaves the status text alone; any other answers 0 and clears
      // it. The answer pointer may be null.
      if (face && requests.FaceListed(face)) {
        if (answer) *answer = 1;
        return;
      }
      if (answer) *answer = 0;
      break;
    }
    case kViewStatusImportedObjectName:
      requests.SetNewObjectNameFromString(IDS_IMPORTED_OBJECT_NAME);
      break;
    case kViewStatusActiveModelView:
      // The result goes back through the pointer that the message carries; with a null pointer
      // nothing is asked.
      if (auto* view = static_cast<ZTDDBView**>(message->GetPointerAt(0))) *view = requests.ActiveModelView();
      break;
    case kViewStatusStep1:
    case kViewStatusStep2:
      if (MainWindowEnabled()) SetStatusText(LoadText(message->code == kViewStatusStep1 ? IDS_STATUS_STEP_1 : IDS_STATUS_STEP_2));
      return;
    default:
      break;
  }
  SetStatusText("");
}

void ZTDDBView::RemoveProgress() {
  // With nothing shown and no bar made, the status text is left untouched.
  if (!progressShown_ && !progressBar_) return;
  SetStatusText("");
  progressBar_.reset();
  progressShown_ = false;
}

void ZTDDBView::ShowProgress(PointerArray3* message) {
  if (!message) return;
  // Ignores progress while the main window is disabled, but goes on when there is no main window
  // at all.
  if (AfxGetMainWnd() && !MainWindowEnabled()) return;
  static constexpr UINT kStrings[] = {IDS_INITIALIZING_SHADED, IDS_PROGRESS_STEP, IDS_STATUS_STEP_1,
                                      IDS_STATUS_STEP_2};
  const int kind = message->code;
  if (kind == 0) {
    RemoveProgress();
    return;
  }
  // Keeps the index into kStrings in range: kind 1 takes the first string and kind 4 the last.
  if (kind < 1 || kind > 4) return;
  if (!progressShown_) {
    if (!progressBar_) BeginProgress(kStrings[kind - 1]);
    // Set even when BeginProgress found no room, so the bar is not attempted again on each step
    // until kind 0 resets the flag.
    progressShown_ = true;
  }
  const int position = message->GetAt(0);
  // A negative position leaves the bar where it is, so a message can open the bar without moving
  // it.
  if (position >= 0 && progressBar_) {
    progressBar_->SetPos(position);
    progressBar_->UpdateWindow();
  }
}
