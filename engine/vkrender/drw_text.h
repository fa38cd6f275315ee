// Text objects of drawings: glyph sets of TrueType outlines per font variant
// and character class at an em of 8192, mapped into each character's
// quadrilateral, flattened and cached in the renderer's private heap.
#pragma once

#include <platform/gdi.h>

#include <array>
#include <cstdint>
#include <vector>

struct drwGlyph {
  uint32_t offset = 0;  // in 16-bit words from the start of the set; 0 none
  int32_t minX = 0;
  int32_t minY = 0;
  int32_t maxX = 0;
  int32_t maxY = 0;
  int16_t advance = 0;
};

struct drwKerningPair {
  uint8_t first = 0;
  uint8_t second = 0;
  int16_t amount = 0;
};

// Outline words: 0 x y starts a contour, 1 x y a line, 4 n then n points a
// quadratic B-spline, 5 ends a contour, 6 ends the glyph.
struct drwGlyphSet {
  uint16_t count = 0;
  uint16_t first = 0;
  int16_t ascent = 0;
  int16_t xHeight = 0;
  int16_t descent = 0;
  std::array<int32_t, 4> box{};
  std::array<drwGlyph, 256> glyphs{};
  std::vector<int16_t> words;  // the outline data; word 0 is never an outline
  std::vector<drwKerningPair> kerning;
};

// Character class of a code: 1 up to 64, 0 for 65 to 128, 2 for 129 to 192,
// 3 for 193 to 255.
int drwCharClass(int code);
// Builds the set of one face for a range of codes; null when a character
// other than the space has no outline.
drwGlyphSet* drwBuildGlyphSet(int technology, const char* faceName, int first, int last);
// The set for a character of a (font, style) pair, built on demand.
drwGlyphSet* drwGetGlyphSet(int code, uint8_t font, uint8_t style);

struct drwObject;
struct drwPoint;

void drwPaintText(HDC dc, const drwObject& text);
// Paints one glyph into a quadrilateral (P0 bottom-left, P1 top-left, P2
// top-right, P3 bottom-right) with the object's style.
void drwPaintGlyph(HDC dc, const drwGlyphSet* set, int code, const std::array<drwPoint, 4>& quad,
                   const drwObject& style);

struct drwGlyphCacheStats {
  int hits = 0;
  int misses = 0;
};
drwGlyphCacheStats& drwGlyphCacheCounts();
// Empties the cache; the next lookup makes a fresh private heap.
void drwPurgeGlyphCache();
// Frees every glyph set built for the loaded font list, and the cached
// glyphs made from them.
void drwReleaseGlyphSets();
