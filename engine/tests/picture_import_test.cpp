/*
 * Builds QuickDraw pictures and binary CGM metafiles byte by byte, imports them and checks the
 * items that come out. Small writers append big-endian values, larger helpers wrap them into whole
 * files, and the fixture runs the bytes through a memory stream into the reader. A successful
 * import gives a page whose first item is a group, so most checks look at the members of that
 * group. Other tests drive the path builder directly, compare a picture with the results of
 * command line tools, read stored metafiles, or go through the picture resource import. Loops over
 * cases clear the engine's error state before each import.
 */
#include <gtest/gtest.h>
#include <platform/memory.h>
#include <qndul50/dib.h>
#include <qndul50/streams.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "loader/flburst.h"
#include "metafile/metafile.h"
#include "model/model.h"
#include "pictimp/import_builder.h"
#include "render/outline.h"
#include "tests/file_fixture.h"

namespace {

// The low byte of an item's type is its kind; the higher bits are dropped so that tests can
// compare plain numbers.
BYTE KindOfMember(const qxItem* item) { return static_cast<BYTE>(item->type & 0xFF); }

// Imported items hang below one outer group, so the walk starts at the contents of the first item.
// A null page, an empty page or a first item without contents gives an empty vector, which is why
// callers check the size before they index.
std::vector<qxItem*> MembersOf(const qxPage* container) {
  std::vector<qxItem*> out;
  if (container == nullptr || container->firstItem == nullptr || container->firstItem->groupContents == nullptr)
    return out;
  for (qxItem* m = container->firstItem->groupContents->firstItem; m != nullptr; m = m->next) out.push_back(m);
  return out;
}

// Ties the page to the scope, so it is released even when a failed ASSERT returns from the test
// early. The importers write straight into the page field.
struct SlideOwner {
  qxPage* page = nullptr;
  ~SlideOwner() { objFreeSlide(page); }
};

// Returns what the command printed; the exit status is dropped, so callers judge by the text.
// Standard error is merged in because compare prints its metric there. An empty string also comes
// back when the pipe cannot be opened.
std::string ImportShell(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
  if (!pipe) return out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) out += buffer;
  return out;
}

// Only the low 16 bits are kept, so -1 is written as FF FF and serves as a signed word.
void Be16(Bytes& b, int v) {
  b.push_back(static_cast<uint8_t>(v >> 8));
  b.push_back(static_cast<uint8_t>(v));
}
void Be32(Bytes& b, int64_t v) {
  Be16(b, static_cast<int>(v >> 16));
  Be16(b, static_cast<int>(v & 0xFFFF));
}

// A QuickDraw picture file: the 512-byte file header, the picture's size
// and frame, the version and the opcodes' bytes.
Bytes PictFile(bool version2, const Bytes& body) {
  // The 512 bytes ahead of the picture are left zero, as is the size word that follows them. The
  // frame is written top, left, bottom, right.
  Bytes b(512, 0);
  Be16(b, 0);
  for (int v : {0, 0, 100, 100}) Be16(b, v);
  if (version2) {
    // Version 2 opcodes are words: the version opcode with its data, then the header opcode, whose
    // 24 data bytes follow as zeros.
    for (int v : {0x0011, 0x02FF, 0x0C00}) Be16(b, v);
    b.insert(b.end(), 24, 0);
  } else {
    // Version 1 opcodes are single bytes, so this word is opcode 0x11 with version 1 as its data.
    Be16(b, 0x1101);
  }
  b.insert(b.end(), body.begin(), body.end());
  if (version2) {
    // A version 2 opcode starts on an even offset, so an odd body is padded before the end opcode;
    // version 1 needs no such alignment.
    if (b.size() % 2 != 0) b.push_back(0);
    Be16(b, 0x00FF);
  } else {
    b.push_back(0xFF);
  }
  return b;
}

// Version 2 opcodes with their data.
struct Op {
  // The data is given in whole words, so opcodes written one after another stay aligned. Byte data
  // has to be packed by hand: 0x4142, 0x4300 is three bytes and a pad.
  int code;
  std::vector<int> words;
};
Bytes Ops(std::initializer_list<Op> ops) {
  Bytes b;
  for (const Op& op : ops) {
    Be16(b, op.code);
    for (int w : op.words) Be16(b, w);
  }
  return b;
}

// Both helpers keep the stream alive just for the call, so the page is checked after its source is
// gone.
class PictureImportTest : public FileTest {
 protected:
  LONG ImportPict(const Bytes& bytes, SlideOwner& out) {
    MemStream in(bytes);
    return impReadPict(in.handle(), nullptr, &out.page);
  }
  LONG ImportCgm(const Bytes& bytes, SlideOwner& out) {
    MemStream in(bytes);
    return impReadCgm(in.handle(), nullptr, &out.page);
  }
};

