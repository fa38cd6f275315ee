// Engine #365: the items of a slide trimmed so that none overlaps another.
#include "webexport/export_slides.h"
#include "webexport/layout_tidy.h"

#include "model/model.h"

#include <qnden50/webexport.h>

#include <platform/rect.h>

#include <cmath>
#include <vector>

namespace {

bool IsText(const qxItem* item) { return (item->type & 0xFF) == item_kind::kText; }

LONG Scaled(LONG value, LONG from, LONG fromSize, LONG to, LONG toSize) {
  if (fromSize == 0) return to;
  return to + static_cast<LONG>(std::lround(static_cast<double>(value - from) * toSize / fromSize));
}

// Gives the item new bounds; its frame follows from the old bounds to the new.
void SetBounds(qxItem* item, const RECT& bounds) {
  const RECT old = item->bounds.unscaled;
  RECT& frame = item->frame.unscaled;
  frame = {Scaled(frame.left, old.left, old.right - old.left, bounds.left, bounds.right - bounds.left),
           Scaled(frame.top, old.top, old.bottom - old.top, bounds.top, bounds.bottom - bounds.top),
           Scaled(frame.right, old.left, old.right - old.left, bounds.left, bounds.right - bounds.left),
           Scaled(frame.bottom, old.top, old.bottom - old.top, bounds.top, bounds.bottom - bounds.top)};
  item->bounds.unscaled = bounds;
  item->frame.cached.left = item->bounds.cached.left = -32000;
}

void Crop(qxItem* item, const RECT& slide) {
  RECT inside{};
  if (!IntersectRect(&inside, &item->bounds.unscaled, &slide) || EqualRect(&inside, &item->bounds.unscaled)) return;
  SetBounds(item, inside);
}

// Moves the trimmed item's bounds as expTrimRect moves its area.
void Trim(qxItem* item, const RECT& other) {
  RECT area = item->bounds.unscaled;
  if (expTrimRect(area, other)) SetBounds(item, area);
}

void ResolveSlide(qxPage* page) {
  std::vector<qxItem*> items;
  for (qxItem* item = page->firstItem; item != nullptr; item = item->next) items.push_back(item);
  const RECT slide = expSlideRect(page);
  for (qxItem* item : items) Crop(item, slide);
  std::vector<bool> marked(items.size(), false);
  for (size_t r = items.size(); r-- > 0;) {
    for (size_t p = r; p-- > 0 && !marked[r];) {
      if (marked[p]) continue;
      qxItem* a = items[p];
      qxItem* b = items[r];
      switch (expItemsRelation(a->bounds.unscaled, b->bounds.unscaled)) {
        case 1:
        case 2: {
          const bool pInside = expItemsRelation(a->bounds.unscaled, b->bounds.unscaled) == 2;
          size_t inner = pInside ? p : r, outer = pInside ? r : p;
          if (IsText(items[inner]) && !IsText(items[outer])) std::swap(inner, outer);
          marked[inner] = true;
          break;
        }
        case 3:
          if (IsText(a) && !IsText(b))
            Trim(b, a->bounds.unscaled);
          else
            Trim(a, b->bounds.unscaled);
          break;
        default: break;
      }
    }
  }
}

}  // namespace

extern "C" QNDEN_API LONG qxResolveItemOverlaps(qxObject* object) {
  if (object == nullptr) return 2200;
  const DWORD type = *reinterpret_cast<const DWORD*>(object);
  std::vector<qxPage*> slides;
  if (type == type_code::kPresentation) {
    for (qxPage* page = reinterpret_cast<qxPresentation*>(object)->firstSlide; page != nullptr; page = page->next)
      slides.push_back(page);
  } else if (IsPageType(type)) {
    auto* page = reinterpret_cast<qxPage*>(object);
    if (page->presentation == nullptr) return 2200;
    slides.push_back(page);
  } else {
    return 2200;
  }
  for (qxPage* page : slides) {
    if (page->firstItem == nullptr) break;
    ResolveSlide(page);
  }
  return 0;
}
