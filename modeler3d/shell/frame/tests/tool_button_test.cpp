// The tool button over a strip of one-colour cells: which cell each state
// draws, and what a press and a release inside or outside do.
#include "shell/frame/tool_button.h"

#include <gtest/gtest.h>
#include <platform/afx.h>
#include <platform/afx/frame_wnd.h>
#include <platform/afx/status_bar.h>
#include <platform/display.h>
#include <platform/gdi.h>
#include <platform/user.h>
#include <qndtest/framework_windows.h>

#include <vector>

namespace {

constexpr UINT kStrip = 9001;
constexpr UINT kButtonId = 9002;
constexpr int kWidth = 12, kHeight = 10;

// The colour of the strip's cell (see tests/strip/make_strip.py).
COLORREF Cell(int column, int row) { return RGB(30 * column, 100 * row + 20, 200); }

class Parent : public CFrameWnd {
 public:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back(LOWORD(wParam));
    return CFrameWnd::OnCommand(wParam, lParam);
  }
  std::vector<UINT> commands;
};

class ToolButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::display::SetHeadlessScreenFormat(640, 480, 32));
    ASSERT_TRUE(parent.Create(nullptr, "parent", WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 100}));
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{20, 30, 20 + kWidth, 30 + kHeight},
                              &parent, kButtonId));
    ASSERT_TRUE(button.Init(kStrip, 1, 4));
    qndtest::PumpMessages();
  }
  void TearDown() override {
    if (parent.m_hWnd) parent.DestroyWindow();
  }
  // The colour the button draws for an item state, into a bitmap of its own.
  COLORREF Drawn(UINT state) {
    HDC screen = GetDC(0);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, kWidth, kHeight);
    HGDIOBJ old = SelectObject(dc, bitmap);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = kButtonId;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = state;
    item.hwndItem = button.m_hWnd;
    item.hDC = dc;
    item.rcItem = RECT{0, 0, kWidth, kHeight};
    button.DrawItem(&item);
    const COLORREF corner = GetPixel(dc, 0, 0), far = GetPixel(dc, kWidth - 1, kHeight - 1);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(0, screen);
    EXPECT_EQ(corner, far);
    return corner;
  }
  // The colour on the screen at the button's middle.
  COLORREF OnScreen() {
    HDC dc = GetDC(button.m_hWnd);
    const COLORREF c = GetPixel(dc, kWidth / 2, kHeight / 2);
    ReleaseDC(button.m_hWnd, dc);
    return c;
  }
  void Mouse(POINT client, bool down) {
    ClientToScreen(button.m_hWnd, &client);
    platform::display::InjectMouse(client.x, client.y, platform::display::Button::Left, down);
    qndtest::PumpMessages();
  }

  Parent parent;
  CToolButton button;
};

TEST_F(ToolButtonTest, EachStateDrawsItsColumnOfTheButtonsRow) {
  const struct {
    UINT state;
    int pressed;
    int toggled;
    int column;
  } cases[] = {
      {0, 0, 0, 4},
      {ODS_DISABLED, 0, 0, 7},
      {ODS_DISABLED, 1, 1, 7},
      // Only the exact disabled state shows the disabled picture.
      {ODS_DISABLED | ODS_FOCUS, 0, 0, 4},
      {ODS_DISABLED | ODS_SELECTED, 0, 1, 5},
      {0, 0, 1, 5},
      {ODS_FOCUS, 1, 0, 6},
      {0, 1, 1, 6},
  };
  for (const auto& c : cases) {
    if (c.pressed) button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(1, 1));
    button.SetToggled(c.toggled);
    EXPECT_EQ(button.ColumnFor(c.state), c.column) << c.state << " " << c.pressed << c.toggled;
    EXPECT_EQ(Drawn(c.state), Cell(c.column, 1)) << c.state << " " << c.pressed << c.toggled;
    if (c.pressed) button.SendMessage(WM_LBUTTONUP, 0, MAKELONG(50, 50));
  }
}

TEST_F(ToolButtonTest, AClickInsideFlipsTheButtonAndTellsTheParent) {
  EXPECT_EQ(OnScreen(), Cell(4, 1));
  Mouse(POINT{3, 3}, true);
  EXPECT_EQ(button.IsPressed(), 1);
  EXPECT_EQ(OnScreen(), Cell(6, 1));
  Mouse(POINT{4, 4}, false);
  EXPECT_EQ(button.IsPressed(), 0);
  EXPECT_EQ(button.IsToggled(), 1);
  EXPECT_EQ(parent.commands, (std::vector<UINT>{kButtonId}));
  EXPECT_EQ(OnScreen(), Cell(5, 1));

  // A click elsewhere first, so that the next press is no double click.
  Mouse(POINT{100, 50}, true);
  Mouse(POINT{100, 50}, false);
  Mouse(POINT{3, 3}, true);
  Mouse(POINT{3, 3}, false);
  EXPECT_EQ(button.IsToggled(), 0);
  EXPECT_EQ(parent.commands, (std::vector<UINT>{kButtonId, kButtonId}));
}

TEST_F(ToolButtonTest, ReleasedOutsideItChangesNothingAndSendsNoCommand) {
  Mouse(POINT{3, 3}, true);
  Mouse(POINT{kWidth + 20, 3}, false);
  EXPECT_EQ(button.IsPressed(), 0);
  EXPECT_EQ(button.IsToggled(), 0);
  EXPECT_TRUE(parent.commands.empty());
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_EQ(OnScreen(), Cell(4, 1));
}

TEST_F(ToolButtonTest, ThePointerOverTheButtonShowsItsPromptInTheMainWindow) {
  CWinApp app;
  CStatusBar status;
  app.m_pMainWnd = &parent;
  const UINT panes[] = {ID_SEPARATOR};
  ASSERT_TRUE(status.Create(&parent));
  ASSERT_TRUE(status.SetIndicators(panes, 1));
  button.SendMessage(WM_SETCURSOR, static_cast<WPARAM>(button.m_hWnd), MAKELONG(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_STREQ(status.GetPaneText(0), "Traces the outline of the image");
  app.m_pMainWnd = nullptr;
}

}  // namespace
