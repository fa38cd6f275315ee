// The build of a chart into element groups, the 3D view matrix, the
// projection and the depth sorts of 3D plots.
#include <platform/core.h>

#include <qndul50/fixed.h>
#include <qndul50/memory.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "chart/chart.h"
#include "chart/cht_elements.h"
#include "chart/cht_layout.h"
#include "chart/cht_render.h"
#include "errors/message_box.h"

namespace {

bool Is3D(const chtChart* c) { return (c->type & CHT_3D) != 0; }

// Settles on multiples of five: 17 becomes 15 and 18 becomes 20.
LONG RoundToFive(LONG r) {
  LONG rest = r % 5;
  return r - rest + (rest > 2 ? 5 : 0);
}

// The string number for a failed build; codes without a case share 2417.
UINT MessageFor(LONG result) {
  switch (result) {
    case CHT_TOO_SMALL: return 2420;
    case CHT_NO_MEMORY: return 2418;
    case CHT_NOT_ENOUGH_DATA: return 2419;
    case CHT_ZERO_RANGE: return 2421;
    default: return 2417;
  }
}

// Replaces the chart's groups by the error display over the frame.
LONG ShowError(chtChart* c, LONG result) {
  // A failure can come after some groups were built, so all of them go before the error display
  // takes their place.
  c->titles.reset();
  c->legendGroup.reset();
  c->backdrop.reset();
  c->labels.reset();
  c->plot.reset();
  chtGroup* group = nullptr;
  if (chtMake(&group, c) != CHT_OK) return result;
  // The chart owns the group from here, so the early returns below do not leak it.
  c->titles.reset(group);
  const chtBox& f = c->frameBox;
  chtRect* box = nullptr;
  if (chtMake(&box, c, 0u) != CHT_OK) return result;
  box->id = 0x100000;
  box->SetBounds(f.x0, f.y0, f.x1, f.y1);
  group->Add(box, true);
  chtText* text = nullptr;
  if (chtMake(&text, c, 0x100000u) != CHT_OK) return result;
  // At most 199 bytes of the message are shown.
  std::string message = engString(MessageFor(result)).substr(0, 199);
  text->Set(message, 0, 0, 10, 0, 1);
  text->SetBounds(f.x0, f.y0, f.x1, f.y1);
  group->Add(text, true);
  // The original code is returned even though the display succeeded, so callers still learn of the
  // failure.
  return result;
}

// Extra margins of the plot area from the host; an empty slot gives none.
void HostMargins(chtChart* c) {
  auto margins = c->owner->operations.extraMargins;
  if (margins == nullptr) return;
  LONG dx = 0, dy = 0;
  if (!margins(c, 0x20000001, &dx, &dy)) return;
  chtBox& p = c->plotBox;
  chtBox& w = c->workBox;
  // Lets the plot box reach at most dx past the work box and narrows the work box by the excess.
  // With w.x0 100, dx 30 and p.x0 50 the shift is 20, giving p.x0 70 and w.x0 120. The other three
  // sides follow the same scheme.
  if (p.x0 < w.x0 - dx) {
    LONG shift = w.x0 - dx - p.x0;
    LONG old = w.x0;
    p.x0 += shift;
    w.x0 += shift;
    p.x0 = old - dx;
  }
  if (p.x1 > w.x1 - dx) {
    LONG shift = p.x1 - (w.x1 - dx);
    LONG old = w.x1;
    p.x1 -= shift;
    w.x1 -= shift;
    p.x1 = old - dx;
  }
  if (p.y0 < w.y0 - dy) {
    LONG shift = w.y0 - dy - p.y0;
    LONG old = w.y0;
    p.y0 += shift;
    w.y0 += shift;
    p.y0 = old - dy;
  }
  if (p.y1 > w.y1 - dy) {
    LONG shift = p.y1 - (w.y1 - dy);
    LONG old = w.y1;
    p.y1 -= shift;
    w.y1 -= shift;
    p.y1 = old - dy;
  }
}

// Null means the type has no case here; chtBuildSeriesPlot turns that into an error for 2D types
// and an empty plot for 3D ones.
chtRenderer RendererFor(unsigned type) {
  switch (type) {
    case 1: case 0x0201: return chtRenderColumns;
    case 2: case 0x0202: return chtRenderBars;
    case 0x4001: case 0x4002: return chtRenderStacked;
    case 3: return chtRenderAreas;
    case 4: return chtRenderLines;
    case 5: case 8: return chtRenderHighLow;
    case 6: return chtRenderScatter;
    case 7: return chtRenderPie;
    case 10: return chtRenderHistogram;
    case 11: return chtRenderSpider;
    case 12: return chtRenderTable;
    case 0x0406: return chtRenderBubbles;
    case 0x4003: return chtRenderStackedAreas;
    case 0x0800: return chtRenderCombination;
    case 0x8001: return chtRender3DColumns;
    case 0x8002: return chtRender3DBars;
    case 0xA001: return chtRender3DColumnsXY;
    case 0xA002: return chtRender3DBarsXY;
    case 0x9004: return chtRender3DSteps;
    case 0xC001: case 0xC002: return chtRender3DStacked;
    case 0x8006: return chtRender3DScatter;
    case 0x800A: return chtRender3DHistogram;
    case 0x8004: return chtRender3DLines;
    case 0x8003: return chtRender3DAreas;
    case 0xC003: return chtRender3DStackedAreas;
    case 0x8007: return chtRender3DPie;
    default: return nullptr;
  }
}

// One pass of a sort: moves every child that must come before its
// predecessor one place forward; true when something moved.
template <class Before>
bool SortPass(chtGroup* group, Before before) {
  bool moved = false;
  for (chtElement* child = group->First(); child != nullptr;) {
    // Taken before the move, which changes the child's own links.
    chtElement* following = child->next;
    if (child->prev != nullptr && before(*child, *child->prev)) {
      group->MoveForward(child);
      moved = true;
    }
    child = following;
  }
  return moved;
}

// Repeats until a pass moves nothing. `before` must be false for equal elements, or two of them
// would change places forever.
template <class Before>
void SortBy(chtGroup* group, Before before) {
  while (SortPass(group, before)) {
  }
}

void chtSortByDepth(chtGroup* group) {
  SortBy(group, [](const chtElement& a, const chtElement& b) { return a.viewAnchor[2] > b.viewAnchor[2]; });
}

// Lexicographic: smaller depth first, then x and y in the quadrant's sense.
void chtSortByQuadrant(chtGroup* group, int quadrant) {
  // The quadrant holds the bits chtFindVisibleWalls sets: 1 or 2 for the sign of obliqueX, 4 or 8
  // for that of obliqueY. Thus 6 is 2 and 4, with smaller x first and larger y first. Combinations
  // that cannot arise, such as 3, leave the order alone.
  int xs = 0, ys = 0;  // +1 larger first, -1 smaller first
  switch (quadrant) {
    case 0: break;
    case 1: case 4: case 5: xs = 1; ys = 1; break;
    case 2: case 8: case 10: xs = -1; ys = -1; break;
    case 6: xs = -1; ys = 1; break;
    case 9: xs = 1; ys = -1; break;
    default: return;
  }
  // A later coordinate is consulted only on an exact tie of the earlier ones; a complete tie
  // returns false, which lets SortBy end.
  SortBy(group, [xs, ys](const chtElement& a, const chtElement& b) {
    if (a.viewAnchor[2] != b.viewAnchor[2]) return a.viewAnchor[2] < b.viewAnchor[2];
    if (xs != 0 && a.viewAnchor[0] != b.viewAnchor[0])
      return xs > 0 ? a.viewAnchor[0] > b.viewAnchor[0] : a.viewAnchor[0] < b.viewAnchor[0];
    if (ys != 0 && a.viewAnchor[1] != b.viewAnchor[1])
      return ys > 0 ? a.viewAnchor[1] > b.viewAnchor[1] : a.viewAnchor[1] < b.viewAnchor[1];
    return false;
  });
}

bool IsGroup(const chtElement* e) { return e != nullptr && (e->GetKind() & CHT_KIND_GROUP); }

using Sort = void (*)(chtChart* c, chtGroup* group);

// An oblique view has a fixed direction, so its quadrant decides; a perspective view goes by depth
// alone.
void DefaultSort(chtChart* c, chtGroup* group) {
  if (c->oblique) chtSortByQuadrant(group, c->viewQuadrant);
  else chtSortByDepth(group);
}

// Sorts the contents of each child group and then the children themselves, one level deep.
void chtSortGroups(chtChart* c, chtGroup* group) {
  for (chtElement* e = group->First(); e != nullptr; e = e->next)
    if (IsGroup(e)) DefaultSort(c, static_cast<chtGroup*>(e));
  DefaultSort(c, group);
}

// Goes one level further, but only into the last child of an inner group, and only when that child
// is a group itself.
void chtSortNestedGroups(chtChart* c, chtGroup* group) {
  for (chtElement* e = group->First(); e != nullptr; e = e->next) {
    if (!IsGroup(e)) continue;
    auto* inner = static_cast<chtGroup*>(e);
    if (IsGroup(inner->Last())) DefaultSort(c, static_cast<chtGroup*>(inner->Last()));
    DefaultSort(c, inner);
  }
  DefaultSort(c, group);
}

void chtSortFirstGroup(chtChart* c, chtGroup* group) {
  if (IsGroup(group->First())) DefaultSort(c, static_cast<chtGroup*>(group->First()));
  DefaultSort(c, group);
}

bool SlicesInOrder(const chtElement& a, const chtElement& b) {
  const int a0 = a.angleStart, a1 = a.angleEnd, b0 = b.angleStart, b1 = b.angleEnd;
  const bool s0 = a.sideStart, s1 = a.sideEnd, t0 = b.sideStart, t1 = b.sideEnd;
  // A slice whose two edges lie on different sides may stay ahead only if it starts before 90, or
  // at 90 with its start side set: a start of 100 fails, and the pair is swapped.
  if (!(s0 == s1 || a0 < 90 || (a0 == 90 && s0))) return false;
  if (!(t0 == t1 || b0 > 90 || (b0 == 90 && !s0))) return false;
  // When neither slice changes sides, a set side goes ahead of a clear one, and on the same side
  // the angles must rise without overlap: 10 to 40 before 50 to 80 is in order, the reverse is
  // not.
  if (s0 == s1 && t0 == t1) return (s0 && !t0) || (s0 == t0 && b0 >= a0 && b1 >= a0 && b0 >= a1 && b1 >= a1);
  return true;
}

void chtSortPieSlices(chtChart*, chtGroup* group) {
  for (chtElement* e = group->First(); e != nullptr; e = e->next) {
    if (!IsGroup(e)) continue;
    auto* pie = static_cast<chtGroup*>(e);
    int moves = 0;
    // One pass per pie. After a swap `slice` stays in hand and meets its new successor, so it
    // moves on until a pair is in order; then that successor is taken up. The move count caps the
    // work for a pie.
    for (chtElement* slice = pie->First(); slice != nullptr && slice->next != nullptr && moves <= 5000;) {
      chtElement* successor = slice->next;
      if (SlicesInOrder(*slice, *successor)) {
        slice = successor;
      } else {
        pie->MoveForward(successor);
        ++moves;
      }
    }
  }
}

// Each choice follows how the type's renderer nests its groups; chtRender3DStacked, for one, makes
// a group per category.
Sort SortFor(unsigned type) {
  switch (type) {
    case 0x8003: case 0x8004: return chtSortNestedGroups;
    case 0x8007: return chtSortPieSlices;
    case 0xC001: case 0xC002: return chtSortGroups;
    case 0xC003: return chtSortFirstGroup;
    default: return DefaultSort;
  }
}

}  // namespace

