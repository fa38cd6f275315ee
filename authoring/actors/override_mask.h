// The Remove Format Overrides dialog's mask: one bit per kind of character
// or paragraph override a text can carry, and the boxes that stand for them.
#pragma once

#include <platform/types.h>

enum bxOverrideBit : LONG {
  bxOverrideFont = 0x1,
  bxOverrideSize = 0x2,
  bxOverrideStyle = 0x4,
  bxOverrideColor = 0x8,
  bxOverrideBullet = 0x10,
  bxOverrideCharSpacing = 0x20,
  bxOverrideLineSpacing = 0x40,
  bxOverrideSpaceBefore = 0x80,
  bxOverrideSpaceAfter = 0x100,
  bxOverrideAlignment = 0x200,
  bxOverrideMargins = 0x400,
};

struct bxOverrideBox {
  UINT id;
  LONG bits;  // the Paragraph box serves both paragraph spacings
};

inline constexpr bxOverrideBox kOverrideBoxes[] = {
    {1981, bxOverrideFont},         {1982, bxOverrideSize},
    {1984, bxOverrideStyle},        {1985, bxOverrideColor},
    {1652, bxOverrideBullet},       {1986, bxOverrideCharSpacing},
    {1987, bxOverrideLineSpacing},  {1988, bxOverrideSpaceBefore | bxOverrideSpaceAfter},
    {1989, bxOverrideAlignment},    {1990, bxOverrideMargins},
};

// A box is offered (checked and enabled) when the text has one of its
// overrides; the others are cleared and disabled.
BOOL bxIsOverrideOffered(LONG textOverrides, const bxOverrideBox& box);
// The mask after a box was clicked to `checked`: a checked box removes its
// overrides (bits cleared), a cleared one keeps them (bits set).
LONG bxOverrideMaskAfterClick(LONG mask, const bxOverrideBox& box, BOOL checked);
// The box of a control id, or null.
const bxOverrideBox* bxFindOverrideBox(UINT id);
