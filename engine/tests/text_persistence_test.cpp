// The stored form of texts: round trips, the records written, defaults
// and mapping on reading, and damaged data.
#include "tests/text_fixture.h"

#include <qndul50/streams.h>
#include <qndul50/tagged.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// The size is taken first so that one read fills the buffer. The read starts at byte 0 wherever
// the stream stood, and the stream stays open: closing it is left to the caller.
Bytes Contents(LONG stream) {
  Bytes out(static_cast<size_t>(bxGetSize(stream)));
  bxSetPos(stream, 0, 0);
  bxLread(stream, out.data(), static_cast<LONG>(out.size()));
  return out;
}

// The caller owns the stream and closes it. An empty vector skips the write, and the rewind puts
// the position back at the first byte, since writing leaves it behind the data.
LONG StreamOf(const Bytes& bytes) {
  LONG stream = bxOpenMemFileEx(nullptr, 0x1002, 0);
  if (!bytes.empty()) bxLwrite(stream, bytes.data(), static_cast<LONG>(bytes.size()));
  bxSetPos(stream, 0, 0);
  return stream;
}

bool Contains(const Bytes& bytes, const std::string& needle) {
  return std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end()) != bytes.end();
}

// Writes records by hand, as another writer of the format would.
class Records {
 public:
  Records() : stream_(bxOpenMemFileEx(nullptr, 0x1002, 0)) {}
  ~Records() { bxClose(stream_, nullptr); }
  // A group starts with length zero because its size isn't known yet. The position after the
  // header goes onto groups_, where end() picks it up for flWriteLLUpdate.
  Records& begin(const char* tag) {
    const LONG zero = 0;
    flWriteLL(stream_, &pos_, FLT_tg, tag, &zero, 0);
    groups_.push_back(pos_);
    return *this;
  }
  // Closes the innermost open group, because groups_ is used as a stack. Needs a begin() still
  // open, as back() has no meaning on an empty vector.
  Records& end() {
    flWriteLLUpdate(stream_, &pos_, groups_.back());
    groups_.pop_back();
    return *this;
  }
  Records& nn(const char* tag) { return put(FLT_nn, tag, nullptr); }
  Records& wd(const char* tag, uint16_t v) { return put(FLT_wd, tag, &v); }
  Records& dw(const char* tag, LONG v) { return put(FLT_dw, tag, &v); }
  Records& by(const char* tag, BYTE v) { return put(FLT_by, tag, &v); }
  Records& ps(const char* tag, const char* s) { return put(FLT_ps, tag, s); }
  // A data record takes two writes at the same running position: first the record with the byte
  // count, then the bytes themselves. For "ab\nc" with its NUL the count is 5.
  Records& td(const char* tag, const std::string& bytes) {
    const auto n = static_cast<LONG>(bytes.size());
    put(FLT_td, tag, &n);
    flWriteStuff(stream_, &pos_, bytes.data(), n);
    return *this;
  }
  Bytes bytes() { return Contents(stream_); }

 private:
  Records& put(DWORD type, const char* tag, const void* v) {
    flWriteLL(stream_, &pos_, type, tag, v, 0);
    return *this;
  }
  LONG stream_;
  // Passed by address to each write, so records follow one another without the stream being asked
  // for its position.
  LONG pos_ = 0;
  std::vector<LONG> groups_;
};

