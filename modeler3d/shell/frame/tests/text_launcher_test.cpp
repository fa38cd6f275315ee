// The text launcher: its palette opened beside its own button with Text
// Entry pressed, the Text tool made current, and the palette hidden when a
// tool other than the text tools follows.
#include "shell/frame/text_launcher.h"

#include <gtest/gtest.h>
#include <platform/afx.h>
#include <platform/afx/frame_wnd.h>
#include <platform/display.h>
#include <qndtest/framework_windows.h>

#include <vector>

#include "shell/palettes/text_tools_palette.h"

namespace {

// Logs the buttons asked about apart from the tools selected, because the launcher uses different
// ids for the two. The test sets `next` to play the tool that takes over, which is what
// CurrentToolCommand answers.
class NextToolFrame : public PaletteFrame {
 public:
  CRect ToolButtonScreenRect(UINT id) override {
    asked.push_back(id);
    return CRect(100, 200, 124, 222);
  }
  BOOL SelectTool(UINT id) override {
    selected.push_back(id);
    return TRUE;
  }
  UINT CurrentToolCommand() override { return next; }
  std::vector<UINT> asked;
  std::vector<UINT> selected;
  UINT next = 0;
};

class TextLauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::display::SetHeadlessScreenSize(1024, 768));
    ASSERT_TRUE(main_.Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 600, 400}));
    app_.m_pMainWnd = &main_;
    InstallPaletteFrame(&frame_);
  }
  void TearDown() override {
    InstallPaletteFrame(nullptr);
    // The palette window goes while the launcher and the main window are still there, and after
    // the frame has been uninstalled.
    if (launcher_.Palette()) launcher_.Palette()->DestroyWindow();
    app_.m_pMainWnd = nullptr;
    main_.DestroyWindow();
    qndtest::PumpMessages();
  }

  CWinApp app_;
  CFrameWnd main_;
  NextToolFrame frame_;
  TextLauncherTool launcher_;
};

TEST_F(TextLauncherTest, ChoosingItOpensThePaletteAndMakesTheTextToolCurrent) {
  launcher_.Activate(nullptr);
  TextToolsPalette* palette = launcher_.Palette();
  ASSERT_NE(palette, nullptr);
  EXPECT_TRUE(palette->IsWindowVisible());
  CString caption;
  palette->GetWindowText(caption);
  EXPECT_EQ(caption, "Text Tools");
  // The palette is placed by button 40077, asked for once, while the tool made current is 117.
  EXPECT_EQ(frame_.asked, (std::vector<UINT>{40077}));
  EXPECT_EQ(palette->first().GetCheck(), BST_CHECKED);
  EXPECT_EQ(frame_.selected, (std::vector<UINT>{117}));
}

TEST_F(TextLauncherTest, ThePaletteStaysForTheTextToolsAndGoesForAnyOther) {
  launcher_.Activate(nullptr);
  TextToolsPalette* palette = launcher_.Palette();
  ASSERT_NE(palette, nullptr);
  // Both ids count as text tools, so leaving the launcher for either keeps the palette up.
  for (const UINT next : {117u, 40078u}) {
    // Set before Deactivate, since whether the palette stays depends on the tool that follows.
    frame_.next = next;
    launcher_.Deactivate();
    EXPECT_TRUE(palette->IsWindowVisible()) << next;
  }
  // 110 is the Selection tool, which is not one of the text tools.
  frame_.next = 110;
  launcher_.Deactivate();
  EXPECT_FALSE(palette->IsWindowVisible());
  launcher_.Restart();
  // The palette was hidden and not destroyed: Restart shows the same object again.
  EXPECT_EQ(launcher_.Palette(), palette);
  EXPECT_TRUE(palette->IsWindowVisible());
}

}  // namespace
