/*
 * Builds metafiles and DIBs in memory with GDI calls, sends them through the engine's readers,
 * writers, scanners and player, and compares the results with known numbers. Small helpers make
 * the raw bytes, and the fixture wraps a stream around them for one read. Tests that read or write
 * a picture's record first open a session on a stream, because those calls are given just the
 * picture and take the stream from the session. A metafile put into a picture is usually left for
 * the picture to release, while a loose one is deleted by the test.
 */
#include <gtest/gtest.h>
#include <platform/gdi.h>
#include <platform/memory.h>
#include <platform/user.h>
#include <qndul50/colorreduce.h>
#include <qndul50/dib.h>
#include <qndul50/imagefiles.h>
#include <qndul50/memory.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "loader/flburst.h"
#include "metafile/metafile.h"
#include "render/scale.h"
#include "transdib/picture_writer.h"
#include "model/model.h"
#include "tests/file_fixture.h"

namespace {

Bytes EnhBits(HENHMETAFILE metafile) {
  // The first call has no buffer and just returns the size; the second fills a buffer of that
  // size. The handle stays with the caller, who still has to delete it.
  Bytes bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
  GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data());
  return bytes;
}

// A Windows metafile that draws one rectangle.
Bytes WindowsMetafile() {
  HDC dc = CreateMetaFileA(nullptr);
  Rectangle(dc, 0, 0, 100, 50);
  HMETAFILE metafile = CloseMetaFile(dc);
  Bytes bytes(GetMetaFileBitsEx(metafile, 0, nullptr));
  GetMetaFileBitsEx(metafile, static_cast<UINT>(bytes.size()), bytes.data());
  DeleteMetaFile(metafile);
  return bytes;
}

