/*
 * Checks the tagged-record readers and writers against byte sequences held in memory streams. The
 * read tests build the bytes by hand, run flReadLL over a small table and compare the returned
 * code, the out words and the position. The write tests go the other way and compare the stream's
 * whole contents with the expected bytes, while the packed test and the array test write first and
 * then read back through the same handle. The caller's position and the stream's own position move
 * together, so a test that rewinds one also resets the other.
 */
#include <qndul50/compress.h>
#include <qndul50/memory.h>
#include <qndul50/streams.h>
#include <qndul50/tagged.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Makes a memory stream holding the bytes and rewinds it, so that reading starts at offset 0. The
// caller closes the handle.
LONG StreamOf(const Bytes& bytes) {
  LONG h = bxOpenMemFileEx(nullptr, 0x1002, 0);
  if (!bytes.empty()) bxLwrite(h, bytes.data(), static_cast<LONG>(bytes.size()));
  bxSetPos(h, 0, 0);
  return h;
}

Bytes Contents(LONG h) {
  LONG size = bxGetSize(h);
  Bytes out(size);
  // The position is saved and put back, so a test can look at the contents in the middle of a
  // sequence.
  LONG at = bxGetPos(h);
  bxSetPos(h, 0, 0);
  bxLread(h, out.data(), size);
  bxSetPos(h, at, 0);
  return out;
}

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Copies up to four tag characters and stops at the terminator. The rest of the tag stays zero, so
// "XY" gives 'X', 'Y', 0, 0.
flTagTable Entry(LONG code, DWORD type, const char* tag, BYTE flags = 0) {
  flTagTable e{code, type, {}, 0, flags};
  for (int i = 0; i < 4 && tag[i]; ++i) e.tag[i] = tag[i];
  return e;
}

// A table with one named entry and one "wd" entry.
std::vector<flTagTable> NamedAndWord() {
  // Entry 0 is not a record: its type field holds the index where the search starts, here 1. The
  // last entry, with code and type 0, ends the table.
  return {Entry(0, 1, ""), Entry(7, FLT_tg, "NAME"), Entry(9, FLT_wd, "XY"), Entry(0, 0, "")};
}

TEST(TaggedRead, SkipsUnknownNamedRecordByItsLength) {
  // The unknown record takes 4 + 4 + 3 = 11 bytes and the "wd" record 6, so the stream is 17 bytes
  // long.
  Bytes stream = Text("OTHR") + Bytes{3, 0, 0, 0, 'a', 'b', 'c'} + Text("wdXY") + Bytes{0x34, 0x12};
  LONG h = StreamOf(stream);
  auto table = NamedAndWord();
  LONG pos = 0;
  LONG out[4] = {};
  EXPECT_EQ(flReadLL(h, &pos, static_cast<LONG>(stream.size()), table.data(), out, sizeof out, 0), 9);
  // The value is a 16-bit word, so the comparison is limited to the low half of the out word.
  EXPECT_EQ(out[0] & 0xFFFF, 0x1234);
  EXPECT_EQ(pos, static_cast<LONG>(stream.size()));
  // The reader has stored the index of the entry it found, and the next search begins there.
  EXPECT_EQ(table[0].type, 2u);
  // At the limit.
  EXPECT_EQ(flReadLL(h, &pos, static_cast<LONG>(stream.size()), table.data(), out, sizeof out, 0), FL_NOMATCH);
  // The out word tells the two kinds of FL_NOMATCH apart: -1 for the end or an error, -2 further
  // down for a stop at an unknown record.
  EXPECT_EQ(out[0], -1);

  // With flag 2 the read stops after the record nobody asked for.
  bxSetPos(h, 0, 0);
  pos = 0;
  EXPECT_EQ(flReadLL(h, &pos, static_cast<LONG>(stream.size()), table.data(), out, sizeof out, FLR_STOP), FL_NOMATCH);
  EXPECT_EQ(out[0], -2);
  // The unknown record has still been skipped whole, so the next read starts at the "wd" record.
  EXPECT_EQ(pos, 11);
  // FLR_INDEX asks for the index in the table, 2, in place of the entry's code, 9.
  EXPECT_EQ(flReadLL(h, &pos, static_cast<LONG>(stream.size()), table.data(), out, sizeof out, FLR_INDEX), 2);
  bxClose(h, nullptr);
}

