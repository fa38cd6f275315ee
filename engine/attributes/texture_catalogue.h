// The procedural textures the texture module offers: built once from its
// handlers, kept until the engine frees it.
#pragma once

#include <qndul50/crt_rand.h>

#include <array>
#include <string>
#include <vector>

#include "model/records.h"

struct TextureParameter {
  WORD code;
  BYTE flags;  // bit 0: may be randomised
  BYTE kind;   // 1 a real value, else a whole number
  double defaultValue;
  double minimum;
  double maximum;
  double third;
  double fourth;
  std::string name;
};

struct TextureEntry {
  WORD number;
  std::string name;
  std::vector<TextureParameter> parameters;
  std::array<std::vector<qxTextureStop>, 2> tables;
};

// Loads the catalogue on first use: 0, 1 when the module's call table
// cannot be bound, 19 when the handlers' answers cannot be used (the next
// call tries again).
LONG texLoadCatalogue();
// The entry of a texture number; null when the catalogue lacks it.
const TextureEntry* texCatalogueEntry(WORD number);
void texFreeCatalogue();
// The generator that randomises texture parameters.
qnd::dib::CrtRand& texRandom();
