// Chart descriptions of earlier versions: "GRPC" (a Windows chart whose
// values are in a datasheet), "GRAF" (a Macintosh chart carrying its values)
// and "TBLE" (a table). Item-level descriptions wait in the item's chart
// record until they are converted into charts of the presentation's chart
// document; they are read, never written.
#pragma once

#include <platform/gdi.h>
#include <platform/types.h>

#include <array>
#include <string>
#include <vector>

#include "chart/cht_model.h"
#include "model/records.h"

// A text style of a description: size, style bits (0 bold, 1 italic, 2
// underline), colour.
struct chtOlderTextStyle {
  int16_t size = 8;
  uint8_t style = 0;
  COLORREF color = 0;
  std::string face = "Arial";
  bool given = false;
};

struct chtOlderNumberFormat {
  uint8_t kind = 0;
  uint8_t places = 0;
  bool negative = false;
  bool currencyFirst = false;
};

struct chtGrpcDescription : qxOlderChart {
  std::string name;
  uint16_t type = 1;
  uint8_t gd = 25, gw = 90, sw = 90, sd = 90, pr = 100, lt = 10;
  int16_t rotation[3] = {};
  int16_t pieStart = 270;
  bool cw = false, cs = false, cc = true;
  double unitsPerImage = 1.0;
  uint16_t sheetId = 0;
  RECT range{1, 1, 7, 5};
  int16_t low[3] = {1, 1, 1}, high[3] = {1, 1, 1};
  double minimum[3] = {}, maximum[3] = {};
  uint16_t flags = 0x8014;
  uint16_t axisFlags[3] = {7570, 7571, 7570};
  std::array<std::string, 6> titles;  // main, subtitle, footnote, X, Y, Z
  std::array<LOGFONTA, 7> fonts{};    // main, subtitle, footnote, legend, X, Y, Z
  std::array<bool, 7> fontGiven{};
  int16_t margins[4] = {0, 10666, 32000, 32000};  // "SHMI", "SHTI", "SHTO", "SHMO"
  int16_t panelSwitches[2] = {}, panelValues[3] = {};
  uint8_t legendLines = 0, legendPosition = 6;
  int16_t perspective[2] = {25, -25};  // "PTOR" x, y
  std::array<COLORREF, 41> colors{};
  std::vector<uint8_t> pixels;
  bool damaged = false;  // a colour table longer than its payload
  // "CUST": owned until a conversion registers it with the presentation.
  qxPictograph* pictograph = nullptr;

  chtGrpcDescription() = default;
  chtGrpcDescription(const chtGrpcDescription&) = delete;
  chtGrpcDescription& operator=(const chtGrpcDescription&) = delete;
  ~chtGrpcDescription() override;
};

struct chtTableDescription : qxOlderChart {
  std::string name;
  uint16_t sheetId = 0;
  RECT range{};
  uint8_t flags = 0;
  COLORREF backgroundFill = RGB(255, 255, 255), backgroundFrame = 0;
  COLORREF lines[4] = {};                        // row major, row minor, column major, column minor
  int32_t frameWidth = 910, lineWidths[4] = {1820, 910, 1820, 910};
  int32_t margin = 0;
  bool transpose = false, frameSwitch = false, plotEnabled = true, columnLabels = true, rowLabels = true;
  chtOlderNumberFormat format;
  std::array<chtOlderTextStyle, 4> texts;  // row titles, column titles, numbers, title
};

struct chtMacDescription : qxOlderChart {
  int16_t kind = 0, depth = 0, spacing = 0, spacing2 = 0;
  uint16_t categoryFlags = 0, valueFlags = 0, chartFlags = 0;
  int16_t columns = 0, rows = 0;  // "SHXN", "SHYN"
  int16_t panel[4] = {};          // "SHOR", "SHOO", "SHBU", "SHBO"
  uint8_t panelByte = 0, cumulative = 0;
  bool notTransposed = false, plotEnabled = false, stacked = false, cropped = false;
  int32_t limits[4] = {};  // "LOM2", "LOX2", "LOMN", "LOMX"
  double unitsPerImage = 1.0;
  std::vector<COLORREF> colors;
  std::vector<uint8_t> values, xLabels, yLabels;
  bool hasValues = false, hasXLabels = false, hasYLabels = false;
  chtOlderNumberFormat formats[2];           // "NFF1" values, "NFF2" categories
  std::array<chtOlderTextStyle, 4> texts;    // title, value axis, category axis, legend
  std::string name;
  bool onItem = false;  // the description of a group's first member
};

extern "C" {

// Item-level readers: the description goes into the item's chart record,
// made with fresh element styles, and the item becomes a chart item.
LONG spReadItemChartInfo(LONG file, qxItem* item);
LONG spReadItemMacChart(LONG file, qxItem* item);
LONG spReadItemTableInfo(LONG file, qxItem* item);

// A presentation-level "GRPC" or "GRAF" (any other tag is skipped): a format
// chart with a document-level chart record; 0 or an engine message.
LONG spReadDocumentChartInfo(LONG file, DWORD tag, qxPresentation* presentation);

// Conversions of an item's description; 0, or 4 when the chart cannot be
// made and the description stays.
LONG chtConvertGrpcItem(qxItem* item);
LONG chtConvertTableItem(qxItem* item);
// 1 when the Macintosh chart became a chart with its own datasheet, else 0.
LONG chtConvertMacChartItem(qxItem* item);
// A Macintosh chart stored on the first member of a group belongs to the
// group: its chart record moves there, the group becomes the chart item and
// the member a plain group of drawn items. TRUE when it moved.
BOOL chtAdoptMacChart(qxItem* member);

}  // extern "C"
