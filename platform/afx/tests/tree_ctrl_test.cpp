// The framework's tree view wrapper over a live control: items, texts,
// data, states, the walk, selection, hit tests and image lists.
#include <platform/afx/tree_ctrl.h>

#include <gtest/gtest.h>

namespace {

// Runs each test against a real tree control in a popup parent, so the wrapper's calls are
// answered by the control itself.
class TreeCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &DefWindowProcA;
    wc.lpszClassName = "AfxTreeCtrlParent";
    // SetUp runs for each test, so later registrations find the class already there. The result is
    // not checked; creating the parent proves that the class exists.
    RegisterClassA(&wc);
    ASSERT_TRUE(parent_.CreateEx(0, "AfxTreeCtrlParent", "parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, 0, 0));
    ASSERT_TRUE(tree_.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT,
                             CRect(0, 0, 300, 200), &parent_, 5));
  }
  void TearDown() override {
    tree_.DestroyWindow();
    parent_.DestroyWindow();
  }

  CWnd parent_;
  CTreeCtrl tree_;
};

TEST_F(TreeCtrlTest, ItemsTextsDataAndWalk) {
  HTREEITEM shows = tree_.InsertItem("Shows");
  // This overload takes the normal and the selected image before the parent; the one below takes
  // only the parent. Both add after the existing children, so "Closing" starts out second.
  HTREEITEM first = tree_.InsertItem("Opening", 1, 2, shows);
  HTREEITEM second = tree_.InsertItem("Closing", shows);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(tree_.GetCount(), 3u);
  EXPECT_EQ(tree_.GetRootItem(), shows);
  EXPECT_EQ(tree_.GetChildItem(shows), first);
  EXPECT_EQ(tree_.GetNextSiblingItem(first), second);
  EXPECT_EQ(tree_.GetPrevSiblingItem(second), first);
  EXPECT_EQ(tree_.GetParentItem(second), shows);
  EXPECT_TRUE(tree_.ItemHasChildren(shows));
  EXPECT_FALSE(tree_.ItemHasChildren(first));

  EXPECT_EQ(tree_.GetItemText(first), "Opening");
  EXPECT_TRUE(tree_.SetItemText(first, "Welcome"));
  EXPECT_EQ(tree_.GetItemText(first), "Welcome");
  int image = 0, selected = 0;
  EXPECT_TRUE(tree_.GetItemImage(first, image, selected));
  EXPECT_EQ(image, 1);
  EXPECT_EQ(selected, 2);
  EXPECT_TRUE(tree_.SetItemData(second, 4242));
  EXPECT_EQ(tree_.GetItemData(second), 4242u);
  // The first value is the new state and the second the mask of bits to change; other state bits
  // stay as they are.
  EXPECT_TRUE(tree_.SetItemState(second, TVIS_BOLD, TVIS_BOLD));
  EXPECT_EQ(tree_.GetItemState(second, TVIS_BOLD), UINT{TVIS_BOLD});

  EXPECT_TRUE(tree_.SortChildren(shows));
  EXPECT_EQ(tree_.GetChildItem(shows), second);  // "Closing" before "Welcome"
  EXPECT_TRUE(tree_.DeleteItem(second));
  // The handle of a deleted item reads as an empty text.
  EXPECT_EQ(tree_.GetItemText(second), "");
  EXPECT_TRUE(tree_.DeleteAllItems());
  EXPECT_EQ(tree_.GetCount(), 0u);
}

TEST_F(TreeCtrlTest, SelectionExpansionAndHitTest) {
  HTREEITEM shows = tree_.InsertItem("Shows");
  HTREEITEM child = tree_.InsertItem("Opening", shows);
  EXPECT_TRUE(tree_.SelectItem(child));  // opens the parent to show it
  EXPECT_EQ(tree_.GetSelectedItem(), child);
  EXPECT_EQ(tree_.GetItemState(shows, TVIS_EXPANDED), UINT{TVIS_EXPANDED});
  EXPECT_EQ(tree_.GetNextVisibleItem(shows), child);
  // Collapsing hides the selected child, so the control moves the selection to the parent.
  EXPECT_TRUE(tree_.Expand(shows, TVE_COLLAPSE));
  EXPECT_EQ(tree_.GetSelectedItem(), shows);

  CRect rect;
  // TRUE asks for the rectangle of the text alone, not the whole row, so a point 2 pixels inside
  // it hits the label.
  ASSERT_TRUE(tree_.GetItemRect(shows, &rect, TRUE));
  UINT flags = 0;
  EXPECT_EQ(tree_.HitTest(CPoint(rect.left + 2, rect.top + 2), &flags), shows);
  EXPECT_EQ(flags, UINT{TVHT_ONITEMLABEL});
}

TEST_F(TreeCtrlTest, ImageListsAndColours) {
  CImageList images;
  ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24, 2, 2));
  // Setting a list returns the one it replaces, and a new tree has none.
  EXPECT_EQ(tree_.SetImageList(&images, TVSIL_NORMAL), nullptr);
  CImageList* got = tree_.GetImageList(TVSIL_NORMAL);
  ASSERT_NE(got, nullptr);
  // The handles are compared, not the CImageList objects, since the wrapper returned need not be
  // the one passed in.
  EXPECT_EQ(got->GetSafeHandle(), images.GetSafeHandle());
  // The list is local to the test while the tree lives until TearDown, so it is taken off the
  // control before it goes.
  tree_.SetImageList(nullptr, TVSIL_NORMAL);
  // The previous colour is returned, CLR_NONE while none has been set.
  EXPECT_EQ(tree_.SetBkColor(RGB(10, 20, 30)), CLR_NONE);
  EXPECT_EQ(tree_.GetBkColor(), RGB(10, 20, 30));
  tree_.SetIndent(25);
  EXPECT_EQ(tree_.GetIndent(), 25u);
}

}  // namespace
