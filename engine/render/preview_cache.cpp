/*
 * Paints small pictures of pages item by item and keeps each with its page. page->preview owns a
 * SlidePreview, which owns the picture and, during a build, a PreviewBuilder with the item list
 * and off-screen DC. objBuildSlidePreview advances a build until its time slice ends; the call
 * that paints the last item stores the bitmap, and the following call marks the preview complete
 * and returns it. objPreviewIdleStep drives this for the presentation's one pending page. A build
 * that is under way is cancelled by a mark, which a later build call acts on.
 */
#include "render/preview_cache.h"

#include <platform/clock.h>
#include <platform/gdi.h>
#include <qndul50/dcutil.h>
#include <qndul50/fixed.h>
#include <qndul50/memory.h>

#include <memory>

#include "model/lookups.h"
#include "model/model.h"
#include "model/upcalls.h"
#include "render/draw_state.h"
#include "render/font_use_count.h"
#include "render/item_collect.h"
#include "render/item_tree.h"
#include "render/paint_state.h"
#include "render/pen_state.h"
#include "render/item_painter.h"

namespace {

constexpr BYTE kPreviewFlag = 0x20;

// The item array is freed with bxDisposPtr, so the default delete[] must not be used on it.
struct ItemArrayFree {
  void operator()(qxItem** items) const { bxDisposPtr(items); }
};

// A preview while it is built: the items to paint and the off-screen DC.
struct PreviewBuilder {
  // The item list has to be collected before the next item is painted: at the start, and again
  // when the list has gone stale.
  BOOL restart = TRUE;
  // Set at the start of every slice, because the page may have changed since the list was last
  // used.
  BOOL firstStep = FALSE;
  // Index of the next item to paint; it carries the progress from one slice to the next. The list
  // ends with a null entry.
  LONG next = 0;
  LONG collectFlags = 0;
  std::unique_ptr<qxItem*[], ItemArrayFree> items;
  uiBitmapDCRecord dc{};
  BOOL hasDC = FALSE;
  RECT rect{};
  BOOL finished = FALSE;
  BOOL cancelled = FALSE;

  // Releases the DC of a build dropped halfway; a build that made its bitmap has already cleared
  // hasDC.
  ~PreviewBuilder() {
    if (hasDC) uiBitmapDC(0, UIBDC_RELEASE, &dc);
  }
};

struct SlidePreview {
  qxPicture* picture = nullptr;
  DWORD lastUse = 0;
  LONG state = 0;
  // Null when no build is under way, which includes a complete preview.
  std::unique_ptr<PreviewBuilder> builder;
};

SlidePreview* PreviewOf(const qxPage* page) { return static_cast<SlidePreview*>(page->preview); }

RECT PageRect(const qxPage* page) {
  return page->pageSetup != nullptr ? page->pageSetup->unscaled : RECT{0, 0, 640, 480};
}

void Detach(qxPage* page) {
  // Takes the preview over from the page, so every return frees it together with any builder, its
  // DC and its item list.
  std::unique_ptr<SlidePreview> preview(PreviewOf(page));
  page->preview = nullptr;
  if (preview == nullptr || preview->picture == nullptr) return;
  // The picture is the page's own, never in the presentation's list.
  preview->picture->head.presentation = nullptr;
  objFreeResource(&preview->picture->head);
}

// Whether the item is still in the page's (or its master's) item tree; the
// pointer is compared, never read.
bool StillOnPage(const qxItem* item, const qxPage* page) {
  for (const qxPage* list : {page, static_cast<const qxPage*>(page->master)}) {
    if (list == nullptr) continue;
    if (list->background == item) return true;
    for (const qxItem* at = list->firstItem; at != nullptr; at = objNextItemInTree(at)) {
      if (at == item) return true;
    }
  }
  return page->master != nullptr && page->master->background == item;
}

// One item painted into the preview; TRUE when there was none left.
BOOL Step(qxPage* page, PreviewBuilder& b) {
  if (b.restart) {
    b.restart = FALSE;
    // A chart paints its own plotted members, and may plot them anew while
    // it paints: they are never collected.
    b.collectFlags = objIsNormalSlide(page) ? kCollectShowHidden | kCollectRasterOnly | kCollectNoChartMembers
                                            : kCollectShowHidden | kCollectRasterOnly | kCollectEvery |
                                                  kCollectNoChartMembers;
    b.items.reset(objCollectSlideItems(page, nullptr, b.collectFlags));
    b.next = 0;
    // A page with no list of items counts as done and leaves a white preview.
    if (b.items == nullptr) return TRUE;
  }
  qxItem* item = b.items[b.next];
  if (item == nullptr) return TRUE;
  // Only the first item of a slice is checked. If it has gone, the list is collected again and
  // painting starts over from the first item, on top of what is already in the bitmap.
  if (b.firstStep) {
    b.firstStep = FALSE;
    if (!StillOnPage(item, page)) {
      b.restart = TRUE;
      return FALSE;
    }
  }
  // The current DC and the previewDrawing flag are shared by all painting, so both are put back
  // after each item.
  const HDC previous = gfxSetCurrentDC(b.dc.dc);
  const BOOL previewing = gfxPaintState().previewDrawing;
  // On for normal slides, off for the other pages, whose flags include kCollectEvery.
  gfxPaintState().previewDrawing = (b.collectFlags & kCollectEvery) == 0;
  engine::itemPainter().gfxPaintItemMapped(item, PageRect(page), b.rect, FALSE);
  gfxPaintState().previewDrawing = previewing;
  gfxSetCurrentDC(previous);
  ++b.next;
  return FALSE;
}

// Whether the page is one of the presentation's slides or masters; the
// pending page may have been freed since, so it is compared, never read.
bool Listed(const qxPresentation* presentation, const qxPage* page) {
  for (const qxPage* first : {presentation->firstSlide, presentation->firstMaster}) {
    for (const qxPage* at = first; at != nullptr; at = at->next) {
      if (at == page) return true;
    }
  }
  return false;
}

// Leaves the builder in place; an unfinished one is freed by Detach in the next build call.
void Cancel(SlidePreview& preview) {
  if (preview.builder != nullptr) preview.builder->cancelled = TRUE;
}

}  // namespace

