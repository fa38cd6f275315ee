// A Macintosh chart description built in code and services that record what
// the chart drawing asks of the slide renderer.
#pragma once

#include <qndul50/memory.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "render/outline.h"
#include "show/mac_chart.h"

// Builds a description of c categories by S series (cell (i, j) at j + i x S)
// with its values stored big-endian and a colour list of `colours` entries,
// entry n being RGB(n, 0, 0).
inline shwMacChartInfo* NewMacChart(int16_t kind, int16_t categories, int16_t series, const std::vector<double>& values,
                                    LONG colours = 41) {
  auto* info = static_cast<shwMacChartInfo*>(bxNewPtrN(sizeof(shwMacChartInfo)));
  info->kind = kind;
  info->categories = categories;
  info->series = series;
  info->dataLayout = 1;
  info->frameFlags = 1;
  if (!values.empty()) {
    info->data = bxNewPtrN(static_cast<LONG>(8 * values.size()));
    for (size_t i = 0; i < values.size(); ++i) {
      uint8_t bytes[8];
      std::memcpy(bytes, &values[i], 8);
      for (int b = 0; b < 8; ++b) static_cast<uint8_t*>(info->data)[8 * i + b] = bytes[7 - b];
    }
  }
  if (colours > 0) {
    info->colors = bxNewPtrN(4 * colours);
    for (LONG n = 0; n < colours; ++n) static_cast<uint8_t*>(info->colors)[4 * n] = static_cast<uint8_t>(n);
  }
  return info;
}

// Records each drawn shape as a line: "rect l,t,r,b c=<red>" for fronts,
// "poly c=<red> x:y ..." for outlines; the current colour's red byte is the
// colour entry a front was drawn in.
class RecordingMacServices : public engine::MacChartServices {
 public:
  const shwMacChartInfo* info = nullptr;
  std::vector<std::string> lines;
  int resets = 0;
  std::vector<qxItem*> painted;
  std::vector<std::vector<RECT>> paintedFrames;

  const shwMacChartInfo* MacChartInfo(qxItem*) override { return info; }
  qxShapeOutline* gfxBeginOutline(LONG capacity) override {
    points_.clear();
    return gfxNewOutline(capacity);
  }
  void gfxMoveTo(LONG x, LONG y) override { points_.push_back({x, y}); }
  void gfxLineTo(LONG x, LONG y) override { points_.push_back({x, y}); }
  LONG gfxEndOutline() override { return static_cast<LONG>(points_.size()); }
  void gfxFillOutline(qxShapeOutline*) override {
    std::string line = "poly c=" + std::to_string(color_.red) + "," + std::to_string(color_.green);
    for (const POINT& p : points_) line += " " + std::to_string(p.x) + ":" + std::to_string(p.y);
    lines.push_back(line);
  }
  void gfxFrameOutline(qxShapeOutline*) override { lines.push_back("pen outline"); }
  void gfxFreeOutline(qxShapeOutline* outline) override { ::gfxFreeOutline(outline); }
  void gfxArcOutline(const RECT&, LONG start, LONG end, LONG, POINT* out) override {
    points_.push_back({start, end});
    *out = {start, end};
  }
  POINT gfxEllipsePoint(const RECT& rect, LONG degrees) override {
    return {(rect.left + rect.right) / 2 + degrees, (rect.top + rect.bottom) / 2};
  }
  void gfxFrameRect(const RECT& r) override {
    char text[96];
    std::snprintf(text, sizeof text, "rect %ld,%ld,%ld,%ld c=%d", static_cast<long>(r.left), static_cast<long>(r.top),
                  static_cast<long>(r.right), static_cast<long>(r.bottom), color_.red);
    lines.push_back(text);
  }
  void gfxPenFrameRect(const RECT&) override { lines.push_back("pen rect"); }
  void gfxSetPenSize(LONG, LONG) override {}
  void gfxSetColors(const qxColor&, const qxColor&, BYTE) override {}
  void gfxSetCurrentColor(const qxColor& color) override { color_ = color; }
  void gfxResetDrawState() override { ++resets; }
  void gfxPaintItem(qxItem* item) override {
    painted.push_back(item);
    // The frames as drawn, the item's first, then its members' (temporary items go after drawing).
    std::vector<RECT> frames{item->frame.cached};
    if (item->groupContents != nullptr)
      for (const qxItem* m = item->groupContents->firstItem; m != nullptr; m = m->next) frames.push_back(m->frame.cached);
    paintedFrames.push_back(frames);
  }

  // The lines that start with `prefix`.
  std::vector<std::string> Only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& l : lines)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }

 private:
  std::vector<POINT> points_;
  qxColor color_{};
};
