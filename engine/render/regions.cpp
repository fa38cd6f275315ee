// The clickable regions of an item that the web export turns into image-map
// areas: the linked ranges of its text, else its own interaction.
#include <platform/rect.h>
#include <qndul50/memory.h>

#include <cstring>
#include <vector>

#include "model/range_interactions.h"
#include "render/item_tree.h"
#include "text/txobject.h"

namespace {

constexpr BYTE kEllipse = 2;
constexpr WORD kImageMapDisplay = 0x1000;

// Finds the interaction of a text by its link number; the first match wins, and null means that
// the range leads nowhere.
qxInteraction* RangeInteraction(const qxTextRecord* text, LONG link) {
  for (qxInteraction* range : objRangeInteractions(text)) {
    if (range != nullptr && range->rangeLink == link) return range;
  }
  return nullptr;
}

RECT Relative(RECT r, const RECT& reference) {
  OffsetRect(&r, -reference.left, -reference.top);
  return r;
}

// Text ranges win over the item's own interaction, which is used only if no linked range was
// visible inside the reference.
void CollectOne(qxItem* item, const RECT& reference, std::vector<qxRegionEntry>& regions) {
  bool fromText = false;
  if (item->text != nullptr && item->text->instance != nullptr) {
    for (const txLinkRange& range : txLinkRanges(item->text->instance)) {
      qxInteraction* interaction = range.link != 0 ? RangeInteraction(item->text, range.link) : nullptr;
      if (interaction == nullptr) continue;
      RECT rect = range.rect;
      // Range rectangles count from the item's frame. With a range at 10, a frame at 100 and a
      // reference at 80, the left edge becomes 110 and is stored as 30.
      OffsetRect(&rect, item->frame.unscaled.left, item->frame.unscaled.top);
      RECT inside{};
      if (!IntersectRect(&inside, &rect, &reference)) continue;
      regions.push_back({interaction, Relative(inside, reference), range.first, range.end, 0, nullptr, FALSE});
      fromText = true;
    }
  }
  if (fromText || item->interaction == nullptr) return;
  RECT inside{};
  if (!IntersectRect(&inside, &item->bounds.unscaled, &reference)) return;
  qxRegionEntry entry{item->interaction, Relative(inside, reference), 0, 0, 0, nullptr, FALSE};
  const qxItem* group = item->parent;
  // Only a member of a group whose style has the display bit gets a real shape; anything else
  // stays a rectangle, shape 0. The outline is the item's own and is not copied, so the entry must
  // not outlive it.
  if (group != nullptr && group->style != nullptr && (group->style->mode & kImageMapDisplay) != 0) {
    if ((item->type & 0xFF) == kEllipse) {
      entry.shape = 2;
    } else if (item->outlines[0] != nullptr) {
      entry.shape = 1;
      entry.outline = static_cast<qxShapeOutline*>(item->outlines[0]);
    }
  }
  if (entry.shape == 0) entry.whole = EqualRect(&inside, &reference);
  // Items painted later come first.
  regions.insert(regions.begin(), entry);
}

}  // namespace

// Returns the number of entries and a block from bxNewPtrN that passes to the caller; with none,
// or on failure, it is 0 and *out is null. Members are clipped to the bounds of the outer item,
// not to their own group's. Own interactions are put in front, so they precede the text ranges.
LONG objCollectItemRegions(qxItem* item, qxRegionEntry** out, BOOL withMembers) {
  if (out != nullptr) *out = nullptr;
  if (item == nullptr || out == nullptr) return 0;
  const RECT reference = item->bounds.unscaled;
  std::vector<qxRegionEntry> regions;
  CollectOne(item, reference, regions);
  if (withMembers) {
    for (qxItem* member = objNextItemInGroup(item, item); member != nullptr; member = objNextItemInGroup(member, item))
      CollectOne(member, reference, regions);
  }
  if (regions.empty()) return 0;
  const size_t bytes = regions.size() * sizeof(qxRegionEntry);
  auto* block = static_cast<qxRegionEntry*>(bxNewPtrN(static_cast<LONG>(bytes)));
  if (block == nullptr) return 0;
  std::memcpy(block, regions.data(), bytes);
  *out = block;
  return static_cast<LONG>(regions.size());
}
