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

constexpr std::array<HandlerEntry, 7> kHandlers{{
    {trn::kBlock, trnBlockHandler},
    {trn::kWipe, trnWipeHandler},
    {trn::kDissolve, trnDissolveHandler},
    {trn::kShape, trnShapeHandler},
    {trn::kRollDown, trnRollDownHandler},
    {trn::kSnakeIn, trnSnakeInHandler},
    {trn::kSlider, trnSliderHandler},
}};

constexpr DWORD kQueuedInput = QS_KEY | QS_MOUSEMOVE | QS_MOUSEBUTTON | QS_PAINT | QS_SENDMESSAGE;
constexpr LONG kUntimedDuration = 3500;
constexpr LONG kUntimedStep = 500;
constexpr LONG kUntimedWipeStep = 100;
constexpr DWORD kRasterSourceWhereBrush = 0x00CA0749;

bool EscapeDown() { return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0; }

// Kinds an item transition takes as they are; the others with a handler
// that only suits the whole screen become the plain Dissolve.
void FillItemKind(trnInstance* t, LONG kind, LONG a, LONG b) {
  t->kind = kind;
  t->prepareTarget = 1;
  t->keepTarget = 1;
  switch (kind) {
    case trn::kBlock:
      t->block.cellWidth = LOWORD(a);
      t->block.cellHeight = HIWORD(a);
      t->block.columns = LOWORD(b);
      t->block.rows = HIWORD(b);
      break;
    case trn::kWipe:
      t->wipe.direction = static_cast<SHORT>(LOWORD(a));
      t->wipe.style = b;
      break;
    case trn::kDissolve: t->dissolve.pattern = a; break;
    case trn::kShape: {
      const DWORD word = static_cast<DWORD>(a);
      t->shape.shape = static_cast<LONG>(word & 0xFF);
      t->shape.moving = (word >> 8) & 1;
      t->shape.softEdges = (word >> 9) & 1;
      if (t->shape.moving != 0) {
        t->shape.initialCode = static_cast<LONG>(word >> 16);
        t->shape.across = t->shape.down = 1;
      } else {
        t->shape.across = static_cast<LONG>((word >> 16) & 0xFF);
        t->shape.down = static_cast<LONG>(word >> 24);
        t->shape.initialCode = 9;
      }
      if (t->shape.shape == 11) t->keepTarget = 0;
      break;
    }
    case trn::kGrow:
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

void PumpMediaMessages(HWND window) {
  MSG msg;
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

LONG NextUntimedProgress(LONG kind, LONG progress) {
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
  if (code == trn::kPrepare || code == trn::kEnd) t->totalUnits = t->unitsDone = 0;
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
  if (!drawable) {
    if (brush != 0) DeleteObject(brush);
    return;
  }
  POINT from{};
  if (!invert) {
    const LONG left = (sourceRect != nullptr ? sourceRect->left : 0) + dx + (r.left - part->left);
    const LONG top = (sourceRect != nullptr ? sourceRect->top : 0) + dy + (r.top - part->top);
    RECT s{left, top, left + trn::Width(r), top + trn::Height(r)};
    RECT cut = s;
    if (sourceRect != nullptr && IntersectRect(&cut, &s, sourceRect) == FALSE) {
      if (brush != 0) DeleteObject(brush);
      return;
    }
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
  SelectObject(dest, old);
  DeleteObject(brush);
}

void trnCopyRect(HDC dest, HDC source, const RECT* rect) {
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
  if (kind == trn::kRandom) {
    trnTransitionRecord record{};
    trnRandomTransition(&record, t->random());
    kind = record.kind;
    a = record.a;
    b = record.b;
    tenths = record.duration;
  }
  t->kind = kind;
  const bool timed = tenths > 0;
  t->timed = timed ? 1 : 0;
  t->duration = timed ? tenths * 100 : kUntimedDuration;
  t->synchronous = 1;
  t->buildIn = 1;
  const HWND showWindow = show != nullptr ? show->window : 0;
  switch (kind) {
    case trn::kBlock:
      t->block.cellWidth = LOWORD(a);
      t->block.cellHeight = HIWORD(a);
      t->block.columns = LOWORD(b);
      t->block.rows = HIWORD(b);
      if (pump) t->block.window = showWindow;
      break;
    case trn::kFade:
      t->timed = 1;
      if (!timed) t->duration = kUntimedDuration;
      t->fade.colour = static_cast<COLORREF>(a);
      t->fade.newPalette = show != nullptr ? show->palette : 0;
      break;
    case trn::kWipe:
      t->wipe.direction = a;
      t->wipe.style = b;
      if (a == 8 && (b & 3) != 0) t->wipe.direction = 2;
      break;
    case trn::kDissolve: t->dissolve.pattern = a; break;
    default: break;
  }
  const bool progressMode = t->timed == 0;
  const DWORD flags = progressMode ? (trn::kProgress | trn::kContinue) : 0;
  HDC dest = (kind == trn::kDissolve && work != 0) ? work : window;
  trnCopyRect(dest, window, destRect);

  if (trnDispatch(trn::kPrepare, t, 0, 0, dest, destRect, newPicture, sourceRect) != 0) {
    trnCopyRect(window, dest, destRect);
    const bool windowed = show != nullptr && show->windowed();
    LONG progress = 1;
    while (trnDispatch(trn::kStep | flags, t, 0, progress, dest, destRect, newPicture, sourceRect) == 1) {
      if (EscapeDown() || (windowed && HIWORD(GetQueueStatus(kQueuedInput)) != 0)) {
        trnDispatch(trn::kFinish, t, 0, 0, dest, destRect, newPicture, sourceRect);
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
  }
  trnDispatch(trn::kEnd, t, 0, 0, window, destRect, newPicture, sourceRect);
  trnCopyRect(window, dest, destRect);
  delete t;
}
