// Loading a chart's values from its datasheet range, deriving its series by
// the chart type's grouping of value lines, and copying formats.
#include <qndul50/memory.h>

#include <cstdio>
#include <cstring>
#include <new>

#include "chart/chart.h"
#include "chart/cht_datasheet.h"
#include "errors/message_box.h"
#include "services/services.h"

namespace {

// Reads the plotted cells into one array of doubles, then groups its value lines into series.
// chtLoadData fills the array and calls chtRebuildSeries, which makes a new list and carries
// settings over from the old one. chtSetSeriesType adds or removes list entries and leaves names,
// numbers and ranges to chtRefreshSeries, which works in place. Both walks hand out lines from the
// front, so a series' position in the list decides which lines it owns. chtApplyFormat copies
// settings first and reloads afterwards; the functions at the end search, replace or fill in the
// series' pictographs.
constexpr LONG kMaxValueBytes = 32767;

// Decides whether a series keeps an axis and options of its own. For other types a rebuild doesn't
// carry them over, and a refresh puts the series on axis 1.
bool IsMultiValueCapable(unsigned type) {
  switch (type) {
    case 1: case 2: case 3: case 4: case 5: case 8: case 0x0201: case 0x0202: case 0x0800: case 0x8001: case 0x8002:
    case 0x8003: case 0x8004: case 0x9004: case 0xA001: case 0xA002:
      return true;
    default:
      return false;
  }
}

// These types can replace one another without regrouping, since a series of each takes one value
// line. 513 is the 0x0201 of the switches in this file.
bool IsSingleLine(unsigned type) { return type == 1 || type == 3 || type == 4 || type == 513; }

// Value lines one series takes when plotted as `type`; 0: all of them.
LONG LinesPerSeries(const chtChart* c, unsigned type) {
  // Seven lines plotted as type 5 give two series of three lines and leave one over. The alternate
  // layout brings types 5, 6 and 8 down to one line per series.
  switch (type) {
    case 5: return c->alternateLayout ? 1 : 3;
    case 8: return c->alternateLayout ? 1 : 4;
    case 6: return c->alternateLayout ? 1 : 2;
    case 0x0406: case 0x8006: return 3;
    case 10: case 0x800A: return 0;
    default: return 1;
  }
}

unsigned PlottedType(const chtChart* c, const chtSeries* s) {
  return (c->type & CHT_COMBINATION) ? s->plotAs : c->type;
}

// When transposed, a series runs along a row, so its name stands in the label column; otherwise it
// stands in the label row.
bool SeriesNamesFromLabels(const chtChart* c) {
  return c->transpose ? c->labelsInFirstColumn != 0 : c->labelsInFirstRow != 0;
}

// k is the series' first value line, not its place in the list: the second series of type 5 has k
// = 3, and in a range starting at column 2 its name comes from column 5. number is used only when
// there are no labels, as the one int passed to the format in string 2442.
std::string SeriesName(chtChart* c, LONG k, LONG number) {
  char text[200] = {};
  if (SeriesNamesFromLabels(c)) {
    LONG left = c->plotRange[0], top = c->plotRange[1];
    if (c->transpose) chtDatasheetLibrary().GetCellText(c->datasheet, top + k, left - 1, text, sizeof text);
    else chtDatasheetLibrary().GetCellText(c->datasheet, top - 1, left + k, text, sizeof text);
    return text;
  }
  std::snprintf(text, sizeof text, engString(2442).c_str(), static_cast<int>(number));
  return text;
}

// The host's hook can reject a pictograph by returning 0, which clears it; without a hook it stays
// as it is.
LONG CheckPictograph(chtChart* c, uint32_t& pictograph) {
  chtOperations& ops = c->owner->operations;
  LONG combination = (c->type == 0x0800 || c->type == 0x0201) ? 1 : 0;
  if (ops.checkPictograph != nullptr && ops.checkPictograph(combination, &pictograph) == 0) pictograph = 0;
  return CHT_OK;
}

// Leaves plotAs, name, number, range and the list link alone: callers set plotAs themselves,
// because it decides how many value lines the series takes.
void CopySeriesSettings(chtSeries* to, const chtSeries* from) {
  to->axis = from->axis;
  to->optionA = from->optionA;
  to->optionB = from->optionB;
  to->value = from->value;
  to->pictTop = from->pictTop;
  to->pictScale = from->pictScale;
  to->pictograph = from->pictograph;
  to->optionC = from->optionC;
}

dshRangeRecord RangeRecord() {
  dshRangeRecord range{};
  range.tag = DSH_RANGE_TAG;
  range.size = DSH_RANGE_SIZE;
  range.mask = 0xFFFF;
  return range;
}

}  // namespace

