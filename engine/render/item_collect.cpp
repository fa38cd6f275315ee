/*
 * Builds the list of items to draw for a page, and decides when a text takes over the colour of
 * the shape behind it. The list runs from the background through the master's items to the page's
 * own. The items of both trees pass one filter, which weighs the caller's flags, the item's own
 * data and the style flags of its ancestors; the background skips it. The colour decision is
 * separate: it records its result in the text item and its style, and shares the test for real
 * text with the filter.
 */
#include "render/item_collect.h"

#include <platform/core.h>
#include <qndul50/memory.h>

#include <vector>

#include "render/item_tree.h"
#include "render/paint.h"
#include "render/patterns.h"
#include "render/shapes.h"
#include "text/txengine.h"
#include "text/txrecords.h"

namespace {

constexpr WORD kFillFlag = 0x0001;
constexpr WORD kSeeThroughFlag = 0x0008;
constexpr WORD kRasterOnlyFlag = 0x0040;
constexpr WORD kShowHiddenFlag = 0x0080;
constexpr WORD kMemberRegionsFlag = 0x1000;
constexpr LONG kBulletCode = 12;
constexpr LONG kGetAttr = 0x4000;
// A text item covers a shape when it overlaps more than this share of each of its sides.
constexpr LONG kCoverPercent = 80;

BYTE KindOf(const qxItem* item) { return static_cast<BYTE>(item->type & 0xFF); }

WORD StyleFlags(const qxItem* item) { return item->style != nullptr ? item->style->flags : 0; }

// Joins the flags of the item and all its ancestors, so a flag set on a group also holds for
// everything inside it.
WORD CombinedFlags(const qxItem* item) {
  WORD flags = 0;
  for (const qxItem* at = item; at != nullptr; at = at->parent) flags |= StyleFlags(at);
  return flags;
}

bool IsGroup(const qxItem* item) { return KindOf(item) == item_kind::kGroup || KindOf(item) == item_kind::kGroup2; }

// Both rectangles are in unscaled coordinates. An item that only touches the page edge, such as
// one starting at x = 640 on the default page, does not meet it.
bool MeetsPage(const qxItem* item, const qxPage* page) {
  const RECT pageRect = page->pageSetup != nullptr ? page->pageSetup->unscaled : RECT{0, 0, 640, 480};
  RECT meet{};
  return IntersectRect(&meet, &item->frame.unscaled, &pageRect) != FALSE;
}

bool Keep(const qxItem* item, const qxPage* page, LONG flags) {
  const WORD combined = CombinedFlags(item);
  // Once the item or an ancestor has this flag, only items carrying it themselves are kept. This
  // comes first, so none of the later tests, hidden flags included, apply to them.
  if ((combined & kMemberRegionsFlag) != 0) return (StyleFlags(item) & kMemberRegionsFlag) != 0;
  if ((flags & kCollectNoGroups) != 0 && IsGroup(item)) return false;
  if ((flags & kCollectNoChartMembers) != 0) {
    // The search starts at the parent, so the chart item itself stays in the list.
    for (const qxItem* at = item->parent; at != nullptr; at = at->parent)
      if (KindOf(at) == item_kind::kChart || KindOf(at) == item_kind::kOldChart) return false;
  }
  if ((flags & kCollectNoHotspots) != 0 && objIsHotspot(item)) return false;
  if ((combined & kShowHiddenFlag) != 0 && (flags & kCollectShowHidden) == 0) return false;
  if ((combined & kRasterOnlyFlag) != 0 && (flags & kCollectRasterOnly) == 0) return false;
  if ((flags & kCollectOnPage) != 0 && !MeetsPage(item, page)) return false;
  if ((flags & kCollectEvery) != 0) return true;
  // An interaction keeps even a placeholder or an item without content, so this must precede both
  // tests. With kCollectNoHotspots the item has to pass them like any other.
  if (item->interaction != nullptr && (flags & kCollectNoHotspots) == 0) return true;
  if (item->placeholderKind != 0) return false;
  switch (KindOf(item)) {
    case item_kind::kRectangle: return StyleFlags(item) != 0;
    case item_kind::kText: return objItemHasText(item) != FALSE;
    case item_kind::kPicture: return item->style != nullptr && item->style->picture != nullptr;
    case item_kind::kMovie: return item->movie != nullptr;
    case item_kind::kActor: return item->actor != nullptr;
    case item_kind::kChart: return item->chart != nullptr || item->parent != nullptr || item->groupContents != nullptr;
    case item_kind::kOle: return item->oleRecord != nullptr;
    // Sounds and MCI items are dropped when only items on the page are wanted, even if their frame
    // meets it.
    case item_kind::kSound: return item->sound != nullptr && (flags & kCollectOnPage) == 0;
    case item_kind::kMCI: return (flags & kCollectOnPage) == 0;
    default: return true;
  }
}

template <class Visit>
void Walk(qxItem* first, LONG flags, Visit visit) {
  // The next item is read after the visit, so a visitor must not free or unlink the item it is
  // given.
  for (qxItem* item = first; item != nullptr;
       item = (flags & kCollectTopLevel) != 0 ? item->next : objNextItemInTree(item)) {
    visit(item);
  }
}

}  // namespace

