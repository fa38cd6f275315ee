// Painting pages and items on the current DC: the page painter, the item
// painter with its kind dispatch, shadows, clipping and placeholders.
#pragma once

#include <string>

#include "model/records.h"
#include "render/paint_state.h"

// Device tests of the current DC.
BOOL gfxIsRasterDevice(HDC dc);
BOOL gfxIsPrinterDevice(HDC dc);

// Decides whether a filtered painter paints an item.
using gfxItemFilter = BOOL (*)(qxItem* item, void* data);

HRGN gfxNewEmptyRegion();
void gfxSetRegionRect(HRGN region, const RECT& rect);
void gfxOffsetRect(RECT* rect, LONG dx, LONG dy);
void gfxInsetRect(RECT* rect, LONG dx, LONG dy);
BOOL gfxPointInRect(LONG x, LONG y, const RECT& rect);
// The inclusive intersection: it stands only when both of its corners lie
// inside both rectangles (borders included); otherwise 0,0,0,0 and FALSE.
BOOL gfxIntersectRectIncl(const RECT& a, const RECT& b, RECT* out);

// The rectangle (a stand-in for the item's bounds) grown to everything the
// item draws outside them: half the pen, the shadow, and a group's members.
void gfxItemExtentInRect(const qxItem* item, RECT* rect);
// The text framed twice and word-wrapped inside in a small ANSI font: the
// label of media that cannot be shown.
void gfxDrawLabel(LPCSTR text, const RECT& rect);

// The page's own background item, else its master's.
qxItem* gfxPageBackgroundItem(const qxPage* page);
// Whether a master item is hidden by the page: an item of the page, at any
// depth, links it (or a group holding it) as its master item.
BOOL gfxMasterItemHidden(const qxItem* masterItem, const qxPage* page);

void gfxDrawSlide(qxPage* page, const RECT* target, BOOL fit, gfxItemFilter filter, void* filterData,
                  BOOL filterInUse);
void gfxPaintSlideBackground(qxPage* page);
void gfxPaintBackgroundFiltered(qxPage* page, gfxItemFilter filter, void* filterData);

void gfxPaintItem(qxItem* item);
void gfxPaintItemKind(qxItem* item);
void gfxPaintItemShadow(qxItem* item);
// Turns a style into the style its shadow is painted with: the shadow's
// colours and pattern for fill and line, no picture or data fill.
void gfxMakeShadowStyle(qxItemStyle* style);
void gfxPaintItemMapped(qxItem* item, const RECT& source, const RECT& target, BOOL sameSize);
void gfxPaintPlaceholder(qxItem* item, const RECT& rect);
void gfxPaintChartItem(qxItem* item, const RECT& rect);

struct shwShowRecord;
struct qxDrawOptions;
// The drawing options of an item's style for painting now.
qxDrawOptions gfxItemDrawOptions(qxItem* item, shwShowRecord* show);

// The painting kind of an item: 3D text as picture, actor or movie, the
// shadow's plain rectangles, and contents painted as members (0).
LONG gfxPaintingKind(const qxItem* item);
// The slide a printed-slide or speaker-notes item shows while a page prints (none clears it).
void gfxSetPrintedSlide(const qxItem* item, qxPage* slide);
qxPage* gfxPrintedSlide(const qxItem* item);

// The placeholder's label of an item (empty when it has none).
std::string gfxPlaceholderLabel(const qxItem* item);
