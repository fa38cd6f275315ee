// Identity palettes: the movie's colours between the display's static
// colours, dropping the ones that have a near twin when they do not fit.
#include "animplayer/kp_palettes.h"

#include "animplayer/kp_compose.h"

#include <platform/clock.h>
#include <platform/gdi.h>
#include <platform/user.h>
#include <qndul50/dcutil.h>
#include <qndul50/halftone.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace kp {
namespace {

constexpr int kStatic = 10;
constexpr LONG kNotifyPaletteRemoved = 22;  // static colours at each end
constexpr BYTE kNoCollapse = PC_NOCOLLAPSE;

int Sum(const PALETTEENTRY& e) { return e.peRed + e.peGreen + e.peBlue; }

int Distance(const PALETTEENTRY& a, const PALETTEENTRY& b) {
  return std::abs(a.peRed - b.peRed) + std::abs(a.peGreen - b.peGreen) + std::abs(a.peBlue - b.peBlue);
}

int Nearest(const std::vector<PALETTEENTRY>& entries, const PALETTEENTRY& colour) {
  int best = 0;
  long bestDistance = -1;
  for (size_t i = 0; i < entries.size(); ++i) {
    const long dr = entries[i].peRed - colour.peRed, dg = entries[i].peGreen - colour.peGreen,
               db = entries[i].peBlue - colour.peBlue;
    const long d = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

struct Pair {
  int colour, closest, distance;
};

std::vector<PALETTEENTRY> EntriesOf(HPALETTE palette) {
  std::vector<PALETTEENTRY> entries(256);
  const UINT n = palette ? GetPaletteEntries(palette, 0, 256, entries.data()) : 0;
  entries.resize(n);
  return entries;
}

// The twenty static colours: from the system palette on a palette display,
// else from the default palette's first and last ten entries.
std::array<PALETTEENTRY, 2 * kStatic> StaticColours(LONG displayColours) {
  std::array<PALETTEENTRY, 2 * kStatic> colours{};
  if (displayColours == 256) {
    HDC screen = GetDC(0);
    std::array<PALETTEENTRY, 256> system{};
    const UINT n = GetSystemPaletteEntries(screen, 0, 256, system.data());
    ReleaseDC(0, screen);
    if (n == 256) {
      std::copy_n(system.begin(), kStatic, colours.begin());
      std::copy_n(system.end() - kStatic, kStatic, colours.begin() + kStatic);
      return colours;
    }
  }
  const std::vector<PALETTEENTRY> fallback = EntriesOf(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)));
  const size_t n = fallback.size();
  for (size_t i = 0; i < static_cast<size_t>(kStatic) && i < n; ++i) {
    colours[i] = fallback[i];
    colours[kStatic + i] = fallback[n >= static_cast<size_t>(kStatic) ? n - kStatic + i : i];
  }
  return colours;
}

}  // namespace

LONG DisplayColours() {
  // The display is classified once: reading the screen's DC is not free.
  static const LONG colours = [] {
    HDC screen = GetDC(0);
    const bool palette = bxIs256PaletteDC(screen) != FALSE;
    const LONG depth = bxBitDepthDC(screen);
    ReleaseDC(0, screen);
    if (palette) return LONG{256};
    return depth > 8 ? LONG{16384} : LONG{1} << std::max<LONG>(depth, 1);
  }();
  return colours;
}

HPALETTE kpIdentityPalette(HPALETTE palette, LONG displayColours) {
  if (displayColours <= 16) return 0;
  std::vector<PALETTEENTRY> movie = EntriesOf(palette);
  const int n = static_cast<int>(movie.size());
  const int dropped = std::clamp(236 - n, 0, 20);
  std::vector<Pair> candidates;
  for (int c = 0; c < n; ++c) {
    Pair pair{c, c, 0};
    if (Sum(movie[c]) >= 30 && Sum(movie[c]) <= 750) {
      const PALETTEENTRY own = movie[c];
      movie[c] = {static_cast<BYTE>(255 - own.peRed), static_cast<BYTE>(255 - own.peGreen),
                  static_cast<BYTE>(255 - own.peBlue), own.peFlags};
      pair.closest = Nearest(movie, own);
      movie[c] = own;
      pair.distance = Distance(own, movie[pair.closest]);
    }
    if (static_cast<int>(candidates.size()) < dropped) {
      candidates.push_back(pair);
      continue;
    }
    if (candidates.empty()) continue;
    auto worst = std::max_element(candidates.begin(), candidates.end(),
                                  [](const Pair& a, const Pair& b) { return a.distance < b.distance; });
    const bool twin = worst->colour == pair.closest && worst->closest == pair.colour;
    if (pair.distance < worst->distance && !twin) *worst = pair;
  }
  std::vector<uint8_t> block(sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY));
  auto* log = reinterpret_cast<LOGPALETTE*>(block.data());
  log->palVersion = 0x300;
  log->palNumEntries = 256;
  PALETTEENTRY* out = log->palPalEntry;
  const auto statics = StaticColours(displayColours);
  for (int i = 0; i < kStatic; ++i) {
    out[i] = statics[i];
    out[256 - kStatic + i] = statics[kStatic + i];
    out[i].peFlags = out[256 - kStatic + i].peFlags = 0;
  }
  int slot = kStatic;
  for (int c = 0; c < n && slot < 256 - kStatic; ++c) {
    auto used = std::find_if(candidates.begin(), candidates.end(), [&](const Pair& p) { return p.colour == c; });
    if (used != candidates.end()) {
      candidates.erase(used);
      continue;
    }
    out[slot] = movie[c];
    out[slot++].peFlags = kNoCollapse;
  }
  HPALETTE halftone = bxCreateHalftonePalette();
  const std::vector<PALETTEENTRY> fill = EntriesOf(halftone);
  DeleteObject(halftone);
  for (size_t h = kStatic; slot < 256 - kStatic; ++h) {
    out[slot] = h < fill.size() ? fill[h] : PALETTEENTRY{0, 0, 0, 0};
    out[slot++].peFlags = kNoCollapse;
  }
  return CreatePalette(log);
}

