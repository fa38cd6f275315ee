// GetDC, GetDCEx, GetWindowDC and ReleaseDC.
#include "user/window_dc.h"

#include "gdi/dc.h"
#include "gdi/region_handle.h"
#include "user/window.h"
#include "user/window_class.h"
#include "user/window_life.h"

#include <platform/core.h>
#include <platform/user/display_backend.h>
#include <platform/gdi.h>
#include <platform/user/paint.h>
#include <platform/sync.h>

#include <algorithm>
#include <atomic>
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <span>
#include <vector>

namespace platform::user {

namespace {

// A few rectangles that cover what was drawn: a window's frame drawn on
// all four edges is its edges, not the whole window between them.
struct DirtyAreas {
  static constexpr size_t kMost = 8;
  std::vector<RECT> rects;
  DWORD thread = 0;  // the thread that drew them, which hands them over
};

// Shared by every user-interface thread, so each use holds the mutex; the
// display is called after it is dropped.
struct DirtyState {
  std::mutex mutex;
  // Per top-level window, surface coordinates; an entry stays once made,
  // empty while nothing waits, so drawing and presenting allocate nothing.
  std::map<HWND, DirtyAreas> dirty;
  // DCs made by GetDCEx, released by ReleaseDC; few live at once.
  std::vector<HDC> window_dcs;
};

DirtyState& state() {
  static DirtyState s;
  return s;
}

// Changed, under the mutex, whenever waiting pieces may stop covering what
// they covered or another thread takes them over: what a DC learnt of the
// pieces before then no longer holds.
uint64_t g_dirtyChanges = 0;

// Changed whenever windows move, show, hide, restack or change parents:
// the visible areas worked out for window DCs before then may be wrong.
std::atomic<uint64_t> g_layoutChanges{0};

// This thread's drawing: when the oldest not yet handed over was made, and
// how many holds keep ReleaseDC from handing drawing over at once.
thread_local std::chrono::steady_clock::time_point t_dirtySince{};
thread_local bool t_anyDirty = false;
thread_local int t_holds = 0;

void AddWindowDC(HDC hdc) {
  std::lock_guard lock(state().mutex);
  state().window_dcs.push_back(hdc);
}

// The newest first: a DC is most often given back right after it was taken.
bool RemoveWindowDC(HDC hdc) {
  std::lock_guard lock(state().mutex);
  std::vector<HDC>& dcs = state().window_dcs;
  const auto it = std::find(dcs.rbegin(), dcs.rend(), hdc);
  if (it == dcs.rend()) return false;
  *it = dcs.back();
  dcs.pop_back();
  return true;
}

gdi::Region ScreenRegion(const RECT& screen, POINT surface_origin) {
  gdi::Region r(screen);
  r.offset(-surface_origin.x, -surface_origin.y);
  return r;
}

RECT ClientScreenRect(HWND hwnd) {
  Window* w = Windows().get(hwnd);
  const POINT o = ClientScreenOrigin(hwnd);
  return RECT{o.x, o.y, o.x + Width(w->client), o.y + Height(w->client)};
}

int64_t Area(const RECT& r) { return int64_t{r.right - r.left} * (r.bottom - r.top); }

// What joining the two would add to the area sent, less a small allowance
// so that neighbouring pieces of one drawing go as one.
int64_t JoinCost(const RECT& a, const RECT& b) {
  RECT joined;
  UnionRect(&joined, &a, &b);
  return Area(joined) - Area(a) - Area(b) - 4096;
}

// What a DC last marked: the waiting piece that took it in, while
// g_dirtyChanges stays at `changes`. Drawing inside it is waiting already.
struct MarkedPiece {
  RECT piece{};
  uint64_t changes = 0;

