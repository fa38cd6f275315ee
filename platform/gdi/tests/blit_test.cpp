#include "gdi_fixtures.h"

#include "gdi/index_lookup.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <utility>

namespace {

using gdi_test::DibDC;
using gdi_test::GrayTable;

uint32_t DepthMask(int bpp) { return bpp >= 32 ? 0xFFFFFFFFu : (1u << bpp) - 1; }
// Random input values: a 32-bit pattern brush keeps colours, not the top byte.
uint32_t InputMask(int bpp) { return bpp >= 32 ? 0x00FFFFFFu : DepthMask(bpp); }

// The result of a ternary raster operation read straight from the truth
// table in its index byte, one bit at a time.
uint32_t TruthTable(DWORD rop, uint32_t p, uint32_t s, uint32_t d, int bpp) {
  const unsigned index = (rop >> 16) & 0xFF;
  uint32_t out = 0;
  for (int bit = 0; bit < bpp; ++bit) {
    const unsigned pb = (p >> bit) & 1, sb = (s >> bit) & 1, db = (d >> bit) & 1;
    out |= ((index >> (pb * 4 + sb * 2 + db)) & 1u) << bit;
  }
  return out;
}

// A packed 8 x 8 DIB of the depth with the gray table and the given raw
// values (row 0 at the top).
std::vector<uint8_t> PackedPattern(int bpp, const uint32_t (&values)[8][8]) {
  std::vector<RGBQUAD> table = GrayTable(bpp);
  const int stride = ((8 * bpp + 31) / 32) * 4;
  std::vector<uint8_t> block(sizeof(BITMAPINFOHEADER) + table.size() * 4 + static_cast<size_t>(stride) * 8);
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = 8;
  h.biHeight = -8;
  h.biPlanes = 1;
  h.biBitCount = static_cast<WORD>(bpp);
  std::memcpy(block.data(), &h, sizeof h);
  if (!table.empty()) std::memcpy(block.data() + sizeof h, table.data(), table.size() * 4);
  uint8_t* bits = block.data() + sizeof h + table.size() * 4;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      uint8_t* p = bits + y * stride;
      const uint32_t v = values[y][x];
      switch (bpp) {
        case 1: p[x / 8] = static_cast<uint8_t>(p[x / 8] | ((v & 1) << (7 - x % 8))); break;
        case 8: p[x] = static_cast<uint8_t>(v); break;
        case 24: p[3 * x] = static_cast<uint8_t>(v); p[3 * x + 1] = static_cast<uint8_t>(v >> 8); p[3 * x + 2] = static_cast<uint8_t>(v >> 16); break;
        case 32: std::memcpy(p + 4 * x, &v, 4); break;
      }
    }
  }
  return block;
}

struct RopCase {
  DWORD rop;
  const char* name;
};

constexpr RopCase kRops[] = {
    {SRCCOPY, "SRCCOPY"},     {PATCOPY, "PATCOPY"},     {SRCAND, "SRCAND"},     {SRCPAINT, "SRCPAINT"},
    {SRCINVERT, "SRCINVERT"}, {BLACKNESS, "BLACKNESS"}, {WHITENESS, "WHITENESS"}, {DSTINVERT, "DSTINVERT"},
    {PATINVERT, "PATINVERT"}, {0x00B8074A, "PSDPxax"},  {0x00E20746, "DSPDxax"},  {0x00220326, "DSna"},
    {0x00BB0226, "MERGEPAINT"}, {0x001100A6, "NOTSRCERASE"}, {0x00440328, "SRCERASE"}, {0x00C000CA, "MERGECOPY"},
    {0x00FB0A09, "PATPAINT"}, {0x00330008, "NOTSRCCOPY"}, {0x00960000 | 0x01A9, "DPSxx"}, {0x00690000 | 0x0145, "PDSxxn"},
    {0x00CA0749, "DPSDxax"},
};

class RopTest : public ::testing::TestWithParam<int> {};

