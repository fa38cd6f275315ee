// Element styles of chart records: slots, defaults and the copies the chart
// engine draws with.
#include "chart/cht_element_styles.h"

#include <platform/gdi.h>

#include <array>
#include <cstring>

#include "chart/cht_model.h"
#include "model/engine_state.h"
#include "model/model.h"
#include "model/pictographs.h"
#include "render/item_tree.h"
#include "render/rescale.h"
#include "render/scale.h"

namespace {

// These three are bits of a style's `flags`; fill and line together form the mode that SetMode
// replaces.
constexpr WORD kFill = 0x0001;
constexpr WORD kLine = 0x0002;
constexpr WORD kShadow = 0x0004;
// The style word's bit for a line width given in chart units.
constexpr WORD kChartUnitWidth = 0x0002;

// All zero until chtFillDefaultColors has run, so styles made earlier would get zero colours from
// it.
std::array<qxColor, kChartDefaultColors> g_colors{};

qxColor Rgb(BYTE r, BYTE g, BYTE b) { return {r, g, b, 0}; }

// An element code holds its class in the upper 12 bits and an index in the lower 20: 0x10020003
// splits into class 0x10000000 and index 0x20003.
DWORD ElementClass(DWORD code) { return code & 0xFFF00000u; }
DWORD IndexOf(DWORD code) { return code & 0x000FFFFFu; }

// These four classes share the same series slots; chtRecordElementStyle makes their differences on
// the copy it returns.
bool IsSeriesCode(DWORD code) {
  const DWORD c = ElementClass(code);
  return c == 0x80000000u || c == 0x00800000u || c == 0x02000000u || c == 0x40000000u;
}

// Two classes meet here: 0x08000002 and 0x10010002 both give kChartSeriesStyles + 6, while
// 0x10020003 gives kChartSeriesStyles + 11. With both the 0x10000 and 0x20000 bits set the first
// wins; with neither there is no slot.
int AxisLineSlot(DWORD code) {
  const DWORD index = IndexOf(code);
  if (ElementClass(code) == 0x08000000u) return index <= 3 ? kChartSeriesStyles + 4 + static_cast<int>(index) : -1;
  const DWORD axis = index & 0xFFFFu;
  if (axis > 3) return -1;
  const bool first = (index & 0x10000u) != 0, second = (index & 0x20000u) != 0;
  if (first) return kChartSeriesStyles + 4 + static_cast<int>(axis);
  if (second) return kChartSeriesStyles + 8 + static_cast<int>(axis);
  return -1;
}

void SetWidths(qxItemStyle* style, SHORT width) {
  style->groups[1].value = style->groups[2].value = width;
}

// Groups 3 and 4 are the pair chtGetElementShadow reports as the shadow offsets.
void SetStyleValues(qxItemStyle* style, SHORT value) {
  style->groups[3].value = style->groups[4].value = value;
}

// Clears both mode bits before setting the new ones, so fill and line never carry over; the shadow
// bit and the rest stay.
void SetMode(qxItemStyle* style, WORD mode) {
  style->flags = static_cast<WORD>((style->flags & ~(kFill | kLine)) | mode);
}

// Looks for a presentation on the chart itself, then on the page of its item, and falls back to
// the screen scale, so a null chart is accepted.
const qxScaleRecord* DrawingScale(const qxChart* chart) {
  const qxPresentation* p = chart != nullptr ? chart->head.presentation : nullptr;
  if (p == nullptr && chart != nullptr && chart->item != nullptr && chart->item->page != nullptr) {
    p = chart->item->page->presentation;
  }
  return p != nullptr ? &p->scale : gfxScreenScale();
}

bool Is3D(const qxChart* chart) {
  const auto* instance = chart != nullptr ? static_cast<const chtChart*>(chart->instance) : nullptr;
  return instance != nullptr && (instance->type & CHT_3D) != 0;
}

qxChart* RecordOf(chtChart* chart) {
  return chart != nullptr ? static_cast<qxChart*>(chart->hostRecord) : nullptr;
}

// The element code whose defaults a style slot starts with.
DWORD SlotCode(int slot) {
  // Undoes chtElementSlot, testing the ranges in ascending order so that each branch relies on the
  // earlier ones having returned. Slot kChartSeriesStyles + 9 has axis 1 and gives 0x10020001,
  // which maps back to the same slot.
  if (slot < kChartSeriesStyles) return 0x80000000u + static_cast<DWORD>(slot);
  const auto axis = static_cast<DWORD>((slot - kChartSeriesStyles) % 4);
  if (slot < kChartSeriesStyles + 4) return 0x400000u + axis;
  if (slot < kChartSeriesStyles + 8) return 0x10010000u + axis;
  if (slot < kChartPlotStyle) return 0x10020000u + axis;
  if (slot == kChartPlotStyle) return 0x4000000u;
  if (slot < kChartLegendStyles) return 0x20000001u + static_cast<DWORD>(slot - kChartTextStyles);
  return 0x1000001u + static_cast<DWORD>(slot - kChartLegendStyles);
}

}  // namespace

