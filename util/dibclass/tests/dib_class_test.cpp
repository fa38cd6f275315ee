// The DIB class: the packed stream record, archives, copies, colour-table
// edits and scaling.
#include <platform/afx/gdi_objects.h>
#include <platform/gdi.h>
#include <qndul50/compress.h>
#include <qndul50/dib.h>
#include <qndul50/dibclass.h>
#include <qndul50/streams.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// An 8-bit picture of the given size with a grey colour table and varied pixels.
bxCDib eightBit(LONG width, LONG height) {
  // Pixel (x, y) has the value x * 7 + y * 3 cut to a byte, with y counted from the bottom row.
  // Since table entry i is grey i, that value is both the index and the shade: (3, 2) is 27.
  bxPackedDib dib = bxCreateDib(8, width, height);
  auto* table = static_cast<RGBQUAD*>(bxDibPalettePtr(dib));
  for (int i = 0; i < 256; ++i) table[i] = {BYTE(i), BYTE(i), BYTE(i), 0};
  for (LONG y = 0; y < height; ++y)
    for (LONG x = 0; x < width; ++x) *bxDibXY(dib, x, y) = static_cast<BYTE>(x * 7 + y * 3);
  bxCDib object;
  // Attach wants the handle of the global block, while the creating call gave a pointer into it.
  // After that the object holds the block and it is not freed here.
  HGLOBAL block = GlobalHandle(dib);
  // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function that returns
  // void.
  EXPECT_TRUE(object.Attach(block, 0));
  return object;
}

// Every call opens a new stream, which the caller has to close with bxClose.
LONG memoryStream() { return bxOpenMemFileEx(nullptr, BXF_READWRITE | BXF_CREATE, 0); }

TEST(DibRecord, RoundTripsPlainAndPacked) {
  bxCDib picture = eightBit(33, 17);
  for (LONG packed : {0, 1}) {
    SCOPED_TRACE(packed);
    LONG stream = memoryStream();
    const char lead[] = "lead";
    // Four bytes in front move the record away from position 0, so a reader or writer that mixed
    // up stream offsets with record offsets would fail.
    bxLwrite(stream, lead, 4);
    ASSERT_TRUE(picture.WriteToStream(stream, packed));
    // The writer ends just behind the record header, not behind the picture. A caller who wants to
    // append something must seek to the end first.
    EXPECT_EQ(bxGetPos(stream), 4 + BXDIB_RECORD_SIZE);

    bxSetPos(stream, 4, 0);
    bxDibStreamHeader header;
    ASSERT_TRUE(bxCDib::ReadStreamHeader(stream, &header));
    EXPECT_EQ(header.packed, static_cast<DWORD>(packed));
    EXPECT_EQ(header.pictureSize, picture.GetSize());
    // The stored length covers the record header as well as the data, so it reaches from the
    // record's start to the end of the stream.
    EXPECT_EQ(static_cast<LONG>(header.length), bxGetSize(stream) - 4);
    if (packed) {
      // Holds although length includes the header and pictureSize does not, so packing has to save
      // more than the header costs.
      EXPECT_LT(header.length, header.pictureSize);
    }

    // Reading the header moved the position, and ReadFromStream expects to start at the record's
    // first byte.
    bxSetPos(stream, 4, 0);
    bxCDib back;
    ASSERT_TRUE(back.ReadFromStream(stream));
    EXPECT_TRUE(back == picture);
    EXPECT_EQ(back.GetNumColors(), 256);
    bxClose(stream, nullptr);
  }
}

