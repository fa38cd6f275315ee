// The engine's 16-bit DIB form: 5-5-5 pixels without a colour table, the
// form actor frames with a mask and DIBs fitted to a 16-bit display take.
#pragma once

#include <qndul50/dib.h>

// A new 16-bit copy of an uncompressed DIB of 1, 4, 8, 16, 24 or 32 bits;
// null for any other form or when memory runs out.
bxPackedDib flbDibTo16Bits(bxPackedDib dib);
