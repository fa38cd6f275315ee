// The check list box: check styles, clicks on the strip and the text,
// ranges, disabled items, item data through the list box messages and the
// minimum item height.
#include <qndul50/checklist.h>

#include <platform/afx/wnd.h>
#include <platform/display.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include <qndtest/framework_windows.h>

namespace {

LPCSTR FrameworkClass() { return qndtest::FrameworkWindowClass("UiListsTestWnd", true); }

class Host : public CWnd {
 public:
  Host() { CreateEx(0, FrameworkClass(), "Host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, 0, 0); }
  ~Host() override { DestroyWindow(); }
  std::vector<int> codes;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    codes.push_back(HIWORD(wParam));
    return CWnd::OnCommand(wParam, lParam);
  }
};

class CheckListTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(bxCCheckListBox::RegisterClass(), nullptr);
    host_ = std::make_unique<Host>();
  }
  void TearDown() override {
    list_.reset();
    host_.reset();
  }
  bxCCheckListBox& Make(DWORD style = LBS_HASSTRINGS | LBS_NOTIFY, UINT checkStyle = 3) {
    list_ = std::make_unique<bxCCheckListBox>();
    EXPECT_TRUE(list_->Create(WS_CHILD | WS_VISIBLE | style, RECT{0, 0, 200, 200}, host_.get(), 5));
    list_->SetCheckStyle(checkStyle);
    if (style & LBS_HASSTRINGS) {
      for (const char* text : {"One", "Two", "Three", "Four"}) list_->AddString(text);
    }
    return *list_;
  }
  LPARAM ItemPoint(int index, int x) {
    RECT r{};
    list_->GetItemRect(index, &r);
    return MAKELONG(x, r.top + 2);
  }
  std::unique_ptr<Host> host_;
  std::unique_ptr<bxCCheckListBox> list_;
};

TEST_F(CheckListTest, StylesRefuseOrTakeTheThirdState) {
  struct Case {
    UINT style;
    int expected;
  };
  for (const Case& c : {Case{2, 0}, Case{3, 0}, Case{5, 2}, Case{6, 2}, Case{0, 2}}) {
    bxCCheckListBox& list = Make(LBS_HASSTRINGS, c.style);
    EXPECT_EQ(list.SetCheck(1, 2), 0);
    EXPECT_EQ(list.GetCheck(1), c.expected) << c.style;
  }
  EXPECT_EQ(list_->SetCheck(9, 1), LB_ERR);
  EXPECT_EQ(list_->GetCheck(9), 0);
}

TEST_F(CheckListTest, StripClicksAdvanceTextClicksOnlySelect) {
  bxCCheckListBox& list = Make(LBS_HASSTRINGS | LBS_NOTIFY, 6);
  std::vector<int> states;
  for (int i = 0; i < 3; ++i) {
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ItemPoint(1, 4));
    list.SendMessage(WM_LBUTTONUP, 0, ItemPoint(1, 4));
    states.push_back(list.GetCheck(1));
  }
  EXPECT_EQ(states, (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(std::count(host_->codes.begin(), host_->codes.end(), BX_CLBN_CHKCHANGE), 3);

  host_->codes.clear();
  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ItemPoint(2, 60));
  list.SendMessage(WM_LBUTTONUP, 0, ItemPoint(2, 60));
  EXPECT_EQ(list.GetCurSel(), 2);
  EXPECT_EQ(list.GetCheck(2), 0);
  EXPECT_EQ(std::count(host_->codes.begin(), host_->codes.end(), BX_CLBN_CHKCHANGE), 0);

  // The plain check box style never changes on user input.
  list.SetCheckStyle(2);
  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ItemPoint(3, 4));
  EXPECT_EQ(list.GetCheck(3), 0);
}

TEST_F(CheckListTest, DisabledItemsIgnoreClicksAndSpaceAndDrawGrey) {
  bxCCheckListBox& list = Make();
  list.Enable(0, FALSE);
  EXPECT_FALSE(list.IsEnabled(0));
  EXPECT_TRUE(list.IsEnabled(1));
  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ItemPoint(0, 4));
  EXPECT_EQ(list.GetCheck(0), 0);
  EXPECT_EQ(list.GetCurSel(), LB_ERR);

  list.SetCurSel(0);
  list.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(list.GetCheck(0), 0);
  list.SetCurSel(1);
  list.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(list.GetCheck(1), 1);

  list.UpdateWindow();
  RECT r{};
  list.GetItemRect(0, &r);
  HDC dc = ::GetDC(list.m_hWnd);
  bool grey = false;
  for (int y = r.top; y < r.bottom && !grey; ++y) {
    for (int x = 15; x < 60 && !grey; ++x) grey = ::GetPixel(dc, x, y) == RGB(128, 128, 128);
  }
  ::ReleaseDC(list.m_hWnd, dc);
  EXPECT_TRUE(grey) << "a disabled item's text is grey";
}

