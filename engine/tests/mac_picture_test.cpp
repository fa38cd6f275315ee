/*
 * Feeds hand-built Macintosh picture data to the code that turns it into DIBs, palettes and region
 * masks, and checks single bytes, pixels and error codes. The data is written big-endian with
 * BigEndian; the readers and writers take no stream argument, so a test first makes its MemStream
 * the current one with session(). Damaged input is expected to give an error code and a null
 * handle rather than a partial result, except for a region cut off inside a scan line, which still
 * gives a mask.
 */
#include <gtest/gtest.h>
#include <platform/gdi.h>
#include <platform/memory.h>
#include <qndul50/dib.h>
#include <qndul50/memory.h>

#include <cstring>
#include <vector>

#include "model/model.h"
#include "spmacfl/spmacfl.h"
#include "tests/file_fixture.h"
#include "transdib/transdib.h"

namespace {

// Big-endian fields as the presentation file holds them.
struct BigEndian {
  // Each method appends here and returns the object, so a record reads as one chain in file order.
  Bytes b;
  // Only the low 16 bits are written, high byte first: 0x8010 becomes 80 10.
  BigEndian& u16(uint32_t v) {
    b.push_back(static_cast<uint8_t>(v >> 8));
    b.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  BigEndian& u32(uint32_t v) { return u16(v >> 16).u16(v & 0xFFFF); }
  BigEndian& raw(const Bytes& more) {
    b.insert(b.end(), more.begin(), more.end());
    return *this;
  }
  // The length in front counts the data only, not its own four bytes.
  BigEndian& block(const Bytes& data) { return u32(static_cast<uint32_t>(data.size())).raw(data); }
};

// A colour table block: seed, flags, size word, then the entries.
Bytes ColorTable(int size, const std::vector<COLORREF>& colors) {
  BigEndian t;
  // The size word is the number of entries less one, so 1 stands for two entries and -1 for none.
  t.u32(0).u16(0).u16(static_cast<uint16_t>(size));
  // A channel is 16 bits wide with the colour in its high byte. Red also gets 0x11 in the low
  // byte, so a reader that took the wrong byte would show 17 instead of the red value.
  for (COLORREF c : colors) t.u16(0).u16(GetRValue(c) << 8 | 0x11).u16(GetGValue(c) << 8).u16(GetBValue(c) << 8);
  return t.b;
}

// The bytes are copied as they are, so the block stays big-endian as in the file.
void* PtrBlock(const Bytes& bytes) {
  void* block = bxNewPtrN(static_cast<LONG>(bytes.size()));
  std::memcpy(block, bytes.data(), bytes.size());
  return block;
}

std::vector<PALETTEENTRY> Entries(HPALETTE palette) {
  std::vector<PALETTEENTRY> out(static_cast<size_t>(bxNumPaletteEntries(palette)));
  GetPaletteEntries(palette, 0, static_cast<UINT>(out.size()), out.data());
  return out;
}

class MacPictureTest : public FileTest {};

TEST_F(MacPictureTest, ByteOrderAndInvertedColours) {
  EXPECT_EQ(spSwap32(0x11223344u), 0x44332211u);
  EXPECT_EQ(spSwap16(0x1122), 0x2211);
  // These are the bytes of the IEEE double 1.0 with the most significant first.
  const BYTE big[8] = {0x3F, 0xF0, 0, 0, 0, 0, 0, 0};
  double value = 0;
  EXPECT_EQ(spSwapDouble(big, &value), 1);
  EXPECT_EQ(value, 1.0);
  EXPECT_EQ(spSwapDouble(nullptr, &value), 0);
  // Each of the three colour bytes is inverted (10 to EF, 20 to DF, 30 to CF) and the top byte is
  // cleared.
  EXPECT_EQ(clrInvertRGB(0xAA102030u), 0x00EFDFCFu);
}

TEST_F(MacPictureTest, RowsConvertByPixelSize) {
  struct Case {
    LONG pixelSize;
    LONG dibBits;
    Bytes row;
    Bytes expected;
  };
  // 0x7C00 has all five red bits set, and 31 x 8 = 248; it lands in the third byte because a
  // 24-bit DIB stores blue, green, red. The 32-bit row loses its leading byte and is reversed. In
  // the 2-bit row the pixels 3, 2, 1, 0 become one nibble each.
  const Case cases[] = {
      {16, 24, {0x7C, 0x00}, {0, 0, 248}},
      {16, 24, {0x03, 0xE0}, {0, 248, 0}},
      {32, 24, {0, 10, 20, 30}, {30, 20, 10}},
      {2, 4, {0b11100100}, {0x32, 0x10}},
      {8, 8, {7, 9}, {7, 9}},
  };
  for (const Case& c : cases) {
    // DIB rows are padded to four bytes, so even two 4-bit pixels leave room for both bytes the
    // 2-bit case checks.
    const LONG width = c.dibBits == 24 ? 1 : 2;
    bxPackedDib dib = bxCreateDib(c.dibBits, width, 2);
    ASSERT_NE(dib, nullptr);
    // Two rows: the first becomes the top one; the second is cut short by the data length.
    Bytes data = c.row;
    data.insert(data.end(), c.row.size(), 0xEE);
    spCopyRowsToDib(dib, data.data(), static_cast<LONG>(c.row.size()), static_cast<LONG>(c.row.size()) + 1, c.pixelSize);
    // DIB rows run from the bottom up, so in a height of two the top row is y 1.
    const BYTE* top = bxDibXY(dib, 0, 1);
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(top[i], c.expected[i]) << c.pixelSize << " byte " << i;
    bxFreeDibBlock(dib);
  }
}

TEST_F(MacPictureTest, BuildDibDepthFollowsThePixelSize) {
  struct Case {
    WORD rowBytes;
    WORD pixelSize;
    WORD expected;  // 0: no DIB
  };
  // The top bit of rowBytes decides whether the pixel size counts: without it the depth is 1
  // although the size is 0, with it a size of 0 is refused. Sizes a DIB cannot hold or that are
  // direct colour move up: 2 to 4, 16 and 32 to 24.
  const Case cases[] = {{0x0002, 0, 1},   {0x8002, 1, 1},   {0x8002, 2, 4},  {0x8004, 4, 4},
                        {0x8008, 8, 8},   {0x8010, 16, 24}, {0x8018, 24, 24}, {0x8020, 32, 24},
                        {0x8002, 0, 0},   {0x8002, 3, 0}};
  for (const Case& c : cases) {
    spPixMapRecord header{};
    header.rowBytes = c.rowBytes;
    header.pixelSize = c.pixelSize;
    header.bounds = RECT{0, 0, 8, 3};
    // 96 bytes cover the widest case, three rows of 32 bytes (0x8020 without its top bit).
    HGLOBAL bits = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 96);
    bxPackedDib dib = spBuildDib(bits, 96, &header, 0);
    BITMAPINFOHEADER info{};
    if (c.expected == 0) {
      EXPECT_EQ(dib, nullptr) << c.pixelSize;
      continue;
    }
    ASSERT_TRUE(bxDibInfo(dib, &info)) << c.pixelSize;
    EXPECT_EQ(info.biBitCount, c.expected);
    EXPECT_EQ(info.biWidth, 8);
    EXPECT_EQ(info.biHeight, 3);
    bxFreeDibBlock(dib);
  }
}

TEST_F(MacPictureTest, ColourTableBlocks) {
  HPALETTE palette = 0;
  // The length 24 is the 8-byte head and two entries of 8 bytes.
  ASSERT_EQ(spPaletteFromColorTable(&palette, PtrBlock(ColorTable(1, {RGB(1, 2, 3), RGB(250, 128, 0)})), 24, FALSE), 0);
  const auto entries = Entries(palette);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].peRed, 1);
  EXPECT_EQ(entries[0].peBlue, 3);
  EXPECT_EQ(entries[1].peRed, 250);
  EXPECT_EQ(entries[1].peGreen, 128);
  DeleteObject(palette);

  struct Case {
    Bytes block;
    LONG expected;
  };
  Bytes odd = ColorTable(0, {RGB(1, 1, 1)});
  odd.push_back(0);
  const Case refused[] = {
      {ColorTable(-1, {}), 2200},               // no entries
      {Bytes(6, 0), 2202},                      // shorter than its head
      {odd, 2202},                              // odd length
      {ColorTable(-2, {RGB(1, 1, 1)}), 2202},   // size below -1
      {ColorTable(3, {RGB(1, 1, 1)}), 2202},    // more entries than the block holds
  };
  for (const Case& c : refused) {
    // Clears what the case before left pending, so the code checked below comes from this call.
    engSetError(0, 0);
    // Starts from a handle that is not null, which shows that a refused table resets it.
    palette = static_cast<HPALETTE>(1);
    EXPECT_EQ(spPaletteFromColorTable(&palette, PtrBlock(c.block), static_cast<LONG>(c.block.size()), FALSE), c.expected);
    EXPECT_EQ(palette, HPALETTE{});
    EXPECT_EQ(pending(), c.expected);
  }
}