TEST_F(PictureImportTest, ColoursRoundTripThroughCmyk) {
  for (COLORREF c : {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0), RGB(12, 200, 99), RGB(1, 2, 3), RGB(128, 127, 129)}) {
    EXPECT_EQ(impColorFromCmyk(impCmykFromColor(c)), c) << std::hex << c;
  }
  // Full black wins over the other inks: whatever they are, the result is RGB 0, 0, 0.
  EXPECT_EQ(impColorFromCmyk(impCmyk{0.3f, 0.9f, 0.1f, 1}), RGB(0, 0, 0));
  const impCmyk red = impCmykFromColor(RGB(255, 0, 0));
  EXPECT_FLOAT_EQ(red.c, 0);
  EXPECT_FLOAT_EQ(red.m, 1);
  EXPECT_FLOAT_EQ(red.k, 0);
}

TEST_F(PictureImportTest, BuilderPathsGroupsAndReads) {
  // A closed and an open three-point path.
  auto paths = [](impBuilder* b) {
    const float pts[][2] = {{0, 0}, {30, 0}, {0, 40}};
    // The closed path is drawn first, so it is the first member below, and the open one is the
    // second.
    for (bool closed : {true, false}) {
      impMoveTo(b, pts[0]);
      impLineTo(b, pts[1]);
      impLineTo(b, pts[2]);
      if (closed) impClosePath(b);
      impEmit(b, imp_emit::kPath, nullptr);
    }
  };
  // The stream holds four bytes, so the read of eight below must run past its end.
  MemStream in(Bytes(4, 0));
  impBuilder* b = nullptr;
  ASSERT_EQ(impBuilderBegin(&b, nullptr, in.handle(), 0), 0);
  paths(b);
  // A read past the end is recorded once and every later read returns it.
  BYTE sink[8];
  EXPECT_EQ(impBuilderRead(b, 8, sink), 2000);
  EXPECT_EQ(impBuilderRead(b, 1, sink), 2000);
  // The recorded error outweighs the two paths already drawn: the end call returns it although
  // there are items to deliver.
  EXPECT_EQ(impBuilderEnd(b, nullptr), 2000);

  MemStream again(Bytes(4, 0));
  ASSERT_EQ(impBuilderBegin(&b, nullptr, again.handle(), 0), 0);
  paths(b);
  SlideOwner out;
  ASSERT_EQ(impBuilderEnd(b, &out.page), 0);
  const auto members = MembersOf(out.page);
  ASSERT_EQ(members.size(), 2u);
  // Closing decides the kind: the closed path becomes 5, the open one 33, which keeps its three
  // points.
  EXPECT_EQ(KindOfMember(members[0]), 5);
  EXPECT_EQ(KindOfMember(members[1]), 33);
  EXPECT_EQ(static_cast<qxShapeOutline*>(members[1]->outlines[0])->count, 3);
  // The group's frame encloses its members, here the points 30 across and 40 down.
  EXPECT_EQ(out.page->firstItem->frame.unscaled.right, 30);
  EXPECT_EQ(out.page->firstItem->frame.unscaled.bottom, 40);

  // Nothing but the outer group.
  MemStream empty(Bytes(4, 0));
  ASSERT_EQ(impBuilderBegin(&b, nullptr, empty.handle(), 0), 0);
  SlideOwner none;
  // A builder that drew nothing ends with 2200 and leaves the caller's page null.
  EXPECT_EQ(impBuilderEnd(b, &none.page), 2200);
  EXPECT_EQ(none.page, nullptr);
}

// One row of the table below. When result is not zero, the fields after it are not looked at.
struct PictCase {
  const char* name;
  bool version2;
  Bytes body;
  LONG result;
  std::vector<BYTE> kinds;
  // Of the first member: fill and line shown, fill and line colour, pen width.
  bool fill;
  bool line;
  COLORREF fillColor;
  COLORREF lineColor;
  LONG penWidth;
};

COLORREF Rgb(const qxColor& c) { return RGB(c.red, c.green, c.blue); }

