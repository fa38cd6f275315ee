/*
 * Exercises device-independent bitmaps in both directions: drawing them onto a surface and reading
 * bitmaps back as DIBs. The drawing tests build pixels whose colour encodes their position, so a
 * flipped, shifted or mis-strided row shows up as a wrong value. The RLE tests share one
 * parameterised body fed by small byte streams, and the remaining tests cover DIB sections, colour
 * tables, compatible bitmaps and GetDIBits. DIB rows run from the bottom up unless the height is
 * negative, while the drawing surface is read from the top, hence the row reversals in the
 * expectations.
 */
#include "gdi_fixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using gdi_test::DibDC;
using gdi_test::MakeInfo;

// BITMAPINFO declares a single colour entry, so the larger struct is passed by cast. The result
// points at the same storage: colour tables written by a call appear in info.colors.
BITMAPINFO* AsInfo(gdi_test::DibInfo256& info) { return reinterpret_cast<BITMAPINFO*>(&info); }

// A bottom-up 24-bit image whose pixel (x, row-from-bottom) is a colour
// naming both.
std::vector<uint8_t> Image24(int width, int height) {
  // DIB rows are padded to four bytes: a width of 5 needs 15 bytes and gets 16.
  const int stride = ((width * 24 + 31) / 32) * 4;
  std::vector<uint8_t> bits(static_cast<size_t>(stride) * height);
  for (int row = 0; row < height; ++row)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = bits.data() + row * stride + 3 * x;
      // 24-bit pixels are stored blue, green, red. Column and row each get one byte, so images
      // must stay within 256 pixels a side for the colours to remain unique.
      p[0] = static_cast<uint8_t>(x);
      p[1] = static_cast<uint8_t>(row);
      p[2] = 0x80;
    }
  return bits;
}

// Must mirror the encoding in Image24, read as 0xRRGGBB: x 2 in row 3 gives 0x800302.
uint32_t Expected(int x, int row_from_bottom) { return 0x800000u | (row_from_bottom << 8) | x; }

TEST(StretchDIBits, NaturalMirroredAndEnlarged) {
  constexpr int kW = 5, kH = 4;
  std::vector<uint8_t> bits = Image24(kW, kH);
  auto info = MakeInfo(kW, kH, 24);
  DibDC d(2 * kW, 2 * kH, 32);
  // The success value is the number of scan lines, which is why it is compared with the height.
  EXPECT_EQ(StretchDIBits(d.dc(), 0, 0, kW, kH, 0, 0, kW, kH, bits.data(), AsInfo(info), DIB_RGB_COLORS, SRCCOPY), kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) ASSERT_EQ(d.get(x, y), Expected(x, kH - 1 - y));

  // Negative destination width and height mirror both ways.
  ASSERT_NE(StretchDIBits(d.dc(), kW - 1, kH - 1, -kW, -kH, 0, 0, kW, kH, bits.data(), AsInfo(info), DIB_RGB_COLORS,
                          SRCCOPY), 0);
  // Two flips meet here: the bottom-up storage and the vertical mirror cancel out, so y is used
  // directly, while x runs backwards. Destination (0, 0) shows source column 4 of the bottom row.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) ASSERT_EQ(d.get(x, y), Expected(kW - 1 - x, y));

  ASSERT_NE(StretchDIBits(d.dc(), 0, 0, 2 * kW, 2 * kH, 0, 0, kW, kH, bits.data(), AsInfo(info), DIB_RGB_COLORS,
                          SRCCOPY), 0);
  // Each source pixel fills a 2 x 2 block. Destination row 7 maps to 4 - 1 - 7 / 2 = 0, the bottom
  // source row.
  for (int y = 0; y < 2 * kH; ++y)
    for (int x = 0; x < 2 * kW; ++x) ASSERT_EQ(d.get(x, y), Expected(x / 2, kH - 1 - y / 2));
}

