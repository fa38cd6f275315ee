/*
 * Feeds slides described as FakeItem values to a RecordingEngine, builds a bxOutlineModel from it
 * and checks the resulting flat list of paragraphs. RebuildOutline has to succeed first, since the
 * other model calls work on the records it makes; later changes to the engine reach the model
 * through the Sync calls. Paragraph numbers run through the whole outline, placeholders included,
 * and the tests address records by them.
 */
#include <gtest/gtest.h>

#include "outline/outline_editor.h"
#include "outline/outline_levels.h"
#include "outline/outline_model.h"
#include "recording_engine.h"

namespace {

FakeItem Title(const std::string& text) { return {true, 2, {{text, 4}}}; }
FakeItem Body(std::vector<std::pair<std::string, LONG>> paras, LONG kind = 3) { return {false, kind, std::move(paras)}; }

// The outline as "level:style:text" lines, slides split by "|".
std::string Dump(const bxOutlineModel& model) {
  std::string out;
  const bxOutlineSlide* slide = nullptr;
  for (const auto& para : model.Lists().paras) {
    // A slide change is seen by comparing slide records, so the first paragraph, with no slide
    // before it, gets no separator.
    if (slide != nullptr && para->item->slide != slide) out += "|";
    else if (!out.empty()) out += " ";
    slide = para->item->slide;
    out += std::to_string(model.GetLevel(para.get())) + ":" + std::to_string(para->style) + ":" + para->text;
  }
  return out;
}

}  // namespace

TEST(OutlineModel, SlidesBuildTitlesFirstAndPlaceholdersWhereThereIsNoTitle) {
  RecordingEngine engine;
  engine.AddSlide({Title("One"), Body({{"a", 5}, {"b", 6}})});
  engine.AddSlide({Body({{"only body", 5}})});
  engine.AddSlide({});
  bxOutlineModel model("Title Placeholder");
  ASSERT_TRUE(model.RebuildOutline(engine));
  // Paragraph 3 is the second slide's placeholder and 4 its body, because a slide without a title
  // gets an extra paragraph of style 2 at level 0. The empty slide therefore still takes up
  // paragraph 5.
  EXPECT_EQ(Dump(model), "0:4:One 1:5:a 2:6:b|0:2:Title Placeholder 1:5:only body|0:2:Title Placeholder");
  const auto& lists = model.Lists();
  ASSERT_EQ(lists.slides.size(), 3u);
  EXPECT_EQ(lists.slides[1]->itemCount, 2) << "the placeholder and the body item";
  EXPECT_TRUE(model.IsPlaceholder(model.Para(3)));
  EXPECT_EQ(model.Para(4)->item->placeholderKind, 3);
  EXPECT_EQ(lists.slides[1]->firstItem->paraCount, 1) << "the placeholder never takes body paragraphs";
  EXPECT_TRUE(model.IsItemFirstParagraph(model.Para(1)));
  EXPECT_EQ(model.ParagraphIndexInItem(model.Para(2)), 1);
}

TEST(OutlineModel, LevelsFollowTheStyleOutsideTitleItems) {
  struct Case {
    int style;
    bool title;
    int level;
  } cases[] = {{0, false, 0}, {1, false, 1}, {2, false, 0}, {3, false, 1}, {4, false, 0}, {5, false, 1},
               {6, false, 2}, {10, false, 6}, {11, false, 1}, {300, false, 1}, {5, true, 0}, {11, true, 0}};
  // Style 5 gives level 1 and 10 gives level 6, one level per style; 11 and 300 lie beyond that
  // run and give 1. A title item gives 0 even for those styles.
  for (const Case& c : cases) EXPECT_EQ(bxLevelOfStyle(c.style, c.title), c.level) << c.style << " " << c.title;
  // The second argument picks between two families of styles: with 3, level 0 becomes style 2,
  // with 5 it becomes 4. Level 4 with style 5 gives 4 + 4 = 8.
  EXPECT_EQ(bxStyleForLevel(0, 3), 2);
  EXPECT_EQ(bxStyleForLevel(0, 5), 4);
  EXPECT_EQ(bxStyleForLevel(1, 2), 3);
  EXPECT_EQ(bxStyleForLevel(1, 6), 5);
  EXPECT_EQ(bxStyleForLevel(4, 5), 8);
}

