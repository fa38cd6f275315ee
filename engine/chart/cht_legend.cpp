// The title group and the legend group of a chart, and the room each takes
// from the working box before the axis margins are applied.
#include <platform/core.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "chart/chart.h"
#include "chart/cht_elements.h"
#include "chart/cht_layout.h"

namespace {

constexpr LONG kMaxColumns = 30;
constexpr uint32_t kLegendBoxId = 0x4000001;
constexpr uint32_t kLegendTextId = 0x40000000;

std::array<int32_t, kMaxColumns> g_columnWidths{};

LONG CeilDiv(LONG a, LONG b) { return b <= 0 ? 0 : (a + b - 1) / b; }

chtSeries* SeriesAt(chtChart* c, LONG index) {
  chtSeries* s = c->series;
  for (LONG i = 0; s != nullptr && i < index; ++i) s = s->next;
  return index >= 0 ? s : nullptr;
}

bool LineSymbolType(const chtChart* c) {
  switch (c->type) {
    case 4: case 5: case 6: case 8: return true;
    case 11: return c->areaFill == 0;
    default: return false;
  }
}

// A title text across the working box, its height taken from the top or the bottom.
LONG AddTitle(chtChart* c, chtGroup* group, uint32_t id, const char* title, size_t size, bool bottom) {
  const std::string text(title, strnlen(title, size));
  if (text.empty()) return CHT_OK;
  chtText* element = nullptr;
  if (LONG r = chtMake(&element, c, id)) return r;
  group->Add(element, true);
  SIZE measured{};
  if (LONG r = chtMeasureText(&measured, &element->attrs, text.c_str(), static_cast<LONG>(text.size()))) return r;
  chtBox& w = c->workBox;
  element->Set(text, 0, 0, bottom ? 4 : 2, 0, 1);
  if (bottom) {
    element->SetBounds(w.x0, w.y1 - measured.cy, w.x1, w.y1);
    w.y1 -= measured.cy;
  } else {
    element->SetBounds(w.x0, w.y0, w.x1, w.y0 + measured.cy);
    w.y0 += measured.cy;
  }
  return CHT_OK;
}

}  // namespace

LONG chtLayoutTitles(chtChart* c) {
  c->titles.reset();
  chtGroup* group = nullptr;
  if (LONG r = chtMake(&group, c)) return r;
  chtGroupPtr owned(group);
  LONG r = CHT_OK;
  if (c->mainTitleShown) r = AddTitle(c, group, 0x80000001, c->title, sizeof c->title, false);
  if (r == CHT_OK && c->subtitleShown) r = AddTitle(c, group, 0x80000002, c->subtitle, sizeof c->subtitle, false);
  if (r == CHT_OK && c->footnoteShown) r = AddTitle(c, group, 0x80000003, c->footnote, sizeof c->footnote, true);
  if (r != CHT_OK) return r;
  c->titles = std::move(owned);
  return CHT_OK;
}

extern "C" const int32_t* chtLegendColumnWidths(chtChart* c, LONG columns) {
  g_columnWidths.fill(0);
  columns = std::clamp<LONG>(columns, 1, kMaxColumns);
  LONG k = 0;
  for (chtSeries* s = c->series; s != nullptr && k < c->seriesCount; s = s->next, ++k) {
    int32_t& width = g_columnWidths[static_cast<size_t>(k % columns)];
    width = std::max(width, s->legendWidth);
  }
  return g_columnWidths.data();
}

extern "C" LONG chtLegendWidth(const chtLegend* legend, const chtChart* c, LONG columns) {
  const LONG r = legend->rowHeight;
  const bool lineType = c->type == 4 || c->type == 5 || c->type == 6 || c->type == 8 || c->type == 11;
  const LONG symbol = c->alternateLayout && c->showSeriesLine && lineType ? 3 * r / 2 : r;
  LONG total = 0;
  for (LONG j = 0; j < std::min(columns, kMaxColumns); ++j) total += symbol + g_columnWidths[static_cast<size_t>(j)];
  return total;
}

extern "C" void chtFitLegendAcross(chtChart* c, chtLegendFrame* f, LONG width, LONG maxHeight) {
  const LONG r = c->legend.rowHeight;
  LONG columns = std::min(f->columns, kMaxColumns);
  LONG total = 0;
  for (; columns >= 1; --columns) {
    chtLegendColumnWidths(c, columns);
    total = chtLegendWidth(&c->legend, c, columns);
    if (total <= width) break;
  }
  if (columns < 1) {
    f->doesNotFit = 1;
    return;
  }
  f->columns = columns;
  f->right = f->left + total;
  f->rows = CeilDiv(c->seriesCount, columns);
  f->bottom = f->top + f->rows * r;
  if (f->rows * r > maxHeight) f->doesNotFit = 1;
}

