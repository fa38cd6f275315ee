// A chart's pictograph symbols built as slide items.
#pragma once

#include "model/records.h"

struct chtPrimitive;

// A group (kind 10) of copies of the pictograph's items that the primitive
// names, fitted into the primitive's rectangle about the chart origin (16.16
// inches), given the primitive's times and element value and rescaled to the
// current presentation's scale record; null when the primitive names no
// pictograph, the pictograph has no items, or they cannot be copied.
qxItem* chtBuildSymbolItems(const chtPrimitive* primitive, LONG originX, LONG originY, LONG halfWidth);