TEST(DibRecord, ReadsTheSixteenByteLayout) {
  bxCDib picture = eightBit(5, 3);
  LONG stream = memoryStream();
  const DWORD size = picture.GetSize();
  // In this layout the three numbers start at 4 and the picture at 16, whereas the record patched
  // in the damage test below has its picture at 14.
  BYTE header[16] = {'b', 'x', 7, 0};
  // The data is not packed, so the total length is simply the 16 header bytes plus the picture.
  const DWORD fields[3] = {0, 16 + size, size};
  // Field f goes to offset 4 + 4 * f, low byte first: the packed flag at 4, the length at 8, the
  // picture size at 12.
  for (int f = 0; f < 3; ++f)
    for (int i = 0; i < 4; ++i) header[4 + 4 * f + i] = static_cast<BYTE>(fields[f] >> (8 * i));
  bxLwrite(stream, header, 16);
  bxLwrite(stream, picture.GetDib(), static_cast<LONG>(size));
  bxSetPos(stream, 0, 0);
  bxCDib back;
  ASSERT_TRUE(back.ReadFromStream(stream));
  EXPECT_TRUE(back == picture);
  bxClose(stream, nullptr);
}

TEST(DibRecord, DamagedRecordsLeaveTheStreamWhereItWas) {
  bxCDib picture = eightBit(5, 3);
  LONG stream = memoryStream();
  // Creates a valid record whose bytes are then overwritten in place. The damages build on one
  // another, so their order matters.
  picture.WriteToStream(stream, 0);
  // A picture size beyond the stream, then one whose bytes are no picture.
  const BYTE huge[4] = {0xFF, 0xFF, 0xFF, 0x7F};
  // The picture size is the last field of the record header, at bytes 10 to 13.
  bxSetPos(stream, 10, 0);
  bxLwrite(stream, huge, 4);
  bxSetPos(stream, 0, 0);
  bxCDib back;
  EXPECT_FALSE(back.ReadFromStream(stream));
  // A refused read puts the position back to the record's start, so the caller can try something
  // else on the same bytes.
  EXPECT_EQ(bxGetPos(stream), 0);
  // Restores the true size so that only the next damage remains. Two bytes are enough, as this
  // small picture is far below 65536 bytes.
  const BYTE size[4] = {static_cast<BYTE>(picture.GetSize()), static_cast<BYTE>(picture.GetSize() >> 8), 0, 0};
  bxSetPos(stream, 10, 0);
  bxLwrite(stream, size, 4);
  const BYTE bad[4] = {99, 0, 0, 0};
  // The size just written ended at 14, so these bytes replace the first field of the picture, its
  // header size, and 99 is not an accepted one.
  bxLwrite(stream, bad, 4);
  bxSetPos(stream, 0, 0);
  EXPECT_FALSE(back.ReadFromStream(stream));
  EXPECT_EQ(bxGetPos(stream), 0);
  // A header of the in-memory reference form would make file bytes pointers.
  const BYTE reference[4] = {static_cast<BYTE>(BX_DIBREF_SIZE), 0, 0, 0};
  // Only the header size at 14 changes again, this time to a value that does have a meaning in
  // memory but must not be taken from a stream.
  bxSetPos(stream, 14, 0);
  bxLwrite(stream, reference, 4);
  bxSetPos(stream, 0, 0);
  EXPECT_FALSE(back.ReadFromStream(stream));
  EXPECT_EQ(bxGetPos(stream), 0);
  // One object went through all three refusals, so this shows that none of them left a picture
  // behind.
  EXPECT_EQ(back.GetHandle(), 0u);
  bxClose(stream, nullptr);
}

TEST(DibRecord, ABmpFileInAStreamIsReadToo) {
  bxCDib picture = eightBit(6, 4);
  LONG stream = memoryStream();
  // This writes a BMP file with no record header around it; ReadFromStream must accept both forms.
  ASSERT_TRUE(bxWriteDIB(stream, picture.GetDib()));
  const char tail[] = "tail";
  // With bytes following the picture, the position check can tell a reader that stops after the
  // pixels from one that runs to the end.
  bxLwrite(stream, tail, 4);
  bxSetPos(stream, 0, 0);
  bxCDib back;
  ASSERT_TRUE(back.ReadFromStream(stream));
  EXPECT_TRUE(back == picture);
  // Nothing beyond the pixels was read.
  EXPECT_EQ(bxGetPos(stream), bxGetSize(stream) - 4);
  bxClose(stream, nullptr);
}

