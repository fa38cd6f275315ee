// BMP files through the DIB class, judged by ImageMagick: files it writes
// read with the same pixels it dumps, and files we write read back by it.
#include <qndul50/dib.h>
#include <qndul50/dibclass.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Names are fixed, so a later call with the same leaf overwrites the earlier file. Nothing here
// creates the directory, so a folder named by QND_TEST_TMP has to exist beforehand.
std::string scratch(const std::string& leaf) {
  const char* base = std::getenv("QND_TEST_TMP");
  return std::string(base ? base : "/tmp") + "/" + leaf;
}

// A file that cannot be opened gives an empty vector, since the iterator of a failed stream equals
// the end iterator at once.
std::vector<BYTE> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const std::string& path, const std::vector<BYTE>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// True only when the command exits with status 0; its error output is dropped, so a failing run
// shows up just as a failed assertion.
bool run(const std::string& command) { return std::system((command + " 2>/dev/null").c_str()) == 0; }

// ImageMagick's own reading of a file: rows top-down, 3 bytes a pixel.
std::vector<BYTE> magickPixels(const std::string& file) {
  // The dump lands beside the input under a name derived from it. A failed conversion returns an
  // empty vector, which cannot equal the pixels of a real picture.
  std::string out = file + ".rgb";
  if (!run("convert '" + file + "' -depth 8 'rgb:" + out + "'")) return {};
  return readFile(out);
}

// Built byte by byte, so p needs no alignment. The cast comes before the shift because a byte of
// 0x80 or more shifted by 24 would overflow an int.
DWORD le32(const BYTE* p) { return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24; }

