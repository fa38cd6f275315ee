// The transition catalogue: indexes through the engine's encoding and back,
// direction items, names, and the option-page tables.
#include "controls/transitions.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace tf = bxTransition;

TEST(TransitionCatalogue, EveryIndexReadsBackExceptTheDuplicatePatterns) {
  for (LONG index = 0; index < kTransitionCount; ++index) {
    qxTransitionFields block{};
    SetTransitionAttributes(index, &block);
    const LONG expected = index == 45 ? kTransitionRandom : index == 46 ? kTransitionBlock : index;
    EXPECT_EQ(GetTransitionIndex(&block), expected) << index;
  }
  for (const LONG outside : {-1L, 51L, 1000L}) {
    qxTransitionFields block{};
    SetTransitionAttributes(outside, &block);
    EXPECT_EQ(StateOf(block, tf::kKind), qxStateValid);
    EXPECT_EQ(ValueOf(block, tf::kKind), 0);
    EXPECT_EQ(GetTransitionIndex(&block), kTransitionNone);
  }
}

TEST(TransitionCatalogue, BlocksTheCatalogueCannotNameReadAsNone) {
  struct Case {
    LONG kind;
    WORD kindState;
    LONG cover, orientation, pattern, shape;
    LONG index;
  } const cases[] = {
      {6, qxStateMixed, 0, 0, 0, 3, 0},  // mixed over several objects
      {4, qxStateValid, 0, 3, 0, 0, 0},  // an orientation the wipes do not have
      {4, qxStateValid, 0, 2, 0, 0, 48},
      {5, qxStateValid, 0, 0, 17, 0, 0},
      {6, qxStateValid, 0, 0, 0, 16, 0},
      {99, qxStateValid, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    qxTransitionFields block{};
    SetField(block, tf::kKind, c.kind);
    StateOf(block, tf::kKind) = c.kindState;
    SetField(block, tf::kCover, c.cover);
    SetField(block, tf::kOrientation, c.orientation);
    SetField(block, tf::kPattern, c.pattern);
    SetField(block, tf::kShape, c.shape);
    EXPECT_EQ(GetTransitionIndex(&block), c.index) << c.kind << " " << c.orientation;
  }
}

TEST(TransitionCatalogue, DirectionItemsOfThePresetButton) {
  const LONG items[] = {1, 0, 3, 6, 7, 8, 5, 2, 4};
  for (LONG direction = 0; direction < 9; ++direction) {
    qxTransitionFields block{};
    SetField(block, tf::kDirection, direction);
    EXPECT_EQ(GetTransitionDirectionItem(&block), items[direction]) << direction;
  }
  qxTransitionFields block{};
  SetField(block, tf::kDirection, 9);
  EXPECT_EQ(GetTransitionDirectionItem(&block), 0);
  SetField(block, tf::kDirection, 5);
  StateOf(block, tf::kDirection) = qxStateMixed;
  EXPECT_EQ(GetTransitionDirectionItem(&block), 0);
}

TEST(TransitionCatalogue, NamesAndTheEntryWithoutOne) {
  CString name;
  EXPECT_TRUE(LoadTransitionName(2, name));
  EXPECT_STREQ(name, "Block");
  EXPECT_TRUE(LoadTransitionName(28, name));
  EXPECT_STREQ(name, "Dots");
  EXPECT_FALSE(LoadTransitionName(kTransitionBlinks, name));
  EXPECT_TRUE(LoadTransitionName(77, name));
  EXPECT_STREQ(name, "Unknown Transition");
}

TEST(TransitionCatalogue, OptionPageTables) {
  const auto object = ObjectTransitionRows();
  const auto slide = SlideTransitionRows();
  EXPECT_EQ(object.size(), 42u);
  EXPECT_EQ(slide.size(), 27u);
  const auto blinks = std::find_if(object.begin(), object.end(), [](const bxTransitionRow& r) { return r.index == 29; });
  ASSERT_NE(blinks, object.end());
  EXPECT_EQ(blinks->pageTemplate, 645u);
  EXPECT_EQ(object[35].index, 8);
  EXPECT_EQ(object[35].pageTemplate, 749u);
  EXPECT_EQ(object[35].caps, DWORD{bxCapDirection | bxCapNoCenter | bxCapSpeed});
  EXPECT_EQ(slide[18].pageTemplate, 647u);
}

}  // namespace