// Stores the low byte first, as metafile headers need: 1440 is 0x05A0 and becomes A0 05. Bits
// above the sixteenth are dropped, and two bytes must exist at the position.
void Le16(Bytes& b, size_t at, int v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

Bytes Placeable(int right, int bottom, int units) {
  Bytes header(22, 0);
  header[0] = 0xD7;
  header[1] = 0xCD;
  header[2] = 0xC6;
  header[3] = 0x9A;
  Le16(header, 10, right);
  Le16(header, 12, bottom);
  Le16(header, 14, units);
  // The checksum is computed from the header bytes, so it must come after the other fields; a
  // field changed later would no longer match it.
  Le16(header, 20, QndPlaceableChecksum(header.data()));
  return Concat({header, WindowsMetafile()});
}

// An enhanced metafile of 8-bit strips of the given heights, one under the other.
HENHMETAFILE Strips(const std::vector<std::pair<LONG, LONG>>& strips, LONG width) {
  const RECT frame{0, 0, 5000, 5000};
  HDC dc = CreateEnhMetaFileA(0, nullptr, &frame, nullptr);
  LONG y = 0;
  // Strip one is filled with byte 1, strip two with 2 and so on, so a single pixel tells which
  // strip it came from.
  int shade = 1;
  for (auto [height, bits] : strips) {
    bxPackedDib dib = bxCreateDib(bits, width, height);
    // A row of width 640 takes 640 bytes at 8 bits and 1920 at 24. The division comes first, so a
    // depth below 8 would give zero bytes and leave the strip unfilled.
    for (LONG row = 0; row < height; ++row) std::memset(bxDibXY(dib, 0, row), shade, static_cast<size_t>(bits / 8 * width));
    auto* info = static_cast<BITMAPINFO*>(dib);
    // A packed DIB begins with its header and colour table, so the block doubles as the
    // BITMAPINFO. The metafile record keeps its own copy of the bits, which is why the block can
    // be freed right after.
    StretchDIBits(dc, 0, y, width, height, 0, 0, width, height, bxDibXY(dib, 0, 0), info, DIB_RGB_COLORS, SRCCOPY);
    bxFreeDibBlock(dib);
    y += height;
    ++shade;
  }
  return CloseEnhMetaFile(dc);
}

class MetafileTest : public FileTest {
 protected:
  // The stream lives just for this call, so the metafile handed back must not depend on it. The
  // count passed is 0, which demands no particular size; FormsAndDamage calls the reader directly
  // to state one. A null name means the title is not wanted.
  LONG Read(const Bytes& bytes, HENHMETAFILE* metafile, LPSTR name = nullptr) {
    MemStream s(bytes);
    return mfReadMetafile(s.handle(), metafile, 0, name, nullptr);
  }
};

// Frames are measured in hundredths of a millimetre. 2880 units at 1440 per inch are 2 inches, so
// 5080; 1440 units are 1 inch, so 2540. The slack of one allows for rounding.
TEST_F(MetafileTest, PlaceableFrameFollowsItsUnitsPerInch) {
  HENHMETAFILE metafile = 0;
  ASSERT_EQ(Read(Placeable(2880, 1440, 1440), &metafile), 0);
  ENHMETAHEADER header{};
  ASSERT_NE(GetEnhMetaFileHeader(metafile, sizeof header, &header), 0u);
  EXPECT_NEAR(header.rclFrame.right - header.rclFrame.left, 5080, 1);
  EXPECT_NEAR(header.rclFrame.bottom - header.rclFrame.top, 2540, 1);
  DeleteEnhMetaFile(metafile);
}

TEST_F(MetafileTest, FormsAndDamage) {
  const RECT frame{0, 0, 1000, 1000};
  HDC dc = CreateEnhMetaFileA(0, nullptr, &frame, "Drawer\0Sunset over the bay and more words\0");
  Ellipse(dc, 0, 0, 20, 20);
  HENHMETAFILE source = CloseEnhMetaFile(dc);
  const Bytes enhanced = EnhBits(source);
  DeleteEnhMetaFile(source);

  HENHMETAFILE metafile = 0;
  // The buffer holds 25 characters and a terminator. The title is the second string of the
  // description and is longer, so it must arrive cut after "and m".
  CHAR name[26] = {};
  ASSERT_EQ(Read(enhanced, &metafile, name), 0);
  EXPECT_EQ(EnhBits(metafile), enhanced);
  EXPECT_STREQ(name, "Sunset over the bay and m");
  DeleteEnhMetaFile(metafile);

  ASSERT_EQ(Read(WindowsMetafile(), &metafile), 0);
  DeleteEnhMetaFile(metafile);

  struct Case {
    Bytes bytes;
    LONG expected;
  };
  Bytes truncated = enhanced;
  // Sixty bytes still include the signature at offset 40 but break off inside the header, so
  // checking the signature alone would not be enough to refuse them.
  truncated.resize(60);
  const Case damaged[] = {{{1, 2, 3}, 2202}, {Text("not a metafile at all"), 2202}, {truncated, 2202}};
  for (const Case& c : damaged) {
    // Cleared because the successful read above left an old value here; a handle found after a
    // failed read must have come from that read.
    metafile = 0;
    EXPECT_EQ(Read(c.bytes, &metafile), c.expected);
    EXPECT_EQ(metafile, HENHMETAFILE{});
  }
  // More bytes asked for than the stream holds is a short read.
  MemStream s(enhanced);
  // The result differs from the 2202 given for damaged contents, so a caller can tell a stream
  // that ran out from bytes that are no metafile.
  EXPECT_EQ(mfReadMetafile(s.handle(), &metafile, static_cast<LONG>(enhanced.size()) + 10, nullptr, nullptr), 2000);
}

TEST_F(MetafileTest, RecordFieldsAndSeparateFiles) {
  const Bytes wmf = WindowsMetafile();
  // "MF" payload: frame fields and the Windows metafile bits, after a leading byte so it is not at position 0.
  Bytes record;
  // Record numbers go high byte first, the opposite of Le16: 2540 is 0x09EC and is stored as 09
  // EC.
  auto u16 = [&](int v) {
    record.push_back(static_cast<uint8_t>(v >> 8));
    record.push_back(static_cast<uint8_t>(v));
  };
  auto u32 = [&](uint32_t v) {
    u16(static_cast<int>(v >> 16));
    u16(static_cast<int>(v & 0xFFFF));
  };
  auto tag = [&](const char* t) { record.insert(record.end(), t, t + 4); };
  tag("SHMM");
  u16(8);
  tag("SHXE");
  u16(2540);
  tag("SHYE");
  u16(1270);
  tag("LOZZ");
  u32(3);
  tag("PRMF");
  u32(static_cast<uint32_t>(wmf.size()));
  record.insert(record.end(), wmf.begin(), wmf.end());
  tag("END ");
  Bytes file{0};
  // The length stands before the record, high byte first, and does not count its own four bytes.
  // Tags and numbers add 38 bytes to the metafile, so the whole file is 1 + 4 + 38 bytes plus the
  // metafile.
  file.push_back(static_cast<uint8_t>(record.size() >> 24));
  file.push_back(static_cast<uint8_t>(record.size() >> 16));
  file.push_back(static_cast<uint8_t>(record.size() >> 8));
  file.push_back(static_cast<uint8_t>(record.size()));
  file.insert(file.end(), record.begin(), record.end());
  MemStream s(file);
  session(s.handle());
  bxSetPos(s.handle(), 1, 0);
  auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
  ASSERT_EQ(mfReadMetafileRecord(picture), 0);
  ASSERT_NE(picture->metafile, HENHMETAFILE{});
  ENHMETAHEADER header{};
  GetEnhMetaFileHeader(picture->metafile, sizeof header, &header);
  // The width has to come from the SHXE field, since a plain Windows metafile carries no frame of
  // its own.
  EXPECT_NEAR(header.rclFrame.right - header.rclFrame.left, 2540, 1);
  // Stopping exactly at the end shows that the record was consumed through its end tag, leaving
  // the stream ready for whatever follows.
  EXPECT_EQ(s.position(), static_cast<LONG>(file.size()));

  // A separate metafile file is read whole, its name from the description.
  const RECT frame{0, 0, 500, 500};
  // The doubled backslashes put a literal backslash and 0 into the description instead of a zero
  // byte. This is the second form of separator the name reader has to split at, next to the real
  // zero byte in FormsAndDamage.
  HDC dc = CreateEnhMetaFileA(0, nullptr, &frame, "App\\0Logo\\0 tail\0");
  Rectangle(dc, 1, 1, 9, 9);
  HENHMETAFILE made = CloseEnhMetaFile(dc);
  MemStream separate(EnhBits(made));
  DeleteEnhMetaFile(made);
  session(separate.handle());
  ASSERT_EQ(mfReadMetafileRecord(picture), 0);
  EXPECT_STREQ(picture->name, "Logo");
  objFreeResource(&picture->head);
}

TEST_F(MetafileTest, WrittenRecordsReadBack) {
  for (BOOL older : {FALSE, TRUE}) {
    auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
    picture->frame = RECT{0, 0, 40, 30};
    const RECT frame{0, 0, 1000, 750};
    HDC dc = CreateEnhMetaFileA(0, nullptr, &frame, nullptr);
    Rectangle(dc, 0, 0, 30, 20);
    picture->metafile = CloseEnhMetaFile(dc);
    MemStream out;
    session(out.handle(), spFileSession::Kind::Save).olderFormatWrite = older;
    // The writer's length comes from its caller; a leading byte keeps the reader off position 0.
    bxLwrite(out.handle(), "X", 1);
    // The begin call records where the length belongs, and the end call needs that same value once
    // the record is written, so the two must enclose the writer.
    LONG start = 0;
    ASSERT_EQ(spBeginLength(out.handle(), &start), 0);
    ASSERT_EQ(mfWriteMetafileRecord(picture), 0);
    ASSERT_EQ(spEndLength(out.handle(), start), 0);
    const Bytes written = out.bytes();
    // Built from iterators so that zero bytes in the binary record do not end the string before
    // the tags are searched.
    const std::string text(written.begin(), written.end());
    EXPECT_EQ(text.find("SHMM") != std::string::npos, older == TRUE);
    EXPECT_EQ(text.find("EM") != std::string::npos, older == FALSE);
    MemStream in(written);
    session(in.handle());
    bxSetPos(in.handle(), 1, 0);
    auto* loaded = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
    ASSERT_EQ(mfReadMetafileRecord(loaded), 0) << older;
    EXPECT_NE(loaded->metafile, HENHMETAFILE{});
    objFreeResource(&loaded->head);

    MemStream placeable;
    ASSERT_EQ(mfWritePlaceable(picture, placeable.handle()), 0);
    const Bytes file = placeable.bytes();
    ASSERT_GT(file.size(), 22u);
    EXPECT_EQ(file[0], 0xD7);
    // The units per inch are stored low byte first: E8 03 is 0x03E8, or 1000.
    EXPECT_EQ(file[14] | file[15] << 8, 1000);
    EXPECT_EQ(file[20] | file[21] << 8, QndPlaceableChecksum(file.data()));
    HENHMETAFILE back = 0;
    EXPECT_EQ(Read(file, &back), 0);
    DeleteEnhMetaFile(back);
    objFreeResource(&picture->head);
  }
  auto* empty = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
  MemStream none;
  // A picture that was given no metafile is refused with a code of its own by each of the two
  // calls.
  EXPECT_EQ(mfWritePlaceable(empty, none.handle()), 2101);
  EXPECT_EQ(mfImportPicture(empty), 2012);
  objFreeResource(&empty->head);
}

TEST_F(MetafileTest, BitmapStripsBecomeOneDib) {
  HENHMETAFILE three = Strips({{100, 8}, {100, 8}, {100, 8}}, 640);
  BITMAPINFOHEADER header{};
  EXPECT_NE(emfSingleBitmap(three, &header, FALSE), nullptr);
  // Three strips of 100 rows add up to 300. The header is filled in even though the last argument
  // asks for no DIB to be built.
  EXPECT_EQ(header.biHeight, 300);
  bxPackedDib dib = emfSingleBitmap(three, nullptr, TRUE);
  ASSERT_NE(dib, nullptr);
  BITMAPINFOHEADER info{};
  ASSERT_TRUE(bxDibInfo(dib, &info));
  EXPECT_EQ(info.biWidth, 640);
  EXPECT_EQ(info.biHeight, 300);
  EXPECT_EQ(info.biBitCount, 8);
  // Rows count from the bottom, as DIBs store them. The first strip fills rows 200 to 299, the
  // second 100 to 199 and the third 0 to 99, so the shades read 1, 2 and 3 from the top down.
  EXPECT_EQ(*bxDibXY(dib, 0, 299), 1);  // the first strip on top
  EXPECT_EQ(*bxDibXY(dib, 0, 150), 2);
  EXPECT_EQ(*bxDibXY(dib, 0, 0), 3);
  bxFreeDibBlock(dib);

  // As a picture's media the strips become its DIB and its size.
  auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
  picture->metafile = three;
  // The picture owns the metafile by now. Loading swaps it for the DIB and clears the handle, so
  // the test must not delete it again.
  ASSERT_EQ(flbLoadMetafileMedia(picture), 0);
  EXPECT_EQ(picture->metafile, HENHMETAFILE{});
  EXPECT_NE(picture->dib, HGLOBAL{});
  EXPECT_EQ(picture->state.kind, media_kind::kDib);
  EXPECT_EQ(picture->frame.bottom, 300);
  objFreeResource(&picture->head);

  // The widths agree, but the last strip has 24 bits per pixel instead of 8, and one DIB cannot
  // hold both depths.
  HENHMETAFILE mixed = Strips({{100, 8}, {100, 8}, {100, 8}, {100, 24}}, 640);
  EXPECT_EQ(emfSingleBitmap(mixed, nullptr, FALSE), nullptr);
  DeleteEnhMetaFile(mixed);

  // A drawing besides the strips keeps the metafile; as a presentation's
  // picture its size is taken from the header and scaled to the presentation.
  const RECT frame{0, 0, 100, 100};
  HDC dc = CreateEnhMetaFileA(0, nullptr, &frame, nullptr);
  Rectangle(dc, 0, 0, 5, 5);
  HENHMETAFILE drawn = CloseEnhMetaFile(dc);
  EXPECT_EQ(emfSingleBitmap(drawn, nullptr, FALSE), nullptr);
  qxPresentation* owner = objNewPresentation();
  ASSERT_NE(owner, nullptr);
  auto* kept = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
  kept->head.presentation = owner;
  kept->metafile = drawn;
  // This marker says that no rectangle is stored yet, which makes the loader derive the size from
  // the metafile header.
  kept->frame.left = kUnsetShadow;
  ASSERT_EQ(flbLoadMetafileMedia(kept), 0);
  EXPECT_EQ(kept->metafile, drawn);
  EXPECT_GT(kept->frame.right, 0);
  EXPECT_NE(kept->frameCopy.left, kUnsetShadow) << "the stored rectangle is made anew at the presentation's scale";
  // The picture points to its presentation, so it is released before the presentation is disposed
  // of.
  objFreeResource(&kept->head);
  objDisposePresentation(owner);
  EXPECT_EQ(emfRecordClass(EMR_STRETCHDIBITS), emf_class::kDrawing);
  EXPECT_EQ(emfRecordClass(EMR_SELECTOBJECT), emf_class::kSelection);
  EXPECT_EQ(emfRecordClass(EMR_CREATEPEN), emf_class::kCreation);
  EXPECT_EQ(emfRecordClass(EMR_SETMAPMODE), emf_class::kSetup);
  EXPECT_EQ(emfRecordClass(200), emf_class::kOther);
}

TEST_F(MetafileTest, DibPayloadForThePreviousVersion) {
  // An 8-bit DIB of 16 colours, 4 by 2 pixels.
  const size_t size = sizeof(BITMAPINFOHEADER) + 16 * sizeof(RGBQUAD) + 2 * 4;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  bxPackedDib dib = GlobalLock(block);
  auto* header = static_cast<BITMAPINFOHEADER*>(dib);
  *header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 4, 2, 1, 8, BI_RGB, 8, 0, 0, 16, 0};
  // The colour count must come from the header's 16 used colours, not from the 256 that 8 bits per
  // pixel could address; the block has room for just 16.
  ASSERT_EQ(bxDibNumColors(dib), 16);
  *bxDibXY(dib, 0, 0) = 7;
  EXPECT_EQ(gfxDibMarkCheck(dib), -1);
  for (BOOL older : {FALSE, TRUE}) {
    MemStream out;
    session(out.handle(), spFileSession::Kind::Save).olderFormatWrite = older;
    ASSERT_EQ(spWriteDib(out.handle(), dib), 0);
    // The older format pads the colour table to 256 entries. The sizes are 14 + 40 + 64 + 8 = 126
    // bytes for the current format and 14 + 40 + 1024 + 8 = 1086 for the older one.
    const Bytes file = out.bytes();
    // File header, DIB header, colour table, 8 bytes of pixels.
    EXPECT_EQ(file.size(), 14u + 40 + (older ? 256 : 16) * 4 + 8) << older;
    MemStream in(file);
    bxPackedDib back = bxReadDIBEx(in.handle(), FALSE);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(*bxDibXY(back, 0, 0), 7);
    bxFreeDibBlock(back);
  }
  header->biClrImportant = 1;
  EXPECT_EQ(gfxDibMarkCheck(dib), 0);
  bxFreeDibBlock(dib);
}

