// The Image Processing effects' arguments from the parameter block, the
// texture map's completion (built-in patterns, a custom picture made grey
// into a mask of padded rows) and the call on a picture.
#include "media/image_effects.h"

#include <platform/afx/file.h>
#include <qndul50/dib.h>
#include <qndul50/effects.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

// One effect and the five numbers expected for it. An empty set leaves the default parameters.
struct CallCase {
  const char* name;
  int effect;
  std::function<void(ImageEffectParams&)> set;
  std::array<int32_t, 5> call;  // type, kind, parameter, extra 1, extra 2
};

// The less plain values: gamma is passed in hundredths, so 0.15 gives 15. The pincushion runs from
// 100 down to 40 and the barrel from 100 up to 400, both through the same kind of distortion. The
// texture level is turned round and scaled to 255: level 20 leaves 80 of 100, which is 204.
TEST(ImageEffects, EachEffectsCallComesFromItsFields) {
  const std::vector<CallCase> cases = {
      {"sharpen light", 0, {}, {BXFX_CONVOLVE, 0, 0, 0, 0}},
      {"out of focus", 6, {}, {BXFX_CONVOLVE, 11, 0, 0, 0}},
      {"emboss from depth, direction and its extra value", 7, {}, {BXFX_EMBOSS, 3, 2, 127, 0}},
      {"gray scale", 9, {}, {BXFX_COLORIZE, 0xFFFFFF, 0, 0, 0}},
      {"tint", 10, [](ImageEffectParams& p) { p[kTintForeground] = 0x123456; }, {BXFX_COLORIZE, 0x123456, 0, 0, 0}},
      {"maximum", 14, [](ImageEffectParams& p) { p[kMaximumSize] = 5; }, {BXFX_MINMAX, 5, 1, 0, 0}},
      {"gamma 0.15 passes 15", 16, [](ImageEffectParams& p) { p.SetGamma(0.15); }, {BXFX_TONECURVE, 50, 50, 0, 15}},
      {"radial mosaic packs segments low, size high", 18, {}, {BXFX_DISTORT, BXFX_DISTORT_POLARMOSAIC, (5 << 16) | 40, 0, 0}},
      {"ripple packs X cycles, Y amplitude, Y cycles, X amplitude", 21,
       [](ImageEffectParams& p) {
         // Four different values show where each byte goes: X cycles lowest, then Y amplitude, Y
         // cycles, and X amplitude on top, which makes 0x04030201.
         p[kRippleXCycles] = 1;
         p[kRippleYAmplitude] = 2;
         p[kRippleYCycles] = 3;
         p[kRippleXAmplitude] = 4;
       },
       {BXFX_DISTORT, BXFX_DISTORT_WAVES, 0x04030201, 0, 0}},
      {"swirl backwards", 22, [](ImageEffectParams& p) { p[kSwirlAngle] = -1440; }, {BXFX_DISTORT, 6, -1440, 0, 0}},
      {"pincushion 0", 24, [](ImageEffectParams& p) { p[kPincushionPinch] = 0; }, {BXFX_DISTORT, 8, 100, 0, 0}},
      {"pincushion 100", 24, [](ImageEffectParams& p) { p[kPincushionPinch] = 100; }, {BXFX_DISTORT, 8, 40, 0, 0}},
      {"barrel 0", 25, [](ImageEffectParams& p) { p[kBarrelDegree] = 0; }, {BXFX_DISTORT, 8, 100, 0, 0}},
      {"barrel 100", 25, [](ImageEffectParams& p) { p[kBarrelDegree] = 100; }, {BXFX_DISTORT, 8, 400, 0, 0}},
      {"shatter", 26, {}, {BXFX_DISTORT, BXFX_DISTORT_RANDOMTILES, 5, 15, 10}},
      {"bevel", 30, {}, {BXFX_DISTORT, BXFX_DISTORT_BEVEL, 10, 64, 1}},
      {"texture map, a built-in pattern, level 20", 31, [](ImageEffectParams& p) { p[kTextureLevel] = 20; },
       {BXFX_PATTERN, 0, 0, 50, 204}},
      {"texture map, a custom file", 31, [](ImageEffectParams& p) { p[kTexturePattern] = 0; },
       {BXFX_PATTERN, -1, 0, 50, 127}},
  };
  for (const CallCase& c : cases) {
    SCOPED_TRACE(c.name);
    ImageEffectParams p = DefaultImageEffectParams();
    // Effects that take no parameter expect 0 here, so the calculation has to clear the field and
    // not just leave it alone.
    p[kEffectCallParameter] = 77;  // a leftover of an earlier call
    // Calling an empty std::function throws, so cases without changes are passed over.
    if (c.set) c.set(p);
    ComputeEffectCall(p, c.effect);
    EXPECT_EQ((std::array<int32_t, 5>{p[1], p[2], p[3], p[4], p[5]}), c.call);
  }
}

