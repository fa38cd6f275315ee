// Metafiles: what is recorded and played back draws exactly what the same
// calls draw directly; the bytes survive round trips; damaged bytes are
// refused.
#include "metafile_scene.h"

#include <platform/core.h>
#include <platform/gdi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using gdi_test::DibDC;
using namespace metafile_test;

// The caller owns the returned metafile and has to delete it.
HENHMETAFILE RecordScene(HDC source) {
  // The frame matches the scene's size in pixels, so playing into a rectangle of kWidth x kHeight
  // is one to one and can be compared pixel by pixel.
  const RECT frame = FrameOf(kWidth, kHeight);
  // The description is two strings, each ended by a NUL, with one more NUL to close it; the
  // literal's own terminator supplies that last one.
  HDC mf = CreateEnhMetaFileA(0, nullptr, &frame, "Tests\0Scene\0");
  EXPECT_NE(mf, 0u);
  DrawScene(mf, source);
  // Closing ends the recording and uses up the DC, which must not be used or deleted afterwards.
  return CloseEnhMetaFile(mf);
}

std::vector<uint8_t> BitsOf(HENHMETAFILE emf) {
  // The first call, without a buffer, returns the size and the second fills the bytes. A stale
  // handle reports 0 and so gives an empty vector.
  std::vector<uint8_t> bytes(GetEnhMetaFileBits(emf, 0, nullptr));
  GetEnhMetaFileBits(emf, static_cast<UINT>(bytes.size()), bytes.data());
  return bytes;
}

TEST(EnhMetafile, PlaybackMatchesDirectDrawing) {
  SourceDC source;
  DibDC direct(kWidth, kHeight, 32), played(kWidth, kHeight, 32);
  // Both start white, as a new bitmap's own pixels say nothing about the drawing.
  Clear(direct, kWidth, kHeight);
  Clear(played, kWidth, kHeight);
  DrawScene(direct.dc(), source.dib.dc());
  HENHMETAFILE emf = RecordScene(source.dib.dc());
  ASSERT_NE(emf, 0u);
  const RECT rect{0, 0, kWidth, kHeight};
  ASSERT_TRUE(PlayEnhMetaFile(played.dc(), emf, &rect));
  // The pictures are saved before the comparison, so a mismatch leaves both to look at. Without
  // the variable this step is skipped.
  if (const char* dir = std::getenv("QND_TEST_TMP")) {
    QndSaveDCPng(direct.dc(), (std::string(dir) + "/emf_direct.png").c_str());
    QndSaveDCPng(played.dc(), (std::string(dir) + "/emf_played.png").c_str());
  }
  EXPECT_EQ(Differences(direct, played, kWidth, kHeight), 0);
  DeleteEnhMetaFile(emf);
}

// Text filled as a path with a hatched brush, a stroked figure and a clip
// made of a path.
void DrawPaths(HDC hdc) {
  HFONT font = CreateFontA(-40, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0, "Liberation Sans");
  HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 128, 0));
  HGDIOBJ old_font = SelectObject(hdc, font);
  HGDIOBJ old_brush = SelectObject(hdc, hatch);
  // In GDI, text put into a path with an opaque background adds its character box. Transparent
  // mode leaves just the glyph outlines to be filled.
  SetBkMode(hdc, TRANSPARENT);
  // Between BeginPath and EndPath calls gather outlines instead of drawing. Filling, stroking or
  // clipping uses the path up, so each of the three parts below opens its own.
  BeginPath(hdc);
  TextOutA(hdc, 4, 4, "Wa", 2);
  EndPath(hdc);
  FillPath(hdc);
  HPEN pen = CreatePen(PS_SOLID, 3, RGB(200, 0, 0));
  HGDIOBJ old_pen = SelectObject(hdc, pen);
  BeginPath(hdc);
  MoveToEx(hdc, 70, 10, nullptr);
  LineTo(hdc, 110, 20);
  LineTo(hdc, 90, 40);
  // Adds the side back to (70, 10) and joins it there, so the stroke has no loose ends.
  CloseFigure(hdc);
  EndPath(hdc);
  StrokePath(hdc);
  // Saved so that RestoreDC can drop the clip path again.
  SaveDC(hdc);
  BeginPath(hdc);
  Ellipse(hdc, 10, 50, 60, 88);
  EndPath(hdc);
  SelectClipPath(hdc, RGN_COPY);
  // The rectangle is larger than the ellipse on every side; without the clip it would blacken the
  // whole lower part, text feet included.
  PatBlt(hdc, 0, 40, 120, 50, BLACKNESS);
  RestoreDC(hdc, -1);
  SelectObject(hdc, old_pen);
  SelectObject(hdc, old_brush);
  SelectObject(hdc, old_font);
  DeleteObject(pen);
  DeleteObject(hatch);
  DeleteObject(font);
}

