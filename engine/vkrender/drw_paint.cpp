// The object walk, the paths of the object types and the painter that fills
// and strokes them with the object's style.
#include "vkrender/drw_paint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "vkrender/drw_postscript.h"
#include "vkrender/drw_text.h"

namespace {

constexpr int32_t kCos3 = 65446;
constexpr int32_t kSin3 = 3430;

int64_t Mul16(int64_t a, int64_t b) { return (a * b + 0x8000) >> 16; }

// Coordinates from a file can be anything: sums saturate instead of wrapping.
int32_t Saturate(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// A frame point from a position in the frame's own axes.
drwPoint FrameAt(const drwFrame& f, int64_t u, int64_t v) {
  return {Saturate(f.cx + Mul16(u, f.xAxisX) + Mul16(v, f.yAxisX)),
          Saturate(f.cy + Mul16(u, f.xAxisY) + Mul16(v, f.yAxisY))};
}

// A frame point from a unit-circle position (16.16 cosine and sine).
drwPoint FramePoint(const drwFrame& f, int32_t c, int32_t s, int32_t hw, int32_t hh) {
  return FrameAt(f, Mul16(c, hw), Mul16(s, hh));
}

void Rotate3(int32_t& c, int32_t& s) {
  int32_t nc = static_cast<int32_t>((static_cast<int64_t>(c) * kCos3 - static_cast<int64_t>(s) * kSin3) >> 16);
  int32_t ns = static_cast<int32_t>((static_cast<int64_t>(s) * kCos3 + static_cast<int64_t>(c) * kSin3) >> 16);
  c = nc;
  s = ns;
}

bool HasFill(const drwObject& o) { return (o.style.fillKind & 0x0F) != 0 || (o.style.fillKind >= 16 && o.style.fillKind <= 31); }

class Gdi {
 public:
  explicit Gdi(HDC dc) : dc_(dc) {}
  ~Gdi() {
    if (oldPen_ != 0) SelectObject(dc_, oldPen_);
    if (oldBrush_ != 0) SelectObject(dc_, oldBrush_);
    for (HGDIOBJ o : made_) DeleteObject(o);
  }
  void pen(HGDIOBJ pen) {
    HGDIOBJ old = SelectObject(dc_, pen);
    if (oldPen_ == 0) oldPen_ = old;
  }
  void brush(HGDIOBJ brush) {
    HGDIOBJ old = SelectObject(dc_, brush);
    if (oldBrush_ == 0) oldBrush_ = old;
  }
  HGDIOBJ own(HGDIOBJ o) {
    if (o != 0) made_.push_back(o);
    return o;
  }

 private:
  HDC dc_;
  HGDIOBJ oldPen_ = 0;
  HGDIOBJ oldBrush_ = 0;
  std::vector<HGDIOBJ> made_;
};

// Device points of one subpath: repeated points dropped, collinear runs
// merged, closed subpaths closed in device space.
std::vector<POINT> DevicePoints(const drwPath& path, const drwPathSubpath& sub, const RECT* cull) {
  std::vector<POINT> out;
  for (size_t i = sub.first; i < sub.first + sub.count; ++i) {
    POINT p = drwToDevice(path.points[i]);
    if (!out.empty() && out.back().x == p.x && out.back().y == p.y) continue;
    if (out.size() >= 2) {
      const POINT& a = out[out.size() - 2];
      const POINT& b = out.back();
      int64_t cross = static_cast<int64_t>(b.x - a.x) * (p.y - b.y) - static_cast<int64_t>(b.y - a.y) * (p.x - b.x);
      int64_t dot = static_cast<int64_t>(b.x - a.x) * (p.x - b.x) + static_cast<int64_t>(b.y - a.y) * (p.y - b.y);
      if (cross == 0 && dot > 0) {
        out.back() = p;
        continue;
      }
    }
    out.push_back(p);
  }
  if (sub.closed && out.size() > 1 && (out.front().x != out.back().x || out.front().y != out.back().y))
    out.push_back(out.front());
  if (cull != nullptr) drwCullOutside(out, *cull);
  return out;
}

// The box outside which points of the object's paths may be dropped: the
// DC's clip box grown by the pen width; none during the XOR pass.
std::optional<RECT> CullBox(HDC dc, int penWidth) {
  RECT box{};
  if (drwRender().xorPass || GetClipBox(dc, &box) == ERROR) return std::nullopt;
  InflateRect(&box, penWidth + 1, penWidth + 1);
  return box;
}

}  // namespace

void drwCullOutside(std::vector<POINT>& points, const RECT& box) {
  auto outside = [&](const POINT& p) {
    return (p.x < box.left ? 1 : 0) | (p.x >= box.right ? 2 : 0) | (p.y < box.top ? 4 : 0) | (p.y >= box.bottom ? 8 : 0);
  };
  if (points.size() < 3) return;
  size_t kept = 1;
  int before = outside(points[0]);
  int here = outside(points[1]);
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    int after = outside(points[i + 1]);
    // The triangle of the three points lies beyond that edge, so the path
    // without the middle point covers the box the same.
    if ((before & here & after) == 0) {
      points[kept++] = points[i];
      before = here;
    }
    here = after;
  }
  points[kept++] = points.back();
  points.resize(kept);
}

