// The edit window's view: the caret bar and its blink timer, scroll ranges
// and scrolling, growing the view with its text, and mouse selection.
#include "text/txview.h"

#include <platform/core.h>
#include <qndul50/fixed.h>

#include <algorithm>
#include <cstdint>

namespace tx {

LONG PixelsX(const qxTextInstance* t, LONG units) { return (bxFixMul(units, t->factorX) + 127) >> 8; }
LONG PixelsY(const qxTextInstance* t, LONG units) { return (bxFixMul(units, t->factorY) + 127) >> 8; }

namespace {

LONG ToUnits(LONG pixels, LONG scale, LONG dpi) {
  if (scale <= 0 || dpi <= 0) return 0;
  return static_cast<LONG>(int64_t{pixels} * kInch * kInch / (int64_t{scale} * dpi));
}

bool CanScrollX(const qxTextInstance* t) { return t->editWindow != 0 && !(t->displayFlags & (4 | 0x4000)); }
bool CanScrollY(const qxTextInstance* t) { return !(t->displayFlags & 4); }

void InvertBar(qxTextInstance* t) {
  if (t->editWindow == 0 || t->caretPh <= 0) return;
  HDC dc = GetDC(t->editWindow);
  PatBlt(dc, t->caretPx, t->caretPy, 2, t->caretPh, DSTINVERT);
  ReleaseDC(t->editWindow, dc);
}

bool BarWanted(const qxTextInstance* t) {
  return t->editWindow != 0 && t->anchor == t->caret && t->caretHidden == 0 && !t->mouseSelecting;
}

LONG BottomOf(const qxTextInstance* t) {
  LONG bottom = 0;
  for (const Line& line : t->lines) bottom = std::max(bottom, line.top + line.height);
  return bottom;
}

LONG RightOf(const qxTextInstance* t) {
  if (t->displayFlags & 0x40) return t->layoutWidth;
  LONG right = 0;
  for (const Line& line : t->lines) right = std::max({right, line.left + line.width, line.rightLimit});
  return right;
}

}  // namespace

LONG UnitsX(const qxTextInstance* t, LONG pixels) { return ToUnits(pixels, t->scaleX, t->context->dpiX); }
LONG UnitsY(const qxTextInstance* t, LONG pixels) { return ToUnits(pixels, t->scaleY, t->context->dpiY); }

void PlaceCaretBar(qxTextInstance* t) {
  const bool shown = t->caretShown;
  if (shown) ShowCaretBar(t, false);
  LONG line = 0, x = 0;
  if (txLocate(t, t->caret, &line, nullptr, &x)) {
    const Line& l = t->lines[static_cast<size_t>(line)];
    t->caretPx = PixelsX(t, x) - t->scrollX;
    t->caretPy = PixelsY(t, l.top) - t->scrollY;
    t->caretPh = std::max<LONG>(PixelsY(t, l.top + l.height) - PixelsY(t, l.top), 1);
  }
  if (shown) ShowCaretBar(t, true);
}

void ShowCaretBar(qxTextInstance* t, bool show) {
  if (show && !BarWanted(t)) return;
  if (show == t->caretShown) return;
  InvertBar(t);
  t->caretShown = show;
}

void StartCaretTimer(qxTextInstance* t) {
  if (t->editWindow == 0) return;
  t->caretTimer = SetTimer(t->editWindow, kCaretTimer, kCaretBlink, nullptr) != 0;
  PlaceCaretBar(t);
  ShowCaretBar(t, true);
}

void StopCaretTimer(qxTextInstance* t) {
  if (t->editWindow != 0 && t->caretTimer) KillTimer(t->editWindow, kCaretTimer);
  t->caretTimer = false;
  ShowCaretBar(t, false);
}

void ReportFormat(qxTextInstance* t, bool always) {
  qxTextContext* c = t->context;
  if (!always && c->lastReported == t->insertion) return;
  c->lastReported = t->insertion;
  NotifyHost(t, txNoticeFormatChanged, {28, reinterpret_cast<LONG_PTR>(&c->lastReported)});
}

void CaretTick(qxTextInstance* t) {
  ShowCaretBar(t, !t->caretShown);
  ReportFormat(t, false);
}

void ScrollMessage(qxTextInstance* t, int bar, int code, int thumb) {
  const bool across = bar == SB_HORZ;
  const LONG now = across ? t->scrollX : t->scrollY;
  const LONG range = across ? t->rangeX : t->rangeY;
  LONG to = now;
  switch (code) {
    case SB_LINEUP: to = now - 32; break;
    case SB_LINEDOWN: to = now + 32; break;
    case SB_PAGEUP: to = now - 128; break;
    case SB_PAGEDOWN: to = now + 128; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: to = thumb; break;
    case SB_TOP: to = 0; break;
    case SB_BOTTOM: to = range; break;
    default: return;
  }
  to = std::clamp<LONG>(to, 0, range);
  if (across) txScrollTo(t, to, t->scrollY, FALSE);
  else txScrollTo(t, t->scrollX, to, FALSE);
}

LONG PositionAt(qxTextInstance* t, LONG x, LONG y) {
  return txPointToPosition(t, UnitsX(t, x + t->scrollX), UnitsY(t, y + t->scrollY));
}

void MouseDown(HWND window, qxTextInstance* t, LONG x, LONG y, bool shift) {
  SetFocus(window);
  if (t->layoutFlags & 4) t->layoutFlags &= ~4u;
  ShowCaretBar(t, false);
  const LONG anchor = t->anchor;
  const txSelection to{PositionAt(t, x, y), 0, 0};
  txSetSelection(t, &to);
  if (shift) t->anchor = anchor;
  t->mouseSelecting = true;
  SetCapture(window);
  PlaceCaretBar(t);
  InvalidateRect(window, nullptr, FALSE);
}

void MouseMove(qxTextInstance* t, LONG x, LONG y) {
  if (!t->mouseSelecting || (t->layoutFlags & 4)) return;
  const LONG position = PositionAt(t, x, y);
  if (position == t->caret) return;
  const LONG anchor = t->anchor;
  const txSelection to{position, 0, 0};
  txSetSelection(t, &to);
  t->anchor = anchor;
  PlaceCaretBar(t);
  if (t->editWindow != 0) InvalidateRect(t->editWindow, nullptr, FALSE);
}

void MouseUp(qxTextInstance* t) {
  if (!t->mouseSelecting) return;
  if (!(t->layoutFlags & 4)) t->mouseSelecting = false;
  ReleaseCapture();
  ReadInsertionFormat(t);
  PlaceCaretBar(t);
  ShowCaretBar(t, true);
}

void DoubleClick(qxTextInstance* t, LONG x, LONG y) {
  txSelection word{};
  if (!txFindPiece(t, 0x100, PositionAt(t, x, y), &word)) return;
  ShowCaretBar(t, false);
  txSetSelection(t, &word);
  if (t->editWindow != 0) InvalidateRect(t->editWindow, nullptr, FALSE);
}

}  // namespace tx

