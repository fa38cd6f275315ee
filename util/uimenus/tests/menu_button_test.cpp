// The menu button: its items and current alternative, the menu opened by
// the mouse, the space key and the private message and answered by the
// scripted tracker, the image menu's items, and the look of the faces
// pinned by golden pictures (ImageMagick compare; QND_UPDATE_GOLDEN=1
// rewrites them after a deliberate change of look).
#include "menus_test_support.h"
#include "data/uimenus_test_ids.h"

#include <qndul50/menubutton.h>

#include <platform/display.h>

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using menustest::Canvas;
using menustest::Host;
using menustest::Pump;

constexpr UINT kLeft = 100, kCentre = 101, kRight = 102;
constexpr COLORREF kMagenta = RGB(255, 0, 255);

std::string Golden(const std::string& name) { return std::string(MENUS_GOLDEN_DIR) + "/" + name; }

std::string Snapshot(HWND window, const std::string& name) {
  const char* tmp = std::getenv("QND_TEST_TMP");
  const std::string path = std::string(tmp ? tmp : "/tmp") + "/" + name;
  RedrawWindow(window, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  Pump();
  return platform::display::SaveWindowPng(window, path) ? path : std::string();
}

class MenuButtonTest : public testing::Test {
 protected:
  void TearDown() override {
    platform::user::SetMenuTrackScript({});
    Pump();
    platform::user::SetMenuTrackCommand(0);
  }
  void MakeTextButton(bxCMenuButton& button, DWORD extraStyle = 0) {
    button.SetStyle(BX_MBS_TEXT | extraStyle);
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE, RECT{10, 10, 110, 34}, &host, 5));
    ASSERT_TRUE(button.AddItemText("Left", 0, kLeft));
    ASSERT_TRUE(button.AddItemText("Centre", 0, kCentre));
    ASSERT_TRUE(button.AddItemText("Right", 0, kRight));
  }
  void MakeImageButton(bxCMenuButton& button) {
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE, RECT{10, 40, 60, 64}, &host, 6));
    ASSERT_TRUE(button.CreateImageList(IDB_IMAGES, 16, kMagenta));
    ASSERT_TRUE(button.AddItemText("Red", 3, kLeft));
    ASSERT_TRUE(button.AddItemText("Green", 1, kCentre));
    host.measured = button.GetMenu();
  }
  Host host;
};

TEST_F(MenuButtonTest, CurrentItemIsSetByCommand) {
  bxCMenuButton button(BX_MBS_TEXT);
  MakeTextButton(button);
  EXPECT_EQ(button.GetCurSel(), kLeft);
  EXPECT_TRUE(button.SetCurSel(kRight));
  EXPECT_EQ(button.GetCurSel(), kRight);
  EXPECT_FALSE(button.SetCurSel(999));
  EXPECT_EQ(button.GetCurSel(), kRight);
}

TEST_F(MenuButtonTest, ChoicePostsTheCommandAndCancelPostsNothing) {
  bxCMenuButton button(BX_MBS_TEXT);
  MakeTextButton(button);
  platform::user::SetMenuTrackCommand(kCentre);
  button.SendMessage(BX_MBM_OPENMENU);
  Pump();
  EXPECT_EQ(button.GetCurSel(), kCentre);
  ASSERT_EQ(host.commands.size(), 1u);
  EXPECT_EQ(host.commands[0], (std::pair<WPARAM, LPARAM>{kCentre, static_cast<LPARAM>(button.m_hWnd)}));

  platform::user::SetMenuTrackScript({});
  button.SendMessage(BX_MBM_OPENMENU);
  Pump();
  EXPECT_EQ(button.GetCurSel(), kCentre);
  EXPECT_EQ(host.commands.size(), 1u);
}

