// Catalog files: their kinds, the checks every size they claim must pass
// before anything is read, and thumbnails that show what ImageMagick reads
// from their BMP part.
#include <gtest/gtest.h>

#include <platform/gdi.h>
#include <platform/user.h>

#include <fstream>
#include <iterator>
#include <qndtest/outside_tools.h>

#include "catalog_fixture.h"
#include "render/devices/palette_bitmaps.h"
#include "shell/catalog/catalog_file.h"

namespace catalogtest {
namespace {

// Writes v low byte first, so 13 becomes 0D 00 00 00. The caller must leave room for four bytes
// from `at` on, as the index is not checked.
void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(CatalogKinds, TheSignatureGivesTheKindAndABitmapAt256StandsInForIt) {
  const std::vector<std::uint8_t> picture = Thumbnail(1);
  const std::vector<std::uint8_t> object = {1, 2, 3};
  // Padding to 300 bytes puts offset 256 inside the file, so this case gets 0 for want of BM there
  // and not for being short.
  std::vector<std::uint8_t> noPicture = CatalogFileBytes({}, {}, 1, false);
  noPicture.resize(300, 0);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    int kind;
  } cases[] = {
      {"signature, kind 1", CatalogFileBytes(picture, object, 1), 1},
      {"signature, kind 2", CatalogFileBytes(picture, object, 2), 2},
      {"no signature, BM at 256", CatalogFileBytes(picture, object, 7, false), 1},
      {"no signature, no bitmap", noPicture, 0},
      {"shorter than 256 bytes", std::vector<std::uint8_t>(255, 0xF3), 0},
  };
  // The stored kind 7 must not come through in the third case: without the signature only the
  // bitmap counts, and it means 1.
  for (const Case& c : cases) EXPECT_EQ(CatalogKindOf(c.bytes), c.kind) << c.what;
  // The kind needs the signature's exact bytes F3 FD 00 00.
  std::vector<std::uint8_t> almost = CatalogFileBytes(picture, object, 2);
  // F3 FD 00 00 becomes F3 FD 01 00. The BM at 256 still stands, so the answer falls back to 1
  // although the file stores kind 2.
  almost[2] = 1;
  EXPECT_EQ(CatalogKindOf(almost), 1);
}

TEST(CatalogFiles, SizesThatRunPastTheFileAreRefusedBeforeAnythingIsRead) {
  const Folder folder = MakeFolder("lying");
  const std::vector<std::uint8_t> picture = Thumbnail(2);
  const std::vector<std::uint8_t> object(100, 7);
  const std::vector<std::uint8_t> good = CatalogFileBytes(picture, object);
  // bfSize lies two bytes into the bitmap, at offsets 258 to 261. Each call patches a fresh copy
  // of the honest file.
  auto with = [&](std::uint32_t bfSize) {
    std::vector<std::uint8_t> bytes = good;
    Put32(bytes, 256 + 2, bfSize);
    return bytes;
  };
  // The bounds follow from the bitmap starting at 256: a size of good.size() - 256 ends exactly at
  // the file's end and leaves no object, while good.size() - 255 ends one byte beyond it. 256 +
  // 0xFFFFFFFF would wrap to 255 in 32 bits and seem to fit. 13 is one less than the 14-byte file
  // header, and the cut at 262 leaves only six bytes of that header.
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::uint32_t thumbnail;
    std::uint64_t objectLength;
  } cases[] = {
      {"honest", good, static_cast<std::uint32_t>(picture.size()), object.size()},
      {"thumbnail ends at the file's end", with(static_cast<std::uint32_t>(good.size() - 256)),
       static_cast<std::uint32_t>(good.size() - 256), 0},
      {"one byte past the end", with(static_cast<std::uint32_t>(good.size() - 255)), 0, 0},
      {"four gigabytes", with(0xFFFFFFFFu), 0, 0},
      {"smaller than its own header", with(13), 0, 0},
      {"cut inside the bitmap's file header", std::vector<std::uint8_t>(good.begin(), good.begin() + 262), 0, 0},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteHostFile(folder.Host("entry.cco"), c.bytes));
    CatalogFile file;
    // Open succeeds for bad sizes too; the refusal shows as zero lengths and failing reads.
    ASSERT_TRUE(file.Open(folder.Windows("entry.cco").c_str())) << c.what;
    EXPECT_EQ(file.ThumbnailBytes(), c.thumbnail) << c.what;
    EXPECT_EQ(file.ObjectLength(), c.objectLength) << c.what;
    std::vector<std::uint8_t> read;
    EXPECT_EQ(file.ReadThumbnail(&read), c.thumbnail != 0) << c.what;
    if (c.thumbnail == 0) {
      EXPECT_TRUE(read.empty()) << c.what;
    }
    std::vector<std::uint8_t> objectRead;
    EXPECT_EQ(file.ReadObject(&objectRead), c.objectLength != 0) << c.what;
    if (c.objectLength) {
      EXPECT_EQ(objectRead, object) << c.what;
    }
  }
  CatalogFile missing;
  EXPECT_FALSE(missing.Open(folder.Windows("missing.cco").c_str()));
}