LONG chtBuildLabels(chtChart* c) {
  // Dropped first, so a type without labels, or with all of them off, ends with none.
  c->labels.reset();
  const int base = chtBaseType(c->type);
  if (base == CHT_SPIDER) return chtSpiderLabels(c);
  if (base == CHT_TABLE) return CHT_OK;
  // 3D charts have a fourth axis for the depth, which the 2D test leaves out.
  if (Is3D(c)) {
    const bool any = std::any_of(c->axes, c->axes + 4, [](const chtAxis& a) { return a.labelsShown != 0; });
    return any ? chtBuildLabels3D(c) : CHT_OK;
  }
  if (c->axes[0].labelsShown || c->axes[1].labelsShown || c->axes[2].labelsShown) return chtBuildLabels2D(c);
  return CHT_OK;
}

extern "C" LONG chtSetScale(chtChart* chart, const chtBox* frameBox) {
  if (chart == nullptr) return CHT_BAD_ARGUMENT;
  return chtSetFrame(chart, frameBox);
}

extern "C" LONG chtSetFrame(chtChart* c, const chtBox* frameBox) {
  if (c == nullptr) return CHT_BAD_ARGUMENT;
  // A null frame is a request to drop the update state, not an error.
  if (frameBox == nullptr) {
    chtFreeUpdateState(c);
    return CHT_OK;
  }
  chtSetDataRect(frameBox->x0, frameBox->y0, frameBox->x1, frameBox->y1);
  if (c->dataStale) {
    // Cleared before the load, so a mark set while loading is kept for the next call.
    c->dataStale = 0;
    chtLoadData(c);
  }
  return chtLayoutChart(c, frameBox, CHT_BUILD_FINISHED);
}