TEST_F(MenuButtonTest, ClickAndSpaceOpenTheMenu) {
  bxCMenuButton button(BX_MBS_TEXT);
  MakeTextButton(button);
  button.SetFocus();
  platform::user::SetMenuTrackCommand(kRight);
  button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(5, 5));
  button.SendMessage(WM_LBUTTONUP, 0, MAKELONG(5, 5));
  Pump();
  EXPECT_EQ(button.GetCurSel(), kRight);
  platform::user::SetMenuTrackCommand(kLeft);
  button.SendMessage(WM_KEYUP, VK_SPACE, 0);
  Pump();
  EXPECT_EQ(button.GetCurSel(), kLeft);
  // A release outside the button opens nothing.
  platform::user::SetMenuTrackCommand(kCentre);
  button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(5, 5));
  button.SendMessage(WM_LBUTTONUP, 0, MAKELONG(500, 5));
  Pump();
  EXPECT_EQ(button.GetCurSel(), kLeft);
  std::vector<WPARAM> chosen;
  for (const auto& [wParam, lParam] : host.commands)
    if (lParam == static_cast<LPARAM>(button.m_hWnd) && wParam >= kLeft) chosen.push_back(wParam);
  EXPECT_EQ(chosen, (std::vector<WPARAM>{kRight, kLeft}));
}

TEST_F(MenuButtonTest, StringResourcesNameItems) {
  bxCMenuButton button(BX_MBS_TEXT);
  ASSERT_TRUE(button.AddItem(IDS_FIRST, 0, kLeft));
  ASSERT_TRUE(button.AddItem(IDS_SECOND, 0, kCentre));
  EXPECT_FALSE(button.AddItem(9999, 0, kRight));
  char text[32]{};
  button.GetMenu()->GetMenuString(1, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "Centre");
  EXPECT_EQ(button.GetMenu()->GetMenuItemCount(), 2u);
}

TEST_F(MenuButtonTest, ImageModeKeepsPositionAndShowsItsImage) {
  bxCMenuButton button;
  MakeImageButton(button);
  auto* menu = static_cast<bxCImageMenu*>(button.GetMenu());
  EXPECT_EQ(menu->GetImageList(), button.GetImageList());
  EXPECT_EQ(button.GetImageList()->GetImageCount(), 4);
  EXPECT_EQ(menu->GetItemImage(0), 3);
  EXPECT_EQ(menu->GetItemImage(2), -1);
  EXPECT_EQ(menu->FindCommand(kCentre), 1);
  EXPECT_EQ(menu->FindCommand(kRight), -1);
  EXPECT_TRUE(button.SetCurSel(kCentre));
  EXPECT_EQ(button.GetCurSel(), kCentre);
  platform::user::SetMenuTrackCommand(kLeft);
  button.SendMessage(BX_MBM_OPENMENU);
  Pump();
  EXPECT_EQ(button.GetCurSel(), kLeft);
  ASSERT_EQ(host.commands.size(), 1u);
  EXPECT_EQ(host.commands[0].first, kLeft);
}

