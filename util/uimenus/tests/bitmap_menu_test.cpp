// Bitmap menus: items built from bitmap cells in columns, their measuring
// and drawing, submenus loaded from resources, and tracking through the
// hidden owner with the layer's scripted tracker.
#include "menus_test_support.h"
#include "data/uimenus_test_ids.h"

#include <qndul50/bitmapmenu.h>

#include <platform/afx/user_exception.h>
#include <platform/display.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using menustest::Canvas;

class BitmapMenuTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(main.CreateEx(0, menustest::FrameworkClass(), "Main", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, 0, 0));
    app.m_pMainWnd = &main;
    ASSERT_TRUE(strip.CreateBitmap(160, 16, 1, 32, nullptr));
  }
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
    menustest::Pump();
  }
  CWinApp app{"BitmapMenuTest"};
  CWnd main;
  CBitmap strip;
};

std::vector<ULONG_PTR> ItemData(const bxCBitmapMenu& menu) {
  std::vector<ULONG_PTR> data;
  for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA | MIIM_FTYPE | MIIM_ID;
    GetMenuItemInfoA(menu.m_hMenu, i, TRUE, &info);
    EXPECT_TRUE(info.fType & MFT_OWNERDRAW);
    EXPECT_EQ(info.wID, i);
    data.push_back(info.dwItemData);
  }
  return data;
}

TEST_F(BitmapMenuTest, EveryCellWithoutAListIsAnItem) {
  bxCBitmapMenu menu;
  ASSERT_TRUE(menu.BuildFromBitmap(&strip, 16, 1, nullptr, 7));
  EXPECT_EQ(menu.GetValue(), 7u);
  EXPECT_EQ(ItemData(menu), (std::vector<ULONG_PTR>{0, 16, 32, 48, 64, 80, 96, 112, 128, 144}));
}

TEST_F(BitmapMenuTest, CellListNamesTheCellsInOrder) {
  bxCBitmapMenu menu;
  const int cells[] = {3, 1, -1};
  ASSERT_TRUE(menu.BuildFromBitmap(&strip, 16, 1, cells, 0));
  EXPECT_EQ(ItemData(menu), (std::vector<ULONG_PTR>{48, 16}));
}

TEST_F(BitmapMenuTest, ColumnsBreakEvenly) {
  struct Case {
    int columns;
    std::vector<bool> breaks;
  };
  const int cells[] = {0, 1, 2, 3, 4, 5, 6, -1};
  for (const Case& c : {Case{3, {false, false, false, true, false, false, true}},
                        Case{1, {false, false, false, false, false, false, false}},
                        Case{0, {true, true, true, true, true, true, true}},
                        Case{7, {false, true, true, true, true, true, true}}}) {
    bxCBitmapMenu menu;
    ASSERT_TRUE(menu.BuildFromBitmap(&strip, 16, c.columns, cells, 0));
    std::vector<bool> breaks;
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i)
      breaks.push_back((menu.GetMenuState(i, MF_BYPOSITION) & MF_MENUBREAK) != 0);
    EXPECT_EQ(breaks, c.breaks) << c.columns << " columns";
  }
}

TEST_F(BitmapMenuTest, CellWidthOfZeroBuildsNoItems) {
  bxCBitmapMenu menu;
  EXPECT_FALSE(menu.BuildFromBitmap(&strip, 0, 1, nullptr, 0));
  EXPECT_EQ(menu.GetMenuItemCount(), 0u);
  EXPECT_FALSE(menu.BuildFromBitmap(nullptr, 16, 1, nullptr, 0));
}