extern "C" LONG chtLoadDatasheetData(chtChart* chart) {
  return chart != nullptr ? chtLoadData(chart) : CHT_BAD_ARGUMENT;
}

extern "C" LONG chtLoadData(chtChart* c) {
  if (c == nullptr) return CHT_BAD_ARGUMENT;
  if (c->datasheet == 0) return CHT_OK;
  chtDatasheet& library = chtDatasheetLibrary();
  dshRangeRecord kept{};
  // The datasheet's own plot range is kept here while the chart's range is set for reading, and
  // put back after the series are rebuilt.
  library.GetPlotRange(c->datasheet, kept);
  dshRangeRecord told = RangeRecord();
  told.mask = DSH_RANGE_MASK_RANGE | DSH_RANGE_MASK_AUTO;
  // plotRange covers the values only, so the range told to the datasheet grows by one column or
  // row where labels stand before them: a left edge of 1 with labels becomes 0.
  told.left = c->plotRange[0] - (c->labelsInFirstColumn ? 1 : 0);
  told.top = c->plotRange[1] - (c->labelsInFirstRow ? 1 : 0);
  told.right = c->plotRange[2];
  told.bottom = c->plotRange[3];
  library.SetPlotRange(c->datasheet, told);
  bxDisposPtr(c->values);
  c->values = nullptr;
  // Both edges count, so columns 1 to 4 make 4. A reversed range would come out negative and is
  // treated as empty.
  LONG columns = c->plotRange[2] - c->plotRange[0] + 1;
  LONG rows = c->plotRange[3] - c->plotRange[1] + 1;
  if (columns < 0) columns = 0;
  if (rows < 0) rows = 0;
  c->rangeSeries = c->transpose ? rows : columns;
  c->rangePoints = c->transpose ? columns : rows;
  // The cast makes the product 64 bits wide, so a huge range can't overflow before the limit is
  // checked. 4095 values take 32760 bytes and pass; 4096 take 32768 and are refused with a message
  // and an emptied plotRange.
  long long bytes = static_cast<long long>(c->rangeSeries) * c->rangePoints * 8;
  if (bytes > kMaxValueBytes) {
    engine::host().engMessageBoxOk(2422);
    for (int16_t& edge : c->plotRange) edge = 0;
    return CHT_OK;
  }
  LONG result = CHT_OK;
  // An empty range leaves values null and the series are still rebuilt; chtSeriesRange then gives
  // them a range of 0 to 0.
  if (bytes > 0) c->values = static_cast<double*>(bxNewPtrN(static_cast<LONG>(bytes)));
  if (c->values != nullptr) {
    for (LONG s = 0; s < c->rangeSeries; ++s) {
      for (LONG p = 0; p < c->rangePoints; ++p) {
        // Values are stored line by line whatever the sheet's orientation: point p of line s is at
        // s * rangePoints + p, and only the cell lookup swaps for a transposed chart.
        LONG row = c->plotRange[1] + (c->transpose ? s : p);
        LONG column = c->plotRange[0] + (c->transpose ? p : s);
        library.GetCellValue(c->datasheet, row, column, &c->values[s * c->rangePoints + p]);
      }
      // Turns 2, 3, 4 into 2, 5, 9. It has to run upwards, since each sum uses the one before, and
      // ahead of chtRebuildSeries, which takes the series' ranges from these totals.
      if (c->cumulative)
        for (LONG p = 1; p < c->rangePoints; ++p) c->values[s * c->rangePoints + p] += c->values[s * c->rangePoints + p - 1];
    }
  }
  // Point labels lie across from the series names, so the flags are chosen the opposite way round
  // from SeriesNamesFromLabels.
  c->labelCount = (c->transpose ? c->labelsInFirstRow : c->labelsInFirstColumn) ? c->rangePoints : 0;
  result = chtRebuildSeries(c);
  library.SetPlotRange(c->datasheet, kept);
  return result;
}

