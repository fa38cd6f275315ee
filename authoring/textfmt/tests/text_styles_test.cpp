// The Text Formats dialog's styles over the real engine: two styles with
// different fonts merge to a mixed font, a chosen font reaches both, and
// writing stops at the first style the engine refuses.
#include "textfmt/text_styles.h"

#include "textfmt/format_fields.h"
#include "textfmt_fixture.h"

namespace {

using textfmt_test::Presentation;

// Style numbers count from 1 while the vector from Names() counts from 0, so style 4 is found at
// names[3].
constexpr LONG kSlideTitle = 4;
constexpr LONG kBodyText = 5;

// EXPECT is used here because gtest's ASSERT macros return without a value and so cannot stand in
// a function that returns one.
LONG FontOfStyle(qxObject* presentation, LONG number) {
  qxTextStyleAttrs style{};
  style.number = number;
  style.formatState = 1;
  style.format.all = 1;
  EXPECT_EQ(qxGetTextStyle(presentation, &style), qxOK);
  return LONG{style.format.font};
}

// Only the font's state is set to 1; the value-initialised struct leaves the other format states
// at 0. A failed ASSERT leaves this helper but not the test that called it.
void SetFontOfStyle(qxObject* presentation, LONG number, LONG font) {
  qxTextStyleAttrs style{};
  style.number = number;
  style.formatState = 1;
  style.nameState = 3;
  style.format.states[qxTfFont] = 1;
  style.format.font = font;
  ASSERT_EQ(qxSetTextStyle(presentation, &style), qxOK);
}

TEST(TextStyles, DifferentFontsMergeMixedAndAChosenFontReachesBoth) {
  Presentation presentation;
  // The test uses 1 and 2 as font references, so it needs a table of at least two fonts.
  ASSERT_GE(ReadFontTable(presentation.Get()).size(), 2u);
  SetFontOfStyle(presentation.Get(), kSlideTitle, 1);
  SetFontOfStyle(presentation.Get(), kBodyText, 2);
  bxCTextStyles styles(presentation.Get());
  const std::vector<CString> names = styles.Names();
  ASSERT_EQ(names.size(), 10u);
  EXPECT_STREQ(names[kSlideTitle - 1], "Slide Title");
  EXPECT_STREQ(names[kBodyText - 1], "Body Text");
  styles.Load({kSlideTitle});
  EXPECT_EQ(styles.Format().states[qxTfFont], 1);
  // With fonts 1 and 2 loaded together the state goes from 1 to 2 and the font itself to 0, so
  // neither style's font is passed off as the common one.
  styles.Load({kSlideTitle, kBodyText});
  EXPECT_EQ(styles.Format().states[qxTfFont], 2);
  EXPECT_EQ(LONG{styles.Format().font}, 0);
  EXPECT_FALSE(StyleSampleReady(styles.Format()));
  // Stands in for the user's choice: back at state 1 the font is a definite value again, and Apply
  // carries it to both loaded styles.
  styles.Format().states[qxTfFont] = 1;
  styles.Format().font = 2;
  ASSERT_EQ(styles.Apply(), qxOK);
  EXPECT_EQ(FontOfStyle(presentation.Get(), kSlideTitle), 2);
  EXPECT_EQ(FontOfStyle(presentation.Get(), kBodyText), 2);
}

TEST(TextStyles, WritingStopsAtTheFirstRefusal) {
  Presentation presentation;
  SetFontOfStyle(presentation.Get(), kSlideTitle, 1);
  SetFontOfStyle(presentation.Get(), kBodyText, 1);
  bxCTextStyles styles(presentation.Get());
  // Style 11 lies past the ten styles there are. Its place in the middle lets the test see both
  // sides of the refusal: the title before it is written, the body text after it keeps font 1.
  styles.Load({kSlideTitle, 11, kBodyText});
  styles.Format().states[qxTfFont] = 1;
  styles.Format().font = 2;
  EXPECT_NE(styles.Apply(), qxOK);
  EXPECT_EQ(FontOfStyle(presentation.Get(), kSlideTitle), 2);
  EXPECT_EQ(FontOfStyle(presentation.Get(), kBodyText), 1) << "not written after the refusal";
}

TEST(TextStyles, MergeClearsEveryKindOfValue) {
  qxTextStyleAttrs first{}, second{};
  for (qxTextStyleAttrs* style : {&first, &second}) {
    style->nameState = 1;
    for (WORD& state : style->format.states) state = 1;
  }
  first.name = "Bullet 1";
  second.name = "Bullet 2";
  first.format.color = 0x00FF0000;
  second.format.color = 0x0000FF00;
  first.format.leftIndent = {1, 0x10000};
  second.format.leftIndent = {1, 0x20000};
  first.format.bulletText = "-";
  second.format.bulletText = "o";
  first.format.size = 24;
  second.format.size = 24;
  qxTextStyleAttrs working{};
  // The second argument is the style's position in the merge: 0 starts the working format from the
  // first style, and 1 compares the next with it. Fields that differ end at state 2 with an
  // emptied value, while the size, 24 in both, stays at state 1.
  MergeTextStyle(working, 0, first);
  MergeTextStyle(working, 1, second);
  EXPECT_EQ(working.nameState, 2);
  EXPECT_TRUE(working.name.IsEmpty());
  EXPECT_EQ(working.format.states[qxTfColor], 2);
  EXPECT_EQ(working.format.color, 0u);
  EXPECT_EQ(working.format.states[qxTfLeftIndent], 2);
  // Both indents have unit 1, and the unit is still 1 after the merge; just the differing value,
  // 0x10000 against 0x20000, drops to 0.
  EXPECT_EQ(working.format.leftIndent.unit, 1);
  EXPECT_EQ(working.format.leftIndent.value, 0);
  EXPECT_EQ(working.format.states[qxTfBulletText], 2);
  EXPECT_EQ(working.format.states[qxTfSize], 1);
  EXPECT_EQ(LONG{working.format.size}, 24);
  EXPECT_EQ(working.format.states[qxTfStyle], 0) << "the style entry is not merged";
}

}  // namespace