qxItem* objSlideBackgroundItem(const qxPage* page) { return gfxPageBackgroundItem(page); }

BOOL objIsBackgroundItem(const qxItem* item) {
  return item != nullptr && item->page != nullptr && item->page->background == item;
}

BOOL objItemHasText(const qxItem* item) {
  if (item == nullptr || item->text == nullptr) return FALSE;
  qxObject* instance = item->text->instance;
  const tx::qxTextInstance* t = tx::AsInstance(instance);
  if (t == nullptr) return FALSE;
  // Any length but 2 counts as text. A text of length 2 counts only when the bullet query for its
  // start returns 0.
  if (t->text.size() != 2) return TRUE;
  return txParagraphAttr(instance, 0, kGetAttr | kBulletCode) == 0;
}

BOOL objIsHotspot(const qxItem* item) {
  return item != nullptr && item->interaction != nullptr && objIsShapeKind(KindOf(item)) &&
         (StyleFlags(item) & (kFillFlag | kSeeThroughFlag)) == 0;
}

LONG objTextOverFilledShape(qxItem* shape, qxItem* text) {
  if (shape == nullptr || text == nullptr || !objItemHasText(text)) return 1;
  // Cleared before the remaining tests, so every later exit but the last leaves the text unmarked,
  // even if an earlier call had marked it.
  text->takesShapeFill = 0;
  if (objIsBackgroundItem(shape)) return 1;
  RECT overlap{};
  const RECT& area = shape->frame.unscaled;
  if (!IntersectRect(&overlap, &area, &text->frame.unscaled)) return 0;
  const BYTE kind = KindOf(shape);
  if (kind != item_kind::kRectangle && kind != item_kind::kButton) return 1;
  const LONG width = area.right - area.left, height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return 1;
  // MulDiv rounds to the nearest whole percent: on a shape 200 wide, an overlap of 160 gives 80
  // and fails, while 161 gives 81 and passes. Both sides must pass.
  if (MulDiv(100, overlap.right - overlap.left, width) <= kCoverPercent ||
      MulDiv(100, overlap.bottom - overlap.top, height) <= kCoverPercent) {
    return 1;
  }
  if (shape->style == nullptr || text->style == nullptr) return 1;
  // A plain colour fill leaves the options without a fill of their own, with colour 1 set.
  const qxDrawOptions options = gfxItemDrawOptions(shape, nullptr);
  if (kind == item_kind::kRectangle) {
    const bool plain = (StyleFlags(shape) & (kFillFlag | kSeeThroughFlag)) == kFillFlag && !options.hasFill &&
                       !options.twoColours;
    if (!plain) return 1;
  } else {
    const auto* bevel = static_cast<const qxBevel*>(shape->button);
    // A button qualifies only with bit 0 of its bevel flags set and no text of its own.
    if (bevel == nullptr || (bevel->flags & 0x01) == 0 || objItemHasText(shape)) return 1;
  }
  text->style->colors[0] = kind == item_kind::kRectangle ? options.colour1 : shape->style->colors[0];
  text->takesShapeFill = 1;
  return 2;
}

// A null page still yields a block, holding just the closing 0, with a count of 1. When the
// allocation fails, count is left untouched.
qxItem** objCollectSlideItems(qxPage* page, LONG* count, LONG flags) {
  std::vector<qxItem*> items;
  if (page != nullptr) {
    if ((flags & kCollectNoBackground) == 0) {
      if (qxItem* background = objSlideBackgroundItem(page)) items.push_back(background);
    }
    if (page->master != nullptr) {
      Walk(page->master->firstItem, flags, [&](qxItem* item) {
        // Master items are tested against the page being drawn, so its size and its hiding rules
        // decide, not the master's.
        if (!gfxMasterItemHidden(item, page) && Keep(item, page, flags)) items.push_back(item);
      });
    }
    Walk(page->firstItem, flags, [&](qxItem* item) {
      if (Keep(item, page, flags)) items.push_back(item);
    });
  }
  items.push_back(nullptr);
  auto* block = static_cast<qxItem**>(bxNewArrayPtrN(sizeof(qxItem*), static_cast<LONG>(items.size())));
  if (block == nullptr) return nullptr;
  std::copy(items.begin(), items.end(), block);
  if (count != nullptr) *count = static_cast<LONG>(items.size());
  return block;
}
