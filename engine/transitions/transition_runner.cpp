/*
 * Plays transitions by handing each operation to the handler registered for the instance's kind.
 * Item transitions are driven from outside: the caller creates an instance, steps it with a
 * progress value, ends it and then frees it. A full-screen run does all of that in one call,
 * looping over steps until the handler reports completion or input interrupts it. Both routes fill
 * the per-kind parameters before the prepare operation, because the handlers read them from the
 * shared instance. The remaining functions are the blits and the scratch bitmaps that steps draw
 * with.
 */
#include "transitions/transition.h"

#include <platform/clock.h>
#include <platform/core.h>
#include <platform/rect.h>

#include <algorithm>
#include <new>

#include "show/catalogues.h"
#include "show/show_record.h"

namespace {

struct HandlerEntry {
  LONG kind;
  trnHandler handler;
};

// Grow and Random have no row here. Both fill functions rewrite Grow to the Slider, and the runner
// replaces Random with a concrete kind before filling. Any other kind without a row makes every
// dispatch return 0, so its prepare is refused.
constexpr std::array<HandlerEntry, 8> kHandlers{{
    {trn::kBlock, trnBlockHandler},
    {trn::kFade, trnFadeHandler},
    {trn::kWipe, trnWipeHandler},
    {trn::kDissolve, trnDissolveHandler},
    {trn::kShape, trnShapeHandler},
    {trn::kRollDown, trnRollDownHandler},
    {trn::kSnakeIn, trnSnakeInHandler},
    {trn::kSlider, trnSliderHandler},
}};

// Includes paint and sent messages, so these too cut short a transition in a windowed show, not
// just keys and the mouse.
constexpr DWORD kQueuedInput = QS_KEY | QS_MOUSEMOVE | QS_MOUSEBUTTON | QS_PAINT | QS_SENDMESSAGE;
constexpr LONG kUntimedDuration = 3500;
constexpr LONG kUntimedStep = 500;
constexpr LONG kUntimedWipeStep = 100;
constexpr DWORD kRasterSourceWhereBrush = 0x00CA0749;

// The high bit tells whether the key is down now; the low bit is masked away so that an earlier
// press does not count.
bool EscapeDown() { return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0; }

// Kinds an item transition takes as they are; the others with a handler
// that only suits the whole screen become the plain Dissolve.
void FillItemKind(trnInstance* t, LONG kind, LONG a, LONG b) {
  t->kind = kind;
  t->prepareTarget = 1;
  t->keepTarget = 1;
  switch (kind) {
    case trn::kBlock:
      // Two sizes are packed in each parameter, width or column count in the low word. For example
      // a = 0x00200040 gives cells 64 wide and 32 high.
      t->block.cellWidth = LOWORD(a);
      t->block.cellHeight = HIWORD(a);
      t->block.columns = LOWORD(b);
      t->block.rows = HIWORD(b);
      break;
    case trn::kWipe:
      // Only the low word counts and it is sign-extended, so 0xFFFF arrives as -1. The full-screen
      // fill takes the whole value instead.
      t->wipe.direction = static_cast<SHORT>(LOWORD(a));
      t->wipe.style = b;
      break;
    case trn::kDissolve: t->dissolve.pattern = a; break;
    case trn::kShape:
      trn::FillShape(*t, a);
      break;
    case trn::kGrow:
      // Grow has no handler of its own; it runs as the Slider in mode 3 with its parameter as the
      // code.
      t->kind = trn::kSlider;
      t->slider.mode = 3;
      t->slider.code = a;
      t->prepareTarget = t->keepTarget = 0;
      break;
    case trn::kSlider:
      t->slider.code = a;
      t->slider.mode = b;
      t->prepareTarget = t->keepTarget = 0;
      break;
    case trn::kFade:
    case trn::kRollDown:
    case trn::kSnakeIn:
      t->kind = trn::kDissolve;
      t->dissolve.pattern = 0;
      break;
    default: break;  // no handler: prepare refuses
  }
}

}  // namespace