// Goes by the type passed in, not by s->plotAs, and needs the axis to be 1 or 2 already. Types not
// in the switch keep a range of 0 to 0 and still succeed.
extern "C" LONG chtSeriesRange(chtChart* c, chtSeries* s, LONG firstLine, LONG type) {
  if (c == nullptr || s == nullptr || (s->axis != 1 && s->axis != 2)) return CHT_BAD_ARGUMENT;
  s->minimum = s->maximum = 0;
  if (c->values == nullptr) return CHT_OK;
  LONG lines = 0;
  switch (type) {
    case 1: case 2: case 3: case 4: case 0x0201: case 0x0202: case 0x8001: case 0x8002: case 0x8003: case 0x8004:
    case 0x9004: case 0xA001: case 0xA002:
      lines = 1;
      break;
    case 5: lines = 3; break;
    case 8: lines = 4; break;
    default: return CHT_OK;
  }
  for (LONG k = 0; k < lines; ++k) {
    double lo = 0, hi = 0;
    if (chtSeriesMinimum(c, &lo, firstLine + k) != CHT_OK) return CHT_OK;
    chtSeriesMaximum(c, &hi, firstLine + k);
    // The first line seeds the range, so the zeros set above don't count: lines spanning 5 to 8
    // and 6 to 9 give 5 to 9, not 0 to 9.
    if (k == 0 || lo < s->minimum) s->minimum = lo;
    if (k == 0 || hi > s->maximum) s->maximum = hi;
  }
  return CHT_OK;
}

extern "C" LONG chtRebuildSeries(chtChart* c) {
  if (c == nullptr) return CHT_BAD_ARGUMENT;
  // The old list is detached but stays alive until the end, because the loop reads settings from
  // it in step with the new series. A failure keeps the new series linked so far.
  chtSeries* oldList = c->series;
  chtSeries* old = oldList;
  c->series = nullptr;
  bool perSeries = IsMultiValueCapable(c->type);
  chtSeries** tail = &c->series;
  LONG remaining = c->rangeSeries;
  LONG number = 0;
  LONG result = CHT_OK;
  while (remaining > 0) {
    LONG k = c->rangeSeries - remaining;
    chtSeries* s = nullptr;
    try {
      s = new chtSeries(SeriesName(c, k, number).c_str());
    } catch (const std::bad_alloc&) {
      result = CHT_NO_MEMORY;
      break;
    }
    s->number = number;
    if (old != nullptr) {
      if (perSeries) {
        s->axis = old->axis;
        s->optionA = old->optionA;
        s->optionB = old->optionB;
        s->value = old->value;
        s->pictograph = old->pictograph;
        CheckPictograph(c, s->pictograph);
      }
      s->optionC = old->optionC;
      unsigned plotAs = old->plotAs;
      // The old type is carried over only if enough lines are left for it: an old type 8 with
      // three lines remaining doesn't fit. From there on old is null, and the later series keep
      // what the constructor gave them.
      if (IsSingleLine(plotAs) || (plotAs == 5 && remaining > 2) || (plotAs == 8 && remaining > 3)) s->plotAs = old->plotAs;
      else old = nullptr;
    }
    LONG lines = LinesPerSeries(c, PlottedType(c, s));
    if (lines == 0) lines = remaining;
    // Leftover lines too few for a whole series are dropped without an error. chtRefreshSeries,
    // which can't shorten its list, returns CHT_NOT_ENOUGH_DATA in the same case.
    if (lines > remaining) {
      delete s;
      break;
    }
    if (LONG r = chtSeriesRange(c, s, k, static_cast<LONG>(PlottedType(c, s)))) {
      delete s;
      result = r;
      break;
    }
    *tail = s;
    tail = &s->next;
    remaining -= lines;
    ++number;
    if (old != nullptr) old = old->next;
  }
  chtFreeSeriesList(oldList);
  return result;
}