TEST_P(RopTest, EveryCodeMatchesItsTruthTable) {
  const int bpp = GetParam();
  constexpr int kW = 21, kH = 5;  // odd width exercises partial bytes
  std::mt19937 rng(bpp);
  uint32_t pattern[8][8];
  for (auto& row : pattern)
    for (auto& v : row) v = rng() & InputMask(bpp);
  std::vector<uint8_t> packed = PackedPattern(bpp, pattern);
  HBRUSH brush = CreateDIBPatternBrushPt(packed.data(), DIB_RGB_COLORS);
  ASSERT_NE(brush, 0u);
  for (const RopCase& c : kRops) {
    SCOPED_TRACE(c.name);
    DibDC src(kW, kH, bpp), dst(kW + 3, kH + 2, bpp);
    ASSERT_TRUE(src.ok() && dst.ok());
    std::vector<uint32_t> before((kW + 3) * (kH + 2));
    for (int y = 0; y < kH + 2; ++y)
      for (int x = 0; x < kW + 3; ++x) {
        if (x < kW && y < kH) src.set(x, y, rng() & InputMask(bpp));
        before[y * (kW + 3) + x] = rng() & InputMask(bpp);
        dst.set(x, y, before[y * (kW + 3) + x]);
      }
    HGDIOBJ old = SelectObject(dst.dc(), brush);
    SetBrushOrgEx(dst.dc(), 3, 1, nullptr);
    ASSERT_TRUE(BitBlt(dst.dc(), 2, 1, kW - 1, kH, src.dc(), 1, 0, c.rop));
    SelectObject(dst.dc(), old);
    for (int y = 0; y < kH + 2; ++y)
      for (int x = 0; x < kW + 3; ++x) {
        const uint32_t d = before[y * (kW + 3) + x];
        uint32_t want = d;
        if (x >= 2 && x < kW + 1 && y >= 1 && y < kH + 1) {
          const uint32_t s = src.get(x - 1, y - 1);
          const uint32_t p = pattern[((y - 1) % 8 + 8) % 8][((x - 3) % 8 + 8) % 8];
          want = TruthTable(c.rop, p, s, d, bpp);
        }
        ASSERT_EQ(dst.get(x, y), want) << "x " << x << " y " << y;
      }
  }
  DeleteObject(brush);
}

INSTANTIATE_TEST_SUITE_P(Depths, RopTest, ::testing::Values(1, 8, 24, 32));

// Solid fills on one bit under every mix mode: spans inside one byte, across
// byte edges and over whole bytes change only their own bits.
TEST(Blit, SolidSpansOnOneBitUnderEveryMixMode) {
  constexpr int kW = 40, kH = 3;
  const std::pair<int, int> spans[] = {{2, 6}, {5, 13}, {3, 37}, {0, 40}, {8, 16}};
  std::mt19937 rng(7);
  for (int mode = R2_BLACK; mode <= R2_WHITE; ++mode) {
    for (COLORREF colour : {RGB(0, 0, 0), RGB(255, 255, 255)}) {
      for (const auto& [x0, x1] : spans) {
        SCOPED_TRACE(testing::Message() << "mode " << mode << " colour " << colour << " span " << x0 << "-" << x1);
        DibDC dst(kW, kH, 1);
        ASSERT_TRUE(dst.ok());
        std::vector<uint32_t> before(kW * kH);
        for (int y = 0; y < kH; ++y)
          for (int x = 0; x < kW; ++x) dst.set(x, y, before[y * kW + x] = rng() & 1);
        HBRUSH brush = CreateSolidBrush(colour);
        HGDIOBJ old_brush = SelectObject(dst.dc(), brush);
        HGDIOBJ old_pen = SelectObject(dst.dc(), GetStockObject(NULL_PEN));
        SetROP2(dst.dc(), mode);
        // A null pen leaves the right and bottom edges out: one row, x0..x1-1.
        ASSERT_TRUE(Rectangle(dst.dc(), x0, 1, x1 + 1, 3));
        SelectObject(dst.dc(), old_pen);
        SelectObject(dst.dc(), old_brush);
        DeleteObject(brush);
        const uint32_t pen = colour == RGB(0, 0, 0) ? 0 : 1;
        for (int y = 0; y < kH; ++y)
          for (int x = 0; x < kW; ++x) {
            const uint32_t d = before[y * kW + x];
            uint32_t want = d;
            if (y == 1 && x >= x0 && x < x1) {
              const unsigned table = static_cast<unsigned>(mode - 1);
              want = (table >> (pen * 2 + d)) & 1;
            }
            ASSERT_EQ(dst.get(x, y), want) << "x " << x << " y " << y;
          }
      }
    }
  }
}

