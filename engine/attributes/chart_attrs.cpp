// The chart entry points (#300, #303 to #308, #311, #312, #325): attribute
// records translated field by field into chart engine attributes of the
// elements a mask selects, and the chart's formatting and drawing.
#include <qnden50/charts.h>
#include <qnden50/editing.h>

#include <qndul50/memory.h>

#include <cstring>
#include <memory>
#include <span>

#include "attributes/attr_apply.h"
#include "model/model.h"
#include "objects/object_list.h"
#include "render/item_tree.h"
#include "chart/chart_service.h"
#include "chart/cht_items.h"

namespace {

// Bytes in the buffer for a text read, the closing zero included.
constexpr LONG kTextWidth = 256;
// The element code under which attributes of the chart as a whole are read and written.
constexpr LONG kChartWide = 0;
// Bits of the flags of qxCopyChartFormat: 6 copies both the blocks and the styles of the record.
constexpr LONG kCopyBlocks = 2;
constexpr LONG kCopyStyles = 4;

// A chart engine result as a status: 0 stays 0, any other is offset by 24.
LONG chtToApiError(LONG result) { return result == 0 ? qxOK : result + 24; }

// The chart record of a chart item, or the record itself; none for any
// other object.
qxChart* RecordOf(qxObject* object) {
  const DWORD type = TypeOf(object);
  if (type == type_code::kChart) return reinterpret_cast<qxChart*>(object);
  // The low byte of an item's type is its kind, and only a chart item has its chart pointer read.
  if (IsItemType(type) && (type & 0xFF) == item_kind::kChart)
    return reinterpret_cast<qxChart*>(reinterpret_cast<qxItem*>(object)->chart);
  return nullptr;
}

// 4 for any other object, an item without a record or a record without an
// engine instance.
LONG ChartOf(qxObject* object, qxChart** out) {
  qxChart* chart = RecordOf(object);
  // The output is written only on success, so a caller's null stays null after a failure.
  if (chart == nullptr || chart->instance == nullptr) return qxWrongType;
  *out = chart;
  return qxOK;
}

// Pairs a bit of the caller's mask with the engine's code for that element.
struct Element {
  DWORD bit;
  LONG code;
};

// The walk follows the table's order, not the order of the bits, so the axes come before the
// titles 1, 2 and 4, and the first selected entry supplies the value that the others are compared
// with.
constexpr Element kAxisElements[] = {{0x10, 16},     {0x20, 32},     {0x40, 64},    {0x80, 128},
                                     {0x1000, 1},    {0x2000, 2},    {0x4000, 4}};
// Bits 0x2 and 0x8000 both lead to element 1024. With both set it is visited twice, and the second
// visit of a get compares it with itself.
constexpr Element kTextElements[] = {{0x1000, 1},   {0x2000, 2},   {0x4000, 4},   {0x100, 8},   {0x10, 16},
                                     {0x20, 32},    {0x40, 64},    {0x80, 128},   {0x1, 512},   {0x2, 1024},
                                     {0x8000, 1024}, {0x4, 2048},  {0x8, 4096},   {0x200, 8192}, {0x400, 16384},
                                     {0x800, 256}};
constexpr Element kFormatElements[] = {{0x10, 16}, {0x20, 32}, {0x40, 64}, {0x80, 128}, {0x800, 256}};

// Only these four have grid, division and scale rows; a title element has just its text and its
// shown switch.
bool IsAxis(LONG code) { return code == 16 || code == 32 || code == 64 || code == 128; }

// The records' 32-bit values sit on 2-byte boundaries.
LONG Load(const void* slot) {
  // Copied bytewise, because reading through a LONG pointer would assume an alignment that the
  // records do not give.
  LONG value;
  std::memcpy(&value, slot, sizeof value);
  return value;
}

// How a row's value sits in the record and crosses to the engine.
enum class Kind { Switch, Short, Long, Double, Block4, Block8, Text, Choice };

// Ties a field of a record to an engine attribute. The row number finds the state word, the slot
// and the text; the code and kind say what is asked of the engine and in which width.
struct Row {
  int row;  // 1-based, the index of its state word plus one
  LONG code;
  Kind kind;
};

// One element's attributes through the chart service, each result offset
// into a status; the first failure is kept and ends the walk.
class Attributes {
 public:
  // The instance is borrowed and stays the chart record's.
  Attributes(void* instance, LONG element) : instance_(instance), element_(element) {}

