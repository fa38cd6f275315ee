// The chart dialogs on the real engine and datasheet, headless: a
// presentation whose first slide holds a chart item over a small sheet, the
// dialog controls the program registers at start-up, stored chart formats
// written through the engine's save, and a folder tree of formats.
#pragma once

#include "objects/tests/engine_fixture.h"

#include <qnden50/charts.h>

#include <filesystem>
#include <functional>
#include <string>

class bxCChartPropertiesSheet;
class bxCChartPage;

class ChartsFixture : public EngineFixture {
 protected:
  void SetUp() override;

  // A chart item on the slide, 3 inches square, over a sheet of `series`
  // rows of `values` numbers each.
  qxObject* AddChart(int series = 3, int values = 4);
  static int ChartType(qxObject* chart);
  static void SetType(qxObject* chart, int type);
  // One chart-wide field of the chart, read or written alone.
  static LONG ChartField(qxObject* chart, int field);
  static void SetChartField(qxObject* chart, int field, LONG value);
  // Writes the chart's format as a stored format file (the engine's save of
  // a chart format); its path as the engine takes it.
  std::string SaveFormat(qxObject* chart, const std::filesystem::path& file);
  // The number of chart formats the presentation holds.
  int FormatCount();
  // A pictograph of the presentation made from `items` filled rectangles on
  // the slide, side by side, each 1 by 2 inches upright or 2 by 1 lying.
  qxObject* AddPictograph(const char* name, bool horizontal, int items = 1);
  // A folder of the test's own, empty.
  static std::filesystem::path Folder(const char* name);
  // The window saved as a picture and compared with its reviewed golden
  // one; "0" when they agree (QND_UPDATE_GOLDEN=1 writes the golden).
  static std::string Golden(HWND window, const std::string& name);
  // The same for what the screen shows over the window and the popup
  // beside it (a dropped list), the smallest rectangle holding both.
  static std::string ScreenGolden(HWND window, HWND popup, const std::string& name);

  // Chart Properties on the chart, showing the page of the slot while the
  // body runs; then cancelled.
  void RunSheetOn(qxObject* chart, int slot, const std::function<void(bxCChartPropertiesSheet&, bxCChartPage&)>& body);

  DWORD sheet = 0;
};