TEST(TaggedRead, NamedRecordGivesItsLengthAndEnd) {
  Bytes stream = Text("NAME") + Bytes{2, 0, 0, 0, 'h', 'i'};
  LONG h = StreamOf(stream);
  auto table = NamedAndWord();
  LONG pos = 0;
  LONG out[2] = {};
  EXPECT_EQ(flReadLL(h, &pos, 10, table.data(), out, 8, 0), 7);
  EXPECT_EQ(out[0], 2);
  // The second out word is the position where the body ends: 8 + 2 = 10.
  EXPECT_EQ(out[1], 10);
  // Reading stops in front of the body, which is left to the caller.
  EXPECT_EQ(pos, 8);
  bxClose(h, nullptr);
}

// Lengths that pass the limit, run negative or past the data end the read.
TEST(TaggedRead, BadLengthsEndWithAnError) {
  struct Case {
    const char* what;
    Bytes bytes;
    LONG limit;
  };
  // The limits cut the records at different points. In the first case the body would run from 8 to
  // 28 with a limit of 9. The huge length 0x7FFFFFFF added to position 8 does not fit a signed
  // 32-bit value, so a plain sum could not be compared with the limit. The table has no "psAB"
  // entry, so the last case is about skipping a text: its nine characters would end at 14, past 7.
  const Case cases[] = {
      {"named record past the limit", Text("NAME") + Bytes{20, 0, 0, 0, 'x'}, 9},
      {"skipped record past the limit", Text("OTHR") + Bytes{20, 0, 0, 0, 'x'}, 9},
      {"skipped record with a negative length", Text("OTHR") + Bytes{0xF0, 0xFF, 0xFF, 0xFF}, 8},
      {"skipped record with a huge length", Text("OTHR") + Bytes{0xFF, 0xFF, 0xFF, 0x7F}, 8},
      {"tag cut by the limit", Text("wdXY"), 3},
      {"value cut by the limit", Text("wdXY") + Bytes{1, 2}, 5},
      {"stream ends before the limit", Text("OTHR") + Bytes{1, 0}, 100},
      {"text longer than the limit", Text("psAB") + Bytes{9, 'a', 'b'}, 7},
  };
  for (const Case& c : cases) {
    LONG h = StreamOf(c.bytes);
    auto table = NamedAndWord();
    LONG pos = 0;
    LONG out[2] = {};
    EXPECT_EQ(flReadLL(h, &pos, c.limit, table.data(), out, 8, 0), FL_NOMATCH) << c.what;
    EXPECT_EQ(out[0], -1) << c.what;
    // Even after a failure the position must not lie beyond the limit.
    EXPECT_LE(pos, c.limit) << c.what;
    bxClose(h, nullptr);
  }
}