// A monochrome pattern brush on one bit under every mix mode, anchored at
// the brush origin: its 0 bits paint the text colour, its 1 bits the background.
TEST(Blit, PatternSpansOnOneBitUnderEveryMixMode) {
  constexpr int kW = 40, kH = 4;
  const BYTE rows[8] = {0x96, 0x3C, 0xF0, 0x0F, 0x55, 0xAA, 0x81, 0x7E};
  BYTE bits[16] = {};
  for (int r = 0; r < 8; ++r) bits[2 * r] = rows[r];
  HBITMAP pattern = CreateBitmap(8, 8, 1, 1, bits);
  HBRUSH brush = CreatePatternBrush(pattern);
  ASSERT_NE(brush, 0u);
  std::mt19937 rng(11);
  for (int mode = R2_BLACK; mode <= R2_WHITE; ++mode) {
    SCOPED_TRACE(testing::Message() << "mode " << mode);
    DibDC dst(kW, kH, 1);
    ASSERT_TRUE(dst.ok());
    std::vector<uint32_t> before(kW * kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) dst.set(x, y, before[y * kW + x] = rng() & 1);
    HGDIOBJ old_brush = SelectObject(dst.dc(), brush);
    HGDIOBJ old_pen = SelectObject(dst.dc(), GetStockObject(NULL_PEN));
    SetBrushOrgEx(dst.dc(), 3, 1, nullptr);
    SetROP2(dst.dc(), mode);
    ASSERT_TRUE(Rectangle(dst.dc(), 5, 1, 35, 4));  // rows 1-2, columns 5-33
    SelectObject(dst.dc(), old_pen);
    SelectObject(dst.dc(), old_brush);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const uint32_t d = before[y * kW + x];
        uint32_t want = d;
        if (y >= 1 && y < 3 && x >= 5 && x < 34) {
          const uint32_t pen = (rows[(y - 1) % 8] >> (7 - (x - 3) % 8)) & 1;
          want = (static_cast<unsigned>(mode - 1) >> (pen * 2 + d)) & 1;
        }
        ASSERT_EQ(dst.get(x, y), want) << "x " << x << " y " << y;
      }
  }
  DeleteObject(brush);
  DeleteObject(pattern);
}

TEST(Blit, ConstantFillsOfWholeAndPartRowsAndThroughAClip) {
  // Bottom-up and top-down 32-bit sections; a colour whose bytes differ.
  for (LONG height : {7L, -7L}) {
    SCOPED_TRACE(height);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 13, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HDC dc = CreateCompatibleDC(0);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, 0, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HGDIOBJ old_brush = SelectObject(dc, brush);
    auto expect = [&](auto want) {
      for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 13; ++x) ASSERT_EQ(GetPixel(dc, x, y), want(x, y)) << x << "," << y;
    };
    ASSERT_TRUE(PatBlt(dc, -2, -1, 20, 10, PATCOPY));
    expect([](int, int) { return RGB(1, 2, 3); });
    ASSERT_TRUE(PatBlt(dc, 0, 2, 13, 3, WHITENESS));
    expect([](int, int y) { return y >= 2 && y < 5 ? RGB(255, 255, 255) : RGB(1, 2, 3); });
    ASSERT_TRUE(PatBlt(dc, 3, 0, 4, 7, BLACKNESS));
    expect([](int x, int y) {
      return x >= 3 && x < 7 ? RGB(0, 0, 0) : y >= 2 && y < 5 ? RGB(255, 255, 255) : RGB(1, 2, 3);
    });
    IntersectClipRect(dc, 1, 1, 12, 6);
    ASSERT_TRUE(PatBlt(dc, 0, 0, 13, 7, PATCOPY));
    SelectClipRgn(dc, 0);  // GetPixel reads through the clip
    expect([](int x, int y) {
      if (x >= 1 && x < 12 && y >= 1 && y < 6) return RGB(1, 2, 3);
      return x >= 3 && x < 7 ? RGB(0, 0, 0) : y >= 2 && y < 5 ? RGB(255, 255, 255) : RGB(1, 2, 3);
    });
    SelectObject(dc, old_brush);
    SelectObject(dc, old);
    DeleteObject(brush);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
}

TEST(Blit, MonochromeToColourTakesTextAndBackground) {
  const BYTE bits[2] = {0xA0, 0x00};  // one row: 1 0 1 0 0 0 0 0
  HBITMAP mono = CreateBitmap(8, 1, 1, 1, bits);
  HDC mono_dc = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(mono_dc, mono);
  DibDC colour(8, 1, 24);
  SetTextColor(colour.dc(), RGB(255, 0, 0));
  SetBkColor(colour.dc(), RGB(0, 0, 255));
  ASSERT_TRUE(BitBlt(colour.dc(), 0, 0, 8, 1, mono_dc, 0, 0, SRCCOPY));
  EXPECT_EQ(colour.get(0, 0), 0x0000FFu);  // 1 bit: background blue
  EXPECT_EQ(colour.get(1, 0), 0xFF0000u);  // 0 bit: text red
  EXPECT_EQ(colour.get(2, 0), 0x0000FFu);
  EXPECT_EQ(colour.get(7, 0), 0xFF0000u);
  SelectObject(mono_dc, old);
  DeleteObject(mono);
  DeleteDC(mono_dc);
}

TEST(Blit, ColourToMonochromeMatchesSourceBackground) {
  DibDC colour(8, 1, 24);
  for (int x = 0; x < 8; ++x) colour.set(x, 0, x % 3 == 0 ? 0x00FF00u : 0x000001u * x);
  SetBkColor(colour.dc(), RGB(0, 255, 0));
  HBITMAP mono = CreateBitmap(8, 1, 1, 1, nullptr);
  HDC mono_dc = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(mono_dc, mono);
  ASSERT_TRUE(BitBlt(mono_dc, 0, 0, 8, 1, colour.dc(), 0, 0, SRCCOPY));
  BYTE out[2] = {};
  EXPECT_EQ(GetBitmapBits(mono, sizeof out, out), 2);
  EXPECT_EQ(out[0], 0x92);  // pixels 0, 3 and 6
  SelectObject(mono_dc, old);
  DeleteObject(mono);
  DeleteDC(mono_dc);
}

