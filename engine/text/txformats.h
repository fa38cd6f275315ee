// The records the object model reads and hands the text engine: link
// ranges, selection formats, bullets, tab stops and the colour-scheme hook.
#pragma once

#include <platform/types.h>

// A text range that carries a link: its first position, its end, its
// rectangle in the text's pixels from its top left and its link identifier.
struct txLinkRange {
  LONG first;
  LONG end;
  RECT rect;
  LONG link;
};

// The character format of a text selection as the object model reads it.
// `mask` keeps a bit for each attribute the selection holds uniformly (1
// font, 2 size, 4 colour, 0x1000 style, 0x2000 link); `attrMask` does the
// same for each run attribute bit.
struct txSelectionFormat {
  LONG font;
  LONG size;  // sixteenths of a point
  LONG attrs;
  LONG color;  // colour table index
  LONG style;
  LONG link;
  DWORD mask;
  DWORD attrMask;
};

// A paragraph's bullet record: font, size in sixteenths, colour table index.
struct txBulletFormat {
  LONG font;
  LONG size;
  LONG color;
};

// Resolves a colour-scheme entry (value 1 to 24) for the text engine.
using txColorHook = COLORREF (*)(LONG_PTR user, COLORREF rgb, LONG value);

struct txTabStop {
  LONG position;
  BYTE kind;
  LONG leader;
};