  LONG Read(LONG code, void* buffer, LONG width) {
    return chtToApiError(engine::chart().chtGetAttr(instance_, code, element_, buffer, width));
  }
  LONG Write(LONG code, const void* buffer, LONG width) {
    return chtToApiError(engine::chart().chtSetAttr(instance_, code, element_, buffer, width));
  }

  // Reads the row's value into a 32-bit, 64-bit or text slot.
  LONG Get(const Row& r, void* slot, CString* text, LONG* choice) {
    switch (r.kind) {
      case Kind::Short: {
        // The engine fills two bytes; the value is widened so that a merge can treat it like any
        // 32-bit number.
        SHORT v = 0;
        const LONG result = Read(r.code, &v, 2);
        *static_cast<LONG*>(slot) = v;
        return result;
      }
      case Kind::Text: {
        CHAR buffer[kTextWidth]{};
        const LONG result = Read(r.code, buffer, kTextWidth);
        // Keeps a text that fills the whole buffer terminated.
        buffer[kTextWidth - 1] = '\0';
        *text = buffer;
        return result;
      }
      case Kind::Choice: {
        LONG currency = 0, percent = 0;
        // Two engine switches, 10 and 11, fold into one value: 1 for currency, 2 for percent, 0
        // for neither, with currency winning if both are on. The row's own code is not used.
        LONG result = Read(10, &currency, 4);
        if (result == qxOK) result = Read(11, &percent, 4);
        *choice = currency != 0 ? 1 : (percent != 0 ? 2 : 0);
        return result;
      }
      case Kind::Double:
      case Kind::Block8: return Read(r.code, slot, 8);
      // Switches, longs and 4-byte blocks.
      default: return Read(r.code, slot, 4);
    }
  }

  LONG Set(const Row& r, const void* slot, const CString* text) {
    switch (r.kind) {
      case Kind::Switch: {
        // Any non-zero value is sent as exactly 1.
        const LONG v = Load(slot) != 0 ? 1 : 0;
        return Write(r.code, &v, 4);
      }
      case Kind::Short: {
        const auto v = static_cast<SHORT>(Load(slot));
        return Write(r.code, &v, 2);
      }
      // The width counts the closing zero, so an empty text is sent as one byte.
      case Kind::Text: return Write(r.code, static_cast<LPCSTR>(*text), text->GetLength() + 1);
      case Kind::Choice: {
        const LONG choice = Load(slot);
        // Both switches are always derived together, so choosing percent also turns currency off,
        // and a value other than 1 or 2 turns off both.
        const LONG currency = choice == 1 ? 1 : 0, percent = choice == 2 ? 1 : 0;
        LONG result = Write(10, &currency, 4);
        // If the second write fails, the first has already taken effect.
        return result == qxOK ? Write(11, &percent, 4) : result;
      }
      case Kind::Double:
      case Kind::Block8: return Write(r.code, slot, 8);
      default: return Write(r.code, slot, 4);
    }
  }

