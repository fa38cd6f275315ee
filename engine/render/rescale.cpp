/*
 * Carries the stored coordinates of outlines, styles, items, pages and a whole presentation from
 * one scale record to another. Control runs downwards: the presentation walks its page lists, a
 * page its items and an item its parts, down to the gfxRescale functions. The outer call settles
 * the two records, and inner calls pass skipLookup as TRUE to keep that pair. Without trust,
 * coordinates edited since the last pass have their scale-free units worked out anew. The switches
 * in gfxScaleState apply to the whole walk.
 */
#include "render/rescale.h"

#include <qndul50/memory.h>

#include <cstring>

#include "render/scale.h"
#include "text/txobject.h"

namespace {

bool SameRecord(const qxScaleRecord* a, const qxScaleRecord* b) {
  return a == b || std::memcmp(a, b, sizeof(qxScaleRecord)) == 0;
}

BYTE KindOf(const qxItem* item) { return static_cast<BYTE>(item->type & 0xFF); }

// The records to convert between, looked up through the owner's presentation
// unless the caller gave both; false when there is nothing to do.
bool Records(qxPresentation* presentation, const qxScaleRecord*& from, const qxScaleRecord*& to, BOOL trust,
             BOOL skipLookup) {
  // Both parameters are references to the caller's pointers, so a record filled in here is the one
  // the caller goes on with. With skipLookup a missing record stays missing.
  if (!skipLookup && !objDefaultScales(presentation, &from, &to)) return false;
  if (from == nullptr || to == nullptr) return false;
  // Equal records end the work only under trust. Without it the pass still refreshes units and
  // shadows from coordinates that were edited.
  return !(trust && SameRecord(from, to));
}

qxPresentation* PresentationOf(const qxItem* item) {
  return item->page != nullptr ? item->page->presentation : nullptr;
}

// A zero or over-long (about 3 inches) length becomes one unit; true when it was 0.
bool ClampLength(qxStyleGroup& g, bool& wasZero) {
  // The limit 0x2FFFD is 196605, three units short of 3 * 65536. Setting all three fields to 1
  // keeps value and shadow equal, so the next pass does not take the group for edited.
  wasZero = g.length == 0;
  if (g.length != 0 && g.length <= 0x2FFFD) return false;
  g = {1, 1, 1};
  return true;
}

}  // namespace

// The check comes before the writes, so on FALSE neither pointer has changed. A pointer filled in
// refers to the presentation's live record, not to a copy.
BOOL objDefaultScales(qxPresentation* presentation, const qxScaleRecord** from, const qxScaleRecord** to) {
  if ((*from == nullptr || *to == nullptr) && presentation == nullptr) return FALSE;
  if (*from == nullptr) *from = &presentation->scale;
  if (*to == nullptr) *to = &presentation->scale;
  return TRUE;
}

void* objRescaleOutline(qxShapeOutline* outline, const qxScaleRecord* from, const qxScaleRecord* to, BOOL trust) {
  if (outline == nullptr || outline->count == 0 || outline->points == nullptr) return nullptr;
  if (outline->unscaled == nullptr) {
    // The side arrays are made on the first pass and match the whole points block, which may have
    // room for more than count points.
    const LONG size = bxSizePtr(outline->points);
    bxDisposPtr(outline->shadow);
    outline->shadow = static_cast<POINT*>(bxNewPtrN(size));
    outline->unscaled = static_cast<POINT*>(bxNewPtrN(size));
    // Both arrays or neither: a null unscaled is the sign to allocate, so after a failure both are
    // cleared and a later call tries again.
    if (outline->shadow == nullptr || outline->unscaled == nullptr) {
      bxDisposPtr(outline->shadow);
      bxDisposPtr(outline->unscaled);
      outline->shadow = outline->unscaled = nullptr;
      return nullptr;
    }
    const LONG capacity = size / static_cast<LONG>(sizeof(POINT));
    // An unset x makes gfxRescalePoint, without trust, compute the units from the stored point
    // instead of reading the new array.
    for (LONG i = 0; i < capacity; ++i) outline->shadow[i].x = kUnsetShadow;
  }
  for (LONG i = 0; i < outline->count; ++i) {
    gfxRescalePoint(&outline->points[i], &outline->shadow[i], &outline->unscaled[i], from, to, trust);
  }
  gfxRescaleRect(&outline->bounds, &outline->shadowBounds, &outline->unscaledBounds, from, to, trust);
  return outline;
}

void objRescalePictureRect(qxMediaResource* resource, const qxScaleRecord* from, const qxScaleRecord* to,
                           BOOL trust) {
  if (resource == nullptr || TypeOf(resource) != type_code::kPicture || gfxScaleState().freezePicture) return;
  auto* picture = reinterpret_cast<qxPicture*>(resource);
  // A natural size not known yet has nothing to convert.
  if (picture->frame.left == kUnsetShadow) return;
  gfxRescaleRect(&picture->frame, &picture->frameCopy, reinterpret_cast<RECT*>(picture->originalBounds), from, to,
                 trust);
}

