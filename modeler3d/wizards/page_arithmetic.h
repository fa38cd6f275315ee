// The Enter Text page's arithmetic: the preview box in the working area's
// proportions, the preview font's height and visible lines, the blank lines
// that move the text to the top, middle or bottom of the box, and the size
// that still fits. Kept apart from the windows so that tables can check it.
#pragma once

#include <platform/types.h>

#include <functional>

#include "wizards/text_wizard_settings.h"

// A working-area side is at least one pixel: every aspect ratio downstream
// divides by it.
int AtLeastOnePixel(int side);

// The preview, w0 x h0 at most, in the proportions of the working area W x
// H, centred in `area`.
RECT LayOutPreview(int w0, int h0, const RECT& area, int areaWidth, int areaHeight);

// Preview height over working-area height.
double PreviewScale(int previewHeight, int areaHeight);
// The preview font's pixel height for a point size.
int PreviewFontHeight(int pointSize, double scale);
int VisibleLines(int clientHeight, int characterHeight);

// The line the text block's middle goes to among n visible lines.
int TargetLine(BlockPlacement placement, int visibleLines);
// How many blank lines put a text of `returns` carriage returns there.
int BlankLines(int targetLine, int returns, int visibleLines);

// From `stored` down by 10: the first size for which `linesFor` answers at
// least one visible line (a negative answer: no font of that size); 0 when
// none fits.
int ShrinkToFit(int stored, const std::function<int(int)>& linesFor);
