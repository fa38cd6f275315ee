// Line layout in 16.16 inch units from metrics measured once per font at
// 114 pixels: cells with their advances, bullets, tabs, breaking,
// alignment, line heights and spacing; relayout of a whole text and its
// bounds.
#include "text/txengine.h"

#include <qndul50/fixed.h>

#include <platform/core.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tx {
namespace {

// A width or height at 114 pixels, in units at a size in sixteenths of a
// point: 114 pixels x 16 x 72 / 65536 is about 2.
LONG Measure(LONG metric, LONG size) { return (metric * size) >> 1; }

struct LineState {
  LONG start;
  LONG top;
};

struct PendingTab {
  size_t cell;  // index of the tab cell
  LONG stop;
  BYTE kind;
};

bool IsWordBreak(LONG ch) {
  static constexpr std::string_view kPunctuation = ",.;\\/()!@#$%^&*{}[]<>|~_-+?=\"`";
  return ch == '\r' || ch == '\n' || (ch < 128 && kPunctuation.find(static_cast<char>(ch)) != std::string_view::npos);
}


// Moves the cells after a pending right, centre or decimal tab so that
// their text ends at, centres on, or has its period at the stop.
void ResolveTab(std::vector<Cell>& cells, const PendingTab& tab, size_t end) {
  const size_t first = tab.cell + 1;
  if (first >= end) return;
  const LONG segmentStart = cells[first].x;
  LONG segmentEnd = cells[end - 1].x + cells[end - 1].advance;
  LONG anchor = segmentEnd;
  if ((tab.kind & 0x7F) == 4) {
    for (size_t i = first; i < end; ++i) {
      if (cells[i].ch == '.') {
        anchor = cells[i].x;
        break;
      }
    }
  }
  LONG shift = 0;
  switch (tab.kind & 0x7F) {
    case 2: shift = tab.stop - segmentEnd; break;
    case 3: shift = tab.stop - (segmentStart + (segmentEnd - segmentStart) / 2); break;
    case 4: shift = tab.stop - anchor; break;
    default: break;
  }
  if (shift <= 0) return;
  cells[tab.cell].advance += shift;
  for (size_t i = first; i < end; ++i) cells[i].x += shift;
}

}  // namespace

LONG WrapWidth(const qxTextInstance* t) {
  const LONG angle = t->angle % 3600;
  if (angle == 900 || angle == 2700 || angle == -900 || angle == -2700) return t->layoutHeight;
  return t->layoutWidth;
}

// The next tab stop after x from the instance's stops, else the context's;
// the repeating entry supplies stops beyond the explicit ones.
bool FindTabStop(const qxTextInstance* t, LONG x, LONG limit, TabEntry* out) {
  const auto& tabs = t->tabs.empty() ? t->context->tabs : t->tabs;
  const TabEntry* repeating = nullptr;
  LONG lastExplicit = 0;
  for (const TabEntry& e : tabs) {
    if (e.kind & 0x80) {
      repeating = &e;
      continue;
    }
    lastExplicit = std::max(lastExplicit, e.position);
    if (e.position > x) {
      if (e.position >= limit) break;
      *out = e;
      return true;
    }
  }
  if (repeating != nullptr && repeating->position > 0) {
    const LONG from = std::max(x, lastExplicit);
    const LONG stop = (from / repeating->position + 1) * repeating->position;
    if (stop < limit) {
      *out = {stop, static_cast<BYTE>(repeating->kind & 0x7F), repeating->fill};
      return true;
    }
  }
  *out = {limit - 1, 1, 32};
  return false;
}

