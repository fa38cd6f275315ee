// Text builds: packed parameters and the timing of word pieces.
#include <gtest/gtest.h>

#include <qndul50/memory.h>

#include <vector>

#include "chart/chart_service.h"
#include "model/alloc.h"
#include "model/model.h"
#include "model/range_interactions.h"
#include "render/text_builds.h"
#include "spload/transitions.h"
#include "tests/fakes.h"
#include "text/txengine.h"

namespace {

// Leaves every field but the two packed words at zero, so what a test finds after unpacking was
// put there by the unpacker.
qxBuildParams Packed(DWORD word0, DWORD word1) {
  qxBuildParams p{};
  p.packed[0] = word0;
  p.packed[1] = word1;
  return p;
}

TEST(BuildParams, ColoursQuantiseToFiveBitsAndReadBackTimesEight) {
  qxBuildParams p{};
  p.withColor = 1;
  p.color = {255, 128, 0, 0};
  objConvertFillStyle(&p, 1);
  // Each channel keeps its top five bits: red in bits 27-31, green in 22-26, blue in 17-21. 255 /
  // 8 gives 31, which reads back as 31 * 8 = 248, while 128 gives 16 and comes back exactly.
  EXPECT_EQ(p.packed[0] >> 27, 31u);
  EXPECT_EQ((p.packed[0] >> 22) & 31, 16u);
  EXPECT_EQ((p.packed[0] >> 17) & 31, 0u);
  qxBuildParams back = Packed(p.packed[0], p.packed[1]);
  objUnpackTransitionParams(&back, FALSE);
  EXPECT_EQ(back.color.red, 248);
  EXPECT_EQ(back.color.green, 128);
  EXPECT_EQ(back.color.blue, 0);
}

TEST(BuildParams, UnpackingClampsAndMapsTheCodes) {
  // The low values 12 and 7 lie beyond what comes back, 9 for the effect and 4 for the unit. The 2
  // placed at bit 16 of the second word comes back as direction 2.
  qxBuildParams p = Packed(12, 7 | 2u << 16);
  objUnpackTransitionParams(&p, FALSE);
  EXPECT_EQ(p.unit, 4);
  EXPECT_EQ(p.effect, 9);
  EXPECT_EQ(p.direction, 2);
  // The second argument selects another mapping for the same words: effect 9 with direction 2 now
  // reads as effect 0 with direction 96.
  objUnpackTransitionParams(&p, TRUE);
  EXPECT_EQ(p.effect, 0);
  EXPECT_EQ(p.direction, 96);
  // On reading, any of bits 24-31 counts as the after-colour flag while bit 16 is clear.
  qxBuildParams read = Packed(0, 0x40u << 24);
  objUnpackTransitionParams(&read, FALSE);
  EXPECT_EQ(read.afterColor, 1);
}

TEST(BuildParams, SnapshotKindsOfTheUnits) {
  // Indexed by unit. The kinds are the ones objPictureTextPieces takes further down, where 1 cuts
  // into characters, 3 into lines and 5 keeps the whole text. Unit 5, above the 4 that unpacking
  // stops at, is answered like unit 0.
  const LONG kinds[] = {5, 3, 2, 1, 4, 5};
  for (LONG unit = 0; unit < 6; ++unit) EXPECT_EQ(objUnitToSnapshotKind(unit), kinds[unit]) << unit;
}

// A chart service with fixed answers: 4 for code 129 and 3 for any other code. The two differ so
// that their product, 12, shows both were asked for.
class RowsColumnsChart : public engine::ChartService {
 public:
  LONG chtGetAttr(void*, LONG code, LONG, void* buffer, LONG) override {
    *static_cast<LONG*>(buffer) = code == 129 ? 4 : 3;
    return 0;
  }
};

// Only the address is used, as a non-null instance for the chart record.
int g_chart;

// Builds one text item holding "one two three" on a slide of its own. Character positions count
// from 1, so the words begin at 1, 5 and 9 and the text ends at 13. The tests give the entry or
// the exit a build, call objBuildTextPieces and then inspect the pieces, which hang in the item's
// group contents.
class TextBuildTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    presentation = objNewPresentation();
    ASSERT_NE(presentation, nullptr);
    page = objNewSlide();
    page->presentation = presentation;
    item = objNewItem(page);
    item->type = type_code::kItemClass | item_kind::kText;
    // Frame and bounds start out equal, 400 wide and 250 high; the position checks below rest on
    // these numbers.
    item->frame.unscaled = item->bounds.unscaled = {100, 50, 500, 300};
    objLinkItem(page, item, kInsertLast, nullptr);
    qxTextInstance* text = txNewInstance(presentation->textContext);
    ASSERT_NE(text, nullptr);
    // Layout sizes are in inches with 16 fraction bits, so this is 5 by 3 inches.
    txSetLayoutSize(text, 5 * 0x10000, 3 * 0x10000);
    ASSERT_GT(txReplaceSelection(text, "one two three"), 0);
    item->text = objNewTextRecord(reinterpret_cast<qxObject*>(text));
  }
  void TearDown() override {
    // The slide goes first: its page points to the presentation, and the item's text was made in
    // the presentation's text context.
    objFreeSlide(page);
    objFreePresentation(presentation);
    EngineTest::TearDown();
  }

  // A word build of the transition from start to end.
  void WordBuild(qxFillRecord& side, WORD start, WORD end, DWORD word0 = 0) {
    // The block is kept in the side's pattern, where tests reach it afterwards to change single
    // values. A second parameter of 2 selects words, the same 2 that unit has in a qxBuildParams.
    side.start = start;
    side.end = end;
    qxTransitionParams* block = spTransitionParams(&side);
    ASSERT_NE(block, nullptr);
    block->effect = 1;
    block->parameters[0] = static_cast<LONG>(word0);
    block->parameters[1] = 2;
  }

  // Returns borrowed pointers in list order, or nothing if the item has no group. They are stale
  // once objFreeTextPieces has run, so tests fetch the list again after each rebuild.
  std::vector<qxItem*> Pieces() const {
    std::vector<qxItem*> out;
    if (item->groupContents == nullptr) return out;
    for (qxItem* m = item->groupContents->firstItem; m != nullptr; m = m->next) out.push_back(m);
    return out;
  }

  qxPresentation* presentation = nullptr;
  qxPage* page = nullptr;
  qxItem* item = nullptr;
};