drwRenderState& drwRender() {
  static drwRenderState state;
  return state;
}

bool drwSetMapping(const RECT& dest, const drwRect& extent) {
  int64_t ew = static_cast<int64_t>(extent.right) - extent.left + 1;
  int64_t eh = static_cast<int64_t>(extent.bottom) - extent.top + 1;
  int64_t dw = static_cast<int64_t>(dest.right) - dest.left + 1;
  int64_t dh = static_cast<int64_t>(dest.bottom) - dest.top + 1;
  if (ew <= 0 || eh <= 0 || dw <= 0 || dh <= 0) return false;
  // Straight from the two sizes, so that drawings smaller than their
  // destination scale up; at most 32 pixels per unit.
  __int128 sx = (static_cast<__int128>(dw) << 32) / ew;
  __int128 sy = (static_cast<__int128>(dh) << 32) / eh;
  __int128 scale = std::min(sx, sy);
  scale = std::clamp<__int128>(scale, 1, static_cast<__int128>(32) << 32);
  drwMapping& m = drwRender().mapping;
  m.originX = extent.left;
  m.originY = extent.top;
  m.deviceX = dest.left;
  m.deviceY = dest.top;
  m.scale = static_cast<int64_t>(scale);
  m.offset = 0;
  drwState().unitsPerPixel = drwUnitsPerPixel();
  return true;
}

namespace {

int32_t ToPixels(int64_t units) {
  __int128 v = static_cast<__int128>(units) * drwRender().mapping.scale;
  v += static_cast<__int128>(1) << 31;
  v >>= 32;
  // Device values stay small enough that their sums and differences fit.
  return static_cast<int32_t>(std::clamp<__int128>(v, -0x1FFFFFFF, 0x1FFFFFFF));
}

}  // namespace

POINT drwToDevice(drwPoint p) {
  const drwMapping& m = drwRender().mapping;
  return {m.deviceX + ToPixels(static_cast<int64_t>(p.x) + m.offset - m.originX),
          m.deviceY + ToPixels(static_cast<int64_t>(p.y) + m.offset - m.originY)};
}

RECT drwRectToDevice(const drwRect& r) {
  POINT a = drwToDevice({r.left, r.top});
  POINT b = drwToDevice({r.right, r.bottom});
  return {a.x, a.y, b.x, b.y};
}

drwRect drwRectToUnits(const RECT& r) {
  const drwMapping& m = drwRender().mapping;
  auto units = [&](int32_t pixel, int32_t device, int32_t origin) {
    __int128 v = (static_cast<__int128>(pixel - device) << 32) / m.scale;
    return static_cast<int32_t>(std::clamp<__int128>(v + origin - m.offset, INT32_MIN, INT32_MAX));
  };
  return {units(r.top, m.deviceY, m.originY), units(r.left, m.deviceX, m.originX),
          units(r.bottom, m.deviceY, m.originY), units(r.right, m.deviceX, m.originX)};
}

int32_t drwLengthToPixels(int64_t units) { return ToPixels(units); }

int32_t drwUnitsPerPixel() {
  int64_t h = ((int64_t{1} << 32) + drwRender().mapping.scale / 2) / drwRender().mapping.scale;
  return static_cast<int32_t>(std::clamp<int64_t>(h, 1, INT32_MAX));
}