TEST(TaggedRead, ValuesByType) {
  struct Case {
    DWORD type;
    Bytes value;
    BYTE flags;
    std::vector<LONG> expected;  // the out words
  };
  // Coordinates are 16-bit and sign-extended, so FC FF becomes -4, while a byte is not: 0x80 stays
  // 128. With FLF_SWAP the bytes are big-endian. A swapped FLT_PT also changes the order of its
  // coordinates, 7 and 9 coming out as 9 and 7, whereas a swapped FLT_RC keeps its order. FLT_CL
  // puts its first word in the low half: 01 02 03 04 gives 0x03040102.
  const Case cases[] = {
      {FLT_rc, {0xFF, 0xFF, 2, 0, 3, 0, 0xFC, 0xFF}, 0, {-1, 2, 3, -4}},
      {FLT_RC, {0, 1, 0, 2, 0, 3, 0xFF, 0xFF}, FLF_SWAP, {1, 2, 3, -1}},
      {FLT_pt, {5, 0, 0xFB, 0xFF}, 0, {5, -5}},
      {FLT_PT, {0, 7, 0, 9}, FLF_SWAP, {9, 7}},
      {FLT_dw, {1, 2, 3, 4}, 0, {0x04030201, 0}},
      {FLT_LO, {1, 2, 3, 4}, FLF_SWAP, {0x01020304, 0}},
      {FLT_wd, {1, 2}, FLF_SWAP, {0x0102, 0}},
      {FLT_by, {0x80}, 0, {0x80, 0}},
      {FLT_CL, {1, 2, 3, 4, 5, 6}, FLF_SWAP, {0x03040102, 0x0506}},
      {FLT_DO, {1, 2, 3, 4, 5, 6, 7, 8}, 0, {0x04030201, 0x08070605}},
      {FLT_td, {3, 0, 0, 0, 'a', 'b', 'c'}, 0, {3, 0}},
      {FLT_nn, {}, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    // The type goes in low byte first, followed by the two tag characters, as flWriteLL lays them
    // out.
    Bytes stream = Bytes{static_cast<BYTE>(c.type), static_cast<BYTE>(c.type >> 8), 'I', 'D'} + c.value;
    LONG h = StreamOf(stream);
    std::vector<flTagTable> table = {Entry(0, 1, ""), Entry(5, c.type, "ID", c.flags), Entry(0, 0, "")};
    LONG pos = 0;
    LONG out[4] = {};
    // The limit is three bytes past the end of the stream; the read succeeds all the same because
    // the record itself is complete.
    EXPECT_EQ(flReadLL(h, &pos, static_cast<LONG>(stream.size()) + 3, table.data(), out, sizeof out, 0), 5)
        << std::hex << c.type;
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(out[i], c.expected[i]) << std::hex << c.type << " " << i;
    bxClose(h, nullptr);
  }
}

TEST(TaggedRead, TextIsCutToTheOutCapacity) {
  Bytes stream = Text("psAB") + Bytes{10} + Text("0123456789") + Text("wdXY") + Bytes{1, 0};
  LONG h = StreamOf(stream);
  std::vector<flTagTable> table = {Entry(0, 1, ""), Entry(3, FLT_ps, "AB"), Entry(4, FLT_wd, "XY"), Entry(0, 0, "")};
  LONG pos = 0;
  char out[8] = {'z', 'z', 'z', 'z', 'z', 'z', 'z', 'z'};
  // A capacity of 5 leaves room for four characters and the terminator.
  EXPECT_EQ(flReadLL(h, &pos, 100, table.data(), out, 5, 0), 3);
  EXPECT_STREQ(out, "0123");
  // The position passes the whole stored text, 4 + 1 + 10 = 15, although it was cut for the
  // caller. Otherwise the next read would start inside the digits.
  EXPECT_EQ(pos, 15);
  EXPECT_EQ(flReadLL(h, &pos, 100, table.data(), out, 8, 0), 4);
  bxClose(h, nullptr);
}

TEST(TaggedRead, SearchWrapsAroundAndPackedRecordsSwitchMode) {
  LONG h = StreamOf({});
  LONG pos = 0;
  LONG zero = 0;
  // Writes the head with a length of 0 as a placeholder. The position after it is kept in start,
  // which the update below needs.
  flWriteLL(h, &pos, FLT_tz, "PK", &zero, 0);
  LONG start = pos;
  // Mode 3 is used to read the state back: 1 after the head of a packed record, 0 after a plain
  // one.
  EXPECT_EQ(bxFileCompressed(h, 3), 1);
  flWriteArray(h, &pos, std::vector<LONG>{1, -2, 3}.data(), 3, FLA_SHORTS);
  flWriteLLUpdate(h, &pos, start);
  LONG value = 0x55;
  flWriteLL(h, &pos, FLT_by, "AA", &value, 0);
  LONG end = pos;

  bxSetPos(h, 0, 0);
  // The start index points past the "tz" entry: the search wraps back to it.
  std::vector<flTagTable> table = {Entry(0, 2, ""), Entry(11, FLT_tz, "PK"), Entry(12, FLT_by, "AA"), Entry(0, 0, "")};
  pos = 0;
  LONG out[2] = {};
  EXPECT_EQ(flReadLL(h, &pos, end, table.data(), out, 8, 0), 11);
  EXPECT_EQ(bxFileCompressed(h, 3), 1);
  // The stored length is that of the packed bytes, so it gives the end of the body in the stream,
  // not the size of the three values.
  LONG bodyEnd = pos + out[0];
  // With a null destination the array is allocated for the caller, who frees it with bxDisposPtr.
  LONG* values = static_cast<LONG*>(flReadArray(h, &pos, bodyEnd, nullptr, 3, FLA_SHORTS));
  ASSERT_NE(values, nullptr);
  EXPECT_EQ(values[0], 1);
  EXPECT_EQ(values[1], -2);
  EXPECT_EQ(values[2], 3);
  bxDisposPtr(values);
  EXPECT_EQ(pos, bodyEnd);
  EXPECT_EQ(flReadLL(h, &pos, end, table.data(), out, 8, 0), 12);
  EXPECT_EQ(out[0], 0x55);
  // Reading the head of the plain record has switched unpacking off again.
  EXPECT_EQ(bxFileCompressed(h, 3), 0);
  bxClose(h, nullptr);
}

TEST(TaggedRead, PackedVariantOfANamedRecord) {
  // The table names "DBBV" with FLF_PACKED; the stream has 'Z' as the second character, which is
  // how the packed variant of that tag is recognised.
  Bytes stream = Text("DZBV") + Bytes{1, 0, 0, 0, 'x'};
  LONG h = StreamOf(stream);
  std::vector<flTagTable> table = {Entry(0, 1, ""), Entry(4, FLT_tg, "DBBV", FLF_SWAP | FLF_PACKED), Entry(0, 0, "")};
  LONG pos = 0;
  LONG out[2] = {};
  // Lengths of a swapped table are big-endian.
  EXPECT_EQ(flReadLL(h, &pos, 9, table.data(), out, 8, 0), FL_NOMATCH);
  Bytes big = Text("DZBV") + Bytes{0, 0, 0, 1, 'x'};
  bxClose(h, nullptr);
  h = StreamOf(big);
  // Puts the search start back to 1, so the second read begins like the first whatever the failed
  // one left there.
  table[0].type = 1;
  pos = 0;
  EXPECT_EQ(flReadLL(h, &pos, 9, table.data(), out, 8, 0), 4);
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(bxFileCompressed(h, 3), 1);
  bxClose(h, nullptr);
}

TEST(TaggedRead, OneCharacterNamedRecord) {
  Bytes stream = Bytes{'Q', 2, 0, 0, 0, 'o', 'k'};
  LONG h = StreamOf(stream);
  std::vector<flTagTable> table = {Entry(0, 1, ""), Entry(8, FLT_1B, "Q"), Entry(0, 0, "")};
  LONG pos = 0;
  LONG out[2] = {};
  EXPECT_EQ(flReadLL(h, &pos, 7, table.data(), out, 8, 0), 8);
  EXPECT_EQ(out[0], 2);
  EXPECT_EQ(out[1], 7);
  // The head is one tag character and a four-byte length, so the body starts at 5 and ends at 7.
  EXPECT_EQ(pos, 5);
  bxClose(h, nullptr);
}

TEST(TaggedWrite, BytesOfEveryRecordType) {
  RECT rect{-1, 2, 300, -4};
  POINT point{7, -8};
  LONG dword = 0x11223344;
  WORD word = 0xA1B2;
  BYTE byte = 0x7E;
  struct Case {
    DWORD type;
    const char* tag;
    const void* value;
    Bytes bytes;
  };
  const Case cases[] = {
      {FLT_rc, "RT", &rect, Text("rcRT") + Bytes{0xFF, 0xFF, 2, 0, 0x2C, 1, 0xFC, 0xFF}},
      {FLT_pt, "PO", &point, Text("ptPO") + Bytes{7, 0, 0xF8, 0xFF}},
      {FLT_dw, "DW", &dword, Text("dwDW") + Bytes{0x44, 0x33, 0x22, 0x11}},
      {FLT_td, "DA", &dword, Text("tdDA") + Bytes{0x44, 0x33, 0x22, 0x11}},
      {FLT_tg, "GRUP", &dword, Text("GRUP") + Bytes{0x44, 0x33, 0x22, 0x11}},
      {FLT_wd, "WD", &word, Text("wdWD") + Bytes{0xB2, 0xA1}},
      {FLT_by, "BY", &byte, Text("byBY") + Bytes{0x7E}},
      {FLT_fn, "FN", "Arial", Text("fnFN") + Bytes{5} + Text("Arial")},
      {FLT_ps, "PS", nullptr, Text("psPS") + Bytes{0}},
      {FLT_nn, "dn", nullptr, Text("nndn")},
      {FLT_tz, "TZ", &dword, Text("tzTZ") + Bytes{0x44, 0x33, 0x22, 0x11}},
  };
  for (const Case& c : cases) {
    LONG h = StreamOf({});
    // Packing is switched on beforehand, so the 0 expected below shows that flWriteLL turned it
    // off.
    bxFileCompressed(h, 1);
    // Starts at 100 while the stream is at 0, which shows that flWriteLL adds to the position and
    // does not seek to it.
    LONG pos = 100;
    EXPECT_TRUE(flWriteLL(h, &pos, c.type, c.tag, c.value, 0)) << c.tag;
    EXPECT_EQ(pos, 100 + static_cast<LONG>(c.bytes.size())) << c.tag;
    EXPECT_EQ(bxFileCompressed(h, 3), c.type == FLT_tz ? 1 : 0) << c.tag;
    EXPECT_EQ(Contents(h), c.bytes) << c.tag;
    bxClose(h, nullptr);
  }
  LONG h = StreamOf({});
  LONG pos = 0;
  EXPECT_FALSE(flWriteLL(h, &pos, FLT_ps, "PS", std::string(256, 'x').c_str(), 0));
  EXPECT_FALSE(flWriteLL(h, &pos, FLT_dw, "DW", nullptr, 0));
  // Both calls fail while the record is still in memory, so nothing has moved.
  EXPECT_EQ(pos, 0);
  bxClose(h, nullptr);
}

TEST(TaggedWrite, UpdatePatchesOrDropsTheRecord) {
  LONG h = StreamOf({});
  LONG pos = 0;
  LONG zero = 0;
  flWriteLL(h, &pos, FLT_tg, "FULL", &zero, 0);
  LONG start = pos;
  EXPECT_TRUE(flWriteStuff(h, &pos, "abc", 3));
  EXPECT_TRUE(flWriteLLUpdate(h, &pos, start));
  EXPECT_EQ(pos, 11);
  flWriteLL(h, &pos, FLT_td, "EM", &zero, 0);
  // The body is empty here: position and start are both 19, so the record is dropped and the
  // position returns to 11.
  EXPECT_TRUE(flWriteLLUpdate(h, &pos, pos));
  EXPECT_EQ(pos, 11);
  EXPECT_EQ(bxGetPos(h), 11);
  // The dropped head is still in the stream. The update moves the position back but does not
  // shorten the stream.
  Bytes expected = Text("FULL") + Bytes{3, 0, 0, 0} + Text("abc") + Text("tdEM") + Bytes{0, 0, 0, 0};
  EXPECT_EQ(Contents(h), expected);
  bxClose(h, nullptr);
}

TEST(TaggedArrays, ReadAndWriteEveryKind) {
  LONG h = StreamOf({});
  LONG pos = 0;
  std::vector<LONG> shorts = {1, -1, 40000};
  std::vector<LONG> points = {1, 2, -3, 4, 5, -6};
  std::vector<LONG> rects = {1, 2, 3, 4};
  std::vector<LONG> longs = {-70000, 5};
  EXPECT_TRUE(flWriteArray(h, &pos, shorts.data(), 3, FLA_SHORTS));
  EXPECT_TRUE(flWriteArray(h, &pos, points.data(), 3, FLA_POINTS));
  EXPECT_TRUE(flWriteArray(h, &pos, rects.data(), 1, FLA_RECTS));
  EXPECT_TRUE(flWriteArray(h, &pos, longs.data(), 2, FLA_LONGS));
  EXPECT_TRUE(flWriteArray(h, &pos, nullptr, 0, 9));
  EXPECT_FALSE(flWriteArray(h, &pos, nullptr, 1, FLA_LONGS));
  EXPECT_FALSE(flWriteArray(h, &pos, longs.data(), 1, 9));
  // Three words, three points of two words, one rectangle of four words and two 32-bit values.
  EXPECT_EQ(pos, 6 + 12 + 8 + 8);

  bxSetPos(h, 0, 0);
  pos = 0;
  LONG out[6];
  EXPECT_EQ(flReadArray(h, &pos, 34, out, 3, FLA_SHORTS), out);
  // 40000 does not fit a signed 16-bit value, so its stored word reads back as -25536.
  EXPECT_EQ(out[2], 40000 - 65536);
  auto* read = static_cast<LONG*>(flReadArray(h, &pos, 34, nullptr, 3, FLA_POINTS));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(std::vector<LONG>(read, read + 6), points);
  EXPECT_EQ(pos, 18);
  bxDisposPtr(read);
  // A rectangle at 18 ends at 26, one byte past this limit. The refusal leaves the position alone,
  // so the next line can read the same rectangle.
  EXPECT_EQ(flReadArray(h, &pos, 25, out, 1, FLA_RECTS), nullptr);
  EXPECT_EQ(flReadArray(h, &pos, 34, out, 1, FLA_RECTS), out);
  EXPECT_EQ(flReadArray(h, &pos, 34, out, 2, FLA_LONGS), out);
  EXPECT_EQ(out[0], -70000);
  // A count of 0 gives null when reading, whereas flWriteArray reports success for it.
  EXPECT_EQ(flReadArray(h, &pos, 34, out, 0, FLA_LONGS), nullptr);
  bxClose(h, nullptr);
}

TEST(TaggedRaw, StuffStructAndSkip) {
  LONG h = StreamOf(Text("0123456789"));
  LONG pos = 0;
  char buffer[8] = {};
  // Four bytes do not fit a limit of 3. Nothing is consumed, as the "01" read next shows.
  EXPECT_FALSE(flReadStuff(h, &pos, 3, buffer, 4));
  EXPECT_TRUE(flReadStuff(h, &pos, 10, buffer, 2));
  EXPECT_EQ(std::string(buffer, 2), "01");
  // Asks for three bytes out of a structure of two and is refused.
  EXPECT_FALSE(flReadStruct(h, &pos, 10, buffer, 2, 3));
  // The structure takes four bytes in the stream and two are wanted: "23" is delivered, "45" is
  // passed over and the position becomes 6.
  EXPECT_TRUE(flReadStruct(h, &pos, 10, buffer, 4, 2));
  EXPECT_EQ(std::string(buffer, 2), "23");
  EXPECT_EQ(pos, 6);
  // A skip may go backwards: 6 - 5 = 1, so the next byte read is '1'.
  EXPECT_TRUE(flSkipTagLL(h, &pos, -5));
  EXPECT_TRUE(flReadStuff(h, &pos, 10, buffer, 1));
  EXPECT_EQ(buffer[0], '1');
  // 2 - 3 would lie before the start, so the skip fails and the position stays at 2.
  EXPECT_FALSE(flSkipTagLL(h, &pos, -3));
  EXPECT_EQ(pos, 2);
  bxClose(h, nullptr);
}

}  // namespace
