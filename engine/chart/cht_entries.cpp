// Chart entry points (#301, #302, #309, #310, #313, #314, #326, #328 to
// #331): attribute records whose fields each stand for one chart attribute,
// pictographs given to series, and the conversion of Macintosh charts.
#include <qnden50/charts.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <utility>

#include "attributes/attr_apply.h"
#include "chart/chart.h"
#include "chart/cht_older.h"
#include "errors/message_box.h"
#include "model/model.h"
#include "model/pictographs.h"
#include "render/item_tree.h"
#include "chart/cht_items.h"

namespace {

// A chart engine status as an entry point's: 0 stays 0, any other + 24.
LONG Api(LONG status) { return status == 0 ? qxOK : status + 24; }

// How a field's chart value sits in its 32-bit slot.
enum class Width { Byte, SignedByte, Word, SignedWord, Long, Switch };

// One chart attribute: the code passed to chtGetAttr and the way a get cuts the raw value down. A
// set uses the code alone, since SetValue takes no width.
struct Field {
  LONG code;
  Width width;
};

// The position in this table is the field's position in both values and states of qxChartAttrs, so
// entries must stay in the record's order, not in code order: field 0 is code 1, field 13 is code
// 62. Moving an entry would silently tie a field to another attribute. Fields from 51 on are the
// titles and have no entry here.
constexpr Field kChartFields[51] = {
    {1, Width::Word},         {129, Width::Long},       {130, Width::Long},       {78, Width::Long},
    {51, Width::Byte},        {50, Width::Byte},        {52, Width::Byte},        {53, Width::Byte},
    {54, Width::Byte},        {55, Width::Byte},        {56, Width::Byte},        {57, Width::Byte},
    {59, Width::Byte},        {62, Width::Byte},        {58, Width::SignedWord},  {61, Width::Byte},
    {80, Width::Switch},      {79, Width::Switch},      {85, Width::Switch},      {66, Width::Switch},
    {67, Width::Switch},      {68, Width::Switch},      {72, Width::Long},        {73, Width::Long},
    {74, Width::Long},        {75, Width::Switch},      {76, Width::Switch},      {69, Width::Switch},
    {70, Width::Switch},      {71, Width::Switch},      {110, Width::Switch},     {65, Width::Switch},
    {63, Width::Switch},      {112, Width::SignedWord}, {113, Width::Switch},     {114, Width::Switch},
    {115, Width::Switch},     {86, Width::SignedWord},  {87, Width::SignedWord},  {88, Width::SignedWord},
    {89, Width::Long},        {90, Width::SignedByte},  {91, Width::SignedByte},  {92, Width::Switch},
    {93, Width::Switch},      {94, Width::Byte},        {95, Width::Byte},        {96, Width::Byte},
    {83, Width::Switch},      {82, Width::Switch},      {81, Width::Switch},
};

// The chart of a chart item or chart record; 2 for none, 4 for an object
// that holds no chart.
LONG ChartOf(qxObject* object, const void* block, chtChart** out) {
  // The block is only tested for null here, which spares each entry point that check. The out
  // pointer is written on success alone.
  if (object == nullptr || block == nullptr) return qxBadArgument;
  qxChart* record = nullptr;
  const DWORD type = TypeOf(object) & 0xFFFF;
  if (type == type_code::kChart) record = reinterpret_cast<qxChart*>(object);
  // An item leads to its chart record through its chart field. An item without one leaves record
  // null and ends as qxWrongType below, as does a record that has no chart instance.
  if (type == (type_code::kItemClass | item_kind::kChart)) record = reinterpret_cast<qxChart*>(reinterpret_cast<qxItem*>(object)->chart);
  if (record == nullptr || record->instance == nullptr) return qxWrongType;
  *out = static_cast<chtChart*>(record->instance);
  return qxOK;
}

// The records' values sit on 2-byte boundaries: they are copied, never
// accessed in place.
template <class T>
T Load(const void* slot) {
  T value;
  std::memcpy(&value, slot, sizeof value);
  return value;
}
template <class T>
void Store(void* slot, T value) {
  std::memcpy(slot, &value, sizeof value);
}

// Reads one attribute into a zeroed 64-bit value, cuts it to the field's width and stores it as 32
// bits. Bytes the chart leaves unwritten therefore read as zero instead of as stack contents.
LONG GetValue(chtChart* c, LONG code, LONG index, Width w, void* slot) {
  long long raw = 0;
  if (code == 62) raw = static_cast<uint8_t>(Load<LONG>(slot));  // the chart sees the block's current byte
  const LONG status = chtGetAttr(c, code, index, &raw, sizeof raw);
  LONG value = 0;
  // The width decides between zero and sign extension: a raw 0xFFFF becomes 65535 as Word but -1
  // as SignedWord, and 0xFF becomes 255 as Byte but -1 as SignedByte. Long and Switch both take
  // the low 32 bits.
  switch (w) {
    case Width::Byte: value = static_cast<uint8_t>(raw); break;
    case Width::SignedByte: value = static_cast<int8_t>(raw); break;
    case Width::Word: value = static_cast<uint16_t>(raw); break;
    case Width::SignedWord: value = static_cast<int16_t>(raw); break;
    default: value = static_cast<LONG>(raw); break;
  }
  // The slot is written even when the get failed. Callers learn of the failure from the status,
  // and GetFields then leaves the field's state unmarked.
  Store(slot, value);
  return status;
}

// Widens the value with its sign to 64 bits, so the chart is handed the same eight-byte form that
// GetValue reads. Nothing is narrowed or range-checked at this point.
LONG SetValue(chtChart* c, LONG code, LONG index, LONG value) {
  const long long raw = value;
  return chtSetAttr(c, code, index, &raw, sizeof raw);
}

// A get fills the fields asked for (all, or state 1) and marks them valid.
template <class Getter>
LONG GetFields(LONG all, std::span<WORD> states, Getter get) {
  // Stops at the first failing field: those before it stay filled and marked valid, those after it
  // are untouched. The getter must return a chart engine status, because Api adds 24 to it here; a
  // 4 leaves as 28.
  for (size_t i = 0; i < states.size(); ++i) {
    if (!attrWanted(all, states[i])) continue;
    if (const LONG status = get(i); status != 0) return Api(status);
    attrSetValid(&states[i]);
  }
  return qxOK;
}

// A set applies the fields whose state is 1, whatever the all-fields switch
// says, and stops at the first failure.
template <class Setter>
LONG SetFields(std::span<const WORD> states, Setter set) {
  // Fields already applied are not rolled back when a later one fails, so a failed set can leave
  // the chart partly changed.
  for (size_t i = 0; i < states.size(); ++i) {
    if (attrState(states[i]) != kStateValid) continue;
    if (const LONG status = set(i); status != 0) return Api(status);
  }
  return qxOK;
}

// The indexes that go with attribute code 6 for fields 51, 52 and 53: title, subtitle and
// footnote. The third is 4, not 3, so the index cannot be computed from the field number.
constexpr LONG kTitleIndexes[3] = {1, 2, 4};

// Expects a field of 51 or more; anything other than 51 and 52 gives the footnote.
CString* Title(qxChartAttrs* a, size_t field) {
  return field == 51 ? &a->title : field == 52 ? &a->subtitle : &a->footnote;
}

// True for a series that has no pictograph yet but is drawn with one, either because the whole
// chart is of that type or because a combination chart plots this series that way.
bool NeedsPictograph(const chtChart* c, const chtSeries* s) {
  return s->pictograph == 0 && ((c->type & CHT_PICTOGRAPH) != 0 || ((c->type & CHT_COMBINATION) != 0 && s->plotAs & CHT_PICTOGRAPH));
}

}  // namespace