TEST_F(MetafileTest, PlayedWithThePicturesColourSubstitutions) {
  const RECT frame{0, 0, 1000, 1000};
  HDC recorder = CreateEnhMetaFileA(0, nullptr, &frame, nullptr);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(recorder, red);
  Rectangle(recorder, 0, 0, 40, 40);
  SelectObject(recorder, old);
  DeleteObject(red);
  auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
  picture->metafile = CloseEnhMetaFile(recorder);

  auto play = [&] {
    HDC screen = GetDC(0);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen rather than from the new memory context, which still holds a monochrome
    // bitmap and would yield a monochrome one without the colours to be compared.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 40);
    ReleaseDC(0, screen);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    const RECT target{0, 0, 40, 40};
    emfPlayPicture(dc, &target, picture);
    const COLORREF centre = GetPixel(dc, 20, 20);
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return centre;
  };
  EXPECT_EQ(play(), RGB(255, 0, 0));
  auto* entries = static_cast<qxColorEntry*>(bxNewPtrN(sizeof(qxColorEntry)));
  entries[0].firstColor = qxColor{255, 0, 0, 0};
  entries[0].replacement = qxColor{0, 128, 0, 0};
  picture->colorEntries = entries;
  picture->colorCount = 1;
  // The same metafile now plays green, so the substitution happens during playback and the
  // recorded brush stays red. The entry array is left to the picture; the test does not free it.
  EXPECT_EQ(play(), RGB(0, 128, 0));
  objFreeResource(&picture->head);
}


