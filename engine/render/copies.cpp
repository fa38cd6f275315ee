/*
 * Makes deep copies of engine objects, from single memory blocks up to whole pages. The routines
 * nest: objCopySlide copies its items through objCopyItemTo, which in turn copies style, text,
 * chart, interactions and group members. Where a struct is assigned whole, the pointers the copy
 * will own are then cleared and duplicated one at a time; a failure frees the partial copy and
 * returns null. Null also answers a null source, so callers look at the source to tell the two
 * apart. A copied page ends with a pass that turns references into the source page into references
 * to the copy.
 */
#include <platform/core.h>
#include <platform/rect.h>
#include <qndul50/memory.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include <platform/gdi.h>

#include "loader/flburst.h"
#include "loader/media_loader.h"
#include "model/alloc.h"
#include "model/model.h"
#include "model/range_interactions.h"
#include "render/item_tree.h"
#include "render/media_copies.h"
#include "render/outline.h"
#include "render/scale.h"
#include "chart/chart_service.h"
#include "chart/cht_items.h"
#include "text/txobject.h"

namespace {

// Duplicates an owned block into the slot; false when the source had one and the copy failed.
template <typename T>
bool Dup(T*& slot, const T* source) {
  slot = static_cast<T*>(objDupBlock(source));
  return source == nullptr || slot != nullptr;
}

bool PictureNamed(const qxPresentation* presentation, const CHAR* name) {
  if (presentation == nullptr) return false;
  for (const qxMediaResource* r = presentation->firstPicture; r != nullptr; r = r->next) {
    if (std::strcmp(reinterpret_cast<const qxPicture*>(r)->name, name) == 0) return true;
  }
  return false;
}

// The item at the same depth-first position in the copy as `target` in the source, or target itself.
qxItem* Counterpart(const qxPage* source, const qxPage* copy, qxItem* target) {
  // Both trees are walked in lockstep, which works only while the copy has the same items in the
  // same order as the source. A null target, or one on another page, is never met and comes back
  // unchanged.
  for (qxItem *s = source->firstItem, *c = copy->firstItem; s != nullptr && c != nullptr;
       s = objNextItemInTree(s), c = objNextItemInTree(c)) {
    if (s == target) return c;
  }
  return target;
}

// Works like Counterpart over the flat marker list, so the markers must have been copied in order
// first.
void* CounterpartMarker(const qxPage* source, const qxPage* copy, void* target) {
  for (qxMarker *s = source->firstMarker, *c = copy->firstMarker; s != nullptr && c != nullptr;
       s = s->next, c = c->next) {
    if (s == target) return c;
  }
  return target;
}

// A copy of each of the text's range interactions, found again by its link
// identifier; false when memory runs out.
bool CopyRangeInteractions(qxTextRecord* copy, const qxTextRecord* source) {
  for (const qxInteraction* range : objRangeInteractions(source)) {
    if (range == nullptr) continue;
    qxInteraction** slot = objNewRangeSlot(copy);
    if (slot == nullptr || (*slot = objCopyInteraction(range)) == nullptr) return false;
  }
  return true;
}

}  // namespace

void* objDupBlock(const void* block) {
  // The size recorded for the block decides how much is copied, so only blocks from the same
  // allocator may be passed in; a size of 0 or less gives null.
  const LONG size = bxSizePtr(block);
  if (size <= 0) return nullptr;
  void* copy = bxNewPtrN(size);
  if (copy != nullptr) std::memcpy(copy, block, static_cast<size_t>(size));
  return copy;
}

qxInteraction* objCopyInteraction(const qxInteraction* interaction) {
  if (interaction == nullptr) return nullptr;
  qxInteraction* copy = objNewInteraction();
  if (copy == nullptr) return nullptr;
  *copy = *interaction;
  // After the whole-struct assignment these pointers still name the source's blocks. They are
  // cleared before the first duplication so that objFreeInteraction, on a failure part way, frees
  // only what the copy owns.
  copy->text = nullptr;
  for (CHAR*& text : copy->texts) text = nullptr;
  copy->media = {type_code::kMediaRef, copy, nullptr, {}};
  bool ok = Dup(copy->text, interaction->text) && Dup(copy->media.data, interaction->media.data);
  for (int i = 0; ok && i < 3; ++i) ok = Dup(copy->texts[i], interaction->texts[i]);
  if (!ok) {
    objFreeInteraction(copy);
    return nullptr;
  }
  std::memcpy(copy->media.loader, interaction->media.loader, sizeof copy->media.loader);
  return copy;
}

