// Update regions: invalidating and validating, RedrawWindow, and the
// WM_PAINT the queue makes for windows that need painting.
#include "gdi/region_handle.h"
#include "user/queue_sources.h"
#include "user/window.h"
#include "user/window_dc.h"

#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/sync.h>
#include <platform/user/paint.h>
#include <platform/user/queue.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

using namespace platform::user;
using platform::gdi::Region;

namespace {

// The paint state's lock and, under it, the windows that may need painting.
// Only an invalidation makes a window need painting (a scroll moves an update
// region that is there already; the rest only take some away): each one puts
// its window here, and a look for WM_PAINT drops those it finds with nothing
// pending, so the look goes through these few instead of every window. One
// record, so that the set lives as long as the lock.
struct PaintState {
  std::recursive_mutex mutex;
  std::unordered_set<HWND> candidates;
};

PaintState& State() {
  static PaintState state;
  return state;
}

std::unordered_set<HWND>& PaintCandidates() { return State().candidates; }

RECT ClientArea(const Window& w) { return RECT{0, 0, Width(w.client), Height(w.client)}; }

// Applies RDW_* flags to a window and, where they reach, its children; the
// region is in the window's client coordinates.
void Redraw(HWND hwnd, const Region& area, UINT flags) {
  std::lock_guard lock(PaintStateLock());
  Window* w = Windows().get(hwnd);
  if (!w || !IsShown(hwnd)) return;
  const Region region = Region::Combine(area, Region(ClientArea(*w)), RGN_AND);
  if (flags & RDW_INVALIDATE) {
    if (!region.empty()) {
      w->update = Region::Combine(w->update, region, RGN_OR);
      if (flags & RDW_ERASE) w->erase_pending = true;
    }
    if (flags & RDW_FRAME) w->frame_pending = true;
    if (flags & RDW_INTERNALPAINT) w->internal_paint = true;
    PaintCandidates().insert(hwnd);
  } else if (flags & RDW_VALIDATE) {
    w->update = Region::Combine(w->update, region, RGN_DIFF);
    if (w->update.empty() || (flags & RDW_NOERASE)) w->erase_pending = false;
    if (flags & RDW_NOFRAME) w->frame_pending = false;
    if (flags & RDW_NOINTERNALPAINT) w->internal_paint = false;
  }
  const bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
  if (!children) return;
  const std::vector<HWND> kids = w->children;
  for (HWND child : kids) {
    Window* c = Windows().get(child);
    if (!c || !(c->style & WS_VISIBLE)) continue;
    Region part = Region::Combine(area, Region(c->rect), RGN_AND);
    if (part.empty()) continue;
    part.offset(-c->client.left, -c->client.top);
    // A child's frame lies outside its client area: it is redrawn too.
    const bool frame = (flags & RDW_INVALIDATE) && !Region::Combine(part, Region(ClientArea(*c)), RGN_DIFF).empty();
    Redraw(child, part, (flags & ~RDW_NOCHILDREN) | (frame ? RDW_FRAME : 0));
  }
}

bool NeedsPaint(const Window& w) {
  std::lock_guard lock(PaintStateLock());
  return !w.update.empty() || w.internal_paint || w.frame_pending;
}

// Takes the pending erase of a window; the region it covers when there was one.
std::optional<Region> TakeErase(Window& w) {
  std::lock_guard lock(PaintStateLock());
  if (!w.erase_pending) return std::nullopt;
  w.erase_pending = false;
  return w.update;
}

// Sends WM_PAINT (or only the erase with erase_only) to the window, then to
// its children when they are included.
void UpdateNow(HWND hwnd, UINT flags) {
  Window* w = Windows().get(hwnd);
  if (!w || !IsShown(hwnd)) return;
  if (NeedsPaint(*w)) {
    if (flags & RDW_UPDATENOW) {
      SendMessageA(hwnd, WM_PAINT, 0, 0);
    } else if (const std::optional<Region> erase = TakeErase(*w)) {
      HDC hdc = MakeWindowDC(hwnd, 0, &*erase);
      SendMessageA(hwnd, WM_ERASEBKGND, static_cast<WPARAM>(hdc), 0);
      ReleaseDC(hwnd, hdc);
    }
  }
  if (!(w = Windows().get(hwnd))) return;
  const bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
  if (!children) return;
  const std::vector<HWND> kids = w->children;
  for (HWND child : kids) UpdateNow(child, flags);
}

// The ancestors that still wait to paint over hwnd, outermost first: those
// whose every window down to hwnd leaves its children unclipped.
std::vector<HWND> AncestorsToPaintFirst(HWND hwnd) {
  std::vector<HWND> found;
  for (const Window* w = Windows().get(hwnd); w && (w->style & WS_CHILD);) {
    const Window* parent = Windows().get(w->parent);
    if (!parent || IsDesktop(w->parent) || (parent->style & WS_CLIPCHILDREN)) break;
    if (NeedsPaint(*parent)) found.insert(found.begin(), w->parent);
    w = parent;
  }
  return found;
}

// Where the queue's walk meets a window: the index of each window on the way
// among its parent's children, the top-level window's first. Empty when the
// walk never reaches it: it only goes down through shown windows of the
// calling thread.
std::vector<size_t> PaintOrder(HWND hwnd, DWORD thread) {
  std::vector<size_t> order;
  for (HWND at = hwnd;;) {
    const Window* w = Windows().get(at);
    if (!w || !(w->style & WS_VISIBLE) || w->thread != thread) return {};
    const Window* parent = Windows().get(w->parent);
    if (!parent) return {};
    const auto place = std::find(parent->children.begin(), parent->children.end(), at);
    if (place == parent->children.end()) return {};
    order.push_back(static_cast<size_t>(place - parent->children.begin()));
    if (IsDesktop(w->parent)) break;
    at = w->parent;
  }
  std::reverse(order.begin(), order.end());
  return order;
}

}  // namespace