TEST_F(PictureImportTest, PictOpcodesBecomeItems) {
  // A version 1 opcode of one byte, then top 10, left 20, bottom 50 and right 80 as words.
  Bytes frameV1 = {0x30, 0, 10, 0, 20, 0, 50, 0, 80};
  // Framing the rectangle just painted adds a line to that item instead of a second one. A pen of
  // unequal sides gives width 1, one of 3 x 3 gives 3. A pattern becomes a grey by its share of
  // black: 16 of 64 bits leave 255 x 48 / 64, cut to 191. The polygon's size, 26 bytes, counts its
  // own word, the bounds and four points, the last of which repeats the first and closes it. The
  // comment's three bytes are padded to four, and a reader that missed the pad would lose the
  // opcodes behind it.
  const PictCase cases[] = {
      {"frameRect", false, frameV1, 0, {1}, false, true, 0, RGB(0, 0, 0), 1},
      {"red paintRect", true, Ops({{0x001A, {0xFFFF, 0, 0}}, {0x0031, {10, 10, 20, 20}}}), 0, {1}, true, false,
       RGB(255, 0, 0), 0, 1},
      {"frameSameRect after paintRect", true,
       Ops({{0x001A, {0xFFFF, 0, 0}}, {0x0031, {10, 10, 20, 20}}, {0x0038, {}}}), 0, {1}, true, true, RGB(255, 0, 0),
       RGB(0, 0, 0), 1},
      {"pen 3 x 2", true, Ops({{0x0007, {3, 2}}, {0x0030, {0, 0, 10, 10}}}), 0, {1}, false, true, 0, RGB(0, 0, 0), 1},
      {"pen 3 x 3", true, Ops({{0x0007, {3, 3}}, {0x0030, {0, 0, 10, 10}}}), 0, {1}, false, true, 0, RGB(0, 0, 0), 3},
      {"fill pattern of 16 bits", true, Ops({{0x000A, {0xFFFF, 0, 0, 0}}, {0x0031, {0, 0, 10, 10}}}), 0, {1},
       true, false, RGB(191, 191, 191), 0, 1},
      {"oval and round rect", true, Ops({{0x0050, {0, 0, 10, 20}}, {0x0041, {0, 0, 10, 20}}}), 0, {2, 4}, false, true,
       0, RGB(0, 0, 0), 1},
      {"line and two LineFrom", true,
       Ops({{0x0020, {10, 10, 10, 40}}, {0x0021, {30, 40}}, {0x0021, {50, 0}}, {0x0030, {0, 0, 5, 5}}}), 0, {33, 1},
       false, true, 0, RGB(0, 0, 0), 1},
      {"closed frame polygon", true, Ops({{0x0070, {26, 0, 0, 20, 20, 0, 0, 0, 20, 20, 10, 0, 0}}}), 0, {5}, false,
       true, 0, RGB(0, 0, 0), 1},
      {"frame arc", true, Ops({{0x0060, {0, 0, 100, 100, 0, 90}}}), 0, {12}, false, true, 0, RGB(0, 0, 0), 1},
      {"text with horizontal offset", true, Ops({{0x0029, {0x0101}}}), 2202, {}, false, false, 0, 0, 0},
      {"invert rectangle", true, Ops({{0x0033, {0, 0, 5, 5}}}), 2202, {}, false, false, 0, 0, 0},
      {"comment and no-op skipped", true,
       Ops({{0x00A1, {100, 3, 0x4142, 0x4300}}, {0x0000, {}}, {0x00A0, {5}}, {0x0030, {0, 0, 5, 5}}}), 0, {1}, false,
       true, 0, RGB(0, 0, 0), 1},
      {"nothing drawn", true, Ops({{0x0000, {}}}), 2200, {}, false, false, 0, 0, 0},
  };
  for (const PictCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The error state outlives a single import, so it is cleared to keep one case's failure from
    // showing in the next.
    engSetError(0, 0);
    SlideOwner out;
    ASSERT_EQ(ImportPict(PictFile(c.version2, c.body), out), c.result);
    // A failed import must not hand out a page, and there is nothing further to compare.
    if (c.result != 0) {
      EXPECT_EQ(out.page, nullptr);
      continue;
    }
    const auto members = MembersOf(out.page);
    std::vector<BYTE> kinds;
    for (const qxItem* m : members) kinds.push_back(KindOfMember(m));
    EXPECT_EQ(kinds, c.kinds);
    ASSERT_FALSE(members.empty());
    const qxItemStyle* s = members[0]->style;
    // Bit 0 of the style's flags shows the fill and bit 1 the line. The colours are compared only
    // where the part is shown, since the zeros in the other rows are fillers.
    EXPECT_EQ((s->flags & 1) != 0, c.fill);
    EXPECT_EQ((s->flags & 2) != 0, c.line);
    if (c.fill) {
      EXPECT_EQ(Rgb(s->colors[0]), c.fillColor);
    }
    if (c.line) {
      EXPECT_EQ(Rgb(s->colors[2]), c.lineColor);
      EXPECT_EQ(s->groups[1].value, c.penWidth);
    }
  }
}