// Runs the layout as a chain in which `r` stops the later steps after the first failure. The order
// counts: walls before the plot box is fitted, the plot box before its inset, and the inner box
// before backdrop, series and labels. A failure replaces the whole chart by the error display.
extern "C" LONG chtLayoutChart(chtChart* c, const chtBox* frameBox, LONG position) {
  if (c == nullptr || frameBox == nullptr) return CHT_BAD_ARGUMENT;
  chtFreeUpdateState(c);
  const int base = chtBaseType(c->type);
  LONG r = chtAutoscale(c, frameBox);
  if (r == CHT_OK) r = chtMeasureAxes(c);
  if (r == CHT_OK) {
    // chtFindVisibleWalls takes its corners from the work box, so the box must be set first.
    c->workBox = c->frameBox;
    r = chtFindVisibleWalls(c);
  }
  if (r == CHT_OK) r = chtLayoutTitles(c);
  if (r == CHT_OK) r = chtLayoutLegend(c);
  if (r == CHT_OK) {
    // The plot gets the work box as it stands after titles and legend have been laid out.
    c->plotBox = c->workBox;
    r = chtFitPlotBox(c);
  }
  if (r == CHT_OK) {
    // Has to precede chtInsetPlotBox, which copies the plot box into the inner one; a later change
    // would reach just one of them.
    if (!Is3D(c) && base != CHT_PIE && base != CHT_SPIDER && base != CHT_TABLE && c->showBackWall) HostMargins(c);
    r = chtInsetPlotBox(c);
  }
  if (r == CHT_OK) r = chtBuildBackdrop(c);
  if (r == CHT_OK) r = chtBuildSeriesPlot(c, position);
  if (r == CHT_OK) r = chtBuildLabels(c);
  if (r != CHT_OK) return ShowError(c, r);
  // In 2D the titles are merged into another group, so c->titles is empty afterwards: a table puts
  // them into its plot, other types into the backdrop. A pie has no backdrop, so there the titles
  // become it.
  if (!Is3D(c) && c->titles) {
    chtGroup* into = base == CHT_TABLE ? c->plot.get() : c->backdrop.get();
    if (into != nullptr) into->Add(c->titles.release(), true);
    else if (base != CHT_TABLE) c->backdrop = std::move(c->titles);
  }
  return CHT_OK;
}