// The histogram's palette holds a colour when one entry lies within the
// 5-5-5 cell around it.
bool PaletteHolds(HPALETTE palette, COLORREF colour) {
  PALETTEENTRY entries[256]{};
  const UINT n = GetPaletteEntries(palette, 0, 256, entries);
  // Just the n entries actually copied are searched, or the zeroed rest would match black. A red
  // of 255 accepts 247 but not 246. Bytes widen to int, so a negative difference is handled by
  // abs.
  return std::any_of(entries, entries + n, [colour](const PALETTEENTRY& e) {
    return std::abs(e.peRed - GetRValue(colour)) <= 8 && std::abs(e.peGreen - GetGValue(colour)) <= 8 &&
           std::abs(e.peBlue - GetBValue(colour)) <= 8;
  });
}

TEST_F(MetafileTest, CollectsThePenBrushAndBitmapColours) {
  const RECT frame{0, 0, 1000, 1000};
  HDC recorder = CreateEnhMetaFileA(0, nullptr, &frame, nullptr);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  HGDIOBJ oldPen = SelectObject(recorder, pen);
  HGDIOBJ oldBrush = SelectObject(recorder, brush);
  Rectangle(recorder, 0, 0, 40, 40);
  SelectObject(recorder, oldPen);
  SelectObject(recorder, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
  bxPackedDib green = bxCreateDib(24, 4, 4);
  for (LONG row = 0; row < 4; ++row)
    for (LONG x = 0; x < 4; ++x) bxDibXY(green, x, row)[1] = 255;
  StretchDIBits(recorder, 50, 0, 4, 4, 0, 0, 4, 4, bxDibXY(green, 0, 0), static_cast<BITMAPINFO*>(green),
                DIB_RGB_COLORS, SRCCOPY);
  bxFreeDibBlock(green);
  auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
  picture->metafile = CloseEnhMetaFile(recorder);

  bxColorReduce* context = bxStartColorReduce();
  emfCollectColors(picture, context);
  // Red from the pen, blue from the brush and green from the bitmap make three. The count is taken
  // before the context is ended.
  EXPECT_EQ(bxEstimateColorReduce(context, 1), 3);
  const HPALETTE palette = bxEndColorReduce(context, 236);
  ASSERT_NE(palette, HPALETTE{});
  EXPECT_TRUE(PaletteHolds(palette, RGB(255, 0, 0)));
  EXPECT_TRUE(PaletteHolds(palette, RGB(0, 0, 255)));
  EXPECT_TRUE(PaletteHolds(palette, RGB(0, 255, 0)));
  DeleteObject(palette);
  objFreeResource(&picture->head);
}

TEST_F(MetafileTest, NothingToCollectAddsNothing) {
  const RECT frame{0, 0, 1000, 1000};
  auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
  // One context serves all the cases, so a colour added by an earlier step would also show up in
  // the later counts.
  bxColorReduce* context = bxStartColorReduce();
  emfCollectColors(picture, context);
  EXPECT_EQ(bxEstimateColorReduce(context, 1), 0);
  picture->metafile = CloseEnhMetaFile(CreateEnhMetaFileA(0, nullptr, &frame, nullptr));
  emfCollectColors(picture, context);
  EXPECT_EQ(bxEstimateColorReduce(context, 1), 0);
  // Deleted by hand because the field is about to be overwritten with the next metafile.
  DeleteEnhMetaFile(picture->metafile);
  // A null pen and a hollow brush paint nothing.
  HDC recorder = CreateEnhMetaFileA(0, nullptr, &frame, nullptr);
  SelectObject(recorder, GetStockObject(NULL_PEN));
  SelectObject(recorder, GetStockObject(NULL_BRUSH));
  Rectangle(recorder, 0, 0, 40, 40);
  picture->metafile = CloseEnhMetaFile(recorder);
  emfCollectColors(picture, context);
  EXPECT_EQ(bxEstimateColorReduce(context, 1), 0);
  // Collecting without a context has to be tolerated as well.
  emfCollectColors(picture, nullptr);
  bxEndColorReduce(context, 0);
  objFreeResource(&picture->head);
}
}  // namespace