TEST_F(CheckListTest, ShiftClickGivesTheRangeTheCaretState) {
  bxCCheckListBox& list = Make(LBS_HASSTRINGS | LBS_EXTENDEDSEL, 3);
  list.SetCheck(0, 1);
  list.SetCaretIndex(0);
  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, ItemPoint(2, 60));
  list.SendMessage(WM_LBUTTONUP, 0, ItemPoint(2, 60));
  EXPECT_EQ(list.GetCheck(1), 1);
  EXPECT_EQ(list.GetCheck(2), 1);
  EXPECT_EQ(list.GetCheck(3), 0);
}

TEST_F(CheckListTest, ItemDataPassesThroughTheRecords) {
  bxCCheckListBox& list = Make(0, 3);
  for (DWORD_PTR value : {7u, 8u, 9u}) list.AddString(reinterpret_cast<LPCSTR>(value));
  EXPECT_EQ(list.GetItemData(1), 8u);
  EXPECT_EQ(list.SetItemData(1, 0xBEEF), 0);
  EXPECT_EQ(list.GetItemData(1), 0xBEEFu);
  list.SetCheck(1, 1);
  EXPECT_EQ(list.GetItemData(1), 0xBEEFu);
  EXPECT_EQ(list.SendMessage(LB_FINDSTRING, static_cast<WPARAM>(-1), 9), 2);
  EXPECT_EQ(list.SendMessage(LB_FINDSTRING, 2, 7), LB_ERR) << "no wrapping";
  EXPECT_EQ(list.SendMessage(LB_SELECTSTRING, 0, 0xBEEF), 1);
  EXPECT_EQ(list.GetCurSel(), 1);
  EXPECT_EQ(list.DeleteString(1), 2);

  bxCCheckListBox& texts = Make();
  EXPECT_EQ(texts.SetItemData(2, 33), 0);
  EXPECT_EQ(texts.GetItemData(2), 33u);
}

TEST_F(CheckListTest, CheckImagesComeFromTheLibraryBitmap) {
  bxCCheckListBox& list = Make();
  list.SetCheck(1, 1);
  list.UpdateWindow();
  RECT r{};
  list.GetItemRect(1, &r);
  const int top = r.top + 1 + std::max(0, static_cast<int>(r.bottom - r.top - 11) / 2);
  HDC dc = ::GetDC(list.m_hWnd);
  EXPECT_EQ(::GetPixel(dc, 1, top), RGB(128, 128, 128)) << "the frame of the check image";
  EXPECT_EQ(::GetPixel(dc, 1 + 5, top + 5), RGB(255, 255, 255)) << "inside an unchecked box";
  EXPECT_EQ(::GetPixel(dc, 1 + 4, top + 8), RGB(0, 0, 0)) << "the tick of a checked box";
  ::ReleaseDC(list.m_hWnd, dc);
}

TEST_F(CheckListTest, ItemHeightNeverGoesBelowTheMinimum) {
  bxCCheckListBox& list = Make();
  const int minimum = list.MinItemHeight();
  EXPECT_GE(minimum, 12);
  EXPECT_EQ(list.GetItemHeight(0), minimum);
  list.SetItemHeight(0, 1);
  EXPECT_EQ(list.GetItemHeight(0), minimum);
  list.SetItemHeight(0, minimum + 5);
  EXPECT_EQ(list.GetItemHeight(0), minimum + 5);
}

}  // namespace

namespace {

// The check list's look pinned by a golden picture: the three check images,
// a disabled item and the selection (QND_UPDATE_GOLDEN=1 rewrites it).
TEST_F(CheckListTest, LooksAsItsGoldenPicture) {
  QND_REQUIRE_PROGRAMS("compare");
  bxCCheckListBox& list = Make(LBS_HASSTRINGS | LBS_NOTIFY, 6);
  list.SetWindowPos(nullptr, 0, 0, 120, 80, SWP_NOMOVE | SWP_NOZORDER);
  list.SetCheck(1, 1);
  list.SetCheck(2, 2);
  list.Enable(3, FALSE);
  list.SetCurSel(1);
  list.RedrawWindow(nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  const char* tmp = std::getenv("QND_TEST_TMP");
  const std::string picture = std::string(tmp ? tmp : "/tmp") + "/check_list.png";
  ASSERT_TRUE(platform::display::SaveWindowPng(list.m_hWnd, picture));
  EXPECT_EQ(qndtest::GoldenDifference(picture, std::string(LISTS_GOLDEN_DIR) + "/check_list.png"), "0");
}

}  // namespace
