// Tags, the reader's substitutions, skipping payloads by family and the end of a file.
#include "file_fixture.h"

namespace {

// Checks how records are told apart: a four-letter tag, a payload whose size follows from that
// tag, and an end tag that closes the file. Reading a tag returns a substituted form, keeps the
// raw one in lastTag and sets the compression mode, so it has to come before anything is read from
// the payload. Writing substitutes tags as well, according to the session's flags. WalkToEnd joins
// the tag reader and the skipper into the loop used by the tests on file ends.
class Framing : public FileTest {};

TEST_F(Framing, ReadTagGivesBackTheReadersForms) {
  const struct {
    const char* raw;
    const char* given;
    bool pictureCodec;
    bool compressed;
  } cases[] = {
      {"DJBM", "DBBM", true, false}, {"SRNM", "STNM", false, false}, {"NSNM", "STNM", false, false},
      {"DZBM", "DBBM", false, true}, {"PZBA", "PRBA", false, true},  {"STNM", "STNM", false, false},
      {"SLSL", "SLSL", false, false}, {"DBBM", "DBBM", false, false}, {"END ", "END ", false, false},
  };
  for (const auto& c : cases) {
    // The four zero bytes give the tags that carry a count an empty payload.
    MemStream in(Concat({Text(c.raw), {0, 0, 0, 0}}));
    spFileState& state = session(in.handle());
    // Whatever came before, the tag sets the mode.
    bxFileCompressed(in.handle(), c.compressed ? BX_COMPRESS_NONE : BX_COMPRESS_IMPLODE);
    DWORD tag = 0;
    ASSERT_EQ(spReadTag(in.handle(), &tag), 0) << c.raw;
    EXPECT_EQ(TagText(tag), c.given) << c.raw;
    EXPECT_EQ(TagText(state.lastTag), c.raw);
    EXPECT_EQ(state.pictureCodec != 0, c.pictureCodec) << c.raw;
    EXPECT_EQ(state.compressedRecord != 0, c.compressed) << c.raw;
    EXPECT_EQ(bxFileCompressed(in.handle(), BX_COMPRESS_QUERY), c.compressed ? BX_COMPRESS_IMPLODE : BX_COMPRESS_NONE)
        << c.raw;
  }
}

TEST_F(Framing, PayloadsAreSkippedByFamily) {
  // Some payloads have a fixed size, others start with a count. STNM has a one-byte count and NSNM
  // a four-byte one. XCCA and XPPM count entries in a word: 2 entries of 8 bytes and 3 of 10 in
  // these rows. SLSL counts the bytes of its nested records, so SHID with its word makes 6 and is
  // passed over whole.
  const struct {
    const char* tag;
    Bytes payload;
    LONG skipped;
    // When false, the session reads as an older file, where TSHD takes 16 bytes instead of 10.
    bool afterHeader = true;
  } cases[] = {
      {"BLAE", {1}, 1},
      {"BYIT", {9}, 1},
      {"NCHI", {0, 1}, 2},
      {"SHID", {0, 1}, 2},
      {"LOTS", {0, 0, 0, 1}, 4},
      {"FXFS", {0, 1, 0, 0}, 4},
      {"TVAB", {1, 2, 3, 4}, 4},
      {"PTLO", {0, 1, 0, 2}, 4},
      {"ptEN", Bytes(8, 1), 8},
      {"RECT", Bytes(8, 2), 8},
      {"reBR", Bytes(16, 3), 16},
      {"DOHX", Bytes(8, 4), 8},
      {"CLFC", Bytes(6, 5), 6},
      {"aCAB", Bytes(22, 6), 22},
      {"XCCA", Concat({{0, 2}, Bytes(16, 7)}), 2 + 16},
      {"XPPM", Concat({{0, 3}, Bytes(30, 8)}), 2 + 30},
      {"STNM", Concat({{5}, Text("hello")}), 1 + 5},
      {"STNM", Concat({{0xFF}, Bytes(255, 'x')}), 1 + 255},
      {"SRNM", Concat({{0, 0, 0, 3}, Text("abc")}), 4 + 3},
      {"NSNM", Concat({{0, 0, 0, 3}, Text("abc")}), 4 + 3},
      {"SLSL", Concat({{0, 0, 0, 6}, Text("SHID"), {0, 1}}), 4 + 6},
      {"HATX", Concat({{0, 0, 0, 2}, {0xFF, 0xFF}}), 4 + 2},
      {"DZBM", Concat({{0, 0, 0, 3}, {1, 2, 3}}), 4 + 3},
      {"TSHD", Bytes(16, 9), 16, false},
      {"TSHD", Bytes(10, 9), 10, true},
      {"END ", {}, 0},
  };
  for (const auto& c : cases) {
    MemStream in(Concat({Text(c.tag), c.payload, Text("END ")}));
    session(in.handle()).olderFileRead = !c.afterHeader;
    DWORD tag = 0;
    ASSERT_EQ(spReadTag(in.handle(), &tag), 0);
    ASSERT_EQ(spTagPayloadSize(in.handle(), tag), 0) << c.tag;
    EXPECT_EQ(in.position(), 4 + c.skipped) << c.tag;
    // Finding the end tag straight after the payload confirms that the skip was neither short nor
    // long.
    ASSERT_EQ(spReadTag(in.handle(), &tag), 0) << c.tag;
    EXPECT_EQ(tag, kSpEndTag) << c.tag;
  }
  EXPECT_EQ(pending(), 0);
}

TEST_F(Framing, PayloadsLongerThanTheFileFailWithoutSeeking) {
  // As a signed number 0xFFFFFFF8 is -8, and a seek by that from position 8 would return to the
  // same tag without end. 0x7F000000 is positive but lies far beyond the file.
  for (const Bytes& payload : {Bytes{0xFF, 0xFF, 0xFF, 0xF8}, Bytes{0x7F, 0, 0, 0}}) {
    engSetError(0, 0);
    MemStream in(Concat({Text("SLSL"), payload, Text("END ")}));
    session(in.handle());
    DWORD tag = 0;
    ASSERT_EQ(spReadTag(in.handle(), &tag), 0);
    EXPECT_EQ(spTagPayloadSize(in.handle(), tag), 2000);
  }
}

TEST_F(Framing, TheTagAfterAHalfReadCompressedRecordIsPlain) {
  MemStream in(Concat({Text("DZBM"), {0, 0, 0, 20}, Bytes(20, 0), Text("SHID"), {0, 5}}));
  session(in.handle());
  DWORD tag = 0;
  ASSERT_EQ(spReadTag(in.handle(), &tag), 0);
  LONG count = 0;
  ASSERT_EQ(spReadDword(in.handle(), &count), 0);
  // The payload's reader stops early and leaves compressed mode on.
  bxSetPos(in.handle(), 4 + 4 + 20, 0);
  bxFileCompressed(in.handle(), BX_COMPRESS_IMPLODE);
  ASSERT_EQ(spReadTag(in.handle(), &tag), 0);
  EXPECT_EQ(tag, spTag("SHID"));
  EXPECT_FALSE(spCurrentFile().compressedRecord);
  EXPECT_EQ(bxFileCompressed(in.handle(), BX_COMPRESS_QUERY), BX_COMPRESS_NONE);
  WORD value = 0;
  ASSERT_EQ(spReadWord(in.handle(), &value), 0);
  EXPECT_EQ(value, 5);
}

// Reads records at the top level until "END ", skipping each: the framing a reader stands on.
LONG WalkToEnd(LONG handle, std::vector<std::string>* seen) {
  while (true) {
    DWORD tag = 0;
    if (LONG failed = spReadTag(handle, &tag)) return failed;
    // The tag is noted before its payload is skipped, so on failure the list still shows how far
    // the walk got. The end tag is noted too, and has no payload to skip.
    seen->push_back(TagText(tag));
    if (tag == kSpEndTag) return 0;
    if (LONG failed = spTagPayloadSize(handle, tag)) return failed;
  }
}

TEST_F(Framing, AFileWithoutItsFinalEndFails) {
  MemStream in(Concat({Text("SLSL"), {0, 0, 0, 0}, Text("SHID"), {0, 1}}));
  session(in.handle());
  std::vector<std::string> seen;
  // Both records are whole; the failure comes from the next tag read, which meets the end of the
  // file instead of an end tag.
  EXPECT_EQ(WalkToEnd(in.handle(), &seen), 2000);
  EXPECT_EQ(seen, (std::vector<std::string>{"SLSL", "SHID"}));
  EXPECT_EQ(pending(), 2000);
}

TEST_F(Framing, ACompoundOfLengthZeroIsFollowedByTheNextRecord) {
  MemStream in(Concat({Text("SLSL"), {0, 0, 0, 0}, Text("SHID"), {0, 1}, Text("END ")}));
  session(in.handle());
  std::vector<std::string> seen;
  EXPECT_EQ(WalkToEnd(in.handle(), &seen), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"SLSL", "SHID", "END "}));
}

TEST_F(Framing, TheWriterSubstitutesFamilies) {
  // Compression decides the form of PZBA and DBBM: PZBA falls back to PRBA without it, and DBBM
  // becomes DZBM with it. The older format changes HAQM to HAMK. SLSL keeps its tag with both
  // flags set.
  const struct {
    const char* asked;
    const char* written;
    bool compression;
    bool older;
  } cases[] = {
      {"NCHI", "SHHI", false, false}, {"GIDG", "GHDG", false, false}, {"PZBA", "PRBA", false, false},
      {"PZBA", "PZBA", true, false},  {"DBBM", "DBBM", false, false}, {"DBBM", "DZBM", true, false},
      {"HAQM", "HAQM", false, false}, {"HAQM", "HAMK", false, true},  {"SLSL", "SLSL", true, true},
  };
  for (const auto& c : cases) {
    MemStream out;
    spFileState& state = session(out.handle(), spFileSession::Kind::Save);
    state.compressionAllowed = c.compression;
    state.olderFormatWrite = c.older;
    ASSERT_EQ(spWriteTag(out.handle(), TagOf(c.asked)), 0);
    EXPECT_EQ(out.bytes(), Text(c.written)) << c.asked;
  }
}

}  // namespace