  bool Holds(const RECT& r) const {
    return r.left >= piece.left && r.top >= piece.top && r.right <= piece.right && r.bottom <= piece.bottom;
  }
};

void MarkDirty(HWND top, const RECT& rect, MarkedPiece& marked) {
  if (IsRectEmpty(&rect)) return;
  if (!t_anyDirty) {
    t_anyDirty = true;
    t_dirtySince = std::chrono::steady_clock::now();
  }
  std::lock_guard lock(state().mutex);
  if (marked.changes == g_dirtyChanges && marked.Holds(rect)) return;
  DirtyAreas& areas = state().dirty[top];
  if (areas.thread != GetCurrentThreadId()) ++g_dirtyChanges;
  areas.thread = GetCurrentThreadId();
  marked.changes = g_dirtyChanges;
  std::vector<RECT>& rects = areas.rects;
  RECT added = rect;
  // Joined with each piece it meets or nearly meets, the joined piece
  // taking the place of both, until it meets none.
  for (size_t i = 0; i < rects.size();) {
    if (JoinCost(rects[i], added) > 0) {
      ++i;
      continue;
    }
    UnionRect(&added, &added, &rects[i]);
    rects[i] = rects.back();
    rects.pop_back();
    i = 0;
  }
  if (rects.size() < DirtyAreas::kMost) {
    rects.push_back(added);
    marked.piece = added;
    return;
  }
  // Too many pieces: the new one joins the piece it costs least to join.
  const auto cheapest = std::min_element(rects.begin(), rects.end(), [&](const RECT& a, const RECT& b) {
    return JoinCost(a, added) < JoinCost(b, added);
  });
  UnionRect(&*cheapest, &*cheapest, &added);
  marked.piece = *cheapest;
}

}  // namespace

gdi::Region VisibleRegion(HWND hwnd, bool whole_window, bool clip_children, bool clip_siblings) {
  if (!IsShown(hwnd)) return gdi::Region();
  const HWND top = TopLevelOf(hwnd);
  if (!top) return gdi::Region();
  const POINT origin = ScreenOrigin(top);
  // Ancestors show their children only inside their client areas: a plain
  // intersection of rectangles.
  RECT shown = whole_window ? ScreenRect(hwnd) : ClientScreenRect(hwnd);
  for (Window* w = Windows().get(hwnd); w && !IsTopLevel(*w); w = Windows().get(w->parent)) {
    const RECT parent = ClientScreenRect(w->parent);
    if (!IntersectRect(&shown, &shown, &parent)) return gdi::Region();
  }
  // Windows that do not reach the area cut nothing out of it. The cuts are
  // gathered and taken out at once: one region operation instead of one per
  // sibling or child.
  std::vector<RECT> cuts;
  auto cut = [&](HWND other) {
    RECT r = ScreenRect(other), overlap;
    if (IntersectRect(&overlap, &r, &shown))
      cuts.push_back(RECT{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y});
  };
  // Siblings in front cut out their rectangles where WS_CLIPSIBLINGS asks.
  for (Window* w = Windows().get(hwnd); w && !IsTopLevel(*w); w = Windows().get(w->parent)) {
    if (!(w->style & WS_CLIPSIBLINGS) && !(w->handle == hwnd && clip_siblings)) continue;
    Window* parent = Windows().get(w->parent);
    for (HWND sibling : parent->children) {
      if (sibling == w->handle) break;
      Window* s = Windows().get(sibling);
      if (s && (s->style & WS_VISIBLE)) cut(sibling);
    }
  }
  if (clip_children) {
    Window* w = Windows().get(hwnd);
    for (HWND child : w->children) {
      Window* c = Windows().get(child);
      if (c && (c->style & WS_VISIBLE)) cut(child);
    }
  }
  const gdi::Region region = ScreenRegion(shown, origin);
  if (cuts.empty()) return region;
  return gdi::Region::Combine(region, gdi::Region::FromRects(cuts), RGN_DIFF);
}

HDC MakeWindowDC(HWND hwnd, DWORD flags, const gdi::Region* limit) {
  if (!hwnd) {
    HDC hdc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    if (gdi::DeviceContext* dc = gdi::DcOf(hdc))
      dc->compose = [dc] { dc->device_surface = &display::Current().compose_screen(); };
    if (hdc) AddWindowDC(hdc);
    return hdc;
  }
  Window* w = WindowOf(hwnd);
  if (!w) return 0;
  const bool whole = (flags & DCX_WINDOW) != 0;
  HWND region_of = hwnd;
  if ((w->window_class->style & CS_PARENTDC) && (w->style & WS_CHILD) && !whole) region_of = w->parent;
  const bool clip_children = (flags & DCX_CLIPCHILDREN) || (region_of == hwnd && (w->style & WS_CLIPCHILDREN));
  const HWND top = TopLevelOf(hwnd);
  Window* t = Windows().get(top);
  const auto place = [=, limit = limit ? std::optional<gdi::Region>(*limit) : std::nullopt](gdi::Region& visible,
                                                                                            POINT& device_origin) {
    visible = VisibleRegion(region_of, whole, clip_children && region_of == hwnd, (flags & DCX_CLIPSIBLINGS) != 0);
    const POINT top_origin = ScreenOrigin(top);
    const POINT own = whole ? ScreenOrigin(hwnd) : ClientScreenOrigin(hwnd);
    device_origin = POINT{own.x - top_origin.x, own.y - top_origin.y};
    if (limit) {
      gdi::Region extra = *limit;
      extra.offset(device_origin.x, device_origin.y);
      visible = gdi::Region::Combine(visible, extra, (flags & DCX_EXCLUDERGN) ? RGN_DIFF : RGN_AND);
    }
  };
  gdi::Region visible;
  POINT device_origin{};
  place(visible, device_origin);

  HDC hdc = 0;
  const bool own_dc = (w->window_class->style & (CS_OWNDC | CS_CLASSDC)) && !whole;
  if (own_dc && w->own_dc && gdi::DcOf(w->own_dc)) {
    hdc = w->own_dc;
  } else {
    hdc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    if (!hdc) return 0;
    if (own_dc) w->own_dc = hdc;
    else AddWindowDC(hdc);
  }
  gdi::DeviceContext* dc = gdi::DcOf(hdc);
  dc->device_surface = t ? t->surface : nullptr;
  dc->window = hwnd;
  dc->device_origin = device_origin;
  dc->visible = std::move(visible);
  dc->on_draw = [top, marked = MarkedPiece{}](const RECT& r) mutable { MarkDirty(top, r, marked); };
  dc->refresh = [hdc, hwnd, place, seen = g_layoutChanges.load()]() mutable {
    const uint64_t now = g_layoutChanges.load();
    if (now == seen) return;
    seen = now;
    gdi::DeviceContext* dc = gdi::DcOf(hdc);
    // A window gone leaves its DCs drawing nowhere (ReleaseWindowDCs).
    if (dc == nullptr || !Windows().get(hwnd)) return;
    gdi::Region visible;
    place(visible, dc->device_origin);
    dc->visible = std::move(visible);
  };
  return hdc;
}

void PresentDirty(HWND top) {
  // Taken out first: what presenting draws waits for the next time.
  std::array<RECT, DirtyAreas::kMost> pieces;
  size_t count = 0;
  {
    std::lock_guard lock(state().mutex);
    auto it = state().dirty.find(top);
    if (it == state().dirty.end() || it->second.rects.empty()) return;
    std::vector<RECT>& rects = it->second.rects;
    count = rects.size();
    std::copy(rects.begin(), rects.end(), pieces.begin());
    rects.clear();
    ++g_dirtyChanges;
  }
  if (!IsWindow(top)) return;
  display::Current().present(top, std::span<const RECT>(pieces.data(), count));
}

// Only this thread's drawing: another thread may be drawing on its own
// surfaces, which it hands over itself.
void PresentAllDirty() {
  t_anyDirty = false;
  const DWORD thread = GetCurrentThreadId();
  std::vector<HWND> tops;
  {
    std::lock_guard lock(state().mutex);
    for (const auto& entry : state().dirty)
      if (!entry.second.rects.empty() && entry.second.thread == thread) tops.push_back(entry.first);
  }
  for (HWND top : tops) PresentDirty(top);
}

bool DirtyWaitedLongerThan(std::chrono::milliseconds wait) {
  return t_anyDirty && std::chrono::steady_clock::now() - t_dirtySince >= wait;
}

PresentHold::PresentHold() { ++t_holds; }

PresentHold::~PresentHold() { --t_holds; }

void NoteWindowLayoutChange() { ++g_layoutChanges; }

void ReleaseWindowDCs(HWND hwnd) {
  Window* w = Windows().get(hwnd);
  if (w && w->own_dc) {
    DeleteDC(w->own_dc);
    w->own_dc = 0;
  }
  gdi::DeviceContexts().for_each([hwnd](HDC, gdi::DeviceContext& dc) {
    if (dc.window == hwnd && dc.type == OBJ_DC) dc.visible = gdi::Region();
  });
  std::lock_guard lock(state().mutex);
  state().dirty.erase(hwnd);
  ++g_dirtyChanges;
}

}  // namespace platform::user

