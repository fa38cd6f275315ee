// Bitmaps from this program's resources and from .bmp files, checked pixel
// by pixel against the pictures in tests/data.
#include "data/res_test_ids.h"

#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/modules.h>
#include <platform/res.h>
#include <platform/user.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Loads small pictures from the program's resources and from files on disk, then compares them
// with colour lists written out by hand. A handle from LoadBitmapA or LoadImageA goes through
// Pixels, which reads it back via a memory DC, and Describe asks for its size. The lists run row
// by row from the top, so pixel (x, y) is at y * width + x. DataPath prefers the folder in
// QND_TEST_DATA to the built-in one. The tests own the handles they load and delete them once the
// pixels have been copied out.
std::string DataPath(const char* name) {
  const char* data = std::getenv("QND_TEST_DATA");
  return std::string(data ? data : RES_TEST_DATA) + "/" + name;
}

// The bitmap's pixels, row by row from the top.
std::vector<COLORREF> Pixels(HBITMAP bitmap, int width, int height) {
  HDC dc = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  std::vector<COLORREF> out;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) out.push_back(GetPixel(dc, x, y));
  // The bitmap has to leave the DC before the caller deletes it, because GDI does not delete a
  // bitmap that is still selected.
  SelectObject(dc, old);
  DeleteDC(dc);
  return out;
}

BITMAP Describe(HBITMAP bitmap) {
  BITMAP bm{};
  // GetObjectA returns the number of bytes it filled in, so equality shows that the whole
  // structure was written. On failure the zeroed structure is still returned and the size checks
  // of the caller fail too.
  EXPECT_EQ(GetObjectA(bitmap, sizeof bm, &bm), int(sizeof bm));
  return bm;
}

const std::vector<COLORREF> kRgb24 = {RGB(255, 0, 0),     RGB(0, 255, 0), RGB(0, 0, 255),
                                      RGB(255, 255, 255), RGB(0, 0, 0),   RGB(10, 20, 30)};
const std::vector<COLORREF> kPal8 = {RGB(0, 0, 128), RGB(192, 192, 192), RGB(255, 255, 0),
                                     RGB(0, 128, 0), RGB(0, 0, 128),     RGB(192, 192, 192)};

TEST(BitmapResources, TrueColourAndPalettePictures) {
  HINSTANCE program = GetModuleHandleA(nullptr);
  struct Case {
    int id;
    const std::vector<COLORREF>* pixels;
  };
  for (Case c : {Case{IDB_RGB24, &kRgb24}, Case{IDB_PAL8, &kPal8}}) {
    HBITMAP bitmap = LoadBitmapA(program, MAKEINTRESOURCE(c.id));
    // A null handle ends the test here, since the calls below need a real bitmap.
    ASSERT_NE(bitmap, 0u) << c.id;
    BITMAP bm = Describe(bitmap);
    EXPECT_EQ(bm.bmWidth, 3);
    EXPECT_EQ(bm.bmHeight, 2);
    EXPECT_EQ(Pixels(bitmap, 3, 2), *c.pixels) << c.id;
    DeleteObject(bitmap);
  }
}

TEST(BitmapResources, MissingAndSystemBitmaps) {
  // Clearing the error first shows that the code read below comes from this load and not from an
  // earlier call.
  SetLastError(0);
  EXPECT_EQ(LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(4242)), 0u);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
  // OBM_CLOSE of the system.
  EXPECT_EQ(LoadBitmapA(0, MAKEINTRESOURCE(32754)), 0u);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
}

