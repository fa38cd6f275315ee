// The Tunepad's choices for a selection, by table: enabled slots, the slot
// that becomes active, the transition slot's page and the style sub-page.
#include "tunepad/tunepad_slots.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using namespace bxTunepad;

// A selection that supports exactly the listed (query, bit) pairs.
TunepadSelectionFacts Selection(bool empty, bool editing, std::uint16_t kind,
                                std::set<std::pair<std::uint32_t, std::uint32_t>> bits) {
  TunepadSelectionFacts f;
  f.empty = empty;
  f.editingText = editing;
  f.kind = kind;
  // The set is captured by copy because the parameter is gone once this function returns, while
  // the facts are used later.
  f.supportsAll = [bits](std::uint32_t query, std::uint32_t mask) {
    // Tests the mask bit by bit: mask 5 needs both {query, 1} and {query, 4} and ignores 2. Mask 0
    // is supported by any selection. The check for zero ends the loop when the top bit is shifted
    // out, which would otherwise run forever for a mask with that bit set.
    for (std::uint32_t bit = 1; bit != 0 && bit <= mask; bit <<= 1)
      if ((mask & bit) && !bits.contains({query, bit})) return false;
    return true;
  };
  return f;
}

const std::set<std::pair<std::uint32_t, std::uint32_t>> kShapeBits = {
    {2, 1}, {2, 2}, {2, 4}, {2, 16}, {2, 32}, {4, 1}, {4, 4}};
// Unlike the shape's set, this one has {4, 32} and lacks {2, 16} and {2, 32}.
const std::set<std::pair<std::uint32_t, std::uint32_t>> kTextBits = {
    {2, 1}, {2, 2}, {2, 4}, {4, 1}, {4, 4}, {4, 32}};

TEST(TunepadSlots, EnabledSlotsFollowTheSelection) {
  struct Case {
    const char* what;
    TunepadSelectionFacts facts;
    TunepadSlotStates want;
  };
  // The rows work in contrast. The two editing rows differ only in their pairs, and with {2, 1}
  // alone the last slot goes off. The final row has {4, 1} without {4, 4}: slot 4 is on and slot 5
  // off.
  const Case cases[] = {
      {"nothing selected", Selection(true, false, 0, {}), {true, true, true, false, false, false}},
      {"a shape", Selection(false, false, 0x0102, kShapeBits), {true, true, true, true, true, true}},
      {"text edited in place", Selection(false, true, 0x0108, kTextBits),
       {true, false, false, false, false, true}},
      {"text edited, no interaction", Selection(false, true, 0x0108, {{2, 1}}),
       {true, false, false, false, false, false}},
      {"an item without style or behaviour", Selection(false, false, 0x0120, {}),
       {false, false, false, true, false, false}},
      {"lines only: no fill", Selection(false, false, 0, {{2, 2}, {2, 4}, {4, 1}}),
       {false, true, true, true, true, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(TunepadEnabledSlots(c.facts), c.want) << c.what;
}

// Traced for the empty selection from slot 4: slots 4 and 5 are off, the search wraps, and slot 0
// is on, so the answer is 0. With no slot enabled the current one comes back, not -1.
TEST(TunepadSlots, ActiveSlotIsTheFirstEnabledFromTheCurrentWrapping) {
  const TunepadSlotStates empty = {true, true, true, false, false, false};
  const TunepadSlotStates editing = {true, false, false, false, false, true};
  const TunepadSlotStates none = {};
  EXPECT_EQ(TunepadFirstEnabledSlot(empty, 1), 1);   // stays where it is
  EXPECT_EQ(TunepadFirstEnabledSlot(empty, 4), 0);   // wraps to Fill
  EXPECT_EQ(TunepadFirstEnabledSlot(editing, 2), 5); // moves on to Interaction
  EXPECT_EQ(TunepadFirstEnabledSlot(editing, 5), 5);
  EXPECT_EQ(TunepadFirstEnabledSlot(none, 3), 3);    // nothing to move to
}

TEST(TunepadSlots, TransitionSlotHoldsTheTextTransitionPageForText) {
  EXPECT_TRUE(TunepadWantsTextTransition(Selection(false, false, 0x0108, kTextBits)));
  EXPECT_TRUE(TunepadWantsTextTransition(Selection(false, true, 0x0110, kTextBits)));
  EXPECT_FALSE(TunepadWantsTextTransition(Selection(false, false, 0x0102, kShapeBits)));
  // A text item that cannot take a text transition keeps the plain page.
  EXPECT_FALSE(TunepadWantsTextTransition(Selection(false, false, 0x0108, {{4, 1}})));
  // The pairs are the full text set, so only kind 0 can turn the answer to false: supporting the
  // transition is not enough without a text kind.
  EXPECT_FALSE(TunepadWantsTextTransition(Selection(false, false, 0, kTextBits)));  // mixed
}

TEST(TunepadSlots, EngineKindChoosesTheSubPage) {
  struct Case {
    int tab;
    std::uint16_t state;
    std::int32_t value;
    int page;
  };
  // Pages do not follow the values in order: on tab 0 value 0 is the last page, 5, and values 2 to
  // 6 are pages 0 to 4. A given value without a page yields -1. In a state other than given the
  // value is ignored and page 0 is chosen, so mixed with value 4 gives 0, not 2.
  const Case cases[] = {
      {0, kEntryGiven, 0, 5}, {0, kEntryGiven, 2, 0}, {0, kEntryGiven, 3, 1},
      {0, kEntryGiven, 4, 2}, {0, kEntryGiven, 5, 3}, {0, kEntryGiven, 6, 4},
      {0, kEntryGiven, 1, -1}, {0, kEntryGiven, 7, -1},
      {0, kEntryMixed, 4, 0}, {0, kEntryNotApplicable, 0, 0},
      {1, kEntryGiven, 0, 4}, {1, kEntryGiven, 1, 0}, {1, kEntryGiven, 2, 1},
      {1, kEntryGiven, 3, -1}, {1, kEntryMixed, 0, 0},
      {2, kEntryGiven, 0, 3}, {2, kEntryGiven, 1, 0}, {2, kEntryGiven, 2, 1},
      {2, kEntryGiven, 9, -1}, {2, kEntryNotApplicable, 2, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TunepadSubPageForKind(c.tab, c.state, c.value), c.page)
        << "tab " << c.tab << " state " << c.state << " value " << c.value;
}

}  // namespace