BOOL objCopyTransition(qxFillRecord* target, const qxFillRecord& source) {
  *target = source;
  // The target is overwritten without freeing what it held, so it must be empty or fresh. Only
  // outline 0 is carried over; slot 1 starts empty.
  target->outlines[1] = nullptr;
  target->outlines[0] = gfxCopyOutline(static_cast<const qxShapeOutline*>(source.outlines[0]));
  const bool outlineOk = source.outlines[0] == nullptr ||
                         static_cast<const qxShapeOutline*>(source.outlines[0])->count == 0 ||
                         target->outlines[0] != nullptr;
  // The extra record holds where on its path the item rests.
  const bool extraOk = Dup(target->extra, source.extra);
  // Dup on the pattern comes first because && stops at the first false: tested after the other
  // two, a failed outline would leave the target's pattern pointing at the source's block, to be
  // freed with the target.
  return Dup(target->pattern, source.pattern) && outlineOk && extraOk ? TRUE : FALSE;
}

void objCopyName(const qxPresentation* presentation, const CHAR* source, CHAR* out) {
  CHAR base[32];
  std::snprintf(base, sizeof base, "%s", source);
  size_t end = std::strlen(base);
  // A trailing number after a hyphen is dropped before a new one is tried: with Logo, Logo-2 and
  // Logo-3 taken, copying Logo-3 reduces to Logo and ends at Logo-4. Logo12 has no hyphen before
  // its digits and keeps them.
  size_t digits = end;
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(base[digits - 1])) != 0) --digits;
  if (digits < end && digits > 0 && base[digits - 1] == '-') base[digits - 1] = '\0';
  std::snprintf(out, 32, "%s", base);
  for (int n = 2; PictureNamed(presentation, out); ++n) {
    char numbered[40];
    // Cutting the base to 24 characters leaves room for the hyphen and six digits in the 32-byte
    // name, so the number that makes it unique is not cut off until n passes 999999.
    std::snprintf(numbered, sizeof numbered, "%.24s-%d", base, n);
    lstrcpynA(out, numbered, 32);
  }
}

qxMediaResource* objCopyPicture(const qxMediaResource* resource) {
  if (resource == nullptr || TypeOf(resource) != type_code::kPicture) return nullptr;
  auto* source = const_cast<qxPicture*>(reinterpret_cast<const qxPicture*>(resource));
  // The data must be in memory: the copy has no place in the file to load it from.
  const bool loaded = source->dib != 0 || source->metafile != 0 || source->bitmap != 0 || source->drawingData != 0;
  // Loading puts the data into the source itself, hence the cast above. A nonzero status is a
  // failure; a picture with nothing loaded and a state kind of 0 skips the load.
  if (!loaded && source->state.kind != 0 && flbLoadMedia(&source->state, source->head.presentation, source) != 0) {
    return nullptr;
  }
  auto* copy = static_cast<qxPicture*>(objAlloc(type_code::kPicture));
  if (copy == nullptr) return nullptr;
  *copy = *source;
  copy->head.prev = copy->head.next = nullptr;
  copy->metafile = 0;
  copy->bitmap = copy->mask = copy->composed = copy->composedMask = 0;
  copy->dib = copy->drawingData = copy->composedDib = copy->storedDib = 0;
  copy->palette = 0;
  copy->texture = nullptr;
  copy->colorEntries = nullptr;
  copy->linkAddress = nullptr;
  copy->media = {type_code::kMediaRef, copy, nullptr, {}};
  copy->state = {source->state.kind, source->state.flags & media_flag::kLoaded, 0, 0, 0, 0, 0, 0, 0, 0};
  bool ok = Dup(copy->colorEntries, source->colorEntries) && Dup(copy->media.data, source->media.data) &&
            Dup(copy->linkAddress, source->linkAddress);
  copy->dib = source->dib;
  ok = ok && objDupGlobalOrClear(&copy->dib) == 0;
  if (ok && source->texture != nullptr) {
    copy->texture = reinterpret_cast<qxObject*>(objCopyPictureExtra(reinterpret_cast<qxPictureExtra*>(source->texture)));
    ok = copy->texture != nullptr;
  }
  // Drawing data takes precedence: a metafile is copied only when there is no drawing data, so a
  // picture holding both gets just the former.
  if (ok && source->drawingData != 0) {
    copy->drawingData = source->drawingData;
    ok = objDupGlobalOrClear(&copy->drawingData) == 0;
  } else if (ok && source->metafile != 0) {
    ok = (copy->metafile = CopyEnhMetaFileA(source->metafile, nullptr)) != 0;
  }
  if (ok && source->bitmap != 0) ok = (copy->bitmap = gfxCopyBitmap(source->bitmap)) != 0;
  if (ok && source->mask != 0) ok = (copy->mask = gfxCopyBitmap(source->mask)) != 0;
  if (!ok) {
    copy->head.presentation = nullptr;
    objFreeResource(&copy->head);
    return nullptr;
  }
  // The name is chosen against the linked pictures, and this copy is not linked yet. A caller
  // making several copies must link each before asking for the next, or two may get the same name.
  objCopyName(source->head.presentation, source->name, copy->name);
  return &copy->head;
}

