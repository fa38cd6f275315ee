/*
 * Lays paragraphs out with a font of fixed widths, so that line breaks, x positions and page
 * starts can be worked out by hand. Layout leaves the line count and character positions in the
 * paragraph, and the line, caret and hit functions read them from there, so a paragraph is laid
 * out before they are asked. Pagination then counts the lines of a whole outline.
 */
#include <gtest/gtest.h>

#include "fixed_measure.h"
#include "outline/outline_layout.h"
#include "outline/outline_model.h"
#include "recording_engine.h"

namespace {

// A frame whose body wrap width at level 0 is exactly `wrap`.
bxLayoutFrame FrameFor(int wrap) { return {wrap + kTextOffset + kBaseIndent + kBodyRoom, false, true}; }

// The text of each line with its trailing spaces and breaks; put together, the lines give the
// whole paragraph back.
std::vector<std::string> Lines(const bxOutlinePara& para) {
  std::vector<std::string> lines;
  for (int line = 0; line < para.lineCount; ++line) {
    const int start = bxLineStart(para, line);
    lines.push_back(para.text.substr(start, bxLineEnd(para, line) - start));
  }
  return lines;
}

bxOutlinePara LaidOut(const std::string& text, int wrap, int level = 0) {
  bxOutlinePara para;
  para.text = text;
  FixedMeasure measure;
  EXPECT_TRUE(bxLayoutParagraph(para, level, false, FrameFor(wrap), measure));
  return para;
}

}  // namespace

// A wrap of 64 holds eight characters, just enough for "one two ". At 40 the sixteen letters have
// no space to break at and fall into fives with one left over. Spaces never start a line, and a
// break at the end opens an empty last line.
TEST(OutlineLayout, LinesBreakAfterSpacesKeepTrailingSpacesAndBreakLongWords) {
  struct Case {
    const char* text;
    int wrap;  // 8 pixels a character
    std::vector<std::string> lines;
  } cases[] = {
      {"one two three", 64, {"one two ", "three"}},
      {"abcdefghijklmnop", 40, {"abcde", "fghij", "klmno", "p"}},
      {"ab      cd", 32, {"ab      ", "cd"}},
      {"ab\rcd", 400, {"ab\r", "cd"}},
      {"ab\r", 400, {"ab\r", ""}},
      {"", 40, {""}},
  };
  for (const Case& c : cases) {
    const bxOutlinePara para = LaidOut(c.text, c.wrap);
    EXPECT_EQ(Lines(para), c.lines) << c.text;
  }
  // The positions are right edges, and all lines share one row of x values, each line an area
  // width after the last. So "c", 8 pixels into the second line, ends at the width plus 8.
  const bxOutlinePara spaces = LaidOut("ab      cd", 32);
  const int width = FrameFor(32).areaWidth;
  EXPECT_EQ(spaces.charX.ValueAt(7), 32) << "spaces past the wrap take the line's end x";
  EXPECT_EQ(spaces.charX.ValueAt(8), width + 8) << "the next line starts one area width on";
}

// Stops are 16 pixels apart. At level 0 "a" ends at 8 and the tab runs to 16. At level 1 "a" ends
// exactly on the stop at 8, so the tab moves on to 24 and the next to 40.
TEST(OutlineLayout, TabsGoToStopsCountedFromTheTitleColumn) {
  const bxOutlinePara level0 = LaidOut("a\tb", 400, 0);
  EXPECT_EQ(level0.charX.ValueAt(1), 16);
  EXPECT_EQ(level0.charX.ValueAt(2), 24);
  const bxOutlinePara level1 = LaidOut("a\t\tb", 400, 1);
  // The level-1 text starts 24 pixels in: stops lie at 8, 24, 40 ... of its own x.
  EXPECT_EQ(level1.charX.ValueAt(1), 24);
  EXPECT_EQ(level1.charX.ValueAt(2), 40);
}

TEST(OutlineLayout, TitlesKeepRoomForTheIconsOnlyWhileTheyShow) {
  const int width = 600;
  EXPECT_EQ(bxWrapWidth({width, false, true}, 0, true), width - 74 - 148);
  EXPECT_EQ(bxWrapWidth({width, false, false}, 0, true), width - 74 - 8);
  EXPECT_EQ(bxWrapWidth({width, true, true}, 0, true), width - 74 - 8) << "printing";
  EXPECT_EQ(bxWrapWidth({width, false, true}, 2, false), width - 74 - 48 - 8);
  // The indents alone exceed 50 pixels, so the smallest wrap applies.
  EXPECT_EQ(bxWrapWidth({50, false, true}, 6, false), kMinWrap);
}

