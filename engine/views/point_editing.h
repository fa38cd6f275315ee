// The point-editing half of export 76: one vertex of a polygon, a curve or an
// item's entry path moved (with soft neighbours), points inserted and
// deleted, point handles, and an item slid along its entry path.
#pragma once

#include <qnden50/views.h>

#include <vector>

#include "model/records.h"

struct qxShapeOutline;

// Operations 9 to 14; the handle array of operation 9 is the host's to free.
LONG vwTrackPointOperation(qxObject* viewPort, qxTrackRecord& record);
// Press, move, redraw and release of the vertex and path-position kinds.
LONG vwTrackPointStep(qxTrackRecord& record, LONG operation);

// A curve item's current point: its edited anchor index plus 1; 0 none.
LONG vwCurrentPoint(const qxItem* item);

// Inserts n copies of the points from index on (a curve's copies sit on the
// copied anchor); 19 when the new record cannot be made.
LONG vwInsertPoints(qxShapeOutline** outline, LONG index, LONG n, bool curve);
// Removes n points from index on; nothing (1) when fewer than n + 1 would remain.
LONG vwDeletePoints(qxShapeOutline* outline, LONG index, LONG n, bool curve);
// The place along the path nearest the point, 0 to 0x640000 (16.16 percent).
LONG vwPathPosition(const qxShapeOutline& path, POINT point);
