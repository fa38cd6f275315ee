/*
 * Checks the ways a picture changes size, from the rectangle arithmetic and the box filter up to
 * whole buffers and previews made while loading. ImageResampler is pushed: Setup, Attach, one
 * PutRow per source row, then EndUpdate. ImageScaler and PointSampler pull from a source given by
 * AddSource and send to a consumer given by AddConsumer. The collectors each override a different
 * row method of ImageBase, so the choice of collector follows the call the class under test makes.
 * Pictures are a few pixels wide so that results can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "images/box_filter.h"
#include "images/image_buffer.h"
#include "images/image_resampler.h"
#include "images/image_scaler.h"
#include "images/point_sampler.h"
#include "images/scale_rect.h"
#include "images/scene_context.h"
#include "test_files.h"

using namespace pixel_code;

namespace {

// A consumer that keeps every row handed to PutNextRow, as 32-bit pixels.
class RowCollector : public ImageBase {
 public:
  RowCollector(int w, int h) : w_(w), h_(h) {}
  void GetSize(int size[2]) override {
    size[0] = w_;
    size[1] = h_;
  }
  void StartRows(int flags, const Rect*) override { startFlags = flags; }
  int PutNextRow(const uint8_t* row, const PixelFormat* format) override {
    formats.push_back(format->GetCode());
    // The length comes from the collector's own width, not from the call, so w_ must equal the
    // width of the rows the sender produces; a larger one would read past the row.
    rows.emplace_back(row, row + static_cast<size_t>(w_) * format->BytesPerPixel());
    return 0;
  }
  int EndUpdate() override {
    ++ends;
    return 0;
  }

  int startFlags = -1;
  std::vector<std::vector<uint8_t>> rows;
  std::vector<uint16_t> formats;
  int ends = 0;

 private:
  int w_, h_;
};

// A consumer of row spans that records which rows arrive.
class SpanCollector : public ImageBase {
 public:
  void GetSize(int size[2]) override { size[0] = size[1] = 0; }
  void PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format) override {
    tops.push_back(rect->top);
    lefts.push_back(rect->left);
    first.push_back(row[0]);
    EXPECT_EQ(format->GetCode(), kRgba32);
  }
  int EndUpdate() override {
    // Stores how many rows had arrived when the end was signalled. A value of -1 means no end
    // came, and one below the final row count means it came too early.
    endAfter = static_cast<int>(tops.size());
    return 0;
  }
  std::vector<int> tops, lefts;
  std::vector<uint8_t> first;
  int endAfter = -1;
};

// A row of 32-bit pixels whose four channels are all the given values.
std::vector<uint8_t> GreyRow(std::initializer_list<uint8_t> values) {
  std::vector<uint8_t> row;
  for (uint8_t v : values) row.insert(row.end(), 4, v);
  return row;
}

ImageBuffer Buffer32(int w, int h) {
  ImageDesc desc;
  desc.width = w;
  desc.height = h;
  desc.format = PixelFormat(kRgba32);
  return ImageBuffer(desc);
}

void SetGrey(ImageBuffer& buffer, int x, int y, uint8_t value) { std::memset(buffer.GetPixelAddress(x, y), value, 4); }

}  // namespace

TEST(ScaleRectTest, FitsInsideFillsAndCentres) {
  // Both rectangles can change: a is the picture's part, b the target's. In the first case a 4 by
  // 1 picture needs one of four rows, and the 3 spare rows split into 1 above and 2 below, so b
  // becomes rows 1 to 2. In the fill case the 8 columns are cut to 4 by taking 2 from each side,
  // so a becomes columns 2 to 6.
  struct Case {
    Rect a, b;
    int mode;
    Rect wantA, wantB;
  } cases[] = {
      // A wide picture inside a square: the square loses rows, split
      // floor/ceil.
      {{0, 0, 4, 1}, {0, 0, 4, 4}, fit_mode::kInside, {0, 0, 4, 1}, {0, 1, 4, 2}},
      // A tall picture inside a square: the square loses columns.
      {{0, 0, 2, 4}, {0, 0, 4, 4}, fit_mode::kInside, {0, 0, 2, 4}, {1, 0, 3, 4}},
      // Filling a square from a wide picture cuts the picture's sides.
      {{0, 0, 8, 4}, {0, 0, 4, 4}, fit_mode::kFill, {2, 0, 6, 4}, {0, 0, 4, 4}},
      {{0, 0, 8, 4}, {0, 0, 4, 4}, fit_mode::kStretch, {0, 0, 8, 4}, {0, 0, 4, 4}},
      // Centred at the same scale: the wider one loses columns on both
      // sides; with heights taken as top - bottom, the shorter picture is
      // the one whose rows are extended.
      {{0, 0, 8, 2}, {0, 0, 4, 4}, 5, {2, -1, 6, 3}, {0, 0, 4, 4}},
  };
  for (const Case& c : cases) {
    // ScaleRect writes its results into the rectangles it is given, so it works on copies and
    // leaves the table intact.
    Rect a = c.a, b = c.b;
    ScaleRect(&a, 1.0, &b, 1.0, c.mode);
    EXPECT_EQ((std::vector<int>{a.left, a.top, a.right, a.bottom}),
              (std::vector<int>{c.wantA.left, c.wantA.top, c.wantA.right, c.wantA.bottom}));
    EXPECT_EQ((std::vector<int>{b.left, b.top, b.right, b.bottom}),
              (std::vector<int>{c.wantB.left, c.wantB.top, c.wantB.right, c.wantB.bottom}));
  }
  // A picture without width offers no ratio to scale by; the target must then keep its bottom edge
  // of 4.
  Rect empty{0, 0, 0, 4}, b{0, 0, 4, 4};
  ScaleRect(&empty, 1.0, &b, 1.0, fit_mode::kInside);
  EXPECT_EQ(b.bottom, 4);
}

TEST(ScaleRectTest, MapScaledRectsTakesTopDownRectangles) {
  Rect a{0, 0, 4, 1}, b{0, 0, 4, 4};
  // Modes 1 and 2 give the same rectangles here as kInside and kFill do for the same sizes above.
  EXPECT_EQ(MapScaledRects(&a, 1.0, &b, 1.0, 1), 0);
  EXPECT_EQ(b.top, 1);
  EXPECT_EQ(b.bottom, 2);
  Rect c{0, 0, 8, 4}, d{0, 0, 4, 4};
  EXPECT_EQ(MapScaledRects(&c, 1.0, &d, 1.0, 2), 0);
  EXPECT_EQ(c.left, 2);
  EXPECT_EQ(c.right, 6);
}

TEST(BoxFilterTest, HalvingARowOfFour) {
  BoxFilter filter;
  ASSERT_TRUE(filter.Setup(4, 1, 1.0, 2, 1, 1.0));
  EXPECT_EQ(filter.ValueShift(), 4);
  EXPECT_EQ(filter.WeightShift(), 0);
  EXPECT_EQ(filter.Coverage(), (std::vector<uint8_t>{0x40, 0xFF, 0xC0, 0xFF, 0x40, 0xFF, 0xC0, 0xFF}));
  const std::vector<uint8_t> row = GreyRow({0, 100, 200, 255});
  std::vector<std::vector<uint8_t>> out;
  const PixelFormat format(kRgba32);
  // One source row completes the one destination row, so the callback runs inside AddRow and no
  // Finish is needed. The weight sums are read there, while they belong to the row being sent.
  filter.AddRow(row.data(), format, [&](const uint8_t* p) {
    EXPECT_EQ(filter.WeightSum(0), 1024u);
    EXPECT_EQ(filter.WeightSum(1), 1024u);
    // Two pixels of four bytes; the bytes are copied because the pointer is used only during the
    // callback.
    out.emplace_back(p, p + 8);
  });
  ASSERT_EQ(out.size(), 1u);
  // Equal weights make plain averages: 0 and 100 give 50, while 200 and 255 give 227.5, which
  // comes out as 228.
  EXPECT_EQ(out[0], (std::vector<uint8_t>{50, 50, 50, 50, 228, 228, 228, 228}));
}

TEST(BoxFilterTest, RefusesEmptySizesAndThenSendsNothing) {
  BoxFilter filter;
  // A successful setup comes first, so that the refused ones below have earlier state to
  // invalidate. If that state survived, AddRow would send a row.
  ASSERT_TRUE(filter.Setup(4, 1, 1.0, 2, 1, 1.0));
  EXPECT_FALSE(filter.Setup(0, 1, 1.0, 2, 1, 1.0));
  EXPECT_FALSE(filter.Setup(4, 1, 1.0, 2, 0, 1.0));
  const std::vector<uint8_t> row = GreyRow({1, 2, 3, 4});
  int sent = 0;
  filter.AddRow(row.data(), PixelFormat(kRgba32), [&](const uint8_t*) { ++sent; });
  filter.Finish([&](const uint8_t*) { ++sent; });
  EXPECT_EQ(sent, 0);
}

TEST(ImageResamplerTest, DoublingOnePixelRepeatsItsRow) {
  ImageResampler resampler;
  resampler.Setup(1, 1, 1.0, 2, 2, 1.0, fit_mode::kInside, 0);
  RowCollector out(2, 2);
  resampler.Attach(&out, 0);
  const std::vector<uint8_t> pixel = {10, 20, 30, 40};
  const PixelFormat format(kRgba32);
  resampler.PutRow(0, pixel.data(), &format);
  EXPECT_EQ(resampler.GetProduced(), 1);
  resampler.EndUpdate();
  ASSERT_EQ(out.rows.size(), 2u);
  for (const auto& row : out.rows) EXPECT_EQ(row, (std::vector<uint8_t>{10, 20, 30, 40, 10, 20, 30, 40}));
  // When the sizes differ, ending the resampler also ends its consumer, once.
  EXPECT_EQ(out.ends, 1);
}

TEST(ImageResamplerTest, EqualSizesPassRowsThrough) {
  ImageResampler resampler;
  resampler.Setup(3, 2, 1.0, 3, 2, 1.0, fit_mode::kInside, 0);
  RowCollector out(3, 2);
  resampler.Attach(&out, 0);
  const std::vector<uint8_t> row = {1, 2, 3};
  const PixelFormat grey(kGrey8);
  resampler.PutRow(0, row.data(), &grey);
  resampler.PutRow(1, row.data(), &grey);
  resampler.EndUpdate();
  ASSERT_EQ(out.rows.size(), 2u);
  EXPECT_EQ(out.formats[0], kGrey8);
  EXPECT_EQ(out.rows[1], row);
  // When the sizes are equal the consumer's EndUpdate is not called, unlike in the doubling case.
  // The rows also keep their own format, here kGrey8. A consumer that finishes its work in
  // EndUpdate cannot count on it in this mode.
  EXPECT_EQ(out.ends, 0);
}

TEST(ImageResamplerTest, ARowAcrossTwoDestinationRowsFeedsBoth) {
  // Three rows onto two: the middle row straddles the boundary.
  ImageResampler resampler;
  resampler.Setup(1, 3, 1.0, 1, 2, 1.0, fit_mode::kStretch, 0);
  RowCollector out(1, 2);
  resampler.Attach(&out, 0);
  const PixelFormat grey(kGrey8);
  const uint8_t rows[3] = {0, 255, 0};
  // Each source row is a single grey byte, so the address of one array element serves as a whole
  // row.
  for (int y = 0; y < 3; ++y) resampler.PutRow(y, &rows[y], &grey);
  resampler.EndUpdate();
  ASSERT_EQ(out.rows.size(), 2u);
  // Each destination row covers one and a half source rows: one black row and half of the middle
  // one. That is 255 * 0.5 / 1.5 = 85, and the limits leave room for the filter's rounding. A
  // middle row given to one side only would make the two results differ.
  EXPECT_GT(out.rows[0][0], 40);
  EXPECT_LT(out.rows[0][0], 90);
  EXPECT_EQ(out.rows[0], out.rows[1]);
}

TEST(ImageResamplerTest, MarginRowsFillTheOutputInEitherOrder) {
  // A 4 x 1 picture inside a 4 x 4 consumer lands on row 1 (top-down).
  for (int flags : {0, 2}) {
    SCOPED_TRACE(flags);
    ImageResampler resampler;
    resampler.Setup(4, 1, 1.0, 4, 4, 1.0, fit_mode::kInside, flags);
    RowCollector out(4, 4);
    resampler.Attach(&out, 0);
    EXPECT_EQ(out.startFlags, flags);
    const std::vector<uint8_t> row = GreyRow({9, 9, 9, 9});
    const PixelFormat format(kRgba32);
    resampler.PutRow(0, row.data(), &format);
    resampler.EndUpdate();
    ASSERT_EQ(out.rows.size(), 4u);
    // An index into the order of arrival, not a row number. Bottom-up the rows arrive as 3, 2, 1,
    // 0, so picture row 1 is the third, index 2; top-down it is index 1. The other rows are margin
    // and hold zero.
    const size_t picture = flags ? 2 : 1;
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(out.rows[i][0], i == picture ? 9 : 0) << i;
  }
}

TEST(ImageScalerTest, ProducesOnlyTheClippedRows) {
  // 4 x 2 into 4 x 4 keeping its shape: rows 1 and 2.
  ImageBuffer source = Buffer32(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) SetGrey(source, x, y, static_cast<uint8_t>(50 * (y + 1)));
  ImageScaler scaler;
  scaler.Setup(4, 2, 1.0, 4, 4, 1.0, nullptr, nullptr, fit_mode::kInside, 0);
  Rect bounds;
  // The bounds follow from Setup alone and can be asked for before a source or consumer is
  // attached. The picture needs 2 of the 4 rows, which leaves one above and one below, so they run
  // from 1 to 3.
  scaler.GetBounds(&bounds);
  EXPECT_EQ(bounds.top, 1);
  EXPECT_EQ(bounds.bottom, 3);
  scaler.AddSource(&source);
  SpanCollector out;
  scaler.AddConsumer(&out, 0);
  EXPECT_EQ(scaler.ProduceRows(0), 0);
  EXPECT_EQ(out.tops, (std::vector<int>{1, 2}));
  // Neither dimension is really scaled, so the two source rows pass with their values 50 and 100.
  // Unlike the resampler, the scaler sends no margin rows.
  EXPECT_EQ(out.first, (std::vector<uint8_t>{50, 100}));
  EXPECT_EQ(out.endAfter, 2);
}

TEST(ImageBufferResizeTest, HalvingAveragesEachBlock) {
  ImageBuffer buffer = Buffer32(4, 4);
  // Each 2 by 2 block is uniform, so its average is exactly its own value. A filter reaching into
  // a neighbouring block would change the result, most visibly between 255 and 7.
  const uint8_t blocks[2][2] = {{40, 100}, {255, 7}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) SetGrey(buffer, x, y, blocks[y / 2][x / 2]);
  // Set to something other than zero so that the check after Resize can show it being cleared.
  buffer.SetAuxValue(9);
  EXPECT_EQ(buffer.Resize(2, 2), 0);
  int size[2];
  buffer.GetSize(size);
  EXPECT_EQ(size[0], 2);
  EXPECT_EQ(size[1], 2);
  EXPECT_EQ(buffer.GetAuxValue(), 0);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) {
      SCOPED_TRACE(x + 2 * y);
      const uint8_t* p = buffer.GetPixelAddress(x, y);
      for (int c = 0; c < 4; ++c) EXPECT_EQ(p[c], blocks[y][x]);
    }
}

TEST(ImageBufferResizeTest, EnlargingAPalettedPictureKeepsItsFormat) {
  ImageDesc desc;
  desc.width = 2;
  desc.height = 1;
  desc.format = PixelFormat(kIndexed8);
  ImageBuffer buffer(desc);
  // System-palette indexes of pure black and pure white.
  buffer.GetData()[0] = 0x00;
  buffer.GetData()[1] = 0xFF;
  EXPECT_EQ(buffer.Resize(4, 2), 0);
  PixelFormat format;
  buffer.GetPixelFormat(&format);
  EXPECT_EQ(format.GetCode(), kIndexed8);
  for (int y = 0; y < 2; ++y) {
    // Only the outer columns are compared; the inner ones, next to the boundary between black and
    // white, are left open.
    EXPECT_EQ(*buffer.GetPixelAddress(0, y), 0x00);
    EXPECT_EQ(*buffer.GetPixelAddress(3, y), 0xFF);
  }
}

// Writes a 4 by 4 TGA file before each test, with 60 in rows 0 and 1 and 200 in rows 2 and 3, so
// that loading it at half size gives one uniform row of each value. A failed assertion in SetUp
// keeps the test body from running on a file that was not written.
class LoadWithConsumerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = ScratchPath("blocks.tga");
    ImageBuffer picture = Buffer32(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) SetGrey(picture, x, y, static_cast<uint8_t>(y < 2 ? 60 : 200));
    picture.SetCodec(PictureFile(picture_type::kTga, 0).CreateCodec(path_.c_str()), 0);
    const PixelFormat rgba(kRgba32);
    ASSERT_EQ(picture.Save(&rgba), 0);
  }
  // AbortState is global, so the cancel test would otherwise stop loads in the tests that run
  // after it.
  void TearDown() override { AbortState = 0; }

  std::string path_;
  SceneContext context_;
};

TEST_F(LoadWithConsumerTest, TheConsumerGetsACopyOfItsSize) {
  ImageBuffer image(path_.c_str());
  ImageBuffer preview = Buffer32(2, 2);
  ASSERT_EQ(image.Load(&preview, 0), 0);
  int size[2];
  image.GetSize(size);
  // The loaded image keeps its full size; scaling concerns the consumer's copy alone.
  EXPECT_EQ(size[0], 4);
  EXPECT_EQ(image.GetPixelAddress(0, 3)[1], 200);
  EXPECT_EQ(preview.GetPixelAddress(0, 0)[1], 60);
  EXPECT_EQ(preview.GetPixelAddress(1, 0)[1], 60);
  // Preview row 1 averages file rows 2 and 3, both 200, while preview row 0 averages the two rows
  // of 60.
  EXPECT_EQ(preview.GetPixelAddress(0, 1)[1], 200);
  EXPECT_EQ(preview.GetPixelAddress(1, 1)[1], 200);
}

TEST_F(LoadWithConsumerTest, AConsumerWithoutSizeGetsNoRows) {
  ImageBuffer image(path_.c_str());
  RowCollector nothing(0, 0);
  EXPECT_EQ(image.Load(&nothing, 0), 0);
  EXPECT_TRUE(nothing.rows.empty());
  // The image itself is still read to its last pixel, although the consumer takes nothing.
  EXPECT_EQ(image.GetPixelAddress(3, 3)[0], 200);
}

TEST_F(LoadWithConsumerTest, ACancelBetweenRowsAnswersTwelve) {
  ImageBuffer image(path_.c_str());
  ImageBuffer preview = Buffer32(2, 2);
  // Set before the load starts and left set, so the load without a consumer further down runs
  // under the same request and still succeeds.
  AbortState = 1;
  EXPECT_EQ(image.Load(&preview, 0), codec_error::kCancelled);
  // Without a consumer nothing is polled.
  ImageBuffer plain(path_.c_str());
  EXPECT_EQ(plain.Load(nullptr, 0), 0);
}

namespace {

// A consumer of whole rows: which rows arrive, and their first bytes.
class PutRowCollector : public ImageBase {
 public:
  void GetSize(int size[2]) override { size[0] = size[1] = 0; }
  void PutRow(int y, const uint8_t* row, const PixelFormat*) override {
    ys.push_back(y);
    // Copies two 32-bit pixels whatever the row's width, so this collector suits only outputs at
    // least two pixels wide.
    rows.emplace_back(row, row + 8);
  }
  std::vector<int> ys;
  std::vector<std::vector<uint8_t>> rows;
};

}  // namespace

TEST(PointSamplerTest, ThreeColumnsOntoTwoTakeTheFirstTwo) {
  ImageBuffer source = Buffer32(3, 1);
  for (int x = 0; x < 3; ++x) SetGrey(source, x, 0, static_cast<uint8_t>(10 * (x + 1)));
  PointSampler sampler;
  sampler.Setup(3, 1, 1.0, 2, 1, 1.0, fit_mode::kStretch, 0);
  sampler.AddSource(&source);
  PutRowCollector out;
  sampler.AddConsumer(&out, 0);
  EXPECT_EQ(sampler.Produce(), 0);
  ASSERT_EQ(out.rows.size(), 1u);
  EXPECT_EQ(out.rows[0][0], 10);
  // Byte 4 begins the second pixel. Columns 0 and 1 of the output take source columns 0 and 1, as
  // x * 3 / 2 rounded down gives, and the third column, 30, is dropped. Averaging would give
  // values between the three.
  EXPECT_EQ(out.rows[0][4], 20);
}

TEST(PointSamplerTest, BorderRowsInBothProductionOrders) {
  // 4 x 1 inside 4 x 4: the picture is row 1, rows 0, 2 and 3 are zero.
  ImageBuffer source = Buffer32(4, 1);
  for (int x = 0; x < 4; ++x) SetGrey(source, x, 0, 77);
  struct Case {
    int flags;
    std::vector<int> ys;
  } cases[] = {{0, {0, 1, 2, 3}}, {2, {3, 2, 1, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    PointSampler sampler;
    sampler.Setup(4, 1, 1.0, 4, 4, 1.0, fit_mode::kInside, c.flags);
    sampler.AddSource(&source);
    PutRowCollector out;
    sampler.AddConsumer(&out, 0);
    sampler.Produce();
    EXPECT_EQ(out.ys, c.ys);
    // Compares by the row number received, so the same test holds for both orders: row 1 carries
    // 77 wherever it arrives.
    for (size_t i = 0; i < out.ys.size(); ++i) EXPECT_EQ(out.rows[i][0], out.ys[i] == 1 ? 77 : 0);
  }
}

TEST(ImageResamplerTest, RowsOfTwoBytePixelsAreNotReadPastTheirEnd) {
  ImageResampler resampler;
  resampler.Setup(2, 1, 1.0, 1, 1, 1.0, fit_mode::kStretch, 0);
  RowCollector out(1, 1);
  resampler.Attach(&out, 0);
  // The vector holds exactly the four bytes of the row, so reading these pixels as 32-bit ones
  // would leave the allocation, where a memory checker can report it.
  const std::vector<uint8_t> row = {0xFF, 0x7F, 0xFF, 0x7F};  // two 555 pixels, nothing after them
  const PixelFormat narrow(kRgb555);
  resampler.PutRow(0, row.data(), &narrow);
  resampler.EndUpdate();
  ASSERT_EQ(out.rows.size(), 1u);
  // Rows that are really scaled leave as 32-bit pixels, whatever the width of those that came in.
  EXPECT_EQ(out.formats[0], kRgba32);
}

TEST(BoxFilterTest, RoundingUpDivisionByReciprocalIsExact) {
  // Takes each divisor up to 300 and then steps of 7. The dividends sit where rounding up changes:
  // with e = 3 and k = 2, 6 gives 2, while 7 and 8 give 3. A reciprocal slightly too large or
  // small would show first at such points.
  for (uint32_t e = 1; e < 3000; e += (e < 300 ? 1 : 7)) {
    const double reciprocal = 1.0 / e;
    for (uint32_t k = 0; k < 300; ++k)
      for (uint32_t t : {k * e, k * e + 1, k * e + e - 1, k * e + e / 2}) {
        ASSERT_EQ(DivideRoundingUp(t, e, reciprocal), (uint64_t{t} + e - 1) / e) << t << " / " << e;
      }
  }
  // The ends of the 32-bit range. The expected value is computed in 64 bits because t + e - 1 can
  // overflow 32 bits, as it does with both at 0xFFFFFFFF.
  for (uint32_t e : {1u, 3u, 65535u, 1u << 20, 0xFFFFFFFFu})
    for (uint32_t t : {0u, 1u, 0x7FFFFFFFu, 0xFFFFFFFEu, 0xFFFFFFFFu})
      ASSERT_EQ(DivideRoundingUp(t, e, 1.0 / e), (uint64_t{t} + e - 1) / e) << t << " / " << e;
}