TEST_F(TextBuildTest, AWordBuildTimesEachWordInItsOwnSlot) {
  WordBuild(item->entry, 0, 3000);
  objBuildTextPieces(item);
  const auto pieces = Pieces();
  // The exit, without parameters of its own, gets one piece of the whole text last.
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[3]->text->first, 1);
  EXPECT_EQ(pieces[3]->text->last, 13);
  // 3000 over three words makes slots of 1000, each ending one short of the next start so that
  // neighbours do not overlap.
  const WORD slots[3][2] = {{0, 999}, {1000, 1999}, {2000, 2999}};
  const LONG firsts[3] = {1, 5, 9};
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(pieces[k]->entry.start, slots[k][0]) << k;
    EXPECT_EQ(pieces[k]->entry.end, slots[k][1]) << k;
    EXPECT_EQ(pieces[k]->exit.start, item->exit.start);
    EXPECT_EQ(pieces[k]->text->source, item);
    EXPECT_EQ(pieces[k]->text->piece, 1);
    EXPECT_EQ(pieces[k]->text->first, firsts[k]);
    EXPECT_EQ(pieces[k]->parent, item);
    // Pieces are placed from the item's top left and stay inside its bounds.
    EXPECT_GE(pieces[k]->frame.unscaled.left, 100);
    EXPECT_LE(pieces[k]->frame.unscaled.right, 500);
  }
  objFreeTextPieces(item);
  EXPECT_EQ(item->groupContents, nullptr);
}

