// The effects' arguments as the dialog's parameters give them, and the
// texture map's grey mask read from a picture file.
#include "media/image_effects.h"

#include <platform/core.h>
#include <qndul50/dib.h>
#include <qndul50/effects.h>
#include <qndul50/imagefiles.h>
#include <qndul50/streams.h>

#include <cstring>

namespace {

// Names (strings 62000 on) and panel templates, by effect index.
constexpr std::array<ImageEffectEntry, kImageEffectCount> kEffects{{
    {62000, 845}, {62001, 845}, {62002, 845}, {62003, 845}, {62004, 845}, {62005, 845}, {62006, 845},
    {62007, 846}, {62008, 845}, {62009, 845}, {62029, 858}, {62010, 845}, {62011, 845}, {62012, 848},
    {62013, 863}, {62014, 864}, {62015, 849}, {62016, 850}, {62017, 851}, {62018, 845}, {62019, 852},
    {62020, 853}, {62021, 854}, {62022, 855}, {62023, 856}, {62024, 857}, {62025, 847}, {62026, 859},
    {62027, 860}, {62028, 861}, {62030, 865}, {62031, 862},
}};

// The kernel of each convolution effect (effects 0-6).
constexpr std::array<int32_t, 7> kConvolutionKernels{0, 1, 3, 6, 7, 9, 11};

struct Call {
  int32_t type, kind = 0, parameter = 0, extra1 = 0, extra2 = 0;
};

// Translates an effect index into the arguments of bxApplyDibEffect; what kind, parameter and the
// extras mean changes with type. Effects 0 to 6 share the convolution and differ by kernel, so
// effect 3 gives kernel 6. Values a case does not name are 0, and an index without a case gives
// type 0, nothing to do.
Call CallOf(const ImageEffectParams& p, int effect) {
  if (effect >= 0 && effect <= 6) return {BXFX_CONVOLVE, kConvolutionKernels[static_cast<size_t>(effect)]};
  switch (effect) {
    case 7: return {BXFX_EMBOSS, p[kEmbossDepth], p[kEmbossDirection], p[kEmbossExtra]};
    case 8: return {BXFX_BLUR};
    case 9: return {BXFX_COLORIZE, 0xFFFFFF, 0};
    case 10: return {BXFX_COLORIZE, p[kTintForeground], p[kTintBackground]};
    case 11: return {BXFX_INVERT};
    case 12: return {BXFX_SOLARIZE};
    case 13: return {BXFX_MINMAX, p[kMinimumSize], 0};
    case 14: return {BXFX_MINMAX, p[kMaximumSize], 1};
    case 15: return {BXFX_MEDIAN, p[kMedianSize]};
    // Contrast travels as kind and brightness as parameter. Gamma goes over in whole hundredths
    // with the rest cut off, so 1.0 becomes 100.
    case 16: return {BXFX_TONECURVE, p[kContrast], p[kBrightness], 0, static_cast<int32_t>(p.Gamma() * 100)};
    case 17: return {BXFX_DISTORT, BXFX_DISTORT_MOSAIC, p[kMosaicSize]};
    // Size and segment count share one value, size in the high word: the defaults 5 and 40 give
    // 0x00050028. The mask keeps the segment count from spilling into the size.
    case 18:
      return {BXFX_DISTORT, BXFX_DISTORT_POLARMOSAIC,
              static_cast<int32_t>((static_cast<uint32_t>(p[kRadialSize]) << 16) | (p[kRadialSegments] & 0xFFFF))};
    case 19: return {BXFX_DISTORT, BXFX_DISTORT_POLARMAP};
    case 20: return {BXFX_DISTORT, BXFX_DISTORT_JITTER, p[kDiffuseScatter]};
    case 21: {
      // Each ripple setting is cut to 8 bits; shifting it unsigned lets the top byte reach the
      // sign bit. The defaults 32, 4, 16 and 8 pack into 0x08100420.
      const auto byte = [](int32_t v, int shift) { return static_cast<uint32_t>(v & 0xFF) << shift; };
      return {BXFX_DISTORT, BXFX_DISTORT_WAVES,
              static_cast<int32_t>(byte(p[kRippleXCycles], 0) | byte(p[kRippleYAmplitude], 8) |
                                   byte(p[kRippleYCycles], 16) | byte(p[kRippleXAmplitude], 24))};
    }
    case 22: return {BXFX_DISTORT, BXFX_DISTORT_TWIRL, p[kSwirlAngle]};
    case 23: return {BXFX_DISTORT, BXFX_DISTORT_SHIFT, p[kSlatWidth]};
    // Pincushion and barrel are one distortion that meets at 100 when the setting is 0. A pinch of
    // 50 gives 50 * 60 / 100 + 40 = 70, and a barrel degree of 30 gives 90 + 100 = 190.
    case 24: return {BXFX_DISTORT, BXFX_DISTORT_PINCH, MulDiv(100 - p[kPincushionPinch], 60, 100) + 40};
    case 25: return {BXFX_DISTORT, BXFX_DISTORT_PINCH, MulDiv(p[kBarrelDegree], 300, 100) + 100};
    case 26:
      return {BXFX_DISTORT, BXFX_DISTORT_RANDOMTILES, p[kShatterMinimum], p[kShatterMaximum], p[kShatterShift]};
    case 27: return {BXFX_DISTORT, BXFX_DISTORT_MELT, p[kMeltHeat]};
    case 28: return {BXFX_DISTORT, BXFX_DISTORT_RADIALMELT, p[kSpinRate]};
    case 29: return {BXFX_DISTORT, BXFX_DISTORT_MODE, p[kOilBrushSize]};
    case 30:
      return {BXFX_DISTORT, BXFX_DISTORT_BEVEL, p[kBevelThickness], p[kBevelHighlight], p[kBevelDirection]};
    // Patterns count from 1, so the custom file's 0 becomes kind -1, which CompleteEffectCall
    // tests for. The level is turned round onto 0 to 255: level 100 gives 0, level 50 gives 127,
    // level 0 gives 255.
    case kTextureMapEffect:
      return {BXFX_PATTERN, p[kTexturePattern] - 1, 0, p[kTextureDepth], (100 - p[kTextureLevel]) * 255 / 100};
    default: return {0};
  }
}

// The picture of a file as a 24-bit DIB; empty when it cannot be read.
bxCDib ReadPicture(const std::string& file) {
  bxCDib picture;
  std::string name = file;
  const LONG stream = bxOpenEx(name.data(), BXF_READ);
  if (stream == -1) return picture;
  bxImageRequest request{};
  request.flags = BXIR_PICTURE | BXIR_INFO;
  const LONG answer = bxGetFileImage(stream, &request);
  bxClose(stream, nullptr);
  if (answer != BXIR_OK || !request.dib) {
    // The stream is already closed on either outcome, but a refused answer can still carry a
    // block, which has to be freed here.
    if (request.dib) bxFreeDibBlock(request.dib);
    return picture;
  }
  if (bxPackedDib wide = bxConvertDib(request.dib, 0, BXCONV_TO24)) picture.Attach(GlobalHandle(wide), 0);
  return picture;
}

}  // namespace