qxMediaResource* objCopyStylePicture(qxMediaResource* picture) {
  if (picture == nullptr) return nullptr;
  // A picture linked in its presentation is shared by returning the same pointer. A private one is
  // copied and left with no presentation, so a later copy of its holder duplicates it again.
  if (picture->presentation != nullptr && objResourceInList(picture->presentation, picture)) return picture;
  qxMediaResource* copy = objCopyPicture(picture);
  if (copy != nullptr) copy->presentation = nullptr;
  return copy;
}

qxItemStyle* objCopyItemStyle(qxItemStyle* style) {
  if (style == nullptr) return nullptr;
  auto* copy = static_cast<qxItemStyle*>(objAlloc(type_code::kItemStyle));
  if (copy == nullptr) return nullptr;
  *copy = *style;
  copy->picture = nullptr;
  copy->dataPair = objCopyDataPair(style->dataPair);
  // The source recomputes its unscaled lengths at its next rescale.
  for (qxStyleGroup& g : style->groups) g.unset = static_cast<SHORT>(kUnsetShadow);
  for (qxStyleGroup& g : style->lateGroups) g.unset = static_cast<SHORT>(kUnsetShadow);
  copy->picture = objCopyStylePicture(style->picture);
  // Null from either helper is ambiguous, so it is a failure only where the source had something
  // to copy.
  if ((style->dataPair != nullptr && copy->dataPair == nullptr) || (style->picture != nullptr && copy->picture == nullptr)) {
    objFreeItemStyle(copy);
    return nullptr;
  }
  return copy;
}

qxMarker* objCopyMarker(const qxMarker* marker) {
  if (marker == nullptr) return nullptr;
  qxMarker* copy = objNewMarker();
  if (copy == nullptr) return nullptr;
  *copy = *marker;
  copy->prev = copy->next = nullptr;
  return copy;
}

// Brings the page and presentation of a group's members into line with the group's outermost item,
// whose page must be set first. An item without group contents is left alone.
void objReparentGroup(qxItem* group) {
  if (group == nullptr || group->groupContents == nullptr) return;
  qxItem* top = group;
  while (top->parent != nullptr) top = top->parent;
  group->groupContents->presentation = top->page != nullptr ? top->page->presentation : nullptr;
  for (qxItem* member = group->groupContents->firstItem; member != nullptr; member = member->next) {
    // The parent is set before recursing, since the nested call climbs through it to find the
    // outermost item.
    member->parent = group;
    member->page = top->page;
    objReparentGroup(member);
  }
}

