// The effect option pages on their templates, the page host that shows
// them, and the direction button.
#include "controls/effect_pages.h"
#include "controls/formatted_edit.h"
#include "controls/page_host.h"
#include "controls/preset_button.h"
#include "controls_test_support.h"

#include <platform/user/common_controls.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace tf = bxTransition;
using controlstest::Host;

// The dialog that owns the pages: records its commands and effect notices.
class Owner : public Host {
 public:
  std::vector<WPARAM> commands;
  int effectNotices = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND && lParam == 0) commands.push_back(wParam);
    if (message == SliderNotifyMessage()) ++effectNotices;
    return Host::WindowProc(message, wParam, lParam);
  }
};

// Dispatches with the page's keyboard interface, as the dialog's loop does.
void PumpFor(CWnd& page) {
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    if (page.PreTranslateMessage(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

class EffectPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitCommonControls();
    RegisterFormattedEditClass();
  }
  LRESULT Position(CWnd& page, UINT id) { return page.SendDlgItemMessage(static_cast<int>(id), TBM_GETPOS); }
  std::string Text(CWnd& page, UINT id) {
    CString text;
    page.GetDlgItemText(static_cast<int>(id), text);
    return static_cast<LPCSTR>(text);
  }
  Owner owner;
};

TEST_F(EffectPagesTest, CountsAreClampedIntoTheSliderBeforeLoading) {
  struct Case {
    LONG index;
    bxTransitionField field;
    LONG stored;
    LRESULT shown;
    const char* caption;
    const char* high;
  } const cases[] = {
      {47, tf::kBlindsCount, 40, 20, "&Number of Blinds:", "20"},
      {kTransitionBlinks, tf::kBlinksCount, -3, 0, "&Number of Blinks:", "10"},
      {48, tf::kBlindsCount, 7, 7, "&Number of Blinds:", "20"},
  };
  for (const Case& c : cases) {
    qxTransitionFields block{};
    SetField(block, c.field, c.stored);
    bxCEffectCountPage page(&owner);
    page.SetId(c.index);
    page.SetData(&block);
    ASSERT_TRUE(page.Create());
    EXPECT_EQ(Position(page, 1565), c.shown) << c.index;
    EXPECT_EQ(ValueOf(block, c.field), c.shown) << c.index;
    EXPECT_EQ(Text(page, 1564), c.caption);
    EXPECT_EQ(Text(page, 1567), c.high);
    EXPECT_FALSE(page.IsWindowVisible());
  }
}

TEST_F(EffectPagesTest, SavingAnUntouchedBlockPageWritesItsTransition) {
  qxTransitionFields block{};
  SetField(block, tf::kBlockWidth, 30);
  SetField(block, tf::kRandomness, 60);
  bxCEffectRandomPage page(&owner);
  page.SetId(kTransitionBlock);
  page.SetData(&block);
  ASSERT_TRUE(page.Create());
  // A new page starts at 8 and 25 without changing the block.
  EXPECT_EQ(Position(page, 1113), 8);
  EXPECT_EQ(Position(page, 1126), 25);
  EXPECT_EQ(ValueOf(block, tf::kBlockWidth), 30);
  EXPECT_EQ(Text(page, 1568), "50");

  page.SendDlgItemMessage(1113, TBM_SETPOS, TRUE, 12);
  ASSERT_TRUE(page.UpdateData(TRUE));
  EXPECT_EQ(ValueOf(block, tf::kKind), 2);
  EXPECT_EQ(GetTransitionIndex(&block), kTransitionBlock);
  EXPECT_EQ(ValueOf(block, tf::kBlockWidth), 12);
  EXPECT_EQ(ValueOf(block, tf::kBlockHeight), 12);
  EXPECT_EQ(ValueOf(block, tf::kRandomness), 25);
}

TEST_F(EffectPagesTest, WithoutABlockControlsStartAtTheirFirstValue) {
  bxCEffectTilesPage tiles(&owner);
  tiles.SetId(15);
  ASSERT_TRUE(tiles.Create());
  EXPECT_EQ(Position(tiles, 1574), 1);
  EXPECT_EQ(Position(tiles, 1114), 1);
  EXPECT_TRUE(tiles.FadeAllowed());

  bxCEffectListPage list(&owner);
  ASSERT_TRUE(list.Create());
  EXPECT_EQ(list.SendDlgItemMessage(1141, CB_GETCURSEL), 0);
  EXPECT_EQ(GetEffectListChoice(&list), 0u);
  list.SendDlgItemMessage(1141, CB_SETCURSEL, 3);
  EXPECT_EQ(GetEffectListChoice(&list), 3u);
  list.SendMessage(WM_COMMAND, MAKELONG(1141, CBN_SELCHANGE), static_cast<LPARAM>(list.GetDlgItem(1141)->m_hWnd));
  controlstest::Pump();
  EXPECT_EQ(owner.effectNotices, 1);
}

TEST_F(EffectPagesTest, TilesOfShapesThatCannotFadeMarkTheFadeNotApplicable) {
  qxTransitionFields block{};
  SetField(block, tf::kTileFade, 1);
  bxCEffectTilesPage page(&owner);
  page.SetId(14);
  page.SetData(&block);
  ASSERT_TRUE(page.Create());
  EXPECT_FALSE(page.FadeAllowed());
  EXPECT_FALSE(::IsWindowVisible(page.GetDlgItem(2090)->m_hWnd));
  ASSERT_TRUE(page.UpdateData(TRUE));
  EXPECT_EQ(StateOf(block, tf::kTileFade), qxStateNotApplicable);
}

TEST_F(EffectPagesTest, EnterAndEscapeInAPageActOnItsDialog) {
  bxCEffectCountPage page(&owner);
  page.SetId(47);
  ASSERT_TRUE(page.Create());
  page.ShowWindow(SW_SHOW);
  page.GetDlgItem(1565)->SetFocus();
  for (const UINT key : {UINT{VK_RETURN}, UINT{VK_ESCAPE}}) {
    platform::display::InjectKey(key, true);
    platform::display::InjectKey(key, false);
    PumpFor(page);
  }
  EXPECT_EQ(owner.commands, (std::vector<WPARAM>{IDOK, IDCANCEL}));
}

TEST_F(EffectPagesTest, DisablingAPageKeepsEachControlsOwnState) {
  bxCEffectTilesPage page(&owner);
  page.SetId(15);
  ASSERT_TRUE(page.Create());
  ::EnableWindow(page.GetDlgItem(1114)->m_hWnd, FALSE);
  page.EnableWindow(FALSE);
  EXPECT_FALSE(page.IsEnabled());
  EXPECT_FALSE(::IsWindowEnabled(page.GetDlgItem(1574)->m_hWnd));
  page.EnableWindow(TRUE);
  EXPECT_TRUE(page.IsEnabled());
  EXPECT_TRUE(::IsWindowEnabled(page.GetDlgItem(1574)->m_hWnd));
  EXPECT_FALSE(::IsWindowEnabled(page.GetDlgItem(1114)->m_hWnd));
}

TEST_F(EffectPagesTest, RotationPageStartsAtAFullTurnAndExchangesItsFields) {
  bxCEffectRotationPage fresh(&owner);
  ASSERT_TRUE(fresh.Create());
  for (const UINT id : {1553u, 1554u, 1556u}) EXPECT_EQ(Text(fresh, id), "360");
  for (const UINT id : {1552u, 1555u, 1557u}) EXPECT_EQ(fresh.IsDlgButtonChecked(static_cast<int>(id)), 1u);
  EXPECT_EQ(fresh.SendDlgItemMessage(1992, CB_GETCURSEL), 0);
  EXPECT_EQ(fresh.SendDlgItemMessage(1141, CB_GETCURSEL), 0);

  qxTransitionFields block{};
  SetField(block, tf::kAngles[0], 90);
  SetField(block, tf::kAxes[1], 0);
  SetField(block, tf::kCenterOfRotation, bxDirCenter);
  SetField(block, tf::kRotationEffect, 2);
  bxCEffectRotationPage page(&owner);
  page.SetId(9);
  page.SetData(&block);
  ASSERT_TRUE(page.Create());
  EXPECT_EQ(Text(page, 1553), "90");
  EXPECT_EQ(page.IsDlgButtonChecked(1555), 0u);
  EXPECT_EQ(page.SendDlgItemMessage(1992, CB_GETITEMDATA, page.SendDlgItemMessage(1992, CB_GETCURSEL)), bxDirCenter);
  EXPECT_EQ(page.SendDlgItemMessage(1141, CB_GETITEMDATA, page.SendDlgItemMessage(1141, CB_GETCURSEL)), 2);

  page.SetDlgItemText(1553, "7200");
  ASSERT_TRUE(page.UpdateData(TRUE));
  EXPECT_EQ(ValueOf(block, tf::kAngles[0]), 3600);
  EXPECT_EQ(ValueOf(block, tf::kKind), 11);
}

class TestHost : public bxCPageHost {
 public:
  void SelectEntry(LONG) override {}
  BOOL CreatePages() override { return TRUE; }
  void DestroyPages() override {}
  void UpdateDirection(LONG) override {}
};

TEST_F(EffectPagesTest, TheHostShowsOnePageAtATime) {
  TestHost host;
  host.m_rcHost = {10, 100, 250, 160};
  const auto rows = ObjectTransitionRows();
  for (size_t i = 0; i < rows.size(); ++i) {
    host.m_pages[i] = CreateEffectPage(rows[i].pageTemplate, &owner);
    host.AddPage(rows[i].index, host.m_pages[i].get());
  }
  bxCEffectOptionPage* blinds = host.FindPage(47);
  ASSERT_NE(blinds, nullptr);
  EXPECT_EQ(blinds->GetId(), 47);
  EXPECT_EQ(blinds->m_hWnd, HWND{0});
  ASSERT_TRUE(host.ShowPage(47));
  ASSERT_TRUE(host.ShowPage(8));
  EXPECT_FALSE(blinds->IsWindowVisible());
  bxCEffectOptionPage* list = host.GetCurrentPage();
  EXPECT_EQ(list, host.FindPage(8));
  EXPECT_TRUE(list->IsWindowVisible());
  RECT placed{};
  list->GetWindowRect(&placed);
  owner.ScreenToClient(&placed);
  EXPECT_EQ(placed.left, 10);
  EXPECT_EQ(placed.top, 100);
  EXPECT_FALSE(host.ShowPage(45));
  EXPECT_EQ(host.GetCurrentPage(), list);
}

TEST_F(EffectPagesTest, DisablingTheCurrentDirectionMovesToTheFirstSelectable) {
  bxCPresetMenuButton button;
  ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE, RECT{10, 10, 60, 40}, &owner, 1548));
  ASSERT_TRUE(button.Fill());
  button.SetChoice(bxDirCenter);
  EXPECT_EQ(button.GetChoice(), bxDirCenter);
  button.EnableChoice(4, FALSE);
  EXPECT_EQ(button.GetChoice(), bxDirTopLeft);
  button.SetChoice(42);
  EXPECT_EQ(button.GetChoice(), bxDirTopLeft);
  for (int item = 0; item < 9; ++item) button.EnableChoice(item, FALSE);
  EXPECT_FALSE(button.IsWindowEnabled());
  EXPECT_EQ(button.GetCurSel(), 2056u);
  EXPECT_EQ(button.GetChoice(), bxDirBottomRight);
  EXPECT_EQ(CommandDirection(2057), bxDirNone);
  EXPECT_EQ(DirectionCommand(bxDirTopCenter), 2049u);
}

}  // namespace