// Builds the plot into a group held locally and hands it to the chart only when the renderer
// succeeds, so an error leaves c->plot empty.
extern "C" LONG chtBuildSeriesPlot(chtChart* c, LONG position) {
  if (c == nullptr) return CHT_BAD_ARGUMENT;
  c->plot.reset();
  chtRenderer render = RendererFor(c->type);
  // 3D types without a renderer of their own show their box, walls and grid.
  if (render == nullptr && !Is3D(c)) return CHT_NO_RENDERER;
  chtGroup* group = nullptr;
  if (LONG r = chtMake(&group, c)) return r;
  chtGroupPtr owned(group);
  if (render != nullptr)
    if (LONG r = render(c, c->innerPlotBox, position, group)) return r;
  c->plot = std::move(owned);
  if (Is3D(c)) {
    // The sorts compare projected anchors, so the projection has to come before them.
    c->plot->Project();
    if (IsGroup(c->plot.get())) SortFor(c->type)(c, c->plot.get());
  }
  return CHT_OK;
}

extern "C" LONG chtFindVisibleWalls(chtChart* c) {
  // Cleared ahead of the 2D return, so no walls survive a change from 3D to 2D.
  std::fill(c->visibleWalls, c->visibleWalls + 6, 0);
  if (!Is3D(c)) return CHT_OK;
  enum { Z0, Z1, Y0, Y1, X0, X1 };
  chtFace* face = nullptr;
  if (LONG r = chtMake(&face, c, 0u, 8L, false)) return r;
  const chtBox& b = c->workBox;
  // The corner number encodes its position: bit 0 set means z0, bit 1 x1 and bit 2 y0. Corners 6
  // and 7 have their z edges exchanged, which is put right at the end.
  const int32_t corners[8][3] = {{b.x0, b.y1, b.z1}, {b.x0, b.y1, b.z0}, {b.x1, b.y1, b.z1}, {b.x1, b.y1, b.z0},
                                 {b.x0, b.y0, b.z1}, {b.x0, b.y0, b.z0}, {b.x1, b.y0, b.z0}, {b.x1, b.y0, b.z1}};
  for (int i = 0; i < 8; ++i) face->SetPoint(i, corners[i][0], corners[i][1], corners[i][2]);
  face->Project();
  int nearest = 0;
  for (int i = 1; i < 8; ++i)
    if (face->projected[3 * i + 2] < face->projected[3 * nearest + 2]) nearest = i;
  delete face;
  uint8_t* w = c->visibleWalls;
  if (c->oblique) {
    // obliqueX 30 with obliqueY -20 gives 1 + 8 = 9, which shows X1 and Y0 besides Z1. The stored
    // quadrant also steers chtSortByQuadrant.
    int q = (c->obliqueX > 0 ? 1 : c->obliqueX < 0 ? 2 : 0) + (c->obliqueY > 0 ? 4 : c->obliqueY < 0 ? 8 : 0);
    c->viewQuadrant = static_cast<uint8_t>(q);
    if (q & 1) w[X1] = 1;
    if (q & 2) w[X0] = 1;
    if (q & 4) w[Y1] = 1;
    if (q & 8) w[Y0] = 1;
    w[Z1] = 1;
    return CHT_OK;
  }
  // Marks the three walls that meet at the chosen corner: corner 3 gives Z0, Y1 and X1.
  w[(nearest & 1) ? Z0 : Z1] = 1;
  w[(nearest & 4) ? Y0 : Y1] = 1;
  w[(nearest & 2) ? X1 : X0] = 1;
  // Corner 6 is even but lies at z0, and 7 is odd but lies at z1, so the bit test above picked the
  // opposite z wall.
  if (nearest == 6) {
    w[Z1] = 0;
    w[Z0] = 1;
  } else if (nearest == 7) {
    w[Z0] = 0;
    w[Z1] = 1;
  }
  return CHT_OK;
}

