// Scrolling text boxes: one record per box, the offsets applied to the
// text's frames, the box's scroll bar and the automatic crawl.
#include "show/scrolling.h"

#include <platform/clock.h>
#include <platform/core.h>

#include <algorithm>

#include "show/show.h"
#include "show/show_services.h"

namespace {

constexpr UINT_PTR kHoldTimer = 500;
constexpr UINT kHoldInterval = 10;
constexpr LONG kWindowedSpeed = 12;

BYTE KindOf(const qxItem* item) { return static_cast<BYTE>(item->type & 0xFF); }

shwScrollRecord* Find(shwShowRecord* show, const qxItem* item) {
  for (shwScrollRecord* r = show->scrollers.get(); r != nullptr; r = r->next.get()) {
    if (r->item == item) return r;
  }
  return nullptr;
}

// Records without a bar hold 0, so a search for 0 must find nothing instead of the first crawling
// box.
shwScrollRecord* FindBar(shwShowRecord* show, HWND bar) {
  for (shwScrollRecord* r = show->scrollers.get(); r != nullptr && bar != 0; r = r->next.get()) {
    if (r->bar == bar) return r;
  }
  return nullptr;
}

// The moved items: the box and the members of its own contents that carry text.
template <typename Visit>
void ForMoved(qxItem* item, Visit visit) {
  visit(item);
  if (item->groupContents == nullptr) return;
  for (qxItem* member = item->groupContents->firstItem; member != nullptr; member = member->next) {
    if (member->text != nullptr && KindOf(member) != item_kind::kGroup2) visit(member);
  }
}

// Places everything from the saved originals, never from the current rectangles, so repeated calls
// do not add up: an item saved at top 100 stands at 60 for y = 40 however often this runs.
void ApplyScroll(shwScrollRecord* r) {
  const RECT box = r->saved.count(r->item) != 0 ? r->saved[r->item].second : r->item->bounds.unscaled;
  ForMoved(r->item, [&](qxItem* moved) {
    // try_emplace stores the rectangles on the first visit only and afterwards returns the stored
    // pair.
    auto [at, added] = r->saved.try_emplace(moved, moved->frame.unscaled, moved->bounds.unscaled);
    RECT frame = at->second.first;
    RECT display = at->second.second;
    OffsetRect(&frame, -r->x, -r->y);
    moved->frame.unscaled = frame;
    // The box keeps showing its whole area; what it holds is cut to it.
    if (moved == r->item) return;
    OffsetRect(&display, -r->x, -r->y);
    IntersectRect(&display, &display, &box);
    moved->bounds.unscaled = display;
  });
}

void AutoStep(shwScrollRecord* r) {
  const DWORD now = timeGetTime();
  // Unsigned subtraction stays right when the millisecond clock wraps. MulDiv rounds to nearest,
  // so at speed 18 a move is due from 28 ms on (0.504 gives 1); until then lastStep stays put and
  // the time keeps adding up.
  const LONG steps = MulDiv(static_cast<LONG>(now - r->lastStep), r->speed, 1000);
  if (steps == 0) return;
  r->lastStep = now;
  const bool vertical = r->item->text != nullptr && (r->item->text->scrollFlags & kScrollVertical) != 0;
  if (vertical) {
    r->y += r->stepY;
    // The first step puts the text just below the box instead of moving on from 0. With a box 200
    // high and a frame 500 high, y then runs from -200 up past 500 and starts over.
    if (r->y > r->rangeY || r->firstPass) {
      r->y = -r->visibleHeight;
      r->firstPass = FALSE;
    }
  } else {
    r->x += r->stepX;
    if (r->x > r->rangeX || r->firstPass) {
      r->x = -r->visibleWidth;
      r->firstPass = FALSE;
    }
  }
  ApplyScroll(r);
}

// Stands in front of the control's procedure to keep the show running during a drag; messages
// other than its own timer go on to the saved procedure.
LRESULT CALLBACK shwScrollBarProc(HWND bar, UINT message, WPARAM wparam, LPARAM lparam) {
  shwShowRecord* show = shwShowOfWindow(GetParent(bar));
  shwScrollRecord* r = show != nullptr ? FindBar(show, bar) : nullptr;
  if (r == nullptr) return DefWindowProcA(bar, message, wparam, lparam);
  switch (message) {
    // Set before the message is passed on, because the control's handler keeps running its own
    // loop until the button is released.
    case WM_LBUTTONDOWN: SetTimer(bar, kHoldTimer, kHoldInterval, nullptr); break;
    case WM_LBUTTONUP: KillTimer(bar, kHoldTimer); break;
    // Losing capture ends a drag as well, even when no button release arrives here; lparam names
    // the window gaining it.
    case WM_CAPTURECHANGED:
      if (static_cast<HWND>(lparam) != bar) KillTimer(bar, kHoldTimer);
      break;
    case WM_TIMER:
      // The show goes on while the scroll bar's own loop holds the thread.
      if (wparam == kHoldTimer) {
        shwService(show);
        return 0;
      }
      break;
    default: break;
  }
  return CallWindowProcA(r->barProc, bar, message, wparam, lparam);
}

void MakeBar(shwShowRecord* show, shwScrollRecord* r) {
  const RECT display = r->item->bounds.unscaled;
  const int width = GetSystemMetrics(SM_CXVSCROLL);
  RECT bar{display.right - width, display.top, display.right, display.bottom};
  if (r->item->style != nullptr && (r->item->style->flags & kStyleFramed) != 0) {
    OffsetRect(&bar, -1, 0);
    bar.top += 1;
    bar.bottom -= 1;
  }
  // The item rectangles are in the DC's logical coordinates; a child window needs client ones.
  POINT origin{};
  GetWindowOrgEx(show->windowDC, &origin);
  OffsetRect(&bar, -origin.x, -origin.y);
  r->bar = CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | SBS_VERT, bar.left, bar.top, bar.right - bar.left,
                           bar.bottom - bar.top, show->window, 0, 0, nullptr);
  if (r->bar == 0) return;
  r->barProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(r->bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(shwScrollBarProc)));
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  // The range is inclusive, and the control stops at nMax - nPage + 1: text 500 high in a box of
  // 200 gives 499 - 200 + 1 = 300, the offset that brings the text's end to the bottom of the box.
  info.nMax = r->rangeY;
  info.nPage = static_cast<UINT>(r->visibleHeight);
  info.nPos = 0;
  SetScrollInfo(r->bar, SB_CTL, &info, FALSE);
  if (r->visibleHeight < r->rangeY) {
    ShowWindow(r->bar, SW_SHOWNA);
    UpdateWindow(r->bar);
  }
}