TEST_F(TextBuildTest, PiecesCarryTheTransitionsOwnDataWithoutTheBuildWords) {
  WordBuild(item->entry, 0, 3000);
  static_cast<qxTransitionParams*>(item->entry.pattern)->da = 5;
  static_cast<qxTransitionParams*>(item->entry.pattern)->values[0] = 77;
  objBuildTextPieces(item);
  const auto pieces = Pieces();
  ASSERT_EQ(pieces.size(), 4u);
  const auto* own = static_cast<const qxTransitionParams*>(pieces[0]->entry.pattern);
  ASSERT_NE(own, nullptr);
  // effect and the second parameter are what made the item a word build. Left in a piece, they
  // would describe a further build of the piece itself.
  EXPECT_EQ(own->effect, 0);
  EXPECT_EQ(own->parameters[1], 0);
  EXPECT_EQ(own->da, 5);
  EXPECT_EQ(own->values[0], 77);
  // The kind and direction bits of the build go into the piece's first word.
  EXPECT_EQ(pieces[0]->entry.flags, 4u);
  objFreeTextPieces(item);
  // Only da differs from the first build. values[0] still holds 77, yet the piece now carries no
  // block.
  static_cast<qxTransitionParams*>(item->entry.pattern)->da = 0;
  objBuildTextPieces(item);
  EXPECT_EQ(Pieces()[0]->entry.pattern, nullptr);
}

TEST_F(TextBuildTest, AsAnExitTheLastWordLeavesFirst) {
  WordBuild(item->exit, 0, 3000);
  objBuildTextPieces(item);
  auto pieces = Pieces();
  // The entry side without parameters gets one piece of the whole text first.
  ASSERT_EQ(pieces.size(), 4u);
  // Drops the whole-text piece so that indexes 0 to 2 stand for the three words.
  pieces.erase(pieces.begin());
  // The list stays in text order while the slots run backwards: "one" leaves from 2000 and "three"
  // in the first slot, 0 to 999.
  EXPECT_EQ(pieces[0]->exit.start, 2000);
  EXPECT_EQ(pieces[2]->exit.start, 0);
  EXPECT_EQ(pieces[2]->exit.end, 999);
  // A word piece takes over when the item's exit begins, which is where the whole-text piece of
  // the entry side hands on.
  EXPECT_EQ(pieces[2]->entry.start, item->exit.start);
}

TEST_F(TextBuildTest, AfterColourPiecesShowFromTheEndOfEachSlot) {
  WordBuild(item->entry, 0, 3000);
  qxBuildParams p{};
  p.unit = 2;
  p.afterColor = 1;
  p.color = {255, 0, 0, 0};
  // Packs the colour and flag into the two words, which then replace the ones WordBuild stored.
  // Unit 2 keeps it a word build.
  objConvertFillStyle(&p, 1);
  static_cast<qxTransitionParams*>(item->entry.pattern)->parameters[0] = static_cast<LONG>(p.packed[0]);
  static_cast<qxTransitionParams*>(item->entry.pattern)->parameters[1] = static_cast<LONG>(p.packed[1]);
  objBuildTextPieces(item);
  const auto pieces = Pieces();
  // Two pieces for each of the three words, plus one of the whole text for the exit.
  ASSERT_EQ(pieces.size(), 7u);
  // The second piece of a word sits at an odd index, 1, 3 or 5. It starts where the word's slot is
  // over, and start equals end, so it appears at once instead of running the effect again.
  const WORD starts[3] = {1000, 2000, 3000};
  for (size_t k = 0; k < 3; ++k) {
    const qxItem* second = pieces[2 * k + 1];
    EXPECT_EQ(second->entry.start, starts[k]) << k;
    EXPECT_EQ(second->entry.end, starts[k]) << k;
    EXPECT_EQ(second->style->flags & 1, 1);
    // Not 255, because the colour has been through the five-bit packing.
    EXPECT_EQ(second->style->colors[0].red, 248);
    EXPECT_EQ(second->entry.flags, 0u);
  }
}

TEST_F(TextBuildTest, ATextWithoutBuildParametersGetsNoPieces) {
  // Neither side has parameters here. A whole-text piece for a side without them is made only when
  // something else, such as a build on the other side, calls for pieces.
  objBuildTextPieces(item);
  EXPECT_EQ(item->groupContents, nullptr);
  EXPECT_FALSE(objBuildTransitionPieces(item, item->text, 0, TRUE));
}

