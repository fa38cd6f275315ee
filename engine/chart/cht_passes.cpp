// Drawing and emit passes over a chart's element groups, and the rebuild of
// the series plot for a build position.
#include <vector>

#include "chart/chart.h"
#include "chart/cht_elements.h"

namespace {

bool IsPie(const chtChart* c) { return chtBaseType(c->type) == CHT_PIE; }

void Preset(const chtChart* c, chtPrimitive& primitive) {
  primitive = {};
  primitive.oblique = IsPie(c) ? 0 : (c->oblique ? 1 : 0);
  primitive.viewQuadrant = IsPie(c) ? 0 : c->viewQuadrant;
}

bool PlotFirstTypes(const chtChart* c) { return c->type == 7 || c->type == 0x0406 || c->type == 0x8007; }

}  // namespace

extern "C" LONG chtDrawPass(chtChart* c, HDC target, const RECT* deviceRect, WORD flags, const LONG* dataRect) {
  if (c == nullptr || target == 0 || deviceRect == nullptr || c->owner == nullptr) return CHT_BAD_ARGUMENT;
  auto setDevice = c->owner->operations.setDeviceRect;
  if (setDevice != nullptr)
    if (LONG r = setDevice(c->owner, deviceRect)) return r;
  if (dataRect != nullptr) chtSetDataRect(dataRect[0], dataRect[1], dataRect[2], dataRect[3]);
  return chtDrawGroups(c, target, flags);
}

extern "C" LONG chtDrawGroups(chtChart* c, HDC target, WORD flags) {
  if (c == nullptr || c->owner == nullptr || target == 0) return CHT_BAD_ARGUMENT;
  chtPassRecord pass{};
  pass.document = c->owner;
  pass.target = target;
  pass.chart = c;
  pass.flags = flags;
  Preset(c, pass.primitive);
  std::vector<chtGroup*> visit;
  if (flags & CHT_PASS_PLOT_ONLY) {
    if (c->type == 5 || c->type == 8 || c->type == 0x8007) return CHT_NO_RENDERER;
    visit.push_back(c->plot.get());
  } else {
    const bool frame = flags & CHT_PASS_FRAME;
    const bool plot = flags & CHT_PASS_PLOT;
    const bool overlay = plot && !(flags & CHT_PASS_NO_OVERLAY);
    if (frame) {
      visit.push_back(c->titles.get());
      visit.push_back(c->legendGroup.get());
    }
    if (PlotFirstTypes(c)) {
      if (frame) visit.push_back(c->backdrop.get());
      if (plot) visit.push_back(c->plot.get());
      if (overlay) visit.push_back(c->labels.get());
    } else if (c->type == 11 && c->gridOnTop) {
      if (plot) visit.push_back(c->plot.get());
      if (overlay) {
        visit.push_back(c->backdrop.get());
        visit.push_back(c->labels.get());
      }
    } else {
      if (frame) {
        visit.push_back(c->backdrop.get());
        visit.push_back(c->labels.get());
      }
      if (plot) visit.push_back(c->plot.get());
    }
  }
  for (chtGroup* group : visit)
    if (group != nullptr)
      if (LONG r = group->Draw(pass)) return r;
  return CHT_OK;
}

extern "C" LONG chtBuild(chtChart* c, LONG position) {
  if (c == nullptr) return CHT_BAD_ARGUMENT;
  return chtRebuildPlot(c, position);
}

extern "C" LONG chtRebuildPlot(chtChart* c, LONG position) {
  if (c == nullptr) return CHT_BAD_ARGUMENT;
  c->previousPlot = std::move(c->plot);
  if (LONG r = chtComputeCoverage(c, position)) return r;
  return chtBuildSeriesPlot(c, position);
}

extern "C" LONG chtEmit(chtChart* c) {
  if (c == nullptr) return CHT_BAD_ARGUMENT;
  return chtEmitGroups(c);
}

extern "C" LONG chtEmitGroups(chtChart* c) {
  if (c == nullptr || c->owner == nullptr) return CHT_BAD_ARGUMENT;
  // One emit record for the engine: emit passes do not nest.
  static chtEmitRecord record;
  record.document = c->owner;
  Preset(c, record.primitive);
  std::vector<chtGroup*> order{c->titles.get()};
  if (PlotFirstTypes(c)) order.insert(order.end(), {c->backdrop.get(), c->plot.get(), c->labels.get()});
  else if (c->type == 11 && c->gridOnTop) order.insert(order.end(), {c->plot.get(), c->backdrop.get(), c->labels.get()});
  else order.insert(order.end(), {c->backdrop.get(), c->labels.get(), c->plot.get()});
  order.push_back(c->legendGroup.get());
  for (chtGroup* group : order)
    if (group != nullptr)
      if (LONG r = group->Emit(record)) return r;
  return CHT_OK;
}