TEST(StretchDIBits, SourceRectangleCountsFromTheBottom) {
  constexpr int kW = 4, kH = 6;
  std::vector<uint8_t> bits = Image24(kW, kH);
  auto info = MakeInfo(kW, kH, 24);
  DibDC d(2, 2, 32);
  // If the source y counted from the top, the rectangle would cover rows 4 and 3 from the bottom
  // and the first check would see row 4 instead of row 2.
  ASSERT_NE(StretchDIBits(d.dc(), 0, 0, 2, 2, 1, 1, 2, 2, bits.data(), AsInfo(info), DIB_RGB_COLORS, SRCCOPY), 0);
  // Rows 1 and 2 from the bottom; the top of the destination gets row 2.
  EXPECT_EQ(d.get(0, 0), Expected(1, 2));
  EXPECT_EQ(d.get(1, 1), Expected(2, 1));
}

// Draws one image three ways: in one call, as small separate DIBs, and as scan bands of the full
// DIB. All three surfaces must end up equal.
TEST(StretchDIBits, BandsDrawTheSameAsTheWhole) {
  constexpr int kW = 3, kH = 6, kBand = 2;
  std::vector<uint8_t> bits = Image24(kW, kH);
  const int stride = ((kW * 24 + 31) / 32) * 4;
  DibDC whole(kW, kH, 32), banded(kW, kH, 32), scans(kW, kH, 32);
  auto info = MakeInfo(kW, kH, 24);
  StretchDIBits(whole.dc(), 0, 0, kW, kH, 0, 0, kW, kH, bits.data(), AsInfo(info), DIB_RGB_COLORS, SRCCOPY);
  for (int first = 0; first < kH; first += kBand) {
    // A header describing only the band, pointed at its rows.
    auto band = MakeInfo(kW, kBand, 24);
    // Bands are taken from the bottom of the image, so the first one goes lowest: 6 - 0 - 2 = 4,
    // then 2, then 0.
    const int top = kH - first - kBand;
    ASSERT_NE(StretchDIBits(banded.dc(), 0, top, kW, kBand, 0, 0, kW, kBand, bits.data() + first * stride,
                            AsInfo(band), DIB_RGB_COLORS, SRCCOPY), 0);
    // Here the header and rectangle describe the whole image, and first and kBand say which scans
    // the pointer holds. The call places the band itself, so the destination stays at (0, 0), and
    // it returns the scans set.
    EXPECT_EQ(SetDIBitsToDevice(scans.dc(), 0, 0, kW, kH, 0, 0, first, kBand, bits.data() + first * stride,
                                AsInfo(info), DIB_RGB_COLORS), kBand);
  }
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      EXPECT_EQ(banded.get(x, y), whole.get(x, y));
      EXPECT_EQ(scans.get(x, y), whole.get(x, y));
    }
}

TEST(StretchDIBits, PaletteIndexColours) {
  auto info = MakeInfo(2, 1, 8);
  info.header.biClrUsed = 2;
  WORD indices[2] = {13, 16};  // default palette: red, blue
  // With DIB_PAL_COLORS the table holds 16-bit palette indices instead of RGBQUADs, so both fit in
  // the space of one colour entry.
  std::memcpy(info.colors, indices, sizeof indices);
  // Pixel 0 goes through table slot 1 to palette entry 16, blue; pixel 1 goes through slot 0 to
  // entry 13, red.
  const uint8_t bits[4] = {1, 0, 0, 0};
  DibDC d(2, 1, 32);
  ASSERT_NE(StretchDIBits(d.dc(), 0, 0, 2, 1, 0, 0, 2, 1, bits, AsInfo(info), DIB_PAL_COLORS, SRCCOPY), 0);
  EXPECT_EQ(d.get(0, 0), 0x0000FFu);
  EXPECT_EQ(d.get(1, 0), 0xFF0000u);
}

