// Items entering and leaving with a transition, played by the show's tick on
// the virtual clock: the back buffer shows the item partly revealed mid-way
// and whole at the end, and a slide that ends mid-way ends the transition.
#include <gtest/gtest.h>

#include "show/effects.h"
#include "show/item_media.h"
#include "spload/transitions.h"
#include "tests/show_fixture.h"

namespace {

// Both colours are compared exactly with GetPixel, so a blended or stray pixel counts as neither
// item nor background.
constexpr COLORREF kSlideGrey = RGB(224, 224, 224);
constexpr COLORREF kEnteringColour = RGB(200, 30, 30);

// Notes whether an item still holds a transition right after its slide's reset.
class ResetProbe : public RecordingShowServices {
 public:
  const qxItem* watched = nullptr;
  int resets = 0;
  bool leftRunning = false;
  // The engine's own reset runs first, so the probe sees what the reset left behind. A reset is
  // counted only when the show has a run record for the watched item. leftRunning stays set once a
  // single reset leaves a transition.
  void shwResetSlideItems(shwShowRecord* show, qxPage* slide) override {
    engine::ShowServices::shwResetSlideItems(show, slide);
    auto found = show->items.find(watched);
    if (found == show->items.end()) return;
    ++resets;
    if (found->second.entryTransition != nullptr || found->second.exitTransition != nullptr) leftRunning = true;
  }
};

class ItemTransitionShowTest : public ShowEngineTest {
 protected:
  void SetUp() override {
    ShowEngineTest::SetUp();
    // Installed after the base set-up, so that the probe is the service object in force when a
    // test starts to play.
    engine::InstallShowServices(&probe);
  }
  // A 100 x 100 item entering over the first half of slide 1 with a transition.
  qxItem* AddEntering(LONG kind, LONG a, LONG b) {
    qxItem* item = AddItem(Slide(0), {100, 100, 200, 200}, kEnteringColour, 0, 16000);
    qxTransitionParams* params = spTransitionParams(&item->entry);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used
    // in a function that returns one.
    EXPECT_NE(params, nullptr);
    params->effect = kind;
    params->parameters[0] = a;
    params->parameters[1] = b;
    return item;
  }
  // Works in two stages. It first steps the show until the slide has started and no wait or
  // repaint is pending, giving up after 4000 steps of 20 ms, or 80 virtual seconds. It then seeks
  // and steps without moving the clock, so the position stays where the seek put it. A failed
  // assertion leaves only this function, and the test goes on.
  void PlayTo(SHORT position) {
    for (int i = 0; i < 4000; ++i) {
      shwShowRecord* show = Show();
      ASSERT_NE(show, nullptr);
      if (!show->slideStartPending && !show->endWait && !show->repaintPending && show->endCounter == 0) break;
      Step();
      clock->advance(20);
    }
    shwShowRecord* show = Show();
    ASSERT_EQ(show->currentSlide, Slide(0));
    shwSeek(show, position, nullptr);
    for (int i = 0; i < 10 && (show->seekPending || show->position != position); ++i) Step();
    ASSERT_EQ(show->position, position);
  }
  // Columns of the item's middle row that show the item.
  int RedColumns() {
    int n = 0;
    // The frame is 100 pixels wide, so the count of columns reads directly as a percentage.
    for (int x = 100; x < 200; ++x) n += GetPixel(Show()->backDC, x, 150) == kEnteringColour ? 1 : 0;
    return n;
  }
  // Pixels of the item's frame that show the item.
  int RedPixels() {
    int n = 0;
    for (int y = 100; y < 200; ++y)
      for (int x = 100; x < 200; ++x) n += GetPixel(Show()->backDC, x, y) == kEnteringColour ? 1 : 0;
    return n;
  }
  // Looks five pixels past the frame on either side as well, so that drawing outside the item is
  // noticed too.
  bool OnlyItemOrBackground() {
    for (int x = 95; x < 205; ++x) {
      const COLORREF c = GetPixel(Show()->backDC, x, 150);
      if (c != kEnteringColour && c != kSlideGrey) return false;
    }
    return true;
  }
  // at() throws when the show has no run record for the item, so call it only while the item takes
  // part in the show.
  const shwItemRun& Run(const qxItem* item) { return Show()->items.at(item); }

  ResetProbe probe;
};

}  // namespace