TEST_F(PictureImportTest, PictGeometry) {
  SlideOwner rect;
  // QuickDraw gives rectangles as top, left, bottom, right, so the words 10, 20, 50, 80 must come
  // out with left 20 and top 10.
  ASSERT_EQ(ImportPict(PictFile(false, {0x30, 0, 10, 0, 20, 0, 50, 0, 80}), rect), 0);
  const RECT r = MembersOf(rect.page)[0]->frame.unscaled;
  EXPECT_EQ(r.left, 20);
  EXPECT_EQ(r.top, 10);
  EXPECT_EQ(r.right, 80);
  EXPECT_EQ(r.bottom, 50);

  // Line, then two LineFrom: one polyline through all four points.
  SlideOwner line;
  // Points come vertical first as well: the last LineFrom, 50 and 0, ends at x 0 and y 50. Each
  // LineFrom starts where the line before it stopped, which lets the three be joined.
  ASSERT_EQ(ImportPict(PictFile(true, Ops({{0x0020, {10, 10, 10, 40}}, {0x0021, {30, 40}}, {0x0021, {50, 0}}})), line),
            0);
  const auto* outline = static_cast<qxShapeOutline*>(MembersOf(line.page)[0]->outlines[0]);
  ASSERT_NE(outline, nullptr);
  ASSERT_EQ(outline->count, 4);
  EXPECT_EQ(outline->points[3].x, 0);
  EXPECT_EQ(outline->points[3].y, 50);

  // A quarter turn from twelve o'clock is the oval's upper right quarter.
  SlideOwner arc;
  // The angles are a start and a sweep in degrees, clockwise from the top. In the 100 x 100 box, 0
  // and 90 cover x 50 to 100 and y 0 to 50, while 180 and 90 cover the lower left quarter.
  ASSERT_EQ(ImportPict(PictFile(true, Ops({{0x0060, {0, 0, 100, 100, 0, 90}}, {0x0060, {0, 0, 100, 100, 180, 90}}})),
                       arc),
            0);
  const auto arcs = MembersOf(arc.page);
  ASSERT_EQ(arcs.size(), 2u);
  EXPECT_EQ(arcs[0]->frame.unscaled.left, 50);
  EXPECT_EQ(arcs[0]->frame.unscaled.top, 0);
  EXPECT_EQ(arcs[0]->frame.unscaled.right, 100);
  EXPECT_EQ(arcs[0]->frame.unscaled.bottom, 50);
  // The low two bits tell how the quarter is turned: none set for the upper right one, both for
  // the lower left one, which is its mirror image in both directions.
  EXPECT_EQ(arcs[0]->boundsFlags & 3, 0);
  EXPECT_EQ(arcs[1]->frame.unscaled.left, 0);
  EXPECT_EQ(arcs[1]->frame.unscaled.top, 50);
  EXPECT_EQ(arcs[1]->boundsFlags & 3, 3);
}

// An indexed 8-bit pixel map of the given width and two rows, packed as
// one literal run per row, with a two-colour table.
Bytes PixMapOp(int width, int packType, int tableSize) {
  Bytes b;
  Be16(b, 0x0098);
  // The high bit of the row size marks a pixel map rather than a plain bitmap. With 8 bits a
  // pixel, the row size is the width itself.
  Be16(b, 0x8000 | width);
  for (int v : {0, 0, 2, width}) Be16(b, v);
  Be16(b, 0);
  Be16(b, packType);
  Be32(b, 0);
  // Both resolutions are 16.16 fixed point numbers: 0x0048 in the upper word is 72 dots per inch.
  Be32(b, 0x00480000);
  Be32(b, 0x00480000);
  // Pixel type, bits per pixel, components per pixel and bits per component, in that order:
  // indexed, 8, 1 and 8.
  for (int v : {0, 8, 1, 8}) Be16(b, v);
  for (int i = 0; i < 3; ++i) Be32(b, 0);
  Be32(b, 0);
  Be16(b, 0);
  // The field stores the number of entries less one, so 1 announces two colours and -1 announces
  // none; the loop below then writes no entry.
  Be16(b, tableSize);
  if (tableSize >= 0) {
    // Entry 0 is pure red and entry 1 pure blue, each component given in 16 bits.
    for (int e : {0, 1}) {
      Be16(b, e);
      Be16(b, e == 0 ? 0xFFFF : 0);
      Be16(b, 0);
      Be16(b, e == 0 ? 0 : 0xFFFF);
    }
  }
  // Source and destination rectangle are the same, so the picture is placed without scaling.
  for (int rect = 0; rect < 2; ++rect)
    for (int v : {0, 0, 2, width}) Be16(b, v);
  Be16(b, 0);
  for (int row = 0; row < 2; ++row) {
    // The row's byte count covers the flag byte and the pixels, and the flag of a literal run is
    // its length less one: width 10 gives 11, then 9, then ten bytes. One such run holds at most
    // 128 bytes, and rows under 8 bytes are not packed at all, so width has to stay from 8 to 128.
    b.push_back(static_cast<uint8_t>(width + 1));
    b.push_back(static_cast<uint8_t>(width - 1));
    for (int x = 0; x < width; ++x) b.push_back(static_cast<uint8_t>((x + row) & 1));
  }
  return b;
}

