#include "webexport/flatten_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr RECT kSlide{0, 0, 640, 480};

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

expFlatEntry Entry(RECT area) {
  expFlatEntry entry;
  entry.area = area;
  entry.parts = {area};
  return entry;
}

TEST(PlaceApart, NearestFreePlaceInSearchOrder) {
  struct Case {
    RECT visible;
    std::vector<RECT> taken;
    RECT want;
  } cases[] = {
      // Free where it stands.
      {{10, 10, 50, 50}, {{100, 100, 200, 200}}, {10, 10, 50, 50}},
      // One pixel down clears the picture above.
      {{150, 199, 250, 250}, {{100, 100, 200, 200}}, {150, 200, 250, 251}},
      // At the slide's bottom: down leaves the slide; 80 pixels up comes before 100 right.
      {{100, 430, 200, 480}, {{100, 400, 200, 431}}, {100, 350, 200, 400}},
      // Up and down blocked, 100 pixels right comes before 100 left.
      {{100, 0, 200, 480}, {{100, 0, 200, 10}}, {200, 0, 300, 480}},
      // Up one pixel when down is taken as well.
      {{0, 100, 50, 150}, {{0, 149, 50, 300}, {0, 0, 10, 10}}, {0, 99, 50, 149}},
      // Nowhere free: it stays.
      {{10, 10, 50, 50}, {kSlide}, {10, 10, 50, 50}},
  };
  for (const Case& c : cases) {
    RECT placed = expPlaceApart(c.visible, kSlide, c.taken);
    EXPECT_TRUE(Same(placed, c.want)) << placed.left << "," << placed.top << "," << placed.right << "," << placed.bottom;
  }
}

TEST(MarkOverlaps, TextLinesThatMissAPictureStaySplittable) {
  expFlatEntry text;
  text.flags |= expFlatParts;
  text.parts = {{100, 100, 400, 130}, {100, 200, 400, 230}};
  text.area = {100, 100, 400, 230};
  std::vector<expFlatEntry> entries = {text, Entry({150, 140, 250, 190})};
  expMarkOverlaps(entries);
  EXPECT_EQ(entries[0].flags & (expFlatAreaOverlaps | expFlatPartsTouch), DWORD{expFlatAreaOverlaps});
  EXPECT_EQ(entries[1].flags & (expFlatAreaOverlaps | expFlatPartsTouch), DWORD{expFlatAreaOverlaps});

  entries = {text, Entry({150, 120, 250, 190})};
  expMarkOverlaps(entries);
  EXPECT_TRUE(entries[0].flags & expFlatPartsTouch);
  EXPECT_TRUE(entries[1].flags & expFlatPartsTouch);
}

TEST(MarkOverlaps, SoundsTakeNoPart) {
  expFlatEntry sound;
  sound.flags = expFlatApart;
  std::vector<expFlatEntry> entries = {sound, Entry({0, 0, 10, 10}), Entry({20, 20, 30, 30})};
  expMarkOverlaps(entries);
  for (const expFlatEntry& e : entries) EXPECT_FALSE(e.flags & expFlatAreaOverlaps);
}

TEST(GatherGroups, OverlappingPicturesBecomeOneGroup) {
  std::vector<expFlatEntry> entries = {Entry({100, 100, 200, 200}), Entry({150, 150, 250, 250}),
                                       Entry({500, 300, 600, 400})};
  entries[2].flags |= expFlatPlaced;
  std::vector<RECT> placed = {{500, 300, 600, 400}};
  std::vector<expFlatGroup> groups = expGatherGroups(kSlide, placed, entries);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].members, (std::vector<size_t>{0, 1}));
  EXPECT_TRUE(Same(groups[0].bounds, {100, 100, 250, 250}));
}

// A placed item beside the pictures cuts the free area into bands; the band
// below joins the one above because it covers the pictures' part there.
TEST(GatherGroups, BandsJoinDownwardsAcrossAPlacedItem) {
  std::vector<expFlatEntry> entries = {Entry({100, 100, 200, 200}), Entry({150, 150, 250, 250})};
  std::vector<RECT> placed = {{500, 0, 600, 120}};
  std::vector<expFlatGroup> groups = expGatherGroups(kSlide, placed, entries);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].members, (std::vector<size_t>{0, 1}));
  EXPECT_TRUE(Same(groups[0].bounds, {100, 100, 250, 250}));
  EXPECT_TRUE(Same(groups[0].rect, {0, 0, 500, 480}));
}

TEST(GatherGroups, NothingUnplacedGivesNoGroup) {
  std::vector<expFlatEntry> entries = {Entry({100, 100, 200, 200})};
  entries[0].flags |= expFlatPlaced;
  std::vector<RECT> placed = {{100, 100, 200, 200}};
  EXPECT_TRUE(expGatherGroups(kSlide, placed, entries).empty());
}

}  // namespace