TEST_F(MacPictureTest, ColourTableWrittenReadsBack) {
  const Bytes table = ColorTable(2, {RGB(10, 20, 30), RGB(40, 50, 60), RGB(255, 0, 128)});
  HPALETTE palette = 0;
  ASSERT_EQ(spPaletteFromColorTable(&palette, PtrBlock(table), static_cast<LONG>(table.size()), FALSE), 0);
  MemStream out;
  session(out.handle(), spFileSession::Kind::Save);
  ASSERT_EQ(spWriteColorTable(palette, TRUE), 0);
  DeleteObject(palette);
  const Bytes written = out.bytes();
  // A length of 4 bytes, the 8-byte head and three 8-byte entries: 36 in all.
  ASSERT_EQ(written.size(), 4u + 8 + 3 * 8);
  EXPECT_EQ(written[8], 0x80);  // flags
  EXPECT_EQ(written[11], 2);    // size word: entries - 1
  // Skips the length, the head, the first entry and the second entry's leading word, which leads
  // to the high byte of its red.
  EXPECT_EQ(written[4 + 8 + 8 + 2], 40);

  // The written bytes begin with their own length, so they can be read back unchanged.
  MemStream in(written);
  session(in.handle());
  ASSERT_EQ(spReadPalette(&palette), 0);
  const auto entries = Entries(palette);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[2].peRed, 255);
  EXPECT_EQ(entries[2].peBlue, 128);
  DeleteObject(palette);

  // A palette without entries has no table to write.
  MemStream none;
  session(none.handle(), spFileSession::Kind::Save);
  EXPECT_EQ(spWriteColorTable(0, FALSE), 2202);
}

