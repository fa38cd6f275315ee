// The host's text callback for charts drawn on a device context.
#pragma once

#include <platform/types.h>

struct chtDocument;
struct chtPrimitive;

extern "C" {
// Draws one chart text: its box mapped from chart units, the alignment's
// draw flags, a font of the text's size at the mapping's scale, an angled
// text from the box's centre; 2 without a request or device context.
LONG chtDrawChartText(chtDocument* document, HDC dc, chtPrimitive* primitive);
}