COLORREF drwDeviceColor(uint32_t cmyk) {
  COLORREF rgb;
  if (cmyk == 0) {
    rgb = RGB(255, 255, 255);
  } else if (cmyk == 0xFF000000u) {
    rgb = RGB(0, 0, 0);
  } else if (cmyk == 0x00FF00FFu) {
    rgb = RGB(0, 0, 255);
  } else {
    int c = cmyk & 0xFF, y = (cmyk >> 8) & 0xFF, m = (cmyk >> 16) & 0xFF, k = cmyk >> 24;
    rgb = RGB(std::max(0, 255 - c - k), std::max(0, 255 - m - k), std::max(0, 255 - y - k));
  }
  if ((rgb & 0xFFFFFF) == 0 || (rgb & 0xFFFFFF) == 0xFFFFFF) return rgb & 0xFFFFFF;
  return drwRender().palette && !drwRender().xorPass ? (rgb | 0x02000000u) : rgb;
}

void drwEllipsePath(const drwFrame& frame, drwPath& path) {
  size_t first = path.points.size();
  int32_t c = 0x10000, s = 0;
  for (int i = 0; i <= 120; ++i) {
    path.points.push_back(i == 120 ? path.points[first] : FramePoint(frame, c, s, frame.halfWidth, frame.halfHeight));
    Rotate3(c, s);
  }
  path.vertices.push_back(first);
  path.vertices.push_back(first + 120);
  path.addSubpath(first, true);
}

namespace {

void RectanglePath(const drwFrame& frame, drwPath& path) {
  size_t first = path.points.size();
  auto corners = frame.corners();
  for (int i = 0; i < 5; ++i) {
    path.vertices.push_back(path.points.size());
    path.points.push_back(corners[i % 4]);
  }
  path.addSubpath(first, true);
}

}  // namespace

void drwRoundRectPath(const drwFrame& frame, int32_t radius, drwPath& path) {
  int64_t r = std::min({std::llabs(frame.halfWidth), std::llabs(frame.halfHeight), std::llabs(radius)});
  if (r == 0) {
    RectanglePath(frame, path);
    return;
  }
  size_t first = path.points.size();
  int64_t ix = std::llabs(frame.halfWidth) - r, iy = std::llabs(frame.halfHeight) - r;
  const int64_t centres[4][2] = {{ix, iy}, {-ix, iy}, {-ix, -iy}, {ix, -iy}};
  int32_t c = 0x10000, s = 0;
  for (int corner = 0; corner < 4; ++corner) {
    path.vertices.push_back(path.points.size());
    for (int step = 0; step <= 30; ++step) {
      path.points.push_back(FrameAt(frame, centres[corner][0] + Mul16(c, r), centres[corner][1] + Mul16(s, r)));
      if (step < 30) Rotate3(c, s);
    }
    path.vertices.push_back(path.points.size() - 1);
    // The rotation drifts; each quarter starts from its exact axis.
    static const int32_t kStarts[4][2] = {{0, 0x10000}, {-0x10000, 0}, {0, -0x10000}, {0x10000, 0}};
    c = kStarts[corner][0];
    s = kStarts[corner][1];
  }
  path.points.push_back(path.points[first]);
  path.vertices.push_back(path.points.size() - 1);
  path.addSubpath(first, true);
}

