// The drawing renderer's font list: families of TrueType variants named in
// a string table, serialised as a "GSFL" block, and the font map through
// which a drawing file names its fonts.
#pragma once

#include <platform/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vkrender/strtable.h"

struct drwTechnology {
  std::string name;
  std::string library;
  std::string extra1;
  std::string extra2;
  int32_t word = 0;
};

struct drwGlyphSet;

// Glyph sets are owned by the renderer's glyph store, not by the variant.
struct drwFontVariant {
  uint16_t styleName = 0;
  uint16_t faceName = 0;
  uint16_t faceName2 = 0;
  uint16_t fullName = 0;
  drwGlyphSet* sets[4] = {};
  int32_t word = 0;
  uint8_t byte = 0;
};

struct drwFontFamily {
  uint16_t key = 0;
  uint8_t technology = 0;  // 0: the family cannot be drawn
  uint8_t extra = 0;
  std::vector<drwFontVariant> variants;
};

struct drwFontList {
  std::vector<drwTechnology> technologies;
  std::vector<drwFontFamily> families;
  drwStringTable keys;
  drwStringTable names;
};

constexpr int kMaxTechnologies = 10;
constexpr int kVariantBytes = 29;

// The module's loaded list, or null.
drwFontList* drwLoadedFontList();
// Parses a "GSFL" block (a global memory handle); 1 when loaded.
int drwLoadFontList(HGLOBAL block);
void drwUnloadFontList();
// Serialises a list into a new "GSFL" block; 0 when out of memory.
HGLOBAL drwWriteFontList(const drwFontList& list);
// Parses "GSFL" bytes into a list; false on a short or damaged block.
bool drwParseFontList(const uint8_t* data, size_t size, drwFontList& list);
// Builds the list from "FONTS.VKI" or from the installed fonts; 1.
int drwBuildFontList(HGLOBAL* out);
// Adds one variant while building (names as the fonts give them).
void drwAddFontVariant(drwFontList& list, const std::string& family, const std::string& style,
                       const std::string& face, const std::string& full, uint8_t technology);
// Sorts keys and variants and strips the technology byte from the keys.
void drwFinishFontList(drwFontList& list);
// (font, style) bytes of a face for the font map; (0, 0) when not found.
void drwFindFontVariant(const char* faceName, uint8_t key, uint8_t* font, uint8_t* style);
// The family and variant a (font, style) pair names, or null.
drwFontFamily* drwFontFamilyOf(uint8_t font, uint8_t style, drwFontVariant** variant);