TEST(StretchDIBits, BitfieldsAndBadHeaders) {
  // BI_BITFIELDS expects the red, green and blue masks directly after the 40-byte header, and this
  // layout puts them there.
  struct {
    BITMAPINFOHEADER h;
    DWORD masks[3];
  } info{};
  info.h = MakeInfo(2, 1, 16).header;
  info.h.biCompression = BI_BITFIELDS;
  info.masks[0] = 0xF800;
  info.masks[1] = 0x07E0;
  info.masks[2] = 0x001F;
  const uint8_t bits[4] = {0x00, 0xF8, 0x1F, 0x00};  // red, blue in 5-6-5
  DibDC d(2, 1, 32);
  ASSERT_NE(StretchDIBits(d.dc(), 0, 0, 2, 1, 0, 0, 2, 1, bits, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                          SRCCOPY), 0);
  // A full five-bit channel must widen to 0xFF; shifting 31 left by three alone would give 0xF8.
  EXPECT_EQ(d.get(0, 0), 0xFF0000u);
  EXPECT_EQ(d.get(1, 0), 0x0000FFu);

  // Each header below breaks one thing and must be refused with 0. The four bytes in bits are less
  // than one padded 24-bit row of this width (8 bytes), so refusal has to come before pixels are
  // read.
  auto bad = MakeInfo(2, 1, 24);
  bad.header.biBitCount = 7;
  EXPECT_EQ(StretchDIBits(d.dc(), 0, 0, 2, 1, 0, 0, 2, 1, bits, AsInfo(bad), DIB_RGB_COLORS, SRCCOPY), 0);
  bad = MakeInfo(0, 1, 24);
  EXPECT_EQ(StretchDIBits(d.dc(), 0, 0, 2, 1, 0, 0, 2, 1, bits, AsInfo(bad), DIB_RGB_COLORS, SRCCOPY), 0);
  bad = MakeInfo(2, 1, 24);
  bad.header.biCompression = BI_RLE8;  // RLE8 needs 8 bits
  EXPECT_EQ(StretchDIBits(d.dc(), 0, 0, 2, 1, 0, 0, 2, 1, bits, AsInfo(bad), DIB_RGB_COLORS, SRCCOPY), 0);
}

struct RleCase {
  const char* name;
  int bpp;
  std::vector<uint8_t> stream;
  // Expected 8 x 2 rows from the top; -1 keeps the destination.
  int want[2][8];
};

class RleTest : public ::testing::TestWithParam<RleCase> {};

// Decodes the stream over a pre-filled 8-bit surface, so pixels the stream skips can be told from
// pixels it writes.
TEST_P(RleTest, Decodes) {
  const RleCase& c = GetParam();
  auto info = MakeInfo(8, 2, c.bpp, gdi_test::GrayTable(c.bpp));
  info.header.biCompression = c.bpp == 8 ? BI_RLE8 : BI_RLE4;
  // The compressed size is the decoder's only bound on the stream; the truncated cases rely on it.
  info.header.biSizeImage = static_cast<DWORD>(c.stream.size());
  DibDC d(8, 2, 8);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 8; ++x) d.set(x, y, 0xEE);
  StretchDIBits(d.dc(), 0, 0, 8, 2, 0, 0, 8, 2, c.stream.data(), AsInfo(info), DIB_RGB_COLORS, SRCCOPY);
  // Spreads 0..15 over 0..255: 15 * 17 = 255, and a wanted 3 is read back as 51.
  const int scale = c.bpp == 8 ? 1 : 17;  // 4-bit gray steps on the 8-bit ramp
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 8; ++x) {
      const uint32_t want = c.want[y][x] < 0 ? 0xEEu : static_cast<uint32_t>(c.want[y][x] * scale);
      EXPECT_EQ(d.get(x, y), want) << "x " << x << " y " << y;
    }
}

