// Icon and cursor pictures: chosen from their group by size, decoded from
// resources and files, and drawn through their masks.
#include "data/res_test_ids.h"
#include "user/images/icon_image.h"
#include "user/images/standard_images.h"

#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/modules.h>
#include <platform/user.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Picks icon and cursor pictures out of resource groups, files and the standard set, and judges
// them mostly by what they draw. DrawnOnGreen paints a picture over a dark green square and
// returns the pixels row by row, so green left in the result marks the transparent places.
// DataFile and Resource supply the raw bytes for the tests that parse groups and files directly.
// Covers builds on the same green to ask whether one pixel was painted.
std::vector<BYTE> DataFile(const char* name) {
  const char* data = std::getenv("QND_TEST_DATA");
  std::ifstream in(std::string(data ? data : RES_TEST_DATA) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A null module means the program itself. The span is a view of the resource's own memory, so
// there is nothing to free.
std::span<const BYTE> Resource(LPCSTR name, LPCSTR type) {
  HRSRC found = FindResourceA(0, name, type);
  return {static_cast<const BYTE*>(LockResource(LoadResource(0, found))), SizeofResource(0, found)};
}

// Draws the picture onto a green square and reads the square back.
std::vector<COLORREF> DrawnOnGreen(const platform::user::IconImage& image, int size, UINT flags) {
  HDC dc = CreateCompatibleDC(0);
  // A new memory DC holds only a one-pixel monochrome bitmap, so a canvas is needed; at 32 bits
  // the colours read back exactly as drawn.
  HBITMAP canvas = CreateBitmap(size, size, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, canvas);
  HBRUSH green = CreateSolidBrush(RGB(0, 128, 0));
  RECT all{0, 0, size, size};
  FillRect(dc, &all, green);
  EXPECT_TRUE(platform::user::DrawIconImage(dc, 0, 0, image, size, size, flags));
  std::vector<COLORREF> pixels;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) pixels.push_back(GetPixel(dc, x, y));
  // The canvas must be out of the DC before it is deleted.
  SelectObject(dc, old);
  DeleteObject(green);
  DeleteObject(canvas);
  DeleteDC(dc);
  return pixels;
}

TEST(IconImages, TheNearestSizeIsChosen) {
  auto dir = Resource(MAKEINTRESOURCE(IDI_TWO), RT_GROUP_ICON);
  // The compiler numbered the 2x2 picture 1 and the 4x4 one 2.
  EXPECT_EQ(platform::user::ChooseGroupEntry(dir, false, 2, 2), 1);
  // Neither picture is 5x5; the 4x4 one is off by 1 each way and the 2x2 one by 3, so number 2
  // wins.
  EXPECT_EQ(platform::user::ChooseGroupEntry(dir, false, 5, 5), 2);
  EXPECT_EQ(platform::user::ChooseGroupEntry(dir, false, 0, 0), 2);  // the system's icon size
  // The lookup functions take a pointer to writable bytes, while the resource is read-only, hence
  // the copy.
  std::vector<BYTE> copy(dir.begin(), dir.end());
  EXPECT_EQ(LookupIconIdFromDirectoryEx(copy.data(), TRUE, 2, 2, 0), 1);
  EXPECT_EQ(LookupIconIdFromDirectory(copy.data(), TRUE), 2);
  EXPECT_EQ(LookupIconIdFromDirectory(copy.data(), FALSE), 0);  // not a cursor group
  // A group has a 6-byte header and 14-byte entries, so 10 bytes end inside the first entry.
  EXPECT_FALSE(platform::user::ChooseGroupEntry(dir.first(10), false, 2, 2));
}

TEST(IconImages, IconFromResourcesDrawnThroughItsMask) {
  auto icon = platform::user::LoadIconImage(GetModuleHandleA(nullptr), MAKEINTRESOURCE(IDI_TWO), false, 4, 4);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->width(), 4);
  EXPECT_EQ(icon->height(), 4);
  // The left half is blue; the right half is masked out and shows the green.
  const COLORREF blue = RGB(0, 0, 200), green = RGB(0, 128, 0);
  std::vector<COLORREF> row = {blue, blue, green, green};
  std::vector<COLORREF> normal = DrawnOnGreen(*icon, 4, DI_NORMAL);
  for (int y = 0; y < 4; ++y)
    EXPECT_EQ(std::vector<COLORREF>(normal.begin() + y * 4, normal.begin() + y * 4 + 4), row) << y;
  // The mask alone: black where the picture is, white where it is not.
  std::vector<COLORREF> mask = DrawnOnGreen(*icon, 4, DI_MASK);
  // Both samples are from the top row: column 0 lies in the blue half, column 3 in the masked
  // half.
  EXPECT_EQ(mask[0], RGB(0, 0, 0));
  EXPECT_EQ(mask[3], RGB(255, 255, 255));
  // Stretched to twice the size.
  std::vector<COLORREF> big = DrawnOnGreen(*icon, 8, DI_NORMAL);
  // Doubling moves the edge between the halves from columns 1 and 2 to columns 3 and 4, the two
  // pixels checked here.
  EXPECT_EQ(big[3], blue);
  EXPECT_EQ(big[4], green);
}