extern "C" void chtFillDefaultColors() {
  const qxColorScheme& scheme = engDefaultScheme();
  g_colors[0] = Rgb(128, 128, 128);
  for (int i = 1; i <= 6; ++i) {
    // Entries 1 to 6 come from scheme colours 18 to 23.
    g_colors[static_cast<size_t>(i)] = scheme.colors[17 + i];
    // Drops the link copied with the scheme colour, so these entries hold plain colours like those
    // made by Rgb.
    g_colors[static_cast<size_t>(i)].link = 0;
  }
  g_colors[7] = Rgb(128, 0, 0);
  g_colors[8] = Rgb(0, 128, 0);
  g_colors[9] = Rgb(0, 0, 128);
}

extern "C" qxColor chtDefaultColor(int entry) {
  return entry >= 0 && entry < kChartDefaultColors ? g_colors[static_cast<size_t>(entry)] : qxColor{};
}

extern "C" int chtElementSlot(DWORD code) {
  const DWORD index = IndexOf(code);
  // Indexes wrap around: the series with index kChartSeriesStyles uses slot 0 again.
  if (IsSeriesCode(code)) return static_cast<int>(index % kChartSeriesStyles);
  switch (ElementClass(code)) {
    case 0x00400000u:
      return index <= 3 ? kChartSeriesStyles + static_cast<int>(index) : -1;
    case 0x10000000u:
    case 0x08000000u:
      return AxisLineSlot(code);
    case 0x04000000u:
      return kChartPlotStyle;
    case 0x20000000u:
      // Index 2 and 3 have slots of their own; every other text index shares the first.
      return kChartTextStyles + (index == 2 ? 1 : index == 3 ? 2 : 0);
    case 0x01000000u:
      if (index >= 1 && index <= 4) return kChartLegendStyles + static_cast<int>(index) - 1;
      return index == 5 ? kChartLegendStyles + 4 : -1;
    default:
      return -1;
  }
}