extern "C" LONG qxGetChartAttrs(qxObject* chart, qxChartAttrs* attrs) {
  chtChart* c = nullptr;
  if (const LONG r = ChartOf(chart, attrs, &c)) return r;
  return GetFields(Load<LONG>(&attrs->all), attrs->states, [&](size_t i) -> LONG {
    if (i < 51) return GetValue(c, kChartFields[i].code, 0, kChartFields[i].width, &attrs->values[i]);
    char text[256] = {};
    const LONG status = chtGetAttr(c, 6, kTitleIndexes[i - 51], text, sizeof text);
    // Forces an end within the buffer, so the string assignment cannot run past it; a title comes
    // back with at most 255 bytes.
    text[sizeof text - 1] = 0;
    *Title(attrs, i) = text;
    return status;
  });
}

extern "C" LONG qxSetChartAttrs(qxObject* chart, qxChartAttrs* attrs) {
  chtChart* c = nullptr;
  if (const LONG r = ChartOf(chart, attrs, &c)) return r;
  return SetFields(attrs->states, [&](size_t i) -> LONG {
    // Every numeric field is read as a full 32-bit slot, whatever width the table gives it for a
    // get.
    if (i < 51) return SetValue(c, kChartFields[i].code, 0, Load<LONG>(&attrs->values[i]));
    const CString& text = *Title(attrs, i);
    // The length includes the terminating zero, so an empty title is sent as one byte, not as a
    // zero-length value.
    return chtSetAttr(c, 6, kTitleIndexes[i - 51], static_cast<LPCSTR>(text), text.GetLength() + 1);
  });
}

