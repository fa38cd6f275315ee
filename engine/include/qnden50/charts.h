// The chart entry points of the object model: a chart item's (or chart
// record's) titles, axes, number formats and grid read and written through
// the chart engine's attributes, its element styles, its formatting copied
// from another chart, and the chart drawn into a device context.
#pragma once

#include <platform/afx/string.h>
#include <platform/types.h>
#include <qnden50/export.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>

struct qxPage;
struct qxPictograph;
class CWnd;

// Element mask bits of the axis record (#305, #306).
enum : DWORD {
  qxChartAxisX = 0x10,
  qxChartAxisY1 = 0x20,
  qxChartAxisY2 = 0x40,
  qxChartAxisZ = 0x80,
  qxChartMainTitle = 0x1000,
  qxChartSubtitle = 0x2000,
  qxChartFootnote = 0x4000,
};

// The records' numbers are packed on 2-byte boundaries; their texts, string
// objects that the caller constructs and the engine assigns, follow at the
// string's own alignment.
#pragma pack(push, 2)

// Axis record (#305, #306): an element mask, the all-fields switch and one
// state per row; rows 1 to 17, 20 and 21 apply to axes only, rows 18 and
// 19 (the shown switch and the title) to every element.
struct qxChartAxisFields {
  DWORD mask;
  LONG reserved;
  LONG all;
  WORD states[21];
  LONG reserved2;
  LONG majorGrid;           // 1: attribute 28
  LONG autoDivisions;       // 2: 32
  LONG divisions;           // 3: 30, a 16-bit number
  LONG minorGrid;           // 4: 29
  LONG autoMinorDivisions;  // 5: 33
  LONG minorDivisions;      // 6: 31, a 16-bit number
  LONG ticksInside;         // 7: 26
  LONG ticksOutside;        // 8: 27
  LONG autoMinimum;         // 9: 39
  double minimum;           // 10: 41
  LONG autoMaximum;         // 11: 40
  double maximum;           // 12: 42
  LONG goalBand;            // 13: 34
  LONG autoGoalMinimum;     // 14: 35
  double goalMinimum;       // 15: 37
  LONG autoGoalMaximum;     // 16: 36
  double goalMaximum;       // 17: 38
  LONG titleShown;          // 18: 69, 70 or 71 for the titles, 23 for axes
  LONG labelsShown;         // 20: 24
  LONG labelsPerpendicular; // 21: 25
  LONG reserved3;
};

// Text record (#303, #304): the font of the selected elements.
struct qxChartTextFields {
  DWORD mask;
  LONG reserved;
  LONG all;
  WORD states[6];
  LONG reserved2;
  LONG size;       // 1: 124, a 16-bit number
  LONG bold;       // 2: 128
  LONG italic;     // 3: 127
  LONG underline;  // 4: 126
  LONG reserved3;
};

// Number-format record (#307, #308).
struct qxChartFormatFields {
  DWORD mask;
  LONG reserved;
  LONG all;
  WORD states[10];
  LONG reserved2;
  LONG decimals;              // 1: 7, a 16-bit number
  LONG kind;                  // 2: 0 plain, 1 attribute 10, 2 attribute 11
  LONG value3;                // 3: 9, a 16-bit number
  LONG value4;                // 4: 8, a 16-bit number
  LONG value5;                // 5: 15, a 16-bit number
  LONG value6;                // 6: 16, a 16-bit number
  LONG value7;                // 7: 17
  LONG reserved3;
};

// Grid record (#311, #312), chart-wide.
struct qxChartGridAttrs {
  LONG reserved;
  LONG all;
  WORD states[7];
  LONG reserved2;
  LONG switches[5];  // 1 to 5: attributes 102, 106, 103, 107, 104
  BYTE block6[8];    // 6: 108
  BYTE block7[8];    // 7: 109
};

// Chart-wide record (#301, #302): fields 0 to 50 in `values` (attributes
// 1, 129, 130, 78, 51, 50, 52 to 57, 59, 62, 58, 61, 80, 79, 85, 66, 67, 68,
// 72, 73, 74, 75, 76, 69, 70, 71, 110, 65, 63, 112, 113, 114, 115, 86, 87,
// 88, 89, 90, 91, 92 to 96, 83, 82, 81), fields 51 to 53 the three titles.
struct qxChartFields {
  LONG all;
  WORD states[54];
  LONG values[51];
};

