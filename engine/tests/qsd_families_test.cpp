// Every family of the payload table, written by the test assembler, reads
// through the engine and prints the same through the dumper.
#include <platform/memory.h>

#include <functional>

#include "file_fixture.h"
#include "qsd_text.h"

namespace {

// One record and the check of its value. The text must be in the dumper's exact layout, because it
// is both the assembler's input and the expected dump. The check runs with the stream just past
// the tag and gets the tag as the engine returned it, which for some families differs from the one
// in the text.
struct FamilyCase {
  std::string text;  // as the dumper prints it
  std::function<void(LONG handle, DWORD tag)> check;
};

// Covers payloads that are passed over, not decoded: spTagPayloadSize must leave the stream behind
// the payload. Positions count from the start of the record, tag included, so TVAB 7 ends at 4 + 4
// = 8. A container also has a length field and a closing END, which makes the empty SLSL 4 + 4 + 4
// = 12.
void ExpectSkips(LONG h, DWORD tag, LONG position) {
  ASSERT_EQ(spTagPayloadSize(h, tag), 0);
  EXPECT_EQ(bxGetPos(h), position);
}

class Families : public FileTest {};

TEST_F(Families, AssembledRecordsReadThroughTheEngineAndDumpAsWritten) {
  // Holds thirteen bytes, 01 to 0D, which is where the lengths 13 and 26 in the packed cases come
  // from.
  const std::string twelve = "<01 02 03 04 05 06 07 08 09 0A 0B 0C 0D>";
  const FamilyCase cases[] = {
      {"BLFK 1\n", [](LONG h, DWORD) { LONG v = 0; ASSERT_EQ(spReadByte(h, &v), 0); EXPECT_EQ(v, 1); }},
      {"BYIT 200\n", [](LONG h, DWORD) { LONG v = 0; ASSERT_EQ(spReadUByte(h, &v), 0); EXPECT_EQ(v, 200); }},
      {"NCHI -13\n", [](LONG h, DWORD) { LONG v = 0; ASSERT_EQ(spReadWordInt(h, &v), 0); EXPECT_EQ(v, -13); }},
      {"SHID 65535\n", [](LONG h, DWORD) { WORD v = 0; ASSERT_EQ(spReadWord(h, &v), 0); EXPECT_EQ(v, 65535); }},
      {"LOTS -5\n", [](LONG h, DWORD) { LONG v = 0; ASSERT_EQ(spReadDword(h, &v), 0); EXPECT_EQ(v, -5); }},
      {"FXFS 65536\n", [](LONG h, DWORD) { LONG v = 0; ASSERT_EQ(spReadDword(h, &v), 0); EXPECT_EQ(v, 0x10000); }},
      {"TVAB 7\n", [](LONG h, DWORD t) { ExpectSkips(h, t, 8); }},
      {"PTLO 3 -4\n",
       [](LONG h, DWORD) {
         POINT p{};
         ASSERT_EQ(spReadPoint16(h, &p), 0);
         // The 16-bit point stores y before x.
         EXPECT_EQ(p.y, 3);
         EXPECT_EQ(p.x, -4);
       }},
      {"ptEN 100000 -1\n",
       [](LONG h, DWORD) {
         POINT p{};
         ASSERT_EQ(spReadPoint32(h, &p), 0);
         // The 32-bit point stores x first, the reverse of the 16-bit one. The value 100000 would
         // not fit in 16 bits.
         EXPECT_EQ(p.x, 100000);
         EXPECT_EQ(p.y, -1);
       }},
      {"RECT 1 2 3 4\n",
       [](LONG h, DWORD) {
         RECT r{};
         ASSERT_EQ(spReadRect(h, &r), 0);
         // Both rectangle widths keep the order top, left, bottom, right.
         EXPECT_EQ((std::vector<LONG>{r.top, r.left, r.bottom, r.right}), (std::vector<LONG>{1, 2, 3, 4}));
       }},
      {"reBR -1 2 3 70000\n",
       [](LONG h, DWORD) {
         RECT r{};
         ASSERT_EQ(spReadRect32(h, &r), 0);
         EXPECT_EQ((std::vector<LONG>{r.top, r.left, r.bottom, r.right}), (std::vector<LONG>{-1, 2, 3, 70000}));
       }},
      {"DOHX 2.5\n", [](LONG h, DWORD) { double v = 0; ASSERT_EQ(spReadDouble(h, &v), 0); EXPECT_EQ(v, 2.5); }},
      {"CLFC 0xFF05 0x8000 0x4000\n",
       [](LONG h, DWORD) {
         qxColor c{};
         ASSERT_EQ(spReadColor(h, &c), 0);
         // The high byte of a colour word is the component and the low byte of the first word is
         // the link: 0xFF05 gives red 0xFF and link 5, and 0x8000 gives green 0x80.
         EXPECT_EQ((std::vector<int>{c.red, c.green, c.blue, c.link}), (std::vector<int>{0xFF, 0x80, 0x40, 5}));
       }},
      {"aCAB <00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13 14 15>\n",
       [](LONG h, DWORD t) { ExpectSkips(h, t, 4 + 22); }},
      {"TSHD <00 01 02 03 04 05 06 07 08 09>\n", [](LONG h, DWORD t) { ExpectSkips(h, t, 4 + 10); }},
      {"XCCA <00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F>\n", [](LONG h, DWORD t) { ExpectSkips(h, t, 4 + 18); }},
      {"XPPM [1 2.5 3 -4]\n", [](LONG h, DWORD t) { ExpectSkips(h, t, 4 + 22); }},
      {"STNM \"Talk\"\n",
       [](LONG h, DWORD t) {
         EXPECT_EQ(t, spTag("STNM"));
         LPSTR s = nullptr;
         ASSERT_EQ(spReadNewString(h, &s), 0);
         EXPECT_STREQ(s, "Talk");
         // spReadNewString allocates the text, and the caller has to release it.
         bxDisposPtr(s);
       }},
      {"SRNM \"Long \\\"quoted\\\"\\n\"\n",
       [](LONG h, DWORD t) {
         // The tag reader turns the long form into STNM, so callers handle one string tag and
         // spReadNewString must still know which form follows.
         EXPECT_EQ(t, spTag("STNM"));
         LPSTR s = nullptr;
         ASSERT_EQ(spReadNewString(h, &s), 0);
         EXPECT_STREQ(s, "Long \"quoted\"\n");
         bxDisposPtr(s);
       }},
      {"NSNM \"Wide\"\n",
       [](LONG h, DWORD) {
         char s[8];
         ASSERT_EQ(spReadStringMax(h, s, sizeof s), 0);
         EXPECT_STREQ(s, "Wide");
       }},
      {"KTND {LO 262144}\n",
       [](LONG h, DWORD) {
         LONG length = 0, version = 0;
         // The length field is part of what the caller reads here: first the 4 bytes of payload,
         // then the version 262144, which is 0x40000.
         ASSERT_EQ(spReadDword(h, &length), 0);
         ASSERT_EQ(spReadDword(h, &version), 0);
         EXPECT_EQ(length, 4);
         EXPECT_EQ(version, 0x40000);
       }},
      {"DCDC {\n  STNM \"Talk\"\n  SLSL {\n    SHID 1\n  }\n  MPSM {}\n}\n",
       [](LONG h, DWORD t) { ExpectSkips(h, t, 4 + 4 + 9 + 4 + 4 + 6 + 4 + 8 + 4); }},
      {"SLSL [END]\n", [](LONG h, DWORD t) { ExpectSkips(h, t, 12); }},
      {"PGIP {SH 26 RE 0 0 10 10 PT 1 2 PT 3 4 PT 5 6 PT 7 8}\n",
       [](LONG h, DWORD) {
         qxShapeOutline* o = nullptr;
         ASSERT_EQ(spReadOutline16(h, &o), 0);
         ASSERT_NE(o, nullptr);
         // The leading size counts itself: 2 + 8 for the rectangle + 4 * 4 for the points = 26, so
         // four points follow.
         EXPECT_EQ(o->count, 4);
         EXPECT_EQ(o->points[3].x, 8);
         EXPECT_EQ(o->points[3].y, 7);
         gfxFreeOutline(o);
       }},
      {"pgIP {SH 35 re 0 0 10 10 BY 0 pt 1 2 pt 3 4}\n",
       [](LONG h, DWORD) {
         qxShapeOutline* o = nullptr;
         ASSERT_EQ(spReadOutline32(h, &o), 0);
         ASSERT_NE(o, nullptr);
         // With 32-bit values the size is 2 + 16 + 1 for the flag byte + 2 * 8 = 35, which gives
         // two points.
         EXPECT_EQ(o->count, 2);
         EXPECT_EQ(o->unscaled[1].x, 3);
         gfxFreeOutline(o);
       }},
      {"pgIP {SH 35 re 0 0 10 10 BY 1 z[le32 1 le32 2 le32 3 le32 -4]}\n",
       [](LONG h, DWORD) {
         qxShapeOutline* o = nullptr;
         ASSERT_EQ(spReadOutline32(h, &o), 0);
         ASSERT_NE(o, nullptr);
         // The flag byte 1 marks packed points. The size stays 35 because it counts the points as
         // they are after unpacking.
         EXPECT_EQ(o->count, 2);
         EXPECT_EQ(o->unscaled[1].y, -4);
         gfxFreeOutline(o);
       }},
      {"2APP {PT 1 2 PT 3 4}\n",
       [](LONG h, DWORD) {
         POINT* p = nullptr;
         LONG n = 0;
         ASSERT_EQ(spReadPointList16(h, &p, &n), 0);
         // The point count is not written in the text; the reader returns it along with an array
         // the caller frees.
         ASSERT_EQ(n, 2);
         EXPECT_EQ(p[1].x, 4);
         bxDisposPtr(p);
       }},
      {"2aPP {pt 1 2}\n",
       [](LONG h, DWORD) {
         POINT* p = nullptr;
         LONG n = 0;
         ASSERT_EQ(spReadPointList32(h, &p, &n), 0);
         ASSERT_EQ(n, 1);
         EXPECT_EQ(p[0].y, 2);
         bxDisposPtr(p);
       }},
      {"ARAR {SHSH 2 SH 1 SH 2}\n",
       [](LONG h, DWORD) {
         arrArray a{};
         ASSERT_EQ(spReadArray(h, &a), 0);
         ASSERT_EQ(a.count, 2);
         // The elements come back untyped, so the caller must know their width to index them.
         EXPECT_EQ(static_cast<WORD*>(a.elements)[1], 2);
         arrFree(&a);
       }},
      {"TMSD {le32 1000 le16 7}\n",
       [](LONG h, DWORD) {
         spIdStamp s{};
         ASSERT_EQ(spReadId(h, &s), 0);
         EXPECT_EQ(s.time, 1000u);
         EXPECT_EQ(s.sequence, 7);
       }},
      {"LFFN {\n  SHHI 65523\n  BYIT 1\n  STFC \"Arial\"\n}\n",
       [](LONG h, DWORD) {
         LOGFONTA f{};
         ASSERT_EQ(spReadLogFont(h, &f), 0);
         // The height is stored as an unsigned word but read as signed: 65523 - 65536 = -13.
         EXPECT_EQ(f.lfHeight, -13);
         EXPECT_EQ(f.lfItalic, 1);
         EXPECT_STREQ(f.lfFaceName, "Arial");
       }},
      {"HACL {CL 0xFF00 0x0000 0x0000 CL 0x0000 0xFF00 0x0000}\n",
       [](LONG h, DWORD t) {
         spColorList list{};
         // The tag is passed on because the two colour list families have different entries: HACL
         // holds bare colours, while HACA puts two longs after each colour.
         ASSERT_EQ(spReadColorList(h, t, &list), 0);
         ASSERT_EQ(list.count, 2);
         EXPECT_EQ(list.colors[1].green, 0xFF);
         bxDisposPtr(list.colors);
       }},
      {"HACA {CL 0x0000 0x0000 0xFF00 LO 1 LO 2}\n",
       [](LONG h, DWORD t) {
         spColorList list{};
         ASSERT_EQ(spReadColorList(h, t, &list), 0);
         // One colour and its two longs make a single entry, so the count is 1.
         ASSERT_EQ(list.count, 1);
         EXPECT_EQ(list.colors[0].blue, 0xFF);
         bxDisposPtr(list.colors);
       }},
      {"DBBM <01 02 03>\n",
       [](LONG h, DWORD) {
         HGLOBAL g = 0;
         LONG n = 0;
         ASSERT_EQ(spReadGlobalBlock(h, &g, &n), 0);
         ASSERT_EQ(n, 3);
         // The block is a global handle: it has to be locked to get at the bytes, then unlocked
         // and freed by the caller.
         EXPECT_EQ(static_cast<BYTE*>(GlobalLock(g))[2], 3);
         GlobalUnlock(g);
         GlobalFree(g);
       }},
      {"DZBM {z[" + twelve + "] z[" + twelve + "]}\n",
       [](LONG h, DWORD t) {
         EXPECT_EQ(t, spTag("DBBM"));
         HGLOBAL g = 0;
         LONG n = 0;
         ASSERT_EQ(spReadGlobalBlock(h, &g, &n), 0);
         // Two packed parts are unpacked and joined into one block of 13 + 13 bytes; the last
         // byte, 0x0D, comes from the second part.
         ASSERT_EQ(n, 26);
         EXPECT_EQ(static_cast<BYTE*>(GlobalLock(g))[25], 0x0D);
         GlobalUnlock(g);
         GlobalFree(g);
       }},
      {"DJBM <FF D8 FF>\n",
       [](LONG h, DWORD t) {
         EXPECT_EQ(t, spTag("DBBM"));
         // This family also arrives as DBBM, so the flag on the current file is what tells an
         // encoded picture from a plain one.
         EXPECT_TRUE(spCurrentFile().pictureCodec);
         HGLOBAL g = 0;
         LONG n = 0;
         ASSERT_EQ(spReadGlobalBlock(h, &g, &n), 0);
         EXPECT_EQ(n, 3);
         GlobalFree(g);
       }},
      {"HATX <48 69>\n",
       [](LONG h, DWORD) {
         void* b = nullptr;
         LONG n = 0;
         ASSERT_EQ(spReadBlock(h, &b, &n), 0);
         ASSERT_EQ(n, 2);
         EXPECT_EQ(static_cast<char*>(b)[1], 'i');
         bxDisposPtr(b);
       }},
      {"PRBA <FF>\n",
       [](LONG h, DWORD) {
         void* b = nullptr;
         LONG n = 0;
         ASSERT_EQ(spReadBlock(h, &b, &n), 0);
         ASSERT_EQ(n, 1);
         bxDisposPtr(b);
       }},
      {"PZBA {z[" + twelve + "]}\n",
       [](LONG h, DWORD t) {
         // The packed form is reported under the plain tag, and spReadBlock returns the unpacked
         // length.
         EXPECT_EQ(t, spTag("PRBA"));
         void* b = nullptr;
         LONG n = 0;
         ASSERT_EQ(spReadBlock(h, &b, &n), 0);
         ASSERT_EQ(n, 13);
         bxDisposPtr(b);
       }},
      {"END\n", [](LONG, DWORD t) { EXPECT_EQ(t, kSpEndTag); }},
  };
  for (const FamilyCase& c : cases) {
    // A fatal assertion inside a check leaves only that lambda and the loop goes on, so the trace
    // is needed to tell which record failed.
    SCOPED_TRACE(c.text);
    const Bytes bytes = qsd::Assemble(c.text);
    // Assembling and dumping must be exact inverses, down to line breaks and indentation.
    EXPECT_EQ(qsd::Dump(bytes), c.text);
    MemStream in(bytes);
    session(in.handle()).olderFileRead = FALSE;
    DWORD tag = 0;
    ASSERT_EQ(spReadTag(in.handle(), &tag), 0);
    c.check(in.handle(), tag);
    // Catches a reader that returns the right value but stops short or runs on, which would put
    // the next record in a file out of step.
    EXPECT_EQ(in.position(), static_cast<LONG>(bytes.size())) << "the whole record was read";
    EXPECT_EQ(pending(), 0);
  }
}

TEST_F(Families, AssemblerExamplesGiveTheirBytes) {
  // Lengths are big-endian and include the closing END. SLSL holds 6 bytes of SHID and 4 of END,
  // so 10; DCDC holds 9 for STNM, 8 + 10 for SLSL and 4 for its own END, so 31.
  EXPECT_EQ(qsd::Assemble("KTND{LO 0x40000} DCDC{STNM \"Talk\" SLSL{SHID 1}} END"),
            Concat({Text("KTND"), {0, 0, 0, 4, 0, 4, 0, 0}, Text("DCDC"), {0, 0, 0, 31}, Text("STNM"), {4},
                    Text("Talk"), Text("SLSL"), {0, 0, 0, 10}, Text("SHID"), {0, 1}, Text("END "), Text("END "),
                    Text("END ")}));
  // The repeat applies to the text before its length is taken: 2 * 3 = 6.
  EXPECT_EQ(qsd::Assemble("STNM \"ab\"*3"), Concat({Text("STNM"), {6}, Text("ababab")}));
  // A short string has a one-byte length, so 255 characters is the limit.
  EXPECT_THROW(qsd::Assemble("STNM \"x\"*256"), qsd::SyntaxError);
  EXPECT_THROW(qsd::Assemble("SLSL {"), qsd::SyntaxError);
  // A container tag with no length after it is not a readable record, so the dumper falls back to
  // raw bytes.
  EXPECT_EQ(qsd::Dump(Text("SLSL")), "<53 4C 53 4C>\n");
}

}  // namespace