TEST_F(BitmapMenuTest, ItemIsTheCellPlusAFrame) {
  bxCBitmapMenu menu;
  const int cells[] = {3, 1, -1};
  ASSERT_TRUE(menu.LoadBitmap(MAKEINTRESOURCEA(IDB_CELLS), 16, 1, cells, 0));
  MEASUREITEMSTRUCT measure{ODT_MENU, 0, 0, 0, 0, 48};
  menu.MeasureItem(&measure);
  EXPECT_EQ(static_cast<int>(measure.itemWidth), 16 - LOWORD(GetMenuCheckMarkDimensions()) + 6);
  EXPECT_EQ(measure.itemHeight, 22u);

  // Item 0 shows cell 3 (yellow), item 1 cell 1 (green), centred in the
  // 24-by-24 item; the selected one is framed raised.
  Canvas canvas(48, 24);
  DRAWITEMSTRUCT first{ODT_MENU, 0, 0, ODA_DRAWENTIRE, ODS_SELECTED, static_cast<HWND>(menu.m_hMenu), canvas.dc(),
                       RECT{0, 0, 24, 24}, 48};
  menu.DrawItem(&first);
  DRAWITEMSTRUCT second{ODT_MENU, 0, 1, ODA_DRAWENTIRE, 0, static_cast<HWND>(menu.m_hMenu), canvas.dc(),
                        RECT{24, 0, 48, 24}, 16};
  menu.DrawItem(&second);
  EXPECT_EQ(canvas.at(12, 12), RGB(200, 200, 0));
  EXPECT_EQ(canvas.at(36, 12), RGB(0, 160, 0));
  EXPECT_EQ(canvas.at(3, 3), RGB(0, 0, 0));  // the cell's border: 16 pixels centred in 23 start at 3
  EXPECT_EQ(canvas.at(0, 0), GetSysColor(COLOR_3DHILIGHT));
  EXPECT_EQ(canvas.at(22, 22), GetSysColor(COLOR_3DSHADOW));
  EXPECT_EQ(canvas.at(24, 0), GetSysColor(COLOR_MENU));
}

TEST_F(BitmapMenuTest, SelectedItemLooksPressedWhileTheLeftButtonIsDown) {
  bxCBitmapMenu menu;
  ASSERT_TRUE(menu.LoadBitmap(MAKEINTRESOURCEA(IDB_CELLS), 16, 1, nullptr, 0));
  platform::display::InjectMouse(5, 5, platform::display::Button::Left, true);
  Canvas canvas(24, 24);
  DRAWITEMSTRUCT item{ODT_MENU, 0, 0, ODA_SELECT, ODS_SELECTED, static_cast<HWND>(menu.m_hMenu), canvas.dc(),
                      RECT{0, 0, 24, 24}, 0};
  menu.DrawItem(&item);
  platform::display::InjectMouse(5, 5, platform::display::Button::Left, false);
  menustest::Pump();
  EXPECT_EQ(canvas.at(0, 0), GetSysColor(COLOR_3DSHADOW));
  EXPECT_EQ(canvas.at(22, 22), GetSysColor(COLOR_3DHILIGHT));
  // Released, the same item is raised again.
  menu.DrawItem(&item);
  EXPECT_EQ(canvas.at(0, 0), GetSysColor(COLOR_3DHILIGHT));
  EXPECT_EQ(canvas.at(22, 22), GetSysColor(COLOR_3DSHADOW));
}

TEST_F(BitmapMenuTest, TrackingAnswersTheChoiceOrItsMappedValue) {
  bxCBitmapMenu menu;
  ASSERT_TRUE(menu.BuildFromBitmap(&strip, 16, 5, nullptr, 0));
  menu.SetCommandMap(4, 42);
  struct Case {
    UINT command;
    int result;
  };
  for (const Case& c : {Case{3, 3}, Case{4, 42}, Case{9, 9}}) {
    platform::user::SetMenuTrackCommand(c.command);
    EXPECT_EQ(menu.TrackPopup(TPM_LEFTALIGN, 10, 10, nullptr), c.result) << c.command;
  }
  platform::user::SetMenuTrackScript({});
  EXPECT_EQ(menu.TrackPopup(TPM_LEFTALIGN, 10, 10, nullptr), -1);
  const RECT exclude{0, 0, 50, 20};
  platform::user::SetMenuTrackScript({2});
  EXPECT_EQ(menu.TrackPopup(TPM_LEFTALIGN, 10, 10, &exclude), 2);
  // The hidden owner is gone, and no command reached the main window.
  EXPECT_EQ(main.GetWindow(GW_CHILD), nullptr);
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, 0, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
}