using namespace platform::user;

namespace {

DWORD StyleFlags(HWND hwnd) {
  Window* w = Windows().get(hwnd);
  if (!w) return 0;
  DWORD flags = 0;
  if (w->style & WS_CLIPCHILDREN) flags |= DCX_CLIPCHILDREN;
  if (w->style & WS_CLIPSIBLINGS) flags |= DCX_CLIPSIBLINGS;
  return flags;
}

}  // namespace

extern "C" {

HDC GetDC(HWND hwnd) { return MakeWindowDC(hwnd, StyleFlags(hwnd), nullptr); }

HDC GetWindowDC(HWND hwnd) { return MakeWindowDC(hwnd, StyleFlags(hwnd) | DCX_WINDOW, nullptr); }

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags) {
  const platform::gdi::Region* limit = nullptr;
  if (clip && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) limit = platform::gdi::RegionOfHandle(clip);
  return MakeWindowDC(hwnd, flags, limit);
}

int ReleaseDC(HWND, HDC hdc) {
  platform::gdi::DeviceContext* dc = platform::gdi::DcOf(hdc);
  if (!dc) return 0;
  const HWND top = dc->window ? TopLevelOf(dc->window) : 0;
  Window* w = Windows().get(dc->window);
  const bool present = t_holds == 0;
  if (w && w->own_dc == hdc) {
    if (present) PresentDirty(top);
    return 1;
  }
  if (!RemoveWindowDC(hdc)) return 0;
  DeleteDC(hdc);
  if (top && present) PresentDirty(top);
  return 1;
}

HWND WindowFromDC(HDC hdc) {
  platform::gdi::DeviceContext* dc = platform::gdi::DcOf(hdc);
  return dc ? dc->window : 0;
}

}  // extern "C"