// Streams fill the bottom row first, so their first pixels appear in the second row of want.
// Absolute runs are padded to an even byte count, hence the 0 after 1 2 3 in the first case. In
// rle4_truncated six pixels are announced but two bytes follow: 0x12 and 0x03 yield 1, 2, 0, 3 and
// the rest stays untouched. The case names become test names, so they may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Streams, RleTest,
    ::testing::Values(
        // Bottom row: run of 3 x 5, absolute 1 2 3, end of row; top row:
        // delta right 2, run of 2 x 9, end of picture.
        RleCase{"rle8", 8, {3, 5, 0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 2, 0, 2, 9, 0, 1},
                {{-1, -1, 9, 9, -1, -1, -1, -1}, {5, 5, 5, 1, 2, 3, -1, -1}}},
        // The stream ends inside an absolute run: decoding stops there.
        RleCase{"rle8_truncated", 8, {2, 7, 0, 5, 1, 2},
                {{-1, -1, -1, -1, -1, -1, -1, -1}, {7, 7, 1, 2, -1, -1, -1, -1}}},
        // A run wider than the row is cut at the edge.
        RleCase{"rle8_clipped_run", 8, {200, 4, 0, 1}, {{-1, -1, -1, -1, -1, -1, -1, -1}, {4, 4, 4, 4, 4, 4, 4, 4}}},
        // RLE4: run of 5 alternating 1 and 2, absolute 3 4 5 (padded), delta
        // to the next row, run of 2 x 6.
        RleCase{"rle4", 4, {5, 0x12, 0, 3, 0x34, 0x50, 0, 2, 0, 1, 2, 0x66, 0, 1},
                {{-1, -1, -1, -1, -1, -1, -1, -1}, {1, 2, 1, 2, 1, 3, 4, 5}}},
        RleCase{"rle4_truncated", 4, {0, 6, 0x12, 0x3}, {{-1, -1, -1, -1, -1, -1, -1, -1}, {1, 2, 0, 3, -1, -1, -1, -1}}}),
    [](const ::testing::TestParamInfo<RleCase>& info) { return std::string(info.param.name); });

