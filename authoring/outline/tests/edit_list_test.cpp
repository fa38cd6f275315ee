// The commands each edit sends, against the recording engine.
#include <gtest/gtest.h>

#include <set>

#include "outline/outline_editor.h"
#include "outline/outline_levels.h"
#include "recording_engine.h"

namespace {

using Stream = std::vector<std::string>;

// The two slides give six paragraphs: 0 "Title", 1 "first", 2 "second", 3 "third", 4 "Next", 5
// "body". Items are numbered on across the slides, so the titles are I1 and I3 and the bodies I2
// and I4. A recorded range counts paragraphs within its item: outline paragraph 2 is paragraph 1
// of I2. An N is an object the commands themselves made, numbered in the order of making.
class EditListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.AddSlide({{true, 2, {{"Title", 4}}}, {false, 3, {{"first", 5}, {"second", 5}, {"third", 6}}}});
    engine.AddSlide({{true, 2, {{"Next", 4}}}, {false, 3, {{"body", 5}}}});
    ASSERT_TRUE(model.RebuildOutline(engine));
    model.UpdateChildFlags();
  }
  // The editor holds on to the model and the engine, so it must stay declared after both: members
  // are built in this order and destroyed in reverse.
  RecordingEngine engine;
  bxOutlineModel model{"Title Placeholder"};
  bxOutlineEditor editor{model, engine};
};

}  // namespace

// The caret goes 5, 6, 7, 8, and the deletion at 7 takes the "c" back out of the waiting run, so
// the engine sees only "ab" put in at 5. A range ending in -1 is a bare insertion point.
TEST_F(EditListTest, TypingThenBackspacingSendsOneInsertOfWhatIsLeft) {
  int offset = editor.InsertText(1, 5, "a");
  offset = editor.InsertText(1, offset, "b");
  offset = editor.InsertText(1, offset, "c");
  editor.DeleteText(1, offset - 1, 1);
  EXPECT_TRUE(engine.recorded.empty()) << "typing waits for the next flush";
  editor.FlushCommands();
  EXPECT_EQ(engine.recorded, (Stream{"2 I2 (0,5,0,-1)", "10 I2 \"ab\""}));
  EXPECT_EQ(model.Para(1)->text, "firstab");
  EXPECT_EQ(engine.begins, 1);
  EXPECT_EQ(engine.ends, 1);
}

// Each deletion ends where the one before began, so 7, 6 and 5 grow into the single range 5 to 8.
// That takes "ds " out of "seconds and more".
TEST_F(EditListTest, BackspacesInARowBecomeOneDeletion) {
  // The paragraph is lengthened in the model alone, because "second" has no character at offset 7.
  model.Para(2)->text = "seconds and more";
  for (int offset : {7, 6, 5}) editor.DeleteText(2, offset, 1);
  editor.FlushCommands();
  EXPECT_EQ(engine.recorded, (Stream{"2 I2 (1,5,1,8)", "5 I2"}));
  EXPECT_EQ(model.Para(2)->text, "seconand more");
}

// A run belongs to one place. The first letter must go out before the second starts a run of its
// own, so the stream keeps the order of typing.
TEST_F(EditListTest, TypingElsewhereFlushesThePendingRun) {
  editor.InsertText(1, 0, "x");
  editor.InsertText(2, 0, "y");
  editor.FlushCommands();
  EXPECT_EQ(engine.recorded, (Stream{"2 I2 (0,0,0,-1)", "10 I2 \"x\"", "2 I2 (1,0,1,-1)", "10 I2 \"y\""}));
}

// The new paragraph's index is returned, here 3. The engine needs nothing but the break, as both
// halves stay in one item.
TEST_F(EditListTest, EnterInTheMiddleOfABodyParagraphSplitsItInPlace) {
  EXPECT_EQ(editor.NewParagraph(2, 3, bxNewParagraph::kSameStyle), 3);
  EXPECT_EQ(engine.recorded, (Stream{"2 I2 (1,3,1,-1)", "10 I2 \"\n\""}));
  EXPECT_EQ(model.Para(2)->text, "sec");
  EXPECT_EQ(model.Para(3)->text, "ond");
  EXPECT_EQ(model.Para(3)->item, model.Para(2)->item);
}