// Position of the lowest set bit: 0xFF00 gives 8. The test for a zero mask ends the loop that
// would otherwise never find a bit.
int shiftOf(DWORD mask) {
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

// Our reading of an uncompressed picture: rows top-down, 3 bytes a pixel.
std::vector<BYTE> ourPixels(bxPackedDib dib) {
  const auto* p = static_cast<const BYTE*>(dib);
  // A 12-byte core header keeps 16-bit width and height at 4 and 6 and the bit count at 10. The
  // longer header has 32-bit sizes at 4 and 8, the bit count at 14 and the compression at 16.
  const bool core = le32(p) == 12;
  const LONG width = core ? (p[4] | p[5] << 8) : static_cast<LONG>(le32(p + 4));
  const LONG height = core ? (p[6] | p[7] << 8) : static_cast<LONG>(le32(p + 8));
  const int bits = core ? (p[10] | p[11] << 8) : (p[14] | p[15] << 8);
  const DWORD compression = core ? BI_RGB : le32(p + 16);
  // Core tables hold blue, green, red triples; the others add a fourth, unused byte, which changes
  // the step from entry to entry.
  const size_t entry = core ? 3 : 4;
  // With BI_BITFIELDS three 4-byte masks stand between the header and whatever follows it, hence
  // the 12.
  const BYTE* table = p + le32(p) + (compression == BI_BITFIELDS ? 12 : 0);
  DWORD masks[3] = {0xFF0000, 0xFF00, 0xFF};
  if (compression == BI_BITFIELDS)
    for (int i = 0; i < 3; ++i) masks[i] = le32(p + le32(p) + 4 * i);
  std::vector<BYTE> rgb;
  // Rows are held bottom-up, so starting at height - 1 emits the top row first, the order of
  // ImageMagick's dump.
  for (LONG y = height - 1; y >= 0; --y) {
    const BYTE* row = bxDibXY(dib, 0, y);
    for (LONG x = 0; x < width; ++x) {
      if (bits <= 8) {
        const int perByte = 8 / bits;
        // The leftmost pixel sits in the highest bits. With 4 bits, x = 3 reads byte 1 with shift
        // (2 - 1 - 1) * 4 = 0, the low half; with 1 bit, x = 2 reads byte 0 with shift 5.
        const int index = (row[x / perByte] >> ((perByte - 1 - x % perByte) * bits)) & ((1 << bits) - 1);
        const BYTE* e = table + static_cast<size_t>(index) * entry;
        rgb.insert(rgb.end(), {e[2], e[1], e[0]});
      } else if (bits == 24) {
        const BYTE* e = row + 3 * x;
        rgb.insert(rgb.end(), {e[2], e[1], e[0]});
      } else {
        const DWORD v = bits == 32 ? le32(row + 4 * x) : DWORD(row[2 * x] | row[2 * x + 1] << 8);
        for (DWORD mask : masks) {
          // Scales a channel of any width to 0..255. For mask 0xF800 the shift is 11 and top is
          // 31, so level 16 becomes 16 * 255 / 31 = 131. An empty mask gives 0 instead of a
          // division by zero.
          const DWORD level = (v & mask) >> shiftOf(mask), top = mask >> shiftOf(mask);
          rgb.push_back(static_cast<BYTE>(top ? level * 255 / top : 0));
        }
      }
    }
  }
  return rgb;
}

// A 7 x 5 picture of varied colours (odd width: every row is padded).
std::string sourceImage() {
  std::string path = scratch("source.ppm");
  std::vector<BYTE> ppm;
  std::string head = "P6\n7 5\n255\n";
  ppm.assign(head.begin(), head.end());
  // Green falls by 7 a pixel from 255 to 17, so all 35 colours differ. They fit into the 40
  // colours some cases ask for, while the 12-colour cases force a reduction.
  for (int i = 0; i < 35; ++i)
    ppm.insert(ppm.end(), {static_cast<BYTE>(i * 37), static_cast<BYTE>(255 - i * 7), static_cast<BYTE>(i * i)});
  writeFile(path, ppm);
  return path;
}

struct MagickCase {
  const char* label;
  const char* options;  // between the source and the output file
  const char* format;   // output format prefix
  // Only the BMP2 case expects the 12-byte header; the others expect 40, whichever header the file
  // itself carried.
  DWORD headerSize;     // of the picture we hold
  WORD bits;
};

class MagickWritten : public testing::TestWithParam<MagickCase> {};

// The expected pixels come from the converted file, not from sourceImage(), because reducing the
// colours may change them before the file is written.
TEST_P(MagickWritten, ReadsTheSamePixelsImageMagickDumps) {
  const MagickCase& c = GetParam();
  const std::string file = scratch(std::string(c.label) + ".bmp");
  ASSERT_TRUE(run("convert '" + sourceImage() + "' " + c.options + " '" + c.format + file + "'"));
  std::vector<BYTE> bytes = readFile(file);
  bxCDib dib;
  ASSERT_TRUE(dib.LoadBmpFromMemory(bytes.data(), static_cast<DWORD>(bytes.size())));
  EXPECT_EQ(le32(static_cast<const BYTE*>(dib.GetDib())), c.headerSize);
  EXPECT_EQ(dib.GetDimensions().cx, 7);
  EXPECT_EQ(dib.GetDimensions().cy, 5);
  // ourPixels() cannot read run-length data, so the picture is expanded first. The source is kept
  // because dib still holds it and is compared again below.
  bxPackedDib plain = bxConvertDib(dib.GetDib(), 0, BXCONV_EXPAND | BXCONV_KEEPSOURCE);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(ourPixels(plain), magickPixels(file));
  // The conversion may return the very pointer it was given; freeing that would take the block
  // away from dib.
  if (plain != dib.GetDib()) bxFreeDibBlock(plain);

  // The same file through a CFile reads the same picture.
  CFile in(file.c_str(), CFile::modeRead);
  bxCDib fromFile;
  ASSERT_TRUE(fromFile.ReadBmp(&in));
  EXPECT_TRUE(fromFile == dib);
}

// The label becomes both the test's name and the file's, so it must be unique and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Formats, MagickWritten,
    testing::Values(MagickCase{"rgb24_v5", "", "BMP:", 40, 24}, MagickCase{"rgb24_info", "", "BMP3:", 40, 24},
                    MagickCase{"rgb24_core", "", "BMP2:", 12, 24},
                    MagickCase{"rgba32_v5", "-alpha set", "BMP:", 40, 32},
                    MagickCase{"palette8", "-colors 40 -type Palette -compress None", "BMP3:", 40, 8},
                    MagickCase{"rle8_v5", "-colors 40 -type Palette -compress RLE", "BMP:", 40, 8},
                    MagickCase{"palette4", "-colors 12 -type Palette", "BMP3:", 40, 4},
                    MagickCase{"bilevel_v4", "-type Bilevel", "BMP:", 40, 1}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(BmpFiles, TopDownFilesAreHeldBottomUp) {
  const std::string file = scratch("bottom_up.bmp");
  ASSERT_TRUE(run("convert '" + sourceImage() + "' 'BMP3:" + file + "'"));
  // Offset 22 is the 14-byte file header plus 8, the height field of the picture header.
  std::vector<BYTE> bytes = readFile(file);
  // Negate the height and reverse the rows: the same picture, stored top-down.
  const LONG height = static_cast<LONG>(le32(&bytes[22]));
  // Offset 10 holds the start of the pixels. A row is 7 * 3 = 21 bytes, padded to the next
  // multiple of 4, which is 24.
  const DWORD offset = le32(&bytes[10]), stride = 24;
  std::vector<BYTE> topDown = bytes;
  const DWORD negative = static_cast<DWORD>(-height);
  // Height -5 is 0xFFFFFFFB, stored low byte first as FB FF FF FF.
  for (int i = 0; i < 4; ++i) topDown[22 + i] = static_cast<BYTE>(negative >> (8 * i));
  for (LONG row = 0; row < height; ++row)
    std::memcpy(&topDown[offset + stride * row], &bytes[offset + stride * (height - 1 - row)], stride);
  bxCDib normal, flipped;
  ASSERT_TRUE(normal.LoadBmpFromMemory(bytes.data(), static_cast<DWORD>(bytes.size())));
  ASSERT_TRUE(flipped.LoadBmpFromMemory(topDown.data(), static_cast<DWORD>(topDown.size())));
  EXPECT_EQ(ourPixels(flipped.GetDib()), ourPixels(normal.GetDib()));
  // The sign must not survive loading: the object reports 5, not -5.
  EXPECT_EQ(flipped.GetDimensions().cy, 5);
}

// Pictures we write: ImageMagick reads the pixels we hold.
TEST(BmpFiles, WrittenFilesReadByImageMagick) {
  // Each case goes from ImageMagick into the object, out through WriteBmp and back to ImageMagick,
  // so the depths 1, 4, 8, 24 and 32 and the core header are all written once.
  const struct {
    const char* label;
    const char* options;
    const char* format;
  } cases[] = {{"w24", "", "BMP3:"},
               {"w8", "-colors 40 -type Palette -compress None", "BMP3:"},
               {"w4", "-colors 12 -type Palette", "BMP3:"},
               {"w1", "-type Bilevel", "BMP3:"},
               {"wcore", "", "BMP2:"},
               {"w32", "-alpha set", "BMP:"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string made = scratch(std::string(c.label) + "_in.bmp");
    ASSERT_TRUE(run("convert '" + sourceImage() + "' " + c.options + " '" + c.format + made + "'"));
    std::vector<BYTE> bytes = readFile(made);
    bxCDib dib;
    ASSERT_TRUE(dib.LoadBmpFromMemory(bytes.data(), static_cast<DWORD>(bytes.size())));
    const std::string written = scratch(std::string(c.label) + "_out.bmp");
    {
      // The inner scope closes the file before convert and readFile() open it by name; without it
      // buffered bytes might still be missing.
      CFile out(written.c_str(), CFile::modeCreate | CFile::modeWrite);
      ASSERT_TRUE(dib.WriteBmp(&out));
    }
    EXPECT_EQ(magickPixels(written), ourPixels(dib.GetDib()));
    std::vector<BYTE> ours = readFile(written);
    // Fewer than 14 bytes would be less than a file header, and the size field read next lies
    // inside it.
    ASSERT_GE(ours.size(), 14u);
    // The file header states the length of the whole file at offset 2.
    EXPECT_EQ(le32(&ours[2]), ours.size());
  }
}

// Damaged files: each is refused and leaves the object empty.
TEST(BmpFiles, DamagedFilesAreRefused) {
  const std::string file = scratch("good8.bmp");
  ASSERT_TRUE(run("convert '" + sourceImage() + "' -colors 40 -type Palette -compress None 'BMP3:" + file + "'"));
  const std::vector<BYTE> good = readFile(file);
  // Patches a copy, so each case differs from the good file in one place and the others stay
  // unaffected. The patch overwrites and never lengthens, so it must fit inside the file.
  auto with = [&](size_t at, std::initializer_list<BYTE> patch) {
    std::vector<BYTE> b = good;
    std::copy(patch.begin(), patch.end(), b.begin() + static_cast<long>(at));
    return b;
  };
  // Offsets count from the start of the file, whose picture header begins at 14 and whose colour
  // table begins at 54. Values are low byte first: 0x2001 is 8193, 0xFFFFFFF9 is -7, 0x012C is
  // 300. The cut at 30 leaves 16 of the 40 header bytes, the cut at 100 leaves 46 bytes of table,
  // and pixel offset 60 falls inside the table.
  const struct {
    const char* label;
    std::vector<BYTE> bytes;
  } cases[] = {
      {"empty", {}},
      {"magic", with(0, {'M', 'B'})},
      {"file header only", std::vector<BYTE>(good.begin(), good.begin() + 14)},
      {"cut in the header", std::vector<BYTE>(good.begin(), good.begin() + 30)},
      {"cut in the table", std::vector<BYTE>(good.begin(), good.begin() + 100)},
      {"cut in the pixels", std::vector<BYTE>(good.begin(), good.end() - 10)},
      {"header size 20", with(14, {20, 0, 0, 0})},
      {"width 0", with(18, {0, 0, 0, 0})},
      {"width 8193", with(18, {0x01, 0x20, 0, 0})},
      {"negative width", with(18, {0xF9, 0xFF, 0xFF, 0xFF})},
      {"height 0", with(22, {0, 0, 0, 0})},
      {"two planes", with(26, {2, 0})},
      {"7 bits", with(28, {7, 0})},
      {"jpeg compression", with(30, {4, 0, 0, 0})},
      {"rle4 on 8 bits", with(30, {2, 0, 0, 0})},
      {"300 colours", with(46, {0x2C, 0x01, 0, 0})},
      {"pixels inside the table", with(10, {60, 0, 0, 0})},
      {"pixels past the end", with(10, {0, 0, 1, 0})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A new object for each case, so no picture from an earlier one can influence the handle
    // check.
    bxCDib dib;
    EXPECT_FALSE(dib.LoadBmpFromMemory(c.bytes.data(), static_cast<DWORD>(c.bytes.size())));
    EXPECT_EQ(dib.GetHandle(), 0u);
  }
  // A top-down run-length file cannot be addressed bottom-up.
  const std::string rle = scratch("rle.bmp");
  ASSERT_TRUE(run("convert '" + sourceImage() + "' -colors 40 -type Palette -compress RLE 'BMP3:" + rle + "'"));
  std::vector<BYTE> rleBytes = readFile(rle);
  // Makes sure the file really is run-length coded; otherwise the refusal below would say nothing
  // about that form.
  ASSERT_EQ(le32(&rleBytes[30]), static_cast<DWORD>(BI_RLE8));
  // Turns the height field at 22 into -5 and leaves the rest of the file intact, so the height's
  // sign is the only reason to refuse it.
  for (int i = 0; i < 4; ++i) rleBytes[22 + i] = static_cast<BYTE>(static_cast<DWORD>(-5) >> (8 * i));
  bxCDib dib;
  EXPECT_FALSE(dib.LoadBmpFromMemory(rleBytes.data(), static_cast<DWORD>(rleBytes.size())));
}

}  // namespace