TEST(DibSection, BitsAreTheSurface) {
  auto info = MakeInfo(3, 2, 32);  // bottom-up
  void* bits = nullptr;
  // The section owns the memory returned through bits; it is valid until DeleteObject.
  HBITMAP section = CreateDIBSection(0, AsInfo(info), DIB_RGB_COLORS, &bits, 0, 0);
  ASSERT_NE(section, 0u);
  ASSERT_NE(bits, nullptr);
  HDC dc = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(dc, section);
  PatBlt(dc, 0, 0, 3, 2, BLACKNESS);
  SetPixel(dc, 2, 0, RGB(1, 2, 3));  // top row = last row in memory
  const auto* words = static_cast<const uint32_t*>(bits);
  // Rows are three words long and the top row is stored second, so (2, 0) is word 5. RGB() keeps
  // red in the low byte, but the stored word has blue there, giving 0x010203.
  EXPECT_EQ(words[3 + 2], 0x010203u);
  EXPECT_EQ(words[2], 0u);
  DIBSECTION ds{};
  // The buffer size selects the answer: a DIBSECTION here, and only the leading BITMAP in the
  // smaller request below.
  ASSERT_EQ(GetObjectA(section, sizeof ds, &ds), static_cast<int>(sizeof ds));
  EXPECT_EQ(ds.dsBm.bmBits, bits);
  EXPECT_EQ(ds.dsBmih.biHeight, 2);
  EXPECT_EQ(ds.dsBm.bmWidthBytes, 12);
  BITMAP bm{};
  ASSERT_EQ(GetObjectA(section, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmBitsPixel, 32);
  // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(section);
}

TEST(DibSection, ColourTableCalls) {
  DibDC d(4, 1, 8);
  RGBQUAD colors[2] = {};
  // Five entries are asked for from 254, but the table ends at 255, so two are copied.
  EXPECT_EQ(GetDIBColorTable(d.dc(), 254, 5, colors), 2u);
  EXPECT_EQ(colors[1].rgbRed, 255);
  const RGBQUAD red{0, 0, 255, 0};
  // Pixels store indices, so changing entry 7 changes the colour of whatever holds a 7. RGBQUAD
  // lists blue, green, red, which makes the 255 above red.
  EXPECT_EQ(SetDIBColorTable(d.dc(), 7, 1, &red), 1u);
  d.set(0, 0, 7);
  EXPECT_EQ(GetPixel(d.dc(), 0, 0), RGB(255, 0, 0));
  // 256 is one past the last entry, so nothing is set.
  EXPECT_EQ(SetDIBColorTable(d.dc(), 256, 1, &red), 0u);
}

TEST(GetDIBits, RoundTripAndQueries) {
  constexpr int kW = 7, kH = 3;
  std::vector<uint8_t> bits = Image24(kW, kH);
  auto info = MakeInfo(kW, kH, 24);
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  HBITMAP bitmap = CreateDIBitmap(screen, &info.header, CBM_INIT, bits.data(), AsInfo(info), DIB_RGB_COLORS);
  ASSERT_NE(bitmap, 0u);

  gdi_test::DibInfo256 query{};
  query.header.biSize = sizeof(BITMAPINFOHEADER);
  // A null buffer with a zero bit count asks only for the bitmap's format; biSize must be set
  // beforehand so the call knows the header layout. The size reported is 7 * 3 * 4 = 84 bytes.
  ASSERT_NE(GetDIBits(screen, bitmap, 0, 0, nullptr, AsInfo(query), DIB_RGB_COLORS), 0);
  EXPECT_EQ(query.header.biWidth, kW);
  EXPECT_EQ(query.header.biHeight, kH);
  EXPECT_EQ(query.header.biBitCount, 32);
  EXPECT_EQ(query.header.biSizeImage, static_cast<DWORD>(kW * kH * 4));

  auto back = MakeInfo(kW, kH, 24);
  // The filler makes bytes the call fails to write stand out.
  std::vector<uint8_t> out(bits.size(), 0xCD);
  EXPECT_EQ(GetDIBits(screen, bitmap, 0, kH, out.data(), AsInfo(back), DIB_RGB_COLORS), kH);
  // Compares the 21 colour bytes of each 24-byte row and leaves out the three padding bytes.
  for (int row = 0; row < kH; ++row)
    for (int x = 0; x < 3 * kW; ++x) {
      const size_t at = static_cast<size_t>(row) * ((kW * 3 + 3) & ~3) + x;
      EXPECT_EQ(out[at], bits[at]);
    }
  // The same pixels as 32-bit rows, each colour in its first three bytes.
  auto wide = MakeInfo(kW, kH, 32);
  std::vector<uint8_t> words(static_cast<size_t>(kW * kH * 4), 0xCD);
  EXPECT_EQ(GetDIBits(screen, bitmap, 0, kH, words.data(), AsInfo(wide), DIB_RGB_COLORS), kH);
  // 32-bit rows need no padding, so the two sides use different strides: 28 bytes against 24. The
  // fourth byte of each pixel is not compared.
  for (int row = 0; row < kH; ++row)
    for (int x = 0; x < kW; ++x)
      for (int c = 0; c < 3; ++c)
        EXPECT_EQ(words[static_cast<size_t>((row * kW + x) * 4 + c)],
                  bits[static_cast<size_t>(row) * ((kW * 3 + 3) & ~3) + x * 3 + c]);
  // One band: the middle row only.
  std::vector<uint8_t> band(((kW * 3 + 3) & ~3), 0);
  // Scan 1 counts from the bottom and is written at the start of the buffer, so band[3] is the
  // blue byte of pixel 1.
  EXPECT_EQ(GetDIBits(screen, bitmap, 1, 1, band.data(), AsInfo(back), DIB_RGB_COLORS), 1);
  EXPECT_EQ(band[3], 1);  // blue = x = 1
  EXPECT_EQ(band[4], 1);  // green = row 1

  // A 1-bit request fills the black and white table.
  auto mono = MakeInfo(kW, kH, 1);
  std::vector<uint8_t> mono_bits(4 * kH);
  EXPECT_EQ(GetDIBits(screen, bitmap, 0, kH, mono_bits.data(), AsInfo(mono), DIB_RGB_COLORS), kH);
  EXPECT_EQ(mono.colors[1].rgbGreen, 255);
  DeleteObject(bitmap);
  // A deleted handle must yield 0, so this check has to follow the other uses of the bitmap.
  EXPECT_EQ(GetDIBits(screen, bitmap, 0, kH, out.data(), AsInfo(back), DIB_RGB_COLORS), 0);
  DeleteDC(screen);
}

TEST(Bitmaps, CompatibleBitmapFollowsTheSelectedBitmap) {
  HDC memory = CreateCompatibleDC(0);
  HBITMAP fresh = CreateCompatibleBitmap(memory, 4, 4);
  BITMAP bm{};
  GetObjectA(fresh, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 1);  // a new memory DC holds a monochrome bitmap
  // Four 1-bit pixels fit in one byte, but bitmap rows are rounded up to two.
  EXPECT_EQ(bm.bmWidthBytes, 2);
  DeleteObject(fresh);
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  HBITMAP colour = CreateCompatibleBitmap(screen, 4, 4);
  GetObjectA(colour, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  const BYTE in[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  // Sixteen bytes cover just the first of four rows; reading back returns all 4 * 4 * 4 = 64, of
  // which the first 16 are compared.
  EXPECT_EQ(SetBitmapBits(colour, sizeof in, in), 16);
  BYTE out[64] = {};
  EXPECT_EQ(GetBitmapBits(colour, sizeof out, out), 64);
  EXPECT_EQ(std::memcmp(in, out, sizeof in), 0);
  DeleteObject(colour);
  DeleteDC(screen);
  DeleteDC(memory);
  // A negative width and a depth of 3 bits are both refused with a null handle.
  EXPECT_EQ(CreateBitmap(-1, 1, 1, 1, nullptr), 0u);
  EXPECT_EQ(CreateBitmap(1, 1, 1, 3, nullptr), 0u);
}

// Bit-field requests with V4 (108-byte) and V5 (124-byte) headers keep
// their masks inside the header: masks given there choose the format, and
// zero masks are filled in.
TEST(GetDIBits, BitfieldMasksInsideLaterHeaders) {
  constexpr int kW = 2, kH = 1;
  std::vector<uint8_t> bits = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0, 0};  // two 24-bit pixels, padded
  auto info = MakeInfo(kW, kH, 24);
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  HBITMAP bitmap = CreateDIBitmap(screen, &info.header, CBM_INIT, bits.data(), AsInfo(info), DIB_RGB_COLORS);
  ASSERT_NE(bitmap, 0u);
  auto write32 = [](uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); };
  auto read32 = [](const uint8_t* p) {
    // The bytes are copied because a byte buffer need not be aligned for uint32_t.
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
  };
  for (DWORD size : {108u, 124u}) {
    SCOPED_TRACE(size);
    // Asked for blue in the high byte and red in the low one, with a guard
    // after the header that must stay untouched.
    std::vector<uint8_t> header(size + 16, 0xEE);
    std::memset(header.data(), 0, size);
    // Fields are written by byte offset so one body serves both header sizes: width at 4, height
    // at 8, planes at 12, bit count at 14, compression at 16, and red, green and blue masks from
    // 40.
    write32(&header[0], size);
    write32(&header[4], kW);
    write32(&header[8], kH);
    header[12] = 1;
    header[14] = 32;
    write32(&header[16], BI_BITFIELDS);
    write32(&header[40], 0x000000FF);
    write32(&header[44], 0x0000FF00);
    write32(&header[48], 0x00FF0000);
    std::vector<uint32_t> out(kW, 0);
    ASSERT_EQ(GetDIBits(screen, bitmap, 0, kH, out.data(), reinterpret_cast<BITMAPINFO*>(header.data()),
                        DIB_RGB_COLORS),
              kH);
    // The first pixel has blue 0x10, green 0x20 and red 0x30; the swapped masks put blue in bits
    // 16 to 23 and red in the lowest byte.
    EXPECT_EQ(out[0], 0x00102030u);
    EXPECT_EQ(out[1], 0x00405060u);
    // Masks or a colour table written after the header, instead of inside it, would overwrite this
    // guard.
    EXPECT_EQ(read32(&header[size]), 0xEEEEEEEEu);

    // No masks given: the usual ones are written into the header.
    write32(&header[40], 0);
    write32(&header[44], 0);
    write32(&header[48], 0);
    ASSERT_EQ(GetDIBits(screen, bitmap, 0, kH, out.data(), reinterpret_cast<BITMAPINFO*>(header.data()),
                        DIB_RGB_COLORS),
              kH);
    EXPECT_EQ(read32(&header[40]), 0x00FF0000u);
    EXPECT_EQ(read32(&header[48]), 0x000000FFu);
    // With the default masks red returns to bits 16 to 23, so the same pixel now reads 0x302010.
    EXPECT_EQ(out[0], 0x00302010u);
    EXPECT_EQ(read32(&header[size]), 0xEEEEEEEEu);
  }
  DeleteObject(bitmap);
  DeleteDC(screen);
}

}  // namespace

