// Dialog bars: made from a child template at its size, docked across their
// side, their own commands handled by them and the rest by the frame, and
// their controls updated from the frame's handlers when idle.
#include <platform/afx/control_bars.h>
#include <platform/afx/msg_map.h>
#include <platform/user.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A dialog bar built from template 300 is docked at the bottom of a frame, and one test follows
// its size, position, command routing and idle updates. Bar and frame each record the commands
// they handle, which shows where a click ended up.
class TemplateBar : public CDialogBar {
 public:
  std::vector<UINT> commands;

 protected:
  afx_msg void OnOwn() { commands.push_back(301); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TemplateBar, CDialogBar)
  ON_COMMAND(301, OnOwn)
END_MESSAGE_MAP()

class BarFrame : public CFrameWnd {
 public:
  std::vector<UINT> commands;

 protected:
  afx_msg void OnFrames() { commands.push_back(302); }
  // Having this handler is what keeps control 302 enabled in the idle update.
  afx_msg void OnUpdateFrames(CCmdUI* ui) { ui->Enable(TRUE); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BarFrame, CFrameWnd)
  ON_COMMAND(302, OnFrames)
  ON_UPDATE_COMMAND_UI(302, OnUpdateFrames)
END_MESSAGE_MAP()

TEST(DialogBars, ATemplateBarDocksAcrossItsSideAndRoutesItsCommands) {
  BarFrame frame;
  ASSERT_TRUE(frame.Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 500, 300}));
  TemplateBar bar;
  ASSERT_TRUE(bar.Create(&frame, 300, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0xE830));
  EXPECT_EQ(bar.GetDlgCtrlID(), 0xE830);
  EXPECT_EQ(bar.GetBarStyle(), static_cast<DWORD>(CBRS_BOTTOM));
  // Template sizes are in dialog units, so 120 by 30 is converted to pixels with the bar's own
  // font before comparing.
  RECT templateSize{0, 0, 120, 30};
  ::MapDialogRect(bar.m_hWnd, &templateSize);
  EXPECT_EQ(bar.m_sizeDefault.cx, templateSize.right);
  EXPECT_EQ(bar.m_sizeDefault.cy, templateSize.bottom);

  frame.RecalcLayout();
  RECT client{}, placed{};
  frame.GetClientRect(&client);
  bar.GetWindowRect(&placed);
  frame.ScreenToClient(&placed);
  EXPECT_EQ(placed.left, 0);
  EXPECT_EQ(placed.right, client.right);
  EXPECT_EQ(placed.bottom, client.bottom);
  EXPECT_EQ(placed.bottom - placed.top, templateSize.bottom);

  // Imitates button clicks: id in the low word, notification code in the high word, control handle
  // in lParam.
  for (const int id : {301, 302})
    bar.SendMessage(WM_COMMAND, MAKELONG(id, BN_CLICKED), static_cast<LPARAM>(::GetDlgItem(bar.m_hWnd, id)));
  // One entry in each list proves that 301 stopped at the bar and 302 went on to the frame.
  EXPECT_EQ(bar.commands, std::vector<UINT>{301});
  EXPECT_EQ(frame.commands, std::vector<UINT>{302});

  // TRUE asks for controls without a handler to be disabled, which is the fate of 303.
  bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(bar.m_hWnd, 302)));
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(bar.m_hWnd, 303)));
  bar.DestroyWindow();
  frame.DestroyWindow();
}

}  // namespace
