// One chart of each 2D type word with titles, legend, labels and grids,
// drawn by the pixel goldens and recorded by the stream goldens alike.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "chart/chart.h"

struct GoldenChart {
  std::string name;
  uint16_t type;
  std::vector<std::vector<double>> values;
  std::function<void(chtChart*)> shape;
};

inline void GoldenFixY1(chtChart* chart, double minimum, double maximum) {
  chart->axes[1].autoMinimum = chart->axes[1].autoMaximum = 0;
  chart->axes[1].minimum = minimum;
  chart->axes[1].maximum = maximum;
}

inline void GoldenLegendAndGrid(chtChart* chart) {
  chart->legend.show = 1;
  chart->axes[0].majorGrid = 1;
  chart->axes[1].majorGrid = 1;
}

// The charts whose values live in the chart itself; the table reads a sheet.
inline const std::vector<GoldenChart>& GoldenCharts() {
  static const std::vector<GoldenChart> charts{
      {"area_stacked", 0x4003, {{10, 20, 15, 30}, {5, 10, 20, 10}, {8, 6, 4, 12}},
       [](chtChart* c) {
         GoldenLegendAndGrid(c);
         c->showDropLines = 1;
       }},
      {"combination", 0x0800, {{10, 20, 15, 30}, {25, 5, 20, 10}, {5, 10, 8, 12}},
       [](chtChart* c) {
         GoldenLegendAndGrid(c);
         c->showMarkers = 1;
         c->series->plotAs = 3;
         c->series->next->plotAs = 1;
         c->series->next->next->plotAs = 4;
       }},
      {"scatter", 6, {{1, 3, 4, 7, 9}, {2, 8, 5, 9, 4}, {1, 2, 2, 5, 3}},
       [](chtChart* c) {
         GoldenLegendAndGrid(c);
         c->alternateLayout = 1;
         c->showMarkers = 1;
         c->showSeriesLine = 1;
         c->blockSize = 20;
         c->labelsInFirstRow = 1;  // x runs over the point numbers
         chtRebuildSeries(c);
       }},
      {"scatter_shared_x", 6, {{1, 3, 4, 7, 9}, {2, 8, 5, 9, 4}, {1, 2, 2, 5, 3}},
       [](chtChart* c) {
         GoldenLegendAndGrid(c);
         c->alternateLayout = 1;
         c->showMarkers = 1;
         c->showSeriesLine = 1;
         c->blockSize = 20;
         chtRebuildSeries(c);  // row 0 holds the x values of both series
       }},
      {"bubble", 0x0406, {{1, 3, 5, 7}, {10, 30, 20, 40}, {1, 4, 2, 8}},
       [](chtChart* c) {
         GoldenLegendAndGrid(c);
         c->axes[3].labelsShown = 1;
       }},
      {"spider", 11, {{10, 5, 8, 3, 7}, {4, 9, 6, 8, 2}},
       [](chtChart* c) {
         GoldenLegendAndGrid(c);
         c->axes[1].labelsShown = 1;
       }},
      {"histogram", 10, {{1, 2, 2, 3, 3, 3, 4, 4, 5, 7, 8, 9}}, [](chtChart* c) { GoldenLegendAndGrid(c); }},
      {"high_low_close", 5, {{30, 35, 32, 40}, {10, 15, 20, 25}, {20, 25, 28, 30}},
       [](chtChart* c) { GoldenLegendAndGrid(c); }},
      {"high_low_open_close", 8, {{15, 20, 25, 28}, {30, 35, 32, 40}, {10, 15, 20, 25}, {20, 25, 28, 30}},
       [](chtChart* c) {
         GoldenLegendAndGrid(c);
         c->alternateLayout = 1;
         chtRebuildSeries(c);
       }},
      {"pie", 7, {{10}, {20}, {0}, {30}},
       [](chtChart* c) {
         c->legend.show = 1;
         c->explodeSegments = 1;
         c->explode[1] = 15;
       }},
      {"pie_ring", 7, {{10}, {20}, {15}, {30}},
       [](chtChart* c) {
         c->legend.show = 1;
         c->alternateLayout = 1;
         c->pieInnerRadius = 40;
         c->pieStartAngle = 90;
       }},
      {"bar_pictograph", 0x0202, {{10, 5}, {4, 8}},
       [](chtChart* c) {
         GoldenLegendAndGrid(c);
         GoldenFixY1(c, 0, 10);
       }},
  };
  return charts;
}

// A table over a sheet of the datasheet library: a label row, a label
// column, numbers and a text that starts with an apostrophe.
inline chtChart* GoldenTable(chtDocument* document) {
  uint32_t sheet = 0;
  if (chtNewDatasheet(document, &sheet) != CHT_OK) return nullptr;
  const char* columns[] = {"North", "South", "'East"};
  for (LONG c = 0; c < 3; ++c) chtSetCell(sheet, 0, c + 1, 0, columns[c]);
  for (LONG row = 1; row <= 4; ++row) {
    chtSetCell(sheet, row, 0, 0, ("Q" + std::to_string(row)).c_str());
    for (LONG c = 1; c <= 3; ++c) chtSetCell(sheet, row, c, 1000.5 * row + 25 * c, nullptr);
  }
  chtChart* chart = nullptr;
  if (chtNewChart(document, &chart, sheet) != CHT_OK) return nullptr;
  chart->type = 12;
  chart->labelsInFirstRow = chart->labelsInFirstColumn = 1;
  chart->table.frame = chart->table.labelRowLine = chart->table.labelColumnLine = 1;
  chart->table.rowLines = chart->table.columnLines = 1;
  const LONG range[4] = {0, 0, 3, 4};
  if (chtSetDataRange(chart, range) != CHT_OK || chtLoadData(chart) != CHT_OK) return nullptr;
  return chart;
}

// A 3D column chart turned to show its back wall, side wall and floor with
// thick edges, a goal band and the grid continued over the wall edges.
inline void ShapeWalls3D(chtChart* chart) {
  chart->rotation[0] = -15;
  chart->rotation[1] = 25;
  chart->gridOnWallEdges = 1;
  chart->axes[0].majorGrid = chart->axes[1].majorGrid = 1;
  chart->axes[1].goalBand = 1;
  chart->axes[1].autoGoalMinimum = chart->axes[1].autoGoalMaximum = 0;
  chart->axes[1].goalMinimum = 10;
  chart->axes[1].goalMaximum = 15;
}
