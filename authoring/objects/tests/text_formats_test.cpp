// Which entries of a requested text format are written, and the format
// arriving on real text items.
#include "objects/text_formats.h"

#include "engine_fixture.h"

namespace {

qxTextFormat given(std::initializer_list<int> fields) {
  qxTextFormat format{};
  for (int field : fields) format.states[field] = qxStateValid;
  return format;
}

TEST(TextFormatChangesTest, OnlyGivenEntriesThatDifferOrAreMixed) {
  qxTextFormat current = given({qxTfRunBit0, qxTfSize, qxTfColor, qxTfFirstIndent, qxTfBulletText, qxTfAlignment});
  current.runBit0 = 0;
  current.size = 24;
  current.color = 0x00112233;
  current.firstIndent = {qxUnitInches, 0x10000};
  current.bulletText = "-";
  current.states[qxTfAlignment] = qxStateMixed;
  current.alignment = 0;

  struct Case {
    const char* label;
    int field;
    void (*set)(qxTextFormat&);
    bool written;
  };
  const Case cases[] = {
      {"bold turned on", qxTfRunBit0, [](qxTextFormat& f) { f.runBit0 = 1; }, true},
      {"the same size", qxTfSize, [](qxTextFormat& f) { f.size = 24; }, false},
      {"another size", qxTfSize, [](qxTextFormat& f) { f.size = 30; }, true},
      {"the same colour", qxTfColor, [](qxTextFormat& f) { f.color = 0x00112233; }, false},
      {"a colour differing in its link byte", qxTfColor, [](qxTextFormat& f) { f.color = 0x01112233; }, true},
      {"the same indent in twips", qxTfFirstIndent, [](qxTextFormat& f) { f.firstIndent = {qxUnitTwips, 1440}; },
       false},
      {"a wider indent", qxTfFirstIndent, [](qxTextFormat& f) { f.firstIndent = {qxUnitTwips, 2880}; }, true},
      {"the same bullet text", qxTfBulletText, [](qxTextFormat& f) { f.bulletText = "-"; }, false},
      {"another bullet text", qxTfBulletText, [](qxTextFormat& f) { f.bulletText = "*"; }, true},
      {"a value mixed over the text", qxTfAlignment, [](qxTextFormat& f) { f.alignment = 0; }, true},
      {"a value the object does not give", qxTfSpacing, [](qxTextFormat& f) { f.spacing = 0; }, true},
      {"the style goes first on its own", qxTfStyle, [](qxTextFormat& f) { f.style = 20; }, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.label);
    qxTextFormat requested = given({test.field});
    test.set(requested);
    qxTextFormat write;
    EXPECT_EQ(TextFormatChanges(current, requested, write) != FALSE, test.written);
    for (int field = 0; field < qxTfFieldCount; ++field)
      EXPECT_EQ(write.states[field], field == test.field && test.written ? qxStateValid : qxStateUnset) << field;
  }
}

TEST(TextFormatChangesTest, MergingMarksAndCopiesTheGivenEntries) {
  qxTextFormat current = given({qxTfSize});
  current.size = 12;
  qxTextFormat format = given({qxTfRunBit1, qxTfBulletText, qxTfLeftIndent});
  format.runBit1 = 1;
  format.bulletText = "o";
  format.leftIndent = {qxUnitTwips, 720};
  format.size = 99;  // not given: stays as it was
  MergeTextFormat(current, format);
  EXPECT_EQ(current.states[qxTfRunBit1], qxStateValid);
  EXPECT_EQ(LONG{current.runBit1}, 1);
  EXPECT_STREQ(current.bulletText, "o");
  EXPECT_EQ(current.leftIndent.value, 720);
  EXPECT_EQ(LONG{current.size}, 12);
  EXPECT_EQ(current.states[qxTfRunBit0], qxStateUnset);
}

using ApplyTextFormatTest = EngineFixture;

TEST_F(ApplyTextFormatTest, AnObjectWithoutTextAnswersTheEnginesStatus) {
  qxTextFormat requested = given({qxTfSize});
  requested.size = 18;
  EXPECT_EQ(ApplyTextFormat(addItem(qxKindRectangle), requested), qxWrongType);
  EXPECT_EQ(ApplyTextFormat(presentation, requested), qxWrongType);
}

}  // namespace
