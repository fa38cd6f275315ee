// Text colours from colour records.
#include "model/text_color.h"

#include "text/txengine.h"

extern "C" LONG txSetTextColor(qxObject* instance, const qxColor* color, LONG) {
  if (instance == nullptr || color == nullptr) return 0;
  tx::ColorEntry entry;
  entry.rgb = RGB(color->red, color->green, color->blue);
  // Keeps the low five bits: 24 stays 24, while 33 becomes 1.
  entry.user = color->link & 0x1F;
  LONG reference = 0;
  // Without a reference the selection keeps the colour it had.
  if (txFindOrAddColor(instance, &entry, &reference) == 0) return 0;
  txSetRunColor(instance, reference);
  return reference;
}