TEST_F(MenuButtonTest, ImageItemKeepsTwentyFourCharacters) {
  CImageList images;
  ASSERT_TRUE(images.Create(IDB_IMAGES, 16, 5, kMagenta));
  const std::string longText = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
  ASSERT_EQ(longText.size(), 40u);
  bxCImageMenu longMenu, shortMenu;
  for (bxCImageMenu* menu : {&longMenu, &shortMenu}) {
    ASSERT_TRUE(menu->CreatePopupMenu());
    EXPECT_EQ(menu->SetImageList(&images), nullptr);
  }
  ASSERT_TRUE(longMenu.AppendItem(MF_STRING, 7, longText.c_str()));
  ASSERT_TRUE(shortMenu.AppendItem(MF_STRING, 7, longText.substr(0, 24).c_str()));
  longMenu.SetItemImage(0, 1);
  shortMenu.SetItemImage(0, 1);

  MEASUREITEMSTRUCT longSize{ODT_MENU, 0, 7, 0, 0, 0}, shortSize{ODT_MENU, 0, 7, 0, 0, 0};
  longMenu.MeasureItem(&longSize);
  shortMenu.MeasureItem(&shortSize);
  EXPECT_EQ(longSize.itemHeight, 16u);
  EXPECT_EQ(longSize.itemWidth, shortSize.itemWidth);
  const HDC screen = GetDC(0);
  const HGDIOBJ old = SelectObject(screen, GetStockObject(DEFAULT_GUI_FONT));
  SIZE extent{};
  GetTextExtentPoint32A(screen, longText.c_str(), 24, &extent);
  SelectObject(screen, old);
  ReleaseDC(0, screen);
  EXPECT_EQ(static_cast<int>(longSize.itemWidth), 16 + extent.cx + 10);

  Canvas longCanvas(400, 16), shortCanvas(400, 16);
  const auto draw = [](bxCImageMenu& menu, const Canvas& canvas) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA;
    GetMenuItemInfoA(menu.m_hMenu, 0, TRUE, &info);
    DRAWITEMSTRUCT item{ODT_MENU, 0, 7, ODA_DRAWENTIRE, ODS_SELECTED, static_cast<HWND>(menu.m_hMenu), canvas.dc(),
                        RECT{0, 0, 400, 16}, info.dwItemData};
    SelectObject(canvas.dc(), GetStockObject(DEFAULT_GUI_FONT));
    menu.DrawItem(&item);
  };
  draw(longMenu, longCanvas);
  draw(shortMenu, shortCanvas);
  int inked = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 400; ++x) {
      ASSERT_EQ(longCanvas.at(x, y), shortCanvas.at(x, y)) << x << "," << y;
      if (x > 21 && longCanvas.at(x, y) == GetSysColor(COLOR_HIGHLIGHTTEXT)) ++inked;
    }
  EXPECT_GT(inked, 0);
  // Image 1 (green square) at the item's corner, on the highlight.
  EXPECT_EQ(longCanvas.at(8, 8), RGB(0, 160, 0));
  EXPECT_EQ(longCanvas.at(0, 0), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(MenuButtonTest, ImageMenuDrawsOnlyItsOwnItems) {
  bxCImageMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  ASSERT_TRUE(menu.AppendItem(MF_STRING, 1, "One"));
  Canvas canvas(40, 16);
  DRAWITEMSTRUCT item{ODT_MENU, 0, 1, ODA_DRAWENTIRE, ODS_SELECTED, static_cast<HWND>(menu.m_hMenu), canvas.dc(),
                      RECT{0, 0, 40, 16}, 12345};
  menu.DrawItem(&item);
  EXPECT_EQ(canvas.at(0, 0), RGB(255, 255, 255));
  // Without an image list nothing is measured.
  MEASUREITEMSTRUCT measure{ODT_MENU, 0, 1, 0, 0, 0};
  menu.MeasureItem(&measure);
  EXPECT_EQ(measure.itemWidth, 0u);
}

class MenuButtonGoldenTest : public MenuButtonTest {
 protected:
  void SetUp() override { QND_REQUIRE_PROGRAMS("compare"); }
};

TEST_F(MenuButtonGoldenTest, Faces) {
  struct Face {
    const char* name;
    DWORD style;
  };
  for (const Face& face : {Face{"menu_button_text.png", 0}, Face{"menu_button_right.png", BX_MBS_ARROWRIGHT},
                           Face{"menu_button_plain.png", BX_MBS_NOSEPARATOR | BX_MBS_NOARROW}}) {
    bxCMenuButton button(BX_MBS_TEXT);
    MakeTextButton(button, face.style);
    // The face after a choice from the menu.
    platform::user::SetMenuTrackCommand(kRight);
    button.SendMessage(BX_MBM_OPENMENU);
    Pump();
    const std::string picture = Snapshot(button.m_hWnd, face.name);
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(qndtest::GoldenDifference(picture, Golden(face.name)), "0") << face.name;
    button.DestroyWindow();
  }
  bxCMenuButton button;
  MakeImageButton(button);
  ASSERT_TRUE(button.SetCurSel(kCentre));
  const std::string picture = Snapshot(button.m_hWnd, "menu_button_image.png");
  ASSERT_FALSE(picture.empty());
  EXPECT_EQ(qndtest::GoldenDifference(picture, Golden("menu_button_image.png")), "0");
}

}  // namespace