extern "C" LONG qxGetChartSeriesAttrs(qxObject* chart, qxChartSeriesAttrs* attrs) {
  chtChart* c = nullptr;
  if (const LONG r = ChartOf(chart, attrs, &c)) return r;
  // The series index is an input even for a get: the caller fills it in before the call, and it
  // applies to all fields of the record.
  const LONG index = Load<LONG>(&attrs->series);
  return GetFields(Load<LONG>(&attrs->all), attrs->states, [&](size_t i) -> LONG {
    LONG value = 0;
    LONG status = 0;
    switch (i) {
      case 0: status = GetValue(c, 117, index, Width::Word, &attrs->plotAs); break;
      case 1: status = GetValue(c, 116, index, Width::Byte, &attrs->axis); break;
      case 2: status = GetValue(c, 118, index, Width::Long, &attrs->stacked); break;
      case 3: status = GetValue(c, 119, index, Width::Long, &attrs->cropped); break;
      // The units go straight between record and chart in their own size, without the 32-bit
      // conversion of GetValue.
      case 4: status = chtGetAttr(c, 120, index, &attrs->units, sizeof attrs->units); break;
      case 5:
        // The chart stores a pictograph by number while the record holds a pointer, so the number
        // is read into a local first and then looked up. The set does the reverse with
        // objPictographNumber.
        status = GetValue(c, 121, index, Width::Long, &value);
        Store(&attrs->pictograph, objPictographOfNumber(static_cast<DWORD>(value)));
        break;
      default: {
        chtSeries* s = chtSeriesAt(c, index);
        // The explode value is read directly from the chart's array, without chtGetAttr to vet the
        // index. The series must exist and the index must lie in 0 to 49.
        if (s == nullptr || index < 0 || index >= 50) return CHT_BAD_ARGUMENT;
        Store<LONG>(&attrs->explode, c->explode[index]);
        break;
      }
    }
    return status;
  });
}