TEST(Blit, PatBltWithHatchAndClipToSurface) {
  DibDC d(16, 16, 32);
  HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(255, 0, 0));
  SelectObject(d.dc(), hatch);
  SetBkColor(d.dc(), RGB(0, 0, 255));
  ASSERT_TRUE(PatBlt(d.dc(), -4, -4, 40, 40, PATCOPY));
  EXPECT_EQ(d.get(4, 0), 0xFF0000u);
  EXPECT_EQ(d.get(0, 4), 0xFF0000u);
  EXPECT_EQ(d.get(1, 1), 0x0000FFu);
  SetBkMode(d.dc(), TRANSPARENT);
  ASSERT_TRUE(PatBlt(d.dc(), 0, 0, 16, 16, WHITENESS));
  SetBkColor(d.dc(), RGB(0, 0, 255));
  ASSERT_TRUE(PatBlt(d.dc(), 0, 0, 16, 16, PATCOPY));
  EXPECT_EQ(d.get(1, 1), 0xFFFFFFFFu);  // transparent background kept
  EXPECT_EQ(d.get(4, 1), 0xFF0000u);
  SelectObject(d.dc(), GetStockObject(WHITE_BRUSH));
  DeleteObject(hatch);
  EXPECT_FALSE(PatBlt(d.dc(), 0, 0, 1, 1, SRCCOPY));
}

TEST(Blit, StretchModesWhenShrinking) {
  // Two-to-one shrink of a row alternating black and white.
  DibDC src(8, 1, 1, {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}});
  src.row(0)[0] = 0x55;  // 0 1 0 1 ...
  struct Case {
    int mode;
    uint32_t want;
  } cases[] = {{BLACKONWHITE, 0u}, {WHITEONBLACK, 0xFFFFFFu}};
  for (const Case& c : cases) {
    DibDC dst(4, 1, 32);
    SetStretchBltMode(dst.dc(), c.mode);
    ASSERT_TRUE(StretchBlt(dst.dc(), 0, 0, 4, 1, src.dc(), 0, 0, 8, 1, SRCCOPY));
    for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.get(x, 0), c.want) << c.mode;
  }
  DibDC dst(4, 1, 32);
  SetStretchBltMode(dst.dc(), HALFTONE);
  ASSERT_TRUE(StretchBlt(dst.dc(), 0, 0, 4, 1, src.dc(), 0, 0, 8, 1, SRCCOPY));
  EXPECT_EQ(dst.get(0, 0), 0x808080u);
}

TEST(Blit, StretchBltMirrorsByNegativeWidth) {
  DibDC src(4, 1, 32), dst(4, 1, 32);
  for (int x = 0; x < 4; ++x) src.set(x, 0, 0x10u * (x + 1));
  ASSERT_TRUE(StretchBlt(dst.dc(), 3, 0, -4, 1, src.dc(), 0, 0, 4, 1, SRCCOPY));
  for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.get(x, 0), 0x10u * (4 - x));
}

TEST(Blit, OverlappingScrollWithinOneSurface) {
  DibDC d(4, 6, 8);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 4; ++x) d.set(x, y, static_cast<uint32_t>(10 * y + x));
  ASSERT_TRUE(BitBlt(d.dc(), 1, 2, 3, 4, d.dc(), 0, 0, SRCCOPY));
  for (int y = 2; y < 6; ++y)
    for (int x = 1; x < 4; ++x) EXPECT_EQ(d.get(x, y), static_cast<uint32_t>(10 * (y - 2) + x - 1));
}

TEST(Blit, MaskBltPicksOperationByMaskBit) {
  DibDC src(8, 1, 32), dst(8, 1, 32);
  for (int x = 0; x < 8; ++x) {
    src.set(x, 0, 0x00AA00);
    dst.set(x, 0, 0x000011);
  }
  const BYTE mask_bits[2] = {0xF0, 0};
  HBITMAP mask = CreateBitmap(8, 1, 1, 1, mask_bits);
  // Foreground SRCCOPY where the mask is 1, background keeps the destination.
  ASSERT_TRUE(MaskBlt(dst.dc(), 0, 0, 8, 1, src.dc(), 0, 0, mask, 0, 0, MAKEROP4(SRCCOPY, 0x00AA0029)));
  for (int x = 0; x < 8; ++x) EXPECT_EQ(dst.get(x, 0), x < 4 ? 0x00AA00u : 0x000011u);
  // The reverse, read from mask column 2: 1 bits keep the destination.
  for (int x = 0; x < 8; ++x) dst.set(x, 0, 0x000011);
  ASSERT_TRUE(MaskBlt(dst.dc(), 1, 0, 6, 1, src.dc(), 0, 0, mask, 2, 0, MAKEROP4(0x00AA0029, SRCCOPY)));
  for (int x = 0; x < 8; ++x) EXPECT_EQ(dst.get(x, 0), x >= 3 && x < 7 ? 0x00AA00u : 0x000011u) << x;
  DeleteObject(mask);
}

