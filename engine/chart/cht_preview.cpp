// The wire preview of the 3D view on the 3D settings page: three faces of
// a cube and a small model of the chart type, seen as the view would show.
#include <platform/gdi.h>

#include <qndul50/fixed.h>

#include <cstring>
#include <tuple>
#include <vector>

#include "chart/chart.h"

namespace {

// Draws a small wire picture of a chart's 3D view by borrowing the chart itself.
// chtDrawViewPreview puts the trial view into the chart, Model supplies the lines for the chart
// type, and DrawWire projects each wire through the chart's view matrix and scales it to the
// rectangle. The chart's own view values are put back afterwards and its matrix computed again, so
// nothing may return between the two halves.
constexpr int32_t kOne = 65536;

int32_t Fixed(double value) { return static_cast<int32_t>(value * kOne); }

// One unbroken stroke; a closed shape has to repeat its first point at the end.
struct Wire {
  std::vector<int32_t> points;  // (x, y, z) triples in 16.16
  void Add(double x, double y, double z) {
    points.push_back(Fixed(x));
    points.push_back(Fixed(y));
    points.push_back(Fixed(z));
  }
};

void DrawWire(HDC hdc, const chtChart* chart, const Wire& wire, LONG width, LONG height) {
  const LONG count = static_cast<LONG>(wire.points.size() / 3);
  std::vector<int32_t> flat(static_cast<size_t>(2 * count));
  chtProject(chart, wire.points.data(), nullptr, flat.data(), count, chtBaseType(chart->type) != CHT_PIE, 0);
  std::vector<POINT> device(static_cast<size_t>(count));
  // Projected values are shares of the rectangle around its middle: 0x3000 on a width of 160 is
  // 30, which lands at 110.
  for (LONG i = 0; i < count; ++i)
    device[static_cast<size_t>(i)] = {width / 2 + bxFixMul(flat[2 * static_cast<size_t>(i)], width),
                                      height / 2 + bxFixMul(flat[2 * static_cast<size_t>(i) + 1], height)};
  Polyline(hdc, device.data(), static_cast<int>(count));
}

std::vector<Wire> Model(int base) {
  std::vector<Wire> wires;
  Wire face;
  for (auto [x, y, z] : {std::tuple{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}}) face.Add(x, y, z);
  wires.push_back(face);
  face = {};
  for (auto [x, y, z] : {std::tuple{-1, 1, 1}, {1, 1, 1}, {1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}}) face.Add(x, y, z);
  wires.push_back(face);
  face = {};
  for (auto [x, y, z] : {std::tuple{-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}, {-1, -1, -1}}) face.Add(x, y, z);
  wires.push_back(face);
  const double line[5][2] = {{-1, -0.5}, {-0.5, 0}, {0, -0.25}, {0.5, 0.5}, {1, 0}};
  if (base == CHT_AREA) {
    // Starts and ends at the same base corner to close the outline.
    const double area[8][2] = {{-1, 1}, {-1, -0.5}, {-0.5, 0}, {0, -0.25}, {0.5, 0.5}, {1, 0}, {1, 1}, {-1, 1}};
    for (double z : {0.5, -0.5}) {
      Wire outline;
      for (const auto& p : area) outline.Add(p[0], p[1], z);
      wires.push_back(outline);
    }
    // Joins the front and back outlines at seven corners, as the eighth point is the first one
    // again.
    for (int i = 0; i < 7; ++i) {
      Wire edge;
      edge.Add(area[i][0], area[i][1], 0.5);
      edge.Add(area[i][0], area[i][1], -0.5);
      wires.push_back(edge);
    }
  } else if (base == CHT_LINE) {
    for (double z : {0.5, -0.5}) {
      Wire outline;
      for (const auto& p : line) outline.Add(p[0], p[1], z);
      wires.push_back(outline);
    }
  } else {
    Wire bars;
    // One stroke draws both bars: round the tall right one back to its start, then round the
    // half-high left one, ending on the edge they share.
    const double shape[8][2] = {{0, 1}, {0.625, 1}, {0.625, -1}, {0, -1}, {0, 1}, {-0.625, 1}, {-0.625, 0}, {0, 0}};
    for (const auto& p : shape) bars.Add(p[0], p[1], 0);
    wires.push_back(bars);
  }
  return wires;
}

}  // namespace

extern "C" void chtDrawViewPreview(HDC hdc, const RECT* rect, const void* view, LONG, LONG oblique, chtChart* chart) {
  if (chart == nullptr || rect == nullptr || view == nullptr) return;
  FillRect(hdc, rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
  HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
  // Everything overwritten below is kept first, because the chart is live and the preview must
  // leave it as it was.
  const int32_t scaleX = chart->projectScaleX, scaleY = chart->projectScaleY;
  const uint8_t keptOblique = chart->oblique;
  const int8_t keptX = chart->obliqueX, keptY = chart->obliqueY;
  int16_t keptRotation[3];
  std::memcpy(keptRotation, chart->rotation, sizeof keptRotation);
  int32_t keptOrigin[3];
  std::memcpy(keptOrigin, chart->origin, sizeof keptOrigin);
  chart->projectScaleX = chart->projectScaleY = 0x3000;
  chart->oblique = oblique ? 1 : 0;
  const auto* bytes = static_cast<const uint8_t*>(view);
  if (oblique) {
    // Only the low byte of each 32-bit value is taken, as a signed number; 0xF6 reads as -10.
    chart->obliqueX = static_cast<int8_t>(bytes[0]);
    chart->obliqueY = static_cast<int8_t>(bytes[4]);
  } else {
    for (int i = 0; i < 3; ++i) {
      int32_t angle;
      // Copied bytewise, so the view needs no alignment, but it must hold twelve readable bytes
      // here.
      std::memcpy(&angle, bytes + 4 * i, 4);
      chart->rotation[i] = static_cast<int16_t>(angle);
    }
  }
  std::memset(chart->origin, 0, sizeof chart->origin);
  // The matrix has to follow the changed view values before anything is projected.
  chtComputeViewMatrix(chart);
  const LONG width = rect->right - rect->left, height = rect->bottom - rect->top;
  for (const Wire& wire : Model(chtBaseType(chart->type))) DrawWire(hdc, chart, wire, width, height);
  chart->projectScaleX = scaleX;
  chart->projectScaleY = scaleY;
  chart->oblique = keptOblique;
  chart->obliqueX = keptX;
  chart->obliqueY = keptY;
  std::memcpy(chart->rotation, keptRotation, sizeof keptRotation);
  std::memcpy(chart->origin, keptOrigin, sizeof keptOrigin);
  // Without this the chart would keep the preview's matrix beside its restored values.
  chtComputeViewMatrix(chart);
  SelectObject(hdc, oldPen);
  SelectObject(hdc, oldBrush);
}