// Measuring happens while the hidden owner lives: it notes the owner's id.
class OwnerSpyMenu : public bxCBitmapMenu {
 public:
  explicit OwnerSpyMenu(HWND main) : main_(main) {}
  std::vector<int> ownerIds;
  void MeasureItem(LPMEASUREITEMSTRUCT item) override {
    char name[64]{};
    for (HWND child = GetWindow(main_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      GetClassNameA(child, name, sizeof name);
      if (std::string(name) == "bxBitmapMenuOwner") ownerIds.push_back(GetDlgCtrlID(child));
    }
    bxCBitmapMenu::MeasureItem(item);
  }

 private:
  HWND main_;
};

TEST_F(BitmapMenuTest, HiddenOwnerTakesAnIdNoChildUses) {
  CWnd first, third;
  ASSERT_TRUE(first.Create(menustest::FrameworkClass(), "", WS_CHILD, RECT{0, 0, 5, 5}, &main, 1));
  ASSERT_TRUE(third.Create(menustest::FrameworkClass(), "", WS_CHILD, RECT{0, 0, 5, 5}, &main, 3));
  OwnerSpyMenu menu(main.m_hWnd);
  ASSERT_TRUE(menu.BuildFromBitmap(&strip, 16, 1, nullptr, 0));
  platform::user::SetMenuTrackCommand(1);
  EXPECT_EQ(menu.TrackPopup(0, 0, 0, nullptr), 1);
  ASSERT_FALSE(menu.ownerIds.empty());
  EXPECT_EQ(menu.ownerIds.front(), 2);
  first.DestroyWindow();
  third.DestroyWindow();
}

TEST_F(BitmapMenuTest, NoMainWindowTracksNothing) {
  app.m_pMainWnd = nullptr;
  bxCBitmapMenu menu;
  ASSERT_TRUE(menu.BuildFromBitmap(&strip, 16, 1, nullptr, 0));
  platform::user::SetMenuTrackCommand(1);
  EXPECT_EQ(menu.TrackPopup(0, 0, 0, nullptr), -1);
  platform::user::SetMenuTrackScript({});
  app.m_pMainWnd = &main;
}

TEST_F(BitmapMenuTest, SubmenuComesFromAMenuResource) {
  bxCBitmapMenu menu(IDM_CONTEXT, 0);
  ASSERT_EQ(menu.GetMenuItemCount(), 3u);
  EXPECT_EQ(menu.GetMenuItemID(1), static_cast<UINT>(ID_COPY));
  menu.SetCommandMap(ID_PASTE, 5);
  platform::user::SetMenuTrackCommand(ID_PASTE);
  EXPECT_EQ(menu.TrackPopup(0, 0, 0, nullptr), 5);
  // A reload empties the map.
  ASSERT_TRUE(menu.LoadSubMenu(IDM_CONTEXT, 0));
  platform::user::SetMenuTrackCommand(ID_PASTE);
  EXPECT_EQ(menu.TrackPopup(0, 0, 0, nullptr), ID_PASTE);
  EXPECT_FALSE(menu.LoadSubMenu(IDM_CONTEXT, 4));
  EXPECT_FALSE(menu.LoadSubMenu(9999, 0));
  bool thrown = false;
  try {
    bxCBitmapMenu missing(9999, 0);
  } catch (const CResourceException&) {
    thrown = true;
  }
  EXPECT_TRUE(thrown);
}

}  // namespace