class TextPersistenceTest : public TextTest {
 protected:
  Bytes Write(void* record, DWORD flags) {
    LONG stream = bxOpenMemFileEx(nullptr, 0x1002, 0);
    EXPECT_TRUE(txSerialize(stream, record, flags));
    Bytes out = Contents(stream);
    bxClose(stream, nullptr);
    return out;
  }
  // Reads into a fresh context and instance; the result of txSerialize.
  BOOL Read(const Bytes& bytes) {
    Fresh();
    LONG stream = StreamOf(bytes);
    // Bit 1 makes txSerialize read; Write is called with 0 or 4, which leave it clear.
    const BOOL ok = txSerialize(stream, readText, 1 | 4);
    bxClose(stream, nullptr);
    return ok;
  }
  // The instance goes before the context it was made in. Nothing read by an earlier Read can reach
  // the next one, which matters where a test reads several byte strings in a row.
  void Fresh() {
    txDestroy(readText);
    txDestroyContext(readContext);
    readContext = txNewContext();
    readText = txNewInstance(readContext);
  }
  // Releases the pair left by the last Fresh; the base class looks after its own text and context.
  void TearDown() override {
    txDestroy(readText);
    txDestroyContext(readContext);
    TextTest::TearDown();
  }
  // A minimal stored text around the given instance records.
  static Bytes TextWith(const std::function<void(Records&)>& body) {
    Records r;
    // The text has four characters, at positions 1 to 4 with the line break at 3. The bodies
    // passed in choose their run positions against this length.
    r.begin("TEXT").td("tx", std::string("ab\nc") + '\0');
    body(r);
    // The first "dn" ends the records inside the group, the second ends the list that the group
    // stands in.
    r.nn("dn").end().nn("dn");
    return r.bytes();
  }

  qxTextContext* readContext = nullptr;
  qxTextInstance* readText = nullptr;
};

TEST_F(TextPersistenceTest, WriteReadWriteGivesTheSameBytes) {
  Type("Bold and plain\nSecond paragraph\tafter a tab");
  Select(1, 4);
  ASSERT_TRUE(txSetRunAttr(text, 1, 1));
  Select(6, 8);
  ASSERT_TRUE(txSetFontSize(text, 320));
  const tx::ColorEntry teal{RGB(0, 128, 128), 0};
  LONG ref = 0;
  ASSERT_EQ(txFindOrAddColor(text, &teal, &ref), 2);
  ASSERT_TRUE(txSetRunColor(text, ref));
  Select(20, 22);
  ASSERT_TRUE(txParagraphAttr(text, 150, 6));
  const tx::TabEntry tabs[] = {{tx::kInch * 3, 2, 46}, {tx::kInch / 2, 0x81, 0}};
  ASSERT_TRUE(txSetTabs(text, 2, tabs));
  txSetLayoutSize(text, 5 * tx::kInch, 3 * tx::kInch);

  // The fields checked below pin down single values. The second write at the end covers the rest:
  // a stored value lost or altered in reading would make the two byte strings differ.
  const Bytes first = Write(text, 4);
  ASSERT_TRUE(Read(first));
  EXPECT_EQ(Chars(readText), Chars(text));
  // Only the bold-free defaults, the size and the spacing were changed, and of these the spacing
  // alone belongs to a paragraph, so one own style is expected beside the one own colour.
  EXPECT_EQ(readText->ownStyles.size(), 1u);
  EXPECT_EQ(readText->ownColors.size(), 1u);
  EXPECT_EQ(readText->tabs.size(), 2u);
  EXPECT_EQ(tx::FormatAt(readText, 2).attrs & 1, 1);
  EXPECT_EQ(tx::FormatAt(readText, 7).size, 320);
  EXPECT_EQ(tx::ParagraphStyle(readText, 20).charSpacing, 150);
  EXPECT_EQ(Write(readText, 4), first);
}

TEST_F(TextPersistenceTest, EmptyTablesWriteNoRecordsAndAnExplicitFontOneRun) {
  const Bytes stored = Write(text, 0);
  ASSERT_GE(stored.size(), 8u);
  EXPECT_EQ(std::string(stored.begin(), stored.begin() + 4), "TEXT");
  EXPECT_FALSE(Contains(stored, "nntb"));
  EXPECT_FALSE(Contains(stored, "nnpa"));
  EXPECT_FALSE(Contains(stored, "nnco"));
  const LONG font = text->insertion.font;
  // The length 10 is given because the literal holds NULs: four bytes of tag, two for position 0,
  // four of tag. The font number follows as low byte and zero high byte, so the match works for
  // numbers up to 255.
  const std::string run = std::string("wdfo\0\0wdff", 10) + static_cast<char>(font) + '\0';
  EXPECT_TRUE(Contains(stored, run));
}