extern "C" qxItemStyle* chtNewElementStyle(qxChart* chart, DWORD code) {
  const int slot = chtElementSlot(code);
  // The temporary class has slot -1 as well, so it has to be recognised apart from codes that
  // really have no defaults.
  const bool temporary = ElementClass(code) == 0x00100000u;
  if (slot < 0 && !temporary) return nullptr;
  qxItemStyle* style = objNewItemStyle();
  if (style == nullptr) return nullptr;
  const qxColor black = Rgb(0, 0, 0);
  style->colors[0] = style->colors[1] = chtDefaultColor(0);
  for (int i = 2; i < 6; ++i) style->colors[i] = black;
  SetWidths(style, 0);
  SetStyleValues(style, 0);
  style->flags = 0;
  SetMode(style, kFill | kLine);
  // Must be the first branch: the temporary element's slot of -1 would also satisfy the series
  // test that follows.
  if (temporary) {
    style->colors[0] = Rgb(255, 255, 255);
    SetWidths(style, 3);
  } else if (slot < kChartSeriesStyles) {
    // Slots 0 to 7 take default colours 1 to 8, then the cycle repeats: slot 8 is back at colour
    // 1.
    style->colors[0] = chtDefaultColor(slot % 8 + 1);
  } else if (slot < kChartSeriesStyles + 4) {
    SetMode(style, kFill);
    style->colors[0] = Rgb(0, 0, 128);
  } else if (slot < kChartPlotStyle) {
    SetMode(style, kLine);
    SetWidths(style, 1);
    // The line of axis 2 differs in colour from the other axes in both groups of four.
    if ((slot - kChartSeriesStyles) % 4 == 2) style->colors[2] = Rgb(0, 0, 128);
  } else if (slot == kChartPlotStyle) {
    // Grey fill and a line: the common defaults.
  } else if (slot < kChartLegendStyles) {
    SetMode(style, kFill);
    SetStyleValues(style, 5);
    if (Is3D(chart)) style->flags &= static_cast<WORD>(~kShadow);
  } else if (slot < kChartLegendStyles + 4) {
    SetMode(style, kLine);
    // Even offsets in the legend range get width 2 and odd ones width 1.
    SetWidths(style, (slot - kChartLegendStyles) % 2 == 0 ? 2 : 1);
  } else {
    SetMode(style, kFill);
    style->colors[0] = Rgb(192, 192, 192);
    SetStyleValues(style, 5);
  }
  for (qxStyleGroup& g : style->groups) {
    g.unset = -32000;
  }
  const qxScaleRecord* scale = DrawingScale(chart);
  objRescaleItemStyle(style, scale, scale, FALSE);
  return style;
}

extern "C" qxItemStyle* chtRecordElementStyle(qxChart* chart, DWORD code) {
  if (chart == nullptr) return nullptr;
  // Temporary styles are never stored in the record; the caller receives the new style itself and
  // frees it like a copy.
  if (ElementClass(code) == 0x00100000u) return chtNewElementStyle(chart, code);
  const int slot = chtElementSlot(code);
  if (slot < 0) return nullptr;
  // A reference to the record's slot, so a style made on first use stays there for later calls.
  qxItemStyle*& kept = chart->styles[slot];
  if (kept == nullptr) kept = chtNewElementStyle(chart, code);
  if (kept == nullptr) return nullptr;
  // The caller gets a copy, which lets the series variants below be changed without touching the
  // slot they share.
  qxItemStyle* copy = objCopyItemStyle(kept);
  if (copy == nullptr || !IsSeriesCode(code)) return copy;
  const DWORD c = ElementClass(code);
  const bool chartUnits = (copy->beforeSixth & kChartUnitWidth) != 0;
  // Class 0x02000000 always becomes fill and line of width 1. Classes 0x80000000 and 0x00800000
  // keep their mode and get width 1 only when the chart-unit bit is set.
  if (c == 0x02000000u || ((c == 0x80000000u || c == 0x00800000u) && chartUnits)) {
    if (c == 0x02000000u) SetMode(copy, kFill | kLine);
    SetWidths(copy, 1);
  } else if (c == 0x40000000u) {
    SetMode(copy, kLine);
    // This variant has no fill, so colour 0, where chtNewElementStyle puts the series colour, is
    // carried over to colour 2.
    copy->colors[2] = copy->colors[0];
    SetWidths(copy, 1);
  }
  return copy;
}

extern "C" qxItemStyle* chtGetElementStyle(chtChart* chart, DWORD code) {
  return chtRecordElementStyle(RecordOf(chart), code);
}

extern "C" void chtFreeElementStyle(qxItemStyle* style) { objFreeItemStyle(style); }

extern "C" qxItemStyle* chtCopyElementStyle(const qxItemStyle* style) {
  return style != nullptr ? objCopyItemStyle(const_cast<qxItemStyle*>(style)) : nullptr;
}

