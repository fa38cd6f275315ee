// Pictograph bars of Macintosh charts: a picture made between the chart's
// minimum and maximum pictures by the bar's value, fitted into the bar.
#include <platform/gdi.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/model.h"
#include "render/item_tree.h"
#include "render/outline.h"
#include "services/services.h"
#include "objects/item_bounds.h"
#include "show/mac_chart.h"

namespace {

// The items of a picture in tree order: groups before their members.
void Collect(qxItem* first, std::vector<qxItem*>& out) {
  // The minimum and maximum pictures are both listed by this walk, so equal indexes pair up items
  // at the same place in the two trees.
  for (qxItem* item = first; item != nullptr; item = item->next) {
    out.push_back(item);
    if (item->groupContents != nullptr) Collect(item->groupContents->firstItem, out);
  }
}

RECT Flipped(const RECT& r, LONG flips) {
  RECT out;
  shwMacFlippedFrame(&r, flips, &out);
  return out;
}

// Gives own at value == full and other at value 0. With own 100, other 40, value 1 and full 4 it
// is 100 - 60 * 3 / 4 = 55. The product is formed in 64 bits so it does not overflow a LONG, and
// full must not be 0.
LONG Between(LONG own, LONG other, int64_t value, int64_t full) {
  return static_cast<LONG>(own + (static_cast<int64_t>(other) - own) * (full - value) / full);
}

RECT Between(const RECT& own, const RECT& other, int64_t value, int64_t full) {
  return {Between(own.left, other.left, value, full), Between(own.top, other.top, value, full),
          Between(own.right, other.right, value, full), Between(own.bottom, other.bottom, value, full)};
}

// Grows the union by a rectangle whose edges may come in either order.
void Unite(RECT& into, const RECT& r, bool& first) {
  // The union starts as an empty rectangle at the first one's corner; starting from zeros would
  // pull the origin into it.
  if (first) into = {r.left, r.top, r.left, r.top};
  first = false;
  shwMacUnionRect(&into, &r);
}

// Device rectangles equal to the reference ones: the picture is drawn at the default scale.
void AtDefaultScale(qxItem* item) {
  item->frame.cached = item->frame.unscaled;
  item->bounds.cached = item->bounds.unscaled;
  if (item->groupContents == nullptr) return;
  for (qxItem* m = item->groupContents->firstItem; m != nullptr; m = m->next) AtDefaultScale(m);
}

}  // namespace

// Returns a new item that the caller must free, or null if a picture is absent or empty or a copy
// fails. The copy is of the maximum picture, and its rectangles are then moved towards the
// minimum's.
extern "C" qxItem* shwMacMorphPicture(const RECT* bar, LONG value, LONG full) {
  const qxSlidePair* pair = shwMacState().pictograph;
  if (bar == nullptr || pair == nullptr || pair->minimum == nullptr || pair->maximum == nullptr ||
      pair->maximum->firstItem == nullptr || pair->minimum->firstItem == nullptr)
    return nullptr;
  if (full == 0) full = 1;
  qxItem* copy = nullptr;
  // Several top-level items are put in a new group, so that they can be fitted, painted and freed
  // as one.
  const bool wrapped = pair->maximum->firstItem->next != nullptr;
  if (wrapped) {
    copy = objNewItem(nullptr);
    if (copy == nullptr) return nullptr;
    copy->type = (copy->type & ~0xFFu) | item_kind::kGroup;
    copy->groupContents = objCopySlide(pair->maximum);
    if (copy->groupContents == nullptr) {
      objFreeItem(copy);
      return nullptr;
    }
  } else {
    copy = objCopyItemTo(pair->maximum->firstItem, 0, 0);
    if (copy == nullptr) return nullptr;
  }
  objReparentGroup(copy);
  std::vector<qxItem*> made, minimum;
  // The wrapping group is left out of the list, as the minimum picture has no counterpart to it
  // and the pairs would shift by one.
  if (wrapped) Collect(copy->groupContents->firstItem, made);
  else Collect(copy, made);
  Collect(pair->minimum->firstItem, minimum);
  // A value beyond the axis' ends shows the picture of that end.
  const int64_t v = std::clamp<int64_t>(value, std::min<int64_t>(0, full), std::max<int64_t>(0, full));
  RECT bounds{};
  bool firstBounds = true;
  // Pairing ends with the shorter list; further items of the copy keep the maximum picture's
  // geometry.
  for (size_t i = 0; i < made.size() && i < minimum.size(); ++i) {
    qxItem* own = made[i];
    const qxItem* other = minimum[i];
    const RECT ownFrame = Flipped(own->frame.unscaled, own->boundsFlags), otherFrame = Flipped(other->frame.unscaled, other->boundsFlags);
    const RECT ownBounds = Flipped(own->bounds.unscaled, own->boundsFlags), otherBounds = Flipped(other->bounds.unscaled, other->boundsFlags);
    // The union takes both end pictures rather than the blended one, so the mapping into the bar
    // is the same for each value and the picture does not change scale as it grows.
    for (const RECT& r : {ownBounds, otherBounds}) Unite(bounds, r, firstBounds);
    const RECT frame = Between(ownFrame, otherFrame, v, full);
    objSetItemBounds(own, &frame, own->boundsFlags, FALSE);
    // Set after objSetItemBounds, so the blended bounds are what remains.
    own->bounds.unscaled = Between(ownBounds, otherBounds, v, full);
  }
  if (wrapped) {
    // The wrapping group spans its members.
    bool first = true, firstDisplay = true;
    for (qxItem* m = copy->groupContents->firstItem; m != nullptr; m = m->next) {
      Unite(copy->frame.unscaled, m->frame.unscaled, first);
      Unite(copy->bounds.unscaled, m->bounds.unscaled, firstDisplay);
    }
  }
  // Fitting is skipped when the union has no width or height to map from.
  if (!firstBounds && bounds.right > bounds.left && bounds.bottom > bounds.top) {
    const RECT fitted = gfxMapRectBetween(copy->frame.unscaled, bounds, *bar);
    objSetItemBounds(copy, &fitted, copy->boundsFlags, FALSE);
  }
  return copy;
}

extern "C" void shwMacPicture(const RECT* bar, LONG value, LONG full) {
  qxItem* picture = shwMacMorphPicture(bar, value, full == 0 ? 1 : full);
  if (picture == nullptr) return;
  objReparentGroup(picture);
  // Runs after the morph, which works on the unscaled rectangles, and before painting, so that the
  // cached ones match them. The picture lasts for this one call and is freed below.
  AtDefaultScale(picture);
  engine::macChartServices().gfxPaintItem(picture);
  objFreeItem(picture);
}
