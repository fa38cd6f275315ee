// Frame composition of the animation player: only the part of the stage
// that changed since the last frame is redrawn, background first, then the
// placements from the deepest to the nearest.
#include "animplayer/kp_compose.h"

#include "animplayer/kp_frames.h"
#include "animplayer/kp_instances.h"
#include "animplayer/kp_media.h"
#include "animplayer/kp_palettes.h"
#include "animplayer/kp_sequence.h"

#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/user.h>
#include <platform/user/metrics.h>
#include <qndul50/dib.h>

#include <algorithm>

namespace kp {
namespace {

constexpr DWORD kMaskAndThroughBrush = 0xA803A9;  // D & (P | S)
constexpr DWORD kPaintThroughBrush = 0xAE0B06;    // D | (S & ~P)
constexpr DWORD kClearWhereSet = 0x220326;        // D & ~S

constexpr uint8_t kDither[8][8] = {
    {0, 48, 12, 60, 3, 51, 15, 63}, {32, 16, 44, 28, 35, 19, 47, 31}, {8, 56, 4, 52, 11, 59, 7, 55},
    {40, 24, 36, 20, 43, 27, 39, 23}, {2, 50, 14, 62, 1, 49, 13, 61}, {34, 18, 46, 30, 33, 17, 45, 29},
    {10, 58, 6, 54, 9, 57, 5, 53},    {42, 26, 38, 22, 41, 25, 37, 21}};

// The brushes live as long as the player library.
struct DitherBrushes {
  std::array<HBRUSH, 10> brushes{};
  ~DitherBrushes() { free(); }
  void free() {
    for (HBRUSH& b : brushes) {
      if (b) DeleteObject(b);
      b = 0;
    }
  }
};

DitherBrushes& Brushes() {
  static DitherBrushes cache;
  return cache;
}

COLORREF Rgb(uint32_t colour) { return colour & 0xFFFFFF; }

HBITMAP Monochrome(LONG width, LONG height, const std::vector<uint8_t>& rows) {
  const size_t stride = ((static_cast<size_t>(width) + 15) / 16) * 2;
  if (rows.size() < stride * static_cast<size_t>(height)) return 0;
  return CreateBitmap(width, height, 1, 1, rows.data());
}

// A mask of the picture's pixels of `colour` (1 there), made by blitting it
// with that colour as the background.
HBITMAP MaskOf(HDC source, LONG width, LONG height, COLORREF colour) {
  HBITMAP mask = CreateBitmap(width, height, 1, 1, nullptr);
  if (!mask) return 0;
  HDC dc = CreateCompatibleDC(source);
  HGDIOBJ old = SelectObject(dc, mask);
  COLORREF oldBack = SetBkColor(source, colour);
  BitBlt(dc, 0, 0, width, height, source, 0, 0, SRCCOPY);
  SetBkColor(source, oldBack);
  SelectObject(dc, old);
  DeleteDC(dc);
  return mask;
}

HPALETTE PaletteOf(const Context& c, const Cel* cel) {
  for (const ActorResource& a : c.actors.entries)
    if (!a.cels.empty() && cel >= a.cels.data() && cel < a.cels.data() + a.cels.size())
      return a.palette ? a.palette->palette.get() : 0;
  return 0;
}

void MakeImage(Context& c, const Cel& cel, bool keyed, uint32_t key, CelImage& image) {
  StageSurfaces& s = *c.stage;
  const LONG w = cel.size.x, h = cel.size.y;
  if (w <= 0 || h <= 0) return;
  if (!cel.dib.empty()) {
    image.picture = bxBitmapFromDibEx(s.stage, const_cast<uint8_t*>(cel.dib.data()), PaletteOf(c, &cel), DIB_RGB_COLORS);
  } else if (!cel.bits.empty()) {
    image.picture = Monochrome(w, h, cel.bits);
    image.monochrome = image.picture != 0;
  }
  if (!image.picture) return;
  if (!cel.maskBits.empty()) {
    image.mask = Monochrome(w, h, cel.maskBits);
  } else if (keyed && !image.monochrome) {
    // Transparent pixels go black so that painting the picture adds nothing there.
    HGDIOBJ old = SelectObject(s.scratch, image.picture);
    image.mask = MaskOf(s.scratch, w, h, Rgb(key));
    if (image.mask) {
      HDC dc = CreateCompatibleDC(s.scratch);
      HGDIOBJ oldMask = SelectObject(dc, image.mask);
      SetTextColor(s.scratch, RGB(0, 0, 0));
      SetBkColor(s.scratch, RGB(255, 255, 255));
      BitBlt(s.scratch, 0, 0, w, h, dc, 0, 0, kClearWhereSet);
      SelectObject(dc, oldMask);
      DeleteDC(dc);
    }
    SelectObject(s.scratch, old);
  }
}

// The cel's pictures; with `transparent` a picture cel without mask rows
// shows the stage where it has that colour instead of its own.
CelImage& ImageOf(Context& c, const Cel& cel, const uint32_t* transparent = nullptr) {
  StageSurfaces& s = *c.stage;
  const bool overridden = transparent && cel.kind != 1 && cel.maskBits.empty() && !cel.dib.empty();
  if (overridden) {
    auto [found, made] = s.overridden.try_emplace({&cel, *transparent & 0xFFFFFF});
    if (made) MakeImage(c, cel, true, *transparent, found->second);
    return found->second;
  }
  auto [found, made] = s.cels.try_emplace(&cel);
  if (made) MakeImage(c, cel, cel.hasTransparent, cel.transparent, found->second);
  return found->second;
}

void AddRect(HRGN region, const RECT& r) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  HRGN add = CreateRectRgnIndirect(&r);
  CombineRgn(region, region, add, RGN_OR);
  DeleteObject(add);
}

RECT Union(const RECT& a, const RECT& b) {
  if (a.right <= a.left || a.bottom <= a.top) return b;
  if (b.right <= b.left || b.bottom <= b.top) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

bool EqualPoint(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

bool HasGhosts(const PlayerPlacement& p) { return p.trailBack || p.trailForward; }

// The ghost points drawn on one side of the current point, farthest first.
std::vector<size_t> Trail(const PlayerPlacement& p, size_t point, LONG count, int step) {
  std::vector<size_t> points;
  size_t near = point;
  for (LONG i = 0; i < count; ++i) {
    if (step < 0 && near == 0) break;
    if (step > 0 && near + 1 >= p.path.size()) break;
    size_t ghost = step < 0 ? near - 1 : near + 1;
    const POINT a = PlacementPosition(p, ghost), b = PlacementPosition(p, near);
    if (p.path[ghost].cel != p.path[near].cel || a.x != b.x || a.y != b.y) points.push_back(ghost);
    near = ghost;
  }
  std::reverse(points.begin(), points.end());
  return points;
}

// The stage rectangle of the video in force; empty when there is none.
RECT VideoArea(const Context& c) {
  const PlayerEvent* e = c.current[kVideoKind];
  if (!e) return {};
  const VideoEvent& v = std::get<VideoEvent>(e->body);
  if (v.closeVideos) return {};
  return {v.window.left, v.window.top, v.window.right, v.window.bottom};
}

bool ShowsOnWindow(const Context& c) {
  return c.window && IsWindow(c.window) && c.stageRect.right > c.stageRect.left && c.stageRect.bottom > c.stageRect.top;
}

bool SnapshotAtThisFrame(Context& c) {
  const PlayerEvent* e = c.current[kBackgroundKind];
  if (!e || e->frame != c.frame) return false;
  const BackgroundResource* r = c.backgrounds.find(std::get<BackgroundEvent>(e->body).background);
  return r && r->kind == kScreenSnapshot;
}

bool Building(Context& c, const PlayerPlacement& p, size_t point) {
  return point < p.path.size() && LayoutBuild(c, p, point).active;
}

// Everything a displayed placement covers: its cel and its ghosts, or the
// units of its text build.
RECT Covered(Context& c, const DisplayEntry& d) {
  const PlayerPlacement& p = *d.placement;
  if (const BuildLayout build = LayoutBuild(c, p, d.point); build.active) return BuildCovered(build);
  RECT covered{};
  auto add = [&](size_t point) {
    if (const Cel* cel = CelAt(p, point)) covered = Union(covered, CelRect(*cel, PlacementPosition(p, point)));
  };
  add(d.point);
  for (size_t g : Trail(p, d.point, p.trailBack, -1)) add(g);
  for (size_t g : Trail(p, d.point, p.trailForward, 1)) add(g);
  return covered;
}

bool SameBackground(const PlayerEvent* a, const PlayerEvent* b) {
  if (a == b) return true;
  if (!a || !b) return false;
  const auto &x = std::get<BackgroundEvent>(a->body), &y = std::get<BackgroundEvent>(b->body);
  return x.background == y.background && x.colour == y.colour && x.placement == y.placement;
}

}  // namespace

StageSurfaces::~StageSurfaces() {
  for (auto& [background, picture] : backgrounds)
    if (picture) DeleteObject(picture);
  auto release = [](CelImage& image) {
    if (image.picture) DeleteObject(image.picture);
    if (image.mask) DeleteObject(image.mask);
  };
  for (auto& [cel, image] : cels) release(image);
  for (auto& [key, image] : overridden) release(image);
  if (stage) {
    SelectObject(stage, oldStage);
    DeleteDC(stage);
  }
  if (scratch) {
    SelectObject(scratch, oldScratch);
    DeleteDC(scratch);
  }
  if (stageBitmap) DeleteObject(stageBitmap);
  if (scratchBitmap) DeleteObject(scratchBitmap);
  if (update) DeleteObject(update);
  if (paint) DeleteObject(paint);
}

bool MakeStageSurfaces(Context& c, LONG width, LONG height) {
  c.stage.reset();
  c.snapshot.reset();
  auto s = std::make_unique<StageSurfaces>();
  // Only the display's format is taken: no composed screen is needed.
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  s->width = width;
  s->height = height;
  s->stage = CreateCompatibleDC(screen);
  s->scratch = CreateCompatibleDC(screen);
  s->stageBitmap = width > 0 && height > 0 ? CreateCompatibleBitmap(screen, width, height) : 0;
  const LONG scratchWidth = c.displayMode == 2 ? width : 4, scratchHeight = c.displayMode == 2 ? height : 4;
  s->scratchBitmap = scratchWidth > 0 && scratchHeight > 0 ? CreateCompatibleBitmap(screen, scratchWidth, scratchHeight) : 0;
  if (screen) DeleteDC(screen);
  s->update = CreateRectRgn(0, 0, 0, 0);
  s->paint = CreateRectRgn(0, 0, 0, 0);
  if (!s->stage || !s->scratch || !s->stageBitmap || !s->scratchBitmap) return false;
  s->oldStage = SelectObject(s->stage, s->stageBitmap);
  s->oldScratch = SelectObject(s->scratch, s->scratchBitmap);
  for (HDC dc : {s->stage, s->scratch}) {
    SetPolyFillMode(dc, WINDING);
    if (const PaletteResource* palette = CurrentPalette(c); palette && palette->palette.get()) {
      kpSelectPalette(c, dc, palette->palette.get(), false);
      RealizePalette(dc);
    }
  }
  PatBlt(s->stage, 0, 0, width, height, WHITENESS);
  c.stage = std::move(s);
  c.stageDirty = true;
  return true;
}

void FreeStageSurfaces(Context& c) {
  c.stage.reset();
  c.snapshot.reset();
}

std::array<uint8_t, 8> DitherPattern(LONG level) {
  std::array<uint8_t, 8> rows{};
  const int threshold = static_cast<int>(level) * 64 / 11;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (threshold < kDither[x][y]) rows[y] |= static_cast<uint8_t>(0x80 >> x);
  return rows;
}

void FreeDitherBrushes() { Brushes().free(); }

HBRUSH DitherBrush(LONG level) {
  if (level < 1 || level > 10) return 0;
  HBRUSH& brush = Brushes().brushes[level - 1];
  if (!brush) {
    std::array<uint8_t, 8> rows = DitherPattern(level);
    uint8_t bits[16] = {};
    for (int y = 0; y < 8; ++y) bits[2 * y] = rows[y];
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, bits);
    brush = pattern ? CreatePatternBrush(pattern) : 0;
    if (pattern) DeleteObject(pattern);
  }
  return brush;
}

std::vector<LONG> GhostLevels(LONG count, LONG ghosts, bool fade) {
  if (!fade) return std::vector<LONG>(static_cast<size_t>(std::max<LONG>(ghosts, 0)), 0);
  std::vector<LONG> levels;
  if (count <= 0) return levels;
  for (LONG value = (count - ghosts + 1) * 10, i = 0; i < ghosts && value < 110; ++i, value += 10)
    levels.push_back(std::clamp<LONG>(value / count - 5 / count, 1, 10));
  return levels;
}

POINT PlacementPosition(const PlayerPlacement& p, size_t point) {
  const PlayerPoint& at = p.path[point];
  if (!p.parent || p.parent->path.empty()) return {p.baseX + at.x, p.baseY + at.y};
  const PlayerPlacement& parent = *p.parent;
  size_t j = 0;
  if (p.follow) {
    const int offset = at.frame - parent.path.front().frame;
    j = static_cast<size_t>(std::clamp<int>(offset, 0, static_cast<int>(parent.path.size()) - 1));
  }
  const POINT base = PlacementPosition(parent, j);
  return {base.x + p.baseX - p.offsetX + at.x, base.y + p.baseY - p.offsetY + at.y};
}

const Cel* CelAt(const PlayerPlacement& p, size_t point) {
  const LONG cel = p.path[point].cel;
  if (!p.actor || cel < 1 || static_cast<size_t>(cel) > p.actor->cels.size()) return nullptr;
  return &p.actor->cels[cel - 1];
}

RECT CelRect(const Cel& cel, POINT at) {
  const LONG left = at.x - cel.registration.x, top = at.y - cel.registration.y;
  return {left, top, left + cel.size.x, top + cel.size.y};
}

void kpDrawCel(Context& c, const DrawRequest& r) {
  if (!r.cel || !c.stage) return;
  const RECT whole = CelRect(*r.cel, {r.x, r.y});
  if (!r.dc) {
    AddRect(c.stage->update, whole);
    return;
  }
  CelImage& image = ImageOf(c, *r.cel, r.overrideColour ? &r.colour : nullptr);
  if (!image.picture) return;
  RECT source = r.source;
  if (source.right <= source.left || source.bottom <= source.top) source = {0, 0, r.cel->size.x, r.cel->size.y};
  const int x = whole.left + source.left, y = whole.top + source.top;
  const int w = source.right - source.left, h = source.bottom - source.top;
  HDC dc = r.dc, scratch = c.stage->scratch;
  HBRUSH brush = DitherBrush(r.fade);
  HGDIOBJ oldBrush = brush ? SelectObject(dc, brush) : 0;
  const DWORD maskRop = brush ? kMaskAndThroughBrush : SRCAND;
  const DWORD paintRop = brush ? kPaintThroughBrush : SRCPAINT;
  const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0)), oldBack = SetBkColor(dc, RGB(255, 255, 255));
  HGDIOBJ oldSource = SelectObject(scratch, image.picture);
  if (r.cel->kind == 1 || image.monochrome) {
    // Glyphs black through the picture itself, then painted in the text colour.
    BitBlt(dc, x, y, w, h, scratch, source.left, source.top, maskRop);
    SetTextColor(dc, Rgb(r.overrideColour ? r.colour : r.cel->text.textColour));
    SetBkColor(dc, RGB(0, 0, 0));
    BitBlt(dc, x, y, w, h, scratch, source.left, source.top, paintRop);
  } else if (image.mask) {
    SelectObject(scratch, image.mask);
    BitBlt(dc, x, y, w, h, scratch, source.left, source.top, maskRop);
    SelectObject(scratch, image.picture);
    BitBlt(dc, x, y, w, h, scratch, source.left, source.top, paintRop);
  } else if (HBITMAP mask = MaskOf(scratch, r.cel->size.x, r.cel->size.y, Rgb(r.overrideColour ? r.colour : r.cel->transparent))) {
    HDC maskDc = CreateCompatibleDC(scratch);
    HGDIOBJ oldMask = SelectObject(maskDc, mask);
    BitBlt(dc, x, y, w, h, scratch, source.left, source.top, SRCINVERT);
    BitBlt(dc, x, y, w, h, maskDc, source.left, source.top, maskRop);
    BitBlt(dc, x, y, w, h, scratch, source.left, source.top, SRCINVERT);
    SelectObject(maskDc, oldMask);
    DeleteDC(maskDc);
    DeleteObject(mask);
  }
  SelectObject(scratch, oldSource);
  SetTextColor(dc, oldText);
  SetBkColor(dc, oldBack);
  if (brush) SelectObject(dc, oldBrush);
}