TEST(DibClass, SerializesThroughAnArchive) {
  bxCDib picture = eightBit(9, 4);
  CMemFile memory;
  {
    // The scope ends the archive, whose destructor flushes its buffer into the memory file.
    // Rewinding and loading before that could miss data.
    CArchive store(&memory, CArchive::store);
    picture.Serialize(store);
  }
  memory.SeekToBegin();
  bxCDib back;
  {
    CArchive load(&memory, CArchive::load);
    back.Serialize(load);
  }
  EXPECT_TRUE(back == picture);

  // A length beyond the bytes that follow throws.
  CMemFile damaged;
  {
    CArchive store(&damaged, CArchive::store);
    // The archive form begins with a byte count. This one promises 0x7FFFFFFF bytes while only two
    // follow.
    store << DWORD{0x7FFFFFFF};
    store.Write("BM", 2);
  }
  damaged.SeekToBegin();
  CArchive load(&damaged, CArchive::load);
  bxCDib none;
  EXPECT_THROW(none.Serialize(load), CArchiveException);
  EXPECT_EQ(none.GetHandle(), 0u);
}

TEST(DibClass, CopiesCompareAndAttach) {
  bxCDib picture = eightBit(4, 4);
  bxCDib copy(picture);
  EXPECT_TRUE(copy == picture);
  // Different handles show that the copy has its own block, which is why changing one of its
  // pixels below leaves the original alone.
  EXPECT_NE(copy.GetHandle(), picture.GetHandle());
  *bxDibXY(copy.GetDib(), 0, 0) ^= 1;
  EXPECT_TRUE(copy != picture);
  bxCDib empty;
  // Assigning an empty object drops the picture held before; the handle becomes 0.
  copy = empty;
  EXPECT_EQ(copy.GetHandle(), 0u);

  HGLOBAL other = GlobalAlloc(GPTR, 64);
  // The block is zeroed, so its header size is 0 and it is no picture. A refused Attach does not
  // take the block over, and the test frees it itself.
  EXPECT_FALSE(picture.Attach(other, 0));
  EXPECT_FALSE(empty.Attach(0, 0));
  GlobalFree(other);
  EXPECT_FALSE(empty.SetFromMemory("x", 0));
  // Columns run from 0 to 3, so x = 4 is the first one outside and yields null instead of an
  // address in the row's padding or the next row.
  EXPECT_EQ(bxCDib::PixelAddress(picture.GetDib(), 4, 0), nullptr);
  EXPECT_EQ(bxCDib::PixelAddress(picture.GetDib(), 3, 3), bxDibXY(picture.GetDib(), 3, 3));
}