TEST_F(MacPictureTest, PixMapRecordFieldsInOrder) {
  BigEndian r;
  // 50 is the size of the record that follows. The bounds stand in the file as top, left, bottom,
  // right, not in the order of a RECT.
  r.u32(50).u32(0x1234).u16(0x8010).u16(1).u16(2).u16(11).u16(22).u16(0).u16(4).u32(77).u32(72 << 16).u32(72 << 16);
  r.u16(16).u16(16).u16(3).u16(5).u32(0).u32(0xABCD).u32(0);
  MemStream s(r.b);
  session(s.handle());
  spPixMapRecord record{};
  ASSERT_EQ(spReadPixMap(&record), 0);
  EXPECT_EQ(record.baseAddress, 0x1234);
  EXPECT_EQ(record.rowBytes, 0x8010);
  EXPECT_EQ(record.bounds.top, 1);
  EXPECT_EQ(record.bounds.left, 2);
  EXPECT_EQ(record.bounds.bottom, 11);
  EXPECT_EQ(record.bounds.right, 22);
  EXPECT_EQ(record.packType, 4);
  EXPECT_EQ(record.packSize, 77);
  EXPECT_EQ(record.pixelSize, 16);
  EXPECT_EQ(record.componentCount, 3);
  EXPECT_EQ(record.componentSize, 5);
  EXPECT_EQ(record.colorTable, 0xABCD);
  // The reader has to stop right behind the record, after the length and its 50 bytes, because
  // whatever comes next in a file is read from there.
  EXPECT_EQ(s.position(), 4 + 50);
}