namespace {

TEST(GetDIBits, MonochromeRowsReadBackBitForBit) {
  constexpr int kW = 11;
  const BYTE bits[4] = {0xA5, 0x60, 0x3C, 0xE0};  // two rows of 11 pixels, word-aligned
  HBITMAP mono = CreateBitmap(kW, 2, 1, 1, bits);
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  // The negative height asks for top-down rows, so out starts with the first row given to
  // CreateBitmap.
  auto info = MakeInfo(kW, -2, 1);
  BYTE out[8];
  std::memset(out, 0x00, sizeof out);
  ASSERT_EQ(GetDIBits(screen, mono, 0, 2, out, AsInfo(info), DIB_RGB_COLORS), 2);
  EXPECT_EQ(out[0], 0xA5);
  // Only the top three bits of the second byte are pixels 8 to 10; the rest is padding and is
  // masked off.
  EXPECT_EQ(out[1] & 0xE0, 0x60);
  // The second row moves from byte 2 to byte 4, because CreateBitmap rows are two-byte aligned and
  // DIB rows four-byte aligned.
  EXPECT_EQ(out[4], 0x3C);
  EXPECT_EQ(out[5] & 0xE0, 0xE0);
  EXPECT_EQ(info.colors[0].rgbRed, 0);
  EXPECT_EQ(info.colors[1].rgbRed, 255);
  DeleteObject(mono);
  DeleteDC(screen);
}

TEST(GetDIBits, AllOnesPixelsConvertAsWhite) {
  // WHITENESS sets every bit of a 32-bit pixel, which is not a value any
  // colour conversion may mistake for "not seen yet".
  HDC memory = CreateCompatibleDC(0);
  HBITMAP bitmap = CreateBitmap(2, 1, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(memory, bitmap);
  PatBlt(memory, 0, 0, 2, 1, WHITENESS);
  // GetDIBits requires that the bitmap is not selected into a DC, so it is released before the
  // read.
  SelectObject(memory, old);
  // An 8-bit request can fill 256 colour entries of four bytes, hence the 1024 bytes after the
  // header.
  std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 1024);
  auto* header = reinterpret_cast<BITMAPINFO*>(info.data());
  header->bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 1, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
  BYTE pixels[4] = {};
  ASSERT_EQ(GetDIBits(memory, bitmap, 0, 1, pixels, header, DIB_RGB_COLORS), 1);
  // The colour is looked up through the returned index, so the test does not depend on which slot
  // white is given.
  const RGBQUAD c = header->bmiColors[pixels[0]];
  EXPECT_EQ(RGB(c.rgbRed, c.rgbGreen, c.rgbBlue), RGB(255, 255, 255));
  DeleteObject(bitmap);
  DeleteDC(memory);
}

}  // namespace