namespace trn {

// Example: 0x04030002 is shape 2, not moving, 3 tiles across and 4 down, with start code 9.
// 0x00050102 is shape 2 with the moving bit set, so the upper word is motion code 5 and there is a
// single tile. Callers set keepTarget before this call, as the last line here overrides it.
void FillShape(trnInstance& t, LONG word) {
  const DWORD w = static_cast<DWORD>(word);
  trnShapeState& s = t.shape;
  s.shape = static_cast<LONG>(w & 0xFF);
  s.moving = (w >> 8) & 1;
  s.softEdges = (w >> 9) & 1;
  if (s.moving != 0) {
    s.initialCode = static_cast<LONG>(w >> 16);
    s.across = s.down = 1;
  } else {
    s.across = static_cast<LONG>((w >> 16) & 0xFF);
    s.down = static_cast<LONG>(w >> 24);
    s.initialCode = 9;
  }
  // Pixelate shrinks the new picture it reads: it is drawn afresh before every step.
  t.keepTarget = s.shape == 11 ? 0 : 1;
}

void FillFullScreen(trnInstance& t, LONG kind, LONG a, LONG b, LONG tenths, HWND pumpWindow, HPALETTE palette) {
  t.kind = kind;
  const bool timed = tenths > 0;
  t.timed = timed ? 1 : 0;
  // 25 tenths become 2500 milliseconds. Without a time the duration is still set, because the Fade
  // below runs timed in either case and then lasts 3500.
  t.duration = timed ? tenths * 100 : kUntimedDuration;
  t.synchronous = 1;
  t.buildIn = 1;
  t.keepTarget = 1;
  switch (kind) {
    case kBlock:
      t.block.cellWidth = LOWORD(a);
      t.block.cellHeight = HIWORD(a);
      t.block.columns = LOWORD(b);
      t.block.rows = HIWORD(b);
      t.block.window = pumpWindow;
      break;
    case kFade:
      t.timed = 1;
      t.fade.colour = static_cast<COLORREF>(a);
      t.fade.newPalette = palette;
      break;
    case kWipe:
      t.wipe.direction = a;
      t.wipe.style = b;
      // Direction 8 is replaced by 2 as soon as either of the two low style bits is set.
      if (a == 8 && (b & 3) != 0) t.wipe.direction = 2;
      break;
    case kDissolve: t.dissolve.pattern = a; break;
    case kShape: FillShape(t, a); break;
    case kSlider:
      t.slider.code = a;
      t.slider.mode = b;
      break;
    case kGrow:
      t.kind = kSlider;
      t.slider.code = a;
      t.slider.mode = 3;
      break;
    default: break;
  }
}

// Must run after the instance is filled and before prepare, since it supplies the scratch DC and
// callback the handler finds there. Failed GDI creations leave the matching feature off: no
// scratch DC in the instance, or no renewal.
FullScreenScratch::FullScreenScratch(trnInstance& t, HDC newPicture, const RECT* destRect, const RECT* sourceRect)
    : newPicture_(newPicture) {
  if (destRect == nullptr || sourceRect == nullptr) return;
  if (t.kind == kShape && t.scratchDC == 0 && destRect->right > 0 && destRect->bottom > 0) {
    // The mask's bits lie where the destination's do: tiles start at its corner.
    mask_ = CreateCompatibleDC(0);
    // Sized by the right and bottom edges, not by width and height, so that destination
    // coordinates work unchanged. A rectangle from (100, 50) to (740, 530) needs a 740 by 530
    // mask.
    maskBitmap_ = CreateBitmap(destRect->right, destRect->bottom, 1, 1, nullptr);
    if (mask_ != 0 && maskBitmap_ != 0) {
      oldMask_ = SelectObject(mask_, maskBitmap_);
      t.scratchDC = mask_;
    }
  }
  if (t.kind == kSlider && t.callback == nullptr) {
    // The new slide is the item that slides in: drawn at each moving rectangle.
    area_ = *sourceRect;
    // The instance now points at this object, so it has to outlive every dispatch, the end
    // operation included.
    t.callback = DrawNewPicture;
    t.userData = this;
    slider_ = true;
  }
  if (t.keepTarget == 0 && newPicture != 0) {
    area_ = *sourceRect;
    copy_ = CreateCompatibleDC(newPicture);
    copyBitmap_ = CreateCompatibleBitmap(newPicture, Width(area_), Height(area_));
    if (copy_ != 0 && copyBitmap_ != 0) {
      oldCopy_ = SelectObject(copy_, copyBitmap_);
      BitBlt(copy_, 0, 0, Width(area_), Height(area_), newPicture, area_.left, area_.top, SRCCOPY);
      renew_ = true;
    }
  }
}

// Each bitmap is first replaced in its DC by the original one, because GDI does not delete a
// bitmap that is still selected.
FullScreenScratch::~FullScreenScratch() {
  if (oldMask_ != 0) SelectObject(mask_, oldMask_);
  if (maskBitmap_ != 0) DeleteObject(maskBitmap_);
  if (mask_ != 0) DeleteDC(mask_);
  if (oldCopy_ != 0) SelectObject(copy_, oldCopy_);
  if (copyBitmap_ != 0) DeleteObject(copyBitmap_);
  if (copy_ != 0) DeleteDC(copy_);
}

// Squeezes or stretches the whole new picture into whatever rectangle the handler asks for, and
// puts the DC's stretch mode back afterwards.
void FullScreenScratch::DrawNewPicture(HDC dc, void* userData, const RECT* rect) {
  const auto* self = static_cast<const FullScreenScratch*>(userData);
  const RECT& from = self->area_;
  const int mode = SetStretchBltMode(dc, COLORONCOLOR);
  StretchBlt(dc, rect->left, rect->top, Width(*rect), Height(*rect), self->newPicture_, from.left, from.top, Width(from),
             Height(from), SRCCOPY);
  SetStretchBltMode(dc, mode);
}

void FullScreenScratch::RenewTarget() const {
  if (renew_) BitBlt(newPicture_, area_.left, area_.top, Width(area_), Height(area_), copy_, 0, 0, SRCCOPY);
}

void PumpMediaMessages(HWND window) {
  MSG msg;
  // Dispatching one notification may post another of a type already polled, hence the repeated
  // passes.
  for (bool found = true; found;) {
    found = false;
    for (UINT message : kMediaMessages) {
      while (PeekMessageA(&msg, window, message, message, PM_REMOVE)) {
        DispatchMessageA(&msg);
        found = true;
      }
    }
  }
}

void CopyThroughMask(HDC dest, const RECT& area, HDC source, const RECT& sourceRect, HBITMAP mask, const RECT& tile) {
  constexpr DWORD kKeepDest = 0x00AA0029;
  const LONG tw = Width(tile), th = Height(tile);
  // An empty tile would keep the loops below from advancing.
  if (tw <= 0 || th <= 0) return;
  for (LONG y = area.top; y < area.bottom; y += th)
    for (LONG x = area.left; x < area.right; x += tw)
      MaskBlt(dest, x, y, std::min(tw, area.right - x), std::min(th, area.bottom - y), source,
              sourceRect.left + x - area.left, sourceRect.top + y - area.top, mask, tile.left, tile.top,
              MAKEROP4(kKeepDest, SRCCOPY));
}

LONG NextUntimedProgress(LONG kind, LONG progress) {
  // From 1 the usual steps are 501, 1001 and so on to 9501; the next would be 10001 and is capped
  // at 10000, where it stays.
  return std::min(progress + (kind == kWipe ? kUntimedWipeStep : kUntimedStep), kFull);
}

}  // namespace trn