TEST_F(TextPersistenceTest, StyleNumberComesFromTheBulletWhenNotStored) {
  struct Row {
    bool bullets;
    uint16_t level;
    LONG number, demote, promote;
  };
  // Without a bullet the number is 1 and there is nothing to move to. With one, level 2 gives 6
  // with neighbours 7 and 5, while level 0 gives 5, which has no number to promote to and so holds
  // 0.
  for (const Row& row : {Row{false, 0, 1, 0, 0}, Row{true, 2, 6, 7, 5}, Row{true, 0, 5, 6, 0}}) {
    SCOPED_TRACE(row.number);
    const Bytes stored = TextWith([&](Records& r) {
      r.nn("pa").by("pV", 1).wd("px", 0).wd("pm", 0);
      if (row.bullets) r.nn("pI").wd("pv", row.level).wd("br", 'o');
      r.wd("Pz", 200).nn("rt");
    });
    ASSERT_TRUE(Read(stored));
    ASSERT_EQ(readText->ownStyles.size(), 1u);
    const tx::Style& s = readText->ownStyles[0];
    EXPECT_EQ(s.number, row.number);
    EXPECT_EQ(s.demote, row.demote);
    EXPECT_EQ(s.promote, row.promote);
    EXPECT_EQ(s.complete, 1);
    EXPECT_EQ(s.bulletFormat.size, 200);
  }
}

TEST_F(TextPersistenceTest, ColourWithoutUserValueReadsZero) {
  ASSERT_TRUE(Read(TextWith([](Records& r) {
    // The record carries an index and a colour but no user value, so the second member of the
    // entry has to come from the reader's default.
    r.nn("co").wd("ci", 7).dw("cr", 0x00112233).nn("rt");
    // 0x4000 marks a reference into the text's own table, with the index in the low bits: this is
    // own colour 0, the one just stored.
    r.nn("m+").wd("co", 0).wd("cf", 0x4000).nn("m-");
  })));
  ASSERT_EQ(readText->ownColors.size(), 1u);
  EXPECT_EQ(readText->ownColors[0], (tx::ColorEntry{0x00112233, 0}));
  EXPECT_EQ(tx::FormatAt(readText, 1).color, 0x4000);
}

TEST_F(TextPersistenceTest, MissingStoredFaceIsAppendedAndItsRunsFollowIt) {
  Records r;
  r.begin("DOC ").ps("cr", "x");
  r.nn("fo").wd("fi", 0).wd("ft", 4).ps("fn", "Arial").nn("rt");
  // Runs refer to a font by its stored index plus one: index 0 is reference 1 and index 5 is
  // reference 6.
  r.nn("fo").wd("fi", 5).wd("ft", 4).ps("fn", "Quendar Missing Face").by("fs", 0).by("fs", 3).nn("rt");
  r.nn("co").dw("cr", 0).nn("rt");
  r.nn("dn").end();
  r.begin("TEXT").td("tx", std::string("abc") + '\0');
  // Reference 9 matches neither stored font. It leaves no run of its own, so two runs remain from
  // three pairs.
  r.nn("m+").wd("fo", 0).wd("ff", 1).wd("fo", 2).wd("ff", 6).wd("fo", 3).wd("ff", 9).nn("m-");
  r.nn("dn").end().nn("dn");
  ASSERT_TRUE(Read(r.bytes()));
  const LONG missing = txFindFont(readContext, "Quendar Missing Face");
  ASSERT_GT(missing, 0);
  // Font numbers count from one, so a face appended last has the table's size as its number.
  EXPECT_EQ(missing, static_cast<LONG>(readContext->fonts.size()));
  EXPECT_EQ(readContext->fonts.back().logfont.lfOutPrecision, OUT_TT_ONLY_PRECIS);
  EXPECT_EQ(tx::RunValue(readText->runs[tx::kFontRun], 1), txFindFont(readContext, "Arial"));
  EXPECT_EQ(tx::RunValue(readText->runs[tx::kFontRun], 2), missing);
  EXPECT_EQ(readText->runs[tx::kFontRun].size(), 2u);
}

