// What the rich edit control shows: its document laid out in lines at a
// width (words wrapped, each run in its own font), the height that takes,
// and the painting of it over the control's background.
#pragma once

#include <platform/gdi.h>

#include <string>
#include <vector>

#include "rtf_reader.h"

namespace platform::user::rich {

struct PlacedText {
  int x = 0;
  int y = 0;
  const CharFormat* format = nullptr;
  std::string text;
};

struct TextLayout {
  std::vector<PlacedText> pieces;
  int height = 0;  // pixels, all lines
};

// The document at `width` pixels on the device context's resolution.
TextLayout LayOut(HDC dc, const Document& document, int width);
// Paints the control's client area: the background, then the text.
void PaintDocument(HWND window, const Document& document, COLORREF background);

}  // namespace platform::user::rich