trnHandler trnHandlerOf(LONG kind) {
  for (const HandlerEntry& entry : kHandlers)
    if (entry.kind == kind) return entry.handler;
  return nullptr;
}

LONG trnDispatch(DWORD op, trnInstance* t, LONG start, LONG target, HDC dest, const RECT* destRect, HDC source,
                 const RECT* sourceRect) {
  if (t == nullptr) return 0;
  const trnHandler handler = trnHandlerOf(t->kind);
  if (handler == nullptr) return 0;
  const DWORD code = op & trn::kOpMask;
  // Unit counts start again for both operations, before the handler sees the instance. The
  // comparison uses the bare code, while the handler receives the flags as well.
  if (code == trn::kPrepare || code == trn::kEnd) t->totalUnits = t->unitsDone = 0;
  // Handled here without calling the handler. The whole record returns to its defaults, kind and
  // generator pointer included, so it must be filled again before use.
  if (code == trn::kClear) {
    *t = trnInstance{};
    return 1;
  }
  return handler(op, t, start, target, dest, destRect, source, sourceRect);
}

void trnBlitPart(DWORD flags, HDC dest, const RECT* part, const RECT* clip, HDC source, const RECT* sourceRect,
                 LONG dx, LONG dy, HBRUSH brush) {
  const bool invert = (flags & trn::kNoSource) != 0;
  RECT r{};
  const bool drawable = dest != 0 && part != nullptr && (invert || source != 0) &&
                        IntersectRect(&r, part, clip != nullptr ? clip : part) != FALSE;
  // The function owns the brush from the call on, so every early return has to delete it as well.
  if (!drawable) {
    if (brush != 0) DeleteObject(brush);
    return;
  }
  POINT from{};
  if (!invert) {
    // What the clip removes on the left or top moves the source origin too. With source left 100,
    // dx 5, part left 10 and clip left 20, reading starts at 115.
    const LONG left = (sourceRect != nullptr ? sourceRect->left : 0) + dx + (r.left - part->left);
    const LONG top = (sourceRect != nullptr ? sourceRect->top : 0) + dy + (r.top - part->top);
    RECT s{left, top, left + trn::Width(r), top + trn::Height(r)};
    RECT cut = s;
    if (sourceRect != nullptr && IntersectRect(&cut, &s, sourceRect) == FALSE) {
      if (brush != 0) DeleteObject(brush);
      return;
    }
    // Each destination edge moves by as much as the source edge was cut, which keeps the copy at
    // its original scale and position.
    r = RECT{r.left + cut.left - s.left, r.top + cut.top - s.top, r.right + cut.right - s.right,
             r.bottom + cut.bottom - s.bottom};
    from = POINT{cut.left, cut.top};
  }
  const int w = trn::Width(r), h = trn::Height(r);
  if (brush == 0) {
    if (invert) PatBlt(dest, r.left, r.top, w, h, DSTINVERT);
    else BitBlt(dest, r.left, r.top, w, h, source, from.x, from.y, SRCCOPY);
    return;
  }
  // A monochrome pattern brush takes the DC's background colour for its 1 bits and the text colour
  // for its 0 bits. White and black make these all ones and all zeros, so the raster operations
  // work as a clean mask.
  HGDIOBJ old = SelectObject(dest, brush);
  const COLORREF destBack = SetBkColor(dest, RGB(255, 255, 255));
  const COLORREF destText = SetTextColor(dest, RGB(0, 0, 0));
  COLORREF sourceBack = 0, sourceText = 0;
  if (source != 0) {
    sourceBack = SetBkColor(source, RGB(255, 255, 255));
    sourceText = SetTextColor(source, RGB(0, 0, 0));
  }
  if (invert) PatBlt(dest, r.left, r.top, w, h, PATINVERT);
  else BitBlt(dest, r.left, r.top, w, h, source, from.x, from.y, kRasterSourceWhereBrush);
  SetBkColor(dest, destBack);
  SetTextColor(dest, destText);
  if (source != 0) {
    SetBkColor(source, sourceBack);
    SetTextColor(source, sourceText);
  }
  // The brush must leave the DC before it can be deleted.
  SelectObject(dest, old);
  DeleteObject(brush);
}