// Rows wide enough for the whole-byte and whole-period paths, from every
// phase: a mask's bytes of all ones or all zeros and the bits between them,
// a pattern brush repeated from its origin over spans shorter and longer
// than its period, each pixel against what its own bit says.
TEST(Blit, WideMaskAndPatternRowsMatchEachPixelsBit) {
  constexpr int kW = 45;
  DibDC src(kW, 1, 32), dst(kW, 1, 32);
  for (int x = 0; x < kW; ++x) src.set(x, 0, 0x010000u * static_cast<uint32_t>(x + 1));
  const BYTE mask_bits[8] = {0x00, 0xFF, 0x5A, 0x00, 0x00, 0xFF, 0x0F, 0x00};
  HBITMAP mask = CreateBitmap(64, 1, 1, 1, mask_bits);
  const auto bit = [&](int m) { return (mask_bits[m / 8] >> (7 - m % 8)) & 1; };
  for (int from : {0, 3, 8}) {
    for (int x = 0; x < kW; ++x) dst.set(x, 0, 0x000011);
    ASSERT_TRUE(MaskBlt(dst.dc(), 0, 0, kW, 1, src.dc(), 0, 0, mask, from, 0, MAKEROP4(0x00AA0029, SRCCOPY)));
    for (int x = 0; x < kW; ++x) EXPECT_EQ(dst.get(x, 0), bit(from + x) ? 0x000011u : src.get(x, 0)) << from << " " << x;
  }
  DeleteObject(mask);

  const BYTE rows[8] = {0x96, 0x3C, 0xF0, 0x0F, 0x55, 0xAA, 0x81, 0x7E};
  BYTE bits[16] = {};
  for (int r = 0; r < 8; ++r) bits[2 * r] = rows[r];
  HBITMAP pattern = CreateBitmap(8, 8, 1, 1, bits);
  HBRUSH brush = CreatePatternBrush(pattern);
  DibDC painted(kW, 8, 32);
  HGDIOBJ old = SelectObject(painted.dc(), brush);
  for (int origin : {0, 5}) {
    for (auto [left, width] : {std::pair{2, 3}, std::pair{1, 8}, std::pair{6, 13}, std::pair{0, kW}}) {
      SCOPED_TRACE(testing::Message() << "origin " << origin << " left " << left << " width " << width);
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < kW; ++x) painted.set(x, y, 0x000011);
      SetBrushOrgEx(painted.dc(), origin, 0, nullptr);
      ASSERT_TRUE(PatBlt(painted.dc(), left, 0, width, 8, PATCOPY));
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < kW; ++x) {
          const int column = ((x - origin) % 8 + 8) % 8;
          const uint32_t want = x < left || x >= left + width ? 0x000011u : ((rows[y] >> (7 - column)) & 1) != 0 ? 0xFFFFFFu : 0u;
          ASSERT_EQ(painted.get(x, y), want) << "x " << x << " y " << y;
        }
    }
  }
  SelectObject(painted.dc(), old);
  DeleteObject(brush);
  DeleteObject(pattern);
}

