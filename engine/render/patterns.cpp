/*
 * Makes grey brushes from a threshold matrix and two-colour brushes from a strip of patterns in
 * the engine's resources, and turns an item's style into the options its painter reads. Grey
 * bitmaps are cached by level and the coloured patterns share one scratch DIB, but brushes are
 * made anew on each call. The caches live until a call with a denominator of 0 or a DC of 0 drops
 * them.
 */
#include "render/patterns.h"

#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/memory.h>
#include <platform/modules.h>
#include <platform/resources.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "render/postscript.h"
#include "startup/colors.h"

namespace {

// Each value from 0 to 15 occurs once in a 4 x 4 cell, and the cell repeats four times in 8 x 8.
// Level n therefore sets 4 * n of the 64 bits.
constexpr BYTE kThreshold[4][8] = {
    {0, 12, 3, 15, 0, 12, 3, 15}, {8, 4, 11, 7, 8, 4, 11, 7}, {2, 14, 1, 13, 2, 14, 1, 13}, {10, 6, 9, 5, 10, 6, 9, 5}};

LONG LevelOf(LONG numerator, LONG denominator) {
  // Rounds to the nearest sixteenth: 1/2 gives 8 and 1/3 gives 5. A full 1/1 would give 16 and is
  // held at 15, so the densest pattern still has four clear bits.
  return std::clamp(MulDiv(16, numerator, denominator), 0, 15);
}

std::array<HBITMAP, 16>& greyBitmaps() {
  static std::array<HBITMAP, 16> bitmaps{};
  return bitmaps;
}

// The pattern bitmap (a packed 4-bit DIB in the engine's resources) and the
// 8 x 8 4-bit DIB that each pattern brush is made from.
struct PatternSource {
  const BYTE* dib = nullptr;  // resource memory, valid while the engine is loaded
  HGLOBAL scratch = 0;
};

PatternSource& patternSource() {
  static PatternSource p;
  return p;
}

constexpr DWORD kScratchHeader = 40;
constexpr DWORD kScratchColours = 16;
// The bits start at 40 + 16 * 4 = 104, and eight rows of four bytes bring the whole DIB to 136.
constexpr DWORD kScratchBits = kScratchHeader + kScratchColours * 4;
constexpr DWORD kScratchSize = kScratchBits + 8 * 4;

DWORD Dword(const BYTE* at) { return static_cast<DWORD>(at[0] | at[1] << 8 | at[2] << 16 | at[3] << 24); }

void PutDword(BYTE* at, DWORD value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<BYTE>(value >> (8 * i));
}

// The bitmap's header checked once: 4 bits a pixel, 480 x 8, bottom-up, uncompressed.
const BYTE* PatternBitmap() {
  PatternSource& p = patternSource();
  if (p.dib != nullptr) return p.dib;
  // Looks the module up by the address of a function in it, so the resource is found even when the
  // engine is not the main executable.
  const HMODULE self = platform::ModuleForAddress(reinterpret_cast<const void*>(&gfxModePatternBrush));
  const HRSRC found = FindResourceA(self, MAKEINTRESOURCEA(kPatternBitmapId), RT_BITMAP);
  const DWORD size = found != 0 ? SizeofResource(self, found) : 0;
  const auto* dib = static_cast<const BYTE*>(found != 0 ? LockResource(LoadResource(self, found)) : nullptr);
  // This size check must come before the header fields are read. A failure is not remembered, so
  // the next call tries again.
  if (dib == nullptr || size < kScratchBits) return nullptr;
  const DWORD header = Dword(dib);
  const auto width = static_cast<LONG>(Dword(dib + 4));
  const auto height = static_cast<LONG>(Dword(dib + 8));
  const WORD bits = static_cast<WORD>(dib[14] | dib[15] << 8);
  const DWORD colours = Dword(dib + 32) != 0 ? Dword(dib + 32) : 16;
  const DWORD offset = header + colours * 4;
  // The last test proves that all eight rows of 240 bytes lie within the resource; PatternRow
  // relies on it and checks nothing.
  if (header != kScratchHeader || width != 8 * kPatternCount || height != 8 || bits != 4 || Dword(dib + 16) != 0 ||
      colours > 16 || offset + 8 * static_cast<DWORD>(width / 2) > size) {
    return nullptr;
  }
  p.dib = dib;
  return dib;
}

// Row r (from the top) of pattern n: the eight 4-bit pixels in four bytes.
const BYTE* PatternRow(const BYTE* dib, LONG n, int r) {
  const DWORD colours = Dword(dib + 32) != 0 ? Dword(dib + 32) : 16;
  const DWORD stride = 4 * kPatternCount;  // 480 pixels of 4 bits, already a multiple of 4
  // Rows are stored bottom-up, so the top row of pattern 3 starts 7 * 240 + 2 * 4 = 1688 bytes
  // after the colour table.
  return dib + kScratchHeader + colours * 4 + static_cast<DWORD>(7 - r) * stride + static_cast<DWORD>(n - 1) * 4;
}

HBRUSH MonochromeBrush(const BYTE* dib, LONG n) {
  BYTE bits[16] = {};
  for (int r = 0; r < 8; ++r) {
    const BYTE* row = PatternRow(dib, n, r);
    BYTE out = 0;
    for (int c = 0; c < 8; ++c) {
      // The left pixel of each pair is in the high four bits. Only the lowest bit of the index
      // counts, so index 15 gives a set bit and index 0 a clear one.
      const BYTE pixel = (c % 2 == 0) ? row[c / 2] >> 4 : row[c / 2] & 0x0F;
      if ((pixel & 1) != 0) out = static_cast<BYTE>(out | (0x80 >> c));
    }
    bits[2 * r] = out;
  }
  const HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, bits);
  if (bitmap == 0) return 0;
  const HBRUSH brush = CreatePatternBrush(bitmap);
  // The brush keeps its own copy of the bitmap, so this one can go at once.
  DeleteObject(bitmap);
  return brush;
}

