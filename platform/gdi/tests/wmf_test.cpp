// Windows metafiles: recorded and played back they draw what the calls draw
// directly (within the format's 16-bit coordinates); the bits survive round
// trips and conversions; placeable files play at their bounding box; damaged
// bits and records are refused; libwmf reads what we write.
#include "metafile_scene.h"

#include "gdi/metafile_reader.h"

#include <platform/core.h>
#include <platform/gdi.h>

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace metafile_test;
using platform::gdi::ForEachWmfRecord;
using platform::gdi::RecordSink;
using platform::gdi::WmfObjects;

// QND_TEST_TMP must be set, because a string cannot be built from the null getenv returns for a
// missing variable.
std::string TempPath(const std::string& name) { return std::string(std::getenv("QND_TEST_TMP")) + "/" + name; }

// A null file keeps the metafile in memory. The source DC supplies the pixels the scene copies, so
// it has to outlive the recording. The caller owns the returned handle and deletes it.
HMETAFILE RecordWinScene(HDC source, LPCSTR file = nullptr) {
  HDC mf = CreateMetaFileA(file);
  EXPECT_NE(mf, 0u);
  DrawScene(mf, source);
  return CloseMetaFile(mf);
}

std::vector<uint8_t> BitsOf(HMETAFILE wmf) {
  // Called with a null buffer, GetMetaFileBitsEx returns only the size needed; the second call
  // fills a buffer of exactly that size.
  std::vector<uint8_t> bytes(GetMetaFileBitsEx(wmf, 0, nullptr));
  GetMetaFileBitsEx(wmf, static_cast<UINT>(bytes.size()), bytes.data());
  return bytes;
}

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  // The top byte is widened to unsigned before the shift: a byte of 0x80 or more shifted by 24
  // would not fit a signed int.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

// The scene drawn directly, the reference every playback is compared with.
struct Reference {
  // The source stays a member so that tests can record from the same pixels the direct drawing
  // used. Both members are built before the constructor body draws with them.
  SourceDC source;
  DibDC direct{kWidth, kHeight, 32};
  Reference() {
    Clear(direct, kWidth, kHeight);
    DrawScene(direct.dc(), source.dib.dc());
  }
};

void SaveForPeople(const DibDC& dc, const char* name) {
  // The picture is only for looking at: without the variable nothing is written, and the outcome
  // of writing is not checked, so it cannot change a test's result.
  if (const char* dir = std::getenv("QND_TEST_TMP")) QndSaveDCPng(dc.dc(), (std::string(dir) + "/" + name).c_str());
}

TEST(WinMetafile, PlaybackMatchesDirectDrawing) {
  Reference ref;
  HMETAFILE wmf = RecordWinScene(ref.source.dib.dc());
  ASSERT_NE(wmf, 0u);
  DibDC played(kWidth, kHeight, 32);
  Clear(played, kWidth, kHeight);
  ASSERT_TRUE(PlayMetaFile(played.dc(), wmf));
  SaveForPeople(played, "wmf_played.png");
  EXPECT_EQ(Differences(ref.direct, played, kWidth, kHeight), 0);
  DeleteMetaFile(wmf);
}

TEST(WinMetafile, EnumerationCallbackPlaysRecords) {
  Reference ref;
  HMETAFILE wmf = RecordWinScene(ref.source.dib.dc());
  DibDC played(kWidth, kHeight, 32);
  Clear(played, kWidth, kHeight);
  // The lambda captures nothing, so it converts to the plain function pointer EnumMetaFile takes.
  // Returning 0 stops the enumeration, so one record that fails to play turns the whole
  // EnumMetaFile call into FALSE.
  auto play = [](HDC hdc, HANDLETABLE* table, METARECORD* record, int objects, LPARAM) -> int {
    return PlayMetaFileRecord(hdc, table, record, static_cast<UINT>(objects)) ? 1 : 0;
  };
  ASSERT_TRUE(EnumMetaFile(played.dc(), wmf, play, 0));
  EXPECT_EQ(Differences(ref.direct, played, kWidth, kHeight), 0);
  DeleteMetaFile(wmf);
}

TEST(WinMetafile, ConvertedToEnhancedPlaysTheSame) {
  Reference ref;
  HMETAFILE wmf = RecordWinScene(ref.source.dib.dc());
  const std::vector<uint8_t> bits = BitsOf(wmf);
  const RECT frame = FrameOf(kWidth, kHeight);
  // In MM_ANISOTROPIC the extents are in .01 mm, the same unit as an enhanced metafile's frame, so
  // the frame's right and bottom go in unconverted and must come back unchanged in the header.
  const METAFILEPICT picture{MM_ANISOTROPIC, frame.right, frame.bottom, 0};
  HENHMETAFILE emf = SetWinMetaFileBits(static_cast<UINT>(bits.size()), bits.data(), 0, &picture);
  ASSERT_NE(emf, 0u);
  ENHMETAHEADER header{};
  GetEnhMetaFileHeader(emf, sizeof header, &header);
  EXPECT_EQ(header.rclFrame.right, frame.right);
  EXPECT_EQ(header.rclFrame.bottom, frame.bottom);
  DibDC played(kWidth, kHeight, 32);
  Clear(played, kWidth, kHeight);
  const RECT rect{0, 0, kWidth, kHeight};
  ASSERT_TRUE(PlayEnhMetaFile(played.dc(), emf, &rect));
  EXPECT_EQ(Differences(ref.direct, played, kWidth, kHeight), 0);
  DeleteEnhMetaFile(emf);
  DeleteMetaFile(wmf);
}