// Fills one after another keep what each brush's pattern resolved to only
// while it still holds: the DC's colours changed, the origin moved, the
// brush deleted and another made with other bits each paint as they say,
// through FillRect and PatBlt alike, a dotted column inverted by PatBlt too.
TEST(Blit, EachPatternFillTakesTheBrushColoursAndOriginOfItsOwnCall) {
  constexpr int kW = 16;
  DibDC painted(kW, 8, 32);
  auto brush_of = [](BYTE row) {
    BYTE bits[16] = {};
    for (int r = 0; r < 8; ++r) bits[2 * r] = r % 2 == 0 ? row : static_cast<BYTE>(~row);
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, bits);
    HBRUSH brush = CreatePatternBrush(pattern);
    DeleteObject(pattern);
    return brush;
  };
  // Bit (x, y) of a brush made by brush_of(row), as painted with the origin at `origin`.
  auto bit = [](BYTE row, int origin, int x, int y) {
    const BYTE r = y % 2 == 0 ? row : static_cast<BYTE>(~row);
    return ((r >> (7 - ((x - origin) % 8 + 8) % 8)) & 1) != 0;
  };
  struct Step {
    const char* name;
    BYTE row;
    int origin;
    COLORREF text, back;
    bool by_patblt;
  };
  const Step steps[] = {
      {"first", 0xF0, 0, RGB(255, 0, 0), RGB(0, 0, 255), false},
      {"again", 0xF0, 0, RGB(255, 0, 0), RGB(0, 0, 255), true},
      {"other colours", 0xF0, 0, RGB(0, 255, 0), RGB(9, 9, 9), false},
      {"moved origin", 0xF0, 3, RGB(0, 255, 0), RGB(9, 9, 9), true},
      {"another brush", 0x81, 3, RGB(0, 255, 0), RGB(9, 9, 9), false},
  };
  HBRUSH brush = 0;
  BYTE made = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (!brush || made != step.row) {
      if (brush) DeleteObject(brush);
      brush = brush_of(step.row);
      made = step.row;
    }
    SetTextColor(painted.dc(), step.text);
    SetBkColor(painted.dc(), step.back);
    SetBrushOrgEx(painted.dc(), step.origin, 0, nullptr);
    const RECT all{0, 0, kW, 8};
    if (step.by_patblt) {
      HGDIOBJ old = SelectObject(painted.dc(), brush);
      ASSERT_TRUE(PatBlt(painted.dc(), 0, 0, kW, 8, PATCOPY));
      SelectObject(painted.dc(), old);
    } else {
      ASSERT_TRUE(FillRect(painted.dc(), &all, brush));
    }
    // DIB section pixels are 0x00RRGGBB.
    auto raw = [](COLORREF c) { return static_cast<uint32_t>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c); };
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < kW; ++x)
        ASSERT_EQ(painted.get(x, y), raw(bit(step.row, step.origin, x, y) ? step.back : step.text)) << x << "," << y;
  }
  DeleteObject(brush);

  // A dotted line: every other row of a column inverted, twice over gone.
  const WORD dots[8] = {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00};
  HBITMAP pattern = CreateBitmap(8, 8, 1, 1, dots);
  HBRUSH dotted = CreatePatternBrush(pattern);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < kW; ++x) painted.set(x, y, 0x102030);
  SetTextColor(painted.dc(), RGB(0, 0, 0));
  SetBkColor(painted.dc(), RGB(255, 255, 255));
  SetBrushOrgEx(painted.dc(), 0, 1, nullptr);
  HGDIOBJ old = SelectObject(painted.dc(), dotted);
  ASSERT_TRUE(PatBlt(painted.dc(), 5, 0, 1, 8, PATINVERT));
  for (int y = 0; y < 8; ++y) {
    EXPECT_EQ(painted.get(5, y), y % 2 == 0 ? 0x102030u : 0xEFDFCFu) << y;
    EXPECT_EQ(painted.get(4, y), 0x102030u) << y;
  }
  ASSERT_TRUE(PatBlt(painted.dc(), 5, 0, 1, 8, PATINVERT));
  for (int y = 0; y < 8; ++y) EXPECT_EQ(painted.get(5, y), 0x102030u) << y;
  SelectObject(painted.dc(), old);
  DeleteObject(dotted);
  DeleteObject(pattern);
}

TEST(Pixels, SetAndGetThroughTheSectionBits) {
  DibDC d(4, 4, 32);
  EXPECT_EQ(SetPixel(d.dc(), 1, 2, RGB(10, 20, 30)), RGB(10, 20, 30));
  EXPECT_EQ(d.get(1, 2), 0x0A141Eu);
  d.set(3, 3, 0x112233);
  EXPECT_EQ(GetPixel(d.dc(), 3, 3), RGB(0x11, 0x22, 0x33));
  EXPECT_EQ(GetPixel(d.dc(), 4, 0), CLR_INVALID);
  EXPECT_EQ(SetPixel(d.dc(), -1, 0, 0), CLR_INVALID);
  EXPECT_FALSE(SetPixelV(0, 0, 0, 0));
}

TEST(Pixels, PaletteIndexColours) {
  DibDC d(2, 1, 8);
  LOGPALETTE lp{0x300, 1, {PALETTEENTRY{0, 0, 0, 0}}};
  lp.palPalEntry[0] = PALETTEENTRY{51, 51, 51, 0};
  HPALETTE pal = CreatePalette(&lp);
  SelectPalette(d.dc(), pal, FALSE);
  SetPixel(d.dc(), 0, 0, PALETTEINDEX(0));
  EXPECT_EQ(d.get(0, 0), 51u);
  SelectPalette(d.dc(), static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  DeleteObject(pal);
}

}  // namespace

