// The two kinds of realised fonts: the built-in bitmap face and FreeType
// faces found through fontconfig.
#pragma once

#include "gdi/font_cache.h"
#include "gdi/font_match.h"

namespace platform::gdi {

std::shared_ptr<FontInstance> MakeFixedFont(const LOGFONTA& logfont);
// Null when the face has no usable font file.
std::shared_ptr<FontInstance> MakeFreeTypeFont(const LOGFONTA& logfont, const FaceChoice& face);

// Pixels per em for a logical height: negative is the character height,
// positive the cell height (ascent plus descent in font units given), 0 a
// 16-pixel cell. Kept within what a glyph bitmap can sensibly hold.
int PixelsPerEm(LONG height, int units_per_em, int cell_units);

}  // namespace platform::gdi