double ImageEffectParams::Gamma() const {
  double gamma = 0;
  std::memcpy(&gamma, &field[kGammaLow], sizeof gamma);
  return gamma;
}

void ImageEffectParams::SetGamma(double gamma) { std::memcpy(&field[kGammaLow], &gamma, sizeof gamma); }

// Fields not in the table stay 0 from the block's initializer, the call fields 1 to 5 among them,
// so a new block has call type 0 until ComputeEffectCall runs. Gamma has its own setter because it
// fills two fields.
ImageEffectParams DefaultImageEffectParams() {
  ImageEffectParams p;
  const std::array<std::pair<int, int32_t>, 38> defaults{{
      {kEmbossDepth, 3},      {kEmbossDirection, 2},   {kEmbossExtra, 127},       {kTintForeground, 0xFFFFFF},
      {kMinimumSize, 4},      {kMaximumSize, 4},       {kMedianSize, 4},          {kBrightness, 50},
      {kContrast, 50},        {kMosaicSize, 8},        {kRadialSegments, 40},     {kRadialSize, 5},
      {kDiffuseScatter, 8},   {kRippleXCycles, 32},    {kRippleYCycles, 16},      {kRippleXAmplitude, 8},
      {kRippleYAmplitude, 4}, {kSwirlAngle, 360},      {kSlatWidth, 16},          {kPincushionPinch, 50},
      {kBarrelDegree, 30},    {kShatterMinimum, 5},    {kShatterMaximum, 15},     {kShatterShift, 10},
      {kMeltHeat, 10},        {kSpinRate, 30},         {kOilBrushSize, 3},        {kBevelThickness, 10},
      {kBevelHighlight, 64},  {kBevelDirection, 1},    {kTexturePatternIndex, 0}, {kTexturePattern, 1},
      {kTextureDepth, 50},    {kTextureLevel, 50},     {kTintBackground, 0},      {kEffectSelected, 0},
      {kBrightnessSpare, 0},  {kTexturePatternCount, 0},
  }};
  for (const auto& [index, value] : defaults) p[index] = value;
  p.SetGamma(1.0);
  return p;
}

