#include "actors/sheet_layout.h"

std::vector<RECT> bxSheetButtonRow(int clientWidth, int tabBottom, int count) {
  std::vector<RECT> row;
  if (count <= 0) return row;
  const int width = (clientWidth - 8) / count;
  const int top = tabBottom + 3;
  for (int i = 0, x = 3; i < count; ++i, x += width + 3) row.push_back(RECT{x, top, x + width, top + 20});
  return row;
}

bxSubPageChoice bxChooseSubPage(LONG current, LONG command, int index) {
  // The checked button clicked again goes back to the tab's default page.
  if (command == current) return {0, 0};
  return {command, index + 1};
}
