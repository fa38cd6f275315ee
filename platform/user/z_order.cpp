// Sibling order: each parent keeps its children front to back; top-most
// top-level windows stay in front of the others, owned windows in front of
// their owner.
#include "user/window.h"
#include "user/window_life.h"

#include <platform/user/display_backend.h>

#include <algorithm>

namespace platform::user {

namespace {

bool IsTopMost(HWND hwnd) {
  Window* w = Windows().get(hwnd);
  return w && (w->ex_style & WS_EX_TOPMOST);
}

// Moves windows owned by hwnd in front of it, keeping their order.
void RaiseOwned(std::vector<HWND>& siblings, HWND hwnd) {
  auto owner_at = std::find(siblings.begin(), siblings.end(), hwnd);
  if (owner_at == siblings.end()) return;
  std::vector<HWND> owned;
  for (auto it = owner_at + 1; it != siblings.end();) {
    Window* w = Windows().get(*it);
    if (w && w->owner == hwnd) {
      owned.push_back(*it);
      it = siblings.erase(it);
    } else {
      ++it;
    }
  }
  owner_at = std::find(siblings.begin(), siblings.end(), hwnd);
  siblings.insert(owner_at, owned.begin(), owned.end());
}

}  // namespace

void LinkWindow(HWND hwnd, HWND insert_after) {
  std::unique_lock lock(TreeLock());
  Window* w = Windows().get(hwnd);
  Window* parent = w ? Windows().get(w->parent) : nullptr;
  if (!parent) return;
  auto& siblings = parent->children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
  const bool top_level = IsDesktop(w->parent);
  if (top_level && insert_after == HWND_TOPMOST) w->ex_style |= WS_EX_TOPMOST;
  if (top_level && insert_after == HWND_NOTOPMOST) w->ex_style &= ~WS_EX_TOPMOST;
  // The first place the window may take: behind the top-most band unless it
  // is top-most itself.
  auto band_start = siblings.begin();
  if (top_level && !(w->ex_style & WS_EX_TOPMOST))
    band_start = std::find_if(siblings.begin(), siblings.end(), [](HWND h) { return !IsTopMost(h); });
  auto band_end = siblings.end();
  if (top_level && (w->ex_style & WS_EX_TOPMOST))
    band_end = std::find_if(siblings.begin(), siblings.end(), [](HWND h) { return !IsTopMost(h); });

  auto at = band_start;
  if (insert_after == HWND_BOTTOM) {
    at = band_end;
  } else if (insert_after != HWND_TOP && insert_after != HWND_TOPMOST && insert_after != HWND_NOTOPMOST) {
    auto after = std::find(siblings.begin(), siblings.end(), insert_after);
    if (after != siblings.end()) at = std::clamp(after + 1, band_start, band_end);
  }
  siblings.insert(at, hwnd);
  if (top_level) {
    RaiseOwned(siblings, hwnd);
    lock.unlock();
    RestackDisplay();
  }
}

void UnlinkWindow(HWND hwnd) {
  std::unique_lock lock(TreeLock());
  Window* w = Windows().get(hwnd);
  Window* parent = w ? Windows().get(w->parent) : nullptr;
  if (!parent) return;
  auto& siblings = parent->children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
  const bool top_level = IsDesktop(w->parent);
  lock.unlock();
  if (top_level) RestackDisplay();
}

void RestackDisplay() {
  const std::vector<HWND> order = TopLevelWindows();
  display::Current().restack(order);
}

}  // namespace platform::user