void trnCopyRect(HDC dest, HDC source, const RECT* rect) {
  // Lets the runner copy between work DC and window without asking whether they are the same.
  if (dest == source || rect == nullptr) return;
  BitBlt(dest, rect->left, rect->top, trn::Width(*rect), trn::Height(*rect), source, rect->left, rect->top, SRCCOPY);
}

trnInstance* trnNewItemTransition(qxItem*, LONG kind, LONG a, LONG b, HDC source, const RECT* sourceRect, HDC dest,
                                  const RECT* destRect, LONG build) {
  auto* t = new (std::nothrow) trnInstance{};
  if (t == nullptr) return nullptr;
  FillItemKind(t, kind, a, b);
  t->timed = 0;
  t->duration = 0;
  t->buildIn = build;
  t->synchronous = build == 2 ? 1 : 0;
  // A refused prepare frees the instance, so callers receive either a prepared one or null.
  if (trnDispatch(trn::kPrepare, t, 0, 0, dest, destRect, source, sourceRect) == 0) {
    delete t;
    return nullptr;
  }
  return t;
}

void trnStepItemTransition(trnInstance* t, HDC source, const RECT* sourceRect, HDC dest, const RECT* destRect,
                           LONG progress) {
  DWORD flags = 0;
  LONG target = 0;
  // Progress of 0 or more is passed as it is. Values below -1 add the continue flag and encode the
  // progress as -p - 2: -2 means 0 and -10002 means 10000. Exactly -1 sends a step with no
  // progress at all.
  if (progress >= 0) {
    flags = trn::kProgress;
    target = progress;
  } else if (progress < -1) {
    flags = trn::kProgress | trn::kContinue;
    target = -progress - 2;
  }
  if (source == 0) flags |= trn::kNoSource;
  trnDispatch(trn::kStep | flags, t, 0, target, dest, destRect, source, sourceRect);
}