extern "C" LONG chtFitLegend(chtChart* c, chtLegendFrame* f) {
  if (c == nullptr || f == nullptr) return CHT_BAD_ARGUMENT;
  const chtLegendFrame area = *f;
  const LONG r = c->legend.rowHeight;
  const uint8_t position = c->legend.position;
  const LONG series = c->seriesCount;
  const LONG n = std::clamp<LONG>(static_cast<uint16_t>(c->legend.maxLines), 1, kMaxColumns);
  const LONG width = area.right - area.left, height = area.bottom - area.top;
  if (position & 2) {
    f->rows = n;
    f->across = 1;
    f->columns = std::min(CeilDiv(series, n), kMaxColumns);
  } else {
    f->columns = n;
    f->rows = CeilDiv(series, n);
  }
  if (c->legend.entryWidth == 0 || r == 0 || f->columns < 1) {
    f->doesNotFit = 1;
    return CHT_OK;
  }
  if (f->across) {
    chtFitLegendAcross(c, f, width, c->alternateLayout ? height / 2 : height / 3);
  } else {
    const LONG limit = c->alternateLayout ? width / 2 : width / 3;
    bool dropped = false;
    for (;;) {
      chtLegendColumnWidths(c, f->columns);
      const LONG total = chtLegendWidth(&c->legend, c, f->columns);
      f->rows = CeilDiv(series, f->columns);
      const LONG h = c->alternateLayout ? MulDiv((f->rows - 1) * r, 115, 100) + r : f->rows * r;
      if (total > limit) {
        if (h > height || f->columns <= 1) {
          f->doesNotFit = 1;
          break;
        }
        --f->columns;
        dropped = true;
      } else if (h > height) {
        if (dropped || f->columns >= series || f->columns >= kMaxColumns) {
          f->doesNotFit = 1;
          break;
        }
        ++f->columns;
      } else {
        f->right = f->left + total;
        f->bottom = f->top + h;
        break;
      }
    }
  }
  if (f->doesNotFit) return CHT_OK;
  if (c->legend.showBox) {
    f->left -= r / 2;
    f->top -= r / 2;
    f->right += r / 2;
    f->bottom += r / 2;
  }
  LONG dx, dy;
  if (position & 1) dx = area.right - f->right;
  else if (position & 2) dx = (area.left + area.right) / 2 - (f->left + f->right) / 2;
  else dx = area.left - f->left;
  if (position & 4) dy = area.bottom - f->bottom;
  else if (position & 8) dy = (area.top + area.bottom) / 2 - (f->top + f->bottom) / 2;
  else dy = area.top - f->top;
  f->left += dx;
  f->right += dx;
  f->top += dy;
  f->bottom += dy;
  return CHT_OK;
}

namespace {

// The symbol and text of one legend entry whose row centre is y.
LONG AddEntry(chtChart* c, chtGroup* group, LONG i, LONG x, LONG y) {
  const LONG r = c->legend.rowHeight;
  const int32_t square[4] = {x + r / 4, y - r / 4, x + 3 * r / 4, y + r / 4};
  LONG t = x;
  const bool pictograph = (c->type & CHT_PICTOGRAPH) != 0;
  const uint32_t index = static_cast<uint32_t>(i);
  if (c->alternateLayout && LineSymbolType(c)) {
    if (c->showSeriesLine) {
      const uint32_t id = kLegendTextId | (c->type == CHT_SPIDER ? static_cast<uint32_t>(c->seriesCount) : index);
      chtPolyline* line = nullptr;
      if (LONG r2 = chtMake(&line, c, id, 2L, false)) return r2;
      line->id = id;
      line->SetPoint(0, x + r / 4, y);
      line->SetPoint(1, x + 3 * r / 2, y);
      group->Add(line, true);
      t = x + 3 * r / 2 + r / 4;
    } else {
      t = x + r / 4 + r / 8 + r / 2 + r / 4;
    }
  } else if (pictograph) {
    chtPicture* picture = nullptr;
    if (LONG r2 = chtMake(&picture, c)) return r2;
    chtSeries* s = SeriesAt(c, i);
    picture->id = 0x2000000 | index;
    picture->picture = s != nullptr ? s->pictograph : 0;
    picture->scale = 0x10000;
    picture->stacked = 0;
    picture->crop = 1;
    picture->SetBounds(square[0], square[1], square[2], square[3]);
    group->Add(picture, true);
  } else {
    chtRect* rect = nullptr;
    if (LONG r2 = chtMake(&rect, c, 0x2000000 | index)) return r2;
    rect->id = 0x2000000 | index;
    rect->SetBounds(square[0], square[1], square[2], square[3]);
    group->Add(rect, true);
  }
  char text[256];
  if (LONG r2 = chtAxisLabelText(c, 3, i, text, sizeof text, 1)) return r2;
  chtText* label = nullptr;
  if (LONG r2 = chtMake(&label, c, kLegendTextId)) return r2;
  label->Set(text, t + r, y, 8, 0, 0);
  group->Add(label, true);
  return CHT_OK;
}

}  // namespace