void WidenToIdentity(OwnedPalette& palette) {
  if (HPALETTE widened = kpIdentityPalette(palette.get(), DisplayColours())) palette = OwnedPalette(widened);
}

bool PaletteInForeground(const Context& c) {
  return c.displayMode == 2 && !c.loading && c.window && IsWindow(c.window) && IsWindowEnabled(c.window) &&
         IsWindowVisible(c.window);
}

HPALETTE kpSelectPalette(Context& c, HDC dc, HPALETTE palette, bool forceBackground) {
  if (!palette) palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  return SelectPalette(dc, palette, forceBackground || !PaletteInForeground(c) ? TRUE : FALSE);
}

UINT kpSelectPaletteEverywhere(Context& c) {
  const PaletteResource* current = CurrentPalette(c);
  const HPALETTE palette = current ? current->palette.get() : 0;
  if (c.stage) {
    for (HDC dc : {c.stage->stage, c.stage->scratch}) {
      kpSelectPalette(c, dc, palette, false);
      RealizePalette(dc);
    }
  }
  if (!c.window || !IsWindow(c.window)) return 0;
  // A kept own or class DC keeps the palette; a common DC is put back.
  HDC dc = c.windowDC ? c.windowDC : GetDC(c.window);
  const HPALETTE old = kpSelectPalette(c, dc, palette, false);
  const UINT changed = RealizePalette(dc);
  if (!c.windowDC) {
    SelectPalette(dc, old, TRUE);
    ReleaseDC(c.window, dc);
  }
  c.realizeWindowPalette = false;
  return changed;
}

PaletteResource* CurrentPalette(Context& c) {
  if (const PlayerEvent* e = c.current[kPaletteKind]) {
    if (PaletteResource* p = c.palettes.find(std::get<PaletteEvent>(e->body).palette)) return p;
  }
  return c.palette;
}

PlayerEvent* kpNewPaletteEvent(Context& c, PaletteResource& palette) {
  PlayerEvent* e = kpNewEvent(c, kPaletteKind);
  PaletteEvent body;
  if (const PaletteEvent* old = std::get_if<PaletteEvent>(&e->body)) {
    if (PaletteResource* was = c.palettes.find(old->palette)) --was->useCount;
  }
  body.frame = static_cast<uint16_t>(c.frame);
  body.palette = palette.name;
  e->body = body;
  ++palette.useCount;
  return e;
}

bool kpWatchSystemPalette(Context& c) {
  const DWORD now = GetTickCount();
  // Within the shorter of the two intervals nothing is looked at: reading
  // the screen's palette on every tick would cost more than the frame.
  if (c.lastPaletteCheck && now - c.lastPaletteCheck < 1500) return false;
  // Off palette displays the longer interval holds without asking the screen.
  if (c.lastPaletteCheck && DisplayColours() != 256 && now - c.lastPaletteCheck < 21500) return false;
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  std::array<PALETTEENTRY, 256> live{};
  const UINT n = screen ? GetSystemPaletteEntries(screen, 0, 256, live.data()) : 0;
  if (screen) DeleteDC(screen);
  const DWORD every = DisplayColours() == 256 && n == 256 ? 1500 : 21500;
  if (c.lastPaletteCheck && now - c.lastPaletteCheck < every) return false;
  c.lastPaletteCheck = now;
  const bool changed = std::memcmp(live.data(), c.systemPalette.data(), sizeof live) != 0;
  if (!changed) return false;
  c.systemPalette = live;
  c.realizeWindowPalette = true;
  if (c.window && IsWindow(c.window)) InvalidateRect(c.window, nullptr, FALSE);
  return true;
}

bool kpDeletePalette(Context& c, PaletteResource* palette) {
  if (!palette || palette->builtIn || c.palettes.entries.empty()) return false;
  PaletteResource* first = &c.palettes.entries.front();
  if (c.palettes.current == palette) c.palettes.current = first;
  if (c.palette == palette) c.palette = first;
  std::vector<PlayerEvent*> uses;
  for (const auto& e : c.scene.events)
    if (e->kind == kPaletteKind && std::get<PaletteEvent>(e->body).palette == palette->name) uses.push_back(e.get());
  for (PlayerEvent* e : uses) RemoveEvent(c, e);
  auto move = [&](PaletteResource*& used) {
    if (used != palette) return;
    used = first;
    --palette->useCount;
    ++first->useCount;
  };
  for (ActorResource& a : c.actors.entries) move(a.palette);
  for (BackgroundResource& b : c.backgrounds.entries) move(b.palette);
  c.stageDirty = true;
  c.palettes.entries.remove_if([&](const PaletteResource& p) { return &p == palette; });
  if (c.notify) c.notify(kNotifyPaletteRemoved, 0);
  return true;
}

}  // namespace kp
