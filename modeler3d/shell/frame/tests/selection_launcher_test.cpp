// The selection launcher: its palette opened beside the Selection tool's
// button, reset when chosen again, forgotten when its window goes; the
// Selection tool made current each time.
#include "shell/frame/selection_launcher.h"

#include <gtest/gtest.h>
#include <platform/afx.h>
#include <platform/afx/frame_wnd.h>
#include <platform/display.h>
#include <qndtest/framework_windows.h>

#include <vector>

#include "shell/palettes/text_tools_palette.h"

namespace {

// Stands in for the main frame: it gives the same screen rectangle for whichever button is asked
// about and logs each id the launcher selects, without running a tool.
class RecordingFrame : public PaletteFrame {
 public:
  CRect ToolButtonScreenRect(UINT) override { return CRect(100, 200, 124, 222); }
  BOOL SelectTool(UINT id) override {
    selected.push_back(id);
    return TRUE;
  }
  std::vector<UINT> selected;
};

class SelectionLauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::display::SetHeadlessScreenSize(1024, 768));
    ASSERT_TRUE(main_.Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 600, 400}));
    // Activate gets the window it passes to Open from AfxGetMainWnd(), which finds it here.
    app_.m_pMainWnd = &main_;
    InstallPaletteFrame(&frame_);
  }
  void TearDown() override {
    InstallPaletteFrame(nullptr);
    // The launcher does not own its palette, so the window is destroyed here, while the launcher
    // it reports back to and the main window still exist.
    if (launcher_.Palette()) launcher_.Palette()->DestroyWindow();
    app_.m_pMainWnd = nullptr;
    main_.DestroyWindow();
    qndtest::PumpMessages();
  }

  CWinApp app_;
  CFrameWnd main_;
  RecordingFrame frame_;
  // A launcher of the test's own, not the shared one, so no palette pointer carries over from one
  // test to the next.
  SelectionLauncherTool launcher_;
};

TEST_F(SelectionLauncherTest, ChoosingItOpensThePaletteBesideTheButtonAndSelectsTheSelectionTool) {
  launcher_.Activate(nullptr);
  SelectionToolsPalette* palette = launcher_.Palette();
  ASSERT_NE(palette, nullptr);
  EXPECT_TRUE(palette->IsWindowVisible());
  CString caption;
  palette->GetWindowText(caption);
  EXPECT_EQ(caption, "Selection Tools");
  CRect r;
  palette->GetWindowRect(&r);
  // 124 is the right edge of the rectangle that RecordingFrame reports.
  EXPECT_GT(r.left, 124) << "right of the button";
  EXPECT_EQ(palette->first().GetCheck(), BST_CHECKED);
  EXPECT_EQ(frame_.selected, (std::vector<UINT>{110}));
}

TEST_F(SelectionLauncherTest, ChosenAgainThePaletteIsResetAndShownNotMadeAgain) {
  launcher_.Activate(nullptr);
  SelectionToolsPalette* palette = launcher_.Palette();
  ASSERT_NE(palette, nullptr);
  // Puts the palette in a state that only a reset and a show can undo: the second button checked,
  // the window hidden.
  palette->first().SetCheck(BST_UNCHECKED);
  palette->second().SetCheck(BST_CHECKED);
  palette->ShowWindow(SW_HIDE);
  // Restart calls Activate(nullptr), which now finds a palette and resets it; tool 110 is still
  // selected a second time.
  launcher_.Restart();
  EXPECT_EQ(launcher_.Palette(), palette);
  EXPECT_TRUE(palette->IsWindowVisible());
  EXPECT_EQ(palette->first().GetCheck(), BST_CHECKED);
  EXPECT_EQ(palette->second().GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(frame_.selected, (std::vector<UINT>{110, 110}));
}

TEST_F(SelectionLauncherTest, AClosedPaletteIsForgottenAndMadeAgainNextTime) {
  launcher_.Activate(nullptr);
  ASSERT_NE(launcher_.Palette(), nullptr);
  // Closing the window has to clear the launcher's pointer, or the next Activate would reset a
  // palette that is gone.
  launcher_.Palette()->DestroyWindow();
  EXPECT_EQ(launcher_.Palette(), nullptr);
  launcher_.Activate(nullptr);
  // Tested only for not being null, since a new palette may happen to get the old one's address.
  EXPECT_NE(launcher_.Palette(), nullptr);
}

}  // namespace