TEST(OutlineLayout, ALongWrappedParagraphPlacesTheCaretAndHitsRightEverywhere) {
  std::string text;
  // Six letters and a space in turn, so lines can break between words.
  for (int i = 0; i < 600; ++i) text += i % 7 == 6 ? ' ' : static_cast<char>('a' + i % 26);
  const int level = 2;
  bxOutlinePara para;
  para.text = text;
  FixedMeasure measure;
  const bxLayoutFrame frame{300, false, true};
  ASSERT_TRUE(bxLayoutParagraph(para, level, false, frame, measure));
  ASSERT_GT(para.lineCount, 20);
  EXPECT_EQ(bxLineEnd(para, para.lineCount - 1), 600);
  for (int line = 0; line < para.lineCount; ++line) {
    const int start = bxLineStart(para, line);
    const int end = bxLineEnd(para, line);
    for (int offset = start; offset < end; ++offset) {
      const int x = bxCaretX(para, level, line, offset, frame.areaWidth);
      EXPECT_EQ(x, bxTextLeft(level) + 8 * (offset - start)) << line << " " << offset;
      // With 8 pixels to a character, 3 is before its middle and 5 past it, which gives the next
      // offset.
      EXPECT_EQ(bxHitCharacter(para, level, line, x + 3, frame.areaWidth), offset) << "left half";
      EXPECT_EQ(bxHitCharacter(para, level, line, x + 5, frame.areaWidth), offset + 1) << "right half";
    }
    // Asked one past the start, because the start is also the end of the line before.
    EXPECT_EQ(bxLineOfOffset(para, start + 1), line);
  }
  EXPECT_EQ(bxHitCharacter(para, level, 3, 0, frame.areaWidth), bxLineStart(para, 3)) << "left of the text";
  EXPECT_EQ(bxHitCharacter(para, level, 3, 5000, frame.areaWidth), bxLineEnd(para, 3)) << "past the line";
}

// A failure leaves a usable line count but no laid-out mark, so the next call measures again. Once
// that succeeds, a repeat with the same frame costs no measuring.
TEST(OutlineLayout, AFailedMeasureLeavesOneLineNotLaidOut) {
  bxOutlinePara para;
  para.text = "some text";
  FixedMeasure measure;
  measure.fail = true;
  EXPECT_FALSE(bxLayoutParagraph(para, 0, false, FrameFor(100), measure));
  EXPECT_EQ(para.lineCount, 1);
  EXPECT_FALSE(para.laidOut);
  measure.fail = false;
  EXPECT_TRUE(bxLayoutParagraph(para, 0, false, FrameFor(100), measure));
  const int calls = measure.calls;
  EXPECT_TRUE(bxLayoutParagraph(para, 0, false, FrameFor(100), measure));
  EXPECT_EQ(measure.calls, calls) << "a laid-out paragraph is not measured again";
}

TEST(OutlineLayout, PagesStartWhereTheLinesOfAPageRunOut) {
  RecordingEngine engine;
  engine.AddSlide({{true, 2, {{"T1", 4}}}, {false, 3, {{"abcdefghij", 5}, {"x", 5}}}});
  engine.AddSlide({{true, 2, {{"T2", 4}}}});
  bxOutlineModel model("Title Placeholder");
  ASSERT_TRUE(model.RebuildOutline(engine));
  FixedMeasure measure;
  // Level 1 takes 24 pixels off the wrap, which leaves 40, or five characters a line.
  for (const auto& para : model.Lists().paras) ASSERT_TRUE(bxLayoutParagraph(*para, 1, false, FrameFor(40 + 24), measure));
  // Lines: T1, abcde, fghij, x, T2.
  const auto notHidden = [](const bxOutlinePara& para) { return (para.flags & kParaHidden) == 0; };
  const std::vector<bxOutlinePage> pages = bxPaginate(model, 0, 2, notHidden);
  ASSERT_EQ(pages.size(), 3u);
  const LONG expected[3][2] = {{0, 0}, {1, 1}, {3, 0}};
  for (size_t i = 0; i < pages.size(); ++i) {
    EXPECT_EQ(pages[i].para, expected[i][0]) << i;
    EXPECT_EQ(pages[i].line, expected[i][1]) << i;
  }
  // Without "x", T2 moves up beside fghij and fills the second page.
  model.Para(2)->flags |= kParaHidden;
  EXPECT_EQ(bxPaginate(model, 0, 2, notHidden).size(), 2u) << "hidden paragraphs are not printed";
  // The function passed in decides what counts, so the hidden paragraph is back here.
  EXPECT_EQ(bxPaginate(model, 0, 2, [](const bxOutlinePara&) { return true; }).size(), 3u);
}