qxChartInfo* objCopyChartInfo(const qxChartInfo* info) {
  if (info == nullptr) return nullptr;
  auto* copy = static_cast<qxChartInfo*>(bxNewPtrN(sizeof(qxChartInfo)));
  if (copy == nullptr) return nullptr;
  *copy = *info;
  for (void*& buffer : copy->buffers) buffer = nullptr;
  for (void*& block : copy->blocks) block = nullptr;
  bool ok = true;
  for (int i = 0; ok && i < 4; ++i) ok = Dup(copy->buffers[i], info->buffers[i]);
  for (int i = 0; ok && i < 2; ++i) ok = Dup(copy->blocks[i], info->blocks[i]);
  if (!ok) {
    objFreeChartInfo(copy);
    return nullptr;
  }
  return copy;
}

qxObject* objCopyChartRecord(qxObject* chart) {
  const auto* source = reinterpret_cast<const qxChart*>(chart);
  if (source == nullptr) return nullptr;
  auto* copy = static_cast<qxChart*>(objAlloc(type_code::kChart));
  if (copy == nullptr) return nullptr;
  copy->head.presentation = source->head.presentation;
  std::memcpy(copy->name, source->name, sizeof copy->name);
  copy->id = source->id;
  bool ok = Dup(copy->blocks[0], source->blocks[0]) && Dup(copy->blocks[1], source->blocks[1]) &&
            objCopyTransition(&copy->transitions[0], source->transitions[0]) &&
            objCopyTransition(&copy->transitions[1], source->transitions[1]);
  // A record with chart info takes only that; styles and the chart engine's instance are copied
  // only when there is none. chtDuplicate returns 0 on success.
  if (ok && source->info != nullptr) {
    copy->info = objCopyChartInfo(source->info);
    ok = copy->info != nullptr;
  } else if (ok) {
    for (int i = 0; ok && i < kChartStyleCount; ++i) {
      copy->styles[i] = objCopyItemStyle(source->styles[i]);
      ok = source->styles[i] == nullptr || copy->styles[i] != nullptr;
    }
    ok = ok && (source->instance == nullptr || engine::chart().chtDuplicate(&copy->instance, source->instance) == 0);
  }
  if (!ok) {
    chtFreeChartData(reinterpret_cast<qxObject*>(copy));
    return nullptr;
  }
  return reinterpret_cast<qxObject*>(copy);
}

qxTextRecord* objCopyTextRecord(const qxTextRecord* source, BOOL withoutInteractions) {
  if (source == nullptr) return nullptr;
  qxObject* instance = source->instance != nullptr ? txObject(txClone(source->instance)) : nullptr;
  qxTextRecord* copy = objNewTextRecord(instance);
  if (copy == nullptr) {
    // The new record takes over the cloned instance. If the record could not be made, nothing owns
    // the clone, so it is destroyed here.
    if (instance != nullptr) txDestroy(instance);
    return nullptr;
  }
  copy->scaleX = source->scaleX;
  copy->scaleY = source->scaleY;
  // A failed clone shows only here, as a null instance where the source had one.
  bool ok = source->instance == nullptr || instance != nullptr;
  ok = ok && Dup(copy->buffers[0], source->buffers[0]) && Dup(copy->buffers[1], source->buffers[1]);
  if (ok) {
    copy->picture = objCopyStylePicture(source->picture);
    ok = source->picture == nullptr || copy->picture != nullptr;
  }
  ok = ok && (withoutInteractions || CopyRangeInteractions(copy, source));
  if (!ok) {
    objFreeTextRecord(copy);
    return nullptr;
  }
  return copy;
}