TEST(ImageEffects, DefaultsAndTheEffectTable) {
  const ImageEffectParams p = DefaultImageEffectParams();
  EXPECT_DOUBLE_EQ(p.Gamma(), 1.0);
  EXPECT_EQ(p[kEmbossExtra], 127);
  EXPECT_EQ(p[kTintForeground], 0xFFFFFF);
  EXPECT_EQ(p[kTexturePattern], 1);
  EXPECT_EQ(GetImageEffect(10).name, 62029u);
  EXPECT_EQ(GetImageEffect(10).panel, 858u);
  EXPECT_EQ(GetImageEffect(kTextureMapEffect).panel, 862u);
}

// The calculation leaves depth and level in separate fields, and the completion packs them: level
// 127 in the high word and depth 50 in the low one, 8323122 in all. Pattern 3 becomes kind 2,
// because the fields count from 1 and the call from 0.
TEST(ImageEffects, ABuiltInPatternTakesDepthAndLevelInItsLastArgument) {
  ImageEffectParams p = DefaultImageEffectParams();
  p[kTexturePattern] = 3;
  ComputeEffectCall(p, kTextureMapEffect);
  const ImageEffectCall call = CompleteEffectCall(p, "");
  EXPECT_EQ(call.type, BXFX_PATTERN);
  EXPECT_EQ(call.kind, 2);
  EXPECT_EQ(call.a, 0);
  EXPECT_EQ(call.b, 0);
  EXPECT_EQ(call.c, (127 << 16) | 50);
}

// A 24-bit picture of one colour, its bytes in the order blue, green, red. The packed memory is
// handed to the returned picture and is not freed here.
bxCDib Picture(LONG width, LONG height, BYTE blue, BYTE green, BYTE red) {
  bxCDib dib;
  bxPackedDib packed = bxCreateDib(24, width, height);
  for (LONG y = 0; y < height; ++y)
    for (LONG x = 0; x < width; ++x) {
      BYTE* pixel = bxDibXY(packed, x, y);
      pixel[0] = blue;
      pixel[1] = green;
      pixel[2] = red;
    }
  dib.Attach(GlobalHandle(packed), 0);
  return dib;
}

TEST(ImageEffects, ACustomTextureOfOddWidthGivesAGreyMaskOfPaddedRows) {
  const std::string file = (std::filesystem::path(std::getenv("QND_TEST_TMP")) / "texture.bmp").string();
  {
    const bxCDib texture = Picture(5, 3, 200, 200, 200);
    // The enclosing block closes the file before the effect reads it back.
    CFile out(file.c_str(), CFile::modeCreate | CFile::modeWrite);
    ASSERT_TRUE(texture.WriteBmp(&out));
  }
  ImageEffectParams p = DefaultImageEffectParams();
  p[kTexturePattern] = 0;
  p[kTexturePatternIndex] = -1;
  ComputeEffectCall(p, kTextureMapEffect);
  const ImageEffectCall call = CompleteEffectCall(p, file);
  EXPECT_EQ(call.type, BXFX_PATTERN);
  EXPECT_EQ(call.kind, -1);
  // Height in the high word and width in the low one, 196613. The width is the picture's 5 and not
  // the padded 8, so the reader has to work out the row length itself.
  EXPECT_EQ(call.b, (3 << 16) | 5) << "the true width";
  ASSERT_EQ(call.mask.size(), 8u * 3u) << "rows padded to 4 bytes";
  // The call points into its own mask, so the address holds only as long as this call and its mask
  // exist.
  EXPECT_EQ(call.a, reinterpret_cast<LONG_PTR>(call.mask.data()));
  EXPECT_EQ(call.mask[0], 200);
  EXPECT_EQ(call.mask[4], 200);
  // A row has pixels in bytes 0 to 4 and padding in 5 to 7.
  EXPECT_EQ(call.mask[5], 0) << "padding";

  // No file, or one that is no picture: the effect is skipped, the target
  // left as it was.
  EXPECT_EQ(CompleteEffectCall(p, "").type, 0);
  EXPECT_EQ(CompleteEffectCall(p, file + ".missing").type, 0);
  const bxCDib source = Picture(4, 4, 1, 2, 3);
  // Made in another size than the source, so that a target replaced in spite of the failure would
  // show in its width.
  bxCDib target = Picture(2, 2, 9, 9, 9);
  EXPECT_FALSE(ApplyImageEffect(source, target, p, file + ".missing"));
  EXPECT_EQ(target.GetDimensions().cx, 2);
}

TEST(ImageEffects, AppliedToAPictureAsTheLibrarysFunctionMakesIt) {
  const bxCDib source = Picture(16, 16, 10, 120, 240);
  ImageEffectParams p = DefaultImageEffectParams();
  // Fills in the call fields that ApplyImageEffect works from, so it has to come first.
  ComputeEffectCall(p, 11);  // Negative
  bxCDib target;
  ASSERT_TRUE(ApplyImageEffect(source, target, p, ""));
  const BYTE* pixel = bxDibXY(target.GetDib(), 3, 3);
  // Each channel is 255 less the source's: 10 gives 245, 120 gives 135 and 240 gives 15. Three
  // different values also show that the channels are not swapped.
  EXPECT_EQ(pixel[0], 245);
  EXPECT_EQ(pixel[1], 135);
  EXPECT_EQ(pixel[2], 15);
}

}  // namespace
