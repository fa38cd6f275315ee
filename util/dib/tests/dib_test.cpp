/*
 * Checks the picture library through small inputs whose results can be worked out by hand. The
 * picture cases build a block in memory, pass it to one operation and compare pixels, bounds or
 * return values. DibPtr owns these blocks, except where a call takes the address of the block and
 * ownership is handed over for its duration. Gradient24 encodes each pixel's position in its
 * colour and Canvas gives a surface that can be read back, so one probe reveals a shift or a flip.
 * The file writing case also needs the convert program.
 */
#include <qndul50/colorreduce.h>
#include <qndul50/dcutil.h>
#include <qndul50/dib.h>
#include <qndul50/halftone.h>
#include <qndul50/streams.h>

#include <platform/gdi.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <qndul50/crt_rand.h>

namespace {

// Blocks go back to the library that made them, not to delete; unique_ptr makes no call for a null
// pointer.
struct DibDeleter {
  void operator()(void* dib) const { bxFreeDibBlock(dib); }
};
using DibPtr = std::unique_ptr<void, DibDeleter>;

BITMAPINFOHEADER* Header(void* dib) { return static_cast<BITMAPINFOHEADER*>(dib); }

// A 24-bit picture whose pixel (x, y from the top) is RGB(x * 10, y * 10, 7).
DibPtr Gradient24(LONG width, LONG height) {
  DibPtr dib(bxCreateDib(24, width, height));
  for (LONG y = 0; y < height; ++y)
    for (LONG x = 0; x < width; ++x) {
      // Row 0 is the bottom row, hence the flip; the three bytes of a pixel are blue, green, red.
      BYTE* p = bxDibXY(dib.get(), x, height - 1 - y);
      p[0] = 7;
      // Coordinates stay distinct up to 25, since 26 * 10 no longer fits in a byte.
      p[1] = static_cast<BYTE>(y * 10);
      p[2] = static_cast<BYTE>(x * 10);
    }
  return dib;
}

// A memory DC with its own 32-bit bitmap, white at the start. The bitmap stays selected as long as
// the object lives, so drawing and GetPixel work on the same pixels.
class Canvas {
 public:
  Canvas(int width, int height) {
    dc_ = CreateCompatibleDC(0);
    BITMAPINFO info{};
    // The negative height makes the rows run top-down.
    info.bmiHeader = BITMAPINFOHEADER{40, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, 0, 0);
    old_ = SelectObject(dc_, bitmap_);
    PatBlt(dc_, 0, 0, width, height, WHITENESS);
  }
  ~Canvas() {
    // The old bitmap goes back first, because a bitmap still selected into a DC cannot be deleted.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

TEST(DibGate, AcceptsAndRefusesHeaders) {
  struct Case {
    const char* name;
    LONG width, height;
    WORD bits;
    DWORD image_size;
    DWORD colors_used;
    bool valid;
  };
  // A 4 x 4 picture at 8 bits needs 16 bytes, so an image size of 15 is refused and 999 accepted,
  // while 0 leaves the size to be computed.
  const Case cases[] = {
      {"plain", 4, 4, 8, 0, 0, true},      {"widest", 8192, 1, 8, 0, 0, true},
      {"too wide", 8193, 1, 8, 0, 0, false}, {"negative height", 4, -4, 8, 0, 0, false},
      {"negative width", -4, 4, 8, 0, 0, false}, {"zero height", 4, 0, 8, 0, 0, false},
      {"depth 7", 4, 4, 7, 0, 0, false},   {"image size too small", 4, 4, 8, 15, 0, false},
      {"image size too large", 4, 4, 8, 999, 0, true}, {"colours beyond block", 4, 4, 8, 0, 256 * 1024, false},
  };
  for (const Case& c : cases) {
    DibPtr dib(bxCreateDib(8, 4, 4));
    BITMAPINFOHEADER* h = Header(dib.get());
    h->biWidth = c.width;
    h->biHeight = c.height;
    h->biBitCount = c.bits;
    h->biSizeImage = c.image_size;
    // Zero leaves the count that bxCreateDib stored.
    if (c.colors_used) h->biClrUsed = c.colors_used;
    const bool header_only = c.width == 8192;  // the block holds a 4 x 4 picture
    EXPECT_EQ(bxDIBAccessPTR(dib.get(), header_only) != nullptr, c.valid) << c.name;
    if (c.valid && !header_only) {
      // The gate also writes the true size back into the header: 0 and 999 both become 16.
      EXPECT_EQ(h->biSizeImage, 16u) << c.name;
    }
  }
}

TEST(DibGate, CoreHeaderWithAbsurdFieldsIsRefused) {
  // A 12-byte header, two colours of 3 bytes and two rows padded to 4 bytes each.
  std::vector<BYTE> core(12 + 6 + 8, 0);
  const DWORD size = 12;
  std::memcpy(core.data(), &size, 4);
  // Width 2, height 2, one plane, 1 bit per pixel.
  const WORD fields[4] = {2, 2, 1, 1};
  std::memcpy(core.data() + 4, fields, 8);
  EXPECT_NE(bxDIBAccessPTR(core.data(), FALSE), nullptr);
  const WORD planes = 5;
  // The plane count sits at byte 8 of the core header; nothing else changes between the two
  // checks.
  std::memcpy(core.data() + 8, &planes, 2);
  EXPECT_EQ(bxDIBAccessPTR(core.data(), FALSE), nullptr);
}

TEST(DibBasics, CreateGivesIdentityTableAndCopyIsExact) {
  // A depth of 0 asks for the default, which is 8 bits.
  DibPtr dib(bxCreateDib(0, 3, 2));
  EXPECT_EQ(Header(dib.get())->biBitCount, 8);
  EXPECT_EQ(bxDibNumColors(dib.get()), 256);
  EXPECT_EQ(bxPaletteSize(dib.get()), 1024);
  const WORD* table = static_cast<const WORD*>(bxDibPalettePtr(dib.get()));
  EXPECT_EQ(table[5], 5);
  // Three 8-bit pixels are padded to a 4-byte row, so one row up and one pixel right lies 5 bytes
  // further on.
  EXPECT_EQ(bxDibXY(dib.get(), 1, 1) - bxDibXY(dib.get(), 0, 0), 4 + 1);
  DibPtr copy(bxCopyDib(dib.get()));
  // Header, table and two rows of 4 bytes, padding included.
  EXPECT_EQ(std::memcmp(copy.get(), dib.get(), 40 + 1024 + 8), 0);
  DibPtr mono(bxCreateDib(1, 9, 1));
  EXPECT_EQ(static_cast<const DWORD*>(bxDibPalettePtr(mono.get()))[1], 0x00FFFFFFu);
}

TEST(BltDib, NaturalFitMirroredAndBanded) {
  DibPtr dib = Gradient24(4, 2);
  struct Case {
    const char* name;
    DWORD flags;
    LONG x, y, width, height;
    int probe_x, probe_y;
    COLORREF expected;
  };
  // The natural case ignores the zero extents and puts pixel (3, 1) at (2 + 3, 3 + 1). Fitting
  // does not enlarge: the 4 x 2 picture in an 8 x 8 box keeps its size and starts at ((8 - 4) / 2,
  // (8 - 2) / 2) = (2, 3), where the probe finds pixel (0, 0).
  const Case cases[] = {
      {"natural", BXBLT_NATURAL, 2, 3, 0, 0, 2 + 3, 3 + 1, RGB(30, 10, 7)},
      {"stretched", 0, 0, 0, 8, 4, 7, 3, RGB(30, 10, 7)},
      {"mirrored x", BXBLT_MIRROR, 0, 0, -4, 2, 0, 0, RGB(30, 0, 7)},
      {"mirrored y", BXBLT_MIRROR, 0, 0, 4, -2, 0, 0, RGB(0, 10, 7)},
      {"fit centres", BXBLT_FIT, 0, 0, 8, 8, 2, 3, RGB(0, 0, 7)},
      {"natural centred", BXBLT_NATURAL | BXBLT_FIT, 0, 0, 8, 6, 2, 2, RGB(0, 0, 7)},
  };
  for (const Case& c : cases) {
    Canvas canvas(10, 10);
    bxBltParams p{c.flags, canvas.dc(), c.x, c.y, c.width, c.height, 0, dib.get(), {}};
    EXPECT_GT(bxBltDIB(&p), 0) << c.name;
    EXPECT_EQ(canvas.at(c.probe_x, c.probe_y), c.expected) << c.name;
  }
  Canvas canvas(10, 10);
  // Without the mirror flag a negative extent draws nothing and returns 0.
  bxBltParams negative{0, canvas.dc(), 0, 0, -4, 2, 0, dib.get(), {}};
  EXPECT_EQ(bxBltDIB(&negative), 0);
  EXPECT_EQ(canvas.at(0, 0), RGB(255, 255, 255));

  // A band: the top row of the picture described without copying.
  bxDibRefHeader band{};
  // The header copy and a pointer into the original bits make up the band, so the picture must
  // outlive it. Rows count from the bottom, which makes row 1 of 2 the top one.
  band.header = *Header(dib.get());
  band.header.biSize = BX_DIBREF_SIZE;
  band.header.biHeight = 1;
  band.bits = bxDibXY(dib.get(), 0, 1);
  bxBltParams banded{BXBLT_NATURAL, canvas.dc(), 0, 0, 0, 0, 0, &band, {}};
  EXPECT_EQ(bxBltDIB(&banded), 1);
  EXPECT_EQ(canvas.at(3, 0), RGB(30, 0, 7));
  EXPECT_EQ(canvas.at(3, 1), RGB(255, 255, 255));
}

// A picture drawn smaller keeps its one-pixel lines as grey columns: each
// drawn pixel is the average of the block it covers, whichever source
// columns a point sample would have picked. The caller's stretch mode is
// left as it was.
TEST(BltDib, ShrinkingAveragesSoThinLinesStayVisible) {
  DibPtr dib(bxCreateDib(24, 30, 6));
  for (LONG y = 0; y < 6; ++y)
    for (LONG x = 0; x < 30; ++x) {
      BYTE* p = bxDibXY(dib.get(), x, y);
      p[0] = p[1] = p[2] = (x == 3 || x == 12 || x == 21) ? 0 : 255;
    }
  Canvas canvas(10, 2);
  SetStretchBltMode(canvas.dc(), BLACKONWHITE);
  bxBltParams p{0, canvas.dc(), 0, 0, 10, 2, 0, dib.get(), {}};
  EXPECT_GT(bxBltDIB(&p), 0);
  EXPECT_EQ(GetStretchBltMode(canvas.dc()), BLACKONWHITE);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 10; ++x) {
      // Each drawn pixel covers a 3 x 3 block, so source columns 3, 12 and 21 fall into drawn
      // columns 1, 4 and 7. One black column in three averages to (0 + 255 + 255) / 3 = 170.
      const bool line = x == 1 || x == 4 || x == 7;
      EXPECT_EQ(canvas.at(x, y), line ? RGB(170, 170, 170) : RGB(255, 255, 255)) << x << "," << y;
    }
}

TEST(BltImageWithMask, BackgroundStaysUnderTransparentPixels) {
  DibPtr dib = Gradient24(4, 2);
  // Mask rows top-down, 16-bit aligned: left half transparent (white).
  const BYTE mask_bits[4] = {0xC0, 0, 0xC0, 0};
  const HBITMAP mask = CreateBitmap(4, 2, 1, 1, mask_bits);
  Canvas canvas(6, 4);
  // Every background pixel gets its own colour, so a pixel that was overwritten or moved shows up.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) SetPixel(canvas.dc(), x, y, RGB(x * 40 + 1, y * 50 + 3, 200));
  bxMaskBltParams p{};
  p.dc = canvas.dc();
  p.mask = mask;
  p.dib = dib.get();
  p.dest = RECT{1, 1, 5, 3};
  EXPECT_TRUE(bxBltImageWithMask(&p));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      // Mask columns 2 and 3 are opaque; the target's left edge at 1 moves them to canvas columns
      // 3 and 4.
      const bool opaque = x >= 3 && x < 5 && y >= 1 && y < 3;
      const COLORREF expected = opaque ? RGB((x - 1) * 10, (y - 1) * 10, 7) : RGB(x * 40 + 1, y * 50 + 3, 200);
      EXPECT_EQ(canvas.at(x, y), expected) << x << "," << y;
    }
  DeleteObject(mask);
}

TEST(WriteDib, ImageMagickReadsTheFile) {
  DibPtr dib = Gradient24(5, 3);
  const std::string dir = std::getenv("QND_TEST_TMP") ? std::getenv("QND_TEST_TMP") : "/tmp";
  std::string bmp = dir + "/written.bmp", txt = dir + "/written.txt";
  char name[260];
  std::snprintf(name, sizeof(name), "%s", bmp.c_str());
  const LONG stream = bxOpenEx(name, BXF_WRITE | BXF_CREATE);
  ASSERT_NE(stream, -1);
  EXPECT_TRUE(bxWriteDIB(stream, dib.get()));
  // The stream is closed before another program opens the file.
  bxClose(stream, nullptr);
  const std::string command = "convert " + bmp + " -depth 8 txt:" + txt;
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(txt);
  std::string line;
  int checked = 0;
  while (std::getline(in, line)) {
    int x, y, r, g, b;
    // The listing has one line per pixel with y counted from the top, as in Gradient24; lines of
    // another form, such as its heading, are passed over.
    if (std::sscanf(line.c_str(), "%d,%d: (%d,%d,%d", &x, &y, &r, &g, &b) != 5) continue;
    EXPECT_EQ(r, x * 10);
    EXPECT_EQ(g, y * 10);
    EXPECT_EQ(b, 7);
    ++checked;
  }
  // Without this count a listing in which no line matched would pass.
  EXPECT_EQ(checked, 15);
}

TEST(ColorReduce, BlackIsReservedThenWhite) {
  DibPtr dib(bxCreateDib(24, 2, 1));
  std::memset(bxDibXY(dib.get(), 0, 0), 0, 3);
  std::memset(bxDibXY(dib.get(), 1, 0), 255, 3);
  bxColorReduce* context = bxStartColorReduce();
  bxAddColorReduceDib(context, dib.get());
  EXPECT_EQ(bxEstimateColorReduce(context, 1), 2);
  const HPALETTE palette = bxEndColorReduce(context, 256);
  PALETTEENTRY e[4]{};
  // Four entries are asked for but only two exist: the palette holds the colours found, not the
  // 256 allowed.
  ASSERT_EQ(GetPaletteEntries(palette, 0, 4, e), 2u);
  EXPECT_EQ(e[0].peRed | e[0].peGreen | e[0].peBlue, 0);
  // White falls into the last of 32 steps per channel, whose centre is (31 + 32) * 4 = 252.
  EXPECT_EQ(e[1].peRed, 252);
  DeleteObject(palette);
}

TEST(ColorReduce, CountersSaturateSoALargeAreaKeepsItsColour) {
  // 70,000 pixels of one colour and one of another: a wrapping counter
  // would drop to 4,464 and could lose the big colour's entry.
  DibPtr dib(bxCreateDib(24, 1000, 71));
  for (LONG y = 0; y < 71; ++y)
    for (LONG x = 0; x < 1000; ++x) {
      BYTE* p = bxDibXY(dib.get(), x, y);
      p[0] = 200, p[1] = 100, p[2] = 50;
    }
  bxColorReduce* context = bxStartColorReduce();
  bxAddColorReduceDib(context, dib.get());
  // All 1000 * 71 = 71,000 pixels share one colour, more than 16 bits can count, so a threshold of
  // 65535 is met only by a counter that stops at its maximum.
  EXPECT_EQ(bxEstimateColorReduce(context, 65535), 1);
  bxEndColorReduce(context, 0);
}

TEST(ColorReduce, OneColourIsTheCentreOfTheOccupiedRange) {
  DibPtr dib(bxCreateDib(24, 2, 1));
  BYTE* p = bxDibXY(dib.get(), 0, 0);
  p[0] = 0, p[1] = 0, p[2] = 80;      // red 80
  p[3] = 0, p[4] = 0, p[5] = 160;     // red 160
  bxColorReduce* context = bxStartColorReduce();
  bxAddColorReduceDib(context, dib.get());
  const HPALETTE palette = bxEndColorReduce(context, 1);
  PALETTEENTRY e{};
  ASSERT_EQ(GetPaletteEntries(palette, 0, 1, &e), 1u);
  // In steps of 8, red 80 is step 10 and red 160 is step 20, whose end is 21; the centre of that
  // range is (10 + 21) * 8 / 2 = 124.
  EXPECT_EQ(e.peRed, (10 + 21) * 4);
  DeleteObject(palette);
}

TEST(ColorReduce, ConvertsToEightBitsOnItsOwnPalette) {
  DibPtr dib = Gradient24(16, 16);
  DibPtr eight(bxDib24toDib8(dib.get(), nullptr, 0, FALSE));
  ASSERT_NE(eight, nullptr);
  EXPECT_EQ(Header(eight.get())->biBitCount, 8);
  DibPtr dithered(bxDib24toDib8(dib.get(), nullptr, 0, TRUE));
  ASSERT_NE(dithered, nullptr);
}

TEST(ConvertDib, ExactPaletteLeavesManyColoursAlone) {
  DibPtr dib(bxCreateDib(24, 300, 1));
  for (LONG x = 0; x < 300; ++x) {
    BYTE* p = bxDibXY(dib.get(), x, 0);
    // The pair (x % 32, x / 32) differs for each x, which gives 300 colours, more than an 8-bit
    // table can hold.
    p[0] = static_cast<BYTE>((x % 32) * 8), p[1] = static_cast<BYTE>((x / 32) * 8), p[2] = 0;
  }
  // Getting the same pointer back means no new block was made, so DibPtr remains the only owner.
  EXPECT_EQ(bxConvertDib(dib.get(), 0, BXCONV_EXACT), dib.get());
}

TEST(Halftone, NearestColourAndPalette) {
  // The levels are 51 apart with the midpoint at 25.5, so 25 goes down to 0 and 26 up to 51.
  EXPECT_EQ(bxGetNearestHalftoneColor(RGB(25, 26, 255)), RGB(0, 51, 255));
  const HPALETTE palette = bxCreateHalftonePalette();
  EXPECT_EQ(bxNumPaletteEntries(palette), 256);
  PALETTEENTRY e[13]{};
  GetPaletteEntries(palette, 10, 13, e);
  EXPECT_EQ(e[0].peRed, 4);
  // Reading began at entry 10, so this is palette entry 21.
  EXPECT_EQ(e[11].peRed, 57);
  EXPECT_EQ(e[0].peFlags, PC_NOCOLLAPSE);
  DeleteObject(palette);
  EXPECT_EQ(bxNumPaletteEntries(0), 0);
}

TEST(Halftone, MaskOfTwentyFourBitsByTableIndexFails) {
  DibPtr dib = Gradient24(2, 2);
  // The call takes the block by address and may change the pointer, so DibPtr lets go first and
  // afterwards takes whatever pointer is there.
  void* block = dib.release();
  HBITMAP mask = 0;
  // The high byte 1 marks a colour given by table index, and a 24-bit picture has no table to look
  // it up in.
  EXPECT_FALSE(bxMaskFromDIB(&block, 0x01000005, 0, &mask, nullptr));
  dib.reset(block);
}

TEST(Halftone, MaskMarksKeyColourAndBoundsOpaquePixels) {
  DibPtr dib = Gradient24(4, 2);
  void* block = dib.release();
  HBITMAP mask = 0;
  RECT bounds{};
  ASSERT_TRUE(bxMaskFromDIB(&block, RGB(0, 0, 7), 0, &mask, &bounds));
  dib.reset(block);
  EXPECT_EQ(bounds.left, 0);
  EXPECT_EQ(bounds.top, 0);
  EXPECT_EQ(bounds.right, 4);
  EXPECT_EQ(bounds.bottom, 2);
  BYTE bits[4]{};
  GetBitmapBits(mask, sizeof(bits), bits);
  // Only the top left pixel has the key colour, so only the highest bit of the first row is set.
  // The remaining opaque pixels still touch all four edges, hence the full bounds.
  EXPECT_EQ(bits[0], 0x80);
  DeleteObject(mask);
}

TEST(Rle, DeltaKeepsSkippedPixelsAndStreamEndStops) {
  // RLE8: two pixels of 5, delta (2, 0), one pixel of 9; then the stream ends
  // without an end-of-picture escape.
  const BYTE stream[] = {2, 5, 0, 2, 2, 0, 1, 9};
  DibPtr source(bxCreateDib(8, 6, 1));
  BITMAPINFOHEADER* h = Header(source.get());
  // The block was made uncompressed; its single row of 6 pixels is padded to 8 bytes, exactly the
  // length of the stream.
  h->biCompression = BI_RLE8;
  h->biSizeImage = sizeof(stream);
  std::memcpy(bxDibXY(source.get(), 0, 0), stream, sizeof(stream));
  DibPtr target(bxCreateDib(8, 6, 1));
  std::memset(bxDibXY(target.get(), 0, 0), 7, 6);
  ASSERT_TRUE(dibPlayRLEDib(target.get(), source.get(), FALSE));
  const BYTE* row = bxDibXY(target.get(), 0, 0);
  // Columns 2 and 3 are jumped over and column 5 is never reached, so these keep the 7 they were
  // filled with.
  const BYTE expected[6] = {5, 5, 7, 7, 9, 7};
  EXPECT_EQ(std::memcmp(row, expected, 6), 0);
}

TEST(DcHelpers, DepthKindAndMetafileTable) {
  Canvas canvas(2, 2);
  EXPECT_EQ(bxBitDepthDC(canvas.dc()), 32);
  EXPECT_TRUE(bxIsRasterDC(canvas.dc()));
  SIZE extent{};
  EXPECT_TRUE(bxExtentOfDC(canvas.dc(), &extent));
  EXPECT_EQ(extent.cx, 2);
  EXPECT_FALSE(bxIsMetafileDC(canvas.dc()));
  // A DC that is not in the metafile table gives 0 and stays usable.
  EXPECT_EQ(bxCloseMetafileDC(canvas.dc()), 0u);
}

TEST(DcHelpers, BitmapDcMakesAPicture) {
  uiBitmapDCRecord record{};
  record.width = 3;
  record.height = 2;
  ASSERT_TRUE(uiBitmapDC(0, UIBDC_SETUP | UIBDC_DIBSECTION, &record));
  EXPECT_EQ(record.state & UIBDC_STATE_SETUP, static_cast<DWORD>(UIBDC_STATE_SETUP));
  PatBlt(record.dc, 0, 0, 3, 2, WHITENESS);
  // The record carries the DC and the state from setup to release, so both calls must get the same
  // one. The finished picture then belongs to the caller.
  ASSERT_TRUE(uiBitmapDC(0, UIBDC_RELEASE | UIBDC_MAKEDIB, &record));
  DibPtr dib(record.dib);
  ASSERT_NE(dib, nullptr);
  EXPECT_EQ(Header(dib.get())->biBitCount, 24);
  EXPECT_EQ(bxDibXY(dib.get(), 2, 1)[0], 255);
  EXPECT_EQ(record.state, 0u);
}

TEST(Colors, HslOfRedAndBack) {
  bxHSL hsl{};
  bxRGB2HSL(RGB(255, 0, 0), &hsl);
  EXPECT_EQ(hsl.hue, 0);
  EXPECT_EQ(hsl.saturation, 0xFFFF);
  // The luminance of pure red is half of the 16-bit range.
  EXPECT_EQ(hsl.luminance, 0x8000);
  COLORREF back = 0;
  bxHSL2RGB(&hsl, &back);
  EXPECT_EQ(back, RGB(255, 0, 0));
  const HBRUSH none = static_cast<HBRUSH>(uiSetColor(uiColorRequest{0, UISC_VALUE_NONE, UISC_BRUSH}));
  EXPECT_EQ(none, GetStockObject(NULL_BRUSH));
  EXPECT_EQ(uiSetColor(uiColorRequest{0, RGB(100, 0, 200), UISC_TINT | 25}), RGB(50, 0, 100));
}

TEST(Parse, NumbersAtAMovingOffset) {
  LONG offset = 0;
  const char* text = "12, -7;x40";
  EXPECT_EQ(bxParse_atoi(text, &offset), 12);
  EXPECT_EQ(bxParse_atoi(text, &offset), -7);
  // The offset goes from 0 to 4 to 8, passing over the "x", and ends at 10, the end of the text.
  EXPECT_EQ(bxParse_atoi(text, &offset), 40);
  double value = 0;
  bxParse_atof("-.5", nullptr, &value);
  EXPECT_DOUBLE_EQ(value, -0.5);
}

TEST(CrtRand, ReproducesThePlatformSequence) {
  qnd::dib::CrtRand rand(1);
  // The well-known start of the C runtime's rand for seed 1.
  EXPECT_EQ(rand.next(), 41);
  EXPECT_EQ(rand.next(), 18467);
  EXPECT_EQ(rand.next(), 6334);
}

}  // namespace