// Nothing follows the caret within "first", so no text moves; "second" and "third" stay on the old
// slide. The title at 4 exists in the outline only: no command makes an item for it until
// something is typed there.
TEST_F(EditListTest, ShiftEnterAtABodyEndMakesAnUntitledSlideOnly) {
  const long made = editor.NewParagraph(1, 5, bxNewParagraph::kSlide);
  EXPECT_EQ(engine.recorded, (Stream{"13 0 S1"}));
  ASSERT_EQ(made, 4) << "after the slide's last paragraph";
  EXPECT_TRUE(model.IsPlaceholder(model.Para(made)));
  EXPECT_EQ(model.Para(made)->text, "Title Placeholder");
  EXPECT_EQ(model.Lists().slides.size(), 3u);
  EXPECT_NE(model.Lists().slides[1]->slide, nullptr) << "the pending slide resolved to the engine's";
}

// Offset 5 is the end of "Title". The new title lands at 4, behind the body paragraphs 1 to 3, and
// not directly under the old one.
TEST_F(EditListTest, EnterAtTheEndOfATitleMakesASlideAfterItsBody) {
  const long made = editor.NewParagraph(0, 5, bxNewParagraph::kSameStyle);
  EXPECT_EQ(made, 4);
  EXPECT_EQ(engine.recorded, (Stream{"13 0 S1"}));
  EXPECT_EQ(model.GetLevel(model.Para(made)), 0);
}

// The body is copied whole, then each copy loses what it should not keep. The source drops
// everything from the end of "first" at (0,5) to the end of "third" at (2,5). The copy first gives
// "second" to the new title and then clears all before (2,0), which leaves "third". Both texts get
// their style set afterwards, 4 for the title and 6 for "third".
TEST_F(EditListTest, PromotingTheMiddleOfThreeParagraphsMakesASlideOfItAndWhatFollows) {
  ASSERT_TRUE(editor.ChangeLevel(2, 2, -1, true, false));
  EXPECT_EQ(engine.recorded, (Stream{
                                 "14 0 I2",             // the copy works on
                                 "2 I2 (0,5,2,5)",      // the source keeps "first"
                                 "5 I2",
                                 "13 0 S1",
                                 "11 0 N2",
                                 "2 N1 (1,0,1,6)",      // the promoted text
                                 "7 N1",
                                 "2 N3 (0,0,0,-1)",
                                 "8 N3",
                                 "3 N3 style 4",
                                 "2 N1 (0,0,2,0)",      // the copy keeps "third"
                                 "5 N1",
                                 "2 N1 (0,0,0,5)",      // "third" takes its own style again
                                 "3 N1 style 6",
                                 "16 N1",
                             }));
  ASSERT_EQ(model.Lists().slides.size(), 3u);
  EXPECT_EQ(model.Para(2)->style, 4);
  EXPECT_EQ(model.GetLevel(model.Para(2)), 0);
  EXPECT_TRUE(model.IsInTitleItem(model.Para(2)));
  EXPECT_EQ(model.Para(3)->item->slide, model.Para(2)->item->slide) << "third moves with it";
  EXPECT_EQ(model.Para(1)->item->slide, model.Lists().slides[0].get()) << "first stays";
}

// The fourth argument tells a step from an absolute style; the last one only asks whether the
// change is possible, which is why the accepted call sends nothing either.
TEST_F(EditListTest, PromoteAndDemoteAreRefusedAtParagraphZeroAndBeyondLevelSix) {
  EXPECT_FALSE(editor.ChangeLevel(0, 0, 1, true, true));
  EXPECT_FALSE(editor.ChangeLevel(0, 0, -1, true, true));
  EXPECT_TRUE(editor.ChangeLevel(0, 0, kStylePresentationTitle, false, true)) << "absolute title styles";
  // Level one is style 5 and level two is 6, so 10 is level six and one more step has nowhere to
  // go.
  model.Para(3)->style = 10;
  EXPECT_FALSE(editor.ChangeLevel(3, 3, 1, true, false));
  EXPECT_EQ(model.Para(3)->style, 10);
  EXPECT_TRUE(engine.recorded.empty());
}