LONG chtLayoutLegend(chtChart* c) {
  c->legendGroup.reset();
  chtLegend& legend = c->legend;
  legend.layoutScratch[0] = legend.layoutScratch[1] = 0;
  const int base = chtBaseType(c->type);
  if (base == CHT_HISTOGRAM || base == CHT_TABLE || !legend.show) return CHT_OK;
  chtBox& w = c->workBox;
  const uint8_t position = legend.position;
  legend.anchor[0] = (position & 1) ? w.x1 : (position & 2) ? (w.x0 + w.x1) / 2 : w.x0;
  legend.anchor[1] = (position & 4) ? w.y1 : (position & 8) ? (w.y0 + w.y1) / 2 : w.y0;
  chtLegendFrame& f = legend.layoutFrame;
  f = {w.x0, w.y0, w.x1, w.y1, legend.maxLines, 0, 0, 0};
  if (LONG r = chtFitLegend(c, &f)) return r;
  if (f.doesNotFit) return CHT_OK;
  auto margins = c->owner != nullptr ? c->owner->operations.extraMargins : nullptr;
  LONG dx = 0, dy = 0;
  if (legend.showBox && margins != nullptr && margins(c, kLegendBoxId, &dx, &dy)) {
    if (f.left + dx < w.x0) { w.x0 -= dx; f.left -= dx; f.right -= dx; }
    if (f.right + dx > w.x1) { w.x1 -= dx; f.left -= dx; f.right -= dx; }
    if (f.top + dy < w.y0) { w.y0 -= dy; f.top -= dy; f.bottom -= dy; }
    if (f.bottom + dy > w.y1) { w.y1 -= dy; f.top -= dy; f.bottom -= dy; }
  }
  const chtLegendFrame outer = f;
  chtLegendFrame inner = f;
  const LONG r = legend.rowHeight;
  chtGroup* group = nullptr;
  if (LONG result = chtMake(&group, c)) return result;
  chtGroupPtr owned(group);
  if (legend.showBox) {
    chtRect* box = nullptr;
    chtRoundRect* rounded = nullptr;
    LONG made = legend.roundedBox ? chtMake(&rounded, c, kLegendBoxId) : chtMake(&box, c, kLegendBoxId);
    if (made != CHT_OK) return made;
    if (rounded != nullptr) box = rounded;
    box->id = kLegendBoxId;
    box->SetBounds(outer.left, outer.top, outer.right, outer.bottom);
    group->Add(box, true);
    if (!c->alternateLayout) {
      inner.left += r / 2;
      inner.top += r / 2;
      inner.right -= r / 2;
      inner.bottom -= r / 2;
    }
  }
  const bool backwards = c->alternateLayout && (base == CHT_BAR || (c->type & CHT_STACKED)) && position != 2 &&
                         position != 6;
  LONG content = inner.bottom - inner.top;
  if (c->alternateLayout) content += r * 15 / 100;
  chtLegendColumnWidths(c, inner.columns);
  LONG entry = backwards ? c->seriesCount - 1 : 0;
  for (LONG row = 0; row < inner.rows; ++row) {
    const LONG y = inner.top + MulDiv(content, row, inner.rows) + r / 2;
    LONG x = inner.left;
    for (LONG j = 0; j < inner.columns && entry >= 0 && entry < c->seriesCount; ++j) {
      if (LONG result = AddEntry(c, group, entry, x, y)) return result;
      x += g_columnWidths[static_cast<size_t>(j)] + r;
      entry += backwards ? -1 : 1;
    }
  }
  const LONG width = outer.right - outer.left, height = outer.bottom - outer.top;
  if (position & 1) w.x1 = outer.left - r / 4;
  else if ((position & 2) && (position & 4)) w.y1 -= height + r / 4;
  else if (position & 2) w.y0 += height + r / 4;
  else w.x0 += width + r / 4;
  c->legendGroup = std::move(owned);
  return CHT_OK;
}
