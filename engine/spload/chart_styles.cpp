// Chart style sets: the element styles, name, id and transitions of a chart
// record, read for chart items ("GEPC") and chart holders ("GFPC").
#include <utility>

#include "model/alloc.h"
#include "model/model.h"
#include "chart/cht_items.h"
#include "spfileio/spfileio.h"
#include "spload/load_state.h"
#include "spload/readers.h"

namespace {

// The element style slot a style tag names, or -1: "AT" and two digits 00 to
// 31 for the series, then the lettered slots in the chart record's order.
int StyleSlot(DWORD field) {
  // Character 0 is the lowest byte of the tag, so the characters come out in the order in which
  // the tag is written.
  const auto c = [field](int i) { return static_cast<char>((field >> (8 * i)) & 0xFF); };
  if (c(0) != 'A' || c(1) != 'T') return -1;
  const char a = c(2), b = c(3);
  if (a >= '0' && a <= '9' && b >= '0' && b <= '9') {
    // "AT07" gives slot 7. A number at or past kChartSeriesStyles gives -1, and ReadFields then
    // treats the tag as no style at all.
    const int n = (a - '0') * 10 + (b - '0');
    return n < kChartSeriesStyles ? n : -1;
  }
  // For a letter the difference falls outside 0 to 9 ('D' gives 20), so the range tests below
  // reject it without a separate digit test.
  const int digit = b - '0';
  if (a == 'G' && digit >= 0 && digit <= 3) return kChartSeriesStyles + digit;
  if (a == 'J' && digit >= 0 && digit <= 3) return kChartSeriesStyles + 4 + digit;
  if (a == 'N' && digit >= 0 && digit <= 3) return kChartSeriesStyles + 8 + digit;
  if (a == 'L' && b == 'D') return kChartPlotStyle;
  // These three count from 1: "ATP1" is the first text style and "ATP3" the third. "ATPN" below
  // shares the second slot with "ATP2".
  if (a == 'P' && digit >= 1 && digit <= 3) return kChartTextStyles + digit - 1;
  if (a == 'P' && b == 'N') return kChartTextStyles + 1;
  if (a == 'T' && digit >= 0 && digit <= 3) return kChartLegendStyles + digit;
  if (a == 'T' && b == 'B') return kChartLegendStyles + 4;
  return -1;
}

LONG ReadFields(LONG file, qxChart* chart) {
  bool empty = false;
  if (LONG failed = spBeginCompound(file, &empty)) return failed;
  if (empty) return 0;
  for (;;) {
    DWORD field = 0;
    bool end = false;
    if (LONG failed = spNextField(file, &field, &end)) return failed;
    if (end) return 0;
    LONG r = 0;
    WORD w = 0;
    if (const int slot = StyleSlot(field); slot >= 0) {
      r = spReadItemStyle(file, &chart->styles[slot]);
    } else if (field == spTag("STNM")) {
      r = spReadStringMax(file, chart->name, sizeof(chart->name));
    } else if (field == spTag("SHID")) {
      // Going through a WORD and then SHORT keeps negative ids: a stored 0xFFFF becomes -1.
      r = spReadWord(file, &w);
      chart->id = static_cast<SHORT>(w);
    } else if (field == spTag("TRTI") || field == spTag("TRTO")) {
      r = spReadTransition(file, &chart->transitions[field == spTag("TRTI") ? 0 : 1]);
    } else {
      r = spTagPayloadSize(file, field);
    }
    if (r != 0) return r;
  }
}

}  // namespace

// The old chart is freed first and the new one is put into the slot before its fields are read.
// After a failed read the slot therefore holds a partly filled chart, which the caller still has
// to free.
LONG spReadChartStyleSet(LONG file, qxObject** slot) {
  chtFreeChartData(std::exchange(*slot, nullptr));
  auto* chart = static_cast<qxChart*>(objAlloc(type_code::kChart));
  if (chart == nullptr) return SPL_FAIL(engine_message::kNoMemory);
  chart->head.presentation = spLoadPresentation();
  *slot = reinterpret_cast<qxObject*>(chart);
  spLoadState& load = spLoad();
  // The flag covers just the field reading and is cleared before the result is returned, for
  // success and failure alike.
  load.chartStyles = TRUE;
  const LONG r = ReadFields(file, chart);
  load.chartStyles = FALSE;
  return r;
}