// One command, 15, merges the slide, and the engine picks the merged title's style. A second edit
// list follows only where that style misses the level asked for: one step down is met by 5, two
// steps need 6. A subtitle's style 3 already counts as level one and is left alone.
TEST_F(EditListTest, DemotingATitleMergesItsSlideIntoTheOneBefore) {
  struct Case {
    const char* name;
    long para;
    int step;
    LONG mergeStyle;  // what the engine answers for the merged title
    // Numbers of the commands the engine is to refuse.
    std::set<LONG> failing;
    Stream stream;
    int lists;
    std::string text;
    WORD style;
    int level;
    size_t slides;
    size_t slide;  // the slide it stands on afterwards
  };
  const Case cases[] = {
      {"a titled slide", 4, 1, 5, {}, {"15 I3"}, 1, "Next", 5, 1, 2, 0},
      {"two levels down", 4, 2, 5, {}, {"15 I3", "2 I3 (0,0,0,4)", "3 I3 style 6"}, 2, "Next", 6, 2, 2, 0},
      {"under a subtitle placeholder", 4, 1, 3, {}, {"15 I3"}, 1, "Next", 3, 1, 2, 0},
      {"an untitled slide", 6, 1, 5, {}, {"11 0 S3", "15 N1"}, 1, "", 5, 1, 2, 1},
      {"refused by the engine", 4, 2, 5, {15}, {"15 I3 failed"}, 1, "Next", 4, 0, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own engine, since a merge changes the slides and the object numbers the
    // streams name.
    RecordingEngine fresh;
    fresh.AddSlide({{true, 2, {{"Title", 4}}}, {false, 3, {{"first", 5}, {"second", 5}, {"third", 6}}}});
    fresh.AddSlide({{true, 2, {{"Next", 4}}}, {false, 3, {{"body", 5}}}});
    // With no title item, this slide shows a placeholder as paragraph 6 and "loose" as 7. Demoting
    // the placeholder first has to make a real title, N1, so that there is an item to merge.
    fresh.AddSlide({{false, 3, {{"loose", 5}}}});
    fresh.mergeStyle = c.mergeStyle;
    fresh.failing = c.failing;
    bxOutlineModel outline{"Title Placeholder"};
    ASSERT_TRUE(outline.RebuildOutline(fresh));
    outline.UpdateChildFlags();
    bxOutlineEditor edits{outline, fresh};
    EXPECT_EQ(edits.ChangeLevel(c.para, c.para, c.step, true, false), c.failing.empty());
    EXPECT_EQ(fresh.recorded, c.stream);
    EXPECT_EQ(fresh.begins, c.lists);
    EXPECT_EQ(fresh.ends, c.lists);
    const bxOutlinePara* para = outline.Para(c.para);
    ASSERT_NE(para, nullptr);
    EXPECT_EQ(para->text, c.text);
    EXPECT_EQ(para->style, c.style);
    EXPECT_EQ(outline.GetLevel(para), c.level);
    ASSERT_EQ(outline.Lists().slides.size(), c.slides);
    EXPECT_EQ(para->item->slide, outline.Lists().slides[c.slide].get()) << "a merged title joins the slide before";
    EXPECT_EQ(outline.Para(c.para + 1)->item->slide, para->item->slide) << "its body comes along";
  }
}

// The result is the caret at the join: paragraph 3, offset 5, the old length of "third". The
// title's text is pasted there before its slide is merged and its item deleted. The style is then
// set over all 9 characters, 5 old and 4 new, so that the joined paragraph has one style.
TEST_F(EditListTest, BackspaceAtASecondTitleJoinsItsTextToTheLastParagraphBefore) {
  const auto [para, offset] = editor.MergeIntoPrevious(4);
  EXPECT_EQ(para, 3);
  EXPECT_EQ(offset, 5);
  EXPECT_EQ(model.Para(3)->text, "thirdNext");
  EXPECT_EQ(engine.recorded, (Stream{"2 I3 (0,0,0,4)", "7 I3", "2 I2 (2,5,2,-1)", "8 I2", "2 I2 (2,0,2,9)",
                                     "3 I2 style 6", "15 I3", "17 I3"}));
  EXPECT_EQ(model.Lists().slides.size(), 1u);
  EXPECT_EQ(model.Para(4)->text, "body");
}

// The cut would have taken "rst" to the new title. Pasting after it failed would insert whatever
// was held before, so the stream stops at the cut while the edit list is still closed.
TEST_F(EditListTest, AFailedCutDropsItsPasteAndTheListStillEnds) {
  engine.failing = {6};
  editor.NewParagraph(1, 2, bxNewParagraph::kSlide);
  EXPECT_EQ(engine.recorded, (Stream{"13 0 S1", "11 0 N1", "2 I2 (0,2,0,5)", "6 I2 failed"}));
  EXPECT_EQ(engine.ends, 1);
}

// The later commands would address a slide that was never made. The model had already been edited
// ahead of the engine, so it is read again and "first" is whole.
TEST_F(EditListTest, CommandsBehindAFailedOneAreDroppedAndTheOutlineIsRebuilt) {
  engine.failing = {13};
  editor.NewParagraph(1, 2, bxNewParagraph::kSlide);
  EXPECT_EQ(engine.recorded, (Stream{"13 0 S1 failed"}));
  EXPECT_EQ(engine.ends, 1);
  EXPECT_EQ(model.Lists().slides.size(), 2u) << "the outline is the engine's again";
  EXPECT_EQ(model.Para(1)->text, "first");
  engine.failing.clear();
  engine.recorded.clear();
  editor.InsertText(1, 0, "z");
  editor.FlushCommands();
  EXPECT_EQ(engine.recorded, (Stream{"2 I2 (0,0,0,-1)", "10 I2 \"z\""})) << "nothing left over addresses old handles";
}

// Offset 7 lies inside the placeholder's wording, which is no real text. Typing replaces it from
// the start, so the caret returned is 3, the length of "New". The item N2 is made on N1, the slide
// the earlier edit created.
TEST_F(EditListTest, TypingIntoATitlePlaceholderCreatesTheTitleItemFirst) {
  editor.NewParagraph(1, 5, bxNewParagraph::kSlide);
  engine.recorded.clear();
  const int offset = editor.InsertText(4, 7, "New");
  EXPECT_EQ(offset, 3);
  editor.FlushCommands();
  EXPECT_EQ(engine.recorded, (Stream{"11 0 N1", "2 N2 (0,0,0,-1)", "10 N2 \"New\""}));
  EXPECT_EQ(model.Para(4)->text, "New");
  EXPECT_FALSE(model.IsPlaceholder(model.Para(4)));
}

TEST_F(EditListTest, ATitleMovedDownMovesItsSlide) {
  engine.AddSlide({{true, 2, {{"Third", 4}}}});
  // The fixture's outline was read before the third slide was added.
  ASSERT_TRUE(model.RebuildOutline(engine));
  ASSERT_TRUE(editor.MoveParagraphs(0, 0, 1, 0, false));
  EXPECT_EQ(engine.recorded, (Stream{"9 S1 S1 S3"}));
  EXPECT_EQ(model.Para(0)->text, "Next");
  EXPECT_EQ(model.Para(2)->text, "Title");
  EXPECT_EQ(model.Para(5)->text, "third");
  EXPECT_EQ(model.Para(6)->text, "Third");
  EXPECT_FALSE(editor.MoveParagraphs(6, 6, 1, 0, true)) << "the last slide goes no further down";
}

// Two deletions are needed: the first empties paragraphs 1 and 2 of the item, the second removes
// the break after "first" that would leave an empty paragraph. "body" is all its item holds, so
// there the item itself goes.
TEST_F(EditListTest, DeletingParagraphsSelectsThemOrDeletesTheirItem) {
  ASSERT_TRUE(editor.DeleteParagraphs(2, 3));
  EXPECT_EQ(engine.recorded, (Stream{"2 I2 (1,0,2,5)", "5 I2", "2 I2 (0,5,1,0)", "5 I2"}));
  EXPECT_EQ(model.Para(1)->text, "first");
  EXPECT_EQ(model.Para(2)->text, "Next");
  engine.recorded.clear();
  ASSERT_TRUE(editor.DeleteParagraphs(3, 3));
  EXPECT_EQ(engine.recorded, (Stream{"17 I4"}));
  EXPECT_FALSE(editor.DeleteParagraphs(0, 1)) << "titles go through Delete Slide(s)";
}

// The new paragraphs are 6 to 9. The slide's title has style 2, and the item of kind 4 wants style
// 3 while the plain body wants 5. "already" has the right style and gets no command.
TEST_F(EditListTest, BodyTextUnderASubtitleBecomesSubtitleTextAndTheOtherWayRound) {
  engine.AddSlide({{true, 2, {{"Cover", 2}}}, {false, 4, {{"under a subtitle", 5}, {"already", 3}}},
                   {false, 3, {{"a subtitle in a body", 3}}}});
  ASSERT_TRUE(model.RebuildOutline(engine));
  editor.RefreshPlaceholderStyles();
  EXPECT_EQ(engine.recorded, (Stream{"2 I6 (0,0,0,16)", "3 I6 style 3", "2 I7 (0,0,0,20)", "3 I7 style 5"}));
  EXPECT_EQ(model.Para(7)->style, 3);
  EXPECT_EQ(model.Para(8)->style, 3);
  EXPECT_EQ(model.Para(9)->style, 5);
  EXPECT_EQ(engine.begins, 2) << "one edit list per item changed";
}
