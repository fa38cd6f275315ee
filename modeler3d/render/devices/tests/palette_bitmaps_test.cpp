// Palettes and palette bitmaps from BMP files and bitmap resources, and the
// views' DIB images: row order, one-row rectangles, the last row of a
// sequential write, and headers that lie about their sizes.
#include <gtest/gtest.h>

#include <platform/afx.h>
#include <platform/display.h>
#include <platform/gdi.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "images/image_buffer.h"
#include "images/pixel_format.h"
#include "render/devices/dib_image.h"
#include "render/devices/palette_bitmaps.h"

namespace palette_bitmaps_test {

// Writes the lowest byte first, as BMP fields are stored: 40 becomes 40, 0, 0, 0. The caller must
// leave four bytes from the given position on.
void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A BMP file: 14-byte file header, 40-byte header, colour table, rows.
std::vector<std::uint8_t> Bmp(int width, int height, int bits, const std::vector<std::uint8_t>& table,
                              const std::vector<std::uint8_t>& pixels) {
  // Everything not set below stays 0, which matters for two fields: no compression, and a colour
  // count of 0, which stands for the full number the bit depth allows.
  std::vector<std::uint8_t> out(54 + table.size() + pixels.size(), 0);
  out[0] = 'B';
  out[1] = 'M';
  Put32(out, 2, static_cast<std::uint32_t>(out.size()));
  // The rows start right after the table: 54 + 1024 = 1078 for a full 8-bit table.
  Put32(out, 10, static_cast<std::uint32_t>(54 + table.size()));
  Put32(out, 14, 40);
  Put32(out, 18, static_cast<std::uint32_t>(width));
  // A positive height means that the bottom row comes first in the file.
  Put32(out, 22, static_cast<std::uint32_t>(height));
  out[26] = 1;
  out[28] = static_cast<std::uint8_t>(bits);
  std::copy(table.begin(), table.end(), out.begin() + 54);
  std::copy(pixels.begin(), pixels.end(), out.begin() + 54 + static_cast<std::ptrdiff_t>(table.size()));
  return out;
}

std::vector<std::uint8_t> EightBitTable() {
  std::vector<std::uint8_t> table;
  // Entries are stored as blue, green, red and a zero byte. Red wraps at 256: entry 253 gives 253
  // * 7 = 1771, kept as 235.
  for (int i = 0; i < 256; ++i)
    table.insert(table.end(), {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                               static_cast<std::uint8_t>(i * 7), 0});
  return table;
}

std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  // Needs QND_TEST_TMP in the environment, as a string cannot be built from a null pointer. The
  // unnamed stream closes within its statement, so the file is complete when the path is returned.
  const std::string path = std::string(std::getenv("QND_TEST_TMP")) + "/" + name;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  return path;
}

// What the bitmap shows when drawn into a 32-bit memory DC.
COLORREF Drawn(PaletteBitmap& bitmap, int x, int y) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 8, 8, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP target = CreateDIBSection(dc.GetSafeHdc(), &info, DIB_RGB_COLORS, &bits, 0, 0);
  HGDIOBJ before = SelectObject(dc.GetSafeHdc(), target);
  EXPECT_TRUE(bitmap.Draw(&dc, 0, 0, 0, 0));
  // The pixel is read while the target is still selected; the old bitmap then goes back in,
  // because GDI does not delete one that is selected into a DC.
  const COLORREF c = GetPixel(dc.GetSafeHdc(), x, y);
  SelectObject(dc.GetSafeHdc(), before);
  DeleteObject(target);
  return c;
}

// The colour that EightBitTable stores for an index, with the same wrap: 253 gives red 235, green
// 2, blue 253.
COLORREF TableColour(int i) { return RGB((i * 7) & 255, 255 - i, i); }