constexpr WORD kSeeThrough = 0x0008;
constexpr WORD kFills = 0x0001;
constexpr WORD kGradient = 0x0200;
constexpr WORD kShadowGradient = 0x0400;
constexpr WORD kPlacementFour = 0x0800;
constexpr SHORT kPlacementTiled = 2;

// A generated texture's description carries a tiling byte ("BLTL"); the
// texture fill record has no such choice and is stretched.
bool TextureAsksForTiling(const qxPictureExtra* extra) {
  return extra->kind == kTextureDescription && extra->flag != 0;
}

}  // namespace

void gfxGreyPattern(LONG numerator, LONG denominator, WORD rows[8]) {
  const LONG level = denominator == 0 ? 0 : LevelOf(numerator, denominator);
  for (int r = 0; r < 8; ++r) {
    WORD row = 0;
    for (int c = 0; c < 8; ++c) {
      // At level 1 only threshold 0 passes, which sets bits 0 and 4 (0x11) in rows 0 and 4 and
      // leaves the other rows empty.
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
  // The nearer stock colour stands in when no brush could be made. Deleting a stock object does
  // nothing, so callers can treat it like any other result.
  if (brush == 0) return static_cast<HBRUSH>(GetStockObject(level <= 8 ? BLACK_BRUSH : WHITE_BRUSH));
  return brush;
}

HBRUSH gfxModePatternBrush(HDC dc, const qxColor& a, const qxColor& b, LONG pattern) {
  PatternSource& p = patternSource();
  if (dc == 0) {
    if (p.scratch != 0) GlobalFree(p.scratch);
    p = {};
    return 0;
  }
  const BYTE* dib = PatternBitmap();
  if (dib == nullptr) return 0;
  // Numbers out of range take the nearest pattern: 0 draws as 1.
  const LONG n = std::clamp<LONG>(pattern, 1, kPatternCount);
  // The two colours are not used on this path; a monochrome brush takes the DC's text and
  // background colours when it paints.
  if (gfxIsPostScriptDC(dc)) return MonochromeBrush(dib, n);
  // The block starts zeroed, so header fields that are not written below, such as the compression,
  // stay 0.
  if (p.scratch == 0) p.scratch = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kScratchSize);
  auto* scratch = static_cast<BYTE*>(GlobalLock(p.scratch));
  if (scratch == nullptr) return 0;
  PutDword(scratch, kScratchHeader);
  PutDword(scratch + 4, 8);
  PutDword(scratch + 8, 8);
  scratch[12] = 1;
  scratch[14] = 4;
  PutDword(scratch + 32, kScratchColours);
  const COLORREF colourA = clrToColorRef(&a, 0), colourB = clrToColorRef(&b, 0);
  const auto entry = [&](int index, COLORREF c) {
    BYTE* quad = scratch + kScratchHeader + index * 4;
    quad[0] = GetBValue(c);
    quad[1] = GetGValue(c);
    quad[2] = GetRValue(c);
    quad[3] = 0;
  };
  // The patterns' index 15 becomes colour A and index 0 colour B; the entries between them stay
  // black.
  entry(0, colourB);
  entry(15, colourA);
  // Source and scratch are both bottom-up; PatternRow counts from the top, hence the 7 - r on the
  // target side.
  for (int r = 0; r < 8; ++r) std::memcpy(scratch + kScratchBits + (7 - r) * 4, PatternRow(dib, n, r), 4);
  GlobalUnlock(p.scratch);
  return CreateDIBPatternBrush(p.scratch, DIB_RGB_COLORS);
}

// Tries the fills in a fixed order: see-through, picture, data fill, gradient, plain colours. The
// first that applies decides. Plain colours are stored too, but hasFill then stays FALSE, so a
// FALSE result does not mean the record is empty.
BOOL objBuildDrawOptions(const qxItemStyle* style, const gfxStyleFill& fill, qxPage* page, void* show,
                         qxDrawOptions* out) {
  *out = {};
  out->show = show;
  if (style == nullptr) return FALSE;
  // A shadow skips the see-through branch and goes on to the style's own fills.
  if ((style->flags & kSeeThrough) != 0 && !fill.shadowMode) {
    out->hasFill = TRUE;
    if (page != nullptr) {
      out->backgroundItem = page->background;
      // A page without a background of its own shows its master's; with neither, the fill is plain
      // white.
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
    if (TypeOf(out->picture) == type_code::kPicture && picture->texture != nullptr) {
      // The texture's own choice replaces the placement passed in, even when that means going back
      // to 0.
      out->placement = TextureAsksForTiling(reinterpret_cast<const qxPictureExtra*>(picture->texture)) ? kPlacementTiled : 0;
    }
    // Placement 4 applies only where nothing else was chosen, so it never overrides tiling.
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
      // Pattern 0 is solid in the first colour and pattern 1 solid in the second; both leave as
      // pattern 1 with equal colours.
      out->colour1 = out->colour2 = fill.pattern == 0 ? style->colors[0] : style->colors[1];
      out->pattern = 1;
    } else {
      out->colour1 = style->colors[0];
      out->colour2 = style->colors[1];
      // Compares only the first three bytes of the colours. If they match, a pattern such as 5
      // would show nothing, so it becomes the solid pattern 1.
      const bool differ = std::memcmp(&style->colors[0], &style->colors[1], 3) != 0;
      out->twoColours = differ ? TRUE : FALSE;
      out->pattern = differ ? fill.pattern : 1;
    }
  }
  return out->hasFill;
}