TEST_F(TextPersistenceTest, DamagedDataFailsTheRead) {
  Type("Some text\nand more");
  Bytes whole = Write(text, 4);
  struct Case {
    const char* what;
    Bytes bytes;
  };
  std::vector<Case> cases;
  // The cuts lose the last 4 bytes, the last 20, and everything after the first 30.
  for (size_t cut : {whole.size() - 4, whole.size() - 20, size_t{30}}) cases.push_back({"cut", Bytes(whole.begin(), whole.begin() + static_cast<long>(cut))});
  // 0x4003 asks for own style 3, and this text stores no style.
  cases.push_back({"style reference", TextWith([](Records& r) { r.nn("m+").wd("po", 0).wd("pf", 0x4003).nn("m-"); })});
  // 0x100B asks for built-in style 11, where a context has ten.
  cases.push_back({"built-in number", TextWith([](Records& r) { r.nn("m+").wd("po", 0).wd("pf", 0x100B).nn("m-"); })});
  // A context has eight colours, numbered 0 to 7, so 8 is the first number out of range.
  cases.push_back({"colour reference", TextWith([](Records& r) { r.nn("m+").wd("co", 0).wd("cf", 8).nn("m-"); })});
  cases.push_back({"position past the end", TextWith([](Records& r) { r.nn("m+").wd("yo", 0).wd("yf", 1).wd("yo", 9).wd("yf", 0).nn("m-"); })});
  cases.push_back({"positions out of order", TextWith([](Records& r) { r.nn("m+").wd("yo", 0).wd("yf", 1).wd("yo", 3).wd("yf", 0).wd("yo", 2).wd("yf", 1).nn("m-"); })});
  cases.push_back({"size", TextWith([](Records& r) { r.nn("m+").wd("zo", 0).wd("zf", 9999).nn("m-"); })});
  // Own colour 1 doesn't exist here either, but the reference sits inside a style instead of a
  // run.
  cases.push_back({"style colour", TextWith([](Records& r) { r.nn("pa").by("pV", 1).nn("pp").wd("Pc", 0x4001).nn("rt"); })});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(Read(c.bytes));
  }
  // Reading the undamaged bytes last shows that the cut cases failed because of the cuts.
  ASSERT_TRUE(Read(whole));
  EXPECT_EQ(Chars(readText), "Some text\nand more");
}

// Texts of items whose frames run backwards or far off were written with
// such layout boxes: they read back with the nearest box a text can have.
TEST_F(TextPersistenceTest, LayoutBoxesOutOfRangeReadAsTheNearestOne) {
  struct Case {
    LONG width, height;
    LONG readWidth, readHeight;
  };
  // Width is raised to at least 1 and height to at least 0. The largest LONG as height comes down
  // to 1000 * 0x10000, and the last row lies within the range and stays as it is.
  for (const Case c : {Case{-5, 0, 1, 0}, Case{-46395847, 0x7FFFFFFF, 1, 1000 * 0x10000}, Case{0x48000, 0x20000, 0x48000, 0x20000}}) {
    ASSERT_TRUE(Read(TextWith([&](Records& r) { r.dw("dx", c.width).dw("dy", c.height); }))) << c.width;
    EXPECT_EQ(readText->layoutWidth, c.readWidth) << c.width;
    EXPECT_EQ(readText->layoutHeight, c.readHeight) << c.width;
  }
}

TEST_F(TextPersistenceTest, GroupsNeedTheirTargets) {
  const Bytes stored = Write(text, 4);
  LONG stream = StreamOf(stored);
  // The stored group is a text, which needs an instance to go into; a context as target makes the
  // read fail.
  EXPECT_FALSE(txSerialize(stream, context, 1));
  bxClose(stream, nullptr);
  stream = StreamOf(Write(context, 0));
  // This test reads without Read(), so readContext has to be created here.
  Fresh();
  EXPECT_TRUE(txSerialize(stream, readContext, 1));
  bxClose(stream, nullptr);
  EXPECT_EQ(readContext->styles.size(), 10u);
  EXPECT_EQ(readContext->colors.size(), 8u);
}

TEST_F(TextPersistenceTest, SelectionIsStoredInclusive) {
  Type("abcdef");
  Select(2, 4);
  const Bytes stored = Write(text, 4);
  ASSERT_TRUE(Read(stored));
  txSelection s{};
  ASSERT_EQ(txGetSelection(readText, &s), 1);
  EXPECT_EQ(s.start, 2);
  EXPECT_EQ(s.end, 4);
}

}  // namespace
