#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "images/background_overlay.h"
#include "images/image_buffer.h"
#include "images/scene_context.h"

namespace {

// Keeps the rows stored into it, by row number.
class RowSink : public ImageBase {
 public:
  void GetSize(int size[2]) override { size[0] = size[1] = 0; }
  void PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat*) override {
    rows[rect->top].assign(row, row + static_cast<size_t>(rect->right - rect->left) * 4);
  }
  // Byte 0 of each pixel of a row.
  std::vector<int> Blue(int y) {
    std::vector<int> out;
    for (size_t i = 0; i < rows[y].size(); i += 4) out.push_back(rows[y][i]);
    return out;
  }
  std::map<int, std::vector<uint8_t>> rows;
};

// A picture whose pixel (x, y) has blue x + 10 y.
std::unique_ptr<ImageBuffer> Numbered(int w, int h) {
  auto image = std::make_unique<ImageBuffer>();
  const PixelFormat rgba(pixel_code::kRgba32);
  image->Allocate(w, h, &rgba, 1.0, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = image->GetPixelAddress(x, y);
      p[0] = static_cast<uint8_t>(x + 10 * y), p[1] = p[2] = 0, p[3] = 255;
    }
  return image;
}

TEST(TiledPictureTest, CutsLargeTilesAndClipsTheFirstCopy) {
  AbortState = 0;
  auto tile = Numbered(20, 3);
  TiledPictureProducer big;
  big.AddSource(tile.get());
  RowSink sink;
  big.AddConsumer(&sink, FlagWord(0));
  big.Setup(20, 3, 0, 0, 8, 2, 0, 0, nullptr, nullptr, 2);
  ASSERT_EQ(big.Produce(), 0);
  EXPECT_EQ(sink.Blue(0), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(sink.Blue(1), (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17}));

  // The output starts 5 pixels in: the grid moves by 5, past a 3-wide tile.
  auto small = Numbered(3, 2);
  TiledPictureProducer tiled;
  tiled.AddSource(small.get());
  RowSink out;
  tiled.AddConsumer(&out, FlagWord(0));
  const Rect part{5, 1, 12, 3};
  tiled.Setup(3, 2, 0, 0, 20, 10, 0, 0, &part, nullptr, 2);
  ASSERT_EQ(tiled.Produce(), 0);
  // Rows move by the output's top too: output row 1 shows tile row 1.
  EXPECT_EQ(out.Blue(1), (std::vector<int>{12, 10, 11, 12, 10, 11, 12}));
  EXPECT_EQ(out.Blue(2), (std::vector<int>{2, 0, 1, 2, 0, 1, 2}));

  TiledPictureProducer empty;
  empty.Setup(0, 2, 0, 0, 20, 10, 0, 0, nullptr, nullptr, 2);
  EXPECT_EQ(empty.Produce(), 9);
}

class ForegroundTest : public ::testing::Test {
 protected:
  void Install(std::unique_ptr<ImageBuffer> picture, uint8_t options) {
    registry.FindOrAdd(picture.release(), &ForegroundPictureHandle);
    ForegroundPicturePresent = 1;
    ForegroundOptions = options;
  }
  void TearDown() override {
    ForegroundPictureHandle = ImageHandle();
    ForegroundPicturePresent = 0;
    ForegroundOptions = 0;
  }
  // Composites one incoming pixel under one foreground pixel.
  std::vector<int> Over(std::vector<uint8_t> fg, std::vector<uint8_t> in, uint8_t options) {
    auto picture = std::make_unique<ImageBuffer>();
    const PixelFormat rgba(pixel_code::kRgba32);
    picture->Allocate(1, 1, &rgba, 1.0, 0);
    std::copy(fg.begin(), fg.end(), picture->GetPixelAddress(0, 0));
    Install(std::move(picture), options);
    ForegroundCompositor compositor;
    const Rect output{0, 0, 1, 1};
    EXPECT_EQ(compositor.Setup(&output), 1);
    RowSink sink;
    compositor.AddConsumer(&sink, FlagWord(0));
    compositor.PutRowSpan(&output, in.data(), &rgba);
    return std::vector<int>(sink.rows[0].begin(), sink.rows[0].end());
  }
  ImageRegistry registry;
};

TEST_F(ForegroundTest, SetupNeedsAPictureAndTakesTheCoverageMode) {
  ForegroundCompositor none;
  const Rect output{0, 0, 4, 4};
  EXPECT_EQ(none.Setup(&output), 0);
  struct Case {
    uint8_t options;
    int mode;
  };
  for (const Case& c : {Case{0x1, 2}, Case{0x3, 2}, Case{0x5, 3}, Case{0x9, 1}, Case{0xF, 2}}) {
    Install(Numbered(2, 2), c.options);
    ForegroundCompositor compositor;
    EXPECT_EQ(compositor.Setup(&output), 1);
    EXPECT_EQ(compositor.CoverageMode(), c.mode) << int(c.options);
  }
}

TEST_F(ForegroundTest, CompositingIsExactAndClamps) {
  struct Case {
    std::vector<uint8_t> fg, in;
    uint8_t options;
    std::vector<int> out;
  };
  const std::vector<Case> cases = {
      // Coverage from byte 3: none leaves the pixel, full gives the foreground.
      {{0, 0, 0, 0}, {40, 90, 200, 77}, 0x5, {40, 90, 200, 77}},
      {{10, 20, 30, 255}, {40, 90, 200, 77}, 0x5, {10, 20, 30, 255}},
      // Half coverage, premultiplied colours; a sum past 255 clamps.
      {{100, 0, 200, 128}, {255, 255, 255, 0}, 0x5, {227, 127, 255, 128}},
      // Coverage from the foreground's grey: black leaves the pixel.
      {{0, 0, 0, 255}, {40, 90, 200, 77}, 0x3, {40, 90, 200, 77}},
  };
  for (const Case& c : cases) EXPECT_EQ(Over(c.fg, c.in, c.options), c.out);
}

TEST_F(ForegroundTest, CentresAndRepeatsOrShowsTheMiddle) {
  struct Case {
    int w, h;
    std::vector<int> row0, row1;
  };
  // Output 10 x 2. A 4 x 3 picture centred at x 3, y -0.5 repeats; a
  // 20 x 1 one shows its columns 5 to 14.
  const std::vector<Case> cases = {{4, 3, {1, 2, 3, 0, 1, 2, 3, 0, 1, 2}, {11, 12, 13, 10, 11, 12, 13, 10, 11, 12}},
                                   {20, 1, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14}}};
  for (const Case& c : cases) {
    Install(Numbered(c.w, c.h), 0x5);
    ForegroundCompositor compositor;
    const Rect output{0, 0, 10, 2};
    ASSERT_EQ(compositor.Setup(&output), 1);
    RowSink sink;
    compositor.AddConsumer(&sink, FlagWord(0));
    std::vector<uint8_t> rows(10 * 2 * 4, 0);
    const PixelFormat rgba(pixel_code::kRgba32);
    compositor.PutRowSpan(&output, rows.data(), &rgba);
    EXPECT_EQ(sink.Blue(0), c.row0) << c.w;
    EXPECT_EQ(sink.Blue(1), c.row1) << c.w;
  }
}

}  // namespace