TEST_F(PictureImportTest, PictPixelMaps) {
  SlideOwner out;
  ASSERT_EQ(ImportPict(PictFile(true, PixMapOp(10, 0, 1)), out), 0);
  const auto members = MembersOf(out.page);
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(KindOfMember(members[0]), 9);
  auto* picture = reinterpret_cast<qxPicture*>(members[0]->style->picture);
  ASSERT_NE(picture, nullptr);
  // The locked pointer is good until the unlock below, so all reads of the bitmap come before it.
  auto dib = static_cast<bxPackedDib>(GlobalLock(picture->dib));
  BITMAPINFOHEADER info{};
  ASSERT_TRUE(bxDibInfo(dib, &info));
  EXPECT_EQ(info.biWidth, 10);
  EXPECT_EQ(info.biBitCount, 8);
  // DIB rows are padded to four bytes, so ten pixels take 12. The absolute value leaves open
  // whether rows run up or down in memory.
  EXPECT_EQ(std::abs(bxDibXY(dib, 0, 0) - bxDibXY(dib, 0, 1)), 12);
  GlobalUnlock(picture->dib);
  EXPECT_EQ(members[0]->frame.unscaled.right, 10);
  EXPECT_EQ(members[0]->frame.unscaled.bottom, 2);

  // Packing type 5 is refused as unsupported with 2202. A map without colours is passed over, and
  // as nothing else is drawn the import ends with 2200.
  for (auto [packType, tableSize, result] : {std::tuple{5, 1, 2202}, std::tuple{0, -1, 2200}}) {
    SlideOwner bad;
    engSetError(0, 0);
    EXPECT_EQ(ImportPict(PictFile(true, PixMapOp(10, packType, tableSize)), bad), result) << packType;
  }
  // A map far larger than the data that follows is refused before its rows are allocated.
  Bytes huge = PixMapOp(10, 0, 1);
  // Byte 8 is the upper half of the bounds' bottom, after the opcode, the row size, top and left.
  // The height becomes 0x7F02, or 32514 rows, with data for two.
  huge[8] = 0x7F;
  SlideOwner refused;
  engSetError(0, 0);
  EXPECT_NE(ImportPict(PictFile(true, huge), refused), 0);
}

TEST_F(PictureImportTest, PictFromPpmtopictMatchesImageMagick) {
  // The process id keeps test runs at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("pict_import_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // Narrow rows have one-byte counts; rows over 250 bytes two-byte ones.
  for (auto [w, h] : {std::pair{10, 3}, std::pair{300, 7}}) {
    SCOPED_TRACE(w);
    const std::string ppm = (dir / "in.ppm").string();
    {
      // The stream lives in its own block so that the file is flushed and closed before ppmtopict
      // opens it.
      std::ofstream f(ppm, std::ios::binary);
      f << "P6\n" << w << ' ' << h << "\n255\n";
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          // Five reds, two greens and two blues make at most 20 colours, few enough for an 8-bit
          // index, while the pattern still changes from pixel to pixel and row to row.
          const int v = (x * 7 + y * 13) % 5;
          f.put(static_cast<char>(v * 60)).put(static_cast<char>(x < w / 2 ? 255 : 0)).put(static_cast<char>((x / 3) % 2 * 200));
        }
    }
    const std::string pict = (dir / "in.pict").string();
    // The echo runs only when ppmtopict succeeded, so a missing tool stops the test here.
    ASSERT_EQ(ImportShell("ppmtopict '" + ppm + "' > '" + pict + "' 2>/dev/null && echo ok"), "ok\n");
    std::ifstream f(pict, std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(f)), {});
    SlideOwner out;
    ASSERT_EQ(ImportPict(bytes, out), 0);
    const auto members = MembersOf(out.page);
    ASSERT_EQ(members.size(), 1u);
    auto* picture = reinterpret_cast<qxPicture*>(members[0]->style->picture);
    auto dib = static_cast<bxPackedDib>(GlobalLock(picture->dib));
    char bmp[260];
    std::snprintf(bmp, sizeof bmp, "%s", (dir / "ours.bmp").c_str());
    const LONG file = bxOpenEx(bmp, BXF_CREATE | BXF_WRITE);
    ASSERT_NE(file, -1);
    // The bitmap is still locked while it is written, and it is unlocked only after the file has
    // been closed.
    EXPECT_TRUE(bxWriteDIB(file, dib));
    bxClose(file, nullptr);
    GlobalUnlock(picture->dib);
    const std::string theirs = (dir / "theirs.png").string();
    ImportShell("convert '" + pict + "' '" + theirs + "'");
    // The metric counts differing pixels, so "0" means equal. The first comparison is with
    // ImageMagick's own reading of the picture, the second with the pixels it was made from.
    EXPECT_EQ(ImportShell("compare -metric AE '" + std::string(bmp) + "' '" + theirs + "' null:"), "0");
    EXPECT_EQ(ImportShell("compare -metric AE '" + std::string(bmp) + "' '" + ppm + "' null:"), "0");
  }
  std::filesystem::remove_all(dir);
}