extern "C" LONG qxSetChartSeriesAttrs(qxObject* chart, qxChartSeriesAttrs* attrs) {
  chtChart* c = nullptr;
  if (const LONG r = ChartOf(chart, attrs, &c)) return r;
  const LONG index = Load<LONG>(&attrs->series);
  return SetFields(attrs->states, [&](size_t i) -> LONG {
    switch (i) {
      case 0: return SetValue(c, 117, index, Load<LONG>(&attrs->plotAs));
      case 1: return SetValue(c, 116, index, Load<LONG>(&attrs->axis));
      case 2: return SetValue(c, 118, index, Load<LONG>(&attrs->stacked));
      case 3: return SetValue(c, 119, index, Load<LONG>(&attrs->cropped));
      case 4: return chtSetAttr(c, 120, index, &attrs->units, sizeof attrs->units);
      case 5:
        return SetValue(c, 121, index, static_cast<LONG>(objPictographNumber(Load<qxPictograph*>(&attrs->pictograph))));
      // Explode is written through attribute 60, although the get reads the array itself.
      default: return SetValue(c, 60, index, Load<LONG>(&attrs->explode));
    }
  });
}

extern "C" LONG qxGetChartLegendAttrs(qxObject* chart, qxChartLegendAttrs* attrs) {
  chtChart* c = nullptr;
  if (const LONG r = ChartOf(chart, attrs, &c)) return r;
  // The slots, kLegend and the states share one order, and kCodes in the set must match it too.
  // Codes 49 and 48 stand in that order because lines comes before position in the record.
  void* slots[5] = {&attrs->shown, &attrs->box, &attrs->rounded, &attrs->lines, &attrs->position};
  static constexpr Field kLegend[5] = {
      {44, Width::Long}, {45, Width::Long}, {46, Width::Long}, {49, Width::SignedWord}, {48, Width::Byte}};
  return GetFields(Load<LONG>(&attrs->all), attrs->states,
                   [&](size_t i) { return GetValue(c, kLegend[i].code, 0, kLegend[i].width, slots[i]); });
}

extern "C" LONG qxSetChartLegendAttrs(qxObject* chart, qxChartLegendAttrs* attrs) {
  chtChart* c = nullptr;
  if (const LONG r = ChartOf(chart, attrs, &c)) return r;
  // The three switches are reduced to 0 or 1, so a caller's -1 reaches the chart as 1; lines and
  // position pass unchanged. All five are loaded up front, but SetFields applies only those marked
  // valid.
  const LONG values[5] = {Load<LONG>(&attrs->shown) != 0, Load<LONG>(&attrs->box) != 0,
                          Load<LONG>(&attrs->rounded) != 0, Load<LONG>(&attrs->lines), Load<LONG>(&attrs->position)};
  static constexpr LONG kCodes[5] = {44, 45, 46, 49, 48};
  return SetFields(attrs->states, [&](size_t i) { return SetValue(c, kCodes[i], 0, values[i]); });
}

extern "C" LONG qxSetChartPictograph(qxObject* item, qxPictograph* pictograph) {
  chtChart* c = nullptr;
  // The item is passed as its own block merely to satisfy the null test. Any failure, including a
  // wrong type, is reported as qxNotFound.
  if (item == nullptr || ChartOf(item, item, &c) != qxOK) return qxNotFound;
  const DWORD number = objPictographNumber(pictograph);
  for (chtSeries* s = c->series; s != nullptr; s = s->next) {
    if (!NeedsPictograph(c, s)) continue;
    // A null pictograph is an error only once some series needs one, and that is found at the
    // first such series, before anything has changed. With no series in need, null still gives
    // qxOK.
    if (pictograph == nullptr) return 34;
    s->pictograph = number;
  }
  return qxOK;
}

extern "C" LONG qxConvertMacChart(qxObject* object, LONG test) {
  if (object == nullptr || !IsItemType(TypeOf(object))) return qxBadArgument;
  auto* item = reinterpret_cast<qxItem*>(object);
  auto* record = reinterpret_cast<qxChart*>(item->chart);
  if (record == nullptr) return qxBadArgument;
  // With an older record present, a test answers qxOK without asking or converting. Otherwise the
  // user is asked, with No as the default button.
  if (record->older[older_chart::kGraf] != nullptr) {
    if (test) return qxOK;
    if (engMessageBoxId(1936, MB_YESNO | MB_DEFBUTTON2 | MB_ICONHAND) == IDYES) chtConvertMacChartItem(item);
    // Success is judged by whether the older record is gone, so a refusal and a failed conversion
    // both return 24.
    return record->older[older_chart::kGraf] != nullptr ? 24 : qxOK;
  }
  const auto* chart = static_cast<const chtChart*>(record->instance);
  // A chart that already has a datasheet needs no conversion: a test reports 24, as there is
  // nothing to convert, while a real call counts as done.
  if (chart != nullptr && chart->datasheet != 0) return test ? 24 : qxOK;
  return 24;
}