TEST(PaletteBitmapFiles, AnEightBitPictureWithoutACountGets256EntriesAndItsPixelsAfterThem) {
  // Four pixels of one byte fill a row to the required multiple of four, so no padding is needed.
  // Index 1 ends up at the bottom left and 253 at the top right.
  const std::vector<std::uint8_t> pixels = {1, 2, 3, 4, 250, 251, 252, 253};  // bottom row first
  PaletteBitmap bitmap;
  ASSERT_TRUE(bitmap.LoadFromFile(Write("eight.bmp", Bmp(4, 2, 8, EightBitTable(), pixels)).c_str()));
  ASSERT_TRUE(bitmap.IsLoaded());
  SIZE size{};
  EXPECT_EQ(bitmap.GetSize(&size)->cx, 4);
  EXPECT_EQ(size.cy, 2);
  ASSERT_NE(bitmap.GetPalette(), nullptr);
  EXPECT_EQ(bitmap.GetPalette()->GetEntryCount(), 256);
  EXPECT_EQ(Drawn(bitmap, 0, 1), TableColour(1));
  EXPECT_EQ(Drawn(bitmap, 3, 0), TableColour(253));
}

TEST(PaletteBitmapFiles, RowsAreReadAtThePixelOffsetAndBytesPastTheFileSizeAreNotLookedAt) {
  // Eight bytes of padding between the table and the rows, and an object's
  // bytes after the picture, as a catalog file holds it.
  std::vector<std::uint8_t> file = Bmp(4, 2, 8, EightBitTable(), {});
  // If the rows were read straight after the table, these bytes would show up as colour 0xEE.
  file.insert(file.end(), 8, 0xEE);
  const std::vector<std::uint8_t> pixels = {1, 2, 3, 4, 250, 251, 252, 253};
  file.insert(file.end(), pixels.begin(), pixels.end());
  // Written before the five trailing bytes are added, so the header says 1094 while the vector
  // grows to 1099.
  Put32(file, 2, static_cast<std::uint32_t>(file.size()));
  Put32(file, 10, static_cast<std::uint32_t>(54 + 1024 + 8));
  file.insert(file.end(), {9, 9, 9, 9, 9});
  PaletteBitmap bitmap;
  ASSERT_TRUE(bitmap.LoadFromFileImage(file));
  EXPECT_EQ(Drawn(bitmap, 0, 1), TableColour(1));
  EXPECT_EQ(Drawn(bitmap, 3, 0), TableColour(253));
  PaletteBitmap fromDisk;
  ASSERT_TRUE(fromDisk.LoadFromFile(Write("gap.bmp", file).c_str()));
  EXPECT_EQ(Drawn(fromDisk, 3, 0), TableColour(253));
  // A file size past the bytes at hand is refused.
  PaletteBitmap cut;
  // Taking 6 bytes off the 1099 leaves 1093, one less than the header's 1094, so this cut reaches
  // into the picture and not just the trailing bytes.
  EXPECT_FALSE(cut.LoadFromFileImage(std::span(file).first(file.size() - 6)));
}

TEST(PaletteBitmapFiles, ATwentyFourBitPictureHasNoPalette) {
  // Two pixels of three bytes make 6, filled up to 8. The second pixel is stored as blue 40, green
  // 50, red 60.
  const std::vector<std::uint8_t> pixels = {10, 20, 30, 40, 50, 60, 0, 0};  // one row of two, padded
  PaletteBitmap bitmap;
  ASSERT_TRUE(bitmap.LoadFromFile(Write("deep.bmp", Bmp(2, 1, 24, {}, pixels)).c_str()));
  EXPECT_EQ(bitmap.GetPalette(), nullptr);
  EXPECT_FALSE(bitmap.HasPalette());
  EXPECT_EQ(Drawn(bitmap, 1, 0), RGB(60, 50, 40));
}

TEST(PaletteBitmapFiles, ABitmapResourceLoadsAsTheFileDoes) {
  PaletteBitmap bitmap;
  ASSERT_TRUE(bitmap.LoadFromResource(700));
  ASSERT_NE(bitmap.GetPalette(), nullptr);
  EXPECT_EQ(Drawn(bitmap, 0, 1), TableColour(1));
  EXPECT_EQ(Drawn(bitmap, 2, 0), TableColour(252));
  PaletteBitmap missing;
  EXPECT_FALSE(missing.LoadFromResource(701));
  EXPECT_FALSE(missing.IsLoaded());
  // With nothing loaded Draw answers false, even for a null DC.
  EXPECT_FALSE(missing.Draw(nullptr, 0, 0, 0, 0));
}

