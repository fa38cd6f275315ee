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
void objRescaleSlidePair(qxPictograph* pair, const qxScaleRecord* from, const qxScaleRecord* to, BOOL trust);
LONG objRescaleItem(qxItem* item, const qxScaleRecord* from, const qxScaleRecord* to, BOOL trust, BOOL skipLookup,
                    BOOL frameOnly);
LONG objRescaleItemTo(qxItem* item, const qxScaleRecord* from, const qxScaleRecord* to, BOOL trust, BOOL skipLookup);
void objRescaleSlideItems(qxPage* page, const qxScaleRecord* from, const qxScaleRecord* to, BOOL trust,
                          BOOL skipLookup);
void objRescalePresentation(qxPresentation* presentation, const qxScaleRecord* from, const qxScaleRecord* to,
                            BOOL trust, BOOL skipLookup);
