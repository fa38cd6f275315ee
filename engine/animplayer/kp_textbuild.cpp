// Text builds: a placement's cel arrives during the first frames of its
// path and leaves during the last ones unit by unit (the whole cel, lines,
// words or characters), each unit moving between its place and a start
// beside or outside the stage.
#include "animplayer/kp_compose.h"

#include <platform/core.h>
#include <platform/rect.h>

#include <algorithm>
#include <cstdlib>

namespace kp {
namespace {

constexpr uint16_t kTurning = 0x100, kRandomPerUnit = 0x200, kRandomPerFrame = 0x300;

struct Unit {
  RECT rect{};
  bool endsWord = false, endsLine = false;
};

RECT UnionRect(const RECT& a, const RECT& b) {
  if (a.right <= a.left || a.bottom <= a.top) return b;
  if (b.right <= b.left || b.bottom <= b.top) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

bool Starts(const std::vector<uint16_t>& starts, size_t index) {
  return std::find(starts.begin(), starts.end(), index) != starts.end();
}

// The units of a cel in reading order; one unit, the whole cel, when it has
// no character rectangles or builds as a whole.
std::vector<Unit> UnitsOf(const Cel& cel, uint16_t mode) {
  const TextCel& t = cel.text;
  const size_t count = t.charRects.size();
  if (mode == 0 || count == 0 || mode > 3) return {Unit{{0, 0, cel.size.x, cel.size.y}, true, true}};
  auto charRect = [&](size_t i) {
    const Rect16& r = t.charRects[i];
    return RECT{r.left, r.top, r.right, r.bottom};
  };
  auto ends = [&](size_t last, Unit& u) {
    u.endsWord = last + 1 >= count || Starts(t.wordStarts, last + 1);
    u.endsLine = last + 1 >= count || Starts(t.lineStarts, last + 1);
  };
  std::vector<Unit> units;
  if (mode == 3) {
    for (size_t i = 0; i < count; ++i) {
      Unit u{charRect(i)};
      if (Empty(u.rect)) continue;
      ends(i, u);
      units.push_back(u);
    }
    return units;
  }
  std::vector<uint16_t> starts = mode == 1 ? t.lineStarts : t.wordStarts;
  starts.push_back(0);
  std::sort(starts.begin(), starts.end());
  starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
  for (size_t s = 0; s < starts.size(); ++s) {
    const size_t from = starts[s], to = s + 1 < starts.size() ? starts[s + 1] : count;
    Unit u;
    for (size_t i = from; i < to && i < count; ++i) u.rect = UnionRect(u.rect, charRect(i));
    if (Empty(u.rect)) continue;
    ends(std::min(to, count) - 1, u);
    units.push_back(u);
  }
  return units;
}

int RandomDirection() { return std::min(7, 8 * (std::rand() & 0x7FFF) / 0x7FFF); }

// The direction unit `index` comes from; random ones are drawn once per unit
// (or per frame) and kept so that every look at the frame agrees.
int DirectionOf(Context& c, const PlayerPlacement& p, uint16_t code, bool out, int index, size_t point) {
  const int own = std::min<int>(code & 0xFF, 9);
  const uint16_t family = code & 0xFF00;
  if (family == kTurning) return (own + index) % 8;
  if (family != kRandomPerUnit && family != kRandomPerFrame) return own;
  const int frame = family == kRandomPerFrame ? static_cast<int>(point) : -1;
  auto [found, made] = c.stage->buildDirections.try_emplace({&p, out, index, frame}, 0);
  if (made) found->second = RandomDirection();
  return found->second;
}

POINT StartOf(int direction, const RECT& place, LONG stageWidth, LONG stageHeight) {
  const LONG w = place.right - place.left, h = place.bottom - place.top;
  switch (direction) {
    case 0: return {place.left, -h};
    case 1: return {-w, -h};
    case 2: return {-w, place.top};
    case 3: return {-w, stageHeight};
    case 4: return {place.left, stageHeight};
    case 5: return {stageWidth, stageHeight};
    case 6: return {stageWidth, place.top};
    case 7: return {stageWidth, -h};
    case 8: return {(stageWidth - w) / 2, (stageHeight - h) / 2};
    default: return {place.left, place.top};
  }
}

}  // namespace

BuildLayout LayoutBuild(Context& c, const PlayerPlacement& p, size_t point) {
  BuildLayout layout;
  if (p.source.build.empty() || !c.stage) return layout;
  const Cel* cel = CelAt(p, point);
  if (!cel) return layout;
  const BuildEffect& b = p.source.build.front();
  const size_t n = p.path.size();
  int frames = 0, k = 0;
  uint16_t direction = 9, mode = 0;
  if (point < b.framesIn) {
    frames = b.framesIn;
    k = static_cast<int>(point) + 1;
    direction = b.directionIn;
    mode = b.unitIn;
  } else if (b.framesOut && point + b.framesOut >= n) {
    frames = b.framesOut;
    k = static_cast<int>(n - point);
    direction = b.directionOut;
    mode = b.unitOut;
    layout.out = true;
  } else {
    return layout;
  }
  layout.active = true;
  const std::vector<Unit> units = UnitsOf(*cel, mode);
  const int count = static_cast<int>(units.size());
  const RECT whole = CelRect(*cel, PlacementPosition(p, point));
  int left = k;
  for (int u = 0; u < count && left > 0; ++u) {
    const int own = frames / count + (u < frames % count ? 1 : 0);
    RECT place = units[u].rect;
    OffsetRect(&place, whole.left, whole.top);
    POINT at{place.left, place.top};
    if (left < own) {
      const POINT start = StartOf(DirectionOf(c, p, direction, layout.out, u, point), place, c.stageWidth, c.stageHeight);
      at = {start.x + MulDiv(place.left - start.x, left, own), start.y + MulDiv(place.top - start.y, left, own)};
    } else if (left == own && !layout.out) {
      layout.completed = u;
      layout.endsWord = units[u].endsWord;
      layout.endsLine = units[u].endsLine;
      layout.last = u + 1 == count;
    }
    left -= own;
    layout.shown.push_back({units[u].rect, at});
  }
  return layout;
}

RECT BuildCovered(const BuildLayout& layout) {
  RECT covered{};
  for (const ShownUnit& unit : layout.shown) {
    RECT r = unit.source;
    OffsetRect(&r, unit.at.x - r.left, unit.at.y - r.top);
    covered = UnionRect(covered, r);
  }
  return covered;
}

void DrawBuild(Context& c, HDC dc, const PlayerPlacement& p, size_t point, const BuildLayout& layout) {
  const Cel* cel = CelAt(p, point);
  if (!cel) return;
  for (const ShownUnit& unit : layout.shown) {
    const int32_t x = unit.at.x - unit.source.left + cel->registration.x;
    const int32_t y = unit.at.y - unit.source.top + cel->registration.y;
    kpDrawCel(c, {dc, cel, x, y, 0, unit.source, p.overrideColour, p.colour});
  }
  // A build-in stops at its pause points while the frame is played forward.
  if (!dc || layout.out || layout.completed < 0 || c.phase != kDrawing || !c.playing || c.direction <= 0) return;
  const BuildEffect& b = p.source.build.front();
  const bool pause = b.pause == 1 || (b.pause == 2 && layout.endsWord) || (b.pause == 3 && layout.endsLine) ||
                     (b.pause == 4 && layout.last);
  if (!pause) return;
  PlayEvent e;
  e.kind = 'p';
  e.leftClick = e.rightClick = b.pauseMouse;
  if (b.pauseKey) {
    e.key = b.pauseVirtualKey;
    e.anyKey = b.pauseVirtualKey == 0;
  }
  e.pauseTenths = b.pauseTenths;
  c.pause = {c.frame, e};
}

}  // namespace kp