// Binary CGM elements: the header word, the parameters and a pad byte.
Bytes El(int elementClass, int id, const Bytes& params) {
  Bytes b;
  // The header word holds the class in four bits, the id in seven and the length in five. Class 4,
  // id 11 with 8 bytes gives 0x4168. A length of 31 says that the real one follows in a word of
  // its own, so 31 bytes already need the long form.
  const size_t n = params.size();
  if (n < 31) {
    Be16(b, elementClass << 12 | id << 5 | static_cast<int>(n));
  } else {
    Be16(b, elementClass << 12 | id << 5 | 31);
    Be16(b, static_cast<int>(n));
  }
  b.insert(b.end(), params.begin(), params.end());
  // The pad keeps the next header on an even offset and is not counted in the length.
  if (n % 2 != 0) b.push_back(0);
  return b;
}
// Sixteen bits is the default size of CGM integers and integer coordinates, so these words need no
// precision element before them.
Bytes W(std::initializer_list<int> words) {
  Bytes b;
  for (int w : words) Be16(b, w);
  return b;
}
Bytes Doubles(std::initializer_list<double> values) {
  Bytes b;
  for (double v : values) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, 8);
    // Shifting the copied bits writes the high byte first whatever the byte order of the machine.
    for (int i = 7; i >= 0; --i) b.push_back(static_cast<uint8_t>(bits >> (i * 8)));
  }
  return b;
}

// A metafile with a 1000 x 500 extent around the picture descriptor's and the body's elements.
Bytes Cgm(const Bytes& body, const Bytes& descriptor = {}) {
  // The descriptor goes between the extent and the start of the picture body, the place for
  // elements such as the colour mode. The begin elements carry an empty name, a single length byte
  // of 0.
  return Concat({El(0, 1, {0}), El(1, 1, W({1})), El(0, 3, {0}), El(2, 6, W({0, 0, 1000, 500})), descriptor,
                 El(0, 4, {}), body, El(0, 5, {}), El(0, 2, {})});
}

TEST_F(PictureImportTest, CgmExtentAndFitting) {
  SlideOwner out;
  // A polyline across the whole extent, then a circle with centre 500, 250 and radius 100.
  ASSERT_EQ(ImportCgm(Cgm(Concat({El(4, 1, W({0, 0, 1000, 500})), El(4, 12, W({500, 250, 100}))})), out), 0);
  const qxItem* outer = out.page->firstItem;
  EXPECT_EQ(outer->frame.unscaled.left, 0);
  // The longer side is fitted to 300, so 1000 x 500 becomes 300 x 150, a factor of 0.3.
  EXPECT_EQ(outer->frame.unscaled.right, 300);
  EXPECT_EQ(outer->frame.unscaled.bottom, 150);
  const auto members = MembersOf(out.page);
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(KindOfMember(members[0]), 33);
  EXPECT_EQ(KindOfMember(members[1]), 2);
  // 86.4 points of a 432-point picture, fitted into 300 points.
  const RECT c = members[1]->frame.unscaled;
  // The diameter of 200 units times 0.3 is 60, and the centre lands on 150, 75. One unit of
  // tolerance allows for rounding.
  EXPECT_NEAR(c.right - c.left, 60, 1);
  EXPECT_NEAR(c.bottom - c.top, 60, 1);
  EXPECT_NEAR((c.left + c.right) / 2, 150, 1);
  EXPECT_NEAR((c.top + c.bottom) / 2, 75, 1);
}

