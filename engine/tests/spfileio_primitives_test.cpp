// Typed reads and writes of the presentation file: exact bytes, read back.
#include <platform/clock.h>
#include <platform/wall_clock.h>

#include <cstdio>
#include <cstring>
#include <functional>

#include "file_fixture.h"
#include "render/outline.h"
#include "render/scale.h"

namespace {

using Kind = spFileSession::Kind;

// Checks the typed readers and writers one value at a time: exact bytes out, equal values back,
// and the file position left just after the value. Each test wraps a memory stream or a disk file
// in a session, whose flags select the older or newer layout and the compression mode. Since
// readers carry no layout information of their own, values must be read in the order and with the
// types they were written in. The tests on bad input check the status, the pending error and that
// no memory is handed out.
class Primitives : public FileTest {};

// One value with its writer, its exact bytes and its reader. The reader is given the expected
// bytes and not the writer's output, so an error made alike on both sides cannot cancel out.
// olderFormat applies to the writing and the reading session.
struct WriteCase {
  const char* name;
  std::function<LONG(LONG)> write;
  Bytes expected;
  std::function<void(LONG)> readBack;  // reads the expected bytes and checks the values
  bool olderFormat = false;
};

template <class T>
std::vector<LONG> Fields(const T& r) {
  return {r.left, r.top, r.right, r.bottom};
}

TEST_F(Primitives, WritersPutExactBytesThatReadBackEqual) {
  const qxColor color{0x12, 0x34, 0x56, 0x07};
  const WriteCase cases[] = {
      {"rect", [](LONG h) { return spWriteRect(h, 1, 2, 3, 4); }, {0, 2, 0, 1, 0, 4, 0, 3},
       [](LONG h) {
         // The file holds top, left, bottom, right: the edges 1, 2, 3, 4 are stored as the words
         // 2, 1, 4, 3, and the reader has to swap each pair back.
         RECT r{};
         ASSERT_EQ(spReadRect(h, &r), 0);
         EXPECT_EQ(Fields(r), (std::vector<LONG>{1, 2, 3, 4}));
       }},
      {"rect32", [](LONG h) { return spWriteRect32(h, 1, 2, 3, -1); },
       {0, 0, 0, 2, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 3},
       [](LONG h) {
         // The pair order is the same in 32 bits, so the third stored value is the bottom edge,
         // -1, as four FF bytes.
         RECT r{};
         ASSERT_EQ(spReadRect32(h, &r), 0);
         EXPECT_EQ(Fields(r), (std::vector<LONG>{1, 2, 3, -1}));
       }},
      {"point16 y then x", [](LONG h) { return spWritePoint16(h, 5, -2); }, {0, 5, 0xFF, 0xFE},
       [](LONG h) {
         // The 16-bit writer takes y first and stores it first, and the reader must extend the
         // sign: FF FE comes back as -2.
         POINT p{};
         ASSERT_EQ(spReadPoint16(h, &p), 0);
         EXPECT_EQ(p.y, 5);
         EXPECT_EQ(p.x, -2);
       }},
      {"point32 x then y", [](LONG h) { return spWritePoint32(h, 1, 2); }, {0, 0, 0, 1, 0, 0, 0, 2},
       [](LONG h) {
         // The 32-bit form has x first, the reverse of the 16-bit one, so a change from one to the
         // other needs its arguments swapped.
         POINT p{};
         ASSERT_EQ(spReadPoint32(h, &p), 0);
         EXPECT_EQ(p.x, 1);
         EXPECT_EQ(p.y, 2);
       }},
      {"word keeps the low 16 bits", [](LONG h) { return spWriteWord(h, 0x12345); }, {0x23, 0x45},
       [](LONG h) {
         // The upper bits of 0x12345 are dropped while the status stays 0, so a caller must check
         // the range itself.
         WORD w = 0;
         ASSERT_EQ(spReadWord(h, &w), 0);
         EXPECT_EQ(w, 0x2345);
       }},
      {"dword", [](LONG h) { return spWriteDword(h, 0x40000); }, {0, 4, 0, 0},
       [](LONG h) {
         LONG v = 0;
         ASSERT_EQ(spReadDword(h, &v), 0);
         EXPECT_EQ(v, 0x40000);
       }},
      {"double", [](LONG h) { return spWriteDouble(h, 1.5); }, {0x3F, 0xF8, 0, 0, 0, 0, 0, 0},
       [](LONG h) {
         double d = 0;
         ASSERT_EQ(spReadDouble(h, &d), 0);
         EXPECT_EQ(d, 1.5);
       }},
      {"color with its fourth byte", [&](LONG h) { return spWriteColor(h, &color); }, {0x12, 0x07, 0x34, 0, 0x56, 0},
       [](LONG h) {
         // A colour takes six bytes: red, link, green, 0, blue, 0. The link value 7 sits in the
         // low byte of the red word.
         qxColor c{};
         ASSERT_EQ(spReadColor(h, &c), 0);
         EXPECT_EQ((std::vector<int>{c.red, c.green, c.blue, c.link}), (std::vector<int>{0x12, 0x34, 0x56, 7}));
       }},
      {"color in the older format", [&](LONG h) { return spWriteColor(h, &color); }, {0x12, 0, 0x34, 0, 0x56, 0},
       [](LONG h) {
         // In the older format the byte after red is written as 0, so link is lost.
         COLORREF rgb = 0;
         ASSERT_EQ(spReadRGB(h, &rgb), 0);
         EXPECT_EQ(rgb, RGB(0x12, 0x34, 0x56));
       },
       true},
      {"short string", [](LONG h) { return spWriteString(h, "Talk", spFamily("ST")); }, {4, 'T', 'a', 'l', 'k'},
       [](LONG h) {
         // No tag is read in this table, so lastTag is set by hand. The string reader takes the
         // width of the count from it: one byte for STNM, four for NSNM.
         spCurrentFile().lastTag = spTag("STNM");
         char text[8];
         ASSERT_EQ(spReadStringMax(h, text, sizeof text), 0);
         EXPECT_STREQ(text, "Talk");
       }},
      {"NS string", [](LONG h) { return spWriteString(h, "ab", spFamily("NS")); }, {0, 0, 0, 2, 'a', 'b'},
       [](LONG h) {
         spCurrentFile().lastTag = spTag("NSNM");
         char text[8];
         ASSERT_EQ(spReadStringMax(h, text, sizeof text), 0);
         EXPECT_STREQ(text, "ab");
       }},
      {"stamp",
       [](LONG h) {
         // The count of 6 is big-endian, but the stamp itself is stored low byte first: 0x01020304
         // goes out as 4, 3, 2, 1.
         const spIdStamp stamp{0x01020304, 0x0506};
         return spWriteId(h, &stamp);
       },
       {0, 0, 0, 6, 4, 3, 2, 1, 6, 5},
       [](LONG h) {
         spIdStamp stamp{};
         ASSERT_EQ(spReadId(h, &stamp), 0);
         EXPECT_EQ(stamp.time, 0x01020304u);
         EXPECT_EQ(stamp.sequence, 0x0506);
       }},
      {"array of words",
       [](LONG h) {
         // The length 14 is made up of the element tag (4), the count (2), two words (4) and the
         // end tag (4).
         const WORD values[] = {1, 0xFFFF};
         return spWriteArray(h, values, spFamily("SH"), 2);
       },
       Concat({{0, 0, 0, 14}, Text("SHSH"), {0, 2, 0, 1, 0xFF, 0xFF}, Text("END ")}),
       [](LONG h) {
         arrArray a{};
         ASSERT_EQ(spReadArray(h, &a), 0);
         ASSERT_EQ(a.count, 2);
         EXPECT_EQ(static_cast<WORD*>(a.elements)[1], 0xFFFF);
         arrFree(&a);
       }},
      {"array of longs",
       [](LONG h) {
         // One 4-byte element gives the same length of 14, so only the SHLO tag and the count tell
         // this array from two words.
         const LONG values[] = {-1};
         return spWriteArray(h, values, spFamily("LO"), 1);
       },
       Concat({{0, 0, 0, 14}, Text("SHLO"), {0, 1, 0xFF, 0xFF, 0xFF, 0xFF}, Text("END ")}),
       [](LONG h) {
         arrArray a{};
         ASSERT_EQ(spReadArray(h, &a), 0);
         ASSERT_EQ(a.count, 1);
         EXPECT_EQ(static_cast<LONG*>(a.elements)[0], -1);
         arrFree(&a);
       }},
      {"colour list", [&](LONG h) { return spWriteColorList(h, &color, 1); }, {0, 0, 0, 6, 0x12, 0x07, 0x34, 0, 0x56, 0},
       [](LONG h) {
         // The length in the file is in bytes: 6 for one colour. With an empty list passed in, the
         // reader allocates the array and the caller releases it.
         spColorList list{};
         ASSERT_EQ(spReadColorList(h, spTag("HACL"), &list), 0);
         ASSERT_EQ(list.count, 1);
         EXPECT_EQ(list.colors[0].link, 7);
         bxDisposPtr(list.colors);
       }},
      {"point list 2A",
       [](LONG h) {
         const POINT p{3, 4};
         return spWritePointList16(h, &p, 1);
       },
       {0, 0, 0, 4, 0, 4, 0, 3},
       [](LONG h) {
         // This length is in bytes as well, 4 for one point, while n comes back as the number of
         // points. Each point is stored y first.
         POINT* points = nullptr;
         LONG n = 0;
         ASSERT_EQ(spReadPointList16(h, &points, &n), 0);
         ASSERT_EQ(n, 1);
         EXPECT_EQ(points[0].x, 3);
         EXPECT_EQ(points[0].y, 4);
         bxDisposPtr(points);
       }},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemStream file;
    session(file.handle(), Kind::Save).olderFormatWrite = c.olderFormat;
    EXPECT_EQ(c.write(file.handle()), 0);
    EXPECT_EQ(file.bytes(), c.expected);
    MemStream in(c.expected);
    session(in.handle()).olderFileRead = c.olderFormat;
    c.readBack(in.handle());
    // A reader has to consume exactly the bytes of its value, or the next read in a real file
    // would start in the wrong place.
    EXPECT_EQ(in.position(), static_cast<LONG>(c.expected.size()));
  }
  EXPECT_EQ(pending(), 0);
}

TEST_F(Primitives, ReadersTakeBackWhatWritersPut) {
  MemStream out;
  auto& s = session(out.handle(), Kind::Save);
  const qxColor color{0xAA, 0xBB, 0xCC, 3};
  ASSERT_EQ(spWriteRect(out.handle(), -5, 6, 7, -8), 0);
  ASSERT_EQ(spWriteRect32(out.handle(), 100000, -2, 3, 4), 0);
  ASSERT_EQ(spWritePoint16(out.handle(), -3, 9), 0);
  ASSERT_EQ(spWritePoint32(out.handle(), 70000, -70000), 0);
  ASSERT_EQ(spWriteDouble(out.handle(), -2.25), 0);
  ASSERT_EQ(spWriteColor(out.handle(), &color), 0);
  ASSERT_EQ(spWriteByte(out.handle(), 0xF0), 0);
  // The same byte is written twice so that it can be read once as unsigned, 240, and once as
  // signed, -16.
  ASSERT_EQ(spWriteByte(out.handle(), 0xF0), 0);
  ASSERT_EQ(spWriteWord(out.handle(), -2), 0);
  // This second copy of the colour is for the read made further down, after the session has been
  // switched to the older format.
  ASSERT_EQ(spWriteColor(out.handle(), &color), 0);
  (void)s;

  MemStream in(out.bytes());
  session(in.handle()).olderFileRead = FALSE;
  const LONG h = in.handle();
  RECT r{};
  ASSERT_EQ(spReadRect(h, &r), 0);
  EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{-5, 6, 7, -8}));
  ASSERT_EQ(spReadRect32(h, &r), 0);
  EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{100000, -2, 3, 4}));
  POINT p{};
  ASSERT_EQ(spReadPoint16(h, &p), 0);
  // The writer was given y = -3 first and then x = 9.
  EXPECT_EQ(p.x, 9);
  EXPECT_EQ(p.y, -3);
  ASSERT_EQ(spReadPoint32(h, &p), 0);
  EXPECT_EQ(p.x, 70000);
  EXPECT_EQ(p.y, -70000);
  double d = 0;
  ASSERT_EQ(spReadDouble(h, &d), 0);
  EXPECT_EQ(d, -2.25);
  qxColor back{};
  ASSERT_EQ(spReadColor(h, &back), 0);
  EXPECT_EQ((std::vector<int>{back.red, back.green, back.blue, back.link}), (std::vector<int>{0xAA, 0xBB, 0xCC, 3}));
  LONG value = 0;
  ASSERT_EQ(spReadUByte(h, &value), 0);
  EXPECT_EQ(value, 0xF0);
  ASSERT_EQ(spReadByte(h, &value), 0);
  EXPECT_EQ(value, -16);
  ASSERT_EQ(spReadWordInt(h, &value), 0);
  EXPECT_EQ(value, -2);
  // A file of the older format keeps no fourth byte.
  spCurrentFile().olderFileRead = TRUE;
  ASSERT_EQ(spReadColor(h, &back), 0);
  EXPECT_EQ(back.link, 0);
  // All bytes are used up, so this read fails, and the failure is also recorded as the pending
  // error with its module name.
  EXPECT_EQ(spReadByte(h, &value), 2000);
  EXPECT_EQ(pending(), 2000);
  EXPECT_EQ(engGetErrorState().module, std::string("spfileio"));
}