TEST(IconImages, CursorKeepsItsHotSpot) {
  auto cursor = platform::user::LoadIconImage(GetModuleHandleA(nullptr), MAKEINTRESOURCE(IDC_DOT), true, 0, 0);
  ASSERT_TRUE(cursor);
  EXPECT_EQ(cursor->hotSpot().x, 1);
  EXPECT_EQ(cursor->hotSpot().y, 0);
  // The dot's green is the bright 255 one and the canvas is the darker 128 one, so four equal
  // pixels prove that the whole 2x2 picture was drawn.
  EXPECT_EQ(DrawnOnGreen(*cursor, 2, DI_NORMAL), std::vector<COLORREF>(4, RGB(0, 255, 0)));
  // An icon group asked for as a cursor gives no picture, even though the id exists.
  EXPECT_FALSE(platform::user::LoadIconImage(GetModuleHandleA(nullptr), MAKEINTRESOURCE(IDI_TWO), true, 0, 0));
}

TEST(IconImages, FromFiles) {
  auto icon = platform::user::ReadIconFile(DataFile("two.ico"), false, 2, 2);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->width(), 2);
  // Solid red also shows which picture was chosen and that its mask hides nothing.
  EXPECT_EQ(DrawnOnGreen(*icon, 2, DI_NORMAL), std::vector<COLORREF>(4, RGB(200, 0, 0)));
  auto cursor = platform::user::ReadIconFile(DataFile("dot.cur"), true, 0, 0);
  ASSERT_TRUE(cursor);
  EXPECT_EQ(cursor->hotSpot().x, 1);
}

TEST(IconImages, DamagedFilesAreRefused) {
  for (const char* name : {"two.ico", "dot.cur"}) {
    std::vector<BYTE> file = DataFile(name);
    // Of the two names only dot.cur starts with d, so each file is read as its own kind and fails
    // for its length alone.
    const bool cursor = name[0] == 'd';
    // Each proper prefix is tried, from no bytes up to one byte short; the full length is left out
    // because a whole file is valid.
    for (size_t n = 0; n < file.size(); ++n) {
      // Without the reset, a prefix that set no error would pass on the code left by the previous
      // one.
      SetLastError(0);
      EXPECT_FALSE(platform::user::ReadIconFile(std::span(file).first(n), cursor, 4, 4)) << name << " " << n;
      EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_DATA));
    }
  }
}

}  // namespace

namespace {

// Whether the picture covers the pixel: drawn over green, it is not green.
bool Covers(const std::vector<COLORREF>& drawn, int size, int x, int y) { return drawn[y * size + x] != RGB(0, 128, 0); }

TEST(StandardImages, EveryStandardIdHasAPicture) {
  const int cursorSize = GetSystemMetrics(SM_CXCURSOR);
  for (WORD id : {32512, 32513, 32514, 32515, 32516, 32640, 32641, 32642, 32643, 32644, 32645, 32646, 32648, 32649,
                  32650, 32651}) {
    auto image = platform::user::StandardIconImage(id, true);
    ASSERT_TRUE(image) << id;
    EXPECT_EQ(image->width(), cursorSize);
    // Something is drawn, and the far corner stays transparent.
    std::vector<COLORREF> drawn = DrawnOnGreen(*image, cursorSize, DI_NORMAL);
    // If every pixel were still green, the count would equal the size of the square and nothing
    // would have been drawn.
    EXPECT_NE(std::count(drawn.begin(), drawn.end(), RGB(0, 128, 0)), static_cast<long>(drawn.size())) << id;
    EXPECT_FALSE(Covers(drawn, cursorSize, cursorSize - 1, cursorSize - 1)) << id;
  }
  // Some ids stand for both a cursor and an icon; the second argument decides which set is
  // searched.
  for (WORD id : {32512, 32513, 32514, 32515, 32516, 32517}) EXPECT_TRUE(platform::user::StandardIconImage(id, false)) << id;
  // These ids lie just outside the lists above: one below the first cursor and one above the last
  // icon.
  EXPECT_FALSE(platform::user::StandardIconImage(32511, true));
  EXPECT_FALSE(platform::user::StandardIconImage(32518, false));
}

TEST(StandardImages, ArrowAndErrorIcon) {
  const int size = GetSystemMetrics(SM_CXCURSOR);
  auto arrow = platform::user::StandardIconImage(32512, true);
  ASSERT_TRUE(arrow);
  EXPECT_EQ(arrow->hotSpot().x, 0);
  EXPECT_EQ(arrow->hotSpot().y, 0);
  std::vector<COLORREF> drawn = DrawnOnGreen(*arrow, size, DI_NORMAL);
  EXPECT_EQ(drawn[0], RGB(0, 0, 0));                // the outline at the tip
  // Row 8, column 2: with a size of 32 this is index 258.
  EXPECT_EQ(drawn[8 * size + 2], RGB(255, 255, 255));  // inside
  EXPECT_FALSE(Covers(drawn, size, 12, 2));          // beside it

  const int icon = GetSystemMetrics(SM_CXICON);
  auto error = platform::user::StandardIconImage(32513, false);
  ASSERT_TRUE(error);
  std::vector<COLORREF> face = DrawnOnGreen(*error, icon, DI_NORMAL);
  // On the middle row, 4 pixels in from the left, the face is red, while the centre below is
  // white. For a 32-pixel icon these are indexes 516 and 528.
  EXPECT_EQ(face[(icon / 2) * icon + 4], RGB(255, 0, 0));
  EXPECT_EQ(face[(icon / 2) * icon + icon / 2], RGB(255, 255, 255));
  EXPECT_FALSE(Covers(face, icon, 0, 0));
}

}  // namespace