TEST(DibClass, ColourTableEntries) {
  bxCDib picture = eightBit(2, 2);
  // Valid indices are 0 to 255; both neighbours of that range must be refused without touching the
  // table.
  EXPECT_FALSE(picture.SetColorEntry(256, RGB(1, 2, 3)));
  EXPECT_FALSE(picture.SetColorEntry(-1, RGB(1, 2, 3)));
  EXPECT_TRUE(picture.SetColorEntry(255, RGB(10, 20, 30)));
  EXPECT_EQ(picture.FindColorEntry(RGB(10, 20, 30)), 255);
  EXPECT_TRUE(picture.ReplaceColorEntry(RGB(10, 20, 30), RGB(40, 50, 60)));
  EXPECT_EQ(picture.FindColorEntry(RGB(10, 20, 30)), -1);
  // The colour was replaced just before, so there is no entry left to change and the call reports
  // failure.
  EXPECT_FALSE(picture.ReplaceColorEntry(RGB(10, 20, 30), RGB(0, 0, 0)));

  // A core header's table holds three-byte triples.
  const BYTE core[] = {12, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0,  // header: 1 x 1, 1 bit
                       0x30, 0x20, 0x10, 0x60, 0x50, 0x40,    // blue, green, red triples
                       0x80, 0, 0, 0};
  bxCDib small;
  ASSERT_TRUE(small.SetFromMemory(core, sizeof core));
  EXPECT_EQ(small.GetNumColors(), 2);
  // Entry 1 is stored as 0x60, 0x50, 0x40, that is blue first, which reads as RGB(0x40, 0x50,
  // 0x60).
  EXPECT_EQ(small.FindColorEntry(RGB(0x40, 0x50, 0x60)), 1);
  EXPECT_EQ(small.GetDimensions().cx, 1);
  EXPECT_TRUE(small.SetColorEntry(0, RGB(1, 2, 3)));
  // The table starts right after the 12 header bytes and blue comes first, so byte 12 is the 3 of
  // RGB(1, 2, 3).
  EXPECT_EQ(static_cast<const BYTE*>(small.GetDib())[12], 3);
  // Byte 15 is the blue of entry 1. Writing entry 0 as four bytes instead of three would have
  // overwritten it.
  EXPECT_EQ(static_cast<const BYTE*>(small.GetDib())[15], 0x60);
}

TEST(DibClass, StretchToKeepsTheProportions) {
  bxCDib picture = eightBit(400, 400);
  ASSERT_TRUE(picture.StretchTo(200, 100));
  // The box allows factors of 200 / 400 and 100 / 400; the smaller, a quarter, applies to both
  // sides and gives 100 x 100.
  EXPECT_EQ(picture.GetDimensions().cx, 100);
  EXPECT_EQ(picture.GetDimensions().cy, 100);
  // The block must fit the reduced picture exactly, with no surplus from the 400 x 400 one.
  EXPECT_EQ(picture.GetSize(), static_cast<DWORD>(GlobalSize(picture.GetHandle())));
  bxCDib empty;
  EXPECT_FALSE(empty.StretchTo(10, 10));
}

