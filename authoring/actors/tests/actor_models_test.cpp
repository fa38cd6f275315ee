// The actor dialogs' models apart from windows: the override mask a box
// click leaves, the Animation Wizard's record and offered styles, and the
// rebuild records the Transform Actor sheet writes.
#include "actors/actor_transform.h"
#include "actors/animation_record.h"
#include "actors/override_mask.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

// For ids the table holds; a lookup that is expected to find nothing calls bxFindOverrideBox
// directly and compares with nullptr.
const bxOverrideBox& Box(UINT id) {
  const bxOverrideBox* box = bxFindOverrideBox(id);
  EXPECT_NE(box, nullptr) << id;
  return *box;
}

TEST(OverrideMask, ABoxIsOfferedForAnyOfItsOverrides) {
  struct Case {
    UINT box;
    LONG text;
    BOOL offered;
  };
  // Box 1988 covers two overrides, space before and space after, and either one alone is enough to
  // offer it. Bits that belong to other boxes do not count: 1981 is not offered for a size
  // override, and a text with no overrides offers nothing.
  const Case cases[] = {
      {1981, bxOverrideFont, TRUE},          {1981, bxOverrideSize, FALSE},
      {1988, bxOverrideSpaceBefore, TRUE},   {1988, bxOverrideSpaceAfter, TRUE},
      {1988, bxOverrideLineSpacing, FALSE},  {1989, bxOverrideFont | bxOverrideAlignment, TRUE},
      {1990, 0, FALSE},                      {1652, bxOverrideBullet, TRUE},
  };
  for (const Case& c : cases) EXPECT_EQ(bxIsOverrideOffered(c.text, Box(c.box)), c.offered) << c.box << " " << c.text;
}

TEST(OverrideMask, AClearedBoxKeepsItsOverridesAndCheckingAgainRemovesThem) {
  struct Case {
    LONG before;
    UINT box;
    BOOL checked;
    LONG after;
  };
  // A set bit means the override is kept, so the mask runs opposite to the check mark. Clearing
  // 1988 from 0 sets both of its bits; checking it again removes both and leaves the font bit of
  // box 1981 alone.
  const Case cases[] = {
      {0, 1981, FALSE, bxOverrideFont},
      {bxOverrideFont, 1981, TRUE, 0},
      {0, 1988, FALSE, bxOverrideSpaceBefore | bxOverrideSpaceAfter},
      {bxOverrideSpaceBefore | bxOverrideSpaceAfter | bxOverrideFont, 1988, TRUE, bxOverrideFont},
      {bxOverrideAlignment, 1990, FALSE, bxOverrideAlignment | bxOverrideMargins},
  };
  for (const Case& c : cases)
    EXPECT_EQ(bxOverrideMaskAfterClick(c.before, Box(c.box), c.checked), c.after) << c.box;
  EXPECT_EQ(bxFindOverrideBox(1983), nullptr);
  EXPECT_EQ(bxFindOverrideBox(IDOK), nullptr);
}

TEST(AnimationRecord, SizeStyleAndTheFourFlagsWithEverythingElseZero) {
  struct Case {
    LONG style;
    bxAnimationOptions options;
    LONG flags;
  };
  // The option fields are not in the order of the flag bits: the second field gives 4 and the
  // third gives 2. Default options leave only the third off, which makes 1 + 4 + 8 = 13.
  const Case cases[] = {
      {1, {TRUE, FALSE, FALSE, FALSE}, 1},  {18, {FALSE, FALSE, TRUE, FALSE}, 2},
      {7, {FALSE, TRUE, FALSE, FALSE}, 4},  {2, {FALSE, FALSE, FALSE, TRUE}, 8},
      {9, bxAnimationOptions{}, 1 | 4 | 8}, {3, {TRUE, TRUE, TRUE, TRUE}, 15},
  };
  for (const Case& c : cases) {
    const qxOptimizeRecord record = bxMakeAnimationRecord(c.style, c.options);
    EXPECT_EQ(record.size, 92);
    EXPECT_EQ(record.animationStyle, c.style);
    EXPECT_EQ(record.animationFlags, c.flags) << c.style;
    for (LONG word : record.switches) EXPECT_EQ(word, 0);
  }
}

// Style 1 is the entry that depends on masters. With it, the style is the list index plus 1;
// without it the list starts at 2, so the same index means the next style.
TEST(AnimationRecord, TheMasterDefaultsAreOfferedOnlyWithMasters) {
  const std::vector<LONG> with = bxOfferedAnimationStyles(TRUE);
  const std::vector<LONG> without = bxOfferedAnimationStyles(FALSE);
  ASSERT_EQ(with.size(), 18u);
  ASSERT_EQ(without.size(), 17u);
  for (size_t i = 0; i < with.size(); ++i) EXPECT_EQ(with[i], static_cast<LONG>(i) + 1);
  EXPECT_EQ(without.front(), 2);
  EXPECT_EQ(without.back(), 18);
}

