// Linear and radial gradients: colour steps between the stops, bands across
// the object's bounds and shrinking circles.
#include <algorithm>
#include <cmath>
#include <vector>

#include "vkrender/drw_paint.h"

namespace {

constexpr int32_t kCos6 = 65177;
constexpr int32_t kSin6 = 6850;

// The position of step i of n, shaped by the interpolation, in 16.16.
int32_t Position(int i, int n, int interpolation) {
  double u = static_cast<double>(i + 1) / (n + 1);
  if (interpolation == 1) u = std::log10(1 + 9 * u);
  if (interpolation == 2) u = 1 - std::log10(10 - 9 * u);
  return static_cast<int32_t>(std::lround(u * 65536));
}

int32_t ShapedFraction(int t, int n, int interpolation) {
  double u = static_cast<double>(t) / (n + 1);
  if (interpolation == 1) u = std::log10(1 + 9 * u);
  if (interpolation == 2) u = 1 - std::log10(10 - 9 * u);
  return static_cast<int32_t>(std::lround(u * 65536));
}

// Steps paint through the DC's own brush colour: no brush per step.
void FillWith(HDC dc, uint32_t cmyk, const POINT* points, int count) {
  SetDCBrushColor(dc, drwDeviceColor(cmyk));
  HGDIOBJ old = SelectObject(dc, GetStockObject(DC_BRUSH));
  Polygon(dc, points, count);
  SelectObject(dc, old);
}

// Two outlines filled as one shape, the part inside both left out.
void FillPieces(HDC dc, uint32_t cmyk, const POINT* points, int first, int second) {
  SetDCBrushColor(dc, drwDeviceColor(cmyk));
  HGDIOBJ old = SelectObject(dc, GetStockObject(DC_BRUSH));
  const INT counts[2] = {first, second};
  PolyPolygon(dc, points, counts, 2);
  SelectObject(dc, old);
}

// Pieces that never overlap, for printers and the XOR pass: the box around
// the largest circle, each ring between a circle and the next smaller one
// (in the larger circle's colour), then the smallest circle whole.
template <typename CircleOf>
void PaintRings(HDC dc, const drwGradient& g, int n, RECT box, CircleOf circleOf) {
  int oldMode = SetPolyFillMode(dc, ALTERNATE);
  POINT outer[61];
  circleOf(n, outer);
  for (const POINT& p : outer) {
    box.left = std::min(box.left, p.x);
    box.top = std::min(box.top, p.y);
    box.right = std::max(box.right, p.x);
    box.bottom = std::max(box.bottom, p.y);
  }
  POINT piece[66] = {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom},
                     {box.left, box.top}};
  std::copy(std::begin(outer), std::end(outer), piece + 5);
  FillPieces(dc, drwGradientColor(g, n, n), piece, 5, 61);
  for (int t = n - 1; t >= 0; --t) {
    POINT ring[122];
    std::copy(std::begin(outer), std::end(outer), ring);
    circleOf(t, ring + 61);
    FillPieces(dc, drwGradientColor(g, t + 1, n), ring, 61, 61);
    std::copy(ring + 61, ring + 122, outer);
  }
  FillWith(dc, drwGradientColor(g, 0, n), outer, 61);
  SetPolyFillMode(dc, oldMode);
}

int64_t LargerSide(const drwRect& b) {
  return std::max(int64_t{b.right} - b.left, int64_t{b.bottom} - b.top);
}

int Limit(const drwGradient& g) {
  if (!drwRender().printer) return 32;
  return (g.stepWord & 0x8000) ? std::max(1, g.stepWord & 0x7FFF) : 128;
}

}  // namespace

int drwGradientSteps(const drwNode& node, const drwObject& object) {
  const drwGradient& g = node.gradient;
  int64_t span;
  if (node.kind == kNodeLinear) {
    POINT s = drwToDevice(g.a), e = drwToDevice(g.b);
    span = drwApproxLength(e.x - s.x, e.y - s.y);
  } else {
    int64_t units = std::llabs((int64_t{g.radiusA} - g.radiusB) * LargerSide(object.bounds) / 65536);
    span = drwLengthToPixels(units);
  }
  return static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(Limit(g), span)));
}

