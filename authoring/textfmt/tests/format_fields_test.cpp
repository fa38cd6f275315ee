// The panels' field rules: the font style over mixed bold, shadow against
// emboss, typed sizes and font names, the samples' readiness, the
// paragraph percentages' ranges and the bullet's character, size and fonts.
#include "textfmt/format_fields.h"

#include <gtest/gtest.h>

namespace {

// Marks the given fields with state 1, one known value, and leaves the others at 0 with all values
// zero. The tests set the other states by hand: 2 for a mixed field, 3 for one that does not
// apply.
qxTextFormat Given(std::initializer_list<qxTextFormatField> fields) {
  qxTextFormat format{};
  for (qxTextFormatField field : fields) format.states[field] = 1;
  return format;
}

TEST(FontFields, MixedBoldShowsNoStyleAndAChoiceSetsBoth) {
  qxTextFormat format = Given({qxTfRunBit1});
  format.states[qxTfRunBit0] = 2;
  EXPECT_EQ(FontStyleOf(format).state, 2);
  // The style number holds bold in bit 0 and italic in bit 1, so 2 is italic without bold.
  // Choosing it settles both fields, and the mixed bold is gone.
  SetFontStyle(format, 2);
  EXPECT_EQ(LONG{format.runBit0}, 0);
  EXPECT_EQ(LONG{format.runBit1}, 1);
  EXPECT_EQ(FontStyleOf(format).state, 1);
  EXPECT_EQ(FontStyleOf(format).value, 2);
  format.states[qxTfRunBit0] = 3;
  EXPECT_EQ(FontStyleOf(format).state, 3) << "bold not applicable disables the list";
  // A style of -1 is no choice: both fields become mixed, even bold, which was not applicable a
  // moment ago.
  SetFontStyle(format, -1);
  EXPECT_EQ(format.states[qxTfRunBit0], 2);
  EXPECT_EQ(format.states[qxTfRunBit1], 2);
}

TEST(FontFields, ShadowAndEmbossExcludeEachOther) {
  // Each row gives the other effect's state and value before the click, whether the call reports
  // clearing it, and its value afterwards. A mixed other effect (state 2) counts as cleared though
  // its value is 0, one known to be off does not, and switching a box off leaves the other alone.
  struct Case {
    bool shadow;  // the box clicked: shadow, else emboss
    BOOL on;
    WORD otherState;
    LONG otherValue;
    BOOL cleared;
    LONG otherAfter;
  } const cases[] = {
      {true, TRUE, 1, 1, TRUE, 0},  {false, TRUE, 1, 1, TRUE, 0}, {true, TRUE, 2, 0, TRUE, 0},
      {true, TRUE, 1, 0, FALSE, 0}, {true, FALSE, 1, 1, FALSE, 1}, {false, FALSE, 1, 1, FALSE, 1},
  };
  for (const Case& c : cases) {
    qxTextFormat format{};
    // The other effect is emboss (runBit6) when shadow is clicked, and shadow (runBit7) when
    // emboss is.
    format.states[c.shadow ? qxTfRunBit6 : qxTfRunBit7] = c.otherState;
    if (c.shadow)
      format.runBit6 = c.otherValue;
    else
      format.runBit7 = c.otherValue;
    EXPECT_EQ(c.shadow ? SetShadow(format, c.on) : SetEmboss(format, c.on), c.cleared);
    EXPECT_EQ(c.shadow ? LONG{format.runBit7} : LONG{format.runBit6}, c.on ? 1 : 0);
    EXPECT_EQ(c.shadow ? LONG{format.runBit6} : LONG{format.runBit7}, c.otherAfter);
  }
}

TEST(FontFields, TypedSizeAndFont) {
  qxTextFormat format = Given({qxTfFont, qxTfRunBit0, qxTfRunBit1, qxTfSize, qxTfColor, qxTfRunBit2, qxTfRunBit3,
                               qxTfRunBit6, qxTfRunBit7});
  // Sizes run from 6 to 570, and the whole text must be a number, so "12pt" fails. The good "6"
  // after the bad "571" shows that a mixed size becomes known again. The other fields stay known,
  // so the sample's readiness follows the size alone.
  const std::pair<const char*, WORD> sizes[] = {{"24", 1}, {"571", 2}, {"6", 1}, {"5", 2}, {"12pt", 2}, {"", 2}};
  for (const auto& [text, state] : sizes) {
    SetSizeFromText(format, text);
    EXPECT_EQ(format.states[qxTfSize], state) << text;
    EXPECT_EQ(FontSampleReady(format), state == 1) << text;
  }
  SetSizeFromText(format, "570");
  EXPECT_EQ(LONG{format.size}, 570);
  const std::vector<CString> fonts{"Arial", "Times New Roman"};
  SetFontFromText(format, "Times New Roman", fonts);
  EXPECT_EQ(format.states[qxTfFont], 1);
  // Font numbers count from 1, so the second name gives 2.
  EXPECT_EQ(LONG{format.font}, 2);
  // Names are compared with their case; one that differs leaves the font mixed.
  SetFontFromText(format, "times new roman", fonts);
  EXPECT_EQ(format.states[qxTfFont], 2);
  EXPECT_FALSE(FontSampleReady(format));
}

TEST(FontFields, SampleNeedsOneColourAndDrawsCentred) {
  qxTextFormat format = Given({qxTfFont, qxTfRunBit0, qxTfRunBit1, qxTfSize, qxTfColor, qxTfRunBit2, qxTfRunBit3});
  // Effects that do not apply do not hold the sample back, whereas a mixed colour does.
  format.states[qxTfRunBit6] = format.states[qxTfRunBit7] = 3;
  EXPECT_TRUE(FontSampleReady(format));
  format.states[qxTfColor] = 2;
  EXPECT_FALSE(FontSampleReady(format));
  const qxTextFormat sample = FontSampleFormat(format);
  EXPECT_EQ(LONG{sample.alignment}, 1);
  EXPECT_EQ(sample.states[qxTfLayout], 1);
  EXPECT_EQ(sample.states[qxTfBulletOn], 3);
  EXPECT_EQ(sample.states[qxTfValue7], 3);
}

TEST(ParagraphFields, PercentsInTheirRanges) {
  struct Case {
    bxParagraphPercent field;
    const char* text;
    BOOL taken;
  } const cases[] = {
      {kSpaceAfter, "-25", TRUE}, {kSpaceAfter, "-30", FALSE}, {kCharSpacing, "70", FALSE},
      {kCharSpacing, "75%", TRUE}, {kLineSpacing, "500", TRUE}, {kSpaceBefore, "401", FALSE},
      {kSpaceBefore, "abc", FALSE},
  };
  for (const Case& c : cases) {
    qxTextFormat format{};
    EXPECT_EQ(SetPercent(format, c.field, c.text), c.taken) << c.text;
    WORD state = 0;
    // The format starts zeroed, so a refused text shows as state 0 and a taken one as 1. The
    // percent sign may be typed or left out.
    PercentOf(format, c.field, &state);
    EXPECT_EQ(state, c.taken ? 1 : 0) << "an invalid text leaves the field: " << c.text;
  }
}

TEST(BulletFields, CharacterSizeAndFonts) {
  qxTextFormat format = Given({qxTfBulletText});
  SetBulletOn(format, TRUE);
  EXPECT_STREQ(format.bulletText, "-");
  format.bulletText = "o";
  SetBulletOn(format, TRUE);
  EXPECT_STREQ(format.bulletText, "o");
  EXPECT_FALSE(SetBulletSize(format, "121"));
  EXPECT_TRUE(SetBulletSize(format, "120"));
  EXPECT_EQ(LONG{format.bulletSize}, 120);

  const std::vector<bxFontEntry> fonts{
      {"Arial", 1, FALSE}, {"Symbol", 2, TRUE}, {"Courier", 3, FALSE}, {"Dingbats", 4, TRUE}, {"Times", 5, FALSE}};
  format.font = 1;
  format.states[qxTfBulletFont] = 1;
  // Courier is no symbol font, yet it is listed because it is the bullet's current font, and in
  // its place in the table rather than at the end.
  format.bulletFont = 3;
  std::vector<CString> texts;
  for (const bxListEntry& entry : BulletFontEntries(fonts, format, "[Default Font]")) texts.push_back(entry.text);
  EXPECT_EQ(texts, (std::vector<CString>{"[Default Font]", "Symbol", "Courier", "Dingbats"}));
  format.bulletFont = 1;
  // Arial is now the font of both text and bullet, so the list is the default entry and the two
  // symbol fonts.
  EXPECT_EQ(BulletFontEntries(fonts, format, "[Default Font]").size(), 3u) << "the text's font is the default entry";
}

}  // namespace