// Lays out the line that starts at state.start into t->cells and fills its
// line record; the start of the next line, or -1 when a font cannot be
// measured.
LONG txLayoutLine(qxTextInstance* t, LONG start, LONG top, Line* line, bool wordMode) {
  qxTextContext* c = t->context;
  auto& cells = t->cells;
  cells.clear();
  t->cellStart = -1;
  const bool paraStart = t->text[static_cast<size_t>(start - 1)] == '\n';
  const Style& style = ParagraphStyle(t, start);
  LONG x = (paraStart ? style.firstIndent : style.leftIndent) + t->anchorX;
  *line = Line{};
  line->start = start;
  line->top = top;
  line->flags = paraStart ? 1 : 0;
  line->boxLeft = x;

  LONG limit = WrapWidth(t);
  if (!(t->displayFlags & 0x40) || (style.mask & kOvRightIndent)) {
    if (style.rightIndent > 0) limit = style.rightIndent;
    else limit += style.rightIndent;
  }
  limit += t->anchorX;
  line->rightLimit = limit;
  LONG spacing = style.charSpacing == 0 ? 100 : std::clamp<LONG>(style.charSpacing, 75, 500);

  LONG ascent = 0;
  LONG descent = 0;
  auto grow = [&](const MetricEntry& m, LONG size) {
    ascent = std::max(ascent, Measure(m.metrics.tmAscent + m.metrics.tmExternalLeading, size));
    descent = std::max(descent, Measure(m.metrics.tmDescent, size));
  };

  if (paraStart && style.bullet != 0 && style.firstIndent < style.leftIndent) {
    CharFormat bf = style.bulletFormat;
    MetricEntry* m = txGetFontMetrics(t, &bf);
    if (m != nullptr) {
      Cell cell;
      cell.x = style.firstIndent;
      cell.format = bf;
      cell.ch = style.bullet;
      cell.flags = kCellBullet;
      cell.metric = static_cast<LONG>(m - c->metrics.data());
      cell.advance = Measure(style.bullet > 255 ? m->metrics.tmMaxCharWidth : m->widths[style.bullet & 0xFF], bf.size);
      cells.push_back(cell);
      line->flags |= 8;
      x = style.leftIndent;
      line->boxLeft = x;
    }
  }
  const size_t firstText = cells.size();

  std::vector<PendingTab> pending;
  LONG pos = start;
  LONG next = -1;
  CharFormat format;
  MetricEntry* m = nullptr;
  LONG formatLimit = start;
  while (pos < t->End()) {
    if (pos >= formatLimit || m == nullptr) {
      formatLimit = t->End();
      txGetFormatAt(t, pos, 0, &format, &formatLimit);
      m = txGetFontMetrics(t, &format);
      if (m == nullptr) return -1;
      grow(*m, format.size);
    }
    const auto ch = static_cast<BYTE>(t->text[static_cast<size_t>(pos)]);
    Cell cell;
    cell.x = x;
    cell.format = format;
    cell.metric = static_cast<LONG>(m - c->metrics.data());
    cell.ch = ch;
    if (format.attrs & 0x30) {
      // Raised or lowered at two thirds of the size; the advance stays.
      const LONG small = format.size * 2 / 3;
      const LONG lift = Measure(m->metrics.tmAscent + m->metrics.tmExternalLeading, small) / 2;
      cell.yOffset = (format.attrs & 0x10) ? -lift : lift;
    }
    if (ch == '\n' || ch == '\r') {
      cell.flags = kCellEnd | (wordMode ? kCellBreak : 0);
      cells.push_back(cell);
      next = pos + 1;
      if (ch == '\n') line->flags |= 2;
      break;
    }
    const LONG extra = (spacing - 100) * Measure(m->metrics.tmAveCharWidth, format.size) / 100;
    if (ch == '\t') {
      if (!pending.empty()) {
        ResolveTab(cells, pending.back(), cells.size());
        pending.clear();
        x = cells.back().x + cells.back().advance;
        cell.x = x;
      }
      TabEntry stop;
      // Tab stops are measured from the text's left edge, as its ruler
      // shows them, whatever the paragraph's indents.
      const LONG relative = x - t->anchorX;
      LONG target = FindTabStop(t, relative, limit - t->anchorX, &stop) ? t->anchorX + stop.position : limit + 1;
      if (target <= x) target = x;
      cell.flags = kCellTab;
      cell.format.attrs &= ~4;
      cell.advance = target - x;
      cell.ch = stop.fill;
      cell.fillStep = Measure(m->widths[stop.fill & 0xFF], format.size);
      if ((stop.kind & 0x7F) >= 2 && (stop.kind & 0x7F) <= 4) pending.push_back({cells.size(), target, stop.kind});
    } else {
      cell.advance = Measure(m->widths[ch], format.size) + extra;
      if (ch == static_cast<BYTE>(m->metrics.tmBreakChar) || (wordMode && IsWordBreak(ch))) cell.flags |= kCellBreak;
    }
    const bool overflows = cell.x + cell.advance > limit && !(cell.flags & kCellBreak);
    if (overflows && cells.size() > firstText) {
      // End after the last run of break cells, else before this cell.
      size_t cut = cells.size();
      for (size_t i = cells.size(); i-- > firstText;) {
        if (cells[i].flags & kCellBreak) {
          cut = i + 1;
          break;
        }
      }
      if (cut == cells.size() || cut == firstText) {
        next = pos;
      } else {
        next = start + static_cast<LONG>(cut - firstText);
        cells.resize(cut);
      }
      break;
    }
    x = cell.x + cell.advance;
    cells.push_back(cell);
    ++pos;
  }
  if (next < 0) {
    // The end of the text: its cell ends the last line.
    Cell end;
    end.x = x;
    end.format = format;
    end.flags = kCellEnd;
    if (m == nullptr) {
      txGetFormatAt(t, pos, 0, &end.format, nullptr);
      m = txGetFontMetrics(t, &end.format);
      if (m == nullptr) return -1;
      grow(*m, end.format.size);
    }
    end.metric = static_cast<LONG>(m - c->metrics.data());
    cells.push_back(end);
    line->flags |= 2;
    next = t->End();
  }
  if (!pending.empty()) ResolveTab(cells, pending.back(), cells.size() - ((cells.back().flags & kCellEnd) ? 1 : 0));
  if (!cells.empty() && cells.size() > firstText) cells[firstText].flags |= kCellFirst;
  line->count = next - start;

  // The free space: up to the end of the last cell that is not a trailing
  // break or end cell.
  size_t kept = cells.size();
  while (kept > firstText && (cells[kept - 1].flags & (kCellBreak | kCellEnd))) --kept;
  const LONG lineEnd = kept > firstText ? cells[kept - 1].x + cells[kept - 1].advance : line->boxLeft;
  const LONG free = limit - lineEnd;
  const bool hasSpecialTab = std::any_of(cells.begin(), cells.end(), [&](const Cell& cell) {
    if (!(cell.flags & kCellTab)) return false;
    TabEntry stop;
    FindTabStop(t, cell.x - line->boxLeft, limit, &stop);
    return (stop.kind & 0x7F) >= 2 && (stop.kind & 0x7F) <= 4;
  });
  const LONG align = style.alignment & 7;
  LONG shift = 0;
  if (free > 0 && !hasSpecialTab && align == 2) shift = free;
  if (free > 0 && !hasSpecialTab && align == 3) shift = free / 2;
  if (shift != 0)
    for (size_t i = firstText; i < cells.size(); ++i) cells[i].x += shift;
  if (free > 0 && align == 4 && !(line->flags & 2)) {
    size_t from = firstText;
    while (from < kept && (cells[from].flags & kCellBreak)) ++from;
    LONG gaps = 0;
    for (size_t i = from; i < kept; ++i) gaps += (cells[i].flags & kCellBreak) ? 1 : 0;
    LONG share = free;
    for (size_t i = kept; i-- > from && gaps > 0;) {
      cells[i].x += share;
      if (cells[i].flags & kCellBreak) {
        const LONG part = share / gaps;
        share -= part;
        --gaps;
      }
    }
  }

  line->left = cells.size() > firstText ? cells[firstText].x : line->boxLeft;
  if (!(line->flags & 8) && cells.size() > firstText && (cells[firstText].format.attrs & 2) && cells[firstText].x != 0)
    line->left = std::max<LONG>(0, line->left - cells[firstText].advance / 2);
  line->width = lineEnd + shift - line->left;

  if ((line->flags & 1) && start != 1) ascent += (ascent + descent) * style.spaceBefore / 100;
  line->ascent = ascent;
  const int64_t dpi = c->dpiX > 0 ? c->dpiX : 72;
  const int64_t raw = ascent + descent;
  line->height = static_cast<LONG>((((raw * dpi) + 0x8000) & ~int64_t{0xFFFF}) / dpi);
  t->cellStart = start;
  t->cellCounter = c->fontCounter;
  return next;
}