LONG EffectProgress(const PlayerPlacement& p, size_t point) {
  if (p.source.display.empty() || p.source.display.front().effect.empty()) return 10000;
  const PlacementEffect& e = p.source.display.front();
  const size_t n = p.path.size();
  if (point < e.entryFrames) return MulDiv(static_cast<int>(point) + 1, 10000, e.entryFrames + 1);
  if (e.exitFrames && point + e.exitFrames >= n) {
    const int into = static_cast<int>(point + e.exitFrames - n);
    return 10000 - MulDiv(into + 1, 10000, e.exitFrames + 1);
  }
  return 10000;
}

namespace {

// Draws the cel, then puts back the stage under it wherever the placement's
// effect at this progress does not show it yet.
void DrawThroughEffect(Context& c, HDC dc, const PlayerPlacement& p, const Cel& cel, POINT at, LONG progress) {
  const RECT r = CelRect(cel, at);
  const LONG w = r.right - r.left, h = r.bottom - r.top;
  auto found = c.stage->placementEffects.find(&p);
  if (found == c.stage->placementEffects.end()) {
    EffectRecord record = EffectOf(p.source.display.front().effect.front());
    const RECT whole{0, 0, w, h};
    if (!kpEffect(kEffectStart, record, 0, 0, 0, whole, 0, {})) record.kind = 0;
    found = c.stage->placementEffects.emplace(&p, std::move(record)).first;
  }
  EffectRecord& record = found->second;
  HBITMAP mask = record.kind ? CreateBitmap(w, h, 1, 1, nullptr) : 0;
  HDC screen = GetDC(0);
  HBITMAP under = mask ? CreateCompatibleBitmap(screen, w, h) : 0;
  ReleaseDC(0, screen);
  if (!mask || !under) {
    // Without the effect's pictures the cel shows plainly.
    if (mask) DeleteObject(mask);
    if (under) DeleteObject(under);
    kpDrawCel(c, {dc, &cel, at.x, at.y, 0, {}, p.overrideColour, p.colour});
    return;
  }
  HDC maskDc = CreateCompatibleDC(dc), underDc = CreateCompatibleDC(dc);
  HGDIOBJ oldMask = SelectObject(maskDc, mask), oldUnder = SelectObject(underDc, under);
  BitBlt(underDc, 0, 0, w, h, dc, r.left, r.top, SRCCOPY);
  // Mask set where the stage stays; the effect clears what it shows.
  PatBlt(maskDc, 0, 0, w, h, WHITENESS);
  record.next = 0;
  kpEffect(kEffectStep | kEffectProgress | kEffectInvert, record, 0, progress, maskDc, {0, 0, w, h}, 0, {});
  kpDrawCel(c, {dc, &cel, at.x, at.y, 0, {}, p.overrideColour, p.colour});
  const COLORREF text = SetTextColor(dc, RGB(0, 0, 0)), back = SetBkColor(dc, RGB(255, 255, 255));
  SetTextColor(underDc, RGB(0, 0, 0));
  SetBkColor(underDc, RGB(255, 255, 255));
  BitBlt(underDc, 0, 0, w, h, maskDc, 0, 0, SRCAND);
  BitBlt(dc, r.left, r.top, w, h, maskDc, 0, 0, kClearWhereSet);
  BitBlt(dc, r.left, r.top, w, h, underDc, 0, 0, SRCPAINT);
  SetTextColor(dc, text);
  SetBkColor(dc, back);
  SelectObject(maskDc, oldMask);
  SelectObject(underDc, oldUnder);
  DeleteDC(maskDc);
  DeleteDC(underDc);
  DeleteObject(mask);
  DeleteObject(under);
}

}  // namespace