TEST_F(TextBuildTest, ElementCountsOfTextsAndCharts) {
  WordBuild(item->entry, 0, 3000);
  LONG count = -1;
  EXPECT_TRUE(objItemElementCount(item, &item->entry, &count));
  EXPECT_EQ(count, 3);
  // A failing call still writes the count: it has to go from the 3 left by the entry to 0.
  EXPECT_FALSE(objItemElementCount(item, &item->exit, &count));
  EXPECT_EQ(count, 0);
  RowsColumnsChart chart;
  // The service is a local object and the engine keeps using it until told otherwise, so it has to
  // be taken out again before the test returns.
  engine::InstallChart(&chart);
  auto* record = static_cast<qxChart*>(objAlloc(type_code::kChart));
  record->instance = &g_chart;
  qxItem* chartItem = objNewItem(page);
  chartItem->chart = reinterpret_cast<qxObject*>(record);
  EXPECT_TRUE(objItemElementCount(chartItem, &chartItem->entry, &count));
  // 4 times 3, the two answers of RowsColumnsChart.
  EXPECT_EQ(count, 12);
  // Cleared before the item is freed, since g_chart is no real chart that could be released.
  record->instance = nullptr;
  objFreeItem(chartItem);
  engine::InstallChart(nullptr);
}

TEST_F(TextBuildTest, PiecesGetClickInteractionsByTheFlagOrOnlyTheFirstByTheItemsWait) {
  // The interaction flag: every piece waits for a click.
  WordBuild(item->entry, 0, 3000);
  // 2 keeps the word unit and 0x100 is the interaction flag. The loop below covers the three words
  // and leaves out the exit's whole-text piece at index 3.
  static_cast<qxTransitionParams*>(item->entry.pattern)->parameters[1] = 2 | 0x100;
  objBuildTextPieces(item);
  auto pieces = Pieces();
  ASSERT_EQ(pieces.size(), 4u);
  for (size_t k = 0; k < 3; ++k) {
    ASSERT_NE(pieces[k]->interaction, nullptr) << k;
    EXPECT_EQ(pieces[k]->interaction->pauseByte, 2);
    EXPECT_EQ(pieces[k]->interaction->state & 0x1F, 0x03);
  }
  // The first set has to go before the rebuild, so that the count below sees new pieces only.
  objFreeTextPieces(item);
  // Without it, an item waiting with WT byte 4 hands its wait to the first piece only.
  static_cast<qxTransitionParams*>(item->entry.pattern)->parameters[1] = 2;
  item->interaction = objNewInteraction();
  item->interaction->pauseByte = 4;
  objBuildTextPieces(item);
  pieces = Pieces();
  // The item's own interaction also makes its region a piece, last.
  ASSERT_EQ(pieces.size(), 5u);
  ASSERT_NE(pieces[0]->interaction, nullptr);
  EXPECT_EQ(pieces[0]->interaction->pauseByte, 4);
  EXPECT_EQ(pieces[1]->interaction, nullptr);
  EXPECT_EQ(pieces[2]->interaction, nullptr);
}

TEST_F(TextBuildTest, ALinkedRangeBecomesAClickablePieceAfterTheEntry) {
  auto* text = reinterpret_cast<qxTextInstance*>(item->text->instance);
  const txSelection word{5, 8, 1};
  ASSERT_TRUE(txSetSelection(text, &word));
  // The number 4 is given twice, to the characters here and to the interaction's rangeLink below.
  // It ties the linked range to the interaction in the slot.
  txSetLink(text, 4);
  qxInteraction** slot = objNewRangeSlot(item->text);
  ASSERT_NE(slot, nullptr);
  *slot = objNewInteraction();
  (*slot)->rangeLink = 4;
  // With the entry over at 0, the region must start at 1, the first moment after it.
  item->entry.start = 0;
  item->entry.end = 0;
  presentation->webOne = 1;
  objBuildTextPieces(item);
  const auto pieces = Pieces();
  // No build is set on either side; the link alone brings a whole-text piece for the entry,
  // another for the exit, and the region last.
  ASSERT_EQ(pieces.size(), 3u);
  const qxItem* region = pieces[2];
  EXPECT_EQ(region->text->first, 5);
  ASSERT_NE(region->interaction, nullptr);
  // The region has a copy of its own, so making it clickable does not alter the interaction stored
  // with the text.
  EXPECT_NE(region->interaction, *slot);
  EXPECT_EQ(region->interaction->rangeLink, 4);
  // The presentation's link option makes a copied range link clickable.
  EXPECT_EQ(region->interaction->state & 0x03, 0x03);
  EXPECT_EQ(region->entry.start, 1);
  EXPECT_EQ(region->exit.start, item->exit.start);
}

