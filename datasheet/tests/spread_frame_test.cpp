// The editor window's commands and its look, headless, without a run.
#include "frame/spread_frame.h"
#include "library/spread_app.h"

#include <platform/afx/win_app.h>
#include <platform/display.h>
#include <platform/shell.h>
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

#include <unistd.h>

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

TEST_F(SpreadFrameTest, ReplotAsksTheLayoutOnlyForAnAttachedChartThenCloses) {
  Open();
  sheet_.m_cells.SetCellText(0, 0, "1", 0, true);
  sheet_.m_cells.SetCellText(1, 0, "2", 0, true);
  sheet_.m_bChartAttached = 1;
  // The layout dialog is cancelled: the editor stays.
  const UINT_PTR timer = SetTimer(0, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) {
    if (const HWND layout = FindWindowA(nullptr, "Row and Column Layout")) PostMessageA(layout, WM_COMMAND, IDCANCEL, 0);
  });
  frame_.RunCommand(DSH_ID_REPLOT_CHARTS);
  KillTimer(0, timer);
  Pump();
  EXPECT_TRUE(IsWindow(frame_.m_hWnd));
  sheet_.m_bChartAttached = 0;
  frame_.RunCommand(DSH_ID_REPLOT_CHARTS);
  Pump();
  EXPECT_EQ(frame_.m_hWnd, 0u);
  EXPECT_EQ(dshApp().m_createChartAnswer, 0);
}

TEST_F(SpreadFrameTest, ADroppedFileIsOpenedIntoTheSheet) {
  bxCSpreadsheetDoc other;
  other.m_cells.SetCellText(2, 3, "dropped", 0, true);
  const std::string path = std::filesystem::temp_directory_path().string() + "/datasheet_drop_" +
                           std::to_string(::getpid()) + ".qds";
  ASSERT_EQ(other.SaveFile(path.c_str()), 0);
  Open();
  ASSERT_TRUE(platform::InjectDroppedFiles(frame_.View().m_hWnd, {path}, {5, 5}));
  Pump();
  EXPECT_EQ(Text(2, 3), "dropped");
  std::filesystem::remove(path);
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

namespace {

std::string Capture(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
  std::string out;
  std::array<char, 256> buffer{};
  while (pipe && fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get())) out += buffer.data();
  return out;
}

}  // namespace

// The editor on a 3x3 sheet with a selection and a plot range, pinned by a
// golden image; QND_UPDATE_GOLDEN=1 rewrites it after a deliberate change.
TEST_F(SpreadFrameTest, EditorMatchesGoldenImage) {
  QND_REQUIRE_PROGRAMS("compare");
  sheet_.m_strSheetTitle = "Sales";
  const std::vector<std::vector<const char*>> cells{{"", "East", "West"}, {"'2024", "12.5", "40"}, {"'2025", "7", "19"}};
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t c = 0; c < 3; ++c) sheet_.m_cells.SetCellText(r, c, cells[r][c], 0, true);
  sheet_.m_rcPlotRange = {0, 0, 2, 2};
  const bxCellRect selection{1, 1, 2, 2};
  sheet_.SetSelection(&selection);
  sheet_.SetActiveCell(1, 1);
  Open();
  frame_.MoveWindow(40, 40, 480, 260);
  // The bars' items as the editor's loop leaves them when idle.
  frame_.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE);
  Pump();
  frame_.RedrawWindow(nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();

  const char* tmp = std::getenv("QND_TEST_TMP");
  const std::string snapshot =
      (tmp ? std::string(tmp) : std::filesystem::temp_directory_path().string()) + "/datasheet_editor.png";
  ASSERT_TRUE(platform::display::SaveWindowPng(frame_.m_hWnd, snapshot));
  const std::string golden = std::string(DSH_GOLDEN_DIR) + "/editor_3x3.png";
  if (std::getenv("QND_UPDATE_GOLDEN")) {
    std::filesystem::copy_file(snapshot, golden, std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "wrote " << golden;
  }
  ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
  EXPECT_EQ(Capture("compare -metric AE '" + snapshot + "' '" + golden + "' null:"), "0")
      << "set QND_UPDATE_GOLDEN=1 to rewrite " << golden << " after a deliberate change of look";
}