// Derives the inner plot box, in which the data are drawn, by keeping room for marks that reach
// past their data point. Types without a case use the whole plot box.
extern "C" LONG chtInsetPlotBox(chtChart* c) {
  c->pictTop = 0;
  c->innerPlotBox = c->plotBox;
  c->pictScale = 1024;
  chtBox& inner = c->innerPlotBox;
  const chtBox& plot = c->plotBox;
  const LONG width = plot.x1 - plot.x0, height = plot.y1 - plot.y0;
  const unsigned type = c->type;
  auto extents = [c](chtSeries* s) {
    // Defaults for full size, kept when the host offers no query.
    s->pictTop = 0;
    s->pictScale = 1024;
    auto query = c->owner->operations.pictographExtents;
    if (query != nullptr) query(c->owner, s->pictograph, &s->pictTop, &s->pictScale);
  };
  if (chtBaseType(type) == CHT_SCATTER) {
    LONG s = std::min(width, height);
    LONG a = std::max<LONG>(1, MulDiv(s, c->blockSize, 1000));
    // With a smaller side of 2000 and bubbleSize 100 the inset is 200 plus a twentieth, 300 in
    // all.
    if (type & CHT_BUBBLE) a = std::max<LONG>(1, MulDiv(s, c->bubbleSize, 1000)) + s / 20;
    inner.x0 += a; inner.y0 += a; inner.z0 += a;
    inner.x1 -= a; inner.y1 -= a; inner.z1 -= a;
  } else if (chtBaseType(type) == CHT_LINE) {
    // Half the line thickness, so a line at either limit of the axis stays inside the plot box.
    LONG a = MulDiv(height, c->lineThickness, 2000);
    inner.y0 += a;
    inner.y1 -= a;
    if (c->showMarkers && !Is3D(c)) {
      inner.x0 += a;
      inner.x1 -= a;
    }
  } else if (type == 0x0800 || (type & CHT_PICTOGRAPH)) {
    LONG top = 0, scale = 1024, line = 0;
    for (chtSeries* s = c->series; s != nullptr; s = s->next) {
      // 513 is 0x0201, the type RendererFor gives to chtRenderColumns.
      bool pictures = (type & CHT_PICTOGRAPH) || s->plotAs == 513;
      if (pictures) {
        extents(s);
        // The chart needs one inset that suits its series, so the largest top and the smallest
        // scale win; series with optionA set have no say.
        if (!s->optionA) {
          top = std::max<LONG>(top, s->pictTop);
          scale = std::min<LONG>(scale, s->pictScale);
        }
      } else if (type == 0x0800) {
        s->pictTop = 0;
        s->pictScale = 1024;
        if (s->plotAs == 4) line = std::max<LONG>(line, MulDiv(height, c->lineThickness, 2000));
      }
    }
    if (type == 0x0202) {
      // Bars run along x, so the room is taken at left and right. With width 800, scale 768 and
      // top 128 the right edge gives up 200 and the left 100.
      inner.x1 -= MulDiv(width, 1024 - scale, 1024);
      inner.x0 += MulDiv(width, top, 1024);
    } else {
      // Lines and pictures of a combination share the box, so the greater need decides instead of
      // the sum.
      inner.y0 += std::max<LONG>(line, MulDiv(height, 1024 - scale, 1024));
      inner.y1 -= std::max<LONG>(line, MulDiv(height, top, 1024));
    }
    c->pictTop = static_cast<int16_t>(top);
    c->pictScale = static_cast<int16_t>(scale);
  }
  return CHT_OK;
}

