// Chart documents: two lists of charts, the list of datasheets and the
// operations table; creating, copying and deleting charts.
#include <algorithm>
#include <cstring>
#include <new>

#include "chart/chart.h"
#include "chart/cht_datasheet.h"

namespace {

// Returns the head pointer by reference, so AddChart and RemoveChart can relink the document's own
// field through it. Any nonzero `second` picks formatCharts.
chtChart*& Head(chtDocument* document, LONG second) { return second ? document->formatCharts : document->charts; }

// Compares addresses only and never reads through `chart`; an empty list gives false.
bool InList(chtChart* head, const chtChart* chart) {
  for (; head != nullptr; head = head->next)
    if (head == chart) return true;
  return false;
}

// Makes a chart in one list of the document; 4 when it cannot be made.
LONG MakeChart(chtDocument* document, bool withSeries, LONG second, chtChart** out) {
  *out = nullptr;
  chtChart* chart = nullptr;
  try {
    chart = new chtChart(document, withSeries);
  } catch (const std::bad_alloc&) {
    return CHT_NO_MEMORY;
  }
  // The result needs no check, because AddChart refuses only a null chart. It appends the chart
  // and sets its owner.
  document->AddChart(chart, second);
  *out = chart;
  return CHT_OK;
}

void Rescaled(int16_t& size, LONG factor) {
  // Multiplied in 64 bits so that the clamp sees the true product: size 12 with factor 3 gives 36,
  // with factor 50 the product 600 is cut to 570, and with factor 0 the size becomes 6.
  long long scaled = static_cast<long long>(size) * factor;
  size = static_cast<int16_t>(std::clamp<long long>(scaled, 6, 570));
}

}  // namespace

// Overwrites the list heads without deleting anything, so charts still linked would be lost; Clear
// is the call that deletes them.
void chtDocument::Init() {
  datasheets.RemoveAll();
  charts = formatCharts = nullptr;
  operations = {};
}

void chtDocument::Destroy() {
  Clear();
  datasheets.RemoveAll();
  chtForgetDocumentCookie(this);
}

void chtDocument::Clear() {
  // Each pass deletes the current head, so progress depends on the deletion taking that chart off
  // the list. A refused deletion ends the loop instead of retrying the same chart forever.
  while (charts != nullptr && chtDelete(this, charts) == CHT_OK) {
  }
  while (formatCharts != nullptr && chtDeleteFormat(this, formatCharts) == CHT_OK) {
  }
  // Runs from the end so that an entry taken out by the deletion cannot shift the ones still to be
  // visited.
  for (LONG i = datasheets.GetSize() - 1; i >= 0; --i) chtDeleteDatasheet(this, datasheets[i].sheet);
  // Both lists and the datasheet list end empty even when a deletion above was refused.
  charts = formatCharts = nullptr;
  datasheets.RemoveAll();
}

// Appends at the tail, so list order is creation order. Adding a chart that is already in the list
// succeeds and leaves its position alone.
LONG chtDocument::AddChart(chtChart* chart, LONG second) {
  if (chart == nullptr) return CHT_BAD_ARGUMENT;
  chtChart*& head = Head(this, second);
  if (InList(head, chart)) return CHT_OK;
  // Links from a former list would splice two chains together. A chart must therefore be removed
  // from its old list before it is added to another, as chtMergeDocuments does.
  chart->next = nullptr;
  chart->previous = nullptr;
  if (head == nullptr) {
    head = chart;
  } else {
    chtChart* last = head;
    while (last->next != nullptr) last = last->next;
    last->next = chart;
    chart->previous = last;
  }
  chart->owner = this;
  return CHT_OK;
}

// Unlinks without deleting. A chart that is not in the chosen list counts as success and keeps its
// owner and links.
LONG chtDocument::RemoveChart(chtChart* chart, LONG second) {
  if (chart == nullptr) return CHT_BAD_ARGUMENT;
  chtChart*& head = Head(this, second);
  if (!InList(head, chart)) return CHT_OK;
  // The first chart has no predecessor, so the head itself moves on; `head` is a reference and the
  // assignment changes the document.
  if (chart->previous != nullptr) chart->previous->next = chart->next;
  else head = chart->next;
  if (chart->next != nullptr) chart->next->previous = chart->previous;
  chart->next = chart->previous = nullptr;
  chart->owner = nullptr;
  return CHT_OK;
}

void chtDocument::SetHostValue(uint32_t value) {
  for (chtChart* head : {charts, formatCharts})
    for (chtChart* chart = head; chart != nullptr; chart = chart->next) chart->hostValue = value;
  for (LONG i = 0; i < datasheets.GetSize(); ++i) datasheets[i].value = value;
}