TEST_F(Primitives, LongStringsAreCutInTheOlderFormatAndWidenedOtherwise) {
  const std::string text(300, 'q');
  for (bool older : {true, false}) {
    MemStream file;
    session(file.handle(), Kind::Save).olderFormatWrite = older;
    ASSERT_EQ(spWriteStringRecord(file.handle(), spTag("STNM"), text.c_str()), 0);
    // A one-byte count ends at 255, so the older format cuts the text there. Otherwise the tag
    // becomes NSNM with a 32-bit count: 300 is 1 x 256 + 44, hence the bytes 0, 0, 1, 44.
    const Bytes expected = older ? Concat({Text("STNM"), {0xFF}, Text(std::string(255, 'q'))})
                                 : Concat({Text("NSNM"), {0, 0, 1, 44}, Text(text)});
    EXPECT_EQ(file.bytes(), expected) << older;

    MemStream in(file.bytes());
    session(in.handle());
    DWORD tag = 0;
    ASSERT_EQ(spReadTag(in.handle(), &tag), 0);
    // Both forms are reported as STNM, so callers handle a single string tag while the raw tag
    // still selects the width of the count.
    EXPECT_EQ(tag, spTag("STNM"));
    LPSTR read = nullptr;
    ASSERT_EQ(spReadNewString(in.handle(), &read), 0);
    EXPECT_EQ(std::string(read), older ? std::string(255, 'q') : text);
    bxDisposPtr(read);
  }
}

