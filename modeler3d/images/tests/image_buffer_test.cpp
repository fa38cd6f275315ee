/*
 * Checks the in-memory picture ImageBuffer: allocation, clearing, drawing, bitmap conversion, row
 * storage and loading through codecs. It also covers the types around it: a view that writes into
 * another buffer, an image backed by a file, and the services that hand storage on. Most tests
 * build a buffer with MakeBuffer, change it and read bytes back through GetPixelAddress or
 * GetRowAddress, where row 0 is the top and 32-bit pixels hold blue first. The row order test uses
 * ImageMagick to make its files and to compare the results.
 */
#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "external_tools.h"
#include "images/image_buffer.h"
#include "images/palette.h"
#include "images/scene_services.h"
#include "images/tga_codec.h"
#include "test_files.h"

using namespace pixel_code;

namespace {

// Tests below expect pixels they have not drawn to read as 0, so they depend on a new buffer
// starting out cleared.
ImageBuffer MakeBuffer(int w, int h, uint16_t code) {
  ImageDesc desc;
  desc.width = w;
  desc.height = h;
  desc.format = PixelFormat(code);
  return ImageBuffer(desc);
}

}  // namespace

TEST(ImageBufferTest, AllocateKeepsPixelsForSameSizeAndFormat) {
  ImageBuffer buffer;
  const PixelFormat rgba(kRgba32), indexed(kIndexed8);
  ASSERT_EQ(buffer.Allocate(4, 3, &rgba, 1.0, 5), 0);
  buffer.GetData()[0] = 77;
  // A repeated call with the same size and format succeeds but changes nothing: the pixel stays,
  // and the new value 9 is ignored in favour of the first 5. Only a different size or format gives
  // new storage, here 4 * 3 * 1 = 12 bytes.
  EXPECT_EQ(buffer.Allocate(4, 3, &rgba, 2.0, 9), 0);
  EXPECT_EQ(buffer.GetData()[0], 77);
  EXPECT_EQ(buffer.GetAuxValue(), 5);
  ASSERT_EQ(buffer.Allocate(4, 3, &indexed, 1.0, 0), 0);
  EXPECT_EQ(buffer.GetStorageSize(), 12u);
}

TEST(ImageBufferTest, AllocateRefusesSizesThatOverflow) {
  ImageBuffer buffer;
  const PixelFormat rgba(kRgba32);
  // 65535 * 65535 * 4 is 17,179,344,900, more than 32 bits can hold. A wrapped product would give
  // a buffer far too small, so the call must fail and leave the buffer empty.
  EXPECT_EQ(buffer.Allocate(65535, 65535, &rgba, 1.0, 0), codec_error::kOutOfMemory);
  int size[2];
  buffer.GetSize(size);
  EXPECT_EQ(size[0], 0);
  EXPECT_EQ(buffer.GetData(), nullptr);
}

TEST(ImageBufferTest, ClearOfPalettedBufferWithoutPaletteUsesCubeByte) {
  ImageBuffer buffer = MakeBuffer(3, 2, kIndexed8);
  // With no palette to search, the colour is packed into a byte with red in the top three bits, so
  // pure red becomes 11100000, or 0xE0.
  buffer.Clear(IntPair{0x00FF0000, 0});
  for (uint32_t i = 0; i < buffer.GetStorageSize(); ++i) EXPECT_EQ(buffer.GetData()[i], 0xE0);
}

TEST(ImageBufferTest, FillRectCountsRowsFromTheBottom) {
  ImageBuffer buffer = MakeBuffer(6, 10, kRgba32);
  // The arguments are left, top, right, bottom, with heights measured from the bottom edge. In a
  // picture 10 high, 10 to 8 means rows 0 and 1 from the top, and right is exclusive, so columns 0
  // to 3 are filled.
  buffer.FillRect(0, 10, 4, 8, IntPair{0x01020304, 0});
  auto pixel = [&](int x, int y) {
    uint32_t v;
    // memcpy reads the four bytes as one value without asking for alignment.
    std::memcpy(&v, buffer.GetPixelAddress(x, y), 4);
    return v;
  };
  EXPECT_EQ(pixel(0, 0), 0x01020304u);
  EXPECT_EQ(pixel(3, 1), 0x01020304u);
  EXPECT_EQ(pixel(4, 1), 0u);
  EXPECT_EQ(pixel(0, 2), 0u);
}