TEST(EnhMetafile, PathsAreRecordedAndPlayLikeDirectDrawing) {
  DibDC direct(kWidth, kHeight, 32), played(kWidth, kHeight, 32);
  Clear(direct, kWidth, kHeight);
  Clear(played, kWidth, kHeight);
  DrawPaths(direct.dc());
  const RECT frame = FrameOf(kWidth, kHeight);
  HDC mf = CreateEnhMetaFileA(0, nullptr, &frame, nullptr);
  DrawPaths(mf);
  HENHMETAFILE emf = CloseEnhMetaFile(mf);
  ASSERT_NE(emf, 0u);
  std::vector<DWORD> types;
  // The callback has to be a plain function, so it captures nothing and reaches the vector through
  // the data argument. Returning 1 goes on to the next record; 0 would stop.
  auto collect = [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) -> int {
    reinterpret_cast<std::vector<DWORD>*>(data)->push_back(record->iType);
    return 1;
  };
  // No DC and no rectangle are needed, since the callback only notes record types.
  ASSERT_TRUE(EnumEnhMetaFile(0, emf, collect, &types, nullptr));
  // Equal pixels alone would not show that the path calls were kept as path records, so the
  // records are looked for by type.
  for (DWORD type : {EMR_BEGINPATH, EMR_ENDPATH, EMR_FILLPATH, EMR_CLOSEFIGURE, EMR_STROKEPATH, EMR_SELECTCLIPPATH})
    EXPECT_NE(std::find(types.begin(), types.end(), type), types.end()) << "record " << type;
  const RECT rect{0, 0, kWidth, kHeight};
  ASSERT_TRUE(PlayEnhMetaFile(played.dc(), emf, &rect));
  EXPECT_EQ(Differences(direct, played, kWidth, kHeight), 0);
  // Guards against both drawings being wrong alike. (30, 70) lies near the ellipse's centre at
  // (35, 69); (2, 86) lies inside the blackened rectangle but left of the ellipse, which starts at
  // x = 10.
  EXPECT_NE(direct.get(30, 70) & 0xFFFFFF, 0xFFFFFFu) << "the clip path let the blackness in";
  EXPECT_EQ(direct.get(2, 86) & 0xFFFFFF, 0xFFFFFFu) << "the clip path kept the corner out";
  DeleteEnhMetaFile(emf);
}

TEST(EnhMetafile, PlaysScaledIntoTheRectangle) {
  HDC mf = CreateEnhMetaFileA(0, nullptr, nullptr, nullptr);
  SelectObject(mf, GetStockObject(BLACK_BRUSH));
  SelectObject(mf, GetStockObject(NULL_PEN));
  Rectangle(mf, 10, 10, 20, 20);
  HENHMETAFILE emf = CloseEnhMetaFile(mf);
  ASSERT_NE(emf, 0u);
  DibDC target(40, 40, 32);
  Clear(target, 40, 40);
  const RECT rect{0, 0, 40, 40};
  ASSERT_TRUE(PlayEnhMetaFile(target.dc(), emf, &rect));
  // The frame is the drawing's bounds, so the square fills the rectangle.
  EXPECT_EQ(target.get(1, 1) & 0xFFFFFF, 0u);
  // Unscaled, the square would end at 20 and leave both tested pixels white.
  EXPECT_EQ(target.get(30, 30) & 0xFFFFFF, 0u);
  DeleteEnhMetaFile(emf);
}