TEST(OutlineModel, SlidesRemovedOrAddedElsewhereChangeExactlyTheirRecords) {
  RecordingEngine engine;
  engine.AddSlide({Title("A"), Body({{"a1", 5}})});
  qxObject* middle = engine.AddSlide({Title("B"), Body({{"b1", 5}, {"b2", 6}})});
  engine.AddSlide({Title("C")});
  bxOutlineModel model("Title Placeholder");
  ASSERT_TRUE(model.RebuildOutline(engine));
  // C is paragraph 5 now, 2 once B and its two body paragraphs go, and 4 after the new slide's two
  // paragraphs come in; the pointer has to stay the same through both.
  const bxOutlinePara* keptA = model.Para(0);
  const bxOutlinePara* keptC = model.Para(5);
  engine.RemoveSlide(middle);
  ASSERT_TRUE(model.SyncRemovedSlides(engine));
  EXPECT_EQ(Dump(model), "0:4:A 1:5:a1|0:4:C");
  EXPECT_EQ(model.Para(0), keptA) << "records of other slides keep their identity";
  EXPECT_EQ(model.Para(2), keptC);
  engine.InsertSlide(1, {Title("New"), Body({{"n", 7}})});
  ASSERT_TRUE(model.SyncAddedSlides(engine));
  EXPECT_EQ(Dump(model), "0:4:A 1:5:a1|0:4:New 3:7:n|0:4:C");
  EXPECT_EQ(model.Para(4), keptC);
  EXPECT_EQ(model.Lists().slides[1]->firstItem->slide, model.Lists().slides[1].get());
}

TEST(OutlineModel, SubpointFlagsStayWithinBodyItemsButTitlesSpanItems) {
  RecordingEngine engine;
  engine.AddSlide({Title("T"), Body({{"a", 5}}), Body({{"b", 6}, {"c", 7}})});
  bxOutlineModel model("Title Placeholder");
  ASSERT_TRUE(model.RebuildOutline(engine));
  model.UpdateChildFlags();
  // The title counts both bodies below it, so its last subpoint is 3, while a gets 0 although the
  // deeper b follows it.
  const DWORD expected[] = {kParaHasSubpoints, 0, kParaHasSubpoints, 0};
  for (long i = 0; i < 4; ++i) EXPECT_EQ(model.Para(i)->flags, expected[i]) << i;
  EXPECT_EQ(model.LastSubpoint(0), 3);
  EXPECT_EQ(model.LastSubpoint(1), 1) << "b lies in another item";
}

TEST(OutlineModel, ExpandShowsDirectSubpointsOnlyAndExpandAllShowsEverything) {
  RecordingEngine engine;
  engine.AddSlide({Title("T"), Body({{"a", 5}, {"b", 6}, {"c", 7}, {"d", 5}})});
  bxOutlineModel model("Title Placeholder");
  ASSERT_TRUE(model.RebuildOutline(engine));
  model.UpdateChildFlags();
  bxOutlineEditor editor(model, engine);
  editor.ExpandCollapseAll(1);
  for (long i = 1; i < 5; ++i) EXPECT_NE(model.Para(i)->flags & kParaHidden, 0u) << i;
  EXPECT_NE(model.Para(2)->flags & kParaCollapsed, 0u) << "b has a subpoint";
  editor.ExpandCollapse(0, 0, false);
  const bool hidden[] = {false, false, true, true, false};  // b and c lie under the collapsed a
  for (long i = 0; i < 5; ++i) EXPECT_EQ((model.Para(i)->flags & kParaHidden) != 0, hidden[i]) << i;
  editor.ExpandCollapseAll(0);
  for (long i = 0; i < 5; ++i) EXPECT_EQ(model.Para(i)->flags & (kParaHidden | kParaCollapsed), 0u) << i;
}