TEST_F(Primitives, StringMaxKeepsWhatFitsAndLeavesTheFileAfterTheString) {
  MemStream in(Concat({Text("STNM"), {40}, Text(std::string(40, 'x')), Text("END ")}));
  session(in.handle());
  DWORD tag = 0;
  ASSERT_EQ(spReadTag(in.handle(), &tag), 0);
  char buffer[32];
  // The filler makes a missing terminator visible, because the comparison would then run on past
  // the kept text.
  std::memset(buffer, '#', sizeof buffer);
  ASSERT_EQ(spReadStringMax(in.handle(), buffer, sizeof buffer), 0);
  // A buffer of 32 keeps 31 characters and the terminator. The position checked next is 45, so the
  // 9 characters that did not fit were passed over too.
  EXPECT_EQ(std::string(buffer), std::string(31, 'x'));
  EXPECT_EQ(in.position(), 4 + 1 + 40);
}

TEST_F(Primitives, StringCountsBeyondTheFileFailBeforeAllocating) {
  // A 32-bit count of 4 GB - 1: count + 1 would wrap, and the file holds 3 bytes.
  MemStream in(Concat({Text("NSNM"), {0xFF, 0xFF, 0xFF, 0xFF}, Text("abc")}));
  session(in.handle());
  DWORD tag = 0;
  ASSERT_EQ(spReadTag(in.handle(), &tag), 0);
  LPSTR read = nullptr;
  EXPECT_EQ(spReadNewString(in.handle(), &read), 2000);
  EXPECT_EQ(read, nullptr);
}

