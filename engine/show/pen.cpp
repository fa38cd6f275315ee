// The presenter's pen: strokes drawn with the mouse over the slide into
// the back buffer, the background buffer and the window alike.
#include <platform/core.h>

#include <cstdlib>

#include "model/model.h"
#include "render/draw_state.h"
#include "show/show.h"

namespace {

constexpr LONG kStillDistance = 3;

// One stroke at a time.
struct StrokeState {
  bool first = true;
  POINT start{};
  POINT last{};
  bool moved = false;
  bool drew = false;
};
StrokeState g_stroke;

// The presentation's four pens: colour and width; none draws as a highlighter.
HPEN MakePen(const shwShowRecord* show, LONG index, bool* highlighter) {
  const qxPresentation* p = show->presentation;
  const qxColor& c = p->colors[index];
  *highlighter = false;
  return CreatePen(PS_SOLID, static_cast<int>(objPenWidth(p, index)), RGB(c.red, c.green, c.blue));
}

// The old pen and drawing mode go back into the DC, so the caller can delete the pen afterwards.
void LineOn(HDC dc, HPEN pen, int rop, POINT from, POINT to) {
  if (dc == 0) return;
  HGDIOBJ old = SelectObject(dc, pen);
  const int oldRop = SetROP2(dc, rop);
  MoveToEx(dc, from.x, from.y, nullptr);
  LineTo(dc, to.x, to.y);
  SetROP2(dc, oldRop);
  SelectObject(dc, old);
}

void Draw(shwShowRecord* show, POINT point) {
  // The first point of a stroke only sets the start; a line needs a second one.
  if (g_stroke.first) {
    g_stroke.first = false;
    g_stroke.drew = false;
    g_stroke.moved = false;
    g_stroke.start = g_stroke.last = point;
    return;
  }
  if (!g_stroke.moved) {
    const bool far = std::abs(point.x - g_stroke.start.x) > kStillDistance ||
                     std::abs(point.y - g_stroke.start.y) > kStillDistance;
    // Small movements count as a still click, except in pause kind 3. From (100, 100), a move to
    // (103, 98) draws nothing and a move to (104, 100) begins the line. That line starts at the
    // first point, since last has not moved until then.
    if (!far && show->pauseKind != 3) return;
    g_stroke.moved = true;
  }
  if (show->penIndex < 0 || show->penIndex > 3) return;
  bool highlighter = false;
  HPEN pen = MakePen(show, show->penIndex, &highlighter);
  const int rop = highlighter ? R2_MASKPEN : R2_COPYPEN;
  for (HDC dc : {show->backDC, show->backgroundDC, show->windowDC}) LineOn(dc, pen, rop, g_stroke.last, point);
  DeleteObject(pen);
  g_stroke.last = point;
  g_stroke.drew = true;
}

}  // namespace

// Phase 1 adds a point while the button is down; any other phase ends the stroke. The result tells
// whether something was drawn, so a click without real movement gives FALSE.
BOOL shwPenStroke(shwShowRecord* show, LONG x, LONG y, LONG phase) {
  if (show->param(show_param::kKioskInput) != 0) return FALSE;
  const POINT point{x, y};
  if (phase == 1) {
    if (show->penIndex < 0) return FALSE;
    show->drawing = TRUE;
    shwHold(show, hold::kPen | hold::kSet);
    gfxSetCurrentDC(show->windowDC);
    Draw(show, point);
    return g_stroke.drew ? TRUE : FALSE;
  }
  show->drawing = FALSE;
  // The last segment is added only if a stroke was begun; otherwise this point would start a new
  // one.
  if (!g_stroke.first) Draw(show, point);
  shwHold(show, hold::kPen | hold::kRelease);
  // Must be read before g_stroke is reset below.
  const BOOL drew = !g_stroke.first && g_stroke.drew ? TRUE : FALSE;
  show->eventMask = 0;
  show->activatedItem = nullptr;
  // The redraw is marked while previousHotSpot is still known, as the next line clears it.
  if (show->previousHotSpot != nullptr) shwMarkHighlightRedraw(show, show->previousHotSpot);
  show->hotSpotItem = show->previousHotSpot = nullptr;
  show->mouseEvent = FALSE;
  show->keyCode = 0;
  // The fresh state makes the next point the start of a new stroke instead of joining it to this
  // one.
  g_stroke = StrokeState{};
  return drew;
}
