/*
 * Checks how the rectangles of a slide become an HTML table. Item edges turn into sorted column
 * and row boundaries, items are then placed on the cells between them, and the table writer prints
 * the result. The small tests pin single rules of the grid with exact numbers, and one compares a
 * whole table as text. The last test feeds seeded random layouts through the same steps and parses
 * the HTML back, to prove that the spans fill each row without holes or overlaps.
 */
#include "webexport/page_grid.h"
#include "webexport/slide_table.h"

#include <gtest/gtest.h>

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <random>
#include <string>
#include <vector>

namespace {

expGridItem Item(int placed, RECT r, int picture = 0) {
  expGridItem item;
  item.bounds = r;
  item.placedItem = placed;
  item.pictureNumber = picture;
  return item;
}

// Collects the picture numbers reported when an item's edges are moved. The sink captures this
// object's address, so the object has to outlive every call through it.
struct Logged {
  std::vector<int> pictures;
  expGridAdjustLog sink() {
    return [this](int n) { pictures.push_back(n); };
  }
};

// Boundaries come first, because placing looks up each item's edges among them. EXPECT is used
// here since an ASSERT cannot stand in a function that returns a value. Without a logger an empty
// function is passed.
expTableGrid Build(int width, int height, const std::vector<expGridItem>& items, Logged* logged = nullptr) {
  expTableGrid grid;
  EXPECT_EQ(expBuildPageGrid(grid, width, height, items), 0);
  expPlaceItemsOnGrid(grid, items, logged ? logged->sink() : expGridAdjustLog{});
  return grid;
}

// Between 0 and 10 the value 5 is equally far from both and goes to index 0, while 6 goes to index
// 1. Values outside the range stick to the first or last boundary.
TEST(NearestBoundary, SnapsTiesToTheLowerBoundary) {
  const std::vector<int> bounds = {0, 10, 20, 639};
  struct Case {
    int v, index;
  } cases[] = {{-5, 0}, {0, 0}, {4, 0}, {5, 0}, {6, 1}, {10, 1}, {15, 1}, {16, 2}, {639, 3}, {700, 3}};
  for (const Case& c : cases) EXPECT_EQ(expNearestBoundary(bounds, c.v), c.index) << c.v;
}

// Boundaries run from 0 to the size less one, so a 640 by 480 slide ends at 639 and 479. A cell
// that holds no item has placedItem -1.
TEST(PageGrid, EmptySlideIsOneFreeBlock) {
  expTableGrid grid = Build(640, 480, {});
  EXPECT_EQ(grid.columnBounds, (std::vector<int>{0, 639}));
  EXPECT_EQ(grid.rowBounds, (std::vector<int>{0, 479}));
  ASSERT_EQ(grid.columns, 1);
  ASSERT_EQ(grid.rows, 1);
  const expGridCell& cell = grid.at(0, 0);
  EXPECT_EQ(cell.used, 1u);
  EXPECT_EQ(cell.colSpan, 1);
  EXPECT_EQ(cell.rowSpan, 1);
  EXPECT_EQ(cell.width, 639);
  EXPECT_EQ(cell.height, 479);
  EXPECT_EQ(cell.placedItem, -1);
}

// The right edge 640 lies past the last boundary 639, so picture 7 is moved and logged while
// picture 8 keeps its edges. Row 1 runs from 50 to 150 and column 3 from 100 to 639, which gives
// the cell its height of 100 and width of 539.
TEST(PageGrid, ItemAtTheRightEdgeIsSnappedAndLogged) {
  Logged logged;
  expTableGrid grid = Build(640, 480, {Item(0, {100, 50, 640, 150}, 7), Item(1, {10, 200, 90, 300}, 8)}, &logged);
  EXPECT_EQ(logged.pictures, std::vector<int>{7});
  EXPECT_EQ(grid.columnBounds, (std::vector<int>{0, 10, 90, 100, 639}));
  const expGridCell& cell = grid.at(1, 3);
  EXPECT_EQ(cell.placedItem, 0);
  EXPECT_EQ(cell.width, 539);
  EXPECT_EQ(cell.height, 100);
}

// The colour value holds red in its lowest byte: 0x00336699 splits into red 0x99, green 0x66 and
// blue 0x33. The item's edges make it the middle cell of a three by three grid.
TEST(PageGrid, PlainColourItemsPaintTheirCell) {
  expGridItem item = Item(0, {20, 20, 60, 40});
  item.plainColour = true;
  item.colour = 0x00336699;
  expTableGrid grid = Build(100, 100, {item});
  const expGridCell& cell = grid.at(1, 1);
  EXPECT_TRUE(cell.hasColour);
  EXPECT_EQ(cell.red, 0x99);
  EXPECT_EQ(cell.green, 0x66);
  EXPECT_EQ(cell.blue, 0x33);
}

// A block without width or height is left off the grid, so no row comes out short.
TEST(PageGrid, ItemsWithoutWidthOrHeightAreNotPlaced) {
  for (RECT r : {RECT{30, 10, 30, 60}, RECT{10, 30, 60, 30}, RECT{30, 30, 30, 30}}) {
    expTableGrid grid = Build(100, 100, {Item(0, {0, 0, 99, 5}), Item(1, r)});
    for (const expGridCell& cell : grid.cells) EXPECT_NE(cell.placedItem, 1) << r.left << "," << r.right;
  }
}

// Two hundred items with two distinct side edges each, plus the slide's own two, would need 402
// column boundaries, but the grid stops at 256. The 254 left beside the slide's edges are enough
// for 127 items, so the first picture logged as moved must have a number above 100.
TEST(PageGrid, EdgesBeyondTheLimitAreSnapped) {
  std::vector<expGridItem> items;
  for (int i = 0; i < 200; ++i) items.push_back(Item(i, {i * 4 + 1, 10, i * 4 + 3, 20}, i));
  Logged logged;
  expTableGrid grid = Build(1000, 100, items, &logged);
  EXPECT_EQ(grid.columnBounds.size(), 256u);
  EXPECT_EQ(grid.columns, 255);
  EXPECT_FALSE(logged.pictures.empty());
  EXPECT_GT(logged.pictures.front(), 100);
}

// The later of two overlapping items takes its block; the earlier one's
// block goes back to the free space rather than spanning over it.
TEST(PageGrid, LaterItemTakesAnOverlappedBlock) {
  expTableGrid grid = Build(100, 100, {Item(0, {10, 10, 50, 50}), Item(1, {30, 30, 70, 70})});
  int placed[2] = {0, 0};
  // Item 1 spans two columns and two rows, as 50 is also a boundary, yet a single cell may carry
  // its number.
  for (const expGridCell& cell : grid.cells)
    if (cell.placedItem >= 0) ++placed[cell.placedItem];
  EXPECT_EQ(placed[0], 0);
  EXPECT_EQ(placed[1], 1);
}

// The boundaries 0, 10, 30, 40 give columns of 10, 20 and 10. A spacer row sets those widths
// first, and each later row opens with a cell of zero width that holds its height. The callback
// fills just the coloured cell; 0x0000FF is red and is written as #ff0000.
TEST(SlideTable, WritesSpacerRowAndSpanningCells) {
  expGridItem colour = Item(0, {10, 0, 30, 20});
  colour.plainColour = true;
  colour.colour = 0x0000FF;
  expTableGrid grid = Build(41, 21, {colour});
  expHtmlWriter out;
  ASSERT_EQ(expWriteSlideTable(out, grid, "TABLETOP.GIF",
                               [](expHtmlWriter& w, const expGridCell& cell, bool&) {
                                 return expWriteColourBlock(w, cell.width, cell.height, cell);
                               }),
            0);
  EXPECT_EQ(out.text(),
            "<TABLE WIDTH=\"41\" HEIGHT=\"21\" BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\">\r\n"
            "<TR>\r\n"
            "<TD WIDTH=\"0\" HEIGHT=\"0\"></TD>\r\n"
            "<TD WIDTH=\"10\" HEIGHT=\"0\"><IMG SRC=\"TABLETOP.GIF\" WIDTH=\"10\" HEIGHT=\"1\" BORDER=\"0\"></TD>\r\n"
            "<TD WIDTH=\"20\" HEIGHT=\"0\"><IMG SRC=\"TABLETOP.GIF\" WIDTH=\"20\" HEIGHT=\"1\" BORDER=\"0\"></TD>\r\n"
            "<TD WIDTH=\"10\" HEIGHT=\"0\"><IMG SRC=\"TABLETOP.GIF\" WIDTH=\"10\" HEIGHT=\"1\" BORDER=\"0\"></TD>\r\n"
            "</TR>\r\n"
            "<TR>\r\n"
            "<TD WIDTH=\"0\" HEIGHT=\"20\"></TD>\r\n"
            "<TD ROWSPAN=\"1\" COLSPAN=\"1\" WIDTH=\"10\" HEIGHT=\"20\"></TD>\r\n"
            "<TD ROWSPAN=\"1\" COLSPAN=\"1\" WIDTH=\"20\" HEIGHT=\"20\" BGCOLOR=#ff0000>"
            "<TABLE WIDTH=\"20\" HEIGHT=\"20\" BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\" BGCOLOR=#ff0000>"
            "<TD WIDTH=\"20\" HEIGHT=\"20\" BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\" BGCOLOR=#ff0000>"
            "</TD></TABLE></TD>\r\n"
            "<TD ROWSPAN=\"1\" COLSPAN=\"1\" WIDTH=\"10\" HEIGHT=\"20\"></TD>\r\n"
            "</TR>\r\n"
            "</TABLE>\r\n");
}

// Lays out the parsed table the way a browser does and checks that every
// row's cells, with the row spans from above, cover the columns exactly once.
void ExpectTableCoversGrid(const std::string& html, int columns, int rows) {
  htmlDocPtr doc = htmlReadMemory(html.data(), static_cast<int>(html.size()), "page.html", nullptr,
                                  HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
  ASSERT_NE(doc, nullptr);
  std::vector<xmlNodePtr> trs;
  std::vector<xmlNodePtr> stack = {xmlDocGetRootElement(doc)};
  while (!stack.empty()) {
    xmlNodePtr node = stack.back();
    stack.pop_back();
    // Children are pushed last to first, so they are popped in document order. The rows must be
    // collected in that order because their index is used as the row number below.
    for (xmlNodePtr child = node ? node->last : nullptr; child; child = child->prev)
      if (child->type == XML_ELEMENT_NODE) stack.push_back(child);
    if (node && xmlStrcasecmp(node->name, BAD_CAST "tr") == 0) trs.push_back(node);
  }
  // The spacer row adds one to the rows, and the zero-width cell that opens each row adds one to
  // the columns.
  ASSERT_EQ(static_cast<int>(trs.size()), rows + 1);
  const int width = columns + 1;
  std::vector<int> covered(static_cast<size_t>(rows + 1) * width, 0);
  // A missing span attribute counts as 1, as in HTML. The parser stores attribute names in lower
  // case, which is why they are looked up that way. xmlGetProp returns a copy that the caller
  // frees.
  auto number = [](xmlNodePtr td, const char* name) {
    xmlChar* value = xmlGetProp(td, BAD_CAST name);
    int n = value ? std::atoi(reinterpret_cast<const char*>(value)) : 1;
    xmlFree(value);
    return n;
  };
  for (int r = 0; r <= rows; ++r) {
    int c = 0;
    for (xmlNodePtr td = trs[static_cast<size_t>(r)]->children; td; td = td->next) {
      if (td->type != XML_ELEMENT_NODE || xmlStrcasecmp(td->name, BAD_CAST "td") != 0) continue;
      while (c < width && covered[static_cast<size_t>(r) * width + c]) ++c;
      int colSpan = number(td, "colspan"), rowSpan = number(td, "rowspan");
      ASSERT_GT(colSpan, 0);
      ASSERT_GT(rowSpan, 0);
      // Both limits are checked before the loops below index covered with them.
      ASSERT_LE(c + colSpan, width) << "row " << r;
      ASSERT_LE(r + rowSpan, rows + 1) << "row " << r;
      // Places are counted rather than flagged, so an overlap shows up as 2 and a hole as 0.
      for (int y = r; y < r + rowSpan; ++y)
        for (int x = c; x < c + colSpan; ++x) ++covered[static_cast<size_t>(y) * width + x];
      c += colSpan;
    }
  }
  for (size_t i = 0; i < covered.size(); ++i) ASSERT_EQ(covered[i], 1) << "cell " << i / width << "," << i % width;
  xmlFreeDoc(doc);
}

TEST(SlideTable, RandomLayoutsParseIntoWholeRows) {
  // The fixed seed gives the same layouts on every run, so a failing round can be repeated.
  std::mt19937 random(59);
  for (int round = 0; round < 60; ++round) {
    int width = 100 + static_cast<int>(random() % 700), height = 100 + static_cast<int>(random() % 500);
    // Every tenth round has 400 items, to push the grid towards its boundary limit; the others
    // have 0 to 24.
    int count = round % 10 == 9 ? 400 : static_cast<int>(random() % 25);
    std::vector<expGridItem> items;
    for (int i = 0; i < count; ++i) {
      // Items may start up to 30 units before the slide or just past its far edge, and about one
      // in five has no width and one in seven no height.
      int left = static_cast<int>(random() % (width + 60)) - 30;
      int top = static_cast<int>(random() % (height + 60)) - 30;
      int w = random() % 5 == 0 ? 0 : static_cast<int>(random() % (width / 2));
      int h = random() % 7 == 0 ? 0 : static_cast<int>(random() % (height / 2));
      items.push_back(Item(i, {left, top, left + w, top + h}, i));
    }
    expTableGrid grid = Build(width, height, items);
    expHtmlWriter out;
    ASSERT_EQ(expWriteSlideTable(out, grid, "TABLETOP.GIF", {}), 0);
    SCOPED_TRACE(round);
    ExpectTableCoversGrid(out.text(), grid.columns, grid.rows);
  }
}

}  // namespace