TEST_F(ItemTransitionShowTest, AnEntryWipeRevealsHalfMidWayAndAllAtItsEnd) {
  qxItem* item = AddEntering(4, 2, 0);  // a Wipe from the left
  ASSERT_EQ(qxPlay(presentation, &play), qxOK);
  // The item enters from 0 to 16000, so 8000 is half way with 50 columns and 12000 is three
  // quarters with 75. From the left means that column 100 is already red while 199 is still grey.
  PlayTo(8000);
  ASSERT_NE(Show()->effectDC, 0);
  EXPECT_NE(Run(item).entryTransition, nullptr);
  EXPECT_EQ(RedColumns(), 50);
  EXPECT_EQ(GetPixel(Show()->backDC, 100, 150), kEnteringColour);
  EXPECT_EQ(GetPixel(Show()->backDC, 199, 150), kSlideGrey);
  EXPECT_TRUE(OnlyItemOrBackground());
  PlayTo(12000);
  EXPECT_EQ(RedColumns(), 75);
  PlayTo(16000);
  EXPECT_EQ(Run(item).entryTransition, nullptr);
  EXPECT_EQ(RedColumns(), 100);
  EXPECT_TRUE(OnlyItemOrBackground());
}

TEST_F(ItemTransitionShowTest, KindsWithoutAHandlerDrawTheItemPlainly) {
  qxItem* item = AddEntering(0, 0, 0);
  for (const LONG kind : {9L, 13L}) {
    SCOPED_TRACE(kind);
    static_cast<qxTransitionParams*>(item->entry.pattern)->effect = kind;
    ASSERT_EQ(qxPlay(presentation, &play), qxOK);
    PlayTo(8000);
    // No transition is created for these kinds, so the item is whole at a position where a wipe
    // would show only half of it.
    EXPECT_EQ(Run(item).entryTransition, nullptr);
    EXPECT_EQ(RedColumns(), 100);
    // The show is ended before the next round, since every round starts a new one with qxPlay.
    shwEndShow(Show());
  }
}

TEST_F(ItemTransitionShowTest, ASlideEndingMidTransitionEndsAndFreesIt) {
  qxItem* item = AddEntering(5, 0, 0);  // a Dissolve
  probe.watched = item;
  ASSERT_EQ(qxPlay(presentation, &play), qxOK);
  PlayTo(8000);
  ASSERT_NE(Run(item).entryTransition, nullptr);
  const int red = RedColumns();
  EXPECT_GT(red, 0);
  EXPECT_LT(red, 100);
  // The right arrow key asks for the next slide while the dissolve is only half done. The loop
  // below allows 200 steps for the change.
  SendMessageA(Show()->window, WM_KEYDOWN, VK_RIGHT, 0);
  for (int i = 0; i < 200 && Show()->currentSlide == Slide(0); ++i) {
    Step();
    clock->advance(20);
  }
  EXPECT_NE(Show()->currentSlide, Slide(0));
  // Without at least one counted reset, leftRunning would be false merely because nothing had been
  // looked at.
  EXPECT_GE(probe.resets, 1);
  EXPECT_FALSE(probe.leftRunning);
}

TEST_F(ItemTransitionShowTest, ALeavingItemFadesOutThroughItsExitTransition) {
  struct Case {
    LONG kind;
    LONG a;
  };
  // The item is there from the start and leaves between 16000 and 32000. Position 20000 is thus a
  // quarter of the way and 28000 three quarters, which leaves 7500 and 2500 of the 10000 pixels.
  qxItem* item = AddItem(Slide(0), {100, 100, 200, 200}, kEnteringColour, 0, 0, 16000, 32000);
  qxTransitionParams* params = spTransitionParams(&item->exit);
  ASSERT_NE(params, nullptr);
  for (const Case c : {Case{4, 2}, Case{5, 0}}) {
    SCOPED_TRACE(c.kind);
    params->effect = c.kind;
    params->parameters[0] = c.a;
    ASSERT_EQ(qxPlay(presentation, &play), qxOK);
    PlayTo(20000);
    EXPECT_NE(Run(item).exitTransition, nullptr);
    // A quarter of the way out three quarters remain; three quarters out, one.
    EXPECT_EQ(RedPixels(), 7500);
    PlayTo(28000);
    EXPECT_EQ(RedPixels(), 2500);
    EXPECT_TRUE(OnlyItemOrBackground());
    shwEndShow(Show());
  }
}

TEST_F(ItemTransitionShowTest, EveryItemKindRevealsPartlyMidWayAndWholeAtTheEnd) {
  struct Case {
    LONG kind;
    LONG a;
    LONG b;
  };
  qxItem* item = AddEntering(0, 0, 0);
  // The parameters belong to the item and are read when a show starts, so one item serves all
  // cases as long as they are changed between shows.
  auto* params = static_cast<qxTransitionParams*>(item->entry.pattern);
  for (const Case c : {Case{2, 0x000A000A, 0x00020002}, Case{4, 0, 0}, Case{5, 3, 0}, Case{6, 0x01010003, 0},
                       Case{6, 0x00020101, 0}, Case{10, 2, 0}, Case{12, 8, 0}, Case{3, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.a);
    params->effect = c.kind;
    params->parameters[0] = c.a;
    params->parameters[1] = c.b;
    ASSERT_EQ(qxPlay(presentation, &play), qxOK);
    PlayTo(8000);
    EXPECT_NE(Run(item).entryTransition, nullptr);
    // Only a partial reveal is required here, because the kinds uncover their pixels in different
    // patterns. The end is exact: 100 x 100 pixels.
    const int mid = RedPixels();
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 10000);
    PlayTo(16000);
    EXPECT_EQ(Run(item).entryTransition, nullptr);
    EXPECT_EQ(RedPixels(), 10000);
    EXPECT_TRUE(OnlyItemOrBackground());
    shwEndShow(Show());
  }
}