qxPicture* objBuildSlidePreview(qxPage* page, BOOL longCall) {
  if (page == nullptr || page->presentation == nullptr) return nullptr;
  const DWORD now = GetTickCount();
  SlidePreview* preview = PreviewOf(page);
  if (preview == nullptr) {
    auto made = std::make_unique<SlidePreview>();
    made->picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
    if (made->picture == nullptr) return nullptr;
    // Lent to the picture while the page holds it; Detach clears it again before the picture is
    // freed.
    made->picture->head.presentation = page->presentation;
    made->picture->state.flags |= kPreviewFlag;
    made->lastUse = now;
    preview = made.release();
    page->preview = preview;
  }
  if (preview->state == kPreviewComplete) {
    // An idle call that finds the preview complete takes the page out of the queue.
    if (!longCall && page->presentation->pendingPreview == page) page->presentation->pendingPreview = nullptr;
    return preview->picture;
  }
  if (preview->builder != nullptr && preview->builder->finished) {
    preview->builder.reset();
    preview->state = kPreviewComplete;
    return preview->picture;
  }
  // The whole preview goes, not just the builder, so the call after this one starts afresh.
  if (preview->builder != nullptr && preview->builder->cancelled) {
    Detach(page);
    return nullptr;
  }
  if (preview->builder == nullptr) {
    preview->builder = std::make_unique<PreviewBuilder>();
    if (preview->builder == nullptr) return nullptr;
  }
  PreviewBuilder& b = *preview->builder;
  const DWORD deadline = now + (longCall ? kPreviewLongSlice : kPreviewSlice);
  if (!b.hasDC) {
    const RECT frame{0, 0, kPreviewSize, kPreviewSize}, page_rect = PageRect(page);
    RECT fitted{};
    bxScaleCenterRect(&fitted, &frame, &page_rect);
    // Moved to the origin: the bitmap is as large as the scaled page, without the margins of the
    // centring.
    b.rect = {0, 0, fitted.right - fitted.left, fitted.bottom - fitted.top};
    b.dc.width = b.rect.right;
    b.dc.height = b.rect.bottom;
    if (b.dc.width <= 0 || b.dc.height <= 0 || !uiBitmapDC(0, UIBDC_SETUP, &b.dc)) {
      // A long call gives the build up when no DC can be had; an idle call leaves it to be tried
      // again.
      if (longCall) b.cancelled = TRUE;
      return nullptr;
    }
    b.hasDC = TRUE;
    PatBlt(b.dc.dc, 0, 0, b.dc.width, b.dc.height, WHITENESS);
  }
  gfxSetPenState(0, 0, nullptr, 0);
  b.firstStep = TRUE;
  while (!Step(page, b)) {
    // The clock is read after a step, so every slice makes some progress. The signed difference
    // stays right when the tick count wraps: at 0xFFFFFFF0 with a deadline of 0x10 it is -32, and
    // work goes on.
    if (static_cast<LONG>(GetTickCount() - deadline) >= 0) return nullptr;
  }
  uiBitmapDC(0, UIBDC_RELEASE | UIBDC_MAKEDIB, &b.dc);
  // The DC has just been released, so the destructor must not release it again.
  b.hasDC = FALSE;
  if (b.dc.dib == nullptr) {
    b.cancelled = TRUE;
    return nullptr;
  }
  objFreePictureMedia(preview->picture);
  // The picture takes the bitmap over by its global handle, and the builder's pointer is cleared.
  preview->picture->dib = GlobalHandle(b.dc.dib);
  b.dc.dib = nullptr;
  preview->state = kPreviewLoaded;
  b.finished = TRUE;
  return nullptr;
}