extern "C" LONG chtRefreshSeries(chtChart* c) {
  if (c == nullptr) return CHT_BAD_ARGUMENT;
  bool perSeries = IsMultiValueCapable(c->type);
  LONG count = 0;
  // The first pass resets and counts the series; the second hands out lines. Keeping them apart
  // means seriesCount and the numbers are right even if the second pass runs out of lines.
  for (chtSeries* s = c->series; s != nullptr; s = s->next) {
    s->name.clear();
    s->legendWidth = 0;
    s->number = count++;
    s->minimum = s->maximum = 0;
    if (!perSeries) s->axis = 1;
    CheckPictograph(c, s->pictograph);
  }
  c->seriesCount = count;
  LONG remaining = c->rangeSeries;
  for (chtSeries* s = c->series; s != nullptr; s = s->next) {
    LONG k = c->rangeSeries - remaining;
    LONG lines = LinesPerSeries(c, PlottedType(c, s));
    if (lines == 0) lines = remaining;
    if (lines > remaining) return CHT_NOT_ENOUGH_DATA;
    s->name = SeriesName(c, k, s->number);
    chtSeriesRange(c, s, k, static_cast<LONG>(PlottedType(c, s)));
    remaining -= lines;
  }
  return CHT_OK;
}

namespace {

chtSeries* Pick(chtChart* c, chtSeries* series, LONG index) {
  if (series != nullptr) return series;
  return chtSeriesAt(c, index);
}

// Removes and frees the series after `s`.
void DropNext(chtSeries* s) {
  // s->next must not be null; callers make sure of it with NextAreSingle.
  chtSeries* gone = s->next;
  s->next = gone->next;
  delete gone;
}

// Inserts `count` copies of `s` after it, plotted as the single-line `type`.
LONG InsertCopies(chtSeries* s, int count, uint16_t type) {
  // Copies made before a failed allocation stay in the list. They have no name, number or range
  // until chtRefreshSeries runs.
  for (int i = 0; i < count; ++i) {
    chtSeries* copy = nullptr;
    try {
      copy = new chtSeries();
    } catch (const std::bad_alloc&) {
      return CHT_NO_MEMORY;
    }
    CopySeriesSettings(copy, s);
    copy->plotAs = type;
    copy->next = s->next;
    s->next = copy;
  }
  return CHT_OK;
}

bool NextAreSingle(const chtSeries* s, int count) {
  for (const chtSeries* n = s->next; count > 0; n = n->next, --count)
    if (n == nullptr || !IsSingleLine(n->plotAs)) return false;
  return true;
}

}  // namespace

extern "C" LONG chtSetSeriesAxis(chtChart* c, chtSeries* series, LONG index, LONG axis) {
  chtSeries* s = Pick(c, series, index);
  if (c == nullptr || s == nullptr) return CHT_BAD_ARGUMENT;
  s->axis = static_cast<uint8_t>(axis);
  return CHT_OK;
}

// Keeps the number of value lines in use unchanged, so later series stay on their own data. Types
// 1, 1, 1, 3 with the first set to 5 become 5, 3: still four lines. A change that doesn't fit, or
// a pair of types not handled here, returns CHT_OK with nothing altered.
extern "C" LONG chtSetSeriesType(chtChart* c, chtSeries* series, LONG index, LONG type) {
  if (c == nullptr) return CHT_BAD_ARGUMENT;
  chtSeries* s = Pick(c, series, index);
  if (s == nullptr || !(c->type & CHT_COMBINATION)) return CHT_BAD_ARGUMENT;
  unsigned from = s->plotAs;
  auto to = static_cast<unsigned>(type);
  if (IsSingleLine(from) && IsSingleLine(to)) {
    s->plotAs = static_cast<uint16_t>(to);
    // Among the single-line types only 513 is drawn with pictures, so the others give up their
    // pictograph.
    if (to != 513) s->pictograph = 0;
    return CHT_OK;
  }
  if (IsSingleLine(from) && (to == 5 || to == 8)) {
    int extra = to == 5 ? 2 : 3;
    if (!NextAreSingle(s, extra)) return CHT_OK;
    for (int i = 0; i < extra; ++i) DropNext(s);
    s->plotAs = static_cast<uint16_t>(to);
    s->pictograph = 0;
    return chtRefreshSeries(c);
  }
  if ((from == 5 || from == 8) && IsSingleLine(to)) {
    s->plotAs = static_cast<uint16_t>(to);
    // from still holds the old type, which tells how many lines are set free: two from a type 5,
    // three from a type 8. Each becomes a series of the new type.
    if (LONG r = InsertCopies(s, from == 5 ? 2 : 3, s->plotAs)) return r;
    return chtRefreshSeries(c);
  }
  if (from == 5 && to == 8) {
    if (!NextAreSingle(s, 1)) return CHT_OK;
    DropNext(s);
    s->plotAs = 8;
    s->pictograph = 0;
    return chtRefreshSeries(c);
  }
  if (from == 8 && to == 5) {
    s->plotAs = 5;
    // Type 8 takes four lines and type 5 three; the line left over becomes a series of type 1.
    if (LONG r = InsertCopies(s, 1, 1)) return r;
    return chtRefreshSeries(c);
  }
  return CHT_OK;
}

