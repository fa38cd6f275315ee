/*
 * Ties the boxes to the mask's bits; a box may stand for several, so clicking Paragraph sets or
 * clears 0x180 at once.
 */
#include "actors/override_mask.h"

BOOL bxIsOverrideOffered(LONG textOverrides, const bxOverrideBox& box) { return (textOverrides & box.bits) != 0; }

LONG bxOverrideMaskAfterClick(LONG mask, const bxOverrideBox& box, BOOL checked) {
  return checked ? mask & ~box.bits : mask | box.bits;
}

const bxOverrideBox* bxFindOverrideBox(UINT id) {
  for (const bxOverrideBox& box : kOverrideBoxes)
    if (box.id == id) return &box;
  return nullptr;
}
