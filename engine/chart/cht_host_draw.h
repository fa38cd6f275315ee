// The engine's drawing callbacks for charts drawn on a device context: boxes,
// polygons and pictograph bars painted with their elements' styles through
// the shape and item painters, and the host's query slots.
#pragma once

#include <platform/types.h>

#include <cstdint>

struct chtChart;
struct chtDocument;
struct chtOperations;
struct chtPrimitive;

extern "C" {

// The chart whose record's element styles the drawing callbacks use, and
// whose item's page is the drawing slide while none is set; the previous
// chart is answered so that a caller can put it back.
chtChart* chtSetDrawingChart(chtChart* chart);

// Installs the chart items' callbacks over the table's defaults: styles,
// device drawing, item building, re-plot and the queries. FALSE without a table.
BOOL chtInstallHostOperations(chtOperations* operations);

// Boxes: the rectangle's corners in chart units; a shadow and a line width
// in chart units as the element's style says. 2 without a request or device
// context, a mapping failure as chtMapPoints gives it. An element whose
// style cannot be had is drawn by the chart engine's own default callback.
LONG chtDrawRectangle(chtDocument* document, HDC dc, chtPrimitive* primitive);
LONG chtDrawEllipse(chtDocument* document, HDC dc, chtPrimitive* primitive);
LONG chtDrawRoundRect(chtDocument* document, HDC dc, chtPrimitive* primitive);
// Point lists: in chart units as given (open) or closed; in the frame's
// layout space as given, or closed and drawn only when visible.
LONG chtDrawPolygon(chtDocument* document, HDC dc, chtPrimitive* primitive);
LONG chtDrawPolygonFrame(chtDocument* document, HDC dc, chtPrimitive* primitive);
LONG chtDrawDevicePolygon(chtDocument* document, HDC dc, chtPrimitive* primitive);
LONG chtDrawClippedSegment(chtDocument* document, HDC dc, chtPrimitive* primitive);
// One bar: the series' pictograph fitted into it, else a rectangle.
LONG chtDrawPictographBar(chtDocument* document, HDC dc, chtPrimitive* primitive);

// The pictograph's top and scale (per 1024) of a pictograph number; the
// defaults 0 and 1024 stay for a number no pictograph has.
void chtPictographExtents(chtDocument* document, uint32_t pictograph, int16_t* top, int16_t* scale);
// The element's shadow offsets as extra margins; 0 when no style can be had.
LONG chtShadowMargins(chtChart* chart, uint32_t id, LONG* dx, LONG* dy);

}  // extern "C"
