// Turns bytes into a small slide (names, item rectangles, colours, click
// regions, addresses, copied file names) and writes its static page: the
// page table must cover its grid exactly, and no copy may land outside the
// output directory.
#include "scratch_file.h"
#include "webexport/export_files.h"
#include "webexport/image_map.h"
#include "webexport/page_grid.h"
#include "webexport/page_names.h"
#include "webexport/page_parts.h"
#include "webexport/slide_table.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Hands out the input in order through one cursor, and gives zeros and empty texts once it is
// spent. Each read depends on all reads before it, so adding or moving one changes what an
// existing input means.
class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  int value(int range) { return static_cast<int>((byte() << 8 | byte()) % range); }
  std::string text() {
    size_t length = byte() % 24;
    std::string out;
    while (length-- && !empty()) out += static_cast<char>(byte());
    return out;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// The table of a grid, laid out as a browser does: each row's cells and the
// row spans from above must cover every column once.
void CheckTable(const expTableGrid& grid) {
  // One counter per grid position, row after row: position (y, x) is at y * columns + x.
  std::vector<int> covered(static_cast<size_t>(grid.rows) * grid.columns, 0);
  for (int r = 0; r < grid.rows; ++r)
    for (int c = 0; c < grid.columns; ++c) {
      const expGridCell& cell = grid.at(r, c);
      // A zero span marks a position that writes no cell of its own and must be covered by a
      // neighbour.
      if (cell.rowSpan == 0 || cell.colSpan == 0) continue;
      for (int y = r; y < r + cell.rowSpan; ++y)
        for (int x = c; x < c + cell.colSpan; ++x) {
          // The bounds are tested before the counter is touched, so a span that runs off the grid
          // aborts and never indexes past the vector.
          if (y >= grid.rows || x >= grid.columns) std::abort();
          ++covered[static_cast<size_t>(y) * grid.columns + x];
        }
    }
  // A 0 is a hole and a 2 an overlap. In a 2 by 2 grid, a cell two rows high at (0, 0) with single
  // cells at (0, 1) and (1, 1) leaves all four at 1.
  for (int n : covered)
    if (n != 1) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  std::vector<std::string> names;
  // There is at least one name, possibly empty, which the use of names[0] for the title relies on.
  for (int i = 1 + in.byte() % 4; i > 0; --i) names.push_back(in.text());
  std::vector<std::string> pages = expSlideBaseNames(names, in.byte() & 1 ? "St" : "");

  int width = 1 + in.value(1200), height = 1 + in.value(900);
  std::vector<expGridItem> items;
  for (int i = in.byte() % 40; i > 0 && !in.empty(); --i) {
    expGridItem item;
    item.bounds.left = in.value(1400) - 100;
    item.bounds.top = in.value(1100) - 100;
    // The width runs from -50 to 1349, so rectangles may be inverted, empty or wider than the
    // page, and the grid builder has to cope with them.
    item.bounds.right = item.bounds.left + in.value(1400) - 50;
    item.bounds.bottom = item.bounds.top + in.value(1100) - 50;
    // Taken before the push, so it is the item's own index in the vector.
    item.placedItem = static_cast<int32_t>(items.size());
    item.plainColour = in.byte() & 1;
    item.colour = static_cast<COLORREF>(in.byte() << 16 | in.byte() << 8 | in.byte());
    items.push_back(item);
  }
  expTableGrid grid;
  // A grid the builder refuses ends the input without counting as a failure.
  if (expBuildPageGrid(grid, width, height, items) != 0) return 0;
  expPlaceItemsOnGrid(grid, items, {});
  CheckTable(grid);

  expHtmlWriter out;
  expPageHead head;
  head.title = names[0];
  head.refreshSeconds = expRefreshSeconds(in.value(60000));
  head.refreshPage = pages.back() + ".html";
  expNavigation nav;
  nav.pageCount = static_cast<int>(pages.size());
  nav.pageWidth = width;
  // Page numbers start at 1, so page 1 is pages[0]. The lambda holds pages by reference, so the
  // vector must stay alive and unchanged while nav is used.
  nav.pageFile = [&](int n) { return pages[static_cast<size_t>(n - 1)] + ".html"; };
  expWritePageHead(out, head, &nav);
  std::vector<expClickRegion> regions(in.byte() % 4);
  for (expClickRegion& region : regions) {
    region.kind = in.byte() % 3;
    region.rect = {in.value(500), in.value(500), in.value(500), in.value(500)};
    // Zero to four points, whatever the region's kind, so outlines with too few corners occur too.
    for (int p = in.byte() % 5; p > 0; --p) region.points.push_back({in.value(500), in.value(500)});
    region.href = expAddressHref(in.text());
  }
  // The callback takes two more values from the input each time it runs, so the number of calls
  // decides what the names read afterwards contain.
  expWriteSlideTable(out, grid, "TABLETOP.GIF", [&](expHtmlWriter& w, const expGridCell& cell, bool&) {
    return expWriteImageMap(w, expMapName("Item.gif"), regions, cell.width, cell.height, in.value(300), in.value(300));
  });

  // Copies named by the input stay inside the output directory.
  static const fs::path root = fuzz_scratch::Path("web_page");
  fs::remove_all(root);
  fs::create_directories(root / "out");
  std::string sourceName = in.text();
  std::string subFolder = in.text();
  std::ofstream(root / "source.bin") << "x";
  auto win = [](const fs::path& p) {
    std::string text = "C:" + p.string();
    for (char& c : text)
      if (c == '/') c = '\\';
    return text;
  };
  expExportSettings settings{};
  expOutputFiles files(settings, win(root / "out"));
  LONG copied = 0, status = 0;
  std::string copiedName;
  // The source's own name comes from the input, as a "\Files" entry's would.
  fs::path source = root / "source.bin";
  // Going through "source.bin\..\" makes the input's text the file name, and such a file may not
  // exist. The second copy names the real source, so there only the sub-folder is left to the
  // input.
  files.expCopyToOutput(win(source) + "\\..\\" + sourceName, subFolder, &copied, &status, &copiedName);
  files.expCopyToOutput(win(source), subFolder, &copied, &status, &copiedName);
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    fs::path relative = entry.path().lexically_relative(root);
    // The first part of the relative path decides: out\a\b passes, while a new name directly under
    // root aborts.
    if (relative != "out" && relative != "source.bin" && *relative.begin() != "out") std::abort();
  }
  fs::remove_all(root);
  return 0;
}