// The mask's rows as strings of '#' and '.'.
std::vector<std::string> Rows(const spRegionMask& mask) {
  std::vector<std::string> rows;
  for (LONG y = 0; y < mask.height; ++y) {
    std::string row;
    // The leftmost pixel is the highest bit of its byte: x 9 is bit 0x40 of the row's second byte.
    for (LONG x = 0; x < mask.width; ++x)
      row += (mask.bits[static_cast<size_t>(y * mask.rowBytes + x / 8)] & (0x80 >> (x % 8))) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

// Puts the five-word head in front of the scan lines: size, top, left, bottom, right. The size is
// in bytes and includes the head, so nine body words give 14 x 2 = 28.
std::vector<WORD> Region(std::vector<WORD> body, SHORT top, SHORT left, SHORT bottom, SHORT right) {
  std::vector<WORD> region{0, static_cast<WORD>(top), static_cast<WORD>(left), static_cast<WORD>(bottom),
                           static_cast<WORD>(right)};
  region.insert(region.end(), body.begin(), body.end());
  region[0] = static_cast<WORD>(region.size() * 2);
  return region;
}

TEST_F(MacPictureTest, RegionsBecomeMasks) {
  spRegionMask mask;
  // A rectangular region: every bit set.
  ASSERT_EQ(spRegionToMask(std::vector<WORD>{10, 0, 0, 3, 5}, 0, 0, FALSE, &mask), 0);
  // Five pixels fit in one byte, but mask rows are padded to whole 16-bit words.
  EXPECT_EQ(mask.rowBytes, 2);
  EXPECT_EQ(Rows(mask), (std::vector<std::string>{"#####", "#####", "#####"}));

  // Two scan lines: x 2..6 switched on at row 1 and off again at row 3.
  const auto ring = Region({1, 2, 6, 0x7FFF, 3, 2, 6, 0x7FFF, 0x7FFF}, 0, 0, 4, 8);
  // A scan line is its row, the x pairs to switch and 0x7FFF; another 0x7FFF ends the region. The
  // switched state holds until the next scan line, so row 2 repeats row 1.
  ASSERT_EQ(spRegionToMask(ring, 0, 0, FALSE, &mask), 0);
  EXPECT_EQ(Rows(mask), (std::vector<std::string>{"........", "..####..", "..####..", "........"}));
  ASSERT_EQ(spRegionToMask(ring, 0, 0, TRUE, &mask), 0);
  EXPECT_EQ(Rows(mask)[1], "##....##");

  // A wider wanted size centres the region.
  ASSERT_EQ(spRegionToMask(ring, 12, 4, FALSE, &mask), 0);
  // The wanted width exceeds the region's by 12 - 8 = 4, so two columns are added on each side.
  EXPECT_EQ(Rows(mask)[1], "....####....");

  // Pairs reaching outside the mask on either side are clamped to it.
  const auto wide = Region({0, static_cast<WORD>(-300), 30000, 0x7FFF, 0x7FFF}, 0, 0, 2, 8);
  // The left end was stored as a WORD and has to be read as signed to come out as -300; the pair
  // then covers columns 0 to 8.
  ASSERT_EQ(spRegionToMask(wide, 0, 0, FALSE, &mask), 0);
  EXPECT_EQ(Rows(mask), (std::vector<std::string>{"########", "########"}));
  // A region cut off inside a scan line still gives a mask.
  ASSERT_EQ(spRegionToMask(Region({0, 1}, 0, 0, 2, 8), 0, 0, FALSE, &mask), 0);

  // The size claims 10 bytes where three words are present; the next region ends above and left of
  // where it starts.
  EXPECT_EQ(spRegionToMask(std::vector<WORD>{10, 0, 0}, 0, 0, FALSE, &mask), 2202);
  EXPECT_EQ(spRegionToMask(std::vector<WORD>{10, 5, 5, 0, 0}, 0, 0, FALSE, &mask), 2202);
}

TEST_F(MacPictureTest, RegionMaskFromTheFile) {
  BigEndian r;
  Bytes region;
  for (WORD w : Region({1, 2, 6, 0x7FFF, 0x7FFF}, 0, 0, 4, 8)) {
    region.push_back(static_cast<BYTE>(w >> 8));
    region.push_back(static_cast<BYTE>(w));
  }
  r.block(region);
  MemStream s(r.b);
  session(s.handle());
  HBITMAP bitmap = 0;
  RECT rect{0, 0, 0, 0};
  // The rectangle goes in empty and comes back with the region's width and height.
  ASSERT_EQ(spReadRegionMask(&bitmap, &rect, FALSE), 0);
  EXPECT_EQ(rect.right, 8);
  EXPECT_EQ(rect.bottom, 4);
  BITMAP info{};
  ASSERT_NE(GetObjectA(bitmap, sizeof info, &info), 0);
  EXPECT_EQ(info.bmWidth, 8);
  EXPECT_EQ(info.bmBitsPixel, 1);
  DeleteObject(bitmap);

  // A length beyond the file is damage, not an allocation.
  BigEndian bad;
  bad.u32(0x7FFFFFF0);
  MemStream damaged(bad.b);
  session(damaged.handle());
  // bitmap still holds the handle deleted above, so the null check after this shows that the
  // failing call overwrites it.
  EXPECT_EQ(spReadRegionMask(&bitmap, &rect, FALSE), 2202);
  EXPECT_EQ(bitmap, HBITMAP{});
}

TEST_F(MacPictureTest, DataPairFocusAndColourOrder) {
  qxDataPair* pair = objNewDataPair();
  ASSERT_NE(pair, nullptr);
  pair->rect = RECT{100, 200, 300, 400};
  pair->kind = 3;
  pair->values = static_cast<LONG*>(bxNewPtrN(3 * sizeof(LONG)));
  pair->values[0] = 1;
  pair->values[1] = 2;
  pair->values[2] = 3;
  pair->reference = 0;
  // Right and bottom turn into their distance from 1000 (1000 - 300 = 700, 1000 - 400 = 600), left
  // and top stay, and the three values are reversed. Each step is its own inverse, so the second
  // call restores the pair.
  spFinishDataPair(pair);
  EXPECT_EQ(pair->rect.left, 100);
  EXPECT_EQ(pair->rect.top, 200);
  EXPECT_EQ(pair->rect.right, 700);
  EXPECT_EQ(pair->rect.bottom, 600);
  EXPECT_EQ(pair->values[0], 3);
  spFinishDataPair(pair);
  EXPECT_EQ(pair->rect.right, 300);
  EXPECT_EQ(pair->rect.bottom, 400);
  EXPECT_EQ(pair->values[0], 1);

  struct Case {
    LONG type;
    LONG subtype;
    bool reversed;
  };
  // For type 16 the subtype decides whether the values are reversed: 5 and 10 do it, 6 does not.
  for (const Case& c : {Case{16, 5, true}, Case{16, 10, true}, Case{16, 6, false}, Case{1, 5, false}}) {
    pair->reference = c.type;
    pair->value = c.subtype;
    spFinishDataPair(pair);
    EXPECT_EQ(pair->values[0], c.reversed ? 3 : 1) << c.type << " " << c.subtype;
    // Undoes the reversal, since each case expects to start from 1, 2, 3.
    if (c.reversed) spFinishDataPair(pair);
  }
  objFreeDataPair(pair);
}

TEST_F(MacPictureTest, LineWalkerKeepsSixteenPoints) {
  gfxLineDdaPoints points{};
  // LineDDA reports the points from x 0 to 39, leaving out the end point. The collector gets its
  // buffer through the LPARAM and keeps the first 16, so the last one stored is x 15.
  LineDDA(0, 0, 40, 0, gfxLineDdaCollect, reinterpret_cast<LPARAM>(&points));
  EXPECT_EQ(points.count, 16);
  EXPECT_EQ(points.points[15].x, 15);
}

}  // namespace