// Series record (#309, #310) of the series `series`.
struct qxChartSeriesAttrs {
  LONG series;
  LONG all;
  WORD states[7];
  LONG plotAs;     // 0: 117
  LONG axis;       // 1: 116, 1 Y1 or 2 Y2
  LONG stacked;    // 2: 118
  LONG cropped;    // 3: 119
  double units;    // 4: 120, data units per pictograph image
  qxPictograph* pictograph;  // 5: 121
  LONG explode;    // 6: 60
};

// Legend record (#313, #314).
struct qxChartLegendAttrs {
  LONG all;
  WORD states[5];
  LONG shown;    // 0: 44
  LONG box;      // 1: 45
  LONG rounded;  // 2: 46
  LONG lines;    // 3: 49, the most rows or columns
  LONG position; // 4: 48
};

// Pictograph record (#330, #331); the pages are read only.
struct qxPictographAttrs {
  LONG all;
  WORD states[5];
  qxPage* emptyPage;  // 0: the drawing at the 0 % level
  qxPage* fullPage;   // 1: the drawing at the 100 % level
  LONG horizontal;    // 2: 0 vertical, 1 horizontal
  LONG emptyLevel;    // 3: 0-1024, what the 0 % drawing stands for
  LONG fullLevel;     // 4: 0-1024, what the 100 % drawing stands for
};

#pragma pack(pop)

struct qxChartAttrs : qxChartFields {
  CString title;     // 51: 6, text 1
  CString subtitle;  // 52: 6, text 2
  CString footnote;  // 53: 6, text 4
};

struct qxChartAxisAttrs : qxChartAxisFields {
  CString title;  // 19: 6
};

struct qxChartTextAttrs : qxChartTextFields {
  CString face;  // 5: 123
  DWORD color;   // 6: 125
};

struct qxChartNumberFormat : qxChartFormatFields {
  CString decimalSymbol;   // 8: 13
  CString groupingSymbol;  // 9: 14
  CString currencySymbol;  // 10: 12
};

