// Starting and ending a slide show: the record, its window, buffers, scale
// and palette, and everything given back at the end.
#include <platform/clock.h>
#include <platform/core.h>
#include <platform/modules.h>
#include <qndul50/dcutil.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <new>
#include <string>

#include "render/draw_state.h"
#include "render/palettes.h"
#include "resources/engine_ids.h"
#include "render/rescale.h"
#include "render/scale.h"
#include "services/services.h"
#include "show/show.h"
#include "show/show_devices.h"
#include "show/item_media.h"
#include "show/show_services.h"

namespace {

constexpr LONG kNoMemory = 2100;
constexpr LONG kNoVisibleSlide = 2305;
constexpr LONG kNoSlideMessage = ENG_IDS_NO_VISIBLE_SLIDE;
constexpr LONG kNoTransitionsMessage = ENG_IDS_NO_TRANSITION_MEMORY;
constexpr LONG kNoThirdBufferMessage = ENG_IDS_NO_THIRD_BUFFER;
constexpr DWORD kStartDelay = 2000;
constexpr DWORD kMediaWaitLimit = 10000;
constexpr int kMediaWaitPasses = 50;

bool Visible(const qxPage* slide) { return slide != nullptr && slide->one != 0; }

RECT SlideBounds(const qxPage* slide) {
  RECT r = slide != nullptr && slide->pageSetup != nullptr ? slide->pageSetup->unscaled : RECT{0, 0, 0, 0};
  // Moves the page to the origin so that right and bottom become width and height: 10, 20, 650,
  // 500 turns into 0, 0, 640, 480. A slide without a page setup gives an empty rectangle.
  OffsetRect(&r, -r.left, -r.top);
  return r;
}

// The host program's file name without its folder and extension, first
// letter upper case and the rest lower case.
std::string WindowTitle() {
  CHAR path[MAX_PATH] = {};
  GetModuleFileNameA(0, path, MAX_PATH);
  std::string name = path;
  const size_t slash = name.find_last_of("\\/");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const size_t dot = name.find_last_of('.');
  // Only the last extension goes, so "my.player.exe" ends up as "My.player". A name that starts
  // with its only dot is kept whole.
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  for (size_t i = 0; i < name.size(); ++i) {
    // std::toupper and std::tolower are undefined for negative values, which a plain char can hold
    // for letters beyond ASCII.
    const auto c = static_cast<unsigned char>(name[i]);
    name[i] = static_cast<char>(i == 0 ? std::toupper(c) : std::tolower(c));
  }
  return name;
}

// A bitmap cannot be deleted while a DC holds it, so a 1 by 1 bitmap is swapped in to free the
// real one, and goes itself once the DC is gone. Setting dc to 0 lets callers free the same buffer
// twice.
void FreeBuffer(HDC& dc) {
  if (dc == 0) return;
  HBITMAP blank = CreateBitmap(1, 1, 1, 1, nullptr);
  HGDIOBJ held = SelectObject(dc, blank);
  if (held != 0) DeleteObject(held);
  DeleteDC(dc);
  DeleteObject(blank);
  dc = 0;
}

void FreeBuffers(shwShowRecord* show) {
  FreeBuffer(show->backDC);
  FreeBuffer(show->backgroundDC);
  FreeBuffer(show->effectDC);
  FreeBuffer(show->maskDC);
}

// Returns a memory DC with its own bitmap selected, or 0 with nothing left behind. The caller owns
// both and gives them back through FreeBuffer.
HDC NewBuffer(HDC reference, LONG width, LONG height, bool mono) {
  HDC dc = CreateCompatibleDC(reference);
  if (dc == 0) return 0;
  // The colour bitmap is made from the reference DC, because a new memory DC holds a monochrome
  // bitmap and would produce another monochrome one.
  HBITMAP bitmap = mono ? CreateBitmap(width, height, 1, 1, nullptr) : CreateCompatibleBitmap(reference, width, height);
  if (bitmap == 0) {
    DeleteDC(dc);
    return 0;
  }
  SelectObject(dc, bitmap);
  return dc;
}

LONG BufferDepth(HDC dc) {
  BITMAP info{};
  return GetObjectA(GetCurrentObject(dc, OBJ_BITMAP), sizeof info, &info) != 0 ? info.bmBitsPixel : 0;
}

// The screen, or the window rectangle of a windowed show; a change gives the
// slides a new scale.
void SetShowRectAndScale(shwShowRecord* show) {
  RECT rect = show->param(show_param::kFullScreen) != 0
                  ? RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}
                  : RECT{show->param(show_param::kWindowRect), show->param(show_param::kWindowRect + 1),
                         show->param(show_param::kWindowRect + 2), show->param(show_param::kWindowRect + 3)};
  // An unchanged rectangle returns before the costly rescaling of the slides.
  if (EqualRect(&rect, &show->showRect)) return;
  show->showRect = rect;
  show->slideRect = {0, 0, rect.right - rect.left, rect.bottom - rect.top};
  // Starts from savedScale, so shwStartShow has to fill that in before it calls this function.
  qxScaleRecord scale = show->savedScale;
  scale.originX = scale.originY = 0;
  // Despite its name, the constant serves here as the scale factor for slides that are not fitted
  // to the window.
  scale.scaleX = scale.scaleY = kNormalSpeed;
  if (show->param(show_param::kFitToWindow) != 0) {
    LONG widest = 0;
    LONG tallest = 0;
    // Takes the largest width and height over the visible slides up to lastSlide, so that one
    // scale fits them all and the size does not jump between slides.
    for (qxPage* s = show->firstSlide; s != nullptr; s = s->next) {
      // The page in inches; a page setup not converted yet holds only its
      // stored rectangle.
      if (Visible(s) && s->pageSetup != nullptr) {
        const RECT page = gfxScaledRectUnits(*s->pageSetup, &show->presentation->scale);
        widest = std::max(widest, page.right - page.left);
        tallest = std::max(tallest, page.bottom - page.top);
      }
      if (s == show->lastSlide) break;
    }
    const qxScaleRecord* screen = gfxScreenScale();
    if (widest > 0 && tallest > 0 && screen->resolutionX > 0 && screen->resolutionY > 0) {
      const double x = static_cast<double>(show->slideRect.right) / screen->resolutionX * 65536.0 / widest * 65536.0;
      const double y = static_cast<double>(show->slideRect.bottom) / screen->resolutionY * 65536.0 / tallest * 65536.0;
      // The smaller factor wins so that both directions fit. With 1920 by 1080 pixels at 96 per
      // inch and a largest page of 655360 by 491520 (10 by 7.5 inches), x is 20 / 10 * 65536 =
      // 131072 and y is 11.25 / 7.5 * 65536 = 98304, so the slides grow by 1.5.
      scale.scaleX = scale.scaleY = static_cast<LONG>(std::min(x, y));
    }
  }
  shwRescale(show, &scale, 1);
}