namespace {

// One line laid out from `start`; false when a font cannot be measured.
struct Laid {
  Line line;
  LONG next = 0;
  LONG advance = 0;  // to the next line's top
  bool last = false;
};
// Heights and spacings come from files: sums and percentages of them are
// taken in 64 bits and held to the coordinate range.
LONG Held(std::int64_t v) {
  return static_cast<LONG>(std::clamp<std::int64_t>(v, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
}
LONG Percent(LONG value, LONG percent) { return Held(std::int64_t{value} * percent / 100); }

bool LayOutOne(qxTextInstance* t, LONG start, LONG top, LONG paragraph, Laid* out) {
  out->next = txLayoutLine(t, start, top, &out->line, false);
  if (out->next < 0) return false;
  out->line.paragraph = paragraph;
  out->last = t->cells.back().ch == 0 && (t->cells.back().flags & kCellEnd);
  const Style& style = ParagraphStyle(t, start);
  const LONG spacing = (out->line.flags & 2) ? style.spaceAfter : style.lineSpacing;
  if (out->last) out->line.height = Percent(out->line.height, spacing + 8);
  out->advance = Percent(out->line.height, spacing);
  if (out->next <= start) out->last = true;
  return true;
}

void IndexParagraphs(qxTextInstance* t) {
  t->paragraphs.clear();
  LONG index = 0;
  for (const Line& line : t->lines) {
    if (line.flags & 1 || t->paragraphs.empty()) t->paragraphs.push_back({index, line.start, 0});
    t->paragraphs.back().length += line.count;
    ++index;
  }
  t->cellStart = -1;
}

void LayOutAll(qxTextInstance* t) {
  t->lines.clear();
  LONG start = 1;
  LONG top = 0;
  LONG paragraph = 0;
  Laid laid;
  while (LayOutOne(t, start, top, paragraph, &laid)) {
    t->lines.push_back(laid.line);
    if (laid.line.flags & 2) ++paragraph;
    if (laid.last) break;
    top = Held(std::int64_t{top} + laid.advance);
    start = laid.next;
  }
}

// Moves the block inside the layout box as its anchoring bits ask: 1 and 4
// centre it across, 4 alone aligns it right; 2 and 8 centre it down, 8
// alone puts it at the bottom (never for rotated text).
void Anchor(qxTextInstance* t) {
  if (t->lines.empty()) return;
  // Sums and moves in 64 bits, held to the coordinate range: a box or line
  // near the ends of the range would overflow them in 32.
  std::int64_t left = 20000 * kInch, right = -20000 * kInch, limit = -20000 * kInch;
  std::int64_t top = 20000 * kInch, bottom = -20000 * kInch;
  for (const Line& line : t->lines) {
    left = std::min<std::int64_t>(left, line.left);
    right = std::max(right, std::int64_t{line.left} + line.width);
    limit = std::max<std::int64_t>(limit, line.rightLimit);
    top = std::min<std::int64_t>(top, line.top);
    bottom = std::max(bottom, std::int64_t{line.top} + line.height);
  }
  const DWORD a = t->anchoring;
  std::int64_t dx = 0, dy = 0;
  if (a & 4) dx = (a & 1) ? (limit - (right - left)) / 2 - left : limit - left - (right - left);
  if ((a & 8) && t->angle == 0) {
    const std::int64_t height = bottom - top;
    dy = (a & 2) ? (t->layoutHeight - height) / 2 - top : t->layoutHeight - top - height;
  }
  const LONG moveX = Held(std::max<std::int64_t>(dx, 0));
  const LONG moveY = Held(std::max<std::int64_t>(dy, 0));
  t->anchorX = moveX;
  for (Line& line : t->lines) {
    line.left = Held(std::int64_t{line.left} + moveX);
    line.boxLeft = Held(std::int64_t{line.boxLeft} + moveX);
    line.rightLimit = Held(std::int64_t{line.rightLimit} + moveX);
    line.top = Held(std::int64_t{line.top} + moveY);
  }
  t->cellStart = -1;
}

constexpr LONG kFitSizes[] = {1152, 768, 576, 384, 288, 192};

// Gives the paragraph style's character format the size and lets every
// character follow it (sizes set on runs would hide the style's); true when
// anything changed.
bool SetFitSize(qxTextInstance* t, LONG size) {
  CharFormat format;
  txParagraphAttr(t, reinterpret_cast<LONG_PTR>(&format), 14 | 0x4000);
  const bool runsFollow = t->runs[kSizeRun].size() == 1 && t->runs[kSizeRun].front().value == kInherit;
  if (format.size == size && runsFollow) return false;
  const LONG anchor = t->anchor, caret = t->caret;
  t->anchor = 1;
  t->caret = t->End();
  t->runs[kSizeRun] = {{0, kInherit}};
  format.size = size;
  if (!txParagraphAttr(t, reinterpret_cast<LONG_PTR>(&format), 14)) RebuildLines(t);
  t->anchor = anchor;
  t->caret = caret;
  t->insertion.size = size;
  t->insertion.inherit |= kInheritSize;
  return true;
}

// Fit to box: a text that lays out as one line takes the largest of the
// sizes above at which it stays below 80 percent of the box both ways.
// True when the size changed (and the text was laid out again).
bool FitToBox(qxTextInstance* t) {
  if (!(t->displayFlags & 0x200) || t->editWindow == 0 || (t->displayFlags & 0x1000)) return false;
  t->displayFlags |= 0x1000;
  qxTextInstance* clone = txClone(t);
  bool changed = false;
  if (clone != nullptr) {
    txSetLayoutSize(clone, 1000 * kInch, 1000 * kInch);
    if (clone->lines.size() == 1) {
      for (const LONG size : kFitSizes) {
        SetFitSize(clone, size);
        const Line& line = clone->lines.front();
        if (MulDiv(100, line.width, t->layoutWidth) < 80 && MulDiv(100, line.height, t->layoutHeight) < 80) {
          changed = SetFitSize(t, size);
          break;
        }
      }
    }
    txDestroy(clone);
  }
  t->displayFlags &= ~0x1000u;
  return changed;
}

}  // namespace

void RebuildLines(qxTextInstance* t) {
  if (t->angle % 3600 == 0) t->angle = 0;
  t->anchorX = 0;
  LayOutAll(t);
  if (FitToBox(t)) return;  // laid out again at the fitting size
  if (t->anchoring & (4 | 8)) Anchor(t);
  IndexParagraphs(t);
}

Relaid RelayoutAt(qxTextInstance* t, LONG kind, LONG changed) {
  Relaid out;
  if (t->angle % 3600 == 0) t->angle = 0;
  if (t->lines.empty() || (t->anchoring & (4 | 8)) || (t->displayFlags & 0x200)) {
    RebuildLines(t);
    out.bottom = 0x7FFFFFFF;
    return out;
  }
  const LONG delta = kind == 1 ? 1 : -1;
  // The change's line in the old layout, and the line two above it.
  size_t at = 0;
  while (at + 1 < t->lines.size() && t->lines[at + 1].start <= changed) ++at;
  const size_t restart = at >= 2 ? at - 2 : 0;
  std::vector<Line> old = std::move(t->lines);
  t->lines.assign(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(restart));
  LONG start = old[restart].start;
  LONG top = old[restart].top;
  LONG paragraph = old[restart].paragraph;
  out.top = top;
  size_t reuse = old.size();
  Laid laid;
  while (LayOutOne(t, start, top, paragraph, &laid)) {
    t->lines.push_back(laid.line);
    if (laid.line.flags & 2) ++paragraph;
    if (laid.last) break;
    top += laid.advance;
    start = laid.next;
    // An old line after the change that starts where the next line does,
    // shifted by the change, continues the layout unchanged.
    const LONG paraStart = (laid.line.flags & 2) ? 1 : 0;
    for (size_t j = restart + 1; j < old.size(); ++j) {
      if (old[j].start >= changed + (kind == 1 ? 0 : 1) && old[j].start + delta == start && (old[j].flags & 1) == paraStart) {
        reuse = j;
        break;
      }
    }
    if (reuse < old.size()) break;
  }
  out.bottom = top;
  if (reuse < old.size()) {
    const LONG dy = top - old[reuse].top;
    const LONG dp = paragraph - old[reuse].paragraph;
    out.moved = dy != 0;
    out.kept = true;
    out.keptTop = old[reuse].top;
    out.shift = dy;
    for (size_t j = reuse; j < old.size(); ++j) {
      Line line = old[j];
      line.start += delta;
      line.top += dy;
      line.paragraph += dp;
      t->lines.push_back(line);
    }
  } else {
    out.bottom = 0x7FFFFFFF;
  }
  IndexParagraphs(t);
  return out;
}

}  // namespace tx

using namespace tx;

extern "C" {

LONG txRelayout(void* instance, LONG kind) {
  qxTextInstance* t = AsInstance(instance);
  if (t == nullptr || (kind == 5 && (t->layoutFlags & 0x40))) return 0;
  if (kind == 5) ReadInsertionFormat(t);
  if (kind != 1 && kind != 3) {
    RebuildLines(t);
    if (t->editWindow != 0) InvalidateRect(t->editWindow, nullptr, FALSE);
    return 1;
  }
  // Typing redraws only the lines that changed, and what moved below them.
  const Relaid relaid = RelayoutAt(t, kind, kind == 1 ? t->caret - 1 : t->caret);
  if (t->editWindow != 0) {
    auto px = [t](LONG v) { return static_cast<LONG>((bxFixMul(v, t->factorY) + 127) >> 8); };
    RECT changed{0, px(relaid.top) - t->scrollY, t->viewWidth, t->viewHeight};
    RECT pending{};
    // Lines that only moved keep their pixels: they are scrolled to their new
    // place, unless a redraw is pending there already.
    if (relaid.moved && relaid.kept && !(t->displayFlags & 1) && !GetUpdateRect(t->editWindow, &pending, FALSE)) {
      const LONG from = px(relaid.keptTop) - t->scrollY;
      const LONG to = px(relaid.keptTop + relaid.shift) - t->scrollY;
      const RECT area{0, std::max<LONG>(std::min(from, to), 0), t->viewWidth, t->viewHeight};
      if (to != from && area.top < area.bottom) ScrollWindow(t->editWindow, 0, to - from, &area, &area);
      changed.bottom = std::min<LONG>(changed.bottom, std::max(to, changed.top) + 1);
    } else if (!relaid.moved) {
      changed.bottom = std::min<LONG>(changed.bottom, px(relaid.bottom) - t->scrollY + 1);
    }
    InvalidateRect(t->editWindow, &changed, FALSE);
  }
  return 1;
}

BOOL txFindTabStop(void* instance, LONG x, LONG limit, TabEntry* out) {
  qxTextInstance* t = AsInstance(instance);
  if (t == nullptr || out == nullptr) return 0;
  return FindTabStop(t, x, limit, out) ? 1 : 0;
}

BOOL txGetTextBounds(void* instance, RECT* rect, LONG flags) {
  qxTextInstance* t = AsInstance(instance);
  if (t == nullptr || rect == nullptr || t->lines.empty()) return 0;
  LONG left = 20000 * kInch, top = 20000 * kInch, right = -20000 * kInch, bottom = -20000 * kInch;
  for (const Line& line : t->lines) {
    left = std::min(left, line.left);
    right = std::max(right, (flags & 2) ? line.rightLimit : line.left + line.width);
    top = std::min(top, line.top);
    bottom = std::max(bottom, line.top + line.height);
  }
  if (flags & 4) left = 0;
  if (flags & 8) {
    *rect = {left, top, right, bottom};
  } else {
    auto px = [](LONG v, LONG factor) { return (bxFixMul(v, factor) + 127) >> 8; };
    *rect = {px(left, t->factorX) - 1, px(top, t->factorY) - 1, px(right, t->factorX) + 1, px(bottom, t->factorY) + 1};
  }
  if (!(flags & 1) && t->angle != 0) bxRotateRect(t->angle / 10, rect, nullptr, nullptr);
  return 1;
}

}  // extern "C"
