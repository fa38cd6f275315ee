/*
 * Builds old text records byte by byte, runs the readers over them and checks the styles, runs and
 * paragraphs that arrive in the fixture's text. Fields collects big-endian values and its record
 * method puts the length in front. Read opens a load session on those bytes, and since the readers
 * receive only the text instance, it has to come before a reader is called. The font lookup and
 * the bullet conversion work directly on the text and need no session.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "spload/earlier_text.h"
#include "spload/resource_readers.h"
#include "tests/file_fixture.h"
#include "tests/text_fixture.h"

namespace {

// Big-endian fields and tags.
struct Fields {
  Bytes b;
  Fields& tag(const char* t) {
    b.insert(b.end(), t, t + 4);
    return *this;
  }
  Fields& u8(uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  // Built from u8, which keeps the low byte only: 0x1234 is written as 0x12, 0x34.
  Fields& u16(uint32_t v) { return u8(v >> 8).u8(v); }
  Fields& u32(uint32_t v) { return u16(v >> 16).u16(v & 0xFFFF); }
  Fields& raw(const Bytes& more) {
    b.insert(b.end(), more.begin(), more.end());
    return *this;
  }
  // The length counts the closing tag but not its own four bytes: 10 bytes of fields give a length
  // of 14 with the tag and 10 without it.
  Bytes record(bool end = true) const {
    Bytes all = b;
    if (end) all.insert(all.end(), {'E', 'N', 'D', ' '});
    Fields out;
    out.u32(static_cast<uint32_t>(all.size())).raw(all);
    return out.b;
  }
};

class EarlierTextTest : public TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    engSetError(0, 0);
  }
  void TearDown() override {
    // The session works on the stream, so it is closed before the stream and the text fixture go
    // away.
    session_.reset();
    engSetError(0, 0);
    TextTest::TearDown();
  }
  void Read(const Bytes& bytes) {
    stream_ = std::make_unique<MemStream>(bytes);
    // Closed explicitly, because the assignment below would build the new session while the old
    // one was still open.
    session_.reset();
    session_ = std::make_unique<spFileSession>(spFileSession::Kind::Load, stream_->handle());
  }
  qxObject* instance() { return reinterpret_cast<qxObject*>(text); }
  LONG Paragraph(LONG code) { return txParagraphAttr(text, 0, code | 0x4000); }
  // Font indexes count from 1, so index 1 is the first entry of the table.
  std::string FaceOf(LONG index) { return context->fonts[static_cast<size_t>(index - 1)].logfont.lfFaceName; }

  std::unique_ptr<MemStream> stream_;
  std::unique_ptr<spFileSession> session_;
};

TEST_F(EarlierTextTest, MacFontsByNameAndNumber) {
  struct Case {
    WORD number;
    const char* name;
    const char* face;
    BYTE pitch;
  };
  // A known name decides regardless of its case, and the face is stored in lower case. A name or
  // number that is not known ends up as chicago, the face that number 0 gives.
  const Case cases[] = {{0, "Times", "times", 0x12},      {0, "Unknown Face", "chicago", 0x21},
                        {22, nullptr, "courier", 0x31},   {0, nullptr, "chicago", 0x21},
                        {99, nullptr, "chicago", 0x21},   {0, "NEW YORK", "new york", 0x12}};
  for (const Case& c : cases) {
    const LONG index = spMacFontIndex(instance(), c.number, c.name);
    ASSERT_GT(index, 0);
    EXPECT_EQ(FaceOf(index), c.face) << (c.name ? c.name : "number");
    EXPECT_EQ(context->fonts[static_cast<size_t>(index - 1)].logfont.lfPitchAndFamily, c.pitch);
  }
}

TEST_F(EarlierTextTest, ListIndentsWithAndWithoutBullets) {
  Type("Item");
  struct Case {
    bool bullet;
    int indent;
    LONG first;  // points
  };
  // The left indent is 36 points in all three cases. Without a bullet the first line is the sum,
  // 36 + 10 = 46, and 36 - 50 = -14 is raised to 0. With a bullet and no offset it is 18.
  for (const Case& c : {Case{true, 0, 18}, Case{false, -50, 0}, Case{false, 10, 46}}) {
    Fields f;
    f.tag("SHLN").u16(0);
    if (c.bullet) f.tag("BYBL").u8(0xA5);
    // The cast keeps the two's complement form of a negative indent: -50 is written as 0xFFCE.
    f.tag("SHIL").u16(36).tag("SHII").u16(static_cast<uint16_t>(c.indent)).tag("BYFS").u8(1);
    Read(f.record());
    ASSERT_EQ(spReadListFormats(instance()), 0);
    const tx::Style* level = txGetStyleByNumber(text, 5);
    ASSERT_NE(level, nullptr);
    // Indents are stored with 65536 units to 72 points, so 18 points become 16384 and 36 points
    // become 32768.
    EXPECT_EQ(level->firstIndent, c.first * 65536 / 72) << c.indent;
    EXPECT_EQ(level->leftIndent, 36 * 65536 / 72);
    EXPECT_EQ(level->bulletFormat.attrs & 7, 1);
    // The scratch paragraph is gone again.
    EXPECT_EQ(Chars(text), "Item");
  }
}

TEST_F(EarlierTextTest, ListLevelOutsideTheTableIsBadData) {
  Fields f;
  f.tag("SHJS").u16(9).tag("BYFS").u8(2).tag("SHLN").u16(4);
  Read(f.record());
  // Level 4 is refused, and no scratch text may be left behind after the failure.
  EXPECT_EQ(spReadListFormats(instance()), 2202);
  EXPECT_EQ(Chars(text), "");
}

// The "WSRL" record: headers, the run table, the text and the paragraph table.
Bytes EarlierText(const std::string& chars, bool zeros = true) {
  Fields f;
  f.raw(Bytes(116 + 130, 0));
  // One run from position 0: 24 points, bold, red, font "Times".
  Bytes run(64, 0);
  run[4] = 1;
  // The font name carries its length in front: 5 here, then the letters from byte 7.
  run[6] = 5;
  std::memcpy(&run[7], "Times", 5);
  run[39] = 1;
  run[40] = 0;
  run[41] = 24;
  run[44] = 0xFF;
  f.u16(0).raw(run);
  // The count equals its own two bytes, the characters and the two closing bytes: 2 + 11 + 2 = 15
  // for "Hello\rWorld".
  const uint32_t n = static_cast<uint32_t>(chars.size()) + 4;
  f.u16(n).raw(Bytes(chars.begin(), chars.end())).u8(0).u8(zeros ? 0 : 7);
  // The paragraph table: its closing entry, 160 bytes, then one paragraph
  // from position 0: indented 36 points (first line 18), centred, a left
  // tab stop at 72 points and 120 % line spacing.
  f.raw(Bytes(24 + 160, 0));
  Bytes paragraph(156, 0);
  paragraph[5] = 36;
  // Bytes 8 and 9 hold -18 as 0xFFEE. It is relative to the left indent, so the first line starts
  // at 36 - 18 = 18 points.
  paragraph[8] = 0xFF;
  paragraph[9] = static_cast<uint8_t>(-18);
  paragraph[11] = 1;
  paragraph[13] = 3;
  paragraph[15] = 72;
  const uint32_t spacing = 15728 * 20;
  for (int i = 0; i < 4; ++i) paragraph[146 + i] = static_cast<uint8_t>(spacing >> (24 - 8 * i));
  f.raw(paragraph);
  return f.record(false);
}

TEST_F(EarlierTextTest, EarlierTextWithItsRuns) {
  Read(EarlierText("Hello\rWorld"));
  ASSERT_EQ(spReadEarlierText(instance()), 0);
  // The carriage return of the record becomes a newline in the text.
  EXPECT_EQ(Chars(text), "Hello\nWorld");
  tx::CharFormat format{};
  LONG limit = 0;
  ASSERT_TRUE(txGetFormatAt(text, 2, 0, &format, &limit));
  // Sizes are kept in sixteenths of a point, so 24 points are 384.
  EXPECT_EQ(format.size, 24 * 16);
  EXPECT_EQ(format.attrs & 1, 1);
  EXPECT_EQ(FaceOf(format.font), "times");
  EXPECT_EQ(Paragraph(1), 3);
  EXPECT_EQ(Paragraph(10), 36 * 65536 / 72);
  EXPECT_EQ(Paragraph(11), 18 * 65536 / 72);
  EXPECT_EQ(Paragraph(7), 120);
  ASSERT_FALSE(text->tabs.empty());
  EXPECT_EQ(text->tabs[0].position, 65536);
}

TEST_F(EarlierTextTest, TextThatDoesNotEndInZerosIsRefused) {
  Read(EarlierText("Hello", false));
  EXPECT_EQ(spReadEarlierText(instance()), 2200);
  // Ten bytes cannot even hold the headers, and such a record is refused with the same error.
  Fields tiny;
  tiny.raw(Bytes(10, 0));
  Read(tiny.record(false));
  EXPECT_EQ(spReadEarlierText(instance()), 2200);
}

TEST_F(EarlierTextTest, TypedBulletsBecomeListStyles) {
  Type("*First\nPlain\n*Second");
  // Level 0 takes the bullet "*" with the indents of the text's paragraphs.
  const tx::Style* body = txGetStyleByNumber(text, 1);
  tx::Style* level = txGetStyleByNumber(text, 5);
  ASSERT_NE(body, nullptr);
  ASSERT_NE(level, nullptr);
  level->bullet = '*';
  level->leftIndent = body->leftIndent;
  level->firstIndent = body->firstIndent;
  level->rightIndent = body->rightIndent;
  qxTextRecord record{};
  record.instance = instance();
  // A zeroed item on the stack with only its text record set is all the conversion needs here.
  qxItem item{};
  item.text = &record;
  EXPECT_EQ(spConvertBullets(&item), 0);
  EXPECT_EQ(Chars(text), "First\nPlain\nSecond");
  // With the typed bullets gone, "Plain" covers positions 6 to 10 and "Second" starts at 12, so 14
  // and 8 select the converted and the untouched paragraph.
  const txSelection last{14, 14, 0};
  txSetSelection(text, &last);
  EXPECT_EQ(Paragraph(12), '*');
  const txSelection plain{8, 8, 0};
  txSetSelection(text, &plain);
  EXPECT_EQ(Paragraph(12), 0);
}

}  // namespace