void ReturnPanel(shwShowRecord* show) {
  const auto panel = static_cast<HWND>(show->param(show_param::kHostPanel));
  if (panel != 0 && IsWindow(panel)) SetParent(panel, show->panelParent);
}

}  // namespace

void shwRescale(shwShowRecord* show, const qxScaleRecord* scale, LONG mode) {
  (void)mode;
  qxPresentation* p = show->presentation;
  // A copy, so that the old scale handed to the rescaling calls stays fixed while the
  // presentation's own scale changes.
  const qxScaleRecord from = p->scale;
  // A windowed show rescales the slides from firstSlide on and records the new scale itself; a
  // full-screen show hands the whole presentation over.
  if (show->windowed()) {
    objRescaleSlideItems(show->firstSlide, &from, scale, FALSE, FALSE);
    p->scale = *scale;
  } else {
    objRescalePresentation(p, &from, scale, FALSE, FALSE);
  }
}

// Sizes the buffers to the current slide rather than to the window, and resets slideRect to match.
// A result of 0 does not prove that there is a back buffer: a show with extra buffers only reports
// the failure in a message and carries on, so users of backDC have to test it.
LONG shwMakeBuffers(shwShowRecord* show) {
  const RECT bounds = SlideBounds(show->currentSlide);
  // A slide with an empty rectangle still gets buffers, of 1 by 1 pixel.
  const LONG width = std::max<LONG>(bounds.right, 1);
  const LONG height = std::max<LONG>(bounds.bottom, 1);
  show->slideRect = {0, 0, width, height};
  HDC screen = show->windowDC != 0 ? show->windowDC : GetDC(0);
  const LONG depth = GetDeviceCaps(screen, BITSPIXEL);
  if (show->backDC != 0) {
    BITMAP info{};
    GetObjectA(GetCurrentObject(show->backDC, OBJ_BITMAP), sizeof info, &info);
    // The depth counts as well as the size: after a change of the display's colour depth the old
    // bitmaps no longer match the screen and are made anew.
    if (info.bmWidth == width && info.bmHeight == height && BufferDepth(show->backDC) == depth) {
      // Only a screen DC borrowed above is released; windowDC belongs to the show until
      // shwEndShow.
      if (show->windowDC == 0) ReleaseDC(0, screen);
      return 0;
    }
  }
  FreeBuffers(show);
  engine::HostService& host = engine::host();
  LONG result = 0;
  show->backDC = NewBuffer(screen, width, height, false);
  if (show->backDC == 0) {
    if (!show->extraBuffers()) result = kNoMemory;
    else host.engMessageBoxOk(kNoTransitionsMessage);
  } else if (show->extraBuffers()) {
    show->backgroundDC = NewBuffer(screen, width, height, false);
    show->effectDC = NewBuffer(screen, width, height, false);
    show->maskDC = NewBuffer(screen, width, height, true);
    // Effect and mask buffers exist as a pair. Dropping the effect buffer when the mask fails lets
    // the single test below cover both failures.
    if (show->maskDC == 0) FreeBuffer(show->effectDC);
    if (show->effectDC == 0) host.engMessageBoxOk(kNoThirdBufferMessage);
  }
  if (show->windowDC == 0) ReleaseDC(0, screen);
  return result;
}