extern "C" LONG chtApplyFormat(chtChart* source, chtChart* target, LONG copyFlags) {
  if (source == nullptr || target == nullptr) return CHT_BAD_ARGUMENT;
  // The body takes the target first, the reverse of this function's order. The reload afterwards
  // regroups the target's own data under the copied settings.
  LONG result = chtApplyFormatBody(target, source, copyFlags);
  return result == CHT_OK ? chtLoadData(target) : result;
}

namespace {

void CopyAttrs(chtTextAttrs& to, const chtTextAttrs& from, bool colours) {
  uint32_t colour = to.color;
  to = from;
  if (!colours) to.color = colour;
}

}  // namespace

extern "C" LONG chtApplyFormatBody(chtChart* target, chtChart* source, LONG flags) {
  if (target == nullptr || source == nullptr) return CHT_BAD_ARGUMENT;
  // Bit 4 copies colours, bit 1 the remaining format and bit 2 the build settings. With bit 1
  // alone the target's text colours survive, which is why whole-structure copies below save and
  // restore them.
  const bool colours = flags & 4;
  if (flags & 4) {
    target->titleAttrs.color = source->titleAttrs.color;
    target->subtitleAttrs.color = source->subtitleAttrs.color;
    target->footnoteAttrs.color = source->footnoteAttrs.color;
    target->legend.attrs.color = source->legend.attrs.color;
    target->table.rowAttrs.color = source->table.rowAttrs.color;
    target->table.columnAttrs.color = source->table.columnAttrs.color;
    target->table.cellAttrs.color = source->table.cellAttrs.color;
    for (int i = 0; i < 4; ++i) {
      target->axes[i].titleAttrs.color = source->axes[i].titleAttrs.color;
      target->axes[i].labelAttrs.color = source->axes[i].labelAttrs.color;
    }
  }
  if (flags & 1) {
    CopyAttrs(target->titleAttrs, source->titleAttrs, colours);
    CopyAttrs(target->subtitleAttrs, source->subtitleAttrs, colours);
    CopyAttrs(target->footnoteAttrs, source->footnoteAttrs, colours);
    for (int i = 0; i < 4; ++i) {
      chtAxis& to = target->axes[i];
      const chtAxis& from = source->axes[i];
      CopyAttrs(to.titleAttrs, from.titleAttrs, colours);
      CopyAttrs(to.labelAttrs, from.labelAttrs, colours);
      to.format = from.format;
      to.titleShown = from.titleShown;
      to.labelsShown = from.labelsShown;
      to.labelsPerpendicular = from.labelsPerpendicular;
      to.ticksInside = from.ticksInside;
      to.ticksOutside = from.ticksOutside;
      to.majorGrid = from.majorGrid;
      to.minorGrid = from.minorGrid;
      to.goalBand = from.goalBand;
    }
    uint32_t legendColour = target->legend.attrs.color;
    target->legend = source->legend;
    if (!colours) target->legend.attrs.color = legendColour;
    // Assigns only the chtChartSettings base part; members that chtChart declares itself, such as
    // its list of series, aren't touched by this line.
    static_cast<chtChartSettings&>(*target) = static_cast<const chtChartSettings&>(*source);
    chtTableBlock table = source->table;
    if (!colours) {
      table.rowAttrs.color = target->table.rowAttrs.color;
      table.columnAttrs.color = target->table.columnAttrs.color;
      table.cellAttrs.color = target->table.cellAttrs.color;
    }
    target->table = table;
    if (target->series != nullptr) {
      chtSeries* to = target->series;
      for (chtSeries* from = source->series; to != nullptr && from != nullptr; to = to->next, from = from->next) {
        if (target->type & CHT_COMBINATION) {
          // This may remove or insert entries after to, but never to itself, so the pointer stays
          // valid and the loop reads to->next only once the list has changed.
          if (LONG r = chtSetSeriesType(target, to, -1, from->plotAs)) return r;
        }
        CopySeriesSettings(to, from);
      }
    } else {
      // A target without series gets bare ones holding type and settings. When chtApplyFormat then
      // loads a datasheet, chtRebuildSeries uses them as the old list to carry over from.
      chtSeries** tail = &target->series;
      for (chtSeries* from = source->series; from != nullptr; from = from->next) {
        chtSeries* made = nullptr;
        try {
          made = new chtSeries();
        } catch (const std::bad_alloc&) {
          return CHT_NO_MEMORY;
        }
        made->plotAs = from->plotAs;
        CopySeriesSettings(made, from);
        *tail = made;
        tail = &made->next;
      }
    }
  }
  if (flags & 2) {
    // The target keeps its own grid pointer, so the two charts don't end up sharing one block.
    int32_t* grid = target->build.grid;
    target->build = source->build;
    target->build.grid = grid;
  }
  return CHT_OK;
}