TEST(EnhMetafile, BitsRoundTripAndHeader) {
  SourceDC source;
  HENHMETAFILE emf = RecordScene(source.dib.dc());
  const std::vector<uint8_t> bytes = BitsOf(emf);
  // The full header structure takes 108 bytes, so anything longer has records behind it.
  ASSERT_GT(bytes.size(), 108u);
  // The signature follows the type, the size and two rectangles: 4 + 4 + 16 + 16 = 40. The cast
  // makes the assembled value unsigned.
  EXPECT_EQ(bytes[40] | bytes[41] << 8 | bytes[42] << 16 | static_cast<uint32_t>(bytes[43]) << 24, ENHMETA_SIGNATURE);
  HENHMETAFILE copy = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
  ASSERT_NE(copy, 0u);
  EXPECT_EQ(BitsOf(copy), bytes);
  ENHMETAHEADER header{};
  ASSERT_EQ(GetEnhMetaFileHeader(copy, sizeof header, &header), sizeof header);
  EXPECT_EQ(header.nBytes, bytes.size());
  EXPECT_EQ(header.rclFrame.left, 0);
  EXPECT_EQ(header.rclFrame.right, FrameOf(kWidth, kHeight).right);
  char description[64] = {};
  const UINT n = GetEnhMetaFileDescriptionA(copy, sizeof description, description);
  // 13 characters: two words of 5, a NUL after each and the closing one. The lengths are given
  // because a plain C string would stop at the first NUL.
  EXPECT_EQ(std::string(description, n), std::string("Tests\0Scene\0\0", 13));
  DeleteEnhMetaFile(copy);
  DeleteEnhMetaFile(emf);
}

TEST(EnhMetafile, EnumeratesRecordsInOrder) {
  HDC mf = CreateEnhMetaFileA(0, nullptr, nullptr, nullptr);
  SetTextColor(mf, RGB(1, 2, 3));
  MoveToEx(mf, 1, 1, nullptr);
  LineTo(mf, 5, 5);
  Rectangle(mf, 0, 0, 4, 4);
  HENHMETAFILE emf = CloseEnhMetaFile(mf);
  std::vector<DWORD> types;
  auto collect = [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) -> int {
    reinterpret_cast<std::vector<DWORD>*>(data)->push_back(record->iType);
    return 1;
  };
  ASSERT_TRUE(EnumEnhMetaFile(0, emf, collect, &types, nullptr));
  // The header and the end record come from creating and closing the metafile; the four between
  // them match the four calls, one record each.
  const std::vector<DWORD> expected{EMR_HEADER, EMR_SETTEXTCOLOR, EMR_MOVETOEX, EMR_LINETO, EMR_RECTANGLE, EMR_EOF};
  EXPECT_EQ(types, expected);
  DeleteEnhMetaFile(emf);
}

TEST(EnhMetafile, EnumerationCallbackPlaysRecords) {
  SourceDC source;
  DibDC direct(kWidth, kHeight, 32), played(kWidth, kHeight, 32);
  Clear(direct, kWidth, kHeight);
  Clear(played, kWidth, kHeight);
  DrawScene(direct.dc(), source.dib.dc());
  HENHMETAFILE emf = RecordScene(source.dib.dc());
  // The handle table links the object numbers in the records to the objects made during playback,
  // so it is passed on unchanged with its count. A record that fails returns 0, which ends the
  // enumeration and fails the assertion below.
  auto play = [](HDC hdc, HANDLETABLE* table, const ENHMETARECORD* record, int handles, LPARAM) -> int {
    return PlayEnhMetaFileRecord(hdc, table, record, static_cast<UINT>(handles)) ? 1 : 0;
  };
  const RECT rect{0, 0, kWidth, kHeight};
  ASSERT_TRUE(EnumEnhMetaFile(played.dc(), emf, play, nullptr, &rect));
  EXPECT_EQ(Differences(direct, played, kWidth, kHeight), 0);
  DeleteEnhMetaFile(emf);
}

TEST(EnhMetafile, DamagedBitsAreRefused) {
  SourceDC source;
  HENHMETAFILE emf = RecordScene(source.dib.dc());
  const std::vector<uint8_t> good = BitsOf(emf);
  DeleteEnhMetaFile(emf);
  struct Case {
    const char* name;
    size_t offset;
    uint8_t value;
    size_t length;
  };
  // Value 0x01 at offset 0 is what the header record's type already holds, so those two cases are
  // damaged by their length alone. Cutting 12 bytes ends inside the last record, and 40 bytes end
  // just before the signature. Byte 4 is the low byte of the header record's size, the whole size
  // while it is under 256. Seven further on is the top byte of the next record's size, which 0x7F
  // raises to over two billion.
  const Case cases[] = {
      {"signature", 40, 0x00, good.size()},
      {"first record type", 0, 0x02, good.size()},
      {"truncated", 0, 0x01, good.size() - 12},
      {"record size past the end", static_cast<size_t>(good[4]) + 7, 0x7F, good.size()},
      {"too short", 0, 0x01, 40},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bad(good.begin(), good.begin() + static_cast<long>(c.length));
    // Each offset must lie below its case's length, as nothing checks it here.
    bad[c.offset] = c.value;
    EXPECT_EQ(SetEnhMetaFileBits(static_cast<UINT>(bad.size()), bad.data()), 0u) << c.name;
  }
}