LONG shwPlay(qxPage* first, const LONG params[25]) {
  const LONG result = shwStartShow(first, params);
  // Only the lack of a visible slide is reported here; other failures go back to the caller as a
  // plain result.
  if (result == kNoVisibleSlide) engine::host().engMessageBoxOk(kNoSlideMessage);
  return result;
}

const ShowLinkCalls& shwLinkCalls() {
  // Static, because objSetShowLinkCalls is given a pointer to this table. The void* parameters let
  // its users work without knowing shwShowRecord.
  static const ShowLinkCalls calls{
      [](void* show) { shwEndShow(static_cast<shwShowRecord*>(show)); },
      [](void* show) { return shwCountsMediaUse(static_cast<const shwShowRecord*>(show)); },
      [](void* show, const qxItem* item) { return shwItemPassed(static_cast<const shwShowRecord*>(show), item); },
  };
  return calls;
}

// Builds the record, then the scale, window and buffers, each step relying on the one before. Once
// the record exists the show owns it, and a later failure goes through shwEndShow, which undoes
// whatever was made and deletes it.
LONG shwStartShow(qxPage* first, const LONG params[25]) {
  if (first == nullptr || first->presentation == nullptr) return kNoVisibleSlide;
  qxPresentation* p = first->presentation;
  // A single-slide show plays the given slide even when it is hidden; otherwise hidden slides are
  // skipped up to the first visible one.
  if (params[show_param::kSingleSlide] == 0) {
    while (first != nullptr && !Visible(first)) first = first->next;
    if (first == nullptr) return kNoVisibleSlide;
  }
  engine::ShowServices& services = engine::showServices();
  services.sndOpenKeepAlive();
  services.sndSetShowRunning(TRUE);

  auto* show = new (std::nothrow) shwShowRecord;
  if (show == nullptr) return kNoMemory;
  std::copy(params, params + show_param::kCount, show->params.begin());
  // Derived from the full-screen setting, so whatever the caller passed for kWindowed is
  // overwritten.
  show->params[show_param::kWindowed] = show->params[show_param::kFullScreen] == 0 ? 1 : 0;
  show->params[show_param::kStarted] = 1;
  show->presentation = p;
  objSetShowLinkCalls(&shwLinkCalls());
  p->show = show;
  // Must come before SetShowRectAndScale, which changes p->scale; shwEndShow rescales back to this
  // value.
  show->savedScale = p->scale;
  show->ordinarySlides = TypeOf(first) != type_code::kMaster;
  show->firstSlide = show->currentSlide = first;
  show->lastSlide = first;
  if (show->param(show_param::kSingleSlide) == 0) {
    // Ends on the last visible slide: for visible, hidden, visible, hidden it is the third.
    for (qxPage* s = first; s != nullptr; s = s->next) {
      if (Visible(s)) show->lastSlide = s;
    }
  }
  SetShowRectAndScale(show);
  if (!show->windowed()) services.objCountMediaUse(show);
  if (!show->extraBuffers()) show->params[show_param::kPlayMovies] = 0;

  const RECT& r = show->showRect;
  const auto parent = static_cast<HWND>(show->param(show_param::kParentWindow));
  DWORD style = WS_VISIBLE | WS_CLIPCHILDREN;
  if (show->windowed()) {
    if (parent != 0) InvalidateRect(parent, nullptr, TRUE);
    style |= WS_CHILD;
  } else {
    style |= WS_POPUP;
  }
  // Set before the window is created, since CreateWindowExA already runs the window procedure
  // before it returns.
  shwHold(show, hold::kSlideWork | hold::kSet);
  const std::string title = WindowTitle();
  // The record goes along as the creation parameter, and WM_CREATE stores it in window word 0. The
  // class must be registered beforehand with extra window bytes for that pointer.
  show->window = CreateWindowExA(0, "spScreenSlideWnd", title.c_str(), style, r.left, r.top, r.right - r.left,
                                 r.bottom - r.top, parent, 0, 0, show);
  if (show->window != 0) show->windowDC = GetDC(show->window);
  if (show->window == 0 || show->windowDC == 0) {
    shwEndShow(show);
    return kNoMemory;
  }
  // Needs windowDC, which the buffers are made compatible with.
  if (const LONG made = shwMakeBuffers(show); made != 0) {
    shwEndShow(show);
    return made;
  }
  SetWindowPos(show->window, 0, 0, 0, 0, 0,
               SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW | SWP_NOZORDER);
  show->blackOutPending = TRUE;
  gfxSetCurrentDC(show->windowDC);
  services.sndEnableErrorBoxes(FALSE);

  const auto panel = static_cast<HWND>(show->param(show_param::kHostPanel));
  if (panel != 0) {
    show->panelParent = SetParent(panel, show->window);
    SendMessageA(panel, 1131, 0, static_cast<LPARAM>(show->window));
    // Takes the focus back from the host's panel, so that keys reach shwSlideShowWndProc.
    SetFocus(show->window);
  }
  shwNotifyPanel(show, 1129, 0, 0);
  shwNotifyPanel(show, 1126, shwVolumeLevel(show->volume), 0);
  shwNotifyPanel(show, 1127, shwSpeedLevel(show->speed), 0);

  RECT client{};
  GetClientRect(show->window, &client);
  const LONG dx = client.right - show->slideRect.right;
  const LONG dy = client.bottom - show->slideRect.bottom;
  // Centres a slide smaller than the window: with a client width of 1000 and a slide width of 800,
  // dx is 200 and the origin -100, so x 0 lands on pixel 100. A larger slide stays at the top left
  // corner.
  SetWindowOrgEx(show->windowDC, dx > 0 ? -(dx / 2) : 0, dy > 0 ? -(dy / 2) : 0, nullptr);

  // No slide is drawn yet; the flag leaves its start to later work.
  show->slideStartPending = TRUE;
  show->repaintPending = FALSE;
  if (!show->windowed()) show->startDeadline = GetTickCount() + kStartDelay;
  // One empty entry, so that index 0 is valid before a slide has been entered.
  show->history.assign(1, nullptr);
  show->historyIndex = show->historyTarget = 0;
  return 0;
}