TEST(ImageBufferTest, LineClippedAtTheLeftEdge) {
  ImageBuffer buffer = MakeBuffer(10, 10, kRgba32);
  buffer.SetColor(0xFFFF, 0, 0, 0);
  buffer.MoveTo(-5, 2);
  // The start lies outside the picture, so only columns 0 to 3 are drawn; the end point is
  // included. Byte 2 is red, and the 16-bit level 0xFFFF is stored as 255.
  buffer.LineTo(3, 2);
  for (int x = 0; x < 10; ++x) EXPECT_EQ(buffer.GetPixelAddress(x, 2)[2], x <= 3 ? 255 : 0) << x;
  EXPECT_EQ(buffer.GetPixelAddress(0, 1)[2], 0);
}

TEST(ImageBufferTest, DiagonalLineAndOutsideSegment) {
  ImageBuffer buffer = MakeBuffer(5, 5, kIndexed8);
  buffer.SetColor(0xFFFF, 0xFFFF, 0xFFFF, 0);
  buffer.MoveTo(4, 4);
  // Drawn from bottom right to top left, with both end points set and no neighbouring pixel
  // touched.
  buffer.LineTo(0, 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(*buffer.GetPixelAddress(i, i), 0xFF);
  EXPECT_EQ(*buffer.GetPixelAddress(1, 0), 0);
  buffer.MoveTo(-3, -3);
  buffer.LineTo(-1, -8);  // wholly outside: nothing drawn, no fault
}

TEST(ImageBufferTest, ToDibPadsRowsAndFlipsThem) {
  ImageBuffer buffer = MakeBuffer(3, 2, kRgba32);
  buffer.GetPixelAddress(0, 0)[0] = 11;  // top row, first pixel, blue
  std::vector<uint8_t> dib;
  const DepthPixelFormat d24(24);
  // This call answers 1 for success, unlike Allocate and Save, which answer 0.
  ASSERT_EQ(buffer.ToDib(dib, &d24), 1);
  // Three 24-bit pixels take 9 bytes, padded to 12 because bitmap rows end on 4-byte boundaries.
  // Two rows and the 40-byte header make 64.
  ASSERT_EQ(dib.size(), 40u + 2 * 12);
  EXPECT_EQ(dib[0], 40);
  EXPECT_EQ(dib[14], 24);
  EXPECT_EQ(dib[40 + 12], 11);  // the top row is the last bitmap row
  ImageBuffer indexed = MakeBuffer(3, 2, kIndexed8);
  // An indexed buffer is not converted to 24 bits; the answer is 0.
  EXPECT_EQ(indexed.ToDib(dib, &d24), 0);
}

TEST(ImageBufferTest, FromDibFieldTwoFillsEvenRows) {
  const uint8_t bits[3] = {1, 2, 3};  // three 1-pixel 8-bit rows
  ImageBuffer buffer;
  const DepthPixelFormat d8(8);
  // The three source rows come bottom row first and go to every second row of a buffer twice as
  // high. The last source row, 3, therefore lands in row 0, then 2 in row 2 and 1 in row 4.
  ASSERT_EQ(buffer.FromDib(bits, 1, 3, &d8, 1, 2), 1);
  int size[2];
  buffer.GetSize(size);
  EXPECT_EQ(size[1], 6);
  EXPECT_EQ(*buffer.GetRowAddress(0), 3);
  EXPECT_EQ(*buffer.GetRowAddress(2), 2);
  EXPECT_EQ(*buffer.GetRowAddress(4), 1);
}

TEST(ImageBufferTest, ViewAddressesTheSourceRectangle) {
  ImageBuffer source = MakeBuffer(30, 30, kRgba32);
  // Right and bottom are exclusive, so the view is 10 wide and 5 high. Row 4 is the last one, at
  // source row 14, and row 5 or a negative column gives a null address.
  const Rect rect{10, 10, 20, 15};
  ImageBufferView view(&source, &rect);
  EXPECT_EQ(view.GetRowAddress(5), nullptr);
  EXPECT_EQ(view.GetPixelAddress(0, 4), source.GetPixelAddress(10, 14));
  EXPECT_EQ(view.GetPixelAddress(-1, 0), nullptr);
  const PixelFormat rgba(kRgba32);
  // The view only addresses the source's pixels, so it cannot be given a new size or format.
  EXPECT_EQ(view.Allocate(1, 1, &rgba, 1.0, 0), codec_error::kNotSupported);
  // Clearing writes through to the source but must stop at the rectangle: column 9 and row 15 lie
  // just outside it.
  view.Clear(IntPair{0x00ABCDEF, 0});
  EXPECT_EQ(source.GetPixelAddress(10, 10)[0], 0xEF);
  EXPECT_EQ(source.GetPixelAddress(9, 10)[0], 0);
  EXPECT_EQ(source.GetPixelAddress(10, 15)[0], 0);
}

TEST(ImageBufferTest, LoadWithoutCodecAnswersEight) {
  ImageBuffer buffer;
  EXPECT_EQ(buffer.Load(nullptr, 0), codec_error::kNoCodec);
  EXPECT_EQ(buffer.Save(nullptr), codec_error::kNoCodec);
}

namespace {

// The red, green, blue of a 32-bit buffer as a PPM picture.
void SavePpm(ImageBuffer& image, const std::string& path) {
  // Works for 32-bit buffers only, as it reads bytes 2, 1, 0 of the pixel to turn the stored blue,
  // green, red into the red, green, blue of a PPM.
  RgbPicture picture;
  int size[2];
  image.GetSize(size);
  picture.width = size[0];
  picture.height = size[1];
  for (int y = 0; y < size[1]; ++y)
    for (int x = 0; x < size[0]; ++x) {
      const uint8_t* p = image.GetPixelAddress(x, y);
      picture.rgb.insert(picture.rgb.end(), {p[2], p[1], p[0]});
    }
  WritePpm(path, picture);
}

}  // namespace

// Pictures stored top row first and bottom row first load upright, in the
// buffer and in a consumer that the loader streams the rows to. ImageMagick
// keeps a TGA's stored rows as they are and records the file's origin as
// the picture's orientation ("-orient" only sets that record), so its
// upright decoding is the one with -auto-orient, as netpbm's and Pillow's.
TEST(ImageBufferTest, PicturesOfBothRowOrdersLoadUpright) {
  QND_REQUIRE_PROGRAMS("convert", "compare");
  const std::string plasma = ScratchPath("orders-plasma.png");
  // Error output is merged in, so a warning from convert fails the test as well. The fixed seed
  // keeps the picture the same from run to run.
  ASSERT_EQ(qndtest::CommandOutput("convert -size 53x29 -seed 11 plasma: -depth 8 " + plasma + " 2>&1"), "");
  struct Case {
    const char* name;
    const char* options;
  };
  const Case cases[] = {{"top-first.tga", "-compress none -orient TopLeft"},
                        {"bottom-first.tga", "-compress none -orient BottomLeft"},
                        {"top-first-rle.tga", "-compress RLE -orient TopLeft"},
                        {"bottom-first-rle.tga", "-compress RLE -orient BottomLeft"},
                        {"bottom-first.bmp", "-type TrueColor"},
                        {"top-first.bmp", "-flip -type TrueColor"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = ScratchPath(std::string("orders-") + c.name);
    ASSERT_EQ(qndtest::CommandOutput("convert " + plasma + " " + c.options + " " + file + " 2>&1"), "");
    if (std::string(c.name) == "top-first.bmp") {
      // ImageMagick writes bottom-up BMP files only: a negative height makes
      // the rows of the flipped picture read top row first.
      std::vector<uint8_t> bytes = ReadBytes(file);
      ASSERT_GT(bytes.size(), 26u);
      int32_t height;
      // The height is the third field of the info header: 14 bytes of file header, then 4 of size
      // and 4 of width, put it at offset 22.
      std::memcpy(&height, bytes.data() + 22, 4);
      height = -height;
      std::memcpy(bytes.data() + 22, &height, 4);
      WriteBytes(file, bytes);
    }
    const std::string upright = file + ".upright.png";
    ASSERT_EQ(qndtest::CommandOutput("convert " + file + " -auto-orient -type TrueColor " + upright + " 2>&1"), "");

    ImageBuffer image(file.c_str());
    // The consumer gets the rows while the file loads, so it has the picture's size from the
    // start, and the 32-bit format that SavePpm needs.
    ImageBuffer consumer = MakeBuffer(53, 29, kRgba32);
    ASSERT_EQ(image.Load(&consumer, 0), 0);
    SavePpm(image, file + ".loaded.ppm");
    SavePpm(consumer, file + ".streamed.ppm");
    // The AE metric prints the number of differing pixels, and prints it to the error output,
    // hence the redirection. Exactly 0 means that all pixels match.
    for (const char* ours : {".loaded.ppm", ".streamed.ppm"})
      EXPECT_EQ(qndtest::CommandOutput("compare -metric AE " + upright + " " + file + ours + " null: 2>&1"), "0")
          << ours;
  }
}

TEST(PictureFileImageTest, ReadingImageNeverDeletesItsFile) {
  const std::string path = ScratchPath("kept.tga");
  {
    ImageBuffer image = MakeBuffer(2, 2, kRgba32);
    image.SetCodec(PictureFile(picture_type::kTga, 0).CreateCodec(path.c_str()), 0);
    const PixelFormat rgba(kRgba32);
    ASSERT_EQ(image.Save(&rgba), 0);
  }
  const PictureFile tga(picture_type::kTga, 0);
  {
    PictureFileImage reader(path.c_str(), &tga, 2, 2, PixelFormat(kRgba32), PictureFileImage::kModeRead);
    EXPECT_EQ(reader.IsReady(), 1);
    // Row 1 is asked for before row 0, so the reader must serve rows in an order other than top to
    // bottom.
    EXPECT_NE(reader.GetRowAddress(1), nullptr);
    EXPECT_NE(reader.GetRowAddress(0), nullptr);
  }
  EXPECT_TRUE(std::filesystem::exists(path));
  const std::string temp = ScratchPath("~temp.tga");
  {
    // Write mode creates the file on construction and removes it on destruction. The mode alone
    // makes the difference, since the reader above leaves its file in place.
    PictureFileImage writer(temp.c_str(), &tga, 2, 2, PixelFormat(kRgba32), PictureFileImage::kModeWrite);
    EXPECT_EQ(writer.IsReady(), 1);
    EXPECT_TRUE(std::filesystem::exists(temp));
  }
  EXPECT_FALSE(std::filesystem::exists(temp));
}

TEST(ImageBufferTest, ServicesReuseTheStorageOfALetGoPictureOfTheSameSize) {
  ImageServices services;
  ImageDesc desc;
  desc.width = 8;
  desc.height = 4;
  desc.format = PixelFormat(kRgba32);
  std::unique_ptr<ImageBuffer> first = services.CreateImage(desc);
  ASSERT_NE(first->GetData(), nullptr);
  const uint8_t* storage = first->GetData();
  std::memset(first->GetData(), 0xAB, first->GetStorageSize());
  // The services take over the picture and the next line lets it go. Its storage is kept for a
  // later picture, which the equal address below proves.
  services.SetHeldImage(std::move(first));
  services.SetHeldImage(nullptr);

  std::unique_ptr<ImageBuffer> second = services.CreateImage(desc);
  ASSERT_EQ(second->GetData(), storage);
  int size[2] = {0, 0};
  second->GetSize(size);
  EXPECT_EQ(size[0], 8);
  EXPECT_EQ(size[1], 4);

  services.SetHeldImage(std::move(second));
  services.SetHeldImage(nullptr);
  // A 5 x 4 picture needs 80 bytes, while the storage let go has 128. The new picture must report
  // its own size, whatever storage it is given.
  desc.width = 5;
  std::unique_ptr<ImageBuffer> other = services.CreateImage(desc);
  other->GetSize(size);
  EXPECT_EQ(size[0], 5);
  EXPECT_EQ(other->GetStorageSize(), 5u * 4 * 4);
}

TEST(ImageBufferTest, LargePicturesStoreRowsAndSpansExactly) {
  ImageBuffer buffer = MakeBuffer(1024, 600, kRgba32);
  // 1024 * 600 * 4 is 2,457,600 bytes, above the 2,097,152 asked for here. The check keeps the
  // test from quietly shrinking below the size it is meant to cover.
  ASSERT_GE(buffer.GetStorageSize(), 2u << 20);
  const PixelFormat rgba(kRgba32);
  std::vector<uint8_t> row(1024 * 4);
  // Neighbouring bytes differ by 7, so data stored even one byte off would not match.
  for (size_t i = 0; i < row.size(); ++i) row[i] = static_cast<uint8_t>(i * 7 + 3);
  buffer.PutRow(10, row.data(), &rgba);
  EXPECT_EQ(std::memcmp(buffer.GetRowAddress(10), row.data(), row.size()), 0);

  // Fills the row with a known value so that a write outside the span shows up.
  std::memset(buffer.GetRowAddress(20), 0x11, row.size());
  const Rect span{3, 20, 3 + 1001, 21};
  // The source starts at an odd address and the span at byte 12 of the row. Its 1001 pixels are
  // 4004 bytes, not a multiple of 16, so start and end both need exact handling. Bytes 11 and
  // 4016, just outside the span, must still be 0x11.
  buffer.PutRowSpan(&span, row.data() + 1, &rgba);
  const uint8_t* stored = buffer.GetRowAddress(20);
  EXPECT_EQ(stored[3 * 4 - 1], 0x11);
  EXPECT_EQ(std::memcmp(stored + 3 * 4, row.data() + 1, 1001 * 4), 0);
  EXPECT_EQ(stored[1004 * 4], 0x11);
}
