#include "chart/cht_layout.h"

#include <algorithm>

#include "chart/chart.h"

LONG chtFit3DBox(chtChart* c) {
  const unsigned type = c->type;
  if (chtBaseType(type) == CHT_TABLE || (type & CHT_3D)) return CHT_OK;
  if (LONG r = chtMargins2D(c)) return r;
  c->projectScaleX = c->projectScaleY = 0;
  std::fill(c->origin, c->origin + 3, 0);
  return CHT_OK;
}

LONG chtBuildSpiderLabels(chtChart*) { return 0; }
LONG chtBuild3DLabels(chtChart*) { return 0; }