namespace {

// Fills a fresh item with a deep copy of the source; false at the first part
// that cannot be copied, leaving the item safe to free.
bool objCopyItemDeep(qxItem* copy, const qxItem* item, LONG dx, LONG dy) {
  // Any style the new item came with is freed now, because the assignment below overwrites the
  // pointer.
  objFreeItemStyle(copy->style);
  *copy = *item;
  // Nothing of the source's is owned by the copy until duplicated.
  copy->oleRecord = nullptr;
  copy->style = nullptr;
  copy->button = nullptr;
  copy->interaction = nullptr;
  copy->text = nullptr;
  copy->groupContents = nullptr;
  copy->chart = nullptr;
  copy->outline3 = nullptr;
  copy->outlines[0] = copy->outlines[1] = nullptr;
  copy->entryTable = nullptr;
  copy->text3D = nullptr;
  copy->buffer = nullptr;
  copy->entry = {};
  copy->exit = {};
  // The copy starts outside any list or group and without a master item, yet its page pointer is
  // still the source's. Callers set page and links themselves, and objCopySlide also restores the
  // master item.
  copy->parent = copy->next = copy->prev = copy->masterItem = nullptr;
  copy->inUse = 0;
  bool ok = item->entryTable == nullptr || (copy->entryTable = objCopyEntryTable(item->entryTable)) != nullptr;
  ok = ok && (item->text3D == nullptr || (copy->text3D = objCopy3DText(item->text3D)) != nullptr);
  ok = ok && (item->oleRecord == nullptr || objCopyOleRecord(item, copy) != nullptr);
  ok = ok && (item->style == nullptr || (copy->style = objCopyItemStyle(item->style)) != nullptr);
  ok = ok && Dup(copy->buffer, item->buffer) && Dup(copy->button, item->button);
  ok = ok && objCopyTransition(&copy->entry, item->entry) && objCopyTransition(&copy->exit, item->exit);
  for (int i = 0; ok && i < 2; ++i) {
    const auto* outline = static_cast<const qxShapeOutline*>(item->outlines[i]);
    copy->outlines[i] = gfxCopyOutline(outline);
    ok = outline == nullptr || outline->count == 0 || copy->outlines[i] != nullptr;
  }
  ok = ok && (item->interaction == nullptr || (copy->interaction = objCopyInteraction(item->interaction)) != nullptr);
  if (ok && copy->interaction != nullptr && copy->interaction->ownerItem == item) copy->interaction->ownerItem = copy;
  if (ok && item->text != nullptr) ok = (copy->text = objCopyTextRecord(item->text, FALSE)) != nullptr;
  if (ok && item->chart != nullptr) {
    copy->chart = objCopyChartRecord(item->chart);
    ok = copy->chart != nullptr;
    // The chart must be told its new item before it is redrawn. The rebuild's status is ignored:
    // where the source has group contents, its members are copied over the result below.
    if (ok && engine::chart().chtSetUserData(copy->chart, copy) == 0) engine::chart().chtRebuildChartItem(copy, 0);
  }
  if (ok && (dx != 0 || dy != 0)) {
    for (qxScaledRect* r : {&copy->frame, &copy->bounds}) {
      OffsetRect(&r->unscaled, dx, dy);
      // The cached rectangle still describes the old place, so it is marked unset; with a zero
      // shift it is kept.
      r->cached.left = kUnsetShadow;
    }
  }
  if (ok) {
    const auto* clip = static_cast<const qxShapeOutline*>(item->outline3);
    copy->outline3 = gfxCopyOutline(clip);
    ok = clip == nullptr || clip->count == 0 || copy->outline3 != nullptr;
  }
  if (ok && item->groupContents != nullptr) {
    // A chart's copy was drawn anew above; its members are the source's, copied.
    objFreeSlide(copy->groupContents);
    copy->groupContents = objNewSlide();
    ok = copy->groupContents != nullptr;
    for (qxItem* member = ok ? item->groupContents->firstItem : nullptr; ok && member != nullptr; member = member->next) {
      // Members get the same shift as the group, or they would stay behind at the old place.
      // Linking them last keeps the order that the lockstep walks depend on.
      qxItem* memberCopy = objCopyItemTo(member, dx, dy);
      ok = memberCopy != nullptr;
      if (ok) {
        objLinkItem(copy->groupContents, memberCopy, kInsertLast, nullptr);
        memberCopy->parent = copy;
      }
    }
    if (ok) objReparentGroup(copy);
  }
  return ok;
}

}  // namespace

qxItem* objCopyItemTo(const qxItem* item, LONG dx, LONG dy) {
  if (item == nullptr) return nullptr;
  qxItem* copy = objNewItem(nullptr);
  if (copy == nullptr) return nullptr;
  if (!objCopyItemDeep(copy, item, dx, dy)) {
    objFreeItem(copy);
    return nullptr;
  }
  return copy;
}

