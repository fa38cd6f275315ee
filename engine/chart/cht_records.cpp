// Chart ids, sheet ids and save marks around a save or load.
#include "chart/cht_records.h"

#include <cstring>

#include "chart/chart.h"
#include "chart/cht_datasheet.h"
#include "chart/cht_stream.h"
#include "errors/error_state.h"
#include "services/services.h"
#include "spfileio/spfileio.h"
#include "spsave/object_writers.h"

// Numbers charts and datasheets for a save, writes their records and finds them again by number.
// chtAssignChartIds has to run before chtWriteChartRecord, which copies the chart's id into its
// record and then marks the chart and its datasheet. Zero stands for "no id" throughout, so
// lookups refuse it. The record writers return engine errors and stop at the first one, while the
// numbering and marking functions return chart statuses.
extern "C" LONG chtStatusToMessage(LONG status);

namespace {

// Each call counts from 1 again, so a chart and a format chart can share an id, and a lookup has
// to know which list it wants.
void NumberList(chtChart* head, bool clear) {
  uint16_t id = 0;
  for (chtChart* chart = head; chart != nullptr; chart = chart->next) chart->chartId = clear ? 0 : ++id;
}

chtChart* FindInList(chtChart* head, LONG id) {
  // Only the low 16 bits count, so 0x10003 finds chart 3. Zero is refused because it would match
  // the first unnumbered chart.
  const auto wanted = static_cast<uint16_t>(id & 0xFFFF);
  if (wanted == 0) return nullptr;
  for (chtChart* chart = head; chart != nullptr; chart = chart->next)
    if (chart->chartId == wanted) return chart;
  return nullptr;
}

// The first letter goes into the lowest byte: "ATG0" becomes 0x30475441. The casts through uint8_t
// keep a negative char from spreading its sign over the other letters.
constexpr DWORD Tag(char a, char b, char c, char d) {
  return static_cast<DWORD>(static_cast<uint8_t>(a)) | static_cast<DWORD>(static_cast<uint8_t>(b)) << 8 |
         static_cast<DWORD>(static_cast<uint8_t>(c)) << 16 | static_cast<DWORD>(static_cast<uint8_t>(d)) << 24;
}

// Pairs a tag with an index into the record's styles array; two tags may name the same slot.
struct StyleTag {
  DWORD tag;
  int slot;
};

// The lettered style tags in writing order; "ATPN" holds the style of "ATP2".
constexpr StyleTag kLetteredStyles[] = {
    {Tag('A', 'T', 'G', '0'), kChartSeriesStyles + 0},  {Tag('A', 'T', 'G', '1'), kChartSeriesStyles + 1},
    {Tag('A', 'T', 'G', '2'), kChartSeriesStyles + 2},  {Tag('A', 'T', 'G', '3'), kChartSeriesStyles + 3},
    {Tag('A', 'T', 'J', '0'), kChartSeriesStyles + 4},  {Tag('A', 'T', 'J', '1'), kChartSeriesStyles + 5},
    {Tag('A', 'T', 'J', '2'), kChartSeriesStyles + 6},  {Tag('A', 'T', 'J', '3'), kChartSeriesStyles + 7},
    {Tag('A', 'T', 'N', '0'), kChartSeriesStyles + 8},  {Tag('A', 'T', 'N', '1'), kChartSeriesStyles + 9},
    {Tag('A', 'T', 'N', '2'), kChartSeriesStyles + 10}, {Tag('A', 'T', 'N', '3'), kChartSeriesStyles + 11},
    {Tag('A', 'T', 'L', 'D'), kChartPlotStyle},         {Tag('A', 'T', 'P', 'N'), kChartTextStyles + 1},
    {Tag('A', 'T', 'P', '1'), kChartTextStyles + 0},    {Tag('A', 'T', 'P', '2'), kChartTextStyles + 1},
    {Tag('A', 'T', 'P', '3'), kChartTextStyles + 2},    {Tag('A', 'T', 'T', 'B'), kChartLegendStyles + 4},
    {Tag('A', 'T', 'T', '0'), kChartLegendStyles + 0},  {Tag('A', 'T', 'T', '1'), kChartLegendStyles + 1},
    {Tag('A', 'T', 'T', '2'), kChartLegendStyles + 2},  {Tag('A', 'T', 'T', '3'), kChartLegendStyles + 3},
};

// An absent style writes no record and counts as success, so a reader can't expect every tag to be
// there.
LONG WriteStyle(DWORD tag, qxItemStyle* style) {
  return style != nullptr ? spWriteTaggedRecord(tag, style) : 0;
}

}  // namespace

