/*
 * Turns one slide into a list of rectangles with the items to show in each, and picks the sound
 * the page plays by itself. Collected items become layout entries, which then pass through three
 * stages: items that must stay whole are moved apart, items and text lines free of overlap are
 * placed alone, and the rest is gathered into groups. Each stage adds its rectangles to
 * `placedRects` and marks its entries expFlatPlaced, so that the next stage keeps clear of them.
 * `items` and `entries` run in parallel, and an index into one must stay valid for the other.
 */
#include "webexport/export_slides.h"

#include "webexport/flatten_layout.h"
#include "webexport/text_lines.h"

#include "model/page_sound.h"
#include "render/item_collect.h"
#include "render/item_tree.h"
#include "render/picture_paint.h"

#include <platform/rect.h>
#include <qndul50/memory.h>

#include <memory>

namespace {

constexpr BYTE kComponentKind = 69;

BYTE Kind(const qxItem* item) { return static_cast<BYTE>(item->type & 0xFF); }

bool Meets(const RECT& a, const RECT& b) {
  RECT common;
  return IntersectRect(&common, &a, &b) != FALSE;
}

// An interaction can name the sound in its own field or in either of its two item targets, so all
// three are compared.
bool PlaysSound(const qxInteraction* interaction, const qxItem* sound) {
  return interaction != nullptr && (interaction->soundItem == sound || interaction->itemTargets[0] == sound ||
                                    interaction->itemTargets[1] == sound);
}

bool PageHasSoundTrigger(const qxPage* page, const qxItem* sound) {
  if (page == nullptr) return false;
  // The sound's own interaction does not count; only another item can make it a triggered sound.
  for (qxItem* item = page->firstItem; item != nullptr; item = objNextItemInTree(item))
    if (item != sound && PlaysSound(item->interaction, sound)) return true;
  return false;
}

// Lets the unique_ptr release the collected block through bxDisposPtr on every way out of
// expFlattenSlide.
struct ItemsBlock {
  void operator()(qxItem** block) const { bxDisposPtr(block); }
};

}  // namespace

// The kind is tested before `actor` is cast, and a second frame is enough, so long actors are not
// walked to their end.
bool expIsAnimatedActor(const qxItem* item) {
  if ((item->type & 0xFF) != item_kind::kActor || item->actor == nullptr) return false;
  const auto* actor = reinterpret_cast<const qxActor*>(item->actor);
  return actor->firstFrame != nullptr && actor->firstFrame->next != nullptr;
}

RECT expSlideRect(const qxPage* page) {
  return page != nullptr && page->pageSetup != nullptr ? page->pageSetup->unscaled : RECT{0, 0, 640, 480};
}

bool expIsSoundTarget(qxPage* page, const qxItem* sound) {
  return PageHasSoundTrigger(page, sound) || (page != nullptr && PageHasSoundTrigger(page->master, sound));
}