void kpDrawPlacement(Context& c, HDC dc, const DisplayEntry& d, bool ghosts) {
  const PlayerPlacement& p = *d.placement;
  if (const BuildLayout build = LayoutBuild(c, p, d.point); build.active) {
    DrawBuild(c, dc, p, d.point, build);
    return;
  }
  auto draw = [&](size_t point, LONG fade) {
    const Cel* cel = CelAt(p, point);
    if (!cel) return;
    const POINT at = PlacementPosition(p, point);
    kpDrawCel(c, {dc, cel, at.x, at.y, fade, {}, p.overrideColour, p.colour});
  };
  if (ghosts) {
    for (auto [count, step, fade] : {std::tuple{p.trailBack, -1, p.fadeBack}, std::tuple{p.trailForward, 1, p.fadeForward}}) {
      const std::vector<size_t> trail = Trail(p, d.point, count, step);
      const std::vector<LONG> levels = GhostLevels(count, static_cast<LONG>(trail.size()), fade);
      for (size_t i = 0; i < levels.size(); ++i) draw(trail[i], levels[i]);
    }
  }
  const LONG progress = EffectProgress(p, d.point);
  if (progress >= 10000) {
    draw(d.point, 0);
  } else if (progress > 0 && dc) {
    if (const Cel* cel = CelAt(p, d.point)) DrawThroughEffect(c, dc, p, *cel, PlacementPosition(p, d.point), progress);
  }
}

