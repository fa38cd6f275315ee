/*
 * Moves the three colour bytes between records and COLORREF values; a null record is ignored on
 * writing and reads as 0.
 */
#include "model/color_records.h"

extern "C" void clrSetRGB(qxColor* color, COLORREF rgb) {
  if (color == nullptr) return;
  color->red = GetRValue(rgb);
  color->green = GetGValue(rgb);
  color->blue = GetBValue(rgb);
  color->link = 0;
}

extern "C" COLORREF clrToColorRef(const qxColor* color, LONG) {
  if (color == nullptr) return 0;
  return RGB(color->red, color->green, color->blue);
}
