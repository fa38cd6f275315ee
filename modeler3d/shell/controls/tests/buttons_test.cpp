// The owner-drawn buttons and the thumbnail cells as live windows: repaint
// requests, toggles on release, the gallery's radio behaviour and the
// double-click that presses OK.
#include "controls_fixture.h"
#include "shell/controls/owner_draw_buttons.h"
#include "shell/controls/thumbnail_button.h"

#include <platform/afx/document.h>
#include <platform/afx/frame_wnd.h>
#include <platform/afx/win_app.h>

namespace {

using namespace controlstest;

bool Dirty(HWND w) {
  RECT r{};
  return GetUpdateRect(w, &r, FALSE) != 0;
}

TEST(Buttons, SettersRepaintOnlyOnAChange) {
  Host host;
  ColorBarButton bar;
  ToggleButton toggle;
  StateBitmapButton state(1, 2);
  ASSERT_TRUE(bar.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{10, 10, 34, 32}, &host, 40));
  ASSERT_TRUE(toggle.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{40, 10, 64, 32}, &host, 41));
  ASSERT_TRUE(state.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{70, 10, 94, 32}, &host, 42));
  struct Case {
    const char* name;
    CWnd& window;
    std::function<void()> change;
    bool dirty;
  } const cases[] = {
      {"a new colour", bar, [&] { bar.SetColor(RGB(1, 2, 3)); }, true},
      {"the same colour", bar, [&] { bar.SetColor(RGB(1, 2, 3)); }, false},
      {"mixed", bar, [&] { bar.SetMixed(true); }, true},
      {"mixed again", bar, [&] { bar.SetMixed(true); }, false},
      {"toggle colour", toggle, [&] { toggle.SetColor(RGB(9, 9, 9)); }, true},
      {"toggle same colour", toggle, [&] { toggle.SetColor(RGB(9, 9, 9)); }, false},
      {"state mixed", state, [&] { state.SetMixed(true); }, true},
      {"state mixed again", state, [&] { state.SetMixed(true); }, false},
      {"down", toggle, [&] { toggle.SetDown(); }, true},
      {"down again", toggle, [&] { toggle.SetDown(); }, false},
      {"flip", toggle, [&] { toggle.Flip(); }, false},
      {"toggle", toggle, [&] { toggle.Toggle(); }, true},
  };
  for (const Case& c : cases) {
    Pump();
    ValidateRect(c.window, nullptr);
    c.change();
    EXPECT_EQ(Dirty(c.window), c.dirty) << c.name;
  }
  EXPECT_EQ(bar.GetColor(), RGB(1, 2, 3));
  EXPECT_TRUE(toggle.IsDown()) << "down, flipped up, toggled down";
}

class ViewFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame_.Create(nullptr, "main", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200}));
    ASSERT_TRUE(view_.Create(nullptr, "view", WS_CHILD | WS_VISIBLE, RECT{0, 60, 300, 200}, &frame_, 0xE900));
    frame_.SetActiveView(&view_, FALSE);
    app_.m_pMainWnd = &frame_;
    ASSERT_TRUE(button_.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{10, 10, 34, 32}, &frame_, 50));
  }
  void TearDown() override {
    app_.m_pMainWnd = nullptr;
    button_.DestroyWindow();
  }
  CWinApp app_;
  CFrameWnd frame_;
  CView view_;
  StateBitmapButton button_{1, 2};
};

TEST_F(ViewFrame, AStateButtonReleasedInsideTogglesAndHandsTheFocusToTheView) {
  struct Case {
    const char* name;
    int press_x, release_x;  // presses apart, so no two make a double-click
    bool down;
  } const cases[] = {{"inside", 4, 4, true}, {"outside", 12, 80, true}, {"inside again", 20, 20, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    button_.SetFocus();
    const POINT press = ScreenPoint(button_, c.press_x, 11), release = ScreenPoint(button_, c.release_x, 11);
    platform::display::InjectMouse(press.x, press.y, platform::display::Button::Left, true);
    Pump();
    EXPECT_EQ(GetCapture(), button_.GetSafeHwnd());
    platform::display::InjectMouse(release.x, release.y, platform::display::Button::Left, false);
    Pump();
    EXPECT_EQ(button_.IsDown() != 0, c.down);
    EXPECT_EQ(GetFocus(), view_.GetSafeHwnd());
  }
}

class Gallery : public ::testing::Test {
 protected:
  void SetUp() override {
    strip_.Attach(SolidBitmap(40, 120, RGB(10, 90, 10)));
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(cells_[i].Create(RECT{10 + 45 * i, 10, 50 + 45 * i, 40}, &host_, 1500 + i, i == 0));
      cells_[i].SetImage(&strip_, 40, 120, i);
    }
    other_ = Child(host_, "BUTTON", WS_GROUP, RECT{200, 10, 260, 30}, 1600, "other");
    Pump();
  }
  std::vector<bool> Selected() const {
    return {cells_[0].IsSelected(), cells_[1].IsSelected(), cells_[2].IsSelected()};
  }
  Host host_;
  CBitmap strip_;
  ThumbnailButton cells_[3];
  HWND other_ = 0;
};