void ComputeUpdateRegion(Context& c) {
  StageSurfaces& s = *c.stage;
  const Snapshot* last = c.snapshot.get();
  SetRectRgn(s.update, 0, 0, 0, 0);
  const PlayerEvent* effect = c.current[kDisplayEffectKind];
  const bool wiping = WipeRunning(c, c.current[kWipeKind]) || (last && last->wiping);
  bool whole = !last || c.stageDirty || wiping || !SameBackground(last->background, c.current[kBackgroundKind]) ||
               last->wipe != c.current[kWipeKind] || last->scroll != c.current[kScrollKind] ||
               !EqualPoint(last->scrollOffset, kpScrollOffset(c, c.current[kScrollKind])) ||
               (effect && effect->frame == c.frame) || SnapshotAtThisFrame(c);
  if (whole) {
    SetRectRgn(s.update, 0, 0, s.width, s.height);
  } else {
    for (const DisplayEntry& d : c.displayList) {
      const RECT now = Covered(c, d);
      auto was = std::find_if(last->entries.begin(), last->entries.end(),
                              [&](const SnapshotEntry& e) { return e.placement == d.placement; });
      if (was != last->entries.end()) {
        const bool unchanged = was->cel == CelAt(*d.placement, d.point) && EqualRect(&was->rect, &now) &&
                               !HasGhosts(*d.placement) && was->depth == DepthOf(d) &&
                               !Building(c, *d.placement, d.point) && !Building(c, *d.placement, was->point);
        // An entry or exit effect that runs, or has just run, repaints it all the same.
        const bool effect = EffectProgress(*d.placement, d.point) < 10000 ||
                            (was->point < d.placement->path.size() && EffectProgress(*d.placement, was->point) < 10000);
        if (unchanged && !effect) continue;
        AddRect(s.update, was->rect);
      }
      AddRect(s.update, now);
    }
    for (const SnapshotEntry& e : last->entries) {
      bool shown = std::any_of(c.displayList.begin(), c.displayList.end(),
                               [&](const DisplayEntry& d) { return d.placement == e.placement; });
      if (!shown) AddRect(s.update, e.rect);
    }
  }
  // The video's window repaints when the video or the play state changed.
  if (last && (last->video != c.current[kVideoKind] || last->playing != c.playing)) {
    AddRect(s.update, VideoArea(c));
    if (last->video && last->video != c.current[kVideoKind]) {
      const VideoEvent& was = std::get<VideoEvent>(last->video->body);
      AddRect(s.update, {was.window.left, was.window.top, was.window.right, was.window.bottom});
    }
  }
  RECT box;
  if (GetRgnBox(s.update, &box) == NULLREGION) SetRectRgn(s.update, 8, 8, 16, 16);
  CombineRgn(s.paint, s.update, 0, RGN_COPY);
}

