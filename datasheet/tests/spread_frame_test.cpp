// The editor window's commands and its look, headless, without a run.
#include "frame/spread_frame.h"
#include "library/spread_app.h"

#include <platform/display.h>
#include <platform/user.h>

#include <qndsh50/dshstrings.h>

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

std::vector<uint32_t>& Replots() {
  static std::vector<uint32_t> calls;
  return calls;
}

class SpreadFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::user::ClearMessageBoxRecord();
    Replots().clear();
    previous_ = dshApp().m_replot;
    dshApp().m_replot = [](uint32_t owner, uint32_t) { Replots().push_back(owner); };
    sheet_.m_layout.Reset(true);
    sheet_.m_dwOwner = 9;
  }
  void TearDown() override {
    if (frame_.m_hWnd) frame_.DestroyWindow();
    Pump();
    dshApp().m_replot = previous_;
  }
  void Open() {
    ASSERT_TRUE(frame_.CreateFrame(sheet_, 0));
    Pump();
  }
  std::string Text(int32_t row, int32_t column) {
    std::string text;
    sheet_.m_cells.GetCellText(row, column, text);
    return text;
  }

  bxCSheetModuleState state_;
  dshReplotCallback previous_ = nullptr;
  bxCSpreadsheetDoc sheet_;
  bxCSpreadFrame frame_;
};

}  // namespace

TEST_F(SpreadFrameTest, ClearAllAsksOnlyWhenRowsExist) {
  Open();
  frame_.RunCommand(57600);
  EXPECT_TRUE(platform::user::RecordedMessageBoxes().empty());
  sheet_.m_cells.SetCellText(0, 0, "x", 0, true);
  auto previous = platform::user::SetMessageBoxHandler([](const platform::user::MessageBoxRequest&) { return IDNO; });
  frame_.RunCommand(57600);
  EXPECT_EQ(Text(0, 0), "x");
  platform::user::SetMessageBoxHandler([](const platform::user::MessageBoxRequest& box) {
    EXPECT_EQ(box.text.rfind("This will clear the entire contents of this datasheet.", 0), 0u);
    return IDYES;
  });
  frame_.RunCommand(57600);
  EXPECT_EQ(sheet_.m_cells.RowCount(), 0);
  platform::user::SetMessageBoxHandler(previous);
}

TEST_F(SpreadFrameTest, CopyAndPasteThroughThePrivateFormatReplot) {
  Open();
  sheet_.m_cells.SetCellText(0, 0, "1", 0, true);
  sheet_.m_cells.SetCellText(0, 1, "2", 0, true);
  const bxCellRect range{0, 0, 1, 0};
  sheet_.SetSelection(&range);
  frame_.RunCommand(57634);
  const bxCellRect target{0, 4, 0, 4};
  sheet_.SetSelection(&target);
  frame_.RunCommand(57637);
  EXPECT_EQ(Text(4, 0), "1");
  EXPECT_EQ(Text(4, 1), "2");
  EXPECT_EQ(Replots(), (std::vector<uint32_t>{9}));
  // Cut empties the source.
  sheet_.SetSelection(&range);
  frame_.RunCommand(57635);
  EXPECT_EQ(Text(0, 0), "");
}

TEST_F(SpreadFrameTest, EditBoxKeysAcceptCancelAndIdleTheAccelerators) {
  Open();
  sheet_.m_cells.SetCellText(0, 0, "old", 0, true);
  const std::string typed = "new";
  frame_.StartEdit(&typed);
  EXPECT_EQ(frame_.m_bEditing, 1);
  // Ctrl+A would select all cells; while editing it stays in the box.
  MSG key{frame_.EditBox().m_hWnd, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
  EXPECT_FALSE(frame_.PreTranslate(key));
  MSG escape{frame_.EditBox().m_hWnd, WM_KEYUP, VK_ESCAPE, 0, 0, {0, 0}};
  EXPECT_TRUE(frame_.PreTranslate(escape));
  EXPECT_EQ(frame_.m_bEditing, 0);
  EXPECT_EQ(Text(0, 0), "old");
  char shown[32] = {};
  GetWindowTextA(frame_.EditBox().m_hWnd, shown, sizeof shown);
  EXPECT_STREQ(shown, "old");

  // F2, then Down moves the caret only; Enter stores.
  frame_.StartEdit(nullptr);
  frame_.EditBox().SetWindowText("");
  MSG down{frame_.EditBox().m_hWnd, WM_KEYDOWN, VK_DOWN, 0, 0, {0, 0}};
  EXPECT_FALSE(frame_.PreTranslate(down));
  EXPECT_EQ(Text(0, 0), "old");
  MSG enter{frame_.EditBox().m_hWnd, WM_KEYUP, VK_RETURN, 0, 0, {0, 0}};
  EXPECT_TRUE(frame_.PreTranslate(enter));
  EXPECT_EQ(sheet_.m_cells.FindCell(0, 0), nullptr);
  EXPECT_EQ(frame_.EditBox().SendMessage(EM_GETLIMITTEXT), static_cast<LRESULT>(200));
}