void drwArcPath(const drwObject& arc, drwPath& path) {
  const drwFrame& f = arc.frame;
  auto degrees = [](int32_t fixed) {
    double d = std::fmod(fixed / 65536.0, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
  };
  double a = degrees(arc.angleA), b = degrees(arc.angleB);
  double sweep = b < a ? a - b : a + 360 - b;
  if (sweep > 360) sweep -= 360;
  int steps = std::max(1, static_cast<int>(std::ceil(sweep / 3)));
  size_t first = path.points.size();
  auto at = [&](double deg) {
    double rad = deg * M_PI / 180;
    int32_t c = static_cast<int32_t>(std::lround(std::sin(rad) * 65536));
    int32_t s = static_cast<int32_t>(std::lround(-std::cos(rad) * 65536));
    return FramePoint(f, c, s, f.halfWidth, f.halfHeight);
  };
  path.points.push_back(at(b));
  for (int i = 1; i < steps; ++i) path.points.push_back(at(b + 3.0 * i));
  path.points.push_back(at(b + sweep));
  bool closed = (arc.pathFlags & 0x80) || (HasFill(arc) && !(arc.pathFlags & 0x40));
  if (closed && !(arc.pathFlags & 0x40)) path.points.push_back({f.cx, f.cy});
  if (closed) path.points.push_back(path.points[first]);
  path.vertices.push_back(first);
  path.vertices.push_back(path.points.size() - 1);
  path.addSubpath(first, closed);
}

namespace {

// One coordinate of a cubic stepped in n = 2^shift equal steps of t by
// forward differences, in integers scaled by n^3 so that every point is exact.
class ForwardDifferences {
 public:
  ForwardDifferences(int64_t p0, int64_t p1, int64_t p2, int64_t p3, int shift) : shift_(3 * shift) {
    int64_t n = int64_t{1} << shift;
    int64_t a = p3 - p0 + 3 * (p1 - p2), b = 3 * (p0 - 2 * p1 + p2), c = 3 * (p1 - p0);
    value_ = p0 << shift_;
    first_ = a + b * n + c * n * n;
    second_ = 6 * a + 2 * b * n;
    third_ = 6 * a;
  }
  int32_t next() {
    value_ += first_;
    first_ += second_;
    second_ += third_;
    return Saturate((value_ + (int64_t{1} << (shift_ - 1))) >> shift_);
  }

 private:
  int shift_;
  int64_t value_;
  int64_t first_;
  int64_t second_;
  int64_t third_;
};

}  // namespace

void drwFlattenBezier(const std::vector<drwPoint>& controls, drwPath& path) {
  if (controls.empty()) return;
  path.points.push_back(controls[0]);
  for (size_t i = 0; i + 3 < controls.size(); i += 3) {
    const drwPoint& p0 = controls[i];
    const drwPoint& p1 = controls[i + 1];
    const drwPoint& p2 = controls[i + 2];
    const drwPoint& p3 = controls[i + 3];
    path.vertices.push_back(path.points.size() - 1);
    POINT d0 = drwToDevice(p0), d1 = drwToDevice(p1), d2 = drwToDevice(p2), d3 = drwToDevice(p3);
    if (d0.x == d1.x && d0.y == d1.y && d2.x == d3.x && d2.y == d3.y) {
      path.points.push_back(p3);
      continue;
    }
    int64_t legs = drwApproxLength(int64_t{p1.x} - p0.x, int64_t{p1.y} - p0.y) +
                   drwApproxLength(int64_t{p2.x} - p1.x, int64_t{p2.y} - p1.y) +
                   drwApproxLength(int64_t{p3.x} - p2.x, int64_t{p3.y} - p2.y);
    int32_t pixels = drwLengthToPixels(legs);
    int shift = pixels <= 47 ? 3 : pixels <= 95 ? 4 : pixels < 150 ? 5 : 6;
    ForwardDifferences x(p0.x, p1.x, p2.x, p3.x, shift), y(p0.y, p1.y, p2.y, p3.y, shift);
    for (int k = 1; k <= (1 << shift); ++k) path.points.push_back({x.next(), y.next()});
  }
}

int64_t drwApproxLength(int64_t dx, int64_t dy) {
  dx = std::llabs(dx);
  dy = std::llabs(dy);
  return (2 * std::max(dx, dy) + dx + dy + 1) / 3;
}

namespace {

std::vector<drwPoint> Controls(const std::vector<drwPathPoint>& points) {
  std::vector<drwPoint> out;
  out.reserve(points.size());
  for (const drwPathPoint& p : points) out.push_back({p.x, p.y});
  return out;
}

void PaintFrame(HDC dc, const drwObject& object) {
  RECT r = drwRectToDevice(object.bounds);
  r.right += 1;
  r.bottom += 1;
  FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
}

}  // namespace

void drwPaintObject(HDC dc, drwObject& object, const drwRect& clipUnits) {
  drwPath path;
  drwPaintContext context;
  if (drwRender().outline) context.flags |= kCtxOutline;
  if (!drwRender().outline && !HasFill(object)) context.flags |= kCtxMayShorten;
  const drwNode* outline = object.drwFindNode(kNodeOutline);
  if (object.type != kObjGroup && (object.flags & kFlagOutlinePaths) && outline != nullptr) {
    for (const auto& group : outline->outline)
      for (const auto& sub : group) {
        size_t first = path.points.size();
        drwFlattenBezier(sub, path);
        path.addSubpath(first, true);
      }
    context.flags |= kCtxAlreadyCut;
    path.closed = true;
    drwPaintPath(dc, object, context, path);
    return;
  }
  switch (object.type) {
    case kObjRectangle:
      RectanglePath(object.frame, path);
      path.closed = true;
      break;
    case kObjLine: {
      path.points = {object.start, object.end};
      path.vertices = {0, 1};
      path.addSubpath(0, false);
      context.flags |= kCtxEndsAtPathEnds;
      break;
    }
    case kObjEllipse:
      drwEllipsePath(object.frame, path);
      path.closed = true;
      break;
    case kObjPolyline: {
      bool closed = object.pathFlags & 1;
      for (const drwPathPoint& p : object.points) {
        path.vertices.push_back(path.points.size());
        path.points.push_back({p.x, p.y});
      }
      path.addSubpath(0, closed);
      path.closed = closed;
      if (closed) context.flags &= ~kCtxMayShorten;
      context.flags |= kCtxEndsPerPoint;
      break;
    }
    case kObjArc:
      drwArcPath(object, path);
      path.closed = path.subpaths.back().closed;
      context.flags |= kCtxEndsAtPathEnds;
      break;
    case kObjBezier: {
      bool closed = object.pathFlags & 1;
      drwFlattenBezier(Controls(object.points), path);
      path.addSubpath(0, closed);
      path.closed = closed;
      if (closed) context.flags &= ~kCtxMayShorten;
      break;
    }
    case kObjConnector:
      drwPaintConnector(dc, object);
      return;
    case kObjGroup:
      if (object.members) {
        drwPaintLayer(dc, *object.members, clipUnits, true);
      }
      return;
    case kObjText:
      drwPaintText(dc, object);
      return;
    case kObjRoundRect:
      drwRoundRectPath(object.frame, object.radius, path);
      path.closed = true;
      break;
    case kObjCompound:
      for (const drwSubpath& sub : object.subpaths) {
        size_t first = path.points.size();
        drwFlattenBezier(Controls(sub.points), path);
        path.addSubpath(first, sub.flags & 1);
      }
      path.closed = true;
      break;
    default:
      PaintFrame(dc, object);
      return;
  }
  drwPaintPath(dc, object, context, path);
}

HDC drwPaintLayer(HDC dc, drwList& list, const drwRect& clip, bool markDrawn) {
  for (auto& owned : list.objects) {
    drwObject& object = *owned;
    if (object.flags & (kFlagHidden | kFlagSkip)) continue;
    const drwRect& b = object.bounds;
    if (b.right < clip.left || b.left > clip.right || b.bottom < clip.top || b.top > clip.bottom) continue;
    drwPaintObject(dc, object, clip);
    object.flags &= ~kFlagDirty;
    if (markDrawn) object.flags |= kFlagDrawn;
  }
  return dc;
}

namespace {

// Fills the device polygons: one polygon, or several joined into one that
// returns to the very first point between them.
void FillPolygons(HDC dc, const std::vector<std::vector<POINT>>& polygons) {
  if (polygons.size() == 1) {
    Polygon(dc, polygons[0].data(), static_cast<int>(polygons[0].size()));
    return;
  }
  std::vector<POINT> joined;
  for (const auto& polygon : polygons) {
    joined.insert(joined.end(), polygon.begin(), polygon.end());
    if (!joined.empty()) joined.push_back(polygons[0].front());
  }
  if (!joined.empty()) Polygon(dc, joined.data(), static_cast<int>(joined.size()));
}

RECT BoundsOf(const std::vector<std::vector<POINT>>& polygons) {
  RECT r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (const auto& polygon : polygons)
    for (const POINT& p : polygon) {
      r.left = std::min(r.left, p.x);
      r.top = std::min(r.top, p.y);
      r.right = std::max(r.right, p.x + 1);
      r.bottom = std::max(r.bottom, p.y + 1);
    }
  return r;
}

bool IsUprightRectangle(const std::vector<POINT>& p) {
  if (p.size() != 5 || p[0].x != p[4].x || p[0].y != p[4].y) return false;
  for (int i = 0; i < 4; ++i)
    if (p[i].x != p[i + 1].x && p[i].y != p[i + 1].y) return false;
  return true;
}

// The gradient drawn once into a memory bitmap of the shape's visible device
// box, for raster devices of 14 bits or less; copied through the shape.
class PreRendered {
 public:
  PreRendered(HDC dc, const RECT& box) : box_(box) {
    memory_ = CreateCompatibleDC(dc);
    if (memory_ == 0) return;
    bitmap_ = CreateCompatibleBitmap(dc, box.right - box.left, box.bottom - box.top);
    if (bitmap_ == 0) return;
    old_ = SelectObject(memory_, bitmap_);
    // Palette-relative colours match as they would on the device.
    auto palette = static_cast<HPALETTE>(GetCurrentObject(dc, OBJ_PAL));
    if (palette != 0) oldPalette_ = SelectPalette(memory_, palette, TRUE);
    // Device coordinates of the drawing land in the bitmap.
    SetViewportOrgEx(memory_, -box.left, -box.top, nullptr);
  }
  PreRendered(const PreRendered&) = delete;
  PreRendered& operator=(const PreRendered&) = delete;
  ~PreRendered() {
    if (oldPalette_ != 0) SelectPalette(memory_, oldPalette_, TRUE);
    if (old_ != 0) SelectObject(memory_, old_);
    if (bitmap_ != 0) DeleteObject(bitmap_);
    if (memory_ != 0) DeleteDC(memory_);
  }
  bool ready() const { return old_ != 0; }
  HDC dc() const { return memory_; }
  void copyTo(HDC dc, DWORD rop) const {
    BitBlt(dc, box_.left, box_.top, box_.right - box_.left, box_.bottom - box_.top, memory_, box_.left, box_.top, rop);
  }

 private:
  RECT box_;
  HDC memory_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
  HPALETTE oldPalette_ = 0;
};

void CompositeGradient(HDC dc, const drwObject& object, const drwNode& node,
                       const std::vector<std::vector<POINT>>& polygons);
void CompositeBitmap(HDC dc, const PreRendered& bitmap, const std::vector<std::vector<POINT>>& polygons);
bool FillThroughClip(HDC dc, const drwObject& object, const drwNode& node,
                     const std::vector<std::vector<POINT>>& polygons, const PreRendered* bitmap);

// Fills and clips that are not one solid polygon: gradients, and the fill
// colour of kinds 16 to 31 and of gradient kinds without their node.
void FillComplex(HDC dc, const drwObject& object, const std::vector<std::vector<POINT>>& polygons) {
  int kind = object.style.fillKind & 0x0F;
  const drwNode* node = nullptr;
  if (object.style.fillKind < 16 && (kind == 2 || kind == 3))
    node = object.drwFindNode(kind == 2 ? kNodeLinear : kNodeRadial);
  HBRUSH fill = CreateSolidBrush(drwDeviceColor(drwResolveColor(object.style.fill)));
  RECT box = BoundsOf(polygons);
  if (drwRender().output == kOutputPostScript) {
    std::vector<POINT> all;
    std::vector<int> counts;
    for (const auto& p : polygons) {
      all.insert(all.end(), p.begin(), p.end());
      counts.push_back(static_cast<int>(p.size()));
    }
    POINT origin{};
    GetViewportOrgEx(dc, &origin);
    drwClipPolygons(dc, all.data(), counts.data(), static_cast<int>(counts.size()), origin);
    if (node != nullptr)
      drwPaintGradient(dc, object, *node);
    else
      FillRect(dc, &box, fill);
    drwEndClip(dc);
    DeleteObject(fill);
    return;
  }
  if (node == nullptr) {
    HGDIOBJ old = SelectObject(dc, fill);
    FillPolygons(dc, polygons);
    SelectObject(dc, old);
    DeleteObject(fill);
    return;
  }
  DeleteObject(fill);
  const drwRenderState& render = drwRender();
  if (render.output == kOutputPrinter) {
    CompositeGradient(dc, object, *node, polygons);
    return;
  }
  std::optional<PreRendered> bitmap;
  if (render.depth <= 14 && !render.xorPass) {
    RECT visible{};
    RECT clipBox{};
    if (GetClipBox(dc, &clipBox) == ERROR) clipBox = box;
    if (!IntersectRect(&visible, &box, &clipBox)) return;
    bitmap.emplace(dc, visible);
    if (bitmap->ready())
      drwPaintGradient(bitmap->dc(), object, *node);
    else
      bitmap.reset();
  }
  const PreRendered* prepared = bitmap ? &*bitmap : nullptr;
  if (FillThroughClip(dc, object, *node, polygons, prepared)) return;
  if (prepared != nullptr)
    CompositeBitmap(dc, *prepared, polygons);
  else
    CompositeGradient(dc, object, *node, polygons);
}

// The bitmap copied in inverting, the shape filled black, the bitmap copied
// in inverting again: the gradient stays inside the shape.
void CompositeBitmap(HDC dc, const PreRendered& bitmap, const std::vector<std::vector<POINT>>& polygons) {
  int saved = SaveDC(dc);
  bitmap.copyTo(dc, SRCINVERT);
  SetROP2(dc, R2_COPYPEN);
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  SelectObject(dc, GetStockObject(NULL_PEN));
  FillPolygons(dc, polygons);
  bitmap.copyTo(dc, SRCINVERT);
  RestoreDC(dc, saved);
}

// The gradient drawn XOR, the shape filled black, the gradient drawn XOR
// again: the gradient stays inside the shape and the outside comes back, on
// devices that cannot clip to a region.
void CompositeGradient(HDC dc, const drwObject& object, const drwNode& node,
                       const std::vector<std::vector<POINT>>& polygons) {
  drwRenderState& render = drwRender();
  int saved = SaveDC(dc);
  render.xorPass = true;
  SetROP2(dc, R2_XORPEN);
  drwPaintGradient(dc, object, node);
  SetROP2(dc, R2_COPYPEN);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  FillPolygons(dc, polygons);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  SetROP2(dc, R2_XORPEN);
  drwPaintGradient(dc, object, node);
  render.xorPass = false;
  RestoreDC(dc, saved);
}

// The gradient clipped to the shape; false when the clip region could not
// be made, so the caller composites instead.
bool FillThroughClip(HDC dc, const drwObject& object, const drwNode& node,
                     const std::vector<std::vector<POINT>>& polygons, const PreRendered* bitmap) {
  auto paint = [&] {
    if (bitmap != nullptr)
      bitmap->copyTo(dc, SRCCOPY);
    else
      drwPaintGradient(dc, object, node);
  };
  std::vector<POINT> all;
  std::vector<INT> counts;
  for (const auto& p : polygons) {
    all.insert(all.end(), p.begin(), p.end());
    counts.push_back(static_cast<INT>(p.size()));
  }
  // An unrotated rectangle clips without a region.
  if (polygons.size() == 1 && IsUprightRectangle(polygons[0])) {
    RECT r = BoundsOf(polygons);
    int saved = SaveDC(dc);
    IntersectClipRect(dc, r.left, r.top, r.right - 1, r.bottom - 1);
    paint();
    RestoreDC(dc, saved);
    return true;
  }
  HRGN region = CreatePolyPolygonRgn(all.data(), counts.data(), static_cast<int>(counts.size()), ALTERNATE);
  if (region == 0) return false;
  POINT origin{};
  GetViewportOrgEx(dc, &origin);
  OffsetRgn(region, origin.x, origin.y);
  int saved = SaveDC(dc);
  bool clipped = ExtSelectClipRgn(dc, region, RGN_AND) != ERROR;
  if (clipped) paint();
  RestoreDC(dc, saved);
  DeleteObject(region);
  return clipped;
}

void StrokeThin(HDC dc, const drwObject& object, const std::vector<std::vector<POINT>>& polygons,
                const drwPath& path, int width) {
  const drwRenderState& render = drwRender();
  HPEN pen = CreatePen(render.printer ? PS_SOLID : PS_INSIDEFRAME, width,
                       drwDeviceColor(drwResolveColor(object.style.line)));
  HGDIOBJ old = SelectObject(dc, pen);
  const drwNode* dash = object.drwFindNode(kNodeDash);
  if (dash != nullptr && !dash->dash.lengths.empty()) {
    for (const drwPathSubpath& sub : path.subpaths) {
      std::vector<drwPoint> points(path.points.begin() + sub.first, path.points.begin() + sub.first + sub.count);
      if (sub.closed && !points.empty() && !(points.front() == points.back())) points.push_back(points.front());
      drwStrokeDashedThin(dc, width, points, dash->dash);
    }
  } else {
    for (const auto& p : polygons) Polyline(dc, p.data(), static_cast<int>(p.size()));
  }
  SelectObject(dc, old);
  DeleteObject(pen);
}

void StrokeThick(HDC dc, const drwObject& object, const drwPath& path, int width) {
  HBRUSH brush = CreateSolidBrush(drwDeviceColor(drwResolveColor(object.style.line)));
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  const drwNode* dash = object.drwFindNode(kNodeDash);
  for (const drwPathSubpath& sub : path.subpaths) {
    std::vector<drwPoint> units(path.points.begin() + sub.first, path.points.begin() + sub.first + sub.count);
    if (dash != nullptr && !dash->dash.lengths.empty()) {
      if (sub.closed && !units.empty() && !(units.front() == units.back())) units.push_back(units.front());
      drwStrokeDashedThick(dc, width, object.style.lineStyle, dash->dash, units);
      continue;
    }
    std::vector<POINT> device;
    for (const drwPoint& p : units) device.push_back(drwToDevice(p));
    std::vector<size_t> vertices;
    for (size_t v : path.vertices)
      if (v >= sub.first && v < sub.first + sub.count) vertices.push_back(v - sub.first);
    drwStrokeThick(dc, width, object.style.lineStyle, device, vertices, sub.closed);
  }
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
}

}  // namespace

void drwPaintPath(HDC dc, const drwObject& object, drwPaintContext& context, drwPath& path) {
  if (path.points.empty()) return;
  if (path.subpaths.empty()) path.addSubpath(0, path.closed);
  const drwNode* ends = object.drwFindNode(kNodeLineEnds);
  bool single = path.subpaths.size() == 1 && !path.subpaths[0].closed;
  bool withEnds = ends != nullptr && single;
  if (withEnds && !(context.flags & kCtxAlreadyCut)) {
    drwLineEndInsets(object, context, &context.startInset, &context.endInset);
    context.hasStart = context.startInset != 0;
    context.hasEnd = context.endInset != 0;
    context.start = path.points.front();
    context.end = path.points.back();
    if (context.hasStart || context.hasEnd) {
      drwCutPath(path.points, context.startInset, context.endInset);
      path.subpaths[0].count = path.points.size();
      context.flags |= kCtxAlreadyCut;
    }
  }
  const drwRenderState& render = drwRender();
  if (context.flags & kCtxOutline) {
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    int rop = SetROP2(dc, R2_COPYPEN);
    std::optional<RECT> cull = CullBox(dc, 1);
    bool single = path.subpaths.size() == 1;
    for (const drwPathSubpath& sub : path.subpaths) {
      std::vector<POINT> device = DevicePoints(path, sub, cull && (single || !sub.closed) ? &*cull : nullptr);
      Polyline(dc, device.data(), static_cast<int>(device.size()));
    }
    if (withEnds) drwPaintLineEnds(dc, object, context, path.points, path.vertices);
    SetROP2(dc, rop);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    return;
  }
  int width = object.style.lineDrawn() ? drwLineWidthPixels(object.style) : 0;
  bool fill = HasFill(object);
  if (fill || !object.style.lineDrawn() || width < 4) {
    std::vector<std::vector<POINT>> closed, open;
    std::optional<RECT> cull = CullBox(dc, width);
    bool single = path.subpaths.size() == 1;
    for (const drwPathSubpath& sub : path.subpaths)
      (sub.closed ? closed : open).push_back(DevicePoints(path, sub, cull && (single || !sub.closed) ? &*cull : nullptr));
    std::vector<std::vector<POINT>> all = closed;
    all.insert(all.end(), open.begin(), open.end());
    if (fill && !all.empty()) {
      POINT brushOrigin = drwToDevice({0, 0});
      SetBrushOrgEx(dc, ((brushOrigin.x % 8) + 8) % 8, ((brushOrigin.y % 8) + 8) % 8, nullptr);
      HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
      bool solid = object.style.fillKind == 1 && !(render.output == kOutputPostScript && closed.size() > 1);
      if (solid) {
        HBRUSH brush = CreateSolidBrush(drwDeviceColor(drwResolveColor(object.style.fill)));
        HGDIOBJ oldBrush = SelectObject(dc, brush);
        FillPolygons(dc, all);
        SelectObject(dc, oldBrush);
        DeleteObject(brush);
      } else {
        FillComplex(dc, object, all);
      }
      SelectObject(dc, oldPen);
    }
    if (object.style.lineDrawn()) {
      if (width >= 4)
        StrokeThick(dc, object, path, width);
      else
        StrokeThin(dc, object, all, path, width);
    }
  } else {
    StrokeThick(dc, object, path, width);
  }
  if (withEnds) drwPaintLineEnds(dc, object, context, path.points, path.vertices);
}