TEST(ImageLoading, BitmapsFromResourcesAndFiles) {
  HINSTANCE program = GetModuleHandleA(nullptr);
  HANDLE fromFile = LoadImageA(0, DataPath("rgb24.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
  ASSERT_NE(fromFile, 0u);
  EXPECT_EQ(Pixels(fromFile, 3, 2), kRgb24);
  DeleteObject(fromFile);

  // A DIB section keeps the picture's own depth and table.
  HANDLE section = LoadImageA(0, DataPath("pal8.bmp").c_str(), IMAGE_BITMAP, 0, 0,
                              LR_LOADFROMFILE | LR_CREATEDIBSECTION | LR_DEFAULTSIZE);
  ASSERT_NE(section, 0u);
  DIBSECTION ds{};
  // Asking for a DIBSECTION tells the two kinds of bitmap apart: an ordinary one fills only the
  // BITMAP part and returns a smaller count.
  ASSERT_EQ(GetObjectA(section, sizeof ds, &ds), int(sizeof ds));
  EXPECT_EQ(ds.dsBmih.biBitCount, 8);
  EXPECT_NE(ds.dsBm.bmBits, nullptr);
  EXPECT_EQ(Pixels(section, 3, 2), kPal8);
  DeleteObject(section);

  // A size of its own stretches the picture: each pixel doubled.
  HANDLE stretched = LoadImageA(program, MAKEINTRESOURCE(IDB_RGB24), IMAGE_BITMAP, 6, 4, 0);
  ASSERT_NE(stretched, 0u);
  EXPECT_EQ(Describe(stretched).bmWidth, 6);
  std::vector<COLORREF> pixels = Pixels(stretched, 6, 4);
  EXPECT_EQ(pixels[0], RGB(255, 0, 0));
  // Column 5 of the doubled row comes from source column 5 / 2 = 2, the blue pixel.
  EXPECT_EQ(pixels[5], RGB(0, 0, 255));
  // Index 3 * 6 + 5 = 23 is the last of the 24 pixels and comes from source pixel (2, 1).
  EXPECT_EQ(pixels[3 * 6 + 5], RGB(10, 20, 30));
  DeleteObject(stretched);
}

TEST(ImageLoading, SystemColoursMappedIntoPalettePictures) {
  HANDLE mapped = LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(IDB_PAL8), IMAGE_BITMAP, 0, 0,
                             LR_LOADMAP3DCOLORS | LR_LOADTRANSPARENT);
  ASSERT_NE(mapped, 0u);
  std::vector<COLORREF> pixels = Pixels(mapped, 3, 2);
  // Silver becomes the face colour; the top-left pixel's colour the window's.
  EXPECT_EQ(pixels[1], GetSysColor(COLOR_3DFACE));
  EXPECT_EQ(pixels[0], GetSysColor(COLOR_WINDOW));
  // Yellow is neither silver nor the top-left colour, so it must come through unchanged.
  EXPECT_EQ(pixels[2], RGB(255, 255, 0));
  DeleteObject(mapped);
}

TEST(ImageLoading, DamagedAndMissingFiles) {
  std::ifstream in(DataPath("rgb24.bmp"), std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string folder = std::getenv("QND_TEST_TMP");
  struct Case {
    const char* name;
    size_t keep;  // bytes of the good file kept
    DWORD error;
  };
  // Keeping 20 bytes leaves the 14-byte file header and only 6 bytes of the info header; the first
  // case lacks just the last byte of the file.
  for (Case c : {Case{"short.bmp", bytes.size() - 1, ERROR_INVALID_DATA}, Case{"header.bmp", 20, ERROR_INVALID_DATA},
                 Case{"empty.bmp", 0, ERROR_INVALID_DATA}}) {
    const std::string path = folder + "/" + c.name;
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // LoadImageA opens the path.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(c.keep));
    // The cases expect the same code, so without this reset one case could pass on the error left
    // by the one before.
    SetLastError(0);
    EXPECT_EQ(LoadImageA(0, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), 0u) << c.name;
    EXPECT_EQ(GetLastError(), c.error) << c.name;
  }
  EXPECT_EQ(LoadImageA(0, (folder + "/none.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), 0u);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
  // Type 7 is none of IMAGE_BITMAP, IMAGE_ICON and IMAGE_CURSOR, so the call is refused for its
  // type, whatever the name.
  EXPECT_EQ(LoadImageA(0, "x", 7, 0, 0, 0), 0u);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

}  // namespace