uint32_t drwGradientColor(const drwGradient& g, int step, int steps) {
  if (g.stops.empty()) return 0;
  auto color = [](const drwGradientStop& s) { return drwResolveColor(s.color); };
  if (step >= steps) return color(g.stops.back());
  auto index = [&](size_t k) {
    return k == 0 ? 0 : static_cast<int>(std::lround(static_cast<double>(steps) * g.stops[k].position / 65536));
  };
  for (size_t k = 0; k + 1 < g.stops.size(); ++k) {
    int from = index(k), to = index(k + 1);
    if (step < from || step > to) continue;
    uint32_t a = color(g.stops[k]), b = color(g.stops[k + 1]);
    if (to == from) return b;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      int ia = (a >> shift) & 0xFF, ib = (b >> shift) & 0xFF;
      int ink = ia + (ib - ia) * (step - from) / (to - from);
      out |= static_cast<uint32_t>(ink & 0xFF) << shift;
    }
    return out;
  }
  return color(g.stops.back());
}

void drwPaintGradient(HDC dc, const drwObject& object, const drwNode& node) {
  const drwGradient& g = node.gradient;
  int n = drwGradientSteps(node, object);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  RECT box = drwRectToDevice(object.bounds);
  if (node.kind == kNodeLinear) {
    POINT s = drwToDevice(g.a), e = drwToDevice(g.b);
    double ax = e.x - s.x, ay = e.y - s.y;
    double length = std::hypot(ax, ay);
    if (length < 1e-9) {
      ax = 1;
      ay = 0;
      length = 1;
    }
    double ux = ax / length, uy = ay / length;
    // How far the bounds reach along and across the axis.
    double before = 0, after = length, half = 0;
    const double corners[4][2] = {{double(box.left), double(box.top)}, {double(box.right), double(box.top)},
                                  {double(box.right), double(box.bottom)}, {double(box.left), double(box.bottom)}};
    for (const auto& c : corners) {
      double along = (c[0] - s.x) * ux + (c[1] - s.y) * uy;
      double across = -(c[0] - s.x) * uy + (c[1] - s.y) * ux;
      before = std::min(before, along);
      after = std::max(after, along);
      half = std::max(half, std::abs(across));
    }
    half += 1;
    // Across a horizontal or vertical axis the bands are one strip of
    // colours, stretched over the other direction in a single blit.
    const bool strip = uy == 0 || ux == 0;
    const bool horizontal = uy == 0;
    double stripFrom = std::min(horizontal ? s.x + ux * (before - 1) : s.y + uy * (before - 1),
                                horizontal ? s.x + ux * (after + 1) : s.y + uy * (after + 1));
    double stripTo = std::max(horizontal ? s.x + ux * (before - 1) : s.y + uy * (before - 1),
                              horizontal ? s.x + ux * (after + 1) : s.y + uy * (after + 1));
    // The strip need reach no further than the DC can show: an object far
    // larger than the page would otherwise need a strip of its whole length.
    if (RECT clip{}; strip && GetClipBox(dc, &clip) != ERROR) {
      stripFrom = std::max(stripFrom, static_cast<double>(horizontal ? clip.left : clip.top) - 1);
      stripTo = std::min(stripTo, static_cast<double>(horizontal ? clip.right : clip.bottom) + 1);
      if (stripTo <= stripFrom) {
        SelectObject(dc, oldPen);
        return;
      }
    }
    const LONG origin = static_cast<LONG>(std::floor(stripFrom));
    std::vector<uint32_t> colours(strip ? static_cast<size_t>(std::max(1.0, std::ceil(stripTo) - origin)) : 0, 0xFFFFFF);
    auto band = [&](double from, double to, uint32_t cmyk) {
      if (to <= from) return;
      if (strip) {
        double base = horizontal ? s.x : s.y, dir = horizontal ? ux : uy;
        double a = base + dir * from, b = base + dir * to;
        LONG first = std::clamp<LONG>(static_cast<LONG>(std::lround(std::min(a, b))) - origin, 0, static_cast<LONG>(colours.size()));
        LONG last = std::clamp<LONG>(static_cast<LONG>(std::lround(std::max(a, b))) - origin, 0, static_cast<LONG>(colours.size()));
        COLORREF c = drwDeviceColor(cmyk);
        std::fill(colours.begin() + first, colours.begin() + last,
                  static_cast<uint32_t>(GetBValue(c) | (GetGValue(c) << 8) | (GetRValue(c) << 16)));
        return;
      }
      auto at = [&](double d, double side) {
        return POINT{static_cast<LONG>(std::lround(s.x + ux * d - uy * half * side)),
                     static_cast<LONG>(std::lround(s.y + uy * d + ux * half * side))};
      };
      POINT quad[4] = {at(from, 1), at(from, -1), at(to, -1), at(to, 1)};
      FillWith(dc, cmyk, quad, 4);
    };
    band(before - 1, 0, drwGradientColor(g, 0, n));
    band(length, after + 1, drwGradientColor(g, n, n));
    double previous = 0;
    for (int i = 0; i <= n; ++i) {
      double at = length * Position(i, n, g.interpolation) / 65536.0;
      band(previous, at, drwGradientColor(g, i, n));
      previous = at;
    }
    if (strip) {
      const LONG count = static_cast<LONG>(colours.size());
      const LONG across = horizontal ? s.y : s.x;
      const LONG extent = static_cast<LONG>(std::ceil(half));
      BITMAPINFO info{};
      info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
      info.bmiHeader.biWidth = horizontal ? count : 1;
      info.bmiHeader.biHeight = horizontal ? 1 : -count;
      info.bmiHeader.biPlanes = 1;
      info.bmiHeader.biBitCount = 32;
      const DWORD rop = drwRender().xorPass ? SRCINVERT : SRCCOPY;
      if (horizontal)
        StretchDIBits(dc, origin, across - extent, count, 2 * extent, 0, 0, count, 1, colours.data(), &info,
                      DIB_RGB_COLORS, rop);
      else
        StretchDIBits(dc, across - extent, origin, 2 * extent, count, 0, 0, 1, count, colours.data(), &info,
                      DIB_RGB_COLORS, rop);
    }
  } else {
    int64_t side = LargerSide(object.bounds);
    auto radius = [&](int32_t r) { return static_cast<int64_t>(static_cast<__int128>(r) * side / 65536); };
    auto circleOf = [&](int t, POINT* circle) {
      int32_t u = ShapedFraction(t, n, g.interpolation);
      drwPoint centre{drwSaturate(g.b.x + ((int64_t{g.a.x} - g.b.x) * u >> 16)),
                      drwSaturate(g.b.y + ((int64_t{g.a.y} - g.b.y) * u >> 16))};
      int64_t r = radius(g.radiusB) + ((radius(g.radiusA) - radius(g.radiusB)) * u >> 16);
      int32_t c = 0x10000, sn = 0;
      for (int k = 0; k < 60; ++k) {
        circle[k] = drwToDevice({drwSaturate(centre.x + ((r * c) >> 16)), drwSaturate(centre.y + ((r * sn) >> 16))});
        int32_t nc = static_cast<int32_t>((static_cast<int64_t>(c) * kCos6 - static_cast<int64_t>(sn) * kSin6) >> 16);
        sn = static_cast<int32_t>((static_cast<int64_t>(sn) * kCos6 + static_cast<int64_t>(c) * kSin6) >> 16);
        c = nc;
      }
      circle[60] = circle[0];
    };
    if (drwRender().printer || drwRender().xorPass) {
      PaintRings(dc, g, n, box, circleOf);
    } else {
      HBRUSH last = CreateSolidBrush(drwDeviceColor(drwGradientColor(g, n, n)));
      FillRect(dc, &box, last);
      DeleteObject(last);
      for (int t = n; t >= 0; --t) {
        POINT circle[61];
        circleOf(t, circle);
        FillWith(dc, drwGradientColor(g, t, n), circle, 61);
      }
    }
  }
  SelectObject(dc, oldPen);
}