TEST_F(PictureImportTest, CgmColoursAndShapes) {
  // A colour table of three entries (red, green, blue), solid interior.
  const Bytes table = El(5, 34, {0, 255, 0, 0, 0, 255, 0, 0, 0, 255});
  // The table starts at index 0, so index 1 is green, while index 5 lies past its end and falls
  // back to white. Direct colours need the selection mode in the descriptor. In the polygon set, a
  // flag follows each point, and 3 closes the current polygon: points three and six do so, giving
  // two items. A continuous polybezier shares end points, so seven points are two curves in one
  // item; a discontinuous one takes four points for each curve, so eight make two items.
  struct Case {
    const char* name;
    Bytes body;
    std::vector<BYTE> kinds;
    COLORREF fill;  // of the first member, when filled
    Bytes descriptor = {};
  } cases[] = {
      {"fill index 1", Concat({table, El(5, 22, W({1})), El(5, 23, {1}), El(4, 11, W({0, 0, 1000, 500}))}), {1},
       RGB(0, 255, 0)},
      {"fill index beyond the table", Concat({table, El(5, 22, W({1})), El(5, 23, {5}), El(4, 11, W({0, 0, 1000, 500}))}),
       {1}, RGB(255, 255, 255)},
      {"direct colour", Concat({El(5, 22, W({1})), El(5, 23, {0, 0, 255}), El(4, 11, W({0, 0, 1000, 500}))}), {1},
       RGB(0, 0, 255), El(2, 2, W({1}))},
      {"closed polygon", El(4, 7, W({0, 0, 1000, 0, 500, 500})), {5}, 0},
      {"polygon set of two", El(4, 8, W({0, 0, 1, 100, 0, 1, 0, 100, 3, 500, 500, 1, 600, 500, 1, 600, 400, 3})), {5, 5}, 0},
      {"ellipse", El(4, 17, W({500, 250, 600, 250, 500, 300})), {2}, 0},
      {"centre arc", El(4, 15, W({500, 250, 1, 0, 0, 1, 100})), {12}, 0},
      {"three point arc", El(4, 13, W({600, 250, 500, 350, 400, 250})), {12}, 0},
      {"continuous polybezier", El(4, 26, W({2, 0, 0, 100, 200, 200, 200, 300, 0, 400, 100, 500, 200, 600, 0})), {60}, 0},
      {"discontinuous polybezier", El(4, 26, W({1, 0, 0, 100, 200, 200, 200, 300, 0, 400, 0, 500, 100, 600, 100, 700, 0})),
       {60, 60}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engSetError(0, 0);
    SlideOwner out;
    ASSERT_EQ(ImportCgm(Cgm(c.body, c.descriptor), out), 0);
    const auto members = MembersOf(out.page);
    std::vector<BYTE> kinds;
    for (const qxItem* m : members) kinds.push_back(KindOfMember(m));
    EXPECT_EQ(kinds, c.kinds);
    // A fill of 0 means that the row expects no particular colour, so black cannot be asked for
    // this way.
    if (c.fill != 0 && !members.empty()) {
      EXPECT_NE(members[0]->style->flags & 1, 0);
      EXPECT_EQ(Rgb(members[0]->style->colors[0]), c.fill);
    }
    if (!members.empty() && KindOfMember(members[0]) == 60) {
      // Two joined curves need 4 + 3 points in one outline; separate curves have 4 each.
      EXPECT_EQ(static_cast<qxShapeOutline*>(members[0]->outlines[1])->count, c.kinds.size() == 1 ? 7 : 4);
    }
  }
}

TEST_F(PictureImportTest, CgmReadsDoublePrecisionReals) {
  // Real VDCs of 64 bits: the rectangle after a 64-bit line width keeps its place.
  const Bytes descriptor = El(1, 3, W({1}));
  // The first element asks for floating point with 12 and 52 bits, 64 together, and holds for the
  // coordinates after it.
  const Bytes body = Concat({El(3, 2, W({0, 12, 52})), El(4, 1, Doubles({0, 0, 1000, 500})), El(5, 3, Doubles({2})),
                             El(4, 11, Doubles({0, 0, 500, 250}))});
  // The extent comes before the precision change and so uses the default reals, fixed point with
  // 16 whole and 16 fraction bits: the pair 1000, 0 is 1000.0.
  const Bytes bytes = Concat({El(0, 1, {0}), descriptor, El(0, 3, {0}), El(2, 6, W({0, 0, 0, 0, 1000, 0, 500, 0})),
                              El(0, 4, {}), body, El(0, 5, {}), El(0, 2, {})});
  SlideOwner out;
  ASSERT_EQ(ImportCgm(bytes, out), 0);
  const auto members = MembersOf(out.page);
  ASSERT_EQ(members.size(), 2u);
  // CGM's y axis points up and the slide's down. At 0.3, the rectangle from 0, 0 to 500, 250 is
  // 150 wide and fills the lower half, from 75 to 150.
  const RECT r = members[1]->frame.unscaled;
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, 150);
  EXPECT_EQ(r.top, 75);
  EXPECT_EQ(r.bottom, 150);
}