TEST(PaletteBitmapFiles, TruncatedAndLyingHeadersAreRefused) {
  const std::vector<std::uint8_t> good = Bmp(4, 2, 8, EightBitTable(), std::vector<std::uint8_t>(8, 1));
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  // Copies the good file and overwrites four bytes at one place, so each case starts from bytes
  // that would otherwise load.
  auto with = [&](std::size_t at, std::uint32_t value) {
    std::vector<std::uint8_t> b = good;
    Put32(b, at, value);
    return b;
  };
  // The good file has 1086 bytes. Fifty rows of four bytes would need 200 where 8 are present, an
  // offset of 60 lies before the table's end at 1078, and the huge width times 8 bits does not fit
  // into 32 bits.
  std::vector<Case> cases = {
      {"cut in the rows", std::vector<std::uint8_t>(good.begin(), good.end() - 3)},
      {"cut in the header", std::vector<std::uint8_t>(good.begin(), good.begin() + 20)},
      {"file size beyond the file", with(2, static_cast<std::uint32_t>(good.size() + 100))},
      {"file size below the headers", with(2, 40)},
      {"header size of 12", with(14, 12)},
      {"more than 256 colours", with(46, 300)},
      {"pixel offset inside the table", with(10, 60)},
      {"rows beyond the file", with(22, 50)},
      {"a width past any picture", with(18, 0x7FFFFFFF)},
      {"no rows", with(22, 0)},
      {"not a bitmap", with(0, 0x4D42 ^ 0xFFFF)},
  };
  // Each case overwrites the same file. A refused load must also leave the bitmap unloaded, not
  // half filled.
  for (const Case& c : cases) {
    PaletteBitmap bitmap;
    EXPECT_FALSE(bitmap.LoadFromFile(Write("bad.bmp", c.bytes).c_str())) << c.what;
    EXPECT_FALSE(bitmap.IsLoaded()) << c.what;
  }
  PaletteBitmap none;
  EXPECT_FALSE(none.LoadFromFile("/nonexistent/picture.bmp"));
}

TEST(GdiPalettes, AProgramPaletteGoesToGdiAndBack) {
  Palette p(0);
  MakeEmptyPalette(&p);
  for (int i = 0; i < Palette::kEntries; ++i)
    p.entries[i] = PaletteEntry{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i / 2), 9, 0};
  CPalette gdi;
  ASSERT_TRUE(CreateGdiPalette(&p, &gdi));
  EXPECT_FALSE(CreateGdiPalette(&p, nullptr));
  PALETTEENTRY e{};
  gdi.GetPaletteEntries(77, 1, &e);
  EXPECT_EQ(e.peRed, 9);
  EXPECT_EQ(e.peGreen, 38);
  EXPECT_EQ(e.peBlue, 77);
  // The GDI entry carries this flag, but it does not come back as alpha, which is 0 again below.
  EXPECT_EQ(e.peFlags, PC_NOCOLLAPSE);
  Palette back(0);
  PaletteFromGdi(&back, &gdi);
  EXPECT_EQ(back.colourCount, 256);
  EXPECT_EQ(back.entries[77].blue, 77);
  EXPECT_EQ(back.entries[77].red, 9);
  EXPECT_EQ(back.entries[77].alpha, 0);
}