// Searches from the end, so of two entries with the same number the one added last is found.
LONG chtDocument::IndexOfDatasheet(uint32_t sheet) const {
  for (LONG i = datasheets.GetSize() - 1; i >= 0; --i)
    if (datasheets[i].sheet == sheet) return i;
  return -1;
}

extern "C" chtOperations* chtDocumentOperations(chtDocument* document) {
  return document != nullptr ? &document->operations : nullptr;
}

extern "C" LONG chtNewChart(chtDocument* document, chtChart** outChart, uint32_t datasheet) {
  if (document == nullptr || outChart == nullptr) return CHT_BAD_ARGUMENT;
  // Number 0 asks the host for a datasheet, which it writes through the pointer to the local
  // parameter. Without that operation the chart keeps 0.
  if (datasheet == 0 && document->operations.newDatasheet != nullptr)
    document->operations.newDatasheet(document, &datasheet);
  LONG result = MakeChart(document, false, 0, outChart);
  if (result == CHT_OK) (*outChart)->datasheet = datasheet;
  return result;
}

// The copy joins the ordinary chart list even when the source is a format chart. It refers to the
// source's datasheet number, unless that is 0, in which case chtNewChart asks for a new one. The
// caller's pointer is set only after the format copy succeeded.
extern "C" LONG chtDuplicate(chtChart** outChart, chtChart* source) {
  if (outChart != nullptr) *outChart = nullptr;
  if (source == nullptr || outChart == nullptr) return CHT_BAD_ARGUMENT;
  chtChart* copy = nullptr;
  LONG result = chtNewChart(source->owner, &copy, source->datasheet);
  if (result != CHT_OK) return result;
  result = chtCopyFormat(copy, source);
  if (result != CHT_OK) {
    delete copy;
    return result;
  }
  *outChart = copy;
  return CHT_OK;
}

extern "C" LONG chtDelete(chtDocument* document, chtChart* chart) {
  // The owner alone is not enough: charts of both lists have the same owner, so the list test is
  // what refuses a format chart here.
  if (document == nullptr || chart == nullptr || chart->owner != document || !InList(document->charts, chart))
    return CHT_BAD_ARGUMENT;
  delete chart;
  return CHT_OK;
}

extern "C" LONG chtNewFormat(chtDocument* document, chtChart** outChart) {
  if (document == nullptr || outChart == nullptr) return CHT_BAD_ARGUMENT;
  return MakeChart(document, true, 1, outChart);
}

extern "C" LONG chtNewFormatFrom(chtChart** outChart, chtChart* source) {
  if (outChart == nullptr || source == nullptr || source->owner == nullptr) return CHT_BAD_ARGUMENT;
  LONG result = MakeChart(source->owner, false, 1, outChart);
  if (result != CHT_OK) return result;
  result = chtApplyFormatBody(*outChart, source, 1 | 2 | 4);
  if (result != CHT_OK) {
    // The chart was already linked into formatCharts by MakeChart, so it is undone through the
    // function that unlinks as well as deletes.
    chtDeleteFormat(source->owner, *outChart);
    *outChart = nullptr;
  }
  return result;
}

extern "C" LONG chtDeleteFormat(chtDocument* document, chtChart* chart) {
  if (document == nullptr || chart == nullptr || chart->owner != document || !InList(document->formatCharts, chart))
    return CHT_BAD_ARGUMENT;
  // Unlinking clears the links and the owner, so the destructor runs on a chart that belongs to no
  // document.
  document->RemoveChart(chart, 1);
  delete chart;
  return CHT_OK;
}

extern "C" LONG chtMergeDocuments(chtDocument* target, chtDocument* source) {
  if (target == nullptr || source == nullptr) return CHT_BAD_ARGUMENT;
  // Takes the head until none is left. Removal must come before adding, since RemoveChart clears
  // the owner that AddChart then sets to the target.
  while (chtChart* chart = source->charts) {
    source->RemoveChart(chart, 0);
    target->AddChart(chart, 0);
  }
  try {
    for (LONG i = 0; i < source->datasheets.GetSize(); ++i) {
      chtPair pair = source->datasheets[i];
      target->datasheets.Add(pair.sheet, pair.value);
      chtDatasheetLibrary().SetOwner(pair.sheet, target);
    }
    // Emptied only after the whole loop, so the source keeps its entries when an Add throws.
    source->datasheets.RemoveAll();
  } catch (const std::exception&) {
    return CHT_NO_MEMORY;
  }
  while (chtChart* chart = source->formatCharts) {
    source->RemoveChart(chart, 1);
    target->AddChart(chart, 1);
  }
  return CHT_OK;
}