TEST_F(PictureImportTest, CgmFailures) {
  // The results tell the failures apart: 2012 for a body outside a picture, 2202 for a form that
  // is not supported, 2200 for nothing drawn and 2000 for the end of the data. The short rectangle
  // has two of its four coordinates and is left out, so nothing remains. The cut off file has one
  // whole header and half of the next.
  const struct {
    const char* name;
    Bytes bytes;
    LONG result;
  } cases[] = {
      {"picture body first", Concat({El(0, 1, {0}), El(0, 4, {}), El(0, 2, {})}), 2012},
      {"clear text", Text("BEGMF 'x';"), 2202},
      {"nothing drawn", Cgm({}), 2200},
      {"short rectangle", Cgm(El(4, 11, W({0, 0}))), 2200},
      {"cut off", Bytes{0x00, 0x20, 0x00}, 2000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engSetError(0, 0);
    SlideOwner out;
    EXPECT_EQ(ImportCgm(c.bytes, out), c.result);
    EXPECT_EQ(out.page, nullptr);
  }
  // A colour table starting past any real index is refused.
  SlideOwner out;
  engSetError(0, 0);
  // The first element sets colour indexes to 32 bits, so the table's start is read from four bytes
  // as 0x7FFFFFFF, the largest signed value, followed by one colour.
  EXPECT_EQ(ImportCgm(Concat({El(0, 1, {0}), El(1, 8, W({32})), El(0, 3, {0}), El(0, 4, {}),
                              El(5, 34, {0x7F, 0xFF, 0xFF, 0xFF, 1, 2, 3}), El(0, 5, {}), El(0, 2, {})}),
                      out),
            2202);
}

TEST_F(PictureImportTest, PlotutilsMetafiles) {
  const std::filesystem::path data = std::filesystem::path(QND_ENGINE_TEST_DATA) / "import";
  const struct {
    // Kinds are counted without regard to their order in the file.
    const char* file;
    std::map<BYTE, int> kinds;
  } cases[] = {
      {"pic_shapes.cgm", {{1, 1}, {2, 2}, {12, 1}, {60, 1}}},
      {"graph_plot.cgm", {{1, 1}, {33, 49}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::ifstream f(data / c.file, std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(f)), {});
    // A missing file reads as no bytes and stops here instead of looking like an import error.
    ASSERT_FALSE(bytes.empty());
    engSetError(0, 0);
    SlideOwner out;
    ASSERT_EQ(ImportCgm(bytes, out), 0);
    std::map<BYTE, int> kinds;
    for (const qxItem* m : MembersOf(out.page)) ++kinds[KindOfMember(m)];
    EXPECT_EQ(kinds, c.kinds);
    const RECT r = out.page->firstItem->frame.unscaled;
    // Either side may be the longer one, and it is the longer that is fitted to 300.
    EXPECT_EQ(std::max(r.right - r.left, r.bottom - r.top), 300);
  }
}

TEST_F(PictureImportTest, PictureMediaBecomesMetafile) {
  for (LONG kind : {media_kind::kPict, media_kind::kCgm}) {
    SCOPED_TRACE(kind);
    const Bytes bytes = kind == media_kind::kPict ? PictFile(false, {0x30, 0, 10, 0, 20, 0, 50, 0, 80})
                                                  : Cgm(El(4, 11, W({0, 0, 1000, 500})));
    MemStream in(bytes);
    // The import below takes no stream, so the session has to be given this one first; the stream
    // must outlive the import.
    session(in.handle());
    auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
    // The media kind is set before the import, because it says which format the stream holds.
    picture->state.kind = kind;
    EXPECT_EQ(mfImportPicture(picture), 0);
    EXPECT_NE(picture->metafile, HENHMETAFILE{});
    // The size recorded is that of the whole source, including the 512-byte header of a QuickDraw
    // file.
    EXPECT_EQ(picture->state.size, static_cast<LONG>(bytes.size()));
    objFreeResource(&picture->head);
  }
  // At 600 bytes the data reaches 88 bytes past the file header, so it is refused for its content
  // and not for its length.
  MemStream garbage(Bytes(600, 0x41));
  session(garbage.handle());
  auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
  picture->state.kind = media_kind::kPict;
  EXPECT_EQ(mfImportPicture(picture), 2202);
  EXPECT_EQ(picture->metafile, HENHMETAFILE{});
  objFreeResource(&picture->head);
}

}  // namespace