// Gives each test a black image of 3 by 4 pixels, compatible with the screen. Rows are handed over
// as bytes and read back through GDI, so both ways into the bitmap are compared.
class DibImages : public ::testing::Test {
 protected:
  void SetUp() override {
    screen.Attach(GetDC(0));
    const SIZE size{3, 4};
    ASSERT_TRUE(image.Create(&screen, &size, 0x000000));
  }
  // Detaching takes the handle away from the CDC, whose destructor would otherwise delete a DC
  // that came from GetDC and has to be released instead.
  void TearDown() override { ReleaseDC(0, screen.Detach()); }
  // The pixel's colour in the image's bitmap.
  COLORREF At(int x, int y) {
    // The memory DC is read only between BeginDrawing and EndDrawing, which must be paired.
    image.BeginDrawing();
    const COLORREF c = GetPixel(image.MemoryDC().GetSafeHdc(), x, y);
    image.EndDrawing();
    return c;
  }
  // A row of one colour in blue, green, red, alpha.
  std::vector<std::uint8_t> Row(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> row;
    for (int i = 0; i < 3; ++i) row.insert(row.end(), {b, g, r, 0});
    return row;
  }

  CDC screen;
  DibImage image;
  const PixelFormat format{pixel_code::kRgba32};
};

TEST_F(DibImages, ASequentialWriteFillsEveryRowInEitherOrder) {
  // Flag 0x2 turns the order round, so row 0 lands at the bottom. The second round writes 40, 30,
  // 20, 10 over 10, 20, 30, 40 from top to bottom; every row changes, and leftovers of the first
  // round cannot pass.
  for (int flags : {0, 0x2}) {
    image.StartRows(flags, nullptr);
    for (int i = 0; i < 4; ++i) {
      const auto row = Row(static_cast<std::uint8_t>(10 * (i + 1)), 0, 0);
      EXPECT_EQ(image.PutNextRow(row.data(), &format), 0) << i;
    }
    const auto extra = Row(255, 255, 255);
    // A fifth row for an image of four is refused with 9 and must not overwrite any of the others,
    // which the loop below confirms.
    EXPECT_EQ(image.PutNextRow(extra.data(), &format), 9);
    for (int i = 0; i < 4; ++i) {
      const int y = flags & 0x2 ? 3 - i : i;
      EXPECT_EQ(At(1, y), RGB(10 * (i + 1), 0, 0)) << "flags " << flags << " row " << i;
    }
  }
}

TEST_F(DibImages, OnlyRectanglesOneRowHighArePut) {
  const auto row = Row(0, 200, 0);
  // Rows 1 and 2, with the bottom exclusive: two rows high, so the call is ignored and writes
  // neither.
  const Rect two{0, 1, 3, 3};
  image.PutRowSpan(&two, row.data(), &format);
  EXPECT_EQ(At(1, 1), RGB(0, 0, 0));
  EXPECT_EQ(At(1, 2), RGB(0, 0, 0));
  // One row high, columns 1 and 2; column 0 of that row has to stay black.
  const Rect part{1, 2, 3, 3};
  image.PutRowSpan(&part, row.data(), &format);
  EXPECT_EQ(At(0, 2), RGB(0, 0, 0));
  EXPECT_EQ(At(1, 2), RGB(0, 200, 0));
  EXPECT_EQ(At(2, 2), RGB(0, 200, 0));
}

TEST_F(DibImages, FillsLinesAndBlitsUseTheProgramsColours) {
  // The colour is packed with red in the high byte, unlike a COLORREF, so 0x102030 reads back as
  // red 0x10 and blue 0x30.
  image.FillRect(0, 0, 2, 2, IntPair{0x102030, 0});
  EXPECT_EQ(At(1, 1), RGB(0x10, 0x20, 0x30));
  EXPECT_EQ(At(2, 2), RGB(0, 0, 0));
  image.BeginDrawing();
  // Here the channels have 16 bits: 0xFF00 comes out as 255 and 0x8000 as 128.
  image.SetColor(0xFF00, 0, 0x8000, 0);
  image.MoveTo(0, 3);
  // A GDI line leaves out its end point, so going to x = 3 covers pixels 0 to 2, the full width.
  image.LineTo(3, 3);
  image.EndDrawing();
  EXPECT_EQ(At(1, 3), RGB(255, 0, 128));
  int size[2] = {0, 0};
  image.GetSize(size);
  EXPECT_EQ(size[0], 3);
  EXPECT_EQ(size[1], 4);
}

