// The framework's list view, header and toolbar wrappers over live
// controls: items, texts, data, the selection walk, search, sorting,
// columns and image lists; toolbar buttons by command.
#include <platform/afx/list_ctrl.h>
#include <platform/afx/toolbar_ctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives each test a new parent window and a report-style list with two columns, and no items.
class ListCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &DefWindowProcA;
    wc.lpszClassName = "AfxListCtrlParent";
    RegisterClassA(&wc);
    ASSERT_TRUE(parent_.CreateEx(0, "AfxListCtrlParent", "parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, 0, 0));
    ASSERT_TRUE(list_.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent_, 5));
    list_.InsertColumn(0, "Name", LVCFMT_LEFT, 120);
    list_.InsertColumn(1, "Size", LVCFMT_RIGHT, 60);
  }
  void TearDown() override {
    // The child goes before its parent, since destroying the parent would take the list's window
    // with it.
    list_.DestroyWindow();
    parent_.DestroyWindow();
  }

  // Collects the selected indices in walking order. GetNextSelectedItem returns the item at pos
  // and moves pos to the next selected one, or to null after the last, so pos is tested before
  // each call.
  std::vector<int> Selected() const {
    std::vector<int> out;
    for (POSITION pos = list_.GetFirstSelectedItemPosition(); pos;) out.push_back(list_.GetNextSelectedItem(pos));
    return out;
  }

  CWnd parent_;
  CListCtrl list_;
};

TEST_F(ListCtrlTest, ItemsTextsAndData) {
  EXPECT_EQ(list_.InsertItem(0, "beta"), 0);
  // Inserting at 0 pushes "beta" down to index 1. The 3 is an image index, which GetItem reads
  // back further down.
  EXPECT_EQ(list_.InsertItem(0, "alpha", 3), 0);
  // The mask names the fields that count: text, the item data 77 and the selected state. State is
  // passed as a value and a mask of the bits to change.
  EXPECT_EQ(list_.InsertItem(LVIF_TEXT | LVIF_PARAM | LVIF_STATE, 2, "gamma", LVIS_SELECTED, LVIS_SELECTED, 0, 77), 2);
  EXPECT_EQ(list_.GetItemCount(), 3);
  EXPECT_TRUE(list_.SetItemText(1, 1, "2 KB"));
  EXPECT_STREQ(static_cast<LPCSTR>(list_.GetItemText(1, 0)), "beta");
  EXPECT_STREQ(static_cast<LPCSTR>(list_.GetItemText(1, 1)), "2 KB");
  // At 700 characters the text would overrun a small fixed buffer, so this checks that GetItemText
  // returns long texts whole.
  const std::string long_text(700, 'x');
  list_.SetItemText(0, 0, long_text.c_str());
  EXPECT_EQ(std::string(static_cast<LPCSTR>(list_.GetItemText(0, 0))), long_text);
  EXPECT_EQ(list_.GetItemData(2), 77u);
  EXPECT_TRUE(list_.SetItemData(0, 5));
  EXPECT_EQ(list_.GetItemData(0), 5u);
  EXPECT_EQ(list_.GetItemState(2, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
  LVITEMA item{};
  // The mask tells GetItem which members to fill, so iImage would mean nothing without this bit.
  item.mask = LVIF_IMAGE;
  item.iItem = 0;
  EXPECT_TRUE(list_.GetItem(&item));
  EXPECT_EQ(item.iImage, 3);
  EXPECT_TRUE(list_.DeleteItem(1));
  EXPECT_EQ(list_.GetItemCount(), 2);
  EXPECT_TRUE(list_.DeleteAllItems());
  EXPECT_EQ(list_.GetItemCount(), 0);
}

TEST_F(ListCtrlTest, SelectionWalkVisitsEachSelectedItem) {
  // Using the current count as the index appends, which keeps the items in the order of the names.
  for (const char* text : {"a", "b", "c", "d"}) list_.InsertItem(list_.GetItemCount(), text);
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(list_.GetFirstSelectedItemPosition(), nullptr);
  list_.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  // Focus and selection are separate bits, so both must be in the mask. Item 1 remains selected,
  // as setting a state on one item does not clear the others.
  list_.SetItemState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 3}));
  EXPECT_EQ(list_.GetSelectedCount(), 2u);
  // Starting from -1 searches from the first item on; a start of 0 would skip item 0.
  EXPECT_EQ(list_.GetNextItem(-1, LVNI_FOCUSED), 3);
}

// A negative result sorts a first. The values compared are letter codes, so the difference cannot
// overflow: 'a' - 'd' is 97 - 100 = -3.
int CALLBACK ByData(LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(a - b); }

