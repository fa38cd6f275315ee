// The chart engine's records: charts with every setting, their series, axes,
// legend and table settings, and the document that owns them.
#pragma once

#include <platform/types.h>

#include <cstdint>
#include <memory>
#include <string>

#include "chart/cht_ops.h"
#include "chart/cht_pairs.h"

class chtGroup;
struct chtChart;

// Base types (low byte of the type word) and type flags.
enum : uint16_t {
  CHT_COLUMN = 1,
  CHT_BAR = 2,
  CHT_AREA = 3,
  CHT_LINE = 4,
  CHT_HLC = 5,
  CHT_SCATTER = 6,
  CHT_PIE = 7,
  CHT_HLOC = 8,
  CHT_NONE = 9,
  CHT_HISTOGRAM = 10,
  CHT_SPIDER = 11,
  CHT_TABLE = 12,
  CHT_PICTOGRAPH = 0x0200,
  CHT_BUBBLE = 0x0400,
  CHT_COMBINATION = 0x0800,
  CHT_STEPPED = 0x1000,
  CHT_DEPTH_SERIES = 0x2000,
  CHT_STACKED = 0x4000,
  CHT_3D = 0x8000,
};
typedef uint16_t chtChartType;

inline int chtBaseType(unsigned type) { return static_cast<int>(type & 0xFF); }

struct chtTextAttrs {
  uint32_t color;
  int16_t size;
  char face[32];
  uint32_t style;  // bit 0 underline, bit 1 italic, bit 2 bold
};

struct chtNumberFormat {
  int16_t decimals;
  int16_t currencyDecimals;
  int16_t currencyPosition;
  uint8_t negativeFormat;
  uint8_t negativeCurrencyFormat;
  uint8_t leadingZero;
  uint8_t switchA, switchB, switchC, switchD;
  uint8_t isCurrency;
  uint8_t isPercent;
  double auxValue;
  char decimalSymbol[2];
  char groupingSymbol[2];
  char currencySymbol[8];
};

struct chtAxis {
  char title[50];
  chtTextAttrs titleAttrs;
  chtTextAttrs labelAttrs;
  int16_t divisions;
  int16_t minorDivisions;
  chtNumberFormat format;
  uint8_t titleShown, labelsShown, labelsPerpendicular, ticksInside, ticksOutside, majorGrid, minorGrid;
  uint8_t autoMinimum, autoMaximum, autoDivisions, autoMinorDivisions;
  uint8_t goalBand, autoGoalMinimum, autoGoalMaximum, zeroLine;
  double minimum, maximum, range;
  double scaleMinimum, scaleMaximum, scaleRange;
  double goalMinimum, goalMaximum, goalRange;
  int32_t labelWidth, labelHeight, titleWidth, titleHeight;
};

struct chtLegendFrame {
  int32_t left, top, right, bottom, columns, rows, across, doesNotFit;
};

struct chtLegend {
  uint8_t show;
  uint8_t showBox;
  uint8_t roundedBox;
  int16_t maxLines;
  int32_t anchor[2];
  uint8_t position;
  chtTextAttrs attrs;
  int32_t entryWidth, rowHeight;
  int32_t layoutScratch[2];
  chtLegendFrame layoutFrame;
};

struct chtSeries {
  chtSeries* next = nullptr;
  uint16_t plotAs = 1;
  uint8_t axis = 1;
  uint8_t optionA = 0;
  uint8_t optionB = 0;
  double value = 0;
  int16_t pictTop = 0;
  int16_t pictScale = 1024;
  uint32_t pictograph = 0;
  int32_t number = 0;
  double minimum = 0, maximum = 0;
  std::string name;
  int32_t legendWidth = 0;
  uint8_t optionC = 0;

  explicit chtSeries(const char* seriesName = nullptr) : name(seriesName ? seriesName : "") {}
  static void* operator new(size_t size);
  static void operator delete(void* block);
};

struct chtTableBlock {
  chtNumberFormat format;
  uint8_t switch105, labelRowLine, rowLines, labelColumnLine, columnLines, frame;
  int32_t pairA[2];
  int32_t pairB[2];
  chtTextAttrs rowAttrs, columnAttrs, cellAttrs;
};

struct chtValueMapping {
  int32_t y1Base, y2Base;
  double y1Min, y2Min, y1Max, y2Max;
  double y1Scale, y2Scale;
  int32_t plottedSeries;
};

struct chtBox {
  int32_t x0, y0, z0, x1, y1, z1;
};

