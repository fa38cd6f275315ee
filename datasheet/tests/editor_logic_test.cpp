#include "dialogs/help_topic.h"
#include "dialogs/layout_proposal.h"
#include "frame/frame_placement.h"
#include "view/grid_geometry.h"

#include <platform/user/scrollbars.h>

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

namespace {

std::tuple<LONG, LONG, LONG, LONG> Sides(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
std::optional<std::tuple<LONG, LONG, LONG, LONG>> Sides(const std::optional<RECT>& r) {
  if (!r) return std::nullopt;
  return Sides(*r);
}
std::tuple<LONG, LONG, LONG, LONG> Sides(LONG l, LONG t, LONG r, LONG b) { return {l, t, r, b}; }

// A settings store in memory that keeps what is written to it.
class MemorySettings : public bxCSettings {
 public:
  BOOL GetBinary(LPCSTR section, LPCSTR name, void* buffer, UINT size) override {
    const auto it = binary.find(Key(section, name));
    if (it == binary.end() || it->second.size() != size) return FALSE;
    std::copy(it->second.begin(), it->second.end(), static_cast<uint8_t*>(buffer));
    return TRUE;
  }
  BOOL GetString(LPCSTR section, LPCSTR name, LPCSTR defaultText, CString& out) override {
    const auto it = strings.find(Key(section, name));
    out = it == strings.end() ? defaultText : it->second.c_str();
    return it != strings.end();
  }
  BOOL GetInt(LPCSTR, LPCSTR, LONG defaultValue, LONG* out) override {
    *out = defaultValue;
    return FALSE;
  }
  BOOL WriteBinary(LPCSTR section, LPCSTR name, const void* data, UINT size) override {
    const auto* bytes = static_cast<const uint8_t*>(data);
    binary[Key(section, name)] = std::vector<uint8_t>(bytes, bytes + size);
    return TRUE;
  }
  BOOL WriteString(LPCSTR section, LPCSTR name, LPCSTR text) override {
    strings[Key(section, name)] = text;
    return TRUE;
  }
  BOOL WriteInt(LPCSTR, LPCSTR, LONG) override { return FALSE; }
  BOOL DeleteSection(LPCSTR) override { return FALSE; }
  BOOL DeleteValue(LPCSTR, LPCSTR) override { return FALSE; }
  BOOL EnumFirst(LPCSTR, CString&) override { return FALSE; }
  BOOL EnumNext(CString&) override { return FALSE; }
  BOOL EnumEnd() override { return TRUE; }

  static std::string Key(LPCSTR section, LPCSTR name) { return std::string(section) + "/" + name; }
  std::map<std::string, std::vector<uint8_t>> binary;
  std::map<std::string, std::string> strings;
};

bxGridPane Pane(LONG width, LONG height, bool rowHeader = true, bool columnHeader = true) {
  return {{0, 0, width, height}, {rowHeader, columnHeader}, 0, 0};
}

}  // namespace

TEST(GridGeometry, ColumnLettersAndReferences) {
  const std::vector<std::pair<int32_t, std::string>> cases{
      {0, "A"}, {25, "Z"}, {26, "AA"}, {27, "AB"}, {701, "ZZ"}, {-5, "A"}};
  for (const auto& [column, letters] : cases) EXPECT_EQ(dshColumnLetters(column + 1), letters) << column;
  EXPECT_EQ(dshCellReference(1, 6), "B7");
  EXPECT_EQ(dshCellReference(-1, -1), "A1");
  EXPECT_EQ(dshRangeReference({0, 0, 0, 0}), "A1");
  EXPECT_EQ(dshRangeReference({0, 0, 27, 16383}), "A1:AB16384");
}

TEST(GridGeometry, HeadersOfEachPaneOfASplit) {
  EXPECT_EQ(dshPaneHeaders(2, 2, 0, 0), (bxPaneHeaders{true, true}));
  EXPECT_EQ(dshPaneHeaders(2, 2, 0, 1), (bxPaneHeaders{false, true}));
  EXPECT_EQ(dshPaneHeaders(2, 2, 1, 0), (bxPaneHeaders{true, false}));
  EXPECT_EQ(dshPaneHeaders(2, 2, 1, 1), (bxPaneHeaders{false, false}));
  EXPECT_EQ(dshPaneHeaders(1, 2, 0, 1), (bxPaneHeaders{false, true}));
  EXPECT_EQ(dshPaneHeaders(2, 1, 1, 0), (bxPaneHeaders{true, false}));
  EXPECT_EQ(dshPaneHeaders(0, 0, 0, 0), (bxPaneHeaders{}));
}

TEST(GridGeometry, VisibleRangeCountsAPartlyShownLastColumnAndRow) {
  bxCSpreadLayout layout;
  // 70 + 3 * 70 = 280 leaves 20 pixels of column D; 20 + 5 * 20 = 120 leaves 10 of row 6.
  bxGridPane pane = Pane(300, 130);
  EXPECT_EQ(dshVisibleRange(pane, layout), (bxVisibleRange{0, 0, 3, 5}));
  // The bottom-right pane of a split has no headers, so the data starts at 0.
  pane.headers = {};
  pane.firstVisibleColumn = 10;
  pane.firstVisibleRow = 100;
  EXPECT_EQ(dshVisibleRange(pane, layout), (bxVisibleRange{10, 100, 14, 106}));
  // A window too small for any cell still shows its first column and row.
  EXPECT_EQ(dshVisibleRange(Pane(10, 10), layout), (bxVisibleRange{0, 0, 0, 0}));
  // The last column of the sheet ends the range.
  pane.firstVisibleColumn = kDshLastColumn;
  pane.firstVisibleRow = kDshLastRow;
  EXPECT_EQ(dshVisibleRange(pane, layout), (bxVisibleRange{kDshLastColumn, kDshLastRow, kDshLastColumn, kDshLastRow}));
}

TEST(GridGeometry, CellAndRangeRectanglesAreClippedToTheDataArea) {
  bxCSpreadLayout layout;
  layout.SetColumnWidths(1, 1, 100, true);
  const bxGridPane pane = Pane(300, 130);
  EXPECT_EQ(Sides(dshCellRect(pane, layout, 0, 0)), Sides(70, 20, 140, 40));
  EXPECT_EQ(Sides(dshCellRect(pane, layout, 1, 1)), Sides(140, 40, 240, 60));
  EXPECT_EQ(Sides(dshCellRect(pane, layout, 2, 5)), Sides(240, 120, 300, 130));
  EXPECT_FALSE(dshCellRect(pane, layout, 3, 0));
  EXPECT_EQ(Sides(dshRangeRect(pane, layout, {1, 1, 50, 50})), Sides(140, 40, 300, 130));
  EXPECT_FALSE(dshRangeRect(pane, layout, {5, 0, 9, 2}));
}

TEST(GridGeometry, ScrollTargetsAreClamped) {
  struct Case {
    int code;
    int32_t p, page, position, last, expected;
  };
  const std::vector<Case> cases{
      {SB_LINEDOWN, 701, 5, 0, kDshLastColumn, 701},     {SB_LINEDOWN, 16383, 20, 0, kDshLastRow, 16383},
      {SB_LINEUP, 0, 5, 0, kDshLastColumn, 0},           {SB_PAGEDOWN, 16380, 20, 0, kDshLastRow, 16383},
      {SB_PAGEUP, 10, 20, 0, kDshLastRow, 0},            {SB_THUMBTRACK, 3, 20, 90000, kDshLastRow, 16383},
      {SB_THUMBPOSITION, 3, 20, 700, kDshLastColumn, 700}, {SB_ENDSCROLL, 3, 20, 700, kDshLastColumn, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dshScrollTarget(c.code, c.p, c.page, c.position, c.last), c.expected) << c.code << " " << c.p;
}

TEST(GridGeometry, MakingACellVisibleScrollsByWholeColumnsAndRows) {
  bxCSpreadLayout layout;
  bxGridPane pane = Pane(300, 130);
  EXPECT_FALSE(dshMakeCellVisible(pane, layout, 2, 4));
  EXPECT_TRUE(dshMakeCellVisible(pane, layout, 3, 5));
  EXPECT_EQ(pane.firstVisibleColumn, 1);
  EXPECT_EQ(pane.firstVisibleRow, 1);
  EXPECT_TRUE(dshMakeCellVisible(pane, layout, 0, 0));
  EXPECT_EQ(pane.firstVisibleColumn, 0);
  EXPECT_EQ(pane.firstVisibleRow, 0);
  EXPECT_TRUE(dshMakeCellVisible(pane, layout, kDshLastColumn, kDshLastRow));
  const bxVisibleRange visible = dshVisibleRange(pane, layout);
  EXPECT_GE(kDshLastRow, visible.firstRow);
  EXPECT_LE(kDshLastRow, visible.lastRow);
  EXPECT_LE(kDshLastColumn, visible.lastColumn);
}

TEST(GoToCell, ParsesReferencesOfTheSheetOnly) {
  using Cell = std::optional<std::pair<int32_t, int32_t>>;
  const std::vector<std::pair<std::string, Cell>> cases{
      {"b7", Cell{{1, 6}}},     {"ZZ16384", Cell{{701, 16383}}}, {"AB5", Cell{{27, 4}}},
      {"A1", Cell{{0, 0}}},     {"A0", std::nullopt},            {"A16385", std::nullopt},
      {"AAA1", std::nullopt},   {"7A", std::nullopt},            {"A", std::nullopt},
      {"AB", std::nullopt},     {"", std::nullopt},              {"A99999999999999999999", std::nullopt},
      {"A1 ", std::nullopt},
  };
  for (const auto& [text, cell] : cases) EXPECT_EQ(dshParseCellReference(text), cell) << text;
}

TEST(DialogHelp, HelpPathsAndTopics) {
  EXPECT_EQ(dshHelpPathFrom("C:\\help\\data.hlp", "D:\\app"), "C:\\help\\data.hlp");
  EXPECT_EQ(dshHelpPathFrom("\\help\\data.hlp", "D:\\app"), "\\help\\data.hlp");
  EXPECT_EQ(dshHelpPathFrom("data.hlp", "D:\\app"), "D:\\app\\data.hlp");
  EXPECT_EQ(dshHelpPathFrom("data.hlp", "D:\\app\\"), "D:\\app\\data.hlp");
  EXPECT_EQ(dshHelpPathFrom("", "D:\\app"), "");
  EXPECT_EQ(dshHelpTopic(107, 1005), 107u * 65536u + 1005u);
  EXPECT_EQ(dshHelpTopic(0x10001, 0xFFFF1), 0x10000u + 0xFFF1u);

  MemorySettings machine;
  EXPECT_EQ(dshReadHelpPath(machine), "");
  machine.WriteString("Directories", "DataSheet Help", "data.hlp");
  EXPECT_EQ(dshReadHelpPath(machine), "c:\\data.hlp");
  machine.WriteString("General", "InstallPath", "D:\\app");
  EXPECT_EQ(dshReadHelpPath(machine), "D:\\app\\data.hlp");
}

TEST(EditorPlacement, SavedPositionOrTheMiddleHalfOfTheScreen) {
  EXPECT_EQ(Sides(dshEditorRect(std::nullopt, 1024, 768)), Sides(256, 192, 768, 576));
  EXPECT_EQ(Sides(dshEditorRect(RECT{10, 10, 2000, 300}, 1024, 768)), Sides(256, 192, 768, 576));
  EXPECT_EQ(Sides(dshEditorRect(RECT{10, 10, 300, 900}, 1024, 768)), Sides(256, 192, 768, 576));
  EXPECT_EQ(Sides(dshEditorRect(RECT{-5, 10, 1024, 768}, 1024, 768)), Sides(-5, 10, 1024, 768));

  MemorySettings user;
  EXPECT_FALSE(dshReadEditorPos(user));
  ASSERT_TRUE(dshWriteEditorPos(user, {-20, 30, 640, 480}));
  const std::vector<uint8_t> bytes{0xEC, 0xFF, 0xFF, 0xFF, 30, 0, 0, 0, 0x80, 2, 0, 0, 0xE0, 1, 0, 0};
  EXPECT_EQ(user.binary["Preferences/DatasheetPos"], bytes);
  EXPECT_EQ(Sides(dshReadEditorPos(user)), Sides(-20, 30, 640, 480));
  user.binary["Preferences/DatasheetPos"].resize(12);
  EXPECT_FALSE(dshReadEditorPos(user));
}

TEST(RowColumnLayout, ProposalsFromTheCells) {
  bxCSpreadsheetDoc sheet;
  sheet.m_bAutoRange = 0;
  sheet.m_rcPlotRange = {2, 2, 2, 2};
  EXPECT_EQ(dshProposeLayout(sheet, 1).opening, bxLayoutOpening::CloseOk);
  EXPECT_EQ(dshProposeLayout(sheet, 1).seriesInRows, 0);

  // An empty top-left cell proposes labels in both.
  sheet.m_rcPlotRange = {0, 0, 3, 3};
  bxLayoutProposal p = dshProposeLayout(sheet, 1);
  EXPECT_EQ(p.opening, bxLayoutOpening::Show);
  EXPECT_EQ(p.firstRowLabels, 1);
  EXPECT_EQ(p.firstColumnLabels, 1);
  EXPECT_EQ(p.seriesInRows, 1);

  // Numbers only: data values in both.
  for (int32_t r = 0; r <= 3; ++r)
    for (int32_t c = 0; c <= 3; ++c) sheet.m_cells.SetCellValue(r, c, r * 10 + c, 0, true);
  p = dshProposeLayout(sheet, 0);
  EXPECT_EQ(p.firstRowLabels, 0);
  EXPECT_EQ(p.firstColumnLabels, 0);
  sheet.m_cells.SetCellText(0, 2, "East", 0, true);
  p = dshProposeLayout(sheet, 0);
  EXPECT_EQ(p.firstRowLabels, 1);
  EXPECT_EQ(p.firstColumnLabels, 0);

  // One row: the first-row choice is disabled and not proposed.
  sheet.m_rcPlotRange = {0, 0, 3, 0};
  p = dshProposeLayout(sheet, 0);
  EXPECT_FALSE(p.rowChoiceEnabled);
  EXPECT_TRUE(p.columnChoiceEnabled);
  EXPECT_EQ(p.firstRowLabels, 0);
}

TEST(RowColumnLayout, RangesLargerThanTheChartTakesAreRefused) {
  bxCSpreadsheetDoc sheet;
  const std::vector<std::pair<bxCellRect, bool>> cases{
      {{0, 0, 63, 63}, true},    // 64 x 64 cells
      {{0, 0, 64, 64}, true},    // 65 x 65
      {{0, 0, 62, 64}, false},   // 63 x 65 = 4095 cells
      {{0, 0, 4095, 0}, true},   // one row of 4096
      {{0, 0, 0, 4094}, false},  // one column of 4095
  };
  for (const auto& [range, refused] : cases) {
    sheet.m_bAutoRange = 0;
    sheet.m_rcPlotRange = range;
    const bxLayoutProposal p = dshProposeLayout(sheet, 0);
    EXPECT_EQ(p.opening == bxLayoutOpening::TooLarge, refused) << range.right << "x" << range.bottom;
    if (refused) {
      EXPECT_EQ(sheet.m_rcPlotRange, bxCellRect{});
      EXPECT_EQ(sheet.m_bAutoRange, 1);
    } else {
      EXPECT_EQ(sheet.m_rcPlotRange, range);
    }
  }
}