namespace platform::user {

std::recursive_mutex& PaintStateLock() { return State().mutex; }

bool TakeFramePending(Window& window) {
  std::lock_guard lock(PaintStateLock());
  return std::exchange(window.frame_pending, false);
}

bool NextPaintMessage(HWND filter, UINT filter_min, UINT filter_max, MSG* msg) {
  if (filter == static_cast<HWND>(-1)) return false;
  if (!(filter_min == 0 && filter_max == 0) && (WM_PAINT < filter_min || WM_PAINT > filter_max)) return false;
  const DWORD thread = GetCurrentThreadId();
  // The windows of other threads are read too, so the tree's lock is held
  // (nothing is sent). The window found is the first the walk over the
  // tree would meet: top-level windows front to back, each before its
  // children.
  std::lock_guard tree(TreeLock());
  std::lock_guard paint(PaintStateLock());
  std::unordered_set<HWND>& candidates = PaintCandidates();
  HWND found = 0;
  std::vector<size_t> foundOrder;
  for (auto at = candidates.begin(); at != candidates.end();) {
    const HWND hwnd = *at;
    const Window* w = Windows().get(hwnd);
    if (!w || !NeedsPaint(*w)) {
      at = candidates.erase(at);
      continue;
    }
    ++at;
    if (w->thread != thread || (filter && filter != hwnd && !IsChild(filter, hwnd))) continue;
    std::vector<size_t> order = PaintOrder(hwnd, thread);
    if (!order.empty() && (!found || order < foundOrder)) {
      found = hwnd;
      foundOrder = std::move(order);
    }
  }
  if (!found) return false;
  *msg = MSG{found, WM_PAINT, 0, 0, 0, {}};
  return true;
}

}  // namespace platform::user

extern "C" {

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
  if (!hwnd) {
    for (HWND top : TopLevelWindows()) RedrawWindow(top, rect, region, flags | RDW_ALLCHILDREN);
    return TRUE;
  }
  Window* w = WindowOf(hwnd);
  if (!w) return FALSE;
  Region area(ClientArea(*w));
  if (region) {
    Region* r = platform::gdi::RegionOfHandle(region);
    if (!r) return FALSE;
    area = *r;
  } else if (rect) {
    area = Region(*rect);
  }
  if (flags & (RDW_INVALIDATE | RDW_VALIDATE)) Redraw(hwnd, area, flags);
  if (flags & RDW_UPDATENOW) {
    // Parents paint before their children, as the queue has them, so that
    // a parent's erase never covers a child painted at once; their other
    // children wait for the queue.
    for (HWND ancestor : AncestorsToPaintFirst(hwnd)) UpdateNow(ancestor, RDW_UPDATENOW | RDW_NOCHILDREN);
  }
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) UpdateNow(hwnd, flags);
  return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  return RedrawWindow(hwnd, rect, 0, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
  return RedrawWindow(hwnd, nullptr, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) { return RedrawWindow(hwnd, rect, 0, RDW_VALIDATE | RDW_NOCHILDREN); }

BOOL ValidateRgn(HWND hwnd, HRGN region) { return RedrawWindow(hwnd, nullptr, region, RDW_VALIDATE | RDW_NOCHILDREN); }

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
  Window* w = WindowOf(hwnd);
  if (!w) return FALSE;
  bool pending;
  {
    std::lock_guard lock(PaintStateLock());
    pending = !w->update.empty();
    if (rect) *rect = pending ? w->update.bounds() : RECT{0, 0, 0, 0};
  }
  if (erase && pending) RedrawWindow(hwnd, nullptr, 0, RDW_ERASENOW | RDW_NOCHILDREN);
  Window* after = Windows().get(hwnd);
  std::lock_guard lock(PaintStateLock());
  return after && !after->update.empty();
}

int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase) {
  Window* w = WindowOf(hwnd);
  platform::gdi::Region* target = platform::gdi::RegionOfHandle(region);
  if (!w || !target) return ERROR;
  {
    std::lock_guard lock(PaintStateLock());
    *target = w->update;
  }
  const int complexity = target->complexity();
  if (erase && !target->empty()) RedrawWindow(hwnd, nullptr, 0, RDW_ERASENOW | RDW_NOCHILDREN);
  return complexity;
}

BOOL UpdateWindow(HWND hwnd) {
  if (!WindowOf(hwnd)) return FALSE;
  return RedrawWindow(hwnd, nullptr, 0, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

BOOL LockWindowUpdate(HWND) { return TRUE; }

}  // extern "C"