extern "C" LONG qxGetPictographProperties(qxPictograph* pictograph, qxPictographAttrs* attrs) {
  if (pictograph == nullptr || attrs == nullptr) return qxNotFound;
  // All five properties are stored regardless of the states, which this call neither reads nor
  // marks.
  Store(&attrs->emptyPage, pictograph->pages[0]);
  Store(&attrs->fullPage, pictograph->pages[1]);
  // The record keeps the 0 % level in its filter word, the 100 % level in its scale.
  Store<LONG>(&attrs->horizontal, pictograph->zero);
  // The cast to SHORT restores the sign of the 16-bit level, so 0xFFFF reads as -1.
  Store<LONG>(&attrs->emptyLevel, static_cast<SHORT>(pictograph->filterWord));
  Store<LONG>(&attrs->fullLevel, pictograph->scale);
  return qxOK;
}

extern "C" LONG qxSetPictographProperties(qxPictograph* pictograph, qxPictographAttrs* attrs) {
  if (pictograph == nullptr || attrs == nullptr) return qxNotFound;
  // Limits a level to 0 to 1024 before narrowing it, so 2000 is kept as 1024 and -5 as 0 instead
  // of wrapping in 16 bits.
  const auto clamp = [](LONG v) { return static_cast<SHORT>(std::clamp<LONG>(v, 0, 1024)); };
  if (attrState(attrs->states[2]) == kStateValid) pictograph->zero = Load<LONG>(&attrs->horizontal) != 0;
  if (attrState(attrs->states[3]) == kStateValid) pictograph->filterWord = clamp(Load<LONG>(&attrs->emptyLevel));
  if (attrState(attrs->states[4]) == kStateValid) pictograph->scale = clamp(Load<LONG>(&attrs->fullLevel));
  return qxOK;
}

extern "C" LONG qxDuplicateChartData(qxObject* object, qxObject** out) {
  // Cleared before any check, so every early return leaves the caller with null.
  if (out != nullptr) *out = nullptr;
  if (object == nullptr || out == nullptr || !IsItemType(TypeOf(object))) return qxNotFound;
  auto* item = reinterpret_cast<qxItem*>(object);
  auto* record = reinterpret_cast<qxChart*>(item->chart);
  if (record == nullptr || record->instance == nullptr) return qxNotFound;
  // The copy is attached to the presentation that owns the item's page, so an item outside a page
  // or presentation cannot be duplicated and gives 6.
  qxPresentation* p = item->page != nullptr ? item->page->presentation : nullptr;
  if (p == nullptr) return 6;
  // The record is copied without its chart, which the copy gets anew.
  void* instance = std::exchange(record->instance, nullptr);
  qxObject* copied = objCopyChartRecord(item->chart);
  // Put back before the copy is even tested, so no return path leaves the source record without
  // its chart.
  record->instance = instance;
  if (copied == nullptr) return 19;
  auto* copy = reinterpret_cast<qxChart*>(copied);
  chtChart* format = nullptr;
  if (const LONG status = chtNewFormatFrom(&format, static_cast<chtChart*>(instance)); status != CHT_OK) {
    chtFreeChartData(copied);
    return Api(status);
  }
  chtSetItemOwned(format, 1);
  copy->instance = format;
  // Record and chart must point at each other before the copy is attached to the presentation
  // below.
  format->hostRecord = copy;
  if (!objAttachClient(copy, p)) {
    chtFreeChartData(copied);
    return qxOK;
  }
  *out = copied;
  return qxOK;
}