TEST_F(ItemTransitionShowTest, ARotatingItemGrowsAndTurnsIntoPlace) {
  struct Case {
    LONG motion;
    LONG turn;
    POINT itemAtMid;
    POINT backgroundAtMid;
    int redAtMid;
  };
  qxItem* item = AddEntering(11, 0, 0);
  auto* params = static_cast<qxTransitionParams*>(item->entry.pattern);
  // Growing from the centre, half its size mid-way; turning a quarter in
  // place, a diamond mid-way that reaches above the square and leaves its corners.
  for (const Case c : {Case{0x108, 0, {150, 150}, {110, 110}, 2500}, Case{9, 90, {150, 85}, {103, 103}, -1}}) {
    SCOPED_TRACE(c.motion);
    shwRotateEffect effect{};
    shwNormalizeEffect(&effect, 8);
    effect.motionCode = c.motion;
    effect.rotationZ = c.turn;
    // Called again after the fields are changed, and packed is read only afterwards, because the
    // packed form is what the transition parameters carry.
    shwNormalizeEffect(&effect, 1);
    params->parameters[0] = static_cast<LONG>(effect.packed[0]);
    params->parameters[1] = static_cast<LONG>(effect.packed[1]);
    ASSERT_EQ(qxPlay(presentation, &play), qxOK);
    PlayTo(8000);
    EXPECT_EQ(GetPixel(Show()->backDC, c.itemAtMid.x, c.itemAtMid.y), kEnteringColour);
    EXPECT_EQ(GetPixel(Show()->backDC, c.backgroundAtMid.x, c.backgroundAtMid.y), kSlideGrey);
    if (c.redAtMid >= 0) {
      EXPECT_NEAR(RedPixels(), c.redAtMid, 150);
    }
    PlayTo(16000);
    EXPECT_EQ(RedPixels(), 10000);
    EXPECT_TRUE(OnlyItemOrBackground());
    shwEndShow(Show());
  }
}

TEST_F(ItemTransitionShowTest, AGroupTurnsWithItsMembers) {
  qxItem* group = AddEntering(11, 0, 0);
  group->type = type_code::kItemClass | item_kind::kGroup;
  group->groupContents = objNewSlide();
  // The two members lie side by side and meet at x = 150, so together they fill the group's frame
  // exactly.
  for (const RECT frame : {RECT{100, 100, 150, 200}, RECT{150, 100, 200, 200}}) {
    qxItem* member = objNewItem(nullptr);
    member->type = type_code::kItemClass | item_kind::kRectangle;
    member->page = group->page;
    member->parent = group;
    member->frame.unscaled = member->bounds.unscaled = frame;
    member->style->colors[0] = {200, 30, 30, 0};
    objLinkItem(group->groupContents, member, kInsertLast, nullptr);
  }
  // The group itself is blue, so if its own fill were drawn, OnlyItemOrBackground would fail.
  group->style->colors[0] = {0, 0, 255, 0};
  shwRotateEffect effect{};
  shwNormalizeEffect(&effect, 8);
  shwNormalizeEffect(&effect, 1);
  auto* params = static_cast<qxTransitionParams*>(group->entry.pattern);
  params->parameters[0] = static_cast<LONG>(effect.packed[0]);
  params->parameters[1] = static_cast<LONG>(effect.packed[1]);
  ASSERT_EQ(qxPlay(presentation, &play), qxOK);
  // Half way the two halves have grown to half size about the group's centre.
  PlayTo(8000);
  // At half size the group spans 125 to 175. Column 140 then falls in the left member and 160 in
  // the right one, which shows that both are drawn and shrink about the shared centre, not each
  // about its own.
  EXPECT_NEAR(RedPixels(), 2500, 150);
  EXPECT_EQ(GetPixel(Show()->backDC, 140, 150), kEnteringColour);
  EXPECT_EQ(GetPixel(Show()->backDC, 160, 150), kEnteringColour);
  EXPECT_EQ(GetPixel(Show()->backDC, 110, 110), kSlideGrey);
  PlayTo(16000);
  EXPECT_EQ(RedPixels(), 10000);
  EXPECT_TRUE(OnlyItemOrBackground());
}
