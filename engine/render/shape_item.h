// Drawing shape items from their frame, outline and style: the fill (plain
// colours or the item's drawing options) and then the frame.
#pragma once

#include "render/fill.h"
#include "render/outline.h"
#include "render/patterns.h"

constexpr WORD kStyleFills = 0x0001;
constexpr WORD kStyleFrames = 0x0002;
constexpr LONG kShapeNoMemory = 2100;

// The fill request that the drawing options describe for an area; a data
// fill's gradient is built into held, which must outlive the request.
gfxFillSpec gfxFillSpecOfOptions(const qxDrawOptions& options, gfxGradient& held, const RECT& area);

// Draws a shape item of the kind in the rectangle; 0, or 2100 when its outline
// cannot be copied. Without a style, or in preview, only the frame is drawn.
LONG gfxDrawShapeItem(const RECT& rect, LONG kind, qxShapeOutline* outline, LONG flips, const qxItemStyle* style,
                      BOOL preview, const qxDrawOptions* options);
// Fills (by the options, or the style's fill colours) and frames an outline as its style asks.
void gfxFillOutlineWithOptions(const qxShapeOutline* outline, const qxItemStyle* style, const qxDrawOptions* options);