// Rotates the three unit vectors in 16.16, so each row of viewMatrix is the image of one axis. An
// oblique view other than a pie keeps zero angles, as its slant is added in chtProject.
extern "C" void chtComputeViewMatrix(chtChart* c) {
  std::fill(c->baseMatrix, c->baseMatrix + 9, 0);
  c->baseMatrix[0] = c->baseMatrix[4] = c->baseMatrix[8] = 65536;
  LONG a = 0, b = 0, d = 0;
  if (chtBaseType(c->type) == CHT_PIE) {
    // A pie is only tilted about x; its rotation settings play no part here.
    a = c->pieInclination;
  } else if (!c->oblique) {
    a = RoundToFive(c->rotation[0]);
    b = RoundToFive(c->rotation[1]);
    d = RoundToFive(c->rotation[2]);
  }
  chtRotateVectors(c->baseMatrix, c->viewMatrix, 3, a, b, d);
}

// Turns each vector about z by c, then about y by b, then about x by a. A quarter turn as c takes
// (65536, 0, 0) to (0, 65536, 0). The components are read before any is written, so `in` and `out`
// may be the same array.
extern "C" void chtRotateVectors(const int32_t* in, int32_t* out, LONG count, LONG a, LONG b, LONG c) {
  const double sa = chtSin(a) / 65536.0, ca = chtCos(a) / 65536.0;
  const double sb = chtSin(b) / 65536.0, cb = chtCos(b) / 65536.0;
  const double sc = chtSin(c) / 65536.0, cc = chtCos(c) / 65536.0;
  for (LONG i = 0; i < count; ++i) {
    const double x = in[3 * i], y = in[3 * i + 1], z = in[3 * i + 2];
    out[3 * i] = static_cast<int32_t>(cb * cc * x - cb * sc * y + sb * z);
    out[3 * i + 1] = static_cast<int32_t>((ca * sc + sa * sb * cc) * x + (ca * cc - sa * sb * sc) * y - sa * cb * z);
    out[3 * i + 2] = static_cast<int32_t>((sa * sc - ca * sb * cc) * x + (sa * cc + ca * sb * sc) * y + ca * cb * z);
  }
}

