// Bitmaps, icons and cursors from files, in the form modules hold them.
#include "script.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

// Appends the low byte first and drops everything above 16 bits.
void put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// A 2x2 icon image: its header says twice the height (picture and mask).
std::vector<uint8_t> iconImage(uint8_t fill) {
  std::vector<uint8_t> b;
  put32(b, 40);
  put32(b, 2);
  put32(b, 4);
  put16(b, 1);
  put16(b, 32);
  // The fields so far take 16 bytes; these 24 zero bytes complete the 40 that the first field
  // announces. With 16 bytes of pixels and 8 of mask an image is 64 bytes long.
  for (int i = 0; i < 6; ++i) put32(b, 0);
  b.insert(b.end(), 16, fill);  // 2x2 pixels of 4 bytes
  b.insert(b.end(), 8, 0);      // 2 mask rows of 4 bytes
  return b;
}

// An icon (type 1) or cursor (type 2) file holding the given images.
std::vector<uint8_t> iconFile(uint16_t type, const std::vector<std::vector<uint8_t>>& images) {
  std::vector<uint8_t> b;
  put16(b, 0);
  put16(b, type);
  put16(b, images.size());
  // Image data starts behind the 6-byte header and one 16-byte entry per image. With two images
  // the first lies at 6 + 32 = 38 and the second at 38 + 64 = 102.
  uint32_t offset = 6 + 16 * images.size();
  for (size_t i = 0; i < images.size(); ++i) {
    b.push_back(2);
    b.push_back(2);
    b.push_back(0);
    b.push_back(0);
    // Icon entries leave planes and bit count at 0, so a compiler that copied them from here
    // instead of from the image header would fail the group test. For cursors the horizontal hot
    // spot is 1 for the first image, 2 for the next.
    put16(b, type == 1 ? 0 : 1 + i);  // planes, or the hot spot
    put16(b, type == 1 ? 0 : 0);
    put32(b, images[i].size());
    put32(b, offset);
    offset += images[i].size();
  }
  for (auto& image : images) b.insert(b.end(), image.begin(), image.end());
  return b;
}