namespace {

// An 8-bit bottom-up DIB copied onto 32 bits takes each pixel's colour
// table entry: whole rows, rows cut by a clip region of two rectangles,
// under a clip rectangle that holds all or cuts a corner, source
// rectangles partly outside the picture (those pixels are left alone),
// mirrored and stretched copies.
TEST(Blit, EightBitDibOntoThirtyTwoBits) {
  constexpr int kW = 9, kH = 5;
  std::vector<RGBQUAD> colors(256);
  for (int i = 0; i < 256; ++i) colors[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 7), 0};
  gdi_test::DibInfo256 info = gdi_test::MakeInfo(kW, kH, 8, colors);
  const int stride = (kW + 3) & ~3;
  std::vector<uint8_t> bits(static_cast<size_t>(stride) * kH);
  // Storage row r holds picture row kH - 1 - r.
  auto index = [](int x, int y) { return static_cast<uint8_t>(x * 16 + y * 3 + 1); };
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) bits[static_cast<size_t>((kH - 1 - y) * stride + x)] = index(x, y);
  auto colour = [&](int x, int y) {
    const RGBQUAD& q = colors[index(x, y)];
    return static_cast<uint32_t>(q.rgbRed << 16 | q.rgbGreen << 8 | q.rgbBlue);
  };
  constexpr uint32_t kUntouched = 0x00123456;
  struct Case {
    const char* name;
    int x, y, width, height, source_x, source_y, source_width, source_height;
    int clip;  // 0 none, 1 two rectangles, 2 one holding all, 3 one cutting a corner
    // The picture pixel a destination pixel shows, or false when untouched.
    bool (*from)(int x, int y, int* sx, int* sy);
  };
  const Case cases[] = {
      {"whole", 1, 2, kW, kH, 0, 0, kW, kH, 0,
       [](int x, int y, int* sx, int* sy) { *sx = x - 1; *sy = y - 2; return *sx >= 0 && *sx < kW && *sy >= 0 && *sy < kH; }},
      {"clipped", 0, 0, kW, kH, 0, 0, kW, kH, 1,
       [](int x, int y, int* sx, int* sy) {
         *sx = x;
         *sy = y;
         const bool inside = x < kW && y < kH && !(x >= 3 && x < 5) && y >= 1;
         return inside;
       }},
      {"clip_holds_all", 1, 2, kW, kH, 0, 0, kW, kH, 2,
       [](int x, int y, int* sx, int* sy) { *sx = x - 1; *sy = y - 2; return *sx >= 0 && *sx < kW && *sy >= 0 && *sy < kH; }},
      {"clip_cuts_corner", 1, 2, kW, kH, 0, 0, kW, kH, 3,
       [](int x, int y, int* sx, int* sy) {
         *sx = x - 1;
         *sy = y - 2;
         return *sx >= 0 && *sx < kW && *sy >= 0 && *sy < kH && x >= 4 && y >= 3;
       }},
      {"partly_outside", 0, 0, kW, kH, -3, 0, kW, kH, 0,
       [](int x, int y, int* sx, int* sy) { *sx = x - 3; *sy = y; return *sx >= 0 && x < kW && y < kH; }},
      {"mirrored", kW - 1, 0, -kW, kH, 0, 0, kW, kH, 0,
       [](int x, int y, int* sx, int* sy) { *sx = kW - 1 - x; *sy = y; return x < kW && y < kH; }},
      {"stretched", 0, 0, 2 * kW, kH, 0, 0, kW, kH, 0,
       [](int x, int y, int* sx, int* sy) { *sx = x / 2; *sy = y; return x < 2 * kW && y < kH; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DibDC d(2 * kW + 2, kH + 3, 32);
    for (int y = 0; y < kH + 3; ++y)
      for (int x = 0; x < 2 * kW + 2; ++x) d.set(x, y, kUntouched);
    HRGN left = CreateRectRgn(0, 1, 3, kH + 3), right = CreateRectRgn(5, 1, 2 * kW + 2, kH + 3);
    CombineRgn(left, left, right, RGN_OR);
    if (c.clip == 1) SelectClipRgn(d.dc(), left);
    if (c.clip == 2) IntersectClipRect(d.dc(), 0, 0, 2 * kW + 2, kH + 3);
    if (c.clip == 3) IntersectClipRect(d.dc(), 4, 3, 2 * kW + 2, kH + 3);
    // Source rows count from the bottom of the picture.
    const int rows = StretchDIBits(d.dc(), c.x, c.y, c.width, c.height, c.source_x, kH - c.source_y - c.source_height,
                                   c.source_width, c.source_height, bits.data(), reinterpret_cast<BITMAPINFO*>(&info),
                                   DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(rows, c.source_height);
    for (int y = 0; y < kH + 3; ++y) {
      for (int x = 0; x < 2 * kW + 2; ++x) {
        int sx = 0, sy = 0;
        const uint32_t want = c.from(x, y, &sx, &sy) ? colour(sx, sy) : kUntouched;
        ASSERT_EQ(d.get(x, y), want) << x << "," << y;
      }
    }
    DeleteObject(left);
    DeleteObject(right);
  }
}

// Rows of every length up to several vectors, at every alignment, with
// table entries whose four bytes all differ: the vector path (where the
// processor has it) writes what the pixel-by-pixel loop writes, and
// nothing past the row.
TEST(Blit, IndexLookupRowsMatchThePixelLoop) {
  std::mt19937 random(39);
  std::array<uint32_t, 256> table{};
  for (uint32_t& v : table) v = static_cast<uint32_t>(random());
  const platform::gdi::IndexLookup vector(table.data()), scalar(table.data(), false);
  EXPECT_FALSE(scalar.vector());
  std::vector<uint8_t> in(300 + 3);
  for (uint8_t& b : in) b = static_cast<uint8_t>(random());
  for (int n = 0; n <= 300; ++n) {
    for (int offset : {0, 1, 3}) {
      std::vector<uint8_t> a(4 * 300 + 8, 0xEE), b(4 * 300 + 8, 0xEE);
      vector.Row(in.data() + offset, a.data() + offset, n);
      scalar.Row(in.data() + offset, b.data() + offset, n);
      ASSERT_EQ(a, b) << n << " at " << offset;
      for (int k = 0; k < n; ++k) {
        uint32_t v;
        std::memcpy(&v, b.data() + offset + 4 * k, 4);
        ASSERT_EQ(v, table[in[static_cast<size_t>(offset + k)]]) << n << " pixel " << k;
      }
      ASSERT_EQ(b[static_cast<size_t>(offset + 4 * n)], 0xEE) << n;
    }
  }
  // Several rows in one call, each from its own indices to its own place.
  std::vector<uint8_t> a(3 * 4 * 200, 0xEE), b(3 * 4 * 200, 0xEE);
  const std::vector<platform::gdi::IndexLookup::Span> rows = {
      {in.data() + 2, a.data() + 800}, {in.data(), a.data()}, {in.data() + 1, a.data() + 1600}};
  vector.Rows(rows, 150);
  for (const auto& row : rows) scalar.Row(row.in, b.data() + (row.out - a.data()), 150);
  EXPECT_EQ(a, b);
}

// Straight copies between surfaces of one format, the source rectangle
// reaching past the source's edges on either side: only the pixels the
// source holds are copied, whether the rows go at once or span by span
// through a clip of two rectangles.
TEST(Blit, StraightCopiesReachingPastTheSourceCopyWhatItHolds) {
  constexpr int kW = 7, kH = 4, kOut = 12;
  constexpr uint32_t kUntouched = 0x00ABCDEF;
  DibDC source(kW, kH, 32);
  auto value = [](int x, int y) { return static_cast<uint32_t>(0x10000 * (x + 1) + 0x100 * (y + 1) + x * y); };
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) source.set(x, y, value(x, y));
  struct Case {
    const char* name;
    int source_x, source_y;
    bool clipped;
  };
  const Case cases[] = {{"left", -3, 0, false},  {"right", 2, 0, false},  {"both", -2, -1, false},
                        {"left_clipped", -3, 0, true}, {"right_clipped", 2, 1, true}, {"both_clipped", -2, -1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DibDC d(kOut, kH + 2, 32);
    for (int y = 0; y < kH + 2; ++y)
      for (int x = 0; x < kOut; ++x) d.set(x, y, kUntouched);
    HRGN left = CreateRectRgn(0, 0, 4, kH + 2), right = CreateRectRgn(6, 0, kOut, kH + 2);
    CombineRgn(left, left, right, RGN_OR);
    if (c.clipped) SelectClipRgn(d.dc(), left);
    ASSERT_TRUE(BitBlt(d.dc(), 1, 1, kOut - 2, kH, source.dc(), c.source_x, c.source_y, SRCCOPY));
    for (int y = 0; y < kH + 2; ++y)
      for (int x = 0; x < kOut; ++x) {
        const int sx = x - 1 + c.source_x, sy = y - 1 + c.source_y;
        const bool drawn = x >= 1 && x < kOut - 1 && y >= 1 && y < kH + 1 && sx >= 0 && sx < kW && sy >= 0 && sy < kH &&
                           (!c.clipped || x < 4 || x >= 6);
        ASSERT_EQ(d.get(x, y), drawn ? value(sx, sy) : kUntouched) << x << "," << y;
      }
    DeleteObject(left);
    DeleteObject(right);
  }
}

TEST(Blit, SelectedRegionClips) {
  DibDC d(8, 1, 8);
  HRGN region = CreateRectRgn(2, 0, 5, 1);
  EXPECT_EQ(SelectObject(d.dc(), region), static_cast<HGDIOBJ>(SIMPLEREGION));
  ASSERT_TRUE(PatBlt(d.dc(), 0, 0, 8, 1, WHITENESS));
  for (int x = 0; x < 8; ++x) EXPECT_EQ(d.get(x, 0), x >= 2 && x < 5 ? 0xFFu : 0u);
  DeleteObject(region);
}

}  // namespace