namespace {

TEST_F(MetafileTest, PictureDibWrittenAsItsRecord) {
  auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
  MemStream none;
  session(none.handle(), spFileSession::Kind::Save);
  EXPECT_EQ(spWritePicture(nullptr), 2200);

  bxPackedDib dib = bxCreateDib(24, 3, 2);
  *bxDibXY(dib, 0, 1) = 99;
  // The picture stores the memory handle, not the pointer. bxCreateDib returned the block locked,
  // so that lock is given back before the writer takes over.
  picture->dib = GlobalHandle(dib);
  GlobalUnlock(picture->dib);
  MemStream out;
  session(out.handle(), spFileSession::Kind::Save);
  ASSERT_EQ(spWritePicture(picture), 0);
  const Bytes written = out.bytes();
  // Guards the iterator steps below, which cut four bytes from either end.
  ASSERT_GT(written.size(), 12u);
  EXPECT_EQ(std::string(written.begin(), written.begin() + 4), "DBBM");
  EXPECT_EQ(std::string(written.end() - 4, written.end()), "END ");
  // The payload reads back through the media loader's DIB reader.
  MemStream in(Bytes(written.begin() + 4, written.end() - 4));
  session(in.handle());
  HGLOBAL back = 0;
  ASSERT_EQ(flbReadDib(in.handle(), &back), 0);
  void* bits = GlobalLock(back);
  BITMAPINFOHEADER info{};
  ASSERT_TRUE(bxDibInfo(bits, &info));
  EXPECT_EQ(info.biWidth, 3);
  // Three 24-bit pixels need 9 bytes, padded to 12 per row. A pixel in the second row therefore
  // also proves that the padding survived the trip.
  EXPECT_EQ(*bxDibXY(bits, 0, 1), 99);
  GlobalUnlock(back);
  GlobalFree(back);
  objFreeResource(&picture->head);
}

}  // namespace