void objRescaleItemStyle(qxItemStyle* style, const qxScaleRecord* from, const qxScaleRecord* to, BOOL trust) {
  if (style == nullptr || from == nullptr || to == nullptr) return;
  objRescalePictureRect(style->picture, from, to, trust);
  // Nominal line size, pen width and height, shadow offsets, then the arrowhead's length, width and notch.
  constexpr LONG kEarly[5] = {kAxisLengthBoth, kAxisKeepNonZero | kAxisLengthX, kAxisKeepNonZero | kAxisLengthY,
                              kAxisKeepNonZero | kAxisLengthX, kAxisKeepNonZero | kAxisLengthY};
  for (int i = 0; i < 5; ++i) {
    qxStyleGroup& g = style->groups[i];
    gfxRescaleValue(&g.value, &g.unset, &g.length, from, to, kEarly[i], trust);
  }
  for (qxStyleGroup& g : style->lateGroups) {
    gfxRescaleValue(&g.value, &g.unset, &g.length, from, to, kAxisKeepNonZero | kAxisLengthBoth, trust);
  }
  bool zero = false;
  // Clamping follows the conversion, so the 1 it writes holds at the target scale. A pen width or
  // height of 0 also clears flag 0x0002, while an over-long one becomes 1 and keeps the flag.
  ClampLength(style->groups[0], zero);
  for (int i = 1; i <= 2; ++i) {
    // A pen of no width draws no frame.
    if (ClampLength(style->groups[i], zero) && zero) style->flags &= static_cast<WORD>(~0x0002);
  }
}

void objRescaleTransition(qxFillRecord* transition, const qxScaleRecord* from, const qxScaleRecord* to, BOOL trust) {
  if (transition == nullptr) return;
  // outlines[0] is an untyped pointer, read as an outline only when flag 0x02 or 0x04 is set;
  // outlines[1] is converted whatever the flags are.
  if ((transition->flags & 0x06) != 0) {
    objRescaleOutline(static_cast<qxShapeOutline*>(transition->outlines[0]), from, to, trust);
  }
  objRescaleOutline(static_cast<qxShapeOutline*>(transition->outlines[1]), from, to, trust);
}

void objRescaleBevel(qxBevel* bevel, const qxScaleRecord* from, const qxScaleRecord* to, BOOL trust) {
  if (bevel == nullptr || from == nullptr || to == nullptr) return;
  // Without kAxisKeepNonZero a thin edge can vanish and return: at 72 per inch a width of 1 has
  // 910 units, gives 0 at half scale, and gives 1 again at full scale because the units were kept.
  for (qxStyleGroup& w : bevel->widths) gfxRescaleValue(&w.value, &w.unset, &w.length, from, to, kAxisLengthBoth, trust);
}

void objRescaleChartLayout(qxChartLayout* layout, const qxScaleRecord* from, const qxScaleRecord* to, BOOL trust) {
  if (layout == nullptr || from == nullptr || to == nullptr) return;
  gfxRescaleScaledRect(&layout->rect, from, to, trust);
  const struct {
    qxStyleGroup* value;
    LONG axis;
  } values[] = {{&layout->pair[0], kAxisLengthX}, {&layout->pair[1], kAxisLengthY}, {&layout->x, kAxisLengthX},
                {&layout->y, kAxisLengthY}};
  for (const auto& v : values) gfxRescaleValue(&v.value->value, &v.value->unset, &v.value->length, from, to, v.axis, trust);
  objRescaleSlidePair(layout->pictograph, from, to, trust);
}

void objRescaleChartRecord(qxObject* chart, const qxScaleRecord* from, const qxScaleRecord* to, BOOL trust) {
  if (chart == nullptr) return;
  objRescaleChartLayout(reinterpret_cast<qxChart*>(chart)->layout, from, to, trust);
}

void objRescaleTextLayout(qxItem* item, qxTextRecord* text, const qxScaleRecord* to) {
  if (item == nullptr || text == nullptr || to == nullptr || text->instance == nullptr) return;
  // Text being edited keeps the layout of its edit window.
  if (reinterpret_cast<const qxTextObject*>(text->instance)->editWindow != 0) return;
  text->scaleX = to->scaleX;
  text->scaleY = to->scaleY;
  // reference holds the frame in units, which do not depend on the scale, so a change of scale
  // alone leaves the layout size as it was.
  const RECT& frame = item->frame.reference;
  txSetLayoutSize(text->instance, frame.right - frame.left, frame.bottom - frame.top);
  txSetScale(text->instance, to->scaleX, to->scaleY);
}

void objRescaleSlidePair(qxPictograph* pair, const qxScaleRecord* from, const qxScaleRecord* to, BOOL trust) {
  if (pair == nullptr) return;
  for (qxPage* page : pair->pages) objRescaleSlideItems(page, from, to, trust, TRUE);
}

