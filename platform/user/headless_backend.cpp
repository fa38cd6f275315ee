// The headless backend: each top-level window is a surface in memory; the
// screen is composed from them, back to front, when someone asks for it.
#include "gdi/dc.h"
#include "gdi/raster.h"
#include "gdi/surface.h"

#include <platform/clock.h>
#include <platform/user/display_backend.h>
#include <platform/user/metrics.h>
#include <platform/user/windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace platform::display {

namespace {

// Copies src onto dest at (x, y), clipped to dest.
void CopyOnto(gdi::Surface& dest, const gdi::Surface& src, int x, int y) {
  const int x0 = std::max(0, x), x1 = std::min(dest.width(), x + src.width());
  const int y0 = std::max(0, y), y1 = std::min(dest.height(), y + src.height());
  if (x0 >= x1 || y0 >= y1) return;
  const bool same = dest.bits_per_pixel() == src.bits_per_pixel() && dest.bits_per_pixel() >= 8 &&
                    dest.colors().empty() && dest.red_mask() == src.red_mask() && dest.green_mask() == src.green_mask();
  const int bytes = dest.bits_per_pixel() / 8;
  for (int row = y0; row < y1; ++row) {
    if (same) {
      std::memcpy(dest.row(row) + static_cast<size_t>(x0) * bytes, src.row(row - y) + static_cast<size_t>(x0 - x) * bytes,
                  static_cast<size_t>(x1 - x0) * bytes);
      continue;
    }
    for (int col = x0; col < x1; ++col)
      dest.set_pixel(col, row, dest.value_of(src.color_of(src.pixel(col - x, row - y))));
  }
}

class HeadlessBackend : public Backend {
 public:
  const char* name() const override { return "headless"; }

  SIZE screen_size() const override {
    const gdi::Surface& screen = gdi::ScreenSurface();
    return SIZE{screen.width(), screen.height()};
  }
  int screen_depth() const override { return gdi::ScreenSurface().bits_per_pixel(); }

  gdi::Surface* create_surface(HWND window, const RECT& rect) override {
    std::lock_guard lock(mutex_);
    Entry& entry = windows_[window];
    entry.surface = std::make_unique<gdi::Surface>(MakeSurface(rect));
    entry.rect = rect;
    entry.visible = false;
    return entry.surface.get();
  }

  void destroy_surface(HWND window) override {
    std::lock_guard lock(mutex_);
    windows_.erase(window);
    order_.erase(std::remove(order_.begin(), order_.end(), window), order_.end());
  }

  void move_surface(HWND window, const RECT& rect) override {
    std::lock_guard lock(mutex_);
    auto it = windows_.find(window);
    if (it == windows_.end()) return;
    Entry& entry = it->second;
    const int width = std::max<LONG>(1, rect.right - rect.left), height = std::max<LONG>(1, rect.bottom - rect.top);
    if (width != entry.surface->width() || height != entry.surface->height()) {
      // A window never shown has nothing drawn to keep (its DCs draw
      // nowhere), and copying would commit every page of the new pixels.
      gdi::Surface resized = MakeSurface(rect);
      if (entry.shown) CopyOnto(resized, *entry.surface, 0, 0);
      *entry.surface = std::move(resized);
    }
    entry.rect = rect;
  }

  void show_surface(HWND window, bool visible) override {
    std::lock_guard lock(mutex_);
    auto it = windows_.find(window);
    if (it == windows_.end()) return;
    it->second.visible = visible;
    it->second.shown = it->second.shown || visible;
  }

  void restack(std::span<const HWND> front_to_back) override {
    std::lock_guard lock(mutex_);
    order_.assign(front_to_back.begin(), front_to_back.end());
  }

  void present(HWND, std::span<const RECT>) override {}
  bool pump_events() override { return false; }
  bool outside_input() const override { return false; }

  // What was drawn on the screen's own DC where no window lies stays, as on
  // a desktop that has not been repainted; the desktop is painted afresh only
  // where a window lay at the last composition, and everywhere on a new screen.
  gdi::Surface& compose_screen() override {
    std::lock_guard lock(mutex_);
    gdi::Surface& screen = gdi::ScreenSurface();
    const uint32_t desktop = screen.value_of(GetSysColor(COLOR_DESKTOP));
    const int width = screen.width();
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(screen.height());
    if (screen.bits().data() != known_screen_ || covered_.size() != pixels) {
      known_screen_ = screen.bits().data();
      covered_.assign(pixels, 1);
    }
    // The windows shown, back to front; a transparent one shows what lies under it.
    std::vector<const Entry*> shown;
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
      auto found = windows_.find(*it);
      if (found == windows_.end() || !found->second.visible) continue;
      if (GetWindowLongA(*it, GWL_EXSTYLE) & WS_EX_TRANSPARENT) continue;
      shown.push_back(&found->second);
    }
    std::vector<std::pair<int, int>> spans;
    for (int y = 0; y < screen.height(); ++y) {
      spans.clear();
      for (const Entry* e : shown) {
        const int64_t top = e->rect.top, left = e->rect.left;
        if (y >= top && y - top < e->surface->height())
          spans.emplace_back(static_cast<int>(std::clamp<int64_t>(left, 0, width)),
                             static_cast<int>(std::clamp<int64_t>(left + e->surface->width(), 0, width)));
      }
      std::sort(spans.begin(), spans.end());
      uint8_t* row = covered_.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
      int x = 0;
      // Each run of pixels a window covered last time, found by memchr (a
      // pixel's mark is 0 or 1): a screen no window covers is a long row of 0s.
      auto uncover = [&](int from, int to) {
        uint8_t* const end = row + to;
        for (uint8_t* at = row + from; at < end;) {
          at = static_cast<uint8_t*>(std::memchr(at, 1, static_cast<size_t>(end - at)));
          if (!at) return;
          auto* run_end = static_cast<uint8_t*>(std::memchr(at, 0, static_cast<size_t>(end - at)));
          if (!run_end) run_end = end;
          std::memset(at, 0, static_cast<size_t>(run_end - at));
          gdi::FillSurfaceRow(screen, y, static_cast<int>(at - row), static_cast<int>(run_end - row), desktop);
          at = run_end;
        }
      };
      for (const auto& [from, to] : spans) {
        if (from > x) uncover(x, from);
        if (to > x) std::memset(row + std::max(x, from), 1, static_cast<size_t>(to - std::max(x, from)));
        x = std::max(x, to);
      }
      if (x < width) uncover(x, width);
    }
    for (const Entry* e : shown) CopyOnto(screen, *e->surface, e->rect.left, e->rect.top);
    return screen;
  }

 private:
  struct Entry {
    std::unique_ptr<gdi::Surface> surface;
    RECT rect{};
    bool visible = false;
    bool shown = false;  // visible at some time
  };

  static gdi::Surface MakeSurface(const RECT& rect) {
    const gdi::Surface& screen = gdi::ScreenSurface();
    const int bpp = screen.bits_per_pixel() < 16 ? 32 : screen.bits_per_pixel();
    gdi::Surface surface(std::max<LONG>(1, rect.right - rect.left), std::max<LONG>(1, rect.bottom - rect.top), bpp);
    if (bpp == 16) surface.set_masks(screen.red_mask(), screen.green_mask(), screen.blue_mask());
    return surface;
  }

  // Every user-interface thread makes, moves and drops its windows' surfaces.
  std::mutex mutex_;
  std::map<HWND, Entry> windows_;
  std::vector<HWND> order_;
  // The screen last composed and which of its pixels a window covered.
  const uint8_t* known_screen_ = nullptr;
  std::vector<uint8_t> covered_;
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace platform::display