 private:
  void* instance_;
  LONG element_;
};

// Merges a value read for the n-th element that reached the row.
void Merge(const Row& r, LONG index, WORD* state, void* slot, CString* text, const void* value, const CString& read) {
  switch (r.kind) {
    // The value goes to the text, as a text row has no slot.
    case Kind::Text: attrMergeText(index, state, text, read); break;
    case Kind::Double:
    case Kind::Block8: attrMergeBytes(index, state, slot, value, 8); break;
    case Kind::Block4: attrMergeBytes(index, state, slot, value, 4); break;
    default: {
      // Shorts, switches, longs and choices sit in 32-bit fields that may be misaligned, so the
      // merge works on a local copy, which is then written back, also when it was cleared as
      // mixed.
      LONG merged = Load(slot);
      attrMergeInt(index, state, &merged, Load(value));
      std::memcpy(slot, &merged, sizeof merged);
    }
  }
}

// A family's record seen through its rows: where each row's state, value
// and text lie.
template <class Record>
struct Family {
  std::span<const Element> elements;
  Record* record;
  // Indexed by row number less one.
  WORD* states;
  // Null for a row whose value is a text; the text function answers for that row instead, and
  // gives null for the others.
  void* (*slot)(Record&, int row);
  CString* (*text)(Record&, int row);
};

// Gets the rows, for one element, that `applies` admits.
template <class Record, class Applies>
LONG GetRows(const Family<Record>& f, Attributes& a, std::span<const Row> rows, LONG* seen, Applies applies) {
  for (const Row& r : rows) {
    WORD* state = &f.states[r.row - 1];
    // Once a field is mixed its state is no longer valid, so later elements skip the engine call
    // unless the all switch is set, and then the merge ignores the value.
    if (!applies(r) || !attrWanted(f.record->all, *state)) continue;
    // Room for the widest kind, aligned for a double and zeroed so that a shorter value leaves no
    // stray bytes.
    alignas(8) BYTE value[8]{};
    CString read;
    LONG choice = 0;
    const LONG result = a.Get(r, value, &read, &choice);
    // Rows merged before the failure keep their values in the record.
    if (result != qxOK) return result;
    if (r.kind == Kind::Choice) std::memcpy(value, &choice, sizeof choice);
    // The index counts reads of this row, not elements, so the first element that has the row
    // stores its value. With elements 16, 32 and 1 selected, row 19 is read at indexes 0, 1 and 2,
    // but row 1 only at 0 and 1.
    Merge(r, seen[r.row - 1]++, state, f.slot(*f.record, r.row), f.text(*f.record, r.row), value, read);
  }
  return qxOK;
}

template <class Record, class Applies>
LONG SetRows(const Family<Record>& f, Attributes& a, std::span<const Row> rows, Applies applies) {
  for (const Row& r : rows) {
    // Only a valid state is written; the all switch plays no part in a set, so mixed fields from
    // an earlier get leave the chart alone.
    if (!applies(r) || attrState(f.states[r.row - 1]) != kStateValid) continue;
    // The first failure ends the set, and the rows before it stay written.
    if (const LONG result = a.Set(r, f.slot(*f.record, r.row), f.text(*f.record, r.row)); result != qxOK) return result;
  }
  return qxOK;
}

// Axis record: rows 19 and 18 for every element, then the axis rows.
constexpr Row kAxisFirstRows[] = {{19, 6, Kind::Text}, {18, 0, Kind::Long}};
// Rows 18 and 19 are left out because the first pass handles them. The rows run in table order, so
// each automatic switch is sent before the value it goes with, such as row 9 before row 10.
constexpr Row kAxisRows[] = {
    {1, 28, Kind::Switch}, {2, 32, Kind::Switch},  {3, 30, Kind::Short},   {4, 29, Kind::Switch},
    {5, 33, Kind::Switch}, {6, 31, Kind::Short},   {7, 26, Kind::Switch},  {8, 27, Kind::Switch},
    {9, 39, Kind::Switch}, {10, 41, Kind::Double}, {11, 40, Kind::Switch}, {12, 42, Kind::Double},
    {13, 34, Kind::Switch}, {14, 35, Kind::Switch}, {15, 37, Kind::Double}, {16, 36, Kind::Switch},
    {17, 38, Kind::Double}, {20, 24, Kind::Long},  {21, 25, Kind::Long}};

// Row 19 has no slot; its title is reached through AxisText.
void* AxisSlot(qxChartAxisAttrs& a, int row) {
  switch (row) {
    case 1: return &a.majorGrid;
    case 2: return &a.autoDivisions;
    case 3: return &a.divisions;
    case 4: return &a.minorGrid;
    case 5: return &a.autoMinorDivisions;
    case 6: return &a.minorDivisions;
    case 7: return &a.ticksInside;
    case 8: return &a.ticksOutside;
    case 9: return &a.autoMinimum;
    case 10: return &a.minimum;
    case 11: return &a.autoMaximum;
    case 12: return &a.maximum;
    case 13: return &a.goalBand;
    case 14: return &a.autoGoalMinimum;
    case 15: return &a.goalMinimum;
    case 16: return &a.autoGoalMaximum;
    case 17: return &a.goalMaximum;
    case 18: return &a.titleShown;
    case 20: return &a.labelsShown;
    case 21: return &a.labelsPerpendicular;
    default: return nullptr;
  }
}
CString* AxisText(qxChartAxisAttrs& a, int row) { return row == 19 ? &a.title : nullptr; }

// Row 18 is the shown switch of a title (69 to 71) or attribute 23 of an axis.
Row ShownRow(LONG element) {
  // The code depends on the element, so the 0 in the table's row 18 never reaches the engine:
  // element 2 asks for attribute 70, axis 32 for 23.
  const LONG code = element == 1 ? 69 : element == 2 ? 70 : element == 4 ? 71 : 23;
  return {18, code, Kind::Long};
}

// Applies one family's get or set to the elements the mask selects, in table order. A mask that
// selects none succeeds and leaves the record as it was.
template <class Record>
LONG Walk(qxObject* object, Record* record, const Family<Record>& family,
          LONG (*each)(const Family<Record>&, Attributes&, LONG element, LONG* seen)) {
  if (object == nullptr || record == nullptr) return qxBadArgument;
  qxChart* chart = nullptr;
  if (const LONG status = ChartOf(object, &chart); status != qxOK) return status;
  // Shared by all the elements, as the merge index of a row has to run on from one to the next. 32
  // entries cover the highest row number, 21.
  LONG seen[32]{};
  for (const Element& e : family.elements) {
    if ((record->mask & e.bit) == 0) continue;
    Attributes a(chart->instance, e.code);
    // Elements already handled keep their changes when a later one fails.
    if (const LONG status = each(family, a, e.code, seen); status != qxOK) return status;
  }
  return qxOK;
}

// Reads the states through the pointer, so the entry points turn away a null record before they
// call it.
Family<qxChartAxisAttrs> AxisFamily(qxChartAxisAttrs* a) { return {kAxisElements, a, a->states, AxisSlot, AxisText}; }

LONG GetAxis(const Family<qxChartAxisAttrs>& f, Attributes& a, LONG element, LONG* seen) {
  const Row first[] = {kAxisFirstRows[0], ShownRow(element)};
  const auto all = [](const Row&) { return true; };
  if (const LONG status = GetRows(f, a, first, seen, all); status != qxOK) return status;
  // A title ends here with success; its fields for grids and scales stay untouched.
  return IsAxis(element) ? GetRows(f, a, kAxisRows, seen, all) : qxOK;
}

LONG SetAxis(const Family<qxChartAxisAttrs>& f, Attributes& a, LONG element, LONG*) {
  const Row first[] = {kAxisFirstRows[0], ShownRow(element)};
  const auto all = [](const Row&) { return true; };
  if (const LONG status = SetRows(f, a, first, all); status != qxOK) return status;
  // The same split as in the get: axis rows whose state is valid are ignored for a title, without
  // an error.
  return IsAxis(element) ? SetRows(f, a, kAxisRows, all) : qxOK;
}

// Text record.
constexpr Row kTextRows[] = {{1, 124, Kind::Short}, {2, 128, Kind::Long}, {3, 127, Kind::Long},
                             {4, 126, Kind::Long},  {5, 123, Kind::Text}, {6, 125, Kind::Block4}};

// Row 5, the typeface, is a text and has no slot.
void* TextSlot(qxChartTextAttrs& a, int row) {
  switch (row) {
    case 1: return &a.size;
    case 2: return &a.bold;
    case 3: return &a.italic;
    case 4: return &a.underline;
    case 6: return &a.color;
    default: return nullptr;
  }
}
CString* TextText(qxChartTextAttrs& a, int row) { return row == 5 ? &a.face : nullptr; }

// Each text row applies to each element, so the element code is not needed here; it already sits
// in the Attributes object.
LONG GetText(const Family<qxChartTextAttrs>& f, Attributes& a, LONG, LONG* seen) {
  return GetRows(f, a, kTextRows, seen, [](const Row&) { return true; });
}
LONG SetText(const Family<qxChartTextAttrs>& f, Attributes& a, LONG, LONG*) {
  return SetRows(f, a, kTextRows, [](const Row&) { return true; });
}

// Number-format record.
constexpr Row kFormatRows[] = {{1, 7, Kind::Short},  {2, 0, Kind::Choice}, {3, 9, Kind::Short},
                               {4, 8, Kind::Short},  {5, 15, Kind::Short}, {6, 16, Kind::Short},
                               {7, 17, Kind::Long},  {8, 13, Kind::Text},  {9, 14, Kind::Text},
                               {10, 12, Kind::Text}};

void* FormatSlot(qxChartNumberFormat& a, int row) {
  switch (row) {
    case 1: return &a.decimals;
    // The row read as a choice, so this field holds 0, 1 or 2 rather than an engine attribute.
    case 2: return &a.kind;
    case 3: return &a.value3;
    case 4: return &a.value4;
    case 5: return &a.value5;
    case 6: return &a.value6;
    case 7: return &a.value7;
    default: return nullptr;
  }
}
// Rows 8 to 10 are the texts, exactly those for which FormatSlot gives null.
CString* FormatText(qxChartNumberFormat& a, int row) {
  switch (row) {
    case 8: return &a.decimalSymbol;
    case 9: return &a.groupingSymbol;
    case 10: return &a.currencySymbol;
    default: return nullptr;
  }
}

LONG GetFormat(const Family<qxChartNumberFormat>& f, Attributes& a, LONG, LONG* seen) {
  return GetRows(f, a, kFormatRows, seen, [](const Row&) { return true; });
}
LONG SetFormat(const Family<qxChartNumberFormat>& f, Attributes& a, LONG, LONG*) {
  return SetRows(f, a, kFormatRows, [](const Row&) { return true; });
}

// Grid record: chart-wide, no mask.
constexpr Row kGridRows[] = {{1, 102, Kind::Switch}, {2, 106, Kind::Switch}, {3, 103, Kind::Switch},
                             {4, 107, Kind::Switch}, {5, 104, Kind::Switch}, {6, 108, Kind::Block8},
                             {7, 109, Kind::Block8}};

void* GridSlot(qxChartGridAttrs& a, int row) {
  // Rows 1 to 5 share one array, so row 5 is switches[4]; rows 6 and 7 are blocks of 8 bytes.
  if (row <= 5) return &a.switches[row - 1];
  return row == 6 ? static_cast<void*>(a.block6) : static_cast<void*>(a.block7);
}
CString* NoText(qxChartGridAttrs&, int) { return nullptr; }

// Does the work of Walk for a record without a mask: a single pass over the chart itself. Each row
// is thus read once, at index 0, and a get can never report a field as mixed.
LONG GridWalk(qxObject* object, qxChartGridAttrs* record, bool set) {
  if (object == nullptr || record == nullptr) return qxBadArgument;
  qxChart* chart = nullptr;
  if (const LONG status = ChartOf(object, &chart); status != qxOK) return status;
  const Family<qxChartGridAttrs> family{{}, record, record->states, GridSlot, NoText};
  Attributes a(chart->instance, kChartWide);
  const auto all = [](const Row&) { return true; };
  LONG seen[7]{};
  return set ? SetRows(family, a, kGridRows, all) : GetRows(family, a, kGridRows, seen, all);
}

// Replaces each slot by a copy of the source's; the old one is freed.
bool ReplaceStyles(qxChart* target, const qxChart* source) {
  for (int i = 0; i < kChartStyleCount; ++i) {
    // Copied before the old style is freed, so a failed copy leaves this slot intact. Slots before
    // it already hold their new copies.
    qxItemStyle* copy = objCopyItemStyle(source->styles[i]);
    if (source->styles[i] != nullptr && copy == nullptr) return false;
    objFreeItemStyle(target->styles[i]);
    target->styles[i] = copy;
  }
  return true;
}

bool ReplaceBlocks(qxChart* target, const qxChart* source) {
  for (int i = 0; i < 2; ++i) {
    void* copy = objDupBlock(source->blocks[i]);
    // A null source block is copied as null and clears the target's; only a failed copy of a real
    // block stops the loop.
    if (source->blocks[i] != nullptr && copy == nullptr) return false;
    bxDisposPtr(target->blocks[i]);
    target->blocks[i] = copy;
  }
  return true;
}

// Element bits of the element styles after the 32 series styles, in slot
// order, and the bit of the series style an index selects.
constexpr DWORD kElementStyleBits[] = {0x1,    0x2,    0x4,     0x8,     0x10,     0x20,     0x40,
                                       0x80,   0x100,  0x200,   0x400,   0x800,    0x1000,   0x2000,
                                       0x4000, 0x80000, 0x100000, 0x200000, 0x400000, 0x800000, 0x1000000};
// The table is indexed in step with the slots after the series styles, so a bit added or dropped
// without its slot stops the build.
static_assert(std::size(kElementStyleBits) == kChartStyleCount - kChartSeriesStyles);
// One bit stands for all the series styles; the separate index says which of them is meant.
constexpr DWORD kSeriesStyleBit = 0x2000000;

// The list is only a temporary holder: the styles in it are the chart's own and stay in its style
// slots.
struct ListDeleter {
  void operator()(qxObjectList* list) const { objListDestroy(list); }
};
using ListPtr = std::unique_ptr<qxObjectList, ListDeleter>;

// The selected element styles in bit order as a list; 2 when one is missing.
LONG SelectStyles(const qxChart* chart, DWORD elements, LONG series, ListPtr& out) {
  out.reset(objListNew());
  if (out == nullptr) return qxOutOfMemory;
  auto add = [&](qxItemStyle* style) -> LONG {
    if (style == nullptr) return qxBadArgument;
    return objListAddTail(out.get(), reinterpret_cast<qxObject*>(style));
  };
  for (size_t i = 0; i < std::size(kElementStyleBits); ++i) {
    // Bits that are not in the table are passed over without an error.
    if ((elements & kElementStyleBits[i]) == 0) continue;
    if (const LONG status = add(chart->styles[kChartSeriesStyles + i]); status != qxOK) return status;
  }
  // The index wraps round the 32 series styles, so series 35 uses style 3. A negative index adds
  // nothing.
  if ((elements & kSeriesStyleBit) != 0 && series >= 0) return add(chart->styles[series % kChartSeriesStyles]);
  return qxOK;
}

}  // namespace

