// A chart over sample data, for the installed "Default" formats the build
// writes, and chart formats stored as files (request 1107).
#pragma once

#include <qnden50/objects.h>

#include <string>

// The datasheet editor's "create chart" command, which asks for the layout
// of the data and hands the sheet's range to the chart.
constexpr WPARAM kDatasheetCreateChartCommand = 32772;

// Numbers put into the sheet through the datasheet library: `series` rows
// of `values` each, from row and column 1. FALSE when the library is missing.
BOOL FillSampleSheet(DWORD sheet, int series, int values);
// A chart item 3 inches square at half an inch on the page, over a new
// sample sheet of the presentation, whose range it takes through the
// datasheet editor's own "create chart" step; null when it cannot be made.
qxObject* AddSampleChart(qxObject* presentation, qxObject* page, int series, int values);
// Saves the chart's format (a copy of its chart record) to the file (a
// Windows path); the engine's status.
LONG SaveChartFormat(qxObject* presentation, qxObject* chart, const std::string& path);
// Writes a chart format of the presentation to the path (the engine writes
// a working file and puts it in place only once complete); its status.
LONG SaveChartFormatFile(qxObject* presentation, qxObject* format, LPCSTR path);