// States of the rebuild record: frame count, cycle, start angle, end angle,
// direction, open end, start scale, end scale.
std::vector<WORD> States(const qxActorProps& record) {
  // Copied to a vector so that one comparison covers the whole array and a failure prints all of
  // it.
  return std::vector<WORD>(std::begin(record.states), std::end(record.states));
}

// Flips and size share one record, so there is none only when neither asks for anything; size
// values left at their defaults count the same as a null pointer.
TEST(ActorTransform, SizeAndFlipMakeOneRecordOrNone) {
  EXPECT_FALSE(bxSizeFlipRecord(nullptr, FALSE, FALSE).has_value());
  bxActorSizeValues none;
  EXPECT_FALSE(bxSizeFlipRecord(&none, FALSE, FALSE).has_value());

  struct Case {
    int mode;
    BOOL flipH, flipV;
    LONG start[2], end[2];
    SHORT frames;
    std::vector<WORD> states;
  };
  // The last column shows which fields a mode marks as set. A flip or a whole-actor size marks the
  // two scales only, while cel by cel marks the frame count and cycle too. A flip negates the
  // scale of its own axis, at both start and end.
  const Case cases[] = {
      // A flip alone turns the whole size over.
      {bxActorModeNone, TRUE, FALSE, {-100, 100}, {-100, 100}, 0, {0, 0, 0, 0, 0, 0, 1, 1}},
      // A whole-actor size ends where it starts.
      {bxActorModeWhole, FALSE, TRUE, {50, -75}, {50, -75}, 0, {0, 0, 0, 0, 0, 0, 1, 1}},
      // Cel by cel: the end size and the cels too.
      {bxActorModeCels, FALSE, FALSE, {50, 75}, {200, 150}, 12, {1, 1, 0, 0, 0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    // Each row gets the same sizes and cel count, so the mode alone decides which are used: the
    // whole-actor row must ignore 200 x 150 and 12 cels, and the flip-only row must ignore 50 x 75
    // as well.
    bxActorSizeValues size;
    size.mode = c.mode;
    size.startWidth = 50.0f;
    size.startHeight = 75.0f;
    size.endWidth = 200.0f;
    size.endHeight = 150.0f;
    size.cels = 12.0f;
    size.generate = FALSE;
    const auto record = bxSizeFlipRecord(&size, c.flipH, c.flipV);
    ASSERT_TRUE(record.has_value()) << c.mode;
    EXPECT_EQ(record->startScale[0], c.start[0]) << c.mode;
    EXPECT_EQ(record->startScale[1], c.start[1]);
    EXPECT_EQ(record->endScale[0], c.end[0]);
    EXPECT_EQ(record->endScale[1], c.end[1]);
    EXPECT_EQ(record->frameCount, c.frames);
    EXPECT_EQ(States(*record), c.states);
    if (c.frames != 0) {
      EXPECT_EQ(record->cycleFrames, 1) << "cycling through the cels";
    }
  }
}

TEST(ActorTransform, RotationByMode) {
  bxActorRotationValues rotation;
  // Without a mode there is nothing to write.
  EXPECT_FALSE(bxRotationRecord(rotation).has_value());
  rotation.startAngle = 30.0f;
  rotation.endAngle = 270.0f;
  rotation.direction = 1;
  rotation.cels = 8.0f;
  rotation.endEarly = TRUE;

  // The end angle of 270, the 8 cels and the early end are all filled in but must not show: the
  // end repeats the start angle of 30, and the frame count, cycle and open end stay unmarked.
  rotation.mode = bxActorModeWhole;
  const auto whole = bxRotationRecord(rotation);
  ASSERT_TRUE(whole.has_value());
  EXPECT_EQ(whole->startAngle, 30);
  EXPECT_EQ(whole->endAngle, 30);
  EXPECT_EQ(whole->direction, 1);
  EXPECT_EQ(States(*whole), (std::vector<WORD>{0, 0, 1, 1, 1, 0, 0, 0}));

  // Only the mode changes from the case above, and now the end angle, cel count and early end
  // count. The scales stay unmarked, since a rotation does not touch the size.
  rotation.mode = bxActorModeCels;
  const auto cels = bxRotationRecord(rotation);
  ASSERT_TRUE(cels.has_value());
  EXPECT_EQ(cels->endAngle, 270);
  EXPECT_EQ(cels->frameCount, 8);
  EXPECT_EQ(cels->cycleFrames, 0);
  EXPECT_EQ(cels->openEnd, 1);
  EXPECT_EQ(States(*cels), (std::vector<WORD>{1, 1, 1, 1, 1, 1, 0, 0}));
}

}  // namespace