extern "C" {

// Copies the chart format of the source chart item onto the target's chart (parts chosen by the flags), then
// rebuilds the target when `refresh` is set. 2 for a missing chart, 19 out of memory, else the chart engine's
// status + 24.
QNDEN_API LONG qxCopyChartFormat(qxObject* target, qxObject* source, LONG flags, LONG refresh);
// Reads the face, size, colour and style of one chart text (title, labels, legend) that the record selects. 2
// for a missing argument.
QNDEN_API LONG qxGetChartTextAttrs(qxObject* chart, qxChartTextAttrs* attrs);
// Writes the chart text fields marked qxStateValid.
QNDEN_API LONG qxSetChartTextAttrs(qxObject* chart, qxChartTextAttrs* attrs);
// Reads the scale, ticks and title of the axis the record selects.
QNDEN_API LONG qxGetChartAxisAttrs(qxObject* chart, qxChartAxisAttrs* attrs);
// Writes the axis fields marked qxStateValid.
QNDEN_API LONG qxSetChartAxisAttrs(qxObject* chart, qxChartAxisAttrs* attrs);
// Reads the number format of axis labels, data labels or table cells with its symbols. 2 for a missing
// argument.
QNDEN_API LONG qxGetChartNumberFormat(qxObject* chart, qxChartNumberFormat* attrs);
// Writes the number format fields marked qxStateValid.
QNDEN_API LONG qxSetChartNumberFormat(qxObject* chart, qxChartNumberFormat* attrs);
// Reads the major and minor grid lines and tick marks of the chart's axes.
QNDEN_API LONG qxGetChartGridAttrs(qxObject* chart, qxChartGridAttrs* attrs);
// Writes the grid fields marked qxStateValid.
QNDEN_API LONG qxSetChartGridAttrs(qxObject* chart, qxChartGridAttrs* attrs);
// The drawing styles of the chart elements that the bits select: bits 1 to
// 0x4000 and 0x80000 to 0x1000000 in that order, then 0x2000000 for the
// series style of the index (modulo 32; none for a negative index).
QNDEN_API LONG qxGetChartElementStyle(qxObject* chart, DWORD elements, LONG series, qxStyleAttrs* attrs);
// Writes the drawing style of the chart elements the bits select, as qxGetChartElementStyle reads it.
QNDEN_API LONG qxSetChartElementStyle(qxObject* chart, DWORD elements, LONG series, qxStyleAttrs* attrs);
// Draws the chart item into the device context inside the rectangle with
// the drawing options and two further values the chart engine takes.
QNDEN_API LONG qxDrawChart(qxObject* item, HDC dc, const RECT* rect, const void* options, LONG first, LONG second);

// Chart-wide, series and legend attributes of a chart item or chart record:
// 0, 2 for a missing argument, 4 when the object holds no chart, else the
// chart engine's status + 24; a set stops at the first failing field.
QNDEN_API LONG qxGetChartAttrs(qxObject* chart, qxChartAttrs* attrs);
// Writes the chart-wide fields marked qxStateValid; statuses as qxGetChartAttrs.
QNDEN_API LONG qxSetChartAttrs(qxObject* chart, qxChartAttrs* attrs);
// Reads the attributes of the series the record names.
QNDEN_API LONG qxGetChartSeriesAttrs(qxObject* chart, qxChartSeriesAttrs* attrs);
// Writes the series fields marked qxStateValid.
QNDEN_API LONG qxSetChartSeriesAttrs(qxObject* chart, qxChartSeriesAttrs* attrs);
// Reads the legend's place, frame and entries.
QNDEN_API LONG qxGetChartLegendAttrs(qxObject* chart, qxChartLegendAttrs* attrs);
// Writes the legend fields marked qxStateValid.
QNDEN_API LONG qxSetChartLegendAttrs(qxObject* chart, qxChartLegendAttrs* attrs);
// Gives the pictograph to every pictograph series without one; with none,
// 34 when such a series exists.
QNDEN_API LONG qxSetChartPictograph(qxObject* item, qxPictograph* pictograph);
// A chart still in the Macintosh format is converted after the user agrees
// (with `test` only asked about): 0 done or pending, 24 otherwise.
QNDEN_API LONG qxConvertMacChart(qxObject* item, LONG test);
// A document-level chart record with a format chart copying the item's
// chart, linked into the presentation's list; 3 missing argument or chart,
// 6 an item on no page of a presentation, 19 out of memory.
QNDEN_API LONG qxDuplicateChartData(qxObject* item, qxObject** out);
// Datasheets of a presentation's charts, by the library's sheet handles.
// 318 and 319 answer 1 at the end of the list.
QNDEN_API LONG qxGetFirstDatasheet(qxObject* presentation, DWORD* sheet);
// The sheet after the given one; 1 at the end, 3 without a presentation with charts or an out.
QNDEN_API LONG qxGetNextDatasheet(qxObject* presentation, DWORD sheet, DWORD* next);
// Copies the sheet's name into the buffer. 3 for sheet 0 or no buffer, else the datasheet's status + 24.
QNDEN_API LONG qxGetDatasheetName(DWORD sheet, LPSTR buffer, LONG size);
// Renames the sheet. 3 for sheet 0 or no text.
QNDEN_API LONG qxSetDatasheetName(DWORD sheet, LPCSTR text);
// How many charts of the presentation use the sheet. 3 without a presentation with charts or an out.
QNDEN_API LONG qxCountDatasheetUsers(qxObject* presentation, DWORD sheet, LONG* count);
// The sheet the chart item's chart reads its values from. 3 for an item without a chart.
QNDEN_API LONG qxGetChartDatasheet(qxObject* item, DWORD* sheet);
// A new chart engine instance over the sheet, for qxCreateObject of a chart item. 3 without a presentation with
// charts.
QNDEN_API LONG qxNewChartForDatasheet(qxObject* presentation, DWORD sheet, void** chart);
// A new empty sheet in the presentation's chart document. 3 without a presentation with charts.
QNDEN_API LONG qxCreateDatasheet(qxObject* presentation, DWORD* sheet);
// Removes the sheet from the presentation's chart document; the datasheet's status + 24 on failure.
QNDEN_API LONG qxDeleteDatasheet(qxObject* presentation, DWORD sheet);
// Binds the chart item's chart to another sheet; an item without a chart gets a new one over the sheet,
// drawn at once. 3 for an object that is no item, 1 when no chart can be made.
QNDEN_API LONG qxSetChartDatasheet(qxObject* item, DWORD sheet);
// Runs the datasheet editor over the sheet (or the item's chart's sheet, or
// a new one) with the item's plot range; `changed` is 1 when the user accepted.
QNDEN_API LONG qxEditDatasheet(qxObject* presentation, qxObject* item, DWORD sheet, CWnd* owner, LONG editOnly,
                               LONG* changed);
// Reads a pictograph's name, pictures and sizes. 3 for a missing argument.
QNDEN_API LONG qxGetPictographProperties(qxPictograph* pictograph, qxPictographAttrs* attrs);
// Writes the pictograph fields marked qxStateValid (levels clamped to 0 to 1024). 3 for a missing argument.
QNDEN_API LONG qxSetPictographProperties(qxPictograph* pictograph, qxPictographAttrs* attrs);

}  // extern "C"