// Takes points through rotation, an optional perspective or oblique step, scaling and the origin.
// Either output may be null.
extern "C" void chtProject(const chtChart* c, const int32_t* in, int32_t* out3D, int32_t* out2D, LONG count,
                           LONG divide, LONG depthKey) {
  const int32_t* v = c->viewMatrix;
  const LONG distance = c->viewDistance;
  // Drops the remainder towards zero, so 100 becomes 96 and -100 becomes -96. It is applied before
  // the origin is added, so the grid of 32 moves with the origin.
  auto cut = [](LONG value) { return value / 32 * 32; };
  for (LONG i = 0; i < count; ++i) {
    const LONG x = in[3 * i], y = in[3 * i + 1], z = in[3 * i + 2];
    // z enters with a minus sign in all three sums, so the input's depth axis is reversed against
    // the matrix.
    LONG g = bxFixMul(x, v[0]) + bxFixMul(y, v[3]) - bxFixMul(z, v[6]);
    LONG h = bxFixMul(x, v[1]) + bxFixMul(y, v[4]) - bxFixMul(z, v[7]);
    LONG n = bxFixMul(x, v[2]) + bxFixMul(y, v[5]) - bxFixMul(z, v[8]);
    if (divide) {
      if (c->oblique) {
        // Shifts by a percentage of the depth: a depth of 200 with obliqueX 50 moves the point by
        // 100.
        g += MulDiv(n, c->obliqueX, 100);
        h += MulDiv(n, c->obliqueY, 100);
      } else {
        // Shrinks with depth: at distance 1000 a point 250 deep keeps 1000/1250, so 500 becomes
        // 400.
        g = MulDiv(g, distance, n + distance);
        h = MulDiv(h, distance, n + distance);
      }
    }
    const LONG X = bxFixMul(g, c->projectScaleX);
    const LONG Y = bxFixMul(h, c->projectScaleY);
    // Added after the division, which brings in the distance itself.
    n += distance;
    // Replaces the plain depth by the negated sum of squares, so points are ranked by their
    // distance from the eye and not just along the line of sight.
    if (!c->oblique && depthKey) n = -(bxFixMul(X, X) + bxFixMul(Y, Y) + bxFixMul(n, n));
    if (out3D != nullptr) {
      out3D[3 * i] = cut(X) + c->origin[0];
      out3D[3 * i + 1] = cut(Y) + c->origin[1];
      out3D[3 * i + 2] = cut(n) + c->origin[2];
    }
    if (out2D != nullptr) {
      out2D[2 * i] = cut(X) + c->origin[0];
      out2D[2 * i + 1] = cut(Y) + c->origin[1];
    }
  }
}

extern "C" void chtFreeUpdateState(chtChart* c) {
  c->previousPlot.reset();
  bxDisposPtr(c->updateBuffer);
  // Cleared because this runs at each layout, and the freed pointer must not be disposed again.
  c->updateBuffer = nullptr;
}

// Zero stands for no state, which is also the answer when there is no owner or no hook.
extern "C" LONG chtElementState(chtChart* c, uint32_t hostId) {
  auto state = c->owner != nullptr ? c->owner->operations.elementState : nullptr;
  return state != nullptr ? state(c, c->userData, hostId) : 0;
}

// Bit 0 of the host's state; RenderBlocks skips such cells during a build.
extern "C" BOOL chtIsElementSettled(chtChart* c, uint32_t hostId) { return (chtElementState(c, hostId) & 1) != 0; }
