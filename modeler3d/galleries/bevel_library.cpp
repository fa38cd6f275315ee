/*
 * Turns an item number into a bevel: GetProfile writes the outline as angle and length segments,
 * and GetSize gives its depth and width. Both choose by item number alone, so they can be called
 * in either order. An item outside 0 to 11 still gets a straight side and a size, which is why
 * both answer 1 for it too.
 */
#include "galleries/bevel_library.h"

#include "geometry/units.h"

BevelLibrary TheBevelLibrary;

namespace {

// The bevel geometry knows a vertical step by exactly this angle.
constexpr float kVertical = -1.5708f;
constexpr float kDiagonal = -0.785398f;
// -85, -75, ... -5 degrees: nine equal chords round a quarter circle.
constexpr float kRoundAngles[9] = {-1.48354f, -1.30899f, -1.13446f, -0.95993f, -0.78540f,
                                   -0.61087f, -0.43634f, -0.26180f, -0.08725f};
// 2 x 1.875 x sin 5 degrees: the ten-degree chord of a circle of radius 1.875.
constexpr float kRoundChord = 0.326835f;

struct PresetSize {
  float depth;
  float width;
};
constexpr PresetSize kSizes[12] = {{0.5f, 0.25f}, {1, 0.5f}, {2, 1}, {4, 2}, {1, 0},       {8, 4},
                                   {4, 0},        {8, 4},    {0.5f, 0.25f}, {1, 0.5f}, {2, 1}, {4, 2}};
constexpr PresetSize kOtherSize = {6, 0};

}  // namespace

int BevelLibrary::GetProfile(int item, BevelSettings* settings) {
  settings->partMode = 1;
  settings->bothSides = 0;
  settings->reserved = 0;
  BevelProfileEntry* segment = settings->bevel_outlinePt;
  if (item == 0 || item == 1 || item == 2 || item == 3 || item == 5) {
    settings->bevel_numLayers = 2;
    segment[0] = {kVertical, 4.0f};
    segment[1] = {kDiagonal, 2.0f};
  } else if (item >= 7 && item <= 11) {
    settings->bevel_numLayers = 10;
    segment[0] = {kVertical, 4.0f};
    for (int i = 0; i < 9; ++i) segment[i + 1] = {kRoundAngles[i], kRoundChord};
  } else {
    // Items 4 and 6 land here too, matching their preset width of 0.
    settings->bevel_numLayers = 1;
    segment[0] = {kVertical, 6.0f};
  }
  return 1;
}

int BevelLibrary::GetSize(int item, float size[4]) const {
  const PresetSize preset = item >= 0 && item < 12 ? kSizes[item] : kOtherSize;
  // At ModelScale 1, item 3 becomes 4 / 40 = 0.1 deep and 2 / 40 = 0.05 wide.
  const float s = ModelScale * 40.0f;
  size[0] = preset.depth / s;
  size[1] = preset.width / s;
  size[2] = 0.0f;
  size[3] = 0.0f;
  return 1;
}