TEST_F(Gallery, AClickedCellReleasesTheOthersOfItsGroup) {
  cells_[0].SetSelected(true);
  cells_[2].SetSelected(true);
  EXPECT_EQ(Selected(), (std::vector<bool>{false, false, true}));
  Click(cells_[1], 20, 15);
  EXPECT_EQ(Selected(), (std::vector<bool>{false, true, false}));
  int clicks = 0;
  for (const Command& c : host_.commands) clicks += c.id == 1501 && c.code == BN_CLICKED;
  EXPECT_EQ(clicks, 1) << "the gallery still hears the click";
  Click(cells_[1], 20, 15);
  EXPECT_EQ(Selected(), (std::vector<bool>{false, true, false}));
  cells_[0].SetSelected(true);
  cells_[0].SetSelected(false);
  EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false})) << "releasing still releases the others";
}

TEST_F(Gallery, APressedCellIsDrawnPressedWhileHeldAndAfter) {
  auto corner = [this](int i) {
    Canvas canvas(41, 31);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.itemAction = ODA_DRAWENTIRE;
    item.hDC = canvas.dc();
    item.rcItem = RECT{0, 0, 40, 30};
    item.itemState = i;
    cells_[1].DrawItem(&item);
    return canvas.At(1, 1);
  };
  EXPECT_EQ(corner(0), RGB(255, 255, 255)) << "raised";
  EXPECT_EQ(corner(ODS_SELECTED), RGB(128, 128, 128)) << "held";
  cells_[1].SetSelected(true);
  EXPECT_EQ(corner(0), RGB(128, 128, 128)) << "selected";
  ThumbnailButton empty;
  ASSERT_TRUE(empty.Create(RECT{0, 50, 40, 80}, &host_, 1510, true));
  Canvas canvas(41, 31);
  DRAWITEMSTRUCT item{};
  item.hDC = canvas.dc();
  item.itemAction = ODA_DRAWENTIRE;
  empty.DrawItem(&item);
  EXPECT_EQ(canvas.At(1, 1), RGB(0x12, 0x34, 0x56)) << "no strip: nothing drawn";
}

TEST(GalleryOk, ADoubleClickPostsOneOkToTheNearestDialogWithOne) {
  struct Case {
    const char* name;
    bool in_page;
  } const cases[] = {{"in the dialog", false}, {"in a page of a sheet", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Host sheet;
    HWND ok = Child(sheet, "BUTTON", 0, RECT{300, 250, 380, 280}, IDOK, "OK");
    CWnd page;
    CWnd* parent = &sheet;
    if (c.in_page) {
      ASSERT_TRUE(page.CreateEx(0, "ModelerControlsHost", "page", WS_CHILD | WS_VISIBLE, 0, 0, 280, 200, sheet, 0));
      parent = &page;
    }
    CBitmap strip;
    strip.Attach(SolidBitmap(40, 30, RGB(10, 90, 10)));
    ThumbnailButton cell;
    ASSERT_TRUE(cell.Create(RECT{10, 10, 50, 40}, parent, 1500, true));
    cell.SetImage(&strip, 40, 30, 0);
    std::vector<LPARAM> oks;
    sheet.on_command = [&](int id, int) {
      if (id == IDOK) oks.push_back(0);
    };
    cell.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELONG(5, 5));
    EXPECT_TRUE(oks.empty()) << "posted, not sent";
    Pump();
    EXPECT_EQ(oks.size(), 1u);
    EXPECT_TRUE(IsWindow(ok));
    cell.DestroyWindow();
    if (c.in_page) page.DestroyWindow();
  }
}

}  // namespace