void TakeSnapshot(Context& c) {
  auto snap = std::make_unique<Snapshot>();
  snap->frame = c.frame;
  snap->background = c.current[kBackgroundKind];
  snap->wipe = c.current[kWipeKind];
  snap->scroll = c.current[kScrollKind];
  snap->scrollOffset = kpScrollOffset(c, snap->scroll);
  snap->wiping = WipeRunning(c, snap->wipe);
  snap->video = c.current[kVideoKind];
  snap->playing = c.playing;
  for (const DisplayEntry& d : c.displayList)
    snap->entries.push_back({d.placement, d.point, CelAt(*d.placement, d.point), Covered(c, d), DepthOf(d), 0});
  c.snapshot = std::move(snap);
}

// The text of the video placeholder shown while the movie is edited.
constexpr const char* kVideoPlaceholder = "Video";

// While playing, the video's window shows through its key colour when it has
// one; while the movie is edited a framed placeholder stands there.
void DrawVideoArea(Context& c, HDC dc) {
  RECT r = VideoArea(c);
  if (IsRectEmpty(&r)) return;
  const VideoEvent& v = std::get<VideoEvent>(c.current[kVideoKind]->body);
  if (c.playing) {
    if (!v.keyFlag) return;
    HBRUSH key = CreateSolidBrush(v.keyColour & 0xFFFFFF);
    FillRect(dc, &r, key);
    DeleteObject(key);
    return;
  }
  if (c.displayMode != 2) return;
  const int mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF ink = GetTextColor(dc);
  // Four copies a pixel off each way make the shadow; the fifth goes on top.
  const POINT offsets[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {0, 0}};
  for (const POINT& o : offsets) {
    RECT text = r;
    OffsetRect(&text, o.x, o.y);
    SetTextColor(dc, o.x || o.y ? RGB(255, 255, 255) : RGB(0, 0, 0));
    DrawTextA(dc, kVideoPlaceholder, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  SetTextColor(dc, ink);
  SetBkMode(dc, mode);
  HBRUSH grey = CreateSolidBrush(RGB(0xA0, 0xA0, 0xA0));
  const int frame = std::max(1, GetSystemMetrics(SM_CXDLGFRAME));
  for (int i = 0; i < frame && r.right - r.left > 2 * i && r.bottom - r.top > 2 * i; ++i) {
    RECT edge{r.left + i, r.top + i, r.right - i, r.bottom - i};
    FrameRect(dc, &edge, grey);
  }
  DeleteObject(grey);
}

// The placements from the deepest to the nearest. A wipe of the actors too
// shows the placements that came with it through its shape, and the older
// ones around it until it ends.
void DrawPlacements(Context& c, HDC dc) {
  const PlayerEvent* wipe = c.current[kWipeKind];
  const bool wipeActors = wipe && std::get<WipeEvent>(wipe->body).actorsToo;
  const bool running = wipeActors && WipeRunning(c, wipe);
  HRGN region = running ? kpWipeRegion(c, wipe, c.frame) : 0;
  for (auto d = c.displayList.rbegin(); d != c.displayList.rend(); ++d) {
    if (!wipeActors || wipe->frame > c.frame) {
      kpDrawPlacement(c, dc, *d, true);
      continue;
    }
    const bool newer = d->placement->path.front().frame >= wipe->frame;
    if (!running) {
      if (newer) kpDrawPlacement(c, dc, *d, true);
      continue;
    }
    if (!region) continue;
    const int saved = SaveDC(dc);
    ExtSelectClipRgn(dc, region, newer ? RGN_AND : RGN_DIFF);
    kpDrawPlacement(c, dc, *d, true);
    RestoreDC(dc, saved);
  }
}

// The cursor event in force: hidden, or shown and moved to its stage point
// unless it stays where it is.
void ApplyCursor(Context& c) {
  const PlayerEvent* e = c.current[kCursorKind];
  if (!e) return;
  const CursorEvent& cursor = std::get<CursorEvent>(e->body);
  if (cursor.show != c.cursorShown) {
    ShowCursor(cursor.show ? TRUE : FALSE);
    c.cursorShown = cursor.show;
  }
  if (!cursor.show || cursor.stay || !c.window) return;
  POINT at{c.stageRect.left + cursor.point.x, c.stageRect.top + cursor.point.y};
  ClientToScreen(c.window, &at);
  SetCursorPos(at.x, at.y);
}

void RenderFrame(Context& c, bool media) {
  if (!c.stage && !MakeStageSurfaces(c, c.stageWidth, c.stageHeight)) MakeStageSurfaces(c, 4, 4);
  if (!c.stage) return;
  StageSurfaces& s = *c.stage;
  if (const PlayerEvent* e = c.current[kPaletteKind]) {
    if (PaletteResource* p = c.palettes.find(std::get<PaletteEvent>(e->body).palette); p && p->palette.get()) {
      for (HDC dc : {s.stage, s.scratch}) {
        kpSelectPalette(c, dc, p->palette.get(), false);
        RealizePalette(dc);
      }
      c.palette = p;
      c.realizeWindowPalette = true;
    }
  }
  if (media && c.playing && c.direction > 0) ApplyCursor(c);
  const PlayerEvent* background = c.current[kBackgroundKind];
  if (background && std::get<BackgroundEvent>(background->body).placement == kSequence) {
    // A frame sequence is shown as it plays; the placements go on the stage buffer.
    if (media) {
      const RECT changed = kpShowSequenceFrame(c, s.stage);
      if (c.playing) {
        for (auto d = c.displayList.rbegin(); d != c.displayList.rend(); ++d) kpDrawPlacement(c, s.stage, *d, true);
        FrameMedia(c);
      }
      if (ShowsOnWindow(c) && !IsRectEmpty(&changed)) {
        // The stage holds the whole frame; the window gets what changed.
        RECT shown = changed;
        OffsetRect(&shown, c.stageRect.left, c.stageRect.top);
        InvalidateRect(c.window, &shown, FALSE);
        UpdateWindow(c.window);
      }
      if (c.notify) c.notify(kNotifyFrameDrawn, c.frame);
    }
    TakeSnapshot(c);
    return;
  }
  ComputeUpdateRegion(c);
  SelectClipRgn(s.stage, s.update);
  kpDrawStageBackground(c, s.stage);
  DrawVideoArea(c, s.stage);
  DrawPlacements(c, s.stage);
  SelectClipRgn(s.stage, 0);
  SetRectRgn(s.update, 0, 0, 0, 0);
  if (media && ShowsOnWindow(c)) {
    // What changed goes to the window at once, through its paint.
    OffsetRgn(s.paint, c.stageRect.left, c.stageRect.top);
    InvalidateRgn(c.window, s.paint, FALSE);
    c.stageDirty = false;  // the paint copies the stage as it is
    UpdateWindow(c.window);
  } else {
    SetRectRgn(s.paint, 0, 0, 0, 0);
  }
  c.stageDirty = false;
  if (media) FrameMedia(c);
  if (media && c.notify) c.notify(kNotifyFrameDrawn, c.frame);
  TakeSnapshot(c);
}

}  // namespace kp

extern "C" {
BOOL kpMakeStageSurfaces(LONG width, LONG height) {
  return kp::MakeStageSurfaces(kp::ThePlayer().working(), width, height) ? TRUE : FALSE;
}
void kpFreeStageSurfaces() { kp::FreeStageSurfaces(kp::ThePlayer().working()); }
void kpRenderFrame(BOOL media) { kp::RenderFrame(kp::ThePlayer().working(), media != FALSE); }
}