TEST_F(TextBuildTest, BulletActorsAreSharedAndAMissingFileGivesNone) {
  EXPECT_EQ(objBulletActor(presentation, 0), nullptr);
  EXPECT_EQ(objBulletActor(nullptr, 3), nullptr);
  // No actor 7 exists, and the failed lookup must not leave a half-made entry in the
  // presentation's list, as the next check shows.
  EXPECT_EQ(objBulletActor(presentation, 7), nullptr);
  EXPECT_EQ(presentation->firstActor, nullptr);
  auto* actor = reinterpret_cast<qxActor*>(objNewResource(type_code::kActor));
  actor->bn = 3;
  objAddResource(presentation, &actor->head);
  // The very resource added above has to come back, not a second one made for the same number.
  EXPECT_EQ(objBulletActor(presentation, 3), &actor->head);
  EXPECT_TRUE(objLoadBulletActors(item));
}

TEST_F(TextBuildTest, ALoopingTextIsReplacedByACopyOnOneLine) {
  item->style->flags |= 0x0010;
  // Only 10 wide, so the text could not fit on one line without breaking out of the frame.
  item->frame.unscaled = item->bounds.unscaled = {100, 50, 110, 300};
  item->interaction = objNewInteraction();
  objBuildTextPieces(item);
  // The style flag and an interaction are not enough here; the copy appears once lpSwitch is set
  // as well.
  EXPECT_EQ(item->groupContents, nullptr);
  item->file.lpSwitch = 1;
  objBuildTextPieces(item);
  const auto pieces = Pieces();
  ASSERT_EQ(pieces.size(), 1u);
  const qxItem* copy = pieces[0];
  EXPECT_EQ(copy->interaction, nullptr);
  EXPECT_EQ(copy->parent, item);
  // One unwrapped line wider than the frame, and a line high.
  EXPECT_GT(copy->frame.unscaled.right, 120);
  EXPECT_LT(copy->frame.unscaled.bottom, 300);
  EXPECT_EQ(copy->bounds.unscaled.bottom, copy->frame.unscaled.bottom);
  EXPECT_EQ(copy->entry.start, 1);
  EXPECT_EQ(copy->entry.end, 1);
  EXPECT_EQ(copy->exit.start, copy->exit.end);
  // The item's own bounds are back once the regions were made.
  EXPECT_EQ(item->bounds.unscaled.right, 110);
}

TEST_F(TextBuildTest, AWholeTextWithLinksGetsRegionPiecesOfItsCopy) {
  item->style->flags |= 0x0010;
  auto* text = reinterpret_cast<qxTextInstance*>(item->text->instance);
  const txSelection word{9, 14, 1};
  ASSERT_TRUE(txSetSelection(text, &word));
  txSetLink(text, 7);
  qxInteraction** slot = objNewRangeSlot(item->text);
  ASSERT_NE(slot, nullptr);
  *slot = objNewInteraction();
  (*slot)->rangeLink = 7;
  objBuildTextPieces(item);
  const auto pieces = Pieces();
  ASSERT_EQ(pieces.size(), 2u);
  // The region is cut from the copy, pieces[0], and not from the item, unlike the word pieces
  // above, whose source is the item itself.
  EXPECT_EQ(pieces[1]->text->source, pieces[0]);
  EXPECT_EQ(pieces[1]->text->first, 9);
  ASSERT_NE(pieces[1]->interaction, nullptr);
  EXPECT_EQ(pieces[1]->interaction->rangeLink, 7);
}