using namespace tx;

extern "C" {

BOOL txScrollTo(void* instance, LONG x, LONG y, BOOL showCaret) {
  qxTextInstance* t = AsInstance(instance);
  if (t == nullptr || (t->displayFlags & (0x1000 | 0x80))) return 0;
  if (showCaret) {
    PlaceCaretBar(t);
    RECT bar{t->caretPx + t->scrollX, t->caretPy + t->scrollY, t->caretPx + t->scrollX + 2,
             t->caretPy + t->scrollY + t->caretPh};
    if (CanScrollX(t)) InflateRect(&bar, 32, 0);
    if (CanScrollY(t)) InflateRect(&bar, 0, 32);
    NotifyHost(t, txNoticeCaretRect, {bar.left, bar.top, bar.right, bar.bottom});
    x = t->scrollX;
    y = t->scrollY;
    if (bar.left < x) x = bar.left;
    else if (bar.right > x + t->viewWidth) x = bar.right - t->viewWidth;
    if (bar.top < y) y = bar.top;
    else if (bar.bottom > y + t->viewHeight) y = bar.bottom - t->viewHeight;
  }
  x = CanScrollX(t) ? std::clamp<LONG>(x, 0, t->rangeX) : 0;
  y = CanScrollY(t) ? std::clamp<LONG>(y, 0, t->rangeY) : 0;
  if (t->displayFlags & 0x20) x = y = 0;
  if (x == t->scrollX && y == t->scrollY) return 1;
  const bool shown = t->caretShown;
  ShowCaretBar(t, false);
  // A view that may grow takes the new position as growth first.
  txAutoGrow(t, FALSE, x, y);
  const LONG dx = t->scrollX - x, dy = t->scrollY - y;
  t->scrollX = x;
  t->scrollY = y;
  if (t->editWindow != 0) {
    SetScrollPos(t->editWindow, SB_HORZ, x, TRUE);
    SetScrollPos(t->editWindow, SB_VERT, y, TRUE);
    if (t->displayFlags & 1) InvalidateRect(t->editWindow, nullptr, FALSE);
    else ScrollWindow(t->editWindow, dx, dy, nullptr, nullptr);
  }
  PlaceCaretBar(t);
  if (shown) ShowCaretBar(t, true);
  return 1;
}

BOOL txUpdateScrollBars(void* instance) {
  qxTextInstance* t = AsInstance(instance);
  if (t == nullptr || (t->displayFlags & 0x80)) return 0;
  txAutoGrow(t, TRUE, 0, 0);
  if (t->editWindow == 0) {
    t->scrollX = t->scrollY = t->rangeX = t->rangeY = 0;
    return 1;
  }
  LONG rangeY = PixelsY(t, BottomOf(t)) - t->viewHeight;
  LONG rangeX = PixelsX(t, RightOf(t)) - t->viewWidth;
  if (CanScrollY(t) && rangeY > 0) rangeX += GetSystemMetrics(SM_CXVSCROLL);
  if (rangeX > 0) rangeX += 2;
  if (CanScrollX(t) && rangeX > 0) rangeY += GetSystemMetrics(SM_CYHSCROLL);
  const LONG oldX = t->rangeX, oldY = t->rangeY;
  t->rangeX = CanScrollX(t) ? std::max<LONG>(rangeX, 0) : 0;
  t->rangeY = CanScrollY(t) ? std::max<LONG>(rangeY, 0) : 0;
  SetScrollRange(t->editWindow, SB_HORZ, 0, t->rangeX, FALSE);
  SetScrollRange(t->editWindow, SB_VERT, 0, t->rangeY, FALSE);
  txScrollTo(t, t->scrollX, t->scrollY, TRUE);
  if (oldX != t->rangeX) SetScrollRange(t->editWindow, SB_HORZ, 0, t->rangeX, TRUE);
  if (oldY != t->rangeY) SetScrollRange(t->editWindow, SB_VERT, 0, t->rangeY, TRUE);
  return 1;
}

BOOL txAutoGrow(void* instance, BOOL measure, LONG dx, LONG dy) {
  qxTextInstance* t = AsInstance(instance);
  if (t == nullptr || !(t->displayFlags & (8 | 0x10)) || (t->displayFlags & 0x1000)) return 0;
  if (measure) {
    if (t->layoutFlags & 0x10) return 0;
    dx = PixelsX(t, RightOf(t)) - t->viewWidth;
    dy = PixelsY(t, BottomOf(t)) - t->viewHeight;
    if (t->layoutFlags & 0x20) {
      dx = std::max<LONG>(dx, 0);
      dy = std::max<LONG>(dy, 0);
    }
    if (t->displayFlags & 8) {
      // The width the text takes when nothing wraps it.
      t->displayFlags |= 0x1000;
      if (qxTextInstance* clone = txClone(t)) {
        txSetLayoutSize(clone, UnitsX(t, 10000), UnitsY(t, 10000));
        LONG right = 0;
        for (const Line& line : clone->lines) right = std::max(right, line.left + line.width);
        dx = std::max<LONG>(PixelsX(t, right) + 2 - t->viewWidth, 0);
        txDestroy(clone);
      }
      t->displayFlags &= ~0x1000u;
    }
  }
  if (!(t->displayFlags & 8)) dx = 0;
  if (!(t->displayFlags & 0x10)) dy = 0;
  if (dx == 0 && dy == 0) return 0;
  t->displayFlags |= 0x1000;
  t->viewWidth = std::max<LONG>(t->viewWidth + dx, 1);
  t->viewHeight = std::max<LONG>(t->viewHeight + dy, 1);
  if (t->layoutFlags & 8) {
    t->viewX -= dx / 2;
    t->viewY -= dy / 2;
  }
  txSetLayoutSize(t, UnitsX(t, t->viewWidth), UnitsY(t, t->viewHeight));
  if (t->editWindow != 0) {
    MoveWindow(t->editWindow, t->viewX, t->viewY, t->viewWidth, t->viewHeight, TRUE);
    RECT screen{};
    GetWindowRect(t->editWindow, &screen);
    t->displayFlags &= ~0x1000u;
    NotifyHost(t, txNoticeResized, {screen.left, screen.top, screen.right, screen.bottom});
  }
  t->displayFlags &= ~0x1000u;
  return 1;
}

BOOL txSetViewRect(void* instance, const RECT* rect) {
  qxTextInstance* t = AsInstance(instance);
  if (t == nullptr) return 0;
  if (rect == nullptr) {
    txRelayout(t, 0);
    return 1;
  }
  const LONG width = UnitsX(t, rect->right - rect->left);
  const LONG height = UnitsY(t, rect->bottom - rect->top);
  if (width != t->layoutWidth || height != t->layoutHeight) txSetLayoutSize(t, width, height);
  t->viewX = rect->left;
  t->viewY = rect->top;
  if (t->editWindow != 0) txAttachWindow(t, GetParent(t->editWindow), FALSE);
  return 1;
}

LONG txHitTest(void* instance, LONG x, LONG y, LONG* position) {
  qxTextInstance* t = AsInstance(instance);
  if (t == nullptr) return 4;
  if (position) *position = 0;
  if (x < 0 || y < 0 || x >= t->viewWidth || y >= t->viewHeight) return 4;
  if (t->menuOpen) return 3;
  if (t->mouseSelecting) return 0;
  const LONG at = PositionAt(t, x, y);
  if (position) *position = at;
  const LONG from = std::min(t->anchor, t->caret), to = std::max(t->anchor, t->caret);
  if (from != to && at >= from && at < to) return 2;
  LONG line = 0, offset = 0;
  if (txLocate(t, at, &line, &offset, nullptr) && offset == 0 && (t->lines[static_cast<size_t>(line)].flags & 8))
    return 1;
  return 0;
}

}  // extern "C"