TEST(EnhMetafile, FileRoundTrip) {
  const std::string path = std::string(std::getenv("QND_TEST_TMP")) + "/scene.emf";
  const RECT frame = FrameOf(20, 20);
  HDC mf = CreateEnhMetaFileA(0, path.c_str(), &frame, nullptr);
  Ellipse(mf, 0, 0, 20, 20);
  HENHMETAFILE emf = CloseEnhMetaFile(mf);
  ASSERT_NE(emf, 0u);
  // The file is read back while the first handle is still open, so closing the DC must already
  // have written it in full.
  HENHMETAFILE read = GetEnhMetaFileA(path.c_str());
  ASSERT_NE(read, 0u);
  EXPECT_EQ(BitsOf(read), BitsOf(emf));
  EXPECT_EQ(GetEnhMetaFileA((path + ".missing").c_str()), 0u);
  DeleteEnhMetaFile(read);
  DeleteEnhMetaFile(emf);
}

TEST(EnhMetafile, StaleHandlesAreRefused) {
  HDC mf = CreateEnhMetaFileA(0, nullptr, nullptr, nullptr);
  HENHMETAFILE emf = CloseEnhMetaFile(mf);
  // The first close used up the DC, so a second one finds no recording and returns 0 instead of
  // another metafile.
  EXPECT_EQ(CloseEnhMetaFile(mf), 0u);
  EXPECT_TRUE(DeleteEnhMetaFile(emf));
  EXPECT_FALSE(DeleteEnhMetaFile(emf));
  EXPECT_EQ(GetEnhMetaFileBits(emf, 0, nullptr), 0u);
}

}  // namespace

namespace {

TEST(PlaceableMetafile, ChecksumIsTheXorOfTheFirstTenWords) {
  // Key 0x9AC6CDD7, handle 0, box (0, 0, 2880, 1440), 1440 units per inch.
  const BYTE header[22] = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 0x40, 0x0B, 0xA0, 0x05, 0xA0, 0x05, 0, 0, 0, 0, 0, 0};
  // The words are little-endian: D7 CD is 0xCDD7. Zero words change nothing and the two 0x05A0
  // cancel out, which leaves 0xCDD7 ^ 0x9AC6 ^ 0x0B40 = 0x5C51. The last 2 of the 22 bytes hold
  // the checksum itself and are not part of the sum.
  const WORD expected = 0xCDD7 ^ 0x9AC6 ^ 0x0B40 ^ 0x05A0 ^ 0x05A0;
  EXPECT_EQ(QndPlaceableChecksum(header), expected);
}

TEST(EnhMetafile, PaletteAndClipRecordsPlay) {
  // A palette selection and a clip region recorded and played leave the
  // picture clipped exactly as drawn directly.
  auto draw = [](HDC hdc) {
    LOGPALETTE palette{0x300, 1, {{10, 20, 30, 0}}};
    HPALETTE p = CreatePalette(&palette);
    SelectPalette(hdc, p, FALSE);
    RealizePalette(hdc);
    HRGN clip = CreateRectRgn(5, 5, 15, 15);
    SelectClipRgn(hdc, clip);
    SelectObject(hdc, GetStockObject(BLACK_BRUSH));
    PatBlt(hdc, 0, 0, 20, 20, PATCOPY);
    // A null region removes the clip. Selecting a region uses a copy of it, so the original is
    // still the caller's to delete.
    SelectClipRgn(hdc, 0);
    DeleteObject(clip);
    // The default palette replaces the new one, which can then be deleted unselected.
    SelectPalette(hdc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(p);
  };
  DibDC direct(20, 20, 32), played(20, 20, 32);
  Clear(direct, 20, 20);
  Clear(played, 20, 20);
  draw(direct.dc());
  const RECT frame = FrameOf(20, 20);
  HDC mf = CreateEnhMetaFileA(0, nullptr, &frame, nullptr);
  draw(mf);
  HENHMETAFILE emf = CloseEnhMetaFile(mf);
  const RECT rect{0, 0, 20, 20};
  ASSERT_TRUE(PlayEnhMetaFile(played.dc(), emf, &rect));
  EXPECT_EQ(Differences(direct, played, 20, 20), 0);
  // (4, 4) is the last pixel outside the clip's corner and (5, 5) the first inside, so a shift by
  // one pixel would show.
  EXPECT_EQ(played.get(4, 4) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(played.get(5, 5) & 0xFFFFFF, 0u);
  DeleteEnhMetaFile(emf);
}

}  // namespace
