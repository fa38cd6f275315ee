// The sorter's thumbnail array: lookups pass over empty slots and find the
// first of two thumbnails of one page; emptying it clears each slot before
// its thumbnail goes.
#include "editor/sorter_thumbnails.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

qxObject pageA, pageB, pageC;

// Notes, as it is deleted, whether its slot was already emptied.
class WatchedThumbnail : public bxCSorterThumbnail {
 public:
  WatchedThumbnail(qxObject* page, const CObArray& owner, int slot, std::vector<bool>& cleared)
      : bxCSorterThumbnail(page), owner_(owner), slot_(slot), cleared_(cleared) {}
  ~WatchedThumbnail() override { cleared_.push_back(owner_.GetAt(slot_) == nullptr); }

 private:
  const CObArray& owner_;
  int slot_;
  std::vector<bool>& cleared_;
};

class SorterThumbnailsTest : public ::testing::Test {
 protected:
  // [empty, A (selected), empty, B, A]
  void SetUp() override {
    thumbnails.SetSize(5);
    for (int slot : {1, 3, 4}) {
      qxObject* page = slot == 3 ? &pageB : &pageA;
      auto* thumbnail = new WatchedThumbnail(page, thumbnails, slot, cleared);
      thumbnail->m_bSelected = slot == 1;
      thumbnails.SetAt(slot, thumbnail);
    }
  }
  void TearDown() override { DeleteAllThumbnails(thumbnails); }

  CObArray thumbnails;
  std::vector<bool> cleared;
};

TEST_F(SorterThumbnailsTest, LookupsPassOverEmptySlotsAndFindTheFirstOfAPage) {
  EXPECT_EQ(FindObArrayItemByObject(thumbnails, &pageA), 1);
  EXPECT_EQ(FindObArrayItemByObject(thumbnails, &pageB), 3);
  EXPECT_EQ(FindObArrayItemByObject(thumbnails, &pageC), -1);
  EXPECT_EQ(FindObArrayIndex(thumbnails, &pageA), thumbnails.GetAt(1));
  EXPECT_EQ(FindObArrayIndex(thumbnails, &pageB), thumbnails.GetAt(3));
  EXPECT_EQ(FindObArrayIndex(thumbnails, &pageC), nullptr);

  CObArray none;
  EXPECT_EQ(FindObArrayItemByObject(none, &pageA), -1);
  EXPECT_EQ(FindObArrayIndex(none, &pageA), nullptr);
}

TEST_F(SorterThumbnailsTest, TheSelectedFlagOfAnEmptySlotIsZero) {
  EXPECT_EQ(IsThumbnailSelected(thumbnails, 0), 0);
  EXPECT_EQ(IsThumbnailSelected(thumbnails, 1), 1);
  EXPECT_EQ(IsThumbnailSelected(thumbnails, 3), 0);
}

TEST_F(SorterThumbnailsTest, DeletingAllEmptiesEachSlotBeforeItsThumbnailGoes) {
  DeleteAllThumbnails(thumbnails);
  EXPECT_EQ(cleared, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(thumbnails.GetSize(), 0);

  DeleteAllThumbnails(thumbnails);  // an empty array only stays empty
  EXPECT_EQ(thumbnails.GetSize(), 0);
  EXPECT_EQ(cleared.size(), 3u);
}

TEST(SorterEditTest, StartsWithItsStateClearAndTakesItsWindowAlong) {
  auto edit = std::make_unique<bxCSorterEdit>();
  EXPECT_EQ(edit->m_dwState, 0u);
  ASSERT_TRUE(edit->CreateEx(0, "EDIT", "Slide 1", WS_POPUP, 0, 0, 100, 20, 0, 0));
  const HWND window = edit->m_hWnd;
  edit.reset();
  EXPECT_FALSE(::IsWindow(window));
}

}  // namespace
