// Hot spots: the interaction that applies to an item, whether the pointer
// or a click is on the item (its frame, or its drawn pixels), and the
// activation of items by matching clicks and keys.
#include <platform/core.h>

#include <algorithm>

#include "render/item_tree.h"
#include "show/interactions.h"
#include "show/show.h"
#include "show/show_services.h"

namespace {

// Works out which item is under the pointer and which item a click or key activates.
// shwTrackHotSpot runs shwHitTestItem first, then compares the pending event with the triggers of
// the interaction that shwFindInteraction picks from the item or its parents. The results are left
// in hotSpotItem and activatedItem of the show record, so when several items match, the last one
// tracked wins.
constexpr LONG kMinimumHit = 8;
constexpr LONG kWiden = 4;

BYTE KindOf(const qxItem* item) { return static_cast<BYTE>(item->type & 0xFF); }

bool HiddenByStyle(const qxItem* item) { return item->style != nullptr && (item->style->flags & kStyleHidden) != 0; }

bool InteractionsAllowed(const shwShowRecord* show) {
  return !show->windowed() && show->narration == 0 && !show->stopPassed;
}

// Set while a pixel test draws, so that the drawing does not test again.
bool g_pixelTestRunning = false;

// Whether drawing the item changes the pixel under the point.
bool PixelHit(shwShowRecord* show, qxItem* item, POINT p, const RECT& frame) {
  HDC dc = show->backgroundDC != 0 ? show->backgroundDC : show->backDC;
  if (dc == 0) return true;
  // Keeps the probe at least one pixel inside the frame. The caller's minimum of three pixels
  // keeps the bounds in order: a frame from 10 to 13 allows x = 11 alone.
  p.x = std::clamp(p.x, frame.left + 1, frame.right - 2);
  p.y = std::clamp(p.y, frame.top + 1, frame.bottom - 2);
  const int saved = SaveDC(dc);
  g_pixelTestRunning = true;
  const COLORREF kept = GetPixel(dc, p.x, p.y);
  IntersectClipRect(dc, p.x, p.y, p.x + 1, p.y + 1);
  engine::ShowServices& services = engine::showServices();
  bool hit = false;
  // One background is not enough, because an item that paints black there leaves a black pixel
  // unchanged; the white pass then detects it.
  for (COLORREF field : {RGB(0, 0, 0), RGB(255, 255, 255)}) {
    SetPixel(dc, p.x, p.y, field);
    services.gfxPaintItem(dc, item, frame);
    if ((GetPixel(dc, p.x, p.y) & 0xFFFFFF) != field) {
      hit = true;
      break;
    }
  }
  // The saved state comes back first, which drops the one-pixel clip, and then the probed pixel
  // gets its old colour.
  RestoreDC(dc, saved);
  SetPixel(dc, p.x, p.y, kept);
  g_pixelTestRunning = false;
  return hit;
}

}  // namespace

qxInteraction* shwFindInteraction(shwShowRecord* show, const qxItem* item, LONG lookup) {
  if ((lookup & 2) != 0 && !InteractionsAllowed(show)) return nullptr;
  for (const qxItem* at = item; at != nullptr; at = at->parent) {
    qxInteraction* it = at->interaction;
    if (it == nullptr || HiddenByStyle(at)) continue;
    WORD state = it->state;
    if (!((lookup & 1) != 0 && (state & kStateStopped) == 0)) state &= ~WORD{0x44};
    // A fired interaction is passed over and the parent's gets its turn, whereas a pause byte that
    // fails the tests below ends the search with no result.
    if ((lookup & 2) != 0 && (state & kStateFired) != 0) continue;
    const BYTE pause = it->pauseByte;
    if ((lookup & 4) != 0 && (pause == 0 || pause == 4)) return nullptr;
    if ((lookup & 8) != 0 && pause != 4) return nullptr;
    if (KindOf(at) == item_kind::kText && at->groupContents != nullptr) return nullptr;
    return it;
  }
  return nullptr;
}

void shwSetHotSpotItem(shwShowRecord* show, qxItem* item) {
  show->hotSpotItem = item;
  if (item != nullptr) shwMarkHighlightRedraw(show, item);
}

void shwMarkHighlightRedraw(shwShowRecord* show, const qxItem* item) {
  const qxInteraction* it = shwFindInteraction(show, item, 1);
  if (it != nullptr && (it->lookWord & 0x1C) != 0) shwRunOf(show, item).runFlags |= run_flag::kRedraw;
}

void shwHitTestItem(shwShowRecord* show, qxItem* item) {
  if (item == nullptr || g_pixelTestRunning) return;
  const qxInteraction* it = shwFindInteraction(show, item, 1);
  if (it == nullptr) return;
  show->hasHotSpots = TRUE;
  if ((it->one & kTriggerMouse) == 0) return;
  RECT frame = item->frame.unscaled;
  objClippedFrame(item, &frame);
  // Tiny items are widened so that they can still be clicked.
  if (frame.right - frame.left < kMinimumHit) InflateRect(&frame, kWiden, 0);
  // Widening works per axis: a width of 5 from 100 to 105 becomes 13, from 96 to 109.
  if (frame.bottom - frame.top < kMinimumHit) InflateRect(&frame, 0, kWiden);
  const POINT p = show->mouseEvent ? show->clickPoint : show->lastPointer;
  if (!PtInRect(&frame, p)) return;
  bool hit = true;
  if ((it->one & kTriggerPixels) != 0) {
    switch (KindOf(item)) {
      case item_kind::kRectangle:
      case item_kind::kText:
      case item_kind::kMovie: break;
      default:
        if (frame.right - frame.left >= 3 && frame.bottom - frame.top >= 3) hit = PixelHit(show, item, p, frame);
        break;
    }
  }
  if (hit) shwSetHotSpotItem(show, item);
}

void shwTrackHotSpot(shwShowRecord* show, qxItem* item) {
  shwHitTestItem(show, item);
  const qxInteraction* it = shwFindInteraction(show, item, 1);
  if (it == nullptr) return;
  bool match = false;
  if ((show->eventMask & 16) != 0 && (it->one & kTriggerKey) != 0) {
    match = it->keyCode == show->keyCode && (it->keyModifiers & 3) == (show->modifiers & 3);
  }
  // The mouse counts only if hotSpotItem is this very item, which is why the hit test has to run
  // before this.
  if (!match && show->mouseEvent && (it->one & show->eventMask & kTriggerMouse) != 0) {
    match = show->hotSpotItem == item;
  }
  if (match) show->activatedItem = item;
}