extern "C" LONG chtCopyFormat(chtChart* target, chtChart* source) {
  if (source == nullptr || target == nullptr) return CHT_BAD_ARGUMENT;
  // The casts limit this assignment to the settings base; the other fields that make up the format
  // follow one by one.
  static_cast<chtChartSettings&>(*target) = static_cast<const chtChartSettings&>(*source);
  target->itemOwned = source->itemOwned;
  target->plotEnabled = source->plotEnabled;
  target->transpose = source->transpose;
  target->labelsInFirstRow = source->labelsInFirstRow;
  target->labelsInFirstColumn = source->labelsInFirstColumn;
  std::memcpy(target->title, source->title, sizeof target->title);
  std::memcpy(target->subtitle, source->subtitle, sizeof target->subtitle);
  std::memcpy(target->footnote, source->footnote, sizeof target->footnote);
  target->titleAttrs = source->titleAttrs;
  target->subtitleAttrs = source->subtitleAttrs;
  target->footnoteAttrs = source->footnoteAttrs;
  std::copy(source->axes, source->axes + 4, target->axes);
  target->legend = source->legend;
  // The target's own grid pointer is saved because assigning `build` replaces it with the
  // source's.
  int32_t* grid = target->build.grid;
  target->build = source->build;
  target->build.grid = grid;  // the coverage grid is never shared
  target->table = source->table;
  target->binColumns = source->binColumns;
  target->binRows = source->binRows;
  target->frameBox = source->frameBox;
  target->userData = source->userData;
  std::copy(source->plotRange, source->plotRange + 4, target->plotRange);
  target->rangeSeries = source->rangeSeries;
  target->rangePoints = source->rangePoints;
  // Must precede the loop below, which starts from the series list the target has after loading.
  chtLoadData(target);
  chtSeries* to = target->series;
  // Series are paired by position and the shorter list ends the loop: with five source and three
  // target series, the first three are copied.
  for (chtSeries* from = source->series; to != nullptr && from != nullptr; to = to->next, from = from->next) {
    if (target->type & CHT_COMBINATION) {
      LONG result = chtSetSeriesType(target, to, -1, from->plotAs);
      if (result != CHT_OK) return result;
    }
    to->axis = from->axis;
    to->number = from->number;
    to->minimum = from->minimum;
    to->maximum = from->maximum;
    to->optionA = from->optionA;
    to->optionB = from->optionB;
    to->value = from->value;
    to->pictTop = from->pictTop;
    to->pictScale = from->pictScale;
    to->pictograph = from->pictograph;
    to->optionC = from->optionC;
  }
  chtRefreshSeries(target);
  return CHT_OK;
}

extern "C" LONG chtSetItemOwned(chtChart* chart, LONG value) {
  if (chart == nullptr) return CHT_BAD_ARGUMENT;
  // Only the low eight bits are kept, so 256 stores 0.
  chart->itemOwned = static_cast<uint8_t>(value);
  return CHT_OK;
}

extern "C" LONG chtSetUserData(chtChart* chart, uint32_t value) {
  if (chart == nullptr) return CHT_BAD_ARGUMENT;
  chart->userData = value;
  return CHT_OK;
}

extern "C" LONG chtGetUserData(chtChart* chart, uint32_t* out) {
  if (chart == nullptr || out == nullptr) return CHT_BAD_ARGUMENT;
  *out = chart->userData;
  return CHT_OK;
}

extern "C" chtDocument* chtOwner(chtChart* chart) { return chart != nullptr ? chart->owner : nullptr; }
extern "C" chtChart* chtNextChart(chtChart* chart) { return chart != nullptr ? chart->next : nullptr; }

extern "C" LONG chtRescale(chtChart* chart, LONG factor) {
  if (chart == nullptr) return CHT_BAD_ARGUMENT;
  // The sign of the factor is ignored: -2 scales like 2.
  LONG f = factor < 0 ? -factor : factor;
  for (chtTextAttrs* attrs : {&chart->titleAttrs, &chart->subtitleAttrs, &chart->footnoteAttrs, &chart->otherAttrs,
                              &chart->legend.attrs, &chart->table.rowAttrs, &chart->table.columnAttrs,
                              &chart->table.cellAttrs})
    Rescaled(attrs->size, f);
  for (chtAxis& axis : chart->axes) {
    Rescaled(axis.titleAttrs.size, f);
    Rescaled(axis.labelAttrs.size, f);
  }
  return CHT_OK;
}

extern "C" LONG chtCheckChart(chtChart* chart) { return chart == nullptr ? CHT_BAD_ARGUMENT : CHT_OK; }
