// Colour records and COLORREF values.
#pragma once

#include "model/records.h"

extern "C" {

// Stores red, green and blue in the record's first three bytes and 0 in the fourth.
void clrSetRGB(qxColor* color, COLORREF rgb);
// The record as a COLORREF; mode 0 gives its plain red, green and blue.
COLORREF clrToColorRef(const qxColor* color, LONG mode);

}  // extern "C"