extern "C" LONG chtReplacePictograph(chtDocument* document, uint32_t old, uint32_t replacement, LONG notify) {
  if (document == nullptr) return CHT_BAD_ARGUMENT;
  bool changed = false;
  for (int list = 0; list < 2; ++list) {
    for (chtChart* c = list == 0 ? document->charts : document->formatCharts; c != nullptr; c = c->next) {
      bool here = false;
      for (chtSeries* s = c->series; s != nullptr; s = s->next) {
        if (s->pictograph == old) {
          s->pictograph = replacement;
          here = true;
        }
      }
      changed |= here;
      // Runs after the chart's whole list is updated, so a chart is replotted once however many of
      // its series changed. Format charts, the second list, are never replotted here.
      if (here && list == 0 && notify && c->plotEnabled && document->operations.replot != nullptr)
        document->operations.replot(c);
    }
  }
  return changed ? CHT_OK : CHT_BAD_ARGUMENT;
}

extern "C" LONG chtUsesPictograph(chtDocument* document, uint32_t pictograph) {
  if (document == nullptr) return 0;
  for (chtChart* head : {document->charts, document->formatCharts})
    for (chtChart* c = head; c != nullptr; c = c->next)
      for (chtSeries* s = c->series; s != nullptr; s = s->next)
        if (s->pictograph == pictograph) return 1;
  return 0;
}

namespace {

bool DrawnWithPictures(const chtChart* c, const chtSeries* s) {
  if (c->type & CHT_PICTOGRAPH) return true;
  return (c->type & CHT_COMBINATION) && s->plotAs == 513;
}

}  // namespace

extern "C" LONG chtNeedsPictograph(chtChart* c) {
  if (c == nullptr) return 0;
  for (chtSeries* s = c->series; s != nullptr; s = s->next)
    if (s->pictograph == 0 && DrawnWithPictures(c, s)) return 1;
  return 0;
}

extern "C" LONG chtSetMissingPictographs(chtChart* c, uint32_t pictograph) {
  if (c == nullptr || pictograph == 0) return CHT_BAD_ARGUMENT;
  // Fills just the gaps that chtNeedsPictograph reports; series with a pictograph, or not drawn
  // with pictures, keep what they have.
  for (chtSeries* s = c->series; s != nullptr; s = s->next)
    if (s->pictograph == 0 && DrawnWithPictures(c, s)) s->pictograph = pictograph;
  return CHT_OK;
}