TEST_F(DibImages, BlitsCopyTheBitmapAndAHandedOverPaletteConvertsRows) {
  image.FillRect(0, 0, 3, 4, IntPair{0x4080C0, 0});
  CDC target;
  target.CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  // Twice the image in both directions. The plain copy is checked at its last pixel (2, 3), and
  // (5, 7) can be reached only by the stretched one.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 6, 8, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP surface = CreateDIBSection(target.GetSafeHdc(), &info, DIB_RGB_COLORS, &bits, 0, 0);
  HGDIOBJ before = SelectObject(target.GetSafeHdc(), surface);
  EXPECT_TRUE(image.Blt(&target, 0, 0));
  EXPECT_EQ(GetPixel(target.GetSafeHdc(), 2, 3), RGB(0x40, 0x80, 0xC0));
  EXPECT_TRUE(image.StretchBlt(&target, 0, 0, 6, 8));
  EXPECT_EQ(GetPixel(target.GetSafeHdc(), 5, 7), RGB(0x40, 0x80, 0xC0));
  SelectObject(target.GetSafeHdc(), before);
  DeleteObject(surface);

  // A palette of two colours: rows land on the nearer one.
  Palette two(0);
  MakeEmptyPalette(&two);
  two.entries[0] = PaletteEntry{0, 0, 0, 0};
  for (int i = 1; i < Palette::kEntries; ++i) two.entries[i] = PaletteEntry{0, 0, 250, 0};
  CPalette gdi;
  ASSERT_TRUE(CreateGdiPalette(&two, &gdi));
  // With the scene palette off, handing over a palette leaves rows unconverted.
  ScenePaletteOn = 0;
  image.SetPaletteFromGdi(&gdi);
  const auto reddish = Row(200, 30, 30);
  image.PutRow(0, reddish.data(), &format);
  EXPECT_EQ(At(0, 0), RGB(200, 30, 30));
  // Set before the palette is handed over again. The squared distance from (200, 30, 30) to (250,
  // 0, 0) is 4300, to black 41800, so the row becomes the palette's red.
  ScenePaletteOn = 1;
  image.SetPaletteFromGdi(&gdi);
  image.PutRow(1, reddish.data(), &format);
  EXPECT_EQ(At(0, 1), RGB(250, 0, 0));
  // The switch is global and goes back to 0 for the tests that follow.
  ScenePaletteOn = 0;
}

// A picture shown on a 256-colour screen brings its palette for the blits;
// on a true-colour screen none is needed.
TEST(DibImagePalettes, OnlyAPaletteScreenTakesThePicturesPalette) {
  Palette picture(0);
  MakeEmptyPalette(&picture);
  // Holds a reference for the test itself, since the palette lives on the stack while the format
  // and the image buffer use it.
  picture.AddRef();
  for (int i = 0; i < Palette::kEntries; ++i) picture.entries[i] = PaletteEntry{0, static_cast<std::uint8_t>(i), 0, 0};
  ImageDesc desc;
  desc.width = 2;
  desc.height = 2;
  desc.format = PixelFormat(pixel_code::kIndexed8, &picture);
  ImageBuffer source(desc);
  DibImage image;
  // The same picture is asked for twice, and only the screen's depth differs, so the depth alone
  // decides the answer.
  EXPECT_FALSE(image.SetupPalette(&source));
  ASSERT_TRUE(platform::display::SetHeadlessScreenFormat(1024, 768, 8));
  EXPECT_TRUE(image.SetupPalette(&source));
  // Without a source there is no palette to take, even on a 256-colour screen.
  EXPECT_FALSE(image.SetupPalette(nullptr));
  // Puts back the true-colour screen, which is shared by the whole process.
  ASSERT_TRUE(platform::display::SetHeadlessScreenFormat(1024, 768, 32));
}

}  // namespace palette_bitmaps_test