TEST(DibClass, MapToPaletteMovesPixelsToTheNearestColours) {
  bxCDib picture = eightBit(8, 2);
  PALETTEENTRY two[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
  // LOGPALETTE already contains one entry, so the buffer is one entry larger than needed.
  std::vector<BYTE> raw(sizeof(LOGPALETTE) + sizeof two);
  auto* log = reinterpret_cast<LOGPALETTE*>(raw.data());
  log->palVersion = 0x300;
  log->palNumEntries = 2;
  std::memcpy(log->palPalEntry, two, sizeof two);
  HPALETTE palette = CreatePalette(log);
  ASSERT_TRUE(picture.MapToPalette(palette));
  // The palette goes before the checks, so the picture must have its own copy of the colours.
  DeleteObject(palette);
  const auto* table = static_cast<const RGBQUAD*>(bxDibPalettePtr(picture.GetDib()));
  EXPECT_EQ(table[1].rgbRed, 255);
  // The palette ends after entry 1; the rest of the table is black rather than the old greys.
  EXPECT_EQ(table[2].rgbRed, 0);
  for (LONG x = 0; x < 8; ++x) {
    // Grey in row 1 runs from 3 to 52, closer to black than to white, so index 0 is expected for
    // all eight pixels.
    const BYTE grey = static_cast<BYTE>(x * 7 + 3);
    EXPECT_EQ(*bxDibXY(picture.GetDib(), x, 1), grey < 128 ? 0 : 1) << x;
  }
}

TEST(DibClass, DrawsIntoADeviceContext) {
  bxCDib picture = eightBit(4, 3);
  HDC dc = CreateCompatibleDC(0);
  BITMAPINFO info{};
  // A positive height makes the section bottom-up like the picture, so its first byte belongs to
  // the bottom-left pixel.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 4, 3, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP target = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, 0, 0);
  HGDIOBJ old = SelectObject(dc, target);
  RECT where{0, 0, 4, 3};
  ASSERT_TRUE(picture.Draw(dc, &where, 0, nullptr));
  // Bottom-left pixel of both is grey x * 7 + y * 3 = 0; top-right is 21 + 6.
  const auto* rgb = static_cast<const BYTE*>(bits);
  EXPECT_EQ(rgb[0], 0);
  // Rows are 4 * 3 = 12 bytes without padding, so row 2, pixel 3 starts at 2 * 12 + 9 = 33.
  EXPECT_EQ(rgb[12 * 2 + 9], 27);

  bxCDib back;
  // GDI wants a bitmap out of the device context before its bits are fetched or it is deleted.
  SelectObject(dc, old);
  ASSERT_TRUE(back.CreateFromBitmap(target, 0, 0, 24));
  EXPECT_EQ(back.GetDimensions().cx, 4);
  EXPECT_EQ(bxDibXY(back.GetDib(), 3, 2)[0], 27);
  bxCDib empty;
  EXPECT_FALSE(empty.Draw(dc, &where, 0, nullptr));
  DeleteObject(target);
  DeleteDC(dc);
}

TEST(DibClass, TransparentBitmapsShowTheBackgroundColour) {
  HDC dc = CreateCompatibleDC(0);
  BITMAPINFO info{};
  // Two 24-bit pixels make 6 bytes, padded to 8; the array copied in below therefore has 8 bytes.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* sourceBits = nullptr;
  void* targetBits = nullptr;
  HBITMAP source = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &sourceBits, 0, 0);
  HBITMAP target = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &targetBits, 0, 0);
  const BYTE pixels[8] = {0, 0, 255, 10, 20, 30, 0, 0};  // red, then blue 10 green 20 red 30
  std::memcpy(sourceBits, pixels, sizeof pixels);
  HGDIOBJ old = SelectObject(dc, target);
  SetBkColor(dc, RGB(0, 255, 0));
  // The key colour is red, so the first pixel is replaced by the context's background and the
  // second is drawn as it is.
  ASSERT_TRUE(bxCDib::DrawTransparentBitmap(dc, 0, 0, source, RGB(255, 0, 0), 0, 0, 0, 0));
  const auto* out = static_cast<const BYTE*>(targetBits);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 255);  // the transparent red became the background green
  EXPECT_EQ(out[2], 0);
  EXPECT_EQ(out[3], 10);
  EXPECT_EQ(out[5], 30);
  SelectObject(dc, old);
  DeleteObject(source);
  DeleteObject(target);
  DeleteDC(dc);
}

TEST(DibFromBitmap, FrameworkBitmapObjects) {
  // Each value reads 0x00RRGGBB and rows go from the top: red, green, blue, then white, black,
  // grey.
  const DWORD pixels[2 * 3] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF, 0, 0x00808080};
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(3, 2, 1, 32, pixels));
  bxCDib dib;
  ASSERT_TRUE(dib.CreateFromBitmap(&bitmap, nullptr, 0, 24));
  EXPECT_EQ(dib.GetDimensions().cx, 3);
  EXPECT_EQ(dib.GetDimensions().cy, 2);
  // The top row of the bitmap is the last row of the picture.
  const BYTE* topLeft = bxDibXY(dib.GetDib(), 0, 1);
  // Byte 2 is red in the 24-bit layout, so the top-left pixel arrives as pure red with its
  // channels in order.
  EXPECT_EQ(topLeft[2], 0xFF);
  EXPECT_EQ(topLeft[0], 0x00);
  // The cast selects the overload for framework objects; a bare nullptr would not say which one is
  // meant.
  EXPECT_FALSE(dib.CreateFromBitmap(static_cast<CBitmap*>(nullptr), nullptr, 0, 24));
}

}  // namespace
