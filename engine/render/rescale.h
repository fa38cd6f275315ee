// Rescaling of outlines, styles, items, pages and presentations.
#pragma once

#include "model/records.h"
#include "render/outline.h"

// Replaces a missing from or to by the presentation's record; FALSE when one
// is missing and there is no presentation.
BOOL objDefaultScales(qxPresentation* presentation, const qxScaleRecord** from, const qxScaleRecord** to);

void* objRescaleOutline(qxShapeOutline* outline, const qxScaleRecord* from, const qxScaleRecord* to, BOOL trust);
void objRescaleItemStyle(qxItemStyle* style, const qxScaleRecord* from, const qxScaleRecord* to, BOOL trust);
void objRescalePictureRect(qxMediaResource* picture, const qxScaleRecord* from, const qxScaleRecord* to, BOOL trust);
void objRescaleTransition(qxFillRecord* transition, const qxScaleRecord* from, const qxScaleRecord* to, BOOL trust);
void objRescaleBevel(qxBevel* bevel, const qxScaleRecord* from, const qxScaleRecord* to, BOOL trust);
void objRescaleChartLayout(qxChartLayout* layout, const qxScaleRecord* from, const qxScaleRecord* to, BOOL trust);
// The layout record the chart engine keeps for the chart record.
void objRescaleChartRecord(qxObject* chart, const qxScaleRecord* from, const qxScaleRecord* to, BOOL trust);
// Lays the item's text out over its frame in inches and draws it at the target's scale.
void objRescaleTextLayout(qxItem* item, qxTextRecord* text, const qxScaleRecord* to);
void objRescaleSlidePair(qxPictograph* pair, const qxScaleRecord* from, const qxScaleRecord* to, BOOL trust);
LONG objRescaleItem(qxItem* item, const qxScaleRecord* from, const qxScaleRecord* to, BOOL trust, BOOL skipLookup,
                    BOOL frameOnly);
LONG objRescaleItemTo(qxItem* item, const qxScaleRecord* from, const qxScaleRecord* to, BOOL trust, BOOL skipLookup);
void objRescaleSlideItems(qxPage* page, const qxScaleRecord* from, const qxScaleRecord* to, BOOL trust,
                          BOOL skipLookup);
void objRescalePresentation(qxPresentation* presentation, const qxScaleRecord* from, const qxScaleRecord* to,
                            BOOL trust, BOOL skipLookup);