TEST_F(ListCtrlTest, FindSortAndHitTest) {
  const char* names[] = {"delta", "alpha", "charlie", "bravo"};
  for (int i = 0; i < 4; ++i) {
    list_.InsertItem(i, names[i]);
    // SortItems hands the comparison the items' data, not their indices or texts, so the first
    // letter is stored there as the sort key.
    list_.SetItemData(i, static_cast<DWORD_PTR>(names[i][0]));
  }
  LVFINDINFOA find{};
  find.flags = LVFI_PARTIAL | LVFI_STRING;
  // A partial search matches the start of the text without regard to case, so "CH" finds "charlie"
  // at index 2.
  find.psz = "CH";
  EXPECT_EQ(list_.FindItem(&find), 2);
  EXPECT_TRUE(list_.SortItems(ByData, 0));
  EXPECT_STREQ(static_cast<LPCSTR>(list_.GetItemText(0, 0)), "alpha");
  EXPECT_STREQ(static_cast<LPCSTR>(list_.GetItemText(3, 0)), "delta");
  CRect rect;
  ASSERT_TRUE(list_.GetItemRect(2, &rect, LVIR_LABEL));
  UINT flags = 0;
  // HitTest is the reverse of GetItemRect: the centre of item 2's label must lead back to item 2
  // and flag the label as the part hit.
  EXPECT_EQ(list_.HitTest(rect.CenterPoint(), &flags), 2);
  EXPECT_TRUE(flags & LVHT_ONITEMLABEL);
  EXPECT_TRUE(list_.EnsureVisible(3, FALSE));
}

TEST_F(ListCtrlTest, ColumnsHeaderStylesAndImageLists) {
  CHeaderCtrl* header = list_.GetHeaderCtrl();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->GetItemCount(), 2);
  EXPECT_EQ(list_.GetColumnWidth(1), 60);
  EXPECT_TRUE(list_.SetColumnWidth(1, 90));
  HDITEMA item{};
  item.mask = HDI_WIDTH;
  // Reads the width from the header, not the list, to show that SetColumnWidth reached the control
  // that draws the columns.
  ASSERT_TRUE(header->GetItem(1, &item));
  EXPECT_EQ(item.cxy, 90);
  // Returns the style in force before the call, which is 0 on a new list.
  EXPECT_EQ(list_.SetExtendedStyle(LVS_EX_FULLROWSELECT), 0u);
  EXPECT_EQ(list_.GetExtendedStyle(), static_cast<DWORD>(LVS_EX_FULLROWSELECT));

  CImageList images;
  ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24, 1, 1));
  // Returns the image list replaced by the call; null means there was none yet.
  EXPECT_EQ(list_.SetImageList(&images, LVSIL_SMALL), nullptr);
  CImageList* current = list_.GetImageList(LVSIL_SMALL);
  ASSERT_NE(current, nullptr);
  // Handles are compared because they identify the image list, whichever wrapper object is
  // returned.
  EXPECT_EQ(current->GetSafeHandle(), images.GetSafeHandle());
  // The list stays the caller's: the control gives it back before it goes.
  list_.SetImageList(nullptr, LVSIL_SMALL);
}

TEST(ToolBarCtrlTest, ButtonsByCommand) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &DefWindowProcA;
  wc.lpszClassName = "AfxToolBarParent";
  RegisterClassA(&wc);
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, "AfxToolBarParent", "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, 0, 0));
  // The toolbar is made with the plain window call and attached to the wrapper afterwards. The 187
  // in the menu argument is its child id.
  const HWND toolbar = CreateWindowExA(0, TOOLBARCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 30, parent.m_hWnd,
                                       static_cast<HMENU>(187), 0, nullptr);
  CToolBarCtrl bar;
  ASSERT_TRUE(bar.Attach(toolbar));
  TBBUTTON buttons[2] = {};
  buttons[0].idCommand = 45000;
  buttons[0].fsState = TBSTATE_ENABLED;
  buttons[0].fsStyle = TBSTYLE_CHECKGROUP;
  buttons[1].idCommand = 45001;
  buttons[1].fsState = TBSTATE_ENABLED;
  buttons[1].fsStyle = TBSTYLE_CHECKGROUP;
  EXPECT_TRUE(bar.AddButtons(2, buttons));
  EXPECT_EQ(bar.GetButtonCount(), 2);
  // EnableButton and CheckButton take the command id, whereas GetButton further down takes the
  // position, so 45001 is the button at index 1.
  EXPECT_TRUE(bar.EnableButton(45001, FALSE));
  EXPECT_FALSE(bar.IsButtonEnabled(45001));
  EXPECT_TRUE(bar.CheckButton(45000));
  EXPECT_TRUE(bar.IsButtonChecked(45000));
  TBBUTTON out{};
  ASSERT_TRUE(bar.GetButton(1, &out));
  EXPECT_EQ(out.idCommand, 45001);
  EXPECT_TRUE(bar.IsKindOf(RUNTIME_CLASS(CToolBarCtrl)));
  // Detached first, so that bar holds no handle when the parent takes the toolbar's window down
  // with it.
  bar.Detach();
  parent.DestroyWindow();
}

}  // namespace