extern "C" LONG chtWriteChartRecord(LONG file, qxChart* chart) {
  // A save of chart holders may be handed any object; only a chart record is one.
  if (chart == nullptr || TypeOf(chart) != type_code::kChart)
    return engSetError(engine_message::kDataMissing, EngWhere(engine_module::kChtfnx04, __LINE__));
  auto* instance = static_cast<chtChart*>(chart->instance);
  // A record without a chart instance gets id 0.
  chart->id = static_cast<SHORT>(chtGetChartId(instance));
  LONG start = 0;
  if (LONG r = spBeginLength(file, &start)) return r;
  if (LONG r = spWriteTag(file, spTag("SHID"))) return r;
  if (LONG r = spWriteWord(file, static_cast<WORD>(chart->id))) return r;
  // The extra zero byte ends a name that fills its whole array.
  char name[sizeof chart->name + 1] = {};
  std::memcpy(name, chart->name, sizeof chart->name);
  if (LONG r = spWriteStringRecord(file, spTag("STNM"), name)) return r;
  for (int i = 0; i < kChartSeriesStyles; ++i) {
    // Two decimal digits follow "AT", so style 12 is written as "AT12".
    const DWORD tag = Tag('A', 'T', static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10));
    if (LONG r = WriteStyle(tag, chart->styles[i])) return r;
  }
  for (const StyleTag& entry : kLetteredStyles)
    if (LONG r = WriteStyle(entry.tag, chart->styles[entry.slot])) return r;
  const DWORD texts[2] = {spTag("TRTI"), spTag("TRTO")};
  for (int i = 0; i < 2; ++i) {
    // A transition without a pattern is left out, like an absent style.
    if (chart->transitions[i].pattern == nullptr) continue;
    if (LONG r = spWriteTaggedRecord(texts[i], &chart->transitions[i])) return r;
  }
  // The end tag is written before the length is closed and so belongs to the measured payload.
  if (LONG r = spWriteTag(file, kSpEndTag)) return r;
  if (LONG r = spEndLength(file, start)) return r;
  // Comes last, so a record that failed to write doesn't mark its chart. The result is ignored
  // because a chart without a datasheet is no reason to fail the save.
  if (instance != nullptr) chtMarkChartUsed(instance);
  return 0;
}

extern "C" LONG chtWriteChartDocumentRecord(LONG file, chtDocument* document) {
  if (LONG r = spWriteTag(file, spTag("GMPM"))) return r;
  // The length begins after the tag and doesn't include it.
  LONG start = 0;
  if (LONG r = spBeginLength(file, &start)) return r;
  const chtStreamOps stream = chtHandleStream(file);
  // The stream writer reports a chart status, which has to be turned into an engine error for
  // callers of a record writer.
  if (const LONG status = chtSaveChartDocument(document, &stream); status != CHT_OK) return chtStatusToEngineError(status);
  return spEndLength(file, start);
}

extern "C" LONG chtAssignChartIds(chtDocument* document) {
  if (document == nullptr) return CHT_BAD_ARGUMENT;
  NumberList(document->charts, false);
  NumberList(document->formatCharts, false);
  // The id follows the array position, so adding or removing a datasheet after this call leaves
  // the numbers out of step until it runs again.
  for (LONG i = 0; i < document->datasheets.GetSize(); ++i)
    chtDatasheetLibrary().SetSheetId(document->datasheets[i].sheet, static_cast<WORD>(i + 1));
  return CHT_OK;
}

extern "C" LONG chtClearChartIds(chtDocument* document) {
  if (document == nullptr) return CHT_BAD_ARGUMENT;
  NumberList(document->charts, true);
  NumberList(document->formatCharts, true);
  for (LONG i = 0; i < document->datasheets.GetSize(); ++i)
    chtDatasheetLibrary().SetSheetId(document->datasheets[i].sheet, 0);
  return CHT_OK;
}

extern "C" LONG chtSetAllSaveMarks(chtDocument* document, LONG mark) {
  if (document == nullptr) return CHT_BAD_ARGUMENT;
  // Charts keep only whether the mark is set, while datasheets store the number itself: a mark of
  // 2 becomes 1 on a chart and stays 2 on a sheet.
  for (chtChart* head : {document->charts, document->formatCharts})
    for (chtChart* chart = head; chart != nullptr; chart = chart->next) chart->saveMark = mark != 0;
  for (LONG i = 0; i < document->datasheets.GetSize(); ++i) document->datasheets[i].value = static_cast<uint32_t>(mark);
  return CHT_OK;
}

// Belongs before the records are written, since a later call with mode 0 or 1 would wipe the marks
// chtWriteChartRecord has set.
extern "C" LONG chtSetSaveMode(chtDocument* document, LONG mode) {
  return chtSetAllSaveMarks(document, mode == 0 || mode == 1 ? 0 : 1);
}

extern "C" LONG chtMarkChartUsed(chtChart* chart) {
  if (chart == nullptr) return CHT_BAD_ARGUMENT;
  chart->saveMark = 1;
  // A chart with no owner or no datasheet takes the same path as a sheet that isn't found.
  const LONG index = chart->owner != nullptr && chart->datasheet != 0 ? chart->owner->IndexOfDatasheet(chart->datasheet) : -1;
  if (index < 0) return CHT_BAD_ARGUMENT;
  chart->owner->datasheets[index].value = 1;
  return CHT_OK;
}

extern "C" WORD chtGetChartId(const chtChart* chart) { return chart != nullptr ? chart->chartId : 0; }

extern "C" chtChart* chtFindChartById(chtDocument* document, LONG id) {
  return document != nullptr ? FindInList(document->charts, id) : nullptr;
}

extern "C" chtChart* chtFindFormatChartById(chtDocument* document, LONG id) {
  return document != nullptr ? FindInList(document->formatCharts, id) : nullptr;
}

extern "C" uint32_t chtFindDatasheetById(chtDocument* document, LONG id) {
  const auto wanted = static_cast<WORD>(id & 0xFFFF);
  if (document == nullptr || wanted == 0) return 0;
  // Searches from the end, so if two sheets carry the same id the later one is returned.
  for (LONG i = document->datasheets.GetSize() - 1; i >= 0; --i) {
    const uint32_t sheet = document->datasheets[i].sheet;
    if (chtDatasheetLibrary().GetSheetId(sheet) == wanted) return sheet;
  }
  return 0;
}

extern "C" LONG chtStatusToEngineError(LONG status) {
  const LONG message = chtStatusToMessage(status);
  return message != 0 ? engSetError(message, EngWhere(engine_module::kChtfnx04, __LINE__)) : 0;
}