BOOL Create(shwShowRecord* show, qxItem* item) {
  if (item->text == nullptr || (item->style != nullptr && (item->style->flags & kStyleHidden) != 0)) return FALSE;
  if (Find(show, item) != nullptr) return TRUE;
  auto record = std::make_unique<shwScrollRecord>();
  shwScrollRecord* r = record.get();
  r->slide = item->page;
  r->show = show;
  r->item = item;
  r->next = std::move(show->scrollers);
  show->scrollers = std::move(record);
  const bool automatic = item->text->autoScroll != 0;
  engine::ShowServices& services = engine::showServices();
  const LONG textHeight = automatic ? 0 : services.txFullHeightLayout(item);
  const RECT display = item->bounds.unscaled;
  r->visibleHeight = display.bottom - display.top;
  r->rangeY = std::max(textHeight, r->visibleHeight) - 1;
  if (automatic) {
    const RECT frame = item->frame.unscaled;
    r->automatic = TRUE;
    r->rangeX = frame.right - frame.left;
    r->rangeY = frame.bottom - frame.top;
    r->visibleWidth = display.right - display.left;
    r->speed = item->text->scrollSpeed != 0 ? item->text->scrollSpeed : kDefaultScrollSpeed;
    r->firstPass = TRUE;
    r->lastStep = timeGetTime();
    SIZE line = services.txLineSize(item);
    if (line.cx <= 0 || line.cy <= 0) line = {10, 10};
    if ((item->text->scrollFlags & kScrollVertical) != 0) r->stepY = (line.cy + 5) / 10;
    else r->stepX = (line.cx + 5) / 10;
    if (show->windowed()) {
      // A windowed show takes 12 steps a second and scales each step to keep the pace: 2 units at
      // speed 18 become 3 at 12, both 36 a second. speed must be overwritten last, since both
      // steps use it.
      r->stepX = r->stepX * r->speed / kWindowedSpeed;
      r->stepY = r->stepY * r->speed / kWindowedSpeed;
      r->speed = kWindowedSpeed;
    }
  } else {
    MakeBar(show, r);
  }
  // Needed even at offset 0: it saves the originals and cuts the members to the box.
  ApplyScroll(r);
  return TRUE;
}

// Puts the items' frames back as they were before the box scrolled them.
void Restore(shwScrollRecord* r) {
  for (auto& [item, rects] : r->saved) {
    item->frame.unscaled = rects.first;
    item->bounds.unscaled = rects.second;
  }
  r->saved.clear();
}

void DestroyBar(shwScrollRecord* r) {
  // bar keeps its value during DestroyWindow, so the messages sent by the destruction still find
  // the record and the control's own procedure.
  if (r->bar != 0 && IsWindow(r->bar)) DestroyWindow(r->bar);
  r->bar = 0;
}

}  // namespace