// Ends the effect but keeps the record; trnFreeInstance releases it.
void trnEndItemTransition(trnInstance* t, HDC source, const RECT* sourceRect, HDC dest, const RECT* destRect) {
  trnDispatch(trn::kEnd, t, 0, 0, dest, destRect, source, sourceRect);
}

void trnFreeInstance(trnInstance* t) { delete t; }

void trnRunTransition(shwShowRecord* show, LONG kind, LONG a, LONG b, LONG tenths, HDC newPicture, HDC window,
                      HDC work, const RECT* destRect, const RECT* sourceRect, BOOL pump) {
  auto* t = new (std::nothrow) trnInstance{};
  if (t == nullptr) return;
  t->show = show;
  if (show != nullptr) t->rand = &show->rand;
  // Resolved before filling, since the draw replaces the kind, both parameters and the time.
  if (kind == trn::kRandom) {
    trnTransitionRecord record{};
    trnRandomTransition(&record, t->random());
    kind = record.kind;
    a = record.a;
    b = record.b;
    tenths = record.duration;
  }
  const HWND showWindow = show != nullptr ? show->window : 0;
  trn::FillFullScreen(*t, kind, a, b, tenths, pump ? showWindow : 0, show != nullptr ? show->palette : 0);
  // Read from the filled instance rather than from tenths, because the Fade is timed even when
  // tenths is 0.
  const bool progressMode = t->timed == 0;
  const DWORD flags = progressMode ? (trn::kProgress | trn::kContinue) : 0;
  // The Dissolve is composed off screen when a work DC exists and shown after each step; it first
  // gets the window's present pixels.
  HDC dest = (kind == trn::kDissolve && work != 0) ? work : window;
  trnCopyRect(dest, window, destRect);
  trn::FullScreenScratch scratch(*t, newPicture, destRect, sourceRect);
  const RECT* source = scratch.HandlerSource(destRect, sourceRect);

  if (trnDispatch(trn::kPrepare, t, 0, 0, dest, destRect, newPicture, source) != 0) {
    trnCopyRect(window, dest, destRect);
    const bool windowed = show != nullptr && show->windowed();
    LONG progress = 1;
    // The new picture is renewed before each step, as the previous one may have altered it. Any
    // result other than 1 ends the loop.
    while ((scratch.RenewTarget(), trnDispatch(trn::kStep | flags, t, 0, progress, dest, destRect, newPicture,
                                               source)) == 1) {
      if (EscapeDown() || (windowed && HIWORD(GetQueueStatus(kQueuedInput)) != 0)) {
        trnDispatch(trn::kFinish, t, 0, 0, dest, destRect, newPicture, source);
        break;
      }
      trnCopyRect(window, dest, destRect);
      if (pump) trn::PumpMediaMessages(showWindow);
      if (progressMode) {
        // At full progress the handler is called again until it is done
        // (Snake In moves a few pieces per call whatever the progress).
        progress = trn::NextUntimedProgress(kind, progress);
      } else {
        // Gives the clock a moment between frames instead of spinning.
        Sleep(1);
      }
      t->lastStepTime = timeGetTime();
    }
  } else {
    // A transition that cannot run still changes the slide.
    trnBlitPart(0, dest, destRect, destRect, newPicture, sourceRect, 0, 0, 0);
  }
  // The last step may have left the picture altered, so it is restored before the end operation
  // reads it.
  scratch.RenewTarget();
  trnDispatch(trn::kEnd, t, 0, 0, window, destRect, newPicture, source);
  // Brings over what the finish operation or the plain blit drew into the work DC; it does nothing
  // when the window was drawn directly.
  trnCopyRect(window, dest, destRect);
  delete t;
}