qxPage* objCopySlide(const qxPage* page) {
  if (page == nullptr) return nullptr;
  auto* copy = static_cast<qxPage*>(objAlloc(TypeOf(page)));
  if (copy == nullptr) return nullptr;
  *copy = *page;
  copy->next = copy->prev = nullptr;
  copy->firstItem = copy->lastItem = copy->background = nullptr;
  copy->firstMarker = nullptr;
  copy->notes = nullptr;
  for (void*& buffer : copy->buffers) buffer = nullptr;
  copy->lastBuffer = nullptr;
  copy->preview = nullptr;
  bool ok = true;
  for (int i = 0; ok && i < 3; ++i) ok = Dup(copy->buffers[i], page->buffers[i]);
  ok = ok && Dup(copy->lastBuffer, page->lastBuffer);
  // A nonzero pageSetupKind means the page has a setup block of its own, which is duplicated; with
  // kind 0 the copy goes on pointing at the source's setup.
  if (ok && page->pageSetupKind != 0 && page->pageSetup != nullptr) {
    copy->pageSetup = static_cast<qxPageSetup*>(bxNewPtrN(sizeof(qxPageSetup)));
    ok = copy->pageSetup != nullptr;
    if (ok) *copy->pageSetup = *page->pageSetup;
    if (!ok) copy->pageSetupKind = 0;
  }
  if (ok && page->background != nullptr) {
    copy->background = objCopyItemTo(page->background, 0, 0);
    ok = copy->background != nullptr;
    if (ok) copy->background->page = copy;
  }
  for (const qxItem* item = page->firstItem; ok && item != nullptr; item = item->next) {
    qxItem* itemCopy = objCopyItemTo(item, 0, 0);
    ok = itemCopy != nullptr;
    if (!ok) break;
    // The page is set before objReparentGroup, which hands the outermost item's page down to
    // nested members; until then they still point to the source page.
    itemCopy->page = copy;
    objLinkItem(copy, itemCopy, kInsertLast, nullptr);
    objReparentGroup(itemCopy);
  }
  if (ok) {
    // objCopyItemTo leaves masterItem null at every depth, so this walk gives each copy, group
    // members included, the same master item as its source.
    for (qxItem *s = page->firstItem, *c = copy->firstItem; s != nullptr && c != nullptr;
         s = objNextItemInTree(s), c = objNextItemInTree(c)) {
      c->masterItem = s->masterItem;
    }
  }
  qxMarker* lastMarker = nullptr;
  for (const qxMarker* marker = page->firstMarker; ok && marker != nullptr; marker = marker->next) {
    qxMarker* markerCopy = objCopyMarker(marker);
    ok = markerCopy != nullptr;
    if (!ok) break;
    markerCopy->page = copy;
    markerCopy->prev = lastMarker;
    (lastMarker != nullptr ? lastMarker->next : copy->firstMarker) = markerCopy;
    lastMarker = markerCopy;
  }
  if (ok && page->notes != nullptr) ok = (copy->notes = objCopySlide(page->notes)) != nullptr;
  if (ok) {
    // References into the source page go to the same places on the copy.
    for (qxItem *s = page->firstItem, *c = copy->firstItem; s != nullptr && c != nullptr;
         s = objNextItemInTree(s), c = objNextItemInTree(c)) {
      if (c->interaction == nullptr) continue;
      // This waits until the items and markers have all been copied, because an interaction may
      // point to one further on in the lists. Targets on other pages are kept as they are.
      c->interaction->markerTarget = CounterpartMarker(page, copy, c->interaction->markerTarget);
      for (qxItem*& target : c->interaction->itemTargets) target = Counterpart(page, copy, target);
    }
    // Only a marker target is moved to the copy; any other kind of target is kept as it was.
    if (page->targetIsMarker != 0) copy->target = CounterpartMarker(page, copy, page->target);
  }
  if (!ok) {
    objFreeSlide(copy);
    return nullptr;
  }
  return copy;
}
