// Chart items rebuilt into slide items: the chart engine draws a chart once
// through the item callbacks, each primitive becoming one member of the
// chart item's group contents, which the painters, the show and the writer see.
#pragma once

#include "model/records.h"

struct chtDocument;
struct chtPrimitive;
struct chtOperations;

// Flags of chtRebuildChartItem.
namespace chart_rebuild {
constexpr LONG kBuildItems = 0x01;
constexpr LONG kShowRefresh = 0x02;   // a show refreshes the item's slide
constexpr LONG kKeepMacChart = 0x04;  // native Macintosh charts are left alone
constexpr LONG kNotify = 0x08;        // change notices before and after
constexpr LONG kOfferConvert = 0x10;  // offer to convert a native Macintosh chart
constexpr LONG kMacOnly = 0x20;       // act only on a native Macintosh chart
}  // namespace chart_rebuild

extern "C" {

// 0 or the chart's layout status; 2 not a chart item or no chart record, 4
// the items could not be built, 5 a conversion was declined or failed.
LONG chtRebuildChartItem(qxItem* item, LONG flags);
// Orders the item's unscaled frame, makes its centre the chart origin and
// fills the six-value layout record (16.16 inches about the centre) when given.
void chtCenterOnItem(qxItem* item, LONG* layout);
// TRUE when the chart engine drew without error and the items were rescaled.
BOOL chtBuildItems(qxItem* item);
void gfxSetCurrentSlide(qxPage* slide);
qxPage* chtCurrentSlide();
qxPresentation* chtCurrentPresentation();
void chtAggregateTimes(qxItem* group);
void chtAppendItem(qxItem* item, qxItem* group);
void chtSetMembersPage(qxItem* group, qxPage* page);
// Puts the item callbacks into the document's table of emit slots.
BOOL chtInstallItemCallbacks(chtOperations* operations);

}  // extern "C"

// The callbacks themselves (the chart engine's own device drawing slots
// carry the same names at file scope).
namespace chart_items {
LONG chtDrawRect(chtDocument* document, chtPrimitive* primitive);
LONG chtDrawRoundRect(chtDocument* document, chtPrimitive* primitive);
LONG chtDrawEllipse(chtDocument* document, chtPrimitive* primitive);
LONG chtDrawPolygon(chtDocument* document, chtPrimitive* primitive);
LONG chtDrawPolyline(chtDocument* document, chtPrimitive* primitive);
LONG chtDrawFace(chtDocument* document, chtPrimitive* primitive);
LONG chtDrawPolyline3D(chtDocument* document, chtPrimitive* primitive);
LONG chtDrawText(chtDocument* document, chtPrimitive* primitive);
LONG chtDrawSymbol(chtDocument* document, chtPrimitive* primitive);
LONG chtBeginGroup(LONG tag, LONG id);
LONG chtEndGroup();
}  // namespace chart_items
