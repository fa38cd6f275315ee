/*
 * Does the rectangle work of flattening a slide, knowing entries only by area, parts and flags.
 * The calls build on each other: expPlaceApart finds places for items that must not overlap,
 * expMarkOverlaps then flags the conflicts left at the final positions, and expGatherGroups covers
 * the entries still not marked expFlatPlaced. For the last step the placed rectangles are cut out
 * of the slide, and the free rectangles that remain are joined where that keeps the items' pieces
 * inside.
 */
#include "webexport/flatten_layout.h"

#include <platform/gdi.h>
#include <platform/rect.h>

#include <memory>

namespace {

// Right and bottom edges lie outside a rectangle, so neighbours sharing an edge, such as 0 to 10
// and 10 to 20, do not meet.
bool Meets(const RECT& a, const RECT& b) {
  RECT common;
  return IntersectRect(&common, &a, &b);
}

bool Inside(const RECT& r, const RECT& outer) {
  return r.left >= outer.left && r.top >= outer.top && r.right <= outer.right && r.bottom <= outer.bottom;
}

RECT Offset(RECT r, LONG dx, LONG dy) {
  r.left += dx;
  r.right += dx;
  r.top += dy;
  r.bottom += dy;
  return r;
}

// The free area's rectangles in the region's own order.
std::vector<RECT> FreeRectangles(const RECT& slide, std::span<const RECT> placed) {
  // The region stores its rectangles in bands from top to bottom, and from left to right within a
  // band. The joining passes in expGatherGroups depend on that order.
  HRGN free = CreateRectRgnIndirect(&slide);
  for (const RECT& r : placed) {
    HRGN taken = CreateRectRgnIndirect(&r);
    CombineRgn(free, free, taken, RGN_DIFF);
    DeleteObject(taken);
  }
  std::vector<RECT> rects;
  // The first call only asks for the size; 0 means failure and leaves the list empty.
  DWORD size = GetRegionData(free, 0, nullptr);
  if (size >= sizeof(RGNDATAHEADER)) {
    std::vector<char> buffer(size);
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    if (GetRegionData(free, size, data)) {
      const auto* list = reinterpret_cast<const RECT*>(data->Buffer);
      rects.assign(list, list + data->rdh.nCount);
    }
  }
  DeleteObject(free);
  return rects;
}

}  // namespace

// Tries places ever farther away, along one axis at a time. Step 3 has offset 0 and tests the
// original place; steps 4 to 7 move by 1 down, up, right and left, and step 4003 ends at 1000 to
// the left. An item 3 past the right edge can fit at step 15, which is 3 to the left. When nothing
// fits, the original rectangle comes back, overlapping or not.
RECT expPlaceApart(const RECT& visible, const RECT& slide, std::span<const RECT> taken) {
  for (LONG step = 3; step <= 4003; ++step) {
    LONG offset = step / 4;
    RECT moved = visible;
    switch (step % 4) {
      case 0: moved = Offset(visible, 0, offset); break;
      case 1: moved = Offset(visible, 0, -offset); break;
      case 2: moved = Offset(visible, offset, 0); break;
      case 3: moved = Offset(visible, -offset, 0); break;
    }
    if (!Inside(moved, slide)) continue;
    bool free = true;
    for (const RECT& other : taken)
      if (Meets(moved, other)) {
        free = false;
        break;
      }
    if (free) return moved;
  }
  return visible;
}

void expMarkOverlaps(std::vector<expFlatEntry>& entries) {
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!(entries[i].flags & expFlatOverlapTested)) continue;
    // Each pair is tested once, from its earlier entry, and the flag goes to both.
    for (size_t j = i + 1; j < entries.size(); ++j)
      if (Meets(entries[i].area, entries[j].area)) {
        entries[i].flags |= expFlatAreaOverlaps;
        entries[j].flags |= expFlatAreaOverlaps;
      }
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    constexpr DWORD kSplittable = expFlatParts | expFlatAreaOverlaps;
    // Only texts split into lines whose box overlaps something need the finer test. A picture in
    // the blank space beside a short last line overlaps the box but may touch no line, and then
    // the text can still be split.
    if ((entries[i].flags & kSplittable) != kSplittable) continue;
    for (size_t j = 0; j < entries.size(); ++j) {
      if (j == i) continue;
      bool touch = false;
      for (const RECT& a : entries[i].parts)
        for (const RECT& b : entries[j].parts) touch = touch || Meets(a, b);
      if (touch) {
        entries[i].flags |= expFlatPartsTouch;
        entries[j].flags |= expFlatPartsTouch;
      }
    }
  }
}