extern "C" {

LONG qxGetChartElementStyle(qxObject* chart, DWORD elements, LONG series, qxStyleAttrs* attrs) {
  if (chart == nullptr || attrs == nullptr) return qxBadArgument;
  qxChart* record = nullptr;
  if (const LONG status = ChartOf(chart, &record); status != qxOK) return status;
  ListPtr styles;
  if (const LONG status = SelectStyles(record, elements, series, styles); status != qxOK) return status;
  // The styles are read as a list, so values that differ between elements come back as mixed. An
  // empty selection succeeds and leaves the record unread.
  return objListFirst(styles.get()) == nullptr ? qxOK : qxGetObjectStyle(reinterpret_cast<qxObject*>(styles.get()), attrs);
}

LONG qxSetChartElementStyle(qxObject* chart, DWORD elements, LONG series, qxStyleAttrs* attrs) {
  if (chart == nullptr || attrs == nullptr) return qxBadArgument;
  qxChart* record = nullptr;
  if (const LONG status = ChartOf(chart, &record); status != qxOK) return status;
  ListPtr styles;
  if (const LONG status = SelectStyles(record, elements, series, styles); status != qxOK) return status;
  // With nothing selected there is nothing to set or link.
  if (objListFirst(styles.get()) == nullptr) return qxOK;
  if (const LONG status = qxSetObjectStyle(reinterpret_cast<qxObject*>(styles.get()), attrs); status != qxOK)
    return status;
  // The caller may pass the item or the chart record; the record leads back to its item, if it has
  // one.
  qxItem* item = IsItemType(TypeOf(chart)) ? reinterpret_cast<qxItem*>(chart) : record->item;
  qxPresentation* presentation = item != nullptr && item->page != nullptr ? item->page->presentation : nullptr;
  // A chart that is not on a page has no presentation to hold data links, and the styles are set
  // all the same.
  if (presentation == nullptr) return qxOK;
  for (qxObject* style = objListFirst(styles.get()); style != nullptr; style = objListNext(styles.get(), style)) {
    const qxDataPair* pair = reinterpret_cast<qxItemStyle*>(style)->dataPair;
    // A style may now carry a data pair, which the presentation has to know as a link. Running out
    // of memory here does not undo the styles already set.
    if (pair != nullptr && !objAddDataLink(presentation, pair)) return qxOutOfMemory;
  }
  return qxOK;
}

LONG qxGetChartAxisAttrs(qxObject* chart, qxChartAxisAttrs* attrs) {
  // Checked before AxisFamily, which reads through the pointer.
  return attrs == nullptr ? qxBadArgument : Walk(chart, attrs, AxisFamily(attrs), GetAxis);
}

LONG qxSetChartAxisAttrs(qxObject* chart, qxChartAxisAttrs* attrs) {
  return attrs == nullptr ? qxBadArgument : Walk(chart, attrs, AxisFamily(attrs), SetAxis);
}

LONG qxGetChartTextAttrs(qxObject* chart, qxChartTextAttrs* attrs) {
  if (attrs == nullptr) return qxBadArgument;
  return Walk(chart, attrs, Family<qxChartTextAttrs>{kTextElements, attrs, attrs->states, TextSlot, TextText}, GetText);
}

LONG qxSetChartTextAttrs(qxObject* chart, qxChartTextAttrs* attrs) {
  if (attrs == nullptr) return qxBadArgument;
  return Walk(chart, attrs, Family<qxChartTextAttrs>{kTextElements, attrs, attrs->states, TextSlot, TextText}, SetText);
}

LONG qxGetChartNumberFormat(qxObject* chart, qxChartNumberFormat* attrs) {
  if (attrs == nullptr) return qxBadArgument;
  return Walk(chart, attrs, Family<qxChartNumberFormat>{kFormatElements, attrs, attrs->states, FormatSlot, FormatText},
              GetFormat);
}

LONG qxSetChartNumberFormat(qxObject* chart, qxChartNumberFormat* attrs) {
  if (attrs == nullptr) return qxBadArgument;
  return Walk(chart, attrs, Family<qxChartNumberFormat>{kFormatElements, attrs, attrs->states, FormatSlot, FormatText},
              SetFormat);
}

LONG qxGetChartGridAttrs(qxObject* chart, qxChartGridAttrs* attrs) { return GridWalk(chart, attrs, false); }
LONG qxSetChartGridAttrs(qxObject* chart, qxChartGridAttrs* attrs) { return GridWalk(chart, attrs, true); }

LONG qxCopyChartFormat(qxObject* target, qxObject* source, LONG flags, LONG refresh) {
  if (target == nullptr || source == nullptr) return qxBadArgument;
  // Stays null when the target is a bare chart record, and then no data links are added below.
  qxItem* item = IsItemType(TypeOf(target)) ? reinterpret_cast<qxItem*>(target) : nullptr;
  qxChart* to = RecordOf(target);
  const qxChart* from = RecordOf(source);
  if (to == nullptr || from == nullptr) return qxBadArgument;
  // The engine's copy comes first, so if it fails the record's blocks and styles are still the old
  // ones.
  if (const LONG result = engine::chart().chtCopyFormat(from->instance, to->instance, flags); result != 0)
    return chtToApiError(result);
  if ((flags & kCopyBlocks) != 0 && !ReplaceBlocks(to, from)) return qxOutOfMemory;
  if ((flags & kCopyStyles) != 0 && !ReplaceStyles(to, from)) return qxOutOfMemory;
  qxPresentation* presentation = item != nullptr && item->page != nullptr ? item->page->presentation : nullptr;
  // Looks at all the target's styles whatever the flags were, since copied styles can bring data
  // pairs that the target's presentation does not yet list.
  for (const qxItemStyle* style : to->styles) {
    if (presentation != nullptr && style != nullptr && style->dataPair != nullptr &&
        !objAddDataLink(presentation, style->dataPair))
      return qxOutOfMemory;
  }
  // The refresh comes last, when engine, record and links agree, and its status becomes the
  // result.
  return refresh != 0 ? qxRefreshObject(target) : qxOK;
}

LONG qxDrawChart(qxObject* item, HDC dc, const RECT* rect, const void* options, LONG first, LONG second) {
  if (item == nullptr || dc == 0 || rect == nullptr || options == nullptr) return qxBadArgument;
  qxChart* chart = nullptr;
  // Unlike the attribute calls, an object without a chart instance is reported here as a bad
  // argument, not as a wrong type.
  if (ChartOf(item, &chart) != qxOK) return qxBadArgument;
  chtDraw(dc, rect, options, first, second, chart->instance);
  return qxOK;
}

}  // extern "C"