TEST(CatalogFiles, AnOpenCatalogFileIsNotSharedWithAnotherReader) {
  const Folder folder = MakeFolder("exclusive");
  ASSERT_TRUE(WriteHostFile(folder.Host("a.cco"), CatalogFileBytes(Thumbnail(0), std::vector<std::uint8_t>{9})));
  CatalogFile first, second;
  ASSERT_TRUE(first.Open(folder.Windows("a.cco").c_str()));
  EXPECT_FALSE(second.Open(folder.Windows("a.cco").c_str()));
}

// The thumbnail's pixels, top row first, as red, green, blue.
std::vector<std::uint8_t> Pixels(PaletteBitmap& bitmap, int width, int height) {
  BITMAPINFO info{};
  // The negative height asks for the top row first, and 32 bits per pixel need neither a colour
  // table nor row padding.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<std::uint8_t> bgra(static_cast<std::size_t>(width * height * 4));
  HDC screen = GetDC(0);
  EXPECT_EQ(GetDIBits(screen, static_cast<HBITMAP>(bitmap.GetSafeHandle()), 0, static_cast<UINT>(height),
                      bgra.data(), &info, DIB_RGB_COLORS),
            height);
  ReleaseDC(0, screen);
  std::vector<std::uint8_t> rgb;
  // GDI gives blue, green, red and an unused byte; the fourth is dropped, so the 16384 bytes of a
  // 64 x 64 image become 12288.
  for (std::size_t i = 0; i < bgra.size(); i += 4) rgb.insert(rgb.end(), {bgra[i + 2], bgra[i + 1], bgra[i]});
  return rgb;
}

TEST_F(CatalogFixture, AThumbnailShowsThePixelsImageMagickReadsFromItsBitmapPart) {
  QND_REQUIRE_PROGRAMS("convert");
  const Folder folder = MakeFolder("thumbnails");
  // The index varies by column, by row and from pixel to pixel, so a flipped or shifted picture
  // would not match. Pixel (9, 12) gets 36 + 6 + 21 % 6 = 45.
  const std::vector<std::uint8_t> picture = EightBitBmp(64, 64, CubePalette(), [](int x, int y) {
    return static_cast<std::uint8_t>((x / 8) * 36 + (y / 11) * 6 + (x + y) % 6);
  });
  ASSERT_TRUE(WriteHostFile(folder.Host("Cube.cco"), CatalogFileBytes(picture, GroupBytes(1))));
  ASSERT_TRUE(WriteHostFile(folder.Host("part.bmp"), picture));
  qndtest::CommandOutput("convert '" + folder.Host("part.bmp") + "' -depth 8 'rgb:" + folder.Host("part.rgb") + "'");
  std::ifstream in(folder.Host("part.rgb"), std::ios::binary);
  const std::vector<std::uint8_t> expected{std::istreambuf_iterator<char>(in), {}};
  // If convert wrote nothing, expected is empty and the test stops here.
  ASSERT_EQ(expected.size(), 64u * 64u * 3u);

  CatalogFile file;
  ASSERT_TRUE(file.Open(folder.Windows("Cube.cco").c_str()));
  std::vector<std::uint8_t> thumbnail;
  ASSERT_TRUE(file.ReadThumbnail(&thumbnail));
  PaletteBitmap bitmap;
  ASSERT_TRUE(bitmap.LoadFromFileImage(thumbnail));
  EXPECT_EQ(Pixels(bitmap, 64, 64), expected);
}

}  // namespace
}  // namespace catalogtest