// The result is 0 whether or not anything was converted. frameOnly leaves out style, bevel,
// transitions and text, though a group's contents are still converted in full.
LONG objRescaleItem(qxItem* item, const qxScaleRecord* from, const qxScaleRecord* to, BOOL trust, BOOL skipLookup,
                    BOOL frameOnly) {
  if (item == nullptr || !Records(PresentationOf(item), from, to, trust, skipLookup)) return 0;
  const BYTE kind = KindOf(item);
  if (kind == item_kind::kGroup || kind == item_kind::kGroup2) {
    objRescaleSlideItems(item->groupContents, from, to, trust, TRUE);
  }
  if (!frameOnly) objRescaleItemStyle(item->style, from, to, trust);
  objRescaleOutline(static_cast<qxShapeOutline*>(item->outlines[0]), from, to, trust);
  objRescaleOutline(static_cast<qxShapeOutline*>(item->outlines[1]), from, to, trust);
  if (!frameOnly) objRescaleBevel(static_cast<qxBevel*>(item->button), from, to, trust);
  objRescaleChartRecord(item->chart, from, to, trust);
  objRescaleOutline(static_cast<qxShapeOutline*>(item->outline3), from, to, trust);
  // The frame must be converted before the text, because objRescaleTextLayout takes its size from
  // the units this call refreshes.
  gfxRescaleScaledRect(&item->frame, from, to, trust);
  gfxRescaleScaledRect(&item->bounds, from, to, trust);
  if (!frameOnly) {
    objRescaleTransition(&item->entry, from, to, trust);
    objRescaleTransition(&item->exit, from, to, trust);
    objRescaleTextLayout(item, item->text, to);
  }
  return 0;
}

LONG objRescaleItemTo(qxItem* item, const qxScaleRecord* from, const qxScaleRecord* to, BOOL trust, BOOL skipLookup) {
  return objRescaleItem(item, from, to, trust, skipLookup, FALSE);
}

void objRescaleSlideItems(qxPage* page, const qxScaleRecord* from, const qxScaleRecord* to, BOOL trust,
                          BOOL skipLookup) {
  if (page == nullptr || !Records(page->presentation, from, to, trust, skipLookup)) return;
  // A page that is its own master would otherwise recurse without end. The switch lets a caller
  // that walks the masters itself keep them out.
  if (page->master != nullptr && page->master != page && gfxScaleState().master) {
    objRescaleSlideItems(page->master, from, to, trust, TRUE);
  }
  for (qxItem* item = page->firstItem; item != nullptr; item = item->next) objRescaleItemTo(item, from, to, trust, TRUE);
  objRescaleItemTo(page->background, from, to, trust, TRUE);
  if (page->pageSetupKind != 0) gfxRescaleScaledRect(page->pageSetup, from, to, trust);
}

void objRescalePresentation(qxPresentation* p, const qxScaleRecord* from, const qxScaleRecord* to, BOOL trust,
                            BOOL skipLookup) {
  if (p == nullptr || !Records(p, from, to, trust, skipLookup)) return;
  // The target may be the presentation's own record, which changes last.
  const qxScaleRecord target = *to;
  // With defaults both pointers refer to p->scale, so copies keep the pair fixed until the end.
  const qxScaleRecord source = *from;
  gfxScaleSwitches& switches = gfxScaleState();
  const bool master = switches.master;
  // Off while the slides are walked, or a master shared by several slides would be converted once
  // for each; the masters have their own list below.
  switches.master = false;
  for (qxPage* page = p->firstSlide; page != nullptr; page = page->next) {
    objRescaleSlideItems(page, &source, &target, trust, TRUE);
  }
  // On again, so pages in the master lists and the notes take their own masters along.
  switches.master = true;
  for (qxPage* page = p->firstMaster; page != nullptr; page = page->next) {
    objRescaleSlideItems(page, &source, &target, trust, TRUE);
  }
  for (qxPage* page = p->firstPrintMaster; page != nullptr; page = page->next) {
    objRescaleSlideItems(page, &source, &target, trust, TRUE);
  }
  for (qxPage* page = p->firstSlide; page != nullptr; page = page->next) {
    objRescaleSlideItems(page->notes, &source, &target, trust, TRUE);
  }
  // Puts back the caller's setting; a return added after the switch was changed must do the same.
  switches.master = master;
  objRescaleItemStyle(p->defaultStyle, &source, &target, trust);
  objRescaleBevel(reinterpret_cast<qxBevel*>(p->layout), &source, &target, trust);
  for (qxPictograph* pair = p->firstPictograph; pair != nullptr; pair = pair->next) {
    objRescaleSlidePair(pair, &source, &target, trust);
  }
  gfxRescaleScaledRect(&p->pageSetup, &source, &target, trust);
  // Now the coordinates match the new scale, and later lookups through objDefaultScales find it.
  p->scale = target;
}