TEST(WinMetafile, EnhancedToWindowsAndBack) {
  Reference ref;
  const RECT frame = FrameOf(kWidth, kHeight);
  HDC mf = CreateEnhMetaFileA(0, nullptr, &frame, nullptr);
  DrawScene(mf, ref.source.dib.dc());
  HENHMETAFILE emf = CloseEnhMetaFile(mf);
  std::vector<uint8_t> bits(GetWinMetaFileBits(emf, 0, nullptr, MM_ANISOTROPIC, 0));
  // 18 bytes is the header alone, so the conversion must have produced records as well.
  ASSERT_GT(bits.size(), 18u);
  ASSERT_EQ(GetWinMetaFileBits(emf, static_cast<UINT>(bits.size()), bits.data(), MM_ANISOTROPIC, 0), bits.size());

  // Played directly with a viewport of the picture's size.
  HMETAFILE wmf = SetMetaFileBitsEx(static_cast<UINT>(bits.size()), bits.data());
  ASSERT_NE(wmf, 0u);
  DibDC direct_play(kWidth, kHeight, 32);
  Clear(direct_play, kWidth, kHeight);
  // The mapping mode has to come first: in the default MM_TEXT mode a call to set the viewport
  // extent is ignored, and the picture would not be scaled to the target.
  SetMapMode(direct_play.dc(), MM_ANISOTROPIC);
  SetViewportExtEx(direct_play.dc(), kWidth, kHeight, nullptr);
  ASSERT_TRUE(PlayMetaFile(direct_play.dc(), wmf));
  SaveForPeople(direct_play, "wmf_from_emf.png");
  EXPECT_EQ(Differences(ref.direct, direct_play, kWidth, kHeight), 0);

  // And back to an enhanced metafile of the same frame.
  const METAFILEPICT picture{MM_ANISOTROPIC, frame.right, frame.bottom, 0};
  // The same bits are used as for the direct playback, so a difference that shows up only here
  // comes from the way back to the enhanced form.
  HENHMETAFILE back = SetWinMetaFileBits(static_cast<UINT>(bits.size()), bits.data(), 0, &picture);
  ASSERT_NE(back, 0u);
  DibDC played(kWidth, kHeight, 32);
  Clear(played, kWidth, kHeight);
  const RECT rect{0, 0, kWidth, kHeight};
  ASSERT_TRUE(PlayEnhMetaFile(played.dc(), back, &rect));
  EXPECT_EQ(Differences(ref.direct, played, kWidth, kHeight), 0);
  DeleteEnhMetaFile(back);
  DeleteMetaFile(wmf);
  DeleteEnhMetaFile(emf);
}

