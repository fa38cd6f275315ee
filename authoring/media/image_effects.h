// The effects of the Image Processing dialog: the parameter block its
// panels edit, the 32 effects with their names, panels and the arguments
// each hands the utility library's effect function, and that call on a
// picture (a custom texture read and made grey for the texture map).
#pragma once

#include <platform/types.h>
#include <qndul50/dibclass.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The fields of the parameter block by their index; 1-5 hold the call the
// last preview made (type, kind, parameter, extra 1, extra 2).
enum ImageEffectField : int {
  kEffectSelected = 0,
  kEffectCallType = 1,
  kEffectCallKind = 2,
  kEffectCallParameter = 3,
  kEffectCallExtra1 = 4,
  kEffectCallExtra2 = 5,
  kEmbossDepth = 6,
  kEmbossDirection = 7,
  kEmbossExtra = 8,
  kTintForeground = 9,
  kTintBackground = 10,
  kMinimumSize = 11,
  kMaximumSize = 12,
  kMedianSize = 13,
  kBrightnessSpare = 14,
  kGammaLow = 16,  // with 17 one 64-bit floating-point value
  kBrightness = 18,
  kContrast = 19,
  kMosaicSize = 20,
  kRadialSegments = 21,
  kRadialSize = 22,
  kDiffuseScatter = 23,
  kRippleXCycles = 24,
  kRippleYCycles = 25,
  kRippleXAmplitude = 26,
  kRippleYAmplitude = 27,
  kSwirlAngle = 28,
  kSlatWidth = 29,
  kPincushionPinch = 30,
  kBarrelDegree = 31,
  kShatterMinimum = 32,
  kShatterMaximum = 33,
  kShatterShift = 34,
  kMeltHeat = 35,
  kSpinRate = 36,
  kOilBrushSize = 37,
  kBevelThickness = 38,
  kBevelHighlight = 39,
  kBevelDirection = 40,
  kTexturePatternIndex = 41,  // -1: a custom file
  kTexturePattern = 42,       // 1-based built-in pattern, 0 a custom file
  kTextureDepth = 43,
  kTextureLevel = 44,
  kTexturePatternCount = 45,
};

// The dialog's parameter block: 46 signed 32-bit fields, copied whole.
struct ImageEffectParams {
  std::array<int32_t, 46> field{};

  int32_t& operator[](int index) { return field[static_cast<size_t>(index)]; }
  int32_t operator[](int index) const { return field[static_cast<size_t>(index)]; }
  double Gamma() const;
  void SetGamma(double gamma);
};
static_assert(sizeof(ImageEffectParams) == 184);

ImageEffectParams DefaultImageEffectParams();

constexpr int kImageEffectCount = 32;
constexpr int kTextureMapEffect = 31;

struct ImageEffectEntry {
  UINT name;   // string id
  UINT panel;  // dialog template of its parameter panel
};
// The effect of the index, 0 to 31.
const ImageEffectEntry& GetImageEffect(int effect);

// Clears fields 1-5 and sets them to the call of the effect, from its
// parameter fields.
void ComputeEffectCall(ImageEffectParams& params, int effect);

// The call as the effect function takes it, the texture map's completed:
// `mask` owns the grey block a custom texture lends it. Type 0: nothing to do.
struct ImageEffectCall {
  LONG type = 0;
  LONG kind = 0;
  LONG_PTR a = 0;
  LONG b = 0;
  LONG c = 0;
  std::vector<BYTE> mask;
};
// The call of fields 1-5; a custom texture (kind -1) is read from
// `customFile`, and an empty name or a file that cannot be read skips it.
ImageEffectCall CompleteEffectCall(const ImageEffectParams& params, const std::string& customFile);

// One grey byte per pixel of a 24-bit picture made grey, the rows padded to
// a multiple of 4 bytes, bottom row first as the picture holds them.
std::vector<BYTE> GreyMask(const bxCDib& grey);

// The effect of fields 1-5 applied to the whole of `source` into `target`;
// FALSE, `target` untouched, when the call is skipped (a custom texture not
// read), and FALSE when the source is no 24-bit picture.
BOOL ApplyImageEffect(const bxCDib& source, bxCDib& target, const ImageEffectParams& params,
                      const std::string& customFile);
