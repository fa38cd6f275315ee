// Pictures of icons and metafiles: the pixels of known shapes, checked in
// the picture and, for the icon, as ImageMagick reads the BMP we write.
#include <platform/afx.h>
#include <platform/gdi.h>
#include <platform/user/metrics.h>
#include <qndul50/dib.h>
#include <qndul50/dibclass.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string scratch(const std::string& leaf) {
  const char* base = std::getenv("QND_TEST_TMP");
  return std::string(base ? base : "/tmp") + "/" + leaf;
}

// Writes the low byte first whatever the byte order of the machine, as icon files require.
void put16(std::vector<BYTE>& out, unsigned v) {
  out.push_back(static_cast<BYTE>(v));
  out.push_back(static_cast<BYTE>(v >> 8));
}

void put32(std::vector<BYTE>& out, DWORD v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// A 32 x 32 24-bit .ico file: the top 8 rows are masked out (transparent,
// black colour bits), below them red on the left half and blue on the right.
std::vector<BYTE> iconFile() {
  constexpr int kSide = 32;
  std::vector<BYTE> image;
  put32(image, 40);
  put32(image, kSide);
  // An icon states twice its height, because the colour rows and the mask rows are counted
  // together.
  put32(image, kSide * 2);
  put16(image, 1);
  put16(image, 24);
  // The fields so far take 16 bytes; six zero DWORDs complete the 40-byte header.
  for (int i = 0; i < 6; ++i) put32(image, 0);
  for (int row = kSide - 1; row >= 0; --row)  // bottom-up
    for (int x = 0; x < kSide; ++x) {
      // Masked pixels stay black because the icon's colours are combined with the background by
      // exclusive or; any other value would tint it.
      const bool masked = row < 8;
      const bool left = x < kSide / 2;
      image.push_back(masked || left ? 0 : 255);  // blue
      image.push_back(0);                         // green
      image.push_back(masked || !left ? 0 : 255); // red
    }
  // The mask has one bit a pixel, 32 bits or 4 bytes a row, again bottom-up. A set bit lets the
  // background through. Neither the mask rows nor the 96-byte colour rows need padding.
  for (int row = kSide - 1; row >= 0; --row)
    for (int b = 0; b < 4; ++b) image.push_back(row < 8 ? 0xFF : 0x00);

  std::vector<BYTE> file;
  // The directory header: a reserved 0, type 1 for icons, and one image.
  put16(file, 0);
  put16(file, 1);
  put16(file, 1);
  file.push_back(kSide);
  file.push_back(kSide);
  file.push_back(0);
  file.push_back(0);
  put16(file, 1);
  put16(file, 24);
  // 40 header bytes, 32 * 96 = 3072 of colour and 32 * 4 = 128 of mask make 3240.
  put32(file, static_cast<DWORD>(image.size()));
  // The image follows the 6-byte directory header and its single 16-byte entry, hence at offset
  // 22.
  put32(file, 6 + 16);
  file.insert(file.end(), image.begin(), image.end());
  return file;
}

std::string writeFile(const std::string& leaf, const std::vector<BYTE>& bytes) {
  const std::string path = scratch(leaf);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  return path;
}

// The colour of pixel (x, y), y counted from the top, of an 8-bit picture.
COLORREF colorAt(const bxCDib& dib, LONG x, LONG y) {
  bxPackedDib picture = dib.GetDib();
  const LONG height = dib.GetDimensions().cy;
  // Rows are stored bottom-up, so y = 0 maps to row height - 1. One byte is taken as one index,
  // which holds for 8 bits a pixel only.
  const BYTE index = *bxDibXY(picture, x, height - 1 - y);
  const RGBQUAD entry = static_cast<const RGBQUAD*>(bxDibPalettePtr(picture))[index];
  return RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
}

int countColor(const bxCDib& dib, COLORREF color) {
  const SIZE size = dib.GetDimensions();
  int count = 0;
  for (LONG y = 0; y < size.cy; ++y)
    for (LONG x = 0; x < size.cx; ++x) count += colorAt(dib, x, y) == color;
  return count;
}

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

TEST(DibIcon, MaskedIconOverTheBackground) {
  // The coordinates below fit a 32 x 32 icon; with another system size the picture could be scaled
  // and they would not apply.
  ASSERT_EQ(GetSystemMetrics(SM_CXICON), 32);
  const std::string path = writeFile("icon.ico", iconFile());
  bxCDib dib;
  ASSERT_TRUE(dib.LoadIcon(path.c_str(), 0, kGreen));
  EXPECT_EQ(dib.GetDimensions().cx, 32);
  EXPECT_EQ(dib.GetDimensions().cy, 32);
  BITMAPINFOHEADER info;
  ASSERT_TRUE(bxDibInfo(dib.GetDib(), &info));
  // Must hold before colorAt() is used, since that reads one index byte per pixel.
  EXPECT_EQ(info.biBitCount, 8);
  EXPECT_EQ(colorAt(dib, 3, 2), kGreen);
  // The checks sit on the borders: row 7 is the last transparent one and row 8 the first with
  // colour; column 15 is still red and 16 already blue.
  EXPECT_EQ(colorAt(dib, 31, 7), kGreen);
  EXPECT_EQ(colorAt(dib, 0, 8), kRed);
  EXPECT_EQ(colorAt(dib, 15, 31), kRed);
  EXPECT_EQ(colorAt(dib, 16, 8), kBlue);
  EXPECT_EQ(colorAt(dib, 31, 31), kBlue);

  // ImageMagick reads the BMP we write with the same pixels.
  const std::string bmp = scratch("icon.bmp");
  {
    // The scope closes the file before convert opens it.
    CFile file(bmp.c_str(), CFile::modeCreate | CFile::modeWrite);
    ASSERT_TRUE(dib.WriteBmp(&file));
  }
  const std::string rgb = bmp + ".rgb";
  ASSERT_EQ(std::system(("convert '" + bmp + "' -depth 8 'rgb:" + rgb + "' 2>/dev/null").c_str()), 0);
  std::ifstream in(rgb, std::ios::binary);
  const std::vector<BYTE> pixels{std::istreambuf_iterator<char>(in), {}};
  ASSERT_EQ(pixels.size(), 32u * 32u * 3u);
  auto magick = [&](int x, int y) {
    // The dump has no header or padding, so pixel (x, y) starts at (y * 32 + x) * 3, with red
    // first.
    const BYTE* p = &pixels[(static_cast<size_t>(y) * 32 + x) * 3];
    return RGB(p[0], p[1], p[2]);
  };
  EXPECT_EQ(magick(3, 2), kGreen);
  EXPECT_EQ(magick(0, 8), kRed);
  EXPECT_EQ(magick(31, 31), kBlue);
}

TEST(DibIcon, WhatIsNoIconLeavesTheObjectEmpty) {
  const std::string icon = writeFile("icon2.ico", iconFile());
  const std::string other = writeFile("plain.txt", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'c', 'o', 'n'});
  std::vector<BYTE> cut = iconFile();
  // 60 bytes keep the 22 bytes of directory but only 38 of the 40 header bytes, so the directory
  // points at an image that is cut off.
  cut.resize(60);
  const std::string damaged = writeFile("cut.ico", cut);
  struct Case {
    std::string file;
    // Index 1 is paired with the good file, which holds a single icon, so the number alone makes
    // that load fail.
    int index;
  } cases[] = {{scratch("missing.ico"), 0}, {icon, 1}, {other, 0}, {damaged, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    bxCDib dib;
    // A good icon is loaded first, so the check on the handle proves that a failed load also
    // discards the earlier picture.
    ASSERT_TRUE(dib.LoadIcon(icon.c_str(), 0, kGreen));
    EXPECT_FALSE(dib.LoadIcon(c.file.c_str(), c.index, kGreen));
    EXPECT_EQ(dib.GetHandle(), 0u);
  }
}

TEST(DibIcon, IconHandlesOfTheWindowManager) {
  // A stock icon is shared by the system, so the test does not destroy it.
  HICON icon = LoadIconA(0, IDI_APPLICATION);
  ASSERT_NE(icon, 0u);
  bxCDib dib;
  ASSERT_TRUE(dib.CreateFromIcon(icon, kGreen));
  EXPECT_EQ(dib.GetDimensions().cx, GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(dib.GetDimensions().cy, GetSystemMetrics(SM_CYICON));
  // The icon covers part of the background at least.
  const SIZE size = dib.GetDimensions();
  // If nothing had been drawn, every pixel would still be the green background.
  EXPECT_LT(countColor(dib, kGreen), size.cx * size.cy);
  // An arbitrary number that is no icon handle; the picture made above must be gone after the
  // refusal.
  EXPECT_FALSE(dib.CreateFromIcon(static_cast<HICON>(0x1234567), kGreen));
  EXPECT_EQ(dib.GetHandle(), 0u);
}

// A Windows metafile that selects a palette and fills a red rectangle.
HMETAFILE rectangleMetafile(const RECT& rect, bool withWindow) {
  // With no file name the metafile is kept in memory.
  HDC dc = CreateMetaFileA(nullptr);
  // Records a logical window of 100 x 50, which lets a player scale the drawing. Without it the
  // coordinates are meant as plain pixels.
  if (withWindow) SetWindowExtEx(dc, 100, 50, nullptr);
  // LOGPALETTE includes the first entry, so three colours need room for two more.
  std::vector<BYTE> block(sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY));
  auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = 3;
  logical->palPalEntry[0] = {0, 0, 0, 0};
  logical->palPalEntry[1] = {255, 0, 0, 0};
  logical->palPalEntry[2] = {10, 20, 30, 0};
  HPALETTE palette = CreatePalette(logical);
  SelectPalette(dc, palette, FALSE);
  HBRUSH red = CreateSolidBrush(kRed);
  SelectObject(dc, red);
  // Without a pen no outline is drawn, and only the brush colour reaches the picture.
  SelectObject(dc, GetStockObject(NULL_PEN));
  Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
  // Closing ends the recording context and returns the handle, which the caller has to delete. The
  // brush and palette can go afterwards because the metafile has its own records of them.
  HMETAFILE metafile = CloseMetaFile(dc);
  DeleteObject(red);
  DeleteObject(palette);
  return metafile;
}

TEST(DibMetafile, PixelExtentsAndTheFirstPalette) {
  HMETAFILE metafile = rectangleMetafile({10, 10, 30, 20}, false);
  ASSERT_NE(metafile, 0u);
  // Finds the palette recorded by the helper. The result is an object of its own, so the test
  // deletes it separately from the metafile.
  HPALETTE palette = bxCDib::PaletteFromMetafile(metafile);
  ASSERT_NE(palette, 0u);
  PALETTEENTRY entries[3];
  ASSERT_EQ(GetPaletteEntries(palette, 0, 3, entries), 3u);
  EXPECT_EQ(entries[2].peRed, 10);
  EXPECT_EQ(entries[2].peBlue, 30);
  DeleteObject(palette);

  // In MM_TEXT mode the extents are device units, so 40 and 30 come out as pixels.
  METAFILEPICT picture{MM_TEXT, 40, 30, metafile};
  bxCDib dib;
  ASSERT_TRUE(dib.CreateFromMetafilePict(&picture));
  EXPECT_EQ(dib.GetDimensions().cx, 40);
  EXPECT_EQ(dib.GetDimensions().cy, 30);
  // The colour table is the metafile's palette, padded.
  EXPECT_EQ(dib.FindColorEntry(RGB(10, 20, 30)), 2);
  // Without a pen the rectangle's interior is one pixel short of its
  // right and bottom edges.
  EXPECT_EQ(colorAt(dib, 10, 10), kRed);
  EXPECT_EQ(colorAt(dib, 28, 18), kRed);
  EXPECT_EQ(colorAt(dib, 29, 18), kBlack);  // the bitmap is not cleared first
  EXPECT_EQ(colorAt(dib, 9, 15), kBlack);
  // The rectangle from (10, 10) to (30, 20) fills columns 10 to 28 and rows 10 to 18, that is 19 *
  // 9 = 171 pixels.
  EXPECT_EQ(countColor(dib, kRed), 19 * 9);
  DeleteMetaFile(metafile);
}

TEST(DibMetafile, HundredthsOfAMillimetreForScalableModes) {
  HMETAFILE metafile = rectangleMetafile({0, 0, 50, 25}, true);
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  // The expected size depends on the screen's resolution, so it is asked for rather than assumed.
  const int dpiX = GetDeviceCaps(screen, LOGPIXELSX), dpiY = GetDeviceCaps(screen, LOGPIXELSY);
  DeleteDC(screen);
  // Half an inch by a quarter of an inch.
  METAFILEPICT picture{MM_ANISOTROPIC, 1270, 635, metafile};
  bxCDib dib;
  ASSERT_TRUE(dib.CreateFromMetafilePict(&picture));
  // 1270 hundredths of a millimetre are 12.7 mm, half an inch, and 635 a quarter. At 96 dots per
  // inch this makes 48 x 24 pixels.
  const LONG width = dpiX / 2, height = dpiY / 4;
  ASSERT_EQ(dib.GetDimensions().cx, width);
  ASSERT_EQ(dib.GetDimensions().cy, height);
  // The metafile's window of 100 x 50 spans the picture: its rectangle is
  // the top-left quarter.
  EXPECT_EQ(colorAt(dib, 1, 1), kRed);
  // The probes stay two pixels away from the rectangle's edge, so rounding in the scaling does not
  // decide the result.
  EXPECT_EQ(colorAt(dib, width / 2 - 2, height / 2 - 2), kRed);
  EXPECT_EQ(colorAt(dib, width / 2 + 2, 1), kBlack);
  EXPECT_EQ(colorAt(dib, 1, height / 2 + 2), kBlack);
  DeleteMetaFile(metafile);
}

TEST(DibMetafile, BadPictureRecords) {
  bxCDib dib;
  EXPECT_FALSE(dib.CreateFromMetafilePict(nullptr));
  // The record is there but names no metafile; the next one has a metafile but a width of 0.
  // Either must be refused.
  METAFILEPICT none{MM_TEXT, 10, 10, 0};
  EXPECT_FALSE(dib.CreateFromMetafilePict(&none));
  HMETAFILE metafile = rectangleMetafile({0, 0, 5, 5}, false);
  METAFILEPICT empty{MM_TEXT, 0, 10, metafile};
  EXPECT_FALSE(dib.CreateFromMetafilePict(&empty));
  EXPECT_EQ(bxCDib::PaletteFromMetafile(0), 0u);
  EXPECT_FALSE(dib.CreateFromEnhMetafile(0));
  // A refused record leaves the metafile with its owner, so it is deleted here.
  DeleteMetaFile(metafile);
}

TEST(DibMetafile, EnhancedMetafileWithTextShowsTheGlyphs) {
  HDC dc = CreateEnhMetaFileA(0, nullptr, nullptr, nullptr);
  ASSERT_NE(dc, 0u);
  RECT all{0, 0, 80, 40};
  HBRUSH white = CreateSolidBrush(kWhite);
  FillRect(dc, &all, white);
  DeleteObject(white);
  HBRUSH blue = CreateSolidBrush(kBlue);
  RECT block{60, 0, 80, 10};
  FillRect(dc, &block, blue);
  DeleteObject(blue);
  HFONT font = CreateFontA(28, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  SelectObject(dc, font);
  // Keeps the text from painting a background box, so the white fill shows between the strokes.
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kRed);
  TextOutA(dc, 4, 4, "HI", 2);
  // The font is still selected until the recording is closed, so it is deleted only after this.
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  DeleteObject(font);
  ASSERT_NE(metafile, 0u);

  // The picture covers the bounds of what was drawn, the text's box
  // included, with the bounds' corner at its origin.
  ENHMETAHEADER header{};
  ASSERT_NE(GetEnhMetaFileHeader(metafile, sizeof header, &header), 0u);
  // The bounds need not start at 0, so the checks below subtract left and top to turn drawing
  // coordinates into picture coordinates.
  const LONG left = header.rclBounds.left, top = header.rclBounds.top;
  bxCDib dib;
  ASSERT_TRUE(dib.CreateFromEnhMetafile(metafile));
  // The bounds include their last column and row; 0 to 79, for example, is 80 pixels, hence the +
  // 1.
  EXPECT_EQ(dib.GetDimensions().cx, header.rclBounds.right - left + 1);
  EXPECT_EQ(dib.GetDimensions().cy, header.rclBounds.bottom - top + 1);
  // (70, 5) lies in the blue block, which spans 60 to 79 by 0 to 9; (70, 30) is below it, where
  // the white fill remains.
  EXPECT_EQ(colorAt(dib, 70 - left, 5 - top), kBlue);
  EXPECT_EQ(colorAt(dib, 70 - left, 30 - top), kWhite);
  // The glyphs were recorded and played: red pixels, all inside the white
  // area left of the blue block.
  int red = 0;
  const SIZE size = dib.GetDimensions();
  for (LONG y = 0; y < size.cy; ++y)
    for (LONG x = 0; x < size.cx; ++x)
      if (colorAt(dib, x, y) == kRed) {
        ++red;
        // Adding left and top back gives the drawing coordinates, in which the blue block starts
        // at 60.
        EXPECT_LT(x + left, 60);
        EXPECT_LT(y + top, 40);
      }
  EXPECT_GT(red, 40);
  DeleteEnhMetaFile(metafile);
}

}  // namespace
