/*
 * Keeps the looks in a fixed table and picks one by index, falling back to the stored preference
 * and then to the first entry.
 */
#include "outline/outline_appearance.h"

#include "preferences/app_settings.h"

namespace {

// A COLORREF has blue in its high byte: 0x0000FF is red, 0x800000 dark blue.
constexpr bxOutlineAppearance kAppearances[kOutlineAppearanceCount] = {
    {0xFFFFFF, 0x800000, 0x000000, 0xC04000, 0x0000FF, "Times New Roman", 11, 1, 1, 1, 1},
    {0xFFFFFF, 0x800000, 0x000000, 0xC04000, 0x0000FF, "Times New Roman", 9, 1, 1, 1, 1},
    {0x80FFFF, 0x800000, 0x000000, 0x800000, 0x0000FF, "Arial", 11, 1, 1, 1, 1},
    {0x80FFFF, 0x800000, 0x000000, 0x800000, 0x0000FF, "Arial", 9, 1, 1, 1, 1},
    {0xFFFFFF, 0x800000, 0x000000, 0x000000, 0x000000, "Times New Roman", 11, 0, 0, 1, 1},
    {0xFFFFFF, 0x800000, 0x000000, 0x000000, 0x000000, "Times New Roman", 9, 0, 0, 1, 1},
};

}  // namespace

const bxOutlineAppearance& bxGetOutlineAppearance(int index) {
  if (index < 0 || index >= kOutlineAppearanceCount) index = static_cast<int>(g_nOutlinerAppearance);
  // The preference may itself be out of range.
  if (index < 0 || index >= kOutlineAppearanceCount) index = 0;
  return kAppearances[index];
}