qxPicture* objGetSlidePreview(qxPage* page, BOOL queue, BOOL now) {
  if (page == nullptr) return nullptr;
  if (SlidePreview* preview = PreviewOf(page); preview != nullptr && preview->state == kPreviewComplete) {
    // A complete preview whose bitmap is gone is dropped here and then built or queued like a
    // missing one.
    if (preview->picture->dib != 0) {
      preview->lastUse = GetTickCount();
      return preview->picture;
    }
    objFreeSlidePreview(page, 1);
  }
  if (now) {
    // Two calls are needed: the first paints and stores the bitmap, the second completes the
    // preview and returns the picture. If the first was cancelled, the second frees it and returns
    // null.
    objBuildSlidePreview(page, TRUE);
    qxPicture* picture = objBuildSlidePreview(page, TRUE);
    if (picture != nullptr) PreviewOf(page)->lastUse = GetTickCount();
    return picture;
  }
  // There is one pending page for each presentation, so a later request replaces an earlier one.
  if (queue && page->presentation != nullptr) page->presentation->pendingPreview = page;
  return nullptr;
}

void objFreeSlidePreview(qxPage* page, LONG mode) {
  if (page == nullptr) return;
  qxPresentation* presentation = page->presentation;
  if (mode == kPreviewDiscard) {
    Detach(page);
    // The page is about to go, so the queue must not keep a pointer to it.
    if (presentation != nullptr && presentation->pendingPreview == page) presentation->pendingPreview = nullptr;
    return;
  }
  if (mode == 1 && presentation != nullptr && objIsMasterSlide(page)) {
    for (qxPage* slide = presentation->firstSlide; slide != nullptr; slide = slide->next) {
      if (slide->master == page) objFreeSlidePreview(slide, 1);
    }
  }
  SlidePreview* preview = PreviewOf(page);
  if (preview == nullptr) return;
  if (preview->builder == nullptr) {
    // The unsigned difference holds across a wrap of the tick count; at exactly 10000 ms the
    // preview is still kept.
    if (mode == 0 && GetTickCount() - preview->lastUse <= kPreviewKeep) return;
    Detach(page);
    return;
  }
  if (mode == 0) return;
  Cancel(*preview);
  if (presentation != nullptr) presentation->pendingPreview = page;
}

BOOL objPreviewIdleStep(qxPresentation* presentation) {
  if (presentation == nullptr) return FALSE;
  objFontUseCountStep(presentation);
  qxPage* page = presentation->pendingPreview;
  // The pending pointer may be stale, so it is looked up in the lists before anything reads
  // through it; a stale one is cleared below.
  if (page != nullptr && Listed(presentation, page)) {
    objBuildSlidePreview(page, FALSE);
    return TRUE;
  }
  presentation->pendingPreview = nullptr;
  return FALSE;
}

LONG objSlidePreviewState(const qxPage* page) {
  const SlidePreview* preview = page != nullptr ? PreviewOf(page) : nullptr;
  return preview != nullptr ? preview->state : 0;
}

void objInstallPreviewHooks() { objSetPreviewHooks({objFreeSlidePreview, objPreviewIdleStep}); }