TEST(WinMetafile, PaletteAndClipRecordsPlay) {
  // A palette, a clip region selected and removed again, and a fill region:
  // played back they clip and fill exactly as drawn directly.
  auto draw = [](HDC hdc) {
    // Each call of the lambda creates and deletes its own objects. When the metafile is played
    // later, none of them exist any more, so the records must carry everything needed to build
    // them again.
    LOGPALETTE palette{0x300, 1, {{10, 20, 30, 0}}};
    HPALETTE p = CreatePalette(&palette);
    SelectPalette(hdc, p, FALSE);
    RealizePalette(hdc);
    HRGN clip = CreateRectRgn(5, 5, 15, 15);
    SelectClipRgn(hdc, clip);
    SelectObject(hdc, GetStockObject(BLACK_BRUSH));
    PatBlt(hdc, 0, 0, 20, 20, PATCOPY);
    // A region of 0 removes the clip. Were it still in force, the red corner at 16 to 20 would lie
    // wholly outside the 5 to 15 clip and nothing of it would appear.
    SelectClipRgn(hdc, 0);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HRGN corner = CreateRectRgn(16, 16, 20, 20);
    FillRgn(hdc, corner, red);
    DeleteObject(corner);
    DeleteObject(red);
    DeleteObject(clip);
    // The default palette goes back in first so that p is no longer selected when it is deleted.
    SelectPalette(hdc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(p);
  };
  DibDC direct(20, 20, 32), played(20, 20, 32);
  Clear(direct, 20, 20);
  Clear(played, 20, 20);
  draw(direct.dc());
  HDC mf = CreateMetaFileA(nullptr);
  draw(mf);
  HMETAFILE wmf = CloseMetaFile(mf);
  ASSERT_TRUE(PlayMetaFile(played.dc(), wmf));
  EXPECT_EQ(Differences(direct, played, 20, 20), 0);
  // The comparison alone would also pass if both sides were wrong in the same way, so three pixels
  // are checked by value: (4, 4) just outside the clip stays white, (5, 5) is its first black
  // pixel, and (18, 18) lies in the red corner.
  EXPECT_EQ(played.get(4, 4) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(played.get(5, 5) & 0xFFFFFF, 0u);
  // The mask drops the unused fourth byte. A 32-bit DIB pixel reads as 0xRRGGBB while a COLORREF
  // is 0xBBGGRR, so RGB(255, 0, 0) appears here as 0xFF0000.
  EXPECT_EQ(played.get(18, 18) & 0xFFFFFF, 0xFF0000u);
  DeleteMetaFile(wmf);
}

TEST(WinMetafile, BitsRoundTripAndHeader) {
  SourceDC source;
  HMETAFILE wmf = RecordWinScene(source.dib.dc());
  const std::vector<uint8_t> bytes = BitsOf(wmf);
  // An empty metafile is 24 bytes, the 18-byte header plus the 6-byte end record; anything larger
  // holds at least one real record.
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(U16(bytes, 0), 1u);      // in memory
  EXPECT_EQ(U16(bytes, 2), 9u);      // header words
  EXPECT_EQ(U16(bytes, 4), 0x300u);  // version
  // The size field counts 16-bit words and includes the header, hence the factor of two.
  EXPECT_EQ(U32(bytes, 6) * 2, bytes.size());
  // The last record is the three-word end record.
  EXPECT_EQ(U32(bytes, bytes.size() - 6), 3u);
  EXPECT_EQ(U16(bytes, bytes.size() - 2), META_EOF);
  // The largest record and the object count agree with the records.
  uint32_t largest = 0;
  // Each span covers the whole record with its own size field, so half its byte length is in the
  // same unit as the header's largest-record field at offset 12.
  ForEachWmfRecord(bytes, [&](std::span<const uint8_t> record) {
    largest = std::max<uint32_t>(largest, static_cast<uint32_t>(record.size() / 2));
    return true;
  });
  EXPECT_EQ(U32(bytes, 12), largest);
  EXPECT_GE(U16(bytes, 10), 3u);  // pen, brush, hatch brush at least
  HMETAFILE copy = SetMetaFileBitsEx(static_cast<UINT>(bytes.size()), bytes.data());
  ASSERT_NE(copy, 0u);
  EXPECT_EQ(BitsOf(copy), bytes);
  HMETAFILE second = CopyMetaFileA(copy, nullptr);
  EXPECT_EQ(BitsOf(second), bytes);
  std::vector<uint8_t> small(8);
  // A buffer that is too small gets a return of 0, not a partial copy: 8 bytes would not even hold
  // the header.
  EXPECT_EQ(GetMetaFileBitsEx(copy, static_cast<UINT>(small.size()), small.data()), 0u);
  DeleteMetaFile(second);
  DeleteMetaFile(copy);
  DeleteMetaFile(wmf);
}

TEST(WinMetafile, FileRoundTrip) {
  const std::string path = TempPath("scene.wmf");
  HDC mf = CreateMetaFileA(path.c_str());
  Ellipse(mf, 0, 0, 20, 20);
  HMETAFILE wmf = CloseMetaFile(mf);
  ASSERT_NE(wmf, 0u);
  HMETAFILE read = GetMetaFileA(path.c_str());
  ASSERT_NE(read, 0u);
  const std::vector<uint8_t> bytes = BitsOf(read);
  // Both handles, the one from closing the recording and the one opened from the file, must report
  // identical bits, including the type word checked next, which is 1 for a metafile in memory.
  EXPECT_EQ(bytes, BitsOf(wmf));
  EXPECT_EQ(U16(bytes, 0), 2u);  // on disk
  EXPECT_EQ(GetMetaFileA((path + ".missing").c_str()), 0u);
  DeleteMetaFile(read);
  DeleteMetaFile(wmf);
}

TEST(WinMetafile, EnumeratesRecordsInOrder) {
  HDC mf = CreateMetaFileA(nullptr);
  SetTextColor(mf, RGB(1, 2, 3));
  MoveToEx(mf, 1, 1, nullptr);
  LineTo(mf, 5, 5);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
  // Creating the pen does not touch the metafile DC. Selecting it does, and writes two records:
  // one that creates the pen and one that selects it.
  SelectObject(mf, pen);
  Rectangle(mf, 0, 0, 4, 4);
  HMETAFILE wmf = CloseMetaFile(mf);
  DeleteObject(pen);
  struct Seen {
    std::vector<WORD> functions;
    std::vector<DWORD> sizes;
  } seen;
  auto collect = [](HDC, HANDLETABLE*, METARECORD* record, int, LPARAM data) -> int {
    // With no captures allowed in a callback, the LPARAM carries the address of the local that
    // collects the results.
    auto* s = reinterpret_cast<Seen*>(data);
    s->functions.push_back(record->rdFunction);
    s->sizes.push_back(record->rdSize);
    return 1;
  };
  // No target DC is needed because the callback only looks at the records and plays none of them.
  ASSERT_TRUE(EnumMetaFile(0, wmf, collect, reinterpret_cast<LPARAM>(&seen)));
  const std::vector<WORD> expected{META_SETTEXTCOLOR,       META_MOVETO,      META_LINETO,
                                   META_CREATEPENINDIRECT, META_SELECTOBJECT, META_RECTANGLE, META_EOF};
  EXPECT_EQ(seen.functions, expected);
  // Sizes are in words: two for the size field, one for the function, then the parameters. The pen
  // has style (1), width as a point (2) and colour (2), so 3 + 5 = 8; the rectangle has four
  // coordinates, so 3 + 4 = 7; the end record has none, so 3.
  const std::vector<DWORD> sizes{5, 5, 5, 8, 4, 7, 3};
  EXPECT_EQ(seen.sizes, sizes);
  // A callback that stops ends the enumeration with FALSE.
  auto stop = [](HDC, HANDLETABLE*, METARECORD*, int, LPARAM data) -> int {
    // The first call raises the count to 1 and goes on; the second raises it to 2 and returns 0,
    // so the remaining five of the seven records are not visited.
    return ++*reinterpret_cast<int*>(data) < 2;
  };
  int calls = 0;
  EXPECT_FALSE(EnumMetaFile(0, wmf, stop, reinterpret_cast<LPARAM>(&calls)));
  EXPECT_EQ(calls, 2);
  DeleteMetaFile(wmf);
}

TEST(WinMetafile, ObjectsTakeTheLowestFreeSlot) {
  // Two pens, the first deleted, then a brush: the brush reuses slot 0.
  HDC mf = CreateMetaFileA(nullptr);
  HPEN a = CreatePen(PS_SOLID, 1, RGB(255, 0, 0)), b = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
  // Selection decides the slots: pen a gets 0 and pen b gets 1. Pen b stays selected at the end,
  // so slot 0 can later be deleted without touching the current pen.
  SelectObject(mf, a);
  SelectObject(mf, b);
  HMETAFILE wmf = CloseMetaFile(mf);
  DeleteObject(a);
  DeleteObject(b);
  std::vector<uint8_t> bytes = BitsOf(wmf);
  DeleteMetaFile(wmf);
  // Append by hand: delete slot 0, create a blue brush, fill with it.
  ASSERT_GT(bytes.size(), 24u);
  bytes.erase(bytes.end() - 6, bytes.end());  // drop the end record
  auto words = [&](std::initializer_list<uint16_t> w) {
    // The list holds the function and its parameters; the two extra words are the size field
    // itself. Deleting a slot passes 2 words, giving a size of 4 stored as the bytes 04 00 00 00.
    const uint32_t n = static_cast<uint32_t>(w.size()) + 2;
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(n >> (8 * i)));
    for (uint16_t v : w) {
      bytes.push_back(static_cast<uint8_t>(v));
      bytes.push_back(static_cast<uint8_t>(v >> 8));
    }
  };
  words({META_DELETEOBJECT, 0});
  // The colour is a COLORREF split low word first: 0x0000 then 0x00FF makes 0x00FF0000, which is
  // blue. The last word is the hatch, which a solid brush ignores.
  words({META_CREATEBRUSHINDIRECT, BS_SOLID, 0x0000, 0x00FF, 0});  // blue
  words({META_SELECTOBJECT, 0});
  words({META_SELECTOBJECT, 1});  // the green pen
  // The format stores the coordinates in reverse, bottom and right before top and left, so this is
  // the rectangle from (0, 0) to (10, 10).
  words({META_RECTANGLE, 10, 10, 0, 0});
  words({META_EOF});
  const uint32_t total = static_cast<uint32_t>(bytes.size() / 2);
  // The size field must match the new length or the bits would be refused. The other header counts
  // still hold: the pen's 8 words remain the largest record, since the added ones have at most 7,
  // and reusing slot 0 keeps the object count at two.
  for (int i = 0; i < 4; ++i) bytes[6 + i] = static_cast<uint8_t>(total >> (8 * i));
  HMETAFILE edited = SetMetaFileBitsEx(static_cast<UINT>(bytes.size()), bytes.data());
  ASSERT_NE(edited, 0u);
  DibDC target(10, 10, 32);
  Clear(target, 10, 10);
  ASSERT_TRUE(PlayMetaFile(target.dc(), edited));
  EXPECT_EQ(target.get(5, 5) & 0xFFFFFF, 0x0000FFu);  // blue inside (BGR in memory)
  // The green edge shows that slot 1 still holds the second pen. Had the brush gone to a new slot,
  // selecting slot 0 would not have given the blue fill checked above.
  EXPECT_EQ(target.get(0, 5) & 0xFFFFFF, 0x00FF00u);  // green border
  DeleteMetaFile(edited);
}

// A placeable file: the 22-byte placement header, then the bits.
std::vector<uint8_t> Placeable(const std::vector<uint8_t>& bits, RECT box, int units) {
  // Starting from zeros leaves the fields that are not set below, at bytes 4 and 16 to 19, at
  // zero.
  std::vector<uint8_t> file(22, 0);
  auto put16 = [&](size_t at, int v) {
    // Just the low 16 bits are stored, low byte first, so box coordinates and units have to fit
    // the format's 16-bit fields.
    file[at] = static_cast<uint8_t>(v);
    file[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  put16(0, 0xCDD7);
  put16(2, 0x9AC6);
  put16(6, box.left);
  put16(8, box.top);
  put16(10, box.right);
  put16(12, box.bottom);
  put16(14, units);
  // The checksum is written last because it is computed from the header fields before it; changing
  // one of them afterwards would make the file invalid.
  put16(20, QndPlaceableChecksum(file.data()));
  file.insert(file.end(), bits.begin(), bits.end());
  return file;
}

TEST(PlaceableMetafile, PlaysAtItsBoundingBox) {
  struct Case {
    const char* name;
    bool own_window;  // the records set their window, or the box gives it
    RECT box;
    int units;
    LONG frame_width, frame_height;  // .01 mm
  };
  // The expected frame is the box divided by the units per inch, times 2540. For 1440 units: 2880
  // / 1440 = 2 inches = 5080 wide and 1440 / 1440 = 1 inch = 2540 high.
  const Case cases[] = {
      {"window in the records", true, {0, 0, 2000, 1000}, 1000, 5080, 2540},
      {"window from the box", false, {100, 100, 300, 200}, 200, 2540, 1270},
      {"1440 units per inch", false, {100, 100, 2980, 1540}, 1440, 5080, 2540},
  };
  // Each box is twice as wide as it is high, like the 80 by 40 target, so the same sample pixels
  // serve every case.
  for (const Case& c : cases) {
    HDC mf = CreateMetaFileA(nullptr);
    const int left = c.box.left, top = c.box.top, w = c.box.right - c.box.left, h = c.box.bottom - c.box.top;
    // Without these calls the records say nothing about their coordinate system, and the reader
    // has to take it from the box. Those boxes start at (100, 100), so losing the origin would
    // shift the picture and fail the pixel checks.
    if (c.own_window) {
      SetMapMode(mf, MM_ANISOTROPIC);
      SetWindowOrgEx(mf, left, top, nullptr);
      SetWindowExtEx(mf, w, h, nullptr);
    }
    // Black in the top-left quarter, a red bar across the bottom quarter.
    SelectObject(mf, GetStockObject(NULL_PEN));
    SelectObject(mf, GetStockObject(BLACK_BRUSH));
    Rectangle(mf, left, top, left + w / 2, top + h / 2);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(mf, red);
    Rectangle(mf, left, top + h * 3 / 4, left + w, top + h);
    HMETAFILE wmf = CloseMetaFile(mf);
    DeleteObject(red);
    const std::vector<uint8_t> file = Placeable(BitsOf(wmf), c.box, c.units);
    DeleteMetaFile(wmf);

    HENHMETAFILE emf = QndReadPlaceableMetafile(file.data(), static_cast<UINT>(file.size()));
    ASSERT_NE(emf, 0u) << c.name;
    ENHMETAHEADER header{};
    GetEnhMetaFileHeader(emf, sizeof header, &header);
    EXPECT_EQ(header.rclFrame.right - header.rclFrame.left, c.frame_width) << c.name;
    EXPECT_EQ(header.rclFrame.bottom - header.rclFrame.top, c.frame_height) << c.name;
    DibDC target(80, 40, 32);
    Clear(target, 80, 40);
    const RECT rect{0, 0, 80, 40};
    ASSERT_TRUE(PlayEnhMetaFile(target.dc(), emf, &rect));
    SaveForPeople(target, "placeable.png");
    // On the target the black quarter ends at x = 40 and y = 20 and the red bar starts at y = 30.
    // The samples keep two or three pixels away from these edges so that rounding in the scaling
    // cannot decide the result.
    EXPECT_EQ(target.get(2, 2) & 0xFFFFFF, 0u) << c.name;
    EXPECT_EQ(target.get(37, 17) & 0xFFFFFF, 0u) << c.name;
    EXPECT_EQ(target.get(43, 17) & 0xFFFFFF, 0xFFFFFFu) << c.name;
    EXPECT_EQ(target.get(2, 22) & 0xFFFFFF, 0xFFFFFFu) << c.name;
    EXPECT_EQ(target.get(77, 37) & 0xFFFFFF, 0xFF0000u) << c.name;
    EXPECT_EQ(target.get(77, 28) & 0xFFFFFF, 0xFFFFFFu) << c.name;
    DeleteEnhMetaFile(emf);
  }
}

TEST(WinMetafile, DamagedBitsAreRefused) {
  SourceDC source;
  HMETAFILE wmf = RecordWinScene(source.dib.dc());
  const std::vector<uint8_t> good = BitsOf(wmf);
  DeleteMetaFile(wmf);
  struct Case {
    const char* name;
    size_t offset;
    uint8_t value;
    size_t length;
  };
  const size_t first = 18;  // the first record
  // Each case overwrites one byte, cuts the length, or both. The cases that only cut write 1 at
  // offset 0, the value an in-memory metafile already has there, so the length alone is what makes
  // them bad.
  const Case cases[] = {
      {"type", 0, 3, good.size()},
      {"header size", 2, 10, good.size()},
      {"version", 5, 0x05, good.size()},
      {"record size past the end", first + 3, 0x40, good.size()},
      {"record size below three words", first, 2, good.size()},
      {"truncated inside a record", 0, 1, good.size() - 3},
      {"no end record", 0, 1, good.size() - 6},
      {"too short", 0, 1, 12},
      {"size field shorter than the records", 6, 12, good.size()},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bad(good.begin(), good.begin() + static_cast<long>(c.length));
    bad[c.offset] = c.value;
    // The size field has four bytes. Clearing the upper three makes it exactly 12 words, or 24
    // bytes, whatever the real size was.
    if (c.offset == 6) bad[7] = bad[8] = bad[9] = 0;
    EXPECT_EQ(SetMetaFileBitsEx(static_cast<UINT>(bad.size()), bad.data()), 0u) << c.name;
    // The error is read before the next call, which could overwrite it.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA)) << c.name;
    EXPECT_EQ(SetWinMetaFileBits(static_cast<UINT>(bad.size()), bad.data(), 0, nullptr), 0u) << c.name;
  }
  std::vector<uint8_t> placeable = Placeable(good, RECT{0, 0, 10, 10}, 96);
  // Flipping one bit of the first header word is enough for a refusal; the metafile bits behind
  // the header are still good.
  placeable[0] ^= 1;
  EXPECT_EQ(QndReadPlaceableMetafile(placeable.data(), static_cast<UINT>(placeable.size())), 0u);
  // Ten bytes end inside the 22-byte placement header.
  EXPECT_EQ(QndReadPlaceableMetafile(placeable.data(), 10), 0u);
}

// Collects the operations a record turns into.
struct Calls : RecordSink, WmfObjects {
  // Entries are in call order. Operations that no case below looks for have empty bodies, so they
  // leave no trace here.
  std::vector<std::string> seen;
  void SetMapMode(int) override { seen.push_back("mapmode"); }
  void SetBkMode(int) override {}
  void SetPolyFillMode(int) override {}
  void SetROP2(int) override {}
  void SetStretchBltMode(int) override {}
  void SetTextAlign(UINT) override {}
  void SetTextColor(COLORREF) override {}
  void SetBkColor(COLORREF) override {}
  void SetWindowOrg(POINT) override {}
  void SetWindowExt(SIZE) override {}
  void SetViewportOrg(POINT) override {}
  void SetViewportExt(SIZE) override {}
  void SetBrushOrg(POINT) override {}
  void SaveDC() override {}
  void RestoreDC(int) override {}
  void IntersectClipRect(const RECT&) override {}
  void ExcludeClipRect(const RECT&) override {}
  void SelectClipRegion(const platform::gdi::Region*, int) override {}
  void CreatePen(DWORD, const LOGPEN&) override { seen.push_back("pen"); }
  void CreateBrush(DWORD, const LOGBRUSH&) override {}
  void CreateDibPatternBrush(DWORD, const platform::gdi::DibData&) override { seen.push_back("pattern"); }
  void CreateFont(DWORD, const LOGFONTA&) override {}
  void CreatePalette(DWORD, std::span<const PALETTEENTRY>) override { seen.push_back("palette"); }
  void SelectObject(DWORD) override {}
  void DeleteObject(DWORD) override {}
  void SelectPalette(DWORD) override {}
  void RealizePalette() override {}
  void MoveTo(POINT) override {}
  void LineTo(POINT) override {}
  // The number of points is logged, not just the call, so a case can tell that exactly the points
  // in the record arrived.
  void Poly(platform::gdi::PolyKind, std::span<const POINT> points) override {
    seen.push_back("poly " + std::to_string(points.size()));
  }
  void PolyPolygon(std::span<const POINT>, std::span<const INT>) override { seen.push_back("polypolygon"); }
  void Rectangle(const RECT&) override {}
  void RoundRect(const RECT&, SIZE) override {}
  void Ellipse(const RECT&) override {}
  void ArcShape(platform::gdi::ArcKind, const RECT&, POINT, POINT) override {}
  void SetPixel(POINT, COLORREF) override {}
  void FillRegion(const platform::gdi::Region&, DWORD) override {}
  void PaintRegion(const platform::gdi::Region&) override {}
  void PathCall(platform::gdi::PathStep, int) override {}
  void TextOut(POINT, UINT, const RECT*, std::string_view text, std::span<const INT>) override {
    // The view is copied into a string because the log is read after the record has been handled.
    seen.push_back("text " + std::string(text));
  }
  void PatBlt(const RECT&, DWORD) override {}
  void StretchDib(const platform::gdi::BlitArea&, DWORD, const platform::gdi::DibData&) override {
    seen.push_back("dib");
  }
  void SetDibToDevice(const platform::gdi::BlitArea&, UINT, UINT, const platform::gdi::DibData&) override {}
  // There is no real object table behind this: the free index is fixed and no region is ever
  // found.
  DWORD FirstFreeIndex() const override { return 1; }
  void CreateRegion(DWORD, const platform::gdi::Region&) override { seen.push_back("region"); }
  const platform::gdi::Region* RegionAt(DWORD) const override { return nullptr; }
};

std::vector<uint8_t> RecordOf(std::initializer_list<uint16_t> words, int extra_words = 0) {
  std::vector<uint8_t> bytes;
  // The size counts its own two words. A polygon of two points passes 6 words, so the size is 8
  // and the record is 16 bytes long.
  const uint32_t n = static_cast<uint32_t>(words.size()) + 2 + static_cast<uint32_t>(extra_words);
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(n >> (8 * i)));
  for (uint16_t v : words) {
    bytes.push_back(static_cast<uint8_t>(v));
    bytes.push_back(static_cast<uint8_t>(v >> 8));
  }
  bytes.resize(n * 2, 0);
  return bytes;
}

TEST(WinMetafileRecords, CountsBeyondTheRecordAreRefused) {
  struct Case {
    const char* name;
    std::vector<uint8_t> record;
    bool ok;
    const char* seen;
  };
  // The refused records claim more than they hold: 40 points would need 80 words where 4 follow,
  // and 900 polygons would need 900 counts where one follows. In the text case 0x6948 is stored
  // low byte first, as 0x48 0x69, which reads "Hi". The refused DIB stops inside its 40-byte
  // header; the accepted one has the full header and one 24-bit pixel padded to 4 bytes.
  const Case cases[] = {
      {"polygon of two points", RecordOf({META_POLYGON, 2, 1, 1, 5, 5}), true, "poly 2"},
      {"polygon claiming more points", RecordOf({META_POLYGON, 40, 1, 1, 5, 5}), false, ""},
      {"polypolygon claiming more points", RecordOf({META_POLYPOLYGON, 1, 9, 1, 1, 5, 5}), false, ""},
      {"polypolygon claiming more polygons", RecordOf({META_POLYPOLYGON, 900, 2}), false, ""},
      {"text", RecordOf({META_TEXTOUT, 2, 0x6948, 7, 3}), true, "text Hi"},
      {"text longer than the record", RecordOf({META_TEXTOUT, 300, 0x6948}), false, ""},
      {"palette claiming more entries", RecordOf({META_CREATEPALETTE, 0x300, 500, 0, 0}), false, ""},
      {"pen cut short", RecordOf({META_CREATEPENINDIRECT, 0, 1}), false, ""},
      {"region claiming more scans", RecordOf({META_CREATEREGION, 0, 6, 0, 0, 0, 40, 2, 0, 0, 9, 9, 2, 0, 9}), false, ""},
      {"stretched DIB without its bits",
       RecordOf({META_STRETCHDIB, 0x0020, 0x00CC, 0, 1, 1, 0, 0, 1, 1, 0, 0, 40, 0, 1, 0, 1, 0, 1, 24, 0, 0}), false, ""},
      {"a one-pixel stretched DIB",
       RecordOf({META_STRETCHDIB, 0x0020, 0x00CC, 0, 1, 1, 0, 0, 1, 1, 0, 0, 40, 0, 1, 0, 1, 0, 1, 24, 0, 0, 0, 0, 0, 0,
                 0, 0, 0, 0, 0, 0, 0, 0, 0x00FF, 0}),
       true, "dib"},
  };
  for (const Case& c : cases) {
    // A fresh collector for each case keeps operations from leaking into the next. It is passed
    // twice, once as the sink and once as the object table.
    Calls calls;
    EXPECT_EQ(platform::gdi::ReadWmfRecord(c.record, calls, calls), c.ok) << c.name;
    std::string joined;
    // For a refused record the joined text must be empty: the counts have to be checked before any
    // operation reaches the sink, so that no partial result is drawn.
    for (const std::string& s : calls.seen) joined += s;
    EXPECT_EQ(joined, c.seen) << c.name;
  }
  // A record whose size field disagrees with its bytes.
  std::vector<uint8_t> record = RecordOf({META_POLYGON, 2, 1, 1, 5, 5});
  // One byte less leaves 15 bytes while the size field still says 8 words, or 16 bytes.
  record.pop_back();
  Calls calls;
  EXPECT_FALSE(platform::gdi::ReadWmfRecord(record, calls, calls));
}

TEST(WinMetafile, StaleHandlesAreRefused) {
  HDC mf = CreateMetaFileA(nullptr);
  HMETAFILE wmf = CloseMetaFile(mf);
  ASSERT_NE(wmf, 0u);
  // Closing used up the DC handle, so a second close has nothing to return.
  EXPECT_EQ(CloseMetaFile(mf), 0u);
  HDC emf_dc = CreateEnhMetaFileA(0, nullptr, nullptr, nullptr);
  EXPECT_EQ(CloseMetaFile(emf_dc), 0u);  // an enhanced DC is not closed here
  // The refused close must leave the enhanced DC open, so it can still be closed by its own call
  // here.
  DeleteEnhMetaFile(CloseEnhMetaFile(emf_dc));
  EXPECT_EQ(GetMetaFileBitsEx(HMETAFILE{}, 0, nullptr), 0u);
  EXPECT_TRUE(DeleteMetaFile(wmf));
  EXPECT_FALSE(DeleteMetaFile(wmf));
  DibDC target(4, 4, 32);
  // After the delete the old handle value must be recognised as stale by playback too, not just by
  // a second delete.
  EXPECT_FALSE(PlayMetaFile(target.dc(), wmf));
}

// libwmf's converters judge our bytes: wmf2svg accepts the file, and
// wmf2gd renders it with the scene's colours where we draw them.
std::vector<uint8_t> ReadPpm(const std::string& path, int& width, int& height) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int max = 0;
  in >> magic >> width >> height >> max;
  // Exactly one whitespace byte separates the header from the pixels. Left in place, it would
  // shift every colour by one byte.
  in.get();
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3);
  in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
  // An empty result is the error signal: a wrong format, a depth other than 8 bits or a short read
  // all end here, and the caller checks for it before indexing.
  if (magic != "P6" || max != 255 || !in) pixels.clear();
  return pixels;
}

