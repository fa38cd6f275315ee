/*
 * Checks the producer that makes colours legal for broadcast and the one that reduces a picture to
 * a palette. Single pixels go straight through CorrectPixel; whole pictures are pulled from a
 * source by Produce and stored row by row into a sink, which keeps bytes, format codes and order
 * of arrival. Legality is judged by a separate calculation of signal strength, not by the
 * corrector's own result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "images/broadcast_colours.h"
#include "images/image_buffer.h"
#include "images/scene_context.h"

namespace {

// Keeps the rows stored into it with their format code, by row number.
class BroadcastRowSink : public ImageBase {
 public:
  void GetSize(int size[2]) override { size[0] = size[1] = 0; }
  void PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format) override {
    // The row length follows the delivered format, so the sink takes four-byte and one-byte pixels
    // alike.
    const size_t bytes = static_cast<size_t>(rect->right - rect->left) * format->BytesPerPixel();
    rows[rect->top].assign(row, row + bytes);
    codes.push_back(format->GetCode());
    order.push_back(rect->top);
  }
  std::map<int, std::vector<uint8_t>> rows;
  std::vector<int> codes;
  std::vector<int> order;
};

// Column 0 is transparent, the rest opaque. Up to 7 x 6 pixels no channel wraps: the extremes are
// 6 * 40 = 240, 5 * 50 = 250 and 255 - 6 * 30 = 75.
std::unique_ptr<ImageBuffer> Gradient(int w, int h) {
  auto image = std::make_unique<ImageBuffer>();
  const PixelFormat rgba(pixel_code::kRgba32);
  image->Allocate(w, h, &rgba, 1.0, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = image->GetPixelAddress(x, y);
      p[0] = static_cast<uint8_t>(x * 40), p[1] = static_cast<uint8_t>(y * 50), p[2] = static_cast<uint8_t>(255 - x * 30);
      p[3] = static_cast<uint8_t>(x == 0 ? 0 : 255);
    }
  return image;
}

std::vector<int> Corrected(int mode, int correct, int check, std::vector<uint8_t> pixel) {
  BroadcastCorrector corrector;
  corrector.SetMode(mode, correct, check);
  corrector.CorrectPixel(pixel.data());
  return std::vector<int>(pixel.begin(), pixel.end());
}

// Composite NTSC strength of a colour: luminance plus chroma, and chroma.
std::pair<double, double> Strength(const std::vector<int>& p) {
  // Bytes are in the order blue, green, red and are raised to the power 2.2 before they are
  // weighted.
  double x[3];
  for (int c = 0; c < 3; ++c) x[c] = std::pow(p[static_cast<size_t>(c)] / 255.0, 2.2);
  const double b = x[0], g = x[1], r = x[2];
  const double y = 0.2989 * r + 0.5866 * g + 0.1144 * b;
  const double i = 0.5959 * r - 0.2741 * g - 0.3218 * b;
  const double q = 0.2113 * r - 0.5227 * g + 0.3113 * b;
  const double chroma = std::sqrt(i * i + q * q);
  return {y + chroma, chroma};
}

TEST(BroadcastCorrectorTest, VideoLevelsAndGreys) {
  EXPECT_EQ(Corrected(broadcast_mode::kNtsc, 1, 1, {255, 255, 255, 7}), (std::vector<int>{254, 254, 254, 7}));
  EXPECT_EQ(Corrected(broadcast_mode::kNtsc, 1, 1, {0, 0, 0, 255}), (std::vector<int>{19, 19, 19, 255}));
  // Greys have practically no chroma, so they are only levelled: 255 * 0.925 = 235.875, cut to
  // 235, plus 19 gives 254. PAL leaves them as they are.
  for (int v = 0; v < 256; ++v) {
    const uint8_t b = static_cast<uint8_t>(v);
    const int level = static_cast<int>(v * 0.925) + 19;
    EXPECT_EQ(Corrected(broadcast_mode::kNtsc, 1, 1, {b, b, b, 255}), (std::vector<int>{level, level, level, 255}));
    EXPECT_EQ(Corrected(broadcast_mode::kPal, 1, 1, {b, b, b, 255}), (std::vector<int>{v, v, v, 255}));
  }
}

TEST(BroadcastCorrectorTest, SaturatedRedIsDesaturatedUntilLegal) {
  // Levelling alone turns pure red into 19, 19, 254, whose chroma of about 0.62 is over the limit
  // of 0.5406, so the pixel really needs desaturating.
  const double chromaBefore = Strength({19, 19, 254}).second;
  EXPECT_GT(chromaBefore, 0.5406);
  const std::vector<int> red = Corrected(broadcast_mode::kNtsc, 1, 1, {0, 0, 255, 200});
  const auto [after, chroma] = Strength(red);
  // The small margin allows for channels being whole bytes, which can't hit the limit exactly.
  EXPECT_LE(chroma, 0.5406 + 0.005);
  EXPECT_LE(after, 1.1082 + 0.005);
  EXPECT_GT(red[2], red[1]);
  EXPECT_EQ(red[3], 200);
  // Uncorrected it turns black; unchecked it keeps its levelled colour.
  EXPECT_EQ(Corrected(broadcast_mode::kNtsc, 0, 1, {0, 0, 255, 200}), (std::vector<int>{0, 0, 0, 200}));
  EXPECT_EQ(Corrected(broadcast_mode::kNtsc, 1, 0, {0, 0, 255, 200}), (std::vector<int>{19, 19, 254, 200}));
}

TEST(BroadcastCorrectorTest, TransparentPixelsTurnBlackAndRowsGoBottomUp) {
  auto image = Gradient(4, 3);
  BroadcastCorrector corrector;
  corrector.SetMode(broadcast_mode::kTransparent, 1, 1);
  corrector.SetBackgroundTransparency(99.3);
  corrector.AddSource(image.get());
  BroadcastRowSink sink;
  corrector.AddConsumer(&sink, FlagWord(0));
  // An all-zero rectangle is accepted and yields the full source, three rows of four pixels.
  const Rect whole{0, 0, 0, 0};
  EXPECT_EQ(corrector.SetRect(&whole), 0);
  ASSERT_EQ(corrector.Produce(), 0);
  EXPECT_EQ(sink.order, (std::vector<int>{2, 1, 0}));
  for (int y = 0; y < 3; ++y) {
    const auto& row = sink.rows[y];
    // Column 0 has alpha 0 and becomes zero in all four bytes; the added 2 does not reach it.
    EXPECT_EQ(std::vector<int>(row.begin(), row.begin() + 4), (std::vector<int>{0, 0, 0, 0}));
    // 0.993 scale and 2 added: 255 - 30 = 225 red becomes 225.
    EXPECT_EQ(row[4 + 2], static_cast<int>(225 * 0.993) + 2);
  }
  // The right edge 2 lies before the left edge 5, so the rectangle is refused.
  const Rect backwards{5, 0, 2, 3};
  EXPECT_NE(corrector.SetRect(&backwards), 0);
}

TEST(PaletteReducerTest, DeliversPalettedRowsWithAtMostTheCount) {
  // AbortState is a global, so a value set earlier would carry over into this run.
  AbortState = 0;
  auto image = Gradient(7, 6);
  PaletteReducer reducer;
  reducer.SetColourCount(8);
  reducer.AddSource(image.get());
  BroadcastRowSink sink;
  reducer.AddConsumer(&sink, FlagWord(0));
  const Rect rect{0, 0, 7, 6};
  reducer.SetRect(&rect);
  ASSERT_EQ(reducer.Produce(), 0);
  std::set<int> used;
  // Each byte is one palette index, so the set counts the colours used over all rows. At least 2
  // rules out a picture flattened to one colour.
  for (const auto& [y, row] : sink.rows) used.insert(row.begin(), row.end());
  EXPECT_LE(used.size(), 8u);
  EXPECT_GE(used.size(), 2u);
  EXPECT_EQ(sink.rows.size(), 6u);
  for (int code : sink.codes) EXPECT_EQ(code, pixel_code::kIndexed8);
  EXPECT_EQ(sink.order.front(), 5);

  PaletteReducer empty;
  // Left and right are both 3: a rectangle without width makes Produce answer 9.
  const Rect none{3, 3, 3, 5};
  empty.SetRect(&none);
  EXPECT_EQ(empty.Produce(), 9);
}

}  // namespace
