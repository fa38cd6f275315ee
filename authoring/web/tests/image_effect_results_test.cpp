// Every effect of the Image Processing dialog with its default parameters,
// applied as the dialog applies it to a 16 x 16 picture: the 32 results,
// four times their size in a sheet of 8 by 4 in the effects' order, against their
// reviewed picture.
#include <platform/memory.h>
#include <qndul50/dib.h>
#include <qndul50/dibclass.h>

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "media/image_effects.h"

namespace image_effect_results_test {

constexpr int kSide = 16;
constexpr int kZoom = 4;
constexpr int kColumns = 8;
constexpr int kGap = 2;
constexpr int kCell = kSide * kZoom + kGap;

// A 16 x 16 picture: red across, blue down, a white diagonal and a black
// square, so that blurs, edges, distortions and colour changes all show.
bxCDib SourcePicture() {
  bxCDib dib;
  bxPackedDib packed = bxCreateDib(24, kSide, kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      BYTE* p = bxDibXY(packed, x, y);
      const bool diagonal = x == y || x == y + 1;
      const bool square = x >= 10 && x < 14 && y >= 2 && y < 6;
      p[2] = diagonal ? 255 : square ? 0 : static_cast<BYTE>(x * 16);
      p[1] = diagonal ? 255 : square ? 0 : 64;
      p[0] = diagonal ? 255 : square ? 0 : static_cast<BYTE>(y * 16);
    }
  dib.Attach(GlobalHandle(packed), 0);
  return dib;
}

// The sheet as a bottom-up 24-bit BMP file.
void WriteSheet(const std::string& path, const std::vector<BYTE>& rgb, int width, int height) {
  const int stride = (width * 3 + 3) & ~3;
  const auto le = [](std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  std::ofstream out(path, std::ios::binary);
  out.write("BM", 2);
  le(out, 54 + stride * height, 4);
  le(out, 0, 4);
  le(out, 54, 4);
  for (uint32_t v : {40u, static_cast<uint32_t>(width), static_cast<uint32_t>(height)}) le(out, v, 4);
  le(out, 1, 2);
  le(out, 24, 2);
  for (int i = 0; i < 6; ++i) le(out, 0, 4);
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const BYTE* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
      out.put(static_cast<char>(p[2])).put(static_cast<char>(p[1])).put(static_cast<char>(p[0]));
    }
    for (int pad = width * 3; pad < stride; ++pad) out.put(0);
  }
}

TEST(ImageEffectResults, EachEffectOnASixteenPixelPictureAsReviewed) {
  const bxCDib source = SourcePicture();
  const int width = kColumns * kCell + kGap;
  const int height = (kImageEffectCount / kColumns) * kCell + kGap;
  std::vector<BYTE> sheet(static_cast<size_t>(width) * height * 3, 160);
  for (int effect = 0; effect < kImageEffectCount; ++effect) {
    SCOPED_TRACE(effect);
    ImageEffectParams params = DefaultImageEffectParams();
    ComputeEffectCall(params, effect);
    bxCDib result;
    ASSERT_TRUE(ApplyImageEffect(source, result, params, ""));
    ASSERT_EQ(result.GetDimensions().cx, kSide);
    const int left = kGap + (effect % kColumns) * kCell;
    const int top = kGap + (effect / kColumns) * kCell;
    for (int y = 0; y < kSide * kZoom; ++y)
      for (int x = 0; x < kSide * kZoom; ++x) {
        const BYTE* p = bxDibXY(result.GetDib(), x / kZoom, y / kZoom);
        BYTE* q = &sheet[(static_cast<size_t>(top + y) * width + left + x) * 3];
        q[0] = p[2];
        q[1] = p[1];
        q[2] = p[0];
      }
  }
  const std::filesystem::path folder(std::getenv("QND_TEST_TMP"));
  const std::string bmp = (folder / "effects.bmp").string();
  const std::string png = (folder / "image_effects_16.png").string();
  WriteSheet(bmp, sheet, width, height);
  qndtest::CommandOutput("convert '" + bmp + "' '" + png + "'");
  EXPECT_EQ(qndtest::GoldenDifference(png, std::string(GOLDEN_DIR) + "/image_effects_16.png"), "0");
}

}  // namespace image_effect_results_test