// `out` needs room for two values and is left untouched when the result is 0.
extern "C" LONG chtGetElementShadow(chtChart* chart, DWORD code, LONG* out) {
  if (out == nullptr) return 0;
  qxItemStyle* style = chtGetElementStyle(chart, code);
  if (style == nullptr) return 0;
  const bool on = (style->flags & kShadow) != 0;
  out[0] = on ? style->groups[3].value : 0;
  out[1] = on ? style->groups[4].value : 0;
  chtFreeElementStyle(style);
  return 1;
}

extern "C" BOOL chtSegmentVisible(const chtSegmentTest* t) {
  if (t == nullptr) return FALSE;
  const int32_t xp = t->p[0], yp = t->p[1], zp = t->p[2];
  const int32_t xq = t->q[0], yq = t->q[1], zq = t->q[2];
  // Without compareAll only depth decides, and equal depths give FALSE.
  if (!t->compareAll) return zp < zq;
  if (t->always) return TRUE;
  if (zp < zq) return TRUE;
  if (zp > zq) return FALSE;
  // Reached only at equal depth, where the direction code breaks the tie. Codes 5 and 6 accept
  // equal coordinates, so coincident points are visible there; the other listed codes need a
  // strict difference and give FALSE.
  switch (t->code) {
    case 1: return xq < xp;
    case 2: return xp < xq;
    case 4: return yq < yp;
    case 5: return xp >= xq && yp >= yq;
    case 6: return xq >= xp && yp >= yq;
    case 8: return yp < yq;
    case 9: return xp >= xq && yp < yq;
    case 10: return xq < xp && yp < yq;
    default: return FALSE;
  }
}

extern "C" UINT chtTextDrawFlags(LONG alignment, const char* text, LONG wordWrap) {
  // Word wrap overrides the alignment code altogether.
  if (wordWrap) return DT_WORDBREAK | DT_NOCLIP;
  const bool multiLine = text != nullptr && std::strchr(text, '\n') != nullptr;
  UINT flags = 0;
  switch (alignment) {
    case 0: flags = DT_LEFT | DT_TOP; break;
    case 1: flags = DT_RIGHT; break;
    case 2: flags = DT_CENTER; break;
    case 4: flags = DT_BOTTOM; break;
    case 5: flags = DT_BOTTOM | DT_RIGHT; break;
    case 6: flags = DT_BOTTOM | DT_CENTER; break;
    case 8: flags = DT_VCENTER | DT_SINGLELINE; break;
    case 9: flags = DT_VCENTER | DT_RIGHT | DT_SINGLELINE; break;
    default: flags = DT_VCENTER | DT_CENTER | DT_SINGLELINE; break;
  }
  if ((flags & DT_BOTTOM) != 0) {
    // DrawText places only a single line at the bottom; several lines centre.
    flags = multiLine ? (flags & ~static_cast<UINT>(DT_BOTTOM)) | DT_VCENTER : flags | DT_SINGLELINE;
  }
  return flags | DT_NOCLIP;
}

extern "C" LONG chtIsChartUsable(LONG flag, uint32_t* reference) {
  if (reference == nullptr || *reference == 0) return 0;
  if (*reference <= 0xFFFF) return 1;
  const qxPictograph* pictograph = objPictographOfNumber(*reference);
  if (pictograph == nullptr) return 0;
  return (flag != 0) != (pictograph->zero != 0) ? 1 : 0;
}

// Builds the full set before touching the record, so a failure halfway can free the new styles and
// leave the old ones in use.
BOOL chtResetElementStyles(qxChart* chart) {
  if (chart == nullptr) return FALSE;
  std::array<qxItemStyle*, kChartStyleCount> fresh{};
  for (size_t i = 0; i < fresh.size(); ++i) {
    qxItemStyle*& style = fresh[i];
    style = chtNewElementStyle(chart, SlotCode(static_cast<int>(i)));
    if (style == nullptr) {
      // The {} initialiser keeps entries not yet reached null, so no stray pointer is passed on.
      for (qxItemStyle* made : fresh) objFreeItemStyle(made);
      return FALSE;
    }
  }
  for (int i = 0; i < kChartStyleCount; ++i) {
    objFreeItemStyle(chart->styles[i]);
    chart->styles[i] = fresh[i];
  }
  return TRUE;
}
