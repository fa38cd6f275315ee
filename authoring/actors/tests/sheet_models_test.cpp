// The attribute sheet without windows: the push buttons' row, the sub-page
// a tool-bar click shows, and the entry helpers over its page nodes.
#include "actors/attribute_sheet.h"
#include "actors/sheet_entries.h"
#include "actors/sheet_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The expected widths fit (width - 8) / count rounded down: 292 / 3 gives 97, 292 / 4 gives 73.
// Each button starts 3 pixels after the last one ends, as 3 + 97 + 3 = 103. A count of 0 must give
// an empty row.
TEST(SheetLayout, PushButtonsShareTheClientWidthInOneRowUnderTheTabs) {
  struct Case {
    int width, tabBottom, count;
    std::vector<int> lefts;
    int buttonWidth;
  } cases[] = {
      {300, 200, 3, {3, 103, 203}, 97},
      {300, 50, 4, {3, 79, 155, 231}, 73},
      {120, 10, 1, {3}, 112},
      {300, 200, 0, {}, 0},
  };
  for (const Case& c : cases) {
    const std::vector<RECT> row = bxSheetButtonRow(c.width, c.tabBottom, c.count);
    // The sizes must agree before the loop, which indexes the expected lefts by the row's length.
    ASSERT_EQ(row.size(), c.lefts.size()) << c.count;
    for (size_t i = 0; i < row.size(); ++i) {
      EXPECT_EQ(row[i].left, c.lefts[i]) << c.count << " " << i;
      EXPECT_EQ(row[i].right - row[i].left, c.buttonWidth) << c.count;
      EXPECT_EQ(row[i].top, c.tabBottom + 3);
      EXPECT_EQ(row[i].bottom - row[i].top, 20);
    }
  }
}

// Sub-page 0 is the default, so the tool at index i leads to sub-page i + 1: command 101 at index
// 1 gives 2. A command equal to the current one gives {0, 0}, no tool and the default page.
TEST(SheetLayout, AToolBarClickChoosesASubPageAndTheCheckedOneGoesBackToTheDefault) {
  struct Case {
    LONG current, command;
    int index;
    bxSubPageChoice choice;
  } cases[] = {
      {100, 101, 1, {101, 2}},
      {0, 100, 0, {100, 1}},
      {102, 102, 2, {0, 0}},
      {100, 100, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    const bxSubPageChoice choice = bxChooseSubPage(c.current, c.command, c.index);
    EXPECT_EQ(choice.current, c.choice.current) << c.current << " " << c.command;
    EXPECT_EQ(choice.subPage, c.choice.subPage) << c.current << " " << c.command;
  }
}

// Nodes numbered as given, the pages of those listed as shown marked so.
bxSheetPageList Nodes(const std::vector<LONG>& numbers, const std::vector<LONG>& shown) {
  bxSheetPageList list;
  for (LONG n : numbers) {
    auto node = std::make_unique<bxSheetPageNode>();
    node->number = n;
    // The page never gets a window; the shown flag is enough for the helpers under test.
    node->page = std::make_unique<bxCStyleDlg>(9901, nullptr);
    node->page->m_bShown = std::find(shown.begin(), shown.end(), n) != shown.end();
    list.push_back(std::move(node));
  }
  return list;
}

// Duplicates and several shown pages are given on purpose: with 1 and 2 both shown the answer is
// index 1, and of two nodes numbered 3 it is index 0.
TEST(SheetEntries, TheFirstShownAndTheFirstOfANumberAreFoundInListOrder) {
  struct Case {
    std::vector<LONG> numbers, shown;
    LONG find;
    int active, found;  // indexes, -1 none
  } cases[] = {
      {{0, 1, 2}, {2}, 1, 2, 1},
      {{0, 1, 2}, {1, 2}, 5, 1, -1},
      {{3, 3, 1}, {}, 3, -1, 0},
      {{}, {}, 0, -1, -1},
  };
  for (const Case& c : cases) {
    const bxSheetPageList list = Nodes(c.numbers, c.shown);
    // Turns an expected index into the node's address, with -1 standing for a null answer.
    const auto at = [&](int index) { return index < 0 ? nullptr : list[static_cast<size_t>(index)].get(); };
    EXPECT_EQ(FindActiveEntry(list), at(c.active)) << c.numbers.size();
    EXPECT_EQ(FindEntryById(list, c.find), at(c.found)) << c.find;
  }
  // A tab with sub-pages has no page of its own: it is never the shown one.
  bxSheetPageList tabs;
  tabs.push_back(std::make_unique<bxSheetPageNode>());
  EXPECT_EQ(FindActiveEntry(tabs), nullptr);
}

TEST(SheetEntries, AnEntryAnswersItsNumberBarAndSubPagesAndNoEntryAnswersNothing) {
  bxSheetPageNode node;
  node.number = 4;
  node.subPages = Nodes({0, 1}, {});
  EXPECT_EQ(GetEntryId(&node), 4);
  EXPECT_EQ(GetEntryButtonBar(&node), &node.toolBar);
  EXPECT_EQ(GetEntrySubList(&node), &node.subPages);
  // 0 is also the number of a real first entry, so a caller cannot tell a missing entry by its
  // number alone.
  EXPECT_EQ(GetEntryId(nullptr), 0);
  EXPECT_EQ(GetEntryButtonBar(nullptr), nullptr);
  EXPECT_EQ(GetEntrySubList(nullptr), nullptr);
}

// The count is held between 0 and the table's size, and never above four: five asked of a table of
// five gives 4, seven of three gives 3, and -1 gives 0.
TEST(SheetEntries, TheButtonCountStaysWithinTheTable) {
  // The sheet is handed a span, which does not own the entries, so the table has to outlive the
  // sheets.
  static const bxSheetButton table[] = {{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}, {5, "E"}};
  struct Case {
    size_t tableSize;
    LONG asked, kept;
  } cases[] = {{3, 3, 3}, {3, 7, 3}, {5, 5, 4}, {2, -1, 0}, {0, 2, 0}};
  for (const Case& c : cases) {
    bxCAttributeSheet sheet;
    sheet.SetButtonTable(std::span(table, c.tableSize));
    SetIntMember(&sheet, c.asked);
    EXPECT_EQ(sheet.GetButtonCount(), c.kept) << c.tableSize << " " << c.asked;
  }
  // A null sheet must be accepted; returning without a crash is the whole check.
  SetIntMember(nullptr, 2);
}

}  // namespace