// The chart's links and bookkeeping ahead of its settings.
struct chtChartHead {
  chtDocument* owner;
  void* updateBuffer;
  uint32_t userData;
  uint8_t itemOwned;
  uint8_t plotEnabled;
  chtBox frameBox;
  chtBox plotBox;
  chtChart* next;
  chtChart* previous;
  uint32_t dataStale;
  // Numbers that exist only while a file is written or read: the chart's id
  // and the id of the datasheet it names, and the mark of charts to save.
  uint16_t chartId;
  uint16_t sheetId;
  uint8_t saveMark;
};

// The settings block from the type word up to the axes, copied whole by
// the format copies.
struct chtChartSettings {
  chtChartType type;
  int32_t tickLength;
  uint8_t chartDepth, segmentDepth, interSeries, interColumnX, interColumnZ, lineThickness, blockSize, bubbleSize;
  int16_t pieStartAngle;
  uint8_t pieInnerRadius;
  uint8_t explode[50];
  uint8_t pieInclination, pieThickness;
  uint8_t cumulative, percent100, oblique;
  uint8_t showBackWall, showFloor, showSideWalls;
  uint8_t gridOnWallEdges, switch76;
  uint8_t mainTitleShown, subtitleShown, footnoteShown;
  uint8_t gridOnTop, pieLabelsInside, explodeSegments, switch64;
  int16_t areaFill, attr111;
  uint8_t binRound, binIncludeBelow, binIncludeAbove;
  int32_t wallThickness[3];
  int16_t rotation[3];
  int32_t viewDistance;
  int8_t obliqueX, obliqueY;
  uint8_t viewQuadrant;
  uint8_t prismCorners;
  uint8_t alternateLayout;
  uint8_t heightPercent;
  uint8_t attr133;
  int32_t attr134[2];
  uint8_t attr135;
  int32_t attr136[2];
  uint8_t ringPerPoint, pieLabelContent, showMarkers, showSeriesLine, showDropLines, showValueLines, centredPoints,
      attr144;
};

struct chtBuildSettings {
  uint8_t firstSweep, secondSweep, stepMode, firstSweepOrder, secondSweepOrder;
  int32_t gridRows, gridColumns;
  int32_t* grid;  // coverage per cell, bxNewPtrN
  int32_t sweep[4];
};

struct chtGroupDeleter {
  void operator()(chtGroup* group) const;
};
using chtGroupPtr = std::unique_ptr<chtGroup, chtGroupDeleter>;

struct chtChart : chtChartHead, chtChartSettings {
  chtAxis axes[4];  // X, Y1, Y2, Z
  chtLegend legend;
  int32_t viewMatrix[9];
  int32_t baseMatrix[9];
  int32_t rangeSeries, rangePoints;
  int32_t seriesCount, pointCount;
  chtSeries* series;
  char title[50];
  chtTextAttrs titleAttrs;
  char subtitle[50];
  chtTextAttrs subtitleAttrs;
  char footnote[50];
  chtTextAttrs footnoteAttrs;
  chtTextAttrs otherAttrs;
  uint8_t transpose, labelsInFirstRow, labelsInFirstColumn;
  uint8_t visibleWalls[6];  // z0, z1, y0, y1, x0, x1
  chtBuildSettings build;
  double* values;  // bxNewPtrN
  int32_t labelCount;
  int32_t* bins;  // bxNewPtrN
  int32_t binColumns, binRows;
  int32_t origin[3];
  int32_t projectScaleX, projectScaleY;
  chtBox workBox;
  chtBox innerPlotBox;
  int16_t pictTop, pictScale;
  chtGroupPtr titles, legendGroup, backdrop, labels, plot, previousPlot;
  uint32_t datasheet;
  uint32_t hostValue;
  int16_t plotRange[4];  // left column, top row, right column, bottom row
  chtTableBlock table;
  chtValueMapping valueMapping;
  // The chart record (qxChart) whose element styles the chart draws with.
  void* hostRecord = nullptr;

  // Every setting at its default; with `withSeries` one unnamed series.
  chtChart(chtDocument* document, bool withSeries);
  ~chtChart();
  chtChart(const chtChart&) = delete;
  chtChart& operator=(const chtChart&) = delete;

  static void* operator new(size_t size);
  static void operator delete(void* block);
};

struct chtDocument {
  chtChart* charts = nullptr;
  chtChart* formatCharts = nullptr;
  chtPairArray datasheets;
  chtOperations operations{};

  void Init();
  void Destroy();
  void Clear();
  LONG AddChart(chtChart* chart, LONG second);
  LONG RemoveChart(chtChart* chart, LONG second);
  void SetHostValue(uint32_t value);
  LONG IndexOfDatasheet(uint32_t sheet) const;
};

// Number formats read the [Intl] settings of WIN.INI each time one is made.
void chtInitNumberFormat(chtNumberFormat& format);
void chtAxisSetDefaults(chtAxis& axis, int index);
void chtFreeSeriesList(chtSeries* first);
void chtFreeGroups(chtChart* chart);