// Also cleans up after a start that failed halfway, hence the many tests for 0. The record is
// deleted here, so the caller's pointer is dead afterwards.
LONG shwEndShow(shwShowRecord* show) {
  if (show == nullptr) return 0;
  engine::ShowServices& services = engine::showServices();
  shwSchedule(show, 0);
  MSG msg;
  if (show->window != 0) {
    // Waiting keys and mouse events are removed without being dispatched, so late input cannot act
    // on a show that is closing.
    while (PeekMessageA(&msg, show->window, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
    while (PeekMessageA(&msg, show->window, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
  }
  if (show->currentSlide != nullptr) services.shwResetSlideItems(show, show->currentSlide);
  services.shwEffectCommand(nullptr, show, 0, 2);
  shwShowTip(show, nullptr);
  shwFreeScrollers(show, nullptr);
  shwRestoreDesignedWindows(show);
  shwUpdateCursor(show);

  if (show->window != 0 && IsWindow(show->window)) {
    const DWORD started = GetTickCount();
    int passes = 0;
    while (!services.shwMediaIdle(show)) {
      while (PeekMessageA(&msg, show->window, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      // The passes count only once 10 seconds have gone by, so a long stall in one message still
      // leaves 50 more rounds, about half a second, for notifications to arrive. The unsigned
      // subtraction holds when the tick count wraps.
      if (GetTickCount() - started > kMediaWaitLimit && ++passes > kMediaWaitPasses) break;
      Sleep(10);
    }
  }
  // Only the devices opened for this show's window and its items close;
  // whatever the host keeps open stays open.
  shwCloseShowDevices(show);

  services.sndFreeVoices(show);
  // From here shwShowOfWindow finds no record, so messages sent during DestroyWindow get default
  // handling instead of reaching a show that is half taken down.
  if (show->window != 0 && IsWindow(show->window)) SetWindowLongPtrA(show->window, 0, 0);
  // The link is cleared only if it still points to this show.
  if (show->presentation != nullptr && show->presentation->show == show) show->presentation->show = nullptr;
  if (show->presentation != nullptr) shwRescale(show, &show->savedScale, 0);

  if (show->windowDC != 0) {
    // The renderer must let go of the DC before it is released, or later drawing would use a dead
    // handle.
    if (gfxState().dc == show->windowDC) gfxSetCurrentDC(0);
    ReleaseDC(show->window, show->windowDC);
  }
  if (show->window != 0 && IsWindow(show->window)) DestroyWindow(show->window);
  const auto parent = static_cast<HWND>(show->param(show_param::kParentWindow));
  if (show->windowed() && parent != 0) InvalidateRect(parent, nullptr, TRUE);

  FreeBuffers(show);
  if (show->updateRegion != 0) DeleteObject(show->updateRegion);
  // Both fields can hold the same region, which must be deleted only once.
  if (show->previousRegion != 0 && show->previousRegion != show->updateRegion) DeleteObject(show->previousRegion);
  SetCursor(LoadCursorA(0, IDC_ARROW));
  services.sndEnableErrorBoxes(TRUE);
  ReturnPanel(show);
  // The motion caches are reached through the record's items, so they have to go before the record
  // does.
  for (auto& [item, run] : show->items) {
    shwFreeMotionCaches(&run.entry);
    shwFreeMotionCaches(&run.exit);
  }
  delete show;
  services.flbCloseFile();
  services.sndSetShowRunning(FALSE);
  return 0;
}

// Does nothing unless the window's display uses a 256-colour palette. It first updates the
// engine's palette for the given kind, then selects it into the buffers that exist.
void shwApplyPalette(LONG kind, shwShowRecord* show) {
  if (show == nullptr || !bxIs256PaletteDC(show->windowDC)) return;
  if (show->enginePalette) {
    if (kind == kShowPaletteReset) {
      gfxLoadEnginePalette(gfxBasePalette());
      gfxSetExactColours(TRUE);
    } else if (kind == kShowPaletteSlide) {
      // The show's fixed palette comes first, then one computed for the slide, then the base
      // palette.
      if (show->palette != 0) {
        gfxLoadEnginePalette(show->palette);
        gfxSetExactColours(TRUE);
      } else if (HPALETTE optimal = gfxSlideOptimalPalette(show->currentSlide)) {
        gfxMergeIntoEnginePalette(optimal, gfxEnginePalette());
        gfxSetExactColours(FALSE);
        // The computed palette belongs to this function and goes once merged; show->palette is
        // kept for the next slide.
        DeleteObject(optimal);
      } else {
        gfxMergeIntoEnginePalette(gfxBasePalette(), gfxEnginePalette());
        gfxSetExactColours(TRUE);
      }
    }
  } else if (kind == kShowPaletteSlide) {
    gfxLoadSystemPalette(show->windowDC);
    gfxSetExactColours(FALSE);
  }
  // When TRUE, SelectPalette treats the palette as a background one, which maps to colours already
  // present instead of claiming entries.
  const BOOL background = !show->enginePalette && !show->ownPalette;
  const HPALETTE palette = gfxEnginePalette();
  for (HDC dc : {show->backDC, show->backgroundDC, show->effectDC, show->maskDC}) {
    if (dc == 0) continue;
    SelectPalette(dc, palette, background);
    RealizePalette(dc);
  }
  // For a new slide only the buffers are switched. Realizing the palette on the window as well
  // could shift the colours of the picture still on the screen.
  if (kind != kShowPaletteSlide) {
    SelectPalette(show->windowDC, palette, background);
    RealizePalette(show->windowDC);
  }
}