TEST(WinMetafile, LibwmfReadsWhatWeWrite) {
  QND_REQUIRE_PROGRAMS("wmf2svg", "wmf2gd", "pngtopnm");
  // The scene with a placement so that the converters know its size.
  Reference ref;
  HDC mf = CreateMetaFileA(nullptr);
  SetMapMode(mf, MM_ANISOTROPIC);
  SetWindowOrgEx(mf, 0, 0, nullptr);
  SetWindowExtEx(mf, kWidth, kHeight, nullptr);
  DrawScene(mf, ref.source.dib.dc());
  HMETAFILE wmf = CloseMetaFile(mf);
  // The box repeats the window set above, so the placement and the records describe the same area.
  const std::vector<uint8_t> file = Placeable(BitsOf(wmf), RECT{0, 0, kWidth, kHeight}, 96);
  DeleteMetaFile(wmf);
  const std::string path = TempPath("libwmf_scene.wmf");
  // The stream is a temporary that is destroyed at the end of this statement, which flushes and
  // closes the file before a converter opens it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));

  const std::string svg = TempPath("libwmf_scene.svg");
  ASSERT_EQ(std::system(("wmf2svg -o '" + svg + "' '" + path + "' 2>/dev/null").c_str()), 0);
  std::stringstream text;
  text << std::ifstream(svg).rdbuf();
  EXPECT_NE(text.str().find("<svg"), std::string::npos);
  EXPECT_NE(text.str().find("rect"), std::string::npos);

  const std::string png = TempPath("libwmf_scene.png"), ppm = TempPath("libwmf_scene.ppm");
  // The commands are joined with && so that a failing wmf2gd gives a nonzero status instead of
  // being hidden by the result of pngtopnm.
  ASSERT_EQ(std::system(("wmf2gd -t png --maxwidth=" + std::to_string(kWidth) + " --maxheight=" +
                         std::to_string(kHeight) + " -o '" + png + "' '" + path + "' 2>/dev/null && pngtopnm '" + png +
                         "' > '" + ppm + "' 2>/dev/null")
                            .c_str()),
            0);
  int width = 0, height = 0;
  const std::vector<uint8_t> pixels = ReadPpm(ppm, width, height);
  ASSERT_FALSE(pixels.empty());
  ASSERT_GT(width, 0);
  // Places well inside single-coloured parts of the scene, scaled to the
  // rendering's size.
  struct Spot {
    int x, y;
    COLORREF color;
  };
  const Spot spots[] = {
      {30, 10, RGB(0, 0, 220)},     // the blue rectangle
      {10, 87, RGB(0, 0, 220)},     // the filled band
      {72, 47, RGB(128, 128, 128)},  // the gray pie
  };
  for (const Spot& s : spots) {
    // The converter may choose a smaller size, so the spot is scaled. Multiplying before dividing
    // keeps the precision: width / kWidth alone would be 0 for a rendering narrower than the
    // scene.
    const int x = s.x * width / kWidth, y = s.y * height / kHeight;
    // The pixels are rows of three bytes in the order red, green, blue, without padding between
    // rows.
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 3];
    EXPECT_EQ(RGB(p[0], p[1], p[2]), s.color) << s.x << "," << s.y;
    // Our own playback has the same colour there.
    EXPECT_EQ(ref.direct.get(s.x, s.y) & 0xFFFFFF,
              static_cast<uint32_t>(GetBValue(s.color) | GetGValue(s.color) << 8 | GetRValue(s.color) << 16));
  }
}

}  // namespace
