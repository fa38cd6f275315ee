// Pixels that a surface covers in part, or covers with a transparent
// surface: per pixel a depth-sorted list of fragments, composited over the
// stored pixel by sample count when the row is done; and the depth fog.
#pragma once

#include <cstdint>

#include "raster/raster_memory.h"

// Render settings read by the resolve and the fog. Near and far are the
// depths at normalised fog depth 0 and 65536 (times the depth constant with
// a parallel camera); colour is four 8.8 values.
struct FogSettings {
  std::uint8_t on;
  double start;
  double end;
  double strength;
  double nearDepth;
  double farDepth;
  double depthConstant;
  std::uint16_t colour[4];
};
extern FogSettings Fog;
// On: transparent fragments show what lies behind them in the picture.
extern std::uint8_t SeeThroughOption;
// The background picture's row (4 bytes a pixel) for fragments marked to
// composite over it; NULL without one.
extern const std::uint8_t* BackgroundPictureRow;

struct FogRamp {
  std::int32_t start;
  std::int32_t end;
  std::int32_t startStrength;
  std::int32_t endStrength;
  std::int32_t length;
  std::int32_t strengthChange;
  std::uint8_t colour[4];
};
extern FogRamp TheFogRamp;
inline constexpr std::int32_t kNoFog = 65536;
inline constexpr int kFogDarken = 0x8000;

struct FragmentAccumulator {
  std::int32_t sum[4];
  std::uint16_t depth;
};

void AddPixelFragment(int pixel, std::uint16_t mask, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                      std::uint8_t transparency, std::uint16_t depth, std::uint8_t highlightRed,
                      std::uint8_t highlightGreen, std::uint8_t highlightBlue, std::uint16_t fogFlag,
                      std::uint16_t surfaceId, int coverageOnly, int backgroundMark);
void ResolveFragmentRow();
void CompositeFragments(std::uint16_t samples, FragmentAccumulator* accumulator, RecordLink* list, int pixel,
                        std::uint16_t storedDepth);
void SetupFogRamp();
// Fogs count pixels (low 14 bits of countAndMode) of 4 bytes with one fog
// depth; kFogDarken darkens toward black instead.
void ApplyFogRun(std::uint8_t* pixels, std::uint16_t fogDepth, int countAndMode);
// Samples set in a 16-bit coverage mask.
int SampleCount(std::uint16_t mask);