std::vector<expFlatGroup> expGatherGroups(const RECT& slide, std::span<const RECT> placed,
                                          std::span<const expFlatEntry> entries) {
  // `a` is a free rectangle and `b` the box around the item pieces inside it. `kept` stays false
  // for a rectangle without items and turns false again when another one absorbs it.
  struct Pair {
    RECT a, b;
    bool kept;
  };
  std::vector<Pair> pairs;
  for (const RECT& a : FreeRectangles(slide, placed)) {
    Pair pair{a, {}, false};
    for (const expFlatEntry& entry : entries) {
      RECT common;
      if (entry.flags & expFlatPlaced || !IntersectRect(&common, &a, &entry.area)) continue;
      if (pair.kept)
        UnionRect(&pair.b, &pair.b, &common);
      else
        pair.b = common;
      pair.kept = true;
    }
    if (pair.kept) pairs.push_back(pair);
  }
  // Rectangles below one another join when the lower one covers the upper one's items.
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (!pairs[i].kept) continue;
    for (size_t j = i + 1; j < pairs.size(); ++j) {
      Pair& up = pairs[i];
      Pair& down = pairs[j];
      if (!down.kept || down.a.top != up.a.bottom) continue;
      // The lower items must fit the upper rectangle's width, and the lower rectangle must span
      // the upper items. Upper 0 to 100 with items 20 to 60 and lower 10 to 80 with items 30 to 70
      // join as 10 to 80 with items 20 to 70.
      if (down.b.left < up.a.left || down.b.right > up.a.right) continue;
      if (down.a.left > up.b.left || down.a.right < up.b.right) continue;
      // The new bottom lets a later rectangle join below this one in the same pass.
      up.a.bottom = down.a.bottom;
      up.a.left = std::max(up.a.left, down.a.left);
      up.a.right = std::min(up.a.right, down.a.right);
      up.b.left = std::min(up.b.left, down.b.left);
      up.b.right = std::max(up.b.right, down.b.right);
      down.kept = false;
    }
  }
  // The sideways pass compares direct neighbours in the list, so absorbed rectangles must be gone
  // before it starts.
  std::erase_if(pairs, [](const Pair& p) { return !p.kept; });
  // Neighbours of one band join sideways.
  for (size_t i = 1; i < pairs.size(); ++i) {
    Pair& before = pairs[i - 1];
    Pair& after = pairs[i];
    if (after.a.top == before.a.top && after.a.bottom == before.a.bottom && after.a.left == before.a.right) {
      // The right one takes over the left one, so a run keeps growing: 0 to 40, 40 to 70 and 70 to
      // 100 end as a single 0 to 100.
      after.a.left = before.a.left;
      before.kept = false;
    }
  }
  std::vector<expFlatGroup> groups;
  for (const Pair& pair : pairs) {
    if (!pair.kept) continue;
    expFlatGroup group;
    group.rect = pair.a;
    // Members are looked up anew because joining changed the rectangles. Going by rising index
    // keeps them in the order of `entries`.
    for (size_t e = 0; e < entries.size(); ++e) {
      RECT common;
      if (entries[e].flags & expFlatPlaced || !IntersectRect(&common, &pair.a, &entries[e].area)) continue;
      if (group.members.empty())
        group.bounds = common;
      else
        UnionRect(&group.bounds, &group.bounds, &common);
      group.members.push_back(e);
    }
    groups.push_back(std::move(group));
  }
  return groups;
}
