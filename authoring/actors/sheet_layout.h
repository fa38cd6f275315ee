// The attribute sheet's arithmetic without windows: where its push buttons
// go, and which sub-page a click on a tab's tool bar shows.
#pragma once

#include <platform/types.h>

#include <vector>

// The sheet's controls and commands.
constexpr UINT kSheetTabId = 4001;
constexpr UINT kSheetFirstToolCommand = 100;
constexpr UINT kSheetLastToolCommand = 109;
// The tool bar of a tab with sub-pages: its height, and its margin inside the page area.
constexpr int kSheetToolBarHeight = 32;
constexpr int kSheetToolBarMargin = 2;
// What a tool bar takes off the top of the page area.
constexpr int kSheetToolBarBand = 34;

// One row of `count` push buttons under the tab control: 20 high at
// tabBottom + 3, each (clientWidth - 8) / count wide, the first at x = 3 and
// each next one its width + 3 further.
std::vector<RECT> bxSheetButtonRow(int clientWidth, int tabBottom, int count);

// A click on tool-bar command `command` (at `index` on its bar) of a tab
// whose checked command is `current` (0 none).
struct bxSubPageChoice {
  LONG current;  // the checked command afterwards, 0 none
  LONG subPage;  // the sub-page to show: 0 the default, n the page of button n
};
bxSubPageChoice bxChooseSubPage(LONG current, LONG command, int index);
