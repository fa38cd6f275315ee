/*
 * Checks the containers that hold the faces of a bevel between building and assembly. An entry
 * keeps four face lists under an integer key, the table chains entries in the order they were
 * appended, and GetMergedResults copies them into one list per entry. The faces come from shared
 * pools, freed after each test.
 */
#include <gtest/gtest.h>

#include "outline_fixtures.h"
#include "solids/bevel_results.h"

namespace {

class BevelResultsTest : public ::testing::Test {
 protected:
  void TearDown() override { FreeSolidPools(); }
};

TEST_F(BevelResultsTest, RepeatedFillingsGoToTheSecondSlotsThenOverwriteThem) {
  BevelResultEntry entry(3);
  SolidFace* a = RegionOf({SquareLoop(0, 0, 1)});
  SolidFace* b = RegionOf({SquareLoop(0, 0, 2)});
  SolidFace* c = RegionOf({SquareLoop(0, 0, 3)});
  entry.AddFirstRegions(a);
  entry.AddFirstRegions(b);
  // The first filling goes to slot 0 and the second to slot 2; a third replaces what slot 2 held.
  entry.AddFirstRegions(c);
  EXPECT_EQ(entry.slots[0], a);
  EXPECT_EQ(entry.slots[2], c);
  entry.AddSecondRegions(a);
  entry.AddSecondRegions(b);
  EXPECT_EQ(entry.slots[1], a);
  EXPECT_EQ(entry.slots[3], b);
}

TEST_F(BevelResultsTest, EntriesAreFoundByKeyInAppendOrder) {
  BevelResultTable table;
  table.AppendBevelResultEntry(std::make_unique<BevelResultEntry>(4));
  // The table takes ownership and hands back a plain pointer for further filling. Negative keys
  // are valid.
  BevelResultEntry* second = table.AppendBevelResultEntry(std::make_unique<BevelResultEntry>(-7));
  EXPECT_EQ(table.FindBevelResultEntry(-7), second);
  EXPECT_EQ(table.FirstEntry()->next, second);
  EXPECT_EQ(table.FindBevelResultEntry(5), nullptr);
}

TEST_F(BevelResultsTest, MergedListCopiesSlotsInOrderOnceAndKeepsEmptyEntries) {
  BevelResultTable table;
  BevelResultEntry* full = table.AppendBevelResultEntry(std::make_unique<BevelResultEntry>(0));
  table.AppendBevelResultEntry(std::make_unique<BevelResultEntry>(1));
  SolidFace* sides = Chain({RegionOf({SquareLoop(0, 0, 1)}), RegionOf({SquareLoop(0, 0, 2)})});
  SolidFace* front = RegionOf({SquareLoop(0, 0, 3)});
  SolidFace* back = RegionOf({SquareLoop(0, 0, 4)});
  full->AddFirstRegions(sides);
  full->AddSecondRegions(front);
  // Slot 2 stays empty, so the merge also has to pass over a gap between the front and back faces.
  full->SetSlot3Regions(back);

  SolidFaceList* merged = table.GetMergedResults();
  ASSERT_NE(merged, nullptr);
  ASSERT_NE(merged->next, nullptr);
  EXPECT_EQ(merged->next->faces, nullptr);
  EXPECT_EQ(merged->next->next, nullptr);
  std::vector<double> areas;
  for (SolidFace* f = merged->faces; f != nullptr; f = f->next) {
    EXPECT_NE(f, sides);
    areas.push_back(AreaXY(f->firstLoop));
  }
  // Squares of side 1 to 4 make the areas show the order: both sides first, then front, then back.
  EXPECT_EQ(areas, (std::vector<double>{1, 4, 9, 16}));
  EXPECT_EQ(LastRegion(merged->faces)->previous->previous->previous, merged->faces);
  EXPECT_EQ(LastRegion(nullptr), nullptr);

  SolidFace* firstCopy = merged->faces;
  // A second call returns the same list and must not append the copies again.
  EXPECT_EQ(table.GetMergedResults(), merged);
  EXPECT_EQ(merged->faces, firstCopy);
  EXPECT_EQ(RegionCount(merged->faces), 4);
}

}  // namespace