TEST_F(Primitives, StampsAreSixBytesAndComeFromTheLayersClock) {
  // The count says 8 and all 8 bytes are present, yet the read is refused, as a stamp is exactly
  // 6.
  MemStream bad(Bytes{0, 0, 0, 8, 1, 2, 3, 4, 5, 6, 7, 8});
  session(bad.handle());
  spIdStamp stamp{};
  EXPECT_EQ(spReadId(bad.handle(), &stamp), 2000);

  auto clock = std::make_shared<platform::VirtualClock>(0);
  platform::SetClockSource(clock);
  // The wall clock counts units of 100 ns from 1601, and the first number is the start of 1970 on
  // that scale. Adding 1,000,000,000 seconds of 10,000,000 units each gives the value expected in
  // a.time.
  platform::SetWallClock(116444736000000000u + 1'000'000'000ull * 10'000'000u);
  // The sequence is shared by all stamps, so it is reset for the numbers 1 and 2 below to hold.
  spResetStampSequence();
  spIdStamp a{}, b{};
  spStampId(&a, 0);
  spStampId(&b, 0);
  EXPECT_EQ(a.time, 1'000'000'000u);
  EXPECT_EQ(a.sequence, 1);
  EXPECT_EQ(b.sequence, 2);
  // Both stamps carry the same time; the sequence alone keeps them apart.
  EXPECT_FALSE(spSameId(&a, &b));
  spIdStamp kept = a;
  // With 0 a stamp that is already filled stays as it is, and no sequence number is used up: the
  // next new stamp, made with 2, gets 3.
  spStampId(&kept, 0);
  EXPECT_TRUE(spSameId(&kept, &a));
  spStampId(&kept, 2);
  EXPECT_EQ(kept.sequence, 3);
  spStampId(&kept, 1);
  const spIdStamp none{};
  EXPECT_FALSE(spSameId(&kept, &none));
  // The clocks belong to the platform and not to the fixture, so they are cleared here instead of
  // being left set for later tests.
  platform::SetWallClock(0);
  platform::SetClockSource(nullptr);
}

TEST_F(Primitives, ArraysReadBackAndRefuseABadCountTag) {
  MemStream out;
  session(out.handle(), Kind::Save);
  const LONG longs[] = {7, -7, 1 << 20};
  ASSERT_EQ(spWriteArray(out.handle(), longs, spFamily("LO"), 3), 0);
  // BY is not accepted as an element family for arrays, so the writer refuses it with the same
  // status that the reader gives for a tag it does not know.
  EXPECT_EQ(spWriteArray(out.handle(), longs, spFamily("BY"), 3), 2012);
  MemStream in(out.bytes());
  session(in.handle());
  arrArray array{};
  ASSERT_EQ(spReadArray(in.handle(), &array), 0);
  ASSERT_EQ(array.count, 3);
  EXPECT_EQ(array.elementSize, 4);
  EXPECT_EQ(static_cast<LONG*>(array.elements)[1], -7);
  arrFree(&array);

  MemStream badTag(Concat({{0, 0, 0, 10}, Text("SHXX"), {0, 0}, Text("END ")}));
  session(badTag.handle());
  EXPECT_EQ(spReadArray(badTag.handle(), &array), 2012);
  engSetError(0, 0);
  MemStream noEnd(Concat({{0, 0, 0, 12}, Text("SHSH"), {0, 1, 0, 9}, Text("XXXX")}));
  session(noEnd.handle());
  // The single element is whole, but XXXX stands where the end tag belongs. The array is refused
  // and its pointer is null, so the caller has nothing to free.
  EXPECT_EQ(spReadArray(noEnd.handle(), &array), 2012);
  EXPECT_EQ(array.elements, nullptr);
}

TEST_F(Primitives, FontRecordsTakeTheWritersShortFieldsAndSkipTheRest) {
  MemStream out;
  session(out.handle(), Kind::Save);
  LOGFONTA font{};
  font.lfHeight = -13;
  font.lfWeight = 700;
  font.lfItalic = 1;
  font.lfCharSet = 2;
  std::strcpy(font.lfFaceName, "Arial");
  ASSERT_EQ(spWriteLogFont(out.handle(), &font), 0);
  const Bytes bytes = out.bytes();
  const std::string text(bytes.begin(), bytes.end());
  // The short fields are asked for as NCHI, which the tag writer puts out as SHHI.
  EXPECT_NE(text.find("SHHI"), std::string::npos);
  EXPECT_EQ(text.find("NCHI"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 4), "END ");

  // An unknown field in between is skipped by its family.
  Bytes extra = bytes;
  const Bytes unknown = Concat({Text("LOZZ"), {1, 2, 3, 4}});
  // Goes in right after the four-byte length, ahead of the first known field.
  extra.insert(extra.begin() + 4, unknown.begin(), unknown.end());
  // The length has to grow by the 8 inserted bytes or the reader would stop early. Only its low
  // byte is changed, which works while no carry is needed.
  extra[3] = static_cast<uint8_t>(extra[3] + unknown.size());
  MemStream in(extra);
  session(in.handle());
  LOGFONTA back{};
  ASSERT_EQ(spReadLogFont(in.handle(), &back), 0);
  EXPECT_EQ(back.lfHeight, -13);
  EXPECT_EQ(back.lfWeight, 700);
  EXPECT_EQ(back.lfItalic, 1);
  EXPECT_EQ(back.lfCharSet, 2);
  EXPECT_STREQ(back.lfFaceName, "Arial");
  EXPECT_EQ(in.position(), static_cast<LONG>(extra.size()));

  // A record of length 0 succeeds and changes nothing, so values set before the call act as
  // defaults.
  MemStream empty(Bytes{0, 0, 0, 0});
  session(empty.handle());
  LOGFONTA untouched{};
  untouched.lfHeight = 42;
  ASSERT_EQ(spReadLogFont(empty.handle(), &untouched), 0);
  EXPECT_EQ(untouched.lfHeight, 42);
}

TEST_F(Primitives, ColourListsFillTheCallersArrayOnlyAsFarAsItGoes) {
  // The length 18 stands for three colours of 6 bytes.
  Bytes list{0, 0, 0, 18};
  for (int i = 0; i < 3; ++i) {
    const Bytes entry{static_cast<uint8_t>(i + 1), 0, 0, 0, 0, 0};
    list.insert(list.end(), entry.begin(), entry.end());
  }
  MemStream in(Concat({list, Text("END ")}));
  session(in.handle());
  qxColor two[2]{};
  // The caller supplies an array with room for two. Two colours are kept, but the position moves
  // to 4 + 18 = 22, past the third one as well, so the next tag can be read.
  spColorList fixed{0, two, 2};
  ASSERT_EQ(spReadColorList(in.handle(), spTag("HACL"), &fixed), 0);
  EXPECT_EQ(fixed.count, 2);
  EXPECT_EQ(two[1].red, 2);
  EXPECT_EQ(in.position(), 22);

  MemStream again(list);
  session(again.handle());
  // An empty list makes the reader allocate room for all three colours, and the caller then has to
  // release them.
  spColorList fresh{};
  ASSERT_EQ(spReadColorList(again.handle(), spTag("HACL"), &fresh), 0);
  ASSERT_EQ(fresh.count, 3);
  EXPECT_EQ(fresh.colors[2].red, 3);
  bxDisposPtr(fresh.colors);
}

TEST_F(Primitives, PlainOutlinesReadBackAndShortLengthsFail) {
  qxShapeOutline* outline = gfxNewOutline(3);
  outline->count = 3;
  outline->bounds = RECT{0, 0, 20, 10};
  outline->points[0] = {0, 0};
  outline->points[1] = {20, 5};
  outline->points[2] = {7, 10};
  MemStream out;
  session(out.handle(), Kind::Save);
  ASSERT_EQ(spWriteOutline16(out.handle(), outline), 0);
  // The same narrow outline goes through both writers. The wide reader returns its coordinates in
  // unscaled and marks the shadow points as unset.
  ASSERT_EQ(spWriteOutline32(out.handle(), outline), 0);
  gfxFreeOutline(outline);

  MemStream in(out.bytes());
  session(in.handle());
  qxShapeOutline* pg = nullptr;
  ASSERT_EQ(spReadOutline16(in.handle(), &pg), 0);
  ASSERT_NE(pg, nullptr);
  EXPECT_EQ(pg->count, 3);
  EXPECT_EQ(pg->points[1].x, 20);
  EXPECT_EQ(pg->bounds.right, 20);
  gfxFreeOutline(pg);
  ASSERT_EQ(spReadOutline32(in.handle(), &pg), 0);
  ASSERT_NE(pg, nullptr);
  EXPECT_EQ(pg->count, 3);
  EXPECT_EQ(pg->unscaled[2].y, 10);
  EXPECT_EQ(pg->shadow[0].x, kUnsetShadow);
  gfxFreeOutline(pg);

  // The wide length of 18 is one short of the 19-byte outline header. Lengths too small for a
  // header give 2202, not the 2000 of a failed read.
  const struct {
    Bytes bytes;
    bool wide;
  } bad[] = {{{0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false}, {{0, 0, 0, 18}, true}};
  for (const auto& c : bad) {
    engSetError(0, 0);
    MemStream file(c.bytes);
    session(file.handle());
    qxShapeOutline* none = nullptr;
    EXPECT_EQ(c.wide ? spReadOutline32(file.handle(), &none) : spReadOutline16(file.handle(), &none), 2202);
    EXPECT_EQ(none, nullptr);
  }
}

TEST_F(Primitives, OpenAndCloseRecordTheirMessages) {
  LONG h = 0;
  EXPECT_EQ(spOpenForRead("/nonexistent/folder/file.qsd", &h), 2004);
  // Cleared so that the failed write open below can be recorded as a first error.
  engSetError(0, 0);
  EXPECT_EQ(spOpenForWrite("/nonexistent/folder/file.qsd", &h), 2009);
  // The first error of an operation is the one kept.
  EXPECT_EQ(spWriteUnavailable(0), 2203);
  // The call above returned its own 2203, while the pending error is still 2009, so a returned
  // status and the pending one can differ.
  EXPECT_EQ(pending(), 2009);
}

TEST_F(Primitives, CopiesMoveWholeSourcesInPieces) {
  Bytes data(1300);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 31);
  MemStream source(data);
  MemStream target;
  session(target.handle(), Kind::Save);
  ASSERT_EQ(spCopyBetweenFiles(source.handle(), target.handle(), 0), 0);
  EXPECT_EQ(target.bytes(), data);
  // The first copy left the source at its end, so it is rewound before part of it is copied.
  bxSetPos(source.handle(), 0, 0);
  MemStream part;
  // A count copies just that many bytes from the current position, here the first 513 of 1300.
  ASSERT_EQ(spCopyFromFile(source.handle(), part.handle(), 513), 0);
  EXPECT_EQ(part.bytes(), Bytes(data.begin(), data.begin() + 513));

  MemStream empty(Bytes{});
  // A source without any bytes counts as a failed read and not as an empty copy.
  EXPECT_EQ(spCopyBetweenFiles(empty.handle(), target.handle(), 0), 2000);
}

TEST_F(Primitives, FilesOpenForWritingAndReadingOnDisk) {
  const std::string path = ::testing::TempDir() + "spfileio_open_test.qsd";
  LONG h = -1;
  ASSERT_EQ(spOpenForWrite(path.c_str(), &h), 0);
  // A session is opened on the handle before the first typed call, for the write and again for the
  // read.
  session(h, Kind::Save);
  ASSERT_EQ(spWriteTag(h, kSpEndTag), 0);
  EXPECT_EQ(spCloseFile(h, 0), 0);
  ASSERT_EQ(spOpenForRead(path.c_str(), &h), 0);
  session(h);
  DWORD tag = 0;
  ASSERT_EQ(spReadTag(h, &tag), 0);
  EXPECT_EQ(tag, kSpEndTag);
  // A close keeps the earlier result of the operation.
  EXPECT_EQ(spCloseFile(h, 2012), 2012);
  std::remove(path.c_str());
}

TEST_F(Primitives, StreamCallbacksWorkOnTheCurrentFilePlainly) {
  MemStream in(Bytes{1, 2, 3, 4, 5});
  session(in.handle());
  // Implode mode is switched on beforehand to show that the stream callbacks still deliver the
  // bytes as they stand.
  bxFileCompressed(in.handle(), BX_COMPRESS_IMPLODE);
  uint8_t buffer[8] = {};
  LONG read = 0;
  EXPECT_EQ(spStreamRead(nullptr, buffer, 3, &read), 0);
  EXPECT_EQ(read, 3);
  EXPECT_EQ(buffer[2], 3);
  LONG at = 0;
  EXPECT_EQ(spStreamSeek(nullptr, 1, 0, &at), 0);
  EXPECT_EQ(at, 1);
  // After the seek to 1, four of the five bytes remain. Asking for 8 delivers those four and
  // returns 9, so a caller must look at the count even when the status is not 0.
  EXPECT_EQ(spStreamRead(nullptr, buffer, 8, &read), 9);
  EXPECT_EQ(read, 4);
}

TEST_F(Primitives, CountItemsTakesGroupMembersDepthFirst) {
  qxPage page{}, group{};
  qxItem a{}, b{}, c{}, d{};
  page.type = type_code::kSlide;
  for (qxItem* item : {&a, &b, &c, &d}) item->type = type_code::kItemClass | 1;
  page.firstItem = &a;
  a.next = &b;
  b.groupContents = &group;
  group.firstItem = &c;
  c.next = &d;
  // From the page the count takes a and b, then c and d inside the group that b holds, which makes
  // 4.
  EXPECT_EQ(spCountItems(reinterpret_cast<qxObject*>(&page)), 4);
  // Started at b, the count is 2, its members c and d; b itself is not included.
  EXPECT_EQ(spCountItems(reinterpret_cast<qxObject*>(&b)), 2);
  EXPECT_EQ(spCountItems(nullptr), 0);
}

TEST_F(Primitives, LengthPlaceholdersCountTheBytesAfterThem) {
  MemStream file;
  session(file.handle(), Kind::Save);
  LONG start = 0;
  ASSERT_EQ(spWriteTag(file.handle(), spTag("SLSL")), 0);
  // Writes a placeholder and remembers where it is, so that spEndLength can fill in the real
  // length once the payload is out.
  ASSERT_EQ(spBeginLength(file.handle(), &start), 0);
  ASSERT_EQ(spWriteTag(file.handle(), spTag("NCID")), 0);
  ASSERT_EQ(spWriteWord(file.handle(), 9), 0);
  ASSERT_EQ(spWriteTag(file.handle(), kSpEndTag), 0);
  ASSERT_EQ(spEndLength(file.handle(), start), 0);
  // The length 10 is the inner tag (4), the word (2) and the end tag (4), without the four bytes
  // of the length itself. NCID was asked for and SHID is what the file holds.
  EXPECT_EQ(file.bytes(), Concat({Text("SLSL"), {0, 0, 0, 10}, Text("SHID"), {0, 9}, Text("END ")}));
}

}  // namespace