expExportSlide expFlattenSlide(qxPage* page) {
  expExportSlide slide;
  slide.page = page;
  slide.background = objSlideBackgroundItem(page);
  slide.slideRect = expSlideRect(page);
  std::unique_ptr<qxItem*, ItemsBlock> list(
      objCollectSlideItems(page, nullptr, kCollectNoBackground | kCollectNoHotspots | kCollectTopLevel));
  if (!list) return slide;

  std::vector<qxItem*> items;
  std::vector<expFlatEntry> entries;
  qxItem* marked = objPageSoundItem(page);
  for (qxItem** at = list.get(); *at != nullptr; ++at) {
    qxItem* item = *at;
    const BYTE kind = Kind(item);
    if (kind == item_kind::kMCI) continue;
    if (kind == item_kind::kSound) {
      // A sound that some item triggers waits for that item, so it never becomes the page's own,
      // even when it is the marked one.
      if (expIsSoundTarget(page, item) || item->sound == nullptr) continue;
      // The first sound holds the place until the marked one turns up, and nothing replaces that.
      // With A, B and C where B is marked, A is taken, then B, and C is passed over.
      if (slide.pageSound == nullptr || item == marked) slide.pageSound = item;
      continue;
    }
    RECT visible{};
    objItemVisibleRect(item, &visible);
    if (IsRectEmpty(&visible) || !Meets(visible, slide.slideRect)) continue;
    expFlatEntry entry;
    entry.area = visible;
    entry.parts = {visible};
    if (kind == item_kind::kText) {
      std::vector<RECT> lines = expTextLineRects(item);
      // A single line gains nothing from splitting, so such a text keeps its whole visible area as
      // its one part.
      if (lines.size() > 1) {
        entry.parts = std::move(lines);
        entry.flags |= expFlatParts;
      }
    }
    if (kind == kComponentKind || expIsAnimatedActor(item)) entry.flags |= expFlatApart;
    items.push_back(item);
    entries.push_back(entry);
  }

  // Items that must stay whole go to the nearest place free of the others.
  std::vector<RECT> placedRects;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!(entries[i].flags & expFlatApart)) continue;
    // Items moved earlier and all items that stay put are obstacles. Those still waiting to be
    // moved are not; they will avoid this one in their own turn.
    std::vector<RECT> taken = placedRects;
    for (size_t j = 0; j < entries.size(); ++j)
      if (j != i && !(entries[j].flags & expFlatApart)) taken.push_back(entries[j].area);
    RECT moved = expPlaceApart(entries[i].area, slide.slideRect, taken);
    // expPlaceApart gives back the original rectangle when it finds no place, and that one may
    // reach past the slide.
    IntersectRect(&moved, &moved, &slide.slideRect);
    expExportItem out{{items[i]}, moved, false, !EqualRect(&moved, &entries[i].area)};
    // The entry takes over its new position, because expMarkOverlaps has to test where the item
    // ends up and not where it came from.
    entries[i].area = moved;
    entries[i].parts = {moved};
    entries[i].flags |= expFlatPlaced;
    placedRects.push_back(moved);
    slide.items.push_back(out);
  }

  expMarkOverlaps(entries);
  for (size_t i = 0; i < entries.size(); ++i) {
    expFlatEntry& entry = entries[i];
    if (entry.flags & expFlatPlaced) continue;
    constexpr DWORD kSplittable = expFlatParts | expFlatAreaOverlaps;
    if ((entry.flags & (kSplittable | expFlatPartsTouch)) == kSplittable) {
      // A text whose lines miss what its box overlaps stays text, one line to an item.
      LONG below = entry.parts.front().top;
      for (size_t line = 0; line < entry.parts.size(); ++line) {
        RECT piece = entry.parts[line];
        // Pushes a line down when it would run into the one above. After a line from 10 to 30, one
        // from 28 to 48 has to start at 31 and moves to 31 to 51. This happens before clipping, so
        // the spacing follows the full height of the lines.
        if (piece.top < below) OffsetRect(&piece, 0, below - piece.top);
        below = piece.bottom + 1;
        // A line wholly off the slide is left out, but `line` still counts it, so the others keep
        // their index in the laid-out text.
        if (!IntersectRect(&piece, &piece, &slide.slideRect)) continue;
        placedRects.push_back(piece);
        slide.items.push_back({{items[i]}, piece, false, false, static_cast<int>(line)});
      }
      entry.flags |= expFlatPlaced;
      continue;
    }
    // Left without expFlatPlaced, which hands the entry to expGatherGroups.
    if ((entry.flags & expFlatOverlapTested) && (entry.flags & expFlatAreaOverlaps)) continue;
    RECT cropped{};
    IntersectRect(&cropped, &entry.area, &slide.slideRect);
    entry.flags |= expFlatPlaced;
    placedRects.push_back(cropped);
    slide.items.push_back({{items[i]}, cropped, false, false});
  }

  for (const expFlatGroup& group : expGatherGroups(slide.slideRect, placedRects, entries)) {
    expExportItem out;
    out.group = true;
    IntersectRect(&out.rect, &group.bounds, &slide.slideRect);
    // An item that reaches into several group rectangles is listed in each of them, and each group
    // shows its own cut of it.
    for (size_t member : group.members) out.items.push_back(items[member]);
    if (!IsRectEmpty(&out.rect) && !out.items.empty()) slide.items.push_back(std::move(out));
  }
  return slide;
}
