#include "render/patterns.h"

#include <platform/core.h>
#include <platform/gdi.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr BYTE kThreshold[4][8] = {
    {0, 12, 3, 15, 0, 12, 3, 15}, {8, 4, 11, 7, 8, 4, 11, 7}, {2, 14, 1, 13, 2, 14, 1, 13}, {10, 6, 9, 5, 10, 6, 9, 5}};

LONG LevelOf(LONG numerator, LONG denominator) {
  return std::clamp(MulDiv(16, numerator, denominator), 0, 15);
}

std::array<HBITMAP, 16>& greyBitmaps() {
  static std::array<HBITMAP, 16> bitmaps{};
  return bitmaps;
}

constexpr WORD kSeeThrough = 0x0008;
constexpr WORD kFills = 0x0001;
constexpr WORD kGradient = 0x0200;
constexpr WORD kShadowGradient = 0x0400;
constexpr WORD kPlacementFour = 0x0800;

}  // namespace

void gfxGreyPattern(LONG numerator, LONG denominator, WORD rows[8]) {
  const LONG level = denominator == 0 ? 0 : LevelOf(numerator, denominator);
  for (int r = 0; r < 8; ++r) {
    WORD row = 0;
    for (int c = 0; c < 8; ++c) {
      if (kThreshold[(7 - c) % 4][r] < level) row = static_cast<WORD>(row | (1 << (7 - c)));
    }
    rows[r] = row;
  }
}

HBRUSH gfxPatternBrush(LONG numerator, LONG denominator) {
  auto& bitmaps = greyBitmaps();
  if (denominator == 0) {
    for (HBITMAP& bitmap : bitmaps) {
      if (bitmap != 0) DeleteObject(bitmap);
      bitmap = 0;
    }
    return 0;
  }
  const LONG level = LevelOf(numerator, denominator);
  HBITMAP& bitmap = bitmaps[static_cast<size_t>(level)];
  if (bitmap == 0) {
    WORD rows[8];
    gfxGreyPattern(numerator, denominator, rows);
    bitmap = CreateBitmap(8, 8, 1, 1, nullptr);
    if (bitmap != 0) {
      // Monochrome rows are padded to 16 bits, as the pattern words already are.
      BYTE bits[16] = {};
      for (int r = 0; r < 8; ++r) bits[2 * r] = static_cast<BYTE>(rows[r]);
      SetBitmapBits(bitmap, sizeof bits, bits);
    }
  }
  HBRUSH brush = bitmap != 0 ? CreatePatternBrush(bitmap) : 0;
  if (brush == 0) return static_cast<HBRUSH>(GetStockObject(level <= 8 ? BLACK_BRUSH : WHITE_BRUSH));
  return brush;
}

BOOL objBuildDrawOptions(const qxItemStyle* style, const gfxStyleFill& fill, qxPage* page, void* show,
                         qxDrawOptions* out) {
  *out = {};
  out->show = show;
  if (style == nullptr) return FALSE;
  if ((style->flags & kSeeThrough) != 0 && !fill.shadowMode) {
    out->hasFill = TRUE;
    if (page != nullptr) {
      out->backgroundItem = page->background;
      if (out->backgroundItem == nullptr && page->master != nullptr) out->backgroundItem = page->master->background;
      if (page->pageSetup != nullptr) out->pageRect = page->pageSetup->unscaled;
    }
    if (out->backgroundItem == nullptr) {
      out->solid = TRUE;
      out->solidColour = 0xFFFFFF;
    }
    return TRUE;
  }
  if ((style->flags & kFills) == 0) return FALSE;
  out->placement = fill.placement;
  out->picture = style->picture;
  if (out->picture != nullptr) {
    out->hasFill = TRUE;
    const auto* picture = reinterpret_cast<const qxPicture*>(out->picture);
    if (TypeOf(out->picture) == type_code::kPicture && picture->texture != nullptr) out->placement = 0;
    if ((style->flags & kPlacementFour) != 0 && out->placement == 0) out->placement = 4;
  } else {
    out->dataFill = style->dataPair;
    if (out->dataFill != nullptr) {
      out->hasFill = TRUE;
      out->dataPage = page;
    }
  }
  out->gradient = (style->flags & (fill.shadowMode ? kShadowGradient : kGradient)) != 0;
  if (!out->hasFill) {
    if (out->gradient) {
      out->hasFill = TRUE;
      out->twoColours = TRUE;
      out->colour1 = style->colors[0];
      out->colour2 = style->colors[1];
      out->pattern = fill.pattern;
    } else if (fill.pattern <= 1) {
      out->colour1 = out->colour2 = fill.pattern == 0 ? style->colors[0] : style->colors[1];
      out->pattern = 1;
    } else {
      out->colour1 = style->colors[0];
      out->colour2 = style->colors[1];
      const bool differ = std::memcmp(&style->colors[0], &style->colors[1], 3) != 0;
      out->twoColours = differ ? TRUE : FALSE;
      out->pattern = differ ? fill.pattern : 1;
    }
  }
  return out->hasFill;
}