// Writes input files into the folder named by QND_TEST_TMP and runs scripts against them through
// both Parse and Compile. The variable has to be set, and the files stay behind after a test, so
// tests should not rely on a name being absent.
class RescompImages : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = std::getenv("QND_TEST_TMP"); }
  void write(const char* name, const std::vector<uint8_t>& bytes) {
    std::ofstream(folder_ / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  std::vector<rescomp::Resource> compile(const std::string& text) {
    return rescomp::Compile(rescomp::Parse(text, folder_));
  }
  std::filesystem::path folder_;
};

TEST_F(RescompImages, BitmapLosesItsFileHeader) {
  std::vector<uint8_t> file = {'B', 'M'};
  // Together with the two letters this makes the 14 bytes of a BMP file header. The filler value
  // differs from the data behind it, so a header cut at the wrong place shows in the comparison.
  for (int i = 0; i < 12; ++i) file.push_back(0xEE);
  std::vector<uint8_t> dib = iconImage(7);
  file.insert(file.end(), dib.begin(), dib.end());
  write("a.bmp", file);
  auto resources = compile("#define IDB_A 5\nBITMAP IDB_A \"a.bmp\"");
  ASSERT_EQ(resources.size(), 1u);
  EXPECT_EQ(std::get<uint16_t>(resources[0].type), 2);
  EXPECT_EQ(std::get<uint16_t>(resources[0].name), 5);
  EXPECT_EQ(resources[0].bytes, dib);
}

TEST_F(RescompImages, IconGroupWithItsImages) {
  write("a.ico", iconFile(1, {iconImage(1), iconImage(2)}));
  write("b.ico", iconFile(1, {iconImage(3)}));
  auto resources = compile("ICON 10 \"a.ico\"\nICON \"Second\" \"b.ico\"");
  // Two images and their group, then one image and its group: 2 + 1 + 1 + 1.
  ASSERT_EQ(resources.size(), 5u);
  // Images are numbered across the module; each group follows its images.
  EXPECT_EQ(std::get<uint16_t>(resources[0].type), 3);
  EXPECT_EQ(std::get<uint16_t>(resources[0].name), 1);
  EXPECT_EQ(resources[0].bytes, iconImage(1));
  EXPECT_EQ(std::get<uint16_t>(resources[1].name), 2);
  EXPECT_EQ(std::get<uint16_t>(resources[2].type), 14);
  EXPECT_EQ(std::get<uint16_t>(resources[2].name), 10);
  // Directory: 0, 1, count 2; entries of 14 bytes with planes and bit count
  // taken from the images and the image ids.
  std::vector<uint8_t> dir;
  put16(dir, 0);
  put16(dir, 1);
  put16(dir, 2);
  for (uint16_t id : {1, 2}) {
    dir.insert(dir.end(), {2, 2, 0, 0});
    put16(dir, 1);
    put16(dir, 32);
    put32(dir, iconImage(0).size());
    put16(dir, id);
  }
  EXPECT_EQ(resources[2].bytes, dir);
  // The second file's only image continues the count at 3; starting again at 1 would clash with
  // the first icon's image.
  EXPECT_EQ(std::get<uint16_t>(resources[3].name), 3);
  EXPECT_EQ(std::get<std::string>(resources[4].name), "Second");
}

TEST_F(RescompImages, CursorImagesCarryTheirHotSpot) {
  write("a.cur", iconFile(2, {iconImage(9)}));
  auto resources = compile("CURSOR 4 \"a.cur\"");
  ASSERT_EQ(resources.size(), 2u);
  EXPECT_EQ(std::get<uint16_t>(resources[0].type), 1);
  // The hot spot goes in front of the picture as two words, x = 1 and y = 0, as the file's
  // directory entry gave them.
  std::vector<uint8_t> image = {1, 0, 0, 0};
  auto picture = iconImage(9);
  image.insert(image.end(), picture.begin(), picture.end());
  EXPECT_EQ(resources[0].bytes, image);
  std::vector<uint8_t> dir;
  put16(dir, 0);
  put16(dir, 2);
  put16(dir, 1);
  // A cursor entry holds width and height as words, where an icon entry has bytes. The height is
  // 4, the doubled value from the image header, not the 2 of the file's directory.
  put16(dir, 2);
  put16(dir, 4);
  put16(dir, 1);
  put16(dir, 32);
  // The size counts the 4 hot spot bytes as well: 64 + 4 = 68.
  put32(dir, picture.size() + 4);
  put16(dir, 1);
  EXPECT_EQ(std::get<uint16_t>(resources[1].type), 12);
  EXPECT_EQ(resources[1].bytes, dir);
}

TEST_F(RescompImages, DamagedFilesAreRefused) {
  write("bad.bmp", {'B', 'X', 0, 0});
  // The header promises three images, but the file ends right behind it.
  write("short.ico", {0, 0, 1, 0, 3, 0});
  auto past = iconFile(1, {iconImage(1)});
  // Byte 18 is the low byte of the first entry's offset: 6 bytes of header plus 12 into the entry.
  // The offset changes from 22 to 255, while the file is only 86 bytes long.
  past[18] = 0xFF;  // offset far beyond the end
  write("past.ico", past);
  // The kind is judged by the type word inside the file, so cursor data under an .ico name must be
  // refused.
  write("cursor.ico", iconFile(2, {iconImage(1)}));
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"\nBITMAP 1 \"bad.bmp\"", "line 2: "},
      {"BITMAP 1 \"bad.bmp\"", "bad.bmp: not a BMP file"},
      {"ICON 1 \"short.ico\"", "short.ico: image directory runs past the end"},
      {"ICON 1 \"past.ico\"", "past.ico: image 0 lies outside the file"},
      {"ICON 1 \"cursor.ico\"", "cursor.ico: not an icon file"},
      {"CURSOR 1 \"missing.cur\"", "cannot read"},
  };
  // Messages are matched in part because they can contain the folder's path, which differs between
  // machines. The first case starts with an empty line to show that a file error still names the
  // line of its statement.
  for (const Case& c : cases) {
    try {
      compile(c.script);
      ADD_FAILURE() << "accepted: " << c.script;
    } catch (const rescomp::ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