class PictureTextTest : public TextBuildTest {
 protected:
  // "one two three" kept as a 200 x 100 picture: ten units a character,
  // "three" on a second line.
  void SetUp() override {
    TextBuildTest::SetUp();
    // One rectangle for each of the 13 characters, blanks included, in the picture's own units.
    auto* rects = static_cast<RECT*>(bxNewPtrN(13 * sizeof(RECT)));
    for (LONG i = 0; i < 13; ++i) {
      // "one two " fills x 0 to 80 on the first line; "three" starts again at 0 and takes x 0 to
      // 50 on the second, from y 20 to 40.
      rects[i] = i < 8 ? RECT{10 * i, 0, 10 * i + 10, 20} : RECT{10 * (i - 8), 20, 10 * (i - 8) + 10, 40};
    }
    item->text->buffers[0] = rects;
    picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
    picture->frame = {0, 0, 200, 100};
    item->text->picture = &picture->head;
  }
  void TearDown() override {
    // Unhooked before it is freed, so that freeing the slide does not meet a picture that is
    // already gone.
    item->text->picture = nullptr;
    objFreeResource(&picture->head);
    TextBuildTest::TearDown();
  }
  // Hides the Pieces() of the base class, which is why the last test has to name TextBuildTest
  // explicitly. This one asks for the cut pieces directly and makes no items.
  std::vector<txPiece> Pieces(LONG kind) {
    std::vector<txPiece> list;
    EXPECT_TRUE(objPictureTextPieces(&list, item, item->text, item->text->instance, kind));
    return list;
  }
  qxPicture* picture = nullptr;
};

TEST_F(PictureTextTest, CharactersAndTheWholeTextScaleToTheFrame) {
  // 13 characters less the two blanks, which get no piece.
  EXPECT_EQ(Pieces(1).size(), 11u);
  // The widest line ends with the "o" of "two" at 70, its trailing blank not counted: 70 * 400 /
  // 200 = 140. The height is 40 * 250 / 100 = 100.
  const auto whole = Pieces(5);
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0].first, 1);
  EXPECT_EQ(whole[0].last, 13);
  // 200 x 100 onto the item's 400 x 250 frame.
  EXPECT_EQ(whole[0].right, 140);
  EXPECT_EQ(whole[0].bottom, 100);
}

TEST_F(PictureTextTest, TheFirstCharacterAfterASoftBreakJoinsTheLineItEnds) {
  // The drop in the rectangles is first seen at character 9, the "t" of "three", and that
  // character still counts to the first line. The second line therefore starts at 10.
  const auto lines = Pieces(3);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].first, 1);
  EXPECT_EQ(lines[0].last, 9);
  EXPECT_EQ(lines[1].first, 10);
  EXPECT_EQ(lines[1].last, 13);
  // A break list names the break instead of the rectangles.
  auto* breaks = static_cast<LONG*>(bxNewPtrN(sizeof(LONG)));
  // The entry 4 ends the first line at character 5, where the rectangles alone would end it at 9.
  breaks[0] = 4;
  item->text->buffers[1] = breaks;
  const auto listed = Pieces(3);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].last, 5);
}

TEST_F(PictureTextTest, WordBuildsOfAPictureTextUseItsPieces) {
  WordBuild(item->entry, 0, 3000);
  objBuildTextPieces(item);
  auto pieces = TextBuildTest::Pieces();
  ASSERT_GE(pieces.size(), 3u);
  EXPECT_EQ(pieces[0]->text->first, 1);
  EXPECT_EQ(pieces[0]->frame.unscaled.left, 100);
  // "one" is 30 wide in the picture and 60 in the frame, so it spans 100 to 160.
  EXPECT_EQ(pieces[0]->frame.unscaled.right, 160);
  // Without rectangles there is nothing to cut the picture by, and the call reports failure. The
  // pointer is nulled so the released block is not reached again when the item is freed.
  bxDisposPtr(item->text->buffers[0]);
  item->text->buffers[0] = nullptr;
  std::vector<txPiece> none;
  EXPECT_FALSE(objPictureTextPieces(&none, item, item->text, item->text->instance, 2));
}

}  // namespace