bool shwIsScrollingText(const qxItem* item) {
  return KindOf(item) == item_kind::kText && item->style != nullptr && (item->style->flags & kStyleScrolling) != 0;
}

BOOL shwScrollBar(shwShowRecord* show, qxItem* item, LONG operation, LONG_PTR* value) {
  if (show == nullptr) return FALSE;
  // Operations 1 and 3 come before the lookup by item: one makes the record, the other starts from
  // a window. Operations 4 to 8 and 11 need a non-null value.
  if (operation == 1) return item != nullptr ? Create(show, item) : FALSE;
  if (operation == 3) {
    shwScrollRecord* r = value != nullptr ? FindBar(show, static_cast<HWND>(*value)) : nullptr;
    if (r == nullptr) return FALSE;
    *value = reinterpret_cast<LONG_PTR>(r->item);
    return TRUE;
  }
  shwScrollRecord* r = item != nullptr ? Find(show, item) : nullptr;
  if (r == nullptr) return FALSE;
  switch (operation) {
    case 2:
      DestroyBar(r);
      Restore(r);
      return TRUE;
    case 4: *value = static_cast<LONG_PTR>(r->bar); return TRUE;
    case 5: {
      // The same limit as the bar's; text that fits its box allows only 0.
      r->y = std::clamp<LONG>(static_cast<LONG>(*value), 0, std::max<LONG>(r->rangeY - r->visibleHeight + 1, 0));
      if (r->bar != 0) SetScrollPos(r->bar, SB_CTL, r->y, TRUE);
      ApplyScroll(r);
      shwRunOf(show, item).runFlags |= run_flag::kRedraw;
      return TRUE;
    }
    case 6:
      // Asking for the offset is what drives the crawl; no timer here moves it.
      if (r->automatic) AutoStep(r);
      *value = r->y;
      return TRUE;
    case 7: *value = r->rangeY; return TRUE;
    case 8: *value = r->visibleHeight; return TRUE;
    case 9:
      if (r->bar == 0 || r->visibleHeight >= r->rangeY) return FALSE;
      ShowWindow(r->bar, SW_SHOWNA);
      EnableWindow(r->bar, TRUE);
      return TRUE;
    case 10:
      if (r->bar != 0) ShowWindow(r->bar, SW_HIDE);
      return TRUE;
    case 11:
      if (r->automatic) AutoStep(r);
      *value = r->x;
      return TRUE;
    default: return FALSE;
  }
}

BOOL shwItemScroll(shwShowRecord* show, qxItem* item, LONG code, LONG* value) {
  if (code != 6 && code != 11) return FALSE;
  LONG_PTR out = 0;
  if (!shwScrollBar(show, item, code, &out)) return FALSE;
  *value = static_cast<LONG>(out);
  return TRUE;
}

void shwShowScrollBars(shwShowRecord* show, BOOL visible) {
  for (shwScrollRecord* r = show->scrollers.get(); r != nullptr; r = r->next.get()) {
    if (r->slide == show->currentSlide) shwScrollBar(show, r->item, visible ? 9 : 10, nullptr);
  }
}

void shwFreeScrollers(shwShowRecord* show, qxPage* slide) {
  std::unique_ptr<shwScrollRecord>* link = &show->scrollers;
  while (*link != nullptr) {
    shwScrollRecord* r = link->get();
    // A null slide keeps nothing, so all records go.
    if (slide != nullptr && r->slide == slide) {
      link = &r->next;
      continue;
    }
    // Both need the record alive: the bar's last messages look it up in the list, and the original
    // rectangles are stored in it.
    DestroyBar(r);
    Restore(r);
    *link = std::move(r->next);
  }
}

BOOL shwOnScroll(shwShowRecord* show, HWND bar, WORD code, WORD position) {
  shwScrollRecord* r = FindBar(show, bar);
  if (r == nullptr) return FALSE;
  // A line is a quarter of the box, 50 for 200, and at least 1 so that the arrows still move the
  // text in a tiny box.
  const LONG line = r->visibleHeight <= 4 ? 1 : r->visibleHeight / 4;
  LONG y = r->y;
  switch (code) {
    case SB_LINEUP: y -= line; break;
    case SB_LINEDOWN: y += line; break;
    case SB_PAGEUP: y -= r->visibleHeight; break;
    case SB_PAGEDOWN: y += r->visibleHeight; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: y = position; break;
    case SB_TOP: y = 0; break;
    case SB_BOTTOM: y = r->rangeY; break;
    default: return FALSE;
  }
  // y may lie outside the valid range here; operation 5 clamps it.
  LONG_PTR value = y;
  return shwScrollBar(show, r->item, 5, &value);
}
