// The settings new text and Apply Bevel start from: the font, the extrusion
// depth and the bevel. The program keeps a default set and the current one;
// every new scene starts again from the defaults.
#pragma once

#include <cstdint>
#include <string>

#include "solids/apply_bevel.h"

struct TextSettings {
  std::string faceName = "DejaVu Sans";
  double pointSize = 12.0;
  std::int32_t weight = 400;
  std::int32_t italic = 0;
  float depth = 10.0f;
  // The gallery's built-in style and how it is applied.
  std::int32_t bevelStyle = 0;
  BevelStyle bevel{};
  float bevelSize = 2.0f;
  std::int32_t twoSided = 0;
  std::int32_t separateParts = 0;
};

extern TextSettings DefaultTextSettings;
extern TextSettings CurrentTextSettings;

// Copies the default text, extrusion and bevel settings into the current ones.
void ApplyDefaultTextSettings();
// Where the default bevel's profile comes from: the program's built-in bevel
// presets. While none is installed the default bevel keeps the profile it has.
class BevelProfileSource {
 public:
  virtual ~BevelProfileSource() = default;
  // Fills the profile of preset `item` into the record; 1.
  virtual int GetProfile(int item, BevelStyle* style) = 0;
};
// Null removes the source.
void InstallBevelProfileSource(BevelProfileSource* source);

// Start-up: the default bevel takes its preset's profile, scaled to
// the default size and depth. 0; -1 when a default is unusable (then a plain
// one-layer extrusion of depth 10 stands in).
int PrepareExtrusionDefaults();
