// The chart engine's flat interface: charts and documents, attributes,
// datasheets, series, scaling, the build and the drawing passes.
#pragma once

#include <platform/types.h>

#include <cstdint>

#include "chart/cht_model.h"

// Chart engine results.
enum : LONG {
  CHT_OK = 0,
  CHT_BAD_ARGUMENT = 2,
  CHT_TOO_SMALL = 3,
  CHT_NO_MEMORY = 4,
  CHT_NO_RENDERER = 5,
  CHT_TOO_LONG = 6,
  CHT_NO_UPDATES = 8,
  CHT_SAVE_FAILED = 9,
  CHT_NOT_ENOUGH_DATA = 10,
  CHT_ZERO_RANGE = 11,
};

// Pass flags of the drawing passes.
enum : WORD {
  CHT_PASS_FRAME = 1,
  CHT_PASS_PLOT = 2,
  CHT_PASS_PLOT_ONLY = 4,
  CHT_PASS_NO_OVERLAY = 8,
};

// Build position of the finished chart.
constexpr LONG CHT_BUILD_FINISHED = 0x20000;

extern "C" {

// Pools, sine table, start-up.
#define CHT_POOL_DECLARE(n)            \
  void* chtPoolAlloc##n(size_t size); \
  void chtPoolFree##n(void* block);
CHT_POOL_DECLARE(0)
CHT_POOL_DECLARE(1)
CHT_POOL_DECLARE(2)
CHT_POOL_DECLARE(3)
CHT_POOL_DECLARE(4)
CHT_POOL_DECLARE(5)
CHT_POOL_DECLARE(6)
CHT_POOL_DECLARE(7)
CHT_POOL_DECLARE(8)
CHT_POOL_DECLARE(9)
CHT_POOL_DECLARE(10)
#undef CHT_POOL_DECLARE
LONG chtSin(LONG degrees);
LONG chtCos(LONG degrees);

// Charts and documents.
LONG chtNewChart(chtDocument* document, chtChart** outChart, uint32_t datasheet);
LONG chtDuplicate(chtChart** outChart, chtChart* source);
LONG chtDelete(chtDocument* document, chtChart* chart);
LONG chtNewFormat(chtDocument* document, chtChart** outChart);
LONG chtNewFormatFrom(chtChart** outChart, chtChart* source);
LONG chtDeleteFormat(chtDocument* document, chtChart* chart);
LONG chtMergeDocuments(chtDocument* target, chtDocument* source);
LONG chtCopyFormat(chtChart* target, chtChart* source);
LONG chtSetItemOwned(chtChart* chart, LONG value);
LONG chtSetUserData(chtChart* chart, uint32_t value);
LONG chtGetUserData(chtChart* chart, uint32_t* out);
chtDocument* chtOwner(chtChart* chart);
chtChart* chtNextChart(chtChart* chart);
LONG chtRescale(chtChart* chart, LONG factor);
LONG chtCheckChart(chtChart* chart);
chtSeries* chtSeriesAt(chtChart* chart, LONG index);
chtTextAttrs* chtTextAttrsOf(chtChart* chart, uint32_t elementId);
void chtGetBuildValues(const chtChart* chart, int32_t* out);
void chtGetPlotRange(const chtChart* chart, LONG* out);

// Attributes.
LONG chtSetAttr(chtChart* chart, LONG code, LONG selector, const void* buffer, LONG size);
LONG chtGetAttr(chtChart* chart, LONG code, LONG selector, void* buffer, LONG size);

// Datasheets.
LONG chtNewDatasheet(chtDocument* document, uint32_t* outSheet);
LONG chtLoadDatasheet(chtDocument* document, uint32_t* outSheet, LPCSTR path, LONG stream);
LONG chtSaveDatasheet(uint32_t sheet, LPCSTR path, LONG stream);
LONG chtDeleteDatasheet(chtDocument* document, uint32_t sheet);
LONG chtRegisterDatasheet(chtDocument* document, uint32_t sheet);
LONG chtForgetDatasheet(chtDocument* document, uint32_t sheet);
uint32_t chtFirstDatasheet(chtDocument* document);
uint32_t chtNextDatasheet(chtDocument* document, uint32_t sheet);
LONG chtGetDatasheetName(uint32_t sheet, LPSTR buffer, LONG size);
LONG chtSetDatasheetName(uint32_t sheet, LPCSTR text, LONG length);
chtDocument* chtDatasheetOwner(uint32_t sheet);
LONG chtCountDatasheetUsers(chtDocument* document, uint32_t sheet);
LONG chtPurgeUnusedDatasheets(chtDocument* document);
LONG chtHasUnusedDatasheet(chtDocument* document);
LONG chtSetCell(uint32_t sheet, LONG row, LONG column, double value, LPCSTR text);
LONG chtSetChartDatasheet(uint32_t sheet, chtChart* chart);
LONG chtGetChartDatasheet(chtChart* chart, uint32_t* outSheet);
LONG chtSetDataRange(chtChart* chart, const LONG* range);
LONG chtEditDatasheet(chtDocument* document, uint32_t sheet, HWND hostWindow, chtChart* chart, LONG editExisting,
                      LONG* outCreateChart);
void chtOnDatasheetChanged(uint32_t document, uint32_t sheet);
void chtReplotUsers(chtDocument* document, uint32_t sheet, chtChart* except);
LONG chtCategoryLabel(chtChart* chart, LONG index, LPSTR buffer, LONG size);

// Series data.
LONG chtLoadDatasheetData(chtChart* chart);
LONG chtLoadData(chtChart* chart);
LONG chtRebuildSeries(chtChart* chart);
LONG chtRefreshSeries(chtChart* chart);
LONG chtSeriesRange(chtChart* chart, chtSeries* series, LONG firstLine, LONG type);
LONG chtSetSeriesAxis(chtChart* chart, chtSeries* series, LONG index, LONG axis);
LONG chtSetSeriesType(chtChart* chart, chtSeries* series, LONG index, LONG type);
LONG chtApplyFormat(chtChart* source, chtChart* target, LONG copyFlags);
LONG chtApplyFormatBody(chtChart* target, chtChart* source, LONG copyFlags);
LONG chtReplacePictograph(chtDocument* document, uint32_t old, uint32_t replacement, LONG notify);
LONG chtUsesPictograph(chtDocument* document, uint32_t pictograph);
LONG chtNeedsPictograph(chtChart* chart);
LONG chtSetMissingPictographs(chtChart* chart, uint32_t pictograph);

// Values and axis scale.
LONG chtGetValue(const chtChart* chart, double* out, LONG line, LONG point);
LONG chtMaxOfValues(const chtChart* chart, double* out);
LONG chtMinOfValues(const chtChart* chart, double* out);
LONG chtSeriesMinimum(const chtChart* chart, double* out, LONG line);
LONG chtSeriesMaximum(const chtChart* chart, double* out, LONG line);
LONG chtMaxPositiveStack(const chtChart* chart, double* out);
LONG chtMinNegativeStack(const chtChart* chart, double* out);
LONG chtAutoScaleAxis(chtChart* chart, LONG axis, LONG storeDivisions);
int16_t chtNiceRange(double* lo, double* hi, LONG roundLoDown, LONG roundHiUp);
LONG chtStepRange(double* loOut, double* hiOut, double lo, double hi, double step, LONG roundLoDown, LONG roundHiUp);
LONG chtMapValueAxes(chtChart* chart, const chtBox* box, LONG typeWord);
LONG chtCountPlottedSeries(chtChart* chart, LONG typeWord);

// Autoscale and histogram.
LONG chtAutoscale(chtChart* chart, const chtBox* frameBox);
LONG chtBuildHistogram(chtChart* chart, LONG flat);
void chtUpdateRanges(chtChart* chart);

// Axis labels: which axes a type labels, their texts, measuring and margins.
BOOL chtAxisLabelsAllowed(const chtChart* chart, LONG axis);
BOOL chtAxisTitleAllowed(const chtChart* chart, LONG axis);
BOOL chtAxisLabelsShown(const chtAxis* axis);
BOOL chtAxisTicksOutside(const chtAxis* axis);
LONG chtAxisLabelCount(const chtChart* chart, LONG axis);
LONG chtAxisLabelText(chtChart* chart, LONG axis, LONG index, LPSTR buffer, LONG size, LONG forLegend);
BOOL chtLabelsOverlap(const chtAxis* axis, LONG x0, LONG y0, LONG x1, LONG y1);
LONG chtMeasureAxisLabels(chtChart* chart, LONG axis, int32_t* widthOut, int32_t* heightOut);
LONG chtMeasureAxes(chtChart* chart);
LONG chtMargins2D(chtChart* chart);
LONG chtMargins3DOblique(chtChart* chart);
// The room one axis's labels need across and along it in a 3D box.
LONG chtAxisMargin3D(const chtChart* chart, LONG axis, LONG* across, LONG* along);

// Legend fitting: column widths (an engine-wide table of 30), total width,
// and the frame the legend takes inside the area it is given.
const int32_t* chtLegendColumnWidths(chtChart* chart, LONG columns);
LONG chtLegendWidth(const chtLegend* legend, const chtChart* chart, LONG columns);
void chtFitLegendAcross(chtChart* chart, chtLegendFrame* frame, LONG width, LONG maxHeight);
LONG chtFitLegend(chtChart* chart, chtLegendFrame* frame);

// Moves left and right inwards by dx, top and bottom by dy.
LONG chtInsetRect(int32_t* rect, LONG dx, LONG dy);
// The same for the three pairs of a 3D box, z inwards by dz.
LONG chtInsetBox(chtBox* box, LONG dx, LONG dy, LONG dz);

// The zero position between a and b when the axis draws its zero line.
BOOL chtZeroPosition(const chtAxis* axis, LONG a, LONG b, LONG* out);

// Number text in a chart number format; 6 when it does not fit `size`.
LONG chtFormatNumber(const chtNumberFormat* format, double value, LPSTR out, LONG size, LONG* lengthOut);

// Build, view and projection.
LONG chtSetScale(chtChart* chart, const chtBox* frameBox);
LONG chtSetFrame(chtChart* chart, const chtBox* frameBox);
LONG chtLayoutChart(chtChart* chart, const chtBox* frameBox, LONG buildPosition);
LONG chtBuildSeriesPlot(chtChart* chart, LONG buildPosition);
LONG chtFindVisibleWalls(chtChart* chart);
LONG chtInsetPlotBox(chtChart* chart);
void chtComputeViewMatrix(chtChart* chart);
void chtRotateVectors(const int32_t* in, int32_t* out, LONG count, LONG a, LONG b, LONG c);
void chtProject(const chtChart* chart, const int32_t* in, int32_t* out3D, int32_t* out2D, LONG count, LONG divide,
                LONG depthKey);
// The wire preview of the 3D view; `view` holds three 32-bit angles, or the
// two oblique offsets in its first and fifth bytes.
void chtDrawViewPreview(HDC hdc, const RECT* rect, const void* view, LONG ignored, LONG oblique, chtChart* chart);
void chtFreeUpdateState(chtChart* chart);
LONG chtElementState(chtChart* chart, uint32_t hostId);
BOOL chtIsElementSettled(chtChart* chart, uint32_t hostId);

// Update regions between two build positions, in chart units.
LONG chtCollectUpdates(chtChart* chart);
LONG chtCollectUpdatesBody(chtChart* chart);
LONG chtUpdateRegion(chtChart* chart, HRGN region, const RECT* deviceRect, const LONG* dataBox);
LONG chtAddUpdateRect(chtChart* chart, const int32_t* rect);
LONG chtAddPolygonRegions(chtChart* chart, const int32_t* newPoints, const int32_t* oldPoints, LONG count,
                          BOOL threeD, BOOL open);
// Copies up to `capacity` update rectangles out and answers how many there are.
LONG chtGetUpdateRects(const chtChart* chart, int32_t* rects, LONG capacity);
BOOL chtIsEmptyRect(const int32_t* rect);
BOOL chtIntersectRect(int32_t* out, const int32_t* a, const int32_t* b);
void chtGrowRect(int32_t* rect, LONG x, LONG y, LONG continued);
void chtGrowRectSquare(int32_t* rect, LONG x, LONG y, LONG continued, LONG half);

// Build sequence cells.
LONG chtCellInterval(chtChart* chart, int32_t* out, LONG series, LONG point);
LONG chtCellCoverage(const chtChart* chart, LONG series, LONG point);
LONG chtComputeCoverage(chtChart* chart, LONG position);
void chtSetCellCoverage(chtChart* chart, LONG series, LONG point, LONG value);
// Appends `step` unless the list holds it already or is full.
void chtAddUniqueStep(int32_t* list, LONG* count, LONG capacity, int32_t step);
// The distinct positions at which a step-by-step build pauses; how many were written.
LONG chtListBuildSteps(chtChart* chart, int32_t* list, LONG capacity);

// Drawing passes.
LONG chtDrawPass(chtChart* chart, HDC target, const RECT* deviceRect, WORD passFlags, const LONG* dataRect);
LONG chtDrawGroups(chtChart* chart, HDC target, WORD passFlags);
LONG chtBuild(chtChart* chart, LONG position);
LONG chtRebuildPlot(chtChart* chart, LONG position);
LONG chtEmit(chtChart* chart);
LONG chtEmitGroups(chtChart* chart);

}  // extern "C"

// The chart engine's module initialiser and the module that holds its strings.
LONG chtModuleInit(HINSTANCE instance, DWORD reason, LPVOID reserved);
HINSTANCE chtInstance();
