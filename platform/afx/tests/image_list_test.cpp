// CImageList: ownership of the list and drawing like the flat calls.
#include <platform/afx/image_list.h>
#include <platform/afx/temp_maps.h>

#include <gtest/gtest.h>

#include <functional>

#include <vector>

namespace {

// Two 8-by-8 pictures side by side: red on a magenta background, and blue.
void MakeStrip(CBitmap& strip) {
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  ASSERT_TRUE(strip.CreateBitmap(16, 8, 1, 32, nullptr));
  CBitmap* old = dc.SelectObject(&strip);
  dc.FillSolidRect(0, 0, 8, 8, RGB(255, 0, 255));
  // The red square covers pixels 2 to 5 both ways, which leaves a magenta border two pixels wide
  // that the mask should later remove.
  dc.FillSolidRect(2, 2, 4, 4, RGB(255, 0, 0));
  dc.FillSolidRect(8, 0, 8, 8, RGB(0, 0, 255));
  // The strip has to be out of this DC before the caller passes it on, since a bitmap can be
  // selected into one DC at a time.
  dc.SelectObject(old);
}

// Runs draw on a fresh 12 by 12 bitmap and returns its pixels, 12 * 12 * 4 = 576 bytes. The green
// fill occurs in neither picture, so pixels left undrawn can be told from drawn ones.
std::vector<BYTE> Drawn(const std::function<void(CDC&)>& draw) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap target;
  target.CreateBitmap(12, 12, 1, 32, nullptr);
  CBitmap* old = dc.SelectObject(&target);
  dc.FillSolidRect(0, 0, 12, 12, RGB(0, 128, 0));
  draw(dc);
  dc.SelectObject(old);
  std::vector<BYTE> bytes(12 * 12 * 4);
  target.GetBitmapBits(static_cast<DWORD>(bytes.size()), bytes.data());
  return bytes;
}

TEST(CImageListTest, AddsAndDrawsLikeTheFlatCalls) {
  CBitmap strip;
  MakeStrip(strip);
  CImageList list;
  ASSERT_TRUE(list.Create(8, 8, ILC_COLOR32 | ILC_MASK, 2, 2));
  EXPECT_FALSE(list.Create(8, 8, ILC_COLOR32, 1, 1));  // holds one already
  // The strip is 16 wide and the images are 8 wide, so one call adds two images and returns the
  // index of the first. Magenta becomes the transparent colour.
  EXPECT_EQ(list.Add(&strip, RGB(255, 0, 255)), 0);
  EXPECT_EQ(list.GetImageCount(), 2);
  int cx = 0, cy = 0;
  EXPECT_TRUE(list.GetIconSize(&cx, &cy));
  EXPECT_EQ(cx, 8);

  for (UINT style : {ILD_NORMAL, ILD_TRANSPARENT, ILD_MASK}) {
    // Both lambdas draw image 0 at (2, 3) on identical backgrounds, so comparing bytes covers
    // position, mask and style together.
    std::vector<BYTE> wrapped = Drawn([&](CDC& dc) { list.Draw(&dc, 0, CPoint(2, 3), style); });
    std::vector<BYTE> flat = Drawn([&](CDC& dc) { ImageList_Draw(list.m_hImageList, 0, dc.m_hDC, 2, 3, style); });
    EXPECT_EQ(wrapped, flat) << style;
  }
  EXPECT_TRUE(list.Remove(0));
  EXPECT_EQ(list.GetImageCount(), 1);
}

TEST(CImageListTest, OwnsItsListAndWrapsOthersForAWhile) {
  HIMAGELIST handle = 0;
  {
    CImageList list;
    ASSERT_TRUE(list.Create(4, 4, ILC_COLOR32, 1, 1));
    // The bare handle is kept past the scope to show that the destructor destroyed the list behind
    // it.
    handle = list.m_hImageList;
    EXPECT_EQ(CImageList::FromHandle(handle), &list);
  }
  EXPECT_FALSE(ImageList_Destroy(handle));  // already destroyed

  HIMAGELIST loose = ImageList_Create(4, 4, ILC_COLOR32, 1, 1);
  CImageList* temporary = CImageList::FromHandle(loose);
  ASSERT_NE(temporary, nullptr);
  EXPECT_EQ(CImageList::FromHandle(loose), temporary);
  // Deletes the wrapper but not the list it wrapped; temporary must not be used after this.
  AfxDeleteTempMaps();
  EXPECT_EQ(ImageList_GetImageCount(loose), 0);  // still alive
  CImageList owner;
  // Attaching passes ownership to owner, whose destructor then destroys the list, so the test does
  // not do it by hand.
  EXPECT_TRUE(owner.Attach(loose));
  EXPECT_EQ(CImageList::FromHandle(loose), &owner);
  CImageList stale;
  // The handle belongs to the list destroyed above, and Attach refuses it.
  EXPECT_FALSE(stale.Attach(handle));
}

}  // namespace