// An index out of range falls back to entry 0, so the reference is valid for any input;
// ComputeEffectCall gives type 0 for the same index instead.
const ImageEffectEntry& GetImageEffect(int effect) {
  return kEffects[static_cast<size_t>(effect >= 0 && effect < kImageEffectCount ? effect : 0)];
}

// Has to run again after a setting changes, since CompleteEffectCall reads fields 1 to 5 and not
// the settings behind them.
void ComputeEffectCall(ImageEffectParams& params, int effect) {
  const Call call = CallOf(params, effect);
  params[kEffectCallType] = call.type;
  params[kEffectCallKind] = call.kind;
  params[kEffectCallParameter] = call.parameter;
  params[kEffectCallExtra1] = call.extra1;
  params[kEffectCallExtra2] = call.extra2;
  if (effect == 16) params[kBrightnessSpare] = 0;
}

std::vector<BYTE> GreyMask(const bxCDib& grey) {
  const SIZE size = grey.GetDimensions();
  // Width rounded up to a multiple of 4: a row of 5 pixels takes 8 bytes, and the spare 3 stay 0.
  const size_t stride = (static_cast<size_t>(size.cx) + 3) & ~size_t{3};
  std::vector<BYTE> mask(stride * static_cast<size_t>(size.cy));
  for (LONG y = 0; y < size.cy; ++y) {
    const BYTE* row = bxDibXY(grey.GetDib(), 0, y);
    // The three bytes of a grey pixel are equal, so the first stands for the pixel.
    for (LONG x = 0; x < size.cx; ++x) mask[static_cast<size_t>(y) * stride + static_cast<size_t>(x)] = row[x * 3];
  }
  return mask;
}

ImageEffectCall CompleteEffectCall(const ImageEffectParams& params, const std::string& customFile) {
  ImageEffectCall call;
  call.type = params[kEffectCallType];
  call.kind = params[kEffectCallKind];
  call.a = params[kEffectCallParameter];
  call.b = params[kEffectCallExtra1];
  call.c = params[kEffectCallExtra2];
  if (call.type != BXFX_PATTERN) return call;
  // Depth is taken out before b is overwritten and becomes the low word of c, under the inverted
  // level: level 50 and depth 50 give 0x007F0032.
  const LONG depth = call.b;
  call.c = static_cast<LONG>((static_cast<uint32_t>(call.c) << 16) | (static_cast<uint32_t>(depth) & 0xFFFF));
  if (call.kind >= 0) {
    call.a = 0;
    call.b = 0;
    return call;
  }
  const bxCDib picture = customFile.empty() ? bxCDib{} : ReadPicture(customFile);
  bxCDib grey;
  // The colorize arguments are those of effect 9. An unreadable file or a failed conversion turns
  // the call into type 0, so ApplyImageEffect leaves its target alone.
  if (!picture.GetDib() || !bxApplyDibEffect(&picture, &grey, nullptr, BXFX_COLORIZE, 0xFFFFFF, 0, 0, 0)) {
    call.type = 0;
    return call;
  }
  const SIZE size = grey.GetDimensions();
  call.mask = GreyMask(grey);
  // The pointer leads into the call's own mask. Returning or moving the call keeps that buffer,
  // but a copy would still point into the mask of the call it was copied from.
  call.a = reinterpret_cast<LONG_PTR>(call.mask.data());
  // Height in the high word, width in the low: 200 by 100 pixels give 0x006400C8.
  call.b = static_cast<LONG>((static_cast<uint32_t>(size.cy) << 16) | (static_cast<uint32_t>(size.cx) & 0xFFFF));
  return call;
}

BOOL ApplyImageEffect(const bxCDib& source, bxCDib& target, const ImageEffectParams& params,
                      const std::string& customFile) {
  const ImageEffectCall call = CompleteEffectCall(params, customFile);
  if (call.type == 0) return FALSE;
  return bxApplyDibEffect(&source, &target, nullptr, call.type, call.kind, call.a, call.b, call.c);
}
