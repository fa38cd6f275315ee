// The engine's edit request runs the editor headless: scripted input types
// values and chooses "Exit and Create &Chart...", and the call returns.
#include <platform/user.h>

#include <qndsh50/datasheet.h>
#include <qndsh50/dshstrings.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Steps run one per timer tick inside whichever message loop is running.
std::vector<std::function<bool()>>& Steps() {
  static std::vector<std::function<bool()>> steps;
  return steps;
}

void CALLBACK RunStep(HWND, UINT, UINT_PTR, DWORD) {
  if (!Steps().empty() && Steps().front()()) Steps().erase(Steps().begin());
}

HWND Frame() { return FindWindowA("bxSpreadFrame", nullptr); }
// The top-left grid pane inside the frame's splitter, and the edit bar's box.
HWND Grid(HWND frame) { return GetDlgItem(GetDlgItem(frame, 0xE900), 0xE900); }
HWND EditBox(HWND frame) { return GetDlgItem(GetDlgItem(frame, 200), 201); }

std::string Cell(uint32_t sheet, LONG row, LONG column) {
  char text[64] = {};
  dshGetCellText(sheet, row, column, text, sizeof text);
  return text;
}

LONG Edit(uint32_t& sheet, HWND host, int32_t& result) {
  dshRequestRecord r{};
  r.command = DSH_EDIT;
  r.sheet = sheet;
  r.hostWindow = host;
  r.createChart = 1;
  const LONG answer = dshRequest(&r);
  sheet = r.sheet;
  result = r.result;
  return answer;
}

}  // namespace

TEST(EditorRun, TypedValuesAndCreateChartReturnOne) {
  dshRequestRecord create{};
  create.command = DSH_CREATE;
  ASSERT_EQ(dshRequest(&create), 1);
  uint32_t sheet = create.sheet;
  const HWND host = CreateWindowExA(0, "STATIC", "host", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, nullptr);
  bool hostDisabled = false;
  bool layoutShown = false;
  HWND firstFrame = 0;

  Steps() = {
      [&] {
        const HWND frame = Frame();
        if (!frame) return false;
        hostDisabled = !IsWindowEnabled(host);
        firstFrame = frame;
        PostMessageA(Grid(frame), WM_CHAR, '5', 0);
        PostMessageA(EditBox(frame), WM_KEYDOWN, VK_DOWN, 0);
        return true;
      },
      // Characters waiting together start one edit, so the next ones come later.
      [&] {
        const HWND frame = Frame();
        PostMessageA(Grid(frame), WM_CHAR, '1', 0);
        PostMessageA(Grid(frame), WM_CHAR, '2', 0);
        PostMessageA(EditBox(frame), WM_KEYUP, VK_RETURN, 0);
        PostMessageA(frame, WM_COMMAND, DSH_ID_CREATE_CHART, 0);
        return true;
      },
      [&] {
        const HWND layout = FindWindowA(nullptr, "Row and Column Layout");
        if (!layout) return false;
        layoutShown = true;
        PostMessageA(layout, WM_COMMAND, IDOK, 0);
        return true;
      },
  };
  const UINT_PTR timer = SetTimer(0, 0, 20, RunStep);
  int32_t result = -1;
  EXPECT_EQ(Edit(sheet, host, result), 1);
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(hostDisabled);
  EXPECT_TRUE(layoutShown);
  EXPECT_TRUE(IsWindowEnabled(host));
  EXPECT_EQ(Frame(), 0u);
  EXPECT_EQ(Cell(sheet, 0, 0), "5");
  EXPECT_EQ(Cell(sheet, 1, 0), "12");
  dshRangeRecord range{};
  range.tag = DSH_RANGE_TAG;
  range.size = DSH_RANGE_SIZE;
  range.mask = DSH_RANGE_MASK_RANGE | DSH_RANGE_MASK_ROW_LABELS | DSH_RANGE_MASK_COLUMN_LABELS |
               DSH_RANGE_MASK_SERIES_IN_ROWS;
  ASSERT_EQ(dshGetPlotRange(sheet, &range), 1);
  // The layout answers: numbers only, series in rows as preset.
  EXPECT_EQ(range.bottom, 1);
  EXPECT_EQ(range.firstRowLabels, 0);
  EXPECT_EQ(range.firstColumnLabels, 0);
  EXPECT_EQ(range.seriesInRows, 1);

  // A second run builds a new frame and view; Exit leaves the answer 0.
  HWND secondFrame = 0, secondGrid = 0;
  Steps() = {[&] {
    const HWND frame = Frame();
    if (!frame) return false;
    secondFrame = frame;
    secondGrid = Grid(frame);
    PostMessageA(frame, WM_COMMAND, 57602, 0);
    return true;
  }};
  EXPECT_EQ(Edit(sheet, host, result), 1);
  EXPECT_EQ(result, 0);
  EXPECT_NE(secondFrame, 0u);
  EXPECT_NE(secondFrame, firstFrame);
  EXPECT_FALSE(IsWindow(secondFrame));
  EXPECT_NE(secondGrid, 0u);
  EXPECT_EQ(Cell(sheet, 0, 0), "5");
  KillTimer(0, timer);
  DestroyWindow(host);
  dshRequestRecord gone{};
  gone.command = DSH_DELETE;
  gone.sheet = sheet;
  dshRequest(&gone);
}
